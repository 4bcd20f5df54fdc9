/*
 * Lets the user type a few lines and choose their font, colours, layout, effect and hover
 * behaviour, and converts all this to and from an ElementRecord. Text and marker exclude each
 * other: textChoiceControls() and markerChoiceChanged() switch the size fields, the position
 * button and the second tab between them. The box is sized by measure(), which runs when the memo
 * loses focus, when the font or spacing changes, and again before storing. The current font and
 * the text and shadow colours live in ws_.dialogs, which other dialogs share, so filling this
 * dialog changes them there too.
 */
#include "dialogs/text/textdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/fontlabels.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/mnemonics.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/services/busycursor.h"
#include "workspace/document/elementchoices.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"
#include "workspace/document/textformats.h"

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
// Two limits of 249 in different units: this one counts the memo's UTF-16 units and is held while
// typing, the next counts bytes of the joined and converted content. A memo within the first can
// exceed the second when characters are written as references.
constexpr int kMemoLimit = 249;
constexpr std::size_t kContentLimit = 249;
constexpr std::size_t kFontLimit = 150, kLayoutLimit = 30;

// An index past the end gives an empty string, so a stored list with too few entries leaves the
// later values blank instead of reading out of range.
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
        text += (i ? "\n" : "") + fromCp1252Markup(lines[i]);
    // memoLines() drops the empty piece after a last line break, so a final empty line needs a
    // second break to survive. The lines "a" and "" become "a", break, break here, which split
    // into "a", "", "" and lose only the last piece, giving the two lines back.
    if (!lines.empty() && lines.back().empty()) text += '\n';
    return text;
}

} // namespace

