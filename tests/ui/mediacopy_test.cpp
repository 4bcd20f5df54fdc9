// The project file list and the copy tool over one project whose pages share media, miss
// one and name two different sounds by the same file name.
#include "generator/driver.h"
#include "workspace/workspace.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/mediafiles.h"
#include "support/pagetable_fixture.h"
#include "ui/mediacopydialog.h"
#include "ui/projectfilelistdialog.h"
#include "workspace/editing/mediacopy.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/projectfilelist.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <QTemporaryDir>
#include <set>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace stelvane::testing {
namespace {

// Builds a small project on disk and checks how its media are listed, copied and then used to make
// pages. The constructor writes the media and the play files of pages 1 and 2, and the tests start
// from that state, queuing each notice they expect before the call that raises it. The listing
// tests compare whole lists, including blank lines and page headings. The copy tests compare files
// on disk with the paths read back from the play files, since a copy has to change both together.
struct ProjectMedia : PageTableFixture {
    ProjectMedia() {
        // Supplies the drive that stored() cuts off, so a content such as "\nowhere\lost.jpg" is
        // looked up under C:.
        ws.folders.CurrentMediaRoot = "C:";
        ws.project.Folder = program.folder();
        ws.project.FileName = program.path("voyage.KTV");
        makePageTable({{1, "Un"}, {2, "Deux"}, {3, "Trois"}});
        createFolders(program.path("media"));
        createFolders(program.path("other"));
        // Each file holds its own relative name, so the two files called s.wav can be told apart
        // by their bytes after a copy.
        for (const char* name : {"media\\bg.jpg", "media\\a.jpg", "media\\h.jpg", "media\\s.wav",
                                 "media\\v.avi", "media\\t.rtf", "other\\s.wav"})
            program.writeFile(name, std::string("bytes of ") + name);
        ElementRecord bg = element(3, 1, stored("media\\bg.jpg"));
        // Row 5 shares a.jpg with row 6 and with page 2, and it carries a second picture for
        // hovering. The full list therefore names a.jpg three times and the distinct list once.
        ElementRecord hovered = element(5, 1, stored("media\\a.jpg"));
        hovered.HoverPicture = stored("media\\h.jpg");
        ElementRecord zone = element(50, 2, "zone");
        zone.ActionKind = "T284", zone.ActionParam1 = "C:\\doc\\x.pdf";
        page1 = {bg,
                 hovered,
                 element(6, 1, stored("media\\a.jpg")),
                 element(1, 2, stored("media\\s.wav")),
                 element(2, 2, stored("media\\v.avi")),
                 element(30, 2, "hello"),
                 element(61, 2, stored("media\\t.rtf")),
                 zone,
                 element(7, 3, "\\nowhere\\lost.jpg"),
                 element(8, 3, "C:\\abs\\pic.jpg")};
        // The sound has the lower row but is given last. It is read back first, so index 0 of page
        // 2's play file is the sound and index 1 the picture.
        page2 = {element(4, 1, stored("media\\a.jpg")), element(1, 1, stored("other\\s.wav"))};
        // Each page must be opened before its play file is written. Page 1 goes last so that it
        // stays the open page, which the grid check after the copy relies on.
        openPageWith(2, page2);
        WritePlayFile(ws, 2);
        openPageWith(1, page1);
        WritePlayFile(ws, 1);
        // Page 3 is live but has no play file.
    }
    // Element contents carry no drive: the first two characters, "C:", are dropped from the full
    // path. found() keeps them, because lists and notices show full paths.
    std::string stored(const std::string& relative) { return program.path(relative).substr(2); }
    std::string found(const std::string& relative) { return program.path(relative); }
    // Queues the notice for row 7's missing picture. One is needed for each listing or copy run,
    // so tests that run twice call this twice.
    void expectLost() {
        prompts.expect(PromptKind::MessageOk, "T2 " + shownPath("\\nowhere\\lost.jpg") + " T3", mrOk);
    }
    std::vector<ElementRecord> page1, page2;
};

TEST_F(ProjectMedia, TheFullListHeadsEachPageAndTheDistinctListNamesEachFileOnce) {
    expectLost();
    const TextList all = ListProjectFiles(ws, FileListKind::All);
    const std::string stem = program.path("voyage");
    const TextList project{ws.project.FileName, stem + ".ktb", stem + ".ini", " "};
    TextList expected = project;
    // Files come in the order of the elements' second number, then row, not in the order of page1:
    // x.pdf on row 50 precedes t.rtf on row 61. Row 5's hover picture follows its own picture.
    // Page 3 gets no heading.
    expected.insert(expected.end(),
                    {" ", "--------T971    Un --------", found("media\\bg.jpg"),
                     found("media\\a.jpg"), found("media\\h.jpg"), found("media\\a.jpg"),
                     found("media\\s.wav"), found("media\\v.avi"), "C:\\doc\\x.pdf",
                     found("media\\t.rtf"), " ", "--------T972    Deux --------",
                     found("other\\s.wav"), found("media\\a.jpg")});
    EXPECT_EQ(all, expected);

    program.writeFile("voyage.ktg", "");
    expectLost();
    const TextList distinct = ListProjectFiles(ws, FileListKind::Distinct);
    expected = project;
    // The .ktg file is listed only once it exists. Index 3 puts it after the .ini entry and before
    // the blank line.
    expected.insert(expected.begin() + 3, stem + ".ktg");
    // Page headings are gone but the blank line before each page stays. Page 2 keeps only its
    // sound, as a.jpg was already named under page 1.
    expected.insert(expected.end(),
                    {" ", found("media\\bg.jpg"), found("media\\a.jpg"), found("media\\h.jpg"),
                     found("media\\s.wav"), found("media\\v.avi"), "C:\\doc\\x.pdf",
                     found("media\\t.rtf"), " ", found("other\\s.wav")});
    EXPECT_EQ(distinct, expected);
}

TEST_F(ProjectMedia, TheCopyToolCopiesEveryFileAndReportsWhatItCouldNot) {
    // The pages are made again once the files are copied: the video is a real one that
    // browsers play as it is (WebM under its AVI name), so the run tells of the lost files
    // only and makes no copy of it for browsers.
    ASSERT_TRUE(MakeTestVideo(program.nativePath("media\\v.avi"), 32, 24, 2, {-1, false, ".webm"}))
        << "gst-launch-1.0 could not make the test video (scripts/install-deps.sh --tests)";
    // Read before the copy, as the generated video has replaced the short text the fixture wrote
    // there.
    const std::string video = readWholeFile(found("media\\v.avi"));
    MediaCopyDialog tool(ws);
    tool.proposeTargetFolder();
    EXPECT_EQ(tool.picturesFolderEdit->text(), "T507");
    // The target typed as the system names it.
    tool.targetFolderEdit->setText(QString::fromStdString(program.nativePath("copies")));
    tool.picturesFolderEdit->setText("pictures");
    tool.soundsFolderEdit->setText("sounds");
    tool.videosFolderEdit->setText("videos");
    expectLost();
    // Pictures get a subfolder per page, but sounds from all pages share one folder. Page 2's
    // s.wav therefore meets the name already taken by page 1's and is the one file reported as not
    // copied.
    prompts.expect(PromptKind::MessageOk, FilesNotCopiedNotice(ws.language, {found("other\\s.wav")}), mrOk);
    tool.copyButton->click();

    const std::string target = program.path("copies");
    for (const char* copy : {"pictures\\1\\bg.jpg", "pictures\\1\\a.jpg", "pictures\\1\\h.jpg",
                             "sounds\\s.wav", "videos\\v.avi", "pictures\\2\\a.jpg"})
        EXPECT_TRUE(fileExists(target + "\\" + copy)) << copy;
    EXPECT_EQ(readWholeFile(target + "\\sounds\\s.wav"), "bytes of media\\s.wav")
        << "the first sound stays";
    EXPECT_EQ(readWholeFile(target + "\\videos\\v.avi"), video);

    const auto pageOne = readElements(ws.folders.playFilePath(1));
    EXPECT_EQ(readElements(ws.folders.actionFilePath(1)), pageOne) << "the action file follows";
    ASSERT_EQ(pageOne.size(), page1.size());
    // The copy stores its new paths as the fixture does, without the drive, hence the same cut of
    // two characters.
    auto copied = [&](const std::string& relative) { return (target + "\\" + relative).substr(2); };
    // Keyed by row because the file's order differs from that of page1. The rows of page 1 are
    // distinct, so no entry overwrites another.
    std::map<int, std::string> contentOf;
    for (const ElementRecord& r : pageOne)
        contentOf[r.Row] = r.Content;
    EXPECT_EQ(contentOf[3], copied("pictures\\1\\bg.jpg"));
    EXPECT_EQ(contentOf[5], copied("pictures\\1\\a.jpg"));
    EXPECT_EQ(contentOf[6], copied("pictures\\1\\a.jpg"));
    EXPECT_EQ(contentOf[1], copied("sounds\\s.wav"));
    EXPECT_EQ(contentOf[2], copied("videos\\v.avi"));
    // Plain text, the .rtf file, the zone and the two pictures without a source keep their
    // contents. A row lost from the file would give an empty string here and fail the comparison.
    for (const int row : {30, 61, 50, 7, 8}) {
        const auto was = std::find_if(page1.begin(), page1.end(),
                                      [&](const ElementRecord& r) { return r.Row == row; });
        EXPECT_EQ(contentOf[row], was->Content) << "row " << row << " is left alone";
    }
    for (const ElementRecord& r : pageOne) {
        if (r.Row == 5) {
            EXPECT_EQ(r.HoverPicture, copied("pictures\\1\\h.jpg"));
        }
    }

    const auto pageTwo = readElements(ws.folders.playFilePath(2));
    ASSERT_EQ(pageTwo.size(), 2u);
    EXPECT_EQ(pageTwo[0].Content, page2[1].Content)
        << "the sound that was not copied keeps its path";
    EXPECT_EQ(pageTwo[1].Content, copied("pictures\\2\\a.jpg"));
    EXPECT_TRUE(ws.project.Modified);
    // Page 3 is queued for rebuilding too, although it has no play file and no media.
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1, 2, 3}));
    // The open page's grid must still show the file name alone, not the new path.
    EXPECT_EQ(ws.editor.Grid.cell(1, 5), "a.jpg");

    // The project now plays from the copies alone.
    for (const char* name :
         {"media\\bg.jpg", "media\\a.jpg", "media\\h.jpg", "media\\s.wav", "media\\v.avi"})
        deleteFile(program.path(name));
    GeneratorLists lists;
    NoProgress progress;
    createFolders(program.path("preview"));
    createFolders(program.path("generator"));
    writeWholeFile(program.path("generator\\zato.js"),
                   readWholeFile(toWindowsPath(std::filesystem::path(resourcesFolder()) /
                                               "generator" / "zato.js")));
    // Narrows the run to page 1, so page 2, whose sound still lies outside the copies, plays no
    // part in the check.
    ws.files.RebuildList = {1};
    // Only the two pictures that were never copied are missing, told together once the
    // pages are made, each with its element (the fixture's text 1252 names them).
    prompts.expect(PromptKind::MessageOk,
                   "T43 " + shownPath("\\nowhere\\lost.jpg") + " T44\n    T1252\nT43 " +
                       shownPath("C:\\abs\\pic.jpg") + " T44\n    T1252",
                   mrOk);
    GenerateProjectPages(ws, program.path("preview"), progress, GenerationMode::PreviewByNumber, lists);
    const std::string html = readWholeFile(program.path("preview\\1.html"));
    for (const char* name :
         {"copies/pictures/1/a.jpg", "copies/sounds/s.wav", "copies/videos/v.avi"})
        EXPECT_NE(html.find(name), std::string::npos) << name;
}

