// The program body: application title, single instance, the main window and the event
// loop until it closes.
#pragma once

namespace stelvane {

class Prompts;
class SingleInstance;

int runProgram(int argc, char** argv);

// Takes the program folder's lock for this start: true when it is held. A lock another
// running copy of this computer holds refuses the start (interface text 1012 and the
// lock); one whose holder cannot be checked from here is taken over after a Yes to the
// question naming it (`canAsk` false, without a display: refused). `scripted` stands for
// the program's boxes in tests.
bool TakeProgramLock(SingleInstance& instance, bool canAsk, Prompts* scripted = nullptr);

} // namespace stelvane
