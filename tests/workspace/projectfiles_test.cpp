/*
 * Checks how a project is saved, reopened, renamed and chosen, by driving the workspace and then
 * comparing the files on disk with the state in memory. The usual path is to build a project in
 * the work folder, save it under a stem shared by its companion files, restart, open it again and
 * compare snapshots of the folders. Dialogs are scripted: the expected prompts and their answers
 * must be queued, in order, before the command that shows them. Failures come from folders placed
 * in the way or from counted file steps made to fail. Some tests change process-wide state such as
 * the environment, the drive table or the file faults, and put it back before they end.
 */
#include "workspace/storage/projectfiles.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "support/projectfiles_fixture.h"
#include "workspace/storage/filechoosers.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/stagedfiles.h"

#include "platform/dataprotection.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>

namespace stelvane::testing {
namespace {

class ProjectFilesTest : public ProjectFixture {};

TEST_F(ProjectFilesTest, SavedProjectReopensIntoAnEmptiedWorkFolderExactly) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    // The save must leave the project clean and named by its stem, and must not move the user to
    // another page.
    ASSERT_TRUE(SaveProjectAs(ws, target));
    EXPECT_FALSE(ws.project.Modified);
    EXPECT_EQ(ws.project.Stem, projectFolder() + "\\site");
    EXPECT_EQ(ws.editor.CurrentPage, 4); // the current page stays current
    // The snapshot has to be taken before restart(), because the reopened project is unpacked into
    // an emptied work folder. It maps file names to contents, so the comparison below is by bytes.
    const auto before = folderContents(ws.folders.workFolder());
    const TextList settingsBefore = ws.settings.ProjectLines;
    for (const char* file : {"site.KTV", "site.ini", "site.KTB", "site.KTG"})
        EXPECT_TRUE(fileExists(projectFolder() + "\\" + file)) << file;

    restart();
    ASSERT_TRUE(OpenProject(ws, target));
    const auto after = folderContents(ws.folders.workFolder());
    for (const char* name : {"PAGES.TAE", "MOTS.KTG", "2.JOU", "4.ACT", "4.JOU"}) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_TRUE(after.at(name) == before.at(name)) << name;
    }
    // Only the page opened for editing has its action file yet.
    EXPECT_FALSE(after.count("2.ACT"));
    // The sizes are settled first, since the checks below index the first line and step past it.
    // That line goes through sameText on its own; the rest must match exactly.
    ASSERT_EQ(ws.settings.ProjectLines.size(), settingsBefore.size());
    EXPECT_TRUE(sameText(ws.settings.ProjectLines[0], settingsBefore[0]));
    EXPECT_EQ(TextList(ws.settings.ProjectLines.begin() + 1, ws.settings.ProjectLines.end()),
              TextList(settingsBefore.begin() + 1, settingsBefore.end()));
    EXPECT_EQ(ws.project.PageWidth, 800);
    EXPECT_EQ(ws.project.PageHeight, 600);

    EXPECT_EQ(ws.editor.CurrentPage, 4); // the first page of the table, not the smallest number
    // The rebuild list follows the order of the page table, 4 before 2, as does the page choice
    // list below.
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{4, 2}));
    EXPECT_FALSE(ws.project.Modified);
    EXPECT_FALSE(ws.editor.UndoEnabled);
    EXPECT_EQ(ws.editor.Grid.cell(1, 3), "bg.jpg");
    EXPECT_EQ(ws.editor.Grid.cell(50, 62), "vars");
    EXPECT_EQ(ws.editor.PageChoiceList.items, (std::vector<std::string>{"4  four", "2  two"}));
    EXPECT_EQ(ProgramSetting(ws.settings, kFirstRecentProjectLine), target);
    EXPECT_EQ(ProgramSetting(ws.settings, kLastProjectLine), target);
    EXPECT_EQ(QDir::currentPath().toStdString(), toNativePath(projectFolder()).string());

    // Page 2's first edit gets it, the same bytes as before the save.
    ChoosePageFromCombo(ws, 1);
    // The choice is by position counted from 0: item 1 of {"4  four", "2  two"} is page 2.
    EXPECT_EQ(ws.editor.CurrentPage, 2);
    EXPECT_TRUE(readWholeFile(ws.folders.actionFilePath(2)) == before.at("2.ACT"));
    EXPECT_EQ(ws.editor.Grid.cell(1, 4), "a.jpg"); // the grid read from the copy
}

