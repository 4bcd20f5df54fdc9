/*
 * Runs the form for the properties of a new or an existing page and writes them to the page table.
 * runPageDialog creates the dialog, fills it, runs it and, when it was accepted, opens the page
 * that was written. Filling looks up the record to modify and remembers its position and old
 * number, and accepting relies on both, so fillForm must come first. acceptPage makes all its
 * checks before it changes a file, so a refused entry leaves the table and the settings as they
 * were.
 */
#include "ui/pagedialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "workspace/services/notices.h"
#include "workspace/services/browser.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/services/errormessages.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane {
namespace {

// The language names are consecutive interface texts, so combo entry n is text 852 + n: 33
// entries, with French at text 862 and American at 854. Pages store the entry's index, so a change
// in the order would change the language of existing pages.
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

// Only builds the widgets; values come later from fillForm, which also replaces the title when a
// page is modified.
PageDialog::PageDialog(Workspace& ws, PageDialogMode mode, int page, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), mode_(mode), page_(page) {
    setObjectName("PageDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewPageTitle)));

    fieldsPanel = new QFrame(this);
    fieldsPanel->setObjectName("fieldsPanel");
    UseProductColour(*fieldsPanel);

    auto label = [&](const char* name, Text text) {
        auto* l = new QLabel(fromCp1252(ws.language.text(text)), fieldsPanel);
        l->setObjectName(name);
        return l;
    };
    numberLabel = label("numberLabel", Text::NumberLabel);
    titleLabel = label("titleLabel", Text::TitleLabel);
    descriptionLabel = label("descriptionLabel", Text::DescriptionLabel);
    keywordsLabel = label("keywordsLabel", Text::KeywordsLabel);
    languageLabel = label("languageLabel", Text::LanguageLabel);
    fileNameLabel = label("fileNameLabel", Text::FileNameLabel);
    authorLabel = label("authorLabel", Text::AuthorLabel);
    emailLabel = label("emailLabel", Text::EmailLabel);

    numberEdit = lineEdit(fieldsPanel, "numberEdit", kEditLength);
    titleEdit = lineEdit(fieldsPanel, "titleEdit", kEditLength);
    fileNameEdit = lineEdit(fieldsPanel, "fileNameEdit", kEditLength);
    descriptionEdit = lineEdit(fieldsPanel, "descriptionEdit", kEditLength);
    keywordsEdit = lineEdit(fieldsPanel, "keywordsEdit", kEditLength);
    languageCodeEdit = lineEdit(fieldsPanel, "languageCodeEdit", kOtherCodeLength);
    authorEdit = lineEdit(fieldsPanel, "authorEdit", kEditLength);
    emailEdit = lineEdit(fieldsPanel, "emailEdit", kEditLength);
    languageCombo = new QComboBox(fieldsPanel);
    languageCombo->setObjectName("languageCombo");
    languageCodeEdit->setVisible(false);

    auto* grid = new QGridLayout(fieldsPanel);
    int row = 0;
    // The buddy lets the label's Alt letter reach the field. A field covers columns 1 and 2 unless
    // an extra widget needs column 2, as the language code does.
    auto addRow = [&](QLabel* l, QWidget* field, QWidget* extra = nullptr) {
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(numberLabel, numberEdit);
    addRow(titleLabel, titleEdit);
    addRow(fileNameLabel, fileNameEdit);
    addRow(descriptionLabel, descriptionEdit);
    addRow(keywordsLabel, keywordsEdit);
    addRow(languageLabel, languageCombo, languageCodeEdit);
    addRow(authorLabel, authorEdit);
    addRow(emailLabel, emailEdit);

    QHBoxLayout* buttons =
        addOkCancelHelp(*fieldsPanel, okButton, cancelButton, helpButton, [this] { acceptPage(); });
    slideshowWizardButton =
        namedButton("slideshowWizardButton", fromCp1252(ws.language.text(Text::SlideshowWizardButton)));
    // Position 0 puts the wizard button ahead of the buttons that addOkCancelHelp has placed in
    // the row.
    buttons->insertWidget(0, slideshowWizardButton);

    connect(slideshowWizardButton, &QPushButton::clicked, this, [this] { openSlideshowWizard(); });
    connect(languageCombo, &QComboBox::currentIndexChanged, this, [this] { languageChanged(); });
}

// Runs once: runPageDialog calls it before the dialog is shown and showEvent calls it again, when
// a second filling would overwrite what the form holds.
void PageDialog::fillForm() {
    if (activated_) return;
    activated_ = true;

    // This comes before the record lookup, so the position kept in pageRecord_ refers to the table
    // as this call leaves it.
    CompactPagesFile(ws_);

    // Clearing, adding and selecting would each fire languageChanged on a half-filled list.
    // Signals stay blocked meanwhile, and the call at the end of this method sets the code field
    // once.
    languageCombo->blockSignals(true);
    languageCombo->clear();
    for (int n = kFirstLanguageText; n <= kLastLanguageText; ++n)
        languageCombo->addItem(fromCp1252(ws_.language.text(Text(n))));
    languageCombo->setCurrentIndex(ws_.language.Name == "FRENCH" ? kFrenchLanguage
                                                                : kAmericanLanguage);
    languageCombo->blockSignals(false);

    if (modifying()) {
        loadPageIntoForm();
        setWindowTitle(fromCp1252(ws_.language.text(Text::ModifyPageTitle)));
    } else {
        // The proposed file name follows the number, so page 7 starts with "7.html". Author and
        // e-mail are filled in only where the program settings hold a default.
        const int number = FirstFreePageNumber(ws_);
        numberEdit->setText(QString::number(number));
        fileNameEdit->setText(QString::number(number) + ".html");
        for (auto [line, edit] :
             {std::pair{kDefaultAuthorLine, authorEdit}, std::pair{kDefaultEmailLine, emailEdit}})
            if (ProgramSetting(ws_.settings, line) != kNotSet)
                edit->setText(fromCp1252(ProgramSetting(ws_.settings, line)));
    }
    titleEdit->setFocus();
    languageChanged();
}

// When the page is not found, pageRecord_ stays negative and the fields stay empty; the dialog
// still opens, but acceptPage then refuses to write. oldNumber_ keeps the number from before any
// editing, to tell later whether the page was renumbered.
void PageDialog::loadPageIntoForm() {
    pageRecord_ = FindLivePageRecord(ws_, page_);
    if (pageRecord_ < 0) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::CurrentPageNotInList));
        return;
    }
    const PageRecord& page = ws_.files.store.table().at(pageRecord_);
    oldNumber_ = page.PageNumber;
    numberEdit->setText(QString::number(page.PageNumber));
    titleEdit->setText(fromCp1252(page.Title));
    descriptionEdit->setText(fromCp1252(page.Description));
    keywordsEdit->setText(fromCp1252(page.Keywords));
    languageCombo->blockSignals(true);
    // A stored index outside the list is ignored, which leaves the language that fillForm has
    // selected.
    if (page.LanguageIndex >= 0 && page.LanguageIndex < languageCombo->count())
        languageCombo->setCurrentIndex(page.LanguageIndex);
    languageCombo->blockSignals(false);
    languageCodeEdit->setText(fromCp1252(page.LanguageCode));
    fileNameEdit->setText(fromCp1252(page.FileName));
    authorEdit->setText(fromCp1252(page.Author));
    emailEdit->setText(fromCp1252(page.Email));
}

