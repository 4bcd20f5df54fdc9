#include "ui/mainwindow.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/pagedialog.h"
#include "ui/programsettingsdialog.h"
#include "ui/pastespecialdialog.h"
#include "ui/aboutbox.h"
#include "workspace/archive.h"
#include "workspace/browser.h"
#include "workspace/busycursor.h"
#include "workspace/celllookup.h"
#include "ui/welcomedialog.h"
#include "workspace/clipboard.h"
#include "ui/externaltools.h"
#include "ui/splash.h"
#include "ui/gridview.h"
#include "workspace/launchers.h"
#include "workspace/mediaroots.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "ui/projectsettingsdialog.h"
#include "ui/productlook.h"
#include "workspace/projectfiles.h"
#include "workspace/programsettings.h"
#include "workspace/prompts.h"
#include "workspace/rowpositions.h"
#include "workspace/undo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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

#include <algorithm>

namespace stelvane {

namespace {

QString lang(const Workspace& ws, int n) { return fromCp1252(ws.GetLangText(n)); }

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
    {"BSuppr", 706},  {"BCreerAppli", 712},
};

// The preview opens what it generated in the work folder and nothing else: a page's file
// name must be a bare name there.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// The main window's bottom progress bar as the Edit commands step it.
class BottomProgress : public CellProgress {
public:
    BottomProgress(QProgressBar& bar, QWidget& window, int statusHeight)
        : bar_(bar), window_(window), statusHeight_(statusHeight) {}
    ~BottomProgress() override { bar_.hide(); }
    void begin(int cells) override {
        bar_.setGeometry(0, window_.height() - statusHeight_ - 16, window_.width(), 16);
        bar_.setRange(0, std::max(cells, 1));
        bar_.setValue(0);
        bar_.show();
        bar_.raise();
    }
    void step() override { bar_.setValue(std::min(bar_.value() + 1, bar_.maximum())); }
    void end() override { bar_.hide(); }

private:
    QProgressBar& bar_;
    QWidget& window_;
    int statusHeight_;
};

} // namespace

QSize MainWindowSize(const QRect& available) {
    const int width = available.width();
    // The window keeps the page's 4:3 shape but never grows past the screen, so a wide
    // screen does not push the status bar and the grid's last rows off it.
    return QSize(width, std::min(width * 480 / 640, available.height()));
}

void EmptyWorkFolder(Workspace& ws) {
    for (const std::string& name : listFiles(ws.workFolder())) deleteFile(ws.workFile(name));
}

TSommaire::TSommaire(const std::string& programFolder, Prompts& prompts, const QStringList& arguments,
                     QWidget* parent)
    : QMainWindow(parent), ws_(std::make_unique<Workspace>(programFolder, prompts)), launchers_(&NoLaunchers()),
      arguments_(arguments) {
    setObjectName("Sommaire");
    ws_->closeMainWindow = [this] { close(); };
    files_ = std::make_unique<ProjectFiles>(*ws_);
    files_->hooks.showProjectSettings = [this] {
        TFParaProjet dialog(*ws_, this);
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

    connect(StringGrid1, &GridView::cellSelected, this, &TSommaire::StringGrid1Click);
    connect(StringGrid1, &GridView::pressed, this, &TSommaire::StringGrid1MouseDown);
    connect(StringGrid1, &GridView::doubleClicked, this, &TSommaire::Grille1DblClick);
    connect(StringGrid1, &GridView::enterPressed, this, [this] { StringGrid1KeyDown(13); });
    connect(StringGrid1, &GridView::contextMenuAsked, this, [this](QPoint at) {
        PopupMenu1Popup();
        PopupMenu1->exec(at);
    });
    connect(ComboPage, &QComboBox::activated, this, &TSommaire::ComboPageChange);
    connect(ListView1, &QListWidget::itemClicked, this, &TSommaire::ListView1Click);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TSommaire::ListView1DblClick);

    // Key preview: the window sees every key of its own controls first.
    qApp->installEventFilter(this);
}

TSommaire::~TSommaire() { qApp->removeEventFilter(this); }

