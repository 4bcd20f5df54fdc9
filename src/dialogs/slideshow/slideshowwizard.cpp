/*
 * Collects the choices for a slideshow in a modal dialog and, once they are confirmed, hands them
 * to the building form. The constructor lays out the controls and picks the starting folder; the
 * first showing then fills in the remaining defaults. While the dialog is open the chosen folder
 * and colour live in folder_ and colour_, and the other choices in their controls. acceptOptions
 * gathers them all into options just before closing with mrYes, the result RunSlideshowWizard
 * waits for before it copies options and starts the build.
 */
#include "dialogs/slideshow/slideshowwizard.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/dialoghelpers.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/services/browser.h"
#include "workspace/storage/customcolours.h"
#include "workspace/storage/filechoosers.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <filesystem>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr int kTitleLength = 200;

} // namespace

// The order matters towards the end: the tree has its model before its selection model is
// connected, because setModel installs a new selection model, and the starting folder is set last,
// when the tree and its connections are ready.
SlideshowWizard::SlideshowWizard(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("SlideshowWizard");
    setWindowTitle(fromCp1252(ws.language.text(Text::SlideshowWizardTitle)));

    auto* group = new QGroupBox(this);
    group->setObjectName("optionsGroup");
    UseProductColour(*group);
    // A label naming a field has it as its buddy.
    auto label = [&](const char* name, Text text, QWidget* field = nullptr) {
        auto* l = new QLabel(fromCp1252(ws.language.text(text)), group);
        l->setObjectName(name);
        l->setBuddy(field);
        return l;
    };
    auto check = [&](const char* name, const QString& caption, bool checked) {
        auto* c = new QCheckBox(caption, group);
        c->setObjectName(name);
        c->setChecked(checked);
        return c;
    };
    auto button = [&](const char* name, Text text) {
        auto* b = new QPushButton(fromCp1252(ws.language.text(text)), this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Enter. With this off, Enter stays with the OK button, made the default below.
        b->setAutoDefault(false);
        return b;
    };

    titleEdit = new QLineEdit(group);
    titleEdit->setObjectName("titleEdit");
    titleEdit->setMaxLength(kTitleLength);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    folderTree = new QTreeView(group);
    folderTree->setObjectName("folderTree");
    folderTree->setModel(folders_);
    folderTree->setRootIndex(folders_->index("/"));
    folderTree->setHeaderHidden(true);
    // Column 0 holds the folder's name; the model's further columns are of no use for choosing a
    // folder.
    for (int column = 1; column < folders_->columnCount(); ++column)
        folderTree->hideColumn(column);
    backgroundColourSwatch = new ColourSwatch(group, "backgroundColourSwatch");
    // Both radio buttons have the group box as parent, so Qt makes them exclusive without a button
    // group.
    onClickRadio = new QRadioButton(fromCp1252(ws.language.text(Text::OnClick)), group);
    onClickRadio->setObjectName("onClickRadio");
    onClickRadio->setChecked(true);
    waitRadio = new QRadioButton(fromCp1252(ws.language.text(Text::Every)), group);
    waitRadio->setObjectName("waitRadio");
    waitEdit = new QLineEdit("5", group);
    waitEdit->setObjectName("waitEdit");
    effectCombo = new QComboBox(group);
    effectCombo->setObjectName("effectCombo");
    durationEdit = new QLineEdit("2", group);
    durationEdit->setObjectName("durationEdit");
    optimiseForWebCheck =
        check("optimiseForWebCheck", fromCp1252(ws.language.text(Text::OptimiseForWeb)), true);
    loopCheck = check("loopCheck", fromCp1252(ws.language.text(Text::PlayInLoop)), false);
    fitToProjectCheck =
        check("fitToProjectCheck", fromCp1252(ws.language.text(Text::FitPicturesToProject)), true);
    wholePictureCheck =
        check("wholePictureCheck", fromCp1252(ws.language.text(Text::ShowPictureWhole)), true);
    // Hidden at first because fitToProjectCheck starts ticked, the same rule fitToProjectChanged
    // applies afterwards.
    wholePictureCheck->setVisible(false);

    auto* grid = new QGridLayout(group);
    grid->addWidget(label("titleLabel", Text::TitleLabel, titleEdit), 0, 0);
    grid->addWidget(titleEdit, 0, 1, 1, 3);
    grid->addWidget(label("folderLabel", Text::PicturesFolderLabel, folderTree), 1, 0);
    grid->addWidget(folderTree, 1, 1, 2, 3);
    grid->addWidget(label("backgroundColourLabel", Text::BackgroundColour, backgroundColourSwatch),
                    3, 0);
    grid->addWidget(backgroundColourSwatch, 3, 1);
    grid->addWidget(label("nextPictureLabel", Text::NextPictureLabel), 4, 0);
    grid->addWidget(onClickRadio, 4, 1);
    grid->addWidget(waitRadio, 5, 1);
    grid->addWidget(waitEdit, 5, 2);
    grid->addWidget(label("secondsLabel", Text::Seconds), 5, 3);
    grid->addWidget(label("effectLabel", Text::TransitionEffect, effectCombo), 6, 0);
    grid->addWidget(effectCombo, 6, 1, 1, 3);
    grid->addWidget(label("durationLabel", Text::EffectDuration, durationEdit), 7, 0);
    grid->addWidget(durationEdit, 7, 1);
    grid->addWidget(optimiseForWebCheck, 8, 0, 1, 4);
    grid->addWidget(loopCheck, 9, 0, 1, 4);
    grid->addWidget(fitToProjectCheck, 10, 0, 1, 4);
    grid->addWidget(wholePictureCheck, 11, 0, 1, 4);

    auto* ok = button("okButton", Text::Ok);
    ok->setDefault(true);
    okButton = ok;
    cancelButton = button("cancelButton", Text::Cancel);
    helpButton = button("helpButton", Text::Help);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* b : {okButton, cancelButton, helpButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { acceptOptions(); }); });
    connect(static_cast<QPushButton*>(cancelButton), &QPushButton::clicked, this,
            [this] { reject(); });
    connect(static_cast<QPushButton*>(helpButton), &QPushButton::clicked, this,
            [this] { openHelp(); });
    connect(backgroundColourSwatch, &ColourSwatch::clicked, this,
            [this] { chooseBackgroundColour(); });
    // The clicked signal comes from the user's action, not from setChecked, so code that ticks the
    // box must call fitToProjectChanged itself.
    connect(fitToProjectCheck, &QCheckBox::clicked, this, [this] { fitToProjectChanged(); });
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { folderChanged(current); });

    // The folder tree sorts a folder's rows once it has read them: the chosen folder is
    // brought into view again then.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        const QString chosen = QString::fromStdString(toNativePath(folder_).string());
        // The added slash keeps the match to whole folder names: loading /data/pic does not count
        // as a parent of /data/pictures. The root already ends in a slash and gets no second one.
        if (chosen == loaded || chosen.startsWith(loaded.endsWith('/') ? loaded : loaded + '/'))
            revealFolder();
    });
    // The folder of the last slideshow, else the user's home.
    std::error_code error;
    const std::string last = ws.dialogs.SlideshowFolder;
    // The overload with an error code reports an unreadable or vanished folder as false instead of
    // throwing, so the home folder is taken.
    setFolder(!last.empty() && std::filesystem::is_directory(toNativePath(last), error) ? last
                                                                                          : HomeFolder());
}

