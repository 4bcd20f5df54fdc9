#include "dialogs/common/picturechoice.h"

#include <cstdio>
#include <QColor>
#include <QImage>

namespace stelvane {

ChooserEdit::ChooserEdit(QWidget* parent, std::function<void()> open)
    : QLineEdit(parent), open_(std::move(open)) {
    setReadOnly(true);
}

const char* const kPictureFilter = "(*.bmp,*.jpg,*.jpeg,*.gif,*.ico;*.emf;*.wmf)|*.bmp;*.ico;*."
                                   "emf;*.wmf;*.jpg;*.gif;*.jpeg|Bitmaps "
                                   "(*.bmp)|*.bmp|Ico (*.ico)|*.ico|Meta (*.emf)|*.emf|Meta "
                                   "(*.wmf)|*.wmf|JPEG (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif "
                                   "(*.gif,*.giff)|*.gif;*.giff";

std::string WithoutDrive(const std::string& path) {
    return path.size() > 2 ? path.substr(2) : path;
}

std::string BottomLeftColourHex(const QImage& picture) {
    if (picture.isNull()) return "#FFFFFF";
    const QColor corner = picture.pixelColor(0, picture.height() - 1);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", corner.red(), corner.green(), corner.blue());
    return hex;
}

} // namespace stelvane
