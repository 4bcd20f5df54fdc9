// The "Positions" box PositionsBox beside the positioning editor: the positioned element's
// box as numbers, a typed box (or a character's or animation's arrival point) applied
// through the editor's write-back, going to the element of another grid cell, switching
// between the start and the arrival point, and closing the editor. The editor creates
// it at each grip placement and releases it when a drag, a resize or a click selection
// starts. The box reaches the editor only through PositionsBoxHost. What it enables and
// how it reads typed values are plain functions.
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

class Workspace;

// What the Positions box asks of the editor it stands beside.
class PositionsBoxHost {
public:
    // The box edited is the arrival point of a character or an animation.
    virtual bool arrivalMode() const = 0;
    // A typed box (with the point not being edited, for a character or an animation)
    // goes through the write-back as a drag would.
    virtual void applyTypedBox(const QRect& box, std::optional<QPoint> otherPoint) = 0;
    // Writes the box back, then shows the other point (start or arrival).
    virtual void toggleArrival(const QPoint& otherPoint) = 0;
    // The element shown at the cell; interface text 68 and the same element when none.
    virtual void goToCell(int column, int row) = 0;
    virtual void closeFromPositionsBox() = 0;
    // Esc in the box: the editor closes when it is not busy.
    virtual void escapeFromPositionsBox() = 0;
    // While a chooser's list is open the box stays through a grip placement.
    virtual void keepPositionsBox() = 0;
    // A chooser's item was chosen: the box is no longer kept and the keys go back to the
    // editor.
    virtual void cellChosen() = 0;

protected:
    ~PositionsBoxHost() = default;
};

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
    // A tool window of `parent` (the host's window) that asks `host` for every change.
    PositionsBox(Workspace& ws, PositionsBoxHost& host, QWidget* parent);

    // Shows the box and the arrival point of the positioned element.
    void fill(int row, int column, const QRect& box, const QPoint& arrival, bool arrivalMode);

    void applyBox();       // "Modifier"
    void applyArrival();   // the arrival mode's "Modifier"
    void toggleArrival();  // "Voir arrivée"
    void goToCell();       // "Aller à"
    void closeEditor();    // "Fermer"
    void cellListOpened(); // either chooser's list opens
    void cellChanged();    // a chooser's item chosen

    QComboBox *rowCombo, *columnCombo;
    QPushButton* goToCellButton;
    QLineEdit *leftEdit, *topEdit, *widthEdit, *heightEdit;
    QLineEdit *arrivalLeftEdit, *arrivalTopEdit;
    QLabel* arrivalLabel; // the arrival point's caption
    QPushButton *applyButton, *applyArrivalButton, *toggleArrivalButton, *closeButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The numbers, or nothing after the refusal's message.
    std::optional<QRect> typedBox(QLineEdit& left, QLineEdit& top);
    std::optional<QPoint> typedPoint(QLineEdit& left, QLineEdit& top);
    void moveOffScreen();

    QLabel *arrivalLeftLabel, *arrivalTopLabel;

    Workspace& ws_;
    PositionsBoxHost& host_;
    int row_ = 0; // the row of the element filled in
};

} // namespace stelvane
