/*
 * Draws an element's stored content, which may be a colour, a gradient, a marker or a media file,
 * into a PictureBox. RenderElementPicture picks the drawing, and ApplyTransparencyMode then
 * settles the see-through colour; it has to come second because one mode samples a pixel of the
 * finished picture. PreviewPictureInPanel chains both with FittedPreviewRect on a copy of the
 * preview's box and hands the copy over only when there is something to show. PaintSwatch stands
 * apart and just colours a widget.
 */
#include "rendering/elementpictures.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include "platform/codepage.h"
#include "rendering/pictureloading.h"
#include "workspace/services/busycursor.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/services/missingfiles.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "rendering/storedpathedit.h"

#include <cmath>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace stelvane {

namespace {

// Pascal's Round: to the nearest integer, halves to even.
int round(double value) {
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void FillSolid(PictureBox& image, std::int32_t colour) {
    image.picture = BlankPicture(image);
    image.picture.fill(ToQColor(colour));
}

void DrawGradient(const InterfaceLanguage& language, PictureBox& image, std::int32_t first, std::int32_t second,
                  const std::string& gradientKind) {
    image.picture = BlankPicture(image);
    if (image.picture.isNull()) return;
    const QColor from = ToQColor(first), to = ToQColor(second);
    // i is the percentage of the way from first to second: red going from 0 to 255 is 128 at i =
    // 50, rounded from 127.5.
    const auto band = [&](int i) {
        return QColor(from.red() + round(i * (to.red() - from.red()) / 100.0),
                      from.green() + round(i * (to.green() - from.green()) / 100.0),
                      from.blue() + round(i * (to.blue() - from.blue()) / 100.0));
    };
    const int w = image.width(), h = image.height();
    QPainter painter(&image.picture);
    painter.setPen(Qt::NoPen);
    if (const GradientKind kind = GradientKindOf(language, gradientKind); kind != GradientKind::Unknown) {
        const bool across = kind == GradientKind::LeftToRight;
        const int length = across ? w : h;
        // A band ends where the next one starts, since both use the same formula, so no gap shows
        // when the length is no multiple of 100: at 250 pixels the first two bands cover 0 to 2
        // and 2 to 5.
        for (int i = 0; i <= 100; ++i) {
            const int start = round(i / 100.0 * length), end = round((i + 1) / 100.0 * length);
            const QRect r =
                across ? QRect(start, 0, end - start, h) : QRect(0, start, w, end - start);
            painter.fillRect(r, band(i));
        }
    } else {
        painter.fillRect(0, 0, w, h, from);
        // Serves a kind that GradientKindOf does not recognise. The circles shrink from half the
        // width, each painted over the one before, so the order matters: at width 200 the radius
        // goes from 100 down to 1.
        for (int i = 1; i <= 100; ++i) {
            const double r = (101 - i) / 100.0 * w / 2;
            const QPoint topLeft(round(w / 2.0 - r), round(h / 2.0 - r));
            const QPoint end(round(w / 2.0 + r), round(h / 2.0 + r));
            painter.setBrush(band(i));
            painter.drawEllipse(
                QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())));
        }
    }
}

RenderedPicture RenderElementPicture(Workspace& ws, const std::string& content, PictureBox& image,
                                     const std::string& element, bool frameCheck,
                                     const std::string& appearanceMode, const std::string& gradientKind,
                                     std::int32_t first, std::int32_t second) {
    image.transparent = IsTransparencyMode(AppearanceModeOf(ws.language, appearanceMode));
    const ContentChoice choice = ContentChoiceOf(ws.language, content);
    if (choice == ContentChoice::PlainColour) {
        FillSolid(image, first);
    } else if (choice == ContentChoice::Gradient) {
        DrawGradient(ws.language, image, first, second, gradientKind);
    } else if (choice == ContentChoice::Disappear) {
        FillSolid(image, rgb(0, 0, 0));
    } else if (choice == ContentChoice::BackgroundDisappear) {
        // The background's disappear marker draws nothing.
    } else if (LocateMediaFile(ws.folders, content).empty()) {
        ReportMissingFile(ws, content, element);
        return {.found = false, .natural = std::nullopt};
    } else {
        return {.natural = LoadPictureFile(ws, image, ws.folders.CurrentMediaRoot + content, frameCheck)};
    }
    return {};
}

