/*
 * Checks the sealing of texts under a user's key and the storing of project settings, from the
 * dialog's input to the lines in memory and the files on disk. StoreProjectSettings returns 0 on
 * success or a message number on refusal, and the tests then compare ProjectLines with what was
 * written. The settings are addressed by fixed line index, with "$" as the empty value, so a
 * shifted index breaks both the store and these expectations. Tests that seal a text create a
 * KeyFolder first, because the key is looked up through the environment.
 */
#include "platform/dataprotection.h"
#include "workspace/workspace.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"
#include "support/projectsettings_fixture.h"
#include "workspace/storage/projectsettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace stelvane {
namespace {

using testing::PromptKind;

// Every test gets its own user key folder.
class KeyFolder {
public:
    // dir_ is constructed before this body runs, so its path is ready. The last argument replaces
    // a value already set, which lets a second KeyFolder in one test switch to another key.
    KeyFolder() { setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1); }

private:
    QTemporaryDir dir_;
};

TEST(DataProtection, SealedValueOpensAndNeverHoldsTheClearText) {
    KeyFolder keys;
    // The lone byte E9 is not valid UTF-8, so the round trip also shows that the text is handled
    // as bytes.
    const std::string password = "s3cret pass\xe9";
    const std::string sealed = ProtectText(password);
    EXPECT_TRUE(IsProtectedText(sealed));
    EXPECT_EQ(sealed.find(password), std::string::npos);
    // Settings are kept one per line; a line break inside a sealed value would split it and shift
    // the lines after it.
    EXPECT_EQ(sealed.find('\n'), std::string::npos);
    EXPECT_NE(ProtectText(password), sealed) << "each seal has its own nonce";
    EXPECT_EQ(UnprotectText(sealed), password);

    struct stat st {};
    // Sealing has created the key file by now. The assertion stops the test if there is none,
    // since st would then hold only zeros. The mask keeps the permission bits, and 0600 means that
    // only the owner reads or writes.
    ASSERT_EQ(::stat(ProtectionKeyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DataProtection, ClearAndDamagedValues) {
    KeyFolder keys;
    // A text without the marker is returned unchanged, which is how values stored before sealing
    // stay readable.
    EXPECT_EQ(UnprotectText("old-clear"), "old-clear");
    std::string sealed = ProtectText("abc");
    // Picks a letter that differs from the present one, so the sealed text is altered even if it
    // already had an A there.
    sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(UnprotectText(sealed).has_value());
    EXPECT_FALSE(UnprotectText(std::string(kProtectedMarker) + "not base64!").has_value());
    EXPECT_FALSE(UnprotectText(kProtectedMarker).has_value()) << "the marker alone seals nothing";
}

TEST(DataProtection, AnotherUsersKeyDoesNotOpenTheValue) {
    std::string sealed;
    {
        // The inner scope deletes the first folder with its key; the second folder starts empty,
        // so the key that sealed the value is gone when it is opened.
        KeyFolder first;
        sealed = ProtectText("abc");
    }
    KeyFolder second;
    EXPECT_FALSE(UnprotectText(sealed).has_value());
}

using testing::SettingsFixture;
using testing::templateLines;

// An empty field gives 63; a field that is not a whole number, or a size of zero or less, gives
// 64. A refusal must come before the first change, so lines, Modified flag and file are all
// checked.
TEST(ProjectSettingsStore, RefusalsWriteNoLine) {
    KeyFolder keys;
    struct Case {
        const char* width;
        const char* height;
        const char* first;
        int text;
    } cases[] = {
        {"", "480", "1", 63},   {"640", "", "1", 63},    {"640", "480", "", 63},   {"abc", "480", "1", 64},
        {"640", "4x", "1", 64}, {"640", "480", "z", 64}, {"0", "480", "1", 64},    {"640", "-5", "1", 64},
        {"640", "480", "1.5", 64},
    };
    for (const Case& c : cases) {
        SettingsFixture fx;
        // A copy, not a reference, or the comparison after the call would compare the lines with
        // themselves.
        const TextList before = fx.ws.settings.ProjectLines;
        EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input(c.width, c.height, c.first)), c.text)
            << c.width << "/" << c.height << "/" << c.first;
        EXPECT_EQ(fx.ws.settings.ProjectLines, before);
        EXPECT_FALSE(fx.ws.project.Modified);
        EXPECT_FALSE(fileExists(ProjectSettingsPath(fx.ws.folders)));
    }
}

