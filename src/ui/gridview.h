// The element grid on screen: a view over the ElementGrid of the
// workspace, 63 rows by 51 columns, whose row 0 (step numbers) and column 0 (row names)
// stay in place while the element cells scroll. It draws the cells with their skin
// pictures, text colours and marks, keeps a selected cell or range, lets the user widen
// columns by dragging their edge in the step-number row, and reports the user's actions
// as signals; the main window decides what they do.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>

#include <array>
#include <string>

#include "workspace/document/records.h"

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// The colour an element cell's text is written in: interface text 120 red, 121 maroon,
// 124 green, the disappear markers 122 and 123 fuchsia, anything else blue.
QColor CellTextColour(const InterfaceLanguage& language, const std::string& text);
// The picture of `boutons` a row-name cell is drawn with ("" for rows without one).
std::string RowNamePicture(int row);

class GridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kNameColumnWidth = 112;

    explicit GridView(Workspace& ws, QWidget* parent = nullptr);

    // Column widths: column 0 is 112 pixels, the steps (windowWidth - 112) div 21.
    void setColumnWidthsForWindow(int windowWidth);
    int columnWidth(int column) const { return widths_[column]; }
    void setColumnWidth(int column, int width);

    // The selected range; row and column 1 to 62 / 50. Setting it scrolls the cell into
    // view and reports a changed selection through cellSelected.
    int selectedRow() const { return row_; }
    int selectedColumn() const { return column_; }
    int anchorRow() const { return anchorRow_; }
    int anchorColumn() const { return anchorColumn_; }
    void selectCell(int column, int row);
    void selectRange(int anchorColumn, int anchorRow, int column, int row);
    bool isSelected(int column, int row) const;

    // The cell under a point of the viewport, (-1, -1) outside the cells.
    QPoint cellAt(QPoint point) const;
    // The rectangle of a cell in viewport coordinates (empty when scrolled away).
    QRect cellRect(int column, int row) const;

    void setGridColour(QColor colour);
    void setFixedColour(QColor colour) { fixedColour_ = colour; viewport()->update(); }

    // Draws one cell; the paint handler calls it for every visible cell.
    void drawCell(QPainter& painter, int column, int row, const QRect& rect, bool selected);

    // Repaints after the grid's data changed.
    void refresh() { viewport()->update(); }

signals:
    // The selected cell changed (keyboard or mouse): the grid's own click.
    void cellSelected();
    // A mouse press in the viewport, after any selection change it made.
    void pressed(QPoint position);
    void doubleClicked();
    // Enter pressed in the grid.
    void enterPressed();
    // The context menu is asked for at this global position.
    void contextMenuAsked(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int firstColumn() const; // first scrolled element column shown
    int firstRow() const;
    int columnLeft(int column) const;
    int resizeEdgeAt(QPoint point) const; // column whose right edge is under the point, or -1
    void updateScrollBars();
    void ensureVisible(int column, int row);
    const QImage& rowPicture(int row);
    // A skin picture stretched over a cell of `size`, made once in the screen's format:
    // stretching it on every paint cost a scaling for each of the hundreds of cells.
    QPixmap stretchedPicture(const QImage& picture, QSize size, qreal pixelRatio);

    Workspace& ws_;
    std::array<int, kGridColumns> widths_{};
    int row_ = 1, column_ = 1, anchorRow_ = 1, anchorColumn_ = 1;
    QColor gridColour_{185, 214, 246};
    QColor fixedColour_{192, 192, 192};
    QHash<QString, QImage> rowPictures_;
    int resizing_ = -1;
    int resizeStartX_ = 0, resizeStartWidth_ = 0;
    bool dragSelecting_ = false;
};

} // namespace stelvane