TEST_F(ProjectFilesTest, FailedSaveKeepsThePreviousVersionWhole) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    // The reference for "nothing changed" is the folder after a good save and before the new
    // element, so a half-written new version would show as a difference.
    const auto saved = folderContents(projectFolder());

    addElements(4, {element(10, 5, "\\pics\\new.jpg")});
    // The archive's temporary cannot be written: a folder is in its way.
    const std::string obstacle = StagedFiles::temporaryOf(projectFolder() + "\\site.KTB", StagedFiles::processTag());
    // The inner folder keeps the obstacle from being empty, so a plain removal of an empty folder
    // cannot clear it away.
    createFolders(obstacle + "\\keep");
    // The message is made of three parts: the general text 17, the cause and the path in the way.
    // The cause needs no table of its own, because a Fault value is used directly as a text
    // number.
    f.prompts.expect(
        PromptKind::MessageOk,
        "text17 " + ws.language.text(Text(int(Fault::FolderInTheWay))) + " " + shownPath(obstacle), mrOk);
    EXPECT_FALSE(SaveProject(ws));
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_TRUE(folderContents(projectFolder()) == saved);
    EXPECT_EQ(ws.editor.CurrentPage, 4);
    // A failed save must hand the action store back open, or the user could not go on editing the
    // page that is still current.
    EXPECT_TRUE(ws.files.store.actions().isOpen());

    // With the obstacle gone the same save must succeed without any new edit, which shows that the
    // failure lost nothing of the pending change.
    QDir(QString::fromStdString(toNativePath(obstacle).string())).removeRecursively();
    ASSERT_TRUE(SaveProject(ws));
    restart();
    ASSERT_TRUE(OpenProject(ws, target));
    EXPECT_EQ(ws.editor.Grid.cell(5, 10), "new.jpg");
}

TEST_F(ProjectFilesTest, SaveWhoseCopyOrRenameFailsKeepsThePreviousVersionAndReports) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    const auto saved = folderContents(projectFolder());
    addElements(4, {element(10, 5, "\\pics\\new.jpg")});
    // The two copies into temporaries; the renames of the settings written, of the
    // journal, then of the four files stepping aside and moving in.
    std::vector<std::pair<FileStep, int>> faults{{FileStep::Copy, 1}, {FileStep::Copy, 2}};
    // Ten renames in all: one for the settings, one for the journal, four for the old files
    // stepping aside and four for the new ones moving in. With the two copies that makes twelve
    // failing saves.
    for (int n = 1; n <= 10; ++n) faults.emplace_back(FileStep::Rename, n);
    for (const auto& [step, nth] : faults) {
        SCOPED_TRACE(::testing::Message() << int(step) << "/" << nth);
        // The twelve failures hit the same project one after another, so each pass also relies on
        // the one before having left the folder and the pending change intact.
        failFileStepAt(step, nth);
        // What failed is named after text 17.
        f.prompts.expectStartingWith(PromptKind::MessageOk, "text17 ", mrOk);
        EXPECT_FALSE(SaveProject(ws));
        EXPECT_TRUE(ws.project.Modified);
        EXPECT_TRUE(folderContents(projectFolder()) == saved);
        EXPECT_TRUE(ws.files.store.actions().isOpen());
        // The fault is cleared in each pass so that it cannot reach the next one, nor the final
        // save, which has to succeed.
        clearFileFaults();
    }
    ASSERT_TRUE(SaveProject(ws));
    // The difference proves that there was a change to write, so the equalities in the loop did
    // not hold merely because nothing was new.
    EXPECT_FALSE(folderContents(projectFolder()) == saved);
}

TEST_F(ProjectFilesTest, SaveWhoseArchiveCannotBeMadeWritesNothing) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    const auto saved = folderContents(projectFolder());

    // An empty page table: there is nothing to pack.
    ws.files.store.table().close();
    // The table is closed around this write, so that the store takes up the emptied file when it
    // opens it again instead of going on with the old one.
    writeWholeFile(ws.folders.pageTablePath(), "");
    ws.files.store.table().open(ws.folders.pageTablePath());
    // The file was emptied directly, not by an editing command, so the project has to be marked as
    // changed by hand after the clean save above.
    ws.project.Modified = true;
    // Two messages are expected in this order: text 9 first, then the general save failure, here
    // without a cause or a path after it.
    f.prompts.expect(PromptKind::MessageOk, "text9", mrOk).expect(PromptKind::MessageOk, "text17", mrOk);
    EXPECT_FALSE(SaveProject(ws));
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_TRUE(folderContents(projectFolder()) == saved);
}

