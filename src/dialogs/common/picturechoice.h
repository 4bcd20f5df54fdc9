// What the dialogs that place a picture share: the read-only edit that opens the picture
// chooser, the chooser's filter, the stored form of a chosen file, the transparent colour
// of the appearance mode that takes the picture's bottom-left pixel, the preview of a
// chosen picture with its natural size, and the box that centres it on the page.
#pragma once

#include <functional>
#include <optional>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <string>

class QComboBox;
class QImage;

namespace stelvane {

struct InterfaceLanguage;

struct LoadedProject;

class PictureView;
class Workspace;

// The read-only edit of the chosen picture opens the chooser on a click or any key. A
// click opens it on the release: a modal chooser run inside the press would leave the
// press unfinished, and the window system would keep sending the mouse to this control.
class ChooserEdit : public QLineEdit {
public:
    ChooserEdit(QWidget* parent, std::function<void()> open);

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override { open_(); }
    void keyPressEvent(QKeyEvent*) override { open_(); }

private:
    std::function<void()> open_;
};

// A chosen file is stored without its drive: the path from its third character.
std::string WithoutDrive(const std::string& path);

// "#RRGGBB" of the picture's bottom-left pixel; "#FFFFFF" for an empty picture.
std::string BottomLeftColourHex(const QImage& picture);

void ClearPreview(PictureView& preview);
// The picture chooser: a chosen picture clears `preview` (when given) and goes
// into `fileEdit` without its drive. The chosen path with its drive; nothing when the choice
// was cancelled.
std::optional<std::string> ChoosePictureInto(Workspace& ws, QLineEdit& fileEdit, PictureView* preview);
// Clears the preview, then shows the picture `fileEdit` names fitted into `panel`
// (`frames`: an animated GIF's frames composed); the picture's natural size when it
// loaded, nothing when it was not found or not read (after the loader's message).
std::optional<QSize> PreviewChosenPicture(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                          PictureView& preview, bool frames);

// The appearance mode that makes the picture's bottom-left colour transparent (text 203)
// stores that colour as "#RRGGBB". A preview in the mode `mode` shows gives the transparent
// colour the mode would store ("#FFFFFF" for the other modes) and the picture's natural
// size (0 by 0 when it did not load).
struct AppearModePreview {
    std::string transparentHex;
    QSize natural;
};
AppearModePreview PreviewInAppearMode(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                      PictureView& preview, const QComboBox& mode, bool frames);
// A newly selected appearance mode previewed by `preview`; a mode the picture cannot take
// is refused (interface text 15) and the first mode selected again.
void PreviewAppearModeChange(Workspace& ws, QComboBox& mode, const std::function<void()>& preview);
// The stored appearance mode: the transparent colour for text 203, the shown text else.
std::string AppearModeText(const InterfaceLanguage& language, const QComboBox& mode,
                           const std::string& transparentHex);
// Selects the stored appearance mode; a stored colour selects text 203, the fourth item.
void SelectAppearMode(const InterfaceLanguage& language, QComboBox& mode, const std::string& stored);

// A box of this size centred on the page, its corner truncated toward zero.
QRect CentredOnPage(const LoadedProject& project, QSize size);

} // namespace stelvane
