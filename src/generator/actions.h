// Action scripts: the action of an element (its kind as an interface text with up to two
// parameters) as a piece of JavaScript for one of four places in the page. In publication the actions also list the pages and addresses they lead to in
// the page's hidden link list and copy the documents they open into the site.
#pragma once

#include <optional>
#include <string>

#include "generator/generationcontext.h"

namespace stelvane {

// Where the action's text lands.
enum ActionScriptContext {
    kActionOnClick = 0,           // an onclick attribute of a tag written directly into the page
    kActionStatement = 1,         // a statement run once the element has been shown (or has ended)
    kActionOnClickInWrite = 2,    // an onclick attribute inside document.write(<quote>...<quote>)
    kActionOnClickInDqWrite = 100 // an onclick attribute inside document.write("...")
};

// The element has an action: a kind stored and other than none. A kind stored as a text
// no language knows has one, which writes an empty click attribute and no statement.
bool HasAction(const Element& e);

// The text of the element's action in `context`: for a click (contexts 0, 2, 100)
// " onclick=" followed by the script, for a statement (context 1) the statement itself.
// Author values (addresses, file names, e-mail addresses) are escaped for every layer
// they pass, so the handler always parses and means what the author typed. Kinds that
// need a column and get anything but a whole number write no action.
std::string BuildActionScript(GenerationContext& g, const Element& e, int context);

// The number a parameter of the record's action holds; nothing, after telling the user
// which element's action is left out (its page, column and row), when the text is not a
// whole number: a damaged or hand-edited project still gives every other action and page.
std::optional<int> ActionNumber(const GenerationContext& g, const ElementRecord& r, const std::string& text);

// The mouse-over script that goes to a page at a column, for a handler written in
// `context` (0 or 2); the page's file name escaped for every layer around it.
std::string HoverPageScript(const GenerationContext& g, int context, const std::string& pageFile, int column);

// The statement that goes to the page of that file name at a column, carrying the
// background and the five variables' fields along in the address.
std::string PageJumpStatement(const GenerationContext& g, const std::string& pageFile, const std::string& column);

} // namespace stelvane
