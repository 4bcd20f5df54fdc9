// One writer per project, with other processes: a project open in another copy of the
// program is refused for writing, a lock its dead owner left is taken over, two processes
// committing one project's files at once leave them as one of the two commits made them,
// and a save that fails says why.
#include "platform/errors.h"
#include "workspace/workspace.h"
#include "platform/projectlock.h"
#include "support/projectfiles_fixture.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/notices.h"
#include "workspace/storage/stagedfiles.h"

#include <QSysInfo>

#include "platform/lockfiles.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stelvane::testing {
namespace {

// A child process running `work`, then waiting to be killed when `stay` is set; its
// process id. The child never returns into the test.
pid_t runInChild(const std::function<void()>& work, bool stay, int readyPipe = -1) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    work();
    if (readyPipe >= 0) {
        const char ready = 'r';
        [[maybe_unused]] const auto written = ::write(readyPipe, &ready, 1);
    }
    while (stay) ::pause();
    ::_exit(0);
}

bool ended(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ProjectLockTest : public ProjectFixture {
protected:
    std::string saved() {
        buildProject();
        const std::string target = projectFolder() + "\\site.KTV";
        EXPECT_TRUE(SaveProjectAs(ws, target));
        return target;
    }
    // Another copy of the program holding `project` open, until it is killed.
    pid_t otherCopyHolding(const std::string& project) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = runInChild(
            [&] {
                static ProjectLock lock; // held until the child is killed
                if (lock.acquire(project) != ProjectLock::Result::Taken) ::_exit(1);
            },
            true, ready[1]);
        char got = 0;
        EXPECT_EQ(::read(ready[0], &got, 1), 1) << "the other copy did not take the lock";
        ::close(ready[0]);
        ::close(ready[1]);
        return child;
    }
    static void kill(pid_t child) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
};

TEST_F(ProjectLockTest, AProjectOpenInAnotherCopyIsNotOpenedNorWrittenUntilThatCopyIsGone) {
    const std::string project = saved();
    restart();
    const auto onDisk = folderContents(projectFolder());
    const pid_t other = otherCopyHolding(project);

    ProjectLock holder;
    ASSERT_EQ(holder.acquire(project), ProjectLock::Result::HeldByOther);
    EXPECT_EQ(holder.holderProcess(), other);
    EXPECT_FALSE(holder.holderHost().empty());
    const std::string notice = ProjectInUseNotice(ws.language, project, holder, false);
    EXPECT_NE(notice.find(std::to_string(other)), std::string::npos) << notice;
    EXPECT_NE(notice.find(shownPath(ProjectLock::lockFileOf(project))), std::string::npos) << "names the lock: " << notice;
    f.prompts.expect(PromptKind::MessageOk, notice, mrOk);
    EXPECT_FALSE(OpenProject(ws, project));
    EXPECT_TRUE(IsUntitled(ws));

    // Nor is it written over by a Save As of another project.
    buildProject();
    f.prompts.expect(PromptKind::MessageOk, ProjectInUseNotice(ws.language, project, holder, true), mrOk);
    EXPECT_FALSE(SaveProjectAs(ws, project));
    EXPECT_TRUE(folderContents(projectFolder()) == onDisk);

    // The other copy died: its lock is stale and taken over.
    kill(other);
    restart();
    ASSERT_TRUE(OpenProject(ws, project));
    EXPECT_EQ(ws.project.FileLock.project(), project);
    EXPECT_TRUE(fileExists(ProjectLock::lockFileOf(project)));
    // A new project lets it go.
    StartUntitledProject(ws);
    EXPECT_FALSE(fileExists(ProjectLock::lockFileOf(project)));
}

// What may stand in a lock's place when its holder cannot be checked from here: made at
// `lock` (a path of this system).
struct UncheckableLock {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* named; // what the question says of it
};

void writeNative(const std::filesystem::path& path, const std::string& bytes) {
    writeWholeFile(toWindowsPath(path), bytes);
}

