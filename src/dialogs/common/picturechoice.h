// The picture an element dialog chooses for its element: the read-only edit that opens
// the picture chooser, the stored form of a chosen path, the preview in the dialog's
// panel with the picture's natural size, and the box that centres it on the page.
#pragma once

#include <functional>
#include <optional>
#include <QLineEdit>
#include <QRect>
#include <string>

namespace stelvane {

class PictureView;
class Workspace;

// The read-only edit of a chosen file: a click or any key in it opens the chooser. A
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

void ClearPreview(PictureView& preview);
// Clears the preview, then shows the picture `fileEdit` names fitted into `panel`
// (`frames`: an animated GIF's frames composed); the picture's natural size when it
// loaded, nothing when it was not found or not read (after the loader's message).
std::optional<QSize> PreviewChosenPicture(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                          PictureView& preview, bool frames);

// A box of this size centred on the page, its corner truncated toward zero.
QRect CentredOnPage(const Workspace& ws, QSize size);

} // namespace stelvane
