// What the picture dialog shows of its element: the chosen picture in the preview panel
// with its appearance mode, the hover picture, a plain colour or a gradient, and the
// natural size of a chosen picture.
#pragma once

#include <cstdint>
#include <optional>
#include <QImage>
#include <QRect>
#include <string>

class QLabel;

namespace stelvane {

class Workspace;

// Shows the stored picture (path without drive) fitted into `target`; the picture as
// loaded, or nothing when it cannot be found or read (after the loader's message).
std::optional<QImage> PreviewPicture(Workspace& ws, const std::string& stored,
                                     const std::string& appearMode, QLabel& target);
void PreviewHoverPicture(Workspace& ws, const std::string& stored, QLabel& target);
// The picture's natural size; empty when it cannot be read.
QSize PictureNaturalSize(Workspace& ws, const std::string& stored);
// A plain colour (interface text 120) or a gradient (121) drawn into `box` of `target`.
void PreviewColours(Workspace& ws, const std::string& content, const std::string& gradientKind,
                    std::int32_t first, std::int32_t second, QRect box, QLabel& target);

} // namespace stelvane
