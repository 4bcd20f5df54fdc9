// The publish run against a real FTP server on loopback: the site arrives byte for byte,
// a second upload asks about files of the same size and holds the to-all answers, the
// remote folder path, and the faults a user meets, each reported as a failed run that
// leaves the local site whole and every page back on the rebuild list.
#include "generator/publishrun.h"
#include "generatorfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/ftpserver.h"
#include "support/picturefiles.h"

#include <filesystem>
#include <gmock/gmock.h>
#include "support/mediafiles.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;

// The texts the run shows, each its own so that the order of the prompts is checked.
constexpr int kRunTexts[] = {23,  24,  482, 550, 766, 767, 771, 772, 773, 774, 775, 776,
                             777, 778, 779, 781, 795, 970, 971, 972, 973, 974, 975, 976,
                             977, 978, 979, 980, 981};

class RecordingView : public PublishView {
public:
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    bool pumpEvents() override {
        ++pumps;
        return true;
    }
    std::vector<std::string> statuses;
    int pumps = 0;
};

class PublishRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n : kRunTexts)
            g.f.setLangText(n, "T" + std::to_string(n));
        g.f.setLangText(482, "site");
        g.f.setLangText(781, "http://www.example.org");
        // A metafile picture, whose rendering for current browsers goes with the site.
        createFolders(g.mediaRoot + "\\images");
        writeWholeFile(g.mediaRoot + "\\images\\plan.wmf",
                       MakeWmf(120, 80, 1440, QRect(10, 10, 100, 60), QColor(0, 0, 200)));
        g.makeProject({
            {1,
             "Accueil",
             "accueil.html",
             {element(3, 1, "\\images\\fond.jpg"), element(4, 1, "\\images\\a.jpg")}},
            {2,
             "Contact",
             "contact.html",
             {element(4, 1, "\\images\\b.jpg", QRect(10, 30, 100, 80)), element(5, 1, "\\images\\plan.wmf")}},
        });
        createFolders(g.f.program.path("Projets"));
        g.ws.ProjectFileName = g.f.program.path("Projets\\demo.KTV");
        g.ws.ProjectFolder = g.f.program.path("Projets");
        serverRoot = fs::path(serverDir.path().toStdString());
    }

    bool serverUnavailable() {
        reason = FtpTestServer::unavailableReason();
        return !reason.empty();
    }

    PublishDialogInput input(const FtpTestServer& server) const {
        PublishDialogInput in;
        in.upload = true;
        in.host = server.address();
        in.user = FtpTestServer::kUser;
        in.password = FtpTestServer::kPassword;
        in.htmlFolder = "www";
        in.destinationFolder = "my site";
        in.homePageUrl = "http://www.example.org";
        in.firstPageIsHome = true;
        return in;
    }

    // A publication up to the upload question, answered Yes.
    void expectStart(const Publication& p) {
        g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + shownPath(p.PublishFolder) + ".", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T766", mrYes);
    }

    PublishOutcome run(Publication& p) {
        const PublishOutcome outcome = RunPublication(g.ws, p, view);
        EXPECT_TRUE(g.f.prompts.allAnswered());
        EXPECT_THAT(g.ws.RebuildList, UnorderedElementsAre("1", "2"));
        return outcome;
    }

    // What the generation makes of the project: the local site that must stay whole.
    static std::vector<std::string> wholeSite() {
        return {"1.css",           "1.js",          "2.css",         "2.js",
                "accueil.html",    "contact.html",  "images/a.jpg",  "images/b.jpg",
                "images/fond.jpg", "images/plan.wmf", "images/plan.wmf_.png", "index.html",
                "zato.js"};
    }

    // Every local file of the site, by its path below the site folder.
    std::vector<std::string> siteFiles(const Publication& p) const {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(toNativePath(p.PublishFolder)))
            if (e.is_regular_file())
                files.push_back(fs::relative(e.path(), toNativePath(p.PublishFolder)).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    void expectOnServer(const Publication& p, const fs::path& remote) const {
        const auto files = siteFiles(p);
        ASSERT_EQ(files, wholeSite());
        for (const std::string& file : files)
            EXPECT_EQ(readWholeFile(toWindowsPath(remote / file)),
                      readWholeFile(toWindowsPath(toNativePath(p.PublishFolder) / file)))
                << file;
    }

    TemporaryKeyFolder keys;
    GeneratorFixture g;
    QTemporaryDir serverDir;
    fs::path serverRoot;
    RecordingView view;
    std::string reason;
};

