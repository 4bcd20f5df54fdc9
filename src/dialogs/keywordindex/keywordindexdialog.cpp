#include "dialogs/keywordindex/keywordindexdialog.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/keywordlistdialog.h"
#include "ui/productlook.h"
#include "ui/mnemonics.h"
#include "workspace/interfacetext.h"
#include "workspace/keywordlist.h"
#include "workspace/pagefiles.h"
#include "workspace/prompts.h"
#include "workspace/textformats.h"
#include "workspace/errormessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr int kPreviewWidth = 337;

// The style sets of interface texts 130 to 140: bold, italic, underline, strike-out.
struct StyleSet {
    bool bold, italic, underline, strikeOut;
    bool operator==(const StyleSet&) const = default;
};
constexpr StyleSet kStyleSets[] = {
    {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
    {false, false, true, false},  {false, false, false, true}, {true, true, false, false},
    {true, false, true, false},   {false, true, true, false},  {true, false, false, true},
    {false, true, false, true},   {false, false, true, true},
};

int styleTextOf(const StyleSet& set) {
    for (int k = 0; k < int(std::size(kStyleSets)); ++k)
        if (kStyleSets[k] == set) return 130 + k;
    return 0;
}

} // namespace

int FontStyleText(const QFont& font) {
    StyleSet set{font.bold(), font.italic(), font.underline(), font.strikeOut()};
    if (const int text = styleTextOf(set)) return text;
    set.strikeOut = false;
    if (const int text = styleTextOf(set)) return text;
    set.underline = false;
    return styleTextOf(set);
}

void ApplyFontStyleText(const Workspace& ws, const std::string& styleName, QFont& font) {
    StyleSet set = kStyleSets[0];
    for (int n = 130; n <= 140; ++n)
        if (!styleName.empty() && styleName == ws.GetLangText(n)) set = kStyleSets[n - 130];
    font.setBold(set.bold);
    font.setItalic(set.italic);
    font.setUnderline(set.underline);
    font.setStrikeOut(set.strikeOut);
}

KeywordIndexDialog::KeywordIndexDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("Formmot");
    setWindowTitle(InterfaceText(ws, 652));
    // The list has no action of its own.
    actionPanel_->hide();

    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 895), this), "CheckBox2");
    CheckBox3 = Named(new QCheckBox(InterfaceText(ws, 534), this), "CheckBox3");
    CheckIntegr = Named(new QCheckBox(InterfaceText(ws, 636), this), "CheckIntegr");

    GroupBox1 = Named(new QGroupBox(InterfaceText(ws, 653), this), "GroupBox1");
    auto* look = new QGridLayout(GroupBox1);
    ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
    ComboBox1->setFixedWidth(kPreviewWidth);
    BitBtn2 = Named(new QPushButton(InterfaceText(ws, 582), GroupBox1), "BitBtn2");
    BitBtn2->setAutoDefault(false);
    Label16 = Named(new QLabel(InterfaceText(ws, 651), GroupBox1), "Label16");
    auto fontLabel = [&](const char* name, int text) {
        auto* label = Named(new QPushButton(InterfaceText(ws, text), GroupBox1), name);
        label->setFlat(true);
        label->setAutoDefault(false);
        // The button shows the font's name, style or size, which OK reads back.
        ShowsValue(*label);
        connect(label, &QPushButton::clicked, this, &KeywordIndexDialog::LabfontClick);
        return label;
    };
    Labfont = fontLabel("Labfont", 619);
    Labstyle = fontLabel("Labstyle", 620);
    Labtaill = fontLabel("Labtaill", 621);
    PaintBox1 = new ColourSwatch(GroupBox1, "PaintBox1");
    PaintBox2 = new ColourSwatch(GroupBox1, "PaintBox2");
    auto* Label13 = Named(FieldLabel(InterfaceText(ws, 650), *PaintBox2), "Label13");
    look->addWidget(ComboBox1, 0, 0, 1, 3);
    look->addWidget(BitBtn2, 0, 3);
    look->addWidget(Label16, 1, 0, 1, 4);
    look->addWidget(Labfont, 2, 0);
    look->addWidget(Labstyle, 2, 1);
    look->addWidget(Labtaill, 2, 2);
    look->addWidget(PaintBox1, 2, 3);
    look->addWidget(Label13, 3, 0, 1, 3);
    look->addWidget(PaintBox2, 3, 3);

    heightEdit->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(boxGroup_),
                       static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(CheckBox3),
                       static_cast<QWidget*>(CheckIntegr)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(CheckBox2, 0, 0);
    layout->addWidget(GroupBox1, 1, 0, 1, 2);
    layout->addWidget(boxGroup_, 2, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(CheckBox3);
    checks->addWidget(CheckIntegr);
    layout->addLayout(checks, 2, 1);
    body_->addLayout(layout);

    connect(CheckBox2, &QCheckBox::clicked, this, &KeywordIndexDialog::CheckBox2Click);
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn2Click(); }); });
    connect(PaintBox1, &ColourSwatch::clicked, this, &KeywordIndexDialog::PaintBox1Click);
    connect(PaintBox2, &ColourSwatch::clicked, this, &KeywordIndexDialog::PaintBox2Click);
    connect(widthEdit, &QLineEdit::textEdited, this, &KeywordIndexDialog::Edit4Change);
}

