// Small operations shared by the page generator and its element outputs: the positioned
// box of an element, path and address forms, text lines with a page variable, language
// values, media copies into the site folder, the search-engine text, web-safe file
// names, timer declarations and the hidden list of links to other pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generationcontext.h"
#include "workspace/document/hoveraction.h"
#include "workspace/document/textformats.h" // ParseWholeNumber

namespace stelvane {

// What an output puts on the boxes of its element.
struct BoxAttributes {
    std::string filter;            // the outer box's filter style
    std::string click;             // " onclick=" and its script
    std::string mouseOver;         // " onmouseover=" and its script
    std::string mouseOut;          // " onmouseout=" and its script
    std::string extraStyle;        // more style of the inner box
    std::string classAttribute;    // the inner box's class or alignment
    bool positionDeclared = false; // the box variables are declared already (by a motion)
    bool byScript = false;         // the inner box written by a double-quoted script string
};

// The script that declares the element's box (unless it is declared already), the outer
// box and the opening of the inner box; the output then writes its content and closes
// both with EmitElementDivClose.
void EmitElementDivOpen(GenerationContext& g, const ElementRecord& r, const std::string& id, const BoxAttributes& box);
// The script lines that declare the box variables gauche<id>, haut<id>, largeur<id> and
// hauteur<id> from the record's box in page pixels.
std::vector<std::string> BoxVariableLines(const ElementRecord& r, const std::string& id);
void AddBoxVariableLines(WorkList& list, const ElementRecord& r, const std::string& id);
// The same variables for the boxes that the shared script moves (characters, animations),
// largeur<id>, hauteur<id>, gauche<id>, haut<id> in that order: scaled but not rounded.
std::vector<std::string> MovingBoxVariableLines(const ElementRecord& r, const std::string& id);
void EmitElementDivClose(GenerationContext& g);

// The path with every '\' turned into '/', cut after 250 characters.
std::string PathToUrl(std::string_view path);
// The real file address of a file of this system, percent-encoded ("file:///tmp/a%20b.jpg").
std::string LocalFileUrl(const std::string& windowsPath);
// The address under which a page reaches the media file `mediaUrl` (a FoundMediaUrl): the
// local file's own address in the preview modes, the relative site address in publication.
std::string MediaAddress(const GenerationContext& g, const std::string& mediaUrl);
// The media file of the record that the lookup found as the page names it: the file
// itself in the preview modes, its site copy's relative address in publication (empty
// when it could not be copied). A metafile picture gets its rendering for current
// browsers beside that (generator/metafilerendering).
std::string FoundMediaUrl(GenerationContext& g, const ElementRecord& r, const std::string& found);
// The address under which the page reaches that file.
std::string FoundMediaAddress(GenerationContext& g, const ElementRecord& r, const std::string& found);
// Tells the user that the lookup found no media file `content` for the record.
void ReportMissingMedia(GenerationContext& g, const ElementRecord& r, const std::string& content);
// An address inside a double-quoted attribute of a tag that document.write writes from a
// string delimited by `quote`.
std::string AddressInWrite(const std::string& url, const std::string& quote);

// The page lines of one author text line: the line as typed (it may hold markup) followed
// by "<br>"; a line holding the marker becomes a script that writes the same line with the
// replacement (a page variable, written as text) in place of the first marker.
std::vector<std::string> TextLineHtml(const std::string& line, const std::string& marker,
                                      const std::string& replacement);
void EmitTextLine(GenerationContext& g, const std::string& line, const std::string& marker,
                  const std::string& replacement);

// The script of a timed media element written by `timedWrite` where Internet Explorer 5.5
// plays it (counted among the media the page waits for, typevideo<id> 0), and by
// `fallbackWrite` in other browsers (typevideo<id> 1); no fallback when that is empty.
std::vector<std::string> TimedMediaScript(const std::string& id, const std::string& timedWrite,
                                          const std::string& fallbackWrite);

// The statements of a mouse-over that scrolls the long text box (row 61) of column
// HoverParam1 while the mouse is over the element: up for ScrollUp, down otherwise.
struct HoverScroll {
    std::string over; // starts the scrolling
    std::string out;  // stops it
};
HoverScroll LongTextHoverScroll(const Element& e);

// The empty table that fills a box of the element <id> (its size from the box variables).
void AddEmptyTableLines(WorkList& list, const std::string& id);

// The part of a language line after "= " ("Français = fr" gives "fr").
std::string ValueAfterEquals(std::string_view text);

// Copy a media file of an element of that kind, or a document, into the site folder of
// its kind (never overwriting, silent on failure); its relative address in the site, empty
// when it has none.
std::string CopyMediaToSite(GenerationContext& g, ElementKind kind, const std::string& path);
std::string CopyImageOrTextToSite(GenerationContext& g, const std::string& path, bool toTexts);

// The text folded to plain letters for search engines, without the words of
// <ProgramFolder>\blacklist.txt (read once per run).
std::string NormalizeKeywordText(GenerationContext& g, std::string_view text);
std::string RemoveWord(const std::string& text, const std::string& word);
// The web-safe form of a file name; tells the user in the plain message box when it changed.
std::string SanitizeFileName(Workspace& ws, std::string_view name);
// The same form, without a word.
std::string WebSafeFileName(std::string_view name);

// Declares a page-script timer at the top of the script and cancels it in DispChgt.
void DeclareTimerVar(GenerationContext& g, const std::string& name);
// The element's appear timer temp<id>, declared, calling the shared script's `function`
// with the element id at the running time of the column.
void QueueAppearTimer(GenerationContext& g, const std::string& id, const std::string& function);
// The same timer running the statement `call`.
void QueueAppearCall(GenerationContext& g, const std::string& id, const std::string& call);
// The appear timer of a box that a motion may have placed: apparanim along path<id> when
// it is `moving`, else apparone.
void QueueMovingAppearTimer(GenerationContext& g, const std::string& id, bool moving);
// Adds a link to the page with that number (a whole number in text) to PageLinkList.
void EmitPageLink(GenerationContext& g, const std::string& page);

// Author text made safe inside a script string delimited by `quote`: backslashes and
// that quote get a backslash before them, line breaks are written as their escapes and
// "</" as "<\\/", so the string's value is the text itself and never ends the script.
// Every value an output puts inside a script string goes through here.
std::string EscapeScriptText(std::string_view text, std::string_view quote);
// Author text placed in HTML text or a double-quoted attribute: & " < > as entities.
std::string HtmlText(std::string_view text);
// A number for a generated script: the shortest text of up to 15 significant digits,
// always with "." as the decimal separator.
std::string ScriptNumber(double value);
// A number kept as text in a record (an arrival point, a picture size) for a generated
// script: the number when the whole text is one, with "." or "," as the separator and
// blanks around it; else 0, so that no other text reaches the script as code.
std::string ScriptNumberOfText(std::string_view text);
// Seconds as whole milliseconds, rounded to the nearest one.
int Milliseconds(double seconds);

// "#RRGGBB" of a colour, upper-case hexadecimal.
std::string HtmlColour(std::int32_t colour);
// A colour as the toolkit's colour-to-text conversion writes it ("clWhite", "$00BBGGRR",
// a decimal value); nothing when the text names no colour.
std::optional<std::int32_t> ToolkitColour(std::string_view text);


} // namespace stelvane
