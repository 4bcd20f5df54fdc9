/*
 * Builds slideshows from folders of generated pictures and videos, then compares the stored pages
 * with a separately computed model. A test writes the media folder, sets the shared options,
 * queues the prompts it expects and runs BuildSlideshow; expected() then predicts the elements and
 * check() reads the action files back. Further tests call the box, folder name and reduced copy
 * functions directly. Pages, copies and prompts live in the fixture's workspace, so a second build
 * in the same test sees what the first one left.
 */
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "support/hostilepaths.h"
#include "support/fixtures.h"
#include "support/slideshowmedia.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/editing/slideshowbuilder.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QImageReader>

namespace stelvane::testing {
namespace {

// What one file's element must be, worked out here from the rules of the show, apart
// from the builder: 17 files a page (the first page's columns 2 to 50 after its
// background, the others' 1 to 49), or one page a file for the web.
struct Expected {
    int page = 0, column = 0, row = 0;
    std::string content;
    int left = 0, top = 0, width = 0, height = 0;
    std::string kind, param1, param2, afterClick;
};

class SlideshowBuilderTest : public ::testing::Test {
protected:
    // Page 1 has to exist and be open before a build, so the slideshow pages start at 2 unless a
    // test replaces the table. The options set here are the common base, and a test changes just
    // the ones it is about.
    SlideshowBuilderTest() : f("ENGLISH"), ws(f.ws) {
        f.makePageTable({{1, "Home"}});
        OpenPageForEditing(ws, 1);
        options.Title = "Holidays";
        options.Effect = "Fade";
        options.Speed = 1.5;
        options.BackgroundColour = rgb(10, 20, 30);
    }

    std::string makeFolder(const std::string& name) {
        QDir().mkpath(QString::fromStdString(f.program.nativePath(name)));
        return f.program.path(name);
    }
    std::string native(const std::string& windows) { return toNativePath(windows).string(); }

    bool make(const std::string& folder, const std::vector<SlideshowMediaFile>& files) {
        return WriteSlideshowFolder(native(folder), files);
    }

    // Fixed to the title Holidays set in the constructor, so a test that changes options.Title has
    // to spell out its own folder.
    std::string copiesFolder() const { return ws.folders.ProgramFolder + "\\diaporamas\\Holidays"; }
    // Stored contents carry no drive, so the first two characters, the letter and its colon, are
    // dropped. A path shorter than two characters would make substr throw.
    static std::string noDrive(const std::string& p) { return p.substr(2); }

