// The text-like elements drawn into images: a text element's lines in one font, aligned
// in its box with an optional offset shadow, on a key colour that the caller makes
// transparent; the fitted caption that stands in for elements without a picture; the box
// measurement of a text element; and the per-pixel colour replacement. Fonts are given in
// points and drawn at 96 dots per inch without antialiasing, so that the key colour
// leaves no fringe and the pixels are the same on every screen.
#pragma once

#include "rendering/picturebox.h"

#include <cstdint>
#include <QFont>
#include <string>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// A font given the faces of a stored style name; a name that matches none is regular. The
// style name of a font's faces; faces no style name holds (three or four) are regular.
void ApplyFontStyleName(const InterfaceLanguage& language, QFont& font, const std::string& styleName);
std::string FontStyleName(const InterfaceLanguage& language, const QFont& font);

// The font as the element drawings use it: the name, the size in points at 96 dpi, the
// style by its name.
QFont ElementFont(const InterfaceLanguage& language, const std::string& name, int points,
                  const std::string& styleName);
// The same font at a pixel size for drawing and measuring (the point size of a workspace
// font, such as CurrentFont, becomes pixels at 96 dpi).
QFont DrawingFont(const QFont& font);

// The background a text is drawn on: white, unless the text or shadow colour is white;
// then grey (128, 128, 128), unless one of them is grey; then green (0, 128, 0).
std::int32_t TextKeyColour(std::int32_t textColour, std::int32_t shadowColour);

// Draws a text element into `target` (its whole control, filled first with the key
// colour): the lines of `linesList` stacked by their text height (the font size in points
// for an empty line), each aligned in `boxWidth` by the layout's alignment (text 145 left,
// 146 right, otherwise centred), with the shadow behind it when the layout's offsets are
// not both 0. The font list is [name, style, size] and the layout list [alignment,
// spacing, horizontal offset, vertical offset], each a comma text. A size or offset that
// is not a whole number throws ConversionError. Returns the key colour.
std::int32_t RenderTextElement(const Workspace& ws, const std::string& linesList,
                               const std::string& fontList, const std::string& layoutList,
                               int boxWidth, PictureBox& target, std::int32_t shadowColour,
                               std::int32_t textColour);

// One line of a text element at height y: x from the alignment, the shadow at the offsets
// (dx, dy) and the text so that both stay inside the box (a negative offset moves the text
// instead of the shadow).
void DrawTextElementLine(const InterfaceLanguage& language, const std::string& line, QImage& target,
                         const QFont& font, int dx, int dy, std::int32_t shadowColour,
                         std::int32_t textColour, const std::string& alignment, int boxWidth, int y,
                         int lineWidth);

// A line's width and text height in the font; an empty line measures 0 by 0.
QSize TextLineExtent(const QFont& font, const std::string& line);

// The box a text element needs: width, the widest line plus abs(dx); height, the lines'
// text heights (the font size in points for an empty line) plus abs(dy) once, as the
// drawing offsets the shadow once. The line spacing does not enter the box.
QSize TextElementExtent(const QFont& font, const std::vector<std::string>& lines, int dx, int dy);

// The placeholder of an element without a picture: the caption in the font of interface
// text 142, from 48 points down to 3 until it fits the box (4 pixels spare in width),
// centred, maroon with a yellow copy 2 pixels to its right. The background is the
// caller's. A target with no picture to draw on is reported (interface text 30).
void DrawFittedCaption(Workspace& ws, const std::string& caption, PictureBox& target, int boxHeight,
                       int boxWidth);

// Every pixel of the picture equal to `from` becomes `to`.
void ReplaceColour(PictureBox& image, std::int32_t from, std::int32_t to);

} // namespace stelvane
