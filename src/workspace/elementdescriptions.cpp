/*
 * Turns an element record into the texts of one listing row: its cell, its kind, what it shows and
 * what it does. The grid row alone decides the kind and how the content is read, while the action
 * is worked out from the stored choice text and its two parameters. ElementListingLine gathers it
 * all and puts the action last in the details.
 */
#include "workspace/elementdescriptions.h"
#include "workspace/storedchoice.h"

#include "platform/paths.h"
#include "workspace/pagetable.h"
#include "workspace/workspace.h"

namespace stelvane {
namespace {

// The title of the page a parameter names; a parameter that is no page number names none.
std::string pageTitle(Workspace& ws, const std::string& parameter) {
    const std::optional<int> number = IntegerFromText(parameter);
    return number ? GetPageName(ws, *number) : std::string();
}

} // namespace

// The tests run upward, so each bound relies on the ones before it: row 26 passes 24 and 25 and
// gets 166, and row 62 falls through to 840.
int ElementKindText(int row) {
    if (row <= 0) return 0;
    if (row == 1) return 161;
    if (row == 2) return 162;
    if (row <= 23) return 163;
    if (row == 24) return 164;
    if (row == 25) return 165;
    if (row <= 29) return 166;
    if (row <= 49) return 167;
    if (row <= 59) return 168;
    if (row == 60) return 170;
    if (row == 61) return 169;
    return 840;
}

std::string ElementActionDescription(Workspace& ws, const ElementRecord& r) {
    const std::string& kind = r.ActionKind;
    // The kind is stored as shown text, so it is matched back to a number first. One that fits
    // none of the listed numbers lands in the last branch below, with its parameter shown as a
    // path.
    const int kindNumber = StoredChoiceNumber(ws, kind, {280, 281, 283, 287, 289, 290, 291});
    if (kind.empty() || kindNumber == 280) return {};
    const auto T = [&](int n) { return ws.GetLangText(n); };
    std::string text = T(isYes(r.AfterClick) ? 417 : 418) + " ";
    const std::string& p1 = r.ActionParam1;
    if (kindNumber == 283)
        text += T(281) + " " + p1 + " " + pageTitle(ws, p1) + " " + T(95) + r.ActionParam2;
    else if (kindNumber == 281)
        text += kind + " " + p1 + " " + pageTitle(ws, p1);
    else if (kindNumber == 287 || kindNumber == 289 || kindNumber == 290 || kindNumber == 291)
        text += kind;
    else
        text += kind + " " + shownPath(p1); // a document's path, or an address
    return text;
}

ListingLine ElementListingLine(Workspace& ws, const ElementRecord& r) {
    const auto T = [&](int n) { return ws.GetLangText(n); };
    ListingLine line;
    line.column = r.Column;
    line.cell = T(156) + std::to_string(r.Column) + " " + T(157) + std::to_string(r.Row);
    line.kind = T(ElementKindText(r.Row));
    const bool namesFile = (r.Row >= 1 && r.Row <= 29) || r.Row == 61;
    line.content = r.Row == 60 || r.Row >= 62 ? line.kind : namesFile ? shownPath(r.Content) : r.Content;
    // Only rows 3 to 29 list an appearance and an effect, and the choices 200 and 220 are left
    // out.
    if (r.Row >= 3 && r.Row <= 29) {
        if (!IsStoredChoice(ws, r.AppearMode, 200)) line.details += r.AppearMode + "  ";
        if (!IsStoredChoice(ws, r.Effect, 220)) line.details += r.Effect + "  ";
    }
    line.details += ElementActionDescription(ws, r);
    return line;
}

} // namespace stelvane
