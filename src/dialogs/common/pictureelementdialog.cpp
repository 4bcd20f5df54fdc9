/*
 * Runs the choice between a picture file and the marker, from the click to the text stored for the
 * element. Choosing a file fills the path edit, previews the picture and copies its natural size,
 * centred, into the four box fields before the subclass hook pictureChosen runs. The preview and
 * the chooser call each other: the picture choice opens the chooser when no path is set, and the
 * chooser comes back to it once there is one. The radio buttons and the path edit are what the
 * final check and the cell text read.
 */
#include "dialogs/common/pictureelementdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/picturebox.h"
#include "rendering/storedpathedit.h"
#include "ui/externaltools.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

PictureElementDialog::PictureElementDialog(Workspace& ws, ElementDialogSubject subject, bool frames, QWidget* parent)
    : ElementDialog(ws, std::move(subject), parent), frames_(frames) {
    fileRadio = Named(new QRadioButton(this), "fileRadio");
    fileRadio->setChecked(true);
    fileEdit = Named(new ChooserEdit(this, [this] { chooseFile(); }), "fileEdit");
    chooseFileButton = Named(new QPushButton("...", this), "chooseFileButton");
    previewPanel = Named(new QFrame(this), "previewPanel");
    previewPanel->setFixedSize(121, 113);
    previewImage = Named(new PictureView(previewPanel), "previewImage");
    markerChoice = Named(new QRadioButton(this), "markerChoice");
    editPictureButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::Draw)), this), "editPictureButton");
    scanButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Scanner)), this), "scanButton");

    connect(fileRadio, &QRadioButton::clicked, this, &PictureElementDialog::useFile);
    connect(markerChoice, &QRadioButton::clicked, this, &PictureElementDialog::markerChoiceChanged);
    connect(chooseFileButton, &QPushButton::clicked, this, &PictureElementDialog::chooseFile);
    connect(editPictureButton, &QPushButton::clicked, this, &PictureElementDialog::editPicture);
    connect(scanButton, &QPushButton::clicked, this, &PictureElementDialog::scanPicture);
}

QWidget* PictureElementDialog::pictureGroup(Text title) {
    auto* group = Named(new QGroupBox(fromCp1252(ws_.language.text(title)), this), "pictureGroup");
    auto* grid = new QGridLayout(group);
    grid->addWidget(fileRadio, 0, 0);
    grid->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 0, 1, 1, 2);
    grid->addWidget(previewPanel, 0, 3, 2, 1);
    grid->addWidget(markerChoice, 1, 0, 1, 3);
    return group;
}

QLayout* PictureElementDialog::toolRow() {
    auto* tools = new QHBoxLayout;
    tools->addWidget(editPictureButton);
    tools->addWidget(scanButton);
    return tools;
}

void PictureElementDialog::useFile() {
    pictureChoice();
}

std::optional<QSize> PictureElementDialog::pictureChoice() {
    // setChecked does not emit clicked, so checking the radio here cannot call useFile again; it
    // matters when chooseFile was started while the marker was checked.
    fileRadio->setChecked(true);
    for (QLineEdit* edit : {leftEdit, topEdit, widthEdit, heightEdit})
        edit->setEnabled(true);
    ClearPreview(*previewImage);
    if (fileEdit->text().isEmpty()) {
        chooseFile();
        // chooseFile calls back into this method once the edit holds a path, so by now the preview
        // and box are done or the choice was cancelled, and there is no size left to report.
        return std::nullopt;
    }
    positionButton->show();
    const std::optional<QSize> natural =
        PreviewChosenPicture(ws_, *previewPanel, *fileEdit, *previewImage, frames_);
    // A failed preview leaves the size of the last picture that loaded.
    if (natural) naturalSize_ = *natural;
    return natural;
}

void PictureElementDialog::markerChoiceChanged() {
    widthEdit->setEnabled(true);
    heightEdit->setEnabled(true);
    // Until ready_ is set the marker just hides the position button, so the box fields keep the
    // values they have.
    if (!ready_) {
        positionButton->hide();
        return;
    }
    proposeMarkerBox();
}

void PictureElementDialog::chooseFile() {
    if (!ChoosePictureInto(ws_, *fileEdit, nullptr)) return;
    const auto natural = pictureChoice();
    // Without a natural size there is nothing to centre: the new path stays in the edit, but the
    // box fields are not touched and the hook is not called.
    if (!natural) return;
    const QRect box = CentredOnPage(ws_.project, *natural);
    widthEdit->setText(QString::number(box.width()));
    heightEdit->setText(QString::number(box.height()));
    leftEdit->setText(QString::number(box.left()));
    topEdit->setText(QString::number(box.top()));
    pictureChosen();
}

void PictureElementDialog::editPicture() {
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*fileEdit));
}

void PictureElementDialog::scanPicture() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

void PictureElementDialog::afterFill() {
    (markerChoice->isChecked() ? markerChoice : fileRadio)->setFocus();
}

std::optional<PictureElementDialog::Refusal> PictureElementDialog::check() {
    // The empty path counts against the file choice alone; the marker needs no picture.
    if (fileRadio->isChecked() && fileEdit->text().isEmpty())
        return Refusal{0, chooseFileButton};
    return std::nullopt;
}

std::string PictureElementDialog::cellText() const {
    if (markerChoice->isChecked()) return ContentChoiceText(ws_.language, ContentChoice::Disappear);
    return StoredPath(*fileEdit);
}

bool PictureElementDialog::namesFile() const {
    return fileRadio->isChecked();
}

} // namespace stelvane
