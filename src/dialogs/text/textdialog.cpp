#include "dialogs/text/textdialog.h"

#include "dialogs/common/fontlabels.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/mnemonics.h"
#include "ui/productlook.h"
#include "workspace/busycursor.h"
#include "workspace/interfacetext.h"
#include "workspace/pagetable.h"
#include "workspace/projectsettings.h"
#include "workspace/prompts.h"
#include "workspace/textformats.h"
#include "workspace/errormessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr int kHoverChoices[] = {280, 283, 375, 376};
constexpr int kMemoLimit = 249;
constexpr std::size_t kFontLimit = 150, kLayoutLimit = 30;

std::string item(const std::vector<std::string>& items, std::size_t i) {
    return i < items.size() ? items[i] : std::string();
}

int numberOr(const std::string& text, int fallback) {
    return IntegerFromText(text).value_or(fallback);
}

// The memo text that gives these lines back.
QString memoText(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + fromCp1252(lines[i]);
    if (!lines.empty() && lines.back().empty()) text += '\n';
    return text;
}

} // namespace

TextDialog::TextDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("Formtext");
    setWindowTitle(InterfaceText(ws, 674));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, InterfaceText(ws, 167));
    PageControl1->addTab(TabSheet2, InterfaceText(ws, 635));
    body_->addWidget(PageControl1);

    // The text and its font.
    auto* textGroup = Named(new QGroupBox(TabSheet1), "GroupBox1");
    UseProductColour(*textGroup);
    auto* texts = new QGridLayout(textGroup);
    RadioButton1 = Named(new QRadioButton(textGroup), "RadioButton1");
    Memo1 = Named(new QPlainTextEdit(textGroup), "Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RadioButton2 = Named(new QRadioButton(InterfaceText(ws, 678), textGroup), "RadioButton2");
    const FontLabels fontLabels = MakeFontLabels(ws, textGroup, [this] { LabfontClick(); });
    Labfont = fontLabels.font;
    Labstyle = fontLabels.style;
    Labtaill = fontLabels.size;
    PaintBox1 = new ColourSwatch(textGroup, "PaintBox1");
    PaintBox2 = new ColourSwatch(textGroup, "PaintBox2");
    texts->addWidget(RadioButton1, 0, 0);
    texts->addWidget(Memo1, 0, 1, 1, 4);
    texts->addWidget(RadioButton2, 1, 0, 1, 5);
    texts->addWidget(Labfont, 2, 1);
    texts->addWidget(Labstyle, 2, 2);
    texts->addWidget(Labtaill, 2, 3);
    texts->addWidget(Named(new QLabel(InterfaceText(ws, 651), textGroup), "Label16"), 3, 1, 1, 3);
    texts->addWidget(PaintBox1, 2, 4);
    texts->addWidget(PaintBox2, 3, 4);

    // The layout and the shadow.
    auto* layoutGroup = Named(new QGroupBox(InterfaceText(ws, 538), TabSheet1), "GroupBox2");
    UseProductColour(*layoutGroup);
    auto* looks = new QGridLayout(layoutGroup);
    ComboBox5 = Named(new QComboBox(layoutGroup), "ComboBox5");
    Editinter = Named(new QLineEdit(layoutGroup), "Editinter");
    SpinEdit1 = Named(new QSpinBox(layoutGroup), "SpinEdit1");
    SpinEdit2 = Named(new QSpinBox(layoutGroup), "SpinEdit2");
    for (QSpinBox* spin : {SpinEdit1, SpinEdit2})
        spin->setRange(-999, 999);
    ComboBox3 = Named(new QComboBox(layoutGroup), "ComboBox3");
    EditParcours = Named(new QLineEdit(layoutGroup), "EditParcours");
    EditParcours->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    EditDuree = Named(new QLineEdit(layoutGroup), "EditDuree");
    Edit7 = Named(new QLineEdit(layoutGroup), "Edit7");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 534), layoutGroup), "CheckBox2");
    CheckBox4 = Named(new QCheckBox(InterfaceText(ws, 673), layoutGroup), "CheckBox4");
    looks->addWidget(FieldLabel(InterfaceText(ws, 675), *ComboBox5), 0, 0);
    looks->addWidget(ComboBox5, 0, 1, 1, 3);
    looks->addWidget(FieldLabel(InterfaceText(ws, 676), *Editinter), 1, 0);
    looks->addWidget(Editinter, 1, 1);
    looks->addWidget(new QLabel(InterfaceText(ws, 677), layoutGroup), 2, 0);
    looks->addWidget(FieldLabel(InterfaceText(ws, 618), *SpinEdit1), 2, 1);
    looks->addWidget(SpinEdit1, 2, 2);
    looks->addWidget(FieldLabel(InterfaceText(ws, 611), *SpinEdit2), 3, 1);
    looks->addWidget(SpinEdit2, 3, 2);
    looks->addWidget(FieldLabel(InterfaceText(ws, 545), *ComboBox3), 4, 0);
    looks->addWidget(ComboBox3, 4, 1, 1, 3);
    looks->addWidget(EditParcours, 5, 1, 1, 3);
    looks->addWidget(FieldLabel(InterfaceText(ws, 546), *EditDuree), 6, 0);
    looks->addWidget(EditDuree, 6, 1);
    looks->addWidget(new QLabel(InterfaceText(ws, 640), layoutGroup), 6, 2);
    looks->addWidget(FieldLabel(InterfaceText(ws, 639), *Edit7), 7, 0);
    looks->addWidget(Edit7, 7, 1);
    looks->addWidget(new QLabel(InterfaceText(ws, 640), layoutGroup), 7, 2);
    looks->addWidget(CheckBox2, 8, 0, 1, 4);
    looks->addWidget(CheckBox4, 9, 0, 1, 4);

    auto* first = new QGridLayout(TabSheet1);
    first->addWidget(textGroup, 0, 0, 1, 2);
    first->addWidget(layoutGroup, 1, 0);
    first->addWidget(boxGroup_, 1, 1);

    // The actions and the hover colour.
    afterClickRadio->setText(InterfaceText(ws, 679));
    afterAppearRadio->setText(InterfaceText(ws, 680));
    GroupBox4 = Named(new QGroupBox(InterfaceText(ws, 809), TabSheet2), "GroupBox4");
    UseProductColour(*GroupBox4);
    auto* hover = new QGridLayout(GroupBox4);
    CheckSurvol = Named(new QCheckBox(InterfaceText(ws, 812), GroupBox4), "CheckSurvol");
    PaintSurvol = new ColourSwatch(GroupBox4, "PaintSurvol");
    ComboSurvol = Named(new QComboBox(GroupBox4), "ComboSurvol");
    EditSurvol1 = Named(new QLineEdit("1", GroupBox4), "EditSurvol1");
    EditSurvol2 = Named(new QLineEdit("1", GroupBox4), "EditSurvol2");
    CheckMouseExit = Named(new QCheckBox(InterfaceText(ws, 813), GroupBox4), "CheckMouseExit");
    hover->addWidget(CheckSurvol, 0, 0);
    hover->addWidget(PaintSurvol, 0, 1);
    hover->addWidget(ComboSurvol, 1, 0, 1, 2);
    hover->addWidget(EditSurvol1, 2, 0);
    hover->addWidget(EditSurvol2, 2, 1);
    hover->addWidget(CheckMouseExit, 3, 0, 1, 2);
    auto* second = new QVBoxLayout(TabSheet2);
    second->addWidget(actionPanel_);
    second->addWidget(GroupBox4);
    for (QWidget* w : {static_cast<QWidget*>(PageControl1), TabSheet1, TabSheet2,
                       static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                       static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio)})
        UseProductColour(*w);

    connect(RadioButton1, &QRadioButton::clicked, this, &TextDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TextDialog::RadioButton2Click);
    new EventHook(Memo1, QEvent::FocusOut, [this] { Memo1Exit(); });
    new EventHook(Memo1->viewport(), QEvent::MouseButtonPress, [this] { Memo1Click(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds 249 characters at most.
        const QString text = Memo1->toPlainText();
        if (text.size() > kMemoLimit) Memo1->setPlainText(text.left(kMemoLimit));
    });
    connect(Editinter, &QLineEdit::textEdited, this, &TextDialog::EditinterChange);
    connect(PaintBox1, &ColourSwatch::clicked, this, &TextDialog::PaintBox1Click);
    connect(PaintBox2, &ColourSwatch::clicked, this, &TextDialog::PaintBox2Click);
    connect(PaintSurvol, &ColourSwatch::clicked, this, &TextDialog::PaintSurvolClick);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TextDialog::ComboBox3Change);
    connect(ComboSurvol, &QComboBox::activated, this, &TextDialog::ComboSurvolChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TextDialog::repaintSwatches);
}

