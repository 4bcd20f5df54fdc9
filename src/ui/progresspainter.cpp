#include "ui/progresspainter.h"

#include <algorithm>
#include <QProgressBar>

namespace stelvane {

void ProgressPainter::start(int maximum, int value) {
    bar_.setRange(0, std::max(maximum, 1));
    value_ = std::clamp(value, 0, bar_.maximum());
    paintNow();
}

void ProgressPainter::setValue(int value) {
    value_ = std::clamp(value, 0, bar_.maximum());
    // The last step is always shown: the bar ends full, whenever it was painted before.
    if (paintDue() || value_ == bar_.maximum()) paintNow();
}

void ProgressPainter::paintNow() {
    bar_.setValue(value_);
    bar_.repaint();
    sincePaint_.start();
}

} // namespace stelvane
