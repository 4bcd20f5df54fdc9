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
    RadioButton5->setText(InterfaceText(ws, 645));
    RadioButton6->setText(InterfaceText(ws, 688));
    HelpBtn->setObjectName("BitBtn7");

    QGroupBox* group1 = mediaGroup(684, 685, 686, false, {"Label11", "Label12"});
    auto* choice = new QGridLayout(group1);
    Panel->setFixedSize(kPanelSize);
    ShockwaveFlash1 = Named(new QLabel(Panel), "ShockwaveFlash1");
    ShockwaveFlash1->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    ShockwaveFlash1->setAlignment(Qt::AlignCenter);
    ShockwaveFlash1->setWordWrap(true);
    ShockwaveFlash1->setFrameShape(QFrame::Box);
    ShockwaveFlash1->hide();
    choice->addWidget(RadioButton1, 0, 0);
    choice->addWidget(Edit1, 0, 1, 1, 2);
    choice->addWidget(BitBtn1, 0, 3);
    choice->addWidget(Panel, 1, 0, 1, 4);
    choice->addWidget(clip->MediaPlayer1, 2, 0, 1, 2);
    choice->addWidget(SpinEdit3, 2, 2);
    clip->addClipRows(*choice, 3);
    choice->addWidget(RadioButton4, 5, 0, 1, 4);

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

    for (QWidget* w : std::initializer_list<QWidget*>{group1, group2, boxGroup_, Panel,
                                                      actionPanel_, RadioButton5, RadioButton6})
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
    RadioButton1->setChecked(true);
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
    Button1->setVisible(shown);
}

void VideoDialog::centreBox(QSize size) {
    Edit4->setText(QString::number(size.width()));
    Edit5->setText(QString::number(size.height()));
    // A video larger than the page starts before its edge.
    const QRect centred = CentredOnPage(ws_, size);
    Edit2->setText(QString::number(centred.left()));
    Edit3->setText(QString::number(centred.top()));
}

void VideoDialog::showMovie(const std::string& path, bool sizeBox) {
    showMediaControls(false);
    for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3})
        s->setValue(0);
    Button1->show();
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

void VideoDialog::BitBtn1Click() {
    const auto chosen = clip->chooseFile(ws_.GetLangText(1079), ChooserKind::Video);
    if (!chosen) return;
    RadioButton1->setChecked(true);
    ShowStoredPath(*Edit1, WithoutDrive(*chosen));
    if (IsFlashMovie(*chosen)) {
        showMovie(*chosen, true);
        return;
    }
    ShockwaveFlash1->hide();
    clip->showBar(true);
    if (clip->open(StoredPath(*Edit1))) centreBox(clip->naturalSize());
    const int length = clip->length();
    clip->startWhole(length != 0 ? length : kUnknownLength);
    Button1->show();
}

void VideoDialog::RadioButton1Click() {
    RadioButton1->setChecked(true);
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5})
        e->setEnabled(true);
    if (Edit1->text().isEmpty()) {
        BitBtn1Click();
        return;
    }
    const std::string stored = StoredPath(*Edit1);
    if (IsFlashMovie(stored)) {
        if (LocateMediaFile(ws_, stored).empty()) return;
        showMovie(ws_.CurrentMediaRoot + stored, ready_);
        return;
    }
    if (!clip->open(stored)) return;
    clip->showBar(true);
    clip->setLength(clip->length());
    clip->showClipControls(true);
    Button1->show();
}

void VideoDialog::RadioButton4Click() {
    if (ready_) proposeMarkerBox();
    showMediaControls(false);
}

void VideoDialog::ComboBox1Change() {
    ShowEffectPath(ws_, *ComboBox1, *EditParcours);
}

void VideoDialog::BitBtn4Click() {
    RunDialogTool(ws_, ExternalTool::VideoViewer, StoredPath(*Edit1));
}

void VideoDialog::BRetouchClick() {
    // The video editor starts alone, whatever the dialog holds.
    RunDialogTool(ws_, ExternalTool::VideoEditor, "");
}

std::optional<VideoDialog::Refusal> VideoDialog::check() {
    if (RadioButton1->isChecked() && Edit1->text().isEmpty()) return Refusal{89, BitBtn1};
    return std::nullopt;
}

void VideoDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    record.Wait = CheckBox2->isChecked() ? 1.0 : 0.0;
    record.Colour1 = record.Colour2 = 0;
    if (RadioButton1->isChecked()) std::tie(record.Colour1, record.Colour2) = clip->clip();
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
    if (RadioButton1->isChecked()) RadioButton1Click();
}

} // namespace stelvane
