// The rows of the main window's menus and commands, and the checks that keep one row per id.
#include "ui/commands.h"

#include "ui/externaltools.h"
#include "ui/mainwindow.h"
#include "workspace/services/browser.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace stelvane {
namespace {

using M = MainWindow&;
using enum CommandId;
using enum CommandMenu;

// The place of a row is the value of its CommandMenu, which the checks further down enforce while
// compiling. A new menu therefore needs its enumerator and its row at the same place, and its
// place also decides where its commands may stand in kCommands. The Grid row has an object name
// but no title text, so code that walks the menus has to test the text before reading it.
constexpr MenuRow kMenus[] = {
    {File, "fileMenu", Text::FileMenu},       {Edit, "editMenu", Text::EditMenu},
    {Page, "pageMenu", Text::PageMenu},       {Project, "projectMenu", Text::ProjectMenu},
    {Tools, "toolsMenu", Text::ToolsMenu},    {Help, "helpMenu", Text::HelpMenu},
    {Grid, "gridMenu", std::nullopt},
};

// clang-format off
constexpr CommandRow kCommands[] = {
    {.id = New, .name = "newCommand", .text = Text::NewButton, .menu = File, .key = QKeySequence::New,
     .button = {"newButton", "nouveau.jpg", 6, 31, Text::NewProjectCommand}, .run = [](M w) { w.newProject(); }},
    {.id = Open, .name = "openCommand", .text = Text::OpenProjectCommand, .menu = File, .key = QKeySequence::Open,
     .button = {"openButton", "ouvrir.jpg", 38, 31, Text::OpenProjectCommand}, .run = [](M w) { w.openProject(); }},
    {.id = Save, .name = "saveCommand", .text = Text::SaveCommand, .menu = File, .key = QKeySequence::Save,
     .button = {"saveButton", "enregistrer.jpg", 71, 31, Text::SaveCommand}, .run = [](M w) { w.save(); }},
    {.id = SaveAs, .name = "saveAsCommand", .text = Text::SaveAsCommand, .menu = File,
     .run = [](M w) { w.saveAs(); }},
    {.id = ProjectSettings, .name = "projectSettingsCommand", .text = Text::ProjectSettingsCommand, .menu = File,
     .separatorBefore = true, .run = [](M w) { w.openProjectSettings(); }},
    {.id = ProgramSettings, .name = "programSettingsCommand", .text = Text::ProgramSettingsCommand, .menu = File,
     .run = [](M w) { w.openProgramSettings(); }},
    {.id = ProjectFiles, .name = "projectFilesCommand", .text = Text::ProjectFilesTitle, .menu = File,
     .run = [](M w) { w.showProjectFiles(); }},
    {.id = Print, .name = "printCommand", .text = Text::PrintButton, .menu = File, .key = QKeySequence::Print,
     .run = [](M w) { w.printListing(); }},
    {.id = Publish, .name = "publishCommand", .text = Text::PublishCommand, .menu = File,
     .button = {"publishButton", "creer_appli.jpg", 670, 31, Text::PublishCommand}, .run = [](M w) { w.publish(); }},
    {.id = RecentProject1, .name = "recentProject1Command", .text = Text::RecentProject1, .menu = File,
     .separatorBefore = true, .run = [](M w) { w.openRecentProject(1); }},
    {.id = RecentProject2, .name = "recentProject2Command", .text = Text::RecentProject2, .menu = File,
     .run = [](M w) { w.openRecentProject(2); }},
    {.id = RecentProject3, .name = "recentProject3Command", .text = Text::RecentProject3, .menu = File,
     .run = [](M w) { w.openRecentProject(3); }},
    {.id = RecentProject4, .name = "recentProject4Command", .text = Text::RecentProject4, .menu = File,
     .run = [](M w) { w.openRecentProject(4); }},
    {.id = RecentProject5, .name = "recentProject5Command", .text = Text::RecentProject5, .menu = File,
     .run = [](M w) { w.openRecentProject(5); }},
    {.id = Quit, .name = "quitCommand", .text = Text::QuitCommand, .menu = File, .separatorBefore = true,
     .key = QKeySequence::Quit, .button = {"quitButton", "quitter.jpg", 767, 31, Text::QuitCommand},
     .run = [](M w) { w.quit(); }},

    {.id = Undo, .name = "undoCommand", .text = Text::UndoCommand, .menu = Edit, .key = QKeySequence::Undo,
     .run = [](M w) { w.undo(); }, .enabled = EnabledRule::Undoable},
    {.id = Cut, .name = "cutCommand", .text = Text::CutCommand, .menu = Edit, .separatorBefore = true,
     .key = QKeySequence::Cut, .button = {"cutButton", "couper.jpg", 136, 31, Text::CutCommand},
     .run = [](M w) { w.cut(); }, .enabled = EnabledRule::GridInFront},
    {.id = Copy, .name = "copyCommand", .text = Text::CopyCommand, .menu = Edit, .key = QKeySequence::Copy,
     .button = {"copyButton", "copier.jpg", 103, 31, Text::CopyCommand}, .run = [](M w) { w.copy(); },
     .enabled = EnabledRule::GridInFront},
    {.id = Paste, .name = "pasteCommand", .text = Text::PasteCommand, .menu = Edit, .key = QKeySequence::Paste,
     .button = {"pasteButton", "coller.jpg", 169, 31, Text::PasteCommand}, .run = [](M w) { w.paste(); },
     .enabled = EnabledRule::Pasteable},
    {.id = PasteFields, .name = "pasteFieldsCommand", .text = Text::PasteSpecialCommand, .menu = Edit,
     .run = [](M w) { w.pasteFields(); }, .enabled = EnabledRule::Pasteable},
    {.id = Delete, .name = "deleteCommand", .text = Text::DeleteCommand, .menu = Edit, .key = QKeySequence::Delete,
     .button = {"deleteButton", "poubelle.jpg", 202, 31, Text::DeleteSelectionHint},
     .run = [](M w) { w.deleteSelection(); }, .enabled = EnabledRule::GridInFront},
    {.id = SelectAll, .name = "selectAllCommand", .text = Text::SelectAllCommand, .menu = Edit,
     .separatorBefore = true, .run = [](M w) { w.selectAll(); }},
    {.id = SelectColumn, .name = "selectColumnCommand", .text = Text::SelectColumnCommand, .menu = Edit,
     .run = [](M w) { w.selectColumn(); }},
    {.id = SelectRow, .name = "selectRowCommand", .text = Text::SelectRowCommand, .menu = Edit,
     .run = [](M w) { w.selectRow(); }},
    {.id = InsertColumn, .name = "insertColumnCommand", .text = Text::InsertColumnCommand, .menu = Edit,
     .separatorBefore = true, .run = [](M w) { w.insertColumn(); }},
    {.id = ClearColumn, .name = "clearColumnCommand", .text = Text::ClearColumnCommand, .menu = Edit,
     .run = [](M w) { w.clearColumn(); }},
    {.id = RemoveColumn, .name = "removeColumnCommand", .text = Text::RemoveColumnCommand, .menu = Edit,
     .run = [](M w) { w.removeColumn(); }},
    {.id = ClearRow, .name = "clearRowCommand", .text = Text::ClearRowCommand, .menu = Edit,
     .run = [](M w) { w.clearRow(); }},

    {.id = NewPage, .name = "newPageCommand", .text = Text::NewPageTitle, .menu = Page,
     .button = {"newPageButton", "creer_page.jpg", 465, 31, Text::NewPageHint}, .run = [](M w) { w.newPage(); }},
    {.id = EditPage, .name = "editPageCommand", .text = Text::ModifyPageTitle, .menu = Page,
     .run = [](M w) { w.editPage(); }},
    {.id = DeletePage, .name = "deletePageCommand", .text = Text::DeletePageCommand, .menu = Page,
     .run = [](M w) { w.deletePage(); }},
    {.id = CopyPage, .name = "copyPageCommand", .text = Text::CopyPageCommand, .menu = Page, .separatorBefore = true,
     .run = [](M w) { w.copyPage(); }},
    {.id = PastePage, .name = "pastePageCommand", .text = Text::PastePageCommand, .menu = Page,
     .run = [](M w) { w.pastePage(); }},
    {.id = KeywordList, .name = "keywordListCommand", .text = Text::KeywordListTitle, .menu = Page,
     .separatorBefore = true, .run = [](M w) { w.showKeywordList(); }},

    // The play button and item belong to another edition's look: this one previews instead.
    {.id = Play, .name = "playCommand", .text = Text::PlayCommand, .menu = Project,
     .button = {"playButton", "jouer.jpg", 628, 40, Text::PlayCommand}, .shown = false},
    {.id = Preview, .name = "previewCommand", .text = Text::PreviewCommand, .menu = Project,
     .button = {"previewButton", "jouer.jpg", 628, 40, Text::PreviewCommand}, .run = [](M w) { w.preview(); }},
    // A command of the original menu that this system gives nothing to do.
    {.id = Run, .name = "runCommand", .text = Text::RunCommand, .menu = Project, .shown = false},
    {.id = Position, .name = "positionCommand", .text = Text::PositionCommand, .menu = Project,
     .button = {"positionButton", "positionner.jpg", 562, 31, Text::PositionElementHint},
     .run = [](M w) { w.openPositioningEditor(); }},
    {.id = ShowGrid, .name = "gridCommand", .text = Text::GridCommand, .menu = Project,
     .separatorBefore = true, .button = {"gridButton", "grille.jpg", 531, 31, Text::GridCommand},
     .run = [](M w) { w.showGrid(); }, .checkable = true},
    {.id = ShowStoryboard, .name = "storyboardCommand", .text = Text::StoryboardCommand, .menu = Project,
     .button = {"storyboardButton", "story.jpg", 595, 31, Text::StoryboardCommand},
     .run = [](M w) { w.showStoryboard(); }, .checkable = true},
    {.id = Slideshow, .name = "slideshowCommand", .text = Text::SlideshowWizardCommand, .menu = Project,
     .separatorBefore = true, .button = {"slideshowButton", "diaporama.jpg", 498, 31, Text::SlideshowWizardCommand},
     .run = [](M w) { w.runSlideshowWizard(); }},

    {.id = ImageEditor, .name = "imageEditorCommand", .text = Text::Draw, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::ImageEditor); }},
    {.id = Scanner, .name = "scannerCommand", .text = Text::Scanner, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::Scanner); }},
    {.id = SoundRecorder, .name = "soundRecorderCommand", .text = Text::SoundRecorderCommand, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::SoundRecorder); }},
    {.id = VideoViewer, .name = "videoViewerCommand", .text = Text::VideoViewerCommand, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::VideoViewer); }},
    {.id = VideoEditor, .name = "videoEditorCommand", .text = Text::VideoEditorCommand, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::VideoEditor); }},
    {.id = TextEditor, .name = "textEditorCommand", .text = Text::TextEditorCommand, .menu = Tools,
     .run = [](M w) { w.runTool(ExternalTool::TextEditor); }},

    {.id = HelpContents, .name = "helpCommand", .text = Text::Help, .menu = Help,
     .key = QKeySequence::HelpContents, .button = {"helpButton", "aide.jpg", 703, 31, Text::Help},
     .run = [](M w) { w.runHelp(HelpCommand::StartPage); }},
    {.id = Tutorial, .name = "tutorialCommand", .text = Text::TutorialCommand, .menu = Help,
     .run = [](M w) { w.runHelp(HelpCommand::Tutorial); }},
    {.id = Questions, .name = "questionsCommand", .text = Text::QuestionsCommand, .menu = Help,
     .button = {"questionsButton", "question.jpg", 735, 31, Text::QuestionsCommand},
     .run = [](M w) { w.runHelp(HelpCommand::Questions); }},
    {.id = GeneralInformation, .name = "generalInformationCommand", .text = Text::GeneralInformationCommand,
     .menu = Help, .separatorBefore = true, .run = [](M w) { w.runHelp(HelpCommand::GeneralInformation); }},
    {.id = History, .name = "historyCommand", .text = Text::VersionHistoryCommand, .menu = Help,
     .run = [](M w) { w.runHelp(HelpCommand::History); }},
    {.id = ResellerInformation, .name = "resellerInformationCommand", .text = Text::ResellerInformationCommand,
     .menu = Help, .run = [](M w) { w.runHelp(HelpCommand::ResellerInformation); }},
    {.id = PadFile, .name = "padFileCommand", .text = Text::PadFileCommand, .menu = Help,
     .run = [](M w) { w.runHelp(HelpCommand::ProductFile); }},
    {.id = Website, .name = "websiteCommand", .text = Text::WebsiteCommand, .menu = Help,
     .run = [](M w) { w.runHelp(HelpCommand::HomePage); }},
    {.id = About, .name = "aboutCommand", .text = Text::AboutCommand, .menu = Help,
     .separatorBefore = true, .run = [](M w) { w.showAboutBox(); }},

    {.id = OpenElement, .name = "openElementCommand", .text = Text::OpenElementCommand, .menu = Grid,
     .button = {"openElementButton", "voir_case.jpg", 432, 31, Text::OpenElementHint},
     .run = [](M w) { w.openElement(); }},
    {.id = OpenMedia, .name = "openMediaCommand", .text = Text::OpenMediaCommand, .menu = Grid,
     .run = [](M w) { w.openMedia(); }, .enabled = EnabledRule::CellNamesFile},
};
// clang-format on

