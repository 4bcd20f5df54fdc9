// The program body: application title, single instance, the main window and the event
// loop until it closes.
#pragma once

namespace stelvane {

int runProgram(int argc, char** argv);

} // namespace stelvane
