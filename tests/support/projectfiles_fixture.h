// A project built in the work folder of a temporary program folder, as the main window
// leaves it after editing: pages with their action and play files, keywords and settings.
#pragma once

#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

#include <gtest/gtest.h>

#include <map>

namespace stelvane::testing {

class ProjectFixture : public ::testing::Test {
protected:
    WorkspaceFixture f;
    Workspace& ws = f.ws;

    ProjectFixture() {
        for (int n : {3, 9, 16, 17, 60, 76, 77, 90, 91, 92, 150, 448, 464, 825})
            f.setLangText(n, "text" + std::to_string(n));
        f.setLangText(91, "Untitled");
        f.setLangText(150, "Stelvane");
        f.useShippedSettings();
        ws.project.FileName = ws.language.text(Text::UntitledProject);
        ws.project.Stem = ws.folders.workFolder();
        ws.project.Folder = ws.folders.ProgramFolder;
    }

    // An untitled project of two pages (numbers 4 and 2, in that table order) with elements,
    // three keywords and settings from the template; page 4 is current.
    void buildProject() {
        StartProjectSettingsFromTemplate(ws);
        SetProjectSetting(ws.settings, ProjectLine::PageWidth, "800");
        SetProjectSetting(ws.settings, ProjectLine::PageHeight, "600");
        SaveProjectSettings(ws);
        f.makePageTable({{4, "four"}, {2, "two"}});
        // In grid order, as a page opened from a saved project keeps them.
        addElements(2, {element(1, 1, "\\snd\\s.wav"), element(4, 1, "\\pics\\a.jpg"), element(30, 2, "Hello")});
        addElements(4, {element(3, 1, "\\pics\\bg.jpg"), element(62, 50, "vars")});
        writeKeywords({"alpha", "beta", "gamma"});
        ws.project.Modified = true;
    }

    // Places the elements on the page as the element dialogs do, then makes it current.
    void addElements(int page, const std::vector<ElementRecord>& records) {
        if (ws.editor.CurrentPage != 0) ws.files.store.actions().close();
        ClearPageGrid(ws.editor);
        ws.editor.CurrentPage = page;
        OpenPageForEditing(ws, page);
        long k = std::max(1L, ws.files.store.actions().count());
        for (const auto& r : records) {
            ws.files.store.actions().put(k++, r);
            ws.editor.Grid.setCell(r.Column, r.Row, CellLabelOf(r));
        }
        WritePlayFile(ws, page);
    }

    void writeKeywords(const std::vector<std::string>& words) {
        RecordFile file(KeywordRecord::Size);
        file.create(ws.folders.keywordListPath());
        long k = 1;
        for (const auto& w : words) {
            KeywordRecord r{w, "2", "1"};
            file.seek(k++);
            file.write(r.encode());
        }
    }

    // The bytes of every file of a folder, by name; the lock of an open project is not the
    // project's.
    std::map<std::string, std::string> folderContents(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& name : listFiles(folder))
            if (!name.starts_with(".~lock.")) files[name] = readWholeFile(folder + "\\" + name);
        return files;
    }

    // Closes the open project and empties the work folder, as a restart does.
    void restart() {
        ws.files.store.actions().close();
        ws.files.store.table().close();
        for (const auto& name : listFiles(ws.folders.workFolder())) deleteFile(ws.folders.workFile(name));
        ws.editor.CurrentPage = 0;
        ws.editor.Grid.clearElements();
        ws.editor.PageChoiceList = {};
        ws.files.RebuildList.clear();
        ws.settings.ProjectLines.clear();
        ws.project.FileName = ws.language.text(Text::UntitledProject);
        ws.project.FileLock.release();
    }

    std::string projectFolder() {
        const std::string folder = f.program.path("projects");
        createFolders(folder);
        return folder;
    }
};

} // namespace stelvane::testing
