/*
 * Edits a long text element: its file or address, a preview that suits it, font, colour, effect
 * and box. Much hangs on the family that LongTextFamilyOf derives from the path: showFamily picks
 * the rich edit or the browser, shows the controls that fit, and loads the content. The path edit
 * is the source for this, read through content(), while the font and colours are working values in
 * ws_.dialogs that must be set before a plain text is shown. fillControls, chooseFile and
 * fileChanged lead into showFamily, and composeFields writes the controls and colours back.
 */
#include "dialogs/longtext/longtextdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/dialoghelpers.h"
#include "dialogs/longtext/pagepreview.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "rendering/fontdisplay.h"
#include "rendering/longtext.h"
#include "rendering/mnemonics.h"
#include "rendering/picturebox.h"
#include "rendering/storedpathedit.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/storage/filechoosers.h"
#include "workspace/document/kindfields.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"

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
// Bound on the effect path, enforced twice: as the edit's input length and again when the record
// is composed.
constexpr std::size_t kFieldLimit = 249;

} // namespace

LongTextDialog::LongTextDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("LongTextDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewLongText)));
    actionPanel->hide(); // a long text has no action

    longTextGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::LongTextGroup)), this), "longTextGroup");
    auto* file = new QGridLayout(longTextGroup);
    markerChoice = Named(new QCheckBox(fromCp1252(ws.language.text(Text::RemoveLongText)), longTextGroup),
                         "markerChoice");
    fileEdit = Named(new QLineEdit(longTextGroup), "fileEdit");
    chooseFileButton = Named(new QPushButton("...", longTextGroup), "chooseFileButton");
    chooseFileButton->setAutoDefault(false);
    htmlCodeCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::AddHtmlCode)), longTextGroup),
                          "htmlCodeCheck");
    previewMemo = Named(new QTextEdit(longTextGroup), "previewMemo");
    previewMemo->setReadOnly(true);
    previewMemo->setLineWrapMode(QTextEdit::NoWrap);
    previewMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewMemo->setFixedSize(kPreviewWidth, kPreviewHeight);
    previewBrowser = Named(new PagePreview(ws, longTextGroup), "previewBrowser");
    previewBrowser->setFixedSize(kPreviewWidth, kPreviewHeight);
    // The callback lets the labels open chooseFont; their pointers are then copied into the
    // dialog's own fields, so both names refer to the same widgets.
    fontLabels_ = MakeFontLabels(ws.language, longTextGroup, [this] { chooseFont(); });
    fontLabel = fontLabels_.font;
    styleLabel = fontLabels_.style;
    sizeLabel = fontLabels_.size;
    fontHintLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::ClickFontToChange)), longTextGroup),
                          "fontHintLabel");
    textColourSwatch = new ColourSwatch(longTextGroup, "textColourSwatch");
    file->addWidget(markerChoice, 0, 0, 1, 4);
    file->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 1, 0, 1, 4);
    file->addWidget(htmlCodeCheck, 2, 0, 1, 4);
    // The browser takes the rich edit's place when it is the one shown.
    file->addWidget(previewMemo, 3, 0, 1, 4);
    file->addWidget(previewBrowser, 3, 0, 1, 4);
    file->addWidget(fontLabel, 4, 0);
    file->addWidget(styleLabel, 4, 1);
    file->addWidget(sizeLabel, 4, 2);
    file->addWidget(textColourSwatch, 4, 3);
    file->addWidget(fontHintLabel, 5, 0, 1, 4);

    auto* optionsGroup = Named(new QGroupBox(this), "optionsGroup");
    auto* looks = new QGridLayout(optionsGroup);
    alignmentCombo = Named(new QComboBox(optionsGroup), "alignmentCombo");
    effectCombo = Named(new QComboBox(optionsGroup), "effectCombo");
    effectPathEdit = Named(new QLineEdit(optionsGroup), "effectPathEdit");
    effectPathEdit->setToolTip("x0 y0 x1 y1 x2 y2 ... xn-1 yn-1");
    effectPathEdit->setMaxLength(int(kFieldLimit));
    durationEdit = Named(new QLineEdit(optionsGroup), "durationEdit");
    scrollArrowsCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::WithScrollArrows)), optionsGroup),
              "scrollArrowsCheck");
    scrollArrowsCheck->setChecked(true);
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), optionsGroup),
              "hideOnChangeCheck");
    inBackgroundCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::InBackground)), optionsGroup),
                              "inBackgroundCheck");
    editTextButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::TextElement)), optionsGroup),
                           "editTextButton");
    editTextButton->setAutoDefault(false);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::Alignment)), *alignmentCombo), 0, 0);
    looks->addWidget(alignmentCombo, 0, 1);
    looks->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::TransitionEffect)), *effectCombo), 1, 0);
    looks->addWidget(effectCombo, 1, 1);
    looks->addWidget(effectPathEdit, 2, 1);
    looks->addWidget(Named(FieldLabel(fromCp1252(ws.language.text(Text::EffectDuration)), *durationEdit),
                           "durationLabel"),
                     3, 0);
    looks->addWidget(durationEdit, 3, 1);
    looks->addWidget(scrollArrowsCheck, 4, 0, 1, 2);
    looks->addWidget(hideOnChangeCheck, 5, 0, 1, 2);
    looks->addWidget(inBackgroundCheck, 6, 0, 1, 2);
    looks->addWidget(editTextButton, 7, 0, 1, 2);

    for (QWidget* w :
         {static_cast<QWidget*>(longTextGroup), static_cast<QWidget*>(optionsGroup),
          static_cast<QWidget*>(boxGroup), static_cast<QWidget*>(markerChoice),
          static_cast<QWidget*>(hideOnChangeCheck), static_cast<QWidget*>(inBackgroundCheck),
          static_cast<QWidget*>(htmlCodeCheck)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(longTextGroup, 0, 0, 2, 1);
    layout->addWidget(optionsGroup, 0, 1);
    layout->addWidget(boxGroup, 1, 1);
    body_->addLayout(layout);

    connect(chooseFileButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { chooseFile(); }); });
    // editingFinished comes on Enter or when focus leaves the edit, so a half-typed address is not
    // loaded at each key.
    connect(fileEdit, &QLineEdit::editingFinished, this, &LongTextDialog::fileChanged);
    connect(textColourSwatch, &ColourSwatch::clicked, this, &LongTextDialog::chooseTextColour);
    connect(effectCombo, &QComboBox::currentIndexChanged, this, &LongTextDialog::effectChanged);
    connect(markerChoice, &QCheckBox::clicked, this, &LongTextDialog::markerChoiceChanged);
    // The HTML code check uses the same slot for its second half, which works out the scroll arrow
    // choice again.
    connect(htmlCodeCheck, &QCheckBox::clicked, this, &LongTextDialog::markerChoiceChanged);
    connect(editTextButton, &QPushButton::clicked, this, &LongTextDialog::editText);
}

