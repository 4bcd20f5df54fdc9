#include "dialogs/animation/animationdialog.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/picturechoice.h"
#include "generator/animationoutput.h"
#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "ui/externaltools.h"
#include "ui/mnemonics.h"
#include "ui/productlook.h"
#include "workspace/freepath.h"
#include "workspace/interfacetext.h"
#include "workspace/mediaroots.h"
#include "workspace/prompts.h"
#include "workspace/rowpositions.h"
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

namespace stelvane {
namespace {

constexpr int kFreePathMode = 192;

// The refusal of a free path that is not a list of whole numbers.
std::string freePathNotice(const Workspace& ws) { return ws.GetLangText(1078); }

} // namespace

AnimationDialog::AnimationDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("Formanim");
    setWindowTitle(InterfaceText(ws, 624));

    auto* pictureGroup = Named(new QGroupBox(InterfaceText(ws, 625), this), "GroupBox1");
    auto* choice = new QGridLayout(pictureGroup);
    RadioButton1 = Named(new QRadioButton(InterfaceText(ws, 631), pictureGroup), "RadioButton1");
    Edit1 = Named(new ChooserEdit(pictureGroup, [this] { BitBtn1Click(); }), "Edit1");
    BitBtn1 = Named(new QPushButton("...", pictureGroup), "BitBtn1");
    RadioButton4 = Named(new QRadioButton(InterfaceText(ws, 632), pictureGroup), "RadioButton4");
    Panel = Named(new QFrame(pictureGroup), "Panel");
    Panel->setFixedSize(121, 113);
    Image1 = Named(new PictureView(Panel), "Image1");
    Image1->box.geometry = QRect(0, 0, 121, 113);
    Image1->refresh();
    RadioButton1->setChecked(true);
    choice->addWidget(RadioButton1, 0, 0);
    choice->addWidget(Edit1, 0, 1);
    choice->addWidget(BitBtn1, 0, 2);
    choice->addWidget(RadioButton4, 1, 0, 1, 3);
    choice->addWidget(Panel, 0, 3, 3, 1);

    auto* motionGroup = Named(new QGroupBox(InterfaceText(ws, 538), this), "GroupBox2");
    auto* motion = new QGridLayout(motionGroup);
    ComboBox3 = Named(new QComboBox(motionGroup), "ComboBox3");
    EditParcours = Named(new QLineEdit(motionGroup), "EditParcours");
    EditParcours->setToolTip("x1 y1 x2 y2 ... xn-1 yn-1");
    EditParcours->setMaxLength(249);
    EditDuree = Named(new QLineEdit(motionGroup), "EditDuree");
    EditRepeter = Named(new QLineEdit(motionGroup), "EditRepeter");
    ComboAccelerer = Named(new QComboBox(motionGroup), "ComboAccelerer");
    ComboBox5 = Named(new QComboBox(motionGroup), "ComboBox5");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 534), motionGroup), "CheckBox2");
    CheckBox4 = Named(new QCheckBox(InterfaceText(ws, 623), motionGroup), "CheckBox4");
    motion->addWidget(ComboBox3, 0, 0, 1, 3);
    motion->addWidget(EditParcours, 1, 0, 1, 3);
    motion->addWidget(FieldLabel(InterfaceText(ws, 546), *EditDuree), 2, 0);
    motion->addWidget(EditDuree, 2, 1);
    motion->addWidget(new QLabel(InterfaceText(ws, 640), motionGroup), 2, 2);
    motion->addWidget(FieldLabel(InterfaceText(ws, 199), *EditRepeter), 3, 0);
    motion->addWidget(EditRepeter, 3, 1);
    motion->addWidget(ComboAccelerer, 4, 0, 1, 3);
    motion->addWidget(FieldLabel(InterfaceText(ws, 628), *ComboBox5), 5, 0);
    motion->addWidget(ComboBox5, 5, 1, 1, 2);
    motion->addWidget(CheckBox2, 6, 0, 1, 3);
    motion->addWidget(CheckBox4, 7, 0, 1, 3);

    // The box group holds the start point and size, then the arrival point.
    auto* box = static_cast<QGridLayout*>(boxGroup_->layout());
    const QList<QLabel*> boxLabels = boxGroup_->findChildren<QLabel*>();
    if (boxLabels.size() >= 2) {
        boxLabels[0]->setText(InterfaceText(ws, 626));
        boxLabels[1]->setText(InterfaceText(ws, 627));
    }
    box->addWidget(new QLabel(InterfaceText(ws, 613), boxGroup_), 2, 0, 1, 4);
    Label5 = Named(new QLabel(InterfaceText(ws, 614), boxGroup_), "Label5");
    Label11 = Named(new QLabel(InterfaceText(ws, 615), boxGroup_), "Label11");
    Edit7 = Named(new QLineEdit(boxGroup_), "Edit7");
    Edit8 = Named(new QLineEdit(boxGroup_), "Edit8");
    Label5->setBuddy(Edit7);
    Label11->setBuddy(Edit8);
    box->addWidget(Label5, 3, 0);
    box->addWidget(Edit7, 3, 1);
    box->addWidget(Label11, 3, 2);
    box->addWidget(Edit8, 3, 3);

    afterClickRadio->setText(InterfaceText(ws, 633));
    afterAppearRadio->setText(InterfaceText(ws, 634));
    BRetouch = Named(new QPushButton(InterfaceText(ws, 530), this), "BRetouch");
    BitBtn5 = Named(new QPushButton("Scanner", this), "BitBtn5");
    auto* tools = new QHBoxLayout;
    tools->addWidget(BRetouch);
    tools->addWidget(BitBtn5);

    for (QWidget* w : {static_cast<QWidget*>(pictureGroup), static_cast<QWidget*>(motionGroup),
                       static_cast<QWidget*>(boxGroup_), static_cast<QWidget*>(actionPanel_), Panel,
                       static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(pictureGroup, 0, 0, 1, 2);
    layout->addWidget(motionGroup, 1, 0);
    layout->addWidget(boxGroup_, 1, 1);
    layout->addWidget(actionPanel_, 2, 0, 1, 2);
    layout->addLayout(tools, 3, 0, 1, 2);
    body_->addLayout(layout);

    connect(RadioButton1, &QRadioButton::clicked, this, &AnimationDialog::RadioButton1Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &AnimationDialog::RadioButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &AnimationDialog::BitBtn1Click);
    connect(ComboBox5, &QComboBox::activated, this, &AnimationDialog::ComboBox5Change);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &AnimationDialog::ComboBox3Change);
    connect(ComboAccelerer, &QComboBox::currentIndexChanged, this, &AnimationDialog::ComboBox3Change);
    connect(BRetouch, &QPushButton::clicked, this, &AnimationDialog::BRetouchClick);
    connect(BitBtn5, &QPushButton::clicked, this, &AnimationDialog::BitBtn5Click);
}

