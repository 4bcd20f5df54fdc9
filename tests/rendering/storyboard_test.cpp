/*
 * Checks the storyboard that ComposeStoryboard makes of a page: one captioned thumbnail for each
 * element, and a placeholder for a gap between columns. A test fills element records and hands
 * them to build(), which opens page 1 with them, writes its play file and composes from that, in
 * this order. Thumbnails are then judged by the share of a colour in a rectangle, by equality with
 * another thumbnail, or against a PageComposer that is fed the same play file through enter() and
 * put(). Message boxes are answered by expectations, which have to be queued before build()
 * because composing raises them.
 */
#include "platform/paths.h"
#include "workspace/workspace.h"
#include "rendering/pagecomposition.h"
#include "rendering/storyboard.h"
#include "workspace/services/missingfiles.h"
#include "support/pagetable_fixture.h"
#include "support/picturefiles.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace stelvane::testing {
namespace {

// The two page titles are there for captions that name a target page. The media root is two
// characters long, which is why tests cut program.path() with substr(2) before using it as an
// element's content.
struct Storyboard : PageTableFixture {
    Storyboard() {
        ws.folders.CurrentMediaRoot = "C:";
        makePageTable({{1, "Un"}, {2, "Deux"}});
    }
    // Gives a record neutral defaults, so a test sets just the fields it is about, after this
    // call. An empty box gives zeros in the four position fields.
    ElementRecord boxed(int row, int column, std::string content, QRect box) {
        ElementRecord r = element(row, column, std::move(content));
        r.Left = box.left(), r.Top = box.top(), r.Width = box.width(), r.Height = box.height();
        r.AppearMode = "T200";
        r.Effect = EffectText(ws.language, Effect::None);
        return r;
    }
    std::string picture(const std::string& name, QColor c) {
        return WriteSolidPicture(program, name, c);
    }
    // If composing fails, this records a test failure and returns an empty list instead of
    // stopping the caller. A caller that indexes the result should therefore assert its size or
    // tags first.
    std::vector<StoryboardItem> build(const std::vector<ElementRecord>& elements) {
        openPageWith(1, elements);
        WritePlayFile(ws, 1);
        auto items = ComposeStoryboard(ws);
        EXPECT_TRUE(items);
        return items ? *items : std::vector<StoryboardItem>{};
    }
    // A gap's placeholder carries the number of an element that also has its own item, so it is
    // negated to tell the two apart: element 3 and a gap tagged 3 come out as 3 and -3. The image
    // shown for an element that could not be drawn does not count as such a placeholder and keeps
    // its positive tag.
    static std::vector<int> tags(const std::vector<StoryboardItem>& items) {
        std::vector<int> t;
        for (const StoryboardItem& i : items)
            t.push_back(i.placeholder ? -i.tag : i.tag);
        return t;
    }
};

// The share of a thumbnail's pixels in a rectangle that are close to a colour.
double shareNear(const QImage& image, QRect area, QColor c) {
    // QRect's right() and bottom() are the last column and row inside the rectangle, hence the
    // inclusive loops: a 40 by 25 area counts 1000 pixels.
    int near = 0, all = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y, ++all) {
            const QColor p = image.pixelColor(x, y);
            // The comparison binds tighter than the assignment, so each pixel adds 0 or 1. The
            // three channel differences are summed: (255, 40, 10) is 50 away from red and counts,
            // (255, 40, 20) is 60 away and does not.
            near += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                        std::abs(p.blue() - c.blue()) <
                    60;
        }
    // An empty rectangle yields 0 rather than a division by zero, so an expectation of 0 says
    // something only for a rectangle with pixels in it.
    return all ? double(near) / all : 0;
}

