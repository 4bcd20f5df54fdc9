// The publish run against a real FTP server on loopback: the site arrives byte for byte,
// a second upload asks about files of the same size and holds the to-all answers, the
// remote folder path, and the faults a user meets, each reported as a failed run that
// leaves the local site whole and every page back on the rebuild list.
#include "generator/publishrun.h"
#include "workspace/workspace.h"
#include "generatorfixture.h"
#include "platform/files.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "support/ftpserver.h"
#include "support/ftpservers.h"
#include "support/picturefiles.h"

#include <filesystem>
#include <gmock/gmock.h>
#include "support/mediafiles.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <QTemporaryDir>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;

// The texts the run shows, each its own so that the order of the prompts is checked.
constexpr int kRunTexts[] = {23,   24,   482,  550,  766,  767,  771,  772,  773,  774,  775,
                             776,  777,  778,  779,  781,  795,  970,  971,  972,  973,  974,
                             975,  976,  977,  978,  979,  980,  981,  1140, 1141, 1143, 1145,
                             1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156,
                             1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170};

class RecordingView : public PublishView {
public:
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void setProgress(int position, int maximum) override {
        progress.push_back({position, maximum, statuses.empty() ? "" : statuses.back()});
    }
    bool pumpEvents() override {
        ++pumps;
        return true;
    }
    struct Progress {
        int position, maximum;
        std::string status; // shown when the position was set
    };
    std::vector<std::string> statuses;
    std::vector<Progress> progress;
    int pumps = 0;
};

class PublishRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n : kRunTexts)
            g.f.setLangText(n, 'T' + std::to_string(n));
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
        g.ws.project.FileName = g.f.program.path("Projets\\demo.KTV");
        g.ws.project.Folder = g.f.program.path("Projets");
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

    // A publication answered through to its end: the site uploaded, the result not opened.
    void publishAndUpload(Publication& p) {
        expectStart(p);
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
        EXPECT_EQ(run(p), PublishOutcome::Done);
    }

    PublishOutcome run(Publication& p) {
        const PublishOutcome outcome = RunPublication(g.ws, p, view);
        EXPECT_TRUE(g.f.prompts.allAnswered());
        EXPECT_THAT(g.ws.files.RebuildList, UnorderedElementsAre(1, 2));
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
    if (serverUnavailable()) GTEST_FAIL() << reason;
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

        // The same site again, its upload record lost: every file is listed with its size
        // and only sizes can tell. One file changed size on the server, one changed its
        // bytes but not its size.
        fs::remove(toNativePath(UploadRecordFile(first)));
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
    if (serverUnavailable()) GTEST_FAIL() << reason;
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
    publishAndUpload(p);
    const fs::path remote = serverRoot / "www" / "my_site";
    for (const char* file : {"videos/film.avi", "videos/film.avi_.webm", "videos/anim.swf", "ruffle/ruffle.js"})
        EXPECT_EQ(readWholeFile(toWindowsPath(remote / file)),
                  readWholeFile(toWindowsPath(toNativePath(p.PublishFolder) / file)))
            << file;
}

// The re-upload: what the server holds as the record says it was sent stays there without
// a question, and what changed goes, a page edited without changing its size too. The
// sizes come from each folder's one listing: the servers here answer no SIZE, one of
// them no MLSD either (its LIST is read).
TEST_F(PublishRunTest, AReUploadSendsOnlyWhatChangedFromOneListingPerFolder) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    for (const bool machineListing : {true, false}) {
        SCOPED_TRACE(machineListing ? "MLSD" : "LIST");
        fs::remove_all(serverRoot / "www");
        FtpServerOptions options;
        options.noSize = true;
        options.noMlsd = !machineListing;
        FtpTestServer server(serverRoot.string(), options);
        g.writePlayFile(2, {element(4, 1, "\\images\\b.jpg", QRect(10, 30, 100, 80)),
                            element(5, 1, "\\images\\plan.wmf")});
        Publication first = MakePublication(g.ws, input(server));
        fs::remove(toNativePath(UploadRecordFile(first)));
        publishAndUpload(first);
        EXPECT_TRUE(fileExists(UploadRecordFile(first)));

        // The picture of the second page moves by ten pixels: its page changes, not its size.
        g.writePlayFile(2, {element(4, 1, "\\images\\b.jpg", QRect(20, 30, 100, 80)),
                            element(5, 1, "\\images\\plan.wmf")});
        Publication second = MakePublication(g.ws, input(server));
        expectStart(second);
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
}