// A row found by its value is the row at the value's place: each value of the enumeration,
// up to its last, has its row, in order.
template <typename Row, std::size_t N, typename Enum>
constexpr bool oneRowPerValue(const Row (&rows)[N], Enum Row::*value, Enum last) {
    // The count is checked first because the loop alone cannot notice rows missing at the end: a
    // table that stops one row early is still in order as far as it goes. Values start at 0, so
    // the last value plus one is the number of rows; for the menus Grid is 6 and the table has 7
    // rows.
    if (N != std::size_t(last) + 1) return false;
    // Place k must hold value k. Swapping the rows of Open (1) and Save (2) would put Save at
    // place 1 and fail here. A repeated row fails as well, since its second copy stands at a place
    // that belongs to another value.
    for (std::size_t k = 0; k < N; ++k)
        if (rows[k].*value != Enum(k)) return false;
    return true;
}
// CommandRowOf indexes the table by id without searching, and this check is what makes that
// correct. To add a command, put its enumerator and its row at the same place. If it comes after
// OpenMedia, name the new last enumerator here too, because values beyond the one given are not
// looked at.
static_assert(oneRowPerValue(kCommands, &CommandRow::id, OpenMedia), "each CommandId has one row, in its order");
// Grid is named as the last menu in the same way, so a menu added after it has to take its place
// in this check.
static_assert(oneRowPerValue(kMenus, &MenuRow::menu, Grid), "each CommandMenu has one row, in its order");

