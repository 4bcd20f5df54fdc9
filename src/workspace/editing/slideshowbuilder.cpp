/*
 * Turns the pictures and videos of a folder into pages of chained elements, in two passes. The
 * first opens the listed files, works out their boxes and, where asked, saves reduced copies; a
 * file that fails is reported and dropped. The second adds pages as columns run out and appends an
 * element and a click zone for each remaining file, both leading to the same next place. The page
 * being filled must be the current one throughout, because the records, the grid labels and the
 * play file all go to the current page.
 */
#include "workspace/editing/slideshowbuilder.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/jpegcodec.h"
#include "platform/mediaplayer.h"
#include "platform/paths.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/document/storedchoice.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <QBuffer>
#include <QImageReader>

namespace stelvane {
namespace {

constexpr int kBackgroundRow = 3, kPictureRow = 4, kVideoRow = 2, kZoneRow = 50;
// The column that is never on a page: the next file opens one.
constexpr int kPastLastColumn = kLastColumn + 1;
// How many numbered names are tried for one copy before saving gives up with an empty path.
constexpr int kCopyNames = 1000;
constexpr int kVideoOpenMs = 10000;

// A stored media path: the path without its drive.
std::string withoutDrive(const std::string& path) {
    // "C:\pics\a.jpg" becomes "\pics\a.jpg"; a path without a colon in second place comes back
    // unchanged.
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

bool isJpeg(const std::string& upperExtension) {
    return upperExtension == ".JPG" || upperExtension == ".JPEG";
}

// Saves the bytes under the first free "<stem>-<n><extension>" of the folder.
std::string saveUnderFreeName(const std::string& bytes, const std::string& fileName,
                              const std::string& targetFolder, const char* extension) {
    if (!createFolders(targetFolder)) throw FileError(Fault::CannotCreateFolder, targetFolder);
    // For "photo.jpg" the names tried are "photo-1", "photo-2" and so on in the target folder, so
    // copies left by an earlier run are not overwritten.
    const std::string stem = targetFolder + "\\" + withoutExtension(fileNameOf(fileName)) + "-";
    for (int n = 1; n <= kCopyNames; ++n) {
        const std::string name = stem + std::to_string(n) + extension;
        if (fileExists(name)) continue;
        writeWholeFile(name, bytes);
        return withoutDrive(name);
    }
    // Running out of names is not an exception: Builder::copy gives the same notice for an empty
    // path as for a failed write.
    return {};
}

// The proportions are not kept here, so the caller must pass a width and height that already have
// them. A picture of the right size is returned as it is and goes through no smoothing.
QImage stretched(const QImage& picture, int width, int height) {
    if (picture.width() == width && picture.height() == height) return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::string bitmapBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion to 24-bit RGB gives every source one pixel layout, without palette or alpha
    // channel, before it is encoded.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw FileError(Fault::CannotEncodePicture, "BMP");
    return bytes.toStdString();
}

// The reduced JPEG copy from the source's bytes, with the reduced picture for the preview.
std::string jpegCopy(JpegCodec& codec, const std::string& bytes, int width, int height,
                     const std::string& fileName, const std::string& targetFolder, QImage& reduced) {
    // The decoder's own scaling does most of the reduction at a fraction of the work.
    reduced = stretched(codec.decodeAtLeast(bytes, width, height), width, height);
    // `reduced` is set before the copy is saved, so the preview has its picture even when the
    // saving raises FileError or finds no free name.
    return saveUnderFreeName(codec.encode(reduced, kSlideshowCopyQuality), fileName, targetFolder,
                             ".jpg");
}

std::string bitmapCopy(const QImage& picture, int width, int height, const std::string& fileName,
                       const std::string& targetFolder) {
    return saveUnderFreeName(bitmapBytes(stretched(picture, width, height)), fileName, targetFolder,
                             ".bmp");
}

// A single read gives one image, so an animated GIF is represented by its first frame.
QImage readPicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(toNativePath(path).string()));
    QImage picture = reader.read();
    if (picture.isNull()) throw FileError(Fault::CannotReadPicture, path);
    return picture;
}

// Reads the wait with either decimal sign: "2,5" becomes "2.5" and gives 2.5, since from_chars
// accepts only the point. It does not skip leading blanks either, hence the search for the first
// other character.
double secondsOf(const std::string& wait) {
    std::string text = wait;
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0.0;
    // Parsing stops at the first character that does not fit, so "3 s" gives 3; on text that is no
    // number `value` is left at 0.
    std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// A file of the listing as it is shown.
struct ShownFile {
    SlideshowFileKind kind = SlideshowFileKind::Other;
    std::string content;
    SlideshowBox box;
    std::int64_t lengthMs = 0;
};

// One run of the builder. The workspace, the options and the progress are held by reference and
// must outlive it. All reduced copies of the run go into one folder named after the title, so
// shows with the same title share it and the numbered file names keep their copies apart.
class Builder {
public:
    Builder(Workspace& ws, const SlideshowOptions& options, SlideshowProgress& progress)
        : ws_(ws), o_(options), progress_(progress),
          copies_(ws.folders.ProgramFolder + "\\diaporamas\\" + SlideshowFolderName(options.Title)) {}

    bool run() {
        const std::vector<std::string> names = ListSlideshowFiles(o_.Folder);
        // The count includes files that will fail to open, which matches the indexes later passed
        // to `adding`.
        progress_.started(int(names.size()));
        std::vector<ShownFile> shown;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (std::optional<ShownFile> file = open(int(i), names[i]))
                shown.push_back(std::move(*file));
        // Nothing has been added to the project yet, so a folder without a usable file leaves no
        // empty page behind.
        if (shown.empty()) {
            ws_.prompts.ShowMessageOk(EmptySlideshowFolderNotice(ws_.language, o_.Folder));
            return false;
        }
        return write(shown);
    }

private:
    std::string pathOf(const std::string& name) const { return o_.Folder + "\\" + name; }

    void reportUnopened(const std::string& path) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::TheFile) + " " + shownPath(path) + " " +
                                  ws_.language.text(Text::CannotBeOpened));
    }

    std::optional<ShownFile> open(int index, const std::string& name) {
        const std::string path = pathOf(name);
        std::optional<ShownFile> file = SlideshowKindOf(name) == SlideshowFileKind::Video
                                            ? openVideo(index, path)
                                            : openPicture(index, path);
        if (!file) {
            // The two openers call `adding` only when they succeed, so a failed file is announced
            // here and each index is passed once.
            progress_.adding(index, shownPath(path), QImage());
            reportUnopened(path);
        }
        return file;
    }

    // A JPEG's size is taken from its bytes first, so that the decoder can then be asked for a
    // reduced picture; the other formats are decoded whole to learn their size. Only JPEG and .BMP
    // files get a reduced copy: a GIF or an icon is fitted by its box alone and keeps its own
    // file.
    std::optional<ShownFile> openPicture(int index, const std::string& path) {
        const std::string extension = upperCase(extensionOf(path));
        ShownFile file{SlideshowFileKind::Picture, withoutDrive(path), {}, 0};
        QImage picture;
        std::string bytes;
        try {
            if (isJpeg(extension)) {
                bytes = readWholeFile(path);
                const QSize size = JpegImageSize(bytes);
                file.box = SlideshowPictureBox(size.width(), size.height(), ws_.project.PageWidth,
                                               ws_.project.PageHeight, o_.Size, o_.WholePicture);
                // A box fitted only because of WholePicture shows the original file at a smaller
                // size; a copy needs Size as well.
                if (o_.Size && file.box.fitted) {
                    copy(file, path, [&] {
                        return jpegCopy(jpeg_, bytes, file.box.width, file.box.height, path,
                                        copies_, picture);
                    });
                } else {
                    // Decoded all the same, at the smallest scale: a damaged file is found now.
                    picture = jpeg_.decodeAtLeast(bytes, 1, 1);
                }
            } else {
                picture = readPicture(path);
                file.box = SlideshowPictureBox(picture.width(), picture.height(), ws_.project.PageWidth,
                                               ws_.project.PageHeight, o_.Size, o_.WholePicture);
                if (extension == ".BMP" && o_.Size && file.box.fitted)
                    copy(file, path, [&] {
                        return bitmapCopy(picture, file.box.width, file.box.height, path, copies_);
                    });
            }
        } catch (const JpegError&) {
            return std::nullopt;
        } catch (const FileError&) {
            return std::nullopt;
        }
        progress_.adding(index, shownPath(path), picture);
        return file;
    }

    // The reduced copy becomes the content; without one the picture keeps its own file.
    template <class MakeCopy>
    void copy(ShownFile& file, const std::string& path, MakeCopy makeCopy) {
        std::string made;
        // FileError is caught here because openPicture would take it for an unreadable source and
        // drop the picture. A failed copy costs only the copy.
        try {
            made = makeCopy();
        } catch (const FileError&) {
            made.clear();
        }
        if (made.empty())
            ws_.prompts.ShowMessageOk(SlideshowCopyNotMadeNotice(ws_.language, path, copies_));
        else
            file.content = made;
    }

    std::optional<ShownFile> openVideo(int index, const std::string& path) {
        MediaPlayer player;
        std::string reason;
        if (!player.open(toNativePath(path).string(), kVideoOpenMs, reason)) return std::nullopt;
        // Without a valid natural size the video counts as 0 x 0, which puts an empty box at the
        // middle of the page.
        const QSize size = player.naturalSize().isValid() ? player.naturalSize() : QSize(0, 0);
        ShownFile file{SlideshowFileKind::Video, withoutDrive(path), {}, player.length()};
        // Unlike a picture, a video is never fitted: it keeps its natural size and is only
        // centred.
        file.box = {(ws_.project.PageWidth - size.width()) / 2, (ws_.project.PageHeight - size.height()) / 2,
                    size.width(), size.height(), false};
        player.close();
        progress_.adding(index, shownPath(path), QImage());
        return file;
    }

    bool write(const std::vector<ShownFile>& shown) {
        // Read before any page is made, this is the number the first addPage takes. The loop's
        // last link and the reopening at the end both rely on it.
        const int firstPage = FirstFreePageNumber(ws_);
        // Starting past the last column lets the first file open its page through the same test as
        // the later ones.
        int column = kPastLastColumn;
        int pages = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (column >= kPastLastColumn) {
                // The finished page's play file is written while that page is still current, as
                // addPage moves CurrentPage on.
                if (pages > 0) WritePlayFile(ws_, ws_.editor.CurrentPage);
                addPage(++pages);
                column = 1;
            }
            // The background takes column 1 of the first page, so the first file stands in column
            // 2. Later pages have no background record and begin with a file in column 1.
            if (i == 0) {
                if (!store(background())) return false;
                ++column;
            }
            const bool last = i + 1 == shown.size();
            if (!store(element(shown[i], column, last, firstPage))) return false;
            if (!store(zone(column, last, firstPage))) return false;
            // Files stand three columns apart: 2, 5, 8 on the first page and 1, 4, 7 on later
            // ones. In Web mode the column jumps past the end, so the next file gets its own page.
            // `chain` works out its targets with the same step, so the two must change together.
            column = o_.Web ? kPastLastColumn : column + 3;
        }
        // The loop writes a play file only on moving to another page, which leaves the last page's
        // to be written here, before CurrentPage goes back to the first.
        WritePlayFile(ws_, ws_.editor.CurrentPage);
        ws_.editor.CurrentPage = firstPage;
        ws_.project.Modified = true;
        openCurrentPage();
        return true;
    }

    // CurrentPage must be set before this is called. The selected entry is read after the page
    // list has been refilled for that page, so the two last steps cannot be swapped.
    void openCurrentPage() {
        ClearPageGrid(ws_.editor);
        FillPageCombo(ws_, ws_.editor.CurrentPage);
        ChoosePageFromCombo(ws_, ws_.editor.PageChoiceList.selected);
    }

    // A new page after the table's last, with that page's description, keywords, language,
    // author and e-mail, and an empty action file.
    void addPage(int k) {
        const int number = FirstFreePageNumber(ws_);
        const std::vector<LivePage> pages = LivePages(ws_);
        // The last live page is the template, and fields not set below are carried over from it; a
        // project without pages starts from a default record.
        PageRecord page = pages.empty() ? PageRecord{} : pages.back().page;
        page.PageNumber = number;
        page.Title = o_.Title + " - " + std::to_string(k);
        page.FileName = UniquePageFileName(ws_, std::to_string(number) + ".html", number, -1).name;
        ws_.files.store.table().put(PageAppendPosition(ws_), page);
        ws_.editor.CurrentPage = number;
        // The store works on one action file at a time, so the previous page's is closed before
        // the new page's is created.
        ws_.files.store.actions().close();
        ws_.files.store.actions().create(ws_.folders.actionFilePath(number));
        MarkCurrentPageDirty(ws_);
        openCurrentPage();
    }

    // The action of a file's element and zone in `column`.
    void chain(ElementRecord& r, int column, bool last, int firstPage) const {
        // Only the exact text "0" means a click; another wait lets the element act without one.
        const bool onClick = o_.Wait == "0";
        r.AfterClick = yesNo(onClick);
        // The end of a show that does not loop leads nowhere, and it waits for a click whatever
        // the wait is.
        if (last && !o_.Loop) {
            r.ActionKind = ActionKindText(ws_.language, ActionKind::None);
            r.ActionParam1 = r.ActionParam2 = std::string("0");
            r.AfterClick = kYes;
        } else if (!last && !o_.Web && column + 3 <= kLastColumn) {
            // This must agree with where `write` puts the next file: from column 2 the target is
            // "5", as long as that column still exists on the page.
            r.ActionKind = ActionKindText(ws_.language, ActionKind::Column);
            r.ActionParam1 = std::to_string(column + 3);
        } else {
            // The first page again after the last file, else the next page to be made.
            r.ActionKind = ActionKindText(ws_.language, ActionKind::PageAndColumn);
            // The next page is not made yet. The current one is already in the table, so the first
            // free number is the one addPage will take when `write` reaches the next file.
            r.ActionParam1 = std::to_string(last ? firstPage : FirstFreePageNumber(ws_));
            // Pages are entered at column 1, which holds the background on the first page and a
            // file on the later ones.
            r.ActionParam2 = std::string("1");
        }
    }

    ElementRecord background() const {
        ElementRecord r;
        r.Row = kBackgroundRow;
        r.Column = 1;
        r.Content = ContentChoiceText(ws_.language, ContentChoice::PlainColour);
        r.Effect = EffectText(ws_.language, Effect::None);
        r.AppearMode = AppearanceModeText(ws_.language, AppearanceMode::Normal);
        r.Duration = o_.Speed;
        r.Width = ws_.project.PageWidth;
        r.Height = ws_.project.PageHeight;
        r.ActionKind = ActionKindText(ws_.language, ActionKind::None);
        r.AfterClick = kYes;
        r.AutoHide = r.InBackground = kNo;
        // The fields object works on `r` itself, so the colours assigned through it are in the
        // record that is returned.
        const PictureFields background{r};
        background.colour() = o_.BackgroundColour;
        background.gradientEnd() = ws_.dialogs.Colour3;
        r.Extra3 = 100;
        return r;
    }

    ElementRecord element(const ShownFile& file, int column, bool last, int firstPage) const {
        ElementRecord r;
        r.Column = column;
        r.Content = file.content;
        r.Effect = o_.Effect;
        r.Duration = o_.Speed;
        r.Left = file.box.left;
        r.Top = file.box.top;
        r.Width = file.box.width;
        r.Height = file.box.height;
        // Sets AfterClick along with the action, for pictures and videos alike; the branches below
        // leave both as they are.
        chain(r, column, last, firstPage);
        if (file.kind == SlideshowFileKind::Video) {
            r.Row = kVideoRow;
            const MediaFields media{r};
            VideoFields{r}.player() = VideoPlayerText(ws_.language, VideoPlayer::Embedded);
            media.leavesOnChange() = 1.0;
            r.ExtraFlag = kNo;
            media.clipStart() = 0;
            // The length has 64 bits and the field 32, so it is held within 0 to 2147483647 ms,
            // about 24.8 days, and cannot wrap to a negative end.
            media.clipEnd() = std::int32_t(std::clamp<std::int64_t>(file.lengthMs, 0, INT32_MAX));
            media.startOption() = VideoStartText(ws_.language, MediaStart::GoOnAtOnce);
        } else {
            r.Row = kPictureRow;
            r.AppearMode = AppearanceModeText(ws_.language, AppearanceMode::Normal);
            // In a show driven by clicks this is 0 and the AfterClick set by `chain` decides.
            r.Wait = secondsOf(o_.Wait);
            r.AutoHide = kYes;
            r.InBackground = kNo;
            const PictureFields picture{r};
            picture.colour() = ws_.dialogs.Colour1;
            picture.gradientEnd() = ws_.dialogs.Colour3;
            r.Extra3 = 100;
        }
        return r;
    }

    ElementRecord zone(int column, bool last, int firstPage) const {
        ElementRecord r;
        r.Row = kZoneRow;
        r.Column = column;
        r.Content = ws_.language.text(Text::ZoneElement) + " 1";
        r.Width = ws_.project.PageWidth;
        r.Height = ws_.project.PageHeight;
        // The zone gets the same target as the element in its column, so a click leads where the
        // end of the wait would. The call must come before AfterClick is set, since it derives
        // that flag from the wait.
        chain(r, column, last, firstPage);
        r.AfterClick = kYes; // a zone always acts on its click
        r.AutoHide = r.InBackground = r.ExtraFlag = kNo;
        r.Colour1 = ws_.dialogs.Colour1;
        r.Colour2 = ws_.dialogs.Colour2;
        return r;
    }

    // Appends the record to the current page's action file; a write error closes the main
    // window as every writer of the page files does.
    bool store(const ElementRecord& r) {
        try {
            // Records are numbered from 1, so the position is kept at 1 or above for a file that
            // has just been created.
            ws_.files.store.actions().put(std::max(ws_.files.store.actions().count(), 1L), r);
        } catch (const FileError&) {
            ws_.prompts.ShowMessageOk(ws_.language.text(Text::PageFileWriteFailed));
            // The handler may be unset; the false result stops the build either way.
            if (ws_.closeMainWindow) ws_.closeMainWindow();
            return false;
        }
        // The cell is labelled only once the record is written, so the grid does not show an
        // element whose write failed.
        ws_.editor.Grid.setCell(r.Column, r.Row, CellLabelOf(r));
        return true;
    }

    Workspace& ws_;
    const SlideshowOptions& o_;
    SlideshowProgress& progress_;
    const std::string copies_;
    JpegCodec jpeg_; // its buffers serve every picture of the run
};

} // namespace

