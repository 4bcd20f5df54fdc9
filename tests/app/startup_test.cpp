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
using stelvane::testing::ProgramUserFolders;
using stelvane::testing::WaitUntil;

class ProgramStart : public ::testing::Test, public ProgramUserFolders {
protected:
    void SetUp() override {
        if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
            GTEST_FAIL() << "the built program is not there";
        copyTree(builtProgramFolder(), home.path());
        QDir().mkpath(base());
        for (const char* junk : {"old.ACT", "pages.tae", "MOTS.KTG", "def.cop"}) touch(base() + "/" + junk);

        env = environment(home.path(), "offscreen");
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

    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess first, third;
};

TEST_F(ProgramStart, EmptiesTheWorkFolderMakesAPageTableAndRefusesASecondCopyOfAnyRuntimeFolder) {
    start(first);
    ASSERT_TRUE(WaitUntil([&] { return startedUp() || first.state() == QProcess::NotRunning; }));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    EXPECT_EQ(QFileInfo(base() + "/PAGES.TAE").size(), 0);

    touch(base() + "/marker");
    // Another session of the same user: a runtime folder of its own, the same program folder.
    QTemporaryDir otherRuntime;
    env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_NE(second.exitCode(), 0);
    // In the interface language of the settings: French by default.
    EXPECT_TRUE(second.readAllStandardError().contains("Stelvane est d\u00e9j\u00e0 lanc\u00e9 !"));
    EXPECT_TRUE(QFile::exists(base() + "/marker")) << "a refused start leaves the work folder alone";
    EXPECT_EQ(first.state(), QProcess::Running);

    // A copy that died without closing leaves its lock to the next start.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    start(third);
    EXPECT_TRUE(WaitUntil([&] { return startedUp() || third.state() == QProcess::NotRunning; }));
    EXPECT_EQ(third.state(), QProcess::Running) << third.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(base() + "/marker"));
}

TEST_F(ProgramStart, CreatesAMissingWorkFolder) {
    QDir(base()).removeRecursively();
    start(first);
    EXPECT_TRUE(WaitUntil([&] { return startedUp() || first.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(startedUp()) << first.readAllStandardError().toStdString();
}

} // namespace

namespace {

// The start script run with its build steps and the program replaced by stand-ins: the
// stand-in program writes down the arguments it was given.
TEST(StartScript, ARelativeProjectIsTheOneOfTheFolderItWasStartedFrom) {
    QTemporaryDir copy, elsewhere;
    const QString root = copy.path();
    QDir().mkpath(root + "/scripts");
    QDir().mkpath(root + "/build/bin");
    QDir().mkpath(root + "/tools");
    QFile::copy(qEnvironmentVariable("STELVANE_SOURCE_DIR") + "/run.sh", root + "/run.sh");
    auto script = [](const QString& path, const QByteArray& body) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    script(root + "/scripts/install-deps.sh", "exit 0\n");
    script(root + "/tools/cmake", "exit 0\n");
    script(root + "/build/bin/stelvane", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");

    struct Case {
        QStringList arguments;
        QStringList seen;
    } cases[] = {
        {{"projets/mon", "site.KTV"}, {elsewhere.path() + "/projets/mon", "site.KTV"}},
        {{"/abs/site.KTV"}, {"/abs/site.KTV"}},
        {{"C:\\p\\site.KTV"}, {"C:\\p\\site.KTV"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QFile::remove(root + "/build/bin/stelvane.args");
        QProcess run;
        run.setWorkingDirectory(elsewhere.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", root + "/tools:" + env.value("PATH"));
        run.setProcessEnvironment(env);
        run.start("bash", QStringList{root + "/run.sh"} + c.arguments);
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile seen(root + "/build/bin/stelvane.args");
        ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(seen.readAll()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines, c.seen) << c.arguments.join(' ').toStdString();
    }
}

} // namespace
