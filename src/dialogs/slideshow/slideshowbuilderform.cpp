#include "dialogs/slideshow/slideshowbuilderform.h"

#include "platform/codepage.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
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
// each change is painted at once.
class SlideshowBuilderForm::Progress : public SlideshowProgress {
public:
    explicit Progress(SlideshowBuilderForm& form) : form_(form) {}
    void started(int count) override { form_.ProgressBar1->setMaximum(std::max(count, 1)); }
    void adding(int index, const std::string& shownPath, const QImage& picture) override {
        form_.ProgressBar1->setValue(index + 1);
        form_.Edit1->setText(fromCp1252(shownPath));
        if (picture.isNull())
            form_.Image1->clear();
        else
            form_.Image1->setPixmap(QPixmap::fromImage(picture.scaled(
                kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::FastTransformation)));
        form_.ProgressBar1->repaint();
        form_.Edit1->repaint();
        form_.Image1->repaint();
    }

private:
    SlideshowBuilderForm& form_;
};

SlideshowBuilderForm::SlideshowBuilderForm(Workspace& ws, SlideshowOptions options, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), options_(std::move(options)) {
    setObjectName("FDiapoCrea");
    setWindowTitle(InterfaceText(ws, 1082));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setEnabled(false);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel");
    panel->setFrameShape(QFrame::StyledPanel);
    Panel = panel;
    Image1 = new QLabel(panel);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(kPreviewWidth, kPreviewHeight);
    (new QVBoxLayout(panel))->addWidget(Image1);
    BitBtn1 = new QPushButton(fromCp1252(ws.GetLangText(491)), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Edit1);
    layout->addWidget(Panel);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void SlideshowBuilderForm::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Once the form is on screen, so that the build is seen running.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void SlideshowBuilderForm::FormActivate() {
    if (activated_) return;
    activated_ = true;
    Progress progress(*this);
    runShowingErrors([&] { built_ = BuildSlideshow(ws_, options_, progress); });
    if (built_) {
        BitBtn1->setText(fromCp1252(ws_.GetLangText(174)));
        // The bar ends full beside the message that the work is done.
        ProgressBar1->setValue(ProgressBar1->maximum());
        Edit1->setText(fromCp1252(ws_.GetLangText(4)));
    }
    // Whatever the build gave, the form can be closed.
    BitBtn1->setVisible(true);
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    refreshMnemonics(); // the button may have a new caption
}

} // namespace stelvane