// Goes by the extension alone, in any case of letters: "A.jpeg" is a picture whatever it contains,
// and a wrong content shows up only when the file is opened.
SlideshowFileKind SlideshowKindOf(const std::string& fileName) {
    static const char* const pictures[] = {".BMP", ".JPG", ".JPEG", ".GIF", ".GIFF", ".ICO"};
    static const char* const videos[] = {".AVI", ".MPG", ".MPEG", ".MOV", ".WMV", ".ASF"};
    const std::string extension = upperCase(extensionOf(fileName));
    for (const char* p : pictures)
        if (extension == p) return SlideshowFileKind::Picture;
    for (const char* v : videos)
        if (extension == v) return SlideshowFileKind::Video;
    return SlideshowFileKind::Other;
}

std::vector<std::string> ListSlideshowFiles(const std::string& folder) {
    std::vector<std::string> names = listFiles(folder);
    // Removing entries keeps the order of the rest, so the show follows the order listFiles gives.
    std::erase_if(
        names, [](const std::string& n) { return SlideshowKindOf(n) == SlideshowFileKind::Other; });
    return names;
}

// For example "Trip: 2/3..." loses the colon and the slash, then the trailing dots, and becomes
// "Trip 23".
std::string SlideshowFolderName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        // Where char is signed, the bytes of accented letters are negative and would be dropped
        // below as control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) continue;
        name.push_back(c);
    }
    const auto first = name.find_first_not_of(' ');
    // A name made only of blanks is erased whole and ends as the default name.
    name.erase(0, first == std::string::npos ? name.size() : first);
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    // Only dots (".", "..") would name a folder above: the trailing dots are gone already.
    return name.empty() ? std::string("diaporama") : name;
}

