// The last-resort handler of the application: an error that escapes an event handler
// (a menu command, a paint, a media end notification, a timer) is shown to the user and
// the program goes on running.
#pragma once

#include <functional>

namespace stelvane {

class Prompts;
class Workspace;

// Runs one event's delivery; an exception out of it is written to the error output,
// shown through `prompts` (when given) and counts as an event not handled. Once the
// workspace is known the message is its interface text in the program's message box;
// before, the toolkit's plain box shows the error's own message.
bool DeliverGuarded(const std::function<bool()>& deliver, Prompts* prompts,
                    const Workspace* ws = nullptr);

} // namespace stelvane