TEST_F(PublishRunTest, TheRemotePathDecidesTheFolderAndTheAddressOpened) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    struct Case {
        const char* html;
        const char* destination;
        const char* folder; // where the files arrive, below the root
        const char* last;   // FtpDestinationFolder at the end
        const char* address; // none: the site folder's index.html
        const char* home = "http://www.example.org";
    };
    const Case cases[] = {
        {"", "", "", "", "http://www.example.org/index.html"},
        {"", "mon site", "mon_site", "mon_site", "http://www.example.org/mon_site/index.html"},
        {"first/../second", "", "second", "second", "http://www.example.org/index.html"},
        {"/www//", "site/", "www/site", "site", "http://www.example.org/site/index.html"},
        {"", "site", "site", "site", "http://www.example.org/site/index.html",
         "http://www.example.org/"},
        // An address that names the site's folder already does not get it twice.
        {"www", "mon site", "www/mon_site", "mon_site", "http://www.example.org/mon_site/index.html",
         "http://www.example.org/mon_site/"},
        {"", "a/b", "a/b", "b", "http://www.example.org/a/b/index.html", "http://www.example.org/a/b"},
        {"", "site", "site", "site", "http://www.example.org/mysite/site/index.html",
         "http://www.example.org/mysite"},
        // An address left as the dialog proposes it, or empty, names no server: the
        // published copy in the site folder is shown.
        {"", "site", "site", "site", nullptr, "http://"},
        {"", "site", "site", "site", nullptr, " "},
        {"", "site", "site", "site", nullptr, "http:///"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.html) + " + " + c.destination);
        fs::remove_all(serverRoot);
        fs::create_directories(serverRoot);
        FtpTestServer server(serverRoot.string());
        PublishDialogInput in = input(server);
        in.htmlFolder = c.html;
        in.destinationFolder = c.destination;
        in.homePageUrl = c.home;
        Publication p = MakePublication(g.ws, in);
        expectStart(p);
        g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrYes);
        g.f.prompts.expect(PromptKind::OpenInBrowser,
                           c.address ? std::string(c.address) : p.PublishFolder + "\\index.html", 1);
        EXPECT_EQ(run(p), PublishOutcome::Done);
        expectOnServer(p, serverRoot / c.folder);
        EXPECT_EQ(p.FtpDestinationFolder, c.last);
    }
}