TEST(ProjectSettingsStore, OkWritesTheLinesAndSavesThem) {
    SettingsFixture fx;
    fx.ws.settings.ProjectLines[14] = "$";
    auto in = fx.input("640", "480", "1");
    in.fullScreen = true;
    in.cacheColour = rgb(0x12, 0x34, 0x56);
    EXPECT_EQ(StoreProjectSettings(fx.ws, in), 0);
    const TextList& m = fx.ws.settings.ProjectLines;
    EXPECT_EQ(m[7], "$");
    EXPECT_EQ(m[10], "1.html") << "no current page";
    EXPECT_EQ(m[11], "oui");
    EXPECT_EQ(m[13], "$");
    EXPECT_EQ(m[14], "oui");
    // Red is the lowest byte: 12, 34, 56 are written as 00 56 34 12.
    EXPECT_EQ(m[15], "$00563412");
    EXPECT_TRUE(fx.ws.project.Modified);
    EXPECT_EQ(readTextLines(ProjectSettingsPath(fx.ws.folders)), m);
}

TEST(ProjectSettingsStore, HomePageIsTheFirstPagesFileWhenAPageIsCurrent) {
    SettingsFixture fx;
    fx.makePageTable({{1, "one"}, {2, "two"}});
    // The current page differs from the first page on purpose: the home page must follow the first
    // page field and become 2.html, not 1.html.
    fx.ws.editor.CurrentPage = 1;
    EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input("640", "480", "2")), 0);
    EXPECT_EQ(fx.ws.settings.ProjectLines[3], "2");
    EXPECT_EQ(fx.ws.settings.ProjectLines[10], "2.html");
    EXPECT_EQ(fx.ws.files.RebuildList, (std::vector<int>{1, 2}));
}

TEST(ProjectSettingsStore, SavedProjectsIniIsUpdatedAtOnce) {
    SettingsFixture fx;
    fx.ws.project.FileName = fx.program.path("demo.KTV");
    // The ini beside the project already holds other content, and storing must replace it whole.
    fx.program.writeFile("demo.ini", "old\r\n");
    EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input("700", "480", "1")), 0);
    EXPECT_EQ(readTextLines(fx.program.path("demo.ini")), fx.ws.settings.ProjectLines);
    EXPECT_EQ(fx.ws.project.PageWidth, 700);
}

TEST(ProjectSettingsStore, SizeChangeResizesEveryBackground) {
    SettingsFixture fx;
    fx.makePagesWithBackgrounds();
    fx.ws.editor.CurrentPage = 1;
    // Leaves the current page's action file open, as while editing. The resize has to go through
    // that file too and hand it back open, which the last check confirms.
    OpenActionFile(fx.ws);
    fx.prompts.expect(PromptKind::MessageOk, fx.ws.language.text(Text::ProjectSettingsSaved), mrOk);
    EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input("800", "600", "1")), 0);
    for (int page : {1, 2}) {
        RecordStore<ElementRecord> actionFile;
        actionFile.file.open(fx.ws.folders.actionFilePath(page));
        const ElementRecord bg = actionFile.readAt(1);
        EXPECT_EQ(bg.Width, 800);
        EXPECT_EQ(bg.Height, 600);
        EXPECT_EQ(bg.Left, 30);
        EXPECT_EQ(bg.Top, 10);
        EXPECT_EQ(actionFile.readAt(2).Width, 100) << "a picture keeps its size";
    }
    EXPECT_FALSE(fx.ws.editor.PendingBackgroundResize);
    EXPECT_TRUE(fx.ws.files.store.actions().isOpen());
}