TEST_F(Storyboard, EachElementShowsThePageUpToItselfWithItsCaption) {
    ElementRecord bg = boxed(3, 1, "T120", {0, 0, 640, 480});
    bg.Colour1 = rgb(255, 0, 0);
    // The box is the page's bottom right quarter, which leaves the red background visible in the
    // other three for the checks below.
    ElementRecord pic = boxed(6, 1, picture("g.bmp", Qt::green), {320, 240, 320, 240});
    pic.AppearMode = "Fondu";
    // The target page is given by number alone; the caption expected below adds its title, "Deux",
    // from the page table.
    pic.ActionKind = "T281", pic.ActionParam1 = "2", pic.AfterClick = "oui";
    ElementRecord words = boxed(30, 2, "HHHHHHHH", {0, 0, 320, 240});
    words.FontName = "Arial,T130,12";
    words.AppearMode = "T145,0,0,0";
    words.Colour1 = rgb(0, 0, 255);
    ElementRecord sound = boxed(1, 5, "\\s\\a.wav", {});
    ElementRecord zone = boxed(50, 5, "zone", {0, 240, 320, 240});
    const auto items = build({bg, pic, words, sound, zone});

    EXPECT_EQ(tags(items), (std::vector<int>{1, 2, 3, -3, 4, 5}))
        << "one placeholder for the empty columns 3 and 4, tagged with the first";
    std::vector<std::string> captions;
    for (const StoryboardItem& i : items)
        captions.push_back(i.caption);
    // The trailing spaces are part of the expected captions. The fourth entry belongs to the gap,
    // so the list has six captions for five elements.
    EXPECT_EQ(captions,
              (std::vector<std::string>{
                  "T163: T120 ", "T163: " + shownPath(pic.Content) + " Fondu T417 T281 2 Deux",
                  "T167: HHHHHHHH ", "T160", "T161: " + shownPath("\\s\\a.wav") + " ", "zone "}));

    for (const StoryboardItem& i : items)
        EXPECT_EQ(i.thumbnail.size(), QSize(100, 75));
    // The page shrinks from 640 by 480 to 100 by 75, so its quarters meet at x 50 and y 37.5.
    // These rectangles stay several pixels inside a quarter, where smoothing along the edges
    // cannot reach.
    const QRect topLeft(5, 5, 40, 25), bottomRight(55, 42, 40, 25), bottomLeft(5, 42, 40, 25);
    EXPECT_GT(shareNear(items[0].thumbnail, bottomRight, Qt::red), 0.95);
    EXPECT_GT(shareNear(items[1].thumbnail, bottomRight, Qt::green), 0.95)
        << "the picture at its box";
    EXPECT_GT(shareNear(items[1].thumbnail, topLeft, Qt::red), 0.95);
    // The strip holds 200 pixels, so a share below 0.99 asks for at least three that are not near
    // red. The text's top edge is enough; no particular glyph shape is required.
    EXPECT_LT(shareNear(items[2].thumbnail, QRect(0, 0, 50, 4), Qt::red), 0.99)
        << "the text is drawn";
    EXPECT_GT(shareNear(items[2].thumbnail, bottomRight, Qt::green), 0.95)
        << "over what came before";
    EXPECT_EQ(shareNear(items[3].thumbnail, bottomRight, Qt::green), 0)
        << "a gap shows its caption only";
    // Whole images are compared here, so an element with nothing to draw must leave the running
    // page untouched to the pixel.
    EXPECT_EQ(items[4].thumbnail, items[2].thumbnail) << "a sound repeats the page";
    EXPECT_EQ(items[5].thumbnail, items[2].thumbnail) << "a click zone is not drawn";
    EXPECT_GT(shareNear(items[5].thumbnail, bottomLeft, Qt::red), 0.95);
}

