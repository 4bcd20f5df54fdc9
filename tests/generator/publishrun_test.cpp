// The publish run against a real FTP server on loopback: the site arrives byte for byte,
// a second upload asks about files of the same size and holds the to-all answers, the
// remote folder path, and the faults a user meets, each reported as a failed run that
// leaves the local site whole and every page back on the rebuild list.
#include "generator/publishrun.h"
#include "generatorfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/ftpserver.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAre;

// The texts the run shows, each its own so that the order of the prompts is checked.
constexpr int kRunTexts[] = {23,  24,  482, 550, 766, 767, 771, 772, 773,
                             774, 775, 776, 777, 778, 779, 781, 795};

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
        g.makeProject({
            {1,
             "Accueil",
             "accueil.html",
             {element(3, 1, "\\images\\fond.jpg"), element(4, 1, "\\images\\a.jpg")}},
            {2, "Contact", "contact.html", {element(4, 1, "\\images\\b.jpg")}},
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
        g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + p.PublishFolder + ".", mrOk);
        g.f.prompts.expect(PromptKind::YesNoCancel, "T766", mrYes);
    }

    PublishOutcome run(Publication& p) {
        const PublishOutcome outcome = RunPublication(g.ws, p, view);
        EXPECT_TRUE(g.f.prompts.allAnswered());
        EXPECT_THAT(g.ws.MemoPages, UnorderedElementsAre("1", "2"));
        return outcome;
    }

    // What the generation makes of the project: the local site that must stay whole.
    static std::vector<std::string> wholeSite() {
        return {"1.css",           "1.js",         "2.css",        "2.js",
                "accueil.html",    "contact.html", "images/a.jpg", "images/b.jpg",
                "images/fond.jpg", "index.html",   "zato.js"};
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

TEST_F(PublishRunTest, FaultsAreReportedAsAFailedRun) {
    if (serverUnavailable()) GTEST_SKIP() << reason;
    struct Case {
        const char* name;
        FtpServerOptions options;
        std::vector<std::pair<PromptKind, std::string>> messages; // "" for the error's own text
        std::function<void(PublishDialogInput&, FtpTestServer&)> spoil;
        bool siteFolderOnServer = false; // made before the run
    };
    auto noop = [](PublishDialogInput&, FtpTestServer&) {};
    const Case cases[] = {
        {"wrong password",
         {},
         {{PromptKind::MessageOk, "T776"}},
         [](PublishDialogInput& in, FtpTestServer&) { in.password = "wrong"; }},
        {"server not listening",
         {},
         {{PromptKind::MessageOk, "T776"}},
         [](PublishDialogInput&, FtpTestServer& server) { server.stop(); }},
        {"server killed in the middle of a file",
         {{}, -1, 3000, false},
         {{PromptKind::MessageOk, "T779 @"}, {PromptKind::Plain, "Cannot "}},
         noop},
        {"destination folder cannot be made",
         {{"www=elr"}, -1, -1, false},
         {{PromptKind::MessageOk, "T776"}},
         noop},
        {"media folder cannot be made",
         {{"www/my_site=elrw"}, -1, -1, false},
         {{PromptKind::Plain, "Cannot enter the folder /www/my_site/images: "}},
         noop,
         true},
        {"disk full",
         {{}, 0, -1, false},
         {{PromptKind::MessageOk, "T779 @"},
          {PromptKind::MessageOk, "T779 @\\images"},
          {PromptKind::MessageOk, "T775"}},
         noop},
        {"read-only folder",
         {{"www/my_site=elr"}, -1, -1, false},
         {{PromptKind::MessageOk, "T779 @"}, {PromptKind::Plain, "Cannot enter the folder /www/my_site/images: "}},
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
        for (auto [kind, text] : c.messages) {
            if (const auto at = text.find('@'); at != std::string::npos)
                text.replace(at, 1, p.PublishFolder);
            if (kind == PromptKind::MessageOk && text.starts_with("T779")) text += ".";
            // The FTP client's own error text ends the plain messages.
            if (kind == PromptKind::Plain)
                g.f.prompts.expectStartingWith(kind, text, mrOk);
            else
                g.f.prompts.expect(kind, text, mrOk);
        }
        EXPECT_EQ(run(p), PublishOutcome::Failed);
        EXPECT_EQ(siteFiles(p), wholeSite());
    }
}

TEST_F(PublishRunTest, DecliningTheUploadSkipsTheClosingQuestion) {
    PublishDialogInput in;
    in.upload = true;
    in.host = "127.0.0.1:1";
    in.firstPageIsHome = true;
    Publication p = MakePublication(g.ws, in);
    g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + p.PublishFolder + ".", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T766", mrNo);
    EXPECT_EQ(run(p), PublishOutcome::Declined);
    EXPECT_TRUE(fileExists(p.PublishFolder + "\\index.html"));
}

TEST_F(PublishRunTest, WithoutUploadTheLocalFirstPageIsOpened) {
    Publication p = MakePublication(g.ws, {});
    g.f.prompts.expect(PromptKind::MessageOk, "T23 demo T24 " + p.PublishFolder + ".", mrOk);
    g.f.prompts.expect(PromptKind::YesNoCancel, "T550", mrYes);
    g.f.prompts.expect(PromptKind::OpenInBrowser, "", 1);
    EXPECT_EQ(run(p), PublishOutcome::Done);
    EXPECT_EQ(g.f.prompts.shown().back().text.find("accueil.html") == std::string::npos, false);
    EXPECT_FALSE(fileExists(p.PublishFolder + "\\index.html"));
}

TEST(OverwriteDecision, FollowsTheStateAndTheSizes) {
    struct Case {
        int state;
        long long remote, local;
        OverwriteAction action;
        int next;
    };
    const Case cases[] = {
        {-1, -1, 10, OverwriteAction::Upload, 1}, {-1, 10, -1, OverwriteAction::Upload, 1},
        {-1, 9, 10, OverwriteAction::Upload, -1}, {-1, 10, 10, OverwriteAction::Ask, -1},
        {1, 10, 10, OverwriteAction::Upload, 1},  {1, -1, 10, OverwriteAction::Upload, 1},
        {0, -1, 10, OverwriteAction::Upload, 1},  {0, 9, 10, OverwriteAction::Upload, 0},
        {0, 10, 10, OverwriteAction::Skip, 0},
    };
    for (const Case& c : cases) {
        const OverwriteStep step = DecideOverwrite(c.state, c.remote, c.local);
        EXPECT_EQ(step.action, c.action) << c.state << " " << c.remote << " " << c.local;
        EXPECT_EQ(step.state, c.next) << c.state << " " << c.remote << " " << c.local;
    }
}

} // namespace
} // namespace stelvane::testing