TEST_F(PublishRunTest, TheSiteArrivesWholeInBothModesAndASecondUploadAsksAboutEqualFiles) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    struct Case {
        bool passive;
        int answer; // to the overwrite question of the second upload
        bool restored;
    };
    for (const Case c : {Case{true, mrNoToAll, false}, Case{false, mrYesToAll, true}}) {
        SCOPED_TRACE(c.passive ? "passive" : "active");
        fs::remove_all(serverRoot / "www");
        FtpTestServer server(serverRoot.string());
        PublishDialogInput in = input(server);
        in.passive = c.passive;

        Publication first = MakePublication(g.ws, in);
        expectStart(first);
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrYes);
        g.f.prompts.expect(PromptKind::OpenInBrowser, "http://www.example.org/my_site/index.html",
                           1);
        EXPECT_EQ(run(first), PublishOutcome::Done);
        const fs::path remote = serverRoot / "www" / "my_site";
        expectOnServer(first, remote);
        EXPECT_TRUE(fs::exists(remote / "index.html"));
        EXPECT_EQ(first.FtpDestinationFolder, "my_site");

        // The same site again: every file is listed with its size. One file changed size
        // on the server, one changed its bytes but not its size.
        const fs::path shrunk = remote / "accueil.html", tampered = remote / "contact.html";
        fs::resize_file(shrunk, 10);
        const std::string original = readWholeFile(toWindowsPath(tampered));
        writeWholeFile(toWindowsPath(tampered), std::string(original.size(), 'x'));
        Publication second = MakePublication(g.ws, in);
        expectStart(second);
        g.f.prompts.expect(PromptKind::OkCancel, "T778 1.css T795", c.answer); // the first equal file only
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
        EXPECT_EQ(run(second), PublishOutcome::Done);
        EXPECT_EQ(readWholeFile(toWindowsPath(shrunk)),
                  readWholeFile(second.PublishFolder + "\\accueil.html"));
        EXPECT_EQ(readWholeFile(toWindowsPath(tampered)) == original, c.restored);
    }
}

// The WebM copy of a video no browser plays and the Flash player of a page with a movie
// are in the site folder, and go up with it.
TEST_F(PublishRunTest, TheVideoCopiesAndTheFlashPlayerGoUpWithTheSite) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    createFolders(g.mediaRoot + "\\films");
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\films\\film.avi").string(), 160, 120, 10));
    writeWholeFile(g.mediaRoot + "\\films\\anim.swf", FlashMovie({0, 3200, 0, 2400}, false));
    createFolders(g.f.program.path("ruffle"));
    g.f.program.writeFile("ruffle\\ruffle.js", "player");
    ElementRecord film = element(2, 1, "\\films\\film.avi"), movie = element(2, 2, "\\films\\anim.swf");
    film.AppearMode = movie.AppearMode = "timed";
    g.f.setLangText(390, "timed");
    g.writePlayFile(2, {film, movie});
    FtpTestServer server(serverRoot.string());
    Publication p = MakePublication(g.ws, input(server));
    expectStart(p);
    g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
    EXPECT_EQ(run(p), PublishOutcome::Done);
    const fs::path remote = serverRoot / "www" / "my_site";
    for (const char* file : {"videos/film.avi", "videos/film.avi_.webm", "videos/anim.swf", "ruffle/ruffle.js"})
        EXPECT_EQ(readWholeFile(toWindowsPath(remote / file)),
                  readWholeFile(toWindowsPath(toNativePath(p.PublishFolder) / file)))
            << file;
}