// A failed element must cost neither its own item nor the page. The missing picture and the bad
// font size get a placeholder image, and the elements after them are still composed.
TEST_F(Storyboard, ElementsThatCannotBeDrawnKeepTheirItemWithAPlaceholder) {
    ElementRecord bg = boxed(3, 1, "T120", {0, 0, 640, 480});
    bg.Colour1 = rgb(255, 0, 0);
    ElementRecord lost = boxed(6, 1, "\\nowhere\\lost.jpg", {0, 0, 640, 480});
    ElementRecord words = boxed(30, 1, "HHHH", {0, 0, 640, 480});
    words.FontName = "Arial,T130,big"; // a size that is no number
    ElementRecord marker = boxed(3, 2, "T123", {0, 0, 640, 480});
    // Told once the storyboard is built, naming its element.
    const std::string notFound = "T43 " + shownPath("\\nowhere\\lost.jpg") + " T44\n    " +
                                 ElementPlace(ws.language, ws.editor.CurrentPage, 6, 1);
    // The bad size is expected before the missing picture although its record comes later, because
    // missing files are reported after the walk over the elements.
    prompts.expectStartingWith(PromptKind::MessageOk, "'big'", mrOk);
    prompts.expect(PromptKind::MessageOk, notFound, mrOk);
    const auto items = build({bg, lost, words, marker});
    ASSERT_EQ(tags(items), (std::vector<int>{1, 2, 3, 4})) << "no item is lost";
    for (const int k : {1, 2})
        EXPECT_EQ(shareNear(items[k].thumbnail, QRect(0, 0, 100, 75), Qt::red), 0)
            << "not the page: a placeholder naming the kind";
    // A share of exactly 1 also shows that the two placeholders before it were never painted onto
    // the page itself.
    EXPECT_EQ(shareNear(items[3].thumbnail, QRect(0, 0, 100, 75), Qt::red), 1)
        << "a marker restores what the background row laid, and is no failure";

    // A page with a zero or negative side has no proportions to keep. Thumbnails fall back to 100
    // by 100, and even the background, which needs no file, becomes a placeholder.
    for (const QSize page : {QSize(640, 0), QSize(0, 480), QSize(-5, 10)}) {
        ws.project.PageWidth = page.width(), ws.project.PageHeight = page.height();
        // The expectation is queued again in each round, since each build reports the missing
        // picture anew.
        prompts.expect(PromptKind::MessageOk, notFound, mrOk);
        const auto unsized = build({bg, lost});
        ASSERT_EQ(tags(unsized), (std::vector<int>{1, 2})) << page.width() << "x" << page.height();
        for (const StoryboardItem& i : unsized) {
            EXPECT_EQ(i.thumbnail.size(), QSize(100, 100));
            EXPECT_EQ(shareNear(i.thumbnail, QRect(0, 0, 100, 100), Qt::red), 0);
        }
    }
}

