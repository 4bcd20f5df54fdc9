// An element's content turned into the pixels of an image control: a picture file found
// under the media roots, a plain colour, a gradient or a marker; the transparency its
// appearance mode asks for; the picture fitted and centred in a dialog's preview panel;
// and the colour swatches of the dialogs.
#pragma once

#include "rendering/picturebox.h"

#include <cstdint>
#include <optional>
#include <QRect>
#include <QSize>
#include <string>

class QComboBox;
class QLineEdit;
class QWidget;

namespace stelvane {

struct InterfaceLanguage;
class Workspace;

// Clears the picture and fills the whole control with one colour.
void FillSolid(PictureBox& image, std::int32_t colour);

// Clears the picture and draws 101 bands from the first colour to the second: left to
// right or top to bottom by the stored gradient kind, concentric circles (the radius
// following the width) for an unknown kind.
void DrawGradient(const InterfaceLanguage& language, PictureBox& image, std::int32_t first, std::int32_t second,
                  const std::string& gradientKind);

// What drawing an element's content gave: whether its file was found (a missing one was
// reported), and the natural size of the picture file when one loaded.
struct RenderedPicture {
    bool found = true;
    std::optional<QSize> natural;
};

// What an element shows by its content: a plain colour (the first), a gradient, black for
// a disappear marker, nothing for the background's; else the picture file found under the
// media roots. A file that is not found is told to the user (texts 43 and 44, naming
// `element`, an ElementPlace or empty, through ReportMissingFile). The control is made
// transparent for the three transparency modes.
RenderedPicture RenderElementPicture(Workspace& ws, const std::string& content, PictureBox& image,
                                     const std::string& element, bool frameCheck,
                                     const std::string& appearanceMode, const std::string& gradientKind,
                                     std::int32_t first, std::int32_t second);

// The appearance mode's transparent colour: white, black, the bottom-left pixel (the
// corner colour mode), or none.
void ApplyTransparencyMode(const InterfaceLanguage& language, PictureBox& image, const std::string& appearanceMode);

// Where a picture of natural size `natural` goes in a preview panel: its own size when it
// fits, else shrunk into the panel less 4 pixels with its proportions; centred.
QRect FittedPreviewRect(QSize natural, QSize panel);

// Shows the element picture the edit names fitted and centred in `panel`, with the
// combo box's appearance mode when there is one; the natural size of its picture file when
// one loaded. A picture that does not load (or is not found) leaves the preview as it was.
std::optional<QSize> PreviewPictureInPanel(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                           PictureView& preview, const QComboBox* appearanceCombo, bool frameCheck);

// Fills a colour swatch of a dialog with the colour; it stays so when repainted.
void PaintSwatch(QWidget& swatch, std::int32_t colour);

} // namespace stelvane