TEST_F(PublishRunTest, NoToAllStillSendsAPageEditedWithoutChangingItsSize) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    FtpTestServer server(serverRoot.string());
    Publication first = MakePublication(g.ws, input(server));
    expectStart(first);
    g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
    EXPECT_EQ(run(first), PublishOutcome::Done);
    EXPECT_TRUE(fileExists(UploadRecordFile(first)));

    // The picture of the second page moves by ten pixels: its page changes, not its size.
    g.writePlayFile(2, {element(4, 1, "\\images\\b.jpg", QRect(20, 30, 100, 80)), element(5, 1, "\\images\\plan.wmf")});
    Publication second = MakePublication(g.ws, input(server));
    expectStart(second);
    g.f.prompts.expect(PromptKind::OkCancel, "T778 1.css T795", mrNoToAll);
    g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
    view.statuses.clear();
    EXPECT_EQ(run(second), PublishOutcome::Done);

    std::vector<std::string> edited, sent;
    for (const std::string& file : siteFiles(second)) {
        const std::string before = readWholeFile(toWindowsPath(toNativePath(first.PublishFolder) / file));
        const std::string after = readWholeFile(toWindowsPath(toNativePath(second.PublishFolder) / file));
        if (before != after) {
            EXPECT_EQ(before.size(), after.size()) << file;
            edited.push_back(fs::path(file).filename().string());
        }
    }
    for (const std::string& status : view.statuses)
        if (status.starts_with("T773 ")) sent.push_back(status.substr(5));
    ASSERT_FALSE(edited.empty());
    EXPECT_EQ(sent, edited);
    expectOnServer(second, serverRoot / "www" / "my_site");
}

TEST_F(PublishRunTest, AServerWithoutSizeGetsEveryListedFileAgain) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    FtpServerOptions options;
    options.noSize = true;
    FtpTestServer server(serverRoot.string(), options);
    for (int round = 0; round < 2; ++round) {
        Publication p = MakePublication(g.ws, input(server));
        const fs::path page = serverRoot / "www" / "my_site" / "contact.html";
        if (round == 1)
            writeWholeFile(toWindowsPath(page), std::string(fileSize(toWindowsPath(page)), 'x'));
        expectStart(p);
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
        EXPECT_EQ(run(p), PublishOutcome::Done);
        expectOnServer(p, serverRoot / "www" / "my_site");
    }
}

TEST_F(PublishRunTest, TheRemotePathDecidesTheFolderAndTheAddressOpened) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    struct Case {
        const char* html;
        const char* destination;
        const char* folder; // where the files arrive, below the root
        const char* last;   // FtpDestinationFolder at the end
        const char* address;
    };
    const Case cases[] = {
        {"", "", "", "", "http://www.example.org/index.html"},
        {"", "mon site", "mon_site", "mon_site", "http://www.example.org/mon_site/index.html"},
        {"first/../second", "", "second", "second", "http://www.example.org/index.html"},
        {"/www//", "site/", "www/site", "site", "http://www.example.org/site/index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.html) + " + " + c.destination);
        fs::remove_all(serverRoot);
        fs::create_directories(serverRoot);
        FtpTestServer server(serverRoot.string());
        PublishDialogInput in = input(server);
        in.htmlFolder = c.html;
        in.destinationFolder = c.destination;
        Publication p = MakePublication(g.ws, in);
        expectStart(p);
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrYes);
        g.f.prompts.expect(PromptKind::OpenInBrowser, c.address, 1);
        EXPECT_EQ(run(p), PublishOutcome::Done);
        expectOnServer(p, serverRoot / c.folder);
        EXPECT_EQ(p.FtpDestinationFolder, c.last);
    }
}

