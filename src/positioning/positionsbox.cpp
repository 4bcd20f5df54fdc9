/*
 * Shows a positioned element's place and size as editable numbers in a small tool window, and
 * turns its buttons and lists into requests to a host. fill writes the numbers and, through
 * PositionsBoxLayoutFor, decides what can be typed or pressed. A button goes the other way:
 * ReadTypedBox or ReadTypedPoint turns the field texts into numbers or a refusal message, and the
 * host is called only when the numbers needed were accepted. fill has to run before applyBox,
 * which depends on the row kept there.
 */
#include "positioning/positionsbox.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/mnemonics.h"
#include "rendering/tiledtexture.h"
#include "workspace/services/busycursor.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/document/records.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace stelvane {
namespace {

// A combo box that tells when its list opens.
class Chooser : public QComboBox {
public:
    Chooser(QWidget* parent, std::function<void()> opening)
        : QComboBox(parent), opening_(std::move(opening)) {}
    void showPopup() override {
        opening_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> opening_;
};

// One typed number: its value, or the toolkit's conversion message. Any whole number
// serves, as for the drag and the arrow keys: a panorama or a picture larger than the page
// sits at a negative left, and an arrival point may lie outside the page.
std::optional<int> typedNumber(const InterfaceLanguage& language, const std::string& text, std::string& refusal) {
    // After a first refusal the remaining fields are not converted, so the message names the first
    // bad field: with 'a' as left and 'b' as top, only 'a' is reported.
    if (!refusal.empty()) return std::nullopt;
    const std::optional<int> value = IntegerFromText(text);
    if (!value) refusal = ConversionMessage(language, Fault::IntegerValue, text);
    return value;
}

std::optional<QPoint> typedPlace(const Workspace& ws, const std::string& left,
                                 const std::string& top, std::string& refusal) {
    const auto x = typedNumber(ws.language, left, refusal);
    const auto y = typedNumber(ws.language, top, refusal);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

} // namespace

// Starts from the defaults, where place, size and the apply button are on, and turns off what the
// kind cannot use. A kind with an arrival point shows exactly one of the two apply buttons: apply
// outside arrival mode, with text 116 on the switch, or applyArrival within it, with text 117.
PositionsBoxLayout PositionsBoxLayoutFor(int row, bool arrivalMode) {
    PositionsBoxLayout layout;
    const ElementKind kind = kindOfRow(row);
    if (kind == ElementKind::Background) {
        layout.leftTop = layout.width = layout.height = layout.apply = false;
    } else if (hasArrivalPoint(kind)) {
        layout.width = layout.height = false;
        layout.arrival = true;
        layout.apply = !arrivalMode;
        layout.applyArrival = arrivalMode;
        layout.toggleText = arrivalMode ? 117 : 116;
    } else if (kind == ElementKind::Text) {
        // A text's box is measured from its lines.
        layout.width = layout.height = false;
    } else if (kind == ElementKind::KeywordIndex) {
        // The index is drawn as a combo box that keeps its own height, so the width stays open to
        // typing and the height does not.
        layout.height = false;
    }
    return layout;
}

TypedNumbers ReadTypedPoint(const Workspace& ws, const std::string& left, const std::string& top) {
    TypedNumbers typed;
    typed.point = typedPlace(ws, left, top, typed.refusal);
    return typed;
}

// All four texts must convert or box stays empty. Typed values 10, 20, 0 and 50 give a box at (10,
// 20) of 1 by 50: a zero or negative size is raised without a message.
TypedNumbers ReadTypedBox(const Workspace& ws, const std::string& left, const std::string& top,
                          const std::string& width, const std::string& height) {
    TypedNumbers typed;
    const auto place = typedPlace(ws, left, top, typed.refusal);
    const auto w = typedNumber(ws.language, width, typed.refusal);
    const auto h = typedNumber(ws.language, height, typed.refusal);
    // A size keeps at least one pixel, as a grip resize does.
    if (place && w && h) typed.box = QRect(*place, QSize(std::max(1, *w), std::max(1, *h)));
    return typed;
}

PositionsBox::PositionsBox(Workspace& ws, PositionsBoxHost& host, QWidget* parent)
    : QWidget(parent), ws_(ws), host_(host) {
    setObjectName("PositionsBox");
    // Customizing the title bar leaves a title without the system's buttons, so closing goes
    // through closeButton or Esc, both of which ask the host.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    UseFormPalette(*this);
    // Closing the window also deletes it, so a pointer to the box must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fromCp1252(ws.language.text(Text::PositionGroup)));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    rowCombo = Named(new Chooser(this, [this] { cellListOpened(); }), "rowCombo");
    columnCombo = Named(new Chooser(this, [this] { cellListOpened(); }), "columnCombo");
    QPalette maroon = columnCombo->palette();
    maroon.setColor(QPalette::Text, QColor(128, 0, 0));
    maroon.setColor(QPalette::ButtonText, QColor(128, 0, 0));
    columnCombo->setPalette(maroon);
    // Texts 300 to 360 stand for rows 1 to 61 in order; an item's index is therefore its row less
    // one, which fill and goToCell rely on.
    for (int n = 300; n <= 360; ++n)
        rowCombo->addItem(fromCp1252(ws.language.text(Text(n))));
    // Only the columns of the grid: a chosen column always exists.
    for (int c = 1; c <= kLastColumn; ++c)
        columnCombo->addItem(QString::number(c));
    goToCellButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::GoTo)), this), "goToCellButton");
    grid->addWidget(rowCombo, 0, 0, 1, 2);
    auto* columnLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::ColumnCaption)), this), "columnLabel");
    columnLabel->setBuddy(columnCombo);
    grid->addWidget(columnLabel, 0, 2);
    grid->addWidget(columnCombo, 0, 3);
    grid->addWidget(goToCellButton, 1, 0, 1, 4);

    leftEdit = Named(new QLineEdit(this), "leftEdit");
    topEdit = Named(new QLineEdit(this), "topEdit");
    widthEdit = Named(new QLineEdit(this), "widthEdit");
    heightEdit = Named(new QLineEdit(this), "heightEdit");
    QLineEdit* edits[] = {leftEdit, topEdit, widthEdit, heightEdit};
    // The order of edits must match texts 540 to 543. Two label and field pairs share a grid row:
    // k = 3, the height, takes text 543, with its label at row 3, column 2 and its field at column
    // 3.
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(fromCp1252(ws.language.text(Text(540 + k))), this);
        label->setBuddy(edits[k]);
        grid->addWidget(label, 2 + k / 2, (k % 2) * 2);
        grid->addWidget(edits[k], 2 + k / 2, (k % 2) * 2 + 1);
    }
    applyButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::ModifyButton)), this), "applyButton");
    grid->addWidget(applyButton, 4, 0, 1, 4);

    arrivalLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::Arrival)), this), "arrivalLabel");
    arrivalLeftEdit = Named(new QLineEdit(this), "arrivalLeftEdit");
    arrivalTopEdit = Named(new QLineEdit(this), "arrivalTopEdit");
    applyArrivalButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::ModifyButton)), this), "applyArrivalButton");
    applyArrivalButton->hide();
    toggleArrivalButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::ShowArrival)), this), "toggleArrivalButton");
    closeButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::CloseButton)), this), "closeButton");
    grid->addWidget(arrivalLabel, 5, 0, 1, 4);
    // The arrival point's labels show and hide with its fields.
    arrivalLeftLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::Left)), this), "arrivalLeftLabel");
    arrivalTopLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::Top)), this), "arrivalTopLabel");
    arrivalLeftLabel->setBuddy(arrivalLeftEdit);
    arrivalTopLabel->setBuddy(arrivalTopEdit);
    grid->addWidget(arrivalLeftLabel, 6, 0);
    grid->addWidget(arrivalLeftEdit, 6, 1);
    grid->addWidget(arrivalTopLabel, 6, 2);
    grid->addWidget(arrivalTopEdit, 6, 3);
    grid->addWidget(applyArrivalButton, 7, 0, 1, 4);
    grid->addWidget(toggleArrivalButton, 8, 0, 1, 4);
    grid->addWidget(closeButton, 9, 0, 1, 4);

    connect(applyButton, &QPushButton::clicked, this, &PositionsBox::applyBox);
    connect(applyArrivalButton, &QPushButton::clicked, this, &PositionsBox::applyArrival);
    connect(toggleArrivalButton, &QPushButton::clicked, this, &PositionsBox::toggleArrival);
    connect(goToCellButton, &QPushButton::clicked, this, &PositionsBox::goToCell);
    connect(closeButton, &QPushButton::clicked, this, &PositionsBox::closeEditor);
    // activated fires only for a choice by the user, so the setCurrentIndex calls in fill do not
    // reach cellChanged.
    connect(rowCombo, &QComboBox::activated, this, &PositionsBox::cellChanged);
    connect(columnCombo, &QComboBox::activated, this, &PositionsBox::cellChanged);
    GiveDialogMnemonics(*this);
}

