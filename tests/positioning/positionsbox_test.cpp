/*
 * Tests the Positions box, the window of number fields and buttons that accompanies a
 * PositioningEditor, alone for its layout and number reading and then through a live editor. Typed
 * values go from the fields to the play file on a button click, and the box is filled again from
 * the result. Buttons and cell changes keep the same window, whereas a drag, a resize or a click
 * on the page drops it and a new one is made. Code that holds a pointer to the box must therefore
 * fetch it again from positionsBox() after such an operation.
 */
#include "mouseevents.h"
#include "positioning/positioningeditor.h"
#include "positioning/positionsbox.h"
#include "support/pagetable_fixture.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace stelvane::testing {
namespace {

// Carries out the deletions that deleteLater() has queued, for all objects. The tests run no event
// loop of their own that would do it, so without this call a dropped box would still exist when
// its pointer is checked.
void released() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct PositionsBoxTest : PageTableFixture {
    PositionsBoxTest() {
        makePageTable({{1, "Un"}});
        ElementRecord picture = element(5, 2, "T120");
        picture.Left = 100, picture.Top = 100, picture.Width = 200, picture.Height = 100;
        ElementRecord zone = element(52, 1, "zone");
        zone.Left = 400, zone.Top = 300, zone.Width = 50, zone.Height = 50;
        ElementRecord character = element(24, 3, "T120");
        character.Left = 10, character.Top = 20, character.Width = 40, character.Height = 60;
        // For a character these two text fields hold the arrival point, left and top, as decimal
        // text.
        character.FontName = "300", character.FontStyle = "200";
        openPageWith(1, {picture, zone, character});
        WritePlayFile(ws, 1);
    }
    long positioned = 2; // the picture: the zone of column 1 comes first (its play-file record)
    // Gives the whole record, since the arrival point is checked beside the box. A row not found
    // gives a default record.
    ElementRecord played(int row) {
        for (const ElementRecord& r : readElements(ws.folders.playFilePath(1)))
            if (r.Row == row) return r;
        return {};
    }
    static QRect boxOf(const ElementRecord& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }
    // Fills the fields in the order left, top, width, height; a shorter list leaves the remaining
    // fields as they are, and more than four values would run past the array. Nothing is applied
    // until a button is clicked.
    static void type(PositionsBox& box, const std::vector<std::string>& values) {
        QLineEdit* edits[] = {box.leftEdit, box.topEdit, box.widthEdit, box.heightEdit};
        for (std::size_t k = 0; k < values.size(); ++k)
            edits[k]->setText(QString::fromStdString(values[k]));
    }
};

TEST(PositionsBoxLayout, EditsAndButtonsByRowAndMode) {
    struct Case {
        int row;
        bool arrival;
        PositionsBoxLayout layout;
    };
    // An empty layout stands for the default one, which plain rows such as 2 and 5 get. The number
    // at the end is the caption of the arrival button: 116 appears as T116 and, in arrival mode,
    // 117 as T117. The background, row 3, has each flag off.
    const Case cases[] = {
        {2, false, {}},
        {5, false, {}},
        {3, false, {false, false, false, false, false, false, 116}},
        {25, false, {}},
        {24, false, {true, false, false, true, true, false, 116}},
        {27, true, {true, false, false, false, true, true, 117}},
        {31, false, {true, false, false, true, false, false, 116}},
        {55, false, {}},
        {60, false, {true, true, false, true, false, false, 116}},
        {61, false, {}},
        {62, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionsBoxLayoutFor(c.row, c.arrival), c.layout) << c.row;
}

TEST_F(PositionsBoxTest, OnlyTypedValuesThatAreNotWholeNumbersAreRefused) {
    ws.project.PageWidth = 640, ws.project.PageHeight = 480;
    struct Case {
        std::vector<std::string> box;
        std::string refusal;
        QRect read;
    };
    // Spaces around a number are accepted, while an empty field is refused like any other text
    // that is not a whole number, and the refusal quotes what was typed. Position is not limited
    // by the 640 x 480 page.
    const Case cases[] = {
        {{"10", "20", "30", "40"}, "", QRect(10, 20, 30, 40)},
        {{" 0", "0 ", "1", "1"}, "", QRect(0, 0, 1, 1)},
        {{"abc", "20", "30", "40"}, "'abc' T1010", {}},
        {{"10", "2.5", "30", "40"}, "'2.5' T1010", {}},
        {{"10", "20", "", "40"}, "'' T1010", {}},
        // A picture wider than the page is centred at a negative left; any place serves.
        {{"-160", "-5", "960", "40"}, "", QRect(-160, -5, 960, 40)},
        {{"640", "480", "30", "40"}, "", QRect(640, 480, 30, 40)},
        // A size keeps one pixel, as a grip resize does.
        {{"10", "20", "0", "-5"}, "", QRect(10, 20, 1, 1)},
    };
    for (const Case& c : cases) {
        const TypedNumbers typed = ReadTypedBox(ws, c.box[0], c.box[1], c.box[2], c.box[3]);
        EXPECT_EQ(typed.refusal, c.refusal) << c.box[0] << " " << c.box[1];
        // A refused reading carries no box, so it compares as the null rectangle that the refused
        // cases expect.
        EXPECT_EQ(typed.box.value_or(QRect()), c.read) << c.box[0] << " " << c.box[1];
    }
    // Points follow the same rule: 700 is beyond the page width of 640 and is still read.
    EXPECT_EQ(ReadTypedPoint(ws, "700", "-8").point, QPoint(700, -8));
    EXPECT_EQ(ReadTypedPoint(ws, "7", "x").refusal, "'x' T1010");

    // Through the box: a number refused shows the message and writes nothing; a box off
    // the page's top left is applied.
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    PositionsBox* box = editor.positionsBox();
    ASSERT_NE(box, nullptr);
    const std::string before = readWholeFile(ws.folders.playFilePath(1));
    type(*box, {"10", "-3x", "30", "40"});
    prompts.expect(PromptKind::MessageOk, "'-3x' T1010", mrOk);
    box->applyButton->click();
    // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of both files.
    EXPECT_TRUE(readWholeFile(ws.folders.playFilePath(1)) == before);
    EXPECT_FALSE(editor.changed());
    EXPECT_EQ(editor.elementBox(), QRect(100, 100, 200, 100));
    type(*box, {"-160", "-3", "960", "40"});
    box->applyButton->click();
    EXPECT_EQ(boxOf(played(5)), QRect(-160, -3, 960, 40));
    EXPECT_TRUE(editor.changed());
    prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
    editor.reject();
    EXPECT_FALSE(editor.keptBox()) << "the changes were discarded";
}

TEST_F(PositionsBoxTest, ApplyWritesTheSameBoxAsTheEquivalentDrag) {
    // The drag runs first and its result and file bytes are kept; the same box is then typed into
    // a second editor. The first editor discards its changes and is destroyed at the end of the
    // block, so both start from the same play file.
    QRect dragged;
    std::string afterDrag;
    {
        PositioningEditor editor(ws, positioned);
        ASSERT_TRUE(editor.activate());
        mouse(editor.elementView, QEvent::MouseButtonPress, {10, 10});
        mouse(editor.elementView, QEvent::MouseMove, {40, 30});
        mouse(editor.elementView, QEvent::MouseButtonRelease, {0, 0});
        dragged = editor.elementBox();
        // A drag that moved nothing would make the comparison below pass without proving anything.
        ASSERT_NE(dragged, QRect(100, 100, 200, 100));
        afterDrag = readWholeFile(ws.folders.playFilePath(1));
        prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
        editor.reject();
    }
    EXPECT_EQ(boxOf(played(5)), QRect(100, 100, 200, 100)); // discarded

    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    PositionsBox* box = editor.positionsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->leftEdit->text(), "100");
    EXPECT_FALSE(box->arrivalLeftEdit->isVisibleTo(box));
    type(*box, {std::to_string(dragged.left()), std::to_string(dragged.top()), "200", "100"});
    box->applyButton->click();
    EXPECT_EQ(editor.elementBox(), dragged);
    // The whole file is compared, not just the picture's box, so typing must leave the other
    // records exactly as the drag did.
    EXPECT_TRUE(readWholeFile(ws.folders.playFilePath(1)) == afterDrag);
    EXPECT_TRUE(editor.changed());
    // The same box stays open through the write-back, filled again.
    EXPECT_EQ(editor.positionsBox(), box);
    EXPECT_EQ(box->leftEdit->text().toInt(), dragged.left());

    // A second apply through the same pointer shows that the box still works after it has been
    // filled again.
    type(*box, {"0", "0", "30", "40"});
    box->applyButton->click();
    EXPECT_EQ(boxOf(played(5)), QRect(0, 0, 30, 40));
    prompts.expect(PromptKind::OkCancel, "T113", mrOk);
    editor.reject();
    EXPECT_EQ(editor.positionsBox(), nullptr);
}

TEST_F(PositionsBoxTest, OpensBesideTheElementKeepsItsPlaceAndShowsNoLabelWithoutItsField) {
    for (const int record : {2, 3}) { // a picture, a character with its arrival point
        positioned = record;
        PositioningEditor editor(ws, positioned);
        ASSERT_TRUE(editor.activate());
        PositionsBox* box = editor.positionsBox();
        ASSERT_NE(box, nullptr);
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->isVisibleTo(box) && label != box->arrivalLabel) {
                ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
                EXPECT_TRUE(label->buddy()->isVisibleTo(box)) << label->text().toStdString();
            }
        // Compares in screen coordinates, with the box's window frame included, so the element's
        // place is mapped from the editor first. The lambda captures by reference: once box is
        // assigned again after the drag, it measures the new window.
        const auto covers = [&] {
            const QRect element(editor.mapToGlobal(editor.elementBox().topLeft()), editor.elementBox().size());
            return QRect(box->pos(), box->frameGeometry().size()).intersects(element);
        };
        EXPECT_FALSE(covers()) << record;

        // A small drag makes the box again, still beside the element. (Its exact place
        // offscreen depends on whether the platform reports a frame yet: not checked here.)
        mouse(editor.elementView, QEvent::MouseButtonPress, {14, 12});
        mouse(editor.elementView, QEvent::MouseMove, {10, 10});
        mouse(editor.elementView, QEvent::MouseButtonRelease, {0, 0});
        released();
        // The earlier pointer is stale by now, since the drag dropped that box and released() has
        // deleted it.
        box = editor.positionsBox();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(covers()) << record;
        prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
        editor.reject();
    }
}

