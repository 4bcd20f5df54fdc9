#include "ui/pagedialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "workspace/notices.h"
#include "workspace/browser.h"
#include "workspace/interfacetext.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "workspace/programsettings.h"
#include "workspace/projectsettings.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"
#include "workspace/errormessages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane {
namespace {

constexpr int kFirstLanguageText = 852;
constexpr int kLastLanguageText = 884;
constexpr int kFrenchLanguage = 10;
constexpr int kAmericanLanguage = 2;
constexpr int kEditLength = 200;
constexpr int kOtherCodeLength = 10;

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

PageDialog::PageDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("Form2");
    setWindowTitle(InterfaceText(ws, 586));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    UseProductColour(*Panel1);

    auto label = [&](const char* name, int textNumber) {
        auto* l = new QLabel(InterfaceText(ws, textNumber), Panel1);
        l->setObjectName(name);
        return l;
    };
    Label1 = label("Label1", 587);
    Label2 = label("Label2", 588);
    Label3 = label("Label3", 885);
    Label4 = label("Label4", 886);
    Label5 = label("Label5", 887);
    Label6 = label("Label6", 891);
    Label7 = label("Label7", 892);
    Label8 = label("Label8", 893);

    Edit1 = lineEdit(Panel1, "Edit1", kEditLength);
    Edit2 = lineEdit(Panel1, "Edit2", kEditLength);
    Editfile = lineEdit(Panel1, "Editfile", kEditLength);
    Edit3 = lineEdit(Panel1, "Edit3", kEditLength);
    Edit4 = lineEdit(Panel1, "Edit4", kEditLength);
    Edit5 = lineEdit(Panel1, "Edit5", kOtherCodeLength);
    Editauteur = lineEdit(Panel1, "Editauteur", kEditLength);
    Editemail = lineEdit(Panel1, "Editemail", kEditLength);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    Edit5->setVisible(false);

