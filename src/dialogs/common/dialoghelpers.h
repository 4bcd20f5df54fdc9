// The helpers every element dialog shares: the choice lists filled from interface texts,
// selecting a stored choice, the action fields (which parameter controls an action kind
// needs, and their pick buttons), the event hook and the help pages; the colour swatch
// (rendering/colourswatch) with them.
#pragma once

#include <cstdint>
#include <functional>
#include "rendering/colourswatch.h"

#include <QEvent>
#include <string>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

void FillActionCombo(const InterfaceLanguage& language, QComboBox& box);
void FillAppearModeCombo(const InterfaceLanguage& language, QComboBox& box);
void FillVariableCombo(const InterfaceLanguage& language, QComboBox& box);
void FillGradientKindCombo(const InterfaceLanguage& language, QComboBox& box);
void FillAnimModeCombo(const InterfaceLanguage& language, QComboBox& box);
void FillAnimOptionCombo(const InterfaceLanguage& language, QComboBox& box);
void FillSoundOptionCombo(const InterfaceLanguage& language, QComboBox& box);
void FillTextAlignCombo(const InterfaceLanguage& language, QComboBox& box);
void FillVideoModeCombo(const InterfaceLanguage& language, QComboBox& box);
void FillVideoOptionCombo(const InterfaceLanguage& language, QComboBox& box);

// Selects the item of the stored choice `stored`: the item of the text number it is in any
// shipped language (workspace/document/storedchoice, without regard to case), for a list filled
// with text numbers; otherwise the item whose text equals it without regard to case. None
// when no item is. The combo keeps what was stored for ComboChoiceText.
void SelectComboText(const InterfaceLanguage& language, QComboBox& box, const std::string& stored);
// What the combo stores: the bytes SelectComboText found stored while its selection is
// the one they gave (a choice the user left alone stays as it was stored, in whatever
// language, and one the list cannot show stays too), else the shown text.
std::string ComboChoiceText(const QComboBox& box);
// The combo shows interface text n.
bool ComboShowsText(const InterfaceLanguage& language, const QComboBox& box, int n);

// The path edit is shown for the free path effect only.
void ShowEffectPath(const InterfaceLanguage& language, const QComboBox& effect, QWidget& path);

// Which of the action parameter controls the action kind needs.
struct ActionParamControls {
    bool firstEdit = false, firstPick = false, secondEdit = false;
    bool operator==(const ActionParamControls&) const = default;
};
ActionParamControls ActionParamsOfKind(const InterfaceLanguage& language, const std::string& kind);
// Hides the four controls, then shows those the kind needs (the second pick never).
void ShowActionParams(const InterfaceLanguage& language, const std::string& kind, QWidget& edit1, QWidget& edit2,
                      QWidget& pick1, QWidget& pick2);
// The pick buttons: a file for the kinds that open one, a page number for the kinds that
// go to a page; the edit keeps its text when the choice is cancelled.
void PickActionParam1(Workspace& ws, const std::string& kind, QLineEdit& edit);
void PickActionParam2(Workspace& ws, const std::string& kind, QLineEdit& edit);
// A file field and its "..." chooser button as one row: the field takes the room and is
// wide enough to read a path, the button keeps the width of its text.
QHBoxLayout* FileChoiceRow(QLineEdit& edit, QPushButton& button);
// The hover action's parameters: the first shown for every action, the second for the
// first action only; a hidden parameter goes back to "1".
void ShowHoverParams(const QComboBox& hoverAction, QLineEdit& param1, QLineEdit& param2);


// Runs `f` on each event of type `type` the watched object receives (which then still gets
// it); the hook goes with the watched object.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> f);

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void()> f_;
};

// A kind's help page in the French help folder and in the other one.
struct HelpPages {
    std::string french, other;
};

} // namespace stelvane
