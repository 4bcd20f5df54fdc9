// Videos and Flash movies for current browsers: the WebM copies written beside the site
// copies and in the preview's work folder, decided by what each file holds; a file that
// does not convert told about by name; the Flash player brought into a site that needs it;
// and the pages in headless Chromium, a visitor's click away from playing them.
#include "generatorfixture.h"
#include "workspace/workspace.h"
#include "outputfixture.h"

#include "generator/helpers.h"
#include "generator/publishrun.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/webmconversion.h"
#include "support/mediafiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <iostream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr int kAviColour = 0xC82878, kWmvColour = 0x28A0C8, kFlashColour = 0x30C040;

struct VideoCopies : ::testing::Test {
    GeneratorFixture g{"FRENCH"};

    VideoCopies() { useShippedLanguage(g); }

    // A video under the media root, made as `format` (a name ending) whatever its name.
    void video(const std::string& stored, const char* format, int colour = -1, int frames = 25) {
        createFolders(g.mediaRoot + "\\films");
        ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + stored).string(), 160, 120, frames,
                                  {colour, true, format}))
            << "gst-launch-1.0 with GStreamer's good, bad, ugly and libav plugins is needed "
               "(scripts/install-deps.sh --tests)";
    }
    // A video element: the timed video (text 390) or the Media Player object (392).
    ElementRecord element2(int column, const std::string& stored, int mode, QRect box) {
        ElementRecord r = element(2, column, stored, box);
        r.AppearMode = g.ws.language.text(Text(mode));
        r.Effect = EffectText(g.ws.language, Effect::None);
        return r;
    }
    std::string failure(const std::string& stored) {
        return g.ws.language.text(Text::TheVideo) + " " + shownPath(stored) + " " +
               g.ws.language.text(Text::VideoNotConverted);
    }
};

// Converted: AVI, and Windows Media in the Media Player's object; used as it is: a WebM
// under an AVI name. A damaged file is told about by name, its page keeps it, and the
// publication goes on to the next video.
TEST_F(VideoCopies, APublicationCopiesTheVideosBrowsersDoNotPlayAndTellsOfOneThatDoesNotConvert) {
    video("\\films\\film.avi", ".avi", kAviColour);
    video("\\films\\clip.wmv", ".wmv", kWmvColour);
    video("\\films\\lu.avi", ".webm");
    writeWholeFile(g.mediaRoot + "\\films\\casse.avi", "RIFF, then nothing a reader could use");
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element2(1, "\\films\\casse.avi", 390, {10, 10, 80, 60}),
                     element2(2, "\\films\\film.avi", 390, {10, 10, 160, 120}),
                     element2(3, "\\films\\clip.wmv", 392, {200, 10, 160, 120}),
                     element2(4, "\\films\\lu.avi", 390, {10, 200, 160, 120})}}});
    const std::string site = g.makeFolder("Site1");
    g.f.prompts.expect(PromptKind::MessageOk, failure("\\films\\casse.avi"), mrOk);
    g.generate(site, GenerationMode::Publish, {1});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    EXPECT_THAT(g.filesIn(site + "\\videos"), ElementsAre("casse.avi", "clip.wmv", "clip.wmv_.webm", "film.avi",
                                                          "film.avi_.webm", "lu.avi"));
    for (const char* copy : {"film.avi_.webm", "clip.wmv_.webm"}) {
        const MediaContents c = ReadMediaContents(toNativePath(site + "\\videos\\" + copy));
        EXPECT_TRUE(BrowsersPlay(c)) << copy;
        EXPECT_EQ(c.width, 160) << copy;
        EXPECT_EQ(c.height, 120) << copy;
    }
    const std::string page = g.read(site + "\\accueil.html");
    // The old browser's timed video keeps the original; current browsers play the copy.
    EXPECT_THAT(page, HasSubstr("src=\"videos/film.avi\" style="));
    EXPECT_THAT(page, HasSubstr("<video id=\\\"t63\\\" src=\\\"videos/film.avi_.webm\\\""));
    EXPECT_THAT(page, HasSubstr("<PARAM NAME=\"FileName\" VALUE=\"videos/clip.wmv\">"));
    EXPECT_THAT(page, HasSubstr("if (zato_current()) document.write(\"<video src=\\\"videos/clip.wmv_.webm\\\" controls"));
    EXPECT_THAT(page, HasSubstr("<video id=\\\"t185\\\" src=\\\"videos/lu.avi\\\""));
    EXPECT_THAT(page, HasSubstr("<video id=\\\"t2\\\" src=\\\"videos/casse.avi\\\""));

    // The progress names each file converted and how far it got, and ends each one.
    const std::string status = g.ws.language.text(Text::ConvertingVideo);
    EXPECT_THAT(g.progress.statuses, Contains(::testing::MatchesRegex(status + " film\\.avi [0-9]+ %")));
    EXPECT_THAT(g.progress.statuses, Contains(HasSubstr(status + " clip.wmv ")));
    EXPECT_THAT(g.progress.statuses, Not(Contains(HasSubstr("lu.avi"))));
    EXPECT_EQ(g.progress.statuses.back(), "");
}

