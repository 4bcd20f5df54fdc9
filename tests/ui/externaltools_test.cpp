/*
 * Checks how external programs are started with a media file, from the grid's current cell
 * (RunExternalTool) or from a dialog that holds the path itself (RunDialogTool). Each test scripts
 * the expected prompts first, since the call runs through them before it returns, then reads the
 * arguments of the last prompt shown. Programs sit on drive C: and media files on D:, so a found
 * file can be told by its drive.
 */
#include "platform/paths.h"
#include "workspace/workspace.h"
#include "support/fixtures.h"
#include "ui/externaltools.h"
#include "workspace/storage/mediaroots.h"
#include "ui/programsettingsdialog.h"
#include "workspace/storage/programsettings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// A media drive D: holding the stored files of the cells.
struct ToolFixture : WorkspaceFixture {
    QTemporaryDir media;
    ToolFixture() {
        // D: is the temporary folder and C: the root of the file system. The current media root
        // starts at C:, so finding a file on D: has to move it.
        setDriveTable(DriveTable::parse("C=/;D=" + media.path().toStdString() + ":removable"));
        LoadProgramSettings(ws);
        ws.folders.CurrentMediaRoot = "C:";
        ws.folders.DriveRoots = {"C:", "D:", "", ""};
    }
    // The drive table is set outside the fixture and would outlive it: D: is taken out before its
    // temporary folder is removed.
    ~ToolFixture() { setDriveTable(DriveTable::parse("C=/")); }

    // Creates an empty file, with its folders, for the lookup to find. The path uses forward
    // slashes and no drive, while the stored form passed to the lookup uses backslashes.
    void put(const std::string& relative) {
        const QString file = media.path() + "/" + QString::fromStdString(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile(file).open(QIODevice::WriteOnly);
    }
    // Makes a cell current and gives it a label. The label is not the path: that comes from the
    // lookup handed to the tool.
    void select(int column, int row, const std::string& label) {
        ws.editor.CurrentColumn = column;
        ws.editor.CurrentRow = row;
        ws.editor.Grid.setCell(column, row, label);
    }
    // The grid's file lookup: the stored path of the cell found through the media roots.
    std::function<std::string()> lookup(const std::string& stored) {
        return [this, stored] { return LocateMediaFile(ws.folders, stored); };
    }
};

} // namespace

// Blanks, quotes, `$(...)`, `&` and `;` stand in both the file name and the program path. The
// program must be named unchanged in the prompt and the file must arrive as a single list element,
// neither quoted nor split.
TEST(ExternalTools, TheCellFileIsOneArgumentWhateverBlanksAndShellCharactersItHolds) {
    ToolFixture f;
    const std::string stored = "\\mes images\\photo $(rm -rf ~) & 'vacances'; \"x\".jpg";
    f.put("mes images/photo $(rm -rf ~) & 'vacances'; \"x\".jpg");
    f.ws.settings.ProgramLines[kImageEditorLine] = "C:\\opt\\Dessin & Co\\bin\\paint;run.exe";
    f.select(4, 7, "photo.jpg");

    f.prompts.expect(PromptKind::StartProgram, "C:\\opt\\Dessin & Co\\bin\\paint;run.exe", 1);
    EXPECT_TRUE(RunExternalTool(f.ws, ExternalTool::ImageEditor, f.lookup(stored)));
    EXPECT_EQ(f.prompts.shown().back().arguments, std::vector<std::string>{"D:" + stored});
    // The lookup found the file on the second root, so the current root moved from C: to D:.
    EXPECT_EQ(f.ws.folders.CurrentMediaRoot, "D:");
}

