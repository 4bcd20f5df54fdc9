// The main window MainWindow: its construction, menus and toolbar, start-up, the first
// activation, the close flow and the window keys. Its commands, the Edit menu and the
// views are in mainwindowcommands, mainwindowedit and mainwindowviews.
#include "ui/mainwindow.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/aboutbox.h"
#include "ui/externaltools.h"
#include "ui/gridview.h"
#include "ui/mnemonics.h"
#include "ui/pagedialog.h"
#include "ui/pastefieldsdialog.h"
#include "ui/productlook.h"
#include "ui/programsettingsdialog.h"
#include "ui/projectsettingsdialog.h"
#include "ui/splash.h"
#include "ui/toolkittranslations.h"
#include "ui/welcomedialog.h"
#include "workspace/archive.h"
#include "workspace/browser.h"
#include "workspace/busycursor.h"
#include "workspace/celllookup.h"
#include "workspace/clipboard.h"
#include "workspace/interfacetext.h"
#include "workspace/languagefile.h"
#include "workspace/launchers.h"
#include "workspace/mediaroots.h"
#include "workspace/notices.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "workspace/programsettings.h"
#include "workspace/projectfiles.h"
#include "workspace/prompts.h"
#include "workspace/rowpositions.h"
#include "workspace/undo.h"
#include "workspace/errormessages.h"

#include <algorithm>
#include <functional>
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

namespace {

// Toolbar buttons in their left-to-right order; the hidden BVisuel and BJouer come too.
constexpr const char* kToolbarNames[] = {"BNew",     "BOpen",      "BSave",  "BCopier",   "BCouper", "BColler",
                                         "BSuppr",   "BAjout",     "BNewPage", "BDiaporama", "BGrille", "BPosition",
                                         "BListe",   "BJouer",     "BJouer2", "BCreerAppli", "Baide",  "BQuestion",
                                         "BitBtn3",  "BVisuel"};

// The commands of the shared toolbar handler.
constexpr const char* kPageClickSenders[] = {"BAjout", "BVisuel",  "BCopier", "BJouer2", "BPosition", "BNewPage",
                                             "BSuppr", "BOpen",    "BNew",    "BListe",  "BGrille"};

struct Caption {
    const char* name;
    int text;
};

constexpr Caption kMenuCaptions[] = {
    {"Aide2", 492},          {"Aproposde1", 692},        {"Coller1", 694},
    {"CollerPage1", 709},    {"Collspec1", 710},         {"Copier1", 695},
    {"CopierPage1", 711},    {"Couper1", 696},           {"Crerexecutable1", 712},
    {"Dessiner1", 530},      {"Dfaire1", 491},           {"Editeurdetexte1", 713},
    {"Enreg", 705},          {"EnregistrerSon1", 715},   {"Enregistrersous1", 716},
    {"Excuter1", 699},       {"Excuter2", 420},          {"Executer1", 717},
    {"FichiersduProjet1", 562}, {"Grille1", 697},        {"Imprimer1", 558},
    {"InsCol", 718},         {"ListedesMotsClefs2", 575}, {"ModifierPage1", 108},
    {"NotreSiteWeb1", 720},  {"Nouveau1", 517},          {"NouvellePage1", 586},
    {"Ouvrir1", 703},        {"OuvrirFiche1", 721},      {"OuvrirMedia1", 722},
    {"Param1", 724},         {"Paramtreduprojet1", 725}, {"Positionnement2", 726},
    {"proj1", 727},          {"proj2", 728},             {"proj3", 729},
    {"proj4", 730},          {"proj5", 731},             {"Qitter1", 698},
    {"Scanner1", 529},       {"SelecC", 733},            {"SelecL", 734},
    {"Son1", 735},           {"Storyboard1", 700},       {"SupprCol", 738},
    {"SupprCol2", 739},      {"Supprimer1", 740},        {"SupprimerPage1", 741},
    {"SupprLig", 742},       {"Toutselec1", 743},        {"Tutorial1", 707},
    {"Vido1", 744},          {"Vosquestions1", 746},     {"Informationsgnrales1", 750},
    {"Historique1", 753},    {"Informationsvendeurs1", 754}, {"Fichierpad1", 755},
    {"Diaporama", 175},
};

constexpr Caption kButtonHints[] = {
    {"Baide", 492},   {"BAjout", 693},    {"BColler", 694}, {"BCopier", 695},   {"BCouper", 696},
    {"BGrille", 697}, {"BitBtn3", 698},   {"BJouer", 699},  {"BJouer2", 420},   {"BListe", 700},
    {"BNew", 701},    {"BNewPage", 702},  {"BOpen", 703},   {"BPosition", 704}, {"BSave", 705},
    {"BSuppr", 706},  {"BCreerAppli", 712}, {"BQuestion", 746}, {"BDiaporama", 175},
};

// The platform's keys of the commands that have one.
struct StandardKey {
    const char* name;
    QKeySequence::StandardKey key;
};

constexpr StandardKey kStandardKeys[] = {
    {"Nouveau1", QKeySequence::New},     {"Ouvrir1", QKeySequence::Open},  {"Enreg", QKeySequence::Save},
    {"Imprimer1", QKeySequence::Print},  {"Dfaire1", QKeySequence::Undo},  {"Couper1", QKeySequence::Cut},
    {"Copier1", QKeySequence::Copy},     {"Coller1", QKeySequence::Paste}, {"Supprimer1", QKeySequence::Delete},
    {"Aide2", QKeySequence::HelpContents},
};

} // namespace

