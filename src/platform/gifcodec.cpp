/*
 * Decodes a GIF held in memory into separate frames and draws them over one another into the
 * canvas a viewer would see. ReadGif walks the file's records through giflib, which pulls its
 * input from the byte string by way of readBytes. A graphics control block is kept until the next
 * image record, where readFrame turns it and the colour indices into a GifFrame. Frames stay at
 * their own size and offset; ComposeGifFrames places them and applies their disposals.
 */
#include "platform/gifcodec.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <QPainter>

namespace stelvane {

namespace {

// Holds a reference, so the string must outlive the decoder that reads through it.
struct Source {
    const std::string& bytes;
    size_t offset = 0;
};

int readBytes(GifFileType* gif, GifByteType* into, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    // The offset never passes the size, so the subtraction cannot wrap. At the end fewer bytes
    // than asked, or 0, are returned, which giflib takes as a failed read.
    const size_t n = std::min(static_cast<size_t>(count), source->bytes.size() - source->offset);
    std::memcpy(into, source->bytes.data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::string errorText(int code) {
    const char* text = GifErrorString(code);
    // GifErrorString returns null for a code it does not know.
    return text ? text : "GIF error " + std::to_string(code);
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // A height of 10 gives rows 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

// One frame's pixels; a short or damaged data stream fails with the library's message.
GifFrame readFrame(GifFileType* gif, const GraphicsControlBlock& control) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) throw GifError(errorText(gif->Error));
    const GifImageDesc& desc = gif->Image;
    // A frame's own colour table takes precedence over the file's global one.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colours) throw GifError("GIF frame without colour table");
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > 65535 || desc.Height > 65535)
        throw GifError("GIF frame of no size");
    GifFrame frame;
    frame.image = QImage(desc.Width, desc.Height, QImage::Format_ARGB32);
    if (frame.image.isNull()) throw GifError("GIF frame too large");
    frame.left = desc.Left;
    frame.top = desc.Top;
    frame.disposal = control.DisposalMode;
    frame.delayCs = control.DelayTime;
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    for (int y : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
            throw GifError(errorText(gif->Error));
        auto* out = reinterpret_cast<QRgb*>(frame.image.scanLine(y));
        for (int x = 0; x < desc.Width; ++x) {
            const int index = line[static_cast<size_t>(x)];
            // NO_TRANSPARENT_COLOR is -1 and matches no index. An index past the colour table
            // becomes transparent too, which keeps the lookup below inside the table.
            if (index == control.TransparentColor || index >= colours->ColorCount) {
                out[x] = qRgba(0, 0, 0, 0);
            } else {
                const GifColorType& c = colours->Colors[index];
                out[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
    }
    return frame;
}

} // namespace

GifPicture ReadGif(const std::string& bytes) {
    Source source{bytes};
    int error = 0;
    // Declared after the source, so the decoder is closed before the source it points to goes
    // away.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
    if (!gif) throw GifError(errorText(error));
    GifPicture picture;
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    GraphicsControlBlock control{0, false, 0, NO_TRANSPARENT_COLOR};
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            // A file that ends after a whole frame without its trailer is still whole.
            if (picture.frames.empty()) throw GifError(errorText(gif->Error));
            break;
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            try {
                picture.frames.push_back(readFrame(gif.get(), control));
            } catch (const GifError& e) {
                if (picture.frames.empty()) throw;
                // readFrame threw before push_back ran, so the list holds only whole frames.
                picture.laterFrameError = e.what();
                break;
            }
            // A control block applies to one frame only; without this reset the next frame could
            // inherit its transparent index, delay and disposal.
            control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                throw GifError(errorText(gif->Error));
            if (code == GRAPHICS_EXT_FUNC_CODE && block)
                DGifExtensionToGCB(block[0], block + 1, &control);
            // All sub-blocks must be read up to the null one, or the next record type would be
            // read from the middle of the extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    throw GifError(errorText(gif->Error));
            }
        }
    }
    if (picture.frames.empty()) throw GifError("GIF without frames");
    if (picture.width <= 0 || picture.height <= 0) {
        // A zero logical screen: the first frame gives the size, as browsers do.
        picture.width = picture.frames[0].left + picture.frames[0].image.width();
        picture.height = picture.frames[0].top + picture.frames[0].image.height();
    }
    return picture;
}

// Starts from frame 0 on each call, and a `last` past the end stops at the final frame. The
// disposal of frame `last` itself is not applied, so the result is the picture while that frame
// shows.
QImage ComposeGifFrames(const GifPicture& gif, size_t last) {
    QImage canvas(gif.width, gif.height, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QImage previous;
    for (size_t i = 0; i <= last && i < gif.frames.size(); ++i) {
        const GifFrame& frame = gif.frames[i];
        if (i > 0) {
            const GifFrame& before = gif.frames[i - 1];
            if (before.disposal == 2) {
                QPainter clear(&canvas);
                // With the default blending, painting a transparent colour would leave the old
                // pixels in place.
                clear.setCompositionMode(QPainter::CompositionMode_Source);
                clear.fillRect(QRect(QPoint(before.left, before.top), before.image.size()),
                               Qt::transparent);
            } else if (before.disposal == 3 && !previous.isNull()) {
                canvas = previous;
            }
        }
        // Must come before the frame is drawn: if frame 1 has disposal 3, this keeps the canvas as
        // it was without frame 1, and frame 2 starts from that.
        if (frame.disposal == 3) previous = canvas;
        QPainter painter(&canvas);
        painter.drawImage(frame.left, frame.top, frame.image);
    }
    return canvas;
}

} // namespace stelvane