TEST_F(PositionsBoxTest, TheBoxIsReleasedWhenADragResizeOrClickStartsAndNeverUsedAfter) {
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    for (int step = 0; step < 3; ++step) {
        // A QPointer becomes null when its object is deleted, so it can be tested after the box is
        // gone, where a plain pointer would dangle.
        QPointer<PositionsBox> before = editor.positionsBox();
        ASSERT_TRUE(before);
        if (step == 0) mouse(editor.elementView, QEvent::MouseButtonPress, {5, 5});
        if (step == 1) mouse(editor.grip(Grip::BottomRight), QEvent::MouseButtonPress, {1, 1});
        if (step == 2) mouse(editor.pageImage, QEvent::MouseButtonPress, {5, 5});
        // A click on the page ends at once; a drag and a resize run without the box.
        if (step < 2) {
            EXPECT_EQ(editor.positionsBox(), nullptr) << step;
        }
        // Deletion runs here in the middle of the drag or resize, before the release event, so the
        // editor has to finish the operation without touching the old box.
        released();
        EXPECT_TRUE(before.isNull()) << step;
        if (step == 0) mouse(editor.elementView, QEvent::MouseButtonRelease, {5, 5});
        if (step == 1) mouse(editor.grip(Grip::BottomRight), QEvent::MouseButtonRelease, {1, 1});
        // The grip placement that ends the operation makes a new one.
        ASSERT_NE(editor.positionsBox(), nullptr) << step;
    }
    prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
    // Closing goes the same way as reject(): the box is dropped and the dialog's result is
    // Rejected. The pointer is fetched in the expression itself and is not used after the click.
    editor.positionsBox()->closeButton->click(); // "Fermer" closes the editor
    EXPECT_EQ(editor.positionsBox(), nullptr);
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    released();
}

