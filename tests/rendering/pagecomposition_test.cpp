/*
 * Composes the page on which one element is to be positioned and reads single pixels of the
 * result. A test builds element records, the fixture stores them as page 1 and writes the play
 * file, and ComposePositioningPage draws the elements that are on screen when the chosen one
 * appears. The result keeps the page, its background and the chosen element as separate images,
 * and the rows of the editor learn which record each of them shows. The play file has to be
 * written before composing; the last test leaves it out and expects a message.
 */
#include "platform/errors.h"
#include "rendering/pagecomposition.h"
#include "support/pagetable_fixture.h"
#include "support/picturefiles.h"
#include "workspace/storage/pagefiles.h"
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <QImage>

namespace stelvane::testing {
namespace {

// QImage::pixel gives opaque pixels an alpha of FF, so these values can be compared whole.
constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

struct Composition : PageTableFixture {
    Composition() {
        // Stored picture paths have no drive; this root supplies it.
        ws.folders.CurrentMediaRoot = "C:";
        makePageTable({{1, "Un"}});
    }
    // Takes row before column, as element() does, while compose() takes column before row.
    ElementRecord colour(int row, int column, QRect box, std::int32_t c, bool autoHide = false) {
        ElementRecord r = element(row, column, "T120");
        r.Left = box.left(), r.Top = box.top(), r.Width = box.width(), r.Height = box.height();
        r.Colour1 = c;
        // The flag is stored as the words "oui" and "non", not as a boolean.
        r.AutoHide = autoHide ? "oui" : "non";
        return r;
    }
    std::string picture(const std::string& name, QColor c) { return WriteSolidPicture(program, name, c); }
    // The page composed for the element of (column, row).
    ComposedPage compose(const std::vector<ElementRecord>& elements, int column, int row) {
        // The order is fixed: the page's elements are stored first, then the play file is made
        // from them, then it is read back.
        openPageWith(1, elements);
        WritePlayFile(ws, 1);
        // Record numbers count from 1 in the play file, so index k becomes k + 1. The number is
        // looked up there rather than taken from the place in the argument list; 0 remains if no
        // element matches.
        long record = 0;
        const auto played = readElements(ws.folders.playFilePath(1));
        for (size_t k = 0; k < played.size(); ++k)
            if (played[k].Column == column && played[k].Row == row) record = long(k + 1);
        auto page = ComposePositioningPage(ws, record);
        // The expectation does not end the test, so the empty case needs a page of its own to
        // return instead of reading an empty optional.
        EXPECT_TRUE(page);
        return page ? *page : ComposedPage{};
    }
};

TEST_F(Composition, DrawsEachKindAndThePositionedElementApart) {
    ElementRecord bg = colour(3, 1, {0, 0, 640, 480}, rgb(255, 0, 0));
    ElementRecord pic = element(6, 1, picture("g.bmp", Qt::green), {100, 100, 40, 40});
    ElementRecord words = element(30, 1, "HHHH", {300, 300, 100, 40});
    words.FontName = "Arial,T130,12";
    words.AppearMode = "T145,0,0,0";
    ElementRecord character = colour(24, 1, {0, 400, 10, 10}, rgb(0, 0, 255));
    // These two fields hold the arrival point (600, 10) as text. The 10 x 10 box moves from (0,
    // 400) to there, so (605, 15) is blue and the starting place at (5, 405) stays red.
    character.FontName = "600", character.FontStyle = "10";
    const ComposedPage page =
        compose({bg, pic, words, character, colour(8, 2, {50, 50, 30, 30}, rgb(0, 0, 255))}, 2, 8);
    EXPECT_EQ(page.page.pixel(5, 5), kRed);
    EXPECT_EQ(page.page.pixel(120, 120), kGreen);
    EXPECT_EQ(page.page.pixel(605, 15), kBlue) << "a character is drawn at its arrival point";
    EXPECT_EQ(page.page.pixel(5, 405), kRed);
    // Which pixels a letter covers depends on the font, so the test only counts those in the
    // text's box that differ from the red behind it.
    int inked = 0;
    for (int x = 300; x < 400; ++x)
        for (int y = 300; y < 340; ++y)
            inked += page.page.pixel(x, y) != kRed;
    EXPECT_GT(inked, 0) << "the text is drawn";
    // The positioned element is not on the page but shown apart at its box.
    EXPECT_EQ(page.page.pixel(60, 60), kRed);
    EXPECT_EQ(page.box, QRect(50, 50, 30, 30));
    // The element's image has its own origin: (5, 5) here would be (55, 55) on the page, inside
    // its box at (50, 50).
    EXPECT_EQ(page.element.pixel(5, 5), kBlue);
    // Row 6 holds the picture, which is the second record of the play file.
    EXPECT_EQ(ws.editor.Rows.RowRecordNo[6], 2);
    EXPECT_EQ(page.positionedRow, 8);
}

TEST_F(Composition, AutoHidingElementsStayUntilAnEmptyColumnLiesBetween) {
    // The blue element hides itself and stands in column 2, with column 3 filled. Composed for
    // column 3 it is still there.
    const std::vector<ElementRecord> page = {colour(5, 2, {10, 10, 50, 50}, rgb(0, 0, 255), true),
                                             colour(9, 3, {300, 300, 5, 5}, rgb(0, 255, 0)),
                                             colour(9, 5, {400, 300, 5, 5}, rgb(0, 255, 0))};
    EXPECT_EQ(compose(page, 3, 9).page.pixel(20, 20), kBlue);
    std::vector<ElementRecord> gap = page;
    // Without the second entry, columns 3 and 4 are empty between the blue element and the one in
    // column 5, so the blue is gone and the white page shows.
    gap.erase(gap.begin() + 1);
    EXPECT_EQ(compose(gap, 5, 9).page.pixel(20, 20), kWhite);
}

TEST_F(Composition, AMarkerErasesItsRowButNotWhatTheBackgroundKeeps) {
    ElementRecord kept = colour(7, 1, {0, 0, 100, 100}, rgb(0, 255, 0));
    kept.InBackground = "oui";
    // The marker stands in row 5 like the blue element before it, and that shared row is what
    // makes it erase the blue.
    ElementRecord marker = colour(5, 4, {10, 10, 50, 50}, 0);
    marker.Content = "T122";
    const ComposedPage page = compose({kept, colour(5, 2, {10, 10, 50, 50}, rgb(0, 0, 255)), marker,
                                       colour(9, 5, {400, 400, 5, 5}, rgb(0, 0, 255))},
                                      5, 9);
    // Blue here would mean that the marker erased nothing, and white that it erased the green kept
    // in the background as well.
    EXPECT_EQ(page.page.pixel(20, 20), kGreen);
    EXPECT_EQ(page.page.pixel(80, 80), kGreen);
    // The marker is record 3, but row 5 still points to record 2, the coloured element.
    EXPECT_EQ(ws.editor.Rows.RowRecordNo[5], 2) << "a marker is no selectable element";
}

TEST_F(Composition, EachKindIsDrawnByTheSharedDrawings) {
    const ElementRecord bg = colour(3, 1, {0, 0, 640, 480}, rgb(255, 0, 0));
    // Left half green, right half blue; the stored colour of the mode 203 is see-through.
    QImage halves(20, 20, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            halves.setPixel(x, y, kGreen);
    halves.save(QString::fromStdString(program.nativePath("halves.bmp")));
    ElementRecord keyed = element(4, 1, program.path("halves.bmp").substr(2), {0, 0, 40, 40});
    // The 20 x 20 picture is stretched to 40 x 40, so green covers x 0 to 19 and blue x 20 to 39.
    // With green see-through, (5, 5) shows the red page and (35, 5) stays blue.
    keyed.AppearMode = "#00FF00";
    ElementRecord missing = element(5, 1, "\\nowhere\\gone.jpg", {100, 0, 40, 40});
    ElementRecord zone = element(50, 1, "Zone", {200, 0, 100, 40});
    ElementRecord index = element(60, 1, "T607", {0, 100, 150, 100});
    index.FontName = "Arial", index.FontSize = 10, index.FontStyle = "T130";
    index.Colour1 = rgb(0, 0, 0), index.Colour2 = rgb(0, 0, 255);
    program.writeFile("notes.txt", "Hello");
    ElementRecord notes = element(61, 1, program.path("notes.txt").substr(2), {200, 100, 150, 100});
    notes.FontName = "Arial", notes.FontSize = 10, notes.FontStyle = "T130";
    notes.Colour1 = rgb(0, 0, 0), notes.Colour2 = rgb(0, 255, 0);
    ElementRecord wide = element(25, 1, picture("wide.bmp", Qt::green), {400, 100, 20, 20});
    wide.FontStyle = "40", wide.ActionParam2 = "40";

    // A family and size that none of the elements asks for, so a drawing that left its own font
    // behind would be noticed.
    QFont shared("DejaVu Serif");
    shared.setPointSize(21);
    ws.dialogs.CurrentFont = shared;
    // The message comes up while the page is composed, so the expectation must be in place before
    // that call.
    prompts.expectStartingWith(PromptKind::MessageOk, "T43 " + shownPath("\\nowhere\\gone.jpg") + " T44\n    ",
                               mrOk);
    const ComposedPage page = compose({bg, keyed, missing, zone, index, notes, wide,
                                       colour(9, 2, {600, 400, 5, 5}, rgb(0, 0, 255))},
                                      2, 9);
    const QImage& p = page.page;
    EXPECT_EQ(p.pixel(5, 5), kRed) << "the stored key colour shows the page through";
    EXPECT_EQ(p.pixel(35, 5), kBlue);
    EXPECT_EQ(p.pixel(120, 20), kRed) << "a missing picture draws nothing";
    // The caption's dark red is counted over the whole zone, as the exact place of its letters
    // depends on the font.
    int maroon = 0;
    for (int x = 200; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            maroon += p.pixel(x, y) == 0xFF800000;
    EXPECT_GT(maroon, 0) << "the zone's caption";
    EXPECT_EQ(p.pixel(201, 1), kRed) << "around the caption the page shows";
    // The index box runs from y 100 to 199, and 195 lies below the drawn index.
    EXPECT_EQ(p.pixel(75, 195), kBlue) << "under its own height the index shows its background";
    EXPECT_EQ(p.pixel(340, 190), kGreen) << "a plain text takes the element's background";
    EXPECT_EQ(p.pixel(410, 110), kGreen) << "the panorama's centred part";
    EXPECT_EQ(p.pixel(600, 300), kRed);
    EXPECT_EQ(ws.dialogs.CurrentFont, shared) << "the index and the plain text leave the dialogs' font";
}

TEST_F(Composition, ABackgroundPictureIsTiledFromThePageCorner) {
    QImage tile(30, 20, QImage::Format_RGB32);
    tile.fill(Qt::green);
    // The single blue pixel marks the corner of each 30 x 20 tile. Tiles start at multiples of 30
    // and 20, so (630, 460) is a corner too: 21 x 30 and 23 x 20.
    tile.setPixel(0, 0, kBlue);
    tile.save(QString::fromStdString(program.nativePath("tile.bmp")));
    ElementRecord bg = element(3, 1, program.path("tile.bmp").substr(2), {0, 0, 640, 480});
    const ComposedPage page = compose({bg, colour(9, 2, {600, 400, 5, 5}, rgb(255, 0, 0))}, 2, 9);
    for (const QPoint at : {QPoint(0, 0), QPoint(30, 20), QPoint(630, 460)})
        EXPECT_EQ(page.page.pixel(at), kBlue) << at.x() << "," << at.y();
    EXPECT_EQ(page.page.pixel(31, 21), kGreen);
    EXPECT_EQ(page.background.pixel(30, 20), kBlue) << "and kept under the later elements";
}

TEST_F(Composition, ATextWhoseSizeIsNotANumberRaisesItsErrorAndClosesThePlayFile) {
    ElementRecord words = element(30, 1, "HHHH");
    words.Width = 100, words.Height = 40;
    // The third part of the font text is the size, and "big" cannot be converted to a number.
    words.FontName = "Arial,T130,big";
    words.AppearMode = "T145,0,0,0";
    openPageWith(1, {words, colour(9, 2, {600, 400, 5, 5}, rgb(255, 0, 0))});
    WritePlayFile(ws, 1);
    // Record 2 is the coloured element; the text with the bad size is record 1 and is drawn on the
    // way to it.
    EXPECT_THROW(ComposePositioningPage(ws, 2), ConversionError);
    // The file must be closed although the error cut the composing short.
    EXPECT_FALSE(ws.files.store.play().isOpen());
}

TEST_F(Composition, AMissingPlayFileIsReported) {
    // No play file is written here, so composing has nothing to read: it shows its message and
    // returns an empty result.
    openPageWith(1, {});
    prompts.expect(PromptKind::MessageOk, "T19", mrOk);
    EXPECT_FALSE(ComposePositioningPage(ws, 1));
}

} // namespace
} // namespace stelvane::testing