TEST_F(ProjectFilesTest, AClearPasswordOfAnOlderProjectIsSealedInEveryFileTheNextSaveWrites) {
    QTemporaryDir keys;
    const char* userConfig = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the text getenv pointed to. At the end the
    // old pointer is only tested for null, and the copy supplies the value.
    const std::string previous = userConfig ? userConfig : "";
    // Moves the user's configuration folder to a temporary one for this test, so that what is kept
    // there while sealing does not mix with the user's own files.
    setenv("XDG_CONFIG_HOME", keys.path().toLocal8Bit().constData(), 1);
    const std::string clear = "Cl3ar-Secret";
    buildProject();
    const std::string target = projectFolder() + "\\old.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    TextList older = readTextLines(projectFolder() + "\\old.ini");
    // Puts the password line back in the form an older project had, by writing plain text over the
    // line the save produced.
    older[ProjectLine::FtpPassword] = clear;
    writeTextLines(projectFolder() + "\\old.ini", older);
    restart();
    ASSERT_TRUE(OpenProject(ws, target));
    // Callers still get the readable password; only the stored form is sealed.
    EXPECT_EQ(FtpPassword(ws.settings), clear);
    // Sealed from the open on: no file of the work folder ever holds it in clear.
    EXPECT_TRUE(IsProtectedText(readTextLines(ProjectSettingsPath(ws.folders)).at(ProjectLine::FtpPassword)));
    for (const std::string& name : listFiles(ws.folders.workFolder()))
        EXPECT_EQ(readWholeFile(ws.folders.workFile(name)).find(clear), std::string::npos) << name;

    ASSERT_TRUE(SaveProject(ws));
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\copy.KTV"));
    EXPECT_EQ(FtpPassword(ws.settings), clear);
    // All three copies of the settings are checked: the project opened, the one saved under a new
    // name and the one in the work folder.
    for (const std::string& ini : {projectFolder() + "\\old.ini", projectFolder() + "\\copy.ini", ProjectSettingsPath(ws.folders)})
        EXPECT_TRUE(IsProtectedText(readTextLines(ini).at(ProjectLine::FtpPassword))) << ini;
    // The walk covers the whole program folder, not just the known settings files, so a readable
    // password left in a temporary or a set-aside file would be found too. Folders are skipped
    // because they have no bytes to read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.program.nativePath()))
        if (entry.is_regular_file()) {
            EXPECT_EQ(readWholeFile(toWindowsPath(entry.path())).find(clear), std::string::npos) << entry.path();
        }
    if (userConfig) setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProjectFilesTest, OpeningSetsThePreviousPagesAsideAtOnceAndNothingOfThemIsRead) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    // The open project has pages the opened one lacks, and a hidden file of the folder.
    addElements(9, {element(4, 1, "\\pics\\only9.jpg")});
    // A hidden file that belongs to no page, and so has to survive the change of project.
    writeWholeFile(ws.folders.workFile(".keep"), "kept");
    ASSERT_TRUE(OpenProject(ws, target));
    // The old folder's removal may still be running when OpenProject returns; without this wait
    // the listings below would race with it.
    waitForFolderRemovals();
    // Nothing of page 9 is left, while the hidden file is carried over. 2.ACT is absent because
    // page 2 has not been opened for editing yet.
    EXPECT_EQ(listFiles(ws.folders.workFolder()),
              (std::vector<std::string>{"$inip.ini", ".keep", "2.JOU", "4.ACT", "4.JOU", "MOTS.KTG", "PAGES.TAE"}));
    for (const auto& entry : std::filesystem::directory_iterator(f.program.nativePath()))
        EXPECT_EQ(entry.path().filename().string().find("base.~gone"), std::string::npos) << entry.path();

    // Stopped between the move aside and the new folder: the next start finds no project
    // in the work folder and clears what was set aside.
    std::filesystem::rename(toNativePath(ws.folders.workFolder()), f.program.nativePath() + "/base.~gone1");
    // The work folder does not exist at this point, having just been renamed, so the call must
    // create it as well as get rid of the folder left aside.
    ASSERT_TRUE(emptyFolderAtOnce(ws.folders.workFolder()));
    waitForFolderRemovals();
    EXPECT_EQ(listFiles(ws.folders.workFolder()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(f.program.nativePath() + "/base.~gone1"));
}