// Hiding the field does not clear it: acceptPage stores its text whichever language is selected.
void PageDialog::languageChanged() {
    languageCodeEdit->setVisible(languageCombo->currentIndex() == kOtherLanguage);
}

// Returns without calling done, so the dialog stays open with the focus on the field to correct.
void PageDialog::refuse(Text text, QWidget* field) {
    ws_.prompts.ShowMessageOk(ws_.language.text(text));
    field->setFocus();
}

// Checks the entries, settles the file name and then writes, in that order. Each refusal returns
// before the first write.
void PageDialog::acceptPage() {
    if (titleEdit->text().isEmpty()) return refuse(Text::TypeTitle, titleEdit);
    if (numberEdit->text().isEmpty()) return refuse(Text::TypePageNumber, numberEdit);
    const std::string typedNumber = toCp1252(numberEdit->text());
    const std::optional<int> converted = IntegerFromText(typedNumber);
    if (!converted) {
        ws_.prompts.ShowMessageOk(ConversionMessage(ws_.language, Fault::IntegerValue, typedNumber));
        numberEdit->setFocus();
        return;
    }
    const int number = *converted;
    if (number <= 0) return refuse(Text::PageNumberNotPositive, numberEdit);

    long record = 0;
    if (modifying()) {
        // The page vanished from the table: there is no record to write over.
        if (pageRecord_ < 0) return refuse(Text::CurrentPageNotInList, titleEdit);
        // Only a changed number is tested, since the page's own number is in use by the page
        // itself.
        if (number != oldNumber_ && PageNumberUsed(ws_, number))
            return refuse(Text::PageNumberInUse, numberEdit);
        record = pageRecord_;
    } else {
        if (PageNumberUsed(ws_, number)) return refuse(Text::PageNumberInUse, numberEdit);
        // A new page has no record yet, so it is written at the append position.
        record = PageAppendPosition(ws_);
    }

    const std::string typedFile = toCp1252(fileNameEdit->text());
    // The typed name is first cleaned by itself and then made unique among the pages. The page's
    // own record is passed along when modifying, and -1 for a new page, which has none. A change
    // in either step leads to a single notice, which shows the typed name and the final one.
    const CleanedFileName cleaned = CleanPageFileName(typedFile, number);
    const CleanedFileName unique =
        UniquePageFileName(ws_, cleaned.name, number, modifying() ? pageRecord_ : -1);
    if (cleaned.changed || unique.changed)
        ws_.prompts.ShowMessageOk(RenamedFileNotice(ws_.language, typedFile, unique.name));
    fileNameEdit->setText(fromCp1252(unique.name));

    // Needs both numbers, and runs only now that no check can refuse the entry any more.
    if (modifying() && number != oldNumber_) RenumberPageFiles(ws_, oldNumber_, number);

    PageRecord page;
    page.PageNumber = number;
    page.Title = toCp1252(titleEdit->text());
    page.Description = toCp1252(descriptionEdit->text());
    page.Keywords = toCp1252(keywordsEdit->text());
    page.LanguageIndex = languageCombo->currentIndex();
    page.LanguageCode = toCp1252(languageCodeEdit->text());
    page.FileName = unique.name;
    page.Author = toCp1252(authorEdit->text());
    page.Email = toCp1252(emailEdit->text());
    ws_.files.store.table().put(record, page);

    // If this is the project's first page, the home page setting has to follow its file name. The
    // size is tested first, so that a shorter list of project lines is not read at that index.
    if (int(ws_.settings.ProjectLines.size()) > ProjectLine::FirstPage &&
        typedNumber == ProjectSetting(ws_.settings, ProjectLine::FirstPage)) {
        SetProjectSetting(ws_.settings, ProjectLine::HomePageFile, unique.name);
        SaveProjectSettings(ws_); // a save reloads the lines from the file
    }

    // A name or address typed here becomes the default that fillForm offers for the next new page.
    // An empty field leaves the earlier default alone, and the settings are saved once for both.
    if (!page.Author.empty()) SetProgramSetting(ws_.settings, kDefaultAuthorLine, page.Author);
    if (!page.Email.empty()) SetProgramSetting(ws_.settings, kDefaultEmailLine, page.Email);
    if (!page.Author.empty() || !page.Email.empty()) SaveProgramSettings(ws_);

    if (!modifying()) {
        // The store's current action file is closed before one is created for the new page.
        // CurrentPage is set before the call that marks the page dirty, because that call is given
        // only the workspace and no page number.
        ws_.files.store.actions().close();
        ws_.files.store.actions().create(ws_.folders.actionFilePath(number));
        ws_.editor.CurrentPage = number;
        MarkCurrentPageDirty(ws_);
    }

    ws_.editor.CurrentPage = number;
    // runPageDialog reads this number once the dialog has ended, to know which page to open.
    writtenPage_ = number;
    ws_.editor.UndoEnabled = false;
    // Sorting can move records, so the positions in `record` and pageRecord_ must not be used
    // after it.
    SortPagesFile(ws_);
    ListAllPagesForBuild(ws_.files);
    done(mrYes);
}

