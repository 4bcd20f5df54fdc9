// Picture files into image controls: JPEG, BMP, ICO, WMF, EMF and GIF by their
// extension, anything else by Qt's own readers (PNG among them). The load returns the
// picture's natural size, which the callers place and fit the picture with; an error is
// reported to the user and never reaches the caller.
#pragma once

#include "rendering/picturebox.h"

#include <optional>
#include <QSize>
#include <string>

namespace stelvane {

class Workspace;

// Loads the picture file at `path` (Windows form) into `target`:
// - JPEG, ICO, WMF, EMF and GIF are drawn stretched over the whole control, at its size;
// - BMP and the other kinds become the control's picture at their own size.
// A GIF shows its first frame composed at its offset with its transparent colour; with
// `frameCheck` every frame is composed in turn first, and one that cannot be read is
// reported ("Problems during gifs loading.").
// Returns the picture's natural size when it loaded. On an error the user is told
// (interface text 42 for an unknown kind, "Error 6: " with texts 43 and 45 for a file that
// cannot be read), the control keeps what it held and nothing is returned: a caller that
// sizes an element from the picture keeps its own size then.
std::optional<QSize> LoadPictureFile(Workspace& ws, PictureBox& target, const std::string& path, bool frameCheck);

// While one is alive, LoadPictureFile decodes each raster picture file (JPEG, BMP, ICO,
// GIF and Qt's kinds) once and draws it again from what it kept: a storyboard build, which
// draws the same pictures for many elements, holds one. Scopes nest; what was kept is
// dropped when the outermost ends. Files changed meanwhile are not read again.
class DecodedPicturesScope {
public:
    DecodedPicturesScope();
    ~DecodedPicturesScope();
    DecodedPicturesScope(const DecodedPicturesScope&) = delete;
    DecodedPicturesScope& operator=(const DecodedPicturesScope&) = delete;
};

} // namespace stelvane
