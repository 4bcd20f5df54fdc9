// Where the program lives, where the open project's work files are unpacked (the program
// folder's `base`) and the roots the media lookup tries.
#pragma once

#include <array>
#include <string>

namespace stelvane {

struct ProgramFolders {
    std::string ProgramFolder;
    std::string workFolder() const { return ProgramFolder + "\\base"; }
    std::string workFile(const std::string& name) const { return workFolder() + "\\" + name; }
    std::string actionFilePath(int page) const { return workFile(std::to_string(page) + ".ACT"); }
    std::string playFilePath(int page) const { return workFile(std::to_string(page) + ".JOU"); }
    std::string pageTablePath() const { return workFile("PAGES.TAE"); }
    std::string keywordListPath() const { return workFile("MOTS.KTG"); }

    // Media roots (workspace/storage/mediaroots).
    std::string CurrentMediaRoot;
    std::string CdDriveRoot;
    std::array<std::string, 4> DriveRoots;
};

} // namespace stelvane