const UncheckableLock kUncheckableLocks[] = {
    {"another computer's", [](const auto& p) { writeNative(p, "4242\nstelvane\nautre-poste\n"); },
     ": ordinateur autre-poste, processus 4242"},
    {"empty", [](const auto& p) { writeNative(p, ""); }, " : vide"},
    {"garbage", [](const auto& p) { writeNative(p, "\x01\x02 not a lock"); }, " : endommag\xe9"},
    {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }, " : c'est un dossier"},
    // Nothing a reader, even root, can open: a link to nowhere, and a pipe, which would
    // hold a reader for ever.
    {"a link to nowhere", [](const auto& p) { std::filesystem::create_symlink("/nonexistent/lock", p); },
     " : illisible"},
    {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, " : illisible"},
};

TEST_F(ProjectLockTest, ALockWhoseHolderCannotBeCheckedAsksAndYesOpensWhileNoLeavesItClosed) {
    const std::string project = saved();
    const std::filesystem::path lock = toNativePath(ProjectLock::lockFileOf(project));
    for (const UncheckableLock& c : kUncheckableLocks) {
        SCOPED_TRACE(c.name);
        restart();
        c.make(lock);
        ProjectLock probe;
        ASSERT_EQ(probe.acquire(project), ProjectLock::Result::Unverifiable);
        const std::string question = ProjectLockQuestion(ws.language, project, probe, false);
        for (const std::string& part : {shownPath(project), shownPath(ProjectLock::lockFileOf(project)),
                                        std::string(c.named), ws.language.text(Text::LockDated)})
            EXPECT_NE(question.find(part), std::string::npos) << part << " not in: " << question;

        f.prompts.expect(PromptKind::YesNoCancel, question, mrNo);
        EXPECT_FALSE(OpenProject(ws, project));
        EXPECT_TRUE(IsUntitled(ws));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "No leaves the lock alone";

        f.prompts.expect(PromptKind::YesNoCancel, question, mrYes);
        ASSERT_TRUE(OpenProject(ws, project));
        EXPECT_TRUE(f.prompts.allAnswered());
        EXPECT_EQ(ws.project.FileLock.project(), project);
        EXPECT_EQ(InspectLock(lock).state, LockInspection::State::HeldHere) << "this copy's lock now";
        // The save asks nothing more: the lock is this copy's.
        EXPECT_TRUE(SaveProject(ws));
        StartUntitledProject(ws);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock)));
    }
}