// Works from the tree's current row, not from folder_, and does nothing while no row is current.
void SlideshowWizard::revealFolder() {
    const QModelIndex index = folderTree->currentIndex();
    if (index.isValid()) folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void SlideshowWizard::setFolder(const std::string& folder) {
    folder_ = folder;
    while (folder_.size() > 3 && folder_.back() == '\\')
        folder_.pop_back();
    const QModelIndex index =
        folders_->index(QString::fromStdString(toNativePath(folder_).string()));
    // folder_ is already set here, so a folder the model cannot find is still the one OK stores,
    // though the tree does not show it.
    if (!index.isValid()) return;
    // Without the blocker, setCurrentIndex would call folderChanged, which would replace folder_
    // with the path converted back from the model. It ends with the method, so the user's later
    // choices are heard.
    const QSignalBlocker quiet(folderTree->selectionModel());
    folderTree->setCurrentIndex(index);
    folderTree->expand(index);
    revealFolder();
}

void SlideshowWizard::folderChanged(const QModelIndex& current) {
    if (!current.isValid()) return;
    const std::string chosen =
        toWindowsPath(std::filesystem::path(folders_->filePath(current).toStdString()));
    // A path that has no Windows form leaves the previous folder in place.
    if (!chosen.empty()) folder_ = chosen;
}

void SlideshowWizard::prepareOptions() {
    // A dialog can be shown more than once; the guard keeps a later showing from wiping what the
    // user has entered.
    if (activated_) return;
    activated_ = true;
    options = SlideshowOptions{};
    options.Wait.clear();
    options.BackgroundColour = colour_;
    durationEdit->setText("2");
    FillEffectCombo(ws_.language, *effectCombo, EffectList::Slideshow);
    effectCombo->setCurrentIndex(0);
    backgroundColourSwatch->showColour(colour_);
    titleEdit->setFocus();
}

void SlideshowWizard::showEvent(QShowEvent* event) {
    // Runs before the base class handles the event, so the effect list and defaults are in place
    // when the dialog appears.
    prepareOptions();
    DialogBase::showEvent(event);
    revealFolder(); // laid out at its size now
}

// Runs inside runShowingErrors when OK is clicked. Since done is the last step, a missing title or
// an error on the way leaves the wizard open with its entries intact.
void SlideshowWizard::acceptOptions() {
    setResult(mrNone);
    if (titleEdit->text().isEmpty()) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::TypeTitle));
        titleEdit->setFocus();
        return;
    }
    // Both numbers are read before anything is stored: a refused one changes nothing.
    const double speed = DecimalFromEdit(*durationEdit);
    // Called for its check alone, since the text itself is stored below. With the on-click choice
    // the field is not looked at, so whatever it holds cannot block OK.
    if (waitRadio->isChecked()) DecimalFromEdit(*waitEdit);
    options.BackgroundColour = colour_;
    options.Title = toCp1252(titleEdit->text());
    options.Folder = folder_;
    // Kept in the workspace, where the next wizard's constructor looks for its starting folder.
    ws_.dialogs.SlideshowFolder = folder_;
    // A wait of "0" stands for passing on at a click.
    options.Wait = onClickRadio->isChecked() ? std::string("0") : toCp1252(waitEdit->text());
    options.Effect = toCp1252(effectCombo->currentText());
    options.Speed = speed;
    options.Web = optimiseForWebCheck->isChecked();
    options.Size = fitToProjectCheck->isChecked();
    options.Loop = loopCheck->isChecked();
    options.WholePicture = wholePictureCheck->isChecked();
    done(mrYes);
}