QSize MainWindowSize(const QRect& available) {
    const int width = available.width();
    // The window keeps the page's 4:3 shape but never grows past the screen, so a wide
    // screen does not push the status bar and the grid's last rows off it.
    return QSize(width, std::min(width * 480 / 640, available.height()));
}

namespace {

void shownOnError(Workspace& ws, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
    }
}

} // namespace

void EmptyWorkFolder(Workspace& ws) { emptyFolderAtOnce(ws.workFolder()); }

MainWindow::MainWindow(const std::string& programFolder, Prompts& prompts, const QStringList& arguments,
                     QWidget* parent)
    : QMainWindow(parent), ws_(std::make_unique<Workspace>(programFolder, prompts)), launchers_(&NoLaunchers()),
      arguments_(arguments) {
    setObjectName("Sommaire");
    ws_->closeMainWindow = [this] { close(); };
    files_ = std::make_unique<ProjectFiles>(*ws_);
    files_->hooks.showProjectSettings = [this] {
        ProjectSettingsDialog dialog(*ws_, this);
        ws_->prompts.runModal(dialog);
    };
    files_->hooks.newPageCommand = [this] { PageClick("BNewPage"); };
    files_->hooks.showGridView = [this] { PageClick("BGrille"); };
    files_->hooks.changed = [this] { RefreshViews(); };

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(76);
    column->addWidget(Panel1);
    auto* place = new QWidget(central);
    views_ = new QStackedLayout(place);
    StringGrid1 = new GridView(*ws_, place);
    ListView1 = new QListWidget(place);
    ListView1->setObjectName("ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setResizeMode(QListView::Adjust);
    views_->addWidget(StringGrid1);
    views_->addWidget(ListView1);
    column->addWidget(place, 1);
    setCentralWidget(central);
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");

    // Hidden surfaces other parts draw and measure on.
    Image1 = new QLabel(this);
    Image2 = new QLabel(this);
    ComboView = new QComboBox(this);
    MemoView = new QPlainTextEdit(this);
    RichView = new QTextEdit(this);
    RichOutil = new QTextEdit(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBarPages = new QProgressBar(this);
    const std::pair<QWidget*, const char*> hidden[] = {
        {Image1, "Image1"},     {Image2, "Image2"},       {ComboView, "ComboView"},       {MemoView, "MemoView"},
        {RichView, "RichView"}, {RichOutil, "RichOutil"}, {ProgressBar1, "ProgressBar1"}, {ProgressBarPages, "ProgressBarPages"}};
    for (auto [widget, name] : hidden) {
        widget->setObjectName(name);
        widget->hide();
    }

    buildToolbar();
    buildMenus();

    connect(StringGrid1, &GridView::cellSelected, this, &MainWindow::StringGrid1Click);
    connect(StringGrid1, &GridView::pressed, this, &MainWindow::StringGrid1MouseDown);
    connect(StringGrid1, &GridView::doubleClicked, this, &MainWindow::Grille1DblClick);
    connect(StringGrid1, &GridView::enterPressed, this, [this] { StringGrid1KeyDown(13); });
    connect(StringGrid1, &GridView::contextMenuAsked, this, [this](QPoint at) {
        PopupMenu1Popup();
        PopupMenu1->exec(at);
    });
    connect(ComboPage, &QComboBox::activated, this, &MainWindow::ComboPageChange);
    connect(ListView1, &QListWidget::itemClicked, this, &MainWindow::ListView1Click);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &MainWindow::ListView1DblClick);

    // Key preview: the window sees every key of its own controls first.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QAction* MainWindow::action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::button(const std::string& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void MainWindow::buildToolbar() {
    Image3 = new QLabel(Panel1);
    Image3->setObjectName("Image3");
    Image3->setGeometry(0, 0, 2000, 76);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(237, 37, 40, 20);
    ComboPage = new QComboBox(Panel1);
    ComboPage->setObjectName("ComboPage");
    ComboPage->setGeometry(281, 33, 148, 24);
    int left = 6;
    for (const char* name : kToolbarNames) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(left, 20, 31, 55);
        left += 33;
        buttons_[name] = b;
        const std::string n = name;
        if (std::find_if(std::begin(kPageClickSenders), std::end(kPageClickSenders),
                         [&](const char* s) { return n == s; }) != std::end(kPageClickSenders)) {
            connect(b, &QToolButton::clicked, this, [this, n] { PageClick(n); });
        }
    }
    buttons_["BVisuel"]->hide();
    buttons_["BJouer"]->hide();
    connect(buttons_["BSave"], &QToolButton::clicked, this, &MainWindow::EnregClick);
    connect(buttons_["BCouper"], &QToolButton::clicked, this, &MainWindow::Couper1Click);
    connect(buttons_["BColler"], &QToolButton::clicked, this, [this] {
        if (action("Coller1")->isEnabled()) Coller1Click();
    });
    connect(buttons_["BDiaporama"], &QToolButton::clicked, this, &MainWindow::BDiaporamaClick);
    connect(buttons_["BCreerAppli"], &QToolButton::clicked, this, &MainWindow::Crerexecutable1Click);
    connect(buttons_["Baide"], &QToolButton::clicked, this, [this] { HelpCommandClick("Baide"); });
    connect(buttons_["BQuestion"], &QToolButton::clicked, this, [this] { HelpCommandClick("BQuestion"); });
    connect(buttons_["BitBtn3"], &QToolButton::clicked, this, &MainWindow::BSortirClick);
}

