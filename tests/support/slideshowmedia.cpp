/*
 * Makes picture and video files for slideshow tests and reads back one value from a JPEG.
 * MixedSlideshowFolder only lists names and sizes; WriteSlideshowFolder turns such a list into
 * files, sending each entry to the video or the picture writer. The picture writer chooses the
 * encoder from the extension. Failures come back as false or as empty bytes, which writeBytes also
 * turns into false.
 */
#include "support/slideshowmedia.h"

#include "platform/jpegcodec.h"

#include <fstream>
#include <gif_lib.h>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

namespace stelvane::testing {
namespace {

// giflib calls this for each piece of output; UserData is the string given to EGifOpen. Returning
// the full count tells it that the write succeeded.
int appendToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), std::size_t(count));
    return count;
}

// A GIF of one colour: Qt reads GIFs but has no writer.
std::string uniformGif(int w, int h, QColor colour) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToString, &error);
    if (!gif) return {};
    // A GIF colour table has at least two entries, so an unused black one follows the colour; all
    // pixels use index 0.
    GifColorType colours[2] = {
        {GifByteType(colour.red()), GifByteType(colour.green()), GifByteType(colour.blue())},
        {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    bool ok = EGifPutScreenDesc(gif, w, h, 1, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> line(std::size_t(w), 0);
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, line.data(), w) != GIF_ERROR;
    GifFreeMapObject(map);
    // Called even after an earlier error, because it also frees `gif`; on success it writes the
    // end of the file.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    return ok ? out : std::string();
}

bool writeBytes(const std::string& nativePath, const std::string& bytes) {
    std::ofstream file(nativePath, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Empty bytes mean that the encoder failed, so they give false although the file has been
    // created.
    return !bytes.empty() && bool(file);
}

} // namespace

QImage SlideshowPicture(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.darker(200));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    // The frame grows with the width: 20 for a width of 1024, and at least 1 for a small icon,
    // where w / 50 is 0.
    painter.setPen(QPen(Qt::white, std::max(1, w / 50)));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

bool WriteSlideshowPicture(const std::string& nativePath, int w, int h, QColor colour) {
    const QString path = QString::fromStdString(nativePath);
    const QString extension = path.section('.', -1).toLower();
    if (extension == "gif") return writeBytes(nativePath, uniformGif(w, h, colour));
    if (extension == "jpg" || extension == "jpeg")
        return writeBytes(nativePath, EncodeJpeg(SlideshowPicture(w, h, colour), 90));
    // Any extension not handled above, except ico, is written as a bitmap.
    return SlideshowPicture(w, h, colour).save(path, extension == "ico" ? "ICO" : "BMP");
}

bool HaveVideoTools() {
    return !QStandardPaths::findExecutable("gst-launch-1.0").isEmpty();
}

bool WriteTestVideo(const std::string& nativePath, int w, int h, int frames) {
    const QString launcher = QStandardPaths::findExecutable("gst-launch-1.0");
    if (launcher.isEmpty()) return false;
    // Waits for the program to end, and num-buffers is what makes the endless test source stop. A
    // crash or failed start gives a negative result, so only exit code 0 counts as success.
    return QProcess::execute(
               launcher, {"-q", "videotestsrc", "num-buffers=" + QString::number(frames), "!",
                          QString("video/x-raw,width=%1,height=%2,framerate=25/1").arg(w).arg(h),
                          "!", "jpegenc", "!", "avimux", "!", "filesink",
                          "location=" + QString::fromStdString(nativePath)}) == 0;
}

std::vector<SlideshowMediaFile> MixedSlideshowFolder() {
    std::vector<SlideshowMediaFile> files;
    const char* kinds[] = {".jpg", ".bmp", ".gif", ".ico", ".jpeg"};
    const std::pair<int, int> sizes[] = {
        {1024, 768}, {320, 200}, {700, 1400}, {640, 480}, {2000, 500}};
    for (int i = 0; i < 40; ++i) {
        const std::string kind = kinds[i % 5];
        // Adding i / 5 shifts the sizes on each round of kinds, so a kind is not tied to one size:
        // p00.jpg is 1024 x 768, p05.jpg is 320 x 200.
        auto [w, h] = sizes[(i / 5 + i) % 5];
        if (kind == ".ico") w = h = 32 + i; // icons are small
        files.push_back({std::string(i < 10 ? "p0" : "p") + std::to_string(i) + kind, w, h});
    }
    // In byte order of names this falls between p10.jpg and p11.bmp, although it is listed after
    // all the pictures.
    files.push_back({"p10v.avi", 160, 120, true});
    files.push_back({"z-last.avi", 160, 120, true});
    return files;
}

bool WriteSlideshowFolder(const std::string& nativeFolder,
                          const std::vector<SlideshowMediaFile>& files) {
    // Stops at the first failure and leaves the files already written. The folder must exist.
    for (const SlideshowMediaFile& m : files) {
        const std::string path = nativeFolder + "/" + m.name;
        const bool ok = m.video ? WriteTestVideo(path, m.w, m.h, 25)
                                : WriteSlideshowPicture(path, m.w, m.h,
                                                        QColor::fromHsv((m.w * 7) % 360, 200, 200));
        if (!ok) return false;
    }
    return true;
}

int FirstQuantisationValue(const std::string& jpeg) {
    for (std::size_t i = 2; i + 5 < jpeg.size(); ++i) {
        // The casts matter where char is signed: 0xFF would otherwise compare as -1.
        if (std::uint8_t(jpeg[i]) != 0xFF || std::uint8_t(jpeg[i + 1]) != 0xDB) continue;
        // Length (2 bytes), precision and table number, then the 64 values in zigzag order.
        const bool sixteenBits = (std::uint8_t(jpeg[i + 4]) >> 4) != 0;
        // Sixteen-bit values have the high byte first: 0x01 0x2C gives 300.
        return sixteenBits ? (std::uint8_t(jpeg[i + 5]) << 8) | std::uint8_t(jpeg[i + 6])
                           : std::uint8_t(jpeg[i + 5]);
    }
    return -1;
}

} // namespace stelvane::testing