TEST_F(Storyboard, EachThumbnailIsThePageComposedAfreshUpToItsElement) {
    // Backgrounds, pictures that hide at a gap or stay in the background, disappear markers
    // and a keyword index replaced by a later one: the storyboard's one walk, which takes
    // each thumbnail from the page after the one before it, must show what a composition
    // from the page's first element up to that element shows.
    const auto colourRow3 = [&](int column, QColor c) {
        ElementRecord bg = boxed(3, column, "T120", {0, 0, 640, 480});
        bg.Colour1 = rgb(c.red(), c.green(), c.blue());
        return bg;
    };
    ElementRecord hides = boxed(6, 1, picture("g.bmp", Qt::green), {320, 240, 320, 240});
    hides.AutoHide = "oui";
    ElementRecord kept = boxed(7, 1, picture("b.bmp", Qt::blue), {0, 0, 320, 240});
    kept.InBackground = "oui";
    ElementRecord words = boxed(30, 2, "HHHHHHHH", {0, 240, 320, 240});
    words.FontName = "Arial,T130,40";
    words.AppearMode = "T145,0,0,0";
    words.AutoHide = "oui";
    ElementRecord index = boxed(60, 2, "mots", {320, 0, 200, 40});
    ElementRecord otherIndex = boxed(60, 4, "mots", {400, 100, 200, 40});
    // The list is not in playing order. The checks at the end follow the records by column and
    // then by row, so record 4 is the T122 marker in row 6 of column 2, record 5 the text and
    // record 6 the first index.
    const std::vector<ElementRecord> page = {
        colourRow3(1, Qt::red),
        hides,
        kept,
        words,
        index,
        boxed(6, 2, "T122", {320, 240, 320, 240}), // erases the green picture
        boxed(8, 4, picture("y.bmp", Qt::yellow), {320, 240, 320, 240}),
        otherIndex,
        boxed(7, 4, "T123", {0, 0, 320, 240}), // the blue picture is in the background
        colourRow3(5, Qt::magenta),
    };
    const auto items = build(page);
    // Column 3 is empty, so a placeholder sits at index 6. Before it an element's index is its tag
    // minus one; after it index and tag agree, as with items[7] for record 7.
    ASSERT_EQ(tags(items), (std::vector<int>{1, 2, 3, 4, 5, 6, -3, 7, 8, 9, 10}));

    // The records are read back from the play file instead of being taken from the list above,
    // because tags number them in the file's order.
    const auto played = readElements(ws.folders.playFilePath(1));
    const QSize thumbnail = StoryboardThumbnailSize(ws.project.PageWidth, ws.project.PageHeight);
    for (const StoryboardItem& item : items) {
        if (item.placeholder) continue;
        // A new composer for each item carries nothing over from the one before. Purpose and size
        // must match the storyboard's own for the images to be equal pixel by pixel.
        PageComposer afresh(ws, PageComposer::Purpose::Storyboard, thumbnail);
        for (long n = 1; n <= item.tag; ++n) {
            // Tags count from 1 and the vector from 0. As elsewhere in these tests, enter() comes
            // before put() for the same record.
            const ElementRecord& r = played[std::size_t(n - 1)];
            afresh.enter(r);
            afresh.put(n, r);
        }
        EXPECT_EQ(item.thumbnail, afresh.page) << "record " << item.tag;
    }
    // On the way the page changed as the rules say.
    const QRect bottomRight(55, 42, 40, 25), topLeft(5, 5, 40, 25), text(0, 39, 47, 6);
    EXPECT_GT(shareNear(items[3].thumbnail, bottomRight, Qt::red), 0.95) << "the marker";
    EXPECT_LT(shareNear(items[4].thumbnail, text, Qt::red), 0.8) << "the text";
    EXPECT_EQ(shareNear(items[7].thumbnail, text, Qt::red), 1) << "hidden by the gap";
    EXPECT_GT(shareNear(items[7].thumbnail, topLeft, Qt::blue), 0.95) << "kept by the background";
    EXPECT_GT(shareNear(items[8].thumbnail, bottomRight, Qt::yellow), 0.95);
    EXPECT_GT(shareNear(items[10].thumbnail, bottomRight, Qt::magenta), 0.95);
}

// The reference is composed at page size and then scaled down, so the two images come from
// different routes and are compared with a tolerance, not for equality.
TEST_F(Storyboard, ABackgroundDrawnAtThumbnailSizeShowsThePageReduced) {
    // A background is drawn straight at the thumbnail's scale; it must show what reducing
    // the page-size drawing shows: the tiles at their page positions (a box that does not
    // start at the page's corner included), a gradient's bands, a colour.
    QImage quarters(160, 120, QImage::Format_RGB32);
    quarters.fill(Qt::red);
    // Each painter is a temporary that ends with its statement, so the image is free for the next
    // painter and for save(). The tile ends up red at top left and bottom right, blue at top right
    // and yellow at bottom left.
    QPainter(&quarters).fillRect(80, 0, 80, 60, Qt::blue);
    QPainter(&quarters).fillRect(0, 60, 80, 60, Qt::yellow);
    quarters.save(QString::fromStdString(program.nativePath("q.bmp")));
    const std::string tiles = program.path("q.bmp").substr(2);
    const auto row3 = [&](std::string content, QRect box) {
        ElementRecord bg = boxed(3, 1, std::move(content), box);
        bg.Colour1 = rgb(255, 0, 0), bg.Colour2 = rgb(0, 0, 255);
        bg.FontName = "T180";
        return bg;
    };
    const QSize thumbnail = StoryboardThumbnailSize(ws.project.PageWidth, ws.project.PageHeight);
    // The second box is 400 by 300 at (120, 90), so the 160 by 120 tile fits two and a half times
    // each way and is cut at the far edges. The last box covers a quarter of the page, leaving
    // most of the thumbnail outside it.
    for (const ElementRecord& bg :
         {row3(tiles, {0, 0, 640, 480}), row3(tiles, {120, 90, 400, 300}),
          row3("T121", {0, 0, 640, 480}), row3("T120", {64, 48, 320, 240})}) {
        const auto items = build({bg});
        ASSERT_EQ(items.size(), 1u);
        PageComposer editor(ws, PageComposer::Purpose::Positioning);
        // Gives the part of the page outside a smaller box a known colour. The thumbnail has to be
        // dark there too, or the last case would exceed the limit.
        editor.page.fill(Qt::black);
        const ElementRecord played = readElements(ws.folders.playFilePath(1)).front();
        editor.enter(played);
        editor.put(1, played);
        const QImage reduced =
            editor.page.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Alike but for the resampling at the tiles' and the box's edges (a tile shifted by a
        // quarter would make every other pixel unlike).
        int unlike = 0;
        for (int x = 0; x < thumbnail.width(); ++x)
            for (int y = 0; y < thumbnail.height(); ++y) {
                const QColor a = items[0].thumbnail.pixelColor(x, y), b = reduced.pixelColor(x, y);
                unlike += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue()) >
                          90;
            }
        // For a thumbnail of 100 by 75 the limit is 750 pixels.
        EXPECT_LT(unlike, thumbnail.width() * thumbnail.height() / 10)
            << bg.Content << " at " << bg.Left;
    }
}

