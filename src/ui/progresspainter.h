// A progress bar stepped by work that does not return to the event loop (a generation, a
// slideshow build, an Edit command over many cells). The bar keeps the count of every
// step, but it is given its value and painted at most 25 times a second: a bar painted
// after each of ten thousand pages costs more than the pages, and the window must still
// show the work moving.
#pragma once

#include <QElapsedTimer>

class QProgressBar;

namespace stelvane {

class ProgressPainter {
public:
    static constexpr int kPaintIntervalMs = 40;

    explicit ProgressPainter(QProgressBar& bar) : bar_(bar) {}

    // A new run of `maximum` steps, shown at `value` at once.
    void start(int maximum, int value = 0);
    // One more step done (never past the maximum); the step that reaches the maximum is
    // painted at once.
    void step() { setValue(value_ + 1); }
    void setValue(int value);
    int value() const { return value_; }
    // Whether the last paint is old enough for another: a caller that shows more beside
    // the bar (a status line, a picture) paints it when the bar is painted.
    bool paintDue() const { return !sincePaint_.isValid() || sincePaint_.elapsed() >= kPaintIntervalMs; }
    // Shows the current value now, however recent the last paint was.
    void paintNow();

private:
    QProgressBar& bar_;
    int value_ = 0;
    QElapsedTimer sincePaint_;
};

} // namespace stelvane
