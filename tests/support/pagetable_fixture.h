// A workspace whose interface texts are "T<n>", so that each message a page command shows
// is told apart by its number, with helpers to fill the page table and open a page.
#pragma once

#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

namespace stelvane::testing {

// Interface texts "T<n>", so that each message is told apart by its number.
struct PageTableFixture : ::testing::Test, WorkspaceFixture {
    PageTableFixture() {
        ws.language.Texts.clear();
        for (int n = 0; n < 1320; ++n) ws.language.Texts.push_back(std::to_string(n) + ",T" + std::to_string(n));
    }

    std::vector<PageRecord> records() {
        std::vector<PageRecord> all;
        for (long k = 1; k < ws.files.store.table().count(); ++k) all.push_back(ws.files.store.table().at(k));
        return all;
    }
    std::vector<int> numbers() {
        std::vector<int> n;
        for (const PageRecord& p : records()) n.push_back(p.PageNumber);
        return n;
    }
    void setRecord(long k, int number, const std::string& title, const std::string& fileName) {
        PageRecord p;
        p.PageNumber = number;
        p.Title = title;
        p.FileName = fileName;
        ws.files.store.table().put(k, p);
    }
    // Page `page` made current with these elements in its action file.
    void openPageWith(int page, const std::vector<ElementRecord>& elements) {
        RecordFile actionFile(ElementRecord::Size);
        actionFile.create(ws.folders.actionFilePath(page));
        actionFile.seek(1);
        for (const ElementRecord& e : elements) actionFile.write(e.encode());
        actionFile.close();
        ClearPageGrid(ws.editor);
        FillPageCombo(ws, page);
        ws.editor.CurrentPage = page;
        OpenPageForEditing(ws, page);
    }
};

} // namespace stelvane::testing
