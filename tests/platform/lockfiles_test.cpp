// Who holds a lock, as the project, commit and program locks decide it: a lock of this
// computer is held while its process runs that program, stale once the process is gone,
// runs another program (its number used again) or the computer started again; another
// computer's lock cannot be checked from here.
#include "platform/lockfiles.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace stelvane {
namespace {

std::string programName() { return std::filesystem::read_symlink("/proc/self/exe").filename().string(); }

TEST(InspectLock, ThisComputersLocksByTheirProcessAndAnotherComputersAsUnverifiable) {
    QTemporaryDir folder;
    const std::filesystem::path lock = folder.path().toStdString() + "/lock";
    const std::string host = QSysInfo::machineHostName().toStdString();
    const std::string machine = QSysInfo::machineUniqueId().toStdString();
    const std::string boot = QSysInfo::bootUniqueId().toStdString();
    const std::string self = std::to_string(::getpid());
    using State = LockInspection::State;
    const struct {
        const char* name;
        std::string text;
        State state;
    } cases[] = {
        {"this process", self + "\n" + programName() + "\n" + host + "\n" + machine + "\n" + boot + "\n", State::HeldHere},
        {"an old lock without ids", self + "\n" + programName() + "\n" + host + "\n", State::HeldHere},
        {"its number used by another program", self + "\nsomeotherprogram\n" + host + "\n", State::Stale},
        {"before the computer started again", self + "\n" + programName() + "\n" + host + "\n" + machine + "\nanotherboot\n",
         State::Stale},
        {"another computer by name", "4242\nstelvane\nautre-poste\n", State::Unverifiable},
        {"another computer by its id", self + "\n" + programName() + "\n" + host + "\nanothermachine\n", State::Unverifiable},
        {"no process", "0\nstelvane\n" + host + "\n", State::Unverifiable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(lock, std::ios::trunc) << c.text;
        const LockInspection found = InspectLock(lock);
        EXPECT_EQ(found.state, c.state);
        EXPECT_NE(found.date, 0);
    }
    std::filesystem::remove(lock);
    EXPECT_EQ(InspectLock(lock).state, State::Free);
}

TEST(InspectLock, AProgramReplacedWhileItRunsStillHoldsItsLock) {
    // A copy of the program runs, then an upgrade replaces its file.
    QTemporaryDir folder;
    const QString program = folder.path() + "/stelvane-copy";
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess running;
    running.start(program, {"600"});
    ASSERT_TRUE(running.waitForStarted(10000));
    ASSERT_TRUE(QFile::remove(program));
    const std::filesystem::path lock = folder.path().toStdString() + "/lock";
    std::ofstream(lock) << running.processId() << "\nstelvane-copy\n" << QSysInfo::machineHostName().toStdString() << "\n";
    EXPECT_EQ(InspectLock(lock).state, LockInspection::State::HeldHere);
    running.kill();
    running.waitForFinished();
    EXPECT_EQ(InspectLock(lock).state, LockInspection::State::Stale);
}

} // namespace
} // namespace stelvane
