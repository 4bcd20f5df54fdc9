#include "ui/progresspainter.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>

using namespace stelvane;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// Ten thousand steps in a tight loop, as a generation of ten thousand pages makes them: the
// bar is painted at most once per interval of the time they took (and once more for the
// last step), and it ends full.
TEST(ProgressPainter, PaintsAtMostOncePerIntervalAndEndsFull) {
    QProgressBar bar;
    bar.resize(300, 20);
    bar.show();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    ProgressPainter painter(bar);
    QElapsedTimer clock;
    clock.start();
    painter.start(10000);
    for (int k = 0; k < 10000; ++k)
        painter.step();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(bar.value(), 10000);
    EXPECT_EQ(painter.value(), 10000);
    EXPECT_GE(counter.paints, 2); // the start and the end
    // Each paint may be two events: the bar's own on a new value and the one asked for.
    EXPECT_LE(counter.paints, 2 * (2 + int(elapsed / ProgressPainter::kPaintIntervalMs)));
}

// Steps further apart than the interval are each shown; no step goes past the maximum.
TEST(ProgressPainter, ShowsEachStepOfSlowWorkAndStopsAtTheMaximum) {
    QProgressBar bar;
    bar.show();
    ProgressPainter painter(bar);
    painter.start(3, 1);
    EXPECT_EQ(bar.value(), 1);
    while (!painter.paintDue()) {
    }
    painter.step();
    EXPECT_EQ(bar.value(), 2);
    painter.step();
    painter.step();
    EXPECT_EQ(bar.value(), 3);
    EXPECT_EQ(bar.maximum(), 3);
}