// The table tests the rows at the edges: the image editor takes a file at rows 3 and 29 but not at
// 1 or 30, the text editor at 61 but not at 60. The scanner and the video editor take none even
// from a filled cell, and an empty cell gives none at row 7, which lies within the image editor's
// range.
TEST(ExternalTools, EachToolTakesOnlyTheFilesOfItsRows) {
    const struct {
        ExternalTool tool;
        int row;
        bool withCell;
        bool takesFile;
    } cases[] = {
        {ExternalTool::ImageEditor, 3, true, true},   {ExternalTool::ImageEditor, 29, true, true},
        {ExternalTool::ImageEditor, 1, true, false},  {ExternalTool::ImageEditor, 30, true, false},
        {ExternalTool::ImageEditor, 7, false, false}, {ExternalTool::VideoViewer, 2, true, true},
        {ExternalTool::VideoViewer, 3, true, false},  {ExternalTool::SoundRecorder, 1, true, true},
        {ExternalTool::TextEditor, 61, true, true},   {ExternalTool::TextEditor, 60, true, false},
        {ExternalTool::Scanner, 7, true, false},      {ExternalTool::VideoEditor, 2, true, false},
    };
    for (const auto& c : cases) {
        ToolFixture f;
        f.put("media/file.dat");
        f.ws.settings.ProgramLines[ExternalToolLine(c.tool)] = "C:\\usr\\bin\\tool";
        // Set for the cases without a cell too, so that the tool then meets an empty current cell
        // at that row.
        f.ws.editor.CurrentRow = c.row;
        f.ws.editor.CurrentColumn = 2;
        if (c.withCell) f.select(2, c.row, "file.dat");
        bool looked = false;
        auto lookup = [&] {
            // Records the call itself, because a missing argument could also come from a lookup
            // that ran and found nothing.
            looked = true;
            return LocateMediaFile(f.ws.folders, "\\media\\file.dat");
        };
        f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\tool", 1);
        RunExternalTool(f.ws, c.tool, lookup);
        const auto expected = c.takesFile ? std::vector<std::string>{"D:\\media\\file.dat"}
                                          : std::vector<std::string>{};
        EXPECT_EQ(f.prompts.shown().back().arguments, expected) << "row " << c.row;
        // A cell of another kind is not looked up, so the current root does not move.
        EXPECT_EQ(looked, c.takesFile) << "row " << c.row;
    }
}

// The file is never created, so the lookup finds nothing; the tool must still start, with an empty
// argument list.
TEST(ExternalTools, ACellWhoseFileIsNotFoundStartsTheToolAlone) {
    ToolFixture f;
    f.ws.settings.ProgramLines[kSoundRecorderLine] = "C:\\usr\\bin\\rec";
    f.select(3, 1, "gone.wav");
    f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\rec", 1);
    RunExternalTool(f.ws, ExternalTool::SoundRecorder, f.lookup("\\sons\\gone.wav"));
    EXPECT_TRUE(f.prompts.shown().back().arguments.empty());
}

TEST(ExternalTools, AToolNotSetOpensTheSettingsFirst) {
    // Picking the program in the dialog starts the four tools with an argument; the
    // scanner and the video editor wait for the next command.
    const struct {
        ExternalTool tool;
        const char* picker;
        bool starts;
    } cases[] = {
        {ExternalTool::ImageEditor, "chooseImageEditorButton", true},
        {ExternalTool::Scanner, "chooseScannerButton", false},
        {ExternalTool::SoundRecorder, "chooseSoundRecorderButton", true},
        {ExternalTool::VideoViewer, "chooseVideoViewerButton", true},
        {ExternalTool::VideoEditor, "chooseVideoEditorButton", false},
        {ExternalTool::TextEditor, "chooseTextEditorButton", true},
    };
    for (const auto& c : cases) {
        ToolFixture f;
        // This handler runs inside RunExternalTool, while the settings dialog is open. Clicking
        // the picker raises the file prompt, which is answered by the path scripted below, and OK
        // then keeps the choice.
        f.prompts.expectModal([&](QDialog& form) {
            EXPECT_EQ(form.objectName(), "ProgramSettingsDialog");
            EXPECT_EQ(form.focusWidget(), form.findChild<QPushButton*>(c.picker)) << "at the tool's line";
            form.findChild<QPushButton*>(c.picker)->click();
            form.findChild<QPushButton*>("okButton")->click();
            return form.result();
        });
        f.prompts.expectPath(PromptKind::OpenFile, "C:\\usr\\bin\\picked tool");
        // Scripted only for the tools that start at once. For the scanner and the video editor the
        // call returns false, yet the picked program is stored all the same.
        if (c.starts) f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\picked tool", 1);
        EXPECT_EQ(RunExternalTool(f.ws, c.tool, {}), c.starts) << c.picker;
        EXPECT_EQ(ProgramSetting(f.ws.settings, ExternalToolLine(c.tool)), "C:\\usr\\bin\\picked tool");
    }
}

TEST(ExternalTools, ClosingTheSettingsWithoutAPickStartsNothing) {
    ToolFixture f;
    // The dialog answers mrNone without setting a program, so the line stays unset and the call
    // reports false.
    f.prompts.expect(PromptKind::RunModal, "ProgramSettingsDialog", mrNone);
    EXPECT_FALSE(RunExternalTool(f.ws, ExternalTool::ImageEditor, {}));
}

