// The fixture of the tests that drive the built program on a virtual display: a program
// folder holding the built program's files, a saved project of one page with a text (its
// generation asks nothing) as Projets\demo.KTV, the work folder emptied as a restart
// leaves it, and the display started. Skips when the program or the X tools are missing.
#pragma once

#include "programrun.h"
#include "support/projectfiles_fixture.h"

namespace stelvane::testing {

class DesktopProjectFixture : public ProjectFixture {
protected:
    void SetUp() override {
        if (const QString why = DesktopUnavailable(); !why.isEmpty())
            GTEST_FAIL() << why.toStdString();

        copyTree(builtProgramFolder(), QString::fromStdString(f.program.nativePath()));
        StartProjectSettingsFromTemplate(ws);
        SaveProjectSettings(ws);
        f.makePageTable({{1, "Accueil"}});
        addElements(1, {element(30, 1, "Bonjour")});
        createFolders(f.program.path("Projets"));
        project = f.program.path("Projets\\demo.KTV");
        ASSERT_TRUE(SaveProjectAs(ws, project, false));
        restart();
        ASSERT_TRUE(desktop.start()) << "no virtual display started";
    }

    // Starts the built program on the project.
    void startProgram() {
        desktop.launch(desktop.environment(QString::fromStdString(f.program.nativePath())),
                       {QString::fromStdString(toNativePath(project).string())});
    }

    std::string project;
    VirtualDesktop desktop;
};

} // namespace stelvane::testing
