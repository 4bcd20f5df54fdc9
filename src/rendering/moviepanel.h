// What stands in for a Flash movie, which no player shows here: a panel naming the movie
// and its frame size, in the video dialog's preview and in the positioning editor.
#pragma once

#include "platform/movieheader.h"

#include <optional>
#include <QString>
#include <string>

namespace stelvane {

struct ProgramFolders;

class Workspace;

// The file name of the movie without its folder, and its frame size when it is known
// ("intro.swf" then "550 x 400" on a second line).
QString MoviePanelText(const std::string& path, const std::optional<MovieFrameSize>& size);
// The panel's text for a movie stored in an element, its size read from the file found
// under the media roots; the name alone when the file is missing or its header damaged.
QString StoredMoviePanelText(ProgramFolders& folders, const std::string& stored);

} // namespace stelvane
