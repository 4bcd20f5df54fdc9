/*
 * Edits the look and place of a keyword list and shows it live in a combo box. The working font
 * and the two colours live in ws_.dialogs, not in the dialog: filling or proposing sets them up,
 * the choosers change them, showFontInPreview draws them, and composeFields stores the colours.
 * The font name, style and size go through the three button labels instead, and the record is
 * composed from the label texts. So a change to the shared font has to be followed by
 * showFontInPreview before the fields are composed.
 */
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/mnemonics.h"
#include "rendering/textrendering.h"
#include "ui/keywordlistdialog.h"
#include "ui/productlook.h"
#include "workspace/services/errormessages.h"
#include "workspace/storage/keywordlist.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"
#include "workspace/document/textformats.h"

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
constexpr std::int32_t kDefaultListBackground = rgb(0xF0, 0xF3, 0xB1);

} // namespace

// Tries the exact faces first and gives up one face at a time, so bold and italic are kept to the
// end. If bold, underlined and struck out has no named style but bold and underlined has, the
// result is the latter. The last lookup is returned as it is, even when it is Unknown.
FontStyle NearestFontStyle(const QFont& font) {
    FontFaces faces{font.bold(), font.italic(), font.underline(), font.strikeOut()};
    if (const FontStyle style = FontStyleWithFaces(faces); style != FontStyle::Unknown) return style;
    faces.strikeOut = false;
    if (const FontStyle style = FontStyleWithFaces(faces); style != FontStyle::Unknown) return style;
    faces.underline = false;
    return FontStyleWithFaces(faces);
}

KeywordIndexDialog::KeywordIndexDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("KeywordIndexDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewKeywordIndex)));
    // The list has no action of its own.
    actionPanel->hide();

    markerChoice =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::RemoveIndex)), this), "markerChoice");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), this),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::InBackground)), this), "inBackgroundCheck");

    indexGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::KeywordListOnPage)), this), "indexGroup");
    auto* look = new QGridLayout(indexGroup);
    previewCombo = Named(new QComboBox(indexGroup), "previewCombo");
    previewCombo->setFixedWidth(kPreviewWidth);
    newKeywordButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::NewKeywordTitle)), indexGroup),
              "newKeywordButton");
    // Qt makes push buttons in a dialog auto-default; this is off so that Enter in a field does
    // not open the keyword list.
    newKeywordButton->setAutoDefault(false);
    fontHintLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::ClickFontToChange)), indexGroup),
                          "fontHintLabel");
    auto valueButton = [&](const char* name, Text text) {
        auto* label = Named(new QPushButton(fromCp1252(ws.language.text(text)), indexGroup), name);
        label->setFlat(true);
        label->setAutoDefault(false);
        // The button shows the font's name, style or size, which OK reads back.
        ShowsValue(*label);
        connect(label, &QPushButton::clicked, this, &KeywordIndexDialog::chooseFont);
        return label;
    };
    fontLabel = valueButton("fontLabel", Text::FontLabel);
    styleLabel = valueButton("styleLabel", Text::StyleLabel);
    sizeLabel = valueButton("sizeLabel", Text::SizeLabel);
    textColourSwatch = new ColourSwatch(indexGroup, "textColourSwatch");
    backgroundColourSwatch = new ColourSwatch(indexGroup, "backgroundColourSwatch");
    auto* backgroundColourLabel =
        Named(FieldLabel(fromCp1252(ws.language.text(Text::BackgroundColour)), *backgroundColourSwatch),
              "backgroundColourLabel");
    look->addWidget(previewCombo, 0, 0, 1, 3);
    look->addWidget(newKeywordButton, 0, 3);
    look->addWidget(fontHintLabel, 1, 0, 1, 4);
    look->addWidget(fontLabel, 2, 0);
    look->addWidget(styleLabel, 2, 1);
    look->addWidget(sizeLabel, 2, 2);
    look->addWidget(textColourSwatch, 2, 3);
    look->addWidget(backgroundColourLabel, 3, 0, 1, 3);
    look->addWidget(backgroundColourSwatch, 3, 3);

    // The height is computed from the preview's size hint in showFontInPreview, so it is not open
    // to typing.
    heightEdit->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(indexGroup), static_cast<QWidget*>(boxGroup),
                       static_cast<QWidget*>(markerChoice), static_cast<QWidget*>(hideOnChangeCheck),
                       static_cast<QWidget*>(inBackgroundCheck)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(markerChoice, 0, 0);
    layout->addWidget(indexGroup, 1, 0, 1, 2);
    layout->addWidget(boxGroup, 2, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(hideOnChangeCheck);
    checks->addWidget(inBackgroundCheck);
    layout->addLayout(checks, 2, 1);
    body_->addLayout(layout);

    connect(markerChoice, &QCheckBox::clicked, this, &KeywordIndexDialog::markerChoiceChanged);
    connect(newKeywordButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { openKeywordList(); }); });
    connect(textColourSwatch, &ColourSwatch::clicked, this, &KeywordIndexDialog::chooseTextColour);
    connect(backgroundColourSwatch, &ColourSwatch::clicked, this,
            &KeywordIndexDialog::chooseBackgroundColour);
    // textEdited fires for typing but not for setText, so filling the field from code does not
    // resize the preview; fillControls sets that width itself.
    connect(widthEdit, &QLineEdit::textEdited, this, &KeywordIndexDialog::widthChanged);
}