// Each menu's items are read together, top down: the rows go menu by menu.
constexpr bool menusInBarOrder() {
    // Starts at 1 because each row is compared with the one before it. The menu may stay the same
    // or rise but not fall: going from Quit (File, 0) to Undo (Edit, 1) passes, while an Edit row
    // put among the Page rows would give 1 after 2 and fail. As the values never fall, the rows of
    // one menu form a single unbroken run.
    for (std::size_t k = 1; k < std::size(kCommands); ++k)
        if (kCommands[k].menu < kCommands[k - 1].menu) return false;
    return true;
}
// Together with the check on the ids this means that CommandId itself is grouped by menu. Moving a
// command to another menu takes three changes at once: the menu of its row, the place of the row
// and the place of its enumerator. Within a menu the rows may be reordered freely as long as the
// enumerators follow, apart from the recent project entries.
static_assert(menusInBarOrder(), "the rows go menu by menu");

// RecentProjectCommand finds an entry by adding to RecentProject1, so no other command may be put
// between the five. Each of their rows also passes its own number to openRecentProject, so the
// numbers must keep rising with the enumerators. A sixth entry would need this difference, the
// range test in RecentProjectCommand and a new row changed together.
static_assert(int(RecentProject5) - int(RecentProject1) == 4, "the recent project entries follow each other");

} // namespace

