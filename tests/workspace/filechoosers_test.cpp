/*
 * Checks what a file chooser is asked to show, its filter and the path it opens on, without
 * opening one. The scripted prompts stand in for the user: a test queues the path to be picked,
 * calls ChooseFileOfKind, then looks at what the next ChooserRequest says. The workspace keeps the
 * last folder of each kind between calls, so the order of the steps inside a test matters.
 */
#include "workspace/storage/filechoosers.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

TEST(FileChoosers, EachKindHasANamedFilterOfWhatTheProgramReadsInBothCases) {
    WorkspaceFixture f("ENGLISH");
    // A filter alternates names and patterns, split by bars, with the patterns of one entry split
    // by semicolons. Each extension stands in lower and upper case, so BALL.PNG matches as well as
    // ball.png.
    const std::pair<ChooserKind, std::string> kinds[] = {
        {ChooserKind::Picture, "Pictures|*.bmp;*.BMP;*.jpg;*.JPG;*.jpeg;*.JPEG;*.png;*.PNG;*.gif;*.GIF;"
                               "*.giff;*.GIFF;*.ico;*.ICO;*.emf;*.EMF;*.wmf;*.WMF|All files|*"},
        {ChooserKind::Sound, "Sounds|*.wav;*.WAV;*.mp3;*.MP3;*.ogg;*.OGG;*.oga;*.OGA;*.opus;*.OPUS;*.flac;*.FLAC;"
                             "*.mid;*.MID;*.aif;*.AIF;*.aiff;*.AIFF;*.au;*.AU|All files|*"},
        {ChooserKind::Video, "Videos|*.avi;*.AVI;*.mov;*.MOV;*.mp4;*.MP4;*.m4v;*.M4V;*.webm;*.WEBM;*.ogv;*.OGV;"
                             "*.ogg;*.OGG;*.mpg;*.MPG;*.mpeg;*.MPEG;*.m2v;*.M2V;*.swf;*.SWF|All files|*"},
        {ChooserKind::Text, "Texts|*.txt;*.TXT;*.rtf;*.RTF;*.htm;*.HTM;*.html;*.HTML|All files|*"},
    };
    for (const auto& [kind, filter] : kinds) EXPECT_EQ(ChooserRequest(f.ws, kind).filter, filter);
    WorkspaceFixture french("FRENCH");
    EXPECT_EQ(ChooserRequest(french.ws, ChooserKind::Sound).filter.substr(0, 5), "Sons|");
    // Unlike the media filters, this one has no entry for all files.
    EXPECT_EQ(ProjectFileFilter(f.ws.language), "Stelvane projects|*.KTV;*.ktv");
    EXPECT_EQ(ProjectFileFilter(french.ws.language), "Projets Stelvane|*.KTV;*.ktv");
}

TEST(FileChoosers, OpenInTheKindsLastFolderElseTheProjectsElseTheHome) {
    WorkspaceFixture f;
    const std::string home = toWindowsPath(std::filesystem::path(std::getenv("HOME")));
    // An untitled project lives in the program folder: the chooser starts at home.
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Picture).initialPath, home);
    EXPECT_NE(ChooserRequest(f.ws, ChooserKind::Picture).initialPath, f.ws.folders.ProgramFolder);

    // Both are set to make the project a titled one, whose folder then takes the place of the home
    // folder.
    f.ws.project.FileName = "C:\\work\\tour\\visite.KTV";
    f.ws.project.Folder = "C:\\work\\tour";
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Picture).initialPath, "C:\\work\\tour");

    f.prompts.expectPath(PromptKind::OpenFile, "C:\\media\\pictures\\ball.png");
    EXPECT_EQ(ChooseFileOfKind(f.ws, ChooserKind::Picture), "C:\\media\\pictures\\ball.png");
    // Only the folder of the picked file is remembered, not the file itself.
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Picture).initialPath, "C:\\media\\pictures");
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Sound).initialPath, "C:\\work\\tour") << "each kind its own";

    // A cancelled choice keeps the folder.
    f.prompts.expectPath(PromptKind::OpenFile, "");
    // The empty path queued above comes back as no value, not as an empty string.
    EXPECT_FALSE(ChooseFileOfKind(f.ws, ChooserKind::Picture).has_value());
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Picture).initialPath, "C:\\media\\pictures");
}

// An element dialog's chooser opens on the file the dialog holds (stored with or without its
// drive), in its folder when the file is gone, else where the kind's chooser was last.
TEST(FileChoosers, OpenOnTheFileTheDialogHoldsElseInItsFolderElseTheKindsLast) {
    WorkspaceFixture f;
    const std::string held = f.program.path("media\\ball.png");
    createFolders(f.program.path("media"));
    f.program.writeFile("media\\ball.png", "png");
    f.prompts.expectPath(PromptKind::OpenFile, "C:\\media\\pictures\\last.png");
    // Called only to leave C:\media\pictures as the last picture folder; the picked path is not
    // needed.
    ChooseFileOfKind(f.ws, ChooserKind::Picture);
    // Cutting the first two characters takes off the drive, so C:\x becomes \x. In turn: a file
    // that exists, without and with its drive; a missing file whose folder exists; a missing file
    // in a missing folder; and no file at all. The last two fall back to the folder remembered
    // above.
    const struct {
        std::string current;
        std::string opensAt;
    } cases[] = {
        {held.substr(2), held},
        {held, held},
        {f.program.path("media\\gone.png").substr(2), f.program.path("media")},
        {f.program.path("nowhere\\gone.png").substr(2), "C:\\media\\pictures"},
        {"", "C:\\media\\pictures"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Picture, {}, c.current).initialPath, c.opensAt) << c.current;
    // No sound has been chosen in this test, yet the held file still decides where the chooser
    // opens.
    EXPECT_EQ(ChooserRequest(f.ws, ChooserKind::Sound, {}, held.substr(2)).initialPath, held)
        << "whatever the kind's last folder";
}

} // namespace
} // namespace stelvane::testing
