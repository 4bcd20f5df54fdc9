/*
 * Ties each grid row to the dialog that edits its cells and each dialog to its class name, and
 * gives Launchers a base behaviour in which every call returns at once as if cancelled. A class
 * that overrides only some of the calls inherits that answer for the others.
 */
#include "workspace/services/launchers.h"

#include "workspace/services/prompts.h"
#include "workspace/document/records.h"
#include "workspace/editing/celledit.h"

namespace stelvane {

ElementDialogKind ElementDialogOfRow(int row) {
    switch (kindOfRow(row)) {
    case ElementKind::Sound: return ElementDialogKind::Sound;
    case ElementKind::Video: return ElementDialogKind::Video;
    // The background is chosen in the pictures' dialog.
    case ElementKind::Background:
    case ElementKind::Picture: return ElementDialogKind::Picture;
    case ElementKind::Character: return ElementDialogKind::Character;
    case ElementKind::Panorama: return ElementDialogKind::Panorama;
    case ElementKind::Animation: return ElementDialogKind::Animation;
    case ElementKind::Text: return ElementDialogKind::Text;
    case ElementKind::ClickZone: return ElementDialogKind::ClickZone;
    case ElementKind::KeywordIndex: return ElementDialogKind::KeywordIndex;
    case ElementKind::LongText: return ElementDialogKind::LongText;
    case ElementKind::Variables: return ElementDialogKind::Variables;
    }
    // Reached when the kind matches no case above, so such a row still gets a dialog.
    return ElementDialogKind::Animation;
}

const char* ElementDialogName(ElementDialogKind dialog) {
    switch (dialog) {
    case ElementDialogKind::Sound: return "SoundDialog";
    case ElementDialogKind::Video: return "VideoDialog";
    case ElementDialogKind::Picture: return "PictureDialog";
    case ElementDialogKind::Character: return "CharacterDialog";
    case ElementDialogKind::Panorama: return "PanoramaDialog";
    case ElementDialogKind::Animation: return "AnimationDialog";
    case ElementDialogKind::Text: return "TextDialog";
    case ElementDialogKind::ClickZone: return "ClickZoneDialog";
    case ElementDialogKind::KeywordIndex: return "KeywordIndexDialog";
    case ElementDialogKind::LongText: return "LongTextDialog";
    case ElementDialogKind::Variables: return "VariablesDialog";
    }
    return "AnimationDialog";
}

std::optional<ElementDialogResult> Launchers::OpenElementDialog(Workspace&, const ElementDialogSubject&) {
    return std::nullopt;
}
// Writes no page and leaves both the progress bar and the rebuild list as they were.
void Launchers::GenerateProjectPages(Workspace&, const std::string&, QProgressBar&, GenerationMode) {}
std::optional<QRect> Launchers::OpenPositioningEditor(Workspace&, long) { return std::nullopt; }
// The wizard's answer is a plain modal result, so cancelling is mrCancel (2) and not mrNone (0).
int Launchers::RunSlideshowWizard(Workspace&) { return mrCancel; }

Launchers& NoLaunchers() {
    // Built on the first call and shared by every caller until the program ends; the class has no
    // data members, so sharing it carries no state from one caller to another.
    static Launchers none;
    return none;
}

} // namespace stelvane