TextDialog::TextDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("TextDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewText)));
    tabs = Named(new QTabWidget(this), "tabs");
    elementTab = Named(new QWidget, "elementTab");
    actionTab = Named(new QWidget, "actionTab");
    tabs->addTab(elementTab, fromCp1252(ws.language.text(Text::TextElement)));
    tabs->addTab(actionTab, fromCp1252(ws.language.text(Text::Actions)));
    body_->addWidget(tabs);

    // The text and its font.
    auto* textGroup = Named(new QGroupBox(elementTab), "textGroup");
    UseProductColour(*textGroup);
    auto* texts = new QGridLayout(textGroup);
    textRadio = Named(new QRadioButton(textGroup), "textRadio");
    textMemo = Named(new QPlainTextEdit(textGroup), "textMemo");
    textMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    textMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    markerChoice =
        Named(new QRadioButton(fromCp1252(ws.language.text(Text::RemoveText)), textGroup), "markerChoice");
    const FontLabels fontLabels = MakeFontLabels(ws.language, textGroup, [this] { chooseFont(); });
    fontLabel = fontLabels.font;
    styleLabel = fontLabels.style;
    sizeLabel = fontLabels.size;
    textColourSwatch = new ColourSwatch(textGroup, "textColourSwatch");
    shadowColourSwatch = new ColourSwatch(textGroup, "shadowColourSwatch");
    texts->addWidget(textRadio, 0, 0);
    texts->addWidget(textMemo, 0, 1, 1, 4);
    texts->addWidget(markerChoice, 1, 0, 1, 5);
    texts->addWidget(fontLabel, 2, 1);
    texts->addWidget(styleLabel, 2, 2);
    texts->addWidget(sizeLabel, 2, 3);
    auto* fontHintLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::ClickFontToChange)), textGroup), "fontHintLabel");
    texts->addWidget(fontHintLabel, 3, 1, 1, 3);
    texts->addWidget(textColourSwatch, 2, 4);
    texts->addWidget(shadowColourSwatch, 3, 4);

    // The layout and the shadow.
    auto* appearanceGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Appearance)), elementTab), "appearanceGroup");
    UseProductColour(*appearanceGroup);
    auto* looks = new QGridLayout(appearanceGroup);
    alignmentCombo = Named(new QComboBox(appearanceGroup), "alignmentCombo");
    lineSpacingEdit = Named(new QLineEdit(appearanceGroup), "lineSpacingEdit");
    shadowDxSpin = Named(new QSpinBox(appearanceGroup), "shadowDxSpin");
    shadowDySpin = Named(new QSpinBox(appearanceGroup), "shadowDySpin");
    for (QSpinBox* spin : {shadowDxSpin, shadowDySpin})
        spin->setRange(-999, 999);
    effectCombo = Named(new QComboBox(appearanceGroup), "effectCombo");
    effectPathEdit = Named(new QLineEdit(appearanceGroup), "effectPathEdit");
    effectPathEdit->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    durationEdit = Named(new QLineEdit(appearanceGroup), "durationEdit");
    waitEdit = Named(new QLineEdit(appearanceGroup), "waitEdit");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), appearanceGroup),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::TextInBackground)), appearanceGroup),
              "inBackgroundCheck");
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::Alignment)), *alignmentCombo), 0, 0);
    looks->addWidget(alignmentCombo, 0, 1, 1, 3);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::LineSpacing)), *lineSpacingEdit), 1, 0);
    looks->addWidget(lineSpacingEdit, 1, 1);
    looks->addWidget(new QLabel(fromCp1252(ws.language.text(Text::ShadowPixels)), appearanceGroup), 2, 0);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::HorizontalOffset)), *shadowDxSpin), 2, 1);
    looks->addWidget(shadowDxSpin, 2, 2);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::VerticalOffset)), *shadowDySpin), 3, 1);
    looks->addWidget(shadowDySpin, 3, 2);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::TransitionEffect)), *effectCombo), 4, 0);
    looks->addWidget(effectCombo, 4, 1, 1, 3);
    looks->addWidget(effectPathEdit, 5, 1, 1, 3);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::EffectDuration)), *durationEdit), 6, 0);
    looks->addWidget(durationEdit, 6, 1);
    looks->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), appearanceGroup), 6, 2);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::WaitAfterDisplay)), *waitEdit), 7, 0);
    looks->addWidget(waitEdit, 7, 1);
    looks->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Seconds)), appearanceGroup), 7, 2);
    looks->addWidget(hideOnChangeCheck, 8, 0, 1, 4);
    looks->addWidget(inBackgroundCheck, 9, 0, 1, 4);

    auto* first = new QGridLayout(elementTab);
    first->addWidget(textGroup, 0, 0, 1, 2);
    first->addWidget(appearanceGroup, 1, 0);
    first->addWidget(boxGroup, 1, 1);

    // The actions and the hover colour.
    afterClickRadio->setText(fromCp1252(ws.language.text(Text::AfterClickOnText)));
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::AsSoonAsTextAppears)));
    hoverGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::MouseOver)), actionTab), "hoverGroup");
    UseProductColour(*hoverGroup);
    auto* hover = new QGridLayout(hoverGroup);
    hoverColourCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::ChangeColourOnHover)), hoverGroup),
              "hoverColourCheck");
    hoverColourSwatch = new ColourSwatch(hoverGroup, "hoverColourSwatch");
    hoverActionCombo = Named(new QComboBox(hoverGroup), "hoverActionCombo");
    hoverActionParamEdit = Named(new QLineEdit("1", hoverGroup), "hoverActionParamEdit");
    hoverActionParam2Edit = Named(new QLineEdit("1", hoverGroup), "hoverActionParam2Edit");
    restoreOnExitCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::RestoreColourOnLeave)), hoverGroup),
              "restoreOnExitCheck");
    hover->addWidget(hoverColourCheck, 0, 0);
    hover->addWidget(hoverColourSwatch, 0, 1);
    hover->addWidget(hoverActionCombo, 1, 0, 1, 2);
    hover->addWidget(hoverActionParamEdit, 2, 0);
    hover->addWidget(hoverActionParam2Edit, 2, 1);
    hover->addWidget(restoreOnExitCheck, 3, 0, 1, 2);
    auto* second = new QVBoxLayout(actionTab);
    second->addWidget(actionPanel);
    second->addWidget(hoverGroup);
    for (QWidget* w :
         {static_cast<QWidget*>(tabs), elementTab, actionTab, static_cast<QWidget*>(textRadio),
          static_cast<QWidget*>(markerChoice), static_cast<QWidget*>(afterClickRadio),
          static_cast<QWidget*>(afterAppearRadio)})
        UseProductColour(*w);

    // clicked comes from the user and not from setChecked(), so proposeNew() and fillControls()
    // have to set the controls for their choice themselves.
    connect(textRadio, &QRadioButton::clicked, this, &TextDialog::useText);
    connect(markerChoice, &QRadioButton::clicked, this, &TextDialog::markerChoiceChanged);
    new EventHook(textMemo, QEvent::FocusOut, [this] { fitBoxToText(); });
    // A QPlainTextEdit gets its mouse presses at the viewport, so this hook sits there, while
    // focus events go to the widget itself.
    new EventHook(textMemo->viewport(), QEvent::MouseButtonPress, [this] { editText(); });
    connect(textMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds 249 characters at most.
        const QString text = textMemo->toPlainText();
        // setPlainText() raises textChanged again from inside this handler; the nested call sees
        // exactly 249 units and stops. With 260 pasted in, the last 11 are dropped. The call also
        // clears the undo history, so it is made only when the limit is passed.
        if (text.size() > kMemoLimit) textMemo->setPlainText(text.left(kMemoLimit));
    });
    connect(lineSpacingEdit, &QLineEdit::textEdited, this, &TextDialog::lineSpacingChanged);
    connect(textColourSwatch, &ColourSwatch::clicked, this, &TextDialog::chooseTextColour);
    connect(shadowColourSwatch, &ColourSwatch::clicked, this, &TextDialog::chooseShadowColour);
    connect(hoverColourSwatch, &ColourSwatch::clicked, this, &TextDialog::chooseHoverColour);
    // currentIndexChanged also fires when code moves the selection, whereas activated, used for
    // the hover action below, needs a user's choice. That is why proposeNew() and fillControls()
    // call hoverActionChanged() directly.
    connect(effectCombo, &QComboBox::currentIndexChanged, this, &TextDialog::effectChanged);
    connect(hoverActionCombo, &QComboBox::activated, this, &TextDialog::hoverActionChanged);
    connect(tabs, &QTabWidget::currentChanged, this, &TextDialog::repaintSwatches);
}

