// The interface language: its name, its texts as the language file holds them, and the
// texts of every shipped language (a stored choice is recognised in any of them,
// workspace/document/storedchoice).
#pragma once

#include <string>
#include <vector>

#include "workspace/services/texts.h"

namespace stelvane {

// A list of text lines, as the settings and language files keep them.
using TextList = std::vector<std::string>;

struct InterfaceLanguage {
    std::string Name = "FRENCH";
    TextList Texts;
    std::vector<TextList> ShippedTexts;

    // An interface text: the part of its line of the language file after the first
    // comma, Windows-1252 (fromCp1252 where a control shows it); empty for a line the file
    // lacks. Every read of an interface text goes through here.
    std::string text(Text t) const;
};

} // namespace stelvane
