// The page as the positioning editor shows it: the page play file walked in grid order up
// to the positioned element, each element drawn by its kind, elements hidden again where
// the generated page hides them (an auto-hiding element after an empty column, a
// disappear marker, a later keyword index or long text), and what lies under the elements
// kept apart so that a hidden element can be erased.
#pragma once

#include "workspace/records.h"

#include <array>
#include <optional>
#include <QImage>
#include <QRect>

namespace stelvane {

class Workspace;

struct ComposedPage {
    QImage page;       // every element drawn before the positioned one
    QImage background; // white, the background row and the elements included in it
    // The positioned element: its record, play-file record number, picture (box size;
    // transparent where the page shows through) and the box it is shown at.
    ElementRecord positioned;
    long positionedRecordNo = 0;
    QImage element;
    QRect box;
    // The row's latest element disappears when the play resumes after an empty column.
    std::array<bool, 65> RowHidesOnChange{};
};

// Composes the current page for the play-file record `positionedRecordNo`: the row tables
// (RowLeft.. RowRecordNo) are made again on the way. Nothing when the play file is missing
// (interface text 19 is shown).
std::optional<ComposedPage> ComposePositioningPage(Workspace& ws, long positionedRecordNo);

// The element's picture at the size of its box as the editor draws it; a null image when
// it draws nothing (an element whose picture is not found, a hidden variables field).
QImage DrawElementForEditor(Workspace& ws, const ElementRecord& record, const QImage& page);

} // namespace stelvane
