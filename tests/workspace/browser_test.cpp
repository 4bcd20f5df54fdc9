/*
 * Checks which address, page or program the help and browser commands hand over, with scripted
 * prompts standing where a browser or program would start. Each test queues the prompts it expects
 * in call order, with 1 as the answer for success and 0 for failure, and then runs the command.
 * The last test differs: it looks up the help pages in the real resources folder and reads them
 * from disk.
 */
#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/services/browser.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace stelvane;
using namespace stelvane::testing;

namespace {
// The drive table is shared by the whole process, so the destructor sets it back even when an
// ASSERT leaves the test early. It goes back to the fixed \"C=/\" and not to whatever table was
// there before.
struct DriveTableGuard {
    explicit DriveTableGuard(const std::string& table) { setDriveTable(DriveTable::parse(table)); }
    ~DriveTableGuard() { setDriveTable(DriveTable::parse("C=/")); }
};
} // namespace

TEST(OpenInBrowser, PassesTheTargetAndReportsAFailureWithText804) {
    WorkspaceFixture f;
    f.prompts.expect(PromptKind::OpenInBrowser, "https://example.org/a#b", 1);
    EXPECT_TRUE(OpenInBrowser(f.ws, "https://example.org/a#b"));

    ASSERT_FALSE(f.ws.language.text(Text::BrowserNotOpened).empty());
    // The 0 reports that the page could not be opened, and the message must follow as a second
    // prompt.
    f.prompts.expect(PromptKind::OpenInBrowser, f.program.path("1.html"), 0)
        .expect(PromptKind::Plain, f.ws.language.text(Text::BrowserNotOpened), mrOk);
    EXPECT_FALSE(OpenPageInBrowser(f.ws, f.program.path("1.html")));
}

TEST(OpenInBrowser, AHelpPageAnchorTravelsAsAFileAddress) {
    WorkspaceFixture f;
    createFolders(f.program.path("aide\\korrindale"));
    f.program.writeFile("aide\\korrindale\\projet.html", "<html></html>");
    f.prompts.expect(PromptKind::OpenInBrowser, {}, 1);
    EXPECT_TRUE(OpenHelpPage(f.ws, "projet.html#externe", "project.html#externe"));
    const std::string target = f.prompts.shown().back().text;
    // rfind with position 0 tests only the start of the string. The middle of the address depends
    // on the fixture's folder, so just the two ends are compared.
    EXPECT_EQ(target.rfind("file:///", 0), 0u) << target;
    // The expected ending is 20 characters long: 12 for \"/projet.html\" and 8 for the anchor.
    EXPECT_EQ(target.substr(target.size() - 20), "/projet.html#externe");
}

