/*
 * Turns the stored comma texts of a text element into pixels and measures the box they need.
 * RenderTextElement reads the font and layout lists, fills the box with the colour TextKeyColour
 * picks, then sends each line through TextLineExtent and DrawTextElementLine. TextElementExtent
 * measures with the same DrawingFont and TextLineExtent, so a change to how lines are stacked
 * belongs in both. DrawFittedCaption stands apart from that path and searches for a font size
 * itself. No state is kept between calls.
 */
#include "rendering/textrendering.h"
#include "workspace/document/elementchoices.h"

#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "workspace/services/prompts.h"
#include "workspace/document/records.h"
#include "workspace/document/textformats.h"
#include "workspace/workspace.h"

#include <cstdlib>
#include <QFontMetrics>
#include <QPainter>

namespace stelvane {

namespace {

int pixelsOf(int points) {
    // Adding 36, half of 72, before the integer division rounds to the nearest pixel: 11 points
    // give 1092 / 72 = 15, where plain division would give 14.
    return (points * 96 + 36) / 72;
} // MulDiv(points, 96, 72)

std::string item(const std::vector<std::string>& items, size_t i) {
    return i < items.size() ? items[i] : "";
}

void writeText(QImage& image, const QFont& font, QPoint topLeft, std::int32_t colour,
               const std::string& text) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    // drawText places the baseline, so the ascent is added to make topLeft the top of the text, as
    // the stacking of lines expects.
    painter.drawText(topLeft.x(), topLeft.y() + QFontMetrics(font).ascent(), fromCp1252Markup(text));
}

} // namespace

void ApplyFontStyleName(const InterfaceLanguage& language, QFont& font, const std::string& styleName) {
    const FontFaces faces = FacesOf(FontStyleOf(language, styleName));
    font.setBold(faces.bold);
    font.setItalic(faces.italic);
    font.setUnderline(faces.underline);
    font.setStrikeOut(faces.strikeOut);
}

std::string FontStyleName(const InterfaceLanguage& language, const QFont& font) {
    const FontStyle style = FontStyleWithFaces({font.bold(), font.italic(), font.underline(), font.strikeOut()});
    return FontStyleText(language, style == FontStyle::Unknown ? FontStyle::Regular : style);
}

QFont ElementFont(const InterfaceLanguage& language, const std::string& name, int points,
                  const std::string& styleName) {
    QFont font(fromCp1252(name));
    font.setPointSize(std::max(points, 1));
    ApplyFontStyleName(language, font, styleName);
    return font;
}

QFont DrawingFont(const QFont& font) {
    QFont drawing(font);
    // pointSize() is -1 for a font sized in pixels, whose size is then turned back into points.
    // That division drops fractions, so convert a font only once: 10 points give 13 pixels, which
    // would read back as 9 points and come out as 12 pixels.
    const int points = font.pointSize() > 0 ? font.pointSize() : font.pixelSize() * 72 / 96;
    drawing.setPixelSize(std::max(pixelsOf(points), 1));
    drawing.setStyleStrategy(QFont::NoAntialias);
    return drawing;
}

std::int32_t TextKeyColour(std::int32_t textColour, std::int32_t shadowColour) {
    const std::int32_t white = rgb(255, 255, 255), grey = rgb(128, 128, 128);
    // Two colours can take at most two of the three candidates, so one is left: white text with a
    // grey shadow gets green. The key must differ from both, or making it transparent would cut
    // holes in the writing.
    if (textColour != white && shadowColour != white) return white;
    if (textColour != grey && shadowColour != grey) return grey;
    return rgb(0, 128, 0);
}

QSize TextLineExtent(const QFont& font, const std::string& line) {
    if (line.empty()) return {0, 0};
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(fromCp1252Markup(line)), metrics.height()};
}

