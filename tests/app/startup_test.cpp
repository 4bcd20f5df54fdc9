// Starts the built program offscreen on a temporary program folder and checks what a
// start leaves behind, and that a second copy is refused while the first runs.
#include "programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using stelvane::testing::builtProgramFolder;
using stelvane::testing::copyTree;
using stelvane::testing::waitFor;

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
            GTEST_SKIP() << "the built program is not there";
        copyTree(builtProgramFolder(), home.path());
        QDir().mkpath(base());
        for (const char* junk : {"old.ACT", "pages.tae", "MOTS.KTG", "def.cop"}) touch(base() + "/" + junk);

        env = QProcessEnvironment::systemEnvironment();
        env.insert("STELVANE_HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override {
        for (QProcess* p : {&first, &third}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    QString base() const { return home.path() + "/base"; }
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    void start(QProcess& process) {
        process.setProcessEnvironment(env);
        process.start(builtProgramFolder() + "/stelvane", {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // The start-up is through once the work folder holds the fresh page table alone.
    bool startedUp() const {
        const QStringList files = QDir(base()).entryList(QDir::Files);
        return files == QStringList{"PAGES.TAE"};
    }

    QTemporaryDir home, runtime, config, data;
    QProcessEnvironment env;
    QProcess first, third;
};

TEST_F(ProgramStart, EmptiesTheWorkFolderMakesAPageTableAndRefusesASecondCopy) {
    start(first);
    ASSERT_TRUE(waitFor([&] { return startedUp() || first.state() == QProcess::NotRunning; }));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    EXPECT_EQ(QFileInfo(base() + "/PAGES.TAE").size(), 0);

    touch(base() + "/marker");
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Stelvane is already running !"));
    EXPECT_TRUE(QFile::exists(base() + "/marker")) << "a refused start leaves the work folder alone";
    EXPECT_EQ(first.state(), QProcess::Running);

    // A copy that died without closing leaves its lock to the next start.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    start(third);
    EXPECT_TRUE(waitFor([&] { return startedUp() || third.state() == QProcess::NotRunning; }));
    EXPECT_EQ(third.state(), QProcess::Running) << third.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(base() + "/marker"));
}

TEST_F(ProgramStart, CreatesAMissingWorkFolder) {
    QDir(base()).removeRecursively();
    start(first);
    EXPECT_TRUE(waitFor([&] { return startedUp() || first.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(startedUp()) << first.readAllStandardError().toStdString();
}

} // namespace
