// The project file association in its freedesktop form. The package installs it under
// <prefix>/share: the type of *.KTV files (mime/packages/org.stelvane.Stelvane.xml, which
// stands for the ".KTV" key) and the menu entry that opens them, whose Exec line is the open
// command. A copy run from its build folder registers nothing in the user's folders: what
// it left there would outlive it and stand before the package's entry. An installed copy
// takes away what an earlier copy registered under $XDG_DATA_HOME for one of the maker's
// programs:
//   mime/packages/ktv.xml              the type
//   applications/ktv_auto_file.desktop the entry, its Exec line the open command
//   mimeapps.list                      the entry made the type's default
// The rules of which command is the maker's apply to the Exec line: a command of one of the
// maker's programs goes, the sibling player's command in our own folder and any other
// program's command stay.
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
    None,    // no entry of the user's own: the package's serves
    Removed, // an earlier copy's entry for one of the maker's programs: gone with its type and default
    Kept,    // the sibling player's entry, another program's, or one without a command
};

// The package installed the desktop entry and the type beside `installedResources`
// (<prefix>/share/stelvane): the association is the package's.
bool packagedAssociationInstalled(const std::filesystem::path& installedResources);

// $XDG_DATA_HOME, or ~/.local/share when it is not set to an absolute path.
std::filesystem::path xdgDataHome();

// The Exec value that opens a project with the program `executable` in `folder`; the
// program path is quoted when it holds a blank or another reserved character.
std::string desktopOpenCommand(const std::filesystem::path& folder, const std::string& executable);

// Takes away the user-level association an earlier copy registered (see above), for the
// program installed in `programFolder`. `refreshMimeDatabase` is called with the mime
// folder once the type is gone, so the desktop forgets it (by default it starts
// update-mime-database without waiting).
AssociationOutcome releaseUserAssociation(
    const std::filesystem::path& programFolder, const std::filesystem::path& dataHome,
    const std::function<void(const std::filesystem::path&)>& refreshMimeDatabase = {});

} // namespace stelvane
