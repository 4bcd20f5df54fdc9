// The variables element's program: the one text of ";"-ended fields that the variables
// dialog writes into the element's hover-picture field and the page output reads. Both
// read it by the same character positions: eight one-character flags, three calculations
// (target, source, operator, value), the jump flag and its two conditions. The value
// fields are free text and end at the next ";", so a value holding ";" or a program
// longer than the field would shift every field after it: WriteVariablesProgram refuses
// both instead of storing a program that reads back differently.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace stelvane {

// The field that holds the program keeps 249 characters.
constexpr std::size_t kVariablesProgramLimit = 249;

struct VariableCalculation {
    int target = 0; // 0: none, 1 to 5: var1 to var5
    int source = 0; // 0: none (the value alone)
    int op = 0;     // 0 "+", 1 "-", 2 "*", 3 "/"
    std::string value = "1";
    bool operator==(const VariableCalculation&) const = default;
};

struct VariablesProgram {
    bool inputBox = false;        // the input box shown on the page
    std::array<bool, 5> fields{}; // the boxes of var1 to var5
    bool mailButton = false;      // the button that sends the form by e-mail
    bool calculations = false;    // the calculations run
    std::array<VariableCalculation, 3> calculation;
    bool jump = false;
    bool condition1 = true; // variable, relation, variable
    int left1 = 0, relation1 = 0, right1 = 0;
    bool condition2 = false; // variable, relation, value
    int variable2 = 0, relation2 = 0;
    std::string value2 = "1";
    bool operator==(const VariablesProgram&) const = default;
};

// An index field that is not one digit where an index is read: the first such
// character and its position.
struct VariablesProgramFault {
    std::size_t position;
    char found;
};

// Reads the program by its positions. Positions past the text read as "0"; a value
// without its ";" runs to position 249. An index character that is not a digit stops
// the reading there: what was read before stays, the fault says where.
struct VariablesProgramReading {
    VariablesProgram program;
    std::optional<VariablesProgramFault> fault;
};
VariablesProgramReading ReadVariablesProgram(const std::string& text);

// What keeps a program from being stored as it stands.
enum class VariablesProgramRefusal {
    None,
    ValueHoldsSemicolon, // `value` names the value
    TooLong,
};
struct VariablesProgramText {
    std::string text;
    VariablesProgramRefusal refusal = VariablesProgramRefusal::None;
    int value = -1; // 0 to 2: a calculation's value; 3: the second condition's value
};
// A value the page reads as a number: an optional sign, then digits with at most one
// decimal separator anywhere among them ("-5", "2.5", ".5", "1."); a "," counts as the
// point ("2,5" is 2.5). The dialog accepts as a number exactly what the page writes as one.
bool IsVariableNumber(const std::string& value);
// That number as the page's script reads it: "," made ".", a "+" sign left out; none
// when the value is no number.
std::optional<std::string> VariableNumberText(const std::string& value);
// The first calculation that runs with a variable and a value that is not a number (the
// page would join the texts: 0 + "abc" gives "0abc"), when the calculations are on; none
// else. A value alone is assigned as it stands, a text too.
std::optional<int> CalculationValueNotANumber(const VariablesProgram& program);

// The program's text in its field order, each field followed by ";". A value holding
// ";" or a text longer than the field is refused (the text is then not to be stored).
VariablesProgramText WriteVariablesProgram(const VariablesProgram& program);

} // namespace stelvane