// A video is converted once: the preview plays the kept copy in the program folder, a
// later preview and publications use it again (each site gets its own copy of it), and a
// changed video is converted again. A Theora video is converted as the other old formats.
TEST_F(VideoCopies, AVideoIsConvertedOnceForEveryLaterPreviewAndPublication) {
    video("\\films\\film.ogv", ".ogv", kAviColour);
    g.makeProject({{1, "Accueil", "accueil.html", {element2(1, "\\films\\film.ogv", 390, {10, 10, 160, 120})}}});
    const std::filesystem::path source = toNativePath(g.mediaRoot + "\\films\\film.ogv");
    const std::filesystem::path kept = g.f.program.nativePath("webm");
    const auto converted = [&](const std::string& folder, GenerationMode mode) {
        g.progress.statuses.clear();
        g.generate(folder, mode, {1});
        return !g.progress.statuses.empty();
    };
    EXPECT_TRUE(converted(g.ws.folders.workFolder(), GenerationMode::Preview));
    std::vector<std::filesystem::path> copies;
    for (const auto& e : std::filesystem::directory_iterator(kept))
        if (e.path().extension() == ".webm") copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(BrowsersPlay(ReadMediaContents(copies[0])));
    EXPECT_THAT(g.read(g.ws.folders.workFile("accueil.html")), HasSubstr(LocalFileUrl(toWindowsPath(copies[0]))));
    EXPECT_FALSE(converted(g.ws.folders.workFolder(), GenerationMode::Preview)) << "an unchanged video is converted again";
    for (const char* name : {"Site1", "Site2"}) {
        const std::string site = g.makeFolder(name);
        EXPECT_FALSE(converted(site, GenerationMode::Publish)) << name;
        EXPECT_EQ(g.read(site + "\\videos\\film.ogv_.webm"), readWholeFile(toWindowsPath(copies[0]))) << name;
        EXPECT_THAT(g.read(site + "\\accueil.html"), HasSubstr("src=\\\"videos/film.ogv_.webm\\\"")) << name;
    }
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(2));
    EXPECT_TRUE(converted(g.ws.folders.workFolder(), GenerationMode::Preview)) << "a changed video keeps its old copy";
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// Stopping a conversion stops that one alone: its page keeps the original, the next video
// still converts, and the run's end names the video left as it was. A video whose pictures
// are too large is refused by name and named at the end as well.
TEST_F(VideoCopies, AStoppedOrRefusedConversionLeavesItsOriginalAndIsNamedAtTheEnd) {
    video("\\films\\a.avi", ".avi");
    video("\\films\\b.avi", ".avi");
    writeWholeFile(g.mediaRoot + "\\films\\huge.avi", ClaimingAvi(16383, 16383));
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element2(1, "\\films\\a.avi", 390, {10, 10, 160, 120}),
                     element2(2, "\\films\\huge.avi", 390, {10, 10, 160, 120}),
                     element2(3, "\\films\\b.avi", 390, {10, 10, 160, 120})}}});
    g.progress.stopAsked = true;
    g.f.prompts.expect(PromptKind::MessageOk,
                       g.ws.language.text(Text::TheVideo) + " " + shownPath("\\films\\huge.avi") + " " +
                           g.ws.language.text(Text::VideoTooLargeToConvert),
                       mrOk);
    const std::string site = g.makeFolder("Site1");
    EXPECT_EQ(g.generate(site, GenerationMode::Publish, {1}).videosKeptOriginal,
              (std::vector<std::string>{shownPath("\\films\\a.avi"), shownPath("\\films\\huge.avi")}));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(g.filesIn(site + "\\videos"), ElementsAre("a.avi", "b.avi", "b.avi_.webm", "huge.avi"));
    const std::string page = g.read(site + "\\accueil.html");
    EXPECT_THAT(page, HasSubstr("<video id=\\\"t2\\\" src=\\\"videos/a.avi\\\""));
    EXPECT_THAT(page, HasSubstr("<video id=\\\"t124\\\" src=\\\"videos/b.avi_.webm\\\""));
    for (const auto& e : std::filesystem::directory_iterator(g.f.program.nativePath("webm")))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

