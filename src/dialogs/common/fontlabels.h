// The three font labels of an element dialog (fontLabel, styleLabel, sizeLabel): the shared
// font's name, style name (interface texts 130 to 140) and size, a click on any of them
// opening the font dialog; filled from an element's font fields and composed back into
// them.
#pragma once

#include <functional>

class QLabel;
class QWidget;

namespace stelvane {

struct InterfaceLanguage;

class Workspace;
struct ElementRecord;

struct FontLabels {
    QLabel *font, *style, *size;
};

// The three labels, captioned with texts 619 to 621; a press on one runs `clicked`.
FontLabels MakeFontLabels(const InterfaceLanguage& language, QWidget* parent, std::function<void()> clicked);
// CurrentFont takes the element's font name, size and style; the labels show the fields
// as stored (also a style name this language does not have).
void ShowElementFont(Workspace& ws, const FontLabels& labels, const ElementRecord& record);
// The font dialog on CurrentFont; a confirmed font becomes CurrentFont and the labels
// show it. False when the dialog was cancelled.
bool ChooseLabelFont(Workspace& ws, const FontLabels& labels);
// The record's font fields := the labels; a size that is no whole number raises
// ConversionError with the toolkit's message.
void ComposeFontFields(const FontLabels& labels, ElementRecord& record);

} // namespace stelvane
