/*
 * Google Test cases drive a main window on a temporary program folder and check what reaches the
 * grid, the work files, the settings and the prompts. WindowFixture prepares the folder and runs
 * the start; PageFixture and EditFixture also open page 1 with fake element dialogs. A test queues
 * the prompts an action should raise, in order, before triggering it, then usually asks
 * `allAnswered()` whether they all came. Expected texts mostly come from the loaded language, so
 * they follow the translation. The data folder variable and the drive table belong to the whole
 * process, so tests that change the drive table set it back at their end.
 */
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "ui/mainwindow.h"
#include "workspace/editing/celllookup.h"
#include "workspace/editing/celledit.h"
#include "ui/gridview.h"
#include "ui/pagedialog.h"
#include "workspace/services/launchers.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/document/storedchoice.h"
#include "workspace/storage/workfolderrecord.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace stelvane {
namespace {

using testing::PromptKind;

// Copies one level only, because QDir::Files leaves subfolders out. QFile::copy does not
// overwrite, so a file already present in the target keeps its content.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) QFile::copy(from + "/" + name, to + "/" + name);
}

// A main window whose savers only record what they were asked to save.
class TestWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    // Counts calls and not successes: it goes up before `saveResult` is returned, so a failing
    // save still counts as one.
    int saves = 0;
    // The paths asked for, in call order, including those of saves that were told to fail.
    std::vector<std::string> savedAs;
    // The answer both savers give. Setting it to false before an action plays a save that fails.
    bool saveResult = true;

protected:
    // Writes nothing and leaves the project's name and its Modified flag as they were, so a test
    // sees the same project state after a save as before it.
    bool SaveProject() override {
        ++saves;
        return saveResult;
    }
    // The project is not renamed here, so an untitled project stays untitled after a save reported
    // as successful. The publish test and the "save as" case of the close test both depend on
    // that.
    bool SaveProjectAs(const std::string& path) override {
        savedAs.push_back(path);
        return saveResult;
    }
};

// A temporary program folder with the shipped skins and settings, and a main window
// initialised on it (never shown, so it is never activated).
struct WindowFixture {
    // `before` prepares the program folder before the window starts on it.
    explicit WindowFixture(const std::string& language = "", const std::vector<std::string>& args = {},
                           const std::function<void(testing::TempProgramFolder&)>& before = {}) {
        // This has to come before the window is made, so that data locations Qt derives from the
        // variable fall in the temporary folder. The variable is process-wide: where a test holds
        // two fixtures, the one built last decides it for both.
        setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
        const QString res = QString::fromStdString(testing::resourcesFolder());
        copyFolder(res + "/boutons", QString::fromStdString(program.nativePath("boutons")));
        TextList settings(18, "$");
        settings[14] = language.empty() ? "$" : language;
        settings[6] = "C:\\one.KTV";
        writeTextLines(program.path("korrindale.ini"), settings);
        // Leftovers of earlier work, one byte each. The start has to remove the first and replace
        // the second by an empty page table, so a start that skipped the clean-up would be seen in
        // the folder listing and in the table's size.
        program.writeFile("base\\old.ACT", "x");
        program.writeFile("base\\pages.tae", "x");
        // Runs after the default files are written and before the window exists, so the callback
        // can add to or overwrite those files and the start will read its result.
        if (before) before(program);
        QStringList arguments{"stelvane"};
        for (const auto& a : args) arguments << QString::fromStdString(a);
        window = std::make_unique<TestWindow>(program.folder(), prompts, arguments);
        // The splash is expected only without arguments, because a project named on the command
        // line starts without it. It must be queued before `startUp()`, which shows it. Prompts
        // belonging to the first activation are queued later by the tests, since `activate()` is
        // not called here.
        if (args.empty()) prompts.expectModal([](QDialog& splash) {
            EXPECT_EQ(splash.objectName(), "SplashWindow");
            return int(mrOk);
        });
        window->startUp();
    }
    Workspace& ws() { return window->ws(); }
    // Page 1 made current and open in the grid, with these upward calls installed.
    void openPageOne(Launchers& launchers, const std::string& fileName = {}) {
        // The order matters: the launchers are in place before the page opens, and the record is
        // in the table before OpenPageForEditing is asked for page 1. Only the table entry is
        // made. No play file is written, so a test that needs one must first store an element.
        window->setLaunchers(launchers);
        PageRecord p;
        p.PageNumber = 1;
        p.Title = "one";
        p.FileName = fileName;
        ws().files.store.table().put(1, p);
        ws().editor.CurrentPage = 1;
        OpenPageForEditing(ws(), 1);
    }

    // Members are destroyed in reverse order, so the window goes first, while the prompts it
    // refers to and the folders it works in still exist. Keep `window` last when adding members.
    QTemporaryDir data;
    testing::TempProgramFolder program;
    testing::ScriptedPrompts prompts;
    std::unique_ptr<TestWindow> window;
};

// The height is three quarters of the width, cut to the height available. A width of 1024 gives
// 768, which fits the first screen and is cut to 740 on the second. 1920 would give 1440 and is
// cut to 1050. 800 gives 600 although 1200 is free.
TEST(MainWindowSize, HeightFollowsWidthButStaysOnTheScreen) {
    EXPECT_EQ(MainWindowSize(QRect(0, 0, 1024, 768)), QSize(1024, 768));
    EXPECT_EQ(MainWindowSize(QRect(0, 0, 1024, 740)), QSize(1024, 740));
    EXPECT_EQ(MainWindowSize(QRect(0, 0, 1920, 1050)), QSize(1920, 1050));
    EXPECT_EQ(MainWindowSize(QRect(0, 0, 800, 1200)), QSize(800, 600));
}

TEST(StartUp, InitialisesTheWorkFolderAndTheState) {
    WindowFixture fx;
    Workspace& ws = fx.ws();
    // The fixture left old.ACT and pages.tae here. Only a new table under its upper-case name may
    // remain, and its size of 0 shows that the old byte was not kept.
    EXPECT_EQ(listFiles(ws.folders.workFolder()), (std::vector<std::string>{"PAGES.TAE"}));
    EXPECT_EQ(fileSize(ws.folders.pageTablePath()), 0);
    EXPECT_TRUE(ws.files.store.table().isOpen());
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    EXPECT_EQ(ws.language.Name, "FRENCH");
    EXPECT_EQ(ProgramSetting(ws.settings, 14), "FRENCH") << "a language line not set is written back as FRENCH";
    EXPECT_EQ(ws.project.FileName, fx.ws().language.text(Text::UntitledProject));
    EXPECT_EQ(ws.skin.EditionName, "stelvane");
    // "[*]" marks where unsaved changes show.
    EXPECT_EQ(fx.window->windowTitle().toStdString(), "Stelvane[*]");
    EXPECT_FALSE(fx.window->isWindowModified());
    EXPECT_EQ(ws.editor.Grid.cell(0, 1), fx.ws().language.text(Text::SoundRow));
    EXPECT_EQ(ws.editor.Grid.cell(0, 61), fx.ws().language.text(Text::LongTextRow));
    EXPECT_EQ(ws.editor.Grid.cell(0, 62), fx.ws().language.text(Text::VariablesElement));
    EXPECT_EQ(ws.editor.Grid.cell(50, 0), "50");
    EXPECT_EQ(fx.window->command(CommandId::RecentProject1).text(), "&1- /one.KTV"); // shown in the system's form
    EXPECT_TRUE(fx.window->command(CommandId::ProjectFiles).isVisible()) << "the project file list has its menu item";
    EXPECT_FALSE(ws.skin.BackgroundTexture.isNull());
    // The row-name column is fixed at 112 pixels and the rest of the window's width is divided by
    // 21, rounding down. For a window 1024 wide that is 912 / 21, so 43 pixels for a column.
    EXPECT_EQ(fx.window->gridView->columnWidth(0), 112);
    EXPECT_EQ(fx.window->gridView->columnWidth(1), (fx.window->width() - 112) / 21);
}

TEST(StartUp, CaptionsFollowTheLanguage) {
    WindowFixture french;
    WindowFixture english("ENGLISH");
    for (WindowFixture* fx : {&french, &english}) {
        EXPECT_EQ(fx->window->fileMenu->title().toStdString(), fx->ws().language.text(Text::FileMenu));
        // The caption carries an ampersand for its mnemonic and the language text is compared
        // without one, so it is taken out first.
        EXPECT_EQ(fx->window->command(CommandId::Quit).text().remove('&').toStdString(),
                  fx->ws().language.text(Text::QuitCommand));
        EXPECT_EQ(fx->window->button(CommandId::New).toolTip().toStdString(),
                  fx->ws().language.text(Text::NewProjectCommand));
    }
    // Guards the loop above: if both windows had loaded the same language, each would still agree
    // with its own texts and the loop would pass.
    EXPECT_NE(french.window->fileMenu->title(), english.window->fileMenu->title());
    // Edit > Undo has a text of its own, not the Cancel buttons' one.
    EXPECT_EQ(french.window->command(CommandId::Undo).text().remove('&'), "Annuler");
    EXPECT_EQ(english.window->command(CommandId::Undo).text().remove('&'), "Undo");
}

TEST(StartUp, MissingLanguageFileIsReportedAndStartUpGoesOn) {
    // The window is built by hand because WindowFixture runs the start inside its constructor,
    // before a test could queue a message that the start itself raises.
    testing::TempProgramFolder program;
    QDir(QString::fromStdString(program.nativePath("lang"))).removeRecursively();
    testing::ScriptedPrompts prompts;
    // The text is written out here, since with the language file gone there is no loaded text to
    // compare with. The message is queued ahead of the splash because it comes first.
    prompts.expect(PromptKind::Plain, "Fichier traduction introuvable.", 0);
    prompts.expectModal([](QDialog&) { return int(mrOk); });
    MainWindow window(program.folder(), prompts, {"stelvane"});
    window.startUp();
    EXPECT_TRUE(window.ws().language.Texts.empty());
    EXPECT_TRUE(fileExists(window.ws().folders.pageTablePath()));
}

