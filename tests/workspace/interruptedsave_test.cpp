// A save stopped at any step by the death of its process (as a kill or a power cut stops
// it): the next open, or the start-up before it, finds the previous version of the
// project whole or the new one whole, and no leftover of the save.
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "support/projectfiles_fixture.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/stagedfiles.h"

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace stelvane::testing {
namespace {

// How the child that saves ends.
constexpr int kSaved = 40, kStopped = 41, kNotSaved = 42;

int stepsLeft = 0;
void stopAtStep() {
    if (--stepsLeft == 0) _exit(kStopped);
}

struct ProjectSize {
    int pages;
    int elementsPerPage;
};
// The parameter as the test output names it, not as a dump of its bytes.
void PrintTo(const ProjectSize& s, std::ostream* os) {
    *os << s.pages << " pages of " << s.elementsPerPage << " elements";
}

class InterruptedSave : public ProjectFixture, public ::testing::WithParamInterface<ProjectSize> {
protected:
    // The project's folder. A kill tests the order of the steps, not the disk's flush, so
    // the project lives in memory-backed storage where there is one: there each of the
    // save's flushes costs nothing, while on a busy disk it can take a second.
    QTemporaryDir inMemory{"/dev/shm/stelvane-save-XXXXXX"};
    std::string folder;
    std::string target;

    // Version A: every page full of elements, three keywords, settings from the template.
    void saveVersionA() {
        const auto [pages, perPage] = GetParam();
        StartProjectSettingsFromTemplate(ws);
        SaveProjectSettings(ws);
        std::vector<std::pair<int, std::string>> table;
        for (int page = 1; page <= pages; ++page) table.push_back({page, "A"});
        f.makePageTable(table);
        for (int page = 1; page <= pages; ++page) {
            std::vector<std::uint8_t> bytes;
            for (int k = 0; k < perPage; ++k) {
                const auto record =
                    element(k / 50 + 1, k % 50 + 1, 'a' + std::to_string(page) + '-' + std::to_string(k)).encode();
                bytes.insert(bytes.end(), record.begin(), record.end());
            }
            RecordFile play(ElementRecord::Size);
            play.create(ws.folders.playFilePath(page));
            play.seek(1);
            play.writeRecords(bytes);
            play.close();
            copyFile(ws.folders.playFilePath(page), ws.folders.actionFilePath(page), false);
        }
        writeKeywords({"alpha", "beta", "gamma"});
        folder = inMemory.isValid() ? toWindowsPath(inMemory.path().toStdString()) : std::string();
        if (folder.empty()) folder = projectFolder();
        target = folder + "\\big.KTV";
        ASSERT_TRUE(SaveProjectAs(ws, target));
        // The saves below run in children, the next open in a program of its own: this
        // one holds the project no longer.
        ws.project.FileLock.release();
    }

    // Version B, made from an open version A: each of the four files changes, and the
    // keyword list goes (its removal is one of the save's steps).
    void makeVersionB() {
        SetProjectSetting(ws.settings, ProjectLine::SiteAddress, "http://b.example/");
        SaveProjectSettings(ws);
        PageRecord first = ws.files.store.table().at(1);
        first.Title = "B";
        ws.files.store.table().put(1, first);
        for (const std::string& file : {ws.folders.playFilePath(1), ws.folders.actionFilePath(1)}) {
            RecordStore<ElementRecord> page;
            page.file.open(file);
            ElementRecord r = page.readAt(1);
            r.Content = "b";
            page.writeAt(1, r);
        }
        ws.files.Keywords.close();
        deleteFile(ws.folders.keywordListPath());
    }

    // A child saves the work folder's version B over version A on the disk, dying right
    // after step `stopAt` of the save (0: never).
    int saveVersionBInAChild(int stopAt) {
        waitForFolderRemovals();
        const pid_t pid = fork();
        if (pid == 0) {
            stepsLeft = stopAt;
            setFileStepListener(stopAtStep);
            _exit(SaveProject(ws) ? kSaved : kNotSaved);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void putBack(const std::map<std::string, std::string>& files) {
        for (const std::string& name : listFiles(folder)) deleteFile(folder + "\\" + name);
        for (const auto& [name, bytes] : files) writeWholeFile(folder + "\\" + name, bytes);
    }
};

TEST_P(InterruptedSave, EveryStopLeavesOneWholeVersionForTheNextOpen) {
    saveVersionA();
    const auto versionA = folderContents(folder);
    makeVersionB();
    ASSERT_EQ(saveVersionBInAChild(0), kSaved);
    const auto versionB = folderContents(folder);
    ASSERT_FALSE(versionB == versionA);
    ASSERT_EQ(versionB.count("big.KTG"), 0u);

    // The next start and open happen in a program of their own, so the work folder here
    // keeps version B for every save.
    WorkspaceFixture next;
    next.useShippedSettings();
    next.setLangText(91, "Untitled");
    Workspace& opened = next.ws;
    int stops = 0, foundA = 0, foundB = 0;
    for (int step = 1;; ++step) {
        putBack(versionA);
        const int ended = saveVersionBInAChild(step);
        if (ended == kSaved) break;
        ASSERT_EQ(ended, kStopped) << "step " << step;
        ++stops;
        // Half the stops are put in order by the start-up, the others by the open itself.
        if (step % 2 == 1) {
            AddRecentProject(opened.settings, target);
            RecoverRecentProjects(opened.settings);
            const auto started = folderContents(folder);
            EXPECT_TRUE(started == versionA || started == versionB) << "start-up after step " << step;
        }
        ASSERT_TRUE(OpenProject(opened, target)) << "step " << step;
        const auto found = folderContents(folder);
        const bool isA = found == versionA, isB = found == versionB;
        EXPECT_TRUE(isA || isB) << "a mix of versions, or leftovers, after step " << step;
        foundA += isA;
        foundB += isB;
        // What was opened is that version too.
        EXPECT_EQ(opened.files.store.table().at(1).Title, isB ? "B" : "A") << "step " << step;
        EXPECT_EQ(readElements(opened.folders.playFilePath(1)).front().Content, isB ? "b" : "a1-0") << "step " << step;
        EXPECT_EQ(ProjectSetting(opened.settings, ProjectLine::SiteAddress) == "http://b.example/", isB) << "step " << step;
    }
    // Every file's write, the journal, each move and each removal was a stop.
    RecordProperty("stops", stops);
    EXPECT_GE(stops, 10);
    EXPECT_GT(foundA, 0);
    EXPECT_GT(foundB, 0);
}

INSTANTIATE_TEST_SUITE_P(Elements, InterruptedSave,
                         ::testing::Values(ProjectSize{1, 3000}, ProjectSize{10, 3000}),
                         [](const auto& info) {
                             return std::to_string(info.param.pages * info.param.elementsPerPage);
                         });

class SaveRecovery : public ProjectFixture {};

TEST_F(SaveRecovery, AJournalCutShortIsNoCommitAndTheOldVersionStays) {
    const std::string stem = projectFolder() + "\\p";
    for (const char* ext : {".KTV", ".ini", ".KTB"}) {
        writeWholeFile(stem + ext, "old");
        writeWholeFile(stem + ext + StagedFiles::kNewSuffix, "new");
    }
    // No end line: the journal was being written when the save stopped (by hand damage).
    writeWholeFile(SaveJournalOf(stem + ".KTV"), "N " + stem + ".KTV\r\nN " + stem + ".ini\r\n");
    RecoverInterruptedSave(stem + ".KTV");
    EXPECT_EQ(listFiles(projectFolder()), (std::vector<std::string>{"p.KTB", "p.KTV", "p.ini"}));
    for (const char* ext : {".KTV", ".ini", ".KTB"}) EXPECT_EQ(readWholeFile(stem + ext), "old") << ext;
}

// What a start and an open look at before they take the commit lock: anything a commit
// leaves is found (the lock of one that died too), the project's own files are nothing.
TEST_F(SaveRecovery, OnlyWhatACommitLeavesCallsForTheLock) {
    const std::string stem = projectFolder() + "\\p";
    const std::string journal = SaveJournalOf(stem + ".KTV");
    const std::vector<std::string> targets = {stem + ".KTV", stem + ".ini", stem + ".KTB"};
    const std::string tag = StagedFiles::processTag();
    const struct {
        std::string left;
        bool found;
    } cases[] = {
        {"", false},
        {journal + StagedFiles::kLockSuffix, true},
        {stem + ".KTG", false},
        {stem + ".KTV.bak", false},
        {journal + tag, true},
        {journal + tag + ".~part", true},
        {StagedFiles::temporaryOf(stem + ".ini", tag), true},
        {StagedFiles::setAsideOf(stem + ".KTB", ".other-1"), true},
    };
    for (const auto& c : cases) {
        for (const std::string& name : listFiles(projectFolder())) deleteFile(projectFolder() + "\\" + name);
        for (const std::string& target : targets) writeWholeFile(target, "saved");
        if (!c.left.empty()) writeWholeFile(c.left, "left");
        EXPECT_EQ(StagedFilesLeft(journal, targets), c.found) << c.left;
    }
}

TEST_F(SaveRecovery, AnOpenWhoseSaveCannotBeCompletedIsRefusedAndTouchesNothing) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    const auto work = folderContents(ws.folders.workFolder());
    // A whole journal names a temporary whose target is a folder in the way.
    const std::string blocked = projectFolder() + "\\blocked";
    createFolders(blocked + "\\keep");
    writeWholeFile(blocked + StagedFiles::kNewSuffix, "new");
    writeWholeFile(SaveJournalOf(target), "N " + blocked + "\r\nend\r\n");
    f.setLangText(950, "text950");
    f.prompts.expect(PromptKind::MessageOk, "text950 " + shownPath(target), mrOk);
    EXPECT_FALSE(OpenProject(ws, target));
    EXPECT_TRUE(folderContents(ws.folders.workFolder()) == work);
    EXPECT_TRUE(fileExists(SaveJournalOf(target))) << "kept for a later attempt";
}

} // namespace
} // namespace stelvane::testing
