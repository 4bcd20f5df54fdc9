// The window of a video conversion in a preview: which video converts, how far it got,
// and a Stop button. It shows over the main window, modal, while a conversion runs: the
// main window takes no input meanwhile, and every window keeps repainting and answering,
// as the conversion works on a thread of its own. Stop, Esc or a close stops the
// conversion running (the page keeps the original); the preview goes on.
#pragma once

#include "ui/dialogbase.h"

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace stelvane {

class Workspace;

class ConversionProgress : public DialogBase {
    Q_OBJECT
public:
    ConversionProgress(const Workspace& ws, QWidget* parent = nullptr);

    // Shows the status and the share done (0 to 1, -1 unknown), the window first when it
    // is hidden, and handles the pending window events. False once the user asked to stop
    // since the last call.
    bool update(const std::string& status, double share);

    QLabel* statusLabel;
    QProgressBar* progressBar;
    QPushButton* stopButton;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool stopRequested_ = false;
};

} // namespace stelvane
