// The main window MainWindow: its construction, menus and toolbar, start-up, the first
// activation, the close flow and the window keys. Its commands, the Edit menu and the
// views are in mainwindowcommands, mainwindowedit and mainwindowviews.
#include "ui/mainwindow.h"
#include "workspace/workspace.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/aboutbox.h"
#include "ui/externaltools.h"
#include "ui/gridview.h"
#include "rendering/mnemonics.h"
#include "ui/pagedialog.h"
#include "ui/pastefieldsdialog.h"
#include "ui/productlook.h"
#include "ui/programsettingsdialog.h"
#include "ui/projectsettingsdialog.h"
#include "ui/splash.h"
#include "ui/toolkittranslations.h"
#include "ui/welcomedialog.h"
#include "workspace/storage/archive.h"
#include "workspace/services/browser.h"
#include "workspace/services/busycursor.h"
#include "workspace/editing/celllookup.h"
#include "workspace/editing/clipboard.h"
#include "workspace/document/elementdescriptions.h"
#include "workspace/services/languagefile.h"
#include "workspace/services/launchers.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/editing/undo.h"
#include "workspace/services/errormessages.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace stelvane {

QSize MainWindowSize(const QRect& available) {
    const int width = available.width();
    // The window keeps the page's 4:3 shape but never grows past the screen, so a wide
    // screen does not push the status bar and the grid's last rows off it.
    return QSize(width, std::min(width * 480 / 640, available.height()));
}

void EmptyWorkFolder(ProgramFolders& folders) { emptyFolderAtOnce(folders.workFolder()); }

