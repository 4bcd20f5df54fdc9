#include "dialogs/video/videodialog.h"

#include "dialogs/common/mediaclip.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/movieheader.h"
#include "rendering/moviepanel.h"
#include "ui/effectcombos.h"
#include "ui/mnemonics.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/interfacetext.h"
#include "workspace/mediaroots.h"
#include "workspace/notices.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"
#include "rendering/storedpathedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace stelvane {
namespace {

// The clip of a video whose length is not known.
constexpr int kUnknownLength = 500000;
constexpr QSize kPanelSize(240, 180);

} // namespace

VideoDialog::VideoDialog(Workspace& ws, QWidget* parent) : MediaElementDialog(ws, 122, parent) {
    setObjectName("Formvid");
    setWindowTitle(InterfaceText(ws, 683));
    afterClickRadio->setText(InterfaceText(ws, 645));
    afterAppearRadio->setText(InterfaceText(ws, 688));

    QGroupBox* group1 = mediaGroup(684, 685, 686, false);
    auto* choice = new QGridLayout(group1);
    previewPanel->setFixedSize(kPanelSize);
    ShockwaveFlash1 = Named(new QLabel(previewPanel), "ShockwaveFlash1");
    ShockwaveFlash1->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    ShockwaveFlash1->setAlignment(Qt::AlignCenter);
    ShockwaveFlash1->setWordWrap(true);
    ShockwaveFlash1->setFrameShape(QFrame::Box);
    ShockwaveFlash1->hide();
    choice->addWidget(fileRadio, 0, 0);
    choice->addWidget(fileEdit, 0, 1, 1, 2);
    choice->addWidget(chooseFileButton, 0, 3);
    choice->addWidget(previewPanel, 1, 0, 1, 4);
    choice->addWidget(clip->playerBar, 2, 0, 1, 2);
    choice->addWidget(positionSpin, 2, 2);
    clip->addClipRows(*choice, 3);
    choice->addWidget(markerRadio, 5, 0, 1, 4);

    auto* group2 = Named(new QGroupBox(InterfaceText(ws, 667), this), "GroupBox2");
    auto* looks = new QGridLayout(group2);
    ComboBox1 = Named(new QComboBox(group2), "ComboBox1");
    EditDuree = Named(new QLineEdit(group2), "EditDuree");
    EditParcours = Named(new QLineEdit(group2), "EditParcours");
    EditParcours->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    CheckBox5 = Named(new QCheckBox(InterfaceText(ws, 682), group2), "CheckBox5");
    ComboBox3 = Named(new QComboBox(group2), "ComboBox3");
    ComboBox4 = Named(new QComboBox(group2), "ComboBox4");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 534), group2), "CheckBox2");
    looks->addWidget(FieldLabel(InterfaceText(ws, 545), *ComboBox1), 0, 0);
    looks->addWidget(ComboBox1, 0, 1, 1, 2);
    looks->addWidget(EditParcours, 1, 1, 1, 2);
    looks->addWidget(FieldLabel(InterfaceText(ws, 546), *EditDuree), 2, 0);
    looks->addWidget(EditDuree, 2, 1);
    looks->addWidget(new QLabel(InterfaceText(ws, 640), group2), 2, 2);
    looks->addWidget(ComboBox3, 3, 0, 1, 3);
    looks->addWidget(ComboBox4, 4, 0, 1, 3);
    looks->addWidget(CheckBox5, 5, 0, 1, 3);
    looks->addWidget(CheckBox2, 6, 0, 1, 3);
    boxGroup_->setObjectName("GroupBox3");

    for (QWidget* w : std::initializer_list<QWidget*>{group1, group2, boxGroup_, previewPanel,
                                                      actionPanel_, afterClickRadio, afterAppearRadio})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(group1, 0, 0, 2, 1);
    layout->addWidget(group2, 0, 1);
    layout->addWidget(boxGroup_, 1, 1);
    layout->addWidget(actionPanel_, 2, 0, 1, 2);
    body_->addLayout(layout);
    BitBtn4 = Named(new QPushButton(InterfaceText(ws, 681), this), "BitBtn4");
    BRetouch = Named(new QPushButton(InterfaceText(ws, 655), this), "BRetouch");
    buttonRow_->insertWidget(0, BRetouch);
    buttonRow_->insertWidget(0, BitBtn4);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &VideoDialog::ComboBox1Change);
    connect(BitBtn4, &QPushButton::clicked, this, &VideoDialog::BitBtn4Click);
    connect(BRetouch, &QPushButton::clicked, this, &VideoDialog::BRetouchClick);
}

std::vector<FieldBinding> VideoDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(), {
                                {ComboBox1, &ElementRecord::Effect, FieldConversion::ComboText},
                                {EditDuree, &ElementRecord::Duration, FieldConversion::Decimal},
                                {EditParcours, &ElementRecord::FontStyle, FieldConversion::Text},
                                {ComboBox3, &ElementRecord::AppearMode, FieldConversion::ComboText},
                                {ComboBox4, &ElementRecord::FontName, FieldConversion::ComboText},
                                {CheckBox5, &ElementRecord::FontSize, FieldConversion::Flag},
                            });
    return rows;
}