std::vector<FieldBinding> TextDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    AddEffectRows(rows, ComboBox3, EditDuree, Edit7, EditParcours, CheckBox4, CheckBox2);
    AddHoverActionRows(rows, ComboSurvol, EditSurvol1, EditSurvol2, CheckMouseExit);
    return rows;
}

void TextDialog::prepare() {
    FillEffectCombo(ws_, *ComboBox3);
    FillTextAlignCombo(ws_, *ComboBox5);
    FillTextCombo(ws_, *ComboSurvol, kHoverChoices);
    ComboSurvol->setCurrentIndex(0);
}

void TextDialog::proposeNew() {
    TextHoverColour = ws_.DialogColour1;
    Edit7->setText("0");
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(0);
    EditDuree->setText("1");
    RadioButton1->setChecked(true);
    Editinter->setText("0");
    leftEdit->setText("2");
    topEdit->setText("2");
    widthEdit->setText("0");
    heightEdit->setText("0");
    ComboSurvolChange();
    textChoiceControls();
    setTextFont(ws_.CurrentFont);
    showFont();
    Memo1Exit();
    Memo1->setFocus();
}

void TextDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(bindings(), record);
    const std::vector<std::string> font = readCommaText(record.FontName);
    setTextFont(ElementFont(ws_, item(font, 0), numberOr(item(font, 2), ws_.CurrentFont.pointSize()),
                            item(font, 1)));
    Labfont->setText(fromCp1252(item(font, 0)));
    Labstyle->setText(fromCp1252(item(font, 1)));
    Labtaill->setText(fromCp1252(item(font, 2)));

    const std::vector<std::string> layout = readCommaText(record.AppearMode);
    SelectComboText(*ComboBox5, item(layout, 0));
    Editinter->setText(fromCp1252(item(layout, 1)));
    SpinEdit1->setValue(numberOr(item(layout, 2), 0));
    SpinEdit2->setValue(numberOr(item(layout, 3), 0));

    ws_.DialogColour1 = record.Colour1;
    ws_.DialogColour2 = record.Colour2;
    CheckSurvol->setChecked(!record.HoverPicture.empty());
    TextHoverColour = record.HoverPicture.empty()
                          ? record.Colour1
                          : ColourFromText(record.HoverPicture).value_or(record.Colour1);
    ComboSurvolChange();

    if (record.Content != ws_.GetLangText(122)) {
        RadioButton1->setChecked(true);
        textChoiceControls();
        Memo1->setPlainText(memoText(readCommaText(record.Content)));
        showFont();
        Memo1Exit();
        Memo1->setFocus();
    } else {
        Memo1->clear();
        RadioButton2->setChecked(true);
        RadioButton2Click();
        FillFromRecord(boxBindings(), record);
        PageControl1->setTabVisible(1, false);
    }
}