TEST_F(PositionsBoxTest, GoToAnotherCellOrStayWhenTheCellShowsNothing) {
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    PositionsBox* box = editor.positionsBox();
    EXPECT_EQ(box->columnCombo->count(), 50); // only columns of the grid
    EXPECT_EQ(box->columnCombo->currentText(), "2");
    // Combo indexes count from 0 and cells from 1: index 4 is row 5, and index 51 below is row 52.
    EXPECT_EQ(box->rowCombo->currentIndex(), 4);
    box->columnCombo->setCurrentIndex(0);
    box->rowCombo->setCurrentIndex(51);
    box->goToCellButton->click();
    EXPECT_EQ(editor.positionedRow(), 52);
    EXPECT_EQ(editor.elementBox(), QRect(400, 300, 50, 50));
    // Going to another cell fills the open box again instead of making a new one, so box stays
    // valid for the second attempt.
    EXPECT_EQ(editor.positionsBox(), box);
    EXPECT_EQ(box->leftEdit->text(), "400");

    // Column 1 up to row 40 shows nothing: the zone stays.
    box->rowCombo->setCurrentIndex(39);
    prompts.expect(PromptKind::MessageOk, "T68", mrOk);
    box->goToCellButton->click();
    // After the refusal the editor keeps its former cell, although the row combo has already been
    // set to row 40.
    EXPECT_EQ(editor.positionedRow(), 52);
    EXPECT_EQ(editor.positionedColumn(), 1);
    EXPECT_EQ(editor.elementBox(), QRect(400, 300, 50, 50));
    // Moving between cells is no change to the page, so no T113 answer is set up here.
    editor.reject();
}