TEST(StartUp, UnreadableSettingsOrLanguageFileIsShownAndStartUpGoesOn) {
    // The program settings are read first, the language file next.
    for (const auto& [nth, file] : {std::pair{1, "korrindale.ini"}, std::pair{2, "lang\\FRENCH.asc"}}) {
        testing::TempProgramFolder program;
        writeTextLines(program.path("korrindale.ini"), TextList(18, "$"));
        testing::ScriptedPrompts prompts;
        prompts.expect(PromptKind::MessageOk, "Cannot read file: " + shownPath(program.path(file)), mrOk);
        prompts.expectModal([](QDialog&) { return int(mrOk); });
        MainWindow window(program.folder(), prompts, {"stelvane"});
        // Armed just before the start, so that reads are counted from there: the first is the
        // settings file and the second the language file. A new read placed before either of them
        // in the start would shift these numbers, and the `nth` values would have to follow.
        failFileStepAt(FileStep::Read, nth);
        window.startUp();
        // Both failures end with the same default. Unreadable settings give no language, so FRENCH
        // is filled in, and in the second case the line was "$" anyway.
        EXPECT_EQ(ProgramSetting(window.ws().settings, kLanguageLine), "FRENCH") << file;
        EXPECT_TRUE(fileExists(window.ws().folders.pageTablePath())) << file;
    }
}

TEST(FirstActivation, CommandLineNameOutsideWindows1252IsRefused) {
    // U+65E5 has no place in Windows-1252, so the path cannot be held in the program's own form.
    // Because an argument is given, the fixture expects no splash. The refusal comes at the first
    // activation, and the welcome dialog then follows as in a start without a project.
    WindowFixture fx("", {"/tmp/\u65E5.KTV"});
    const std::string shown = CommandLineProjectPath({"/tmp/\u65E5.KTV"});
    fx.prompts.expect(PromptKind::MessageOk, UnstorablePathNotice(fx.ws().language, shown), mrOk);
    fx.prompts.expectModal([](QDialog& welcome) {
        EXPECT_EQ(welcome.objectName(), "WelcomeDialog");
        return int(mrCancel);
    });
    fx.window->activate();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_TRUE(IsUntitled(fx.ws()));
}

TEST(StartUp, AWorkFolderThatCannotBeMadeIsReported) {
    testing::TempProgramFolder program;
    // Removing the folder would not be enough, since the start could make it again. A plain file
    // of the same name blocks its creation.
    QDir(QString::fromStdString(program.nativePath("base"))).removeRecursively();
    program.writeFile("base", "a file in the way");
    testing::ScriptedPrompts prompts;
    // No splash is queued: the start has to fail before it gets that far.
    prompts.expect(PromptKind::MessageOk, "Cannot create the folder: " + shownPath(program.path("base")), mrOk);
    MainWindow window(program.folder(), prompts, {"stelvane"});
    // Without its work folder the program cannot hold a page table: after the message the
    // start fails, and the last-resort handler shows that too.
    EXPECT_THROW(window.startUp(), FileError);
    EXPECT_TRUE(prompts.allAnswered());
}

TEST(FirstActivation, WelcomeDialogOnceWithoutACommandLine) {
    WindowFixture fx;
    // Queued only now because the welcome dialog belongs to the first activation. The fixture's
    // constructor has already finished the start and used up the splash.
    fx.prompts.expectModal([](QDialog& welcome) {
        EXPECT_EQ(welcome.objectName(), "WelcomeDialog");
        return int(mrCancel);
    });
    fx.window->activate();
    EXPECT_TRUE(fx.prompts.allAnswered());
    fx.window->activate(); // a later activation shows nothing
}

TEST(FirstActivation, CommandLineProjectThatIsMissingIsNamedThenTheStartGoesOnWithoutIt) {
    // The two arguments are joined by a space into one path, "/no/such project.KTV", as happens
    // when a path with a space is passed unquoted. The message must name the joined path.
    WindowFixture fx("", {"/no/such", "project.KTV"});
    // Set to a page beforehand so that the later check for 0 proves a reset. A fresh window
    // already has 0.
    fx.ws().editor.CurrentPage = 1;
    fx.prompts.expect(PromptKind::MessageOk,
                      "/no/such project.KTV " + fx.ws().language.text(Text::NotFoundEnd), mrOk);
    fx.prompts.expectModal([](QDialog& welcome) {
        EXPECT_EQ(welcome.objectName(), "WelcomeDialog");
        return int(mrCancel);
    });
    fx.window->activate();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_EQ(fx.ws().editor.CurrentPage, 0);
    fx.window->activate();
}

TEST(FirstActivation, CommandLineProjectOpensWithoutSplashOrWelcome) {
    // A project without pages: its table, its settings and an empty archive.
    QTemporaryDir folder;
    // The same project in two forms: `project` is the system path given on the command line,
    // `stem` the drive-letter form used by the file helpers. Afterwards the workspace must hold
    // the Windows form while the title shows the system one.
    const std::string project = folder.path().toStdString() + "/site.KTV";
    const std::string stem = toWindowsPath(folder.path().toStdString()) + "\\site";
    writeWholeFile(stem + ".KTV", "");
    writeWholeFile(stem + ".KTB", "");
    writeWholeFile(stem + ".ini", readWholeFile(toWindowsPath(testing::resourcesFolder() + "/$ini.ini")));
    WindowFixture fx("", {project});
    fx.window->activate();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_EQ(fx.ws().project.FileName, toWindowsPath(project));
    EXPECT_EQ(fx.window->windowTitle().toStdString(), "Stelvane - " + project + "[*]");
    EXPECT_FALSE(fx.window->isWindowModified());
}

// The work folder as a copy that died left it: an untitled project's page table and
// settings, and the record saying whether it was modified.
void leaveUntitledWork(testing::TempProgramFolder& program, bool modified) {
    // The record lies in the program folder beside `base`, not inside it, and its lines end in CR
    // LF. It has an empty project name with `untitled=1`, so only the modified line differs
    // between the two uses: "1" has the work offered back, "0" has it emptied without a question.
    program.writeFile("base\\PAGES.TAE", "");
    program.writeFile("base\\$inip.ini", readWholeFile(toWindowsPath(testing::resourcesFolder() + "/$ini.ini")));
    program.writeFile(".stelvane-base.work", std::string("stelvane work folder\r\nproject=\r\nuntitled=1\r\nmodified=") +
                                                 (modified ? "1" : "0") + "\r\nwritten=1\r\n");
}

TEST(FirstActivation, TheWorkOfADeadCopyIsOfferedBackOnlyWhenModifiedAndCancelLeavesItForTheNextStart) {
    {
        // Unmodified: emptied as always, nothing asked.
        WindowFixture fx("", {}, [](testing::TempProgramFolder& p) { leaveUntitledWork(p, false); });
        // The settings file left by the dead copy is gone, so the folder was emptied during the
        // start, before any activation.
        EXPECT_FALSE(fileExists(fx.ws().folders.workFile("$inip.ini")));
        fx.prompts.expectModal([](QDialog& welcome) {
            EXPECT_EQ(welcome.objectName(), "WelcomeDialog");
            return int(mrCancel);
        });
        fx.window->activate();
        EXPECT_TRUE(fx.prompts.allAnswered());
    }
    // Each answer needs a window and a leftover folder of its own, because Cancel closes the
    // window and Yes takes the work over.
    for (const int answer : {mrCancel, mrYes}) {
        SCOPED_TRACE(answer);
        WindowFixture fx("", {}, [](testing::TempProgramFolder& p) { leaveUntitledWork(p, true); });
        Workspace& ws = fx.ws();
        // Only the beginning is compared, because the message goes on after WorkLastChanged with
        // text this test does not fix.
        fx.prompts.expectStartingWith(PromptKind::YesNoCancel,
                                      ws.language.text(Text::WorkNotEnded) + ws.language.text(Text::UntitledProject) +
                                          ws.language.text(Text::WorkLastChanged),
                                      answer);
        fx.window->activate();
        EXPECT_TRUE(fx.prompts.allAnswered());
        if (answer == mrYes) {
            EXPECT_TRUE(ws.project.Modified);
            EXPECT_TRUE(IsUntitled(ws));
            EXPECT_TRUE(ws.files.store.table().isOpen());
            continue;
        }
        // The window closes at once, no question asked, the work left as it was.
        QApplication::processEvents();
        // The close does not happen inside `activate()`, so the event loop has to run before the
        // files are looked at. The second pass gives events queued during the first their turn.
        QApplication::processEvents();
        EXPECT_TRUE(fileExists(ws.folders.workFile("$inip.ini")));
        const auto record = ReadWorkFolderRecord(ws.folders);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->modified);
        // No quit question is queued. A window still open would ask it, so a plain true shows that
        // the close has already taken place.
        EXPECT_TRUE(fx.window->close()) << "already closed";
    }
}

TEST(StartUp, TopMenusHaveDistinctMnemonicsInBothLanguages) {
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        WindowFixture fx(language);
        std::set<QChar> keys;
        for (QAction* top : fx.window->menuBar()->actions()) {
            const QString title = top->text();
            const qsizetype mark = title.indexOf(QLatin1Char('&'));
            // An assertion that stops the test, because without an ampersand `mark` is -1 and the
            // next line would read the title's first letter as if it were the mnemonic.
            ASSERT_GE(mark, 0) << language << " " << title.toStdString();
            // `insert(...).second` is false when the letter is already taken. Letters are lowered
            // first because Alt with a letter does not depend on case, so "F" and "f" would
            // collide.
            EXPECT_TRUE(keys.insert(title.at(mark + 1).toLower()).second) << language << " " << title.toStdString();
        }
        EXPECT_EQ(keys.size(), 6u);
        // The help button of the toolbar and its neighbour, the FAQ, both say what they do.
        EXPECT_EQ(fx.window->button(CommandId::Questions).toolTip(),
                  QString::fromStdString(fx.ws().language.text(Text::QuestionsCommand)).remove('&'));
        EXPECT_FALSE(fx.window->button(CommandId::Questions).toolTip().isEmpty());
    }
}

