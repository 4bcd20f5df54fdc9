// A main window on a temporary program folder, ready to preview: the shared script's
// template in place, the splash answered, and project settings for pages of 640 x 480.
// The test installs its launchers and makes its pages.
#pragma once

#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "ui/mainwindow.h"

#include <filesystem>
#include <memory>
#include <QDialog>

namespace stelvane::testing {

struct PreviewWindow {
    PreviewWindow() {
        const std::filesystem::path resources = resourcesFolder();
        createFolders(program.path("generator"));
        copyFile(toWindowsPath(resources / "generator" / "zato.js"),
                 program.path("generator\\zato.js"), false);
        window = std::make_unique<MainWindow>(program.folder(), prompts, QStringList{"stelvane"});
        prompts.expectModal([](QDialog&) { return int(mrOk); }); // the splash
        window->startUp();
        Workspace& w = ws();
        w.settings.ProjectLines = readTextLines(toWindowsPath(resources / "$ini.ini"));
        w.settings.ProjectLines[1] = "640";
        w.settings.ProjectLines[2] = "480";
    }
    Workspace& ws() { return window->ws(); }

    TempProgramFolder program;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

} // namespace stelvane::testing