QAction* TSommaire::action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* TSommaire::button(const std::string& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void TSommaire::buildToolbar() {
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
    connect(buttons_["BSave"], &QToolButton::clicked, this, &TSommaire::EnregClick);
    connect(buttons_["BCouper"], &QToolButton::clicked, this, &TSommaire::Couper1Click);
    connect(buttons_["BColler"], &QToolButton::clicked, this, [this] {
        if (action("Coller1")->isEnabled()) Coller1Click();
    });
    connect(buttons_["BDiaporama"], &QToolButton::clicked, this, &TSommaire::BDiaporamaClick);
    connect(buttons_["BCreerAppli"], &QToolButton::clicked, this, &TSommaire::Crerexecutable1Click);
    connect(buttons_["Baide"], &QToolButton::clicked, this, [this] { HelpCommandClick("Baide"); });
    connect(buttons_["BQuestion"], &QToolButton::clicked, this, [this] { HelpCommandClick("BQuestion"); });
    connect(buttons_["BitBtn3"], &QToolButton::clicked, this, &TSommaire::BSortirClick);
}

QAction* TSommaire::addAction(QMenu* menu, const char* name, void (TSommaire::*slot)()) {
    auto* a = menu->addAction(QString::fromLatin1(name));
    a->setObjectName(name);
    actions_[name] = a;
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
}

void TSommaire::buildMenus() {
    auto* bar = menuBar();
    auto menu = [&](const char* name) {
        auto* m = bar->addMenu(QString::fromLatin1(name));
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    Fichier1 = menu("Fichier1");
    addAction(Fichier1, "Nouveau1", &TSommaire::Nouveau1Click);
    addAction(Fichier1, "Ouvrir1", &TSommaire::BOpenClick);
    addAction(Fichier1, "Enreg", &TSommaire::EnregClick);
    addAction(Fichier1, "Enregistrersous1", &TSommaire::Enregistrersous1Click);
    Fichier1->addSeparator();
    addAction(Fichier1, "Paramtreduprojet1", &TSommaire::Paramtreduprojet1Click);
    addAction(Fichier1, "Param1", &TSommaire::Param1Click);
    addAction(Fichier1, "FichiersduProjet1", &TSommaire::FichiersduProjet1Click);
    addAction(Fichier1, "Imprimer1", &TSommaire::Imprimer1Click);
    addAction(Fichier1, "Crerexecutable1", &TSommaire::Crerexecutable1Click);
    Fichier1->addSeparator();
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "proj" + std::to_string(k);
        auto* a = addAction(Fichier1, name.c_str(), nullptr);
        connect(a, &QAction::triggered, this, [this, k] { RecentProjectClick(k); });
    }
    Fichier1->addSeparator();
    addAction(Fichier1, "Qitter1", &TSommaire::BSortirClick);

    Edition1 = menu("Edition1");
    addAction(Edition1, "Dfaire1", &TSommaire::Dfaire1Click);
    Edition1->addSeparator();
    addAction(Edition1, "Couper1", &TSommaire::Couper1Click);
    addAction(Edition1, "Copier1", &TSommaire::Copier1Click);
    addAction(Edition1, "Coller1", &TSommaire::Coller1Click);
    addAction(Edition1, "Collspec1", &TSommaire::Collspec1Click);
    addAction(Edition1, "Supprimer1", &TSommaire::Supprimer1Click);
    Edition1->addSeparator();
    addAction(Edition1, "Toutselec1", &TSommaire::Toutselec1Click);
    addAction(Edition1, "SelecC", &TSommaire::SelecCClick);
    addAction(Edition1, "SelecL", &TSommaire::SelecLClick);
    Edition1->addSeparator();
    addAction(Edition1, "InsCol", &TSommaire::InsColClick);
    addAction(Edition1, "SupprCol", &TSommaire::SupprColClick);
    addAction(Edition1, "SupprCol2", &TSommaire::SupprCol2Click);
    addAction(Edition1, "SupprLig", &TSommaire::SupprLigClick);

    Page1 = menu("Page1");
    addAction(Page1, "NouvellePage1", &TSommaire::NouvellePage1Click);
    addAction(Page1, "ModifierPage1", &TSommaire::ModifierPage1Click);
    addAction(Page1, "SupprimerPage1", &TSommaire::SupprimerPage1Click);
    Page1->addSeparator();
    addAction(Page1, "CopierPage1", &TSommaire::CopierPage1Click);
    addAction(Page1, "CollerPage1", &TSommaire::CollerPage1Click);
    Page1->addSeparator();
    addAction(Page1, "ListedesMotsClefs2", &TSommaire::ListedesMotsClefs2Click);

    Projet1 = menu("Projet1");
    addAction(Projet1, "Excuter1", nullptr);
    addAction(Projet1, "Excuter2", &TSommaire::Excuter2Click);
    addAction(Projet1, "Executer1", &TSommaire::Executer1Click);
    addAction(Projet1, "Positionnement2", &TSommaire::Positionnement2Click);
    Projet1->addSeparator();
    addAction(Projet1, "Grille1", &TSommaire::Grille1Click)->setCheckable(true);
    addAction(Projet1, "Storyboard1", &TSommaire::Storyboard1Click)->setCheckable(true);
    action("Grille1")->setChecked(true);
    Projet1->addSeparator();
    addAction(Projet1, "Diaporama", &TSommaire::BDiaporamaClick);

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
    addAction(Aide1, "Aproposde1", &TSommaire::Aproposde1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    addAction(PopupMenu1, "OuvrirFiche1", &TSommaire::OuvrirFiche1Click);
    addAction(PopupMenu1, "OuvrirMedia1", &TSommaire::OuvrirMedia1Click);
}

void TSommaire::applyCaptions() {
    const Workspace& ws = *ws_;
    Fichier1->setTitle(lang(ws, 2));
    Edition1->setTitle(lang(ws, 714));
    Page1->setTitle(lang(ws, 723));
    Projet1->setTitle(lang(ws, 732));
    Outils1->setTitle(lang(ws, 737));
    Aide1->setTitle(lang(ws, 492));
    for (const Caption& c : kMenuCaptions)
        if (QAction* a = action(c.name)) a->setText(lang(ws, c.text));
    for (const Caption& c : kButtonHints)
        if (QToolButton* b = button(c.name)) b->setToolTip(lang(ws, c.text));
    StringGrid1->setToolTip(lang(ws, 736));
    button("BVisuel")->setText(lang(ws, 708));
    Label1->setText(lang(ws, 155));
    action("FichiersduProjet1")->setVisible(false);
}

std::string TSommaire::commandLineProject() const {
    std::vector<std::string> arguments;
    for (qsizetype k = 1; k < arguments_.size(); ++k) arguments.push_back(arguments_[k].toStdString());
    return CommandLineProjectPath(arguments);
}

void TSommaire::FormCreate() {
    InitMainWindow();
    if (commandLineProject().empty()) ShowSplash(*ws_, this);
}

void TSommaire::InitMainWindow() {
    Workspace& ws = *ws_;
    ws.GridMode = 1;
    ws.ShowToAllButtons = false;
    createFolders(ws.workFolder());
    LoadProgramSettings(ws);
    const std::string colours = ws.ProgramFolder + "\\color.txt";
    if (fileExists(colours)) ws.MemoColor = readTextLines(colours);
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
    const std::string langFile = ws.ProgramFolder + "\\lang\\" + ws.LanguageName + ".asc";
    if (fileExists(langFile)) {
        ws.MemoLang = readTextLines(langFile);
    } else {
        ws.MemoLang.clear();
        ws.prompts.plainMessage("Fichier traduction introuvable.");
    }

    ws.EditionName = ApplyProductLook(*this, ws.ProgramFolder);
    StringGrid1->setGridColour(toQColor(kGridColour));
    StringGrid1->setFixedColour(toQColor(kGridFixedColour));
    applyCaptions();

    ws.CellLabel = "0";
    ws.EditExisting = false;
    ws.ProjectFileName = ws.GetLangText(91);
    ws.ProjectStem = ws.ProgramFolder + "\\base";
    ws.ProjectFolder = ws.ProgramFolder;
    setWindowTitle(lang(ws, 150));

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

    files_->resetRecentCaptions();

    StringGrid1->setColumnWidthsForWindow(size.width());
    for (int r = 1; r <= 61; ++r) ws.StringGrid1.setCell(0, r, ws.GetLangText(299 + r));
    ws.StringGrid1.setCell(0, 62, ws.GetLangText(840));
    for (int c = 1; c <= kLastColumn; ++c) ws.StringGrid1.setCell(c, 0, std::to_string(c));
    ws.StringGrid1.clearColumnMarks();

    ws.CurrentFont = font();
    ws.DialogColour1 = rgb(245, 186, 71);
    ws.DialogColour2 = rgb(240, 243, 177);
    ws.DialogColour3 = rgb(91, 169, 95);
    RefreshViews();
}

void TSommaire::FormActivate() {
    Workspace& ws = *ws_;
    if (ws.IntroShown) action("Tutorial1")->setVisible(false);
    if (activated_) return;
    activated_ = true;
    RegisterFileAssociation(ws);
    const std::string project = commandLineProject();
    if (!project.empty()) {
        ws.CurrentPage = 0;
        files_->OpenProject(project);
    } else {
        RunWelcomeDialog(ws, *files_, [this] { endApplication(); }, this);
    }
    RefreshViews();
    focusView();
}

void TSommaire::endApplication() {
    quitting_ = true;
    // The welcome dialog is still on screen: the window closes once it is gone.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TSommaire::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TSommaire::FormCloseQuery() { return ws_->prompts.AskYesNoCancel(ws_->GetLangText(148)) == mrYes; }

bool TSommaire::saveBeforeClosing() {
    Workspace& ws = *ws_;
    try {
        if (!IsUntitled(ws)) return SaveProject();
        std::string target;
        // A cancelled save dialog keeps the window open: the work stays where it is.
        if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return false;
        return SaveProjectAs(target);
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(e.what());
        return false;
    }
}

bool TSommaire::FormClose() {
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
        ws.prompts.ShowMessageOk(e.what());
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

void TSommaire::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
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

bool TSommaire::SaveProject() { return files_->SaveProject(); }

bool TSommaire::SaveProjectAs(const std::string& path) { return files_->SaveProjectAs(path); }

void TSommaire::FormKeyDown(int key) {
    if (key == 27) close();
    else if (key == 112) HelpCommandClick("Baide");
}

bool TSommaire::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_F1) {
                FormKeyDown(key == Qt::Key_Escape ? 27 : 112);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TSommaire::RefreshViews() {
    Workspace& ws = *ws_;
    StringGrid1->refresh();
    setWindowTitle(fromCp1252(files_->caption()));
    for (int k = 1; k <= 5; ++k)
        action("proj" + std::to_string(k))->setText(fromCp1252(files_->recentCaptions()[k - 1]));
    const QSignalBlocker block(ComboPage);
    ComboPage->clear();
    for (const std::string& item : ws.ComboPage.items) ComboPage->addItem(fromCp1252(item));
    ComboPage->setCurrentIndex(ws.ComboPage.selected);
    refreshEditCommands();
}

void TSommaire::refreshEditCommands() {
    const Workspace& ws = *ws_;
    StringGrid1->refresh();
    action("Coller1")->setEnabled(ws.PasteEnabled);
    action("Collspec1")->setEnabled(ws.PasteEnabled);
    button("BColler")->setEnabled(ws.PasteEnabled);
    action("Dfaire1")->setEnabled(ws.UndoEnabled);
}

void TSommaire::focusView() {
    if (ws_->GridMode == 0) ListView1->setFocus();
    else StringGrid1->setFocus();
}

void TSommaire::BSortirClick() { close(); }

void TSommaire::PageClick(const std::string& sender) {
    Workspace& ws = *ws_;
    try {
        if (sender == "BAjout") {
            ws.CurrentRow = StringGrid1->selectedRow();
            ws.CurrentColumn = StringGrid1->selectedColumn();
            if (ws.GridMode == 0) ListView1DblClick();
            else Grille1DblClick();
        } else if (sender == "BVisuel") {
            if (launchers_->OpenElementDialog(ws, ws.CurrentRow) == mrYes) {
                ws.ProjectModified = true;
                ws.UndoEnabled = true;
                ws.StringGrid1.setCell(ws.CurrentColumn, ws.CurrentRow, ws.CellLabel);
                {
                    BusyCursor busy;
                    WritePagePlayFile(ws, ws.CurrentPage);
                    MarkCurrentPageDirty(ws);
                    RefreshViews();
                }
                if (ws.GridMode == 0) {
                    StringGrid1->setFocus();
                    ShowStoryboard(ws.CurrentPage);
                    ListView1->setFocus();
                }
            }
        } else if (sender == "BCopier") {
            Copier1Click();
        } else if (sender == "BJouer2") {
            previewCommand();
        } else if (sender == "BPosition") {
            positionCommand();
        } else if (sender == "BSuppr") {
            Supprimer1Click();
            StringGrid1->refresh();
        } else if (sender == "BNewPage") {
            NewPageCommand(ws, [this] { return launchers_->RunSlideshowWizard(*ws_); });
            RefreshViews();
        } else if (sender == "BOpen") {
            openProjectCommand();
        } else if (sender == "BNew") {
            Nouveau1Click();
        } else if (sender == "BListe") {
            if (ws.CurrentPage == 0) {
                ws.prompts.ShowMessageOk(ws.GetLangText(60));
            } else {
                ws.GridMode = 0;
                action("Storyboard1")->setChecked(true);
                action("Grille1")->setChecked(false);
                StringGrid1->setFocus();
                ShowStoryboard(ws.CurrentPage);
            }
        } else if (sender == "BGrille") {
            ws.GridMode = 1;
            action("Grille1")->setChecked(true);
            action("Storyboard1")->setChecked(false);
            ListBoxView.clear();
            ListView1->clear();
            views_->setCurrentWidget(StringGrid1);
            for (const char* name : {"BCopier", "BCouper", "BColler", "BSuppr"}) button(name)->setEnabled(true);
            Edition1->menuAction()->setEnabled(true);
            StringGrid1->refresh();
        }
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(e.what());
    }
    focusView();
}

void TSommaire::previewCommand() {
    Workspace& ws = *ws_;
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
        return;
    }
    BusyCursor busy;
    struct HideWhenDone {
        QProgressBar* bar;
        ~HideWhenDone() { bar->hide(); }
    } hide{ProgressBarPages};
    if (ws.LastRunMode != 1) ListAllPagesForBuild(ws);
    if (!ws.MemoPages.empty()) {
        ProgressBarPages->move((width() - ProgressBarPages->width()) / 2, (height() - ProgressBarPages->height()) / 2);
        ProgressBarPages->setRange(0, int(ws.MemoPages.size()));
        ProgressBarPages->setValue(0);
        ProgressBarPages->show();
        ProgressBarPages->raise();
        launchers_->GenerateProjectPages(ws, ws.workFolder(), *ProgressBarPages, 2);
        ws.LastRunMode = 1;
    }
    // The page opens from the work folder under the name it was generated with. A page
    // that was never made (no element stored yet) is reported instead of handing the
    // browser a file that is not there.
    const std::string name = GetPageFileName(ws, std::to_string(ws.CurrentPage), 2);
    if (IsBareFileName(name) && fileExists(ws.workFile(name))) OpenPageInBrowser(ws, ws.workFile(name));
    else ws.prompts.ShowMessageOk(ws.GetLangText(19));
}

void TSommaire::positionCommand() {
    Workspace& ws = *ws_;
    const int column = ws.CurrentColumn, row = ws.CurrentRow;
    if (!ElementGrid::isElementCell(column, row) || ws.StringGrid1.isEmpty(column, row)) {
        ws.prompts.ShowMessageOk(ws.GetLangText(456));
    } else if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
    } else if (IsGridEmpty(ws)) {
        ws.prompts.ShowMessageOk(ws.GetLangText(19));
    } else {
        PositionFromMainWindow();
    }
}

void TSommaire::PositionFromMainWindow() {
    Workspace& ws = *ws_;
    const int column = ws.CurrentColumn, row = ws.CurrentRow;
    const std::string& shown = ws.StringGrid1.cell(column, row);
    if (IsDisappearMarker(ws, shown)) {
        ws.prompts.ShowMessageOk(shown + ws.GetLangText(82));
    } else if (row == 1) {
        ws.prompts.ShowMessageOk(ws.GetLangText(83));
    } else if (row == 3) {
        ws.prompts.ShowMessageOk(ws.GetLangText(66));
    } else if (FindPlayRecordAtCell(ws, column, row) < 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(68));
    } else {
        launchers_->OpenPositioningEditor(ws);
        ws.PositionsChanged = false;
        // The editor rewrote the page files itself; the grid follows them.
        RefreshViews();
    }
}

void TSommaire::openProjectCommand() {
    Workspace& ws = *ws_;
    if (ws.ProjectModified) {
        const int answer = ws.prompts.AskYesNoCancel(ws.GetLangText(92));
        if (answer != mrYes && answer != mrNo) return;
        if (answer == mrYes) {
            if (!IsUntitled(ws)) {
                // A save that failed keeps the project open with its changes.
                if (!SaveProject()) return;
            } else {
                std::string target;
                // Cancelling the save dialog cancels the open too: the user asked for the
                // changes to be kept, so they are never discarded without a save.
                if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return;
                if (!SaveProjectAs(target)) return;
            }
        }
    }
    files_->ChooseAndOpenProject();
    RefreshViews();
}

void TSommaire::ShowStoryboard(int page) {
    Workspace& ws = *ws_;
    auto editCommands = [&](bool enabled) {
        for (const char* name : {"BCopier", "BCouper", "BSuppr"}) button(name)->setEnabled(enabled);
        Edition1->menuAction()->setEnabled(enabled);
    };
    if (!fileExists(ws.playFilePath(page))) {
        ws.prompts.ShowMessageOk(ws.GetLangText(19));
        ws.GridMode = 1;
        action("Grille1")->setChecked(true);
        action("Storyboard1")->setChecked(false);
        views_->setCurrentWidget(StringGrid1);
        editCommands(true);
        return;
    }
    BusyCursor busy;
    ws.GridMode = 0;
    views_->setCurrentWidget(ListView1);
    ListView1->setEnabled(true);
    QFont listFont(fromCp1252(ws.GetLangText(142)));
    listFont.setPointSize(7);
    ListView1->setFont(listFont);
    ListView1->clear();
    ListBoxView.clear();
    QApplication::processEvents();
    launchers_->BuildStoryboardThumbnails(ws, *ListView1, ListBoxView);
    editCommands(false);
    ListView1->setFocus();
    if (ListView1->count() > 0) ListView1->setCurrentRow(0);
}

void TSommaire::StringGrid1Click() {
    ws_->CurrentRow = StringGrid1->selectedRow();
    ws_->CurrentColumn = StringGrid1->selectedColumn();
}

void TSommaire::StringGrid1MouseDown(QPoint position) {
    StringGrid1Click();
    // 90 is the row-name column's designed width, not its width at run time.
    if (position.x() < 90) ws_->CurrentColumn = 0;
    if (position.y() < GridView::kRowHeight) ws_->CurrentRow = 0;
    StringGrid1->setFocus();
}

void TSommaire::Grille1DblClick() {
    Workspace& ws = *ws_;
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(59));
        PageClick("BNewPage");
    } else if (ws.CurrentColumn != 0 && ws.CurrentRow != 0) {
        ws.EditExisting = !ws.StringGrid1.isEmpty(ws.CurrentColumn, ws.CurrentRow);
        PageClick("BVisuel");
    }
}

