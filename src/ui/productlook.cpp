/*
 * Dresses a finished window in the product's colours, pictures and button places, finding each
 * control by its object name. ApplyProductLook is the main entry: it shows or hides the commands,
 * colours the views and the panel, then loads the glyph strips and puts the buttons in place. A
 * missing control is skipped and a missing picture gives an empty image or icon, so neither stops
 * the work. The smaller helpers, such as UseProductColour and toQColor, also serve other windows,
 * and the file association is handled apart from all this.
 */
#include "ui/productlook.h"

#include "platform/fileassociation.h"
#include "platform/paths.h"
#include "ui/commands.h"

#include <algorithm>
#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace stelvane {
namespace {

QImage loadPicture(const std::string& windowsPath) {
    const std::filesystem::path native = toNativePath(windowsPath);
    // A path that converts to nothing gives a null image, as does a file that QImage can't read;
    // callers test isNull.
    if (native.empty()) return {};
    return QImage(QString::fromStdString(native.string()));
}

// Only a control its parent does not lay out keeps a place given to it.
void place(QWidget& widget, const QRect& rect) {
    const QWidget* parent = widget.parentWidget();
    if (parent && parent->layout()) return;
    widget.setGeometry(rect);
}

void setRoleColour(QWidget& widget, QPalette::ColorRole role, std::int32_t colour) {
    // A changed copy of the widget's own palette is set back, so its other roles keep their
    // colours.
    QPalette palette = widget.palette();
    palette.setColor(role, toQColor(colour));
    widget.setPalette(palette);
}

void setVisible(QWidget& window, const char* name, bool visible) {
    // A command's button and its menu action may bear the same name, so both kinds are looked for
    // and either may be absent.
    if (auto* widget = window.findChild<QWidget*>(name)) widget->setVisible(visible);
    if (auto* action = window.findChild<QAction*>(name)) action->setVisible(visible);
}

} // namespace

QColor toQColor(std::int32_t colour) {
    // Red is in the lowest byte: 0xF6D6B9 gives red 185, green 214 and blue 246. Bits above the
    // third byte are ignored.
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

GlyphStrip LoadGlyphStrip(const std::string& windowsPath) {
    GlyphStrip strip;
    const QImage picture = loadPicture(windowsPath);
    // Below four pixels a glyph would be zero wide; the strip then stays marked as not loaded.
    if (picture.isNull() || picture.width() < 4) return strip;
    // Whole pixels only: a picture 223 wide gives glyphs of 55 and its last 3 columns are left
    // out.
    const int width = picture.width() / 4;
    for (int k = 0; k < 4; ++k)
        strip.glyphs[k] = QPixmap::fromImage(picture.copy(k * width, 0, width, picture.height()));
    strip.loaded = true;
    return strip;
}

QIcon GlyphIcon(const GlyphStrip& strip) {
    QIcon icon;
    if (!strip.loaded) return icon;
    icon.addPixmap(strip.glyphs[0], QIcon::Normal, QIcon::Off);
    // The disabled glyph is given for both states, so a button that is held down and disabled
    // still looks disabled. Likewise the held-down glyph below covers Normal and Active, and stays
    // when the pointer is over the button.
    icon.addPixmap(strip.glyphs[1], QIcon::Disabled, QIcon::Off);
    icon.addPixmap(strip.glyphs[1], QIcon::Disabled, QIcon::On);
    icon.addPixmap(strip.glyphs[2], QIcon::Active, QIcon::Off);
    icon.addPixmap(strip.glyphs[3], QIcon::Normal, QIcon::On);
    icon.addPixmap(strip.glyphs[3], QIcon::Active, QIcon::On);
    return icon;
}

int WidestScreen() {
    // Stays 0 when there are no screens; ApplyProductLook takes the larger of this and the label's
    // own width.
    int widest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) widest = std::max(widest, screen->geometry().width());
    return widest;
}

QImage ExtendedToolbarPicture(const QImage& picture, int width) {
    // A null picture comes back null and one already wide enough comes back whole, not cut to the
    // width.
    if (picture.isNull() || picture.width() >= width) return picture;
    // The buttons sit on places of the picture, so it is never stretched: its last column
    // carries on to the right edge.
    QImage bar(width, picture.height(), QImage::Format_RGB32);
    QPainter painter(&bar);
    painter.drawImage(0, 0, picture);
    const QImage edge = picture.copy(picture.width() - 1, 0, 1, picture.height());
    // The one-pixel column is stretched over the rest: a picture 800 wide asked for 1920 repeats
    // column 799 over columns 800 to 1919.
    painter.drawImage(QRect(picture.width(), 0, width - picture.width(), picture.height()), edge);
    return bar;
}