// The numbers are written out rather than taken from the constants, so that a changed constant is
// noticed. They do not all follow on: the text editor's line is 13, not 5.
TEST(ExternalTools, EachToolHasItsSettingsLine) {
    const std::pair<ExternalTool, int> tools[] = {
        {ExternalTool::ImageEditor, 0}, {ExternalTool::Scanner, 1},     {ExternalTool::SoundRecorder, 2},
        {ExternalTool::VideoViewer, 3}, {ExternalTool::VideoEditor, 4}, {ExternalTool::TextEditor, 13}};
    for (const auto& [tool, line] : tools)
        EXPECT_EQ(ExternalToolLine(tool), line) << int(tool);
}

// RunDialogTool gets the stored path directly instead of a lookup. The path still goes through the
// media roots, as the D: in the argument shows, though no label was put in the current cell.
TEST(DialogTools, TheDialogsFileIsTheArgumentWhateverTheCellHolds) {
    // A new element: its cell is still empty, the dialog holds the file.
    ToolFixture f;
    f.put("images/photo 1.jpg");
    f.ws.settings.ProgramLines[kImageEditorLine] = "C:\\usr\\bin\\paint";
    f.ws.settings.ProgramLines[kScannerLine] = "C:\\usr\\bin\\scan";
    f.ws.editor.CurrentRow = 5;
    f.ws.editor.CurrentColumn = 3;
    f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\paint", 1);
    EXPECT_TRUE(RunDialogTool(f.ws, ExternalTool::ImageEditor, "\\images\\photo 1.jpg"));
    EXPECT_EQ(f.prompts.shown().back().arguments,
              std::vector<std::string>{"D:\\images\\photo 1.jpg"});
    // An empty path means that the dialog has no file yet: the tool starts alone.
    f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\paint", 1);
    RunDialogTool(f.ws, ExternalTool::ImageEditor, "");
    EXPECT_TRUE(f.prompts.shown().back().arguments.empty());
    f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\scan", 1);
    RunDialogTool(f.ws, ExternalTool::Scanner, "");
    EXPECT_TRUE(f.prompts.shown().back().arguments.empty());
}

// Unlike the Tools menu's command above, a dialog's tool starts right after the pick, the scanner
// included: each case expects a start and true.
TEST(DialogTools, AToolNotSetOpensTheSettingsAtItsLineThenStartsUnlessNoneWasChosen) {
    const std::pair<ExternalTool, const char*> tools[] = {
        {ExternalTool::ImageEditor, "chooseImageEditorButton"},
        {ExternalTool::Scanner, "chooseScannerButton"},
        {ExternalTool::SoundRecorder, "chooseSoundRecorderButton"}};
    for (const auto& [tool, picker] : tools) {
        ToolFixture f;
        // The settings dialog comes first, as the Tools menu's, with the focus on the
        // tool's chooser; no chooser runs before it.
        f.prompts.expectModal([picker = picker](QDialog& form) {
            EXPECT_EQ(form.objectName(), "ProgramSettingsDialog");
            QPushButton* chooser = form.findChild<QPushButton*>(picker);
            EXPECT_EQ(form.focusWidget(), chooser);
            chooser->click();
            form.findChild<QPushButton*>("okButton")->click();
            return form.result();
        });
        f.prompts.expectPath(PromptKind::OpenFile, "C:\\usr\\bin\\picked");
        f.prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\picked", 1);
        EXPECT_TRUE(RunDialogTool(f.ws, tool, ""));
        EXPECT_EQ(ProgramSetting(f.ws.settings, ExternalToolLine(tool)), "C:\\usr\\bin\\picked");
        // Proves that the settings, file and start prompts were all reached; a skipped one would
        // remain unanswered.
        EXPECT_TRUE(f.prompts.allAnswered());
    }
    ToolFixture f;
    f.prompts.expect(PromptKind::RunModal, "ProgramSettingsDialog", mrNone);
    // Even with a file to pass, no program means no start.
    EXPECT_FALSE(RunDialogTool(f.ws, ExternalTool::ImageEditor, "\\a.jpg"));
    EXPECT_TRUE(f.prompts.allAnswered());
    // A pick the settings dialog then cancels is not kept, and nothing starts.
    ToolFixture cancelled;
    cancelled.prompts.expectModal([](QDialog& form) {
        form.findChild<QPushButton*>("chooseImageEditorButton")->click();
        form.findChild<QPushButton*>("cancelButton")->click();
        return form.result();
    });
    // The file prompt is answered, so the pick itself succeeds; it is the Cancel afterwards that
    // must leave the settings line unset.
    cancelled.prompts.expectPath(PromptKind::OpenFile, "C:\\usr\\bin\\picked");
    EXPECT_FALSE(RunDialogTool(cancelled.ws, ExternalTool::ImageEditor, ""));
    EXPECT_FALSE(ProgramSettingIsSet(cancelled.ws.settings, ExternalToolLine(ExternalTool::ImageEditor)));
}
