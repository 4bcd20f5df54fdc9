#include "dialogs/common/pictureelementdialog.h"

#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/picturebox.h"
#include "ui/externaltools.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
#include "rendering/storedpathedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

PictureElementDialog::PictureElementDialog(Workspace& ws, bool frames, QWidget* parent)
    : ElementDialog(ws, parent), frames_(frames) {
    RadioButton1 = Named(new QRadioButton(this), "RadioButton1");
    RadioButton1->setChecked(true);
    Edit1 = Named(new ChooserEdit(this, [this] { BitBtn1Click(); }), "Edit1");
    BitBtn1 = Named(new QPushButton("...", this), "BitBtn1");
    Panel = Named(new QFrame(this), "Panel");
    Panel->setFixedSize(121, 113);
    Image1 = Named(new PictureView(Panel), "Image1");
    RadioButton4 = Named(new QRadioButton(this), "RadioButton4");
    BRetouch = Named(new QPushButton(InterfaceText(ws, 530), this), "BRetouch");
    BitBtn5 = Named(new QPushButton(InterfaceText(ws, 529), this), "BitBtn5");

    connect(RadioButton1, &QRadioButton::clicked, this, &PictureElementDialog::RadioButton1Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &PictureElementDialog::RadioButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &PictureElementDialog::BitBtn1Click);
    connect(BRetouch, &QPushButton::clicked, this, &PictureElementDialog::BRetouchClick);
    connect(BitBtn5, &QPushButton::clicked, this, &PictureElementDialog::BitBtn5Click);
}

QWidget* PictureElementDialog::pictureGroup(int title) {
    auto* group = Named(new QGroupBox(InterfaceText(ws_, title), this), "GroupBox1");
    auto* grid = new QGridLayout(group);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(BitBtn1, 0, 2);
    grid->addWidget(Panel, 0, 3, 2, 1);
    grid->addWidget(RadioButton4, 1, 0, 1, 3);
    return group;
}

QLayout* PictureElementDialog::toolRow() {
    auto* tools = new QHBoxLayout;
    tools->addWidget(BRetouch);
    tools->addWidget(BitBtn5);
    return tools;
}

void PictureElementDialog::RadioButton1Click() {
    pictureChoice();
}

std::optional<QSize> PictureElementDialog::pictureChoice() {
    RadioButton1->setChecked(true);
    for (QLineEdit* edit : {Edit2, Edit3, Edit4, Edit5})
        edit->setEnabled(true);
    ClearPreview(*Image1);
    if (Edit1->text().isEmpty()) {
        BitBtn1Click();
        return std::nullopt;
    }
    Button1->show();
    const std::optional<QSize> natural = PreviewChosenPicture(ws_, *Panel, *Edit1, *Image1, frames_);
    if (natural) naturalSize_ = *natural;
    return natural;
}

void PictureElementDialog::RadioButton4Click() {
    Edit4->setEnabled(true);
    Edit5->setEnabled(true);
    if (!ready_) {
        Button1->hide();
        return;
    }
    proposeMarkerBox();
}

void PictureElementDialog::BitBtn1Click() {
    if (!ChoosePictureInto(ws_, *Edit1, nullptr)) return;
    const auto natural = pictureChoice();
    if (!natural) return;
    const QRect box = CentredOnPage(ws_, *natural);
    Edit4->setText(QString::number(box.width()));
    Edit5->setText(QString::number(box.height()));
    Edit2->setText(QString::number(box.left()));
    Edit3->setText(QString::number(box.top()));
    pictureChosen();
}

void PictureElementDialog::BRetouchClick() {
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*Edit1));
}

void PictureElementDialog::BitBtn5Click() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

void PictureElementDialog::afterFill() {
    (RadioButton4->isChecked() ? RadioButton4 : RadioButton1)->setFocus();
}

std::optional<PictureElementDialog::Refusal> PictureElementDialog::check() {
    if (RadioButton1->isChecked() && Edit1->text().isEmpty()) return Refusal{0, BitBtn1};
    return std::nullopt;
}

std::string PictureElementDialog::cellText() const {
    if (RadioButton4->isChecked()) return ws_.GetLangText(122);
    return StoredPath(*Edit1);
}

bool PictureElementDialog::namesFile() const {
    return RadioButton1->isChecked();
}

} // namespace stelvane