void KeywordIndexDialog::prepare() {
    loadKeywords();
}

void KeywordIndexDialog::loadKeywords() {
    // Cleared first, because this also runs again after the keyword list was shown and would
    // otherwise add the keywords a second time.
    previewCombo->clear();
    for (const std::string& keyword : LoadKeywordCombo(ws_))
        previewCombo->addItem(fromCp1252(keyword));
    previewCombo->model()->sort(0);
    // Selected after the sort, so the first keyword in sorted order shows; with no keywords the
    // combo stays without a selection.
    previewCombo->setCurrentIndex(0);
}

void KeywordIndexDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    previewCombo->setCurrentIndex(0);
    // A new list starts on the pale yellow the pages always gave it.
    ws_.dialogs.Colour2 = kDefaultListBackground;
    showFontInPreview();
    // The combo has a fixed width, so width() is right even before the layout has run: 337 unless
    // it was changed.
    widthEdit->setText(QString::number(previewCombo->width()));
}

void KeywordIndexDialog::fillControls(const ElementRecord& r) {
    FillFromRecord(ws_.language, boxBindings(), r);
    previewCombo->setFixedWidth(r.Width);
    const KeywordIndexFields keywordIndex{r};
    ws_.dialogs.Colour1 = keywordIndex.textColour();
    ws_.dialogs.Colour2 = keywordIndex.backgroundColour();
    markerChoice->setChecked(ContentChoiceOf(ws_.language, r.Content) == ContentChoice::Disappear);
    // setChecked does not emit clicked, so the handler is called by hand to bring the position
    // button in line.
    markerChoiceChanged();
    hideOnChangeCheck->setChecked(isYes(r.AutoHide));
    QFont font = ws_.dialogs.CurrentFont;
    font.setFamily(fromCp1252(r.FontName));
    // QFont does not accept a point size of 0 or less; such a record keeps the size of the current
    // font.
    if (r.FontSize > 0) font.setPointSize(r.FontSize);
    ApplyFontStyleName(ws_.language, font, r.FontStyle);
    ws_.dialogs.CurrentFont = font;
    // Has to come before the style label is set below: it writes the nearest known style name
    // there and would overwrite the stored one. It also sets the height field from the preview,
    // over whatever was filled in above.
    showFontInPreview();
    // The stored style name is shown as stored, also one this language does not know.
    styleLabel->setText(fromCp1252(r.FontStyle));
    inBackgroundCheck->setChecked(isYes(r.InBackground));
}

