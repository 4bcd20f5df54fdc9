// The built program on a virtual X display, for the tests that drive it as a user does
// (xdotool): the program started from a copy of its folder on a project saved by the
// test, its menus opened with a click.
#pragma once

#include "platform/paths.h"
#include "programrun.h"
#include "support/projectfiles_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace stelvane::testing {

class DesktopSession : public ProjectFixture, public VirtualDesktop {
protected:
    void SetUp() override {
        if (const QString why = DesktopUnavailable(); !why.isEmpty())
            GTEST_FAIL() << why.toStdString();
        ASSERT_TRUE(start()) << "no virtual display started";
    }

    // Starts the built program from a copy of its folder on the saved project `target`
    // (none: the program starts on its welcome dialog), `settings` first making changes to
    // the copy's own settings. Its user's home is a folder of the test's: `homeFolder` when
    // the test gave one, else `userHome`.
    void startProgram(const std::string& target,
                      const std::function<void(TextList&)>& settings = {}) {
        // The test saved the project as a copy of the program would: it lets it go, as
        // that copy does when it ends, so the program can open it for writing.
        ws.project.FileLock.release();
        copyTree(builtProgramFolder(), home.path());
        if (settings) {
            const std::string file = toWindowsPath(home.path().toStdString() + "/korrindale.ini");
            TextList lines = readTextLines(file);
            settings(lines);
            writeTextLines(file, lines);
        }
        QProcessEnvironment env = environment(home.path());
        env.insert("HOME", homeFolder.isEmpty() ? userHome.path() : homeFolder);
        launch(env, target.empty()
                        ? QStringList()
                        : QStringList{QString::fromStdString(toNativePath(target).string())});
    }
    // Saves a one-page project of `elements` as `name` in the project folder: its path,
    // empty (after a failure) when it was not saved.
    std::string saveOnePageProject(const std::string& name,
                                   const std::vector<ElementRecord>& elements) {
        StartProjectSettingsFromTemplate(ws);
        SaveProjectSettings(ws);
        f.makePageTable({{1, "one"}});
        addElements(1, elements);
        const std::string target = projectFolder() + "\\" + name;
        if (!SaveProjectAs(ws, target)) {
            ADD_FAILURE() << "the project was not saved";
            return {};
        }
        return target;
    }
    // The same, then starts the program on it and waits for its main window and for the
    // page's play file: the main window's id, empty (after a failure) when either did not
    // come.
    QString startOnOnePageProject(const std::string& name,
                                  const std::vector<ElementRecord>& elements) {
        const std::string target = saveOnePageProject(name, elements);
        if (target.empty()) return {};
        startProgram(target);
        if (!program.waitForStarted(10000)) {
            ADD_FAILURE() << "the program did not start";
            return {};
        }
        const QString main =
            waitForWindow(startingWith(QString::fromStdString(ws.language.text(Text::ProgramName))));
        if (main.isEmpty()) {
            ADD_FAILURE() << "the main window did not show";
            return {};
        }
        if (!WaitUntil([&] { return QFile::exists(playFilePath()); })) {
            ADD_FAILURE() << "the project did not open";
            return {};
        }
        return main;
    }
    // The main window's name once it shows the project file `name`, followed by the
    // modified marker while there are unsaved changes.
    QString mainWindowOn(const std::string& name) const {
        return startingWith(QString::fromStdString(ws.language.text(Text::ProgramName))) + ".*" +
               QRegularExpression::escape(QString::fromStdString(name)) + "\\*?$";
    }
    // The program's play file of page 1.
    QString playFilePath() const { return home.path() + "/base/1.JOU"; }

    // Opens the menu bar's first menu with a click, so the keys that follow walk it; false
    // when no menu window showed.
    bool openFirstMenu(const QString& main) {
        if (!focus(main)) return false;
        // The menu opens as a window of its own; a busy machine may take its time.
        const qsizetype before = windows().size();
        xdotool({"mousemove", "--window", main, "20", "12", "click", "1"});
        return WaitUntil([&] { return windows().size() > before; }, kWindowShowsWithin);
    }

    QTemporaryDir userHome;
    QString homeFolder;
};

} // namespace stelvane::testing
