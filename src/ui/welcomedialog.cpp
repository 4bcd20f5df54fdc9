/*
 * Builds the start-up dialog and carries out the choice ticked in it. RunWelcomeDialog shows it
 * modally, the first show event ticks a starting choice, the radios' signals keep choice_ in step,
 * and OK acts on that value. A choice that settles the matter goes through finish(), which sets
 * done_ before closing; done() ends the application on a close that finds the flag still false.
 * Projects are opened while the dialog is up, so a cancelled or refused opening leaves the user in
 * front of the choices.
 */
#include "ui/welcomedialog.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/services/browser.h"
#include "workspace/storage/filechoosers.h"
#include "ui/productlook.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stelvane {

WelcomeDialog::WelcomeDialog(Workspace& ws, ProjectFiles& files, std::function<void()> endApplication, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), files_(files), endApplication_(std::move(endApplication)) {
    setObjectName("WelcomeDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::WelcomeTitle)));

    auto* outer = new QVBoxLayout(this);
    choiceGroup = new QGroupBox(fromCp1252(ws.language.text(Text::WelcomeQuestion)), this);
    choiceGroup->setObjectName("choiceGroup");
    UseProductColour(*choiceGroup);
    outer->addWidget(choiceGroup);
    auto* choices = new QVBoxLayout(choiceGroup);
    // In the order of the Choice values, which start at 1.
    const struct {
        // A reference to the member pointer, since the button does not exist yet when the table is
        // built; the loop stores the new button through it.
        QRadioButton*& radio;
        const char* name;
        Text text;
    } choiceRadios[] = {{openProjectRadio, "openProjectRadio", Text::OpenProjectChoice},
                        {openLastProjectRadio, "openLastProjectRadio", Text::OpenLastProjectChoice},
                        {newProjectRadio, "newProjectRadio", Text::NewProjectChoice},
                        {quitRadio, "quitRadio", Text::QuitChoice},
                        {startHelpRadio, "startHelpRadio", Text::ReadGettingStarted}};
    // The row number gives the choice: quitRadio is row 3 and sets choice_ to 4, which is Quit. A
    // new choice needs its enum value, its row and this bound changed together.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(fromCp1252(ws.language.text(choiceRadios[i].text)), choiceGroup);
        b->setObjectName(choiceRadios[i].name);
        UseProductColour(*b);
        // Ticking one radio also signals the one that loses its tick; only the gaining side may
        // write choice_.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) choice_ = i + 1;
        });
        choices->addWidget(b);
        choiceRadios[i].radio = b;
    }

    auto* row = new QHBoxLayout();
    outer->addLayout(row);
    okButton = new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    helpButton = new QPushButton(fromCp1252(ws.language.text(Text::Help)), this);
    helpButton->setObjectName("helpButton");
    row->addWidget(okButton);
    row->addWidget(helpButton);
    connect(okButton, &QPushButton::clicked, this, &WelcomeDialog::acceptChoice);
    connect(helpButton, &QPushButton::clicked, this, &WelcomeDialog::openHelp);
    // A window manager cuts a title wider than the window, with room for its buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtonsWidth);
}

// A dialog can get further show events after being hidden; activated_ keeps them from resetting
// what the user has ticked.
void WelcomeDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (activated_) return;
    activated_ = true;
    centreOnScreen();
    offerChoices();
}

void WelcomeDialog::offerChoices() {
    openProjectRadio->setChecked(true);
    // Set by hand as well, because a radio that is already ticked sends no toggled signal.
    choice_ = OpenAProject;
    if (ProgramSetting(ws_.settings, kLastProjectLine) == kNotSet) withoutLastProject();
    startHelpRadio->setText(fromCp1252(ws_.language.text(Text::ReadGettingStarted)));
}

void WelcomeDialog::withoutLastProject() {
    // A disabled choice is never the ticked one: the help page takes its place.
    startHelpRadio->setChecked(true);
    choice_ = StartHelp;
    openLastProjectRadio->setEnabled(false);
}

void WelcomeDialog::finish() {
    // Must come before accept(), which runs done(): with the flag still false, a successful choice
    // would end the application.
    done_ = true;
    accept();
}

void WelcomeDialog::acceptChoice() {
    switch (choice_) {
    case OpenAProject: {
        FileDialogRequest request;
        // Where the File menu's open starts.
        request.filter = ProjectFileFilter(ws_.language);
        request.initialPath = ProjectChooserFolder(ws_);
        const auto chosen = ws_.prompts.openFile(request);
        if (!chosen) return;
        ws_.editor.PageChoiceList = {};
        // A project that was refused leaves the choice open.
        if (files_.OpenProject(*chosen)) finish();
        return;
    }
    case OpenLastProject: {
        const std::string last = ProgramSetting(ws_.settings, kLastProjectLine);
        // A setting that was never made passes silently, while a file that has gone is named in a
        // message. Both clear the setting and move the tick to the help page, so a second OK does
        // not try the same file again.
        if (last == kNotSet || !fileExists(last)) {
            if (last != kNotSet)
                ws_.prompts.ShowMessageOk(shownPath(last) + " " + ws_.language.text(Text::IsNotFound));
            SetProgramSetting(ws_.settings, kLastProjectLine, kNotSet);
            withoutLastProject();
            return;
        }
        ws_.editor.CurrentPage = 0;
        if (files_.OpenProject(last)) finish();
        return;
    }
    case NewProject: finish(); return;
    case Quit:
        // Closing first sets done_, so done() leaves the ending to the call below and it happens
        // once.
        finish();
        if (endApplication_) endApplication_();
        return;
    case StartHelp: openHelp(); return;
    }
}

void WelcomeDialog::openHelp() { OpenHelpPage(ws_, kStartHelpFrench, kStartHelpOther); }

// The close box and Escape arrive here through reject(), without finish() having run.
void WelcomeDialog::done(int result) {
    DialogBase::done(result);
    if (!done_ && endApplication_) endApplication_();
}

void RunWelcomeDialog(Workspace& ws, ProjectFiles& files, const std::function<void()>& endApplication,
                      QWidget* parent) {
    WelcomeDialog form(ws, files, endApplication, parent);
    ws.prompts.runModal(form);
    // Read after the modal run, while the closed form is still alive on the stack; Quit and an
    // opened project leave newProjectChosen() false.
    if (form.newProjectChosen()) files.NewCommand();
}

} // namespace stelvane
