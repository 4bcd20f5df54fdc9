// The Edit commands' fixture: a real page of a temporary work folder, with checks that
// the grid, the action file and the play file agree.
#pragma once

#include "support/fixtures.h"
#include "workspace/editing/clipboard.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace stelvane::testing {

using Cell = std::pair<int, int>; // column, row

struct EditCommands : ::testing::Test {
    WorkspaceFixture f;
    Workspace& ws = f.ws;

    EditCommands() {
        // The texts the commands show or write, so that every expected message is told
        // apart from the others whatever language file is at hand.
        for (int n : {2, 3, 54, 55, 58, 78, 79, 423}) f.setLangText(n, "text " + std::to_string(n));
        f.setLangText(168, "Zone");
        f.setLangText(503, "Collage sp\xE9" "cial");
        ws.editor.CurrentPage = 1;
    }

    // Writes the records from record 1 into 1.ACT, opens the page and writes its play
    // file, as the main window leaves a page after an edit.
    void makePage(const std::vector<ElementRecord>& records) {
        ws.files.store.actions().close();
        ClearPageGrid(ws.editor);
        writeElements(ws.folders.actionFilePath(1), records);
        OpenPageForEditing(ws, 1);
        WritePlayFile(ws, 1);
    }

    static std::vector<ElementRecord> readAll(const std::string& path) { return readElements(path); }

    // The live elements of the page by cell, checking on the way that the grid, the
    // action file and the play file agree.
    std::map<Cell, ElementRecord> page() {
        std::map<Cell, ElementRecord> cells;
        for (const ElementRecord& r : readAll(ws.folders.actionFilePath(1))) {
            if (!r.isLive()) continue;
            EXPECT_TRUE(cells.emplace(Cell{r.Column, r.Row}, r).second) << "two elements in " << r.Column << "," << r.Row;
            EXPECT_EQ(ws.editor.Grid.cell(r.Column, r.Row), CellLabelOf(r));
        }
        for (int c = 1; c <= kLastColumn; ++c)
            for (int r = 1; r <= kLastRow; ++r)
                if (!ws.editor.Grid.isEmpty(c, r)) {
                    EXPECT_TRUE(cells.count({c, r})) << "label without element " << c << "," << r;
                }
        std::vector<ElementRecord> inGridOrder;
        for (const auto& [cell, r] : cells) inGridOrder.push_back(r);
        EXPECT_EQ(readAll(ws.folders.playFilePath(1)), inGridOrder);
        return cells;
    }

    std::map<Cell, std::string> contents() {
        std::map<Cell, std::string> out;
        for (const auto& [cell, r] : page()) out[cell] = r.Content;
        return out;
    }

    void expectText(Text n) { f.prompts.expect(PromptKind::MessageOk, ws.language.text(n), mrOk); }
};

// Picture, character and click-zone elements spread over a few columns.
inline std::vector<ElementRecord> sampleElements() {
    return {element(5, 2, "\\img\\sun.jpg"), element(6, 2, "\\img\\moon.jpg"), element(5, 3, "\\img\\star.jpg"),
            element(24, 2, "\\img\\walker.gif"), element(50, 2, "Zone 1")};
}

} // namespace stelvane::testing