TEST_F(ProjectLockTest, ASaveThatDiedHoldingItsCommitLockBlocksNoLaterSave) {
    const std::string project = saved();
    const std::string journal = SaveJournalOf(project);
    const std::filesystem::path commitLock = toNativePath(journal + StagedFiles::kLockSuffix);
    // A process of this computer that is gone: its tag names the leftovers of its save.
    const pid_t dead = runInChild([] {}, false);
    ASSERT_TRUE(ended(dead));
    const std::string tag = StagedFiles::processTag().substr(0, StagedFiles::processTag().rfind('-') + 1) +
                            std::to_string(dead);
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"empty", [&] { writeNative(commitLock, ""); }},
        {"garbage", [&] { writeNative(commitLock, "garbage"); }},
        {"a folder", [&] { std::filesystem::create_directories(commitLock); }},
        {"a dead process's", [&] { writeNative(commitLock, std::to_string(dead) + "\ntest\n" + QSysInfo::machineHostName().toStdString() + "\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Its journal cut short and a temporary it had written.
        writeWholeFile(journal + tag + ".~part", "N " + project + "\r\n");
        writeWholeFile(StagedFiles::temporaryOf(project, tag), "half");
        addElements(4, {element(10, 5, std::string("\\pics\\") + c.name + ".jpg")});
        EXPECT_TRUE(SaveProject(ws));
        EXPECT_FALSE(ws.project.Modified);
        EXPECT_EQ(listFiles(projectFolder()), (std::vector<std::string>{".~lock.site.KTV#", "site.KTB", "site.KTG", "site.KTV", "site.ini"}))
            << "the dead save's lock and leftovers stay";
    }
}

TEST_F(ProjectLockTest, TheLeftoversOfADeadSaveGoAtTheNextOpenEvenBehindAnEmptyCommitLock) {
    const std::string project = saved();
    restart();
    const std::string journal = SaveJournalOf(project);
    const pid_t dead = runInChild([] {}, false);
    ASSERT_TRUE(ended(dead));
    const std::string tag = StagedFiles::processTag().substr(0, StagedFiles::processTag().rfind('-') + 1) +
                            std::to_string(dead);
    const std::filesystem::path commitLock = toNativePath(journal + StagedFiles::kLockSuffix);
    writeNative(commitLock, "");
    // Left by a save killed a while ago (a fresh empty lock may be a live save's first moment).
    std::filesystem::last_write_time(commitLock, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    writeWholeFile(journal + tag + ".~part", "N " + project + "\r\n");
    writeWholeFile(StagedFiles::temporaryOf(project + "", tag), "half");
    ASSERT_TRUE(OpenProject(ws, project));
    EXPECT_EQ(listFiles(projectFolder()), (std::vector<std::string>{".~lock.site.KTV#", "site.KTB", "site.KTG", "site.KTV", "site.ini"}));
}

TEST_F(ProjectLockTest, TwoProcessesCommittingOneProjectsFilesNeverLeaveThemMixed) {
    const std::string stem = projectFolder() + "\\site";
    const std::vector<std::string> files{stem + ".KTV", stem + ".ini", stem + ".KTB"};
    const std::string journal = SaveJournalOf(files[0]);
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE(round);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> writers;
        for (const char* writer : {"A", "B"}) {
            writers.push_back(runInChild(
                [&] {
                    char go = 0;
                    if (::read(start[0], &go, 1) != 1) ::_exit(2);
                    StagedFiles staging(journal);
                    // Each file written in its own time, so the two commits overlap.
                    for (const std::string& file : files)
                        writeWholeFile(staging.stage(file), std::string(writer) + std::to_string(round) +
                                                                std::string(4096, 'x'));
                    try {
                        staging.commit();
                    } catch (const FileError&) {
                        ::_exit(3);
                    }
                },
                false));
        }
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t writer : writers) EXPECT_TRUE(ended(writer));
        const std::string first = readWholeFile(files[0]);
        for (const std::string& file : files) EXPECT_TRUE(readWholeFile(file) == first) << file << " is mixed";
        EXPECT_EQ(listFiles(projectFolder()), (std::vector<std::string>{"site.KTB", "site.KTV", "site.ini"}))
            << "temporaries, set-aside files and journals left";
    }
}

TEST(SaveFailureCause, TheSystemsReasonOrTheTargetsPlaceSaysWhatStoodInTheWay) {
    const TempProgramFolder folder;
    const std::string file = folder.path("site.KTB");
    const struct {
        int error;
        Fault cause;
    } cases[] = {
        {ENOSPC, Fault::DiskFull},       {EDQUOT, Fault::DiskFull},       {EACCES, Fault::NoWriteAccess},
        {EPERM, Fault::NoWriteAccess},   {EROFS, Fault::NoWriteAccess},   {EISDIR, Fault::FolderInTheWay},
        {0, Fault::CannotWriteFile},     {EIO, Fault::CannotWriteFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteFailureCause(file, c.error, Fault::CannotWriteFile), c.cause) << c.error;
    createFolders(file);
    EXPECT_EQ(WriteFailureCause(file, 0, Fault::CannotWriteFile), Fault::FolderInTheWay);
}

TEST_F(ProjectLockTest, ASaveStoppedByAFolderSaysSoWithThePath) {
    const std::string project = saved();
    addElements(4, {element(10, 5, "\\pics\\new.jpg")});
    const std::string settings = projectFolder() + "\\site.ini";
    // A folder where the settings file's temporary goes.
    const std::string obstacle = StagedFiles::temporaryOf(settings, StagedFiles::processTag());
    createFolders(obstacle + "\\keep");
    f.prompts.expect(
        PromptKind::MessageOk,
        "text17 " + ws.language.text(Text(int(Fault::FolderInTheWay))) + " " + shownPath(obstacle), mrOk);
    EXPECT_FALSE(SaveProject(ws));
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.language.text(Text(int(Fault::FolderInTheWay))), "Un dossier occupe la place du fichier :");
}

} // namespace
} // namespace stelvane::testing
