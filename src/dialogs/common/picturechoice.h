// What the dialogs that place a picture share: the read-only edit that opens the picture
// chooser, the chooser's filter, the stored form of a chosen file, and the transparent
// colour of the appearance mode that takes the picture's bottom-left pixel.
#pragma once

#include <functional>
#include <QLineEdit>
#include <string>

class QImage;

namespace stelvane {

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

extern const char* const kPictureFilter;

// A chosen file is stored without its drive: the path from its third character.
std::string WithoutDrive(const std::string& path);

// "#RRGGBB" of the picture's bottom-left pixel; "#FFFFFF" for an empty picture.
std::string BottomLeftColourHex(const QImage& picture);

} // namespace stelvane
