// The project file association in its freedesktop form, under $XDG_DATA_HOME:
//   mime/packages/ktv.xml              the type of *.KTV files (it stands for the ".KTV" key)
//   applications/ktv_auto_file.desktop the entry that opens them; its Exec line is the
//                                      open command shared by the maker's programs
//   mimeapps.list                      the entry made the default for the type
// An installed program has the same type and its menu entry from its package, under
// <prefix>/share; it registers nothing of its own.
// The rules of which existing command is replaced apply to the Exec line: a command of
// one of the maker's programs is taken over, the sibling player's command in our own
// folder and any other program's command are kept.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace stelvane {

inline constexpr const char* kProjectMimeType = "application/x-ktv-auto-file";
inline constexpr const char* kProjectDesktopEntry = "ktv_auto_file.desktop";
inline constexpr const char* kPackagedDesktopEntry = "org.stelvane.Stelvane.desktop";
inline constexpr const char* kPackagedMimePackage = "org.stelvane.Stelvane.xml";
// The program's windows name the package's entry: their application id (the entry's file
// name without ".desktop") and their class (WM_CLASS), which the entry's StartupWMClass
// repeats.
inline constexpr const char* kDesktopFileName = "org.stelvane.Stelvane";
inline constexpr const char* kApplicationClass = "Stelvane";

enum class AssociationOutcome {
    Created,   // no association existed: type, entry and default made
    Replaced,  // the entry named one of the maker's programs: now ours
    Kept,      // ours already, the sibling player's, or another program's
    Abandoned, // the type exists without its entry, or a file could not be written
};

// The package installed the desktop entry and the type beside `installedResources`
// (<prefix>/share/stelvane): the association is the package's.
bool packagedAssociationInstalled(const std::filesystem::path& installedResources);

// $XDG_DATA_HOME, or ~/.local/share when it is not set to an absolute path.
std::filesystem::path xdgDataHome();

// The Exec value that opens a project with the program `executable` in `folder`; the
// program path is quoted when it holds a blank or another reserved character.
std::string desktopOpenCommand(const std::filesystem::path& folder, const std::string& executable);

// Creates or repairs the association for the program "stelvane" in `programFolder`.
// `refreshMimeDatabase` is called with the mime folder after the type was created, so the
// desktop picks it up (by default it starts update-mime-database without waiting).
AssociationOutcome registerProjectFileAssociation(
    const std::filesystem::path& programFolder, const std::filesystem::path& dataHome,
    const std::function<void(const std::filesystem::path&)>& refreshMimeDatabase = {});

} // namespace stelvane