// Runs 20 cases: two picture sizes, two rows and five appearance modes. The red background differs
// from the picture's four colours, so a see-through quarter is told from a painted one.
TEST_F(Storyboard, APictureDrawnAtThumbnailSizeShowsThePageReduced) {
    // A picture is reduced straight into its box on the thumbnail; it must show what
    // reducing the page-size drawing shows: each appearance mode's see-through colour
    // (none, white, black, the bottom-left pixel's, a stored colour) letting the background
    // show, a picture smaller and one larger than its box, a box moved to its arrival point.
    const auto write = [&](const std::string& name, QSize size) {
        QImage parts(size, QImage::Format_RGB32);
        const int w = size.width() / 2, h = size.height() / 2;
        parts.fill(Qt::white);
        QPainter painter(&parts);
        painter.fillRect(w, 0, w, h, Qt::black);
        painter.fillRect(0, h, w, h, Qt::green);
        painter.fillRect(w, h, w, h, Qt::blue);
        // The painter has to let go of the image before it is saved; unlike a temporary, this one
        // would otherwise live until the lambda returns.
        painter.end();
        parts.save(QString::fromStdString(program.nativePath(name)));
        return program.path(name).substr(2);
    };
    // Both sizes have the 4 to 3 proportions of the 400 by 300 box, one needing enlargement on the
    // page and the other reduction.
    const std::string small = write("small.bmp", {160, 120}), large = write("large.bmp", {800, 600});
    ElementRecord bg = boxed(3, 1, "T120", {0, 0, 640, 480});
    bg.Colour1 = rgb(255, 0, 0);
    const QSize thumbnail = StoryboardThumbnailSize(ws.project.PageWidth, ws.project.PageHeight);
    for (const std::string& file : {small, large})
        for (const int row : {6, 26})
            for (const char* mode : {"T200", "T201", "T202", "T203", "#0000FF"}) {
                ElementRecord pic = boxed(row, 1, file, {100, 60, 400, 300});
                pic.AppearMode = mode;
                // Only row 26 has an arrival point, held in these two font fields. It differs from
                // the box's own corner at (100, 60), so a picture left at its start would show as
                // unlike pixels.
                if (row == 26) pic.FontName = "203", pic.FontStyle = "131";
                const auto items = build({bg, pic});
                ASSERT_EQ(items.size(), 2u);
                PageComposer editor(ws, PageComposer::Purpose::Positioning);
                editor.page.fill(Qt::black);
                long n = 0;
                for (const ElementRecord& played : readElements(ws.folders.playFilePath(1))) {
                    editor.enter(played);
                    editor.put(++n, played);
                }
                const QImage reduced =
                    editor.page.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                // Alike but for the resampling at the box's and the colours' edges; a colour
                // shown where it should be see-through would cover a quarter of the box, over
                // twice as many pixels as the edges.
                int unlike = 0;
                for (int x = 0; x < thumbnail.width(); ++x)
                    for (int y = 0; y < thumbnail.height(); ++y) {
                        const QColor a = items[1].thumbnail.pixelColor(x, y),
                                     b = reduced.pixelColor(x, y);
                        unlike += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                      std::abs(a.blue() - b.blue()) >
                                  90;
                    }
                // The limit is 375 of 7500 pixels. The box takes about 62 by 47 pixels on the
                // thumbnail, so one wrong quarter makes some 730 and fails.
                EXPECT_LT(unlike, thumbnail.width() * thumbnail.height() / 20)
                    << file << " in row " << row << ", mode " << mode;
            }
}