TEST_F(PublishRunTest, FaultsAreReportedAsAFailedRunWithTheReason) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    struct Case {
        const char* name;
        FtpServerOptions options;
        // The start of each message: "@" stands for the site folder as the system shows it,
        // the line after the run's text is the reason.
        std::vector<std::string> messages;
        std::function<void(PublishDialogInput&, FtpTestServer&)> spoil;
        bool siteFolderOnServer = false; // made before the run
    };
    auto noop = [](PublishDialogInput&, FtpTestServer&) {};
    const Case cases[] = {
        {"wrong password",
         {},
         {"T776\nT971 T980 530 "},
         [](PublishDialogInput& in, FtpTestServer&) { in.password = "wrong"; }},
        {"server not listening",
         {},
         {"T776\nT970"},
         [](PublishDialogInput&, FtpTestServer& server) { server.stop(); }},
        {"server killed in the middle of a file",
         {{}, -1, 3000, false},
         // The dead server is met again on the next request: refused, or cut.
         {"T779 @.\nT974", "T981 /www/my_site/images.\nT97"},
         noop},
        {"destination folder cannot be made", {{"www=elr"}, -1, -1, false}, {"T776\nT975 T980 550 "}, noop},
        {"media folder cannot be made",
         {{"www/my_site=elrw"}, -1, -1, false},
         {"T981 /www/my_site/images.\nT975 T980 550 "},
         noop,
         true},
        {"disk full",
         {{}, 0, -1, false},
         {"T779 @.\nT974 T980 426 ", "T779 @/images.\nT974 T980 426 ", "T775"},
         noop},
        {"read-only folder",
         {{"www/my_site=elr"}, -1, -1, false},
         {"T779 @.\nT975 T980 550 ", "T981 /www/my_site/images.\nT975 T980 550 "},
         noop,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(serverRoot);
        fs::create_directories(serverRoot / "www");
        if (c.siteFolderOnServer) fs::create_directories(serverRoot / "www" / "my_site");
        FtpTestServer server(serverRoot.string(), c.options);
        PublishDialogInput in = input(server);
        c.spoil(in, server);
        Publication p = MakePublication(g.ws, in);
        expectStart(p);
        for (std::string text : c.messages) {
            if (const auto at = text.find('@'); at != std::string::npos)
                text.replace(at, 1, shownPath(p.PublishFolder));
            g.f.prompts.expectStartingWith(PromptKind::MessageOk, text, mrOk);
        }
        EXPECT_EQ(run(p), PublishOutcome::Failed);
        EXPECT_EQ(siteFiles(p), wholeSite());
        for (const auto& shown : g.f.prompts.shown())
            EXPECT_EQ(shown.text.find(FtpTestServer::kPassword), std::string::npos) << shown.text;
    }
}

TEST_F(PublishRunTest, DecliningTheUploadSkipsTheClosingQuestion) {
    PublishDialogInput in;
    in.upload = true;
    in.host = "127.0.0.1:1";
    in.firstPageIsHome = true;
    Publication p = MakePublication(g.ws, in);
    g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + shownPath(p.PublishFolder) + ".", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T766", mrNo);
    EXPECT_EQ(run(p), PublishOutcome::Declined);
    EXPECT_TRUE(fileExists(p.PublishFolder + "\\index.html"));
}

TEST_F(PublishRunTest, WithoutUploadTheLocalFirstPageIsOpened) {
    Publication p = MakePublication(g.ws, {});
    g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + shownPath(p.PublishFolder) + ".", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrYes);
    g.f.prompts.expect(PromptKind::OpenInBrowser, "", 1);
    EXPECT_EQ(run(p), PublishOutcome::Done);
    EXPECT_EQ(g.f.prompts.shown().back().text.find("accueil.html") == std::string::npos, false);
    EXPECT_FALSE(fileExists(p.PublishFolder + "\\index.html"));
}

