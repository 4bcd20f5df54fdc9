// The one wait of the tests on a condition: the event loop runs meanwhile, so that timers,
// media notifications and the processes a test started (their end, what they wrote) are
// seen as they happen.
#pragma once

#include <functional>

namespace stelvane::testing {

// Runs the event loop until `done` or the timeout; whether `done` came. `done` runs once a
// round: a condition may act (a click) as well as look.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

} // namespace stelvane::testing
