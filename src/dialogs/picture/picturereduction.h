// The copy of a chosen bitmap or JPEG picture reduced to the page, offered when the
// picture is larger than the page: its size, its name and the copy itself.
#pragma once

#include <optional>
#include <QSize>
#include <string>

namespace stelvane {

struct ProgramFolders;

class Workspace;

// The size that fits the page with the picture's proportions: the page's width when the
// picture is wider than the page's shape, else the page's height (divisions truncate).
QSize ReducedPictureSize(QSize natural, QSize page);

// Where the copy goes: beside the chosen file (its path without extension, "-", k and the
// extension), or in the program folder's "images" folder when the file is on a CD-ROM;
// k is the first number from 1 to 1000 whose file does not exist. Empty when all do.
std::string ReducedCopyPath(const ProgramFolders& folders, const std::string& chosen,
                            const std::string& extension);

// Offers the reduction of the chosen picture (full Windows path) of natural size
// `natural` when it is a bitmap or a JPEG larger than the page, and on Yes writes the
// copy (a JPEG at the encoder's default quality, or a 24-bit bitmap) and tells the user.
// Returns the copy's full path; nothing when no copy was made (not offered, declined,
// every name taken, or the copy could not be read or written: the user is told why).
std::optional<std::string> ReducePictureCopy(Workspace& ws, const std::string& chosen,
                                             QSize natural);

} // namespace stelvane