SlideshowBox SlideshowPictureBox(int w, int h, int pageWidth, int pageHeight, bool size,
                                 bool wholePicture) {
    SlideshowBox box{0, 0, w, h, false};
    // A picture that already fits is never enlarged. The tests for positive sizes keep the
    // divisions below from dividing by zero.
    if ((size || wholePicture) && (w > pageWidth || h > pageHeight) && w > 0 && h > 0) {
        box.fitted = true;
        // True when the picture is wider in proportion than the page, so that the width is the
        // limit. On an 800 x 600 page, 1600 x 900 compares 1600 with 1200 and becomes 800 x 450 at
        // top 75; 900 x 1600 compares 900 with about 2133 and becomes 337 x 600 at left 231.
        if (double(w) > double(h) / pageHeight * pageWidth) {
            box.width = pageWidth;
            // Multiplied in 64 bits, as the product can exceed an int before the division brings
            // it down.
            box.height = int(std::int64_t(pageWidth) * h / w);
        } else {
            box.width = int(std::int64_t(pageHeight) * w / h);
            box.height = pageHeight;
        }
    }
    box.left = (pageWidth - box.width) / 2;
    // An unfitted picture taller than the page starts at its top edge, while one that is too wide
    // stays centred with a negative left: 1000 on a page of 800 gives -100.
    box.top = pageHeight < box.height ? 0 : (pageHeight - box.height) / 2;
    return box;
}

// Makes a single copy with its own codec and discards the preview picture; Builder keeps one codec
// for its whole run instead.
std::string ResizeJpegCopy(const std::string& source, int width, int height,
                           const std::string& fileName, const std::string& targetFolder) {
    QImage reduced;
    JpegCodec codec;
    return jpegCopy(codec, readWholeFile(source), width, height, fileName, targetFolder, reduced);
}

std::string ResizeBitmapCopy(const std::string& source, int width, int height,
                             const std::string& fileName, const std::string& targetFolder) {
    return bitmapCopy(readPicture(source), width, height, fileName, targetFolder);
}

// The builder exists only during this call, so the options and the progress need not live longer
// than that.
bool BuildSlideshow(Workspace& ws, const SlideshowOptions& options, SlideshowProgress& progress) {
    return Builder(ws, options, progress).run();
}

} // namespace stelvane
