/*
 * Loads a picture file into a control, with the decoder chosen by extension. Raster kinds pass
 * through decodeRaster, which says whether the result is drawn over the control or becomes its
 * picture; metafiles are played straight onto it. Read and decode failures become Unreadable,
 * which LoadPictureFile catches in one place to tell the user. The target is first touched after
 * decoding has succeeded. Loads and scopes share one static store without a lock, so they belong
 * on one thread.
 */
#include "rendering/pictureloading.h"

#include "platform/files.h"
#include "platform/gifcodec.h"
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "platform/metafileplayer.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <optional>
#include <unordered_map>

namespace stelvane {

namespace {

enum class Kind { Jpeg, Bmp, Icon, Metafile, Gif, Other };

// Goes by the name alone, whatever the file holds: "a.jpeg" has the extension ".JPEG" once in
// capitals, so it is handed to the JPEG decoder.
Kind kindOf(const std::string& path) {
    const std::string ext = upperCase(extensionOf(path));
    if (ext == ".JPG" || ext == ".JPEG") return Kind::Jpeg;
    if (ext == ".BMP") return Kind::Bmp;
    if (ext == ".ICO") return Kind::Icon;
    if (IsMetafileName(path)) return Kind::Metafile;
    if (ext == ".GIF" || ext == ".GIFF") return Kind::Gif;
    return Kind::Other;
}

// A file of a known kind that cannot be read or decoded.
struct Unreadable {};

std::string readFile(const std::string& path) {
    try {
        return readWholeFile(path);
    } catch (const std::exception&) {
        // Unreadable does not derive from std::exception, so the codec handlers further up let it
        // pass to LoadPictureFile.
        throw Unreadable{};
    }
}

QImage readWithQt(const std::string& bytes, const char* format) {
    // The buffer points at this array and the reader at the buffer, so they are declared in that
    // order and destroyed in reverse. QImageReader opens the closed buffer itself.
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull()) throw Unreadable{};
    return image;
}

// Draws over the control's picture, a fresh one of the control's size when it holds none.
void drawStretched(PictureBox& target, const std::function<void(QPainter&, const QRectF&)>& draw) {
    // A picture already held is kept and drawn over, so it stays visible through transparent parts
    // of the new one.
    if (target.picture.isNull()) target.picture = BlankPicture(target);
    if (target.picture.isNull()) return; // a control of no size shows nothing
    QPainter painter(&target.picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter, QRectF(0, 0, target.width(), target.height()));
}

void stretchImage(PictureBox& target, const QImage& image) {
    drawStretched(target, [&](QPainter& p, const QRectF& r) { p.drawImage(r, image); });
}

// The decoded pictures kept while a DecodedPicturesScope is alive, by native path: the
// picture as the load draws it from, and its natural size.
struct DecodedPicture {
    QImage image;
    QSize natural;
    bool stretched = false; // drawn over the control, or become its picture
};
struct DecodedPictures {
    // Number of scopes alive; at 0 nothing is kept.
    int depth = 0;
    std::unordered_map<std::string, DecodedPicture> byPath;
};
DecodedPictures& decodedPictures() {
    static DecodedPictures pictures;
    return pictures;
}

// Decodes the raster kinds into what the load draws (the metafiles are played each time);
// nothing when Qt's readers know no such picture.
std::optional<DecodedPicture> decodeRaster(Workspace& ws, Kind kind, const std::string& path,
                                           const std::string& native, bool frameCheck) {
    switch (kind) {
    case Kind::Other: {
        QImageReader reader(QString::fromStdString(native));
        // A missing file of such a kind also reads as a null image, so it ends in the
        // unsupported-format message rather than the cannot-be-opened one.
        QImage image = native.empty() ? QImage() : reader.read();
        if (image.isNull()) return std::nullopt;
        return DecodedPicture{image, image.size(), false};
    }
    case Kind::Jpeg: {
        QImage image;
        try {
            image = DecodeJpeg(readFile(path));
        } catch (const JpegError&) {
            throw Unreadable{};
        }
        return DecodedPicture{image, image.size(), true};
    }
    case Kind::Bmp: {
        QImage image = readWithQt(readFile(path), "bmp");
        return DecodedPicture{image, image.size(), false};
    }
    case Kind::Icon: {
        // Drawn at (0, 0) into a picture of its own size first, so its transparent
        // parts become that picture's white before the stretch.
        QImage icon = readWithQt(readFile(path), "ico");
        QImage work(icon.size(), QImage::Format_RGB32);
        work.fill(Qt::white);
        QPainter(&work).drawImage(0, 0, icon);
        return DecodedPicture{work, icon.size(), true};
    }
    case Kind::Gif: {
        GifPicture gif;
        try {
            gif = ReadGif(readFile(path));
        } catch (const GifError&) {
            throw Unreadable{};
        }
        // A bad later frame is reported but does not stop the load, which uses frame 0. A picture
        // found in the store skips this function, so the message comes with the decoding and is
        // not repeated for kept pictures.
        if (frameCheck && !gif.laterFrameError.empty())
            ws.prompts.ShowMessageOk(ws.language.text(Text::GifLoadFailed));
        return DecodedPicture{ComposeGifFrames(gif, 0), QSize(gif.width, gif.height), true};
    }
    // LoadPictureFile plays metafiles before it gets here; the case keeps the switch complete.
    case Kind::Metafile: break;
    }
    throw Unreadable{};
}

} // namespace

DecodedPicturesScope::DecodedPicturesScope() { ++decodedPictures().depth; }

DecodedPicturesScope::~DecodedPicturesScope() {
    DecodedPictures& pictures = decodedPictures();
    if (--pictures.depth == 0) pictures.byPath.clear();
}

std::optional<QSize> LoadPictureFile(Workspace& ws, PictureBox& target, const std::string& path, bool frameCheck) {
    const Kind kind = kindOf(path);
    const std::string native = toNativePath(path).string();
    QSize natural;
    try {
        if (kind == Kind::Metafile) {
            Metafile mf;
            try {
                mf = ReadMetafile(readFile(path));
            } catch (const MetafileError&) {
                throw Unreadable{};
            }
            drawStretched(target, [&](QPainter& p, const QRectF& r) { PlayMetafile(mf, p, r); });
            natural = mf.naturalSize;
        } else {
            DecodedPictures& kept = decodedPictures();
            // With no scope alive the lookup is skipped and the file is decoded afresh.
            const auto found = kept.depth > 0 ? kept.byPath.find(native) : kept.byPath.end();
            DecodedPicture picture;
            if (found != kept.byPath.end()) {
                picture = found->second;
            } else {
                // A failure leaves before the emplace below, so a file that did not load is tried,
                // and reported, again at the next load.
                std::optional<DecodedPicture> decoded = decodeRaster(ws, kind, path, native, frameCheck);
                if (!decoded) {
                    ws.prompts.ShowMessageOk(ws.language.text(Text::PictureFormatUnsupported));
                    return std::nullopt;
                }
                picture = std::move(*decoded);
                if (kept.depth > 0) kept.byPath.emplace(native, picture);
            }
            // The assigned image shares its pixels with the kept one. QImage copies them when one
            // side is painted on, so drawing over this control later leaves the store's picture as
            // it was.
            if (picture.stretched)
                stretchImage(target, picture.image);
            else
                target.picture = picture.image;
            natural = picture.natural;
        }
    } catch (const Unreadable&) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::TheFile) + " " + shownPath(path) + " " +
                                 ws.language.text(Text::CannotBeOpened));
        return std::nullopt;
    }
    return natural;
}

} // namespace stelvane
