/*
 * Drives the welcome dialog, the splash window and the about box through their own widgets, with
 * scripted answers in place of the prompts they raise. A test hands runWelcome a lambda.
 * RunWelcomeDialog raises the dialog, the scripted handler shows the form and runs the lambda, and
 * the form's result goes back to RunWelcomeDialog, which then acts on it. The counters and the
 * queue of expected prompts belong to the fixture, so an expectation is queued before the click
 * that raises its prompt, and what follows the closing is checked after runWelcome returns.
 */
#include "ui/aboutbox.h"
#include "workspace/workspace.h"
#include "ui/welcomedialog.h"
#include "ui/productlook.h"
#include "ui/splash.h"

#include "support/projectfiles_fixture.h"
#include "workspace/storage/filechoosers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace stelvane::testing {
namespace {

// Both events go straight to the widget through sendEvent, so its handlers have run when this
// returns. The release carries NoButton as the buttons still held, because the left one is already
// up by then.
void click(QWidget* widget) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Reaches the widget directly, so it needs neither the focus nor an active window.
void press(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class WelcomeTest : public ProjectFixture {
protected:
    // Calls of the callback given to RunWelcomeDialog: 1 after quitting or closing the dialog, 0
    // when a project was opened or started.
    int ended = 0;
    ProjectFiles files{ws};

    WelcomeTest() {
        f.setLangText(472, "start help");
        files.hooks.newPageCommand = [this] { ++newPages; };
    }
    int newPages = 0;

    // A saved project the welcome dialog can open.
    std::string savedProject() {
        buildProject();
        const std::string path = projectFolder() + "\\site.KTV";
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so compiles
        // only in a void function.
        EXPECT_TRUE(SaveProjectAs(ws, path));
        restart();
        return path;
    }

    // Shows the welcome dialog and lets `drive` work it, as the user would.
    void runWelcome(const std::function<void(WelcomeDialog&)>& drive) {
        // The handler holds `drive` by reference, which is good only while this function runs.
        // That covers the RunWelcomeDialog call below.
        f.prompts.expectModal([&](QDialog& d) {
            // A cast to a reference throws when the modal dialog is of another type, so the lambda
            // can't work the wrong form.
            auto& form = dynamic_cast<WelcomeDialog&>(d);
            form.show();
            drive(form);
            return form.result();
        });
        RunWelcomeDialog(ws, files, [this] { ++ended; });
    }
};

TEST_F(WelcomeTest, WithoutALastProjectTheHelpChoiceIsTickedAndOpensTheStartPageLeavingTheDialogOpen) {
    runWelcome([&](WelcomeDialog& form) {
        EXPECT_TRUE(form.startHelpRadio->isChecked());
        EXPECT_FALSE(form.openLastProjectRadio->isEnabled());
        EXPECT_EQ(QString(form.startHelpRadio->text()).remove('&'), "start help"); // mnemonic aside
        f.prompts.expect(PromptKind::OpenInBrowser, "", 1);
        form.okButton->click();
        // Looks for the file name alone, so the folder in front of it does not matter.
        EXPECT_NE(f.prompts.shown().back().text.find("demarrage.html"), std::string::npos);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.isDone());
        form.quitRadio->click(); // and quit
        form.okButton->click();
    });
    EXPECT_EQ(ended, 1);
}

TEST_F(WelcomeTest, LastProjectThatIsGoneIsForgottenAndTheDialogStays) {
    const std::string gone = projectFolder() + "\\gone.KTV";
    // A path in the settings is enough to enable the choice. That the file is missing comes out
    // only when OK is clicked.
    SetProgramSetting(ws.settings, kLastProjectLine, gone);
    runWelcome([&](WelcomeDialog& form) {
        EXPECT_TRUE(form.openProjectRadio->isChecked());
        EXPECT_TRUE(form.openLastProjectRadio->isEnabled());
        form.openLastProjectRadio->click();
        f.prompts.expect(PromptKind::MessageOk, shownPath(gone) + " text76", mrOk);
        form.okButton->click();
        EXPECT_EQ(ProgramSetting(ws.settings, kLastProjectLine), "$");
        EXPECT_FALSE(form.openLastProjectRadio->isEnabled());
        EXPECT_TRUE(form.isVisible());
        // The disabled choice is no longer the ticked one: OK now opens the start page
        // rather than a "$" that was never a project.
        EXPECT_FALSE(form.openLastProjectRadio->isChecked());
        EXPECT_TRUE(form.startHelpRadio->isChecked());
        f.prompts.expect(PromptKind::OpenInBrowser, "", 1);
        form.okButton->click();
        EXPECT_NE(f.prompts.shown().back().text.find("demarrage.html"), std::string::npos);
        // Closing the form this way counts as leaving the program, just as the quit choice does:
        // `ended` becomes 1.
        form.reject(); // the close box
    });
    EXPECT_EQ(ended, 1);
}

TEST_F(WelcomeTest, OpensTheLastProject) {
    const std::string path = savedProject();
    SetProgramSetting(ws.settings, kLastProjectLine, path);
    runWelcome([&](WelcomeDialog& form) {
        form.openLastProjectRadio->click();
        form.okButton->click();
        EXPECT_TRUE(form.isDone());
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ws.project.FileName, path);
    EXPECT_EQ(ws.editor.CurrentPage, 4);
    EXPECT_EQ(files.caption(), "Stelvane - " + shownPath(path));
}

TEST_F(WelcomeTest, CancellingTheOpenDialogKeepsTheWelcomeThenAChosenProjectOpens) {
    const std::string path = savedProject();
    runWelcome([&](WelcomeDialog& form) {
        form.openProjectRadio->click();
        // The first chooser gives back no path, as on Cancel, and the form stays up. The second
        // gives the saved file, and the same button then closes the form.
        f.prompts.expectPath(PromptKind::OpenFile, "");
        form.okButton->click();
        EXPECT_TRUE(form.isVisible());
        f.prompts.expectPath(PromptKind::OpenFile, path);
        form.okButton->click();
        EXPECT_TRUE(form.isDone());
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ws.project.FileName, path);
}

TEST_F(WelcomeTest, OpenAProjectStartsWhereTheFileMenusOpenStarts) {
    const std::string path = savedProject();
    runWelcome([&](WelcomeDialog& form) {
        form.openProjectRadio->click();
        f.prompts.expectPath(PromptKind::OpenFile, "");
        form.okButton->click();
        // Ends the form by hand, since a cancelled chooser leaves it open.
        form.done(mrCancel);
    });
    // Calling back() on an empty list is undefined, so the test stops here if no prompt was shown.
    ASSERT_FALSE(f.prompts.shown().empty());
    const FileDialogRequest& request = f.prompts.shown().back().request;
    EXPECT_EQ(request.initialPath, folderOf(path)) << "the last project's folder";
    EXPECT_EQ(request.initialPath, ProjectChooserFolder(ws));
    EXPECT_EQ(request.filter, ProjectFileFilter(ws.language));
}

TEST_F(WelcomeTest, NewProjectStartsOnceTheDialogHasClosed) {
    bool closedFirst = false;
    files.hooks.newPageCommand = [&] { ++newPages; };
    runWelcome([&](WelcomeDialog& form) {
        form.newProjectRadio->click();
        form.okButton->click();
        // Sampled right after OK, inside the lambda: true only if the form is hidden and the page
        // command has not run yet. The count of 1 below then proves that the command ran after the
        // closing.
        closedFirst = !form.isVisible() && newPages == 0;
    });
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(newPages, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ws.project.FileName, "Untitled");
}

TEST_F(WelcomeTest, HelpButtonAndF1OpenTheStartPage) {
    // With this language the start page is start.html, not the demarrage.html of the tests above.
    ws.language.Name = "ENGLISH";
    runWelcome([&](WelcomeDialog& form) {
        // One answer for the button and one for F1. The check of back() below sees only the page
        // F1 opened.
        f.prompts.expect(PromptKind::OpenInBrowser, "", 1).expect(PromptKind::OpenInBrowser, "", 1);
        form.helpButton->click();
        press(&form, Qt::Key_F1);
        EXPECT_NE(f.prompts.shown().back().text.find("start.html"), std::string::npos);
        form.quitRadio->click();
        form.okButton->click();
    });
    EXPECT_EQ(ended, 1);
}

TEST_F(WelcomeTest, ChoicesArePaintedInTheProductColourAndTheTitleFits) {
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the \"a\" of \"ation\" would be read as part of \\xE9.
    f.setLangText(493, "Bienvenue dans Stelvane, l'outil de cr\xE9" "ation");
    runWelcome([&](WelcomeDialog& form) {
        QApplication::processEvents();
        // The points below are in form coordinates, which match the picture's pixels at a device
        // pixel ratio of 1.
        const QImage shot = form.grab().toImage();
        for (QRadioButton* choice : {form.openProjectRadio, form.newProjectRadio, form.startHelpRadio}) {
            // Right of the text, where only the choice's background is painted.
            const QPoint at = choice->mapTo(&form, QPoint(choice->width() - 2, choice->height() / 2));
            EXPECT_EQ(QColor(shot.pixel(at)), toQColor(ProductColour)) << choice->objectName().toStdString();
        }
        // The title's own width is not enough: the buttons in the title bar take their share of
        // the same line.
        EXPECT_GE(form.width(), form.fontMetrics().horizontalAdvance(form.windowTitle()) + WelcomeDialog::kTitleBarButtonsWidth);
        form.quitRadio->click();
        form.okButton->click();
    });
}

TEST_F(WelcomeTest, SplashShowsTheLogoForFiveSecondsOrUntilClickedOrEscaped) {
    writeWholeFile(f.program.path("logo.jpg"), readWholeFile(toWindowsPath(resourcesFolder() + "/logo.jpg")));
    // Each round closes a new splash in its own way: 0 by a click, 1 by Escape, 2 by the timer.
    for (int way = 0; way < 3; ++way) {
        // Cleared in each round, so the check after the constructor shows that the constructor
        // sets it.
        ws.editor.IntroShown = false;
        SplashWindow splash(ws);
        EXPECT_TRUE(ws.editor.IntroShown);
        // The timer starts with show(), so time between construction and showing does not shorten
        // the five seconds.
        EXPECT_FALSE(splash.closeTimer->isActive());
        EXPECT_EQ(splash.size(), QSize(312, 166));
        splash.show();
        EXPECT_FALSE(splash.picture().isNull());
        EXPECT_TRUE(splash.closeTimer->isActive());
        EXPECT_EQ(splash.closeTimer->interval(), 5000);
        if (way == 0) click(&splash);
        if (way == 1) press(&splash, Qt::Key_Escape);
        if (way == 2) {
            // Restarts the timer at 1 ms to spare the test the full wait. The loop below gives up
            // after 5000 ms, so a splash that stays open fails the check instead of hanging the
            // run.
            splash.closeTimer->start(1);
            QElapsedTimer waited;
            waited.start();
            while (splash.isVisible() && waited.elapsed() < 5000) QApplication::processEvents();
        }
        EXPECT_FALSE(splash.isVisible()) << way;
    }
}

TEST_F(WelcomeTest, AboutBoxLinkOpensTheWebSite) {
    f.setLangText(488, "Visit us");
    AboutBox box(ws);
    EXPECT_EQ(box.webSiteLabel->text(), "Visit us");
    EXPECT_TRUE(box.webSiteLabel->font().underline());
    f.prompts.expect(PromptKind::OpenInBrowser, "", 1);
    // The box is not shown yet; the events are sent to the label itself and need no visible
    // window.
    click(box.webSiteLabel);
    EXPECT_NE(f.prompts.shown().back().text.find("stelvane"), std::string::npos);
    box.show();
    box.okButton->click();
    EXPECT_EQ(box.result(), mrOk);
}

} // namespace
} // namespace stelvane::testing
