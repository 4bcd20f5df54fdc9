// The open project's state: the editor state every part of the program reads and writes,
// the open page files with their record buffers and cursors, the settings lines, the
// language texts, the rebuild list, the element clipboard and the custom colours. The
// main window owns one from start-up to shutdown and passes it by reference; a test builds
// a fresh one on a temporary program folder.
#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/projectlock.h"
#include "platform/recordfile.h"
#include "workspace/elementgrid.h"
#include "workspace/missingfiles.h"
#include "workspace/records.h"
#include "workspace/rowpositions.h"
#include "workspace/texts.h"

namespace stelvane {

class Prompts;
struct LivePageTable;

// A list of text lines, as the settings files and the hidden lists of the main window
// keep them.
using TextList = std::vector<std::string>;

// The page choice box of the main window, as data: a live page's number, two blanks and
// its title per item, and the selected item (-1 for none).
struct PageChoices {
    std::vector<std::string> items;
    int selected = -1;
};

class Workspace {
public:
    Workspace(std::string programFolder, Prompts& prompts);

    Prompts& prompts;

    // Folders and work files. The work folder `base` is where the open project lives.
    std::string ProgramFolder;
    std::string workFolder() const { return ProgramFolder + "\\base"; }
    std::string workFile(const std::string& name) const { return workFolder() + "\\" + name; }
    std::string actionFilePath(int page) const { return workFile(std::to_string(page) + ".ACT"); }
    std::string playFilePath(int page) const { return workFile(std::to_string(page) + ".JOU"); }
    std::string pageTablePath() const { return workFile("PAGES.TAE"); }
    std::string keywordListPath() const { return workFile("MOTS.KTG"); }

    // An interface text: the part of its line of the language file after the first
    // comma, Windows-1252 (fromCp1252 where a control shows it). Every read of an
    // interface text goes through here.
    std::string text(Text t) const;

    // Media roots.
    std::string CurrentMediaRoot;
    std::string CdDriveRoot;
    std::array<std::string, 4> DriveRoots;

    // Editor state.
    int PageWidth = 640;
    int PageHeight = 480;
    bool ProjectModified = false;
    int LastRunMode = -1;
    std::string LanguageName = "FRENCH";
    std::string EditionName;
    std::string CellLabel = "0";
    bool EditExisting = false;
    std::string ProjectFileName;
    std::string ProjectStem;
    std::string ProjectFolder;
    // The folder each kind of file chooser last chose in (filechoosers), for this session.
    std::map<int, std::string> ChooserFolders;
    // The files not found while a MissingFilesReport lives (missingfiles), with the
    // elements that name them; the reports running.
    struct MissingFilesState {
        int depth = 0;
        std::vector<MissingFile> files;
    } MissingFiles;
    // The folder the last slideshow was built from, for this session.
    std::string SlideshowFolder;
    // The archive of the open project when its unpacking failed: the work folder holds only
    // part of the project, and a save over that archive asks first.
    std::string IncompleteArchive;
    // The lock of the open project's file, held from its open (or Save As) until another
    // project is opened or started, or the program ends.
    ProjectLock ProjectFileLock;
    int CurrentPage = 0;
    bool ModifyPageMode = false;
    int CurrentRow = 1;
    int CurrentColumn = 1;
    bool ProjectLoaded = false;
    int GridMode = 1; // 1 grid shown, 0 storyboard shown
    bool ShowToAllButtons = false;
    bool IntroShown = false;
    bool UndoEnabled = false; // the Edit menu's Undo command
    bool PendingBackgroundResize = false; // a page size change still to reach the backgrounds

    // Positioning state and the page chooser's answer.
    int PositionedRecordNo = -1;
    int PositionedRow = 0;
    int PositionedColumn = 0;
    bool PositionsChanged = false;
    int PickedPageNumber = 0;

    // Shared font and working colours of the element dialogs.
    QFont CurrentFont;
    std::int32_t DialogColour1 = rgb(245, 186, 71);
    std::int32_t DialogColour2 = rgb(240, 243, 177);
    std::int32_t DialogColour3 = rgb(91, 169, 95);

    // The element pictures' shared results: the natural size of the last picture that
    // loaded, and the colour the positioning editor's drag image treats as transparent
    // (kNoColour: none). A load that fails leaves the natural size as it was; callers learn
    // of the failure from the load's result and keep their own size then.
    int PictureNaturalWidth = 0;
    int PictureNaturalHeight = 0;
    std::int32_t SpriteMaskColour = kNoColour;

    // Skin pictures loaded at start-up: the dialogs' tiled background and the grid cells.
    QImage BackgroundTexture;
    QImage CellEmpty;   // cell_vide.jpg: element cell of a column without elements
    QImage CellUsed;    // cell_select.jpg: element cell of a column with elements
    QImage CellColumn;  // cell_colonne.jpg: step number cell
    QImage CellCorner;  // ligne_texture.jpg: the corner cell

    // The hidden text lists of the main window.
    TextList ProgramSettingsLines; // korrindale.ini, line by line
    TextList ProjectSettingsLines; // the open project's $inip.ini, line by line
    TextList LanguageTexts;  // the interface texts of the language file
    // Every language file of the lang folder, line by line: a stored choice is recognised
    // in any of them (workspace/storedchoice).
    std::vector<TextList> ShippedLanguageTexts;
    TextList RebuildList;    // page numbers whose generated pages are out of date
    TextList ClipboardLines; // the element clipboard
    TextList CustomColours;  // the colour dialog's custom colours

    // The element clipboard beside ClipboardLines: the page it was filled from, whether a cut
    // (or a column insert or removal) filled it, the enabled state of the paste commands
    // (Paste, Paste special and the toolbar's paste button), and the paste-special switch
    // with its three options.
    int ClipboardPage = 0;
    bool ClipboardCut = false;
    bool PasteEnabled = false;
    bool PasteSpecial = false;
    std::array<bool, 3> PasteSpecialOptions{};
    // The elements the clipboard's lines name, as the copy or cut that filled it found them
    // on the page, kept with the state of the cut file it left so that a paste need not
    // read that file again: a paste takes them from here only while the cut file is in
    // that state and the lines are the same, and reads the file otherwise.
    struct KeptClipboard {
        std::string cutFile;
        std::optional<FileVersion> version;
        std::vector<long> numbers; // the record number of each line, -1 for none
        std::vector<std::optional<ElementRecord>> elements; // one per line
    } ClipboardSource;

    ElementGrid Grid; // the current page's cell labels, drawn by the grid view
    PageChoices PageChoiceList; // the pages the main window's page box offers
    RowPositions Rows;

    // The open record files with their shared buffers and current record numbers:
    // ActionFile (its record buffer and record number), PlayFile, PageTable, Keywords.
    RecordStore<ElementRecord> ActionFile;
    RecordStore<ElementRecord> PlayFile;
    RecordStore<PageRecord> PageTable;
    RecordStore<KeywordRecord> Keywords;
    // PageTable's live pages as last read (pagetable: ReadLivePageTable).
    std::shared_ptr<const LivePageTable> LivePageTableCache;

    // Set by the main window: closes it through its normal closing path (after a write
    // error on a page file).
    std::function<void()> closeMainWindow;
};

// Disappear markers and the plain and gradient picture contents.
bool IsDisappearMarker(const Workspace& ws, const std::string& content);
// The disappear marker of an element with a box: interface text 122, or 123 on the
// background row (a sound's marker, 124, has no box).
bool IsBoxMarker(const Workspace& ws, const std::string& content);

} // namespace stelvane
