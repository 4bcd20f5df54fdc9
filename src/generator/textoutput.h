// The output of the text rows 30 to 49: a style rule per text, an outer box with the
// transition filter, a hidden inner box holding the lines (page variables put in place of
// their markers), an optional drop shadow written as a second copy of the lines in the
// shadow colour, the mouse-over colour and actions, and the timers that show the text and
// its shadow. EmitTextElement itself is declared with the other outputs (elementoutputs.h).
//
// EmitTextElement resolves what needs the run (effect, actions, page names, interface
// texts) and hands it to the builders below, which only turn values into lines.
#pragma once

#include "generator/generationcontext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stelvane {

// The font and layout items of a text record, as style values.
struct TextLook {
    std::string fontFamily; // ready for the style rule
    int size = 0;           // points
    std::string weight, style, decoration;
    std::string align;
    int spacing = 0;
    int shadowX = 0, shadowY = 0;
    bool hasShadow() const { return shadowX != 0 || shadowY != 0; }
};

// A font as style values: the family ready for a rule, the weight, style and decoration
// of a stored style name (an unknown name leaves them empty), the size in points. The layout items stay at their defaults.
TextLook FontLook(const std::string& name, FontStyle style, int size);

// The style word of an alignment choice: "left", "right", "center", and "justify" for
// justified or an unknown text.
std::string AlignmentWord(TextAlignment alignment);

// Reads the text's font (name, style, size) and layout (alignment, spacing, shadow
// offsets) comma texts, the style and the alignment as the element decoded them; a
// missing item reads as empty, a missing number as 0.
TextLook ReadTextLook(const Element& e);

// The opening of a font rule: "<selector> { color: #RRGGBB; font-size: ...; font-family:
// ...; font-weight: ...; font-style: ...; text-decoration: ...;" (no blank after the last
// ";"); each rule ends it its own way.
std::string FontRuleOpening(const std::string& selector, std::int32_t colour, const TextLook& look);

// ".text<id> { ... }" (or ".text<id>omb" for the shadow) with the colour's RRGGBB.
std::string TextStyleRule(const std::string& selector, std::int32_t colour, const TextLook& look);

// What the resolve step found for one text element.
struct TextBoxPlan {
    std::string id;
    std::string quote;       // the script quote
    std::string filterStyle; // "filter:<effect>;"
    bool positionDeclared = false;
    bool pointer = false;        // an action of either kind or a mouse-over action
    std::string clickAttribute;  // an onclick inside a document.write string, or empty
    std::string hoverPageScript; // mouse-over action 1, escaped for its place
};

// Every page line of the text after the motion script: box variables, the shadow's
// boxes and lines, the main boxes and lines.
std::vector<std::string> TextElementHtml(const Element& e, const TextLook& look, const TextBoxPlan& plan);

} // namespace stelvane
