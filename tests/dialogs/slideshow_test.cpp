// The slideshow wizard's choices into its options, and the building form.
#include "dialogs/common/dialoghelpers.h"
#include "dialogs/slideshow/slideshowbuilderform.h"
#include "dialogs/slideshow/slideshowwizard.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/slideshowmedia.h"
#include "workspace/effectlists.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"

#include <gtest/gtest.h>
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

namespace stelvane::testing {
namespace {

struct WizardTest : ::testing::Test {
    WizardTest() : f("FRENCH"), ws(f.ws) {
        f.makePageTable({{1, "Accueil"}});
        OpenPageForEditing(ws, 1);
        QDir().mkpath(QString::fromStdString(f.program.nativePath("photos\\vacances")));
        wizard.FormActivate();
    }
    void ok() { static_cast<QPushButton*>(wizard.BitBtn1)->click(); }

    WorkspaceFixture f;
    Workspace& ws;
    SlideshowWizard wizard{ws};
};

TEST_F(WizardTest, StartsOnItsDefaultsAndStoresEveryChoice) {
    EXPECT_TRUE(wizard.CheckWeb->isChecked());
    EXPECT_TRUE(wizard.CheckTaille->isChecked());
    EXPECT_TRUE(wizard.CheckAdapt->isHidden());
    EXPECT_TRUE(wizard.RadioClic->isChecked());
    EXPECT_EQ(wizard.EditAttente->text(), "5");
    EXPECT_EQ(wizard.Editduree->text(), "2");
    ASSERT_EQ(wizard.ComboEffet->count(), int(SlideshowEffectNumbers().size()));
    EXPECT_EQ(wizard.ComboEffet->currentIndex(), 0);
    EXPECT_EQ(wizard.Edit2->maxLength(), 200);

    wizard.Edit2->setText("Voyage");
    // The folder tree is the file system's, from its root, with no drive letter; choosing a
    // folder in it makes that folder the slideshow's.
    wizard.setFolder(f.program.path("photos"));
    QTreeView& tree = *wizard.DirectoryListBox1;
    auto* folders = dynamic_cast<QFileSystemModel*>(tree.model());
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->filePath(tree.rootIndex()), "/");
    EXPECT_EQ(folders->filePath(tree.currentIndex()),
              QString::fromStdString(f.program.nativePath("photos")));
    EXPECT_EQ(wizard.findChild<QComboBox*>("DriveComboBox1"), nullptr);
    const QModelIndex below =
        folders->index(QString::fromStdString(f.program.nativePath("photos\\vacances")));
    ASSERT_TRUE(below.isValid());
    EXPECT_EQ(below.data().toString(), "vacances");
    tree.setCurrentIndex(below);
    EXPECT_EQ(wizard.folder(), f.program.path("photos\\vacances"));

    wizard.RadioAttente->setChecked(true);
    wizard.EditAttente->setText("7");
    wizard.ComboEffet->setCurrentIndex(3);
    wizard.Editduree->setText("1.5");
    wizard.CheckWeb->setChecked(false);
    wizard.CheckBoucle->setChecked(true);
    f.prompts.expectColour(rgb(1, 2, 3));
    wizard.PaintBox1Click();
    ok();

    EXPECT_EQ(wizard.result(), mrYes);
    const SlideshowOptions& o = wizard.options;
    EXPECT_EQ(o.Title, "Voyage");
    EXPECT_EQ(o.Folder, f.program.path("photos\\vacances"));
    EXPECT_EQ(o.Wait, "7");
    EXPECT_EQ(o.Effect, ws.GetLangText(SlideshowEffectNumbers()[3]));
    EXPECT_DOUBLE_EQ(o.Speed, 1.5);
    EXPECT_EQ(o.BackgroundColour, rgb(1, 2, 3));
    EXPECT_FALSE(o.Web);
    EXPECT_TRUE(o.Loop);
    EXPECT_TRUE(o.Size);
    EXPECT_TRUE(o.WholePicture);
}

TEST_F(WizardTest, OnAClickStoresTheWaitZeroAndUncheckingTheSizeShowsTheWholePictureBox) {
    wizard.Edit2->setText("Voyage");
    wizard.CheckTaille->click();
    EXPECT_FALSE(wizard.CheckAdapt->isHidden());
    EXPECT_TRUE(wizard.CheckAdapt->isChecked());
    wizard.CheckAdapt->setChecked(false);
    ok();
    EXPECT_EQ(wizard.options.Wait, "0");
    EXPECT_FALSE(wizard.options.Size);
    EXPECT_FALSE(wizard.options.WholePicture);
    EXPECT_TRUE(wizard.options.Web);
}

TEST_F(WizardTest, RefusalsKeepTheWizardOpenAndStoreNothing) {
    struct Case {
        const char* title;
        const char* speed;
        const char* wait;
        std::string message;
    };
    const Case cases[] = {
        {"", "2", nullptr, ws.GetLangText(36)},
        {"Voyage", "vite", nullptr, "'vite' " + ws.GetLangText(1011)},
        {"Voyage", "2", "bient\xF4t", "'bient\xF4t' " + ws.GetLangText(1011)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        wizard.Edit2->setText(fromCp1252(c.title));
        wizard.Editduree->setText(c.speed);
        wizard.RadioAttente->setChecked(c.wait != nullptr);
        wizard.RadioClic->setChecked(c.wait == nullptr);
        if (c.wait) wizard.EditAttente->setText(fromCp1252(c.wait));
        f.prompts.expect(PromptKind::MessageOk, c.message, mrOk);
        ok();
        EXPECT_TRUE(f.prompts.allAnswered());
        EXPECT_EQ(wizard.result(), mrNone);
        EXPECT_TRUE(wizard.options.Title.empty());
    }
}

TEST_F(WizardTest, HelpOpensTheSlideshowPageWhateverTheLanguage) {
    ws.LanguageName = "ENGLISH";
    f.prompts.expect(PromptKind::OpenInBrowser,
                     ws.ProgramFolder + "\\aide\\korrindale\\diaporama.html", 1);
    static_cast<QPushButton*>(wizard.BitBtn5)->click();
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST_F(WizardTest, TheBuildingFormRunsOnceAndEndsOnItsCloseButton) {
    const std::string folder = f.program.path("photos\\vacances");
    ASSERT_TRUE(
        WriteSlideshowPicture(toNativePath(folder + "\\a.jpg").string(), 300, 200, Qt::red));
    ASSERT_TRUE(
        WriteSlideshowPicture(toNativePath(folder + "\\b.bmp").string(), 300, 200, Qt::blue));
    SlideshowOptions options;
    options.Title = "Voyage";
    options.Folder = folder;
    options.Web = true;
    SlideshowBuilderForm form(ws, options);
    EXPECT_TRUE(form.BitBtn1->isHidden());
    EXPECT_EQ(form.BitBtn1->text(), fromCp1252(ws.GetLangText(491)));
    form.FormActivate();
    form.FormActivate(); // a second activation builds nothing more
    EXPECT_TRUE(form.built());
    EXPECT_FALSE(form.BitBtn1->isHidden());
    EXPECT_EQ(form.BitBtn1->text(), fromCp1252(ws.GetLangText(174)));
    EXPECT_EQ(form.Edit1->text(), fromCp1252(ws.GetLangText(4)));
    EXPECT_EQ(form.ProgressBar1->maximum(), 2);
    EXPECT_EQ(form.ProgressBar1->value(), 2) << "the bar ends full";
    EXPECT_EQ(LivePages(ws).size(), 3u) << "one page a file with the web option";
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), mrOk);
}

} // namespace
} // namespace stelvane::testing