TEST(StartUp, MenusShowTheDesktopsKeysAndOnlyCommandsThatDoSomething) {
    using enum CommandId;
    // Standard keys rather than written-out combinations: QKeySequence turns each into the
    // platform's main binding, so the expectation follows the desktop the test runs on.
    const std::pair<CommandId, QKeySequence::StandardKey> keys[] = {
        {New, QKeySequence::New},     {Open, QKeySequence::Open},   {Save, QKeySequence::Save},
        {Print, QKeySequence::Print}, {Undo, QKeySequence::Undo},   {Cut, QKeySequence::Cut},
        {Copy, QKeySequence::Copy},   {Paste, QKeySequence::Paste}, {Delete, QKeySequence::Delete},
        {HelpContents, QKeySequence::HelpContents},
    };
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        WindowFixture fx(language);
        for (const auto& [id, key] : keys)
            EXPECT_EQ(fx.window->command(id).shortcut(), QKeySequence(key)) << CommandRowOf(id).name;
        // Within each menu every item shown has a mnemonic of its own.
        std::vector<QMenu*> menus{fx.window->gridMenu};
        for (QAction* top : fx.window->menuBar()->actions()) menus.push_back(top->menu());
        for (QMenu* menu : menus) {
            std::set<QChar> taken;
            for (QAction* a : menu->actions()) {
                // Hidden items are left out because they cannot be reached by key, so they may
                // share a letter with an item that is shown.
                if (!a->isVisible() || a->isSeparator()) continue;
                const QString text = a->text();
                const qsizetype mark = text.indexOf(QLatin1Char('&'));
                ASSERT_GE(mark, 0) << language << " " << text.toStdString();
                EXPECT_TRUE(taken.insert(text.at(mark + 1).toLower()).second) << language << " " << text.toStdString();
            }
        }
        // Recent entries without a project, and the run command of the original menu, that
        // has nothing to do here, are not shown.
        EXPECT_TRUE(fx.window->command(RecentProject1).isVisible());
        // The fixture fills one recent project line only, so entries 2 to 5 have nothing to open
        // and must be hidden.
        for (CommandId empty : {RecentProject2, RecentProject3, RecentProject4, RecentProject5, Run})
            EXPECT_FALSE(fx.window->command(empty).isVisible()) << CommandRowOf(empty).name;
        // The window is never shown, so `isVisible()` would be false for its buttons and the loop
        // would check nothing. `isVisibleTo` asks whether a button would appear if the window did.
        for (QToolButton* b : fx.window->findChildren<QToolButton*>())
            if (b->isVisibleTo(fx.window.get())) {
                EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
            }
    }
}

// The order the keys walk the menus in and the toolbar's left to right, hidden items in
// their places ("-" is a separator).
TEST(StartUp, MenusAndToolbarKeepTheirOrder) {
    WindowFixture fx;
    // Reduces a menu to object names, which do not change with the language. Hidden actions are
    // kept, so the lists below give the full order whatever is currently shown.
    const auto names = [](const QList<QAction*>& actions) {
        QStringList list;
        for (const QAction* a : actions) list << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return list;
    };
    EXPECT_EQ(names(fx.window->menuBar()->actions()),
              (QStringList{"fileMenu", "editMenu", "pageMenu", "projectMenu", "toolsMenu", "helpMenu"}));
    const std::pair<QMenu*, QStringList> menus[] = {
        {fx.window->fileMenu,
         {"newCommand", "openCommand", "saveCommand", "saveAsCommand", "-", "projectSettingsCommand",
          "programSettingsCommand", "projectFilesCommand", "printCommand", "publishCommand", "-",
          "recentProject1Command", "recentProject2Command", "recentProject3Command", "recentProject4Command",
          "recentProject5Command", "-", "quitCommand"}},
        {fx.window->editMenu,
         {"undoCommand", "-", "cutCommand", "copyCommand", "pasteCommand", "pasteFieldsCommand", "deleteCommand", "-",
          "selectAllCommand", "selectColumnCommand", "selectRowCommand", "-", "insertColumnCommand",
          "clearColumnCommand", "removeColumnCommand", "clearRowCommand"}},
        {fx.window->pageMenu,
         {"newPageCommand", "editPageCommand", "deletePageCommand", "-", "copyPageCommand", "pastePageCommand", "-",
          "keywordListCommand"}},
        {fx.window->projectMenu,
         {"playCommand", "previewCommand", "runCommand", "positionCommand", "-", "gridCommand", "storyboardCommand",
          "-", "slideshowCommand"}},
        {fx.window->toolsMenu,
         {"imageEditorCommand", "scannerCommand", "soundRecorderCommand", "videoViewerCommand", "videoEditorCommand",
          "textEditorCommand"}},
        {fx.window->helpMenu,
         {"helpCommand", "tutorialCommand", "questionsCommand", "-", "generalInformationCommand", "historyCommand",
          "resellerInformationCommand", "padFileCommand", "websiteCommand", "-", "aboutCommand"}},
        {fx.window->gridMenu, {"openElementCommand", "openMediaCommand"}},
    };
    for (const auto& [menu, expected] : menus) EXPECT_EQ(names(menu->actions()), expected) << menu->objectName().toStdString();

    std::vector<QToolButton*> buttons;
    // `isHidden()` is true only for a button hidden on purpose, which makes it usable in a window
    // that has never been shown.
    for (QToolButton* b : fx.window->toolbarPanel->findChildren<QToolButton*>())
        if (!b->isHidden()) buttons.push_back(b);
    // `findChildren` follows the order of the object tree and not the layout, so the buttons are
    // sorted by their x position to get the order a user sees from left to right.
    std::stable_sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList shown;
    for (const QToolButton* b : buttons) shown << b->objectName();
    EXPECT_EQ(shown, (QStringList{"newButton", "openButton", "saveButton", "copyButton", "cutButton", "pasteButton",
                                  "deleteButton", "openElementButton", "newPageButton", "slideshowButton", "gridButton",
                                  "positionButton", "storyboardButton", "previewButton", "publishButton", "helpButton",
                                  "questionsButton", "quitButton"}));
    // The play command exists but is hidden in both places, which is why its name is in the
    // projectMenu list above and not among the buttons.
    EXPECT_TRUE(fx.window->findChild<QToolButton*>("playButton")->isHidden());
    EXPECT_FALSE(fx.window->findChild<QAction*>("playCommand")->isVisible());
    EXPECT_TRUE(fx.window->findChild<QAction*>("gridCommand")->isChecked());
    EXPECT_EQ(fx.window->findChild<QAction*>("quitCommand")->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_THROW(fx.window->button(CommandId::Undo), std::logic_error) << "undo has no toolbar button";
}

TEST(Shutdown, AnOpenDialogEndsBeforeTheWindowCloses) {
    WindowFixture fx;
    QDialog dialog(fx.window.get());
    dialog.open();
    // A precondition: if the dialog were not the active modal one, the close below would take the
    // ordinary path and the test would prove nothing about dialogs.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    // The first close only rejects the dialog and reports false. The question whether to quit is
    // therefore queued after this call and is raised while the events are processed.
    EXPECT_FALSE(fx.window->close());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The close itself runs once the dialog's loop has returned.
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::QuitQuestion), mrYes);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_TRUE(fileExists(fx.program.path("korrindale.ini")));
}

