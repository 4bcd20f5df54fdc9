#include "rendering/pictureloading.h"

#include "platform/files.h"
#include "platform/gifcodec.h"
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "rendering/metafileplayer.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace stelvane {

namespace {

enum class Kind { Jpeg, Bmp, Icon, Metafile, Gif, Other };

Kind kindOf(const std::string& path) {
    const std::string ext = upperCase(extensionOf(path));
    if (ext == ".JPG" || ext == ".JPEG") return Kind::Jpeg;
    if (ext == ".BMP") return Kind::Bmp;
    if (ext == ".ICO") return Kind::Icon;
    if (ext == ".WMF" || ext == ".EMF") return Kind::Metafile;
    if (ext == ".GIF" || ext == ".GIFF") return Kind::Gif;
    return Kind::Other;
}

// A file of a known kind that cannot be read or decoded.
struct Unreadable {};

std::string readFile(const std::string& path) {
    try {
        return readWholeFile(path);
    } catch (const std::exception&) {
        throw Unreadable{};
    }
}

QImage readWithQt(const std::string& bytes, const char* format) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull()) throw Unreadable{};
    return image;
}

// Draws over the control's picture, a fresh one of the control's size when it holds none.
void drawStretched(PictureBox& target, const std::function<void(QPainter&, const QRectF&)>& draw) {
    if (target.picture.isNull()) target.picture = BlankPicture(target);
    if (target.picture.isNull()) return; // a control of no size shows nothing
    QPainter painter(&target.picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter, QRectF(0, 0, target.width(), target.height()));
}

void stretchImage(PictureBox& target, const QImage& image) {
    drawStretched(target, [&](QPainter& p, const QRectF& r) { p.drawImage(r, image); });
}

QSize loadGif(Workspace& ws, PictureBox& target, const std::string& bytes, bool frameCheck) {
    GifPicture gif;
    try {
        gif = ReadGif(bytes);
    } catch (const GifError&) {
        throw Unreadable{};
    }
    if (frameCheck && !gif.laterFrameError.empty())
        ws.prompts.ShowMessageOk(ws.GetLangText(1014));
    stretchImage(target, ComposeGifFrames(gif, 0));
    return QSize(gif.width, gif.height);
}

} // namespace

bool LoadPictureFile(Workspace& ws, PictureBox& target, const std::string& path, bool frameCheck) {
    const Kind kind = kindOf(path);
    const std::string native = toNativePath(path).string();
    QSize natural;
    try {
        if (kind == Kind::Other) {
            QImageReader reader(QString::fromStdString(native));
            QImage image = native.empty() ? QImage() : reader.read();
            if (image.isNull()) {
                ws.prompts.ShowMessageOk(ws.GetLangText(42));
                return false;
            }
            target.picture = image;
            natural = image.size();
        } else {
            const std::string bytes = readFile(path);
            switch (kind) {
            case Kind::Jpeg: {
                QImage image;
                try {
                    image = DecodeJpeg(bytes);
                } catch (const JpegError&) {
                    throw Unreadable{};
                }
                stretchImage(target, image);
                natural = image.size();
                break;
            }
            case Kind::Bmp: {
                QImage image = readWithQt(bytes, "bmp");
                target.picture = image;
                natural = image.size();
                break;
            }
            case Kind::Icon: {
                // Drawn at (0, 0) into a picture of its own size first, so its transparent
                // parts become that picture's white before the stretch.
                QImage icon = readWithQt(bytes, "ico");
                QImage work(icon.size(), QImage::Format_RGB32);
                work.fill(Qt::white);
                QPainter(&work).drawImage(0, 0, icon);
                stretchImage(target, work);
                natural = icon.size();
                break;
            }
            case Kind::Metafile: {
                Metafile mf;
                try {
                    mf = ReadMetafile(bytes);
                } catch (const MetafileError&) {
                    throw Unreadable{};
                }
                drawStretched(target,
                              [&](QPainter& p, const QRectF& r) { PlayMetafile(mf, p, r); });
                natural = mf.naturalSize;
                break;
            }
            case Kind::Gif:
                natural = loadGif(ws, target, bytes, frameCheck);
                break;
            case Kind::Other:
                break;
            }
        }
    } catch (const Unreadable&) {
        ws.prompts.ShowMessageOk("Error 6: " + ws.GetLangText(43) + " " + shownPath(path) + " " +
                                 ws.GetLangText(45));
        return false;
    }
    ws.PictureNaturalWidth = natural.width();
    ws.PictureNaturalHeight = natural.height();
    return true;
}

} // namespace stelvane