void TextDialog::afterFill() {
    ComboBox3Change();
    repaintSwatches();
}

// The memo's lines as a list of lines reads them: a last line break ends the last line
// and opens none, so a memo of one line break holds one empty line.
std::vector<std::string> TextDialog::memoLines() const {
    QStringList pieces = Memo1->toPlainText().split('\n');
    if (pieces.back().isEmpty()) pieces.removeLast();
    std::vector<std::string> lines;
    for (const QString& line : pieces)
        lines.push_back(toCp1252(line));
    return lines;
}

void TextDialog::measure() {
    if (measuring_ || !RadioButton1->isChecked()) return;
    measuring_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{measuring_};
    BusyCursor busy;
    FitTextExtent(font_, *Memo1, std::to_string(SpinEdit1->value()),
                  std::to_string(SpinEdit2->value()), *Editinter, *heightEdit, *widthEdit);
}

void TextDialog::Memo1Exit() {
    try {
        measure();
    } catch (const ConversionError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
    }
}

void TextDialog::EditinterChange() {
    Memo1Exit();
}

void TextDialog::setTextFont(const QFont& font) {
    font_ = font;
    ws_.CurrentFont = font;
}

void TextDialog::showFont() {
    ShowFontInMemo(ws_, *Memo1, *Labfont, *Labtaill, ws_.DialogColour1, *Labstyle);
}