void KeywordIndexDialog::showFontInPreview() {
    const QFont& font = ws_.dialogs.CurrentFont;
    previewCombo->setFont(font);
    QPalette palette = previewCombo->palette();
    // Text and background are set under both the view and the button roles, because styles differ
    // in which pair paints a closed combo box.
    palette.setColor(QPalette::Text, toQColor(ws_.dialogs.Colour1));
    palette.setColor(QPalette::ButtonText, toQColor(ws_.dialogs.Colour1));
    palette.setColor(QPalette::Base, toQColor(ws_.dialogs.Colour2));
    palette.setColor(QPalette::Button, toQColor(ws_.dialogs.Colour2));
    previewCombo->setPalette(palette);
    fontLabel->setText(font.family());
    styleLabel->setText(fromCp1252(FontStyleText(ws_.language, NearestFontStyle(font))));
    sizeLabel->setText(QString::number(font.pointSize()));
    // The size hint depends on the font set above, so it is asked for afterwards.
    heightEdit->setText(QString::number(previewCombo->sizeHint().height()));
}

void KeywordIndexDialog::paintSwatches() {
    textColourSwatch->showColour(ws_.dialogs.Colour1);
    backgroundColourSwatch->showColour(ws_.dialogs.Colour2);
}

void KeywordIndexDialog::openKeywordList() {
    ShowKeywordListDialog(ws_);
    CloseKeywordList(ws_.files);
    loadKeywords();
    paintSwatches();
}

void KeywordIndexDialog::chooseFont() {
    if (const auto chosen = ws_.prompts.chooseFont(ws_.dialogs.CurrentFont)) {
        ws_.dialogs.CurrentFont = *chosen;
        showFontInPreview();
    }
    paintSwatches();
}

void KeywordIndexDialog::chooseTextColour() {
    if (chooseColour(ws_.dialogs.Colour1)) showFontInPreview();
    paintSwatches();
}

void KeywordIndexDialog::chooseBackgroundColour() {
    if (chooseColour(ws_.dialogs.Colour2)) showFontInPreview();
    paintSwatches();
}

void KeywordIndexDialog::widthChanged() {
    try {
        // Runs at each edit of the field: text that cannot be converted brings the message and
        // leaves the preview at its last valid width.
        previewCombo->setFixedWidth(IntegerFromEdit(*widthEdit));
    } catch (const ConversionError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
    }
}

void KeywordIndexDialog::markerChoiceChanged() {
    positionButton->setVisible(!markerChoice->isChecked());
}

void KeywordIndexDialog::composeFields(ElementRecord& r) {
    ComposeIntoRecord(boxBindings(), r);
    const std::string size = toCp1252(sizeLabel->text());
    // The record's numeric size is read back from the label, so sizeLabel must hold a plain whole
    // number such as 12.
    r.FontSize = ParseWholeNumber(size);
    // The fields object is a view on r: assigning through its accessors writes into the record.
    const KeywordIndexFields keywordIndex{r};
    keywordIndex.textColour() = ws_.dialogs.Colour1;
    keywordIndex.backgroundColour() = ws_.dialogs.Colour2;
    r.FontName = toCp1252(fontLabel->text());
    // A stored style name unknown to this language is kept as long as no new font or colour is
    // chosen, because the label still holds it.
    r.FontStyle = toCp1252(styleLabel->text());
    r.AutoHide = yesNo(hideOnChangeCheck->isChecked());
    r.InBackground = yesNo(inBackgroundCheck->isChecked());
}

std::string KeywordIndexDialog::cellText() const {
    return ContentChoiceText(ws_.language, markerChoice->isChecked() ? ContentChoice::Disappear : ContentChoice::KeywordIndexName);
}

} // namespace stelvane