void TSommaire::StringGrid1KeyDown(int key) {
    if (key == 13) Grille1DblClick();
}

void TSommaire::PopupMenu1Popup() {
    const int row = StringGrid1->selectedRow();
    const bool holdsFile = !ws_->StringGrid1.isEmpty(StringGrid1->selectedColumn(), row) && (row < 30 || row == 61);
    action("OuvrirMedia1")->setEnabled(holdsFile);
    action("OuvrirFiche1")->setEnabled(true);
}

void TSommaire::Grille1Click() {
    action("Grille1")->setChecked(true);
    PageClick("BGrille");
}

void TSommaire::Storyboard1Click() {
    action("Storyboard1")->setChecked(true);
    PageClick("BListe");
}

void TSommaire::ComboPageChange(int index) {
    try {
        ChoosePageFromCombo(*ws_, index);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    RefreshViews();
    focusView();
}

void TSommaire::Paramtreduprojet1Click() {
    TFParaProjet dialog(*ws_, this);
    ws_->prompts.runModal(dialog);
    RefreshViews();
    focusView();
}

void TSommaire::Param1Click() {
    ShowProgramSettingsDialog(*ws_);
    StringGrid1->setFocus();
}

void TSommaire::HelpCommandClick(const std::string& sender) {
    RunHelpCommand(*ws_, sender);
    focusView();
}

void TSommaire::ToolCommandClick(const std::string& sender) {
    ExternalTool tool;
    if (ExternalToolOfMenuItem(sender, tool))
        RunExternalTool(*ws_, tool, [this] { return GetCellElementFile(*ws_); });
    focusView();
}

void TSommaire::NouvellePage1Click() { PageClick("BNewPage"); }

void TSommaire::ModifierPage1Click() {
    try {
        ModifyPageCommand(*ws_, [this] { return launchers_->RunSlideshowWizard(*ws_); });
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    RefreshViews();
    focusView();
}

void TSommaire::SupprimerPage1Click() {
    try {
        DeletePageCommand(*ws_);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    RefreshViews();
    focusView();
}

void TSommaire::CopierPage1Click() {
    try {
        if (CopyPageCommand(*ws_)) action("CollerPage1")->setEnabled(true);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    focusView();
}

void TSommaire::CollerPage1Click() {
    try {
        PastePageCommand(*ws_, [this] { PageClick("BNewPage"); });
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    RefreshViews();
    focusView();
}

void TSommaire::OuvrirFiche1Click() {
    StringGrid1->setFocus();
    PageClick("BAjout");
}

void TSommaire::Positionnement2Click() {
    StringGrid1->setFocus();
    PageClick("BPosition");
}

void TSommaire::Excuter2Click() {
    if (ws_->CurrentPage != 0) PageClick("BJouer2");
}

void TSommaire::Nouveau1Click() {
    files_->NewCommand();
    focusView();
}

void TSommaire::BOpenClick() { PageClick("BOpen"); }

void TSommaire::EnregClick() {
    files_->SaveCommand();
    focusView();
}

void TSommaire::Enregistrersous1Click() {
    files_->SaveAsCommand();
    focusView();
}

void TSommaire::RecentProjectClick(int number) {
    files_->RecentProjectCommand(number);
    focusView();
}

void TSommaire::Aproposde1Click() {
    ShowAboutBox(*ws_, this);
    focusView();
}

CellRange TSommaire::gridSelection() const {
    const GridView& g = *StringGrid1;
    return CellRange{std::min(g.anchorColumn(), g.selectedColumn()), std::min(g.anchorRow(), g.selectedRow()),
                     std::max(g.anchorColumn(), g.selectedColumn()), std::max(g.anchorRow(), g.selectedRow())};
}

void TSommaire::runEditCommand(const std::function<void(const CellRange&, CellProgress&)>& command) {
    try {
        BusyCursor busy;
        BottomProgress progress(*ProgressBar1, *this, StatusBar1->height());
        command(gridSelection(), progress);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    refreshEditCommands();
    focusView();
}

void TSommaire::Copier1Click() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::Copier1Click(*ws_, s, EditSender::Copier1, &p); });
}

void TSommaire::Couper1Click() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::Copier1Click(*ws_, s, EditSender::Couper1, &p); });
}