TEST_F(ProjectFilesTest, ProjectNamesReplaceTheExtensionWhateverItsLength) {
    struct Case {
        std::string file, stem;
    } cases[] = {
        {"C:\\p\\site.KTV", "C:\\p\\site"},
        {"C:\\p\\site.abc", "C:\\p\\site"},
        {"C:\\p\\site.ktvx", "C:\\p\\site"},
        {"C:\\p\\my.site.K", "C:\\p\\my.site"},
        {"C:\\p.d\\site", "C:\\p.d\\site"},
    };
    // Only what follows the last dot of the file name is dropped: "my.site.K" gives "my.site",
    // while the dot in the folder "p.d" is left alone.
    for (const auto& c : cases) EXPECT_EQ(ProjectStemOf(c.file), c.stem) << c.file;
    EXPECT_EQ(ProjectFileTarget("C:\\p\\proj"), "C:\\p\\proj.KTV");
    EXPECT_EQ(ProjectFileTarget("C:\\p\\proj.abc"), "C:\\p\\proj.abc");
    // An .ini name is extended rather than accepted, since the settings companion uses that
    // extension. "proj.ini" becomes "proj.ini.KTV", whose stem is "proj.ini", so its settings go
    // to "proj.ini.ini" and the two names cannot collide.
    EXPECT_EQ(ProjectFileTarget("C:\\p\\proj.ini"), "C:\\p\\proj.ini.KTV");

    buildProject();
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\proj"));
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\other.abcdef"));
    for (const char* file : {"proj.KTV", "proj.ini", "proj.KTB", "proj.KTG", "other.abcdef", "other.ini", "other.KTB", "other.KTG"})
        EXPECT_TRUE(fileExists(projectFolder() + "\\" + file)) << file;
    // After two saves the archive setting must follow the latest name, not the first one.
    EXPECT_EQ(ProjectSetting(ws.settings, ProjectLine::Archive), projectFolder() + "\\other.KTB");
}

TEST_F(ProjectFilesTest, SaveAsOverAnotherProjectLeavesNoneOfItsFiles) {
    // Another project with keywords sits where this one, without keywords, is saved.
    const std::string folder = projectFolder();
    for (const char* file : {"other.KTV", "other.ini", "other.KTB"}) writeWholeFile(folder + "\\" + file, "old");
    // The old keyword file is two whole records long, so it could pass for a real keyword list if
    // it stayed behind.
    writeWholeFile(folder + "\\other.KTG", std::string(KeywordRecord::Size * 2, 'o'));
    buildProject();
    // Without its keyword list this project has no .KTG to write, so nothing would overwrite the
    // other project's file; the save has to delete it.
    deleteFile(ws.folders.keywordListPath());

    f.prompts.expect(PromptKind::YesNoCancel, "text90", mrYes);
    ASSERT_TRUE(SaveProjectAs(ws, folder + "\\other.KTV"));
    EXPECT_FALSE(fileExists(folder + "\\other.KTG"));
    restart();
    ASSERT_TRUE(OpenProject(ws, folder + "\\other.KTV"));
    // Had the old .KTG survived, reopening would have brought the other project's keywords into
    // this one.
    EXPECT_FALSE(fileExists(ws.folders.keywordListPath()));
}

TEST_F(ProjectFilesTest, SaveAsAsksBeforeReplacingAnotherProjectsCompanions) {
    const std::string folder = projectFolder();
    // Only a companion exists, not other.abc itself. The question is still due, because both names
    // share the stem "other" and the save would replace other.ini.
    writeWholeFile(folder + "\\other.ini", "another project's settings");
    buildProject();
    f.prompts.expect(PromptKind::YesNoCancel, "text90", mrNo);
    EXPECT_FALSE(SaveProjectAs(ws, folder + "\\other.abc"));
    EXPECT_EQ(readWholeFile(folder + "\\other.ini"), "another project's settings");
    EXPECT_FALSE(fileExists(folder + "\\other.abc"));
    EXPECT_EQ(ws.project.FileName, "Untitled");
    EXPECT_TRUE(ws.project.Modified);
}

