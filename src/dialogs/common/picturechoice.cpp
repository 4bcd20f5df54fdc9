/*
 * Carries a picture from the chooser to the dialog's path edit and preview box, and reads colour
 * and size back from what was shown. The preview box is the state these functions share: a preview
 * fills it, and the transparent colour is then sampled from the picture it holds, so the preview
 * has to run before the colour is asked for. AppearModeText and SelectAppearMode are the two
 * directions between the mode's combo box and its stored text.
 */
#include "dialogs/common/picturechoice.h"

#include "workspace/document/elementchoices.h"
#include "workspace/storage/filechoosers.h"

#include "dialogs/common/dialoghelpers.h"
#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "rendering/picturebox.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "rendering/storedpathedit.h"

#include <cstdio>
#include <QColor>
#include <QComboBox>
#include <QImage>

namespace stelvane {
namespace {

// The corner colour mode is stored as the colour it found, not as its text.
bool showsCornerColour(const InterfaceLanguage& language, const QComboBox& mode) {
    return ComboShowsText(language, mode, AppearanceModeTextNumber(AppearanceMode::CornerColourTransparent));
}

} // namespace

ChooserEdit::ChooserEdit(QWidget* parent, std::function<void()> open)
    : QLineEdit(parent), open_(std::move(open)) {
    setReadOnly(true);
}

std::string WithoutDrive(const std::string& path) {
    // The length test keeps substr from throwing on a path of one character or none;
    // "C:\pics\a.png" becomes "\pics\a.png".
    return path.size() > 2 ? path.substr(2) : path;
}

std::string BottomLeftColourHex(const QImage& picture) {
    if (picture.isNull()) return "#FFFFFF";
    // Rows count from 0 at the top, so height - 1 is the bottom one; for an empty picture it would
    // be -1, hence the test above.
    const QColor corner = picture.pixelColor(0, picture.height() - 1);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", corner.red(), corner.green(), corner.blue());
    return hex;
}

void ClearPreview(PictureView& preview) {
    preview.box.picture = QImage();
    preview.refresh();
}

std::optional<std::string> ChoosePictureInto(Workspace& ws, QLineEdit& fileEdit, PictureView* preview) {
    auto chosen = ChooseFileOfKind(ws, ChooserKind::Picture, {}, StoredPath(fileEdit));
    if (!chosen) return std::nullopt;
    // Reached after the cancel test, so a cancelled choice keeps the old preview and path.
    if (preview) ClearPreview(*preview);
    ShowStoredPath(fileEdit, WithoutDrive(*chosen));
    return chosen;
}

std::optional<QSize> PreviewChosenPicture(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                          PictureView& preview, bool frames) {
    ClearPreview(preview);
    if (fileEdit.text().isEmpty()) return std::nullopt;
    return PreviewPictureInPanel(ws, panel, fileEdit, preview, nullptr, frames);
}

AppearModePreview PreviewInAppearMode(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                      PictureView& preview, const QComboBox& mode, bool frames) {
    const std::optional<QSize> natural = PreviewPictureInPanel(ws, panel, fileEdit, preview, &mode, frames);
    return {showsCornerColour(ws.language, mode) ? BottomLeftColourHex(preview.box.picture) : "#FFFFFF",
            natural.value_or(QSize(0, 0))};
}

void PreviewAppearModeChange(Workspace& ws, QComboBox& mode, const std::function<void()>& preview) {
    try {
        preview();
    } catch (const std::exception&) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::PictureNotShownInMode));
        mode.setCurrentIndex(0);
    }
}

std::string AppearModeText(const InterfaceLanguage& language, const QComboBox& mode,
                           const std::string& transparentHex) {
    return showsCornerColour(language, mode) ? transparentHex : ComboChoiceText(mode);
}

void SelectAppearMode(const InterfaceLanguage& language, QComboBox& mode, const std::string& stored) {
    // The emptiness test comes first because front() on an empty string is undefined; an empty
    // value goes to SelectComboText.
    if (!stored.empty() && stored.front() == '#')
        mode.setCurrentIndex(mode.findData(AppearanceModeTextNumber(AppearanceMode::CornerColourTransparent)));
    else
        SelectComboText(language, mode, stored);
}

QRect CentredOnPage(const LoadedProject& project, QSize size) {
    // A 640 wide page and a 100 wide picture give left 270; a 701 wide picture gives -61 / 2 = -30
    // and overhangs the page on both sides.
    return QRect((project.PageWidth - size.width()) / 2, (project.PageHeight - size.height()) / 2,
                 size.width(), size.height());
}

} // namespace stelvane
