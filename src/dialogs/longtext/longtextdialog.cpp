#include "dialogs/longtext/longtextdialog.h"

#include "dialogs/longtext/localpreview.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "rendering/fontdisplay.h"
#include "rendering/longtext.h"
#include "rendering/picturebox.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/mnemonics.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/filechoosers.h"
#include "workspace/interfacetext.h"
#include "workspace/mediaroots.h"
#include "workspace/pagetable.h"
#include "workspace/prompts.h"
#include "rendering/storedpathedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr int kPreviewWidth = 353, kPreviewHeight = 249;
constexpr std::size_t kFieldLimit = 249;

} // namespace

LongTextDialog::LongTextDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("FormLgT");
    setWindowTitle(InterfaceText(ws, 648));
    actionPanel_->hide(); // a long text has no action

    GroupBox1 = Named(new QGroupBox(InterfaceText(ws, 649), this), "GroupBox1");
    auto* file = new QGridLayout(GroupBox1);
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 383), GroupBox1), "CheckBox2");
    Edit1 = Named(new QLineEdit(GroupBox1), "Edit1");
    BitBtn2 = Named(new QPushButton("...", GroupBox1), "BitBtn2");
    BitBtn2->setAutoDefault(false);
    CheckCode = Named(new QCheckBox(InterfaceText(ws, 385), GroupBox1), "CheckCode");
    RichEdit1 = Named(new QTextEdit(GroupBox1), "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setFixedSize(kPreviewWidth, kPreviewHeight);
    WebBrowser1 = Named(new LocalOnlyBrowser(GroupBox1), "WebBrowser1");
    WebBrowser1->setFixedSize(kPreviewWidth, kPreviewHeight);
    fontLabels_ = MakeFontLabels(ws, GroupBox1, [this] { LabfontClick(); });
    Labfont = fontLabels_.font;
    Labstyle = fontLabels_.style;
    Labtaill = fontLabels_.size;
    Label16 = Named(new QLabel(InterfaceText(ws, 651), GroupBox1), "Label16");
    PaintBox1 = new ColourSwatch(GroupBox1, "PaintBox1");
    file->addWidget(CheckBox2, 0, 0, 1, 4);
    file->addWidget(Edit1, 1, 0, 1, 3);
    file->addWidget(BitBtn2, 1, 3);
    file->addWidget(CheckCode, 2, 0, 1, 4);
    // The browser takes the rich edit's place when it is the one shown.
    file->addWidget(RichEdit1, 3, 0, 1, 4);
    file->addWidget(WebBrowser1, 3, 0, 1, 4);
    file->addWidget(Labfont, 4, 0);
    file->addWidget(Labstyle, 4, 1);
    file->addWidget(Labtaill, 4, 2);
    file->addWidget(PaintBox1, 4, 3);
    file->addWidget(Label16, 5, 0, 1, 4);

    auto* layoutGroup = Named(new QGroupBox(this), "GroupBox2");
    auto* looks = new QGridLayout(layoutGroup);
    ComboBox5 = Named(new QComboBox(layoutGroup), "ComboBox5");
    ComboBox3 = Named(new QComboBox(layoutGroup), "ComboBox3");
    EditParcours = Named(new QLineEdit(layoutGroup), "EditParcours");
    EditParcours->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    EditParcours->setMaxLength(int(kFieldLimit));
    EditDuree = Named(new QLineEdit(layoutGroup), "EditDuree");
    CheckBox1 = Named(new QCheckBox(InterfaceText(ws, 647), layoutGroup), "CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox3 = Named(new QCheckBox(InterfaceText(ws, 534), layoutGroup), "CheckBox3");
    CheckIntegr = Named(new QCheckBox(InterfaceText(ws, 636), layoutGroup), "CheckIntegr");
    BRetouch = Named(new QPushButton(InterfaceText(ws, 167), layoutGroup), "BRetouch");
    BRetouch->setAutoDefault(false);
    looks->addWidget(FieldLabel(InterfaceText(ws, 675), *ComboBox5), 0, 0);
    looks->addWidget(ComboBox5, 0, 1);
    looks->addWidget(FieldLabel(InterfaceText(ws, 545), *ComboBox3), 1, 0);
    looks->addWidget(ComboBox3, 1, 1);
    looks->addWidget(EditParcours, 2, 1);
    looks->addWidget(Named(FieldLabel(InterfaceText(ws, 546), *EditDuree), "LabelDuree2"), 3, 0);
    looks->addWidget(EditDuree, 3, 1);
    looks->addWidget(CheckBox1, 4, 0, 1, 2);
    looks->addWidget(CheckBox3, 5, 0, 1, 2);
    looks->addWidget(CheckIntegr, 6, 0, 1, 2);
    looks->addWidget(BRetouch, 7, 0, 1, 2);

    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(layoutGroup),
                       static_cast<QWidget*>(boxGroup_), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(CheckIntegr),
                       static_cast<QWidget*>(CheckCode)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(GroupBox1, 0, 0, 2, 1);
    layout->addWidget(layoutGroup, 0, 1);
    layout->addWidget(boxGroup_, 1, 1);
    body_->addLayout(layout);

    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn2Click(); }); });
    connect(Edit1, &QLineEdit::editingFinished, this, &LongTextDialog::Edit1Exit);
    connect(PaintBox1, &ColourSwatch::clicked, this, &LongTextDialog::PaintBox1Click);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &LongTextDialog::ComboBox3Change);
    connect(CheckBox2, &QCheckBox::clicked, this, &LongTextDialog::CheckBox2Click);
    connect(CheckCode, &QCheckBox::clicked, this, &LongTextDialog::CheckBox2Click);
    connect(BRetouch, &QPushButton::clicked, this, &LongTextDialog::BRetouchClick);
}

