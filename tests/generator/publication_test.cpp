// What the publish dialog's OK makes: the numbered site folder, the run's settings, and
// the FTP lines of the project settings with the password kept sealed.
#include "generator/publication.h"
#include "workspace/workspace.h"
#include "generatorfixture.h"
#include "platform/codepage.h"
#include "platform/dataprotection.h"
#include "platform/files.h"

#include "workspace/services/notices.h"
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// Checks both directions between the publish dialog and the project. MakePublication turns dialog
// input into a Publication and, when upload is set, writes the FTP fields to ProjectLines and to
// $inip.ini; PublishDialogStart reads those lines back as the next dialog's input. Folders on disk
// come later, from CreateSiteFolders. The fixture gives each test a workspace whose project path
// lies in Projets, a folder that exists although the project file itself is never written.
class PublicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.f.setLangText(482, "site");
        g.f.setLangText(781, "http://");
        g.f.setLangText(91, "Sans titre");
        createFolders(g.f.program.path("Projets"));
        g.ws.project.FileName = g.f.program.path("Projets\\demo.KTV");
    }
    // Declared before g, so it is constructed first and destroyed last.
    TemporaryKeyFolder keys;
    GeneratorFixture g;
};

TEST_F(PublicationTest, TheSiteFolderTakesTheFirstFreeNumberWithItsMediaFolders) {
    // site1 is taken, so the base name from text 482 has to get the number 2.
    createFolders(g.f.program.path("Projets\\site1"));
    const Publication p = MakePublication(g.ws, {});
    EXPECT_EQ(p.PublishFolder, g.f.program.path("Projets\\site2"));
    EXPECT_EQ(p.PublishSiteName, "demo");
    EXPECT_FALSE(folderExists(p.PublishFolder)) << "made when the run starts";
    CreateSiteFolders(p);
    for (const std::string& media :
         {p.generation.PublishImagesFolder, p.generation.PublishSoundsFolder,
          p.generation.PublishVideosFolder, p.generation.PublishTextsFolder})
        EXPECT_TRUE(folderExists(media)) << media;
    EXPECT_EQ(p.generation.PublishTextsFolder, p.PublishFolder + "\\texts");

    // A FileName equal to text 91 counts as an unsaved project: the site name then depends on the
    // interface language, and the site folder goes directly below the program folder.
    g.ws.project.FileName = "Sans titre";
    for (const auto& [language, name] :
         {std::pair{"FRENCH", "nouveau-projet"}, std::pair{"ENGLISH", "new-project"}}) {
        g.ws.language.Name = language;
        const Publication untitled = MakePublication(g.ws, {});
        EXPECT_EQ(untitled.PublishSiteName, name);
        // Cutting at the last backslash compares the parent folder only, whatever number the site
        // gets.
        EXPECT_EQ(untitled.PublishFolder.substr(0, untitled.PublishFolder.rfind('\\')),
                  g.ws.folders.ProgramFolder);
    }
}

TEST_F(PublicationTest, TheFtpLinesChangeOnlyWithTheUploadAndThePasswordStaysSealed) {
    PublishDialogInput in;
    in.host = "ftp.example.org:2121";
    in.user = "author";
    in.password = "Secret-Pass";
    in.htmlFolder = "www";
    in.destinationFolder = "demo";
    in.homePageUrl = "http://www.example.org";
    in.firstPageIsHome = true;
    in.passive = false;

    // Without the upload box nothing is written, but the run has the settings all the same.
    const Publication quiet = MakePublication(g.ws, in);
    EXPECT_EQ(quiet.FtpHost, "ftp.example.org:2121");
    EXPECT_EQ(quiet.FtpPassword, "Secret-Pass");
    EXPECT_EQ(g.ws.settings.ProjectLines[16], "$");
    EXPECT_FALSE(g.ws.project.Modified);

    in.upload = true;
    MakePublication(g.ws, in);
    EXPECT_TRUE(g.ws.project.Modified);
    const std::vector<std::string> saved = readTextLines(g.ws.folders.workFile("$inip.ini"));
    EXPECT_EQ(std::vector<std::string>(saved.begin() + 16, saved.begin() + 25),
              (std::vector<std::string>{"ftp.example.org:2121", "author", saved[18], "www", "demo",
                                        "http://www.example.org", "1", "0", "0"}));
    EXPECT_TRUE(IsProtectedText(saved[18]));
    EXPECT_EQ(readWholeFile(g.ws.folders.workFile("$inip.ini")).find("Secret-Pass"), std::string::npos);

    // The dialog opens on what was kept.
    const PublishDialogInput back = PublishDialogStart(g.ws);
    EXPECT_EQ(back.password, "Secret-Pass");
    EXPECT_EQ(back.host, in.host);
    EXPECT_TRUE(back.firstPageIsHome);
    EXPECT_FALSE(back.passive);
    // The upload choice is not kept: the dialog opens with it off even after an upload.
    EXPECT_FALSE(back.upload);

    // An emptied field clears its line, so a kept password can be removed.
    in.password.clear();
    in.user.clear();
    // Reset so that the flag checked below can only come from the next call, which still has
    // upload set.
    g.ws.project.Modified = false;
    MakePublication(g.ws, in);
    // "$" marks an unset line, and the dialog reads it back as an empty field.
    EXPECT_EQ(g.ws.settings.ProjectLines[18], "$");
    EXPECT_EQ(g.ws.settings.ProjectLines[17], "$");
    EXPECT_TRUE(g.ws.project.Modified);
    EXPECT_EQ(PublishDialogStart(g.ws).password, "");
}

TEST_F(PublicationTest, AnOldClearPasswordIsSealedAtTheNextUpload) {
    // A line that is not in sealed form is taken as the password itself, so the dialog still shows
    // it.
    g.ws.settings.ProjectLines[18] = "old-clear";
    PublishDialogInput in = PublishDialogStart(g.ws);
    EXPECT_EQ(in.password, "old-clear");
    in.upload = true;
    MakePublication(g.ws, in);
    EXPECT_TRUE(IsProtectedText(g.ws.settings.ProjectLines[18]));
    EXPECT_EQ(readWholeFile(g.ws.folders.workFile("$inip.ini")).find("old-clear"), std::string::npos);
}

TEST_F(PublicationTest, TheDialogStartsFromTheProjectNameAndTheLinesThatAreSet) {
    g.ws.project.FileName = g.f.program.path("Projets\\mon projet.KTV");
    g.ws.settings.ProjectLines[19] = "htdocs";
    g.ws.settings.ProjectLines[21] = "";
    // The space in the project name becomes a hyphen in the destination folder, and the user is
    // told of it once.
    g.f.prompts.expect(PromptKind::MessageOk, RenamedFileNotice(g.ws.language, "mon projet", "mon-projet"), mrOk);
    const PublishDialogInput in = PublishDialogStart(g.ws);
    EXPECT_EQ(in.destinationFolder, "mon-projet");
    EXPECT_EQ(in.homePageUrl, "http://");
    EXPECT_EQ(in.htmlFolder, "htdocs");
    EXPECT_EQ(in.host, "");
    // With no line set, passive mode is on; only a stored choice turns it off.
    EXPECT_TRUE(in.passive);
}

} // namespace
} // namespace stelvane::testing
