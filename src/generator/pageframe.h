// The frame of every generated page: the head with the page's meta data, its scripts and
// page-wide variables; the body that reads the query handed over from page to page,
// writes the BODY tag, places the stage, warns about unsupported browsers and opens the
// stage table with the hidden background carrier, loading bar and variables form; and
// after the elements the start of the play, the hidden link list and the context menu.
#pragma once

#include "generator/generationcontext.h"
#include "workspace/document/records.h"

namespace stelvane {

struct SettingsLines;

// The two menu classes that begin every page's style sheet.
void WriteMenuStyles(GenerationContext& g);
// The head; keeps the line numbers of the style-sheet link, the page-script line and
// "var totmedia=0;", and sets StatusText.
void WritePageHead(GenerationContext& g, const PageRecord& page);
void WriteBodyFrame(GenerationContext& g);
// After the elements and the timeline's columns.
void WriteBodyEnd(GenerationContext& g);

// The project settings line n, empty when the settings have no such line.
std::string PageSettingsLine(const SettingsLines& settings, int n);
// "#RRGGBB" of the cache colour of settings line 15 (white when it names no colour).
std::string StageCacheColour(const SettingsLines& settings);

} // namespace stelvane