void TextDialog::textChoiceControls() {
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    leftEdit->setEnabled(true);
    topEdit->setEnabled(true);
    positionButton->show();
    PageControl1->setTabVisible(1, true);
}

void TextDialog::RadioButton1Click() {
    textChoiceControls();
}

void TextDialog::Memo1Click() {
    RadioButton1->setChecked(true);
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    Memo1->setFocus();
}

void TextDialog::RadioButton2Click() {
    widthEdit->setEnabled(true);
    heightEdit->setEnabled(true);
    if (!ready_) {
        positionButton->hide();
        return;
    }
    PageControl1->setTabVisible(1, false);
    proposeMarkerBox();
    positionButton->hide();
}

void TextDialog::LabfontClick() {
    const std::optional<QFont> font = ws_.prompts.chooseFont(font_);
    if (!font) return;
    setTextFont(*font);
    Editinter->setText("0");
    showFont();
    Memo1Exit();
    Memo1->update();
}

void TextDialog::PaintBox1Click() {
    if (chooseColour(ws_.DialogColour1)) {
        showFont();
        RadioButton1->setChecked(true);
        widthEdit->setEnabled(false);
        heightEdit->setEnabled(false);
    }
    repaintSwatches();
}

void TextDialog::PaintBox2Click() {
    if (chooseColour(ws_.DialogColour2)) {
        RadioButton1->setChecked(true);
        widthEdit->setEnabled(false);
        heightEdit->setEnabled(false);
    }
    repaintSwatches();
}

void TextDialog::PaintSurvolClick() {
    chooseColour(TextHoverColour);
    repaintSwatches();
}

void TextDialog::repaintSwatches() {
    PaintBox1->showColour(ws_.DialogColour1);
    PaintBox2->showColour(ws_.DialogColour2);
    PaintSurvol->showColour(TextHoverColour);
}

void TextDialog::ComboBox3Change() {
    ShowEffectPath(ws_, *ComboBox3, *EditParcours);
}

void TextDialog::ComboSurvolChange() {
    ShowHoverParams(*ComboSurvol, *EditSurvol1, *EditSurvol2);
}

std::optional<ElementDialog::Refusal> TextDialog::check() {
    if (RadioButton1->isChecked() && writeCommaText(memoLines()).empty()) return Refusal{88, Memo1};
    return std::nullopt;
}

void TextDialog::composeFields(ElementRecord& record) {
    // The box is measured from what the memo holds now.
    measure();
    ComposeIntoRecord(bindings(), record);
    record.Colour1 = ws_.DialogColour1;
    record.Colour2 = ws_.DialogColour2;
    record.FontName = writeCommaText({toCp1252(Labfont->text()), toCp1252(Labstyle->text()),
                                      toCp1252(Labtaill->text())})
                          .substr(0, kFontLimit);
    if (Editinter->text().isEmpty()) Editinter->setText("0");
    record.AppearMode =
        writeCommaText({toCp1252(ComboBox5->currentText()), toCp1252(Editinter->text()),
                        std::to_string(SpinEdit1->value()), std::to_string(SpinEdit2->value())})
            .substr(0, kLayoutLimit);
    record.HoverPicture = CheckSurvol->isChecked() ? ColourToText(TextHoverColour) : std::string();
    record.FontSize = 0;
    record.Extra1 = record.Extra2 = record.Extra3 = 0;
}

std::string TextDialog::cellText() const {
    if (RadioButton2->isChecked()) return ws_.GetLangText(122);
    return writeCommaText(memoLines());
}

} // namespace stelvane
