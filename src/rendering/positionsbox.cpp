/*
 * A small tool window that shows the positioned element's numbers and hands typed ones to the
 * editor. FillPositionsBox sets the fields and shows or enables them by row and mode. The button
 * handlers that apply numbers read the fields they need first, stop at a refusal after its
 * message, then move the window off screen and call the editor as their last step. Edit1 and Edit2
 * hold the start point and Edit5 and Edit7 the arrival point in both modes, while Edit3 and Edit4
 * hold the size. The choosers count from 0, rows and columns from 1.
 */
#include "rendering/positionsbox.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/positioningeditor.h"
#include "rendering/tiledtexture.h"
#include "workspace/busycursor.h"
#include "workspace/interfacetext.h"
#include "workspace/pagetable.h"
#include "workspace/prompts.h"
#include "workspace/records.h"
#include "workspace/workspace.h"
#include "workspace/errormessages.h"

#include <QComboBox>
#include <algorithm>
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
        // Called before the list opens, so the editor already knows when the popup appears.
        opening_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> opening_;
};

// One typed number: its value, or the toolkit's conversion message. Any whole number
// serves, as for the drag and the arrow keys: a panorama or a picture larger than the page
// sits at a negative left, and an arrival point may lie outside the page.
std::optional<int> typedNumber(const Workspace& ws, const std::string& text, std::string& refusal) {
    // The refusal is shared by a whole series of reads: once one number has failed, the rest are
    // skipped and the message stays about the first. With left "12", top "x" and width "y", it
    // names "x" and the width is not looked at.
    if (!refusal.empty()) return std::nullopt;
    const std::optional<int> value = IntegerFromText(text);
    if (!value) refusal = ConversionMessage(ws, Fault::IntegerValue, text);
    return value;
}

std::optional<QPoint> typedPlace(const Workspace& ws, const std::string& left, const std::string& top,
                                 std::string& refusal) {
    const auto x = typedNumber(ws, left, refusal);
    const auto y = typedNumber(ws, top, refusal);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

} // namespace

// Starts from everything editable and takes away by row. Row 60, for instance, leaves left, top
// and width open and closes the height, whatever the mode.
PositionsBoxLayout PositionsBoxLayoutFor(int row, bool arrivalMode) {
    PositionsBoxLayout layout;
    if (row == 3) {
        layout.leftTop = layout.width = layout.height = layout.apply = false;
    } else if (hasArrivalPoint(row)) {
        layout.width = layout.height = false;
        layout.arrival = true;
        // One of the two apply buttons shows, never both: apply sends the start box, applyArrival
        // the arrival box.
        layout.apply = !arrivalMode;
        layout.applyArrival = arrivalMode;
        layout.toggleText = arrivalMode ? 117 : 116;
    } else if (row >= 30 && row <= 49) {
        // A text's box is measured from its lines.
        layout.width = layout.height = false;
    } else if (row == 60) {
        layout.height = false;
    }
    return layout;
}

TypedNumbers ReadTypedPoint(const Workspace& ws, const std::string& left, const std::string& top) {
    TypedNumbers typed;
    typed.point = typedPlace(ws, left, top, typed.refusal);
    return typed;
}

TypedNumbers ReadTypedBox(const Workspace& ws, const std::string& left, const std::string& top,
                          const std::string& width, const std::string& height) {
    // Typed "-40", "0", "0" and "25" give a box at (-40, 0) of 1 by 25: the place is taken as it
    // is, the width raised to 1.
    TypedNumbers typed;
    const auto place = typedPlace(ws, left, top, typed.refusal);
    const auto w = typedNumber(ws, width, typed.refusal);
    const auto h = typedNumber(ws, height, typed.refusal);
    // A size keeps at least one pixel, as a grip resize does.
    if (place && w && h) typed.box = QRect(*place, QSize(std::max(1, *w), std::max(1, *h)));
    return typed;
}