TEST_F(ProjectFilesTest, ProjectOfAnotherVersionIsRefusedWithoutTouchingTheOpenProject) {
    buildProject();
    const std::string mine = projectFolder() + "\\mine.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, mine));
    // The unsaved element is part of the work folder snapshot taken next, so a refused open that
    // reloaded the old project from disk would be noticed.
    addElements(4, {element(10, 5, "\\pics\\unsaved.jpg")}); // an unsaved change
    const auto work = folderContents(ws.folders.workFolder());
    const TextList programSettings = ws.settings.ProgramLines;

    const std::string other = projectFolder() + "\\old.KTV";
    copyFile(mine, other, false);
    copyFile(projectFolder() + "\\mine.KTB", projectFolder() + "\\old.KTB", false);
    // The version must match exactly: a trailing space, another number and an empty line are all
    // refused. The last entry is only a marker, for which the list is cut to five lines instead of
    // getting a value.
    for (const std::string version : {"3 ", "2", "", "<missing>"}) {
        TextList lines = readTextLines(projectFolder() + "\\mine.ini");
        if (version == "<missing>")
            lines.resize(5);
        else
            lines[ProjectLine::Version] = version;
        writeTextLines(projectFolder() + "\\old.ini", lines);
        f.prompts.expect(PromptKind::Plain, "text825", mrOk);
        EXPECT_FALSE(OpenProject(ws, other)) << version;
        EXPECT_TRUE(folderContents(ws.folders.workFolder()) == work) << version;
        EXPECT_EQ(ws.project.FileName, mine);
        EXPECT_EQ(ws.editor.CurrentPage, 4);
        EXPECT_TRUE(ws.project.Modified);
        EXPECT_TRUE(ws.files.store.actions().isOpen());
        // A refused project must not enter the recent projects or become the last one, both of
        // which are kept in these lines.
        EXPECT_EQ(ws.settings.ProgramLines, programSettings);
    }
}

TEST_F(ProjectFilesTest, ProjectWithoutItsSettingsFileIsRefused) {
    const std::string lonely = projectFolder() + "\\lonely.KTV";
    writeWholeFile(lonely, "");
    // The message names the settings file that is absent, not the project file the user picked.
    f.prompts.expect(PromptKind::MessageOk, shownPath(projectFolder() + "\\lonely.ini") + " text3", mrOk);
    EXPECT_FALSE(OpenProject(ws, lonely));
    EXPECT_EQ(ws.project.FileName, "Untitled");
}

TEST_F(ProjectFilesTest, ProjectWithAnEmptyPageTableOpensWithNoCurrentPage) {
    const std::string folder = projectFolder();
    writeWholeFile(folder + "\\empty.KTV", "");
    writeWholeFile(folder + "\\empty.KTB", "");
    // Borrows the program's own settings file, so the version check passes and the empty page
    // table is the only unusual thing about this project.
    writeWholeFile(folder + "\\empty.ini", readWholeFile(f.program.path("$ini.ini")));
    // A leftover cell makes the check below meaningful: with no page to load, the grid still has
    // to be cleared.
    ws.editor.Grid.setCell(3, 3, "left over");
    ASSERT_TRUE(OpenProject(ws, folder + "\\empty.KTV"));
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    EXPECT_TRUE(ws.editor.Grid.isEmpty(3, 3));
    EXPECT_TRUE(ws.files.RebuildList.empty());
}

TEST_F(ProjectFilesTest, MissingArchiveOpensThePagesWithoutElements) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    deleteFile(projectFolder() + "\\site.KTB");
    restart();
    // Opening goes on after two messages, the first naming the absent archive. The pages are still
    // known, and cell (1, 3), which holds bg.jpg after a complete open, stays empty.
    f.prompts.expect(PromptKind::MessageOk, shownPath(projectFolder() + "\\site.KTB") + " text3", mrOk)
        .expect(PromptKind::MessageOk, "text16", mrOk);
    ASSERT_TRUE(OpenProject(ws, target));
    EXPECT_EQ(ws.editor.CurrentPage, 4);
    EXPECT_TRUE(ws.editor.Grid.isEmpty(1, 3));
}

