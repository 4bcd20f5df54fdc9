// The built program on a virtual X display, driven with xdotool as a user drives it: a
// saved project of one empty page, opened from the command line, whose grid cells open
// the element dialogs.
#pragma once

#include "platform/files.h"
#include "platform/paths.h"
#include "programrun.h"
#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace stelvane::testing {

// A saved project of one page holding these elements (none: an empty page).
inline bool saveOnePageProject(const std::string& projectFile,
                               const std::vector<ElementRecord>& elements = {}) {
    WorkspaceFixture f("FRENCH");
    Workspace& ws = f.ws;
    f.useShippedSettings();
    ws.project.FileName = "Untitled";
    ws.project.Stem = ws.folders.workFolder();
    ws.project.Folder = ws.folders.ProgramFolder;
    StartProjectSettingsFromTemplate(ws);
    SaveProjectSettings(ws);
    f.makePageTable({{1, "Un"}});
    if (!elements.empty()) writeElements(ws.folders.actionFilePath(1), elements);
    OpenPageForEditing(ws, 1);
    WritePlayFile(ws, 1);
    return SaveProjectAs(ws, projectFile, false);
}

class GridCellSession : public ::testing::Test, public VirtualDesktop {
protected:
    void SetUp() override {
        if (const QString why = DesktopUnavailable(); !why.isEmpty())
            GTEST_FAIL() << why.toStdString();
        ASSERT_TRUE(start()) << "no virtual display started";
        copyTree(builtProgramFolder(), home.path());
    }

    // Starts the program on a saved project of one page (empty unless elements are given);
    // its main window, or empty (after a test failure) when none came up.
    QString startOnOnePageProject(const std::string& name,
                                  const std::vector<ElementRecord>& elements = {}) {
        const std::string projectFile = toWindowsPath(projects.path().toStdString() + "/" + name);
        EXPECT_TRUE(saveOnePageProject(projectFile, elements));
        launch(environment(home.path()),
               {QString::fromStdString(toNativePath(projectFile).string())});
        return mainWindowOnceShown();
    }
    // The started program's main window once it shows; empty (after a test failure) when
    // none came up. It counts as seen: the next window is another one, even when that one
    // is slow to show.
    QString mainWindowOnceShown() {
        EXPECT_TRUE(program.waitForStarted(10000));
        QString mainWindow;
        EXPECT_TRUE(WaitUntil([&] {
            const QStringList shown = windows();
            if (shown.size() == 1) mainWindow = shown.front();
            return !mainWindow.isEmpty() || program.state() == QProcess::NotRunning;
        }, kWindowShowsWithin)) << describeWindows().toStdString() << "\n"
                                << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.state(), QProcess::Running);
        if (program.state() != QProcess::Running) return {};
        seen.insert(mainWindow);
        return mainWindow;
    }
    // Takes the grid's cursor from row 1 down to `row` of column 1 and presses Enter; the
    // dialog that opened, or empty.
    QString openDialogOnRow(const QString& mainWindow, int row) {
        QStringList down;
        for (int k = 1; k < row; ++k)
            down << "Down";
        keys(mainWindow, down << "Return");
        QString dialog;
        WaitUntil(
            [&] {
                for (const QString& w : windows())
                    if (w != mainWindow) dialog = w;
                return !dialog.isEmpty();
            },
            kWindowShowsWithin);
        return dialog;
    }
    // The elements of page 1's action file once it holds one (none after 20 s).
    std::vector<ElementRecord> storedElements() {
        const std::string actionFile = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
        std::vector<ElementRecord> stored;
        WaitUntil(
            [&] {
                if (fileExists(actionFile)) stored = readElements(actionFile);
                return !stored.empty();
            },
            20000);
        return stored;
    }

    // The files of the project folder (the project file and its archive beside it), names
    // and contents, as they stand on disk: what a save changes.
    QByteArray projectFolderFiles() const {
        QByteArray all;
        for (const QString& name : QDir(projects.path()).entryList(QDir::Files, QDir::Name)) {
            QFile f(projects.path() + "/" + name);
            if (f.open(QIODevice::ReadOnly)) all += name.toUtf8() + f.readAll();
        }
        return all;
    }

    QTemporaryDir projects;
};

} // namespace stelvane::testing