void SlideshowWizard::chooseBackgroundColour() {
    // A cancelled colour dialog gives nothing, and the colour and swatch stay as they are.
    if (const auto picked = ChooseColourWithCustomColours(ws_, colour_)) {
        colour_ = *picked;
        backgroundColourSwatch->showColour(colour_);
    }
}

void SlideshowWizard::fitToProjectChanged() {
    // Only the visibility changes; the tick survives hiding, and acceptOptions stores it either
    // way.
    wholePictureCheck->setVisible(!fitToProjectCheck->isChecked());
}

void SlideshowWizard::openHelp() {
    OpenInBrowser(ws_, ws_.folders.ProgramFolder + "\\aide\\korrindale\\diaporama.html");
}

int RunSlideshowWizard(Workspace& ws) {
    SlideshowOptions options;
    {
        // The inner block destroys the wizard before the building form opens, which is why its
        // options are copied out first.
        SlideshowWizard wizard(ws);
        const int result = ws.prompts.runModal(wizard);
        if (result != mrYes) return result;
        options = wizard.options;
    }
    SlideshowBuilderForm builder(ws, options);
    // The form's close button ends with mrOk whether or not the build succeeded, so this result
    // does not tell the caller that a slideshow was made.
    return ws.prompts.runModal(builder);
}

} // namespace stelvane
