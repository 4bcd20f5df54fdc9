// A project whose settings lines start from the shipped template, for the project
// settings store and its dialog.
#pragma once

#include "platform/files.h"
#include "support/fixtures.h"
#include "workspace/storage/projectsettings.h"

#include <string>
#include <utility>

namespace stelvane::testing {

inline TextList templateLines() {
    TextList lines{"$", "640", "480", "1", "$", "3"};
    lines.resize(24, "$");
    return lines;
}

struct SettingsFixture : WorkspaceFixture {
    SettingsFixture() {
        ws.settings.ProjectLines = templateLines();
        ws.project.FileName = ws.language.text(Text::UntitledProject);
        ws.project.PageWidth = 640;
        ws.project.PageHeight = 480;
    }
    ProjectSettingsInput input(std::string w = "640", std::string h = "480", std::string first = "1") {
        ProjectSettingsInput in;
        in.width = std::move(w);
        in.height = std::move(h);
        in.firstPage = std::move(first);
        return in;
    }
    // Two pages whose play files hold a background and a picture each.
    void makePagesWithBackgrounds() {
        makePageTable({{1, "one"}, {2, "two"}});
        for (int page : {1, 2}) {
            RecordStore<ElementRecord> play;
            play.file.create(ws.folders.playFilePath(page));
            play.writeAt(1, element(3, 1, "\\fond.jpg"));
            play.writeAt(2, element(5, 1, "\\pic.jpg"));
            play.file.close();
            copyFile(ws.folders.playFilePath(page), ws.folders.actionFilePath(page), false);
        }
    }
};

} // namespace stelvane::testing