    // Sorts the files by name, gives them a page and column by index, works out the box and then
    // links them to their successor. files is taken by value so that the sort leaves the caller's
    // list alone. firstCopy is the number expected in reduced copy names, which rises when earlier
    // builds have left copies behind.
    std::vector<Expected> expected(const std::string& folder, std::vector<SlideshowMediaFile> files,
                                   int firstPage, int firstCopy = 1) {
        std::sort(files.begin(), files.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        const int n = int(files.size());
        const auto pageOf = [&](int j) { return options.Web ? j : j / 17; };
        const auto columnOf = [&](int j) {
            if (options.Web) return j == 0 ? 2 : 1;
            // Columns go up in steps of three. Index 0 gives 2 and index 16 gives 50; index 17
            // opens the next page at column 1 and index 33 gives 49.
            return (j < 17 ? 2 : 1) + 3 * (j % 17);
        };
        std::vector<Expected> out;
        for (int j = 0; j < n; ++j) {
            const SlideshowMediaFile& m = files[std::size_t(j)];
            Expected e;
            e.page = firstPage + pageOf(j);
            e.column = columnOf(j);
            e.row = m.video ? 2 : 4;
            e.content = noDrive(folder + "\\" + m.name);
            e.width = m.w;
            e.height = m.h;
            const std::string ext = upperCase(extensionOf(m.name));
            if (!m.video && (m.w > 640 || m.h > 480)) {
                // Cross-multiplying compares the proportions without rounding. For 2000x500,
                // 960000 exceeds 320000, so the width becomes 640 and the height 640 * 500 / 2000
                // = 160. For 1024x768 both sides are 491520, and the other branch still gives
                // 640x480.
                if (m.w * 480 > m.h * 640) {
                    e.width = 640;
                    e.height = 640 * m.h / m.w;
                } else {
                    e.width = 480 * m.w / m.h;
                    e.height = 480;
                }
                // Only JPEG and BMP pictures get a reduced copy, and a .jpeg source ends up as
                // .jpg. Another kind that is too large keeps its own file while its box is still
                // reduced.
                if (ext == ".JPG" || ext == ".JPEG" || ext == ".BMP")
                    e.content =
                        noDrive(copiesFolder() + "\\" + withoutExtension(m.name) + "-" +
                                std::to_string(firstCopy) + (ext == ".BMP" ? ".bmp" : ".jpg"));
            }
            e.left = (640 - e.width) / 2;
            e.top = (480 - e.height) / 2;
            const std::string act = options.Wait == "0" ? "oui" : "non";
            // The chain has four cases: a column on the same page, the next page, back to the
            // first page when looping, or no action at the end. A page jump aims at column 1, not
            // at the column of the next file, so that on the first page the background is met
            // before the picture in column 2. The commas keep the assignments inside one unbraced
            // branch.
            if (j + 1 < n && pageOf(j + 1) == pageOf(j))
                e.kind = ActionKindText(ws.language, ActionKind::Column), e.param1 = std::to_string(columnOf(j + 1)),
                e.afterClick = act;
            else if (j + 1 < n)
                e.kind = ActionKindText(ws.language, ActionKind::PageAndColumn), e.param1 = std::to_string(firstPage + pageOf(j + 1)),
                e.param2 = "1", e.afterClick = act;
            else if (options.Loop)
                e.kind = ActionKindText(ws.language, ActionKind::PageAndColumn), e.param1 = std::to_string(firstPage), e.param2 = "1",
                e.afterClick = act;
            else
                e.kind = ActionKindText(ws.language, ActionKind::None), e.param1 = e.param2 = "0", e.afterClick = "oui";
            out.push_back(e);
        }
        return out;
    }

    // Every page's action file against the expected elements: the element, its zone in
    // the same column and, on the first page, the background; nothing else.
    void check(const std::vector<Expected>& files, int firstPage) {
        std::map<int, std::vector<ElementRecord>> pages;
        for (const Expected& e : files)
            if (!pages.count(e.page)) pages[e.page] = readElements(ws.folders.actionFilePath(e.page));
        for (auto& [page, records] : pages) {
            // Counting the records catches extra elements that the lookups below would miss. A
            // file accounts for two, its element and its zone, and the first page has one more for
            // the background.
            std::size_t expectedCount = 0;
            for (const Expected& e : files)
                expectedCount += e.page == page ? 2 : 0;
            EXPECT_EQ(records.size(), expectedCount + (page == firstPage ? 1 : 0))
                << "page " << page;
        }
        // The pointers returned point into pages, which must therefore stay unchanged while they
        // are in use. A null result means the element is missing, and the ASSERT lines then leave
        // check() but not the test that called it.
        const auto find = [&](int page, int row, int column) -> const ElementRecord* {
            for (const ElementRecord& r : pages[page])
                if (r.Row == row && r.Column == column) return &r;
            return nullptr;
        };
        const ElementRecord* background = find(firstPage, 3, 1);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->Content, ContentChoiceText(ws.language, ContentChoice::PlainColour));
        EXPECT_EQ(background->Colour1, rgb(10, 20, 30));
        EXPECT_EQ(std::vector<int>({background->Width, background->Height}),
                  std::vector<int>({640, 480}));
        for (const Expected& e : files) {
            SCOPED_TRACE(e.content);
            const ElementRecord* r = find(e.page, e.row, e.column);
            const ElementRecord* z = find(e.page, 50, e.column);
            ASSERT_NE(r, nullptr) << "page " << e.page << " column " << e.column;
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(r->Content, e.content);
            EXPECT_EQ(std::vector<int>({r->Left, r->Top, r->Width, r->Height}),
                      std::vector<int>({e.left, e.top, e.width, e.height}));
            // The element and its row 50 zone must lead to the same place. They differ in
            // AfterClick: the zone has oui whatever the options, while the element's value depends
            // on Wait and on its place in the chain.
            for (const ElementRecord* x : {r, z}) {
                EXPECT_EQ(x->ActionKind, e.kind);
                EXPECT_EQ(x->ActionParam1, e.param1);
                EXPECT_EQ(x->ActionParam2, e.param2);
            }
            EXPECT_EQ(r->AfterClick, e.afterClick);
            EXPECT_EQ(z->AfterClick, "oui");
            EXPECT_EQ(z->Content, ws.language.text(Text::ZoneElement) + " 1");
            EXPECT_EQ(std::vector<int>({z->Left, z->Top, z->Width, z->Height}),
                      std::vector<int>({0, 0, 640, 480}));
            EXPECT_EQ(r->Effect, "Fade");
            EXPECT_EQ(r->Duration, 1.5);
            if (e.row == 2) {
                EXPECT_EQ(r->AppearMode, VideoPlayerText(ws.language, VideoPlayer::Embedded));
                // For a video, Colour2 holds a length rather than a colour. The tolerance of 100
                // around 1000 allows for a clip that is not cut exactly.
                EXPECT_NEAR(r->Colour2, 1000, 100) << "the video's length";
            } else {
                // std::stod throws on text that is not a number, so a test that reaches this line
                // with pictures needs a numeric Wait.
                EXPECT_EQ(r->Wait, options.Wait == "0" ? 0.0 : std::stod(options.Wait));
                EXPECT_EQ(r->AutoHide, "oui");
            }
        }
    }