// The left and top fields hold the start point in both modes and the arrival fields the arrival
// point; applyArrival and toggleArrival read them back on that footing.
void PositionsBox::fill(int row, int column, const QRect& box, const QPoint& arrival,
                        bool arrivalMode) {
    row_ = row;
    const PositionsBoxLayout layout = PositionsBoxLayoutFor(row, arrivalMode);
    leftEdit->setText(QString::number(box.left()));
    topEdit->setText(QString::number(box.top()));
    widthEdit->setText(QString::number(box.width()));
    heightEdit->setText(QString::number(box.height()));
    leftEdit->setEnabled(layout.leftTop);
    topEdit->setEnabled(layout.leftTop);
    widthEdit->setEnabled(layout.width);
    heightEdit->setEnabled(layout.height);
    applyButton->setVisible(layout.apply);
    applyArrivalButton->setVisible(layout.applyArrival);
    for (QWidget* w :
         std::initializer_list<QWidget*>{arrivalLabel, arrivalLeftLabel, arrivalLeftEdit,
                                         arrivalTopLabel, arrivalTopEdit, toggleArrivalButton})
        w->setVisible(layout.arrival);
    if (layout.arrival) {
        arrivalLeftEdit->setText(QString::number(arrival.x()));
        arrivalTopEdit->setText(QString::number(arrival.y()));
        toggleArrivalButton->setText(fromCp1252(ws_.language.text(Text(layout.toggleText))));
    }
    rowCombo->setCurrentIndex(row - 1);
    columnCombo->setCurrentIndex(column - 1);
    GiveDialogMnemonics(*this); // the switch's text changes with the point shown
}