// The font, layout and colours are handled outside these rows: the first two are lists packed into
// one field each, and the colours live in shared or member state, so fillControls() and
// composeFields() convert them by hand.
std::vector<FieldBinding> TextDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    AddEffectRows(rows, effectCombo, durationEdit, waitEdit, effectPathEdit, inBackgroundCheck,
                  hideOnChangeCheck);
    AddHoverActionRows(rows, hoverActionCombo, hoverActionParamEdit, hoverActionParam2Edit,
                       restoreOnExitCheck);
    return rows;
}

void TextDialog::prepare() {
    FillEffectCombo(ws_.language, *effectCombo, EffectList::Long);
    FillTextAlignCombo(ws_.language, *alignmentCombo);
    FillTextCombo(ws_.language, *hoverActionCombo, kHoverChoices);
    hoverActionCombo->setCurrentIndex(0);
}

// The order matters towards the end: measure() does nothing until textRadio is checked, and it
// uses font_, which setTextFont() has to set first.
void TextDialog::proposeNew() {
    hoverColour = ws_.dialogs.Colour1;
    waitEdit->setText("0");
    effectCombo->setCurrentIndex(0);
    alignmentCombo->setCurrentIndex(0);
    durationEdit->setText("1");
    textRadio->setChecked(true);
    lineSpacingEdit->setText("0");
    leftEdit->setText("2");
    topEdit->setText("2");
    widthEdit->setText("0");
    heightEdit->setText("0");
    hoverActionChanged();
    textChoiceControls();
    setTextFont(ws_.dialogs.CurrentFont);
    showFont();
    fitBoxToText();
    textMemo->setFocus();
}

void TextDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(ws_.language, bindings(), record);
    const TextFields textElement{record};
    // The field packs name, style and size in that order: "Arial,Bold,12" gives item 0 "Arial",
    // item 1 "Bold" and item 2 "12". A missing or unreadable size falls back to the point size of
    // the shared font. The labels get the stored words too, because composeFields() builds the
    // field from the labels and not from font_.
    const std::vector<std::string> font = readCommaText(textElement.font());
    setTextFont(ElementFont(ws_.language, item(font, 0), numberOr(item(font, 2), ws_.dialogs.CurrentFont.pointSize()),
                            item(font, 1)));
    fontLabel->setText(fromCp1252(item(font, 0)));
    styleLabel->setText(fromCp1252(item(font, 1)));
    sizeLabel->setText(fromCp1252(item(font, 2)));

    const std::vector<std::string> layout = readCommaText(textElement.layout());
    SelectComboText(ws_.language, *alignmentCombo, item(layout, 0));
    lineSpacingEdit->setText(fromCp1252(item(layout, 1)));
    shadowDxSpin->setValue(numberOr(item(layout, 2), 0));
    shadowDySpin->setValue(numberOr(item(layout, 3), 0));

    // These overwrite the shared colours and must come before showFont(), which draws the memo in
    // Colour1.
    ws_.dialogs.Colour1 = textElement.textColour();
    ws_.dialogs.Colour2 = textElement.shadowColour();
    hoverColourCheck->setChecked(!textElement.hoverColour().empty());
    // An empty field means no hover change: the box stays clear and the swatch starts from the
    // text colour. A field that holds something unreadable also falls back to the text colour, but
    // leaves the box ticked.
    hoverColour = textElement.hoverColour().empty()
                          ? textElement.textColour()
                          : ColourFromText(textElement.hoverColour()).value_or(textElement.textColour());
    hoverActionChanged();

    if (ContentChoiceOf(ws_.language, record.Content) != ContentChoice::Disappear) {
        // The radio is checked and the memo filled before fitBoxToText(), since measure() returns
        // at once for a marker and otherwise sizes the box from the memo's present text.
        textRadio->setChecked(true);
        textChoiceControls();
        textMemo->setPlainText(memoText(readCommaText(record.Content)));
        showFont();
        fitBoxToText();
        textMemo->setFocus();
    } else {
        textMemo->clear();
        markerChoice->setChecked(true);
        markerChoiceChanged();
        // The stored box is filled in again after markerChoiceChanged(), which can put a proposed
        // box in its place. The tab is hidden separately because that method returns before hiding
        // it while ready_ is false.
        FillFromRecord(ws_.language, boxBindings(), record);
        tabs->setTabVisible(1, false);
    }
}