// The closing questions and what each answer leads to.
TEST(Shutdown, CloseFlow) {
    // Titled sets a project name only and makes no project file, which is enough to choose between
    // the plain save and the save dialog.
    enum Project { Untitled, Titled };
    struct Case {
        const char* name;
        bool modified;
        bool pageOpen;
        Project project;
        // The answer to the quit question, which comes first in every case.
        int answer148;
        int answer93;             // 0: not asked
        std::vector<std::string> saveDialog; // answers in turn; "" cancels; "WORK" the work folder
        bool saveResult;
        // What `close()` must return. The same value tells whether the settings are written and
        // the work files dropped, since both may happen only on a real close.
        bool closes;
        int saves;
        int savedAs;
        int shown464;
    };
    // The save question needs a modified project and an open page, so "modified without a page"
    // closes without it. A path in the work folder is refused with a message and the save dialog
    // comes once more. In "work folder, then another" the second answer is saved and the window
    // closes. In "work folder twice" the second refusal ends the attempt, with no third dialog and
    // the window left open.
    const Case cases[] = {
        {"unchanged, quit", false, true, Untitled, mrYes, 0, {}, true, true, 0, 0, 0},
        {"quit refused", false, true, Untitled, mrNo, 0, {}, true, false, 0, 0, 0},
        {"quit cancelled", true, true, Titled, mrCancel, 0, {}, true, false, 0, 0, 0},
        {"modified without a page", true, false, Titled, mrYes, 0, {}, true, true, 0, 0, 0},
        {"do not save", true, true, Titled, mrYes, mrNo, {}, true, true, 0, 0, 0},
        {"cancel the save question", true, true, Titled, mrYes, mrCancel, {}, true, false, 0, 0, 0},
        {"save a named project", true, true, Titled, mrYes, mrYes, {}, true, true, 1, 0, 0},
        {"the save fails", true, true, Titled, mrYes, mrYes, {}, false, false, 1, 0, 0},
        {"cancel the save dialog", true, true, Untitled, mrYes, mrYes, {""}, true, false, 0, 0, 0},
        {"save as", true, true, Untitled, mrYes, mrYes, {"OTHER"}, true, true, 0, 1, 0},
        {"work folder, then another", true, true, Untitled, mrYes, mrYes, {"WORK", "OTHER"}, true, true, 0, 1, 1},
        {"work folder twice", true, true, Untitled, mrYes, mrYes, {"WORK", "WORK"}, true, false, 0, 0, 2},
        {"work folder, then cancel", true, true, Untitled, mrYes, mrYes, {"WORK", ""}, true, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture fx;
        Workspace& ws = fx.ws();
        ws.project.Modified = c.modified;
        ws.editor.CurrentPage = c.pageOpen ? 1 : 0;
        if (c.project == Titled) ws.project.FileName = fx.program.path("demo.KTV");
        fx.window->saveResult = c.saveResult;
        // The fixture wrote this file, so it is deleted to make its presence afterwards proof that
        // closing wrote it.
        deleteFile(fx.program.path("korrindale.ini"));
        // Two files that only a real close may remove: an action file in the work folder and a
        // copy file in the program folder. If any answer keeps the window open, both must survive.
        fx.program.writeFile("base\\1.ACT", "work");
        fx.program.writeFile("copy.cop", "x");

        fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::QuitQuestion), c.answer148);
        if (c.answer93)
            fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::SaveBeforeQuitQuestion),
                              c.answer93);
        // Queued in the order the user would meet them: the save dialog, then, for a work folder
        // path, its refusal before the next dialog. An empty path stands for a cancelled dialog.
        for (const std::string& answer : c.saveDialog) {
            const std::string path = answer == "WORK"    ? ws.folders.workFile("p.KTV")
                                     : answer == "OTHER" ? fx.program.path("saved.KTV")
                                                         : std::string();
            fx.prompts.expectPath(PromptKind::SaveFile, path);
            if (answer == "WORK")
                fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::ProjectInWorkFolder),
                                  mrOk);
        }

        EXPECT_EQ(fx.window->close(), c.closes);
        EXPECT_TRUE(fx.prompts.allAnswered());
        EXPECT_EQ(fx.window->saves, c.saves);
        EXPECT_EQ(int(fx.window->savedAs.size()), c.savedAs);
        if (c.savedAs) {
            EXPECT_EQ(fx.window->savedAs[0], fx.program.path("saved.KTV"));
        }
        EXPECT_EQ(fileExists(fx.program.path("korrindale.ini")), c.closes);
        EXPECT_EQ(fileExists(ws.folders.workFile("1.ACT")), !c.closes) << "no work is dropped without closing";
        EXPECT_EQ(fileExists(fx.program.path("copy.cop")), !c.closes);
        if (c.closes) {
            EXPECT_TRUE(listFiles(ws.folders.workFolder()).empty());
            const TextList settings = readTextLines(fx.program.path("korrindale.ini"));
            EXPECT_EQ(settings[11], c.project == Titled ? fx.program.path("demo.KTV") : std::string("$"));
            EXPECT_EQ(settings[14], "FRENCH");
        }
    }
}

TEST(Shutdown, EscapeAsksToQuit) {
    WindowFixture fx;
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::QuitQuestion), mrNo);
    // 27 is the code of the Escape character. Answering No keeps the window open, so the test sees
    // the question alone.
    fx.window->windowKeyPressed(27);
    EXPECT_TRUE(fx.prompts.allAnswered());
}

// The element dialog that a row opens, as a fake that confirms a picture with its label.
class RecordingLaunchers : public Launchers {
public:
    std::vector<int> rows;
    std::vector<ElementDialogMode> modes;
    // Any value other than mrYes makes the fake dialog end without a result, as when the user
    // cancels.
    int result = mrYes;
    // The row and mode are noted before the result is looked at, so a cancelled dialog is recorded
    // too. A confirmed one returns the same picture for whatever cell was asked, with "cat.jpg" as
    // the label the grid is to show.
    std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject) override {
        rows.push_back(subject.row);
        modes.push_back(subject.mode);
        if (result != mrYes) return std::nullopt;
        const ElementRecord r = testing::element(subject.row, subject.column, "\\pics\\cat.jpg");
        return ElementDialogResult{Element::made(ws.language, r), {subject.editing(), false, std::nullopt}, "cat.jpg"};
    }
};

struct PageFixture : WindowFixture {
    // `launchers` is already constructed when this body runs, so the window can be given a
    // reference to it.
    PageFixture() { openPageOne(launchers); }
    // Imitates a mouse press in two steps: an element cell is first selected in the view, then the
    // window is told of the press. On a row name or column heading the selection is left alone,
    // which lets the window fall back on the earlier one. The size is set so that the same
    // coordinates hit the same cell in each call.
    void press(int x, int y) {
        GridView& grid = *window->gridView;
        grid.resize(1000, 700);
        const QPoint cell = grid.cellAt({x, y});
        if (ElementGrid::isElementCell(cell.x(), cell.y())) grid.selectCell(cell.x(), cell.y());
        window->gridPressed({x, y});
    }
    // The storyboard's thumbnail of the fake dialog's element, whose picture is not there.
    void expectCatNotFound() {
        // The element's picture does not exist, so building its thumbnail raises this message. It
        // must be queued before each `showStoryboard()` that will meet the element. The end of the
        // message is left open because only its beginning is fixed here.
        prompts.expectStartingWith(PromptKind::MessageOk,
                                   ws().language.text(Text::TheFile) + " " + shownPath("\\pics\\cat.jpg") +
                                       " " + ws().language.text(Text::CannotBeFound) + "\n    ",
                                   mrOk);
    }
    RecordingLaunchers launchers;
};

TEST(Grid, PressRulesForTheFixedRowAndColumn) {
    PageFixture fx;
    Workspace& ws = fx.ws();
    fx.window->gridView->resize(1000, 700);
    const QRect cell = fx.window->gridView->cellRect(4, 7);
    fx.press(cell.center().x(), cell.center().y());
    EXPECT_EQ(ws.editor.CurrentColumn, 4);
    EXPECT_EQ(ws.editor.CurrentRow, 7);

    // The name column is 112 pixels wide, yet x = 100 and x = 50 behave differently. At 100 the
    // row changes and column 4 is kept. At 50 the current column becomes 0, which stands for the
    // row name itself.
    fx.press(100, cell.center().y()); // row-name column, past its designed width
    EXPECT_EQ(ws.editor.CurrentColumn, 4) << "keeps the previously selected column";
    fx.press(50, cell.center().y());
    EXPECT_EQ(ws.editor.CurrentColumn, 0);
    fx.window->openGridCell();
    EXPECT_TRUE(fx.launchers.rows.empty()) << "a double-click on a row name opens nothing";

    // y = 10 falls in the heading row, so the row becomes 0 while the column still follows x.
    fx.press(cell.center().x(), 10);
    EXPECT_EQ(ws.editor.CurrentRow, 0);
    EXPECT_EQ(ws.editor.CurrentColumn, 4);
}

TEST(Grid, DoubleClickAndEnterOpenTheRowsDialogAndStoreItsResult) {
    PageFixture fx;
    Workspace& ws = fx.ws();
    fx.window->gridView->selectCell(3, 27);
    // 13 is the code of the Enter key, which must do the same as a double-click. The cell is still
    // empty, so the dialog opens in New mode.
    fx.window->gridKeyPressed(13);
    ASSERT_EQ(fx.launchers.rows, std::vector<int>{27});
    EXPECT_EQ(fx.launchers.modes.back(), ElementDialogMode::New);
    EXPECT_EQ(ws.editor.Grid.cell(3, 27), "cat.jpg");
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_TRUE(ws.editor.UndoEnabled);
    EXPECT_TRUE(fx.window->command(CommandId::Undo).isEnabled());
    // One stored element leaves traces in several places: the label in the grid, the Modified
    // flag, undo, page 1 in the list of pages to generate again, and the play file on disk.
    EXPECT_EQ(ws.files.RebuildList, std::vector<int>{1});
    EXPECT_TRUE(fileExists(ws.folders.playFilePath(1)));

    fx.window->openGridCell();
    EXPECT_EQ(fx.launchers.modes.back(), ElementDialogMode::Edit) << "the cell now shows a label";

    // The Modified flag is cleared here because the first edit set it. Otherwise the last check
    // could not tell whether the cancelled dialog had changed anything.
    fx.launchers.result = mrCancel;
    ws.project.Modified = false;
    fx.window->gridView->selectCell(5, 40);
    fx.window->openGridCell();
    EXPECT_TRUE(ws.editor.Grid.isEmpty(5, 40));
    EXPECT_FALSE(ws.project.Modified);
}

TEST(Grid, DoubleClickWithoutPageAsksForANewPage) {
    WindowFixture fx;
    RecordingLaunchers launchers;
    fx.window->setLaunchers(launchers);
    // Without a page the double-click leads on from the message to the new page dialog. That is
    // cancelled here, so no element dialog may follow.
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::CreatePageFirst), mrOk);
    fx.prompts.expectModal([](QDialog&) { return int(mrCancel); });
    fx.window->openGridCell();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_TRUE(launchers.rows.empty());
}

TEST(Grid, MediaItemOfTheContextMenuOnlyForFileRows) {
    PageFixture fx;
    Workspace& ws = fx.ws();
    // A filled cell is needed but not enough. Rows 5, 29 and 61 allow the media item, while 35, 60
    // and 62 refuse it even when filled. Row 5 is tried empty as well, to separate the effect of
    // the row from that of the content.
    struct Case {
        int row;
        bool filled;
        bool enabled;
    } cases[] = {{5, true, true}, {5, false, false}, {29, true, true}, {35, true, false},
                 {60, true, false}, {61, true, true}, {62, true, false}};
    for (const Case& c : cases) {
        // Only the grid's text is set and no element is stored, so the item's state has to come
        // from the row and the cell text.
        ws.editor.Grid.setCell(2, c.row, c.filled ? "x" : "");
        fx.window->gridView->selectCell(2, c.row);
        fx.window->prepareGridMenu();
        EXPECT_EQ(fx.window->command(CommandId::OpenMedia).isEnabled(), c.enabled) << c.row;
        EXPECT_TRUE(fx.window->command(CommandId::OpenElement).isEnabled());
    }
}