TEST_F(PositionsBoxTest, ACharactersTypedArrivalIsStoredAndShowArrivalTwiceReturnsToTheStart) {
    positioned = 3; // the character of column 3
    PositioningEditor editor(ws, positioned);
    ASSERT_TRUE(editor.activate());
    PositionsBox* box = editor.positionsBox();
    ASSERT_EQ(editor.positionedRow(), 24);
    EXPECT_TRUE(box->arrivalLeftEdit->isVisibleTo(box));
    EXPECT_FALSE(box->widthEdit->isEnabled());
    EXPECT_EQ(box->arrivalLeftEdit->text(), "300");
    // The ampersand marks the shortcut letter in a Qt button text, so it is removed before the
    // caption is compared.
    EXPECT_EQ(box->toggleArrivalButton->text().remove(QChar('&')), "T116") << "its mnemonic aside";
    box->arrivalLeftEdit->setText("310");
    box->arrivalTopEdit->setText("210");
    box->applyButton->click();
    EXPECT_EQ(played(24).FontName, "310");
    EXPECT_EQ(played(24).FontStyle, "210");
    // One Apply click stores the arrival point and leaves the start box as it was.
    EXPECT_EQ(boxOf(played(24)), QRect(10, 20, 40, 60));

    box->toggleArrivalButton->click();
    EXPECT_TRUE(editor.arrivalMode());
    // In arrival mode the element is drawn at the arrival point, while the left field goes on
    // showing the start, 10, and the arrival field 310.
    EXPECT_EQ(editor.elementBox().topLeft(), QPoint(310, 210));
    EXPECT_EQ(box->toggleArrivalButton->text().remove(QChar('&')), "T117");
    EXPECT_TRUE(box->applyArrivalButton->isVisibleTo(box));
    EXPECT_FALSE(box->applyButton->isVisibleTo(box));
    EXPECT_EQ(box->leftEdit->text(), "10");
    EXPECT_EQ(box->arrivalLeftEdit->text(), "310");
    box->toggleArrivalButton->click();
    EXPECT_FALSE(editor.arrivalMode());
    EXPECT_EQ(editor.elementBox(), QRect(10, 20, 40, 60));
    // Read after both toggles: switching there and back has changed neither the start box nor the
    // arrival point.
    const ElementRecord r = played(24);
    EXPECT_EQ(boxOf(r), QRect(10, 20, 40, 60));
    EXPECT_EQ(r.FontName, "310");
    EXPECT_EQ(r.FontStyle, "210");

    // An arrival outside the page is shown as well.
    box->arrivalLeftEdit->setText("900");
    box->arrivalTopEdit->setText("-40");
    // Apply is not clicked this time: the toggle itself takes over the typed point, so the element
    // appears at (900, -40), and after the return the play file holds both values.
    box->toggleArrivalButton->click();
    ASSERT_TRUE(editor.arrivalMode());
    EXPECT_EQ(editor.elementBox().topLeft(), QPoint(900, -40));
    box->toggleArrivalButton->click();
    EXPECT_FALSE(editor.arrivalMode());
    EXPECT_EQ(played(24).FontName, "900");
    EXPECT_EQ(played(24).FontStyle, "-40");
    prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
    editor.reject();
}

} // namespace
} // namespace stelvane::testing