void TextDialog::afterFill() {
    effectChanged();
    repaintSwatches();
}

// The memo's lines as a list of lines reads them: a last line break ends the last line
// and opens none, so a memo of one line break holds one empty line.
std::vector<std::string> TextDialog::memoLines() const {
    // split() returns at least one piece even for an empty memo, so back() is valid. An empty memo
    // gives one empty piece, which is removed, and so no lines; "a", break, "b", break gives the
    // two lines "a" and "b".
    QStringList pieces = textMemo->toPlainText().split('\n');
    if (pieces.back().isEmpty()) pieces.removeLast();
    std::vector<std::string> lines;
    // The lines are the page's markup: a character Windows-1252 cannot hold is written as
    // its character reference, which the page shows as typed and the dialog reads back.
    for (const QString& line : pieces)
        lines.push_back(toCp1252Markup(line));
    return lines;
}

// A call that arrives while a measurement is running returns at once, as does one for a marker.
// The flag is cleared by the destructor of reset because the measurement can leave by an
// exception; a flag left set would stop every later measurement.
void TextDialog::measure() {
    if (measuring_ || !textRadio->isChecked()) return;
    measuring_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{measuring_};
    BusyCursor busy;
    FitTextExtent(font_, *textMemo, std::to_string(shadowDxSpin->value()),
                  std::to_string(shadowDySpin->value()), *lineSpacingEdit, *heightEdit, *widthEdit);
}

void TextDialog::fitBoxToText() {
    try {
        measure();
    } catch (const ConversionError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
    }
}

void TextDialog::lineSpacingChanged() {
    fitBoxToText();
}

void TextDialog::setTextFont(const QFont& font) {
    font_ = font;
    ws_.dialogs.CurrentFont = font;
}

void TextDialog::showFont() {
    ShowFontInMemo(ws_, *textMemo, *fontLabel, *sizeLabel, ws_.dialogs.Colour1, *styleLabel);
}

// The counterpart of markerChoiceChanged(): a text's size is measured, so its fields are locked,
// while left and top stay open.
void TextDialog::textChoiceControls() {
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    leftEdit->setEnabled(true);
    topEdit->setEnabled(true);
    positionButton->show();
    tabs->setTabVisible(1, true);
}

void TextDialog::useText() {
    textChoiceControls();
}

void TextDialog::editText() {
    textRadio->setChecked(true);
    widthEdit->setEnabled(false);
    heightEdit->setEnabled(false);
    textMemo->setFocus();
}

// A marker's size is not measured, so the two size fields open. While ready_ is false the method
// stops before proposeMarkerBox(), which keeps a proposal from replacing the box being loaded.
void TextDialog::markerChoiceChanged() {
    widthEdit->setEnabled(true);
    heightEdit->setEnabled(true);
    if (!ready_) {
        positionButton->hide();
        return;
    }
    tabs->setTabVisible(1, false);
    proposeMarkerBox();
    positionButton->hide();
}

// Cancelling leaves everything as it was. Otherwise the spacing goes back to 0 before the
// measurement, so a spacing chosen for the old font does not size the box for the new one.
void TextDialog::chooseFont() {
    const std::optional<QFont> font = ws_.prompts.chooseFont(font_);
    if (!font) return;
    setTextFont(*font);
    lineSpacingEdit->setText("0");
    showFont();
    fitBoxToText();
    textMemo->update();
}

