/*
 * Sends mouse and key events to a PositioningEditor and compares its box with the one in page 1's
 * play file. The fixture writes a page with a picture and a zone, and each test makes an editor on
 * a record number and needs activate() to succeed before it sends input. Drags, grips and arrow
 * keys show up in the play file, while the action file is checked after reject(), once the T113
 * prompt has been answered with mrOk. Prompt answers are set up before the call that raises them.
 */
#include "mouseevents.h"
#include "positioning/positioningeditor.h"
#include "support/pagetable_fixture.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace stelvane::testing {
namespace {


struct Editor : PageTableFixture {
    Editor() {
        makePageTable({{1, "Un"}});
        // element() takes the row before the column: the picture is row 5 of column 2.
        ElementRecord picture = element(5, 2, "T120");
        picture.Left = 100, picture.Top = 100, picture.Width = 200, picture.Height = 100;
        ElementRecord zone = element(52, 1, "zone");
        zone.Left = 400, zone.Top = 300, zone.Width = 50, zone.Height = 50;
        openPageWith(1, {picture, zone});
        WritePlayFile(ws, 1);
    }
    long positioned = 2; // the zone of column 1 comes first (its play-file record)
    // Reads the play file afresh on each call, so it sees what the editor has written by then. The
    // column is not compared, which is enough while a row occurs once on the page; a row not found
    // gives a null rectangle.
    QRect played(int row) {
        for (const ElementRecord& r : readElements(ws.folders.playFilePath(1)))
            if (r.Row == row) return QRect(r.Left, r.Top, r.Width, r.Height);
        return {};
    }
};

TEST_F(Editor, DragGripClickAndKeysWriteTheBoxIntoThePlayFile) {
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    EXPECT_EQ(editor.elementBox(), QRect(100, 100, 200, 100));
    EXPECT_FALSE(editor.busy());
    // The grip is centred on the corner at (300, 200), hence 300 - 4 and 200 - 4.
    EXPECT_EQ(editor.grip(Grip::BottomRight)->geometry(), QRect(296, 196, 8, 8));

    // Drag: from the second move on the element's centre follows the pointer.
    mouse(editor.elementView, QEvent::MouseButtonPress, {10, 10});
    mouse(editor.elementView, QEvent::MouseMove, {20, 20});
    mouse(editor.elementView, QEvent::MouseMove, {150, 80});
    // Taken while the drag still runs: being equal to the final top left, it shows that the
    // release at {0, 0} does not move the element again.
    const QPoint pointer = editor.elementView->mapToParent(QPoint(0, 0)); // before the release
    mouse(editor.elementView, QEvent::MouseButtonRelease, {0, 0});
    const QRect dragged = editor.elementBox();
    EXPECT_EQ(dragged.size(), QSize(200, 100));
    EXPECT_EQ(played(5), dragged);
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(pointer, dragged.topLeft());

    // The bottom-right grip 50 pixels to the right: 250 x 125, same left and top.
    QFrame* grip = editor.grip(Grip::BottomRight);
    // The corner grip keeps the picture's 2:1 ratio, so the height follows from the new width: 250
    // / 2 = 125.
    mouse(grip, QEvent::MouseButtonPress, {2, 2});
    mouse(grip, QEvent::MouseMove, {52, 2});
    mouse(grip, QEvent::MouseButtonRelease, {52, 2});
    EXPECT_EQ(played(5), QRect(dragged.topLeft(), QSize(250, 125)));

    // Dragged far past the page's left edge: never an empty box.
    grip = editor.grip(Grip::Right);
    mouse(grip, QEvent::MouseButtonPress, {2, 2});
    mouse(grip, QEvent::MouseMove, {-2000, 2});
    mouse(grip, QEvent::MouseButtonRelease, {-2000, 2});
    EXPECT_EQ(played(5).width(), 1);
    EXPECT_FALSE(editor.busy());

    // Arrow keys move the box by a pixel each, the Positions box staying the same window.
    const QPointer<PositionsBox> box = editor.positionsBox();
    ASSERT_TRUE(box);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&editor, &down);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&editor, &right);
    QApplication::sendEvent(&editor, &down);
    EXPECT_EQ(editor.positionsBox(), box.data());
    EXPECT_EQ(played(5).top(), dragged.top() + 2);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&editor, &up);
    EXPECT_EQ(played(5).top(), dragged.top() + 1);

    // A click on the zone selects it.
    mouse(editor.pageImage, QEvent::MouseButtonPress, {420, 320});
    EXPECT_EQ(editor.positionedRow(), 52);
    EXPECT_EQ(editor.elementBox(), QRect(400, 300, 50, 50));

    prompts.expect(PromptKind::OkCancel, "T113", mrOk);
    editor.reject();
    EXPECT_EQ(editor.keptBox(), QRect(400, 300, 50, 50)) << "the box of the element positioned last";
    const auto stored = readElements(ws.folders.actionFilePath(1));
    ASSERT_EQ(stored.size(), 2u);
    // Records are stored by column, so the zone of column 1 precedes the picture of column 2.
    EXPECT_EQ(stored[0].Row, 52);
    EXPECT_EQ(stored[1].Top, dragged.top() + 1);
}

TEST_F(Editor, TheBackgroundIsNeverMovedAndNoChangeAsksNothing) {
    ElementRecord background = element(3, 1, "T120");
    background.Left = 0, background.Top = 0, background.Width = 640, background.Height = 480;
    openPageWith(1, {background});
    WritePlayFile(ws, 1);
    // This page holds a single record, so the background is record 1 and the fixture's 2 would not
    // fit.
    positioned = 1;
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    prompts.expect(PromptKind::MessageOk, "T66", mrOk);
    mouse(editor.elementView, QEvent::MouseButtonPress, {10, 10});
    prompts.expect(PromptKind::MessageOk, "T66", mrOk);
    mouse(editor.grip(Grip::BottomRight), QEvent::MouseButtonPress, {1, 1});
    EXPECT_FALSE(editor.busy());
    // Both presses were refused and wrote nothing, so no T113 answer is set up for this reject().
    editor.reject();
    EXPECT_FALSE(editor.changed());
    EXPECT_FALSE(editor.keptBox());
}

} // namespace
} // namespace stelvane::testing
