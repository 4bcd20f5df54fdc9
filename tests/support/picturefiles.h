// Picture files made by the tests: GIFs through giflib, CMYK JPEGs through libjpeg, and
// metafiles written record by record.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace stelvane::testing {

class TempProgramFolder;

// A 20 x 20 picture of one colour written into the program folder; its stored path (the
// path without its drive, as the element records keep it).
std::string WriteSolidPicture(const TempProgramFolder& program, const std::string& name, QColor colour);

struct GifFrameSpec {
    QRect place;                 // offset and size inside the logical screen
    std::vector<QColor> palette; // up to 256 colours
    std::vector<int> pixels;     // palette indexes, row by row
    int transparentIndex = -1;
};
std::string MakeGif(int width, int height, const std::vector<GifFrameSpec>& frames);
// A frame of one colour index.
GifFrameSpec UniformFrame(QRect place, std::vector<QColor> palette, int index,
                          int transparentIndex = -1);

// A JPEG whose every pixel has these ink values (0 none, 255 full), with the Adobe marker.
std::string MakeCmykJpeg(int width, int height, int c, int m, int y, int k);

// Metafiles of one filled rectangle over a white background of the whole picture:
// the WMF with its placeable header (`unitsPerInch` logical units an inch), the EMF with
// a frame of `width` x `height` pixels at 96 dpi.
std::string MakeWmf(int width, int height, int unitsPerInch, QRect rect, QColor fill);
std::string MakeEmf(int width, int height, QRect rect, QColor fill);

} // namespace stelvane::testing