TEST(Grid, CellTextColours) {
    testing::WorkspaceFixture fx;
    const Workspace& ws = fx.ws;
    // The colour is chosen from the cell's text, so the markers are taken in the loaded language.
    // Text that is no marker, such as a file name, falls through to blue.
    EXPECT_EQ(CellTextColour(ws.language, ContentChoiceText(ws.language, ContentChoice::Disappear)), QColor(255, 0, 255));
    EXPECT_EQ(CellTextColour(ws.language, ContentChoiceText(ws.language, ContentChoice::BackgroundDisappear)), QColor(255, 0, 255));
    EXPECT_EQ(CellTextColour(ws.language, ContentChoiceText(ws.language, ContentChoice::SoundStop)), QColor(0, 128, 0));
    EXPECT_EQ(CellTextColour(ws.language, ContentChoiceText(ws.language, ContentChoice::PlainColour)), QColor(255, 0, 0));
    EXPECT_EQ(CellTextColour(ws.language, ContentChoiceText(ws.language, ContentChoice::Gradient)), QColor(128, 0, 0));
    EXPECT_EQ(CellTextColour(ws.language, "cat.jpg"), QColor(0, 0, 255));
    EXPECT_EQ(RowNamePicture(62), "ligne_motcle.jpg");
    EXPECT_EQ(RowNamePicture(27), "ligne_animation.jpg");
}

TEST(Grid, DrawsSkinsAndColours) {
    PageFixture fx;
    Workspace& ws = fx.ws();
    ws.editor.Grid.setCell(2, 4, ContentChoiceText(ws.language, ContentChoice::Disappear));
    GridView& grid = *fx.window->gridView;
    grid.resize(1000, 700);
    QImage image(200, 40, QImage::Format_RGB32);
    // Black is the sign of an untouched pixel. The upper half of the image takes a selected cell
    // and the lower half an unselected one.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(grid.font());
    grid.drawCell(painter, 2, 4, QRect(0, 0, 200, 20), true);
    grid.drawCell(painter, 3, 4, QRect(0, 20, 200, 20), false);
    painter.end();
    bool fuchsia = false;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 20; ++y) {
            const QColor p(image.pixel(x, y));
            // Thresholds instead of the exact colour, because smoothing of the letters mixes the
            // fuchsia with the white behind it. Only the rows of the upper cell are searched.
            fuchsia |= p.red() > 200 && p.blue() > 200 && p.green() < 120;
        }
    EXPECT_TRUE(fuchsia) << "a disappear marker is written in fuchsia";
    // Taken at the right edge, away from the text, so that it shows the background.
    EXPECT_EQ(QColor(image.pixel(199, 1)), QColor(Qt::white)) << "a selected cell is white";
    EXPECT_NE(QColor(image.pixel(199, 21)), QColor(Qt::black)) << "an unselected cell shows its skin";
}

// The skin is drawn stretched over each cell as it is, whatever width the cell has and
// however often it is drawn (the grid keeps each stretched picture).
TEST(Grid, DrawsTheSkinStretchedOverCellsOfEveryWidth) {
    PageFixture fx;
    Workspace& ws = fx.ws();
    ws.editor.Grid.setCell(5, 9, "");
    // The skin depends on whether the column holds anything, so the test asks the grid in the same
    // way instead of assuming one of the two pictures.
    const QImage& skin = ws.editor.Grid.isColumnUsed(5) ? ws.skin.CellUsed : ws.skin.CellEmpty;
    ASSERT_FALSE(skin.isNull());
    GridView& grid = *fx.window->gridView;
    // 63 comes twice with 29 between, so the third round draws a width met before after another
    // was used. A kept picture returned for the wrong width would differ from the reference.
    for (const int width : {63, 29, 63, 120}) {
        const QRect cell(3, 2, width, 19);
        // Larger than the widest cell, which ends at 3 + 120 = 123 across and 2 + 19 = 21 down.
        // The comparison thus also notices anything drawn outside the cell.
        QImage drawn(130, 24, QImage::Format_RGB32), expected(130, 24, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        expected.fill(Qt::black);
        QPainter painter(&drawn);
        painter.setFont(grid.font());
        grid.drawCell(painter, 5, 9, cell, false);
        painter.end();
        QPainter reference(&expected);
        reference.drawImage(cell, skin);
        reference.end();
        // A cell without text shows the stretched skin alone.
        EXPECT_EQ(drawn, expected) << "a cell " << width << " pixels wide";
    }
}

TEST(Storyboard, MissingPlayFileStaysInTheGrid) {
    PageFixture fx;
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::PageFileMissingOrEmpty), mrOk);
    fx.window->showStoryboard();
    // Mode 1 is the grid and mode 0 the storyboard. Page 1 has a table entry but no play file yet,
    // so the switch is given up and the editing buttons stay enabled.
    EXPECT_EQ(fx.ws().editor.GridMode, 1);
    EXPECT_EQ(fx.window->storyboardView->count(), 0);
    EXPECT_TRUE(fx.window->button(CommandId::Copy).isEnabled());
}

TEST(Storyboard, SwitchesToTheListAndBack) {
    PageFixture fx;
    fx.window->gridView->selectCell(1, 5);
    fx.window->openGridCell(); // writes the play file
    fx.expectCatNotFound();
    fx.window->showStoryboard();
    EXPECT_EQ(fx.ws().editor.GridMode, 0);
    EXPECT_EQ(fx.window->storyboardView->count(), 1);
    // For an element the tag is its record number in the play file, counted from 1, and not its
    // row or column.
    EXPECT_EQ(fx.window->storyboardTags, std::vector<int>{1});
    // Editing commands work on the grid selection, so they are switched off while the list is
    // shown and must come back with the grid.
    EXPECT_FALSE(fx.window->button(CommandId::Delete).isEnabled());
    EXPECT_FALSE(fx.window->editMenu->menuAction()->isEnabled());

    fx.window->showGrid();
    EXPECT_EQ(fx.ws().editor.GridMode, 1);
    EXPECT_TRUE(fx.window->storyboardTags.empty());
    EXPECT_EQ(fx.window->storyboardView->count(), 0);
    EXPECT_TRUE(fx.window->button(CommandId::Delete).isEnabled());
    EXPECT_TRUE(fx.window->editMenu->menuAction()->isEnabled());
}

TEST(Storyboard, FollowsThePageChosenInTheChoiceBox) {
    PageFixture fx;
    fx.window->gridView->selectCell(1, 5);
    fx.window->openGridCell(); // writes page 1's play file
    PageRecord two;
    two.PageNumber = 2;
    two.Title = "two";
    fx.ws().files.store.table().put(2, two);
    // An empty play file is not the same as none: the storyboard opens with no items and stays
    // shown, where an absent file would raise a message and bring the grid back.
    writeWholeFile(fx.ws().folders.playFilePath(2), "");
    FillPageCombo(fx.ws(), 1);
    fx.expectCatNotFound();
    fx.window->showStoryboard();
    ASSERT_EQ(fx.window->storyboardTags, std::vector<int>{1});

    // The argument is a position in the choice box counted from 0, so 1 means page 2.
    fx.window->pageComboChanged(1); // page 2 has no element
    EXPECT_EQ(fx.ws().editor.CurrentPage, 2);
    EXPECT_EQ(fx.ws().editor.GridMode, 0);
    EXPECT_EQ(fx.window->storyboardView->count(), 0);
    fx.window->showGrid();
    fx.window->pageComboChanged(0); // the grid shown: no storyboard is built
    EXPECT_EQ(fx.window->storyboardView->count(), 0);
}

// A slideshow that made page 2 current with its own elements, as the builder does.
class SlideshowLaunchers : public RecordingLaunchers {
public:
    // Works in the order the window relies on afterwards: the page enters the table, its two
    // elements are written as records 1 and 2, and the file is closed so that it can be opened
    // again for the storyboard. Only then is the choice box filled with page 2 selected, and
    // choosing that entry makes the page current.
    int RunSlideshowWizard(Workspace& ws) override {
        PageRecord two;
        two.PageNumber = 2;
        two.Title = "two";
        ws.files.store.table().put(2, two);
        RecordStore<ElementRecord> play;
        play.file.create(ws.folders.playFilePath(2));
        play.writeAt(1, testing::element(50, 1, "Zone A"));
        play.writeAt(2, testing::element(51, 2, "Zone B"));
        play.file.close();
        FillPageCombo(ws, 2);
        ChoosePageFromCombo(ws, ws.editor.PageChoiceList.selected);
        return mrYes;
    }
};