TEST_F(PublishRunTest, FaultsEndTheRunWithOneMessageOfWhatFailedWhyAndWhatToDo) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    struct Case {
        const char* name;
        FtpServerOptions options;
        // The one message: its start ("@" stands for the site folder as the system shows
        // it) and what it holds after (the reason, the server's error reply, the advice).
        std::string start, then;
        std::function<void(PublishDialogInput&, FtpTestServer&)> spoil;
        bool siteFolderOnServer = false; // made before the run
    };
    auto noop = [](PublishDialogInput&, FtpTestServer&) {};
    FtpServerOptions shortStore;
    shortStore.storeShort = true;
    const Case cases[] = {
        {"wrong password", {}, "T776\nT971 T980 530 ", "\nT1161",
         [](PublishDialogInput& in, FtpTestServer&) { in.password = "wrong"; }},
        {"server not listening", {}, "T776\nT970\nT1160", "",
         [](PublishDialogInput&, FtpTestServer& server) { server.stop(); }},
        // One message however many folders are left: the dead server is not met again.
        {"server killed in the middle of a file", {.dieAfter = 3000}, "T1143 @/", "\nT974\nT1164",
         noop},
        // A folder that cannot be entered or made is named, and the connection said to work.
        {"destination folder cannot be made", {.rights = {"www=elr"}},
         "T981 /www/my_site.\nT1154\nT975 T980 550 ", "\nT1165", noop},
        {"media folder cannot be made", {.rights = {"www/my_site=elrw"}},
         "T981 /www/my_site/images.\nT1154\nT975 T980 550 ", "\nT1165", noop, true},
        {"disk full", {.quota = 0}, "T1143 @/1.css.\nT974 T980 426 ", "\nT1164", noop},
        {"read-only folder", {.rights = {"www/my_site=elr"}}, "T1143 @/1.css.\nT975 T980 550 ",
         "\nT1165", noop, true},
        // The server confirms every file (226) but keeps one byte less of each.
        {"server keeping less than it was sent", shortStore, "T1143 @/1.css.\nT1145\nT1168", "",
         noop},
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
        std::string start = c.start;
        if (const auto at = start.find('@'); at != std::string::npos)
            start.replace(at, 1, shownPath(p.PublishFolder));
        g.f.prompts.expectStartingWith(PromptKind::MessageOk, start, mrOk);
        EXPECT_EQ(run(p), PublishOutcome::Failed);
        const std::string shown = g.f.prompts.shown().back().text;
        EXPECT_NE(shown.find(c.then), std::string::npos) << shown;
        // Only an error reply is quoted, never "150 File status okay".
        EXPECT_EQ(shown.find("T980 1"), std::string::npos) << shown;
        EXPECT_EQ(siteFiles(p), wholeSite());
        for (const auto& prompt : g.f.prompts.shown())
            EXPECT_EQ(prompt.text.find(FtpTestServer::kPassword), std::string::npos) << prompt.text;
        // Nothing is recorded as on the server that is not whole there.
        const UploadRecord record(UploadRecordFile(p));
        for (const std::string& file : wholeSite()) {
            const auto* entry = record.find(UploadRecord::keyOf(in.host, in.user, "/www/my_site/" + file));
            if (!entry) continue;
            EXPECT_EQ(fs::file_size(serverRoot / "www" / "my_site" / file), std::uintmax_t(entry->size))
                << file;
        }
    }
}

TEST_F(PublishRunTest, ASilentServerEndsTheRunWithinSeventySecondsWithOneMessage) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    FtpServerOptions options;
    options.silentAfter = 3000; // in the middle of the pages: no reply, no byte read, ever
    FtpTestServer server(serverRoot.string(), options);
    Publication p = MakePublication(g.ws, input(server));
    expectStart(p);
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "T1143 " + shownPath(p.PublishFolder) + "/",
                                   mrOk);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(p), PublishOutcome::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(70));
    const std::string shown = g.f.prompts.shown().back().text;
    EXPECT_NE(shown.find("\nT972\nT1162"), std::string::npos) << shown;
}

TEST_F(PublishRunTest, TheProgressBarFollowsTheBytesSent) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    FtpServerOptions options;
    options.throttle = 2 << 20; // a large picture takes a few seconds
    FtpTestServer server(serverRoot.string(), options);
    Publication p = MakePublication(g.ws, input(server));
    // A large picture of the site, sent last of the pictures: most of the site's bytes.
    CreateSiteFolders(p);
    writeWholeFile(p.generation.PublishImagesFolder + "\\zz-large.jpg",
                   std::string(std::size_t(16) << 20, 'j'));
    publishAndUpload(p);

    std::vector<RecordingView::Progress> upload;
    for (const auto& step : view.progress)
        if (step.maximum == 1000) upload.push_back(step);
    ASSERT_FALSE(upload.empty());
    EXPECT_EQ(upload.front().position, 0);
    EXPECT_EQ(upload.back().position, 1000);
    int during = 0, last = 0, atStart = -1;
    for (const auto& step : upload) {
        EXPECT_GE(step.position, last) << "the bar went back";
        last = step.position;
        if (step.status != "T773 zz-large.jpg") continue;
        if (atStart < 0) atStart = step.position;
        if (step.position > atStart && step.position < 1000) ++during;
    }
    // The bar is far from full when the large picture starts, and moves while it goes.
    EXPECT_LT(atStart, 100);
    EXPECT_GE(during, 3);
    // The statuses of the folders come from the language file.
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), "T1140 images"), view.statuses.end());
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), "T1141 images"), view.statuses.end());
}

