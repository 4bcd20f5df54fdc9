/*
 * Turns the bytes of a WMF or EMF picture into Qt drawing calls. ReadMetafile recognises the kind
 * by its header, works out the size and the logical bounds and keeps the bytes; PlayMetafile walks
 * the records afresh at each drawing. playWmf and playEmf decode their own record numbers and
 * parameter orders through a Reader bounded to one record, and both feed a Player, which holds the
 * drawing state and maps logical units onto the target. RenderMetafile plays the same way onto a
 * transparent image.
 */
#include "platform/metafileplayer.h"

#include "platform/paths.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <QPainterPath>
#include <QPolygonF>
#include <variant>

namespace stelvane {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"

// A little-endian cursor over the bytes from begin up to, not including, end. It refers to the
// string without copying it, so the string must outlive it and stay unchanged.
class Reader {
public:
    Reader(const std::string& bytes, size_t begin, size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}
    bool has(size_t n) const { return at_ + n <= end_; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    // The cast restores the sign: the bytes FF FF read as -1 here and as 65535 through u16.
    std::int16_t s16() { return static_cast<std::int16_t>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::int32_t s32() { return static_cast<std::int32_t>(take(4)); }

private:
    // Puts the lowest byte first, whatever the machine's own order: D7 CD C6 9A gives 0x9AC6CDD7.
    // A read past the end throws before the cursor moves.
    std::uint64_t take(size_t n) {
        if (!has(n)) throw MetafileError("Metafile record cut short");
        std::uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += n;
        return v;
    }
    const std::string& bytes_;
    size_t at_;
    size_t end_;
};

std::uint32_t u32At(const std::string& bytes, size_t at) {
    return Reader(bytes, at, bytes.size()).u32();
}

// Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red. The top byte is
// ignored.
QColor colourRef(std::uint32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// The drawing state both kinds share: an object table, the selected pen and brush, the
// current position, the fill rule and the window that maps logical units onto the target.
class Player {
public:
    Player(QPainter& painter, const QRectF& target, QRectF window)
        : painter_(painter), target_(target), window_(window) {
        // What a metafile draws with until it selects something else: a one-pixel black pen and a
        // white brush.
        pen_ = QPen(Qt::black, 0);
        brush_ = QBrush(Qt::white);
    }

    using Object = std::variant<QPen, QBrush>;

    // EMF records name their slot themselves; an object already there is replaced.
    void store(std::uint32_t slot, Object object) { objects_[slot] = std::move(object); }
    // WMF objects take the lowest free slot.
    void storeInFreeSlot(Object object) {
        // With slots 0, 1 and 2 taken and 1 removed, the next object gets 1, not 3. Files count on
        // this, since a WMF creation record does not say its index.
        std::uint32_t slot = 0;
        while (objects_.count(slot))
            ++slot;
        objects_[slot] = std::move(object);
    }
    // Copies the object out of the table, so removing its slot later does not change the current
    // pen or brush. An unknown slot leaves the selection as it was.
    void select(std::uint32_t slot) {
        auto it = objects_.find(slot);
        if (it == objects_.end()) return;
        if (auto* pen = std::get_if<QPen>(&it->second)) pen_ = *pen;
        if (auto* brush = std::get_if<QBrush>(&it->second)) brush_ = *brush;
    }
    void selectPen(QPen pen) { pen_ = pen; }
    void selectBrush(QBrush brush) { brush_ = brush; }
    void remove(std::uint32_t slot) { objects_.erase(slot); }
    // Moving the corner keeps the size, and setting the size keeps the corner, so the origin and
    // extent records may come in either order.
    void setWindowOrigin(double x, double y) { window_.moveTopLeft(QPointF(x, y)); }
    void setWindowExtent(double cx, double cy) { window_.setSize(QSizeF(cx, cy)); }
    void setFillRule(std::uint32_t mode) {
        // Mode 2 is winding; other values fall back to the alternate rule.
        fillRule_ = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void moveTo(QPointF p) { position_ = p; }

    void lineTo(QPointF p) {
        QPainterPath path(position_);
        path.lineTo(p);
        strokeOnly(path);
        // The next line starts where this one ended.
        position_ = p;
    }
    void rectangle(QRectF r) {
        QPainterPath path;
        // Corners may come in reverse order; normalizing gives the same shape with a positive
        // size.
        path.addRect(r.normalized());
        draw(path);
    }
    void ellipse(QRectF r) {
        QPainterPath path;
        path.addEllipse(r.normalized());
        draw(path);
    }
    void polygon(const QPolygonF& points) {
        QPainterPath path;
        path.addPolygon(points);
        // Draws the edge from the last point back to the first, which the record leaves implied.
        path.closeSubpath();
        path.setFillRule(fillRule_);
        draw(path);
    }
    // Open and unfilled; unlike lineTo it neither uses nor moves the current position.
    void polyline(const QPolygonF& points) {
        QPainterPath path;
        path.addPolygon(points);
        strokeOnly(path);
    }

private:
    // Qt applies the last call first: a point is shifted by the window's origin, scaled, then
    // moved to the target. With a window at (100, 0) of 200 x 100 and a target at (0, 0) of 400 x
    // 200, (150, 50) becomes (50, 50) and then (100, 100). A negative extent gives a negative
    // scale, which flips the axis.
    QTransform toTarget() const {
        // A window without width or height would divide by zero; the identity is used instead.
        if (window_.width() == 0 || window_.height() == 0) return {};
        QTransform t;
        t.translate(target_.left(), target_.top());
        t.scale(target_.width() / window_.width(), target_.height() / window_.height());
        t.translate(-window_.left(), -window_.top());
        return t;
    }
    void draw(const QPainterPath& path) {
        painter_.save();
        // Combined with the painter's own transform, so the caller's placement still holds;
        // restore takes it off again.
        painter_.setTransform(toTarget(), true);
        // Filled first, so that the outline lies on top of the fill.
        painter_.fillPath(path, brush_);
        painter_.strokePath(path, pen_);
        painter_.restore();
    }
    void strokeOnly(const QPainterPath& path) {
        painter_.save();
        painter_.setTransform(toTarget(), true);
        painter_.strokePath(path, pen_);
        painter_.restore();
    }

    QPainter& painter_;
    QRectF target_;
    QRectF window_;
    std::map<std::uint32_t, Object> objects_;
    QPen pen_;
    QBrush brush_;
    QPointF position_;
    Qt::FillRule fillRule_ = Qt::OddEvenFill;
};

// Pen and brush styles: 5 (PS_NULL) and 1 (BS_NULL) draw nothing; the other styles are
// drawn solid. A pen of width 0 or 1 is one pixel wide whatever the scale.
QPen makePen(std::uint32_t style, int width, std::uint32_t colour) {
    // The low four bits hold the line style, the higher ones caps and joins: 0x105 is still a null
    // pen.
    if ((style & 0xF) == 5) return QPen(Qt::NoPen);
    QPen pen(colourRef(colour), width <= 1 ? 0 : width);
    // A cosmetic pen ignores the transform; wider pens are in logical units and scale with the
    // picture.
    pen.setCosmetic(width <= 1);
    return pen;
}

QBrush makeBrush(std::uint32_t style, std::uint32_t colour) {
    if (style == 1) return QBrush(Qt::NoBrush);
    return QBrush(colourRef(colour));
}

// Takes two corners, where QRectF's four-number constructor would take a width and a height.
QRectF edges(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// ---- WMF ----

void playWmf(const Metafile& mf, QPainter& painter, const QRectF& target) {
    const std::string& b = mf.bytes;
    // A placeable header of 22 bytes may stand before the standard one.
    size_t at = u32At(b, 0) == kPlaceableKey ? 22 : 0;
    // The standard header's second word is its own length in 16-bit words: 9 words after a
    // placeable header put the first record at 22 + 18 = 40.
    const size_t headerWords = Reader(b, at + 2, b.size()).u16();
    at += headerWords * 2;
    Player player(painter, target, mf.logicalBounds);
    while (at + 6 <= b.size()) {
        Reader head(b, at, b.size());
        const std::uint32_t words = head.u32();
        const std::uint16_t function = head.u16();
        // The length counts the record's own three-word head, so less than 3 is damage, and 0
        // would loop for ever. A record running past the end also stops the play.
        if (words < 3 || at + size_t(words) * 2 > b.size()) return;
        // Bounded to this record's parameters, so that a short record cannot read into the next: 5
        // words are 10 bytes, 4 of them parameters.
        Reader r(b, at + 6, at + size_t(words) * 2);
        at += size_t(words) * 2;
        switch (function) {
        case 0x0000:
            return;
        case 0x020B: {
            // WMF stores parameters in reverse, y before x. y is read in a statement of its own
            // because C++ does not fix the order in which call arguments are evaluated.
            double y = r.s16();
            player.setWindowOrigin(r.s16(), y);
            break;
        }
        case 0x020C: {
            double cy = r.s16();
            player.setWindowExtent(r.s16(), cy);
            break;
        }
        case 0x0106:
            player.setFillRule(r.u16());
            break;
        case 0x02FA: {
            std::uint16_t style = r.u16();
            int width = r.s16();
            // The width is stored as a point; its y is read past to reach the colour.
            r.s16();
            player.storeInFreeSlot(makePen(style, width, r.u32()));
            break;
        }
        case 0x02FC: {
            std::uint16_t style = r.u16();
            player.storeInFreeSlot(makeBrush(style, r.u32()));
            break;
        }
        case 0x012D:
            player.select(r.u16());
            break;
        case 0x01F0:
            player.remove(r.u16());
            break;
        case 0x041B:
        case 0x0418: {
            // Declarators are evaluated from left to right, so these reads follow the record's
            // order.
            double bottom = r.s16(), right = r.s16(), top = r.s16(), left = r.s16();
            if (function == 0x041B)
                player.rectangle(edges(left, top, right, bottom));
            else
                player.ellipse(edges(left, top, right, bottom));
            break;
        }
        case 0x0214: {
            double y = r.s16();
            player.moveTo(QPointF(r.s16(), y));
            break;
        }
        case 0x0213: {
            double y = r.s16();
            player.lineTo(QPointF(r.s16(), y));
            break;
        }
        case 0x0324:
        case 0x0325: {
            QPolygonF points;
            // A count of zero or less gives no points. One larger than the record holds makes the
            // Reader throw, which ends the drawing before this shape is drawn.
            for (int n = r.s16(); n > 0; --n) {
                double x = r.s16();
                points << QPointF(x, r.s16());
            }
            if (function == 0x0324)
                player.polygon(points);
            else
                player.polyline(points);
            break;
        }
        default:
            // Other drawing objects (fonts, palettes, regions) still take a slot, so the
            // indexes of later selections stay right.
            if (function == 0x02FB || function == 0x00F7 || function == 0x06FF ||
                function == 0x01F9 || function == 0x0142)
                player.storeInFreeSlot(QPen(Qt::NoPen));
            break;
        }
    }
}

// ---- EMF ----

std::optional<std::variant<QPen, QBrush>> stockObject(std::uint32_t index) {
    // The index without its stock marker bit. Stock fonts and palettes give nothing, which leaves
    // the selected pen and brush alone.
    switch (index & 0x7FFFFFFF) {
    case 0:
        return QBrush(Qt::white);
    case 1:
        return QBrush(QColor(192, 192, 192));
    case 2:
        return QBrush(QColor(128, 128, 128));
    case 3:
        return QBrush(QColor(64, 64, 64));
    case 4:
        return QBrush(Qt::black);
    case 5:
        return QBrush(Qt::NoBrush);
    case 6:
        return QPen(Qt::white, 0);
    case 7:
        return QPen(Qt::black, 0);
    case 8:
        return QPen(Qt::NoPen);
    default:
        return std::nullopt;
    }
}

// Reads the layout the four point records share: a bounding box, a count, then the points as
// 16-bit or 32-bit pairs. A count beyond the record throws, so no partial shape is returned.
QPolygonF emfPoints(Reader& r, bool shortPoints) {
    for (int i = 0; i < 4; ++i)
        r.s32(); // bounds
    QPolygonF points;
    for (std::uint32_t n = r.u32(); n > 0; --n) {
        double x = shortPoints ? r.s16() : r.s32();
        points << QPointF(x, shortPoints ? r.s16() : r.s32());
    }
    return points;
}

void playEmf(const Metafile& mf, QPainter& painter, const QRectF& target) {
    const std::string& b = mf.bytes;
    Player player(painter, target, mf.logicalBounds);
    // An EMF header is itself a record, so the walk starts at 0 and the header passes through the
    // default case.
    size_t at = 0;
    while (at + 8 <= b.size()) {
        Reader head(b, at, b.size());
        const std::uint32_t type = head.u32();
        const std::uint32_t size = head.u32();
        // The size is in bytes and includes the 8 of type and size; EMF records are aligned to 4.
        // Anything else stops the play, as does a record longer than what remains.
        if (size < 8 || size % 4 || at + size > b.size()) return;
        Reader r(b, at + 8, at + size);
        at += size;
        switch (type) {
        case 14:
            return;
        case 9: {
            // EMF parameters come x before y, the opposite of WMF, and are 32 bits wide.
            double cx = r.s32();
            player.setWindowExtent(cx, r.s32());
            break;
        }
        case 10: {
            double x = r.s32();
            player.setWindowOrigin(x, r.s32());
            break;
        }
        case 19:
            player.setFillRule(r.u32());
            break;
        case 38: {
            std::uint32_t slot = r.u32(), style = r.u32();
            int width = r.s32();
            r.s32();
            player.store(slot, makePen(style, width, r.u32()));
            break;
        }
        case 39: {
            std::uint32_t slot = r.u32(), style = r.u32();
            player.store(slot, makeBrush(style, r.u32()));
            break;
        }
        case 37: {
            std::uint32_t slot = r.u32();
            // The high bit marks a stock object rather than a slot: 0x80000005 selects the empty
            // brush.
            if (slot & 0x80000000) {
                if (auto stock = stockObject(slot)) {
                    if (auto* pen = std::get_if<QPen>(&*stock))
                        player.selectPen(*pen);
                    else
                        player.selectBrush(std::get<QBrush>(*stock));
                }
            } else {
                player.select(slot);
            }
            break;
        }
        case 40:
            player.remove(r.u32());
            break;
        case 42:
        case 43: {
            // Left, top, right, bottom: not reversed as in WMF.
            double left = r.s32(), top = r.s32(), right = r.s32(), bottom = r.s32();
            if (type == 43)
                player.rectangle(edges(left, top, right, bottom));
            else
                player.ellipse(edges(left, top, right, bottom));
            break;
        }
        case 27: {
            double x = r.s32();
            player.moveTo(QPointF(x, r.s32()));
            break;
        }
        case 54: {
            double x = r.s32();
            player.lineTo(QPointF(x, r.s32()));
            break;
        }
        case 3:
            player.polygon(emfPoints(r, false));
            break;
        case 4:
            player.polyline(emfPoints(r, false));
            break;
        case 86:
            player.polygon(emfPoints(r, true));
            break;
        case 87:
            player.polyline(emfPoints(r, true));
            break;
        default:
            break;
        }
    }
}

// Scales with rounding to the nearest integer. The product is formed as a double, so it does not
// overflow an int; `over` must not be zero.
int mulDiv(std::int64_t value, int by, int over) {
    return static_cast<int>(std::llround(static_cast<double>(value) * by / over));
}

} // namespace

// Tries EMF, then placeable WMF, then plain WMF, and throws MetafileError when none fits or no
// positive size comes out. Only the header, or the first window extent, is examined here; damage
// in later records shows when the picture is played.
Metafile ReadMetafile(std::string bytes) {
    Metafile mf;
    // 88 bytes is the shortest EMF header; the signature at offset 40 tells it from other data
    // starting with a 1.
    if (bytes.size() >= 88 && u32At(bytes, 0) == 1 && u32At(bytes, 40) == kEmfSignature) {
        Reader r(bytes, 8, bytes.size());
        int bounds[4], frame[4];
        for (int& v : bounds)
            v = r.s32();
        for (int& v : frame)
            v = r.s32();
        mf.enhanced = true;
        // The frame is in hundredths of a millimetre, 2540 to the inch, and the size in pixels at
        // 96 to the inch: a frame 5080 wide gives 192.
        mf.naturalSize =
            QSize(mulDiv(frame[2] - frame[0], 96, 2540), mulDiv(frame[3] - frame[1], 96, 2540));
        // Both corners are inclusive, for QRect as for EMF: bounds from 0 to 99 are 100 units
        // wide.
        mf.logicalBounds = QRect(QPoint(bounds[0], bounds[1]), QPoint(bounds[2], bounds[3]));
    } else if (bytes.size() >= 22 + 18 && u32At(bytes, 0) == kPlaceableKey) {
        // Starts after the key and a 16-bit handle.
        Reader r(bytes, 6, bytes.size());
        int left = r.s16(), top = r.s16(), right = r.s16(), bottom = r.s16();
        int inch = r.u16();
        // Checked before the division below.
        if (inch == 0) throw MetafileError("Metafile without units");
        // At 1440 units to the inch, a box 2880 units wide gives 192 pixels. A reversed box gives
        // a negative size, refused at the end.
        mf.naturalSize = QSize(mulDiv(right - left, 96, inch), mulDiv(bottom - top, 96, inch));
        mf.logicalBounds = QRect(left, top, right - left, bottom - top);
    } else if (bytes.size() >= 18 && (u32At(bytes, 0) & 0xFFFF) <= 2 &&
               Reader(bytes, 2, 4).u16() == 9) {
        // No placeable header: the first window extent gives the size in pixels.
        size_t at = 18;
        // A record length past the end simply ends this search.
        while (at + 6 <= bytes.size()) {
            Reader head(bytes, at, bytes.size());
            const std::uint32_t words = head.u32();
            const std::uint16_t function = head.u16();
            if (words < 3 || function == 0) break;
            if (function == 0x020C && head.has(4)) {
                // Height first, as in playWmf. The size takes absolute values, while the bounds
                // keep the signs that tell which way the axes run.
                int cy = head.s16(), cx = head.s16();
                mf.naturalSize = QSize(std::abs(cx), std::abs(cy));
                mf.logicalBounds = QRect(0, 0, cx, cy);
                break;
            }
            at += size_t(words) * 2;
        }
        // A default QSize is empty, so this also catches a file with no extent record.
        if (mf.naturalSize.isEmpty()) throw MetafileError("Metafile without a size");
    } else {
        throw MetafileError("Not a metafile");
    }
    if (mf.naturalSize.width() <= 0 || mf.naturalSize.height() <= 0)
        throw MetafileError("Metafile of no size");
    // Moved last, since the readers above refer to the string.
    mf.bytes = std::move(bytes);
    return mf;
}

void PlayMetafile(const Metafile& metafile, QPainter& painter, const QRectF& target) {
    // The throw comes while a record is being read, not between the painter's save and restore, so
    // the caller gets its painter back in the state it gave it.
    try {
        if (metafile.enhanced)
            playEmf(metafile, painter, target);
        else
            playWmf(metafile, painter, target);
    } catch (const MetafileError&) {
        // A record cut short ends the drawing; what came before it stays drawn.
    }
}

// Stretches the picture to the whole of `size`; keeping its proportions is up to the caller.
QImage RenderMetafile(const Metafile& metafile, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; what the records leave uncovered must be transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PlayMetafile(metafile, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Goes by the extension alone; the contents are not looked at.
bool IsMetafileName(std::string_view name) {
    // Asked for every picture of a run: compared in place, without a folded copy.
    const std::string ext = extensionOf(name);
    return sameText(ext, ".WMF") || sameText(ext, ".EMF");
}

} // namespace stelvane