TEST(Storyboard, FollowsThePageThatANewPageOrASlideshowMadeCurrent) {
    PageFixture fx;
    SlideshowLaunchers launchers;
    fx.window->setLaunchers(launchers);
    fx.window->gridView->selectCell(1, 5);
    fx.window->openGridCell(); // page 1's element, in its play file
    fx.expectCatNotFound();
    fx.window->showStoryboard();
    ASSERT_EQ(fx.window->storyboardTags, std::vector<int>{1});

    fx.window->runSlideshowWizard();
    EXPECT_EQ(fx.ws().editor.CurrentPage, 2);
    ASSERT_EQ(fx.window->storyboardView->count(), 2) << "page 2's two zones";
    fx.window->storyboardView->setCurrentRow(1);
    // The earlier row 5 is cleared from the record, and cancelling keeps the next dialog from
    // storing a picture over the zone. The second list item is record 2, at row 51 and column 2,
    // which gives the two values checked next.
    launchers.rows.clear();
    launchers.result = mrCancel;
    fx.window->openStoryboardItem();
    EXPECT_EQ(launchers.rows, std::vector<int>{51}) << "the dialog of page 2's element";
    EXPECT_EQ(fx.ws().editor.CurrentColumn, 2);

    // A new page has no element yet: the storyboard says so and the grid shows it.
    fx.ws().settings.ProjectLines = readTextLines(testing::resourcesFolder() + "/$ini.ini");
    // Fills in the form as a user would and returns the result the dialog itself reached. The cast
    // to a reference throws if some other dialog appears, so a wrong one cannot pass unnoticed.
    fx.prompts.expectModal([](QDialog& d) {
        PageDialog& form = dynamic_cast<PageDialog&>(d);
        form.titleEdit->setText("three");
        form.okButton->click();
        return form.result();
    });
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::PageFileMissingOrEmpty), mrOk);
    fx.window->newPage();
    EXPECT_EQ(fx.ws().editor.CurrentPage, 3);
    EXPECT_EQ(fx.ws().editor.GridMode, 1);
    EXPECT_TRUE(fx.window->storyboardTags.empty());
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(Storyboard, WithoutPageShowsText60) {
    WindowFixture fx;
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::NoPageOpenCreateOne), mrOk);
    fx.window->showStoryboard();
    EXPECT_EQ(fx.ws().editor.GridMode, 1);
}

TEST(ProjectFilesCommand, NeedsAPageAndASavedProjectThenShowsTheList) {
    WindowFixture fx;
    // The conditions are met one at a time, which also fixes the order in which they are checked:
    // first an open page, then a project with a name. Each step leaves exactly one of them unmet
    // until the list appears.
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::NoPageOpenCreateOne), mrOk);
    fx.window->command(CommandId::ProjectFiles).trigger();

    fx.openPageOne(NoLaunchers());
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::SaveProjectFirst),
                      mrOk); // still untitled
    fx.window->command(CommandId::ProjectFiles).trigger();

    fx.ws().project.FileName = fx.program.path("voyage.KTV");
    fx.prompts.expectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ProjectFileListDialog");
        return int(mrCancel);
    });
    fx.window->command(CommandId::ProjectFiles).trigger();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(PublishCommand, AnUntitledProjectIsNamedAndSavedFirst) {
    RecordingLaunchers launchers;
    WindowFixture fx;
    fx.openPageOne(launchers);
    // Declined: nothing is saved, nothing published.
    fx.prompts.expect(PromptKind::OkCancel, fx.ws().language.text(Text::SaveBeforePublishQuestion),
                      mrCancel);
    fx.window->command(CommandId::Publish).trigger();
    // Accepted: the save dialog, then the project saved under the chosen name; a save that
    // left the project untitled publishes nothing either.
    fx.prompts.expect(PromptKind::OkCancel, fx.ws().language.text(Text::SaveBeforePublishQuestion), mrOk);
    // After this path is chosen no publish dialog is queued. The recording saver returns true but
    // leaves the project untitled, and such a project must not be published.
    fx.prompts.expectPath(PromptKind::SaveFile, "C:\\home\\ana\\tour.KTV");
    fx.window->command(CommandId::Publish).trigger();
    EXPECT_EQ(fx.window->savedAs, (std::vector<std::string>{"C:\\home\\ana\\tour.KTV"}));
    EXPECT_TRUE(fx.prompts.allAnswered());

    // A named project goes straight to the publish dialog.
    fx.ws().project.FileName = fx.program.path("tour.KTV");
    // Name and folder are both set by hand, since the recording saver changes neither.
    fx.ws().project.Folder = folderOf(fx.ws().project.FileName);
    fx.prompts.expectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "PublishDialog");
        return int(mrCancel);
    });
    fx.window->command(CommandId::Publish).trigger();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(PrintCommand, OpensThePrintOptions) {
    WindowFixture fx;
    fx.prompts.expectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "PrintRangeDialog");
        return int(mrCancel);
    });
    fx.window->command(CommandId::Print).trigger();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(KeywordListCommand, NeedsAPageThenShowsTheList) {
    WindowFixture fx;
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::NoPageOpenCreateOne), mrOk);
    fx.window->command(CommandId::KeywordList).trigger();

    fx.openPageOne(NoLaunchers());
    fx.prompts.expectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "KeywordListDialog");
        return int(mrNone);
    });
    fx.window->command(CommandId::KeywordList).trigger();
    // The list is kept in a file of the work folder. It remains after the dialog has gone, but the
    // handle on it must be closed again.
    EXPECT_TRUE(fileExists(fx.ws().folders.keywordListPath()));
    EXPECT_FALSE(fx.ws().files.Keywords.isOpen()) << "closed when the list is gone";
}

// Element dialogs that confirm the content listed for their cell, with its cell label, for
// the main window to store (in place when editing, appended when new). The other upward
// calls are recorded.
class EditingLaunchers : public Launchers {
public:
    // The key is column first, then row, while `testing::element` takes the row first. Keep the
    // two orders apart when adding cells.
    std::map<std::pair<int, int>, std::string> contents; // (column, row) -> content to store
    std::vector<int> dialogRows;
    std::vector<std::pair<std::string, GenerationMode>> generated; // output folder, mode
    std::vector<std::vector<int>> generatedLists;              // the rebuild list each run had
    std::vector<long> positioned;
    std::vector<ElementDialogMode> modes;
    // A cell with no entry in `contents` acts as a cancelled dialog. Otherwise the element is
    // built for the cell asked for, and its label comes from CellLabelOf, so the grid shows what
    // the program would derive and not a fixed text.
    std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject) override {
        dialogRows.push_back(subject.row);
        modes.push_back(subject.mode);
        const auto it = contents.find({subject.column, subject.row});
        if (it == contents.end()) return std::nullopt;
        const ElementRecord r = testing::element(subject.row, subject.column, it->second);
        return ElementDialogResult{Element::made(ws.language, r), {subject.editing(), false, std::nullopt}, CellLabelOf(r)};
    }
    // Writes each listed page under its generated name, as the page generator does.
    void GenerateProjectPages(Workspace& ws, const std::string& folder, QProgressBar&, GenerationMode mode) override {
        generated.emplace_back(folder, mode);
        // Copied before the list is cleared at the end, otherwise the tests could not tell which
        // pages a run was asked for.
        generatedLists.push_back(ws.files.RebuildList);
        for (const int page : ws.files.RebuildList)
            writeWholeFile(folder + "\\" + GetPageFileName(ws, std::to_string(page), mode), "<html>");
        // Emptying the list marks the pages as generated. Without it the second preview would find
        // page 1 or 2 still waiting and generate again.
        ws.files.RebuildList.clear();
    }
    // Answers with a fixed rectangle. The record number counts from 1, so a test takes one off to
    // use it as an index.
    std::optional<QRect> OpenPositioningEditor(Workspace&, long recordNo) override {
        positioned.push_back(recordNo);
        return QRect(1, 2, 3, 4);
    }
};

struct EditFixture : WindowFixture {
    // The page is given a file name here, so the preview tests can predict the path that is handed
    // to the browser.
    EditFixture() { openPageOne(launchers, "accueil.html"); }
    // A double-click on a cell whose dialog stores `content`.
    void store(int column, int row, const std::string& content) {
        // The content stays in the map, so opening the same cell again later stores it again
        // unless a test replaces it.
        launchers.contents[{column, row}] = content;
        window->gridView->selectCell(column, row);
        window->openGridCell();
    }
    // Gives (column, row) pairs in file order, without sorting, so that a test can check the order
    // on disk. Records with empty content are free slots and are left out.
    std::vector<std::pair<int, int>> playCells() {
        std::vector<std::pair<int, int>> cells;
        for (const ElementRecord& r : testing::readElements(ws().folders.playFilePath(1)))
            if (!r.Content.empty()) cells.emplace_back(r.Column, r.Row);
        return cells;
    }
    EditingLaunchers launchers;
};

TEST(ElementDialogs, TheRowFixesTheDialog) {
    // The values lie at the edges of the ranges, such as 23 and 24 or 49 and 50, where a shifted
    // limit would show. 0 and 63 lie outside the element rows 1 to 62 and get the animation
    // dialog.
    const std::pair<int, const char*> cases[] = {
        {1, "SoundDialog"},    {2, "VideoDialog"},  {3, "PictureDialog"},   {23, "PictureDialog"},  {24, "CharacterDialog"},
        {25, "PanoramaDialog"},      {26, "AnimationDialog"}, {27, "AnimationDialog"}, {29, "AnimationDialog"}, {30, "TextDialog"},
        {49, "TextDialog"},  {50, "ClickZoneDialog"}, {55, "ClickZoneDialog"}, {59, "ClickZoneDialog"}, {60, "KeywordIndexDialog"},
        {61, "LongTextDialog"},   {62, "VariablesDialog"},  {0, "AnimationDialog"},  {63, "AnimationDialog"}};
    for (const auto& [row, name] : cases) EXPECT_STREQ(ElementDialogName(ElementDialogOfRow(row)), name) << row;
}

