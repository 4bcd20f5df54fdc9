// The page as the positioning editor and the storyboard show it: the page play file walked
// in grid order, each element drawn by its kind, elements hidden again where the generated
// page hides them (an auto-hiding element after an empty column, a disappear marker, a
// later keyword index or long text), and what lies under the elements kept apart so that a
// hidden element can be erased. `PageComposer` is that walk; the editor stops it at the
// positioned element, the storyboard takes a picture of the page after every element.
#pragma once

#include "workspace/document/records.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <QImage>
#include <QRect>
#include <QSize>
#include <string>
#include <tuple>

namespace stelvane {

class Workspace;

class PageComposer {
public:
    enum class Purpose {
        Positioning, // on white; every kind drawn as the editor shows it
        Storyboard,  // on black; click zones are not drawn, variables show their caption
    };
    // The page is drawn at `canvas` size when one is given (the storyboard composes at its
    // thumbnails' size, every box scaled to it), else at the page's own size.
    PageComposer(Workspace& ws, Purpose purpose, QSize canvas = QSize());

    // Before record `r` is put on the page. When whole empty columns lie between it and
    // the last element, the play stopped and resumed by a jump, which hides the
    // auto-hiding elements first: returns the gap's first column then, else 0. A keyword
    // index or long text while an earlier one is shown replaces it.
    int enter(const ElementRecord& r);
    // Record `n` takes its row's place in the row tables (RowLeft .. RowRecordNo) and is
    // drawn on the page. With `apart` (the positioned element) its picture is returned
    // and neither drawn nor kept in the background. Errors of the drawing (a text that
    // does not convert) are raised after the row tables took the element.
    QImage put(long n, const ElementRecord& r, bool apart = false);

    QImage page;       // every element put so far
    QImage background; // the ground, the background row and the elements included in it
    // The row's latest element disappears when the play resumes after an empty column.
    std::array<bool, 65> rowHidesOnChange{};

private:
    // `at` is where the element is shown on the page.
    QImage draw(const ElementRecord& r, const QRect& at);
    // A box of the page on the canvas.
    QRect onCanvas(const QRect& box) const;
    void paint(const QImage& picture, const QRect& box);

    Workspace& ws_;
    Purpose purpose_;
    bool scaled_ = false;
    double scaleX_ = 1.0, scaleY_ = 1.0;
    int lastColumn_ = 1;
    bool keywordsOnPage_ = false, longTextOnPage_ = false;
    // The storyboard's keyword index and long text drawings by what they are drawn from
    // (their fields, text file and box): a control is built for each distinct one only.
    using ControlInputs = std::tuple<int, std::string, std::string, int, std::string, std::int32_t,
                                     std::int32_t, int, int>;
    std::map<ControlInputs, QImage> drawnControls_;
};

struct ComposedPage {
    QImage page;       // every element drawn before the positioned one
    QImage background; // white, the background row and the elements included in it
    // The positioned element: its record, play-file record number, picture (box size;
    // transparent where the page shows through) and the box it is shown at.
    ElementRecord positioned;
    long positionedRecordNo = 0;
    // The positioned record's cell, which decides what comes before it (0, 0 when the play
    // file has no such record).
    int positionedRow = 0, positionedColumn = 0;
    QImage element;
    QRect box;
    std::array<bool, 65> rowHidesOnChange{};
};

// Composes the current page for the play-file record `positionedRecordNo`: the row tables
// (RowLeft.. RowRecordNo) are made again on the way. Nothing when the play file is missing
// (interface text 19 is shown).
std::optional<ComposedPage> ComposePositioningPage(Workspace& ws, long positionedRecordNo);

// The element's picture at the size of its box as the editor draws it; a null image when
// it draws nothing (an element whose picture is not found, a hidden variables field). The
// storyboard draws its elements the same way.
QImage DrawElementForEditor(Workspace& ws, const ElementRecord& record, const QImage& page);

// The storyboard's background element drawn straight at `size`, its box's size on the
// reduced canvas: a colour or gradient filled at that size, a picture's tiles reduced.
QImage DrawBackgroundOnCanvas(Workspace& ws, const ElementRecord& record, QSize size);
// The storyboard's picture element (rows 4 to 29 but the panorama) drawn straight at
// `size`, its box's size on the reduced canvas: the picture file reduced smoothly into it
// with its appearance mode's see-through colour, as reducing its box-size drawing shows.
QImage DrawPictureOnCanvas(Workspace& ws, const ElementRecord& record, QSize size);

} // namespace stelvane