std::vector<FieldBinding> LongTextDialog::bindings() {
    std::vector<FieldBinding> rows = boxBindings();
    rows.insert(rows.end(), {
                                {ComboBox3, &ElementRecord::Effect, FieldConversion::ComboText},
                                {EditDuree, &ElementRecord::Duration, FieldConversion::Decimal},
                                {EditParcours, &ElementRecord::HoverPicture, FieldConversion::Text},
                                {ComboBox5, &ElementRecord::AppearMode, FieldConversion::ComboText},
                                {CheckBox1, &ElementRecord::HoverAction, FieldConversion::Flag},
                                {CheckCode, &ElementRecord::Extra1, FieldConversion::Flag},
                                {CheckBox3, &ElementRecord::AutoHide, FieldConversion::YesNo},
                                {CheckIntegr, &ElementRecord::InBackground, FieldConversion::YesNo},
                            });
    return rows;
}

void LongTextDialog::prepare() {
    FillTextAlignCombo(ws_, *ComboBox5);
    FillEffectCombo(ws_, *ComboBox3);
}

void LongTextDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    ComboBox5->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    EditDuree->setText("1");
    ShowFontLabels(ws_, *Labfont, *Labtaill, *Labstyle);
    widthEdit->setText(QString::number(kPreviewWidth));
    heightEdit->setText(QString::number(kPreviewHeight));
    showTextFont();
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    CheckCode->hide();
}

void LongTextDialog::fillControls(const ElementRecord& r) {
    FillFromRecord(bindings(), r);
    if (r.Effect.empty()) ComboBox3->setCurrentIndex(0);
    if (r.AppearMode.empty()) ComboBox5->setCurrentIndex(0);
    ws_.DialogColour1 = r.Colour1;
    ws_.DialogColour2 = r.Colour2;
    ShowElementFont(ws_, fontLabels_, r);
    if (r.Content == ws_.GetLangText(122)) {
        CheckBox2->setChecked(true);
        Edit1->clear();
    } else {
        CheckBox2->setChecked(false);
        ShowStoredPath(*Edit1, r.Content);
        showFamily(LongTextFamilyOf(r.Content), true);
    }
    CheckBox2Click();
}

void LongTextDialog::afterFill() {
    RichEdit1->viewport()->setAutoFillBackground(true);
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Base, Qt::white);
    RichEdit1->setPalette(p);
    ComboBox3Change();
    Edit1Exit();
    PaintBox1->showColour(ws_.DialogColour1);
}

std::string LongTextDialog::content() const {
    return StoredPath(*Edit1);
}