void TSommaire::InsColClick() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::Copier1Click(*ws_, s, EditSender::InsCol, &p); });
}

void TSommaire::SupprCol2Click() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::Copier1Click(*ws_, s, EditSender::SupprCol2, &p); });
}

void TSommaire::Coller1Click() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::Coller1Click(*ws_, s, EditSender::Coller1, &p); });
}

void TSommaire::Collspec1Click() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::Collspec1Click(*ws_, s, &p); });
}

void TSommaire::Supprimer1Click() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::Supprimer1Click(*ws_, s, EditSender::Supprimer1, &p); });
}

void TSommaire::SupprLigClick() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::Supprimer1Click(*ws_, s, EditSender::SupprLig, &p); });
}

void TSommaire::SupprColClick() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::Supprimer1Click(*ws_, s, EditSender::SupprCol, &p); });
}

void TSommaire::Dfaire1Click() {
    runEditCommand([this](const CellRange&, CellProgress&) { stelvane::Dfaire1Click(*ws_); });
    StringGrid1->setFocus();
}

void TSommaire::selectEditRange(EditSender sender) {
    const CellRange range = stelvane::Toutselec1Click(*ws_, sender);
    // A selection made by a command is not the user's click: the current cell stays.
    const QSignalBlocker block(StringGrid1);
    StringGrid1->selectRange(range.Left, range.Top, range.Right, range.Bottom);
    focusView();
}

