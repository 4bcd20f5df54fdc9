// The road of a preview through the real page generator: a main window on a temporary
// program folder, elements stored by a stand-in element dialog, the preview command
// generating into the work folder and asking the browser for the current page.
#include "app/programlaunchers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "previewwindow.h"
#include "support/fixtures.h"
#include "ui/gridview.h"
#include "ui/mainwindow.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/celledit.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QDialog>
#include <QProgressBar>

namespace stelvane {
namespace {

using testing::PromptKind;

// The generator for real; the element dialog stores a text element in the cell.
class TextDialogLaunchers : public ProgramLaunchers {
public:
    std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject) override {
        const ElementRecord r = testing::element(subject.row, subject.column, "Bonjour");
        return ElementDialogResult{Element::made(ws.language, r), {}, "Bonjour"};
    }
};

struct PreviewFixture : testing::PreviewWindow {
    PreviewFixture() {
        window->setLaunchers(launchers);
        Workspace& w = ws();
        for (const auto& [number, name] : {std::pair{1, "accueil.html"}, std::pair{2, "suite.html"}}) {
            PageRecord p;
            p.PageNumber = number;
            p.Title = "page " + std::to_string(number);
            p.FileName = name;
            w.files.store.table().put(number, p);
        }
        // Page 2 was edited before this run: its files are there, it is not on the list.
        testing::writeElements(w.folders.actionFilePath(2), {testing::element(30, 1, "Suite")});
        testing::writeElements(w.folders.playFilePath(2), {testing::element(30, 1, "Suite")});
        w.editor.CurrentPage = 1;
        OpenPageForEditing(w, 1);
    }
    void edit(int column, int row) {
        window->gridView->selectCell(column, row);
        window->openGridCell();
    }
    bool generated(const std::string& name) { return fileExists(ws().folders.workFile(name)); }
    void removeGenerated() {
        for (const char* name : {"accueil.html", "suite.html", "zato.js"}) deleteFile(ws().folders.workFile(name));
    }

    TextDialogLaunchers launchers;
};

TEST(PreviewRoad, FirstPreviewMakesEveryPageThenOnlyTheChangedOnes) {
    PreviewFixture fx;
    Workspace& ws = fx.ws();
    fx.edit(2, 30);
    ASSERT_EQ(ws.files.RebuildList, std::vector<int>{1});

    fx.prompts.expect(PromptKind::OpenInBrowser, ws.folders.workFile("accueil.html"), 1);
    fx.window->preview();
    ASSERT_TRUE(fx.prompts.allAnswered());
    EXPECT_TRUE(fx.generated("accueil.html"));
    EXPECT_TRUE(fx.generated("suite.html")) << "the first preview of a run makes every live page";
    EXPECT_TRUE(fx.generated("zato.js"));
    EXPECT_NE(readWholeFile(ws.folders.workFile("accueil.html")).find("<TITLE>page 1</TITLE>"), std::string::npos);
    EXPECT_TRUE(ws.files.RebuildList.empty());
    EXPECT_EQ(ws.editor.LastRunMode, 1);
    EXPECT_EQ(ws.editor.CurrentPage, 1);

    fx.removeGenerated();
    fx.edit(3, 31);
    fx.prompts.expect(PromptKind::OpenInBrowser, ws.folders.workFile("accueil.html"), 1);
    fx.window->preview();
    ASSERT_TRUE(fx.prompts.allAnswered());
    EXPECT_TRUE(fx.generated("accueil.html"));
    EXPECT_FALSE(fx.generated("suite.html")) << "an unchanged page is not made again";
    EXPECT_TRUE(fx.generated("zato.js"));
}

// A page file name that is a path writes nothing outside the work folder: the page is
// made there under its bare, cleaned name.
TEST(PreviewRoad, AStoredPathIsNeverWrittenOutsideTheWorkFolder) {
    PreviewFixture fx;
    Workspace& ws = fx.ws();
    fx.edit(2, 30);
    PageRecord second = ws.files.store.table().at(2);
    second.FileName = "..\\outside.html";
    ws.files.store.table().put(2, second);

    fx.prompts.expect(PromptKind::OpenInBrowser, ws.folders.workFile("accueil.html"), 1);
    fx.window->preview();
    ASSERT_TRUE(fx.prompts.allAnswered());
    EXPECT_FALSE(fileExists(fx.program.path("outside.html")));
    EXPECT_TRUE(fx.generated("outside.html"));
    EXPECT_TRUE(fx.generated("accueil.html"));
    EXPECT_TRUE(ws.files.RebuildList.empty());
    EXPECT_EQ(ws.editor.CurrentPage, 1);
    EXPECT_TRUE(fx.window->pagesProgressBar->isHidden());
}

} // namespace
} // namespace stelvane
