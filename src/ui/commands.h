// The main window's commands, each described once: its id, its action's name and text,
// its menu and place there, its key, its toolbar button (picture, place and hint), its
// handler and the rule its enabled state follows. The menus, the toolbar, the captions,
// the keys and the product look all read these rows; code names a command by its id, so a
// command that does not exist does not build.
#pragma once

#include "workspace/services/texts.h"

#include <QKeySequence>

#include <optional>
#include <span>
#include <vector>

namespace stelvane {

class MainWindow;

// One per command, in the order of the rows: menu by menu, each menu's items top down.
enum class CommandId {
    New, Open, Save, SaveAs, ProjectSettings, ProgramSettings, ProjectFiles, Print, Publish,
    RecentProject1, RecentProject2, RecentProject3, RecentProject4, RecentProject5, Quit,
    Undo, Cut, Copy, Paste, PasteFields, Delete, SelectAll, SelectColumn, SelectRow,
    InsertColumn, ClearColumn, RemoveColumn, ClearRow,
    NewPage, EditPage, DeletePage, CopyPage, PastePage, KeywordList,
    Play, Preview, Run, Position, ShowGrid, ShowStoryboard, Slideshow,
    ImageEditor, Scanner, SoundRecorder, VideoViewer, VideoEditor, TextEditor,
    HelpContents, Tutorial, Questions, GeneralInformation, History, ResellerInformation, PadFile, Website, About,
    OpenElement, OpenMedia, // the grid's context menu; OpenMedia stays the last id
};

// The menus in the menu bar's order; the grid's context menu, not in the bar, stays last.
enum class CommandMenu { File, Edit, Page, Project, Tools, Help, Grid };

struct MenuRow {
    CommandMenu menu;
    const char* name;         // the menu's object name
    std::optional<Text> title; // none for the context menu
};
// Every menu, in the order of CommandMenu.
std::span<const MenuRow> Menus();

// What a command's enabled state follows; the window sets it when that changes.
enum class EnabledRule {
    Always,
    Pasteable, // the clipboard holds cells to paste: the item and the button
    Undoable,  // the last edit can be undone
    // The button, while the grid is in front (the storyboard has no selection to work on);
    // the item stays, under the Edit menu that goes grey as a whole.
    GridInFront,
    CellNamesFile, // the grid's selected cell holds an element that names a file
};

// A command's toolbar button; a command without one has no name.
struct ToolbarButton {
    const char* name = nullptr; // the button's object name
    const char* picture = nullptr; // its glyph strip in the boutons folder
    int left = 0;
    int width = 0;
    Text hint{};
};

struct CommandRow {
    CommandId id;
    const char* name; // the action's object name
    Text text;        // its menu item's text
    CommandMenu menu;
    bool separatorBefore = false;
    QKeySequence::StandardKey key = QKeySequence::UnknownKey;
    ToolbarButton button = {};
    // What it does: the window's handler; none for a command this program has nothing for.
    void (*run)(MainWindow&) = nullptr;
    EnabledRule enabled = EnabledRule::Always;
    bool checkable = false;
    // False for a command with nothing to do here: its item and button are hidden.
    bool shown = true;
};

// Every command, in the order of CommandId.
std::span<const CommandRow> Commands();
const CommandRow& CommandRowOf(CommandId id);
// The commands with a toolbar button, left to right.
std::vector<const CommandRow*> ToolbarCommands();
// The File menu's recent project entry `number` (1 to 5).
CommandId RecentProjectCommand(int number);

} // namespace stelvane
