#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "ui/commands.h"
#include "ui/productlook.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// The controls of the main window the look applies to, by their names.
struct FakeMainWindow {
    // Declared first because the members below are created with it as parent, directly or through
    // panel. It also deletes them, so the raw pointers need no cleanup and must not be used after
    // the window is gone.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLabel* image = new QLabel(panel);
    QLabel* label = new QLabel("Page", panel);
    QComboBox* combo = new QComboBox(panel);
    QWidget* grid = new QWidget(&window);
    QAction* run1 = new QAction(&window);
    QAction* run2 = new QAction(&window);
    FakeMainWindow() {
        panel->setObjectName("toolbarPanel");
        image->setObjectName("toolbarImage");
        label->setObjectName("pageLabel");
        combo->setObjectName("pageCombo");
        grid->setObjectName("gridView");
        run1->setObjectName("playCommand");
        run2->setObjectName("previewCommand");
        // The play and preview commands start the opposite way round from what the look should
        // leave, as does the preview button below, so the test sees real changes.
        run2->setVisible(false);
        for (const CommandRow* row : ToolbarCommands()) {
            auto* button = new QToolButton(panel);
            button->setObjectName(row->button.name);
            if (row->id == CommandId::Preview) button->hide();
        }
    }
    // Gives null for an unknown name, and the tests use the result at once, so a name must come
    // from the toolbar's own command table.
    QToolButton* button(const char* name) { return window.findChild<QToolButton*>(name); }
};

} // namespace

TEST(ProductLook, GivesTheToolbarItsGlyphsAndPlacesAndReturnsTheEdition) {
    FakeMainWindow w;
    EXPECT_EQ(ApplyProductLook(w.window, toWindowsPath(resourcesFolder())), "stelvane");

    EXPECT_EQ(w.button("newButton")->geometry(), QRect(6, 20, 31, 55));
    EXPECT_EQ(w.button("previewButton")->geometry(), QRect(628, 20, 40, 55));
    EXPECT_EQ(w.button("quitButton")->geometry(), QRect(767, 20, 31, 55));
    for (const CommandRow* row : ToolbarCommands())
        EXPECT_FALSE(w.button(row->button.name)->icon().isNull()) << row->button.name;

    // isHidden is asked rather than isVisible because the window is never shown: each child widget
    // would then count as not visible, whatever the look did.
    EXPECT_TRUE(w.button("playButton")->isHidden());
    EXPECT_FALSE(w.button("previewButton")->isHidden());
    EXPECT_FALSE(w.run1->isVisible());
    EXPECT_TRUE(w.run2->isVisible());

    EXPECT_EQ(w.panel->height(), 76);
    EXPECT_EQ(w.panel->palette().color(QPalette::Window), QColor(197, 210, 218));
    EXPECT_EQ(w.grid->palette().color(QPalette::Base), QColor(185, 214, 246));
    EXPECT_EQ(w.label->pos(), QPoint(237, 37));
    EXPECT_EQ(w.combo->geometry().topLeft(), QPoint(281, 33));
    EXPECT_EQ(w.combo->width(), 148);
    EXPECT_FALSE(w.image->pixmap().isNull());
}

TEST(ProductLook, AMissingPictureLeavesTheButtonWithoutOne) {
    TempProgramFolder program;
    createFolders(program.path("boutons"));
    // Two kinds of missing picture: this file exists but can't be decoded, while the open button
    // has no file at all.
    program.writeFile("boutons\\nouveau.jpg", "not a picture");
    FakeMainWindow w;
    EXPECT_EQ(ApplyProductLook(w.window, program.folder()), "stelvane");
    EXPECT_TRUE(w.button("newButton")->icon().isNull());
    EXPECT_TRUE(w.button("openButton")->icon().isNull());
    // The button still gets its place without a picture: 38 is one pixel past the new button,
    // which covers 6 to 36.
    EXPECT_EQ(w.button("openButton")->geometry(), QRect(38, 20, 31, 55));
    EXPECT_TRUE(w.image->pixmap().isNull());
}

TEST(ProductLook, AWindowWithoutTheControlsIsLeftAlone) {
    QMainWindow window;
    EXPECT_EQ(ApplyProductLook(window, "C:\\nowhere"), "stelvane");
}

TEST(GlyphStrip, SplitsThePictureIntoFourGlyphs) {
    const std::string picture = toWindowsPath(resourcesFolder() + "/boutons/nouveau.jpg");
    const GlyphStrip strip = LoadGlyphStrip(picture);
    ASSERT_TRUE(strip.loaded);
    const QImage whole(QString::fromStdString(resourcesFolder() + "/boutons/nouveau.jpg"));
    for (const QPixmap& glyph : strip.glyphs)
        EXPECT_EQ(glyph.size(), QSize(whole.width() / 4, whole.height()));
    // The third glyph starts at half the picture's width. The copy is converted first because
    // QImage's comparison also requires equal formats, and going through a pixmap may change the
    // format.
    EXPECT_EQ(strip.glyphs[2].toImage(),
              whole.copy(2 * whole.width() / 4, 0, whole.width() / 4, whole.height())
                  .convertToFormat(strip.glyphs[2].toImage().format()));
    EXPECT_FALSE(LoadGlyphStrip("C:\\no\\such.jpg").loaded);
    EXPECT_TRUE(GlyphIcon(LoadGlyphStrip("C:\\no\\such.jpg")).isNull());
}

TEST(ProductLook, TheToolbarPictureCoversAWindowWiderThanItself) {
    const QImage picture(QString::fromStdString(resourcesFolder() + "/boutons/" + kToolbarPanelPicture));
    ASSERT_FALSE(picture.isNull());
    FakeMainWindow w;
    // Widened before the look is applied, so that the look has 900 pixels beyond the picture to
    // fill.
    w.image->resize(picture.width() + 900, 76);
    ApplyProductLook(w.window, toWindowsPath(resourcesFolder()));
    const QImage shown = w.image->pixmap().toImage();
    // Must stop the test on failure, since a pixel at picture width + 800 is read below.
    ASSERT_GE(shown.width(), picture.width() + 900);
    EXPECT_GE(w.image->width(), shown.width());
    const int y = picture.height() / 2;
    EXPECT_EQ(shown.pixel(10, y), picture.pixel(10, y)); // the picture itself is not stretched
    // Past its right edge the picture goes on with its last column of pixels, so a point 800
    // pixels further has the colour of that column in the same row.
    EXPECT_EQ(shown.pixel(picture.width() + 800, y), picture.pixel(picture.width() - 1, y));
}