// The files under a folder, as paths relative to it.
std::set<std::string> filesUnder(const std::filesystem::path& folder) {
    std::set<std::string> files;
    // The iterator yields folders as well as files, so even an empty folder made in the wrong
    // place shows up in the set.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

TEST_F(ProjectMedia, TheProposedTargetLiesBesideTheProjectAndATypedOneMayBeAnyNewFolder) {
    MediaCopyDialog tool(ws);
    tool.proposeTargetFolder();
    // The proposed name is MEDIA followed by the project's file name in capitals without its
    // extension: voyage.KTV gives MEDIAVOYAGE, inside the project folder.
    EXPECT_EQ(toCp1252(tool.targetFolderEdit->text()), shownPath(program.path("MEDIAVOYAGE")));
    const std::filesystem::path project = program.nativePath();
    const std::set<std::string> before = filesUnder(project);
    expectLost();
    prompts.expect(PromptKind::MessageOk, FilesNotCopiedNotice(ws.language, {found("other\\s.wav")}), mrOk);
    tool.copyButton->click();
    EXPECT_TRUE(fileExists(program.path("MEDIAVOYAGE\\T507\\1\\bg.jpg")));
    EXPECT_EQ(readElements(ws.folders.playFilePath(2))[1].Content,
              program.path("MEDIAVOYAGE\\T507\\2\\a.jpg").substr(2));
    // Catches a target whose drive was dropped and which was then created at the root of the file
    // system.
    EXPECT_FALSE(std::filesystem::exists("/MEDIAVOYAGE"));
    for (const std::string& file : filesUnder(project))
        if (!before.count(file)) {
            EXPECT_TRUE(file.starts_with("MEDIAVOYAGE") || file.starts_with("base"))
                << file << " was written outside the target";
        }

    // A folder elsewhere whose parents do not exist yet, typed in the system's form.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::filesystem::path target =
        std::filesystem::path(elsewhere.path().toStdString()) / "medias" / "visite";
    tool.targetFolderEdit->setText(QString::fromStdString(target.string()));
    expectLost();
    // The same sound is refused again: page 2 still points at other\s.wav after the first run, and
    // the name is again taken by page 1's sound.
    prompts.expect(PromptKind::MessageOk, FilesNotCopiedNotice(ws.language, {found("other\\s.wav")}), mrOk);
    // Taken after the first copy, so MEDIAVOYAGE already counts as known and anything new inside
    // it would fail the last check.
    const std::set<std::string> beforeSecond = filesUnder(project);
    tool.copyButton->click();
    EXPECT_TRUE(std::filesystem::exists(target / "T508" / "s.wav"));
    // Index 3 is the sound on row 1, which follows the pictures on rows 3, 5 and 6. The subfolder
    // is still the proposed T508, as only the target was retyped.
    EXPECT_EQ(readElements(ws.folders.playFilePath(1))[3].Content,
              toWindowsPath(target / "T508" / "s.wav").substr(2));
    for (const std::string& file : filesUnder(elsewhere.path().toStdString()))
        EXPECT_TRUE(file.starts_with("medias")) << file;
    for (const std::string& file : filesUnder(project))
        if (!beforeSecond.count(file)) {
            EXPECT_TRUE(file.starts_with("base")) << file << " was written outside the target";
        }
}

TEST_F(ProjectMedia, ATargetWithoutDriveOrThatCannotBeMadeCopiesNothing) {
    ws.project.Modified = false;
    const std::string before = readWholeFile(ws.folders.playFilePath(1));
    program.writeFile("blocked", "a file where the folder should go");
    // The first target has no drive; the second has one but names an existing plain file, so no
    // folder can be made there. Only the target notice is expected, not the one for the lost
    // picture.
    for (const std::string& target : {std::string("copies"), program.path("blocked")}) {
        prompts.expect(PromptKind::MessageOk, CopyTargetNotice(ws.language, target), mrOk);
        EXPECT_FALSE(CopyProjectMedia(ws, CopyFoldersOf(target, "p", "s", "v")).ran);
    }
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(1)), before);
    EXPECT_FALSE(ws.project.Modified);
}

