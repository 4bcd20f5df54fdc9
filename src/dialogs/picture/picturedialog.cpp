#include "dialogs/picture/picturedialog.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/picturechoice.h"
#include "dialogs/picture/picturereduction.h"
#include "platform/codepage.h"
#include "rendering/elementpictures.h"
#include "ui/effectcombos.h"
#include "ui/mnemonics.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/interfacetext.h"
#include "workspace/mediaroots.h"
#include "workspace/pagefiles.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace stelvane {
namespace {

class ClickPicture : public PictureView {
public:
    ClickPicture(QWidget* parent, std::function<void()> click)
        : PictureView(parent), click_(std::move(click)) {}

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override { click_(); }

private:
    std::function<void()> click_;
};

// The preview's place inside its panel for a colour or gradient, which also gives the
// default box of a colour element on a row without any record.
constexpr QRect kColourPreviewBox(2, 2, 116, 108);

} // namespace

PictureDialog::PictureDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("FormVis");
    setWindowTitle(InterfaceText(ws, 637));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, InterfaceText(ws, 163));
    PageControl1->addTab(TabSheet2, InterfaceText(ws, 635));
    body_->addWidget(PageControl1);

    // The element's type.
    auto* typeGroup = Named(new QGroupBox(InterfaceText(ws, 638), TabSheet1), "GroupBox1");
    UseProductColour(*typeGroup);
    auto* type = new QGridLayout(typeGroup);
    RadioButton1 = Named(new QRadioButton(InterfaceText(ws, 641), typeGroup), "RadioButton1");
    Edit1 = Named(new ChooserEdit(typeGroup, [this] { BitBtn1Click(); }), "Edit1");
    BitBtn1 = Named(new QPushButton("...", typeGroup), "BitBtn1");
    Panel = Named(new QFrame(typeGroup), "Panel");
    Panel->setFixedSize(121, 113);
    Image1 = Named(new ClickPicture(Panel, [this] { BitBtn1Click(); }), "Image1");
    // Until a picture is shown the preview covers its panel, where a click opens the
    // chooser.
    Image1->box.geometry = QRect(0, 0, 121, 113);
    Image1->refresh();
    RadioButton2 = Named(new QRadioButton(InterfaceText(ws, 642), typeGroup), "RadioButton2");
    PaintBox2 = new ColourSwatch(typeGroup, "PaintBox2");
    PaintBox3 = new ColourSwatch(typeGroup, "PaintBox3");
    ComboBox6 = Named(new QComboBox(typeGroup), "ComboBox6");
    RadioButton3 = Named(new QRadioButton(InterfaceText(ws, 643), typeGroup), "RadioButton3");
    PaintBox1 = new ColourSwatch(typeGroup, "PaintBox1");
    RadioButton4 = Named(new QRadioButton(InterfaceText(ws, 644), typeGroup), "RadioButton4");
    RadioButton1->setChecked(true);
    type->addWidget(RadioButton1, 0, 0);
    type->addWidget(Edit1, 0, 1, 1, 2);
    type->addWidget(BitBtn1, 0, 3);
    type->addWidget(Panel, 0, 4, 4, 1);
    type->addWidget(RadioButton2, 1, 0);
    type->addWidget(PaintBox2, 1, 1);
    type->addWidget(PaintBox3, 1, 2);
    type->addWidget(ComboBox6, 1, 3);
    type->addWidget(RadioButton3, 2, 0);
    type->addWidget(PaintBox1, 2, 1);
    type->addWidget(RadioButton4, 3, 0, 1, 4);

    // The appearance.
    auto* looks = Named(new QGroupBox(InterfaceText(ws, 538), TabSheet1), "GroupBox2");
    UseProductColour(*looks);
    auto* look = new QGridLayout(looks);
    ComboBox5 = Named(new QComboBox(looks), "ComboBox5");
    ComboBox3 = Named(new QComboBox(looks), "ComboBox3");
    EditParcours = Named(new QLineEdit(looks), "EditParcours");
    EditParcours->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    EditDuree = Named(new QLineEdit(looks), "EditDuree");
    Edit7 = Named(new QLineEdit(looks), "Edit7");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 534), looks), "CheckBox2");
    CheckBox4 = Named(new QCheckBox(InterfaceText(ws, 636), looks), "CheckBox4");
    look->addWidget(FieldLabel(InterfaceText(ws, 628), *ComboBox5), 0, 0);
    look->addWidget(ComboBox5, 0, 1, 1, 2);
    look->addWidget(FieldLabel(InterfaceText(ws, 545), *ComboBox3), 1, 0);
    look->addWidget(ComboBox3, 1, 1, 1, 2);
    look->addWidget(EditParcours, 2, 1, 1, 2);
    look->addWidget(FieldLabel(InterfaceText(ws, 546), *EditDuree), 3, 0);
    look->addWidget(EditDuree, 3, 1);
    look->addWidget(new QLabel(InterfaceText(ws, 640), looks), 3, 2);
    look->addWidget(FieldLabel(InterfaceText(ws, 639), *Edit7), 4, 0);
    look->addWidget(Edit7, 4, 1);
    look->addWidget(new QLabel(InterfaceText(ws, 640), looks), 4, 2);
    look->addWidget(CheckBox2, 5, 0, 1, 3);
    look->addWidget(CheckBox4, 6, 0, 1, 3);

    BRetouch = Named(new QPushButton(InterfaceText(ws, 530), TabSheet1), "BRetouch");
    BitBtn2 = Named(new QPushButton(InterfaceText(ws, 529), TabSheet1), "BitBtn2");
    auto* tools = new QHBoxLayout;
    tools->addWidget(BRetouch);
    tools->addWidget(BitBtn2);

    auto* first = new QGridLayout(TabSheet1);
    first->addWidget(typeGroup, 0, 0, 1, 2);
    first->addWidget(looks, 1, 0);
    first->addWidget(boxGroup_, 1, 1);
    first->addLayout(tools, 2, 0, 1, 2);

    // The actions and the hover picture.
    GroupBox4 = Named(new QGroupBox(InterfaceText(ws, 809), TabSheet2), "GroupBox4");
    UseProductColour(*GroupBox4);
    auto* hover = new QGridLayout(GroupBox4);
    EditSurvol = Named(new QLineEdit(GroupBox4), "EditSurvol");
    EditSurvol->setEnabled(false);
    BitBtnSurvol = Named(new QPushButton("...", GroupBox4), "BitBtnSurvol");
    BitBtn3 = Named(new QPushButton("X", GroupBox4), "BitBtn3");
    PanelSurvol = Named(new QFrame(GroupBox4), "PanelSurvol");
    PanelSurvol->setFixedSize(121, 113);
    ImageSurvol = Named(new PictureView(PanelSurvol), "ImageSurvol");
    ComboSurvol = Named(new QComboBox(GroupBox4), "ComboSurvol");
    EditSurvol1 = Named(new QLineEdit("1", GroupBox4), "EditSurvol1");
    EditSurvol2 = Named(new QLineEdit("1", GroupBox4), "EditSurvol2");
    CheckMouseExit = Named(new QCheckBox(InterfaceText(ws, 810), GroupBox4), "CheckMouseExit");
    hover->addWidget(FieldLabel(InterfaceText(ws, 811), *EditSurvol), 0, 0);
    hover->addWidget(EditSurvol, 0, 1);
    hover->addWidget(BitBtnSurvol, 0, 2);
    hover->addWidget(BitBtn3, 0, 3);
    hover->addWidget(PanelSurvol, 0, 4, 3, 1);
    hover->addWidget(ComboSurvol, 1, 0, 1, 2);
    hover->addWidget(EditSurvol1, 1, 2);
    hover->addWidget(EditSurvol2, 1, 3);
    hover->addWidget(CheckMouseExit, 2, 0, 1, 4);
    auto* second = new QVBoxLayout(TabSheet2);
    second->addWidget(actionPanel_);
    second->addWidget(GroupBox4);

    connect(RadioButton1, &QRadioButton::clicked, this, &PictureDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &PictureDialog::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &PictureDialog::RadioButton3Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &PictureDialog::RadioButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &PictureDialog::BitBtn1Click);
    for (ColourSwatch* swatch : {PaintBox1, PaintBox2, PaintBox3})
        connect(swatch, &ColourSwatch::clicked, this, [this, swatch] { PaintBox2Click(swatch); });
    connect(ComboBox5, &QComboBox::activated, this, &PictureDialog::ComboBox5Change);
    connect(ComboBox6, &QComboBox::activated, this, &PictureDialog::RadioButton2Click);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &PictureDialog::ComboBox3Change);
    connect(ComboSurvol, &QComboBox::activated, this, &PictureDialog::ComboSurvolChange);
    connect(BitBtnSurvol, &QPushButton::clicked, this, &PictureDialog::BitBtnSurvolClick);
    connect(BitBtn3, &QPushButton::clicked, this, &PictureDialog::BitBtn3Click);
    connect(BRetouch, &QPushButton::clicked, this, &PictureDialog::BRetouchClick);
    connect(BitBtn2, &QPushButton::clicked, this, &PictureDialog::BitBtn2Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, &PictureDialog::dessin3paintbox);
}