    // The live pages after the first: number and title.
    std::vector<std::pair<int, std::string>> pagesAfterHome() {
        std::vector<std::pair<int, std::string>> out;
        for (const LivePage& p : LivePages(ws))
            if (p.page.PageNumber != 1) out.emplace_back(p.page.PageNumber, p.page.Title);
        return out;
    }

    struct Recorder : SlideshowProgress {
        // Starts at -1 so that a build that never calls started() can be told from one that
        // reports 0 files.
        int count = -1;
        std::vector<int> indexes;
        void started(int n) override { count = n; }
        void adding(int index, const std::string&, const QImage&) override {
            indexes.push_back(index);
        }
    };

    // Members are initialised in the order they are declared, so f has to stay ahead of ws, which
    // refers to the workspace inside it.
    WorkspaceFixture f;
    Workspace& ws;
    SlideshowOptions options;
    Recorder progress;
};

TEST(SlideshowPictureBox, FitsLargePicturesIntoThePageAndCentresTheRest) {
    struct Case {
        int w, h;
        bool size, whole;
        SlideshowBox box;
    };
    // The two flags are the size and whole fields, and the last value of a box is true where the
    // picture was reduced. 700x1400 becomes 480 high and 480 * 700 / 1400 = 240 wide, hence left
    // (640 - 240) / 2 = 200. At natural size the left may go negative, (640 - 1000) / 2 = -180,
    // but a top that would be -60 is held at 0.
    const Case cases[] = {
        {1024, 768, true, false, {0, 0, 640, 480, true}},
        {2000, 500, true, false, {0, 160, 640, 160, true}},
        {700, 1400, false, true, {200, 0, 240, 480, true}},
        {320, 200, true, true, {160, 140, 320, 200, false}},
        {640, 480, true, true, {0, 0, 640, 480, false}},
        {1000,
         600,
         false,
         false,
         {-180, 0, 1000, 600, false}}, // neither: natural size, top 0 when too tall
        {1000, 400, false, false, {-180, 40, 1000, 400, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlideshowPictureBox(c.w, c.h, 640, 480, c.size, c.whole), c.box)
            << c.w << "x" << c.h;
}

TEST(SlideshowFolderName, IsAlwaysOnePlainNameInsideTheSlideshowsFolder) {
    // Separators, reserved characters and control characters are dropped, then spaces at both ends
    // and dots at the end. Leading dots may stay, since "....etc" is an ordinary name once its
    // backslashes are gone. A title with nothing left becomes "diaporama", so the result is not
    // empty and does not name the current or parent folder.
    const std::pair<std::string, std::string> cases[] = {
        {"Holidays 2024", "Holidays 2024"},
        {"..\\..\\etc", "....etc"},
        {"a/b:c*?\"<>|d", "abcd"},
        {"..", "diaporama"},
        {".", "diaporama"},
        {"   ", "diaporama"},
        {" \xC9t\xE9. . ", "\xC9t\xE9"},
        {"C:\\Windows", "CWindows"},
        {"tab\there", "tabhere"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(SlideshowFolderName(title), name) << title;
}

TEST_F(SlideshowBuilderTest, ReducedCopiesOfHostileNamesStayInTheCopiesFolder) {
    const std::string folder = makeFolder("photos");
    ASSERT_TRUE(make(folder, {{"big.jpg", 1024, 768}}));
    const std::string target = copiesFolder();
    for (const HostileTail& t : HostileTails()) {
        const std::string name = std::string("a\\b") + t.tail;
        const std::string copy = ResizeJpegCopy(folder + "\\big.jpg", 640, 480, name, target);
        // The returned path has no drive, so it is compared with the target stripped the same way.
        // The next check looks for the file itself, because a correct path alone would not show
        // where the copy was written.
        EXPECT_EQ(folderOf(copy), noDrive(target)) << name << " gave " << copy;
        EXPECT_TRUE(fileExists(target + "\\" + fileNameOf(copy))) << name;
    }
}

TEST_F(SlideshowBuilderTest, ReducedCopiesDecodeAtTheirSizeAndQualityUnderTheFirstFreeName) {
    const std::string folder = makeFolder("photos");
    ASSERT_TRUE(make(folder, {{"big.jpg", 1024, 768}, {"big.bmp", 1024, 768}}));
    const std::string target = copiesFolder();
    EXPECT_EQ(ResizeJpegCopy(folder + "\\big.jpg", 640, 480, "big.jpg", target),
              noDrive(target + "\\big-1.jpg"));
    // The same call again must take the next number instead of overwriting big-1.jpg. The bitmap
    // below starts at 1 again because its extension makes it a different name.
    EXPECT_EQ(ResizeJpegCopy(folder + "\\big.jpg", 640, 480, "big.jpg", target),
              noDrive(target + "\\big-2.jpg"));
    EXPECT_EQ(ResizeBitmapCopy(folder + "\\big.bmp", 640, 480, "big.bmp", target),
              noDrive(target + "\\big-1.bmp"));

    const std::string jpeg = readWholeFile(target + "\\big-1.jpg");
    const QImage copy = DecodeJpeg(jpeg);
    EXPECT_EQ(copy.size(), QSize(640, 480));
    // The usual JPEG luminance table starts with 16, and quality 75 scales it by 50 percent,
    // giving 8.
    EXPECT_EQ(FirstQuantisationValue(jpeg), 8) << "quality 75";
    // The copy is the picture, not a blank of its size: the frame and the gradient are kept.
    const QImage source = SlideshowPicture(1024, 768, QColor::fromHsv((1024 * 7) % 360, 200, 200))
                              .scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint at : {QPoint(320, 240), QPoint(100, 400), QPoint(600, 50)})
        EXPECT_LT(std::abs(qGray(copy.pixel(at)) - qGray(source.pixel(at))), 12)
            << at.x() << "," << at.y();
    QImageReader bitmap(QString::fromStdString(native(target + "\\big-1.bmp")));
    EXPECT_EQ(bitmap.format(), "bmp");
    EXPECT_EQ(bitmap.read().size(), QSize(640, 480));
}

TEST_F(SlideshowBuilderTest, AFolderOfMixedPicturesAndVideosBuildsTheChainedPages) {
    if (!HaveVideoTools())
        GTEST_FAIL() << "gst-launch-1.0 is not installed (scripts/install-deps.sh --tests)";
    const std::string folder = makeFolder("photos");
    const std::vector<SlideshowMediaFile> files = MixedSlideshowFolder();
    ASSERT_TRUE(make(folder, files));
    // Neither the text file nor the PNG is in the files list, so the count of 42 and the record
    // counts in check() fail if one is picked up.
    f.program.writeFile("photos\\notes.txt", "not shown");
    ASSERT_TRUE(WriteSlideshowPicture(native(folder + "\\other.png"), 50, 50,
                                      Qt::red)); // not a slideshow kind
    options.Folder = folder;
    options.Wait = "5";
    options.Loop = true;

    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    // 42 files at 17 a page fill two pages and leave 8 for a third, hence pages 2, 3 and 4 below.
    EXPECT_EQ(progress.count, 42);
    EXPECT_EQ(progress.indexes.size(), 42u);
    check(expected(folder, files, 2), 2);
    EXPECT_EQ(pagesAfterHome(),
              (std::vector<std::pair<int, std::string>>{
                  {2, "Holidays - 1"}, {3, "Holidays - 2"}, {4, "Holidays - 3"}}));
    EXPECT_EQ(ws.editor.CurrentPage, 2) << "the first slideshow page is open";
    EXPECT_TRUE(ws.project.Modified);
    // Cells are addressed by column, then row: the background is at column 1, row 3, and the first
    // picture at column 2, row 4, shown under the name of its reduced copy.
    EXPECT_EQ(ws.editor.Grid.cell(1, 3), ContentChoiceText(ws.language, ContentChoice::PlainColour));
    EXPECT_EQ(ws.editor.Grid.cell(2, 4), "p00-1.jpg");
    for (int page : {2, 3, 4}) {
        EXPECT_EQ(readElements(ws.folders.playFilePath(page)).size(),
                  readElements(ws.folders.actionFilePath(page)).size());
        EXPECT_NE(std::find(ws.files.RebuildList.begin(), ws.files.RebuildList.end(), page),
                  ws.files.RebuildList.end());
    }
}

TEST_F(SlideshowBuilderTest, TheWebOptionGivesEveryFileItsOwnPageAndTheLastStopsWithoutLoop) {
    const std::string folder = makeFolder("photos");
    const std::vector<SlideshowMediaFile> files = {
        {"a.jpg", 1024, 768}, {"b.gif", 200, 100}, {"c.bmp", 300, 300}};
    ASSERT_TRUE(make(folder, files));
    options.Folder = folder;
    options.Web = true;
    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    // Loop is not set here, so the last page must carry the no-action kind instead of a jump back
    // to page 2.
    check(expected(folder, files, 2), 2);
    EXPECT_EQ(pagesAfterHome().size(), 3u);
}

TEST_F(SlideshowBuilderTest, FilesThatDoNotOpenAreReportedAndLeftOutOfTheChain) {
    const std::string folder = makeFolder("photos");
    // The bad files sort in between these, so a failure must not use up a column. The good ones
    // have to land at 2, 5 and 8, with a.jpg leading straight to c.gif.
    const std::vector<SlideshowMediaFile> good = {
        {"a.jpg", 800, 600}, {"c.gif", 100, 100}, {"e.ico", 48, 48}};
    ASSERT_TRUE(make(folder, good));
    // Half a JPEG still starts with a valid header, so reading the size alone would accept it; the
    // picture has to be decoded to find the damage.
    const std::string whole = EncodeJpeg(SlideshowPicture(800, 600, Qt::blue), 90);
    f.program.writeFile("photos\\b.jpg", whole.substr(0, whole.size() / 2)); // cut short
    f.program.writeFile("photos\\d.gif", "GIF89a but nothing more");
    f.program.writeFile("photos\\d2.avi", "These are notes, not a video.");
    // Prompts are queued before the build, in name order: d.gif comes before d2.avi because a dot
    // sorts before a digit.
    for (const char* bad : {"b.jpg", "d.gif", "d2.avi"})
        f.prompts.expect(PromptKind::MessageOk,
                         ws.language.text(Text::TheFile) + " " + shownPath(folder + "\\" + bad) + " " +
                             ws.language.text(Text::CannotBeOpened),
                         mrOk);
    options.Folder = folder;
    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    EXPECT_TRUE(f.prompts.allAnswered());
    check(expected(folder, good, 2), 2);
}

TEST_F(SlideshowBuilderTest, BuildingTwiceAppendsNewPagesAndLeavesTheExistingOnesWhole) {
    // An unsorted table: a pass that stops at the first gap it meets would give number 2.
    f.makePageTable({{1, "Home"}, {3, "Three"}, {2, "Two"}});
    writeElements(ws.folders.actionFilePath(2), {element(30, 1, "two")});
    writeElements(ws.folders.actionFilePath(3), {element(30, 1, "three")});
    OpenPageForEditing(ws, 1);
    const std::string folder = makeFolder("photos");
    const std::vector<SlideshowMediaFile> files = {{"a.jpg", 1024, 768}, {"b.bmp", 100, 100}};
    ASSERT_TRUE(make(folder, files));
    options.Folder = folder;
    options.Web = true;

    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    check(expected(folder, files, 4), 4);
    std::map<int, std::string> before;
    // The snapshot covers the pages that were there at the start and the first show's pages 4 and
    // 5, so the second build may not touch any of them.
    for (int page : {1, 2, 3, 4, 5})
        before[page] = readWholeFile(ws.folders.actionFilePath(page));

    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    // The second show starts at page 6 and expects copy number 2, as a-1.jpg is taken. b.bmp fits
    // the page at 100x100 and has no copy to number.
    check(expected(folder, files, 6, 2), 6);
    for (const auto& [page, bytes] : before)
        EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(page)), bytes) << page;
    EXPECT_TRUE(fileExists(copiesFolder() + "\\a-1.jpg"));
    EXPECT_TRUE(fileExists(copiesFolder() + "\\a-2.jpg"));
    std::vector<int> numbers;
    for (const LivePage& p : LivePages(ws))
        numbers.push_back(p.page.PageNumber);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 2, 4, 5, 6, 7}));
}

