// The splash SplashWindow of a start without a project on the command line: logo.jpg of
// the program folder stretched over a borderless window, closed after 5000 ms, by a click
// or by Esc. Creating it records that the splash was shown (IntroShown).
#pragma once

#include <QImage>

#include "ui/dialogbase.h"

class QTimer;

namespace stelvane {

class Workspace;

class SplashWindow : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 312;
    static constexpr int kClientHeight = 166;
    static constexpr int kShowMilliseconds = 5000;

    explicit SplashWindow(Workspace& ws, QWidget* parent = nullptr);

    // Loads the picture and starts the timer; showing the splash runs it.
    void startShowing();
    const QImage& picture() const { return picture_; }

    QWidget* introPanel;
    QTimer* closeTimer;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
};

// Start-up without a command line: shows the splash modally and releases it.
void ShowSplash(Workspace& ws, QWidget* parent = nullptr);

} // namespace stelvane
