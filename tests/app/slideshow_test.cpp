// The slideshow's whole road with the program's own launchers: the main window's command
// runs the wizard and the building form, the preview command generates the new pages, and
// headless Chromium goes through the show click by click, from page to page and back to
// the first.
#include "app/programlaunchers.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "dialogs/slideshow/slideshowwizard.h"
#include "generator/helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "previewwindow.h"
#include "support/fixtures.h"
#include "support/slideshowmedia.h"
#include "ui/mainwindow.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace stelvane {
namespace {

using testing::PromptKind;

struct SlideshowRoad : ::testing::Test, testing::PreviewWindow {
    SlideshowRoad() {
        window->setLaunchers(launchers);
        Workspace& w = ws();
        PageRecord home;
        home.PageNumber = 1;
        home.Title = "Accueil";
        home.FileName = "accueil.html";
        w.files.store.table().put(1, home);
        w.editor.CurrentPage = 1;
        OpenPageForEditing(w, 1);
        folder = program.path("photos");
        QDir().mkpath(QString::fromStdString(program.nativePath("photos")));
    }
    void picture(const std::string& name, int w, int h) {
        ASSERT_TRUE(testing::WriteSlideshowPicture(toNativePath(folder + "\\" + name).string(), w,
                                                   h, Qt::darkCyan));
    }

    // The wizard as the author fills it, then the building form run to its end.
    void runWizard(bool web) {
        prompts.expectModal([this, web](QDialog& d) {
            auto& wizard = dynamic_cast<SlideshowWizard&>(d);
            wizard.prepareOptions();
            wizard.titleEdit->setText("Voyage");
            wizard.setFolder(folder);
            wizard.optimiseForWebCheck->setChecked(web);
            wizard.loopCheck->setChecked(true);
            static_cast<QPushButton*>(wizard.okButton)->click();
            return wizard.result();
        });
        prompts.expectModal([](QDialog& d) {
            auto& form = dynamic_cast<SlideshowBuilderForm&>(d);
            form.build();
            EXPECT_TRUE(form.built());
            form.closeButton->click();
            return form.result();
        });
        window->runSlideshowWizard();
        ASSERT_TRUE(prompts.allAnswered());
    }

    // The pages the browser is on after each click from the first slideshow page.
    std::vector<std::string> clickThrough(const std::string& firstPage, int clicks) {
        QProcess node;
        node.start(QStandardPaths::findExecutable("node"),
                   {QString::fromStdString(testing::resourcesFolder() +
                                           "/../tests/app/slideshow-clicks.js"),
                    QString::fromStdString(LocalFileUrl(ws().folders.workFile(firstPage))),
                    QString::number(clicks)});
        EXPECT_TRUE(node.waitForFinished(180000));
        const QByteArray out = node.readAllStandardOutput();
        const QJsonObject result = QJsonDocument::fromJson(out).object();
        EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
        EXPECT_TRUE(result["errors"].toArray().isEmpty()) << out.toStdString();
        std::vector<std::string> pages;
        for (const QJsonValue& v : result["pages"].toArray())
            pages.push_back(v.toString().toStdString());
        return pages;
    }

    static std::string missingBrowserTool() {
        if (QStandardPaths::findExecutable("node").isEmpty()) return "node is not installed";
        if (!QFile::exists("/usr/bin/chromium")) return "/usr/bin/chromium is not installed";
        if (!QFile::exists(QString::fromStdString(
                testing::resourcesFolder() +
                "/../tests/browser/node_modules/playwright-core/package.json")))
            return "tests/browser/node_modules is missing (run npm ci in tests/browser)";
        return {};
    }

    ProgramLaunchers launchers;
    std::string folder;
};

// 40 pictures and two videos: pages of 17 files, each click on to the next file, the
// 17th of a page on to the next page, the last back to the first.
TEST_F(SlideshowRoad, AMixedFolderPlaysClickByClickOverItsPagesAndLoops) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    if (!testing::HaveVideoTools()) GTEST_FAIL() << "gst-launch-1.0 is not installed";
    ASSERT_TRUE(testing::WriteSlideshowFolder(toNativePath(folder).string(),
                                              testing::MixedSlideshowFolder()));
    runWizard(false);
    EXPECT_EQ(ws().editor.CurrentPage, 2);
    EXPECT_EQ(GetPageName(ws(), 4), "Voyage - 3");

    prompts.expect(PromptKind::OpenInBrowser, ws().folders.workFile("2.html"), 1);
    window->preview();
    ASSERT_TRUE(prompts.allAnswered());

    std::vector<std::string> expected(16, "2.html");
    expected.insert(expected.end(), 17, "3.html");
    expected.insert(expected.end(), 8, "4.html");
    expected.push_back("2.html");
    EXPECT_EQ(clickThrough("2.html", 42), expected);
}

TEST_F(SlideshowRoad, WithTheWebOptionEveryPageLeadsToTheNextAndTheLastToTheFirst) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    picture("a.jpg", 1024, 768);
    picture("b.bmp", 300, 200);
    picture("c.gif", 200, 300);
    picture("d.ico", 48, 48);
    picture("e.jpeg", 500, 2000);
    runWizard(true);

    prompts.expect(PromptKind::OpenInBrowser, ws().folders.workFile("2.html"), 1);
    window->preview();
    ASSERT_TRUE(prompts.allAnswered());
    EXPECT_EQ(clickThrough("2.html", 5),
              (std::vector<std::string>{"3.html", "4.html", "5.html", "6.html", "2.html"}));
}

} // namespace
} // namespace stelvane