// The publication to Debian's own servers; a missing server fails the test with the reason.
class PublishToDebianServersTest : public PublishRunTest {
protected:
    void SetUp() override {
        PublishRunTest::SetUp();
        // The served folder apart from the certificates, which each case keeps.
        fs::create_directories(certificateDir.path().toStdString());
        certificates = std::make_unique<TestCertificates>(certificateDir.path().toStdString());
    }
    void TearDown() override { ::unsetenv(kFtpAuthoritiesVariable); }

    PublishDialogInput debianInput(const DebianFtpServer& server) const {
        PublishDialogInput in;
        in.upload = true;
        in.host = server.address();
        in.user = server.user();
        in.password = server.password();
        in.htmlFolder = server.writableFolder();
        in.destinationFolder = "my site";
        in.homePageUrl = "http://www.example.org";
        in.firstPageIsHome = true;
        return in;
    }
    fs::path remote(const DebianFtpServer& server) const {
        return serverRoot / server.writableFolder() / "my_site";
    }

    QTemporaryDir certificateDir;
    std::unique_ptr<TestCertificates> certificates;
};

TEST_F(PublishToDebianServersTest, TheSiteArrivesByteForByteInPlainFtpAndWithTls) {
    ::setenv(kFtpAuthoritiesVariable, certificates->authority.c_str(), 1);
    for (const DebianFtp kind : {DebianFtp::Vsftpd, DebianFtp::Proftpd, DebianFtp::PureFtpd}) {
        const std::string why = DebianFtpServer::unavailableReason(kind);
        if (!why.empty()) {
            ADD_FAILURE() << why;
            continue;
        }
        for (const bool tls : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + (tls ? ", TLS" : ", plain"));
            fs::remove_all(serverRoot);
            fs::create_directories(serverRoot);
            DebianFtpServer server(kind, serverRoot.string(),
                                   tls ? certificates->signedByAuthority : CertificateFiles{});
            Publication p = MakePublication(g.ws, debianInput(server));
            publishAndUpload(p);
            expectOnServer(p, remote(server));
            // A server that used TLS is held to it from now on.
            const std::string line = ProjectSetting(g.ws.settings, kFtpTrustedCertificateLine);
            EXPECT_EQ(line.find(server.address() + " TLS") != std::string::npos, tls) << line;
        }
    }
}

