// How an element is named for the user outside its dialog: the kind name of its grid row
// and the text of its action, as the storyboard's captions and the printed listing show
// them. Both read the same words, so they always agree.
#pragma once

#include "workspace/document/records.h"

#include <string>

namespace stelvane {

class Workspace;

// The interface text naming a kind of element (161 sound ... 840 variables); the background
// is named as the pictures are.
int ElementKindText(ElementKind kind);
// The interface text naming a grid row in the grid's first column (300 for row 1 ...; the
// variables row is named by its kind).
int RowNameText(int row);

// The action of an element after "on click" (text 417) or "after display" (418): the kind
// with its parameters, page actions with the target page's title. Empty when the element
// has no action (an empty kind or text 280).
std::string ElementActionDescription(Workspace& ws, const ElementRecord& record);

// One element's line of the printed listing, in its four columns.
struct ListingLine {
    int column = 0;
    std::string cell;    // "Column c row r" (texts 156 and 157)
    std::string kind;    // the kind name
    std::string content; // the content, or the kind name for a keyword index and variables
    std::string details; // appearance and effect of the visual kinds, then the action
};
ListingLine ElementListingLine(Workspace& ws, const ElementRecord& record);

} // namespace stelvane
