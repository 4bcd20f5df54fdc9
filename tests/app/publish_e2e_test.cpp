// The publish command driven as a user drives it: the built program on a virtual X
// display (Xvfb), a saved project opened from the command line, the toolbar's publish
// button clicked, the publish dialog filled in and the questions answered with xdotool,
// and the site arriving on a real FTP server on loopback.
#include "desktopproject.h"
#include "support/ftpserver.h"

#include <filesystem>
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
            GTEST_SKIP() << why;
        DesktopProjectFixture::SetUp();
    }

    QString nextWindow() { return desktop.nextWindow(); }
    QString title(const QString& window) const { return desktop.title(window); }
    void keys(const QStringList& names) const { desktop.keys(names); }
    void type(const QString& text) const { desktop.type(text); }

    QProcess& program = desktop.program;
};

TEST_F(PublishEndToEnd, TheToolbarButtonPublishesAndUploadsTheSite) {
    QTemporaryDir serverRoot;
    QDir(serverRoot.path()).mkpath("www");
    FtpTestServer server(serverRoot.path().toStdString());

    startProgram();
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = nextWindow();
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    // The publish button of the toolbar, below the menu bar.
    desktop.xdotool({"mousemove", "--window", main, "685", "72", "click", "1"});

    const QString publish = nextWindow();
    ASSERT_FALSE(publish.isEmpty()) << "the publish dialog did not show";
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

    const QString progress = nextWindow();
    ASSERT_FALSE(progress.isEmpty()) << "the progress dialog did not show";
    keys({"Return"}); // start
    for (const char* answer :
         {"Return", "Return", "Return", "Escape"}) { // notice, upload: Yes, done, result: no
        const QString box = nextWindow();
        ASSERT_FALSE(box.isEmpty()) << "a question did not show before " << answer;
        keys({answer});
    }

    const fs::path site = toNativePath(f.program.path("Projets\\site1"));
    const fs::path remote = fs::path(serverRoot.path().toStdString()) / "www" / "my_site";
    ASSERT_TRUE(waitFor([&] { return fs::exists(remote / "zato.js"); }, 30000))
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
    EXPECT_EQ(readWholeFile(ws.workFile("$inip.ini")).find(FtpTestServer::kPassword),
              std::string::npos);
}

} // namespace
} // namespace stelvane::testing