TEST_F(Storyboard, KeywordIndexesAndLongTextsAreDrawnFromTheirOwnFieldsAndFiles) {
    // Drawings are shared between elements with the same inputs: any field or file that
    // differs must still show, and a missing file is reported for each element naming it.
    program.writeFile("a.txt", std::string(200, 'W'));
    program.writeFile("b.txt", "i");
    // Each control covers the whole page and hides the one before it, so thumbnails can be
    // compared directly. The elements stand in columns 1 to 8 without a gap, which keeps index and
    // tag in step.
    const auto control = [&](int row, int column, std::string content, std::int32_t ground) {
        ElementRecord r = boxed(row, column, std::move(content), {0, 0, 640, 480});
        r.FontName = "Arial", r.FontSize = 24, r.Colour1 = rgb(0, 0, 0), r.Colour2 = ground;
        return r;
    };
    const std::string a = program.path("a.txt").substr(2), b = program.path("b.txt").substr(2);
    const std::int32_t white = rgb(255, 255, 255), green = rgb(0, 255, 0);
    const std::string notFound = "T49 \\nowhere\\c.txt T44";
    // Queued twice because two elements name the same missing file, and sharing their drawing must
    // not swallow the second message.
    prompts.expect(PromptKind::MessageOk, notFound, mrOk);
    prompts.expect(PromptKind::MessageOk, notFound, mrOk);
    const auto items = build(
        {control(61, 1, a, white), control(61, 2, b, white), control(61, 3, a, white),
         control(61, 4, "\\nowhere\\c.txt", white), control(61, 5, "\\nowhere\\c.txt", white),
         control(60, 6, "mots", white), control(60, 7, "mots", green), control(61, 8, a, green)});
    ASSERT_EQ(tags(items), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(items[1].thumbnail, items[0].thumbnail) << "another file";
    EXPECT_EQ(items[2].thumbnail, items[0].thumbnail) << "the same file again";
    EXPECT_EQ(items[4].thumbnail, items[3].thumbnail) << "both missing: placeholders";
    EXPECT_NE(items[6].thumbnail, items[5].thumbnail) << "another colour";
    EXPECT_GT(shareNear(items[6].thumbnail, QRect(0, 10, 100, 60), Qt::green), 0.5);
    // File and colour both belong to what identifies a drawing: matching on the file name alone
    // would hand the first drawing, on white, to this element on green.
    EXPECT_NE(items[7].thumbnail, items[0].thumbnail) << "the same file in another colour";
}

// The longer side becomes 100 and the other follows in proportion: 480 * 100 / 640 is 75. For 5000
// by 10 that gives 0.2, which is raised to 1 so the image is never empty. A zero side gives the
// full square.
TEST_F(Storyboard, ThumbnailSizes) {
    EXPECT_EQ(StoryboardThumbnailSize(480, 640), QSize(75, 100));
    EXPECT_EQ(StoryboardThumbnailSize(640, 480), QSize(100, 75));
    EXPECT_EQ(StoryboardThumbnailSize(500, 500), QSize(100, 100));
    EXPECT_EQ(StoryboardThumbnailSize(5000, 10), QSize(100, 1));
    EXPECT_EQ(StoryboardThumbnailSize(640, 0), QSize(100, 100));
}

// Opens the page without going through build(), so no play file is written. The result must be
// empty, not a storyboard without items.
TEST_F(Storyboard, AMissingPlayFileIsReported) {
    openPageWith(1, {});
    prompts.expect(PromptKind::MessageOk, "T19", mrOk);
    EXPECT_FALSE(ComposeStoryboard(ws));
}

} // namespace
} // namespace stelvane::testing
