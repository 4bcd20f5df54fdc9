// The helpers every element dialog shares: the choice lists filled from interface texts,
// selecting a stored choice, the action fields (which parameter controls an action kind
// needs, and their pick buttons), the colour swatches and the help pages.
#pragma once

#include <cstdint>
#include <functional>
#include <QEvent>
#include <QFrame>
#include <string>

class QComboBox;
class QLineEdit;
class QWidget;

namespace stelvane {

class Workspace;

void FillActionCombo(const Workspace& ws, QComboBox& box);
void FillAppearModeCombo(const Workspace& ws, QComboBox& box);
void FillVariableCombo(const Workspace& ws, QComboBox& box);
void FillGradientKindCombo(const Workspace& ws, QComboBox& box);
void FillAnimModeCombo(const Workspace& ws, QComboBox& box);
void FillAnimOptionCombo(const Workspace& ws, QComboBox& box);
void FillSoundOptionCombo(const Workspace& ws, QComboBox& box);
void FillTextAlignCombo(const Workspace& ws, QComboBox& box);
void FillVideoModeCombo(const Workspace& ws, QComboBox& box);
void FillVideoOptionCombo(const Workspace& ws, QComboBox& box);

// Selects the item whose text equals `stored` without regard to case; none when no item
// does.
void SelectComboText(QComboBox& box, const std::string& stored);
// The combo shows interface text n.
bool ComboShowsText(const Workspace& ws, const QComboBox& box, int n);

// The path edit is shown for the effect that follows a path (text 270) only.
void ShowEffectPath(const Workspace& ws, const QComboBox& effect, QWidget& path);

// Which of the action parameter controls the action kind needs.
struct ActionParamControls {
    bool firstEdit = false, firstPick = false, secondEdit = false;
    bool operator==(const ActionParamControls&) const = default;
};
ActionParamControls ActionParamsOfKind(const Workspace& ws, const std::string& kind);
// Hides the four controls, then shows those the kind needs (the second pick never).
void ShowActionParams(const Workspace& ws, const std::string& kind, QWidget& edit1, QWidget& edit2,
                      QWidget& pick1, QWidget& pick2);
// The pick buttons: a file for the kinds that open one, a page number for the kinds that
// go to a page; the edit keeps its text when the choice is cancelled.
void PickActionParam1(Workspace& ws, const std::string& kind, QLineEdit& edit);
void PickActionParam2(Workspace& ws, const std::string& kind, QLineEdit& edit);
// The hover action's parameters: the first shown for every action, the second for the
// first action only; a hidden parameter goes back to "1".
void ShowHoverParams(const QComboBox& hoverAction, QLineEdit& param1, QLineEdit& param2);

// A colour swatch: shows one working colour, and a click (or Space or Enter when it has the
// focus) asks for another.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent, const char* name);
    void showColour(std::int32_t colour);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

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