TEST(OverwriteDecision, FollowsTheStateAndTheComparison) {
    using enum Sameness;
    struct Case {
        int state;
        Sameness sameness;
        OverwriteAction action;
        int next;
    };
    const Case cases[] = {
        {-1, Unknown, OverwriteAction::Upload, 1}, {-1, Differs, OverwriteAction::Upload, -1},
        {-1, Same, OverwriteAction::Ask, -1},      {1, Same, OverwriteAction::Upload, 1},
        {1, Unknown, OverwriteAction::Upload, 1},  {0, Unknown, OverwriteAction::Upload, 1},
        {0, Differs, OverwriteAction::Upload, 0},  {0, Same, OverwriteAction::Skip, 0},
    };
    for (const Case& c : cases) {
        const OverwriteStep step = DecideOverwrite(c.state, c.sameness);
        EXPECT_EQ(step.action, c.action) << c.state << " " << int(c.sameness);
        EXPECT_EQ(step.state, c.next) << c.state << " " << int(c.sameness);
    }
}

TEST(UploadRecord, ContentDecidesWhereARecordHoldsAndSizesElsewhere) {
    using enum Sameness;
    const UploadRecord::Entry sent{10, "d1"};
    struct Case {
        const UploadRecord::Entry* uploaded;
        long long remote, local;
        const char* digest;
        Sameness expected;
    };
    const Case cases[] = {
        {&sent, 10, 10, "d1", Same},     {&sent, 10, 10, "d2", Differs}, // a same-size edit
        {&sent, 10, 12, "d1", Differs},  {&sent, 11, 11, "d2", Same},    // changed on the server
        {nullptr, 10, 10, "d2", Same},   {nullptr, 10, 11, "d2", Differs},
        {&sent, -1, 10, "d1", Unknown},  {nullptr, 10, -1, "", Unknown},
        {&sent, 10, 10, "", Same}, // the local file could not be read for its digest
    };
    for (const Case& c : cases)
        EXPECT_EQ(UploadRecord::compare(c.uploaded, c.remote, c.local, c.digest), c.expected)
            << c.remote << " " << c.local << " " << c.digest;
}

TEST(UploadRecord, KeepsWhatWasSentAcrossRunsAndReadsADamagedFileAsEmpty) {
    TempProgramFolder program;
    const std::string file = program.path("site.ftp");
    {
        UploadRecord record(file);
        record.set(UploadRecord::keyOf("ftp.example.org", "ana", "/www/a\tb.html"), {12, "aa"});
        record.set(UploadRecord::keyOf("ftp.example.org", "ana", "/www/x.css"), {3, "bb"});
        record.set(UploadRecord::keyOf("ftp.example.org", "ana", "/www/line\nbreak"), {3, "cc"});
        record.forget(UploadRecord::keyOf("ftp.example.org", "ana", "/www/x.css"));
        record.save();
    }
    const UploadRecord again(file);
    const auto* entry = again.find(UploadRecord::keyOf("ftp.example.org", "ana", "/www/a\tb.html"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->size, 12);
    EXPECT_EQ(entry->digest, "aa");
    EXPECT_EQ(again.find(UploadRecord::keyOf("ftp.example.org", "ana", "/www/x.css")), nullptr);
    EXPECT_EQ(readTextLines(file).size(), 1u);

    writeWholeFile(file, std::string("\x01\xff\tgarbage\r\nkey\t-5\tdd\r\nkey2\t99999999999999999999\tee"));
    const UploadRecord damaged(file);
    EXPECT_EQ(damaged.find("key"), nullptr);
    EXPECT_EQ(damaged.find("key2"), nullptr);

    // Digests tell contents apart, whatever the size.
    writeWholeFile(program.path("a.html"), "abc");
    writeWholeFile(program.path("b.html"), "abd");
    EXPECT_NE(FileDigest(program.path("a.html")), FileDigest(program.path("b.html")));
    EXPECT_EQ(FileDigest(program.path("a.html")).size(), 64u);
    EXPECT_EQ(FileDigest(program.path("missing.html")), "");
}

} // namespace
} // namespace stelvane::testing