// A publication whose conversion the user stopped says so in its end message, naming the
// video that current browsers will not play.
TEST_F(VideoCopies, APublicationWithAStoppedConversionNamesTheVideoInItsEndMessage) {
    struct StoppingView : PublishView {
        bool working(const std::string& status, double) override { return status.empty(); }
    } view;
    video("\\films\\a.avi", ".avi");
    g.makeProject({{1, "Accueil", "accueil.html", {element2(1, "\\films\\a.avi", 390, {10, 10, 160, 120})}}});
    createFolders(g.f.program.path("Projets"));
    g.ws.project.FileName = g.f.program.path("Projets\\demo.KTV");
    g.ws.project.Folder = g.f.program.path("Projets");
    Publication p = MakePublication(g.ws, {});
    const auto& t = g.ws.language;
    g.f.prompts.expect(PromptKind::MessageOk,
                       t.text(Text::TheSite) + " demo " + t.text(Text::CreatedInFolder) + " " +
                           shownPath(p.PublishFolder) + ".\n" + t.text(Text::VideosKeptOriginal) + "\n" +
                           shownPath("\\films\\a.avi"),
                       mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, t.text(Text::SeeResultQuestion), mrNo);
    EXPECT_EQ(RunPublication(g.ws, p, view), PublishOutcome::Done);
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// The Flash player goes into a site only with a page that holds a movie, without the
// source maps; the preview reaches it in the program folder.
TEST_F(VideoCopies, TheFlashPlayerGoesIntoASiteWithAMovieOnly) {
    createFolders(g.f.program.path("ruffle"));
    for (const char* name : {"ruffle.js", "core.ruffle.1.js", "1.wasm", "ruffle.js.map", "LICENSE_MIT"})
        g.f.program.writeFile(std::string("ruffle\\") + name, name);
    createFolders(g.mediaRoot + "\\films");
    writeWholeFile(g.mediaRoot + "\\films\\anim.swf", FlashMovie({0, 3200, 0, 2400}, false, kFlashColour));
    g.makeProject({{1, "Accueil", "accueil.html", {element(4, 1, "\\images\\a.jpg")}},
                   {2, "Film", "film.html", {element2(1, "\\films\\anim.swf", 390, {10, 10, 160, 120})}}});
    const std::string without = g.makeFolder("Site1"), with = g.makeFolder("Site2");
    g.generate(without, GenerationMode::Publish, {1});
    EXPECT_FALSE(folderExists(without + "\\ruffle"));
    g.generate(with, GenerationMode::Publish, {1, 2});
    EXPECT_THAT(g.filesIn(with + "\\ruffle"), ElementsAre("1.wasm", "LICENSE_MIT", "core.ruffle.1.js", "ruffle.js"));
    EXPECT_THAT(g.read(with + "\\film.html"), HasSubstr("zato_flashPlayer(\"ruffle/\");"));
    EXPECT_THAT(g.read(with + "\\accueil.html"), Not(HasSubstr("zato_flashPlayer")));

    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {2});
    EXPECT_THAT(g.read(g.ws.folders.workFile("film.html")),
                HasSubstr("zato_flashPlayer(\"" + LocalFileUrl(g.f.program.path("ruffle")) + "/\");"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

QString boxArgument(int id, int colour, int x, int y) {
    return QString("%1:%2,%3,%4:%5,%6").arg(id).arg(colour >> 16).arg((colour >> 8) & 0xFF).arg(colour & 0xFF).arg(x).arg(y);
}

void expectBoxesShown(const QJsonObject& r, const std::vector<int>& ids, bool videos) {
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["failedRequests"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["finished"].toBool()) << out;
    for (int id : ids) {
        const QJsonObject box = r["boxes"][QString::number(id)].toObject();
        EXPECT_TRUE(box["shows"].toBool()) << id << " " << out;
        if (!videos) continue;
        EXPECT_TRUE(box["played"].toBool()) << id << " " << out;
        EXPECT_TRUE(box["video"]["src"].toString().endsWith("_.webm")) << id << " " << out;
        EXPECT_EQ(box["video"]["width"].toInt(), 160) << id << " " << out;
    }
}

// Whether the only script errors of a WebKit check are WebAssembly traps of the Flash
// player's own code (its wasm-bindgen glue named in the message). On a heavily loaded
// machine WebKitGTK now and then runs Ruffle's WebAssembly wrongly as the player starts
// (about one start in a hundred at twice the cores' load): an out-of-bounds access, or a
// Rust panic on what its own memory holds (a shader text of garbage, an ActionScript
// class "entered unreachable code", a lock found taken in its single thread), each time
// at another place of its start or first frames. The page has no part in it: its movie
// element is put in the page once and never moved, replaced or restyled, the player
// starts once, and a bare page holding only the same movie and player traps in the same
// way. A visitor's Safari would show the empty box until the page is opened again.
bool onlyPlayerTrapsInWebKit(const QJsonObject& r) {
    const QJsonArray errors = r["errors"].toArray();
    if (r["engine"].toString() != "webkit" || errors.isEmpty()) return false;
    for (const QJsonValue& e : errors)
        if (!e.toString().startsWith("RuntimeError: ") || !e.toString().contains("wasm_bindgen")) return false;
    return true;
}

// What the pages show of the videos and movies, in each browser engine.
class VideoCopiesInBrowser : public VideoCopies, public ::testing::WithParamInterface<const char*> {};

// An AVI of Motion JPEG and PCM as a timed video and a Windows Media file in the Media
// Player's object play in their boxes, their own colour seen there, previewed and published.
TEST_P(VideoCopiesInBrowser, AnAviAndAWindowsMediaFilePlayInTheirBoxesPreviewedAndPublished) {
    if (const std::string why = missingBrowserTool(); !why.empty()) FAIL() << "browser test: " << why;
    // Long enough to be still playing when a loaded machine looks at them: a video that has
    // ended shows its controls over the picture.
    video("\\films\\film.avi", ".avi", kAviColour, 500);
    video("\\films\\clip.wmv", ".wmv", kWmvColour, 500);
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element2(1, "\\films\\film.avi", 390, {20, 20, 160, 120}),
                     element2(2, "\\films\\clip.wmv", 392, {300, 200, 160, 120})}}});
    const QStringList boxes{boxArgument(2, kAviColour, 30, 30), boxArgument(63, kWmvColour, 310, 210)};
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
    expectBoxesShown(runPageCheck("video-page.js", LocalFileUrl(g.ws.folders.workFile("accueil.html")), boxes, GetParam()),
                     {2, 63}, true);
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    expectBoxesShown(runPageCheck("video-page.js", "--serve",
                                  QStringList{QString::fromStdString(toNativePath(site).string()), "accueil.html"} + boxes,
                                  GetParam()),
                     {2, 63}, true);
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// A Flash movie of one frame of a known background shows that colour in its box of the
// published page, through the Flash player the program ships; the preview stays quiet.
TEST_P(VideoCopiesInBrowser, AFlashMovieShowsInItsBoxInThePublishedPage) {
    if (const std::string why = missingBrowserTool(); !why.empty()) FAIL() << "browser test: " << why;
    const char* shipped = std::getenv("STELVANE_PROGRAM_DIR");
    const std::string player = std::string(shipped ? shipped : "") + "/ruffle";
    ASSERT_TRUE(std::filesystem::exists(player + "/ruffle.js"))
        << "Ruffle is not in the program folder: scripts/install-deps.sh fetches it, the build copies it";
    std::filesystem::copy(player, g.f.program.nativePath("ruffle"), std::filesystem::copy_options::recursive);
    createFolders(g.mediaRoot + "\\films");
    writeWholeFile(g.mediaRoot + "\\films\\anim.swf", FlashMovie({0, 3200, 0, 2400}, false, kFlashColour));
    g.makeProject({{1, "Accueil", "accueil.html", {element2(1, "\\films\\anim.swf", 390, {40, 40, 160, 120})}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    const QStringList served{QString::fromStdString(toNativePath(site).string()), "accueil.html",
                             boxArgument(2, kFlashColour, 120, 100)};
    QJsonObject visit = runPageCheck("video-page.js", "--serve", served, GetParam());
    // The player's start that went wrong in the engine (above) is told, and the page opened
    // once more, as its visitor would: any other error, or the same again, fails.
    if (onlyPlayerTrapsInWebKit(visit)) {
        const std::string trapped = QJsonDocument(visit["errors"].toArray()).toJson(QJsonDocument::Compact).toStdString();
        std::cout << "The Flash player's WebAssembly trapped as it started; the page is opened again: " << trapped << "\n";
        RecordProperty("flashPlayerTrapped", trapped);
        visit = runPageCheck("video-page.js", "--serve", served, GetParam());
    }
    const QJsonObject& r = visit;
    expectBoxesShown(r, {2}, false);
    EXPECT_TRUE(r["boxes"]["2"]["flashPlayer"].toBool()) << QJsonDocument(r).toJson().toStdString();

    // A file page may not fetch the player's WebAssembly in any of the browsers: the
    // preview leaves the box to the old browser's object, without an error.
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
    const QJsonObject p = runPageCheck("video-page.js", LocalFileUrl(g.ws.folders.workFile("accueil.html")),
                                       {"2:-:120,100"}, GetParam());
    const std::string out = QJsonDocument(p).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(p["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(p["failedRequests"].toArray().isEmpty()) << out;
    EXPECT_FALSE(p["boxes"]["2"]["flashPlayer"].toBool()) << out;
}

INSTANTIATE_TEST_SUITE_P(Engines, VideoCopiesInBrowser, ::testing::ValuesIn(kEngines), EngineCaseName);

} // namespace
} // namespace stelvane::testing
