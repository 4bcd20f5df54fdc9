/*
 * Puts fonts and colours on the controls of the element dialogs. The memo and the three labels
 * take theirs from the workspace's CurrentFont, which is only read here; the combo box and the
 * rich edit get a font built from an element's text fields. Colours reach a control through its
 * palette. The last function measures instead: it takes a memo's lines and writes the size of
 * their box into two edits.
 */
#include "rendering/fontdisplay.h"

#include "platform/codepage.h"
#include "rendering/picturebox.h"
#include "rendering/textrendering.h"
#include "workspace/document/records.h"
#include "workspace/document/textformats.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace stelvane {

namespace {

// Changes a copy of the control's palette, so the roles not named here keep their colours. The
// pair is set twice because a combo box may be painted with the button roles instead of Text and
// Base.
void setColours(QWidget& control, std::int32_t text, std::int32_t background) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Text, ToQColor(text));
    palette.setColor(QPalette::Base, ToQColor(background));
    palette.setColor(QPalette::ButtonText, ToQColor(text));
    palette.setColor(QPalette::Button, ToQColor(background));
    control.setPalette(palette);
}

// The size is parsed before the caller changes its control, so a text that is not a whole number
// throws and leaves the control as it was.
QFont fontOfFields(const InterfaceLanguage& language, const std::string& fontName, const std::string& sizeText,
                   const std::string& styleName) {
    return ElementFont(language, fontName, ParseWholeNumber(sizeText), styleName);
}

} // namespace

void ShowFontLabels(const Workspace& ws, QLabel& fontLabel, QLabel& sizeLabel, QLabel& styleLabel) {
    fontLabel.setText(ws.dialogs.CurrentFont.family());
    sizeLabel.setText(QString::number(ws.dialogs.CurrentFont.pointSize()));
    styleLabel.setText(fromCp1252(FontStyleName(ws.language, ws.dialogs.CurrentFont)));
}

void ShowFontInMemo(const Workspace& ws, QPlainTextEdit& memo, QLabel& fontLabel, QLabel& sizeLabel,
                    std::int32_t textColour, QLabel& styleLabel) {
    memo.setFont(ws.dialogs.CurrentFont);
    // White text would vanish on the white background, hence the grey for that one colour.
    setColours(memo, textColour,
               textColour == rgb(255, 255, 255) ? rgb(192, 192, 192) : rgb(255, 255, 255));
    ShowFontLabels(ws, fontLabel, sizeLabel, styleLabel);
}

void ApplyFontToCombo(const InterfaceLanguage& language, QComboBox& combo, const std::string& fontName,
                      const std::string& sizeText, std::int32_t backgroundColour,
                      std::int32_t textColour, const std::string& styleName) {
    combo.setFont(fontOfFields(language, fontName, sizeText, styleName));
    setColours(combo, textColour, backgroundColour);
    combo.update();
}

void ApplyFontToRichEdit(const InterfaceLanguage& language, QTextEdit& richEdit, const std::string& fontName,
                         const std::string& sizeText, std::int32_t backgroundColour,
                         std::int32_t textColour, const std::string& styleName) {
    const QFont font = fontOfFields(language, fontName, sizeText, styleName);
    richEdit.setFont(font);
    // Text that has no font of its own is drawn in the document's default font.
    richEdit.document()->setDefaultFont(font);
    setColours(richEdit, textColour, backgroundColour);
    richEdit.update();
}

void FitTextExtent(const QFont& font, QPlainTextEdit& memo, const std::string& horizontalShadow,
                   const std::string& verticalShadow, const QLineEdit& spacingEdit,
                   QLineEdit& heightEdit, QLineEdit& widthEdit) {
    widthEdit.setEnabled(false);
    heightEdit.setEnabled(false);
    // The number plays no part in the box; the call is there to throw on a bad spacing before
    // either edit gets a new value.
    if (!spacingEdit.text().isEmpty()) ParseWholeNumber(toCp1252(spacingEdit.text()));
    std::vector<std::string> lines;
    // Empty lines are kept and count towards the box: "a", an empty line and "b" give three
    // entries, and an empty memo gives one.
    for (const QString& line : memo.toPlainText().split('\n'))
        lines.push_back(toCp1252(line));
    const QSize box = TextElementExtent(font, lines, ParseWholeNumber(horizontalShadow),
                                        ParseWholeNumber(verticalShadow));
    widthEdit.setText(QString::number(box.width()));
    heightEdit.setText(QString::number(box.height()));
    // With a memo 300 wide, a box of 301 shows the bar and one of 300 does not.
    memo.setHorizontalScrollBarPolicy(box.width() > memo.width() ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace stelvane
