// The welcome dialog WelcomeDialog of a start without a project on the command line: open a
// project, open the last project, start a new one, quit, or read the start help page
// (which keeps the dialog open). Leaving it any other way than by a choice ends the
// program.
#pragma once

#include <functional>

#include "ui/dialogbase.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace stelvane {

class ProjectFiles;
class Workspace;

class WelcomeDialog : public DialogBase {
    Q_OBJECT
public:
    enum Choice { OpenAProject = 1, OpenLastProject = 2, NewProject = 3, Quit = 4, StartHelp = 5 };

    // `endApplication` ends the program (the welcome dialog's Quit and its close box).
    WelcomeDialog(Workspace& ws, ProjectFiles& files, std::function<void()> endApplication, QWidget* parent = nullptr);

    // Showing the dialog runs it once: the first choice, or the help page when there is
    // no last project to open.
    void offerChoices();
    void acceptChoice(); // OK
    void openHelp();

    int choice() const { return choice_; }
    bool isDone() const { return done_; }
    // The new project is started once the dialog has closed.
    bool newProjectChosen() const { return done_ && choice_ == NewProject; }

    QGroupBox* choiceGroup;
    QRadioButton *openProjectRadio, *openLastProjectRadio, *newProjectRadio, *quitRadio,
        *startHelpRadio;
    QPushButton *okButton, *helpButton;

    void done(int result) override;

    // The room a window manager's title bar takes beside the title.
    static constexpr int kTitleBarButtonsWidth = 140;

protected:
    void helpRequested() override { openHelp(); }
    void showEvent(QShowEvent* event) override;

private:
    void finish();
    void withoutLastProject();

    Workspace& ws_;
    ProjectFiles& files_;
    std::function<void()> endApplication_;
    int choice_ = OpenAProject;
    bool done_ = false;
    bool activated_ = false;
};

// Start-up: shows the welcome dialog modally and then, when that was the choice, runs the
// main window's New command.
void RunWelcomeDialog(Workspace& ws, ProjectFiles& files, const std::function<void()>& endApplication,
                      QWidget* parent = nullptr);

} // namespace stelvane
