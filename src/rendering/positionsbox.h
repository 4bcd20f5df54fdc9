// The "Positions" box PositionsBox beside the positioning editor: the positioned element's
// box as numbers, a typed box (or a character's or animation's arrival point) applied
// through the editor's write-back, going to the element of another grid cell, switching
// between the start and the arrival point, and closing the editor. The editor creates
// it at each grip placement and releases it when a drag, a resize or a click selection
// starts. What it enables and how it reads typed values are plain functions.
#pragma once

#include <optional>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class PositioningEditor;
class Workspace;

// Which edits the box enables and which buttons it shows for the element's row and mode.
struct PositionsBoxLayout {
    bool leftTop = true, width = true, height = true;
    bool apply = true;         // "Modifier"
    bool arrival = false;      // the arrival group and "Voir arrivée"
    bool applyArrival = false; // the arrival mode's "Modifier"
    int toggleText = 116;      // the caption of "Voir arrivée"
    bool operator==(const PositionsBoxLayout&) const = default;
};
PositionsBoxLayout PositionsBoxLayoutFor(int row, bool arrivalMode);

// The numbers typed in the box: whole numbers (the toolkit's conversion message else), any
// place on or off the page, a size of at least one pixel.
struct TypedNumbers {
    std::optional<QRect> box;
    std::optional<QPoint> point;
    std::string refusal; // the message shown, when a number is refused
};
TypedNumbers ReadTypedBox(const Workspace& ws, const std::string& left, const std::string& top,
                          const std::string& width, const std::string& height);
TypedNumbers ReadTypedPoint(const Workspace& ws, const std::string& left, const std::string& top);

class PositionsBox : public QWidget {
    Q_OBJECT
public:
    PositionsBox(Workspace& ws, PositioningEditor& editor);

    // Shows the box and the arrival point of the positioned element.
    void FillPositionsBox(int row, int column, const QRect& box, const QPoint& arrival,
                          bool arrivalMode);

    void BApplicClick();      // "Modifier"
    void BBougPoint2Click();  // the arrival mode's "Modifier"
    void BitBtn3Click();      // "Voir arrivée"
    void BitBtn1Click();      // "Aller à"
    void BitBtn2Click();      // "Fermer"
    void ComboBox2DropDown(); // either chooser's list opens
    void ComboBox2Change();   // a chooser's item chosen

    QComboBox *ComboBox2, *ComboBox6; // row and column choosers
    QPushButton* BitBtn1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit7;
    QLabel* Label7;
    QPushButton *BApplic, *BBougPoint2, *BitBtn3, *BitBtn2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The numbers, or nothing after the refusal's message.
    std::optional<QRect> typedBox(QLineEdit& left, QLineEdit& top);
    std::optional<QPoint> typedPoint(QLineEdit& left, QLineEdit& top);
    void moveOffScreen();

    QLabel *arrivalLeft_, *arrivalTop_;

    Workspace& ws_;
    PositioningEditor& editor_;
};

} // namespace stelvane
