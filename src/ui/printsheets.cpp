/*
 * Draws listings on a printer: header, title, body lines and frame, with sheet breaks where a
 * block no longer fits. A caller picks the printer with ChooseListingPrinter, then for each
 * document calls startDocument, makeRoom, write and advance for its lines, and endDocument, and
 * closes the job once with finish. The current line y_ and the body pitch are shared by these
 * steps: write leaves y_ alone, so several texts can go on one line, and advance moves it.
 */
#include "ui/printsheets.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/services/notices.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>

namespace stelvane {
namespace {

constexpr int kListingResolution = 300;

int pixelsOf(const QFont& font, const QPrinter& printer) {
    // Points are 1/72 inch, so 8 points at 300 dots per inch give 33.3 and round to 33; 14 points
    // give 58.
    return std::max(1, int(font.pointSizeF() * printer.resolution() / 72.0 + 0.5));
}

} // namespace

bool ChooseListingPrinter(Workspace& ws, QPrinter& printer) {
    // The layout's places are printer pixels of a 300 dots per inch sheet.
    printer.setResolution(kListingResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // completeBaseName drops just the last suffix: "tour.ktv" proposes tour.pdf and
        // "tour.v2.ktv" tour.v2.pdf. Without a project name or folder the program's name and the
        // home folder stand in.
        const QString stem =
            QFileInfo(QString::fromStdString(toNativePath(ws.project.FileName).string()))
                .completeBaseName();
        const QString folder =
            ws.project.Folder.empty()
                ? QDir::homePath()
                : QString::fromStdString(toNativePath(ws.project.Folder).string());
        printer.setOutputFileName(folder + "/" +
                                  (stem.isEmpty() ? QStringLiteral("stelvane") : stem) + ".pdf");
    }
    return ws.prompts.choosePrinter(printer);
}

int LinePitch(int fontPixels, int sheetHeight) {
    // A font of 58 pixels on a sheet of 1000 takes 68 a line, so 14 lines fit and the pitch
    // becomes 1000 / 14 = 71. At least one line is counted, which keeps the next division from
    // being by zero.
    const int lines = std::max(1, sheetHeight / (std::abs(fontPixels) + 10));
    return std::max(1, sheetHeight / lines);
}

QFont ListingFont(const InterfaceLanguage& language, int points) {
    QFont font(fromCp1252(language.text(Text::InterfaceFont)));
    font.setPointSize(points);
    return font;
}

SheetWriter::SheetWriter(Workspace& ws, QPrinter& printer)
    : ws_(ws), printer_(printer), small_(ListingFont(ws.language, 8)), title_(ListingFont(ws.language, 14)) {}

bool SheetWriter::startDocument(const std::string& title, const QFont& bodyFont, int firstSheet) {
    // The painter stays active from the first document until finish, so the sheet's size and the
    // two header pitches are measured once a job; later documents just take a new sheet.
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_)) {
            ws_.prompts.ShowMessageOk(
                PrinterNotStartedNotice(ws_.language, printer_.outputFileName().toStdString()));
            return false;
        }
        width_ = printer_.width();
        height_ = printer_.height();
        smallPitch_ = LinePitch(pixelsOf(small_, printer_), height_);
        titlePitch_ = LinePitch(pixelsOf(title_, printer_), height_);
    } else {
        printer_.newPage();
    }
    // Title, body font, pitch and sheet number have to be set before startSheet, which prints or
    // restores them. The separators are not reset: the caller sets them for its own columns.
    titleText_ = title;
    body_ = bodyFont;
    pitch_ = LinePitch(pixelsOf(body_, printer_), height_);
    sheet_ = firstSheet;
    startSheet();
    return true;
}

void SheetWriter::startSheet() {
    const QLocale locale;
    const std::string sheetText =
        sheet_ == 1 ? ws_.language.text(Text::FirstSheet)
                    : ws_.language.text(Text::SheetNumber) + " " + std::to_string(sheet_) + ".";
    painter_.setFont(small_);
    painter_.setPen(QPen(Qt::black, std::max(1, printer_.resolution() / 300)));
    // write places its text by pitch_, so the header borrows the small font's pitch and the body's
    // is put back afterwards.
    const int saved = pitch_;
    pitch_ = smallPitch_;
    y_ = 0;
    write(0, ws_.language.text(Text::ProjectLabel) + " " + shownPath(ws_.project.FileName) + ".");
    write(0,
          ws_.language.text(Text::PrintedOn) + " " +
              toCp1252(locale.toString(QDate::currentDate(), QLocale::ShortFormat)) +
              ws_.language.text(Text::PrintedAt) + " " +
              toCp1252(QTime::currentTime().toString("HH:mm:ss")) + sheetText,
          1);
    pitch_ = saved;
    // With pitches of 43 and 68 the upper rule is at 129, the lower at 197 and the first body line
    // at 265.
    top_ = 3 * smallPitch_;
    heads_ = top_ + titlePitch_;
    painter_.setFont(title_);
    painter_.drawText(QRect(1000, top_, std::max(1, width_ - 1000), titlePitch_),
                      Qt::AlignLeft | Qt::AlignTop, fromCp1252(titleText_));
    painter_.drawLine(0, top_, width_ - 1, top_);
    painter_.drawLine(0, heads_, width_ - 1, heads_);
    y_ = heads_ + titlePitch_;
    painter_.setFont(body_);
}

void SheetWriter::makeRoom(int lines) {
    // One pitch is kept free for the line that endDocument adds. On a sheet 3300 high with a pitch
    // of 43 the limit is 3257: three lines from 3103 end at 3232 and fit, from 3146 they end at
    // 3275 and move on. On the first body line no break is made, as a block taller than a sheet
    // would only leave an empty one behind.
    if (y_ + pitch_ * lines <= height_ - pitch_ || y_ <= heads_ + titlePitch_) return;
    frame(y_, true);
    printer_.newPage();
    ++sheet_;
    startSheet();
}

void SheetWriter::write(int x, const std::string& text, int linesDown) {
    const int y = y_ + linesDown * pitch_;
    // The box reaches to the sheet's right edge, not to the next separator: keeping texts inside
    // their columns is up to the caller's widths. Line breaks in the text are drawn as spaces.
    painter_.drawText(QRect(x, y, std::max(1, width_ - x), pitch_),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fromCp1252(text));
}

void SheetWriter::frame(int bottom, bool full) {
    painter_.drawLine(0, top_, 0, bottom);
    painter_.drawLine(width_ - 1, top_, width_ - 1, bottom);
    if (full)
        painter_.drawLine(0, height_ - 1, width_ - 1, height_ - 1);
    else
        painter_.drawLine(0, bottom, width_ - 1, bottom);
    // Separators start at the rule under the title, so they do not cut through it.
    for (const int x : separators)
        painter_.drawLine(x, heads_, x, bottom);
}

void SheetWriter::endDocument() {
    advance();
    frame(y_, false);
}

void SheetWriter::finish() {
    // Also called when no document was started or the printer refused, when there is no job to
    // end.
    if (painter_.isActive()) painter_.end();
}

int SheetWriter::textWidth(const std::string& text) const {
    // Measured for the printer and not the screen, and usable before startDocument, which lets a
    // caller work out its columns first.
    return QFontMetrics(small_, &printer_).horizontalAdvance(fromCp1252(text));
}

} // namespace stelvane
