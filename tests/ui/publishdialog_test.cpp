// The publish dialog and the progress dialog as forms: the FTP controls follow their
// box, OK makes the site folder and the settings, the progress dialog runs the
// publication and closing it during an upload stops the run.
#include "platform/codepage.h"
#include "workspace/workspace.h"
#include "platform/files.h"
#include "support/ftpserver.h"
#include "support/projectsettings_fixture.h"
#include "ui/publishdialog.h"
#include "ui/publishprogress.h"
#include "workspace/services/notices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace stelvane {
namespace {

using testing::FtpTestServer;
using testing::PromptKind;

struct PublishFormsFixture : testing::SettingsFixture {
    PublishFormsFixture() {
        setenv("XDG_CONFIG_HOME", keys.path().toLocal8Bit().constData(), 1);
        createFolders(program.path("Projets"));
        // The shared script every generation writes comes from its template.
        createFolders(program.path("generator"));
        program.writeFile("generator\\zato.js", "// shared\r\n");
        ws.project.FileName = program.path("Projets\\demo.KTV");
        makePageTable({{1, "one"}});
        ws.editor.CurrentPage = 1;
    }
    QTemporaryDir keys;
};

TEST(PublishDialog, TheFtpBoxEnablesItsFieldsAndOkMakesTheSiteFolder) {
    PublishFormsFixture fx;
    fx.ws.settings.ProjectLines[16] = "ftp.example.org";
    PublishDialog dialog(fx.ws);
    EXPECT_EQ(dialog.hostEdit->text(), "ftp.example.org");
    EXPECT_EQ(dialog.destinationFolderEdit->text(), "demo");
    EXPECT_EQ(dialog.passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.hostEdit->isEnabled());
    dialog.uploadCheck->click();
    EXPECT_TRUE(dialog.hostEdit->isEnabled());
    EXPECT_TRUE(dialog.passwordEdit->isEnabled());

    dialog.passwordEdit->setText("pass word");
    dialog.acceptSettings();
    EXPECT_EQ(dialog.result(), int(mrYes));
    ASSERT_TRUE(dialog.publication());
    EXPECT_EQ(dialog.publication()->PublishFolder,
              fx.program.path("Projets\\" + fx.ws.language.text(Text::SiteFolderName) + "1"));
    EXPECT_FALSE(folderExists(dialog.publication()->PublishFolder)) << "made when the run starts";
    EXPECT_EQ(FtpPassword(fx.ws.settings), "pass word");

    PublishDialog cancelled(fx.ws);
    cancelled.cancel();
    EXPECT_EQ(cancelled.result(), int(mrCancel));
    EXPECT_FALSE(
        folderExists(fx.program.path("Projets\\" + fx.ws.language.text(Text::SiteFolderName) + "2")));
}

// The contrast ratio of two colours as the accessibility guidelines measure it: 1 for the
// same colour, 21 for black on white.
double contrastRatio(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(PublishDialog, TheSwitchedOffFtpLabelsStayReadable) {
    PublishFormsFixture fx;
    PublishDialog dialog(fx.ws);
    dialog.adjustSize();
    for (QLabel* label :
         {dialog.hostLabel, dialog.userLabel, dialog.passwordLabel, dialog.destinationFolderLabel,
          dialog.htmlFolderLabel, dialog.homePageUrlLabel}) {
        ASSERT_FALSE(label->isEnabled()) << label->objectName().toStdString();
        // What the label shows: its background is the colour most of its pixels have, its
        // text the darkest of them.
        const QImage shown = label->grab().toImage();
        std::map<QRgb, int> counts;
        QColor darkest = Qt::white;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                ++counts[c.rgb()];
                if (c.lightnessF() < darkest.lightnessF()) darkest = c;
            }
        const QColor background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                      return a.second < b.second;
                                  })->first;
        EXPECT_GE(contrastRatio(darkest, background), 4.5)
            << label->objectName().toStdString() << ": text " << darkest.name().toStdString() << " on "
            << background.name().toStdString();
    }
}