TEST_F(PublishToDebianServersTest, AnUntrustedCertificateIsAskedAboutOnceKeptAndAskedAgainWhenChanged) {
    const std::string why = DebianFtpServer::unavailableReason(DebianFtp::Vsftpd);
    if (!why.empty()) FAIL() << why;
    DebianFtpServer server(DebianFtp::Vsftpd, serverRoot.string(), certificates->selfSigned);
    const std::string fingerprint = TestCertificates::fingerprint(certificates->selfSigned.certificate);
    // Shown whole on two lines of sixteen groups.
    const std::string shown = fingerprint.substr(0, 48) + "\n" + fingerprint.substr(48);
    const std::string question = "T1147 " + server.address() + " T1148\nT1149 ";

    // Asked, trusted: the site goes, and the choice is kept with the project's settings.
    Publication first = MakePublication(g.ws, debianInput(server));
    expectStart(first);
    g.f.prompts.expectStartingWith(PromptKind::YesNoCancel, question, mrYes);
    g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
    EXPECT_EQ(run(first), PublishOutcome::Done);
    expectOnServer(first, remote(server));
    const std::string asked = g.f.prompts.shown()[2].text;
    for (const std::string& part : std::vector<std::string>{"ftp.example.test", "\nT1150 ",
                                                             "\nT1151\n" + shown + "\nT1152"})
        EXPECT_NE(asked.find(part), std::string::npos) << part << " in " << asked;
    const std::string kept = server.address() + " " + fingerprint;
    EXPECT_EQ(ProjectSetting(g.ws.settings, kFtpTrustedCertificateLine), kept);
    const auto onDisk = readTextLines(ProjectSettingsPath(g.ws.folders));
    ASSERT_GT(onDisk.size(), std::size_t(kFtpTrustedCertificateLine));
    EXPECT_EQ(onDisk[kFtpTrustedCertificateLine], kept);

    // The same certificate again: no question (and nothing to send).
    Publication second = MakePublication(g.ws, debianInput(server));
    publishAndUpload(second);

    // The server's certificate is no longer the one trusted: asked again, saying so;
    // refused, the run stops with a message naming the certificate, and sends nothing.
    SetProjectSetting(g.ws.settings, kFtpTrustedCertificateLine, server.address() + " 00:11:22");
    fs::remove_all(remote(server));
    Publication third = MakePublication(g.ws, debianInput(server));
    expectStart(third);
    g.f.prompts.expectStartingWith(PromptKind::YesNoCancel, "T1153\n" + question, mrNo);
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "T776\nT1146 ", mrOk);
    EXPECT_EQ(run(third), PublishOutcome::Failed);
    const std::string refused = g.f.prompts.shown().back().text;
    EXPECT_NE(refused.find("ftp.example.test"), std::string::npos) << refused;
    EXPECT_NE(refused.find("T1151 " + shown + ")\nT1169"), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(remote(server)));
    EXPECT_EQ(ProjectSetting(g.ws.settings, kFtpTrustedCertificateLine), server.address() + " 00:11:22");
}

// A stock vsftpd leaves its users out of a chroot: the login starts in their folder and "/"
// is the machine's root, where they may write nothing. A destination without a leading "/"
// is made from the login folder; one with it stays absolute; a folder that cannot be made
// is named, with the connection said to work.
TEST_F(PublishToDebianServersTest, ALoginOutsideAChrootMakesTheFoldersFromTheLoginFolder) {
    const std::string why = DebianFtpServer::unavailableReason(DebianFtp::Vsftpd);
    if (!why.empty()) FAIL() << why;
    DebianFtpServer server(DebianFtp::Vsftpd, serverRoot.string(), {}, false);
    const fs::path incoming = serverRoot / server.writableFolder();
    fs::create_directories(incoming / "locked");
    fs::permissions(incoming / "locked", fs::perms(0755));
    struct Case {
        std::string html;
        const char* arrives; // below "incoming", or nothing for a failure
    };
    const Case cases[] = {
        {"incoming", "my_site"},
        {(incoming / "abs").string(), "abs/my_site"},
        {"incoming/locked", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        PublishDialogInput in = debianInput(server);
        in.htmlFolder = c.html;
        Publication p = MakePublication(g.ws, in);
        expectStart(p);
        if (c.arrives) {
            g.f.prompts.expect(PromptKind::Plain, "T774", mrOk);
            g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrNo);
            EXPECT_EQ(run(p), PublishOutcome::Done);
            expectOnServer(p, incoming / c.arrives);
        } else {
            g.f.prompts.expectStartingWith(
                PromptKind::MessageOk, "T981 " + (incoming / "locked" / "my_site").string() + ".\nT1154\nT975 T980 550 ",
                mrOk);
            EXPECT_EQ(run(p), PublishOutcome::Failed);
        }
    }
    EXPECT_FALSE(fs::exists("/incoming"));
}

// Cancel (or Esc) at the overwrite question stops the whole upload with one message: no
// other file is asked about or sent.
TEST_F(PublishRunTest, CancelAtTheOverwriteQuestionEndsTheUpload) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    FtpTestServer server(serverRoot.string());
    Publication first = MakePublication(g.ws, input(server));
    publishAndUpload(first);

    // Without the record every file of the same size is a question.
    fs::remove(toNativePath(UploadRecordFile(first)));
    const fs::path remote = serverRoot / "www" / "my_site";
    const auto before = fs::last_write_time(remote / "2.css");
    Publication second = MakePublication(g.ws, input(server));
    expectStart(second);
    g.f.prompts.expect(PromptKind::OkCancel, "T778 1.css T795", mrCancel);
    g.f.prompts.expect(PromptKind::MessageOk, "T976", mrOk);
    view.statuses.clear();
    EXPECT_EQ(run(second), PublishOutcome::Failed);
    for (const std::string& status : view.statuses)
        EXPECT_FALSE(status.starts_with("T773 ")) << status;
    EXPECT_EQ(fs::last_write_time(remote / "2.css"), before);
}

