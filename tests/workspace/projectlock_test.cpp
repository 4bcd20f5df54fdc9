// One writer per project, with other processes: a project open in another copy of the
// program is refused for writing, a lock its dead owner left is taken over, two processes
// committing one project's files at once leave them as one of the two commits made them,
// and a save that fails says why.
#include "platform/errors.h"
#include "workspace/workspace.h"
#include "platform/projectlock.h"
#include "support/projectfiles_fixture.h"
#include "workspace/errormessages.h"
#include "workspace/notices.h"
#include "workspace/stagedfiles.h"

#include <csignal>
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