// The entry may be empty, in which case runPageDialog has also disabled the button.
void PageDialog::openSlideshowWizard() {
    if (slideshowWizard) slideshowWizard();
}

void PageDialog::openHelp() {
    OpenHelpPage(ws_, "page.html", "page.html");
}

void PageDialog::helpRequested() {
    openHelp();
}

void PageDialog::reject() {
    done(mrCancel);
}

void PageDialog::showEvent(QShowEvent* event) {
    fillForm();
    DialogBase::showEvent(event);
}

namespace {
// Runs the page dialog; on mrYes marks the project modified and opens the page it wrote.
int runPageDialog(Workspace& ws, PageDialogMode mode, const SlideshowWizardEntry& wizard) {
    // Both values are declared outside the block because the form is destroyed at its end, before
    // the written page is opened.
    int result = mrCancel;
    int written = 0;
    {
        // The current page matters only in modify mode; for a new page the number passed here is
        // never looked up.
        PageDialog form(ws, mode, ws.editor.CurrentPage);
        form.slideshowWizard = wizard;
        form.slideshowWizardButton->setEnabled(bool(wizard));
        form.fillForm();
        result = ws.prompts.runModal(form);
        written = form.writtenPage();
    }
    // After a cancel the Modified flag, the grid and the page combo are left alone.
    if (result != mrYes) return result;
    ws.project.Modified = true;
    ClearPageGrid(ws.editor);
    // The combo is refilled first with the written page, because the next line opens whatever
    // entry is then selected.
    FillPageCombo(ws, written);
    ChoosePageFromCombo(ws, ws.editor.PageChoiceList.selected);
    return result;
}
} // namespace

int NewPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard) {
    return runPageDialog(ws, PageDialogMode::NewPage, wizard);
}

int ModifyPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard) {
    // Page number 0 stands for no open page. The command then ends as if cancelled, without
    // creating a dialog.
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpen));
        return mrCancel;
    }
    return runPageDialog(ws, PageDialogMode::ModifyPage, wizard);
}

} // namespace stelvane