MainWindow::MainWindow(const std::string& programFolder, Prompts& prompts, const QStringList& arguments,
                     QWidget* parent)
    : QMainWindow(parent), ws_(std::make_unique<Workspace>(programFolder, prompts)), launchers_(&NoLaunchers()),
      arguments_(arguments) {
    setObjectName("MainWindow");
    UseFormPalette(*this);
    ws_->closeMainWindow = [this] { close(); };
    // The program keeps the work folder's record, so a start after its death finds the
    // work it left.
    ws_->project.KeepsWorkRecord = true;
    ws_->project.Modified.changed = [this] { WriteWorkFolderRecord(*ws_); };
    files_ = std::make_unique<ProjectFiles>(*ws_);
    files_->hooks.showProjectSettings = [this] {
        ProjectSettingsDialog dialog(*ws_, this);
        ws_->prompts.runModal(dialog);
    };
    files_->hooks.newPageCommand = [this] { newPage(); };
    files_->hooks.showGridView = [this] { showGrid(); };
    files_->hooks.changed = [this] { RefreshViews(); };

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolbarPanel = new QWidget(central);
    toolbarPanel->setObjectName("toolbarPanel");
    toolbarPanel->setFixedHeight(76);
    column->addWidget(toolbarPanel);
    auto* place = new QWidget(central);
    views_ = new QStackedLayout(place);
    gridView = new GridView(*ws_, place);
    storyboardView = new QListWidget(place);
    storyboardView->setObjectName("storyboardView");
    storyboardView->setViewMode(QListView::IconMode);
    storyboardView->setResizeMode(QListView::Adjust);
    views_->addWidget(gridView);
    views_->addWidget(storyboardView);
    column->addWidget(place, 1);
    setCentralWidget(central);
    bottomStatusBar = statusBar();
    bottomStatusBar->setObjectName("bottomStatusBar");

    // Hidden surfaces other parts draw and measure on.
    workImage = new QLabel(this);
    secondWorkImage = new QLabel(this);
    workCombo = new QComboBox(this);
    workMemo = new QPlainTextEdit(this);
    workRichMemo = new QTextEdit(this);
    toolRichMemo = new QTextEdit(this);
    editProgressBar = new QProgressBar(this);
    pagesProgressBar = new QProgressBar(this);
    const std::pair<QWidget*, const char*> hidden[] = {
        {workImage, "workImage"},       {secondWorkImage, "secondWorkImage"}, {workCombo, "workCombo"},
        {workMemo, "workMemo"},         {workRichMemo, "workRichMemo"},       {toolRichMemo, "toolRichMemo"},
        {editProgressBar, "editProgressBar"}, {pagesProgressBar, "pagesProgressBar"}};
    for (auto [widget, name] : hidden) {
        widget->setObjectName(name);
        widget->hide();
    }

    buildMenus();
    buildToolbar();

    connect(gridView, &GridView::cellSelected, this, &MainWindow::gridCellSelected);
    connect(gridView, &GridView::pressed, this, &MainWindow::gridPressed);
    connect(gridView, &GridView::doubleClicked, this, &MainWindow::openGridCell);
    connect(gridView, &GridView::enterPressed, this, [this] { gridKeyPressed(13); });
    connect(gridView, &GridView::contextMenuAsked, this, [this](QPoint at) {
        prepareGridMenu();
        gridMenu->exec(at);
    });
    connect(pageCombo, &QComboBox::activated, this, &MainWindow::pageComboChanged);
    connect(storyboardView, &QListWidget::itemClicked, this, &MainWindow::storyboardItemClicked);
    connect(storyboardView, &QListWidget::itemDoubleClicked, this, &MainWindow::openStoryboardItem);

    // Key preview: the window sees every key of its own controls first.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QAction& MainWindow::command(CommandId id) const { return *actions_[std::size_t(id)]; }

QToolButton& MainWindow::button(CommandId id) const {
    QToolButton* b = buttons_[std::size_t(id)];
    if (!b) throw std::logic_error(std::string(CommandRowOf(id).name) + " has no toolbar button");
    return *b;
}

void MainWindow::buildToolbar() {
    toolbarImage = new QLabel(toolbarPanel);
    toolbarImage->setObjectName("toolbarImage");
    toolbarImage->setGeometry(0, 0, 2000, 76);
    pageLabel = new QLabel(toolbarPanel);
    pageLabel->setObjectName("pageLabel");
    pageLabel->setGeometry(237, 37, 40, 20);
    pageCombo = new QComboBox(toolbarPanel);
    pageCombo->setObjectName("pageCombo");
    pageCombo->setGeometry(281, 33, 148, 24);
    buttons_.assign(Commands().size(), nullptr);
    for (const CommandRow* row : ToolbarCommands()) addToolbarButton(*row);
}

void MainWindow::addToolbarButton(const CommandRow& row) {
    auto* b = new QToolButton(toolbarPanel);
    b->setObjectName(row.button.name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(row.button.left, kToolbarButtonTop, row.button.width, kToolbarButtonHeight);
    if (!row.shown) b->hide();
    // The button keeps its own picture and hint (a default action would show the menu's
    // text): a click triggers the action, which a disabled command ignores.
    connect(b, &QToolButton::clicked, &command(row.id), &QAction::trigger);
    buttons_[std::size_t(row.id)] = b;
}

void MainWindow::addCommand(const CommandRow& row) {
    QMenu* menu = menus_[std::size_t(row.menu)];
    if (row.separatorBefore) menu->addSeparator();
    auto* a = menu->addAction(QString::fromLatin1(row.name));
    a->setObjectName(row.name);
    a->setCheckable(row.checkable);
    if (!row.shown) a->setVisible(false);
    if (row.key != QKeySequence::UnknownKey) a->setShortcuts(row.key);
    if (row.run) connect(a, &QAction::triggered, this, [this, run = row.run] { run(*this); });
    actions_[std::size_t(row.id)] = a;
}

void MainWindow::buildMenus() {
    for (const MenuRow& row : Menus()) {
        const QString name = QString::fromLatin1(row.name);
        QMenu* m = row.title ? menuBar()->addMenu(name) : new QMenu(this);
        m->setObjectName(name);
        if (row.title) m->menuAction()->setObjectName(name);
        menus_.push_back(m);
    }
    const auto menu = [this](CommandMenu m) { return menus_[std::size_t(m)]; };
    fileMenu = menu(CommandMenu::File);
    editMenu = menu(CommandMenu::Edit);
    pageMenu = menu(CommandMenu::Page);
    projectMenu = menu(CommandMenu::Project);
    toolsMenu = menu(CommandMenu::Tools);
    helpMenu = menu(CommandMenu::Help);
    gridMenu = menu(CommandMenu::Grid);
    actions_.assign(Commands().size(), nullptr);
    for (const CommandRow& row : Commands()) addCommand(row);
    command(CommandId::ShowGrid).setChecked(true);
}

void MainWindow::enableWhere(EnabledRule rule, bool enabled) {
    for (const CommandRow& row : Commands()) {
        if (row.enabled != rule) continue;
        // The storyboard greys the buttons; the Edit menu's items go grey with their menu.
        if (rule != EnabledRule::GridInFront) command(row.id).setEnabled(enabled);
        if (QToolButton* b = buttons_[std::size_t(row.id)]) b->setEnabled(enabled);
    }
}

void MainWindow::applyCaptions() {
    const InterfaceLanguage& language = ws_->language;
    // Text 2 also starts messages ("File 3 not found."): the menus have their own texts.
    for (const MenuRow& row : Menus())
        if (row.title) menus_[std::size_t(row.menu)]->setTitle(fromCp1252(language.text(*row.title)));
    for (const CommandRow& row : Commands()) {
        command(row.id).setText(fromCp1252(language.text(row.text)));
        // A hint that is also a menu text shows without its mnemonic mark.
        if (row.button.name)
            button(row.id).setToolTip(fromCp1252(language.text(row.button.hint)).remove(QLatin1Char('&')));
    }
    GiveMenuMnemonics(*menuBar());
    GiveMenuMnemonics(*gridMenu);
    gridView->setToolTip(fromCp1252(language.text(Text::GridHint)));
    pageLabel->setText(fromCp1252(language.text(Text::PageHeading)));
}

std::vector<std::string> MainWindow::commandLineArguments() const {
    std::vector<std::string> arguments;
    for (qsizetype k = 1; k < arguments_.size(); ++k) arguments.push_back(arguments_[k].toStdString());
    return arguments;
}

std::string MainWindow::commandLineProject() const { return CommandLineProjectPath(commandLineArguments()); }

void MainWindow::startUp() {
    initialise();
    if (commandLineProject().empty()) ShowSplash(*ws_, this);
}

void MainWindow::initialise() {
    Workspace& ws = *ws_;
    ws.editor.GridMode = 1;
    ws.editor.ShowToAllButtons = false;
    shownOnError([&] {
        if (!createFolders(ws.folders.workFolder())) throw FileError(Fault::CannotCreateFolder, ws.folders.workFolder());
    });
    // A settings, colour or language file that cannot be read is shown like every other
    // error, and the program starts without it.
    shownOnError([&] { LoadProgramSettings(ws); });
    if (ws.settings.ProgramLines.size() < std::size_t(kProgramSettingsLineCount)) ws.settings.ProgramLines.resize(kProgramSettingsLineCount, kNotSet);
    const std::string colours = ws.folders.ProgramFolder + "\\color.txt";
    shownOnError([&] {
        if (fileExists(colours)) ws.settings.CustomColours = readTextLines(colours);
    });
    ScanDrives(ws.folders);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QSize size = MainWindowSize(available);
    resize(size);
    move(0, 0);

    const std::string skins = ws.folders.ProgramFolder + "\\boutons\\";
    auto picture = [&](const char* name) {
        return QImage(QString::fromStdString(toNativePath(skins + name).string()));
    };
    ws.skin.BackgroundTexture = picture("texture.jpg");
    ws.skin.CellEmpty = picture("cell_vide.jpg");
    ws.skin.CellUsed = picture("cell_select.jpg");
    ws.skin.CellColumn = picture("cell_colonne.jpg");
    ws.skin.CellCorner = picture("ligne_texture.jpg");

    ws.project.Modified = false;
    ws.project.PageWidth = size.width();
    ws.project.PageHeight = size.width() * 480 / 640;
    ws.editor.LastRunMode = -1;

    ws.language.Name = SettingsLanguageName(ws.settings);
    InstallToolkitTranslations(ws.language.Name);
    shownOnError([&] {
        if (!LoadLanguageTexts(ws)) ws.prompts.plainMessage("Fichier traduction introuvable.");
    });

    ws.skin.EditionName = ApplyProductLook(*this, ws.folders.ProgramFolder);
    gridView->setGridColour(toQColor(kGridColour));
    gridView->setFixedColour(toQColor(kGridFixedColour));
    applyCaptions();

    ws.project.FileName = ws.language.text(Text::UntitledProject);
    ws.project.Stem = ws.folders.ProgramFolder + "\\base";
    ws.project.Folder = ws.folders.ProgramFolder;
    setWindowTitle(fromCp1252(ws.language.text(Text::ProgramName)));

    ws.editor.CurrentPage = 1;
    ws.editor.CurrentRow = 1;
    ws.editor.CurrentColumn = 1;
    ws.project.Loaded = false;

    AllocRowPositions(ws);
    prepareWorkFolder();

    if (commandLineProject().empty() && ws.project.Loaded) OpenPageForEditing(ws, ws.editor.CurrentPage);

    RecoverRecentProjects(ws.settings);
    files_->resetRecentCaptions();

    gridView->setColumnWidthsForWindow(size.width());
    for (int r = 1; r <= kLastRow; ++r)
        ws.editor.Grid.setCell(0, r, ws.language.text(Text(RowNameText(r))));
    for (int c = 1; c <= kLastColumn; ++c) ws.editor.Grid.setCell(c, 0, std::to_string(c));
    ws.editor.Grid.clearColumnMarks();

    ws.dialogs.CurrentFont = font();
    ws.dialogs.Colour1 = rgb(245, 186, 71);
    ws.dialogs.Colour2 = rgb(240, 243, 177);
    ws.dialogs.Colour3 = rgb(91, 169, 95);
    RefreshViews();
}

void MainWindow::prepareWorkFolder() {
    Workspace& ws = *ws_;
    // Only this copy runs on the program folder (its lock): a record of modified work is
    // a dead copy's.
    const std::optional<WorkFolderRecord> record = ReadWorkFolderRecord(ws.folders);
    if (record && record->modified && fileExists(ws.folders.pageTablePath())) {
        pendingWork_ = record;
        ws.editor.CurrentPage = 0;
        return;
    }
    // The project the command line names empties the work folder itself as it opens:
    // emptying it here too would only make and remove files again. The first activation
    // empties it when that open does not happen.
    if (!commandLineProject().empty()) {
        ws.editor.CurrentPage = 0;
        return;
    }
    startOnEmptyWorkFolder();
}

void MainWindow::startOnEmptyWorkFolder() {
    Workspace& ws = *ws_;
    EmptyWorkFolder(ws.folders);
    RemoveWorkFolderRecord(ws.folders);
    const std::string table = ws.folders.pageTablePath();
    if (fileExists(table)) {
        ws.files.store.table().open(table);
        if (ws.files.store.table().count() == 0) {
            ws.editor.CurrentPage = 0;
        } else {
            FillPageCombo(ws, -100);
            ws.project.Loaded = true;
        }
    } else {
        ws.editor.CurrentPage = 0;
        ws.files.store.table().create(table);
    }
}

bool MainWindow::offerWorkBack() {
    Workspace& ws = *ws_;
    const WorkFolderRecord record = *pendingWork_;
    pendingWork_.reset();
    const std::string project = record.untitled ? ws.language.text(Text::UntitledProject) : shownPath(record.project);
    const int answer =
        ws.prompts.AskYesNoCancel(TakeWorkBackQuestion(ws.language, project, LastWorkChange(ws.folders, record)));
    if (answer == mrNo) {
        startOnEmptyWorkFolder();
        return true;
    }
    if (answer == mrYes) {
        try {
            files_->RecoverWork(record);
            return false;
        } catch (const std::exception& e) {
            ws.prompts.ShowMessageOk(ErrorMessage(ws.language, e));
        }
    }
    // Cancel (or work that could not be read): the work waits for the next start.
    leaveWork_ = true;
    endApplication();
    return false;
}

void MainWindow::activate() {
    Workspace& ws = *ws_;
    if (ws.editor.IntroShown) command(CommandId::Tutorial).setVisible(false);
    if (activated_ || closing_) return;
    activated_ = true;
    RegisterFileAssociation();
    // Work taken back is not replaced by the command line's project.
    if (pendingWork_ && !offerWorkBack()) {
        RefreshViews();
        focusView();
        return;
    }
    const std::string project = commandLineProject();
    bool opened = false;
    if (!project.empty() && !CommandLineNameIsStorable(commandLineArguments())) {
        // The name would stand for another file: refused, and the start goes on without it.
        ws.prompts.ShowMessageOk(UnstorablePathNotice(ws.language, project));
    } else if (!project.empty()) {
        ws.editor.CurrentPage = 0;
        opened = files_->OpenProject(project);
    }
    // A project that could not be opened has had its message: the start goes on as one
    // without a project, on an emptied work folder (an open refused before it touched the
    // work folder left it as the last run did).
    if (!opened && !ws.files.store.table().isOpen()) startOnEmptyWorkFolder();
    if (!opened) RunWelcomeDialog(ws, *files_, [this] { endApplication(); }, this);
    RefreshViews();
    focusView();
}

void MainWindow::endApplication() {
    quitting_ = true;
    // The welcome dialog is still on screen: the window closes once it is gone.
    QTimer::singleShot(0, this, [this] { close(); });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activate();
}

bool MainWindow::confirmClose() {
    return ws_->prompts.AskYesNoCancel(ws_->language.text(Text::QuitQuestion)) == mrYes;
}

bool MainWindow::saveBeforeClosing() {
    bool saved = false;
    shownOnError([&] {
        if (!IsUntitled(*ws_)) {
            saved = SaveProject();
            return;
        }
        std::string target;
        // A cancelled save dialog keeps the window open: the work stays where it is.
        if (files_->ChooseSaveTarget(target) == ProjectFiles::SaveTarget::Chosen) saved = SaveProjectAs(target);
    });
    return saved;
}

void MainWindow::endFromOutside() {
    if (closing_) return;
    outsideEnd_ = true;
    quitting_ = true;
    close();
}

void MainWindow::endBeforeQuit() {
    if (closing_) return;
    outsideEnd_ = true;
    closing_ = runClosingSteps();
}

void MainWindow::leaveWorkForNextStart() {
    Workspace& ws = *ws_;
    if (!IsUntitled(ws)) SetProgramSetting(ws.settings, kLastProjectLine, ws.project.FileName);
    try {
        SaveProgramSettings(ws);
    } catch (const FileError&) {
        // The settings are not the work: nothing is asked on the way out.
    }
    ws.files.store.table().close();
    ws.files.store.actions().close();
    ws.files.store.play().close();
    ws.files.Keywords.close();
    ws.project.FileLock.release();
    FreeRowPositions(ws.editor);
}

bool MainWindow::runClosingSteps() {
    Workspace& ws = *ws_;
    // The record says the work is modified: the next start offers it back.
    if (leaveWork_ || (outsideEnd_ && ws.project.Modified)) {
        leaveWorkForNextStart();
        return true;
    }
    if (ws.project.Modified && ws.editor.CurrentPage != 0) {
        const int answer = ws.prompts.AskYesNoCancel(ws.language.text(Text::SaveBeforeQuitQuestion));
        if (answer == mrYes) {
            if (!saveBeforeClosing()) return false;
        } else if (answer != mrNo) {
            return false;
        }
    }
    if (!IsUntitled(ws))
        SetProgramSetting(ws.settings, kLastProjectLine, ws.project.FileName);
    try {
        SaveProgramSettings(ws);
    } catch (const FileError& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws.language, e));
    }
    ws.files.store.table().close();
    ws.files.store.actions().close();
    ws.files.store.play().close();
    ws.files.Keywords.close();
    EmptyWorkFolder(ws.folders);
    RemoveWorkFolderRecord(ws.folders);
    ws.project.FileLock.release();
    deleteFile(ws.folders.ProgramFolder + "\\copy.cop");
    ws.skin.BackgroundTexture = QImage();
    ws.skin.CellEmpty = ws.skin.CellUsed = ws.skin.CellColumn = ws.skin.CellCorner = QImage();
    FreeRowPositions(ws.editor);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A dialog still open ends first, unwritten; the window closes once its modal loop has
    // returned, so that nothing the dialog does afterwards outlives the window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        event->ignore();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // A command still running (its own event loop turning) keeps its files until it returns.
    if (outsideEnd_ && commandsRunning_ > 0) {
        event->ignore();
        endAfterCommand_ = true;
        return;
    }
    if (!(quitting_ || confirmClose()) || !runClosingSteps()) {
        quitting_ = false;
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
}

bool MainWindow::SaveProject() { return files_->SaveProject(); }

bool MainWindow::SaveProjectAs(const std::string& path) { return files_->SaveProjectAs(path); }

void MainWindow::windowKeyPressed(int key) {
    if (key == 27) close();
    else if (key == 112) command(CommandId::HelpContents).trigger();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // F1 reaches the help through its menu item's key.
            if (key == Qt::Key_Escape) {
                windowKeyPressed(27);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::RefreshViews() {
    Workspace& ws = *ws_;
    gridView->refresh();
    // "[*]" is where the title shows that the project has unsaved changes; one in a file
    // name is doubled so that it shows as written.
    setWindowTitle(fromCp1252(files_->caption()).replace("[*]", "[*][*]") + "[*]");
    for (int k = 1; k <= 5; ++k) {
        // An entry without a project ("2-") has nothing to open: it is not shown. A path's
        // "&" is shown as it is, not taken for a mnemonic mark.
        const std::string& caption = files_->recentCaptions()[k - 1];
        QAction& recent = command(RecentProjectCommand(k));
        recent.setText(fromCp1252(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        recent.setVisible(ProgramSetting(ws.settings, kFirstRecentProjectLine + k - 1) != kNotSet);
    }
    GiveMenuMnemonics(*fileMenu);
    const QSignalBlocker block(pageCombo);
    pageCombo->clear();
    for (const std::string& item : ws.editor.PageChoiceList.items) pageCombo->addItem(fromCp1252(item));
    pageCombo->setCurrentIndex(ws.editor.PageChoiceList.selected);
    refreshEditCommands();
}

void MainWindow::refreshEditCommands() {
    const Workspace& ws = *ws_;
    gridView->refresh();
    enableWhere(EnabledRule::Pasteable, ws.clipboard.PasteEnabled);
    enableWhere(EnabledRule::Undoable, ws.editor.UndoEnabled);
    setWindowModified(ws.project.Modified);
}

void MainWindow::focusView() {
    if (ws_->editor.GridMode == 0) storyboardView->setFocus();
    else gridView->setFocus();
}

} // namespace stelvane