QAction* MainWindow::addAction(QMenu* menu, const char* name, void (MainWindow::*slot)()) {
    auto* a = menu->addAction(QString::fromLatin1(name));
    a->setObjectName(name);
    actions_[name] = a;
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
}

void MainWindow::buildMenus() {
    auto* bar = menuBar();
    auto menu = [&](const char* name) {
        auto* m = bar->addMenu(QString::fromLatin1(name));
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    Fichier1 = menu("Fichier1");
    addAction(Fichier1, "Nouveau1", &MainWindow::Nouveau1Click);
    addAction(Fichier1, "Ouvrir1", &MainWindow::BOpenClick);
    addAction(Fichier1, "Enreg", &MainWindow::EnregClick);
    addAction(Fichier1, "Enregistrersous1", &MainWindow::Enregistrersous1Click);
    Fichier1->addSeparator();
    addAction(Fichier1, "Paramtreduprojet1", &MainWindow::Paramtreduprojet1Click);
    addAction(Fichier1, "Param1", &MainWindow::Param1Click);
    addAction(Fichier1, "FichiersduProjet1", &MainWindow::FichiersduProjet1Click);
    addAction(Fichier1, "Imprimer1", &MainWindow::Imprimer1Click);
    addAction(Fichier1, "Crerexecutable1", &MainWindow::Crerexecutable1Click);
    Fichier1->addSeparator();
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "proj" + std::to_string(k);
        auto* a = addAction(Fichier1, name.c_str(), nullptr);
        connect(a, &QAction::triggered, this, [this, k] { RecentProjectClick(k); });
    }
    Fichier1->addSeparator();
    addAction(Fichier1, "Qitter1", &MainWindow::BSortirClick);

    Edition1 = menu("Edition1");
    addAction(Edition1, "Dfaire1", &MainWindow::Dfaire1Click);
    Edition1->addSeparator();
    addAction(Edition1, "Couper1", &MainWindow::Couper1Click);
    addAction(Edition1, "Copier1", &MainWindow::Copier1Click);
    addAction(Edition1, "Coller1", &MainWindow::Coller1Click);
    addAction(Edition1, "Collspec1", &MainWindow::Collspec1Click);
    addAction(Edition1, "Supprimer1", &MainWindow::Supprimer1Click);
    Edition1->addSeparator();
    addAction(Edition1, "Toutselec1", &MainWindow::Toutselec1Click);
    addAction(Edition1, "SelecC", &MainWindow::SelecCClick);
    addAction(Edition1, "SelecL", &MainWindow::SelecLClick);
    Edition1->addSeparator();
    addAction(Edition1, "InsCol", &MainWindow::InsColClick);
    addAction(Edition1, "SupprCol", &MainWindow::SupprColClick);
    addAction(Edition1, "SupprCol2", &MainWindow::SupprCol2Click);
    addAction(Edition1, "SupprLig", &MainWindow::SupprLigClick);

    Page1 = menu("Page1");
    addAction(Page1, "NouvellePage1", &MainWindow::NouvellePage1Click);
    addAction(Page1, "ModifierPage1", &MainWindow::ModifierPage1Click);
    addAction(Page1, "SupprimerPage1", &MainWindow::SupprimerPage1Click);
    Page1->addSeparator();
    addAction(Page1, "CopierPage1", &MainWindow::CopierPage1Click);
    addAction(Page1, "CollerPage1", &MainWindow::CollerPage1Click);
    Page1->addSeparator();
    addAction(Page1, "ListedesMotsClefs2", &MainWindow::ListedesMotsClefs2Click);

    Projet1 = menu("Projet1");
    addAction(Projet1, "Excuter1", nullptr);
    addAction(Projet1, "Excuter2", &MainWindow::Excuter2Click);
    // A command of the original menu that this system gives nothing to do: not shown.
    addAction(Projet1, "Executer1", nullptr)->setVisible(false);
    addAction(Projet1, "Positionnement2", &MainWindow::Positionnement2Click);
    Projet1->addSeparator();
    addAction(Projet1, "Grille1", &MainWindow::Grille1Click)->setCheckable(true);
    addAction(Projet1, "Storyboard1", &MainWindow::Storyboard1Click)->setCheckable(true);
    action("Grille1")->setChecked(true);
    Projet1->addSeparator();
    addAction(Projet1, "Diaporama", &MainWindow::BDiaporamaClick);

    Outils1 = menu("Outils1");
    for (const char* name : {"Dessiner1", "Scanner1", "EnregistrerSon1", "Vido1", "Son1", "Editeurdetexte1"}) {
        auto* a = addAction(Outils1, name, nullptr);
        const std::string n = name;
        connect(a, &QAction::triggered, this, [this, n] { ToolCommandClick(n); });
    }

    Aide1 = menu("Aide1");
    for (const char* name : {"Aide2", "Tutorial1", "Vosquestions1", "", "Informationsgnrales1", "Historique1",
                             "Informationsvendeurs1", "Fichierpad1", "NotreSiteWeb1"}) {
        if (!*name) {
            Aide1->addSeparator();
            continue;
        }
        auto* a = addAction(Aide1, name, nullptr);
        const std::string n = name;
        connect(a, &QAction::triggered, this, [this, n] { HelpCommandClick(n); });
    }
    Aide1->addSeparator();
    addAction(Aide1, "Aproposde1", &MainWindow::Aproposde1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    addAction(PopupMenu1, "OuvrirFiche1", &MainWindow::OuvrirFiche1Click);
    addAction(PopupMenu1, "OuvrirMedia1", &MainWindow::OuvrirMedia1Click);

    for (const StandardKey& k : kStandardKeys) action(k.name)->setShortcuts(k.key);
}

void MainWindow::applyCaptions() {
    const Workspace& ws = *ws_;
    // Text 2 also starts messages ("File 3 not found."): the menus have their own texts.
    Fichier1->setTitle(InterfaceText(ws, 747));
    Edition1->setTitle(InterfaceText(ws, 714));
    Page1->setTitle(InterfaceText(ws, 723));
    Projet1->setTitle(InterfaceText(ws, 732));
    Outils1->setTitle(InterfaceText(ws, 737));
    Aide1->setTitle(InterfaceText(ws, 748));
    for (const Caption& c : kMenuCaptions)
        if (QAction* a = action(c.name)) a->setText(InterfaceText(ws, c.text));
    GiveMenuMnemonics(*menuBar());
    GiveMenuMnemonics(*PopupMenu1);
    // A hint that is also a menu text shows without its mnemonic mark.
    for (const Caption& c : kButtonHints)
        if (QToolButton* b = button(c.name))
            b->setToolTip(InterfaceText(ws, c.text).remove(QLatin1Char('&')));
    StringGrid1->setToolTip(InterfaceText(ws, 736));
    button("BVisuel")->setText(InterfaceText(ws, 708));
    Label1->setText(InterfaceText(ws, 155));
}

std::vector<std::string> MainWindow::commandLineArguments() const {
    std::vector<std::string> arguments;
    for (qsizetype k = 1; k < arguments_.size(); ++k) arguments.push_back(arguments_[k].toStdString());
    return arguments;
}

std::string MainWindow::commandLineProject() const { return CommandLineProjectPath(commandLineArguments()); }

void MainWindow::FormCreate() {
    InitMainWindow();
    if (commandLineProject().empty()) ShowSplash(*ws_, this);
}

void MainWindow::InitMainWindow() {
    Workspace& ws = *ws_;
    ws.GridMode = 1;
    ws.ShowToAllButtons = false;
    shownOnError(ws, [&] {
        if (!createFolders(ws.workFolder())) throw FileError(Fault::CannotCreateFolder, ws.workFolder());
    });
    // A settings, colour or language file that cannot be read is shown like every other
    // error, and the program starts without it.
    shownOnError(ws, [&] { LoadProgramSettings(ws); });
    if (ws.ProgramSettingsLines.size() < std::size_t(kProgramSettingsLineCount))
        ws.ProgramSettingsLines.resize(kProgramSettingsLineCount, kNotSet);
    const std::string colours = ws.ProgramFolder + "\\color.txt";
    shownOnError(ws, [&] {
        if (fileExists(colours)) ws.MemoColor = readTextLines(colours);
    });
    ScanDrives(ws);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QSize size = MainWindowSize(available);
    resize(size);
    move(0, 0);

    const std::string skins = ws.ProgramFolder + "\\boutons\\";
    auto picture = [&](const char* name) {
        return QImage(QString::fromStdString(toNativePath(skins + name).string()));
    };
    ws.BackgroundTexture = picture("texture.jpg");
    ws.CellEmpty = picture("cell_vide.jpg");
    ws.CellUsed = picture("cell_select.jpg");
    ws.CellColumn = picture("cell_colonne.jpg");
    ws.CellCorner = picture("ligne_texture.jpg");

    ws.ProjectModified = false;
    ws.PageWidth = size.width();
    ws.PageHeight = size.width() * 480 / 640;
    ws.LastRunMode = -1;

    ws.LanguageName = SettingsLanguageName(ws);
    InstallToolkitTranslations(ws.LanguageName);
    shownOnError(ws, [&] {
        if (!LoadLanguageTexts(ws)) ws.prompts.plainMessage("Fichier traduction introuvable.");
    });

    ws.EditionName = ApplyProductLook(*this, ws.ProgramFolder);
    StringGrid1->setGridColour(toQColor(kGridColour));
    StringGrid1->setFixedColour(toQColor(kGridFixedColour));
    applyCaptions();

    ws.CellLabel = "0";
    ws.EditExisting = false;
    ws.ProjectFileName = ws.GetLangText(91);
    ws.ProjectStem = ws.ProgramFolder + "\\base";
    ws.ProjectFolder = ws.ProgramFolder;
    setWindowTitle(InterfaceText(ws, 150));

    ws.CurrentPage = 1;
    ws.ModifyPageMode = false;
    ws.CurrentRow = 1;
    ws.CurrentColumn = 1;
    ws.ProjectLoaded = false;
    ws.PageTable.index = 0;

    AllocRowPositions(ws);
    EmptyWorkFolder(ws);

    const std::string table = ws.pageTablePath();
    if (fileExists(table)) {
        ws.PageTable.file.open(table);
        if (ws.PageTable.count() == 0) {
            ws.CurrentPage = 0;
        } else {
            ws.PageTable.readAt(0);
            FillPageCombo(ws, -100);
            ws.ProjectLoaded = true;
        }
    } else {
        ws.CurrentPage = 0;
        ws.PageTable.file.create(table);
        ws.PageTable.index = 1;
    }

    ws.PageAction.index = 0;
    if (commandLineProject().empty() && ws.ProjectLoaded) OpenPageForEditing(ws, ws.CurrentPage);

    RecoverRecentProjects(ws);
    files_->resetRecentCaptions();

    StringGrid1->setColumnWidthsForWindow(size.width());
    for (int r = 1; r <= 61; ++r) ws.Grid.setCell(0, r, ws.GetLangText(299 + r));
    ws.Grid.setCell(0, 62, ws.GetLangText(840));
    for (int c = 1; c <= kLastColumn; ++c) ws.Grid.setCell(c, 0, std::to_string(c));
    ws.Grid.clearColumnMarks();

    ws.CurrentFont = font();
    ws.DialogColour1 = rgb(245, 186, 71);
    ws.DialogColour2 = rgb(240, 243, 177);
    ws.DialogColour3 = rgb(91, 169, 95);
    RefreshViews();
}

void MainWindow::FormActivate() {
    Workspace& ws = *ws_;
    if (ws.IntroShown) action("Tutorial1")->setVisible(false);
    if (activated_) return;
    activated_ = true;
    RegisterFileAssociation(ws);
    const std::string project = commandLineProject();
    bool opened = false;
    if (!project.empty() && !CommandLineNameIsStorable(commandLineArguments())) {
        // The name would stand for another file: refused, and the start goes on without it.
        ws.prompts.ShowMessageOk(UnstorablePathNotice(ws, project));
    } else if (!project.empty()) {
        ws.CurrentPage = 0;
        opened = files_->OpenProject(project);
    }
    // A project that could not be opened has had its message: the start goes on as one
    // without a project.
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool MainWindow::FormCloseQuery() { return ws_->prompts.AskYesNoCancel(ws_->GetLangText(148)) == mrYes; }

bool MainWindow::saveBeforeClosing() {
    Workspace& ws = *ws_;
    try {
        if (!IsUntitled(ws)) return SaveProject();
        std::string target;
        // A cancelled save dialog keeps the window open: the work stays where it is.
        if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return false;
        return SaveProjectAs(target);
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
        return false;
    }
}

bool MainWindow::FormClose() {
    Workspace& ws = *ws_;
    if (ws.ProjectModified && ws.CurrentPage != 0) {
        const int answer = ws.prompts.AskYesNoCancel(ws.GetLangText(93));
        if (answer == mrYes) {
            if (!saveBeforeClosing()) return false;
        } else if (answer != mrNo) {
            return false;
        }
    }
    if (ws.ProjectFileName != ws.GetLangText(91)) SetProgramSetting(ws, kLastProjectLine, ws.ProjectFileName);
    try {
        SaveProgramSettings(ws);
    } catch (const FileError& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
    }
    ws.PageTable.file.close();
    ws.PageAction.file.close();
    ws.PagePlay.file.close();
    ws.Keywords.file.close();
    EmptyWorkFolder(ws);
    deleteFile(ws.ProgramFolder + "\\copy.cop");
    ws.BackgroundTexture = QImage();
    ws.CellEmpty = ws.CellUsed = ws.CellColumn = ws.CellCorner = QImage();
    FreeRowPositions(ws);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->windowTitle() == "Form1") top->close();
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
    if (!(quitting_ || FormCloseQuery()) || !FormClose()) {
        quitting_ = false;
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
}

bool MainWindow::SaveProject() { return files_->SaveProject(); }

bool MainWindow::SaveProjectAs(const std::string& path) { return files_->SaveProjectAs(path); }

void MainWindow::FormKeyDown(int key) {
    if (key == 27) close();
    else if (key == 112) HelpCommandClick("Baide");
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // F1 reaches the help through its menu item's key.
            if (key == Qt::Key_Escape) {
                FormKeyDown(27);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::RefreshViews() {
    Workspace& ws = *ws_;
    StringGrid1->refresh();
    setWindowTitle(fromCp1252(files_->caption()));
    for (int k = 1; k <= 5; ++k) {
        // An entry without a project ("2-") has nothing to open: it is not shown. A path's
        // "&" is shown as it is, not taken for a mnemonic mark.
        const std::string& caption = files_->recentCaptions()[k - 1];
        QAction* recent = action("proj" + std::to_string(k));
        recent->setText(fromCp1252(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        recent->setVisible(ProgramSetting(ws, kFirstRecentProjectLine + k - 1) != kNotSet);
    }
    GiveMenuMnemonics(*Fichier1);
    const QSignalBlocker block(ComboPage);
    ComboPage->clear();
    for (const std::string& item : ws.ComboPage.items) ComboPage->addItem(fromCp1252(item));
    ComboPage->setCurrentIndex(ws.ComboPage.selected);
    refreshEditCommands();
}

void MainWindow::refreshEditCommands() {
    const Workspace& ws = *ws_;
    StringGrid1->refresh();
    action("Coller1")->setEnabled(ws.PasteEnabled);
    action("Collspec1")->setEnabled(ws.PasteEnabled);
    button("BColler")->setEnabled(ws.PasteEnabled);
    action("Dfaire1")->setEnabled(ws.UndoEnabled);
}

void MainWindow::focusView() {
    if (ws_->GridMode == 0) ListView1->setFocus();
    else StringGrid1->setFocus();
}

} // namespace stelvane