TEST(HelpPages, TheLanguageChoosesTheFolderAndThePageName) {
    // GERMAN gives the same page as ENGLISH, which shows that the help folder also serves a
    // language without a folder of its own.
    const struct {
        const char* language;
        HelpCommand command;
        const char* page;
    } cases[] = {
        {"FRENCH", HelpCommand::StartPage, "aide\\korrindale\\demarrage.html"},
        {"ENGLISH", HelpCommand::StartPage, "help\\korrindale\\start.html"},
        {"GERMAN", HelpCommand::StartPage, "help\\korrindale\\start.html"},
        {"FRENCH", HelpCommand::Questions, "aide\\korrindale\\questions.html"},
        {"ENGLISH", HelpCommand::Questions, "help\\korrindale\\questions.html"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, so no prompt or setting carries over to the next.
        WorkspaceFixture f;
        f.ws.language.Name = c.language;
        f.prompts.expect(PromptKind::OpenInBrowser, f.program.path(c.page), 1);
        RunHelpCommand(f.ws, c.command);
        EXPECT_TRUE(f.prompts.allAnswered()) << c.page;
    }
}

TEST(HelpMenu, DocumentsOfTheProgramFolderAndTheHomePage) {
    WorkspaceFixture f;
    // The documents open with their default program and say nothing when that fails.
    f.prompts.expect(PromptKind::OpenInBrowser, f.program.path("readme.txt"), 0)
        .expect(PromptKind::OpenInBrowser, f.program.path("history.txt"), 1)
        .expect(PromptKind::OpenInBrowser, f.program.path("vendor.txt"), 1)
        .expect(PromptKind::OpenInBrowser, f.program.path("pad_file.xml"), 1)
        .expect(PromptKind::OpenInBrowser, kProductHomePage, 1);
    // The order has to match the queue above. The first command gets 0 and no message is queued
    // after it, unlike the failed page in the first test.
    for (HelpCommand command : {HelpCommand::GeneralInformation, HelpCommand::History,
                                HelpCommand::ResellerInformation, HelpCommand::ProductFile, HelpCommand::HomePage})
        RunHelpCommand(f.ws, command);
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST(Tutorial, StartsFromTheRootThatHoldsItOrShowsText41) {
    QTemporaryDir cd;
    QDir().mkpath(cd.path() + "/TUTOR");
    // The file's case differs from the tutor\\tutor.exe asked for below, so the lookup has to
    // ignore case.
    QFile(cd.path() + "/TUTOR/Tutor.exe").open(QIODevice::WriteOnly);
    WorkspaceFixture f;
    // Maps D: to the temporary folder as a CD drive, so the tutorial is found there and not under
    // C:.
    DriveTableGuard drives("C=/;D=" + cd.path().toStdString() + ":cdrom");
    f.ws.folders.CurrentMediaRoot = "C:";
    f.ws.folders.CdDriveRoot = "D:";
    f.prompts.expect(PromptKind::StartProgram, "D:\\tutor\\tutor.exe", 1);
    RunHelpCommand(f.ws, HelpCommand::Tutorial);
    EXPECT_TRUE(f.prompts.allAnswered());
    EXPECT_TRUE(f.prompts.shown().back().arguments.empty());

    // Takes away the CD root, the other roots and the file itself, so that no place is left where
    // the tutorial could be found.
    f.ws.folders.CdDriveRoot.clear();
    f.ws.folders.DriveRoots = {"C:", "", "", ""};
    QFile::remove(cd.path() + "/TUTOR/Tutor.exe");
    f.prompts.expect(PromptKind::MessageOk, f.ws.language.text(Text::TutorialNotFound), mrOk);
    EXPECT_FALSE(RunTutorial(f.ws));
    EXPECT_EQ(f.ws.folders.CurrentMediaRoot, "C:");
}

// Every interface language shipped in lang\ finds the help pages this module opens.
TEST(HelpPages, EveryShippedLanguageResolvesToShippedPages) {
    const std::string resources = toWindowsPath(resourcesFolder());
    std::vector<std::string> languages{"FRENCH"};
    // FRENCH is put in by hand; the other languages are the names of the .asc files.
    for (const std::string& name : listFiles(resources + "\\lang"))
        if (sameText(extensionOf(name), ".asc")) languages.push_back(withoutExtension(name));
    // Without this, an empty listing would leave just FRENCH to check and the test would still
    // pass.
    ASSERT_GE(languages.size(), 3u);

    for (const std::string& language : languages) {
        ScriptedPrompts prompts;
        Workspace ws(resources, prompts);
        ws.language.Name = language;
        for (const auto& [french, other] : {std::pair{kStartHelpFrench, kStartHelpOther},
                                            std::pair{kQuestionsHelpFrench, kQuestionsHelpOther},
                                            std::pair{"projet.html", "project.html"}}) {
            const std::string page = HelpPagePath(ws, french, other);
            EXPECT_TRUE(fileExists(page)) << language << ": " << page;
        }
        const std::string settingsPage =
            readWholeFile(HelpPagePath(ws, "projet.html", "project.html"));
        // The anchor that the link projet.html#externe jumps to; without it the browser would open
        // the page at its top.
        EXPECT_NE(settingsPage.find("id=\"externe\""), std::string::npos) << language;
    }
}