bool PictureDialog::onBackgroundRow() const {
    return ws_.CurrentRow == 3;
}

std::vector<FieldBinding> PictureDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    AddEffectRows(rows, ComboBox3, EditDuree, Edit7, EditParcours, CheckBox4, CheckBox2);
    rows.push_back({EditSurvol, &ElementRecord::HoverPicture, FieldConversion::Path});
    AddHoverActionRows(rows, ComboSurvol, EditSurvol1, EditSurvol2, CheckMouseExit);
    return rows;
}

void PictureDialog::prepare() {
    PictureTransparentHex = "#FFFFFF";
    if (onBackgroundRow()) {
        FillEffectComboShort(ws_, *ComboBox3);
        PageControl1->setTabVisible(1, false);
    } else {
        FillEffectCombo(ws_, *ComboBox3);
    }
    FillAppearModeCombo(ws_, *ComboBox5);
    FillGradientKindCombo(ws_, *ComboBox6);
    FillTextCombo(ws_, *ComboSurvol, std::vector<int>{280, 283, 375, 376});
    clearPreview();
    const RowPositions& rows = ws_.Rows;
    const int row = ws_.CurrentRow;
    PictureDefaultBox = RowPositions::valid(row) ? QRect(rows.RowLeft[row], rows.RowTop[row],
                                                         rows.RowWidth[row], rows.RowHeight[row])
                                                 : QRect();
}