// The span looks straight into the static table: nothing is copied, and it stays valid for the
// whole run of the program.
std::span<const MenuRow> Menus() { return kMenus; }

// All rows are given, in CommandId order, including those that are not shown and those without a
// toolbar button. The rows of Play and Run name no function to run, so a caller that connects
// commands in a loop has to look at the row before calling it.
std::span<const CommandRow> Commands() { return kCommands; }

// The id is the index, so Save, whose value is 2, gives the third row. There is no range test: the
// id must be a real enumerator, and one made by a cast from an unchecked number could read past
// the table. The reference is to the static row and can be kept.
const CommandRow& CommandRowOf(CommandId id) { return kCommands[std::size_t(id)]; }

// Gives the toolbar's rows from left to right, which is not the order of the table: the row of Cut
// comes before that of Copy, but its button is at 136 and Copy's at 103, so Copy comes first here.
// Only the left position counts, not the top. A row is taken when it has a button, whether it is
// shown or not, so Play is in the list although its row is marked as not shown.
std::vector<const CommandRow*> ToolbarCommands() {
    // Holds pointers into the static table, so sorting moves only the pointers and leaves the
    // table in the order its checks demand. The pointers stay valid after the vector is gone.
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : kCommands)
        if (row.button.name) rows.push_back(&row);
    // Buttons sharing a place (play and preview) keep the order of their rows.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommandRow* a, const CommandRow* b) { return a->button.left < b->button.left; });
    return rows;
}

// Turns the number of a recent project entry, counted from 1, into its command.
CommandId RecentProjectCommand(int number) {
    // Without this test the sum below would land on a neighbouring command: 0 would give Publish
    // and 6 would give Quit, both valid ids that a caller would run without noticing.
    if (number < 1 || number > 5) throw std::out_of_range("no recent project entry " + std::to_string(number));
    // One is taken off because the numbers start at 1 while the distance from RecentProject1
    // starts at 0: number 3 gives RecentProject1 + 2, which is RecentProject3.
    return CommandId(int(RecentProject1) + number - 1);
}

} // namespace stelvane