void LongTextDialog::showFamily(LongTextFamily family, bool load) {
    const bool plain = family == LongTextFamily::PlainText;
    const bool textFile = plain || family == LongTextFamily::RichText;
    RichEdit1->setVisible(textFile);
    WebBrowser1->setVisible(!textFile);
    for (QWidget* w : {static_cast<QWidget*>(Labfont), static_cast<QWidget*>(Labstyle),
                       static_cast<QWidget*>(Labtaill), static_cast<QWidget*>(Label16)})
        w->setVisible(plain);
    PaintBox1->setVisible(textFile);
    CheckCode->setVisible(!textFile && family != LongTextFamily::WebAddress);
    showScrollArrowChoice();
    if (!load) return;
    const std::string stored = content();
    if (textFile) {
        RichEdit1->clear();
        RichEdit1->setEnabled(true);
        // A file found under no media root leaves the preview empty, without a message.
        if (!LocateMediaFile(ws_, stored).empty()) LoadLongText(ws_, *RichEdit1, stored);
        if (plain) showTextFont();
        return;
    }
    if (const std::string found = stored.empty() ? std::string() : LocateMediaFile(ws_, stored);
        !found.empty())
        WebBrowser1->showLocalFile(QString::fromStdString(toNativePath(found).string()));
    else
        WebBrowser1->showAddress(fromCp1252(stored));
}

void LongTextDialog::showScrollArrowChoice() {
    const LongTextFamily family = LongTextFamilyOf(content());
    const bool textFile = !IsWebPage(family) && family != LongTextFamily::Other;
    // The arrows scroll the box of a text or of inserted code; a frame scrolls itself.
    CheckBox1->setVisible(textFile || (!CheckCode->isHidden() && CheckCode->isChecked()));
}

void LongTextDialog::showTextFont() {
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Text, toQColor(ws_.DialogColour1));
    RichEdit1->setPalette(p);
    RichEdit1->setFont(ws_.CurrentFont);
    RichEdit1->document()->setDefaultFont(ws_.CurrentFont);
    if (LongTextFamilyOf(content()) == LongTextFamily::PlainText) {
        QTextCursor all(RichEdit1->document());
        all.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFont(ws_.CurrentFont);
        format.setForeground(toQColor(ws_.DialogColour1));
        all.mergeCharFormat(format);
    }
}

void LongTextDialog::BitBtn2Click() {
    const auto chosen = ChooseFileOfKind(ws_, ChooserKind::Text, ws_.GetLangText(1084));
    if (!chosen) return;
    ShowStoredPath(*Edit1, chosen->size() > 2 ? chosen->substr(2) : *chosen);
    showFamily(LongTextFamilyOf(content()), true);
    CheckBox2Click();
}

void LongTextDialog::Edit1Exit() {
    const LongTextFamily family = LongTextFamilyOf(content());
    if (family == LongTextFamily::PlainText || family == LongTextFamily::RichText) return;
    showFamily(family, true);
    CheckBox2Click();
}

void LongTextDialog::CheckBox2Click() {
    positionButton->setVisible(!CheckBox2->isChecked());
    showScrollArrowChoice();
}

void LongTextDialog::ComboBox3Change() {
    ShowEffectPath(ws_, *ComboBox3, *EditParcours);
}

void LongTextDialog::LabfontClick() {
    if (ChooseLabelFont(ws_, fontLabels_)) showTextFont();
    PaintBox1->showColour(ws_.DialogColour1);
}

void LongTextDialog::PaintBox1Click() {
    if (chooseColour(ws_.DialogColour1)) showTextFont();
    PaintBox1->showColour(ws_.DialogColour1);
}

void LongTextDialog::BRetouchClick() {
    const std::string stored = content();
    if (stored.empty()) ws_.prompts.ShowMessageOk(ws_.GetLangText(422));
    RunDialogTool(ws_, ExternalTool::TextEditor, stored);
}

std::optional<ElementDialog::Refusal> LongTextDialog::check() {
    if (Edit1->text().isEmpty() && !CheckBox2->isChecked()) return Refusal{86, BitBtn2};
    return std::nullopt;
}

void LongTextDialog::composeFields(ElementRecord& r) {
    ComposeIntoRecord(bindings(), r);
    r.HoverPicture = r.HoverPicture.substr(0, kFieldLimit);
    r.Colour1 = ws_.DialogColour1;
    r.Colour2 = ws_.DialogColour2;
    ComposeFontFields(fontLabels_, r);
    r.AfterClick = kNo;
    r.ActionKind.clear();
    r.ActionParam1.clear();
    r.ActionParam2.clear();
    r.Wait = 0.0;
    r.Extra2 = r.Extra3 = 0;
    r.HoverParam1 = r.HoverParam2 = r.RestoreOnExit = 0;
}

bool LongTextDialog::namesFile() const {
    return !CheckBox2->isChecked();
}

std::string LongTextDialog::cellText() const {
    return CheckBox2->isChecked() ? ws_.GetLangText(122) : content();
}

} // namespace stelvane