TEST_F(ProjectFilesTest, SavingAPartlyUnpackedProjectAsksBeforeReplacingItsArchive) {
    buildProject();
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    const std::string archive = readWholeFile(projectFolder() + "\\site.KTB");
    restart();
    // Page 4's two records are written into its play file, page 2's first one fails.
    failFileStepAt(FileStep::Write, 3);
    f.prompts.expect(PromptKind::MessageOk, "text16", mrOk);
    ASSERT_TRUE(OpenProject(ws, target));

    // The work folder now holds less than the archive, so saving would replace a good archive with
    // a poorer one. Hence the extra question, even though the project is saved under its own name.
    f.prompts.expect(PromptKind::YesNoCancel, "text16 text90", mrNo);
    EXPECT_FALSE(SaveProject(ws));
    EXPECT_TRUE(readWholeFile(projectFolder() + "\\site.KTB") == archive);

    // Saved elsewhere, the good archive is not replaced and the question is not needed.
    const std::string copy = projectFolder() + "\\copy.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, copy));
    EXPECT_TRUE(readWholeFile(projectFolder() + "\\site.KTB") == archive);
    // The project now belongs to the copy and its archive, which it wrote itself, so an ordinary
    // save asks nothing.
    ASSERT_TRUE(SaveProject(ws));

    restart();
    failFileStepAt(FileStep::Write, 3);
    // Both answers are queued ahead: the message is used up by the open, the question by the first
    // save. None is left for the second save.
    f.prompts.expect(PromptKind::MessageOk, "text16", mrOk).expect(PromptKind::YesNoCancel, "text16 text90", mrYes);
    ASSERT_TRUE(OpenProject(ws, target));
    ASSERT_TRUE(SaveProject(ws));
    ASSERT_TRUE(SaveProject(ws)); // once replaced, the archive is the project's own again
}

TEST(CommandLineProjectPath, JoinsTheArgumentsAndTakesAPathOfThisSystem) {
    QDir::setCurrent(QDir::tempPath());
    EXPECT_EQ(CommandLineProjectPath({}), "");
    // The arguments are joined with a space, which restores a path split at its blank, and the
    // first empty one ends the path, so "ignored" is dropped.
    EXPECT_EQ(CommandLineProjectPath({"C:\\My", "Projects\\site.KTV", "", "ignored"}), "C:\\My Projects\\site.KTV");
    const std::string native = QDir::currentPath().toStdString() + "/saved.KTV";
    // A relative name is completed with the current folder before it is turned into the Windows
    // form.
    EXPECT_EQ(CommandLineProjectPath({"saved.KTV"}), toWindowsPath(native));
}

// ---- the recent projects ----------------------------------------------------------------

TEST_F(ProjectFilesTest, RecentProjectsMoveToTheHead) {
    struct Case {
        TextList lines;
        std::string added;
        TextList expected;
    } cases[] = {
        {{"A", "B", "C", "D", "E"}, "F", {"F", "A", "B", "C", "D"}},
        {{"A", "$", "C", "D", "E"}, "F", {"F", "A", "C", "C", "D"}},
        {{"A", "B", "C", "D", "E"}, "D", {"D", "A", "B", "C", "E"}},
        {{"A", "B", "C", "D", "E"}, "E", {"E", "A", "B", "C", "D"}},
        {{"A", "B", "C", "D", "E"}, "A", {"A", "B", "C", "D", "E"}},
        {{"$", "$", "$", "$", "$"}, "A", {"A", "$", "$", "$", "$"}},
        {{"A", "B", "C", "D", "E"}, "a", {"a", "A", "B", "C", "D"}}, // matched with case
    };
    // The expected lists follow from moving entries down from the end. Adding D to A B C D E
    // shifts only the slots up to D's old place, giving D A B C E. An empty slot "$" is not moved
    // down: with A $ C D E the third slot keeps C while the fourth also receives it, giving F A C
    // C D.
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) SetProgramSetting(ws.settings, kFirstRecentProjectLine + i, c.lines[i]);
        AddRecentProject(ws.settings, c.added);
        TextList got(ws.settings.ProgramLines.begin() + kFirstRecentProjectLine,
                     ws.settings.ProgramLines.begin() + kFirstRecentProjectLine + 5);
        EXPECT_EQ(got, c.expected) << c.added;
        EXPECT_EQ(ProgramSetting(ws.settings, kLastProjectLine), c.added);
    }
}

TEST_F(ProjectFilesTest, RecentCaptionsShowTheSetLinesAndKeepTheOthers) {
    // The third slot is not set, so its caption is this language text as it stands.
    f.setLangText(729, "3-");
    SetProgramSetting(ws.settings, 6, "C:\\a.KTV");
    ProjectFiles files(ws);
    EXPECT_EQ(files.recentCaptions()[0], "1- /a.KTV"); // shown in the system's form
    EXPECT_EQ(files.recentCaptions()[2], "3-");
    EXPECT_EQ(files.caption(), "Stelvane");
}

