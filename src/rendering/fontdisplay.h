// The shared font of the element dialogs (the workspace's CurrentFont) shown in their
// controls and font labels, and set from an element's font fields.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QFont;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QTextEdit;

namespace stelvane {

struct InterfaceLanguage;
class Workspace;

// The three labels show CurrentFont's name, size and style name (texts 130 to 140).
void ShowFontLabels(const Workspace& ws, QLabel& fontLabel, QLabel& sizeLabel, QLabel& styleLabel);
// The memo takes CurrentFont and the text colour, on silver when that colour is white,
// else on white; then the labels.
void ShowFontInMemo(const Workspace& ws, QPlainTextEdit& memo, QLabel& fontLabel, QLabel& sizeLabel,
                    std::int32_t textColour, QLabel& styleLabel);

// The control shows the font of the name, the size (a whole number of points;
// ConversionError else) and the style of the style name, in the two colours. CurrentFont
// stays as it was: the editor and the storyboard draw elements this way, and the font
// last chosen in a dialog must survive them.
void ApplyFontToCombo(const InterfaceLanguage& language, QComboBox& combo, const std::string& fontName,
                      const std::string& sizeText, std::int32_t backgroundColour,
                      std::int32_t textColour, const std::string& styleName);
void ApplyFontToRichEdit(const InterfaceLanguage& language, QTextEdit& richEdit, const std::string& fontName,
                         const std::string& sizeText, std::int32_t backgroundColour,
                         std::int32_t textColour, const std::string& styleName);

// The text dialog's box for its memo's lines in the text's font (TextElementExtent): the width
// and height edits are disabled and receive the two numbers; the shadow texts, and the
// spacing edit's text when not empty, must be whole numbers (ConversionError else); the
// memo shows its horizontal scroll bar only when the width exceeds its own.
void FitTextExtent(const QFont& font, QPlainTextEdit& memo, const std::string& horizontalShadow,
                   const std::string& verticalShadow, const QLineEdit& spacingEdit,
                   QLineEdit& heightEdit, QLineEdit& widthEdit);

} // namespace stelvane
