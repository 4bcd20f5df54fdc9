// The slideshow wizard's choices into its options, and the building form.
#include "dialogs/common/dialoghelpers.h"
#include "workspace/workspace.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "dialogs/slideshow/slideshowwizard.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/slideshowmedia.h"
#include "support/waits.h"
#include "workspace/document/effecttable.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <filesystem>
#include <QFileSystemModel>
#include <QTreeView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace stelvane::testing {
namespace {

// A French workspace with one page open and a wizard that is never run modally: the tests set its
// controls, click OK and read result() and options afterwards.
struct WizardTest : ::testing::Test {
    // The wizard member is constructed before this body runs, so the page and the photos folder
    // exist only from here on; prepareOptions() comes last, when they do.
    WizardTest() : f("FRENCH"), ws(f.ws) {
        f.makePageTable({{1, "Accueil"}});
        OpenPageForEditing(ws, 1);
        QDir().mkpath(QString::fromStdString(f.program.nativePath("photos\\vacances")));
        wizard.prepareOptions();
    }
    void ok() { static_cast<QPushButton*>(wizard.okButton)->click(); }

    // The order of these members matters: ws refers into f, and the wizard is constructed from ws.
    WorkspaceFixture f;
    Workspace& ws;
    SlideshowWizard wizard{ws};
};

// The folder tree opens on the folder of the last slideshow of the session, else on the
// user's home, chosen and scrolled into view: each is the 46th of 60 folders, so once the
// tree has read and sorted its siblings (it shows the path alone before) it lies below the
// first screenful of rows.
TEST_F(WizardTest, TheFolderTreeOpensOnTheLastFolderElseTheHomeInView) {
    const auto sixtyFoldersIn = [](const QString& parent, const QString& name) {
        // The number is padded to two digits ("maison 07"), so sorting by name is also sorting by
        // number and folder 45 ends at row 45, counted from 0.
        for (int k = 0; k < 60; ++k) QDir().mkpath(parent + QString("/%1 %2").arg(name).arg(k, 2, 10, QChar('0')));
        return parent + "/" + name + " 45";
    };
    const QString home = sixtyFoldersIn(QString::fromStdString(f.program.nativePath("maisons")), "maison");
    const QString last = sixtyFoldersIn(home, "dossier");
    // HOME belongs to the whole process, so it is put back at the end for the tests that follow.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    // Opens a fresh wizard each time, since the folder is chosen as it opens. At 420 pixels high
    // it cannot show 46 rows at once, so row 45 is in view only if the tree scrolled.
    const auto shownOn = [&](const QString& folder) {
        SlideshowWizard opened(ws);
        opened.resize(420, 420);
        opened.show();
        QTreeView& tree = *opened.folderTree;
        auto* folders = dynamic_cast<QFileSystemModel*>(tree.model());
        EXPECT_EQ(folders->filePath(tree.currentIndex()), folder);
        EXPECT_EQ(opened.folder(), toWindowsPath(std::filesystem::path(folder.toStdString())));
        // In its place among its siblings once the tree has read and sorted them.
        EXPECT_TRUE(WaitUntil([&] {
            const QRect at = tree.visualRect(tree.currentIndex());
            // The row is tested along with the rectangle: before the siblings are read, the folder
            // can be in view simply because it stands alone.
            return tree.currentIndex().row() == 45 && at.isValid() && tree.viewport()->rect().contains(at);
        })) << folder.toStdString() << " is out of view once its siblings are sorted";
        EXPECT_GT(tree.verticalScrollBar()->value(), 0) << "the tree was not scrolled";
        return opened.folder();
    };
    // The home has to be checked before any slideshow is accepted, because from then on the
    // session has a last folder that takes its place.
    EXPECT_EQ(shownOn(home), toWindowsPath(std::filesystem::path(home.toStdString())));

    // A slideshow built from a folder: the next wizard opens there.
    wizard.titleEdit->setText("Voyage");
    wizard.setFolder(toWindowsPath(std::filesystem::path(last.toStdString())));
    // The title set above is needed here, as OK refuses an empty one.
    ok();
    shownOn(last);
    qputenv("HOME", savedHome);
}

TEST_F(WizardTest, StartsOnItsDefaultsAndStoresEveryChoice) {
    EXPECT_TRUE(wizard.optimiseForWebCheck->isChecked());
    EXPECT_TRUE(wizard.fitToProjectCheck->isChecked());
    // isHidden() is asked rather than isVisible(), which is false for every child of a window that
    // has not been shown.
    EXPECT_TRUE(wizard.wholePictureCheck->isHidden());
    EXPECT_TRUE(wizard.onClickRadio->isChecked());
    EXPECT_EQ(wizard.waitEdit->text(), "5");
    EXPECT_EQ(wizard.durationEdit->text(), "2");
    ASSERT_EQ(wizard.effectCombo->count(), int(EffectsOf(EffectList::Slideshow).size()));
    EXPECT_EQ(wizard.effectCombo->currentIndex(), 0);
    EXPECT_EQ(wizard.titleEdit->maxLength(), 200);

    wizard.titleEdit->setText("Voyage");
    // The folder tree is the file system's, from its root, with no drive letter; choosing a
    // folder in it makes that folder the slideshow's.
    wizard.setFolder(f.program.path("photos"));
    QTreeView& tree = *wizard.folderTree;
    auto* folders = dynamic_cast<QFileSystemModel*>(tree.model());
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->filePath(tree.rootIndex()), "/");
    EXPECT_EQ(folders->filePath(tree.currentIndex()),
              QString::fromStdString(f.program.nativePath("photos")));
    EXPECT_EQ(wizard.findChild<QComboBox*>("DriveComboBox1"), nullptr);
    // The model gives a valid index only for a path that exists, which is why the fixture creates
    // this folder.
    const QModelIndex below =
        folders->index(QString::fromStdString(f.program.nativePath("photos\\vacances")));
    ASSERT_TRUE(below.isValid());
    EXPECT_EQ(below.data().toString(), "vacances");
    // Moving the tree's current index stands for the user's choice, and folder() must follow it in
    // its Windows form.
    tree.setCurrentIndex(below);
    EXPECT_EQ(wizard.folder(), f.program.path("photos\\vacances"));