void TSommaire::Toutselec1Click() { selectEditRange(EditSender::Toutselec1); }
void TSommaire::SelecCClick() { selectEditRange(EditSender::SelecC); }
void TSommaire::SelecLClick() { selectEditRange(EditSender::SelecL); }

void TSommaire::selectGridCell(int column, int row) {
    if (ElementGrid::isElementCell(column, row)) StringGrid1->selectCell(column, row);
}

bool TSommaire::storyboardItem(int& tag, bool& placeholder) const {
    const int item = ListView1->currentRow();
    if (item < 0 || item >= int(ListBoxView.size())) return false;
    tag = ListBoxView[std::size_t(item)];
    placeholder = ListView1->item(item)->text() == lang(*ws_, 160);
    return true;
}

bool TSommaire::makeStoryboardElementCurrent(int record) {
    Workspace& ws = *ws_;
    if (!OpenPageJou(ws)) return false;
    const bool found = record >= 1 && record < ws.PagePlay.count();
    if (found) {
        const ElementRecord& element = ws.PagePlay.readAt(record);
        ws.CurrentRow = element.Row;
        ws.CurrentColumn = element.Column;
    }
    ws.PagePlay.file.close();
    return found;
}

void TSommaire::ListView1Click() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    try {
        if (placeholder) {
            selectGridCell(ws.CurrentColumn, ws.CurrentRow);
            ws.CurrentRow = 1;
            ws.CurrentColumn = tag;
        } else if (makeStoryboardElementCurrent(tag)) {
            selectGridCell(ws.CurrentColumn, ws.CurrentRow);
        }
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(e.what());
    }
}

void TSommaire::ListView1DblClick() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    if (placeholder) {
        ws.CurrentRow = 1;
        ws.CurrentColumn = tag;
        selectGridCell(tag, 1);
        return;
    }
    try {
        if (!makeStoryboardElementCurrent(tag)) return;
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(e.what());
        return;
    }
    ws.EditExisting = true;
    PageClick("BVisuel");
}

void TSommaire::OuvrirMedia1Click() {
    const int row = ws_->CurrentRow;
    const char* tool = row >= 3 && row <= 29 ? "Dessiner1"
                       : row == 1            ? "EnregistrerSon1"
                       : row == 2            ? "Vido1"
                                             : "Editeurdetexte1";
    ToolCommandClick(tool);
}

void TSommaire::BDiaporamaClick() {
    try {
        launchers_->RunSlideshowWizard(*ws_);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(e.what());
    }
    RefreshViews();
    focusView();
}

// Commands whose parts are still to come: the keyword list, printing, the project file
// list and publishing.
void TSommaire::Imprimer1Click() {}
void TSommaire::FichiersduProjet1Click() {}
void TSommaire::Crerexecutable1Click() {}
void TSommaire::ListedesMotsClefs2Click() {}
void TSommaire::Executer1Click() {}

} // namespace stelvane
