#include "dialogs/slideshow/slideshowwizard.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/dialoghelpers.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/browser.h"
#include "workspace/customcolours.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <filesystem>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr int kTitleLength = 200;

} // namespace

SlideshowWizard::SlideshowWizard(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("FDiaporama");
    setWindowTitle(InterfaceText(ws, 814));

    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    UseProductColour(*group);
    // A label naming a field has it as its buddy.
    auto label = [&](const char* name, int textNumber, QWidget* field = nullptr) {
        auto* l = new QLabel(InterfaceText(ws, textNumber), group);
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
    auto button = [&](const char* name, int textNumber) {
        auto* b = new QPushButton(InterfaceText(ws, textNumber), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };

    Edit2 = new QLineEdit(group);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(kTitleLength);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    DirectoryListBox1 = new QTreeView(group);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(folders_);
    DirectoryListBox1->setRootIndex(folders_->index("/"));
    DirectoryListBox1->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    PaintBox1 = new ColourSwatch(group, "PaintBox1");
    RadioClic = new QRadioButton(InterfaceText(ws, 817), group);
    RadioClic->setObjectName("RadioClic");
    RadioClic->setChecked(true);
    RadioAttente = new QRadioButton(InterfaceText(ws, 818), group);
    RadioAttente->setObjectName("RadioAttente");
    EditAttente = new QLineEdit("5", group);
    EditAttente->setObjectName("EditAttente");
    ComboEffet = new QComboBox(group);
    ComboEffet->setObjectName("ComboEffet");
    Editduree = new QLineEdit("2", group);
    Editduree->setObjectName("Editduree");
    CheckWeb = check("CheckWeb", InterfaceText(ws, 820), true);
    CheckBoucle = check("CheckBoucle", InterfaceText(ws, 663), false);
    CheckTaille = check("CheckTaille", InterfaceText(ws, 819), true);
    CheckAdapt = check("CheckAdapt", InterfaceText(ws, 1081), true);
    CheckAdapt->setVisible(false);

    auto* grid = new QGridLayout(group);
    grid->addWidget(label("LabTitre", 588, Edit2), 0, 0);
    grid->addWidget(Edit2, 0, 1, 1, 3);
    grid->addWidget(label("LabImages", 815, DirectoryListBox1), 1, 0);
    grid->addWidget(DirectoryListBox1, 1, 1, 2, 3);
    grid->addWidget(label("LabCouleur", 650, PaintBox1), 3, 0);
    grid->addWidget(PaintBox1, 3, 1);
    grid->addWidget(label("LabClic", 816), 4, 0);
    grid->addWidget(RadioClic, 4, 1);
    grid->addWidget(RadioAttente, 5, 1);
    grid->addWidget(EditAttente, 5, 2);
    grid->addWidget(label("LabSecond", 640), 5, 3);
    grid->addWidget(label("LabEffet", 545, ComboEffet), 6, 0);
    grid->addWidget(ComboEffet, 6, 1, 1, 3);
    grid->addWidget(label("LabVitesse", 546, Editduree), 7, 0);
    grid->addWidget(Editduree, 7, 1);
    grid->addWidget(CheckWeb, 8, 0, 1, 4);
    grid->addWidget(CheckBoucle, 9, 0, 1, 4);
    grid->addWidget(CheckTaille, 10, 0, 1, 4);
    grid->addWidget(CheckAdapt, 11, 0, 1, 4);

    auto* ok = button("BitBtn1", 489);
    ok->setDefault(true);
    BitBtn1 = ok;
    BitBtn2 = button("BitBtn2", 491);
    BitBtn5 = button("BitBtn5", 492);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* b : {BitBtn1, BitBtn2, BitBtn5})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn1Click(); }); });
    connect(static_cast<QPushButton*>(BitBtn2), &QPushButton::clicked, this, [this] { reject(); });
    connect(static_cast<QPushButton*>(BitBtn5), &QPushButton::clicked, this,
            [this] { BitBtn5Click(); });
    connect(PaintBox1, &ColourSwatch::clicked, this, [this] { PaintBox1Click(); });
    connect(CheckTaille, &QCheckBox::clicked, this, [this] { CheckTailleClick(); });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { DirectoryListBox1Change(current); });

    setFolder(toWindowsPath(std::filesystem::path(QDir::currentPath().toStdString())));
}

void SlideshowWizard::setFolder(const std::string& folder) {
    folder_ = folder;
    while (folder_.size() > 3 && folder_.back() == '\\')
        folder_.pop_back();
    const QModelIndex index =
        folders_->index(QString::fromStdString(toNativePath(folder_).string()));
    if (!index.isValid()) return;
    const QSignalBlocker quiet(DirectoryListBox1->selectionModel());
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->expand(index);
    DirectoryListBox1->scrollTo(index);
}

void SlideshowWizard::DirectoryListBox1Change(const QModelIndex& current) {
    if (!current.isValid()) return;
    const std::string chosen =
        toWindowsPath(std::filesystem::path(folders_->filePath(current).toStdString()));
    if (!chosen.empty()) folder_ = chosen;
}

void SlideshowWizard::FormActivate() {
    if (activated_) return;
    activated_ = true;
    options = SlideshowOptions{};
    options.Wait.clear();
    options.BackgroundColour = colour_;
    Editduree->setText("2");
    FillSlideshowEffectCombo(ws_, *ComboEffet);
    ComboEffet->setCurrentIndex(0);
    PaintBox1->showColour(colour_);
    Edit2->setFocus();
}

void SlideshowWizard::showEvent(QShowEvent* event) {
    FormActivate();
    DialogBase::showEvent(event);
}

void SlideshowWizard::BitBtn1Click() {
    setResult(mrNone);
    if (Edit2->text().isEmpty()) {
        ws_.prompts.ShowMessageOk(ws_.GetLangText(36));
        Edit2->setFocus();
        return;
    }
    // Both numbers are read before anything is stored: a refused one changes nothing.
    const double speed = DecimalFromEdit(*Editduree);
    if (RadioAttente->isChecked()) DecimalFromEdit(*EditAttente);
    options.BackgroundColour = colour_;
    options.Title = toCp1252(Edit2->text());
    options.Folder = folder_;
    options.Wait = RadioClic->isChecked() ? std::string("0") : toCp1252(EditAttente->text());
    options.Effect = toCp1252(ComboEffet->currentText());
    options.Speed = speed;
    options.Web = CheckWeb->isChecked();
    options.Size = CheckTaille->isChecked();
    options.Loop = CheckBoucle->isChecked();
    options.WholePicture = CheckAdapt->isChecked();
    done(mrYes);
}

void SlideshowWizard::PaintBox1Click() {
    if (const auto picked = ChooseColourWithCustomColours(ws_, colour_)) {
        colour_ = *picked;
        PaintBox1->showColour(colour_);
    }
}

void SlideshowWizard::CheckTailleClick() {
    CheckAdapt->setVisible(!CheckTaille->isChecked());
}

void SlideshowWizard::BitBtn5Click() {
    OpenInBrowser(ws_, ws_.ProgramFolder + "\\aide\\korrindale\\diaporama.html");
}

int RunSlideshowWizard(Workspace& ws) {
    SlideshowOptions options;
    {
        SlideshowWizard wizard(ws);
        const int result = ws.prompts.runModal(wizard);
        if (result != mrYes) return result;
        options = wizard.options;
    }
    SlideshowBuilderForm builder(ws, options);
    return ws.prompts.runModal(builder);
}

} // namespace stelvane
