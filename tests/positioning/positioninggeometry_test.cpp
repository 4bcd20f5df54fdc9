/*
 * Checks the arithmetic behind the positioning editor without any widget or file: where grips lie,
 * how a moved grip changes a box, which grips are refused, which row a click finds, how a drag
 * moves an element and where the Positions box opens. Expected values are literal rectangles and
 * points, so a change of rounding or of a margin shows up here first.
 */
#include "positioning/positioninggeometry.h"
#include "workspace/editing/rowpositions.h"

#include <gtest/gtest.h>

namespace stelvane {
namespace {

// The limit lies between 24 and 25 pixels, and one short side is enough: 24 x 100 gets 4 pixel
// grips, 25 x 25 gets 8 pixel ones. Grips are centred on the edge, and halves round down: the
// bottom grip's left is 10 + 12 - 4 = 18.
TEST(PositioningGeometry, GripsAreSmallAroundASmallBox) {
    const QRect narrow(10, 20, 24, 100);
    EXPECT_EQ(GripRect(Grip::TopLeft, narrow), QRect(8, 18, 4, 4));
    EXPECT_EQ(GripRect(Grip::BottomRight, narrow), QRect(32, 118, 4, 4));
    const QRect square(10, 20, 25, 25);
    EXPECT_EQ(GripRect(Grip::TopLeft, square), QRect(6, 16, 8, 8));
    EXPECT_EQ(GripRect(Grip::Bottom, square), QRect(18, 41, 8, 8));
    EXPECT_EQ(GripRect(Grip::Right, square), QRect(31, 28, 8, 8));
}

TEST(PositioningGeometry, EachGripGivesItsBox) {
    const QRect box(100, 100, 200, 100);
    struct Case {
        Grip grip;
        QPoint moveBy; // from the grip's own place
        QRect expected;
    };
    // A corner takes its width from the horizontal move and derives the height: BottomLeft by 40
    // gives 160 wide, so 160 / 2 = 80 high. A side grip ignores the other axis, as Left does with
    // its 7. At the limit the opposite edge stays: Left stops at 299, one pixel before 300.
    const Case cases[] = {
        {Grip::BottomRight, {50, 0}, QRect(100, 100, 250, 125)},  // proportional
        {Grip::TopLeft, {-20, -30}, QRect(80, 70, 220, 110)}, // left edge follows, top from the grip
        {Grip::BottomLeft, {40, 0}, QRect(140, 100, 160, 80)},
        {Grip::TopRight, {-100, 0}, QRect(100, 100, 100, 50)},
        {Grip::Left, {-10, 7}, QRect(90, 100, 210, 100)}, // height unchanged
        {Grip::Right, {30, 0}, QRect(100, 100, 230, 100)},
        {Grip::Top, {0, 20}, QRect(100, 120, 200, 80)},
        {Grip::Bottom, {0, -50}, QRect(100, 100, 200, 50)},
        // Past the opposite edge and past the page's edge: never empty.
        {Grip::BottomRight, {-500, 0}, QRect(100, 100, 1, 1)},
        {Grip::Right, {-900, 0}, QRect(100, 100, 1, 100)},
        {Grip::Left, {400, 0}, QRect(299, 100, 1, 100)},
        {Grip::Top, {0, 300}, QRect(100, 199, 200, 1)},
        {Grip::Bottom, {0, -400}, QRect(100, 100, 200, 1)},
    };
    for (const Case& c : cases) {
        const QRect grip = GripRect(c.grip, box);
        EXPECT_EQ(ResizedByGrip(box, c.grip, grip.topLeft() + c.moveBy), c.expected) << int(c.grip);
    }
    // A box already 1 pixel wide resizes without dividing by zero.
    EXPECT_EQ(ResizedByGrip(QRect(0, 0, 1, 1), Grip::BottomRight, QPoint(6, 0)), QRect(0, 0, 10, 10));
}

TEST(PositioningGeometry, RefusedGrips) {
    // The numbers are message numbers: the editor shows 66 as T66 when the background is pressed.
    // No value means the resize may go on.
    EXPECT_EQ(GripRefusal(3, Grip::BottomRight), 66);
    EXPECT_EQ(GripRefusal(30, Grip::Right), 118);
    EXPECT_EQ(GripRefusal(49, Grip::TopLeft), 118);
    EXPECT_EQ(GripRefusal(60, Grip::Bottom), 400);
    EXPECT_EQ(GripRefusal(60, Grip::Left), std::nullopt);
    EXPECT_EQ(GripRefusal(60, Grip::Right), std::nullopt);
    EXPECT_EQ(GripRefusal(10, Grip::TopLeft), std::nullopt);
}

TEST(PositioningGeometry, AClickSelectsTheLastRowUnderIt) {
    RowPositions rows;
    rows.reset(640, 480);
    rows.setBox(10, 0, 0, 100, 100);
    rows.RowRecordNo[10] = 4;
    rows.setBox(52, 50, 50, 100, 100);
    rows.RowRecordNo[52] = 7;
    rows.setBox(20, 0, 0, 640, 480); // a marker's box: no record
    rows.RowRecordNo[3] = 1;
    // Both boxes hold (60, 60) and the higher row wins. Row 10 ends at pixel 99, so (100, 100) is
    // in row 52 alone. At (10, 10) row 20 would win over row 10 if boxes without a record were not
    // passed over.
    EXPECT_EQ(RowAtPoint(rows, {60, 60}), 52);
    EXPECT_EQ(RowAtPoint(rows, {100, 100}), 52);
    EXPECT_EQ(RowAtPoint(rows, {10, 10}), 10);
    EXPECT_EQ(RowAtPoint(rows, {400, 400}), 0); // the background alone
}

TEST(PositioningGeometry, AfterTheFirstMoveTheCentreFollowsThePointer) {
    DragAnchor drag;
    // The anchor starts at (0, 0), so the first move adds the whole pointer position: 100 + 10 =
    // 110. It then becomes half the 40 x 20 size, (20, 10), and the second move gives 110 + 30 -
    // 20 = 120 and 110 + 15 - 10 = 115.
    EXPECT_EQ(drag.move({100, 100}, {10, 10}, {40, 20}), QPoint(110, 110));
    EXPECT_EQ(drag.move({110, 110}, {30, 15}, {40, 20}), QPoint(120, 115));
    // The anchor stays for the next drag.
    EXPECT_EQ(drag.move({0, 0}, {20, 10}, {40, 20}), QPoint(0, 0));
}

TEST(PositioningGeometry, ThePositionsBoxGoesBesideTheElementAndKeepsItsPlace) {
    // A gap of 8 pixels separates box and element: 500 + 100 + 8 = 608 on the right, 1100 - 200 -
    // 8 = 892 on the left. Held on the screen, the top is at most 1024 - 300 = 724.
    const QRect screen(0, 0, 1280, 1024);
    const QSize box(200, 300);
    struct Case {
        const char* what;
        QRect element;
        std::optional<QPoint> kept;
        QPoint expected;
    } cases[] = {
        {"mid-page: on its right, level with it", {500, 400, 100, 80}, {}, {608, 400}},
        {"at the right edge: on its left", {1100, 400, 100, 80}, {}, {892, 400}},
        {"low on the screen: held on it", {500, 900, 100, 80}, {}, {608, 724}},
        {"as wide as the screen: below it", {0, 100, 1280, 80}, {}, {0, 188}},
        {"a kept place that still fits stays", {500, 400, 100, 80}, QPoint(20, 30), {20, 30}},
        {"a kept place over the element moves", {500, 400, 100, 80}, QPoint(450, 350), {608, 400}},
        {"a kept place off the screen moves", {500, 400, 100, 80}, QPoint(1200, 30), {608, 400}},
        {"no room beside: the far corner", {0, 0, 1280, 1024}, {}, {1080, 724}},
    };
    for (const Case& c : cases) {
        const QPoint at = PositionsBoxPlace(screen, c.element, box, c.kept);
        EXPECT_EQ(at, c.expected) << c.what;
        // An element that fills the screen cannot be left uncovered, so that case checks the place
        // alone.
        if (c.element != screen) {
            EXPECT_FALSE(QRect(at, box).intersects(c.element)) << c.what;
            EXPECT_TRUE(screen.contains(QRect(at, box))) << c.what;
        }
    }
}

} // namespace
} // namespace stelvane
