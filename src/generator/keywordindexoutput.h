// The output of the keyword index row 60: a drop-down list of every keyword of the
// project's keyword list, and the page function that sends the viewer to the chosen
// keyword's page and column. The keywords are read from the list file when the page is
// made. EmitKeywordListElement itself is declared with the other outputs
// (elementoutputs.h).
#pragma once

#include "generator/generationcontext.h"
#include "generator/textoutput.h"

#include <optional>
#include <string>
#include <vector>

namespace stelvane {

// One keyword of the list with where it leads.
struct KeywordTarget {
    std::string keyword;
    std::string pageFile; // the generated file name of the target page
    int column = 1;
};

// The live keywords of the list file in file order; nothing when the file is missing or
// holds no record. A keyword whose page is no live page of the project is left out (its
// choice would lead nowhere); a column that is not one of the grid's is column 1.
std::optional<std::vector<KeywordTarget>> ReadKeywordTargets(const GenerationContext& g);

// ".text<id> { ... }" of the list, in the element's text colour and font.
std::string KeywordIndexStyleRule(const std::string& id, std::int32_t colour, const TextLook& look);

// The function mapping the chosen entry to its target and the form with the list on its
// background colour; the entry j counted from 0 is the j-th keyword, so the first entry
// ("-- Choix --") does nothing.
std::vector<std::string> KeywordIndexHtml(const std::string& id,
                                          const std::vector<KeywordTarget>& targets,
                                          const std::string& quote, bool french, std::int32_t background);

} // namespace stelvane