// One table serves both directions: fillControls reads the record through it and composeFields
// writes through it, so a row added here is both shown and stored. Font, colours and content are
// not among these rows and are handled separately.
std::vector<FieldBinding> LongTextDialog::bindings() {
    std::vector<FieldBinding> rows = boxBindings();
    rows.insert(rows.end(),
                {
                    {effectCombo, &ElementRecord::Effect, FieldConversion::ComboText},
                    {durationEdit, &ElementRecord::Duration, FieldConversion::Decimal},
                    {effectPathEdit, LongTextFields<>::EffectPath, FieldConversion::Text},
                    {alignmentCombo, LongTextFields<>::Alignment, FieldConversion::ComboText},
                    {scrollArrowsCheck, LongTextFields<>::ScrollArrows, FieldConversion::Flag},
                    {htmlCodeCheck, LongTextFields<>::IsHtml, FieldConversion::Flag},
                    {hideOnChangeCheck, &ElementRecord::AutoHide, FieldConversion::YesNo},
                    {inBackgroundCheck, &ElementRecord::InBackground, FieldConversion::YesNo},
                });
    return rows;
}

void LongTextDialog::prepare() {
    // The combos need their items before fillControls or proposeNew can select one of them, so
    // this has to run first.
    FillTextAlignCombo(ws_.language, *alignmentCombo);
    FillEffectCombo(ws_.language, *effectCombo, EffectList::Long);
}

void LongTextDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    alignmentCombo->setCurrentIndex(0);
    effectCombo->setCurrentIndex(0);
    durationEdit->setText("1");
    ShowFontLabels(ws_, *fontLabel, *sizeLabel, *styleLabel);
    // The proposed box is the size of the preview, 353 by 249.
    widthEdit->setText(QString::number(kPreviewWidth));
    heightEdit->setText(QString::number(kPreviewHeight));
    showTextFont();
    scrollArrowsCheck->setChecked(true);
    markerChoice->setChecked(false);
    // Hidden for now; showFamily decides on it again from the family.
    htmlCodeCheck->hide();
}

void LongTextDialog::fillControls(const ElementRecord& r) {
    FillFromRecord(ws_.language, bindings(), r);
    // A record without an effect names no item to select; the first is taken, as for a new text.
    if (r.Effect.empty()) effectCombo->setCurrentIndex(0);
    const LongTextFields longText{r};
    if (longText.alignment().empty()) alignmentCombo->setCurrentIndex(0);
    // Both colours go into the working state before showFamily below, which for a plain text
    // paints the preview with Colour1.
    ws_.dialogs.Colour1 = longText.textColour();
    // No control here edits the background colour; Colour2 carries it from the record to
    // composeFields.
    ws_.dialogs.Colour2 = longText.backgroundColour();
    ShowElementFont(ws_, fontLabels_, r);
    if (ContentChoiceOf(ws_.language, r.Content) == ContentChoice::Disappear) {
        markerChoice->setChecked(true);
        // The marker text is not a path, so it is kept out of the edit, whose text content()
        // returns as the file.
        fileEdit->clear();
    } else {
        markerChoice->setChecked(false);
        ShowStoredPath(*fileEdit, r.Content);
        showFamily(LongTextFamilyOf(r.Content), true);
    }
    // Called directly, as setChecked does not emit clicked, and after showFamily, since the arrow
    // choice depends on whether the HTML check is hidden.
    markerChoiceChanged();
}

