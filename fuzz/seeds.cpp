// Writes the seed corpus of every fuzz target into the folder given as its argument, one
// folder per reader, with the project's own writers: a saved project and its files, the
// shipped settings and language files, records, texts and pages the program writes.
#include "fuzzsupport.h"
#include "workspace/workspace.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/mediafiles.h"
#include "workspace/storage/archive.h"
#include "workspace/document/effecttable.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/document/textformats.h"

#include <cstdio>
#include <filesystem>
#include <map>

using namespace stelvane;
using namespace stelvane::fuzz;

namespace {

// Reads the source tree and not the run's program folder, where a Session or SaveProgramSettings
// may have rewritten the same file.
std::string shipped(const std::string& relative) {
    return readWholeFile(
        toWindowsPath(std::filesystem::path(STELVANE_SOURCE_DIR) / "resources" / relative));
}

template <typename Record> std::string bytesOf(const Record& r) {
    // Kept in a variable so that both iterators come from the same encoded record; building from a
    // range also keeps zero bytes.
    const auto b = r.encode();
    return std::string(b.begin(), b.end());
}

// A page of every kind of row the generator writes, with effects and actions taken from
// the interface texts as the element dialogs store them.
std::vector<ElementRecord> richPage(const Workspace& ws) {
    ElementRecord background = element(3, 1, "\\pics\\bg.jpg");
    ElementRecord picture = element(4, 1, "\\pics\\a.jpg");
    picture.Effect = EffectText(ws.language, Effect::WipeUp);
    picture.ActionKind = ws.language.text(Text(281));
    picture.ActionParam1 = "2";
    ElementRecord moving = element(5, 2, "\\pics\\b.gif");
    moving.Effect = EffectText(ws.language, Effect::FlyInFromRight);
    moving.Wait = 2.0;
    ElementRecord marker = element(4, 3, ws.language.text(Text(122)));
    ElementRecord longText = element(61, 2, "\\docs\\a.txt");
    longText.HoverAction = 1;
    ElementRecord page = element(61, 3, "http://example.org/");
    ElementRecord variables = element(62, 2, ws.language.text(Text::VariablesElement));
    variables.HoverPicture = "1;1;1;0;0;0;0;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;";
    variables.ActionKind = ws.language.text(Text(283));
    variables.ActionParam1 = "2";
    variables.ActionParam2 = "1";
    // main picks the picture by index 1 and the moving element by index 2, so these two must keep
    // their places.
    return {background,
            picture,
            moving,
            element(1, 1, "\\snd\\s.wav"),
            element(30, 2, "Hello"),
            marker,
            longText,
            page,
            variables,
            element(62, 50, "vars")};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Qt holds on to argc and argv for the life of the application object, which main's own
    // variables satisfy.
    initialise(&argc, &argv);
    const std::filesystem::path out = argv[1];
    // Reader folder, then file name, then bytes. Everything is gathered here first and written out
    // at the end.
    std::map<std::string, std::map<std::string, std::string>> seeds;

    // Called before the Session below is made, because its first call clears the program folder.
    const ProjectParts& sample = sampleProject();
    seeds["archive"]["sample.KTB"] = sample.archive;
    seeds["archive"]["empty.KTB"] = "";
    seeds["projectfile"]["sample.KTV"] = sample.table;
    seeds["projectsettings"]["sample.ini"] = sample.settings;
    seeds["keywords"]["sample.KTG"] = sample.keywords;
    // The same order as the project target splits its four parts: table, settings, archive,
    // keywords.
    seeds["project"]["sample"] =
        joinParts({sample.table, sample.settings, sample.archive, sample.keywords});
    // The project file is itself a page table, so its bytes serve both readers.
    seeds["pagetable"]["sample.TAE"] = sample.table;

    {
        Session s;
        Workspace& ws = s.ws;
        OpenProject(ws, writeProject(s, "sample", sample));
        // The page numbers writeSampleProject gives its two pages.
        for (int page : {2, 4}) {
            const std::string name = "page" + std::to_string(page);
            // An open writes the play files only; a page's action file is a copy of its play
            // file until the page is edited.
            const std::string play = readWholeFile(ws.folders.playFilePath(page));
            // Action file first, then play file, as the page files target splits them. Only the
            // first copy carries a length in front.
            seeds["pagefiles"][name] = joinParts({play, play});
            // No length here: the generator target takes its whole input as the play file.
            seeds["generator"][name + ".JOU"] = play;
        }
        // Comes after sample.ini was stored above, so the corpus holds the settings both with and
        // without this password.
        SetFtpPassword(ws.settings, "secret");
        SaveProjectSettings(ws);
        seeds["projectsettings"]["sealed-password.ini"] = readWholeFile(ProjectSettingsPath(ws.folders));
        AddRecentProject(ws.settings, "C:\\p\\site.KTV");
        SaveProgramSettings(ws);
        seeds["programsettings"]["recent.ini"] = readWholeFile(programSettingsPath(ws.folders));

        // Page 5 is not in the sample's page table; its play file path only serves as a place to
        // write the records and read them back.
        writeElements(ws.folders.playFilePath(5), richPage(ws));
        seeds["generator"]["rich.JOU"] = readWholeFile(ws.folders.playFilePath(5));
        seeds["records"]["element"] = bytesOf(richPage(ws)[1]);
        seeds["records"]["packed"] = bytesOf(PackedElementRecord{richPage(ws)[2], 5});
        // The second record-sized slice of the table, from Size up to twice Size. substr throws if
        // the table is shorter than one record.
        seeds["records"]["page"] = sample.table.substr(PageRecord::Size, PageRecord::Size);
        seeds["records"]["keyword"] = bytesOf(KeywordRecord{"alpha", "2", "1"});
    }
    seeds["programsettings"]["shipped.ini"] = shipped("korrindale.ini");
    seeds["langfile"]["FRENCH.asc"] = shipped("lang/FRENCH.asc");
    seeds["langfile"]["ENGLISH.asc"] = shipped("lang/ENGLISH.asc");
    // One line each for a plain word, a space, quotes, an empty string and a comma, the cases
    // where separators and quoting matter.
    seeds["textformats"]["lines"] = writeCommaText({"one", "two words", "a \"quote\"", "", "x,y"});
    seeds["textformats"]["colour"] = ColourToText(rgb(1, 2, 3));
    seeds["textformats"]["named-colour"] = ColourToText(rgb(255, 255, 255));
    seeds["textformats"]["decimal"] = "12,5";
    seeds["textformats"]["variables"] =
        "1;1;1;0;0;0;0;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;";
    // Mixes a plain name, a path with a space in it and an empty line, with CR LF line ends.
    seeds["ftpreply"]["listing"] = "index.html\r\nimages\r\nwww/page 1.html\n\r\n";
    seeds["ftpreply"]["reply"] = "550 Can't create directory: Permission denied\r\n";
    seeds["ftpreply"]["host"] = "[::1]:2121";
    seeds["mediapaths"]["plain"] = "sun.jpg";
    // The media target appends this straight after "media\a\b\c", giving
    // "media\a\b\cd\../../../sun.jpg". With both slashes as separators, the three steps up lead
    // from cd to b, a and then media, so it names "media\sun.jpg".
    seeds["mediapaths"]["up-the-tree"] = "d\\../../../sun.jpg";
    // Single bytes above 0x7F, not UTF-8. The escape ends at the t because that is no hexadecimal
    // digit, as it does at the u of the path below.
    seeds["codepage"]["accented"] = "Ma page \xE9t\xE9 (1).htm";
    // The cleaner's own output, so the reader also starts from a name that has already been
    // through it.
    seeds["codepage"]["clean"] = CleanPageFileName("index", 1).name;
    seeds["codepage"]["path"] = "C:\\pics\\\x80uro.JPG";
    seeds["movieheader"]["plain.swf"] = testing::FlashMovie({0, 11000, 0, 8000}, false);
    // A bound below zero makes the header carry a signed value, which the plain movie above does
    // not.
    seeds["movieheader"]["compressed.swf"] = testing::FlashMovie({-400, 12800, 0, 9600}, true);
    seeds["movieheader"]["lzma.swf"] = testing::LzmaFlashMovie({0, 6400, 0, 4800});

    for (const auto& [reader, files] : seeds) {
        // Folders that already exist are accepted, so a second run into the same place works. The
        // page 2 seed, for example, ends up as pagefiles/page2 under the given folder.
        std::filesystem::create_directories(out / reader);
        for (const auto& [name, bytes] : files)
            writeWholeFile(toWindowsPath(out / reader / name), bytes);
    }
    return 0;
}
