// A small player of Windows metafiles (WMF, with or without the placeable header, and EMF)
// over QPainter, for the pictures an element may name. It draws the records that carry
// shapes: pens and brushes (solid or none, stock objects of EMF), rectangles, ellipses,
// polygons, polylines, lines, the polygon fill mode, and the window origin and extent that
// place the logical picture. Text, bitmaps, clipping, regions and the other records are
// passed over, so a picture made of them shows only its shapes.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stelvane {

class MetafileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Metafile {
    bool enhanced = false;
    QSize naturalSize;   // pixels on a 96 dpi screen
    QRect logicalBounds; // the logical picture, until a record sets the window
    std::string bytes;
};

// Checks the header and takes the natural size: a placeable WMF from its bounding box and
// units per inch, a plain WMF from its first window extent, an EMF from its frame in
// hundredths of a millimetre. Throws MetafileError for anything else.
Metafile ReadMetafile(std::string bytes);

// Draws the records stretched over `target`. Records past a damaged one are not drawn.
void PlayMetafile(const Metafile& metafile, QPainter& painter, const QRectF& target);

// The picture drawn into a new image of `size`, where nothing is drawn left transparent.
QImage RenderMetafile(const Metafile& metafile, QSize size);

// Whether a file is a metafile by its name (".wmf" or ".emf", in either case).
bool IsMetafileName(std::string_view name);

} // namespace stelvane
