// The printed sheets of the program's listings (the page listing and the project file
// list) share one layout: a header with the project, the date, the time and the sheet
// number, a title between two rules, body lines one pitch apart, and a frame drawn down to
// the last line of each sheet. Copies of a listing are printed as successive documents of
// one print job, so that a PDF file holds them all.
#pragma once

#include <QFont>
#include <QPainter>
#include <string>
#include <vector>

class QPrinter;

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// The user's choice of printer and copies through the print dialog, at 300 dots per inch
// (the places of the layout are pixels of it). Without a printer set up the output is a
// PDF file (proposed beside the project). False when cancelled.
bool ChooseListingPrinter(Workspace& ws, QPrinter& printer);

// The pitch of lines in a font `fontPixels` high on a sheet `sheetHeight` high: as many
// whole lines of the font plus 10 pixels as fit, spread over the sheet.
int LinePitch(int fontPixels, int sheetHeight);

// The font of interface text 142 at a size in points, measured on the printer.
QFont ListingFont(const InterfaceLanguage& language, int points);

class SheetWriter {
public:
    SheetWriter(Workspace& ws, QPrinter& printer);

    // The first sheet of a new document: a new sheet unless nothing is printed yet, its
    // header, the title, and the body lines to come in `bodyFont`. Its sheets are numbered
    // from `firstSheet`. False when the printer does not start (the failure is shown).
    bool startDocument(const std::string& title, const QFont& bodyFont, int firstSheet = 1);
    // The number the next document's sheets go on from, so that the listings of many
    // pages number their sheets through.
    int nextSheet() const { return sheet_ + 1; }
    // Room for `lines` more body lines: when they do not fit above the sheet's bottom line
    // the sheet is finished (framed to its bottom) and the next one starts.
    void makeRoom(int lines);
    // A text at x on the current line, `linesDown` pitches lower.
    void write(int x, const std::string& text, int linesDown = 0);
    void advance(int lines = 1) { y_ += pitch_ * lines; }
    // The frame of the last sheet, closed one empty line below the last line.
    void endDocument();
    // Ends the print job; nothing happened when no document was started.
    void finish();

    int textWidth(const std::string& text) const;
    // The x of the column separators, drawn from the rule under the title down.
    std::vector<int> separators;

private:
    void startSheet();
    void frame(int bottom, bool full);

    Workspace& ws_;
    QPrinter& printer_;
    QPainter painter_;
    QFont small_, title_, body_;
    std::string titleText_;
    int width_ = 0, height_ = 0, pitch_ = 1, smallPitch_ = 1, titlePitch_ = 1;
    int sheet_ = 0, y_ = 0, top_ = 0, heads_ = 0;
};

} // namespace stelvane
