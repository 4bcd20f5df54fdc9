#include "dialogs/common/dialoghelpers.h"

#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "ui/effectcombos.h"
#include "ui/pagechooser.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"
#include "rendering/storedpathedit.h"

#include <array>
#include <numeric>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <vector>

namespace stelvane {
namespace {

std::vector<int> range(int first, int last) {
    std::vector<int> numbers(last - first + 1);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

void fill(const Workspace& ws, QComboBox& box, std::vector<int> numbers) {
    FillTextCombo(ws, box, numbers);
}

bool kindIsOneOf(const Workspace& ws, const std::string& kind, std::initializer_list<int> numbers) {
    for (int n : numbers)
        if (kind == ws.GetLangText(n)) return true;
    return false;
}

} // namespace

void FillActionCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, {280, 281, 282, 283, 284, 292, 299, 286, 285, 897, 287,
                   379, 291, 294, 295, 374, 288, 289, 293, 290, 377});
}
void FillAppearModeCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, range(200, 216));
}
void FillVariableCombo(const Workspace& ws, QComboBox& box) {
    box.clear();
    box.addItem(fromCp1252(ws.GetLangText(849)));
    for (int k = 1; k <= 5; ++k)
        box.addItem(fromCp1252(ws.GetLangText(841) + " " + std::to_string(k)));
}
void FillGradientKindCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, {180, 181});
}
void FillAnimModeCombo(const Workspace& ws, QComboBox& box) {
    std::vector<int> numbers = range(187, 192);
    numbers.push_back(839);
    fill(ws, box, numbers);
}
void FillAnimOptionCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, range(196, 198));
}
void FillSoundOptionCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, range(380, 382));
}
void FillTextAlignCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, {145, 146, 147, 144});
}
void FillVideoModeCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, {390, 392});
}
void FillVideoOptionCombo(const Workspace& ws, QComboBox& box) {
    fill(ws, box, range(395, 397));
}

void SelectComboText(QComboBox& box, const std::string& stored) {
    box.setCurrentIndex(box.findText(fromCp1252(stored), Qt::MatchFixedString));
}

bool ComboShowsText(const Workspace& ws, const QComboBox& box, int n) {
    return box.currentIndex() >= 0 && toCp1252(box.currentText()) == ws.GetLangText(n);
}

void ShowEffectPath(const Workspace& ws, const QComboBox& effect, QWidget& path) {
    path.setVisible(ComboShowsText(ws, effect, 270));
}

ActionParamControls ActionParamsOfKind(const Workspace& ws, const std::string& kind) {
    if (kindIsOneOf(ws, kind, {281, 284, 292, 299, 379})) return {true, true, false};
    if (kindIsOneOf(ws, kind, {283})) return {true, true, true};
    if (kindIsOneOf(ws, kind, {282, 285, 286, 288, 289, 290, 293, 294, 897}))
        return {true, false, false};
    return {};
}

void ShowHoverParams(const QComboBox& hoverAction, QLineEdit& param1, QLineEdit& param2) {
    const int item = hoverAction.currentIndex();
    param1.setVisible(item >= 1);
    param2.setVisible(item == 1);
    if (item < 1) param1.setText("1");
    if (item != 1) param2.setText("1");
}

void ShowActionParams(const Workspace& ws, const std::string& kind, QWidget& edit1, QWidget& edit2,
                      QWidget& pick1, QWidget& pick2) {
    for (QWidget* w : {&edit1, &edit2, &pick1, &pick2})
        w->hide();
    const ActionParamControls shown = ActionParamsOfKind(ws, kind);
    edit1.setVisible(shown.firstEdit);
    pick1.setVisible(shown.firstPick);
    edit2.setVisible(shown.secondEdit);
}

namespace {
void pickPage(Workspace& ws, QLineEdit& edit) {
    ShowDestinationPageDialog(ws);
    if (ws.PickedPageNumber != 0) edit.setText(QString::number(ws.PickedPageNumber));
}
} // namespace

void PickActionParam1(Workspace& ws, const std::string& kind, QLineEdit& edit) {
    if (kindIsOneOf(ws, kind, {284, 292, 299})) {
        FileDialogRequest request;
        request.filter = "*.*|*.*";
        if (auto chosen = ws.prompts.openFile(request)) ShowStoredPath(edit, *chosen);
    } else if (kindIsOneOf(ws, kind, {281, 283, 379})) {
        pickPage(ws, edit);
    }
}

void PickActionParam2(Workspace& ws, const std::string& kind, QLineEdit& edit) {
    if (kindIsOneOf(ws, kind, {379})) pickPage(ws, edit);
}

EventHook::EventHook(QObject* watched, QEvent::Type type, std::function<void()> f)
    : QObject(watched), type_(type), f_(std::move(f)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject*, QEvent* event) {
    if (event->type() == type_) f_();
    return false;
}

ColourSwatch::ColourSwatch(QWidget* parent, const char* name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(40, 22);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab or by its label's mnemonic, Space or Enter asks for another colour.
    setFocusPolicy(Qt::StrongFocus);
}

void ColourSwatch::showColour(std::int32_t colour) {
    PaintSwatch(*this, colour);
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit clicked();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

// The focus shows as a thicker frame.
void ColourSwatch::focusInEvent(QFocusEvent* event) {
    setLineWidth(2);
    QFrame::focusInEvent(event);
}

void ColourSwatch::focusOutEvent(QFocusEvent* event) {
    setLineWidth(1);
    QFrame::focusOutEvent(event);
}

// On the release, so that the colour dialog's modal loop does not run inside a press.
void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace stelvane