std::vector<FieldBinding> AnimationDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {EditDuree, &ElementRecord::Duration, FieldConversion::Decimal},
                    {Edit7, &ElementRecord::FontName, FieldConversion::Text},
                    {Edit8, &ElementRecord::FontStyle, FieldConversion::Text},
                    {ComboBox3, &ElementRecord::FontSize, FieldConversion::ComboIndex},
                    {ComboAccelerer, &ElementRecord::Colour1, FieldConversion::ComboIndex},
                    {EditRepeter, &ElementRecord::Colour2, FieldConversion::Integer},
                    {EditParcours, &ElementRecord::HoverPicture, FieldConversion::Text},
                    {CheckBox2, &ElementRecord::AutoHide, FieldConversion::YesNo},
                    {CheckBox4, &ElementRecord::InBackground, FieldConversion::YesNo},
                });
    return rows;
}

void AnimationDialog::prepare() {
    AnimTransparentHex = "#FFFFFF";
    FillAppearModeCombo(ws_, *ComboBox5);
    FillAnimModeCombo(ws_, *ComboBox3);
    FillAnimOptionCombo(ws_, *ComboAccelerer);
    ClearPreview(*Image1);
}

void AnimationDialog::proposeNew() {
    EditDuree->setText("5");
    EditRepeter->setText("0");
    for (QComboBox* combo : {ComboBox3, ComboBox5, ComboAccelerer})
        combo->setCurrentIndex(0);
    RadioButton1->setChecked(true);
}

void AnimationDialog::fillControls(const ElementRecord& record) {
    ready_ = false;
    FillFromRecord(bindings(), record);
    SelectAppearMode(*ComboBox5, record.AppearMode);
    if (IsBoxMarker(ws_, record.Content)) {
        RadioButton4->setChecked(true);
        RadioButton4Click();
        // The marker's own box and arrival, whatever the choice proposed.
        FillFromRecord(boxBindings(), record);
        Edit7->setText(fromCp1252(record.FontName));
        Edit8->setText(fromCp1252(record.FontStyle));
    } else {
        ShowStoredPath(*Edit1, record.Content);
        RadioButton1Click();
    }
}

