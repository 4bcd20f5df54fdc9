/*
 * Puts an element into words for the user, from the name of its kind or row to a full line of the
 * listing. ElementListingLine takes the kind's name from ElementKindText and ends its details with
 * ElementActionDescription. Labels come from the workspace's language, while most choices are
 * decoded only to decide what to show and then appear as the record stores them.
 */
#include "workspace/document/elementdescriptions.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include "platform/paths.h"
#include "workspace/storage/pagetable.h"
#include "workspace/workspace.h"

namespace stelvane {
namespace {

// The title of the page a parameter names; a parameter that is no page number names none.
std::string pageTitle(Workspace& ws, const std::string& parameter) {
    const std::optional<int> number = IntegerFromText(parameter);
    return number ? GetPageName(ws, *number) : std::string();
}

} // namespace

int ElementKindText(ElementKind kind) {
    switch (kind) {
    case ElementKind::Sound: return 161;
    case ElementKind::Video: return 162;
    case ElementKind::Background:
    case ElementKind::Picture: return 163;
    case ElementKind::Character: return 164;
    case ElementKind::Panorama: return 165;
    case ElementKind::Animation: return 166;
    case ElementKind::Text: return 167;
    case ElementKind::ClickZone: return 168;
    case ElementKind::KeywordIndex: return 170;
    case ElementKind::LongText: return 169;
    case ElementKind::Variables: return 840;
    }
    // The switch has no default, so 0 is the answer for a value without a case.
    return 0;
}

int RowNameText(int row) {
    // Rows count from 1: row 1 gives 300 and row 5 gives 304. The variables row has a text outside
    // that run.
    return row == kVariablesRow ? 840 : 299 + row;
}

std::string ElementActionDescription(Workspace& ws, const ElementRecord& r) {
    const std::string& kind = r.ActionKind;
    const ActionKind kindOf = ActionKindOf(ws.language, kind);
    // An unrecognised kind is not dropped here: it reaches the default below and is shown as
    // stored, with its first parameter.
    if (kind.empty() || kindOf == ActionKind::None) return {};
    std::string text =
        ws.language.text(isYes(r.AfterClick) ? Text::OnClickLabel : Text::AfterDisplayLabel) + " ";
    const std::string& p1 = r.ActionParam1;
    switch (kindOf) {
    case ActionKind::PageAndColumn:
        // Uses the text of the plain page action, not the stored kind, because the column gets its
        // own label after the title. Parameters "3" and "2" give the page word, 3, that page's
        // title, the column label and 2.
        text += ActionKindText(ws.language, ActionKind::Page) + " " + p1 + " " + pageTitle(ws, p1) + " " +
                ws.language.text(Text::ColumnSpaced) + r.ActionParam2;
        break;
    case ActionKind::Page: text += kind + " " + p1 + " " + pageTitle(ws, p1); break;
    case ActionKind::PrintPage:
    case ActionKind::StopVideo:
    case ActionKind::StopSound:
    case ActionKind::Quit: text += kind; break;
    default: text += kind + " " + shownPath(p1); // a document's path, or an address
    }
    return text;
}

ListingLine ElementListingLine(Workspace& ws, const ElementRecord& r) {
    ListingLine line;
    line.column = r.Column;
    line.cell = ws.language.text(Text::ColumnWord) + std::to_string(r.Column) + " " +
                ws.language.text(Text::RowWord) + std::to_string(r.Row);
    const ElementKind kind = r.kind();
    line.kind = ws.language.text(Text(ElementKindText(kind)));
    const bool namedByKind = kind == ElementKind::KeywordIndex || kind == ElementKind::Variables;
    line.content = namedByKind ? line.kind : namesFile(kind) ? shownPath(r.Content) : r.Content;
    if (showsPictureFile(kind)) {
        // Only Normal is left out, so a stored corner colour, which decodes as Unknown, still
        // appears.
        if (AppearanceModeOf(ws.language, r.AppearMode) != AppearanceMode::Normal) line.details += r.AppearMode + "  ";
        if (EffectOf(ws.language, r.Effect) != Effect::None) line.details += r.Effect + "  ";
    }
    line.details += ElementActionDescription(ws, r);
    return line;
}

} // namespace stelvane