void PictureDialog::showBox(const QRect& box) {
    leftEdit->setText(QString::number(box.left()));
    topEdit->setText(QString::number(box.top()));
    widthEdit->setText(QString::number(box.width()));
    heightEdit->setText(QString::number(box.height()));
}

void PictureDialog::proposeNew() {
    showBox(PictureDefaultBox);
    Edit7->setText("0");
    EditDuree->setText("1");
    for (QComboBox* box : {ComboBox3, ComboBox5, ComboBox6})
        box->setCurrentIndex(0);
    RadioButton1->setChecked(true);
    ComboSurvol->setCurrentIndex(0);
    CheckMouseExit->setChecked(true);
}

void PictureDialog::fillControls(const ElementRecord& record) {
    ready_ = false;
    FillFromRecord(bindings(), record);
    ComboBox6->setCurrentIndex(0);
    SelectAppearMode(*ComboBox5, record.AppearMode);
    if (!record.HoverPicture.empty())
        PreviewPictureInPanel(ws_, *PanelSurvol, *EditSurvol, *ImageSurvol, nullptr, false);
    ComboSurvolChange();

    if (record.Content == ws_.GetLangText(120)) {
        ws_.DialogColour1 = record.Colour1;
        RadioButton3Click();
    } else if (record.Content == ws_.GetLangText(121)) {
        ws_.DialogColour2 = record.Colour1;
        ws_.DialogColour3 = record.Colour2;
        SelectComboText(*ComboBox6, record.FontName);
        RadioButton2Click();
    } else if (IsBoxMarker(ws_, record.Content)) {
        RadioButton4->setChecked(true);
        RadioButton4Click();
        showBox(QRect(record.Left, record.Top, record.Width, record.Height));
        PageControl1->setTabVisible(1, false);
    } else {
        ShowStoredPath(*Edit1, record.Content);
        RadioButton1Click();
    }
}