    // The wait text counts only while this button is checked; with the click button chosen, "0" is
    // stored whatever the text.
    wizard.waitRadio->setChecked(true);
    wizard.waitEdit->setText("7");
    wizard.effectCombo->setCurrentIndex(3);
    wizard.durationEdit->setText("1.5");
    wizard.optimiseForWebCheck->setChecked(false);
    wizard.loopCheck->setChecked(true);
    // The answer must be queued before the colour is asked for on the next line.
    f.prompts.expectColour(rgb(1, 2, 3));
    wizard.chooseBackgroundColour();
    ok();

    EXPECT_EQ(wizard.result(), mrYes);
    const SlideshowOptions& o = wizard.options;
    EXPECT_EQ(o.Title, "Voyage");
    EXPECT_EQ(o.Folder, f.program.path("photos\\vacances"));
    EXPECT_EQ(o.Wait, "7");
    // The effect is stored as its text in the workspace's language, and the combo box follows the
    // order of EffectsOf(), so index 3 is the same effect in both.
    EXPECT_EQ(o.Effect, EffectText(ws.language, EffectsOf(EffectList::Slideshow)[3]));
    EXPECT_DOUBLE_EQ(o.Speed, 1.5);
    EXPECT_EQ(o.BackgroundColour, rgb(1, 2, 3));
    EXPECT_FALSE(o.Web);
    EXPECT_TRUE(o.Loop);
    EXPECT_TRUE(o.Size);
    // Stored true although its box stayed hidden: the box is checked from the start.
    EXPECT_TRUE(o.WholePicture);
}

TEST_F(WizardTest, OnAClickStoresTheWaitZeroAndUncheckingTheSizeShowsTheWholePictureBox) {
    wizard.titleEdit->setText("Voyage");
    // click() also emits clicked(), as a user's click does, while setChecked() emits only
    // toggled().
    wizard.fitToProjectCheck->click();
    EXPECT_FALSE(wizard.wholePictureCheck->isHidden());
    EXPECT_TRUE(wizard.wholePictureCheck->isChecked());
    wizard.wholePictureCheck->setChecked(false);
    ok();
    // The edit still holds its default "5"; the click button, left chosen, makes it "0".
    EXPECT_EQ(wizard.options.Wait, "0");
    EXPECT_FALSE(wizard.options.Size);
    EXPECT_FALSE(wizard.options.WholePicture);
    EXPECT_TRUE(wizard.options.Web);
}