void LongTextDialog::afterFill() {
    previewMemo->viewport()->setAutoFillBackground(true);
    QPalette p = previewMemo->palette();
    p.setColor(QPalette::Base, Qt::white);
    previewMemo->setPalette(p);
    // currentIndexChanged is not emitted when the selected index was already current, so the
    // effect path is brought in line here once.
    effectChanged();
    fileChanged();
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

std::string LongTextDialog::content() const {
    return StoredPath(*fileEdit);
}

// With load false just the controls change. Apart from the scroll arrows, plain text gets the rich
// edit, font labels and colour; rich text the rich edit and colour; a web address the browser
// alone; other families the browser and the HTML code check.
void LongTextDialog::showFamily(LongTextFamily family, bool load) {
    const bool plain = family == LongTextFamily::PlainText;
    const bool textFile = plain || family == LongTextFamily::RichText;
    previewMemo->setVisible(textFile);
    previewBrowser->setVisible(!textFile);
    for (QWidget* w : {static_cast<QWidget*>(fontLabel), static_cast<QWidget*>(styleLabel),
                       static_cast<QWidget*>(sizeLabel), static_cast<QWidget*>(fontHintLabel)})
        w->setVisible(plain);
    textColourSwatch->setVisible(textFile);
    htmlCodeCheck->setVisible(!textFile && family != LongTextFamily::WebAddress);
    // Comes after the HTML check's visibility is set, because the method reads it.
    showScrollArrowChoice();
    if (!load) return;
    const std::string stored = content();
    if (textFile) {
        previewMemo->clear();
        previewMemo->setEnabled(true);
        // A file found under no media root leaves the preview empty, without a message.
        if (!LocateMediaFile(ws_.folders, stored).empty()) LoadLongText(ws_, *previewMemo, stored);
        // Done after loading, so that font and colour are applied to the text just put in.
        if (plain) showTextFont();
        return;
    }
    // A name that is found is shown as a local file; what is not found, such as a web address, or
    // an empty edit goes to showAddress with the text as stored.
    if (const std::string found = stored.empty() ? std::string() : LocateMediaFile(ws_.folders, stored);
        !found.empty())
        previewBrowser->showLocalFile(QString::fromStdString(toNativePath(found).string()));
    else
        previewBrowser->showAddress(fromCp1252(stored));
}

// isHidden asks for the check's own state; isVisible would also be false while the dialog itself
// is not on screen. A page therefore offers the arrows once its HTML code check is both shown and
// ticked.
void LongTextDialog::showScrollArrowChoice() {
    const LongTextFamily family = LongTextFamilyOf(content());
    const bool textFile = !IsWebPage(family) && family != LongTextFamily::Other;
    // The arrows scroll the box of a text or of inserted code; a frame scrolls itself.
    scrollArrowsCheck->setVisible(textFile ||
                                  (!htmlCodeCheck->isHidden() && htmlCodeCheck->isChecked()));
}

void LongTextDialog::showTextFont() {
    QPalette p = previewMemo->palette();
    p.setColor(QPalette::Text, toQColor(ws_.dialogs.Colour1));
    previewMemo->setPalette(p);
    previewMemo->setFont(ws_.dialogs.CurrentFont);
    previewMemo->document()->setDefaultFont(ws_.dialogs.CurrentFont);
    // Palette and default font cover text without formatting of its own; for a plain text the
    // format is also merged into the whole document, while a rich text keeps the formats from its
    // file.
    if (LongTextFamilyOf(content()) == LongTextFamily::PlainText) {
        QTextCursor all(previewMemo->document());
        all.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFont(ws_.dialogs.CurrentFont);
        format.setForeground(toQColor(ws_.dialogs.Colour1));
        all.mergeCharFormat(format);
    }
}

void LongTextDialog::chooseFile() {
    const auto chosen = ChooseFileOfKind(ws_, ChooserKind::Text, ws_.language.text(Text::ChooseText), StoredPath(*fileEdit));
    if (!chosen) return;
    // Drops the drive, "C:\texts\a.txt" to "\texts\a.txt"; a path of one or two characters stays
    // whole.
    ShowStoredPath(*fileEdit, chosen->size() > 2 ? chosen->substr(2) : *chosen);
    showFamily(LongTextFamilyOf(content()), true);
    markerChoiceChanged();
}

void LongTextDialog::fileChanged() {
    const LongTextFamily family = LongTextFamilyOf(content());
    // Plain and rich texts stop here, so leaving the edit does not load them again; fillControls
    // and chooseFile load them through showFamily.
    if (family == LongTextFamily::PlainText || family == LongTextFamily::RichText) return;
    showFamily(family, true);
    markerChoiceChanged();
}

void LongTextDialog::markerChoiceChanged() {
    positionButton->setVisible(!markerChoice->isChecked());
    showScrollArrowChoice();
}

void LongTextDialog::effectChanged() {
    ShowEffectPath(ws_.language, *effectCombo, *effectPathEdit);
}

void LongTextDialog::chooseFont() {
    if (ChooseLabelFont(ws_, fontLabels_)) showTextFont();
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

void LongTextDialog::chooseTextColour() {
    if (chooseColour(ws_.dialogs.Colour1)) showTextFont();
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

void LongTextDialog::editText() {
    const std::string stored = content();
    // The message does not end the method: RunDialogTool is called with the empty path as well.
    if (stored.empty()) ws_.prompts.ShowMessageOk(ws_.language.text(Text::NoTextFileChosen));
    RunDialogTool(ws_, ExternalTool::TextEditor, stored);
}

std::optional<ElementDialog::Refusal> LongTextDialog::check() {
    // An empty edit is refused unless the marker is checked, which needs no file.
    if (fileEdit->text().isEmpty() && !markerChoice->isChecked())
        return Refusal{86, chooseFileButton};
    return std::nullopt;
}

void LongTextDialog::composeFields(ElementRecord& r) {
    ComposeIntoRecord(bindings(), r);
    const LongTextFields longText{r};
    // Runs after the bindings wrote the field. The cut keeps at most 249 bytes: 300 become 249, a
    // shorter path stays whole.
    longText.effectPath() = longText.effectPath().substr(0, kFieldLimit);
    longText.textColour() = ws_.dialogs.Colour1;
    longText.backgroundColour() = ws_.dialogs.Colour2;
    ComposeFontFields(fontLabels_, r);
}

bool LongTextDialog::namesFile() const {
    return !markerChoice->isChecked();
}

// The marker takes precedence: a path still in the edit is not returned while the check is on.
std::string LongTextDialog::cellText() const {
    return markerChoice->isChecked() ? ContentChoiceText(ws_.language, ContentChoice::Disappear) : content();
}

} // namespace stelvane
