/*
 * Makes a page-sized copy of a picture that is too large and gives back where it was written.
 * ReducePictureCopy leads: it filters by extension and size, asks the user, takes a free name from
 * ReducedCopyPath, then reads, scales, encodes and writes. The picture passes through memory as
 * whole-file bytes on both sides, with a JPEG codec or Qt's BMP support chosen by one flag. The
 * chosen file itself is only read.
 */
#include "dialogs/picture/picturereduction.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/services/errormessages.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace stelvane {
namespace {

// libjpeg's own default quality.
constexpr int kJpegQuality = 75;

// A CD-ROM cannot take the copy: it goes to the program's own pictures.
bool onCdRom(const std::string& path) {
    // The length test comes first, so an empty or one-character path never reaches the drive
    // letter.
    return path.size() > 1 && path[1] == ':' && GetDriveTypeName(path[0]) == kDriveCdRom;
}

bool isJpeg(const std::string& extension) {
    return extension == ".JPG" || extension == ".JPEG";
}

QImage readPicture(const std::string& path, bool jpeg) {
    const std::string bytes = readWholeFile(path);
    if (jpeg) return DecodeJpeg(bytes);
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    // The format is fixed to BMP, so Qt does not pick another decoder from the content; the reader
    // opens the buffer itself.
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull()) throw FileError(Fault::CannotReadBitmap, path);
    return image;
}

std::string encodePicture(const QImage& image, bool jpeg, const std::string& target) {
    if (jpeg) return EncodeJpeg(image, kJpegQuality);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) throw FileError(Fault::CannotEncodeBitmap, target);
    return data.toStdString();
}

} // namespace

QSize ReducedPictureSize(QSize natural, QSize page) {
    const int w = natural.width(), h = natural.height();
    // Without a usable natural size there are no proportions to keep, and h / w below would divide
    // by zero.
    if (w <= 0 || h <= 0) return page;
    // For a page of 800 by 600, a 2000 by 1000 picture is compared with 1000 / 600 * 800, about
    // 1333; it is wider, so it becomes 800 by 400. A 1000 by 1000 picture is not, and becomes 600
    // by 600.
    if (double(w) > double(h) / page.height() * page.width())
        return {page.width(), page.width() * h / w};
    return {page.height() * w / h, page.height()};
}

std::string ReducedCopyPath(const ProgramFolders& folders, const std::string& chosen,
                            const std::string& extension) {
    const std::string stem =
        onCdRom(chosen) ? folders.ProgramFolder + "\\images\\" + withoutExtension(fileNameOf(chosen))
                        : withoutExtension(chosen);
    for (int k = 1; k <= 1000; ++k) {
        const std::string candidate = stem + "-" + std::to_string(k) + extension;
        if (!fileExists(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> ReducePictureCopy(Workspace& ws, const std::string& chosen,
                                             QSize natural) {
    const std::string extension = upperCase(extensionOf(chosen));
    const bool jpeg = isJpeg(extension);
    if (!jpeg && extension != ".BMP") return std::nullopt;
    // One side beyond the page is enough for the offer; a picture that just equals the page is
    // left alone.
    if (natural.width() <= ws.project.PageWidth && natural.height() <= ws.project.PageHeight) return std::nullopt;
    if (ws.prompts.AskYesNoCancel(ws.language.text(Text::ReducePictureQuestion)) != mrYes)
        return std::nullopt;

    const std::string target = ReducedCopyPath(ws.folders, chosen, jpeg ? ".jpg" : ".bmp");
    if (target.empty()) return std::nullopt;
    try {
        const QImage picture = readPicture(chosen, jpeg).convertToFormat(QImage::Format_RGB888);
        // The size already carries the proportions, so Qt is told to take it exactly.
        const QImage reduced =
            picture.scaled(ReducedPictureSize(natural, QSize(ws.project.PageWidth, ws.project.PageHeight)),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Encoding comes before any folder or file is made, so a failure there leaves nothing on
        // disk.
        const std::string bytes = encodePicture(reduced, jpeg, target);
        createFolders(folderOf(target));
        writeWholeFile(target, bytes);
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws.language, e));
        return std::nullopt;
    }
    std::string message = ws.language.text(Text::ReducedCopySaved) + " " + target;
    // Only the message is lowered; the returned path keeps its case.
    if (jpeg && onCdRom(chosen)) message = lowerCase(message);
    ws.prompts.ShowMessageOk(message);
    return target;
}

} // namespace stelvane
