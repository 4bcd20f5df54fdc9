// How the positioning editor draws each kind of element into an image of its box, with
// the shared picture, text and caption drawings.
#include "platform/codepage.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"
#include "platform/paths.h"
#include "rendering/elementpictures.h"
#include "rendering/fontdisplay.h"
#include "rendering/longtext.h"
#include "rendering/moviepanel.h"
#include "rendering/pagecomposition.h"
#include "rendering/pictureloading.h"
#include "rendering/textrendering.h"
#include "workspace/services/missingfiles.h"
#include "workspace/document/textformats.h"
#include "workspace/workspace.h"
#include "workspace/document/kindfields.h"

#include <cmath>
#include <cstdio>
#include <QComboBox>
#include <QPainter>
#include <QTextEdit>

namespace stelvane {
namespace {

// The element as a message about its file names it.
std::string placeOf(const Workspace& ws, const ElementRecord& r) {
    return ElementPlace(ws.language, ws.editor.CurrentPage, r.Row, r.Column);
}

const std::int32_t kWhite = rgb(255, 255, 255);

PictureBox boxOf(const ElementRecord& r) {
    PictureBox box;
    box.geometry = QRect(0, 0, std::max(1, r.Width), std::max(1, r.Height));
    return box;
}

// The control's picture with `key` see-through.
QImage keyed(PictureBox& box, std::int32_t key) {
    box.transparent = true;
    box.transparentColour = ToQColor(key).rgb() & 0xFFFFFF;
    return ShownPicture(box);
}

// An element stored with the appearance mode of the bottom-left pixel keeps the colour it
// was given ("#RRGGBB") in place of the mode's name; that colour is the transparent one,
// as on the generated page.
std::optional<QRgb> storedKeyColour(const std::string& mode) {
    unsigned red = 0, green = 0, blue = 0;
    char end = 0;
    if (mode.size() != 7 || mode.front() != '#' ||
        std::sscanf(mode.c_str() + 1, "%2x%2x%2x%c", &red, &green, &blue, &end) != 3)
        return std::nullopt;
    return qRgb(int(red), int(green), int(blue));
}

std::string modeName(const InterfaceLanguage& language, const std::string& mode) {
    return storedKeyColour(mode) ? AppearanceModeText(language, AppearanceMode::CornerColourTransparent) : mode;
}

void applyTransparency(const InterfaceLanguage& language, PictureBox& box, const std::string& mode) {
    ApplyTransparencyMode(language, box, modeName(language, mode));
    if (const auto colour = storedKeyColour(mode)) box.transparentColour = *colour;
}

bool isColourContent(const InterfaceLanguage& language, const std::string& content) {
    const ContentChoice choice = ContentChoiceOf(language, content);
    return choice == ContentChoice::PlainColour || choice == ContentChoice::Gradient;
}

// A fitted caption on white, white see-through: the placeholder of the kinds without a
// picture.
QImage caption(Workspace& ws, const ElementRecord& r, const std::string& text) {
    PictureBox box = boxOf(r);
    box.picture = BlankPicture(box);
    DrawFittedCaption(ws, text, box, box.height(), box.width());
    return keyed(box, kWhite);
}

// The picture stretched over `size`: its box's own size for the editor, the box's size on
// a reduced canvas for the storyboard, where the file's picture is reduced to it straight
// (its see-through colour taken first, at full size) rather than stretched over the whole
// box and reduced afterwards.
QImage picture(Workspace& ws, const ElementRecord& r, QSize size) {
    PictureBox box;
    box.geometry = QRect(QPoint(0, 0), size.expandedTo(QSize(1, 1)));
    box.stretch = true;
    // Only a picture's content is a colour or a gradient: the fields that describe them are
    // read for no other kind.
    const PictureFields colours{r};
    if (!RenderElementPicture(ws, r.Content, box, placeOf(ws, r), false, modeName(ws.language, r.AppearMode),
                              colours.gradientKind(), colours.colour(), colours.gradientEnd())
             .found)
        return {};
    applyTransparency(ws.language, box, r.AppearMode);
    return ShownPicture(box, size != boxOf(r).geometry.size());
}

// The background drawn into `size`: its box's own size for the editor, the box's size on
// a reduced canvas for the storyboard, so that a thumbnail never pays for a page-size
// drawing it then throws most of away.
QImage background(Workspace& ws, const ElementRecord& r, QSize size) {
    PictureBox box;
    box.geometry = QRect(QPoint(0, 0), size.expandedTo(QSize(1, 1)));
    box.stretch = true;
    // A colour fills the box; a picture file is drawn below at its own size, so here it is
    // only found and loaded (which reports it and gives its natural size) into a box of no
    // size: a drawing stretched over the whole box would be thrown away.
    const bool colour = isColourContent(ws.language, r.Content);
    PictureBox probe;
    const PictureFields colours{r};
    const RenderedPicture drawn =
        RenderElementPicture(ws, r.Content, colour ? box : probe, placeOf(ws, r), false,
                             modeName(ws.language, r.AppearMode), colours.gradientKind(), colours.colour(),
                             colours.gradientEnd());
    if (!drawn.found) return {};
    if (colour) return ShownPicture(box);
    QImage image(box.geometry.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QSize natural = drawn.natural.value_or(QSize());
    const int w = natural.width(), h = natural.height();
    if (w <= 0 || h <= 0) return image;
    // The picture again at its own size, tiled from the page's corner, not the box's.
    PictureBox tile;
    tile.geometry = QRect(0, 0, w, h);
    tile.stretch = true;
    if (!LoadPictureFile(ws, tile, ws.folders.CurrentMediaRoot + r.Content, false)) return image;
    applyTransparency(ws.language, tile, r.AppearMode);
    const QImage shown = ShownPicture(tile);
    const PictureBox page = boxOf(r);
    QPainter painter(&image);
    if (image.size() == page.geometry.size()) {
        for (int i = 0; i <= page.width() / w; ++i)
            for (int j = 0; j <= page.height() / h; ++j)
                painter.drawImage(i * w - r.Left, j * h - r.Top, shown);
        return image;
    }
    // On a reduced box the tile is reduced once, smoothly, and laid through the painter's
    // scale: the tiles keep their page positions and the reduction costs one tile.
    const double sx = double(image.width()) / page.width(),
                 sy = double(image.height()) / page.height();
    const QImage reduced =
        shown.scaled(std::max(1, int(std::lround(w * sx))), std::max(1, int(std::lround(h * sy))),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(sx, sy);
    for (int i = 0; i <= page.width() / w; ++i)
        for (int j = 0; j <= page.height() / h; ++j)
            painter.drawImage(QRectF(i * w - r.Left, j * h - r.Top, w, h), reduced);
    return image;
}

// The centred part of the panorama, its picture drawn at its natural size.
QImage panorama(Workspace& ws, const ElementRecord& r) {
    PictureBox whole;
    const PanoramaFields panorama{r};
    whole.geometry = QRect(0, 0, ParseWholeNumber(panorama.naturalWidth()), ParseWholeNumber(panorama.naturalHeight()));
    whole.stretch = true;
    if (!RenderElementPicture(ws, r.Content, whole, placeOf(ws, r), false, "", "", kWhite, kWhite).found)
        return {};
    PictureBox box = boxOf(r);
    box.picture = BlankPicture(box);
    QPainter(&box.picture)
        .drawImage(-(whole.width() - box.width()) / 2, -(whole.height() - box.height()) / 2,
                   ShownPicture(whole));
    return ShownPicture(box);
}

QImage text(Workspace& ws, const ElementRecord& r) {
    PictureBox box = boxOf(r);
    const TextFields textElement{r};
    const std::int32_t key = RenderTextElement(ws, r.Content, textElement.font(), textElement.layout(), r.Width,
                                               box, textElement.shadowColour(), textElement.textColour());
    return keyed(box, key);
}

// A stand-in control drawn into the box, opaque.
QImage rendered(const ElementRecord& r, QWidget& control) {
    PictureBox box = boxOf(r);
    box.picture = BlankPicture(box);
    control.render(&box.picture);
    return ShownPicture(box);
}

QImage keywords(const InterfaceLanguage& language, const ElementRecord& r) {
    QComboBox combo;
    combo.addItem(fromCp1252(language.text(Text::KeywordsCaption)));
    combo.setCurrentIndex(0);
    const KeywordIndexFields keywordIndex{r};
    ApplyFontToCombo(language, combo, r.FontName, std::to_string(r.FontSize), keywordIndex.backgroundColour(),
                     keywordIndex.textColour(), r.FontStyle);
    // The combo box keeps its own height.
    combo.resize(std::max(1, r.Width), combo.sizeHint().height());
    PictureBox box = boxOf(r);
    box.picture = BlankPicture(box);
    combo.render(&box.picture);
    ReplaceColour(box, kWhite, keywordIndex.backgroundColour());
    return ShownPicture(box);
}

QImage longText(Workspace& ws, const ElementRecord& r) {
    QTextEdit edit;
    edit.resize(std::max(1, r.Width), std::max(1, r.Height));
    if (!LoadLongText(ws, edit, r.Content)) return {};
    // A plain text takes the element's font and colours; a rich text keeps its own.
    if (upperCase(extensionOf(r.Content)) == ".TXT")
        ApplyFontToRichEdit(ws.language, edit, r.FontName, std::to_string(r.FontSize), LongTextFields{r}.backgroundColour(),
                            LongTextFields{r}.textColour(), r.FontStyle);
    return rendered(r, edit);
}

} // namespace

QImage DrawBackgroundOnCanvas(Workspace& ws, const ElementRecord& r, QSize size) {
    return background(ws, r, size);
}

QImage DrawPictureOnCanvas(Workspace& ws, const ElementRecord& r, QSize size) {
    return picture(ws, r, size);
}

QImage DrawElementForEditor(Workspace& ws, const ElementRecord& r, const QImage&) {
    switch (r.kind()) {
    case ElementKind::Sound: return {};
    case ElementKind::Video:
        if (IsFlashMovie(r.Content)) return caption(ws, r, toCp1252(StoredMoviePanelText(ws.folders, r.Content)));
        return caption(ws, r, ws.language.text(Text::VideoElement));
    case ElementKind::Background: return background(ws, r, boxOf(r).geometry.size());
    case ElementKind::Panorama: return panorama(ws, r);
    case ElementKind::Picture:
    case ElementKind::Character:
    case ElementKind::Animation: return picture(ws, r, boxOf(r).geometry.size());
    case ElementKind::Text: return text(ws, r);
    case ElementKind::ClickZone: return caption(ws, r, r.Content);
    case ElementKind::KeywordIndex: return keywords(ws.language, r);
    case ElementKind::LongText: return longText(ws, r);
    case ElementKind::Variables:
        // A variables element shows only while it shows its input field.
        if (const std::string& program = VariablesFields{r}.program(); !program.empty() && program.front() == '1')
            return caption(ws, r, "Variables");
        return {};
    }
    return {};
}

} // namespace stelvane