std::int32_t RenderTextElement(const Workspace& ws, const std::string& linesList,
                               const std::string& fontList, const std::string& layoutList,
                               int boxWidth, PictureBox& target, std::int32_t shadowColour,
                               std::int32_t textColour) {
    const std::vector<std::string> fontItems = readCommaText(fontList);
    // Parsed before the fill, so a size that throws leaves the target as it was. The offsets are
    // parsed after it, so one that throws leaves the target filled with the key colour.
    const int points = ParseWholeNumber(item(fontItems, 2));
    const QFont font = DrawingFont(ElementFont(ws.language, item(fontItems, 0), points, item(fontItems, 1)));
    const std::int32_t key = TextKeyColour(textColour, shadowColour);
    FillSolid(target, key);
    const std::vector<std::string> layout = readCommaText(layoutList);
    const int dx = ParseWholeNumber(item(layout, 2));
    const int dy = ParseWholeNumber(item(layout, 3));
    int y = 0;
    for (const std::string& line : readCommaText(linesList)) {
        const QSize extent = TextLineExtent(font, line);
        DrawTextElementLine(ws.language, line, target.picture, font, dx, dy, shadowColour, textColour,
                            item(layout, 0), boxWidth, y, extent.width());
        y += extent.height() != 0 ? extent.height() : points;
    }
    return key;
}

void DrawTextElementLine(const InterfaceLanguage& language, const std::string& line, QImage& target,
                         const QFont& font, int dx, int dy, std::int32_t shadowColour,
                         std::int32_t textColour, const std::string& alignment, int boxWidth, int y,
                         int lineWidth) {
    if (target.isNull() || line.empty()) return;
    int x = (boxWidth - lineWidth) / 2;
    // Justified lines are drawn centred, as an unknown alignment is.
    if (const TextAlignment side = TextAlignmentOf(language, alignment); side == TextAlignment::Left)
        x = 0;
    else if (side == TextAlignment::Right)
        x = boxWidth - lineWidth;
    if (dx == 0 && dy == 0) {
        writeText(target, font, {x, y}, textColour, line);
        return;
    }
    // For dx = -3 and dy = 2 the shadow lands at (x, y + 2) and the text at (x + 3, y).
    const QPoint shadow(x + std::max(dx, 0), y + std::max(dy, 0));
    const QPoint text(x + std::max(-dx, 0), y + std::max(-dy, 0));
    // The text is written over its shadow; drawn without antialiasing, that gives the same
    // pixels as laying a keyed copy of the text over the shadowed image.
    writeText(target, font, shadow, shadowColour, line);
    writeText(target, font, text, textColour, line);
}

QSize TextElementExtent(const QFont& font, const std::vector<std::string>& lines, int dx, int dy) {
    const QFont drawing = DrawingFont(font);
    int width = 0, height = 0;
    for (const std::string& line : lines) {
        const QSize extent = TextLineExtent(drawing, line);
        width = std::max(width, std::abs(dx) + extent.width());
        height += extent.height() != 0 ? extent.height() : font.pointSize();
    }
    return {width, height + std::abs(dy)};
}

void DrawFittedCaption(Workspace& ws, const std::string& caption, PictureBox& target, int boxHeight,
                       int boxWidth) {
    if (target.picture.isNull()) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::CaptionOutOfMemory));
        return;
    }
    QFont font(fromCp1252(ws.language.text(Text::InterfaceFont)));
    int points = 48;
    QSize extent;
    for (;;) {
        font.setPixelSize(pixelsOf(points));
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        extent = QSize(metrics.horizontalAdvance(fromCp1252(caption)), metrics.height());
        if (!((extent.width() + 4 > boxWidth || extent.height() > boxHeight) && points >= 4)) break;
        --points;
    }
    // With 4 pixels spare x is at least 2, which leaves room for the yellow copy: a caption 96
    // wide in a box of 100 starts at 2 and its copy runs from 4 to 100. A caption still too big at
    // 3 points starts at a negative place and is cut at the edges.
    const int x = (boxWidth - extent.width()) / 2, y = (boxHeight - extent.height()) / 2;
    writeText(target.picture, font, {x + 2, y}, rgb(255, 255, 0), caption);
    writeText(target.picture, font, {x, y}, rgb(128, 0, 0), caption);
}

void ReplaceColour(PictureBox& image, std::int32_t from, std::int32_t to) {
    QImage& picture = image.picture;
    if (picture.isNull()) return;
    // The loop below reads each pixel as one 32-bit QRgb, so other formats are converted first,
    // and the picture stays in the new format.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison and kept in the result, so see-through pixels of the
    // colour change too.
    const QRgb was = ToQColor(from).rgb() & 0xFFFFFF, now = ToQColor(to).rgb() & 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0xFFFFFF) == was) line[x] = (line[x] & 0xFF000000) | now;
    }
}

} // namespace stelvane