TEST_F(SlideshowBuilderTest, ATitleThatNamesFoldersStaysInsideTheSlideshowsFolder) {
    const std::string folder = makeFolder("photos");
    ASSERT_TRUE(make(folder, {{"a.jpg", 1024, 768}}));
    options.Folder = folder;
    options.Title = "..\\..\\Holidays";
    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    // Record 0 is the background and record 1 the picture. The title loses its backslashes and
    // keeps its dots, which gives the folder name "....Holidays".
    EXPECT_EQ(readElements(ws.folders.actionFilePath(2)).at(1).Content,
              noDrive(ws.folders.ProgramFolder + "\\diaporamas\\....Holidays\\a-1.jpg"));
    // These are the places the title would reach if its parent steps were followed, two levels up
    // from diaporamas and one level up.
    EXPECT_FALSE(folderExists(folderOf(ws.folders.ProgramFolder) + "\\Holidays"));
    EXPECT_FALSE(folderExists(ws.folders.ProgramFolder + "\\Holidays"));
}

TEST_F(SlideshowBuilderTest, WhenEveryCopyNameIsTakenThePictureKeepsItsOwnFile) {
    const std::string folder = makeFolder("photos");
    ASSERT_TRUE(make(folder, {{"a.jpg", 1024, 768}}));
    createFolders(copiesFolder());
    // Uses up the numbers 1 to 1000, after which the builder gives up on a copy and shows the
    // notice. The build still succeeds: the element points to the source file but keeps the
    // reduced 640x480 box.
    for (int n = 1; n <= 1000; ++n)
        writeWholeFile(copiesFolder() + "\\a-" + std::to_string(n) + ".jpg", "taken");
    f.prompts.expect(PromptKind::MessageOk,
                     SlideshowCopyNotMadeNotice(ws.language, folder + "\\a.jpg", copiesFolder()), mrOk);
    options.Folder = folder;
    ASSERT_TRUE(BuildSlideshow(ws, options, progress));
    const ElementRecord picture = readElements(ws.folders.actionFilePath(2)).at(1);
    EXPECT_EQ(picture.Content, noDrive(folder + "\\a.jpg"));
    EXPECT_EQ(std::vector<int>({picture.Width, picture.Height}), std::vector<int>({640, 480}));
    EXPECT_EQ(readWholeFile(copiesFolder() + "\\a-1000.jpg"), "taken");
}

TEST_F(SlideshowBuilderTest, AFolderWithNothingToShowAddsNoPage) {
    const std::string folder = makeFolder("empty");
    f.program.writeFile("empty\\notes.txt", "x");
    // The folder is not empty on disk, it just holds nothing that can be shown. The notice must
    // appear and the build return false before a page is added.
    f.prompts.expect(PromptKind::MessageOk, EmptySlideshowFolderNotice(ws.language, folder), mrOk);
    options.Folder = folder;
    EXPECT_FALSE(BuildSlideshow(ws, options, progress));
    EXPECT_TRUE(pagesAfterHome().empty());
}

} // namespace
} // namespace stelvane::testing
