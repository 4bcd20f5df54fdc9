// The slideshow wizard driven as a user drives it: the built program on a virtual X
// display, started on a project of one page saved beside the pictures, in the user's home;
// the toolbar's slideshow button opens the wizard on that folder, a title is typed and Enter
// confirms; the building form builds the pages and Enter closes it. The work folder then
// holds the new pages.
#include "desktopproject.h"
#include "support/slideshowmedia.h"
#include "workspace/storage/pagetable.h"

namespace stelvane::testing {
namespace {

class SlideshowEndToEnd : public DesktopProjectFixture {
protected:
    void SetUp() override {
        DesktopProjectFixture::SetUp();
        if (HasFatalFailure()) return;
        // The pictures in the user's home, where the wizard's folder tree opens when no
        // slideshow was built before.
        photos = folderOf(project);
        for (const auto& [name, w, h] :
             {std::tuple{"a.jpg", 1600, 1200}, {"b.bmp", 320, 240}, {"c.gif", 200, 100}})
            ASSERT_TRUE(WriteSlideshowPicture(toNativePath(photos + "\\" + name).string(), w, h,
                                              Qt::darkGreen));
    }

    std::string photos;
};

TEST_F(SlideshowEndToEnd, TheToolbarButtonRunsTheWizardAndTheBuilder) {
    QProcess& program = desktop.program;
    QProcessEnvironment env = desktop.environment(QString::fromStdString(f.program.nativePath()));
    env.insert("HOME", QString::fromStdString(toNativePath(photos).string()));
    desktop.launch(env, {QString::fromStdString(toNativePath(project).string())});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = desktop.nextWindow();
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    // The slideshow button of the toolbar, below the menu bar.
    const QString wizard = desktop.clickForNextWindow(main, 513, 72);
    ASSERT_FALSE(wizard.isEmpty()) << "the wizard did not show";
    EXPECT_TRUE(desktop.title(wizard).contains("Diaporama")) << desktop.title(wizard).toStdString();
    desktop.type("Vacances"); // the title has the focus
    desktop.keys({"Return"});

    const QString builder = desktop.nextWindow();
    ASSERT_FALSE(builder.isEmpty()) << "the building form did not show";
    const std::string lastPage = ws.folders.actionFilePath(4);
    ASSERT_TRUE(
        WaitUntil([&] { return fileExists(lastPage) && readElements(lastPage).size() == 2; }, 30000))
        << "the third page was not built";
    // The build holds the event loop until it is done: the key waits in the program's queue
    // and reaches the close button the build ends on.
    ASSERT_TRUE(desktop.focus(builder));
    desktop.keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return desktop.windows().size() == 1; }, kWindowShowsWithin))
        << "the building form did not close";

    // One page a file (the web option is on by default), the first with its background.
    const std::vector<ElementRecord> first = readElements(ws.folders.actionFilePath(2));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].Row, 3);
    EXPECT_EQ(first[1].Row, 4);
    EXPECT_EQ(first[1].Content, (ws.folders.ProgramFolder + "\\diaporamas\\Vacances\\a-1.jpg").substr(2));
    EXPECT_EQ((std::vector<int>{first[1].Width, first[1].Height}), (std::vector<int>{640, 480}));
    EXPECT_EQ(first[2].Row, 50);
    EXPECT_TRUE(fileExists(ws.folders.ProgramFolder + "\\diaporamas\\Vacances\\a-1.jpg"));
    EXPECT_EQ(readElements(ws.folders.actionFilePath(3)).at(0).Content, (photos + "\\b.bmp").substr(2));
    EXPECT_EQ(readElements(ws.folders.actionFilePath(1)).size(), 1u)
        << "the project's own page is left as it was";
}

} // namespace
} // namespace stelvane::testing
