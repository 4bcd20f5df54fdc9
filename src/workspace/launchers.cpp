/*
 * Maps a grid row to the dialog that edits its element, and that dialog to its name. It also holds
 * the launchers' do-nothing behaviour, which NoLaunchers hands out as one shared object.
 */
#include "workspace/launchers.h"

#include "workspace/prompts.h"

namespace stelvane {

ElementDialogKind ElementDialogOfRow(int row) {
    if (row == 1) return ElementDialogKind::Sound;
    if (row == 2) return ElementDialogKind::Video;
    if (row >= 3 && row <= 23) return ElementDialogKind::Picture;
    if (row == 24) return ElementDialogKind::Character;
    if (row == 25) return ElementDialogKind::Panorama;
    if (row >= 30 && row <= 49) return ElementDialogKind::Text;
    if (row >= 50 && row <= 59) return ElementDialogKind::ClickZone;
    if (row == 60) return ElementDialogKind::KeywordIndex;
    if (row == 61) return ElementDialogKind::LongText;
    if (row == 62) return ElementDialogKind::Variables;
    // Rows 26 to 29 end up here, and so do rows below 1 and above 62.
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
    // Serves a value outside the listed kinds, with the same dialog that ElementDialogOfRow falls
    // back on.
    return "AnimationDialog";
}

// The caller gets the same answer as from a dialog the user cancelled, so it has no change to
// apply.
int Launchers::OpenElementDialog(Workspace&, int) { return mrCancel; }
void Launchers::GenerateProjectPages(Workspace&, const std::string&, QProgressBar&, int) {}
void Launchers::OpenPositioningEditor(Workspace&) {}
int Launchers::RunSlideshowWizard(Workspace&) { return mrCancel; }

Launchers& NoLaunchers() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static Launchers none;
    return none;
}

} // namespace stelvane