// The road of one edit: label, play file in grid order, rebuild list, modified, undo.
TEST(RoadOfOneEdit, TheStoredElementReachesTheGridThePlayFileAndTheRebuildList) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    fx.store(5, 10, "\\pics\\ten.jpg");
    fx.store(2, 30, "Bonjour");
    fx.store(5, 4, "\\pics\\four.jpg");
    EXPECT_EQ(fx.launchers.dialogRows, (std::vector<int>{10, 30, 4}));
    EXPECT_EQ(ws.editor.Grid.cell(5, 10), "ten.jpg");
    EXPECT_EQ(ws.editor.Grid.cell(2, 30), "Bonjour");
    // The elements were stored as (5, 10), (2, 30), (5, 4). The file is ordered by column and then
    // by row, so column 2 comes first although its row is the greatest.
    EXPECT_EQ(fx.playCells(), (std::vector<std::pair<int, int>>{{2, 30}, {5, 4}, {5, 10}})) << "grid order";
    // Three edits of the same page leave it in the list once.
    EXPECT_EQ(ws.files.RebuildList, std::vector<int>{1});
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_TRUE(ws.editor.UndoEnabled);
    EXPECT_TRUE(fx.window->command(CommandId::Undo).isEnabled());

    // Editing the cell again writes over its element, and undo takes that edit back.
    fx.store(5, 10, "\\pics\\other.jpg");
    EXPECT_EQ(fx.launchers.modes.back(), ElementDialogMode::Edit);
    EXPECT_EQ(ws.editor.Grid.cell(5, 10), "other.jpg");
    // Still three elements: the edit replaced the record of the cell and did not append another.
    EXPECT_EQ(fx.playCells().size(), 3u);
    fx.window->undo();
    EXPECT_EQ(ws.editor.Grid.cell(5, 10), "ten.jpg");
    // Undo goes back one step only. The three earlier edits are not offered after it.
    EXPECT_FALSE(fx.window->command(CommandId::Undo).isEnabled());
}

TEST(Preview, FirstRunListsEveryPageThenOnlyTheChangedOnesAndOpensTheWorkFolderPage) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    PageRecord second;
    second.PageNumber = 2;
    second.Title = "two";
    ws.files.store.table().put(2, second);
    // Emptied so that pages 1 and 2 in the first run can come only from the rule that a first
    // preview takes every page, and not from earlier changes.
    ws.files.RebuildList.clear();
    const std::string page = ws.folders.workFile("accueil.html");

    fx.prompts.expect(PromptKind::OpenInBrowser, page, 1);
    fx.window->preview();
    ASSERT_EQ(fx.launchers.generated.size(), 1u);
    EXPECT_EQ(fx.launchers.generated[0], std::make_pair(ws.folders.workFolder(), GenerationMode::Preview));
    EXPECT_EQ(fx.launchers.generatedLists[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(ws.editor.LastRunMode, 1);
    EXPECT_TRUE(fx.window->pagesProgressBar->isHidden());

    fx.prompts.expect(PromptKind::OpenInBrowser, page, 1);
    fx.window->preview();
    EXPECT_EQ(fx.launchers.generated.size(), 1u) << "nothing changed: nothing is generated";

    // Storing an element puts page 1 back in the list, so the third preview generates that page
    // alone and leaves page 2 as it was.
    fx.store(3, 6, "\\pics\\back.jpg");
    fx.prompts.expect(PromptKind::OpenInBrowser, page, 1);
    fx.window->preview();
    ASSERT_EQ(fx.launchers.generated.size(), 2u);
    EXPECT_EQ(fx.launchers.generatedLists[1], std::vector<int>{1});
    EXPECT_TRUE(fx.prompts.allAnswered());

    // A page that was never made is reported, not handed to the browser.
    deleteFile(page);
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::PageFileMissingOrEmpty), mrOk);
    fx.window->preview();
    EXPECT_TRUE(fx.prompts.allAnswered());

    ws.editor.CurrentPage = 0;
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::NoPageOpenCreateOne), mrOk);
    fx.window->preview();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

// A stored file name that is a path (a project made by hand or elsewhere) still opens a
// page of the work folder and nothing outside it.
TEST(Preview, AStoredPathOpensOnlyInsideTheWorkFolder) {
    // Three ways for a stored name to lead elsewhere: up through parent folders, by a drive
    // letter, and by a network share.
    for (const char* stored : {"..\\..\\outside.html", "C:\\tmp\\elsewhere.html", "\\\\server\\share\\x.html"}) {
        SCOPED_TRACE(stored);
        EditFixture fx;
        Workspace& ws = fx.ws();
        PageRecord p = ws.files.store.table().at(1);
        p.FileName = stored;
        ws.files.store.table().put(1, p);
        fx.prompts.expect(PromptKind::OpenInBrowser, "", 1);
        fx.window->preview();
        ASSERT_TRUE(fx.prompts.allAnswered());
        // The path really handed over is read back from the prompt record, because the checks are
        // about its shape and not about one exact name.
        const std::string opened = fx.prompts.shown().back().text;
        // `rfind` with start position 0 finds the text only at the very beginning, so this tests a
        // prefix. The next check starts after the folder and its separator and allows no further
        // slash, backslash or colon, so the file lies directly in the work folder.
        ASSERT_EQ(opened.rfind(ws.folders.workFolder() + "\\", 0), 0u) << opened;
        EXPECT_EQ(opened.find_first_of("\\/:", ws.folders.workFolder().size() + 1), std::string::npos) << opened;
    }
}

TEST(FindPlayRecordAtCell, TheLatestShownElementAtOrBeforeTheCell) {
    struct Case {
        const char* name;
        std::vector<ElementRecord> play;
        long expected; // record number, -1 for none
    };
    using testing::element;
    testing::WorkspaceFixture fx;
    const std::string marker = ContentChoiceText(fx.ws.language, ContentChoice::Disappear);
    // Every case asks for column 5, row 10, and `element` takes the row first. In the first case
    // "a" at row 8 wins: "b" at row 12 is too late, and "c" stands in an earlier column, which
    // counts only if column 5 offers nothing. In the sound case the first three records are
    // skipped, so record 4 in column 2 is found.
    const Case cases[] = {
        {"same column above wins over an earlier column",
         {element(8, 5, "a"), element(12, 5, "b"), element(40, 4, "c")}, 1},
        {"nothing at column 5 up to row 10: the earlier column", {element(12, 5, "b"), element(40, 4, "c")}, 2},
        {"the greatest row within the column", {element(3, 5, "a"), element(9, 5, "b"), element(2, 5, "c")}, 2},
        {"sound, markers and free slots are never shown",
         {element(1, 5, "\\s.wav"), element(6, 5, marker), element(7, 5, ""), element(4, 2, "x")}, 4},
        {"a later column is not shown yet", {element(2, 6, "a")}, -1},
        {"the first of two equal cells", {element(5, 3, "a"), element(5, 3, "b")}, 1},
    };
    fx.ws.editor.CurrentPage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeElements(fx.ws.folders.playFilePath(1), c.play);
        EXPECT_EQ(FindPlayRecordAtCell(fx.ws, 5, 10), c.expected);
        // The play file must be closed after each search, found or not, since the next round
        // writes it anew.
        EXPECT_FALSE(fx.ws.files.store.play().isOpen());
    }
    // Without a play file the search reports it and also gives -1, so callers cannot tell it from
    // an empty search by the value alone.
    deleteFile(fx.ws.folders.playFilePath(1));
    fx.prompts.expect(PromptKind::MessageOk, fx.ws.language.text(Text::PageFileMissingOrEmpty), mrOk);
    EXPECT_EQ(FindPlayRecordAtCell(fx.ws, 5, 10), -1);
}

TEST(Positioning, ChecksBeforeTheEditorOpens) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    fx.store(4, 8, "\\pics\\cat.jpg");
    fx.store(2, 1, "\\snd\\a.wav");
    fx.store(2, 3, "\\pics\\back.jpg");
    fx.store(6, 8, ContentChoiceText(fx.ws().language, ContentChoice::Disappear));
    struct Case {
        int column, row;
        std::string message; // "" opens the editor
    } cases[] = {
        {2, 1, fx.ws().language.text(Text::SoundHasNoPosition)},
        {2, 3, fx.ws().language.text(Text::BackgroundNotMovable)},
        {6, 8, ContentChoiceText(fx.ws().language, ContentChoice::Disappear) + fx.ws().language.text(Text::MarkerNotPositioned)},
        {9, 9, fx.ws().language.text(Text::CellEmpty)},
        {4, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        fx.window->gridView->selectCell(c.column, c.row);
        // Queued only for refusals. For the one cell with an empty message the fake editor is
        // called instead and no prompt is due.
        if (!c.message.empty()) fx.prompts.expect(PromptKind::MessageOk, c.message, mrOk);
        fx.window->openPositioningEditor();
        EXPECT_TRUE(fx.prompts.allAnswered());
    }
    ASSERT_EQ(fx.launchers.positioned.size(), 1u) << "only the picture cell opens the editor";
    // In grid order the stored cells are (2, 1), (2, 3), (4, 8), (6, 8), so the picture is record
    // 3. The list read back counts from 0, hence the subtraction, which gives index 2.
    EXPECT_EQ(testing::readElements(ws.folders.playFilePath(1)).at(std::size_t(fx.launchers.positioned[0] - 1)).Row, 8);

    // A cell the play file does not know (a grid out of step with its files).
    ws.editor.Grid.setCell(1, 9, "ghost.jpg");
    fx.window->gridView->selectCell(1, 9);
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::CellShowsNoElement), mrOk);
    fx.window->openPositioningEditor();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(CellFile, OnlyAStoredPathFoundUnderARootGivesAFile) {
    QTemporaryDir media;
    QDir().mkpath(media.path() + "/pics");
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. That it exists is enough, as its content is not read here.
    QFile(media.path() + "/pics/cat.jpg").open(QIODevice::WriteOnly);
    // Drive C is the whole file system and D the temporary folder. The table is process-wide, so
    // the last line of the test puts it back for those that follow.
    setDriveTable(DriveTable::parse("C=/;D=" + media.path().toStdString() + ":removable"));
    EditFixture fx;
    Workspace& ws = fx.ws();
    ws.folders.CurrentMediaRoot = "C:";
    // The stored path has no drive. "\pics\cat.jpg" is not expected under C:, the current root,
    // and is found under D:, so the result is "D:\pics\cat.jpg". The missing picture, the plain
    // text, the web address and the empty cell all give an empty result.
    ws.folders.DriveRoots = {"C:", "D:", "", ""};
    fx.store(4, 5, "\\pics\\cat.jpg");
    fx.store(4, 6, "\\pics\\missing.jpg");
    fx.store(30, 31, "Un texte");
    fx.store(1, 50, "http://example.org/page.html");
    const std::pair<std::pair<int, int>, std::string> cases[] = {
        {{4, 5}, "D:\\pics\\cat.jpg"}, {{4, 6}, ""}, {{30, 31}, ""}, {{1, 50}, ""}, {{7, 7}, ""}};
    for (const auto& [cell, file] : cases) {
        ws.editor.CurrentColumn = cell.first;
        ws.editor.CurrentRow = cell.second;
        EXPECT_EQ(GetCellElementFile(ws), file) << cell.first << "," << cell.second;
    }

    // The image editor of the Tools menu and of the context menu gets that file.
    SetProgramSetting(ws.settings, 0, "C:\\bin\\paint");
    fx.window->gridView->selectCell(4, 5);
    fx.prompts.expect(PromptKind::StartProgram, "C:\\bin\\paint", 1);
    fx.window->openMedia();
    ASSERT_TRUE(fx.prompts.allAnswered());
    EXPECT_EQ(fx.prompts.shown().back().arguments, std::vector<std::string>{"D:\\pics\\cat.jpg"});
    setDriveTable(DriveTable::parse("C=/"));
}