// The size comes from the same two fields whichever place is read, so start and arrival share it.
// A disabled field still gives its text: for a text element that is the size fill wrote.
std::optional<QRect> PositionsBox::typedBox(QLineEdit& left, QLineEdit& top) {
    const TypedNumbers typed =
        ReadTypedBox(ws_, toCp1252(left.text()), toCp1252(top.text()), toCp1252(widthEdit->text()),
                     toCp1252(heightEdit->text()));
    if (!typed.refusal.empty()) ws_.prompts.ShowMessageOk(typed.refusal);
    return typed.box;
}

std::optional<QPoint> PositionsBox::typedPoint(QLineEdit& left, QLineEdit& top) {
    const TypedNumbers typed = ReadTypedPoint(ws_, toCp1252(left.text()), toCp1252(top.text()));
    if (!typed.refusal.empty()) ws_.prompts.ShowMessageOk(typed.refusal);
    return typed.point;
}

void PositionsBox::moveOffScreen() {
    move(-10000, y());
}

// Both places are read before anything is sent, so a refused number leaves the box in view with
// the typed text intact and the host uncalled.
void PositionsBox::applyBox() {
    const std::optional<QRect> box = typedBox(*leftEdit, *topEdit);
    if (!box) return;
    std::optional<QPoint> arrival;
    if (hasArrivalPoint(kindOfRow(row_))) {
        arrival = typedPoint(*arrivalLeftEdit, *arrivalTopEdit);
        if (!arrival) return;
    }
    // Created after the reads, so that a refusal's message does not come up during its lifetime;
    // it lasts until the host's call returns.
    BusyCursor busy;
    moveOffScreen();
    host_.applyTypedBox(*box, arrival);
}

// The mirror of applyBox: the arrival place with the shared size is the box sent, and the start
// goes along as the other point.
void PositionsBox::applyArrival() {
    const std::optional<QRect> arrival = typedBox(*arrivalLeftEdit, *arrivalTopEdit);
    // The start is read only once the arrival box was accepted, so one press shows at most one
    // message.
    const std::optional<QPoint> start = arrival ? typedPoint(*leftEdit, *topEdit) : std::nullopt;
    if (!arrival || !start) return;
    BusyCursor busy;
    moveOffScreen();
    host_.applyTypedBox(*arrival, start);
}

// Sends only the point that is not being edited: the start in arrival mode, the arrival point
// otherwise. Numbers typed for the edited point or for the size are not passed on.
void PositionsBox::toggleArrival() {
    const bool arrivalMode = host_.arrivalMode();
    const std::optional<QPoint> other = arrivalMode ? typedPoint(*leftEdit, *topEdit)
                                                    : typedPoint(*arrivalLeftEdit, *arrivalTopEdit);
    if (!other) return;
    BusyCursor busy;
    moveOffScreen();
    host_.toggleArrival(*other);
}

void PositionsBox::goToCell() {
    moveOffScreen();
    // The host takes the column first, then the row, the reverse of fill: column item 0 with row
    // item 2 asks for column 1, row 3.
    host_.goToCell(columnCombo->currentIndex() + 1, rowCombo->currentIndex() + 1);
}

void PositionsBox::closeEditor() {
    host_.closeFromPositionsBox();
}

void PositionsBox::cellListOpened() {
    host_.keepPositionsBox();
}

// Choosing an item does not move to the cell; that waits for goToCellButton. The host only learns
// that the choice was made.
void PositionsBox::cellChanged() {
    host_.cellChosen();
    unsetCursor();
}

void PositionsBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintTiled(painter, ws_.skin.BackgroundTexture, size());
}

void PositionsBox::keyPressEvent(QKeyEvent* event) {
    // Esc goes to the editor, which closes when it is not busy.
    if (event->key() == Qt::Key_Escape) {
        // The base class is skipped, so the key stays accepted and goes no further.
        host_.escapeFromPositionsBox();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace stelvane