TEST_F(ProjectMedia, TheListDialogShowsTheDistinctListAndOpensTheCopyTool) {
    ws.project.Modified = false;
    expectLost();
    ProjectFileListDialog dialog(ws);
    dialog.listFiles();
    EXPECT_EQ(dialog.listKindCombo->currentIndex(), 1);
    // Four project lines, a blank and seven files for page 1, a blank and one file for page 2 make
    // 14. The full list would have 18.
    EXPECT_EQ(dialog.fileList->count(), 14);
    EXPECT_TRUE(dialog.copyMediaButton->isEnabled());
    prompts.expectModal([](QDialog& tool) {
        EXPECT_EQ(tool.objectName(), "MediaCopyDialog");
        return int(mrCancel);
    });
    // The lost picture is reported again for this click, even though the tool is cancelled and
    // copies nothing.
    expectLost();
    dialog.copyMediaButton->click();

    ws.project.FileName = "T91";
    prompts.expect(PromptKind::MessageOk, "T61", mrOk);
    dialog.listFiles();
    // The 14 lines listed before must be cleared, not left standing beside the notice.
    EXPECT_EQ(dialog.fileList->count(), 0);
    EXPECT_FALSE(dialog.copyMediaButton->isEnabled());
}

} // namespace
} // namespace stelvane::testing
