// The built program for the tests that start it: its program folder, a copy of that
// folder to run it on, and waiting for what it does.
#pragma once

#include <functional>
#include <QString>

namespace stelvane::testing {

// The build's program folder (bin/), from STELVANE_PROGRAM_DIR; empty when unknown.
QString builtProgramFolder();
// Copies a folder tree, the executable left out (the copy runs the built one).
void copyTree(const QString& from, const QString& to);
// Polls the condition every 50 ms; false when it still fails after the time given.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000);

} // namespace stelvane::testing