TEST(Storyboard, ItemClicksMakeTheirCellCurrent) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    fx.store(3, 12, "\\pics\\a.jpg");
    // The list is filled by hand rather than by `showStoryboard()`, which gives an item of each
    // kind without thumbnails or their messages.
    fx.window->storyboardView->addItem("a.jpg");
    fx.window->storyboardView->addItem(QString::fromStdString(fx.ws().language.text(Text::EmptyColumns)));
    // A tag is read according to its item. For the picture 1 is the record number, while for the
    // empty columns text 7 is a column.
    fx.window->storyboardTags = {1, 7};

    // Moves the selection away first, since storing the element had already left it on (3, 12).
    fx.window->gridView->selectCell(9, 9);
    fx.window->storyboardView->setCurrentRow(0);
    fx.window->storyboardItemClicked();
    EXPECT_EQ(std::make_pair(ws.editor.CurrentColumn, ws.editor.CurrentRow), std::make_pair(3, 12));
    EXPECT_EQ(std::make_pair(fx.window->gridView->selectedColumn(), fx.window->gridView->selectedRow()),
              std::make_pair(3, 12));
    EXPECT_FALSE(ws.files.store.play().isOpen());

    fx.window->storyboardView->setCurrentRow(1);
    fx.window->openStoryboardItem();
    EXPECT_EQ(std::make_pair(ws.editor.CurrentColumn, ws.editor.CurrentRow), std::make_pair(7, 1)) << "placeholder of column 7";

    fx.window->storyboardView->setCurrentRow(0);
    fx.launchers.dialogRows.clear();
    // The tag leads to record 1, whose cell (3, 12) already has a label, so the dialog opens for
    // row 12 in Edit mode.
    fx.window->openStoryboardItem();
    EXPECT_EQ(fx.launchers.dialogRows, std::vector<int>{12});
    EXPECT_EQ(fx.launchers.modes.back(), ElementDialogMode::Edit);
}

// Opening a project: the save question, the save dialog, the CD-ROM refusal.
TEST(OpenProject, CancellingTheSaveDialogKeepsTheWork) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    fx.store(4, 5, "\\pics\\cat.jpg");
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::SaveChangesQuestion), mrYes);
    // The empty path plays the cancelled save dialog. The project is untitled, so saying Yes to
    // the save question needs a name, and giving none must stop the opening before anything is
    // cleared.
    fx.prompts.expectPath(PromptKind::SaveFile, "");
    fx.window->openProject();
    EXPECT_TRUE(fx.prompts.allAnswered()) << "no open dialog after the cancelled save";
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.editor.Grid.cell(4, 5), "cat.jpg");
    EXPECT_TRUE(fileExists(ws.folders.actionFilePath(1)));

    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::SaveChangesQuestion), mrCancel);
    fx.window->openProject();
    EXPECT_TRUE(fx.prompts.allAnswered());
}

TEST(OpenProject, AProjectOnACdRomIsRefused) {
    QTemporaryDir cd;
    QFile(cd.path() + "/site.KTV").open(QIODevice::WriteOnly);
    // Marks drive D as a CD-ROM through the drive table, so no real disc is needed. The table is
    // set back at the end.
    setDriveTable(DriveTable::parse("C=/;D=" + cd.path().toStdString() + ":cdrom"));
    EditFixture fx;
    Workspace& ws = fx.ws();
    // With a name the save goes through `SaveProject()` and no save dialog, which is why `saves`
    // must be 1.
    ws.project.FileName = fx.program.path("demo.KTV");
    ws.project.Modified = true;
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws().language.text(Text::SaveChangesQuestion), mrYes);
    fx.prompts.expectPath(PromptKind::OpenFile, "D:\\site.KTV");
    fx.prompts.expect(PromptKind::MessageOk, fx.ws().language.text(Text::ProjectOnReadOnlyDisc), mrOk);
    fx.window->openProject();
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_EQ(fx.window->saves, 1);
    // The refusal comes after the save but before the open project is touched, so its name and
    // current page are unchanged.
    EXPECT_EQ(ws.project.FileName, fx.program.path("demo.KTV"));
    EXPECT_EQ(ws.editor.CurrentPage, 1);
    setDriveTable(DriveTable::parse("C=/"));
}

// The Edit menu's slots take the grid selection and repaint, with the paste and undo
// commands following the workspace.
TEST(EditMenu, SlotsWorkOnTheGridSelection) {
    EditFixture fx;
    Workspace& ws = fx.ws();
    fx.store(4, 5, "\\pics\\cat.jpg");
    EXPECT_FALSE(fx.window->command(CommandId::Paste).isEnabled());

    fx.window->gridView->selectCell(4, 5);
    fx.window->copy();
    EXPECT_TRUE(fx.window->command(CommandId::Paste).isEnabled());
    EXPECT_TRUE(fx.window->command(CommandId::PasteFields).isEnabled());
    EXPECT_TRUE(fx.window->button(CommandId::Paste).isEnabled());

    // One copied cell is pasted over a range of two, and it must fill both.
    fx.window->gridView->selectRange(6, 5, 7, 5);
    fx.window->button(CommandId::Paste).click();
    EXPECT_EQ(ws.editor.Grid.cell(6, 5), "cat.jpg");
    EXPECT_EQ(ws.editor.Grid.cell(7, 5), "cat.jpg");
    EXPECT_TRUE(fx.window->editProgressBar->isHidden());

    fx.window->gridView->selectCell(7, 5);
    fx.window->deleteSelection();
    EXPECT_TRUE(ws.editor.Grid.isEmpty(7, 5));
    // Undo brings back the deletion alone. The paste before it is no longer reachable, so the
    // command is disabled again.
    fx.window->undo();
    EXPECT_EQ(ws.editor.Grid.cell(7, 5), "cat.jpg");
    EXPECT_FALSE(fx.window->command(CommandId::Undo).isEnabled());

    fx.window->gridView->selectCell(4, 5);
    // Inserting at column 4 moves that column and those after it to the right, so the picture goes
    // to column 5. Removing the new column brings it back to 4.
    fx.window->insertColumn();
    EXPECT_TRUE(ws.editor.Grid.isEmpty(4, 5));
    EXPECT_EQ(ws.editor.Grid.cell(5, 5), "cat.jpg");
    fx.window->gridView->selectCell(4, 5);
    fx.window->removeColumn();
    EXPECT_EQ(ws.editor.Grid.cell(4, 5), "cat.jpg");

    fx.window->gridView->selectCell(4, 5);
    fx.window->clearRow();
    // The row was cleared in all 50 columns and not just in the selected cell, so the pasted
    // copies in columns 6 and 7 are gone too.
    for (int c = 1; c <= 50; ++c) EXPECT_TRUE(ws.editor.Grid.isEmpty(c, 5)) << c;

    fx.prompts.expectModal([](QDialog& form) {
        EXPECT_EQ(form.objectName(), "PasteFieldsDialog");
        return int(mrCancel);
    });
    fx.window->pasteFields();
    EXPECT_TRUE(fx.prompts.allAnswered());

    fx.window->gridView->selectCell(3, 8);
    // Selecting a whole row stretches the view's range from column 1 to 50 but leaves the current
    // cell at (3, 8). The next call depends on that: `selectColumn()` takes column 3 from the
    // current cell, not column 50 where the range ended.
    fx.window->selectRow();
    GridView& grid = *fx.window->gridView;
    EXPECT_EQ(std::make_tuple(grid.anchorColumn(), grid.anchorRow(), grid.selectedColumn(), grid.selectedRow()),
              std::make_tuple(1, 8, 50, 8));
    EXPECT_EQ(std::make_pair(ws.editor.CurrentColumn, ws.editor.CurrentRow), std::make_pair(3, 8)) << "the current cell stays";
    fx.window->selectColumn();
    EXPECT_EQ(std::make_tuple(grid.anchorColumn(), grid.anchorRow(), grid.selectedColumn(), grid.selectedRow()),
              std::make_tuple(3, 1, 3, 62));
    fx.window->selectAll();
    EXPECT_EQ(std::make_tuple(grid.anchorColumn(), grid.anchorRow(), grid.selectedColumn(), grid.selectedRow()),
              std::make_tuple(1, 1, 50, 62));
}

} // namespace
} // namespace stelvane