void KeywordIndexDialog::prepare() {
    loadKeywords();
}

void KeywordIndexDialog::loadKeywords() {
    ComboBox1->clear();
    for (const std::string& keyword : LoadKeywordCombo(ws_))
        ComboBox1->addItem(fromCp1252(keyword));
    ComboBox1->model()->sort(0);
    ComboBox1->setCurrentIndex(0);
}

void KeywordIndexDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    ComboBox1->setCurrentIndex(0);
    ShowFontInCombo();
    widthEdit->setText(QString::number(ComboBox1->width()));
}

void KeywordIndexDialog::fillControls(const ElementRecord& r) {
    FillFromRecord(boxBindings(), r);
    ComboBox1->setFixedWidth(r.Width);
    ws_.DialogColour1 = r.Colour1;
    ws_.DialogColour2 = r.Colour2;
    CheckBox2->setChecked(r.Content == ws_.GetLangText(122));
    CheckBox2Click();
    CheckBox3->setChecked(isYes(r.AutoHide));
    QFont font = ws_.CurrentFont;
    font.setFamily(fromCp1252(r.FontName));
    if (r.FontSize > 0) font.setPointSize(r.FontSize);
    ApplyFontStyleText(ws_, r.FontStyle, font);
    ws_.CurrentFont = font;
    ShowFontInCombo();
    // The stored style name is shown as stored, also one this language does not know.
    Labstyle->setText(fromCp1252(r.FontStyle));
    CheckIntegr->setChecked(isYes(r.InBackground));
}

void KeywordIndexDialog::ShowFontInCombo() {
    const QFont& font = ws_.CurrentFont;
    ComboBox1->setFont(font);
    QPalette palette = ComboBox1->palette();
    palette.setColor(QPalette::Text, toQColor(ws_.DialogColour1));
    palette.setColor(QPalette::ButtonText, toQColor(ws_.DialogColour1));
    palette.setColor(QPalette::Base, toQColor(ws_.DialogColour2));
    palette.setColor(QPalette::Button, toQColor(ws_.DialogColour2));
    ComboBox1->setPalette(palette);
    Labfont->setText(font.family());
    Labstyle->setText(InterfaceText(ws_, FontStyleText(font)));
    Labtaill->setText(QString::number(font.pointSize()));
    heightEdit->setText(QString::number(ComboBox1->sizeHint().height()));
}

void KeywordIndexDialog::paintSwatches() {
    PaintBox1->showColour(ws_.DialogColour1);
    PaintBox2->showColour(ws_.DialogColour2);
}

void KeywordIndexDialog::BitBtn2Click() {
    ShowKeywordListDialog(ws_);
    CloseKeywordList(ws_);
    loadKeywords();
    paintSwatches();
}

void KeywordIndexDialog::LabfontClick() {
    if (const auto chosen = ws_.prompts.chooseFont(ws_.CurrentFont)) {
        ws_.CurrentFont = *chosen;
        ShowFontInCombo();
    }
    paintSwatches();
}

void KeywordIndexDialog::PaintBox1Click() {
    if (chooseColour(ws_.DialogColour1)) ShowFontInCombo();
    paintSwatches();
}

void KeywordIndexDialog::PaintBox2Click() {
    if (chooseColour(ws_.DialogColour2)) ShowFontInCombo();
    paintSwatches();
}

void KeywordIndexDialog::Edit4Change() {
    try {
        ComboBox1->setFixedWidth(IntegerFromEdit(*widthEdit));
    } catch (const ConversionError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
    }
}

void KeywordIndexDialog::CheckBox2Click() {
    positionButton->setVisible(!CheckBox2->isChecked());
}

void KeywordIndexDialog::composeFields(ElementRecord& r) {
    ComposeIntoRecord(boxBindings(), r);
    const std::string size = toCp1252(Labtaill->text());
    r.FontSize = ParseWholeNumber(size);
    r.Colour1 = ws_.DialogColour1;
    r.Colour2 = ws_.DialogColour2;
    r.FontName = toCp1252(Labfont->text());
    r.FontStyle = toCp1252(Labstyle->text());
    r.AutoHide = yesNo(CheckBox3->isChecked());
    r.InBackground = yesNo(CheckIntegr->isChecked());
    r.AfterClick = kNo;
    r.Effect.clear();
    r.AppearMode.clear();
    r.ActionKind.clear();
    r.ActionParam1.clear();
    r.ActionParam2.clear();
    r.HoverPicture.clear();
    r.Duration = r.Wait = 0.0;
    r.Extra1 = r.Extra2 = r.Extra3 = 0;
    r.HoverAction = r.HoverParam1 = r.HoverParam2 = r.RestoreOnExit = 0;
}

std::string KeywordIndexDialog::cellText() const {
    return ws_.GetLangText(CheckBox2->isChecked() ? 122 : 170);
}

} // namespace stelvane