// The message that ends the making of the site folder.
std::string siteMadeMessage(const Workspace& ws, const Publication& p) {
    return ws.language.text(Text::TheSite) + " " + p.PublishSiteName + " " + ws.language.text(Text::CreatedInFolder) +
           " " + shownPath(p.PublishFolder) + ".";
}

TEST(PublishProgress, StartRunsThePublicationAndCloses) {
    PublishFormsFixture fx;
    Publication p = MakePublication(fx.ws, {});
    PublishProgress dialog(fx.ws, p);
    dialog.show();
    EXPECT_EQ(dialog.statusLabel->text(), fromCp1252(fx.ws.language.text(Text::ClickStartToBuild)));
    fx.prompts.expect(PromptKind::MessageOk, siteMadeMessage(fx.ws, p), mrOk);
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws.language.text(Text::SeeResultQuestion), mrNo);
    dialog.startRun();
    EXPECT_FALSE(dialog.startButton->isVisible());
    EXPECT_EQ(dialog.outcome(), PublishOutcome::Done);
    EXPECT_EQ(dialog.result(), int(mrYes));
    EXPECT_EQ(fx.ws.files.RebuildList, (std::vector<int>{1}));
}

// A project name a site cannot carry is told about once, when the dialog proposes the
// site's name; Esc before the run starts leaves no site folder.
TEST(PublishProgress, TheRenamingIsToldOnceAndEscBeforeTheStartLeavesNoSiteFolder) {
    PublishFormsFixture fx;
    fx.ws.project.FileName = fx.program.path("Projets\\Mon petit site.KTV");
    fx.prompts.expect(PromptKind::MessageOk, RenamedFileNotice(fx.ws.language, "Mon petit site", "Mon-petit-site"),
                      mrOk);
    PublishDialog dialog(fx.ws);
    dialog.acceptSettings();
    ASSERT_TRUE(dialog.publication());
    EXPECT_TRUE(fx.prompts.allAnswered());
    Publication p = *dialog.publication();
    EXPECT_EQ(p.PublishSiteName, "Mon-petit-site");
    PublishProgress progress(fx.ws, p);
    progress.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&progress, &escape);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(folderExists(p.PublishFolder));
    EXPECT_FALSE(folderExists(p.generation.PublishImagesFolder));
}

TEST(PublishProgress, ClosingTheWindowDuringTheUploadStopsTheRun) {
    const std::string why = FtpTestServer::unavailableReason();
    if (!why.empty()) GTEST_FAIL() << why;
    PublishFormsFixture fx;
    QTemporaryDir root;
    FtpTestServer server(root.path().toStdString());
    PublishDialogInput in;
    in.upload = true;
    in.host = server.address();
    in.user = FtpTestServer::kUser;
    in.password = FtpTestServer::kPassword;
    Publication p = MakePublication(fx.ws, in);
    PublishProgress dialog(fx.ws, p);
    dialog.show();
    // The close arrives with the first window events the run lets through; the upload's
    // first request then stops.
    fx.prompts.expect(PromptKind::MessageOk, siteMadeMessage(fx.ws, p), mrOk);
    fx.prompts.expect(PromptKind::YesNoCancel, fx.ws.language.text(Text::UploadNowQuestion), mrYes);
    fx.prompts.expect(PromptKind::MessageOk,
                      fx.ws.language.text(Text::ConnectionFailed) + "\n" + fx.ws.language.text(Text::UploadStopped),
                      mrOk);
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.startRun();
    EXPECT_EQ(dialog.outcome(), PublishOutcome::Failed);
    EXPECT_TRUE(fx.prompts.allAnswered());
    EXPECT_EQ(fx.ws.files.RebuildList, (std::vector<int>{1}));
}

} // namespace
} // namespace stelvane
