// The slideshow building form SlideshowBuilderForm: on its first activation it builds the slideshow
// the wizard described, showing each file and the progress, then offers its close button.
#pragma once

#include "ui/dialogbase.h"
#include "workspace/editing/slideshowbuilder.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace stelvane {

class Workspace;

class SlideshowBuilderForm : public DialogBase {
    Q_OBJECT
public:
    SlideshowBuilderForm(Workspace& ws, SlideshowOptions options, QWidget* parent = nullptr);

    // Builds the slideshow once; later calls do nothing.
    void build();
    // What the build gave (false too while it has not run).
    bool built() const { return built_; }

    QProgressBar* progressBar;
    QLineEdit* statusEdit; // the file being added, then the end of the build
    QWidget* previewPanel;
    QLabel* previewImage;
    QPushButton* closeButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Progress;

    Workspace& ws_;
    const SlideshowOptions options_;
    bool activated_ = false;
    bool built_ = false;
};

} // namespace stelvane
