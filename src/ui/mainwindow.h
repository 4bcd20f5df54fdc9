// The main window MainWindow: owner of the workspace from start-up to shutdown, with the
// menus, the toolbar panel, the element grid and the storyboard view that shares its
// place, the page choice box and the hidden work controls other parts draw on. It runs
// the start-up initialisation in its fixed order, the first activation, and the closing
// with its questions, the settings write-back and the emptying of the work folder.
//
// Each command is one action made once from its row (ui/commands) with its menu item and
// shared by its toolbar button; the handler carries it out, mostly by calling the part of
// the program that owns the command, and other code calls the handler itself.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/commands.h"
#include "workspace/storage/workfolderrecord.h"
#include "workspace/workspace.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStackedLayout;
class QStatusBar;
class QTextEdit;
class QToolButton;

namespace stelvane {

enum class ElementDialogMode;
enum class ExternalTool;
enum class HelpCommand;
class GridView;
class Launchers;
class ProjectFiles;
struct CellRange;
class CellProgress;
enum class EditSender;

// The main window's size from the screen's usable area: the width of the area, and
// width * 480 div 640 for the height, no taller than the area.
QSize MainWindowSize(const QRect& available);
// Empties the work folder in one step (platform/files emptyFolderAtOnce).
void EmptyWorkFolder(ProgramFolders& folders);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `arguments` is the whole command line, the program name first.
    MainWindow(const std::string& programFolder, Prompts& prompts, const QStringList& arguments,
              QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& ws() { return *ws_; }
    // The upward calls (element dialogs, generator, positioning editor, slideshow wizard);
    // without an installation nothing opens.
    void setLaunchers(Launchers& launchers) { launchers_ = &launchers; }
    Launchers& launchers() { return *launchers_; }
    ProjectFiles& projectFiles() { return *files_; }

    // The handlers of the window's life.
    void startUp();
    void initialise();
    void activate();
    // The end asked from outside (SIGTERM, SIGHUP, the desktop session's end): a dialog
    // still open ends first, then the program ends without a question. Unmodified work goes
    // as a close drops it; modified work stays in the work folder, offered back at the next
    // start; the locks are let go.
    void endFromOutside();
    // The same at once, when the event loop ends without the window having closed.
    void endBeforeQuit();
    // Asks interface text 148: true only for Yes.
    bool confirmClose();
    // The closing steps; false when the window stays open (the save was refused or
    // cancelled), and then nothing of the closing has happened.
    bool runClosingSteps();
    void windowKeyPressed(int key);

    // A command's action (its menu item), and its toolbar button: asking for the button of
    // a command that has none throws std::logic_error.
    QAction& command(CommandId id) const;
    QToolButton& button(CommandId id) const;

    // Repaints the grid and refills the page choice box, the caption and the commands'
    // enabled states from the workspace (after any command changed them).
    void RefreshViews();
    // Puts the page's storyboard in front, built again from its play file; a page without
    // one has its message and the grid comes back.
    void buildStoryboard(int page);

    // Menus and toolbar.
    QMenu *fileMenu, *editMenu, *pageMenu, *projectMenu, *toolsMenu, *helpMenu, *gridMenu;
    QWidget* toolbarPanel;
    QLabel* toolbarImage;
    QLabel* pageLabel;
    QComboBox* pageCombo;
    QStatusBar* bottomStatusBar;
    GridView* gridView;
    QListWidget* storyboardView;
    // Hidden work controls used as drawing and measuring surfaces by other parts.
    QLabel *workImage, *secondWorkImage;
    QComboBox* workCombo;
    QPlainTextEdit* workMemo;
    QTextEdit *workRichMemo, *toolRichMemo;
    QProgressBar *editProgressBar, *pagesProgressBar;
    // Per storyboard item: its element's play-file record number, or for the placeholder
    // of an empty column that column.
    std::vector<int> storyboardTags;

public slots:
    void quit();

    // The grid, the switch between the grid and the storyboard, and the page choice box.
    void gridCellSelected();
    void gridPressed(QPoint position);
    void openGridCell();
    void gridKeyPressed(int key);
    void prepareGridMenu();
    // The grid and storyboard commands: the grid in front, or the current page's
    // storyboard (none without a page).
    void showGrid();
    void showStoryboard();
    void pageComboChanged(int index);
    void openProjectSettings();
    void openProgramSettings();
    // Opens a help page, by the name the help lookup knows it by.
    void runHelp(HelpCommand command);
    // Starts the external program of a Tools menu item.
    void runTool(ExternalTool tool);

    // Commands of the project files, clipboard, pages, keywords, printing, preview,
    // positioning, slideshow, publishing and the about box.
    void newProject();
    void openProject();
    void save();
    void saveAs();
    void openRecentProject(int number);
    void printListing();
    void showProjectFiles();
    void publish();
    // An untitled project is saved under a name first (asked); false when it was not.
    bool publishableWhereNamed();
    void undo();
    void cut();
    void copy();
    void paste();
    void pasteFields();
    void deleteSelection();
    void selectAll();
    void selectColumn();
    void selectRow();
    void insertColumn();
    void clearColumn();
    void removeColumn();
    void clearRow();
    void newPage();
    void editPage();
    void deletePage();
    void copyPage();
    void pastePage();
    void showKeywordList();
    void preview();
    void openPositioningEditor();
    void runSlideshowWizard();
    void openElement();
    void openMedia();
    void showAboutBox();

    // The storyboard list view: an item's click makes its element's cell current, its
    // double-click opens the element (a placeholder item stands for its empty column).
    void storyboardItemClicked();
    void openStoryboardItem();

protected:
    // Saving at shutdown; true when the project was saved.
    virtual bool SaveProject();
    virtual bool SaveProjectAs(const std::string& path);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a command brings up to date after its body, before the focus goes back to the
    // view in front: the paste and undo commands, the views (RefreshViews), the views and
    // a storyboard on screen, the road of a change of the current page
    // (followCurrentPage), or the views with the storyboard of the page chosen in the box.
    enum class AfterCommand { Nothing, EditCommands, Views, ViewsAndStoryboard, FollowCurrentPage, ChosenPage };
    // Runs a command's body, shows its failure in the program's message box, brings up
    // to date what `after` names and gives the focus back to the view in front.
    void runCommand(AfterCommand after, const std::function<void()>& body);
    void refreshAfterCommand(AfterCommand after, int pageBefore);
    // The switch between the grid and the storyboard, written once: the view mode with
    // its two menu checks, the commands on the grid's selection (which the storyboard has
    // none of), and the grid put in front with the storyboard emptied.
    void setViewMode(int gridMode);
    void enableSelectionCommands(bool enabled);
    void bringGridToFront();
    // Runs a step and shows its failure in the program's message box.
    void shownOnError(const std::function<void()>& step);
    // The bodies of the preview, positioning and open commands.
    void previewCurrentPage();
    void positionSelectedCell();
    void positionCurrentElement();
    // Opens the current cell's element dialog in `mode` on the element the cell holds, and
    // stores and places the element it confirmed.
    void openElementDialog(ElementDialogMode mode);
    void openProjectCommand();
    // The grid's selected rectangle, as the Edit commands take it.
    CellRange gridSelection() const;
    // Shows the grid's data again and sets the paste and undo commands from the workspace.
    void refreshEditCommands();
    void selectGridCell(int column, int row);
    // A storyboard on screen is built again after the page or one of its elements changed.
    void refreshStoryboard();
    // After a command that may change the current page (`before`): the page choice's
    // road when it did, the views refreshed else.
    void followCurrentPage(int before);
    // The storyboard's current item: its tag, and whether it is an empty column's
    // placeholder. False without one.
    bool storyboardItem(int& tag, bool& placeholder) const;
    // Reads the play-file record of a storyboard item and makes its cell current.
    bool makeStoryboardElementCurrent(int record);
    // Runs an Edit command on the grid selection with the hourglass and the bottom
    // progress bar, then repaints and gives the focus back.
    void runEditCommand(const std::function<void(const CellRange&, CellProgress&)>& command);
    void selectEditRange(EditSender sender);
    // The menus, then the toolbar, from the commands' rows; each button triggers its
    // command's action.
    void buildMenus();
    void addCommand(const CommandRow& row);
    void buildToolbar();
    void addToolbarButton(const CommandRow& row);
    // Sets the enabled state of the commands whose state follows `rule`.
    void enableWhere(EnabledRule rule, bool enabled);
    void applyCaptions();
    // Gives the focus back to the view in front, as every command does at its end.
    void focusView();
    bool saveBeforeClosing();
    // The command line's arguments (UTF-8, the program name left out), and the project it
    // names, "" for none.
    std::vector<std::string> commandLineArguments() const;
    std::string commandLineProject() const;
    // The welcome dialog's quit: the closing steps without the questions.
    void endApplication();
    // The start-up's work folder: emptied, with a fresh page table, unless it holds the
    // modified work of a copy that died (kept for activate's question).
    void prepareWorkFolder();
    void startOnEmptyWorkFolder();
    // The question on the work a copy that died left; false when the start goes no
    // further (the work taken back, or the program ending).
    bool offerWorkBack();
    // The end that leaves the work in the work folder for the next start.
    void leaveWorkForNextStart();

    std::unique_ptr<Workspace> ws_;
    std::unique_ptr<ProjectFiles> files_;
    Launchers* launchers_;
    QStringList arguments_;
    bool activated_ = false;
    bool closing_ = false;
    bool quitting_ = false;
    bool outsideEnd_ = false; // endFromOutside: no question, modified work left for the next start
    bool leaveWork_ = false;  // the end leaves the work folder as it is
    std::optional<WorkFolderRecord> pendingWork_;
    // Commands under way (a preview's conversion lets the event loop run): an end asked
    // from outside meanwhile waits until they return.
    int commandsRunning_ = 0;
    bool endAfterCommand_ = false;
    QStackedLayout* views_ = nullptr;
    // By CommandMenu, and by CommandId (a command without a button has none).
    std::vector<QMenu*> menus_;
    std::vector<QAction*> actions_;
    std::vector<QToolButton*> buttons_;
};

} // namespace stelvane