void PictureDialog::afterFill() {
    ComboBox3Change();
    dessin3paintbox();
    if (!onBackgroundRow()) return;
    setWindowTitle(InterfaceText(ws_, ws_.EditExisting ? 463 : 462));
    CheckBox4->setEnabled(false);
    CheckBox2->setEnabled(false);
    RadioButton4->setText(InterfaceText(ws_, 109));
    PictureDefaultBox = QRect(0, 0, ws_.PageWidth, ws_.PageHeight);
    showBox(PictureDefaultBox);
    showBoxPlace(false);
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    positionButton->hide();
    EditSurvol->clear();
    GroupBox4->hide();
}

void PictureDialog::enableForChoice(QRadioButton* choice, bool appearanceEditable, bool hoverEditable) {
    choice->setChecked(true);
    choice->setFocus();
    leftEdit->setEnabled(true);
    topEdit->setEnabled(true);
    ComboBox5->setEnabled(appearanceEditable);
    ComboBox3->setEnabled(appearanceEditable);
    actionCombo->setEnabled(appearanceEditable);
    BitBtnSurvol->setEnabled(hoverEditable);
    if (!onBackgroundRow()) {
        widthEdit->setEnabled(true);
        heightEdit->setEnabled(true);
        PageControl1->setTabVisible(1, true);
        positionButton->show();
    }
}

void PictureDialog::RadioButton1Click() {
    enableForChoice(RadioButton1, true, true);
    if (Edit1->text().isEmpty()) {
        BitBtn1Click();
    } else {
        previewPicture();
    }
}

void PictureDialog::RadioButton2Click() {
    enableForChoice(RadioButton2, false, false);
    TailleDefaut();
    previewColours(ws_.DialogColour2, ws_.DialogColour3);
    dessin3paintbox();
}

void PictureDialog::RadioButton3Click() {
    enableForChoice(RadioButton3, true, false);
    TailleDefaut();
    previewColours(ws_.DialogColour1, rgb(255, 255, 255));
    dessin3paintbox();
}

void PictureDialog::RadioButton4Click() {
    if (ready_) {
        PageControl1->setTabVisible(1, false);
        const int row = ws_.CurrentRow;
        if (!onBackgroundRow() && RowPositions::valid(row) && ws_.Rows.RowWidth[row] != 0) {
            RadioButton4->setFocus();
            for (QWidget* w :
                 {static_cast<QWidget*>(ComboBox5), static_cast<QWidget*>(ComboBox3),
                  static_cast<QWidget*>(actionCombo), static_cast<QWidget*>(BitBtnSurvol)})
                w->setEnabled(false);
            // The marker takes the box of the row's element it hides.
            proposeMarkerBox();
        }
    }
    clearPreview();
    positionButton->hide();
}

void PictureDialog::BitBtn1Click() {
    const auto chosen = ChoosePictureInto(ws_, *Edit1, Image1);
    if (!chosen) return;
    RadioButton1Click();
    const QSize chosenSize(ws_.PictureNaturalWidth, ws_.PictureNaturalHeight);
    if (const auto copy = ReducePictureCopy(ws_, *chosen, chosenSize)) {
        clearPreview();
        ShowStoredPath(*Edit1, WithoutDrive(*copy));
        RadioButton1Click();
    }
    if (onBackgroundRow()) return;
    const QSize natural(ws_.PictureNaturalWidth, ws_.PictureNaturalHeight);
    PictureDefaultBox.setSize(natural);
    if (widthEdit->text() != QString::number(natural.width()) ||
        heightEdit->text() != QString::number(natural.height())) {
        PictureDefaultBox = CentredOnPage(ws_, natural);
        showBox(PictureDefaultBox);
    }
}

void PictureDialog::PaintBox2Click(ColourSwatch* swatch) {
    std::int32_t& colour = swatch == PaintBox1   ? ws_.DialogColour1
                           : swatch == PaintBox2 ? ws_.DialogColour2
                                                 : ws_.DialogColour3;
    if (chooseColour(colour)) {
        if (swatch == PaintBox1)
            RadioButton3Click();
        else
            RadioButton2Click();
    }
    dessin3paintbox();
}

void PictureDialog::ComboBox5Change() {
    PreviewAppearModeChange(ws_, *ComboBox5, [this] {
        if (RadioButton1->isChecked())
            previewPicture();
        else if (RadioButton2->isChecked())
            RadioButton2Click();
        else if (RadioButton3->isChecked())
            RadioButton3Click();
    });
}

void PictureDialog::ComboBox3Change() {
    ShowEffectPath(ws_, *ComboBox3, *EditParcours);
}

