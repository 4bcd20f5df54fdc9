/*
 * Fills and reads the choice lists of the element dialogs and keeps the parameter controls in step
 * with the choices. SelectComboText leaves the stored bytes and the item it selected as properties
 * on the combo, and ComboChoiceText reads them back, so a list must be filled before its stored
 * choice is selected. Action kinds are told apart by their text through ActionKindOf, both for
 * showing the parameter controls and for what the pick buttons open.
 */
#include "dialogs/common/dialoghelpers.h"
#include "workspace/document/storedchoice.h"

#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "ui/effectcombos.h"
#include "ui/pagechooser.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/elementchoices.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "rendering/storedpathedit.h"

#include <array>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <vector>

namespace stelvane {

void FillActionCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillActionKindCombo(language, box, OfferedActionKinds());
}
void FillAppearModeCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, AppearanceModeTexts());
}
void FillVariableCombo(const InterfaceLanguage& language, QComboBox& box) {
    box.clear();
    box.addItem(fromCp1252(language.text(Text::NoChoice)));
    // Item 0 is the no-choice text, so number k sits at index k.
    for (int k = 1; k <= 5; ++k)
        box.addItem(fromCp1252(language.text(Text::VariableCaption) + " " + std::to_string(k)));
}
void FillGradientKindCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, GradientKindTexts());
}
void FillAnimModeCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, MotionModeTexts());
}
void FillAnimOptionCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, SpeedProfileTexts());
}
void FillSoundOptionCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, SoundStartTexts());
}
void FillTextAlignCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, TextAlignmentTexts());
}
void FillVideoModeCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, VideoPlayerTexts());
}
void FillVideoOptionCombo(const InterfaceLanguage& language, QComboBox& box) {
    FillTextCombo(language, box, VideoStartTexts());
}

namespace {
constexpr const char* kStoredChoice = "storedChoice";
constexpr const char* kStoredChoiceItem = "storedChoiceItem";
} // namespace

void SelectComboText(const InterfaceLanguage& language, QComboBox& box, const std::string& stored) {
    std::vector<int> numbers;
    for (int k = 0; k < box.count(); ++k)
        if (const QVariant n = box.itemData(k); n.isValid()) numbers.push_back(n.toInt());
    int item = -1;
    // Only a list whose items all carry a number is matched by number; an empty list, or a single
    // item without data, falls back to comparing the shown text.
    if (numbers.size() == std::size_t(box.count()) && !numbers.empty()) {
        // 0 means that no number matched; item then stays -1 and the combo ends up without a
        // selection.
        if (const int n = StoredChoiceNumber(language, stored, numbers, ChoiceMatch::IgnoringCase); n != 0)
            item = box.findData(n);
    } else {
        item = box.findText(fromCp1252(stored), Qt::MatchFixedString);
    }
    box.setCurrentIndex(item);
    // Kept even when nothing matched: while the index is still -1, ComboChoiceText gives these
    // bytes back, so confirming a dialog does not lose a choice the list does not know.
    box.setProperty(kStoredChoice, QByteArray(stored.data(), qsizetype(stored.size())));
    box.setProperty(kStoredChoiceItem, item);
}

std::string ComboChoiceText(const QComboBox& box) {
    const QVariant stored = box.property(kStoredChoice);
    // Compares positions, not texts: if item 2 was selected for the stored choice, picking item 4
    // gives the shown text, and going back to 2 gives the stored bytes again.
    if (stored.isValid() && box.property(kStoredChoiceItem).toInt() == box.currentIndex())
        return stored.toByteArray().toStdString();
    return toCp1252(box.currentText());
}

bool ComboShowsText(const InterfaceLanguage& language, const QComboBox& box, int n) {
    return box.currentIndex() >= 0 && toCp1252(box.currentText()) == language.text(Text(n));
}

void ShowEffectPath(const InterfaceLanguage& language, const QComboBox& effect, QWidget& path) {
    path.setVisible(ComboShowsText(language, effect, EffectTextNumber(Effect::FreePath)));
}

