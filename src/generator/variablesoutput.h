// The output of the variables row 62 (and any row above it): the page frame's input box
// placed and styled at the element's step with the chosen fields shown, up to three
// calculations on the page variables var1 to var5, and one conditional jump to a column,
// a page or a page at a column that carries the variables along in the address. All of
// it is timers of the element's column; the element has no box of its own.
// EmitVariablesElement itself is declared with the other outputs (elementoutputs.h).
//
// The author's values reach the script only as numbers checked to be numbers or as
// escaped string literals, and variables only by their checked indexes: no value is
// ever written, or evaluated, as code.
#pragma once

#include <string>

namespace stelvane {

// A value of the program as a script expression: a decimal number written as the
// number it is ("2.5", "007" is 7, "-5", "2,5" is 2.5), anything else (also "5+x" or
// "1e3") a string.
std::string VariableValueScript(const std::string& value);

} // namespace stelvane