TEST_F(ProjectFilesTest, RecentItemWhoseFileIsGoneIsDroppedAndTheOpenDialogOffered) {
    buildProject();
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\site.KTV"));
    SetProgramSetting(ws.settings, 7, projectFolder() + "\\gone.KTV");
    ProjectFiles files(ws);
    // An empty path stands for a chooser that was cancelled, so after the message nothing is
    // opened.
    f.prompts.expect(PromptKind::MessageOk, "text77", mrOk).expectPath(PromptKind::OpenFile, "");
    files.RecentProjectCommand(2);
    EXPECT_EQ(ProgramSetting(ws.settings, 7), "$");
    EXPECT_EQ(files.recentCaptions()[1], "2-");
    EXPECT_EQ(ws.project.FileName, projectFolder() + "\\site.KTV"); // nothing else opened
}

TEST_F(ProjectFilesTest, UntitledProjectSavedWhileChoosingARecentOneComesFirstAndTheChosenOneIsLast) {
    buildProject();
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\p.KTV"));
    const std::string p = ws.project.FileName;
    // A fresh untitled project with a change.
    restart();
    ProjectFiles files(ws);
    // The hook must be set before NewProject(), which relies on it for the first page; without a
    // page there would be nothing to save later.
    files.hooks.newPageCommand = [&] {
        f.makePageTable({{1, "one"}});
        addElements(1, {element(4, 1, "\\pics\\x.jpg")});
    };
    files.NewProject();
    ws.project.Modified = true;
    SetProgramSetting(ws.settings, kFirstRecentProjectLine, p);

    // The save dialog answers with a bare name, so the file comes out as x.KTV.
    f.prompts.expect(PromptKind::YesNoCancel, "text92", mrYes).expectPath(PromptKind::SaveFile, projectFolder() + "\\x");
    files.RecentProjectCommand(1);
    EXPECT_EQ(ws.project.FileName, p);
    EXPECT_EQ(ProgramSetting(ws.settings, 6), projectFolder() + "\\x.KTV");
    EXPECT_EQ(ProgramSetting(ws.settings, 7), p);
    EXPECT_EQ(ProgramSetting(ws.settings, kLastProjectLine), p);
    EXPECT_EQ(files.recentCaptions()[0], "1- " + shownPath(projectFolder() + "\\x.KTV"));
    EXPECT_TRUE(fileExists(projectFolder() + "\\x.KTB"));
}

TEST_F(ProjectFilesTest, CancellingTheSaveQuestionOfARecentItemChangesNothing) {
    buildProject();
    const auto work = folderContents(ws.folders.workFolder());
    SetProgramSetting(ws.settings, 6, "C:\\elsewhere.KTV");
    ProjectFiles files(ws);
    // Only the save question is expected, so cancelling has to stop the command before the chosen
    // file is looked at.
    f.prompts.expect(PromptKind::YesNoCancel, "text92", mrCancel);
    files.RecentProjectCommand(1);
    EXPECT_TRUE(folderContents(ws.folders.workFolder()) == work);
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.editor.CurrentPage, 4);
}

TEST_F(ProjectFilesTest, CancellingTheAskedForSaveKeepsTheUntitledProject) {
    buildProject();
    ProjectFiles files(ws);
    int settingsShown = 0, pagesMade = 0;
    files.hooks.showProjectSettings = [&] { ++settingsShown; };
    files.hooks.newPageCommand = [&] { ++pagesMade; };
    const auto before = folderContents(ws.folders.workFolder());
    const int page = ws.editor.CurrentPage;
    // Answering yes and then cancelling the chooser must count as a cancel of the whole command,
    // or the unsaved pages would be thrown away.
    f.prompts.expect(PromptKind::YesNoCancel, "text92", mrYes).expectPath(PromptKind::SaveFile, "");
    files.NewCommand();
    EXPECT_EQ(settingsShown, 0);
    EXPECT_EQ(pagesMade, 0);
    EXPECT_EQ(ws.editor.CurrentPage, page);
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(folderContents(ws.folders.workFolder()), before);
}

