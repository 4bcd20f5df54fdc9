// The product's look on the main window (colours, toolbar pictures and layout, the
// visible preview control) and the product identifier that generated pages carry, plus
// the start-up registration of the project file association.
#pragma once

#include "rendering/tiledtexture.h"
#include "workspace/document/records.h"

#include <array>
#include <cstdint>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

class QWidget;

namespace stelvane {


class Workspace;

inline constexpr const char* kEditionName = "stelvane";

// The storyboard list and the grid; the grid's fixed cells.
inline constexpr std::int32_t kGridColour = rgb(185, 214, 246);
inline constexpr std::int32_t kGridFixedColour = rgb(211, 211, 211);
inline constexpr std::int32_t kPageComboTextColour = rgb(28, 109, 107);

inline constexpr int kToolbarPanelHeight = 76;
inline constexpr int kGridTop = 75;
inline constexpr int kToolbarButtonTop = 20;
inline constexpr int kToolbarButtonHeight = 55;
inline constexpr const char* kToolbarPanelPicture = "barrevide.jpg";

// A toolbar picture holds four glyphs side by side: normal, disabled, pressed, held down.
// A picture that is missing or unreadable gives empty glyphs: the button is then drawn
// without a picture rather than stopping start-up.
struct GlyphStrip {
    std::array<QPixmap, 4> glyphs;
    bool loaded = false;
};
GlyphStrip LoadGlyphStrip(const std::string& windowsPath);
// The four glyphs as the icon modes and states of a Qt button; an empty icon when the
// strip did not load.
QIcon GlyphIcon(const GlyphStrip& strip);

QColor toQColor(std::int32_t colour);
// Paints a panel or group box in ProductColour.
void UseProductColour(QWidget& widget);
// The width of the widest screen, so a window made wide on it is still covered.
int WidestScreen();
// The toolbar panel's picture made `width` wide: the picture, then its last column.
QImage ExtendedToolbarPicture(const QImage& picture, int width);

// Gives the main window's controls, found by their names, the product's colours, and the
// toolbar buttons their glyphs and places from their commands' rows (ui/commands); shows
// the toolbar's commands that this program has (preview) and hides the one it has not
// (play), button and menu item alike.
// Controls the window does not have are skipped; places are only applied to controls whose
// parent leaves them free (no layout). Returns the product identifier "stelvane".
std::string ApplyProductLook(QWidget& mainWindow, const std::string& programFolder);

// The desktop's association of project files (*.KTV) with this program is its package's:
// an installed copy takes away the user-level one an earlier copy registered
// (platform/fileassociation); failures are silent, as the association is a convenience.
void RegisterFileAssociation();

} // namespace stelvane