void UseProductColour(QWidget& widget) {
    // Buttons fill with their Button role, which the style keeps grey: every control paints
    // its background with the Window role here.
    widget.setBackgroundRole(QPalette::Window);
    // Without this Qt does not fill a plain child widget's background, and the parent's would show
    // through.
    widget.setAutoFillBackground(true);
    setRoleColour(widget, QPalette::Window, ProductColour);
}

std::string ApplyProductLook(QWidget& window, const std::string& programFolder) {
    // The folder is joined in Windows form; loadPicture turns the whole path into a native one.
    const std::string skins = programFolder + "\\boutons\\";

    for (const CommandRow* row : ToolbarCommands()) {
        setVisible(window, row->button.name, row->shown);
        setVisible(window, row->name, row->shown);
    }

    for (const char* name : {"storyboardView", "gridView"})
        if (auto* widget = window.findChild<QWidget*>(name))
            setRoleColour(*widget, QPalette::Base, kGridColour);

    if (auto* panel = window.findChild<QWidget*>("toolbarPanel")) {
        UseProductColour(*panel);
        panel->setFixedHeight(kToolbarPanelHeight);
    }
    if (auto* label = window.findChild<QWidget*>("pageLabel")) {
        place(*label, QRect(237, 37, label->width(), label->height()));
        QFont font = label->font();
        font.setPointSize(10);
        label->setFont(font);
        setRoleColour(*label, QPalette::WindowText, rgb(0, 0, 0));
    }
    if (auto* combo = window.findChild<QWidget*>("pageCombo")) {
        place(*combo, QRect(281, 33, 148, combo->height()));
        // Both roles are set because a combo box may draw its text with either, depending on the
        // style and on whether it is editable.
        setRoleColour(*combo, QPalette::Text, kPageComboTextColour);
        setRoleColour(*combo, QPalette::ButtonText, kPageComboTextColour);
    }
    if (auto* image = window.findChild<QLabel*>("toolbarImage")) {
        const QImage picture = loadPicture(skins + kToolbarPanelPicture);
        if (!picture.isNull()) {
            // Made for the widest screen at once, so the window can be enlarged or moved there
            // without the picture being built again.
            const QImage bar = ExtendedToolbarPicture(picture, std::max(image->width(), WidestScreen()));
            image->setPixmap(QPixmap::fromImage(bar));
            image->resize(bar.width(), image->height());
        }
        // Applies without a picture too, so that the label keeps the panel's height.
        image->setFixedHeight(kToolbarPanelHeight);
    }

    // The play and preview buttons share one picture: it is decoded once.
    std::map<std::string, GlyphStrip> strips;
    for (const CommandRow* row : ToolbarCommands()) {
        const ToolbarButton& look = row->button;
        auto* button = window.findChild<QAbstractButton*>(look.name);
        if (!button) continue;
        auto known = strips.find(look.picture);
        // Strips that failed to load are kept as well, so a missing file is tried once and not for
        // each button that names it.
        if (known == strips.end()) known = strips.emplace(look.picture, LoadGlyphStrip(skins + look.picture)).first;
        const GlyphStrip& strip = known->second;
        button->setIcon(GlyphIcon(strip));
        // Qt would otherwise scale the glyph down to the style's default icon size.
        if (strip.loaded) button->setIconSize(strip.glyphs[0].size());
        // Top 20 and height 55 end at 75, within the panel's 76.
        place(*button, QRect(look.left, kToolbarButtonTop, look.width, kToolbarButtonHeight));
    }
    return kEditionName;
}

void RegisterFileAssociation() {
    // The package registers the association; a copy run from its build folder registers
    // none. An installed copy takes away what an earlier copy left in the user's folders,
    // so that the package's entry opens project files.
    if (!packagedAssociationInstalled(installedResourceFolder()) || !QCoreApplication::instance()) return;
    releaseUserAssociation(QCoreApplication::applicationDirPath().toStdString(), xdgDataHome());
}

} // namespace stelvane
