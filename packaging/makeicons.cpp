// Draws the program's icons from its shipped logo (resources/logo.jpg): the logo's
// background, its first letter above a piece of its grid of coloured cells, on a square,
// at each size of the hicolor theme. The same picture serves the program and its project
// files (the MIME type's icon).
//   makeicons <logo.jpg> <output folder> <size>...   writes <output folder>/<size>.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Places in the logo (312 x 166 pixels).
const QRect kLetter(19, 24, 34, 46);  // the "S" of the name
const QRect kGrid(14, 100, 128, 58);  // the first columns of the cell grid

QImage drawIcon(const QImage& logo, int size) {
    constexpr int kDrawn = 256; // drawn once large, then reduced smoothly
    QImage icon(kDrawn, kDrawn, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(8, 8, kDrawn - 16, kDrawn - 16), 36, 36);
    p.setClipPath(rounded);
    // The logo's background: its left edge, top to bottom, stretched across.
    p.drawImage(QRect(0, 0, kDrawn, kDrawn), logo, QRect(0, 0, 4, logo.height()));
    p.drawImage(QRect(82, 26, 92, 124), logo, kLetter);
    p.drawImage(QRect(24, 160, 208, 80), logo, kGrid);
    p.end();
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: makeicons <logo.jpg> <output folder> <size>...\n");
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "makeicons: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int k = 3; k < argc; ++k) {
        const int size = QString(argv[k]).toInt();
        const QString out = QString::fromLocal8Bit(argv[2]) + "/" + QString::number(size) + ".png";
        if (size <= 0 || !drawIcon(logo, size).save(out)) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
