/*
 * Computes grip positions, resized boxes, the row under a click and the place of the Positions box
 * from plain rectangles and points. GripRect and ResizedByGrip belong together: the first puts a
 * grip around a box, the second works back from the grip's corner to a new box. Only DragAnchor
 * keeps state between calls. QRect's right and bottom are the last pixel inside, which is why 1 is
 * added where an outer edge is needed.
 */
#include "positioning/positioninggeometry.h"

#include "workspace/editing/rowpositions.h"

#include <algorithm>

namespace stelvane {

QRect GripRect(Grip grip, const QRect& box) {
    const int l = box.left(), t = box.top(), w = box.width(), h = box.height();
    const bool small = h < 25 || w < 25;
    // The offset is half the grip size, which centres a grip on its corner or edge middle. For a
    // box at (10, 20) of 100 by 50, the right grip is 8 by 8 at (106, 41).
    const int s = small ? 4 : 8, o = small ? 2 : 4;
    QPoint at;
    switch (grip) {
    case Grip::TopLeft:
        at = {l - o, t - o};
        break;
    case Grip::BottomLeft:
        at = {l - o, t + h - o};
        break;
    case Grip::TopRight:
        at = {l + w - o, t - o};
        break;
    case Grip::BottomRight:
        at = {l + w - o, t + h - o};
        break;
    case Grip::Left:
        at = {l - o, t - o + h / 2};
        break;
    case Grip::Right:
        at = {l + w - o, t - o + h / 2};
        break;
    case Grip::Top:
        at = {l - o + w / 2, t - o};
        break;
    case Grip::Bottom:
        at = {l - o + w / 2, t + h - o};
        break;
    }
    return QRect(at, QSize(s, s));
}

QRect ResizedByGrip(const QRect& box, Grip grip, QPoint gripTopLeft) {
    // The constant is 4 for both grip sizes.
    const int l = box.left(), t = box.top(), w = std::max(1, box.width()),
              h = std::max(1, box.height());
    // Take a box at (10, 20) of 100 by 50. The left grip dragged to x 26 gives a width of 100 +
    // (10 - 26 - 4) = 80 and a left edge of 30, so the right edge stays at 110.
    const int gl = gripTopLeft.x(), gt = gripTopLeft.y();
    const bool left = grip == Grip::TopLeft || grip == Grip::BottomLeft || grip == Grip::Left;
    const bool right = grip == Grip::TopRight || grip == Grip::BottomRight || grip == Grip::Right;
    const bool top = grip == Grip::TopLeft || grip == Grip::TopRight || grip == Grip::Top;
    const bool bottom = grip == Grip::Bottom;
    const bool corner = grip == Grip::TopLeft || grip == Grip::BottomLeft ||
                        grip == Grip::TopRight || grip == Grip::BottomRight;

    int newWidth = w, newHeight = h;
    if (left) newWidth = w + (l - gl - 4);
    if (right) newWidth = gl - l + 4;
    newWidth = std::max(1, newWidth);
    // The height follows the width alone: 100 by 50 widened to 150 becomes 75 high. The product is
    // formed in long long so that it cannot overflow an int, and w is at least 1, so the division
    // is defined.
    if (corner) newHeight = std::max(1, int(static_cast<long long>(h) * newWidth / w));
    if (grip == Grip::Top) newHeight = std::max(1, h + (t - gt - 4));
    if (bottom) newHeight = std::max(1, gt + 4 - t);

    // A left grip moves the left edge, a top grip the top edge to where the grip went;
    // never past the opposite edge, which stays put.
    const int newLeft = left ? l + w - newWidth : l;
    const int newTop = top ? std::min(gt + 4, t + h - 1) : t;
    return QRect(newLeft, newTop, newWidth, newHeight);
}

std::optional<int> GripRefusal(int row, Grip grip) {
    switch (kindOfRow(row)) {
    case ElementKind::Background: return 66;
    case ElementKind::Text: return 118;
    case ElementKind::KeywordIndex:
        if (grip != Grip::Left && grip != Grip::Right) return 400;
        break;
    default: break;
    }
    return std::nullopt;
}

int RowAtPoint(const RowPositions& rows, QPoint p) {
    // Later rows overwrite earlier matches, so the loop must run to its end. The result 0 can mean
    // no hit because the search starts at row 2.
    int winner = 0;
    for (int row = 2; row < RowPositions::kRows; ++row) {
        if (kindOfRow(row) == ElementKind::Background || rows.RowWidth[row] == 0 || rows.RowRecordNo[row] == 0) continue;
        const int l = rows.RowLeft[row], t = rows.RowTop[row];
        if (p.x() >= l && p.x() <= l + rows.RowWidth[row] && p.y() >= t &&
            p.y() <= t + rows.RowHeight[row])
            winner = row;
    }
    return winner;
}

QPoint DragAnchor::move(QPoint topLeft, QPoint pointer, QSize size) {
    const QPoint moved = topLeft + pointer - anchor;
    // Set after the move is worked out, so this move still uses the anchor of the one before.
    anchor = QPoint(size.width() / 2, size.height() / 2);
    return moved;
}

QPoint PositionsBoxPlace(const QRect& screen, const QRect& element, QSize box,
                         std::optional<QPoint> kept, int gap) {
    const auto fits = [&](QPoint at) {
        const QRect placed(at, box);
        return screen.contains(placed) && !placed.intersects(element);
    };
    if (kept && fits(*kept)) return *kept;
    // Along the element's side, held on the screen.
    const auto alongY = [&](int top) {
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // requires. A box taller than the screen is put at its top.
        return std::clamp(top, screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - box.height()));
    };
    const auto alongX = [&](int left) {
        return std::clamp(left, screen.left(),
                          std::max(screen.left(), screen.right() + 1 - box.width()));
    };
    const QPoint beside[] = {
        {element.right() + 1 + gap, alongY(element.top())},
        {element.left() - gap - box.width(), alongY(element.top())},
        {alongX(element.left()), element.bottom() + 1 + gap},
        {alongX(element.left()), element.top() - gap - box.height()},
    };
    for (const QPoint& at : beside)
        if (fits(at)) return at;
    const QPoint centre = element.center() - screen.center();
    // An element right of the screen's centre sends the box to the left edge, and one below the
    // centre sends it to the top. This corner is taken even if it overlaps the element.
    return {centre.x() > 0 ? screen.left() : screen.right() + 1 - box.width(),
            centre.y() > 0 ? screen.top() : screen.bottom() + 1 - box.height()};
}

} // namespace stelvane