void ApplyTransparencyMode(const InterfaceLanguage& language, PictureBox& image, const std::string& appearanceMode) {
    std::optional<QRgb> colour;
    if (const AppearanceMode mode = AppearanceModeOf(language, appearanceMode); mode == AppearanceMode::WhiteTransparent) {
        colour = qRgb(255, 255, 255);
    } else if (mode == AppearanceMode::BlackTransparent) {
        colour = qRgb(0, 0, 0);
    } else if (mode == AppearanceMode::CornerColourTransparent && !image.picture.isNull()) {
        // The bottom-left pixel without its alpha: for a height of 10, the one at (0, 9). A null
        // picture has no pixel to read, so transparency is then switched off below.
        colour = image.picture.pixel(0, image.picture.height() - 1) & 0xFFFFFF;
    }
    if (!colour) {
        image.transparent = false;
        return;
    }
    image.transparentColour = *colour;
    image.transparent = true;
}

// A picture that fits keeps its size and is centred; for a larger one the longer side becomes the
// panel's less 4 pixels. 400 by 200 in a 104 by 104 panel gives 100 by 50 at (2, 27).
QRect FittedPreviewRect(QSize natural, QSize panel) {
    const int w = natural.width(), h = natural.height();
    int width = w, height = h;
    if (w > panel.width() || h > panel.height()) {
        if (w > h) {
            width = panel.width() - 4;
            height = round(double(width) * h / w);
            // The factors compound: 400 by 300 in 204 by 104 starts at 200 by 150, then the width
            // goes 198, 194, 188 and on to 136, where the height of 102 fits.
            for (int p = 99; height > panel.height() && p >= 0; --p) {
                width = width * p / 100;
                height = round(double(width) * h / w);
            }
        } else {
            height = panel.height() - 4;
            width = round(double(height) * w / h);
            for (int p = 99; width > panel.width() && p >= 0; --p) {
                height = height * p / 100;
                width = round(double(height) * w / h);
            }
        }
    }
    return QRect((panel.width() - width) / 2, (panel.height() - height) / 2, width, height);
}

std::optional<QSize> PreviewPictureInPanel(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                           PictureView& preview, const QComboBox* appearanceCombo,
                           bool frameCheck) {
    BusyCursor busy;
    // repaint draws at once; an update would wait for the event loop, which does not run again
    // until the load below is over.
    panel.repaint();
    PictureBox box = preview.box;
    box.geometry = QRect(box.geometry.topLeft(), panel.size());
    box.picture = QImage();
    const std::string mode =
        appearanceCombo ? toCp1252(appearanceCombo->currentText()) : std::string();
    const std::string content = StoredPath(fileEdit);
    const RenderedPicture rendered =
        RenderElementPicture(ws, content, box, "", frameCheck, mode, "", rgb(255, 255, 255), rgb(255, 255, 255));
    if (!rendered.found) return std::nullopt;
    // A file that did not load would be fitted by another picture's size: leave the
    // preview as it was.
    const ContentChoice choice = ContentChoiceOf(ws.language, content);
    // Markers draw without a file and so have no natural size; the sound stop and the keyword
    // index name go through the file branch of RenderElementPicture and are not counted as
    // markers.
    const bool isMarker = choice != ContentChoice::None && choice != ContentChoice::SoundStop &&
                          choice != ContentChoice::KeywordIndexName;
    if (!rendered.natural && !isMarker) return std::nullopt;
    box.stretch = true;
    box.geometry = FittedPreviewRect(rendered.natural.value_or(panel.size()), panel.size());
    if (appearanceCombo) ApplyTransparencyMode(ws.language, box, mode);
    preview.box = box;
    preview.refresh();
    // Empty after a marker as well as after a failure, though a marker did refresh the preview.
    return rendered.natural;
}

void PaintSwatch(QWidget& swatch, std::int32_t colour) {
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    swatch.setPalette(palette);
    // Without this, Qt would not fill a child widget with its Window colour.
    swatch.setAutoFillBackground(true);
    swatch.update();
}

} // namespace stelvane