ActionParamControls ActionParamsOfKind(const InterfaceLanguage& language, const std::string& kind) {
    switch (ActionKindOf(language, kind)) {
    case ActionKind::Page:
    case ActionKind::OpenLink:
    case ActionKind::OpenDocument:
    case ActionKind::OpenFile:
    case ActionKind::PrintThenPage: return {true, true, false};
    case ActionKind::PageAndColumn: return {true, true, true};
    case ActionKind::Column:
    case ActionKind::AddressSameWindow:
    case ActionKind::AddressNewWindow:
    case ActionKind::PlayVideo:
    case ActionKind::StopVideo:
    case ActionKind::StopSound:
    case ActionKind::PlaySound:
    case ActionKind::SendMail:
    case ActionKind::AddressSmallWindow: return {true, false, false};
    // A kind not listed above gets no parameter controls, so a new kind that takes parameters
    // needs a case here.
    default: return {};
    }
}

// Item 0 or no selection (-1) hides both edits and sets both to "1"; item 1 shows both; item 2
// shows the first and resets the second, so no value typed for another action stays behind unseen.
void ShowHoverParams(const QComboBox& hoverAction, QLineEdit& param1, QLineEdit& param2) {
    const int item = hoverAction.currentIndex();
    param1.setVisible(item >= 1);
    param2.setVisible(item == 1);
    if (item < 1) param1.setText("1");
    if (item != 1) param2.setText("1");
}

void ShowActionParams(const InterfaceLanguage& language, const std::string& kind, QWidget& edit1, QWidget& edit2,
                      QWidget& pick1, QWidget& pick2) {
    // The setVisible calls below hide as well as show; only pick2 depends on this loop to be
    // hidden.
    for (QWidget* w : {&edit1, &edit2, &pick1, &pick2})
        w->hide();
    const ActionParamControls shown = ActionParamsOfKind(language, kind);
    edit1.setVisible(shown.firstEdit);
    pick1.setVisible(shown.firstPick);
    edit2.setVisible(shown.secondEdit);
}

namespace {
void pickPage(Workspace& ws, QLineEdit& edit) {
    if (const auto page = ChooseDestinationPage(ws)) edit.setText(QString::number(*page));
}
} // namespace

void PickActionParam1(Workspace& ws, const std::string& kind, QLineEdit& edit) {
    switch (ActionKindOf(ws.language, kind)) {
    case ActionKind::OpenLink:
    case ActionKind::OpenDocument:
    case ActionKind::OpenFile: {
        FileDialogRequest request;
        request.filter = "*.*|*.*";
        if (auto chosen = ws.prompts.openFile(request)) ShowStoredPath(edit, *chosen);
        break;
    }
    case ActionKind::Page:
    case ActionKind::PageAndColumn:
    case ActionKind::PrintThenPage: pickPage(ws, edit); break;
    default: break;
    }
}

void PickActionParam2(Workspace& ws, const std::string& kind, QLineEdit& edit) {
    if (ActionKindOf(ws.language, kind) == ActionKind::PrintThenPage) pickPage(ws, edit);
}

QHBoxLayout* FileChoiceRow(QLineEdit& edit, QPushButton& button) {
    // Room for a path of a few folders in the dialog's own font.
    edit.setMinimumWidth(edit.fontMetrics().averageCharWidth() * 36);
    edit.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Made without a parent: the caller has to put the row into a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(&edit, 1);
    row->addWidget(&button);
    return row;
}

// The hook is a child of the watched object and can call f for as long as that lives, so whatever
// f refers to must live at least as long.
EventHook::EventHook(QObject* watched, QEvent::Type type, std::function<void()> f)
    : QObject(watched), type_(type), f_(std::move(f)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject*, QEvent* event) {
    // A filter runs before the object handles the event, so f sees the state from before it;
    // returning true below would swallow the event.
    if (event->type() == type_) f_();
    return false;
}

} // namespace stelvane