PositionsBox::PositionsBox(Workspace& ws, PositioningEditor& editor) : QWidget(&editor), ws_(ws), editor_(editor) {
    setObjectName("Form101");
    // The customised hints leave a title bar without a close box; BitBtn2 and Esc go through the
    // editor instead.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InterfaceText(ws, 539));
    auto* grid = new QGridLayout(this);
    // The window follows the layout's size, so it shrinks when the arrival rows are hidden, and
    // the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ComboBox2 = Named(new Chooser(this, [this] { ComboBox2DropDown(); }), "ComboBox2");
    ComboBox6 = Named(new Chooser(this, [this] { ComboBox2DropDown(); }), "ComboBox6");
    // Both roles are set because the style decides which of them paints the current item.
    QPalette maroon = ComboBox6->palette();
    maroon.setColor(QPalette::Text, QColor(128, 0, 0));
    maroon.setColor(QPalette::ButtonText, QColor(128, 0, 0));
    ComboBox6->setPalette(maroon);
    // Item 0 is text 300 and stands for row 1, item 60 is text 360 and stands for row 61. Other
    // code turns index into row by adding 1, so no entry may be left out.
    for (int n = 300; n <= 360; ++n)
        ComboBox2->addItem(InterfaceText(ws, n));
    // Only the columns of the grid: a chosen column always exists.
    for (int c = 1; c <= kLastColumn; ++c)
        ComboBox6->addItem(QString::number(c));
    BitBtn1 = Named(new QPushButton(InterfaceText(ws, 609), this), "BitBtn1");
    grid->addWidget(ComboBox2, 0, 0, 1, 2);
    auto* columnLabel = Named(new QLabel(InterfaceText(ws, 612), this), "Label6");
    columnLabel->setBuddy(ComboBox6);
    grid->addWidget(columnLabel, 0, 2);
    grid->addWidget(ComboBox6, 0, 3);
    grid->addWidget(BitBtn1, 1, 0, 1, 4);

    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit2 = Named(new QLineEdit(this), "Edit2");
    Edit3 = Named(new QLineEdit(this), "Edit3");
    Edit4 = Named(new QLineEdit(this), "Edit4");
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4};
    // Two label and field pairs to a grid row: k = 2 puts its label at row 3, column 0 and Edit3
    // beside it in column 1.
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(InterfaceText(ws, 540 + k), this);
        label->setBuddy(edits[k]);
        grid->addWidget(label, 2 + k / 2, (k % 2) * 2);
        grid->addWidget(edits[k], 2 + k / 2, (k % 2) * 2 + 1);
    }
    BApplic = Named(new QPushButton(InterfaceText(ws, 573), this), "BApplic");
    grid->addWidget(BApplic, 4, 0, 1, 4);

    Label7 = Named(new QLabel(InterfaceText(ws, 613), this), "Label7");
    Edit5 = Named(new QLineEdit(this), "Edit5");
    Edit7 = Named(new QLineEdit(this), "Edit7");
    BBougPoint2 = Named(new QPushButton(InterfaceText(ws, 573), this), "BBougPoint2");
    BBougPoint2->hide();
    BitBtn3 = Named(new QPushButton(InterfaceText(ws, 610), this), "BitBtn3");
    BitBtn2 = Named(new QPushButton(InterfaceText(ws, 574), this), "BitBtn2");
    grid->addWidget(Label7, 5, 0, 1, 4);
    // The arrival point's labels show and hide with its fields.
    arrivalLeft_ = Named(new QLabel(InterfaceText(ws, 614), this), "Label8");
    arrivalTop_ = Named(new QLabel(InterfaceText(ws, 615), this), "Label9");
    arrivalLeft_->setBuddy(Edit5);
    arrivalTop_->setBuddy(Edit7);
    grid->addWidget(arrivalLeft_, 6, 0);
    grid->addWidget(Edit5, 6, 1);
    grid->addWidget(arrivalTop_, 6, 2);
    grid->addWidget(Edit7, 6, 3);
    grid->addWidget(BBougPoint2, 7, 0, 1, 4);
    grid->addWidget(BitBtn3, 8, 0, 1, 4);
    grid->addWidget(BitBtn2, 9, 0, 1, 4);

    connect(BApplic, &QPushButton::clicked, this, &PositionsBox::BApplicClick);
    connect(BBougPoint2, &QPushButton::clicked, this, &PositionsBox::BBougPoint2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &PositionsBox::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &PositionsBox::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &PositionsBox::BitBtn2Click);
    // activated is sent for a choice by the user, not for setCurrentIndex, so FillPositionsBox can
    // set the choosers without running ComboBox2Change.
    connect(ComboBox2, &QComboBox::activated, this, &PositionsBox::ComboBox2Change);
    connect(ComboBox6, &QComboBox::activated, this, &PositionsBox::ComboBox2Change);
}

