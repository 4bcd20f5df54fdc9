// The page properties dialog PageDialog, for a new page and for the current page, and the
// main window's new-page and modify-page commands that run it.
#pragma once

#include "ui/dialogbase.h"
#include "workspace/services/texts.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace stelvane {

class Workspace;

// The slideshow wizard and its builder live above the workspace; the main window passes
// the entry that the program installed (it returns the last modal result).
using SlideshowWizardEntry = std::function<int()>;

// Whether the dialog makes a new page or changes the properties of an existing one.
enum class PageDialogMode { NewPage, ModifyPage };

class PageDialog : public DialogBase {
public:
    // For ModifyPage, `page` is the number of the page whose properties it shows.
    explicit PageDialog(Workspace& ws, PageDialogMode mode = PageDialogMode::NewPage, int page = 0,
                        QWidget* parent = nullptr);

    // The activation steps: compacts the page table and fills the form for a new page or
    // from the page modified. Runs once; showing the form runs it when the opener has not.
    void fillForm();
    // The number of the page OK wrote (new or modified); 0 while none was.
    int writtenPage() const { return writtenPage_; }

    void acceptPage(); // OK
    void openSlideshowWizard();
    void openHelp();
    void languageChanged();

    SlideshowWizardEntry slideshowWizard;

    QWidget* fieldsPanel;
    QLabel *numberLabel, *titleLabel, *descriptionLabel, *keywordsLabel, *languageLabel,
        *fileNameLabel, *authorLabel, *emailLabel;
    QLineEdit *numberEdit, *titleEdit, *fileNameEdit, *descriptionEdit, *keywordsEdit,
        *languageCodeEdit, // the code typed for "other code" in the language list
        *authorEdit, *emailEdit;
    QComboBox* languageCombo;
    QPushButton *okButton, *cancelButton, *helpButton, *slideshowWizardButton;

    // Index of "other code" in the language list.
    static constexpr int kOtherLanguage = 32;

protected:
    void showEvent(QShowEvent* event) override;
    void helpRequested() override;

public:
    // Cancel, Esc and closing the window all come here.
    void reject() override;

private:
    void loadPageIntoForm();
    void refuse(Text text, QWidget* field);

    bool modifying() const { return mode_ == PageDialogMode::ModifyPage; }

    Workspace& ws_;
    const PageDialogMode mode_;
    const int page_;
    int writtenPage_ = 0;
    bool activated_ = false;
    long pageRecord_ = -1; // the record of the page being modified, found at activation
    int oldNumber_ = 0;    // its number when the dialog opened
};

// The new-page command: runs the page dialog; on mrYes marks the project modified and opens the
// page it wrote (new or modified) in the grid. Returns the dialog's modal result.
int NewPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard = {});
// The modify-page command: the same on the current page (interface text 80 without one).
int ModifyPageCommand(Workspace& ws, const SlideshowWizardEntry& wizard = {});

} // namespace stelvane