    auto* grid = new QGridLayout(Panel1);
    int row = 0;
    auto addRow = [&](QLabel* l, QWidget* field, QWidget* extra = nullptr) {
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(Label1, Edit1);
    addRow(Label2, Edit2);
    addRow(Label6, Editfile);
    addRow(Label3, Edit3);
    addRow(Label4, Edit4);
    addRow(Label5, ComboBox1, Edit5);
    addRow(Label7, Editauteur);
    addRow(Label8, Editemail);

    QHBoxLayout* buttons =
        addOkCancelHelp(*Panel1, BitBtn1, BitBtn2, BitBtn5, [this] { BitBtn1Click(); });
    BitBtn3 = namedButton("BitBtn3", InterfaceText(ws, 1080));
    buttons->insertWidget(0, BitBtn3);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
}

void PageDialog::FormActivate() {
    if (activated_) return;
    activated_ = true;

    CompactPagesFile(ws_);

    ComboBox1->blockSignals(true);
    ComboBox1->clear();
    for (int n = kFirstLanguageText; n <= kLastLanguageText; ++n)
        ComboBox1->addItem(InterfaceText(ws_, n));
    ComboBox1->setCurrentIndex(ws_.LanguageName == "FRENCH" ? kFrenchLanguage : kAmericanLanguage);
    ComboBox1->blockSignals(false);

    if (ws_.ModifyPageMode) {
        loadPageIntoForm();
        setWindowTitle(InterfaceText(ws_, 108));
    } else {
        const int number = FirstFreePageNumber(ws_);
        Edit1->setText(QString::number(number));
        Editfile->setText(QString::number(number) + ".html");
        for (auto [line, edit] : {std::pair{kDefaultAuthorLine, Editauteur}, std::pair{kDefaultEmailLine, Editemail}})
            if (ProgramSetting(ws_, line) != kNotSet)
                edit->setText(fromCp1252(ProgramSetting(ws_, line)));
        ws_.PageTable.index = ws_.PageTable.count();
    }
    Edit2->setFocus();
    ComboBox1Change();
}

void PageDialog::loadPageIntoForm() {
    pageRecord_ = FindLivePageRecord(ws_, ws_.CurrentPage);
    if (pageRecord_ < 0) {
        ws_.prompts.ShowMessageOk(ws_.GetLangText(62));
        return;
    }
    const PageRecord& page = ws_.PageTable.readAt(pageRecord_);
    oldNumber_ = page.PageNumber;
    Edit1->setText(QString::number(page.PageNumber));
    Edit2->setText(fromCp1252(page.Title));
    Edit3->setText(fromCp1252(page.Description));
    Edit4->setText(fromCp1252(page.Keywords));
    ComboBox1->blockSignals(true);
    if (page.LanguageIndex >= 0 && page.LanguageIndex < ComboBox1->count()) ComboBox1->setCurrentIndex(page.LanguageIndex);
    ComboBox1->blockSignals(false);
    Edit5->setText(fromCp1252(page.LanguageCode));
    Editfile->setText(fromCp1252(page.FileName));
    Editauteur->setText(fromCp1252(page.Author));
    Editemail->setText(fromCp1252(page.Email));
}

void PageDialog::ComboBox1Change() { Edit5->setVisible(ComboBox1->currentIndex() == kOtherLanguage); }

void PageDialog::refuse(int textNumber, QWidget* field) {
    ws_.prompts.ShowMessageOk(ws_.GetLangText(textNumber));
    field->setFocus();
}

void PageDialog::BitBtn1Click() {
    if (Edit2->text().isEmpty()) return refuse(36, Edit2);
    if (Edit1->text().isEmpty()) return refuse(37, Edit1);
    const std::string typedNumber = toCp1252(Edit1->text());
    const std::optional<int> converted = IntegerFromText(typedNumber);
    if (!converted) {
        ws_.prompts.ShowMessageOk(ConversionMessage(ws_, Fault::IntegerValue, typedNumber));
        Edit1->setFocus();
        return;
    }
    const int number = *converted;
    if (number <= 0) return refuse(38, Edit1);

    long record = 0;
    if (ws_.ModifyPageMode) {
        // The page vanished from the table: there is no record to write over.
        if (pageRecord_ < 0) return refuse(62, Edit2);
        if (number != oldNumber_ && PageNumberUsed(ws_, number)) return refuse(39, Edit1);
        record = pageRecord_;
    } else {
        if (PageNumberUsed(ws_, number)) return refuse(39, Edit1);
        record = PageAppendPosition(ws_);
    }

    const std::string typedFile = toCp1252(Editfile->text());
    const CleanedFileName cleaned = CleanPageFileName(typedFile, number);
    const CleanedFileName unique =
        UniquePageFileName(ws_, cleaned.name, number, ws_.ModifyPageMode ? pageRecord_ : -1);
    if (cleaned.changed || unique.changed)
        ws_.prompts.ShowMessageOk(RenamedFileNotice(ws_, typedFile, unique.name));
    Editfile->setText(fromCp1252(unique.name));

    if (ws_.ModifyPageMode && number != oldNumber_) RenumberPageFiles(ws_, oldNumber_, number);

    PageRecord page;
    page.PageNumber = number;
    page.Title = toCp1252(Edit2->text());
    page.Description = toCp1252(Edit3->text());
    page.Keywords = toCp1252(Edit4->text());
    page.LanguageIndex = ComboBox1->currentIndex();
    page.LanguageCode = toCp1252(Edit5->text());
    page.FileName = unique.name;
    page.Author = toCp1252(Editauteur->text());
    page.Email = toCp1252(Editemail->text());
    ws_.PageTable.writeAt(record, page);

    if (int(ws_.ProjectSettingsLines.size()) > ProjectLine::FirstPage &&
        typedNumber == ProjectSetting(ws_, ProjectLine::FirstPage)) {
        SetProjectSetting(ws_, ProjectLine::HomePageFile, unique.name);
        SaveProjectSettings(ws_); // a save reloads the lines from the file
    }

    if (!page.Author.empty()) SetProgramSetting(ws_, kDefaultAuthorLine, page.Author);
    if (!page.Email.empty()) SetProgramSetting(ws_, kDefaultEmailLine, page.Email);
    if (!page.Author.empty() || !page.Email.empty()) SaveProgramSettings(ws_);

    if (!ws_.ModifyPageMode) {
        ws_.PageAction.file.close();
        ws_.PageAction.file.create(ws_.actionFilePath(number));
        ws_.PageAction.index = 1;
        ws_.CurrentPage = number;
        MarkCurrentPageDirty(ws_);
    }

    ws_.CurrentPage = number;
    ws_.ModifyPageMode = false;
    ws_.UndoEnabled = false;
    SortPagesFile(ws_);
    ListAllPagesForBuild(ws_);
    done(mrYes);
}

void PageDialog::BitBtn3Click() {
    if (slideshowWizard) slideshowWizard();
}

void PageDialog::BitBtn5Click() { OpenHelpPage(ws_, "page.html", "page.html"); }

void PageDialog::helpRequested() { BitBtn5Click(); }

void PageDialog::reject() {
    ws_.ModifyPageMode = false;
    done(mrCancel);
}

void PageDialog::showEvent(QShowEvent* event) {
    FormActivate();
    DialogBase::showEvent(event);
}

int NewPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard) {
    int result = mrCancel;
    {
        PageDialog form(ws);
        form.slideshowWizard = wizard;
        form.BitBtn3->setEnabled(bool(wizard));
        form.FormActivate();
        result = ws.prompts.runModal(form);
    }
    // Whichever way the dialog closed, the next new-page command is for a new page.
    ws.ModifyPageMode = false;
    if (result != mrYes) return result;
    ws.ProjectModified = true;
    ClearPageGrid(ws);
    FillPageCombo(ws, ws.CurrentPage);
    ChoosePageFromCombo(ws, ws.ComboPage.selected);
    return result;
}

int ModifyPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard) {
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(80));
        return mrCancel;
    }
    ws.ModifyPageMode = true;
    return NewPageCommand(ws, wizard);
}

} // namespace stelvane