void PositionsBox::FillPositionsBox(int row, int column, const QRect& box, const QPoint& arrival,
                                bool arrivalMode) {
    const PositionsBoxLayout layout = PositionsBoxLayoutFor(row, arrivalMode);
    Edit1->setText(QString::number(box.left()));
    Edit2->setText(QString::number(box.top()));
    // Filled even where the field is disabled below: typedBox reads all four numbers, so a size
    // that cannot be edited goes back to the editor as it was shown.
    Edit3->setText(QString::number(box.width()));
    Edit4->setText(QString::number(box.height()));
    Edit1->setEnabled(layout.leftTop);
    Edit2->setEnabled(layout.leftTop);
    Edit3->setEnabled(layout.width);
    Edit4->setEnabled(layout.height);
    BApplic->setVisible(layout.apply);
    BBougPoint2->setVisible(layout.applyArrival);
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, arrivalLeft_, Edit5, arrivalTop_, Edit7, BitBtn3})
        w->setVisible(layout.arrival);
    if (layout.arrival) {
        Edit5->setText(QString::number(arrival.x()));
        Edit7->setText(QString::number(arrival.y()));
        BitBtn3->setText(InterfaceText(ws_, layout.toggleText));
    }
    ComboBox2->setCurrentIndex(row - 1);
    ComboBox6->setCurrentIndex(column - 1);
}

// The place fields are parameters so that the arrival point can supply them; the size comes from
// Edit3 and Edit4 in either case.
std::optional<QRect> PositionsBox::typedBox(QLineEdit& left, QLineEdit& top) {
    const TypedNumbers typed = ReadTypedBox(ws_, toCp1252(left.text()), toCp1252(top.text()),
                                            toCp1252(Edit3->text()), toCp1252(Edit4->text()));
    if (!typed.refusal.empty()) ws_.prompts.ShowMessageOk(typed.refusal);
    return typed.box;
}

std::optional<QPoint> PositionsBox::typedPoint(QLineEdit& left, QLineEdit& top) {
    const TypedNumbers typed = ReadTypedPoint(ws_, toCp1252(left.text()), toCp1252(top.text()));
    if (!typed.refusal.empty()) ws_.prompts.ShowMessageOk(typed.refusal);
    return typed.point;
}

// Moved rather than closed, since a close would have the window deleted.
void PositionsBox::moveOffScreen() {
    move(-10000, y());
}

void PositionsBox::BApplicClick() {
    const std::optional<QRect> box = typedBox(*Edit1, *Edit2);
    if (!box) return;
    std::optional<QPoint> arrival;
    // The row comes from the workspace, not from ComboBox2, which may already show another cell
    // that has not been gone to yet.
    if (hasArrivalPoint(ws_.PositionedRow)) {
        arrival = typedPoint(*Edit5, *Edit7);
        if (!arrival) return;
    }
    // Made once every number has been read, so no refusal message opens while it is alive.
    BusyCursor busy;
    moveOffScreen();
    editor_.applyTypedBox(*box, arrival);
}

// The mirror of BApplicClick: the arrival point with the size is the box, and the start goes along
// as the other point. Edit5 "300", Edit7 "40" and a size of 50 by 60 give a box at (300, 40). The
// start is not read after a refused arrival, so one message at most appears.
void PositionsBox::BBougPoint2Click() {
    const std::optional<QRect> arrival = typedBox(*Edit5, *Edit7);
    const std::optional<QPoint> start = arrival ? typedPoint(*Edit1, *Edit2) : std::nullopt;
    if (!arrival || !start) return;
    BusyCursor busy;
    moveOffScreen();
    editor_.applyTypedBox(*arrival, start);
}

void PositionsBox::BitBtn3Click() {
    const bool arrivalMode = editor_.arrivalMode();
    // The point of the mode being switched to is read and passed on, so what was typed there
    // counts; the current mode's own fields are not read.
    const std::optional<QPoint> other =
        arrivalMode ? typedPoint(*Edit1, *Edit2) : typedPoint(*Edit5, *Edit7);
    if (!other) return;
    BusyCursor busy;
    moveOffScreen();
    editor_.toggleArrival(*other);
}

void PositionsBox::BitBtn1Click() {
    moveOffScreen();
    // Column first, then row, each turned from index to number: indexes 2 and 4 go to column 3,
    // row 5.
    editor_.goToCell(ComboBox6->currentIndex() + 1, ComboBox2->currentIndex() + 1);
}

void PositionsBox::BitBtn2Click() {
    editor_.closeFromPositionsBox();
}

void PositionsBox::ComboBox2DropDown() {
    editor_.keepPositionsBox();
}

// Choosing an item does not go to the cell; that waits for BitBtn1. It ends the keep asked for
// when the list opened and gives the editor the focus, so that the next keys reach it.
void PositionsBox::ComboBox2Change() {
    editor_.releaseKeep();
    editor_.setFocus();
    unsetCursor();
}

void PositionsBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintTiled(painter, ws_.BackgroundTexture, size());
}

// Keys arrive here when the box itself has the focus or a focused child has ignored them.
void PositionsBox::keyPressEvent(QKeyEvent* event) {
    // Esc goes to the editor, which closes when it is not busy.
    if (event->key() == Qt::Key_Escape) {
        editor_.escapeFromPositionsBox();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace stelvane