TEST_F(ProjectFilesTest, SaveTargetsInTheWorkFolderAreRefusedTwiceThenTheCommandStops) {
    buildProject();
    ProjectFiles files(ws);
    // Two rounds of chooser and refusal are scripted and no third: the command gives up after the
    // second refusal instead of asking for ever.
    f.prompts.expectPath(PromptKind::SaveFile, ws.folders.workFile("a.KTV"))
        .expect(PromptKind::MessageOk, "text464", mrOk)
        .expectPath(PromptKind::SaveFile, ws.folders.workFile("b.KTV"))
        .expect(PromptKind::MessageOk, "text464", mrOk);
    files.SaveAsCommand();
    EXPECT_EQ(ws.project.FileName, "Untitled");
    EXPECT_TRUE(ws.project.Modified);
}

TEST_F(ProjectFilesTest, SavingNeedsACurrentPage) {
    ProjectFiles files(ws);
    // No project is built here, so there is no current page. Both commands must stop at this
    // message without showing a chooser.
    f.prompts.expect(PromptKind::MessageOk, "text60", mrOk).expect(PromptKind::MessageOk, "text60", mrOk);
    files.SaveCommand();
    files.SaveAsCommand();
}

TEST_F(ProjectFilesTest, OpenCommandRefusesACdRomAndStartsANewProjectWhenNothingWasEverOpened) {
    // Maps D: onto the project folder and marks it as a CD-ROM, so the refusal depends on the kind
    // of drive and not on whether the folder can be written.
    setDriveTable(DriveTable::parse("C=/;D=" + toNativePath(projectFolder()).string() + ":cdrom"));
    ProjectFiles files(ws);
    int pagesMade = 0;
    files.hooks.newPageCommand = [&] { ++pagesMade; };
    f.prompts.expectPath(PromptKind::OpenFile, "D:\\site.KTV").expect(PromptKind::MessageOk, "text448", mrOk);
    files.OpenCommand();
    // A refused file is not the same as a cancelled chooser: only the latter, below, starts a new
    // project when none was opened before.
    EXPECT_EQ(pagesMade, 0);
    f.prompts.expectPath(PromptKind::OpenFile, "");
    files.OpenCommand();
    EXPECT_EQ(pagesMade, 1);
    // The drive table is shared by the whole process, so the plain mapping is put back for the
    // tests that follow.
    setDriveTable(DriveTable::parse("C=/"));
}

// The project choosers (File > Open, Save As, also after New) start in the open project's
// folder, else in the folder of the project last opened or saved, else at home; they offer
// the project files by name, in both cases.
TEST_F(ProjectFilesTest, TheProjectChoosersStartWhereTheLastProjectIs) {
    ProjectFiles files(ws);
    // Reads the starting folder from the most recent prompt, so it must be called right after the
    // command under test.
    const auto started = [&] { return f.prompts.shown().back().request.initialPath; };
    f.prompts.expectPath(PromptKind::OpenFile, "");
    files.hooks.newPageCommand = [] {}; // a first Open cancelled starts a new project
    files.OpenCommand();
    EXPECT_EQ(started(), toWindowsPath(std::filesystem::path(std::getenv("HOME"))));
    EXPECT_EQ(f.prompts.shown().back().request.filter, ProjectFileFilter(ws.language));

    buildProject();
    const std::string saved = projectFolder() + "\\tour.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, saved));
    // The untitled project has no folder of its own, which makes the choosers fall back on the
    // last project's folder.
    StartUntitledProject(ws);
    buildProject();
    f.prompts.expectPath(PromptKind::SaveFile, "");
    files.SaveAsCommand();
    EXPECT_EQ(started(), projectFolder()) << "Save As after New";
    // A built project counts as changed, and Open would then ask about saving first; clearing the
    // flag leads straight to the chooser.
    ws.project.Modified = false;
    f.prompts.expectPath(PromptKind::OpenFile, "");
    files.OpenCommand();
    EXPECT_EQ(started(), projectFolder()) << "Open after New";

    // The last project's folder gone: home again.
    SetProgramSetting(ws.settings, kLastProjectLine, f.program.path("gone\\tour.KTV"));
    f.prompts.expectPath(PromptKind::SaveFile, "");
    files.SaveAsCommand();
    EXPECT_EQ(started(), toWindowsPath(std::filesystem::path(std::getenv("HOME"))));
}

} // namespace
} // namespace stelvane::testing