TEST_F(WizardTest, RefusalsKeepTheWizardOpenAndStoreNothing) {
    struct Case {
        const char* title;
        const char* speed;
        // Null means that the wizard is left on the click button and the wait text is not touched.
        const char* wait;
        std::string message;
    };
    // Each row has a single wrong value, so each OK raises one message. Texts are in code page
    // 1252, where \xF4 is one byte; the escape ends there because t is not a hexadecimal digit.
    const Case cases[] = {
        {"", "2", nullptr, ws.language.text(Text::TypeTitle)},
        {"Voyage", "vite", nullptr, "'vite' " + ws.language.text(Text::NotFloatingPoint)},
        {"Voyage", "2", "bient\xF4t", "'bient\xF4t' " + ws.language.text(Text::NotFloatingPoint)},
    };
    // One wizard serves all rows, so a refusal must leave it usable for the next try.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        wizard.titleEdit->setText(fromCp1252(c.title));
        wizard.durationEdit->setText(c.speed);
        wizard.waitRadio->setChecked(c.wait != nullptr);
        wizard.onClickRadio->setChecked(c.wait == nullptr);
        if (c.wait) wizard.waitEdit->setText(fromCp1252(c.wait));
        f.prompts.expect(PromptKind::MessageOk, c.message, mrOk);
        ok();
        EXPECT_TRUE(f.prompts.allAnswered());
        EXPECT_EQ(wizard.result(), mrNone);
        // The title is valid in the last two rows and still not stored: nothing reaches the
        // options until every field has passed.
        EXPECT_TRUE(wizard.options.Title.empty());
    }
}

TEST_F(WizardTest, HelpOpensTheSlideshowPageWhateverTheLanguage) {
    // Only the name of the language changes; the address expected below keeps its "aide" folder.
    ws.language.Name = "ENGLISH";
    f.prompts.expect(PromptKind::OpenInBrowser,
                     ws.folders.ProgramFolder + "\\aide\\korrindale\\diaporama.html", 1);
    static_cast<QPushButton*>(wizard.helpButton)->click();
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST_F(WizardTest, TheBuildingFormRunsOnceAndEndsOnItsCloseButton) {
    const std::string folder = f.program.path("photos\\vacances");
    // Two pictures in different formats make two steps, which is what the progress bar counts to
    // below.
    ASSERT_TRUE(
        WriteSlideshowPicture(toNativePath(folder + "\\a.jpg").string(), 300, 200, Qt::red));
    ASSERT_TRUE(
        WriteSlideshowPicture(toNativePath(folder + "\\b.bmp").string(), 300, 200, Qt::blue));
    SlideshowOptions options;
    options.Title = "Voyage";
    options.Folder = folder;
    options.Web = true;
    SlideshowBuilderForm form(ws, options);
    EXPECT_TRUE(form.closeButton->isHidden());
    EXPECT_EQ(form.closeButton->text(), fromCp1252(ws.language.text(Text::Cancel)));
    form.build();
    form.build(); // a second activation builds nothing more
    EXPECT_TRUE(form.built());
    EXPECT_FALSE(form.closeButton->isHidden());
    EXPECT_EQ(form.closeButton->text(), fromCp1252(ws.language.text(Text::FinishButton)));
    EXPECT_EQ(form.statusEdit->text(), fromCp1252(ws.language.text(Text::Done)));
    EXPECT_EQ(form.progressBar->maximum(), 2);
    EXPECT_EQ(form.progressBar->value(), 2) << "the bar ends full";
    // The fixture's own page plus one for each of the two pictures makes 3.
    EXPECT_EQ(LivePages(ws).size(), 3u) << "one page a file with the web option";
    form.closeButton->click();
    EXPECT_EQ(form.result(), mrOk);
}

// The picture being added is previewed reduced smoothly, as the pages show it: a pattern
// of single black and white pixels becomes grey, not a coarse sample of either.
TEST_F(WizardTest, TheProgressPreviewIsReducedSmoothly) {
    const std::string folder = f.program.path("photos\\motif");
    createFolders(folder);
    QImage pattern(640, 480, QImage::Format_RGB32);
    // White where x + y is odd, black elsewhere, so any even blend of neighbours gives a grey near
    // 128.
    for (int x = 0; x < pattern.width(); ++x)
        for (int y = 0; y < pattern.height(); ++y) pattern.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    ASSERT_TRUE(pattern.save(QString::fromStdString(toNativePath(folder + "\\motif.bmp").string()), "BMP"));
    SlideshowOptions options;
    options.Title = "Motif";
    options.Folder = folder;
    SlideshowBuilderForm form(ws, options);
    form.build();
    ASSERT_TRUE(form.built());
    const QImage shown = form.previewImage->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // A coarse sample would give 0 or 255, both outside the accepted 88 to 168. Three points are
    // read so that one lucky pixel does not decide.
    for (const QPoint at : {QPoint(10, 10), QPoint(shown.width() / 2, shown.height() / 2), QPoint(101, 57)})
        EXPECT_NEAR(qGray(shown.pixel(at)), 128, 40) << at.x() << "," << at.y();
}

} // namespace
} // namespace stelvane::testing
