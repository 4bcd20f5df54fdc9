#include "ui/progresspainter.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QProgressBar>

using namespace stelvane;

namespace {

} // namespace

// Ten thousand steps in a tight loop, as a generation of ten thousand pages makes them: the
// bar is given a value to paint at most once per interval of the time they took (and once
// more for the last step), and it ends full.
TEST(ProgressPainter, PaintsAtMostOncePerIntervalAndEndsFull) {
    QProgressBar bar;
    bar.resize(300, 20);
    bar.show();
    int paints = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { ++paints; });
    ProgressPainter painter(bar);
    QElapsedTimer clock;
    clock.start();
    painter.start(10000);
    for (int k = 0; k < 10000; ++k)
        painter.step();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(bar.value(), 10000);
    EXPECT_EQ(painter.value(), 10000);
    EXPECT_GE(paints, 1); // the end (the start's value is the bar's own)
    EXPECT_LE(paints, 2 + int(elapsed / ProgressPainter::kPaintIntervalMs));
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