void PictureDialog::ComboSurvolChange() {
    ShowHoverParams(*ComboSurvol, *EditSurvol1, *EditSurvol2);
}

void PictureDialog::BitBtnSurvolClick() {
    if (!ChoosePictureInto(ws_, *EditSurvol, ImageSurvol)) return;
    PreviewPictureInPanel(ws_, *PanelSurvol, *EditSurvol, *ImageSurvol, nullptr, false);
}

void PictureDialog::BitBtn3Click() {
    EditSurvol->clear();
    ClearPreview(*ImageSurvol);
}

void PictureDialog::BRetouchClick() {
    RunDialogTool(ws_, ExternalTool::ImageEditor, StoredPath(*Edit1));
}

void PictureDialog::BitBtn2Click() {
    RunDialogTool(ws_, ExternalTool::Scanner, "");
}

void PictureDialog::TailleDefaut() {
    if (PictureDefaultBox.width() != 0) return;
    PictureDefaultBox = kColourPreviewBox;
    showBox(PictureDefaultBox);
}

void PictureDialog::dessin3paintbox() {
    PaintBox1->showColour(ws_.DialogColour1);
    PaintBox2->showColour(ws_.DialogColour2);
    PaintBox3->showColour(ws_.DialogColour3);
}

void PictureDialog::clearPreview() {
    ClearPreview(*Image1);
}

void PictureDialog::previewPicture() {
    PictureTransparentHex = PreviewInAppearMode(ws_, *Panel, *Edit1, *Image1, *ComboBox5, false);
}

void PictureDialog::previewColours(std::int32_t first, std::int32_t second) {
    const bool gradient = RadioButton2->isChecked();
    PictureBox box;
    box.geometry = kColourPreviewBox;
    RenderElementPicture(ws_, ws_.GetLangText(gradient ? 121 : 120), box,
                         gradient ? "Vdial D\xE9grad\xE9 1" : "Vdial uni 1",
                         gradient ? "V Dial D\xE9grad\xE9 2" : "VDial uni 2", false,
                         toCp1252(ComboBox5->currentText()), toCp1252(ComboBox6->currentText()),
                         first, second);
    Image1->box = box;
    Image1->refresh();
}

std::optional<PictureDialog::Refusal> PictureDialog::check() {
    if (!RadioButton1->isChecked()) return std::nullopt;
    if (Edit1->text().isEmpty()) return Refusal{0, BitBtn1};
    if (PictureDefaultBox.width() == 0 || PictureDefaultBox.height() == 0) return Refusal{1, topEdit};
    return std::nullopt;
}

void PictureDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    record.AppearMode = AppearModeText(ws_, *ComboBox5, PictureTransparentHex);
    const bool gradient = RadioButton2->isChecked();
    record.Colour1 = gradient ? ws_.DialogColour2 : ws_.DialogColour1;
    record.Colour2 = ws_.DialogColour3;
    if (gradient) record.FontName = toCp1252(ComboBox6->currentText());
    record.FontSize = record.Extra1 = record.Extra2 = record.Extra3 = 0;
    ws_.Rows.setBox(ws_.CurrentRow, record.Left, record.Top, record.Width, record.Height);
}

std::string PictureDialog::cellText() const {
    if (RadioButton2->isChecked()) return ws_.GetLangText(121);
    if (RadioButton3->isChecked()) return ws_.GetLangText(120);
    if (RadioButton4->isChecked()) return ws_.GetLangText(onBackgroundRow() ? 123 : 122);
    return StoredPath(*Edit1);
}

bool PictureDialog::namesFile() const {
    return RadioButton1->isChecked();
}

void PictureDialog::afterEditorKeptNothing() {
    if (ws_.EditExisting) {
        activate();
        ws_.CellLabel = cellText();
        if (namesFile()) {
            ElementRecord shown;
            shown.Content = ws_.CellLabel;
            ws_.CellLabel = CellLabelOf(shown);
        }
        ws_.Grid.setCell(ws_.CurrentColumn, ws_.CurrentRow, ws_.CellLabel);
    }
    dessin3paintbox();
}

HelpPages PictureDialog::helpPages() const {
    if (onBackgroundRow()) return {"fondecran.html", "background.html"};
    return {"image.html", "image.html"};
}

} // namespace stelvane