void VideoDialog::prepare() {
    FillVideoModeCombo(ws_, *ComboBox3);
    FillVideoOptionCombo(ws_, *ComboBox4);
    FillEffectCombo(ws_, *ComboBox1);
}

void VideoDialog::proposeNew() {
    ComboBox3->setCurrentIndex(0);
    ComboBox4->setCurrentIndex(1);
    ComboBox1->setCurrentIndex(0);
    fileRadio->setChecked(true);
    EditDuree->setText("1");
}

void VideoDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(bindings(), record);
    if (record.Effect.empty()) ComboBox1->setCurrentIndex(0);
    CheckBox2->setChecked(record.Wait == 1.0);
    fillChoice(record);
}

void VideoDialog::afterFill() {
    ComboBox1Change();
    focusChoice();
}

void VideoDialog::showMediaControls(bool shown) {
    clip->showAll(shown);
    positionButton->setVisible(shown);
}

void VideoDialog::centreBox(QSize size) {
    widthEdit->setText(QString::number(size.width()));
    heightEdit->setText(QString::number(size.height()));
    // A video larger than the page starts before its edge.
    const QRect centred = CentredOnPage(ws_, size);
    leftEdit->setText(QString::number(centred.left()));
    topEdit->setText(QString::number(centred.top()));
}

void VideoDialog::showMovie(const std::string& path, bool sizeBox) {
    showMediaControls(false);
    for (QSpinBox* s : {startSpin, endSpin, positionSpin})
        s->setValue(0);
    positionButton->show();
    std::optional<MovieFrameSize> size;
    try {
        size = ReadSwfRect(path);
        if (!size && sizeBox) ws_.prompts.ShowMessageOk(MovieHeaderUnreadNotice(ws_, path));
    } catch (const FileError& e) {
        if (sizeBox) ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
    }
    if (size && sizeBox) centreBox(QSize(size->width, size->height));
    ShockwaveFlash1->setText(MoviePanelText(path, size));
    ShockwaveFlash1->show();
}

void VideoDialog::chooseFile() {
    const auto chosen = clip->chooseFile(ws_.GetLangText(1079), ChooserKind::Video);
    if (!chosen) return;
    fileRadio->setChecked(true);
    ShowStoredPath(*fileEdit, WithoutDrive(*chosen));
    if (IsFlashMovie(*chosen)) {
        showMovie(*chosen, true);
        return;
    }
    ShockwaveFlash1->hide();
    clip->showBar(true);
    if (clip->open(StoredPath(*fileEdit))) centreBox(clip->naturalSize());
    const int length = clip->length();
    clip->startWhole(length != 0 ? length : kUnknownLength);
    positionButton->show();
}

void VideoDialog::useFile() {
    fileRadio->setChecked(true);
    for (QLineEdit* e : {leftEdit, topEdit, widthEdit, heightEdit})
        e->setEnabled(true);
    if (fileEdit->text().isEmpty()) {
        chooseFile();
        return;
    }
    const std::string stored = StoredPath(*fileEdit);
    if (IsFlashMovie(stored)) {
        if (LocateMediaFile(ws_, stored).empty()) return;
        showMovie(ws_.CurrentMediaRoot + stored, ready_);
        return;
    }
    if (!clip->open(stored)) return;
    clip->showBar(true);
    clip->setLength(clip->length());
    clip->showClipControls(true);
    positionButton->show();
}

void VideoDialog::useMarker() {
    if (ready_) proposeMarkerBox();
    showMediaControls(false);
}

void VideoDialog::ComboBox1Change() {
    ShowEffectPath(ws_, *ComboBox1, *EditParcours);
}

void VideoDialog::BitBtn4Click() {
    RunDialogTool(ws_, ExternalTool::VideoViewer, StoredPath(*fileEdit));
}

void VideoDialog::BRetouchClick() {
    // The video editor starts alone, whatever the dialog holds.
    RunDialogTool(ws_, ExternalTool::VideoEditor, "");
}

std::optional<VideoDialog::Refusal> VideoDialog::check() {
    if (fileRadio->isChecked() && fileEdit->text().isEmpty()) return Refusal{89, chooseFileButton};
    return std::nullopt;
}

void VideoDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    record.Wait = CheckBox2->isChecked() ? 1.0 : 0.0;
    record.Colour1 = record.Colour2 = 0;
    if (fileRadio->isChecked()) std::tie(record.Colour1, record.Colour2) = clip->clip();
    record.AutoHide.clear();
    record.InBackground.clear();
    record.HoverPicture.clear();
    record.Extra1 = record.Extra2 = record.Extra3 = 0;
    record.HoverAction = record.HoverParam1 = record.HoverParam2 = 0;
    record.RestoreOnExit = 0;
}

void VideoDialog::beforeEditorOpens() {
    clip->close();
}

void VideoDialog::afterEditorKeptNothing() {
    if (fileRadio->isChecked()) useFile();
}

} // namespace stelvane
