// How the positioning editor draws each kind of element into an image of its box.
#include "platform/codepage.h"
#include "platform/paths.h"
#include "rendering/moviepanel.h"
#include "rendering/pagecomposition.h"
#include "workspace/mediaroots.h"
#include "workspace/textformats.h"
#include "workspace/workspace.h"

#include <cstdlib>
#include <QComboBox>
#include <QPainter>

namespace stelvane {
namespace {

QColor colourOf(std::int32_t c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QImage blank(QSize size, bool transparent) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

QImage loadStored(Workspace& ws, const std::string& stored) {
    const std::string full = LocateMediaFile(ws, stored);
    if (full.empty()) return {};
    return QImage(QString::fromStdString(toNativePath(full).string()))
        .convertToFormat(QImage::Format_ARGB32);
}

// The appearance mode's transparent colour made see-through: white, black, or the
// bottom-left pixel ("#RRGGBB" as the dialog stores it, or the mode itself).
void applyTransparency(const Workspace& ws, QImage& image, const std::string& mode) {
    std::optional<QRgb> key;
    if (mode == ws.GetLangText(201))
        key = qRgb(255, 255, 255);
    else if (mode == ws.GetLangText(202))
        key = qRgb(0, 0, 0);
    else if (mode == ws.GetLangText(203) || (!mode.empty() && mode.front() == '#'))
        key = image.pixel(0, image.height() - 1) | 0xFF000000;
    if (!key) return;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) == *key) image.setPixel(x, y, 0);
}

QImage colourFill(const Workspace& ws, const ElementRecord& r, QSize size) {
    QImage image = blank(size, false);
    QPainter painter(&image);
    if (r.Content == ws.GetLangText(120)) {
        painter.fillRect(image.rect(), colourOf(r.Colour1));
    } else {
        const bool vertical = r.FontName == ws.GetLangText(181);
        QLinearGradient g(0, 0, vertical ? 0 : size.width(), vertical ? size.height() : 0);
        g.setColorAt(0, colourOf(r.Colour1));
        g.setColorAt(1, colourOf(r.Colour2));
        painter.fillRect(image.rect(), g);
    }
    return image;
}

bool isColour(const Workspace& ws, const std::string& content) {
    return content == ws.GetLangText(120) || content == ws.GetLangText(121);
}

QImage caption(const std::string& text, QSize size) {
    QImage image = blank(size, true);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, fromCp1252(text));
    return image;
}

QImage picture(Workspace& ws, const ElementRecord& r, QSize size) {
    if (isColour(ws, r.Content)) return colourFill(ws, r, size);
    QImage loaded = loadStored(ws, r.Content);
    if (loaded.isNull()) return {};
    applyTransparency(ws, loaded, r.AppearMode);
    return loaded.scaled(size.expandedTo(QSize(1, 1)));
}

QImage background(Workspace& ws, const ElementRecord& r, QSize size) {
    if (isColour(ws, r.Content)) return colourFill(ws, r, size);
    QImage tile = loadStored(ws, r.Content);
    if (tile.isNull()) return {};
    applyTransparency(ws, tile, r.AppearMode);
    QImage image = blank(size, true);
    // Tiled from the page's top-left corner at the picture's natural size.
    QPainter painter(&image);
    for (int x = -r.Left; x < size.width(); x += tile.width())
        for (int y = -r.Top; y < size.height(); y += tile.height())
            painter.drawImage(x, y, tile);
    return image;
}

QImage panorama(Workspace& ws, const ElementRecord& r, QSize size) {
    QImage whole = loadStored(ws, r.Content);
    if (whole.isNull()) return {};
    const int naturalWidth = std::atoi(r.FontStyle.c_str()),
              naturalHeight = std::atoi(r.ActionParam2.c_str());
    whole = whole.scaled(QSize(naturalWidth, naturalHeight).expandedTo(QSize(1, 1)));
    return whole.copy((naturalWidth - size.width()) / 2, (naturalHeight - size.height()) / 2,
                      size.width(), size.height());
}

QImage text(const ElementRecord& r, QSize size) {
    QImage image = blank(size, true);
    QPainter painter(&image);
    painter.setPen(colourOf(r.Colour1));
    QString lines;
    for (const std::string& line : readCommaText(r.Content))
        lines += fromCp1252(line) + "\n";
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines);
    return image;
}

QImage keywords(const Workspace& ws, const ElementRecord& r, QSize size) {
    QComboBox box;
    box.addItem(fromCp1252(ws.GetLangText(607)));
    box.setCurrentIndex(0);
    box.resize(size);
    QPalette p = box.palette();
    p.setColor(QPalette::ButtonText, colourOf(r.Colour1));
    p.setColor(QPalette::Button, colourOf(r.Colour2));
    box.setPalette(p);
    QImage image = blank(size, false);
    image.fill(colourOf(r.Colour2));
    box.render(&image);
    return image;
}

} // namespace

QImage DrawElementForEditor(Workspace& ws, const ElementRecord& r, const QImage&) {
    const QSize size(std::max(1, r.Width), std::max(1, r.Height));
    const int row = r.Row;
    if (row == 2 && IsFlashMovie(r.Content))
        return caption(toCp1252(StoredMoviePanelText(ws, r.Content)), size);
    if (row == 2) return caption(ws.GetLangText(162), size);
    if (row == 3) return background(ws, r, size);
    if (row == 25) return panorama(ws, r, size);
    if (row >= 4 && row <= 29) return picture(ws, r, size);
    if (row >= 30 && row <= 49) return text(r, size);
    if (row >= 50 && row <= 59) return caption(r.Content, size);
    if (row == 60) return keywords(ws, r, size);
    if (row == 62 && !r.HoverPicture.empty() && r.HoverPicture.front() == '1')
        return caption("Variables", size);
    return {};
}

} // namespace stelvane
