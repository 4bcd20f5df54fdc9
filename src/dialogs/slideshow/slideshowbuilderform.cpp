#include "dialogs/slideshow/slideshowbuilderform.h"

#include "platform/codepage.h"
#include "ui/progresspainter.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stelvane {

namespace {
constexpr int kPreviewWidth = 320, kPreviewHeight = 240;
}

// The form's controls follow the build; the build does not return to the event loop, so
// they are painted by the build itself, with the bar, at most as often as it is.
class SlideshowBuilderForm::Progress : public SlideshowProgress {
public:
    explicit Progress(SlideshowBuilderForm& form) : form_(form), painter_(*form.progressBar) {}
    void started(int count) override {
        count_ = count;
        painter_.start(count);
    }
    void adding(int index, const std::string& shownPath, const QImage& picture) override {
        form_.statusEdit->setText(fromCp1252(shownPath));
        const bool shown = painter_.paintDue() || index + 1 >= count_;
        painter_.setValue(index + 1);
        if (!shown) return;
        if (picture.isNull())
            form_.previewImage->clear();
        else
            form_.previewImage->setPixmap(QPixmap::fromImage(picture.scaled(
                kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        form_.statusEdit->repaint();
        form_.previewImage->repaint();
    }

private:
    SlideshowBuilderForm& form_;
    ProgressPainter painter_;
    int count_ = 0;
};

SlideshowBuilderForm::SlideshowBuilderForm(Workspace& ws, SlideshowOptions options, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), options_(std::move(options)) {
    setObjectName("SlideshowBuilderForm");
    setWindowTitle(fromCp1252(ws.language.text(Text::MakingSlideshow)));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    statusEdit = new QLineEdit(this);
    statusEdit->setObjectName("statusEdit");
    statusEdit->setEnabled(false);
    auto* panel = new QFrame(this);
    panel->setObjectName("previewPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    previewPanel = panel;
    previewImage = new QLabel(panel);
    previewImage->setObjectName("previewImage");
    previewImage->setAlignment(Qt::AlignCenter);
    previewImage->setFixedSize(kPreviewWidth, kPreviewHeight);
    (new QVBoxLayout(panel))->addWidget(previewImage);
    closeButton = new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this);
    closeButton->setObjectName("closeButton");
    closeButton->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar);
    layout->addWidget(statusEdit);
    layout->addWidget(previewPanel);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void SlideshowBuilderForm::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Once the form is on screen, so that the build is seen running.
    QTimer::singleShot(0, this, [this] { build(); });
}

void SlideshowBuilderForm::build() {
    if (activated_) return;
    activated_ = true;
    Progress progress(*this);
    runShowingErrors([&] { built_ = BuildSlideshow(ws_, options_, progress); });
    if (built_) {
        closeButton->setText(fromCp1252(ws_.language.text(Text::FinishButton)));
        // The bar ends full beside the message that the work is done.
        progressBar->setValue(progressBar->maximum());
        statusEdit->setText(fromCp1252(ws_.language.text(Text::Done)));
    }
    // Whatever the build gave, the form can be closed.
    closeButton->setVisible(true);
    closeButton->setDefault(true);
    closeButton->setFocus();
    refreshMnemonics(); // the button may have a new caption
}

} // namespace stelvane