void AnimationDialog::afterFill() {
    ComboBox3Change();
    // The dialog opens on the element's choice: a picture or the marker.
    (RadioButton4->isChecked() ? RadioButton4 : RadioButton1)->setFocus();
}

void AnimationDialog::showArrival(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Edit8),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label11)})
        w->setVisible(shown);
}

void AnimationDialog::RadioButton1Click() {
    RadioButton1->setChecked(true);
    for (QLineEdit* edit : {leftEdit, topEdit, widthEdit, heightEdit})
        edit->setEnabled(true);
    showArrival(true);
    if (Edit1->text().isEmpty()) {
        BitBtn1Click();
        return;
    }
    previewPicture();
    positionButton->show();
}

void AnimationDialog::previewPicture() {
    AnimTransparentHex = PreviewInAppearMode(ws_, *Panel, *Edit1, *Image1, *ComboBox5, true);
}

void AnimationDialog::BitBtn1Click() {
    if (!ChoosePictureInto(ws_, *Edit1, Image1)) return;
    RadioButton1Click();
    const QSize natural(ws_.PictureNaturalWidth, ws_.PictureNaturalHeight);
    widthEdit->setText(QString::number(natural.width()));
    heightEdit->setText(QString::number(natural.height()));
    const QRect centred = CentredOnPage(ws_, natural);
    leftEdit->setText(QString::number(centred.left()));
    topEdit->setText(QString::number(centred.top()));
    showArrival(true);
    Edit7->setText(leftEdit->text());
    Edit8->setText(topEdit->text());
    positionButton->show();
}

void AnimationDialog::RadioButton4Click() {
    widthEdit->setEnabled(true);
    heightEdit->setEnabled(true);
    showArrival(false);
    positionButton->hide();
    if (!ready_ || !RadioButton4->isChecked()) return;
    // The marker takes the box of the animation it removes, disappear markers skipped.
    if (!proposeMarkerBox(GetPreviousAnimPosition)) {
        Edit7->setText("2");
        Edit8->setText("2");
    }
}

void AnimationDialog::ComboBox5Change() {
    if (RadioButton1->isChecked())
        PreviewAppearModeChange(ws_, *ComboBox5, [this] { previewPicture(); });
}

void AnimationDialog::ComboBox3Change() {
    EditParcours->setVisible(ComboShowsText(ws_, *ComboBox3, kFreePathMode));
}

void AnimationDialog::BRetouchClick() {
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*Edit1));
}

void AnimationDialog::BitBtn5Click() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

std::optional<AnimationDialog::Refusal> AnimationDialog::check() {
    if (!RadioButton1->isChecked()) return std::nullopt;
    if (Edit7->text().isEmpty() || Edit8->text().isEmpty()) return Refusal{84, Edit7};
    if (Edit1->text().isEmpty()) return Refusal{0, BitBtn1};
    if (ComboShowsText(ws_, *ComboBox3, kFreePathMode) &&
        !ReadFreePath(toCp1252(EditParcours->text())).whole)
        return Refusal{0, EditParcours, freePathNotice(ws_)};
    return std::nullopt;
}

void AnimationDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    if (RadioButton1->isChecked()) {
        // The arrival is kept as text but read as a whole number by the page and the next
        // marker's box: a typing error is refused as the box's are.
        IntegerFromEdit(*Edit7);
        IntegerFromEdit(*Edit8);
    }
    record.Effect = ws_.GetLangText(220);
    record.AppearMode = AppearModeText(ws_, *ComboBox5, AnimTransparentHex);
    record.HoverPicture = record.HoverPicture.substr(0, 249);
    record.ExtraFlag.clear();
    record.Wait = 0.0;
    record.Extra1 = record.Extra2 = record.Extra3 = 0;
    record.HoverAction = record.HoverParam1 = record.HoverParam2 = record.RestoreOnExit = 0;
}

std::string AnimationDialog::cellText() const {
    return RadioButton1->isChecked() ? StoredPath(*Edit1) : ws_.GetLangText(122);
}

bool AnimationDialog::namesFile() const {
    return RadioButton1->isChecked();
}

std::optional<ElementBox> AnimationDialog::nextMarkerBox(const ElementRecord& record) const {
    // The box at the arrival point (checked as whole numbers before anything was written).
    return ElementBox{ArrivalLeft(record), ArrivalTop(record), record.Width, record.Height};
}

} // namespace stelvane
