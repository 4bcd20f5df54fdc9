// The positioning editor's geometry as plain functions: the eight resize grips around an
// element's box, the box a grip gives when it is dragged, the element a click on the page
// selects, and the drag's anchor rule. The editor window only translates its mouse and
// key events into these.
#pragma once

#include <array>
#include <optional>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace stelvane {

struct RowPositions;

// The grips in the order the editor names them: corners top-left, bottom-left, top-right,
// bottom-right, then the middles of the left, right, top and bottom edges.
enum class Grip { TopLeft, BottomLeft, TopRight, BottomRight, Left, Right, Top, Bottom };
inline constexpr std::array<Grip, 8> kGrips = {Grip::TopLeft,     Grip::BottomLeft, Grip::TopRight,
                                               Grip::BottomRight, Grip::Left,       Grip::Right,
                                               Grip::Top,         Grip::Bottom};

// Where each grip sits around the box: 4-pixel grips 2 pixels outside a box under 25
// pixels wide or high, else 8-pixel grips 4 pixels outside.
QRect GripRect(Grip grip, const QRect& box);

// The box after the grip was dragged so that its top-left corner is `gripTopLeft`. Corner
// grips keep the proportions. A grip dragged past the opposite edge (or past the page's
// edge) leaves a box at least 1 pixel wide and high whose opposite edge stays put.
QRect ResizedByGrip(const QRect& box, Grip grip, QPoint gripTopLeft);

// The interface text that refuses resizing the element of `row` with `grip`: 66 the
// background, 118 a text, 400 the keyword index but by its middle-left and middle-right
// grips; none when allowed.
std::optional<int> GripRefusal(int row, Grip grip);

// The row whose element a click at `point` selects: among rows 2 to 64 but the
// background, with a box (edges included) and a play-file record, the last in row order;
// 0 when none.
int RowAtPoint(const RowPositions& rows, QPoint point);

// A drag of the element: each move shifts the element by the pointer's offset inside it
// from the anchor; after the first move the anchor is the element's centre, so that the
// centre follows the pointer. The anchor is kept from one drag to the next.
struct DragAnchor {
    QPoint anchor{0, 0};
    // The element's new top-left for a move with the pointer at `pointer` (relative to the
    // element whose top-left is `topLeft` and whose size is `size`).
    QPoint move(QPoint topLeft, QPoint pointer, QSize size);
};

// Where the Positions box goes on the screen (the top-left corner of its frame, `box` its
// frame's size): at `kept`, the place it had before, while that covers neither the
// element nor leaves the screen; else beside the element, the first of right, left, below
// and above that fits on the screen without covering it, `gap` pixels away; else the
// screen corner farthest from the element.
QPoint PositionsBoxPlace(const QRect& screen, const QRect& element, QSize box,
                         std::optional<QPoint> kept, int gap = 8);

} // namespace stelvane