// A server that used TLS, or whose certificate was trusted, must keep offering it: the same
// address answering in plain FTP (refusing AUTH) gets neither the user name nor the
// password, and the run says why. A server that never offered TLS is used in plain FTP.
TEST_F(PublishRunTest, AServerThatUsedTlsIsLeftBeforeTheLoginWhenItNoLongerOffersIt) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    for (const std::string remembered : {"AB:CD:EF", "TLS"}) {
        SCOPED_TRACE(remembered);
        const std::string log = (serverRoot / ("commands-" + remembered)).string();
        FtpServerOptions options;
        options.commandLog = log;
        FtpTestServer server(serverRoot.string(), options);
        SetProjectSetting(g.ws.settings, kFtpTrustedCertificateLine,
                          "other.example:21 TLS " + server.address() + " " + remembered);
        Publication p = MakePublication(g.ws, input(server));
        expectStart(p);
        g.f.prompts.expectStartingWith(PromptKind::MessageOk, "T776\nT1155", mrOk);
        EXPECT_EQ(run(p), PublishOutcome::Failed);
        EXPECT_TRUE(g.f.prompts.shown().back().text.ends_with("\nT1156")) << g.f.prompts.shown().back().text;
        const std::string commands = readWholeFile(toWindowsPath(log));
        EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
        EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
        EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
        EXPECT_FALSE(fs::exists(serverRoot / "www" / "my_site"));
    }
    // Never offered TLS: plain FTP, and nothing remembered of it.
    SetProjectSetting(g.ws.settings, kFtpTrustedCertificateLine, "");
    FtpTestServer server(serverRoot.string());
    Publication p = MakePublication(g.ws, input(server));
    publishAndUpload(p);
    EXPECT_EQ(ProjectSetting(g.ws.settings, kFtpTrustedCertificateLine), "");
}

// A server that makes just enough progress to escape the stall deadline still ends the
// run, with the slow-server message: one taking an upload a byte every five seconds, one
// dripping its replies at half a second a byte.
TEST_F(PublishRunTest, ADrippingServerEndsTheRunWithTheSlowServerMessage) {
    if (serverUnavailable()) GTEST_FAIL() << reason;
    struct Case {
        const char* name;
        double dripData, dripReplies;
        std::chrono::seconds bound;
    };
    for (const Case c : {Case{"a byte of a file every 5 s", 5, -1, std::chrono::seconds(75)},
                         Case{"replies at 0.5 s a byte", -1, 0.5, std::chrono::seconds(180)}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(serverRoot / "www");
        FtpServerOptions options;
        options.dripData = c.dripData;
        options.dripReplies = c.dripReplies;
        FtpTestServer server(serverRoot.string(), options);
        Publication p = MakePublication(g.ws, input(server));
        expectStart(p);
        g.f.prompts.expectStartingWith(PromptKind::MessageOk, "T", mrOk);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run(p), PublishOutcome::Failed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, c.bound);
        const std::string shown = g.f.prompts.shown().back().text;
        EXPECT_NE(shown.find("\nT972\nT1162"), std::string::npos) << shown;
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
        {-1, Recorded, OverwriteAction::Skip, -1}, {1, Recorded, OverwriteAction::Skip, 1},
        {0, Recorded, OverwriteAction::Skip, 0},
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
        {&sent, 10, 10, "d1", Recorded}, {&sent, 10, 10, "d2", Differs}, // a same-size edit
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
        record.set(UploadRecord::keyOf("ftp.example.org", "ana", "/www/a\tb.html"), {12, "aa", 1234567});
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
    EXPECT_EQ(entry->modified, 1234567);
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