void TextDialog::chooseTextColour() {
    // The shared colour is handed over to be changed in place. Accepting one also selects the text
    // and locks its size fields, as a text colour means nothing for a marker. The swatches are
    // repainted either way.
    if (chooseColour(ws_.dialogs.Colour1)) {
        showFont();
        textRadio->setChecked(true);
        widthEdit->setEnabled(false);
        heightEdit->setEnabled(false);
    }
    repaintSwatches();
}

void TextDialog::chooseShadowColour() {
    if (chooseColour(ws_.dialogs.Colour2)) {
        textRadio->setChecked(true);
        widthEdit->setEnabled(false);
        heightEdit->setEnabled(false);
    }
    repaintSwatches();
}

void TextDialog::chooseHoverColour() {
    chooseColour(hoverColour);
    repaintSwatches();
}

void TextDialog::repaintSwatches() {
    textColourSwatch->showColour(ws_.dialogs.Colour1);
    shadowColourSwatch->showColour(ws_.dialogs.Colour2);
    hoverColourSwatch->showColour(hoverColour);
}

void TextDialog::effectChanged() {
    ShowEffectPath(ws_.language, *effectCombo, *effectPathEdit);
}

void TextDialog::hoverActionChanged() {
    ShowHoverParams(*hoverActionCombo, *hoverActionParamEdit, *hoverActionParam2Edit);
}

std::optional<ElementDialog::Refusal> TextDialog::check() {
    if (!textRadio->isChecked()) return std::nullopt;
    const std::string content = writeCommaText(memoLines());
    if (content.empty()) return Refusal{88, textMemo};
    // The record keeps 249 bytes and cuts a plain text there; a character written as its
    // reference counts several, and a cut through one would leave its pieces on the page.
    const bool references = toCp1252Exactly(textMemo->toPlainText()) == std::nullopt;
    // Only a text with references is held to the byte limit: with them 249 bytes pass and 250 are
    // refused, while a plain text of 250 goes through and is cut on storing.
    if (references && content.size() > kContentLimit) return Refusal{int(Text::TextTooLongToStore), textMemo};
    return std::nullopt;
}

// measure() is called without the handler in fitBoxToText(), so a spacing that does not convert
// raises its error to the caller before any field of the record has changed.
void TextDialog::composeFields(ElementRecord& record) {
    // The box is measured from what the memo holds now.
    measure();
    ComposeIntoRecord(bindings(), record);
    const TextFields textElement{record};
    textElement.textColour() = ws_.dialogs.Colour1;
    textElement.shadowColour() = ws_.dialogs.Colour2;
    // A style the user left alone keeps the name it was stored with, in whatever language.
    std::string style = toCp1252(styleLabel->text());
    // The stored style must be read before the font field is overwritten below. If the record
    // holds another language's word for bold and the label shows this language's word, both give
    // the same FontStyle and the stored word is kept. Unknown is excluded because two unrelated
    // words that are not recognised would otherwise compare equal and the label's word would be
    // lost.
    if (const std::string stored = item(readCommaText(textElement.font()), 1);
        FontStyleOf(ws_.language, stored) != FontStyle::Unknown && FontStyleOf(ws_.language, stored) == FontStyleOf(ws_.language, style))
        style = stored;
    // The order name, style, size is the one fillControls() reads by index. A list longer than 150
    // bytes loses its end, so the size is the first entry to suffer.
    textElement.font() = writeCommaText({toCp1252(fontLabel->text()), style, toCp1252(sizeLabel->text())})
                             .substr(0, kFontLimit);
    if (lineSpacingEdit->text().isEmpty()) lineSpacingEdit->setText("0");
    // Alignment, spacing, horizontal and vertical shadow, again in the order fillControls()
    // expects: spacing 2 with offsets 3 and -3 ends the list in 2, 3, -3. The spacing was set to 0
    // if blank, so its entry is not empty.
    textElement.layout() =
        writeCommaText({ComboChoiceText(*alignmentCombo), toCp1252(lineSpacingEdit->text()),
                        std::to_string(shadowDxSpin->value()),
                        std::to_string(shadowDySpin->value())})
            .substr(0, kLayoutLimit);
    // Unticking the box stores an empty field and so drops the colour; fillControls() takes that
    // emptiness as an unticked box.
    textElement.hoverColour() =
        hoverColourCheck->isChecked() ? ColourToText(hoverColour) : std::string();
}

// The marker's word is what fillControls() recognises through ContentChoiceOf(). A text is joined
// exactly as in check(), so the length tested there is the length of this result.
std::string TextDialog::cellText() const {
    if (markerChoice->isChecked()) return ContentChoiceText(ws_.language, ContentChoice::Disappear);
    return writeCommaText(memoLines());
}

} // namespace stelvane