// With no current page the first store succeeds but only raises the flag, and the background stays
// 100 wide. The second store brings the same 800 by 600, so the flag, not a size difference, is
// what triggers the resize.
TEST(ProjectSettingsStore, SizeChangeWithoutPageWaitsForTheNextOk) {
    SettingsFixture fx;
    fx.makePagesWithBackgrounds();
    EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input("800", "600", "1")), 0);
    EXPECT_TRUE(fx.ws.editor.PendingBackgroundResize);
    RecordStore<ElementRecord> play;
    play.file.open(fx.ws.folders.playFilePath(1));
    EXPECT_EQ(play.readAt(1).Width, 100);
    // Closed before the next store rewrites the page, then opened again to read the new record.
    play.file.close();

    fx.ws.editor.CurrentPage = 1;
    fx.prompts.expect(PromptKind::MessageOk, fx.ws.language.text(Text::ProjectSettingsSaved), mrOk);
    EXPECT_EQ(StoreProjectSettings(fx.ws, fx.input("800", "600", "1")), 0);
    play.file.open(fx.ws.folders.playFilePath(1));
    EXPECT_EQ(play.readAt(1).Width, 800);
    EXPECT_FALSE(fx.ws.editor.PendingBackgroundResize);
}

TEST(ProjectSettingsFtpPassword, StoredSealedAndReadBack) {
    KeyFolder keys;
    SettingsFixture fx;
    SetFtpPassword(fx.ws.settings, "hunter2");
    SaveProjectSettings(fx.ws);
    const std::string file = readWholeFile(ProjectSettingsPath(fx.ws.folders));
    EXPECT_EQ(file.find("hunter2"), std::string::npos);
    EXPECT_TRUE(IsProtectedText(fx.ws.settings.ProjectLines[18]));
    // Reads the lines back from disk, so the password below comes from the saved file and not from
    // memory.
    LoadProjectSettings(fx.ws);
    EXPECT_EQ(FtpPassword(fx.ws.settings), "hunter2");

    fx.ws.settings.ProjectLines[18] = "oldclear";
    EXPECT_EQ(FtpPassword(fx.ws.settings), "oldclear") << "an older project's clear password still reads";
    fx.ws.settings.ProjectLines[18] = "$";
    EXPECT_EQ(FtpPassword(fx.ws.settings), "");
    // Opening this line fails, and FtpPassword turns the failure into an empty password.
    fx.ws.settings.ProjectLines[18] = kProtectedMarker;
    EXPECT_EQ(FtpPassword(fx.ws.settings), "") << "a line holding only the marker";
    SetFtpPassword(fx.ws.settings, "");
    EXPECT_EQ(fx.ws.settings.ProjectLines[18], "$");
}

TEST(ProjectSettingsTemplate, NewProjectStartsFromTheTemplate) {
    SettingsFixture fx;
    TextList templ(10, "$");
    templ[1] = "1024";
    templ[5] = "3";
    templ[10 - 1] = "keep";
    writeTextLines(ProjectTemplatePath(fx.ws.folders), templ);
    StartProjectSettingsFromTemplate(fx.ws);
    ASSERT_EQ(fx.ws.settings.ProjectLines.size(), 24u);
    EXPECT_EQ(fx.ws.settings.ProjectLines[0], fx.ws.language.text(Text::UntitledProject));
    EXPECT_EQ(fx.ws.settings.ProjectLines[1], "640");
    EXPECT_EQ(fx.ws.settings.ProjectLines[2], "480");
    EXPECT_EQ(fx.ws.settings.ProjectLines[3], "1");
    EXPECT_EQ(fx.ws.settings.ProjectLines[5], "3");
    EXPECT_EQ(fx.ws.settings.ProjectLines[9], "keep");
    // The template file itself is rewritten too, not just the project's lines.
    EXPECT_EQ(readTextLines(ProjectTemplatePath(fx.ws.folders))[1], "640");
}

// Known colours have names; others are "$" and eight hex digits in the order 00, blue, green, red,
// so 1, 2, 3 becomes 00030201. Reading also takes lower-case digits, and the hex form of a colour
// that has a name.
TEST(ProjectSettingsColours, TextForms) {
    struct Case {
        std::int32_t colour;
        const char* text;
    } cases[] = {{rgb(255, 255, 255), "clWhite"}, {rgb(255, 0, 0), "clRed"}, {rgb(1, 2, 3), "$00030201"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColourToText(c.colour), c.text);
        EXPECT_EQ(ColourFromText(c.text), c.colour);
    }
    EXPECT_EQ(ColourFromText("$00ff0000"), rgb(0, 0, 255));
    EXPECT_FALSE(ColourFromText("nonsense").has_value());
}

} // namespace
} // namespace stelvane
