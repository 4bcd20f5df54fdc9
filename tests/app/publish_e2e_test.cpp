// The publish command driven as a user drives it: the built program on a virtual X
// display (Xvfb), a saved project opened from the command line, the toolbar's publish
// button clicked, the publish dialog filled in and the questions answered with xdotool,
// and the site arriving on a real FTP server on loopback.
#include "desktopproject.h"
#include "support/ftpserver.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <set>
#include <unistd.h>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;

class PublishEndToEnd : public DesktopProjectFixture {
protected:
    void SetUp() override {
        if (const std::string why = FtpTestServer::unavailableReason(); !why.empty())
            GTEST_FAIL() << why;
        DesktopProjectFixture::SetUp();
    }

    QString nextWindow() { return desktop.nextWindow(); }
    QString title(const QString& window) const { return desktop.title(window); }
    void keys(const QStringList& names) const { desktop.keys(names); }
    void type(const QString& text) const { desktop.type(text); }

    QProcess& program = desktop.program;

    // Clicks the toolbar's publish button and fills the publish dialog for an upload to
    // the server's folder www/my site; true once the progress dialog shows.
    bool openProgressDialog(const FtpTestServer& server) {
        const QString main = nextWindow();
        if (main.isEmpty()) {
            ADD_FAILURE() << "the main window did not show";
            return false;
        }
        // The publish button of the toolbar, below the menu bar.
        const QString publish = desktop.clickForNextWindow(main, 685, 72);
        if (publish.isEmpty()) {
            ADD_FAILURE() << "the publish dialog did not show";
            return false;
        }
        EXPECT_TRUE(title(publish).contains("Diffuser")) << title(publish).toStdString();
        keys({"space", "Tab", "ctrl+a"}); // upload box, then the FTP address
        type(QString::fromStdString(server.address()));
        keys({"Tab", "ctrl+a"});
        type(FtpTestServer::kUser);
        keys({"Tab", "ctrl+a"});
        type(FtpTestServer::kPassword);
        keys({"Tab", "ctrl+a"});
        type("www");
        keys({"Tab", "ctrl+a"});
        type("my site");
        keys({"Return"});
        progress = nextWindow();
        return !progress.isEmpty();
    }

    QString progress;
};

TEST_F(PublishEndToEnd, TheToolbarButtonPublishesAndUploadsTheSite) {
    QTemporaryDir serverRoot;
    QDir(serverRoot.path()).mkpath("www");
    FtpTestServer server(serverRoot.path().toStdString());

    startProgram();
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(openProgressDialog(server)) << "the progress dialog did not show";
    keys({"Return"}); // start
    for (const char* answer :
         {"Return", "Return", "Return", "Escape"}) { // notice, upload: Yes, done, result: no
        const QString box = nextWindow();
        ASSERT_FALSE(box.isEmpty()) << "a question did not show before " << answer;
        keys({answer});
    }

    const fs::path site = toNativePath(f.program.path("Projets\\site1"));
    const fs::path remote = fs::path(serverRoot.path().toStdString()) / "www" / "my_site";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(remote / "zato.js"); }, 30000))
        << "nothing arrived on the server";
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(site)) {
        if (!e.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(readWholeFile(toWindowsPath(remote / fs::relative(e.path(), site))),
                  readWholeFile(toWindowsPath(e.path())))
            << e.path();
    }
    EXPECT_GT(files, 3);
    // The password typed in the dialog is kept sealed, never in clear.
    EXPECT_EQ(readWholeFile(ws.folders.workFile("$inip.ini")).find(FtpTestServer::kPassword),
              std::string::npos);
}

// While a large file goes to a slow server, the progress dialog still answers: its Help
// key is handled (the browser the program starts is a stand-in that notes the time) long
// before the file has arrived.
TEST_F(PublishEndToEnd, TheProgressDialogAnswersWhileAFileIsSent) {
    QTemporaryDir serverRoot, tools;
    QDir(serverRoot.path()).mkpath("www");
    FtpServerOptions options;
    // 20 MB take about 80 s: a loaded machine may keep the program from running for
    // seconds, which must not let the file arrive first, while a key held back until the
    // file is there still fails the test.
    options.throttle = 256 << 10;
    FtpTestServer server(serverRoot.path().toStdString(), options);
    const QString stamp = tools.filePath("opened");
    {
        QFile opener(tools.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(("#!/bin/sh\ndate +%s%N > '" + stamp + ".part' && mv '" + stamp + ".part' '" +
                      stamp + "'\n").toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcessEnvironment env = desktop.environment(QString::fromStdString(f.program.nativePath()));
    env.insert("PATH", tools.path() + ":" + env.value("PATH"));
    desktop.launch(env, {QString::fromStdString(toNativePath(project).string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(openProgressDialog(server)) << "the progress dialog did not show";
    keys({"Return"}); // start

    // The site is made when the notice shows: a large file joins it before the upload.
    ASSERT_FALSE(nextWindow().isEmpty()) << "the notice did not show";
    constexpr qint64 kBig = 20 << 20;
    const fs::path site = toNativePath(f.program.path("Projets\\site1"));
    {
        QFile big(QString::fromStdString((site / "big.bin").string()));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.resize(kBig);
    }
    keys({"Return"});
    ASSERT_FALSE(nextWindow().isEmpty()) << "the upload question did not show";
    keys({"Return"}); // Yes

    const fs::path arriving = fs::path(serverRoot.path().toStdString()) / "www" / "my_site" / "big.bin";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(arriving) && fs::file_size(arriving) > 0; }, 60000))
        << "the large file did not start";
    ASSERT_TRUE(desktop.focus(progress)) << "the progress dialog did not take the keyboard";
    const auto pressed = std::chrono::system_clock::now();
    keys({"F1"});
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(stamp); }, 60000)) << "the key was not handled";
    const std::uintmax_t arrivedWhenHandled = fs::file_size(arriving);
    QFile stampFile(stamp);
    ASSERT_TRUE(stampFile.open(QIODevice::ReadOnly));
    const auto handled = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(stampFile.readAll().trimmed().toLongLong())));
    std::cout << "key handled after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(handled - pressed).count()
              << " ms, with " << arrivedWhenHandled << " of " << kBig << " bytes on the server\n";
    EXPECT_LT(arrivedWhenHandled, std::uintmax_t(kBig)) << "the key waited for the file";
}

} // namespace
} // namespace stelvane::testing
