/*
 * Translates between a VariablesProgram and its ";"-separated text, and checks which values count
 * as numbers. Reading goes by position: the flags and indexes take two characters each, while a
 * value has free length, so the end of one value fixes where all later fields start. Writing must
 * therefore emit the fields in exactly the order they are read. Faults and refusals are returned
 * in the result, not thrown.
 */
#include "workspace/document/variablesprogram.h"

namespace stelvane {
namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    // Past the end every position reads as '0', so a short text gives false flags and zero indexes
    // and causes no fault.
    char at(std::size_t p) const { return p < text_.size() ? text_[p] : '0'; }
    bool flag(std::size_t p) const { return at(p) == '1'; }
    // One digit; a fault remembered at the first character that is none.
    int index(std::size_t p) {
        const char c = at(p);
        if (c >= '0' && c <= '9') return c - '0';
        // Only the first fault is kept; later bad characters still read as 0 but do not replace
        // it.
        if (!fault) fault = VariablesProgramFault{p, c};
        return 0;
    }
    // The value from `start` up to its ";" (looked for below position 249), and the
    // position after that ";".
    std::string value(std::size_t start, std::size_t& next) const {
        const std::size_t end = std::min(text_.size(), kVariablesProgramLimit);
        for (std::size_t p = start; p < end; ++p)
            if (text_[p] == ';') {
                next = p + 1;
                return text_.substr(start, p - start);
            }
        // With no ";" found, next lands one past the end, as if a ";" stood there. For a text
        // shorter than the limit all later fields then read as '0'.
        next = end + 1;
        return start < end ? text_.substr(start, end - start) : std::string();
    }
    std::optional<VariablesProgramFault> fault;

private:
    // A reference, not a copy: the text must outlive the Reader.
    const std::string& text_;
};

void writeFlag(std::string& out, bool flag) {
    out += flag ? "1;" : "0;";
}
void writeIndex(std::string& out, int index) {
    out += std::to_string(index) + ";";
}

} // namespace

VariablesProgramReading ReadVariablesProgram(const std::string& text) {
    VariablesProgramReading reading;
    VariablesProgram& p = reading.program;
    Reader r(text);
    p.inputBox = r.flag(0);
    for (std::size_t k = 0; k < 5; ++k)
        p.fields[k] = r.flag(2 + 2 * k);
    p.mailButton = r.flag(12);
    p.calculations = r.flag(14);
    // The eight flags fill positions 0 to 15. The first calculation has its target at 16, source
    // at 18, operator at 20 and value from 22; with the value "1" its ";" is at 23 and the next
    // calculation starts at 24.
    std::size_t at = 16;
    for (VariableCalculation& c : p.calculation) {
        c.target = r.index(at);
        c.source = r.index(at + 2);
        c.op = r.index(at + 4);
        // Checked before the value is read, because its end sets the start of everything after it.
        // On this return the later calculations, the jump and both conditions keep their defaults.
        if (r.fault) {
            reading.fault = r.fault;
            return reading;
        }
        // `at` is both input and output: the start is computed from the old position, then value()
        // moves it to the field after the ";".
        c.value = r.value(at + 6, at);
    }
    p.jump = r.flag(at);
    p.condition1 = r.flag(at + 2);
    p.left1 = r.index(at + 4);
    p.relation1 = r.index(at + 6);
    p.right1 = r.index(at + 8);
    p.condition2 = r.flag(at + 10);
    p.variable2 = r.index(at + 12);
    p.relation2 = r.index(at + 14);
    // After a fault in the conditions value2 keeps its default "1".
    if (!r.fault) {
        std::size_t next = 0;
        p.value2 = r.value(at + 16, next);
    }
    reading.fault = r.fault;
    return reading;
}

VariablesProgramText WriteVariablesProgram(const VariablesProgram& p) {
    VariablesProgramText result;
    std::string& out = result.text;
    auto value = [&](const std::string& v, int which) {
        // The first value with a ";" is the one reported. The text is still built to its end, so
        // the caller must look at refusal before using it.
        if (v.find(';') != std::string::npos && result.refusal == VariablesProgramRefusal::None) {
            result.refusal = VariablesProgramRefusal::ValueHoldsSemicolon;
            result.value = which;
        }
        out += v + ";";
    };
    writeFlag(out, p.inputBox);
    for (const bool f : p.fields)
        writeFlag(out, f);
    writeFlag(out, p.mailButton);
    writeFlag(out, p.calculations);
    // Each index has to be a single digit, since the reader steps exactly two characters per index
    // field.
    for (int k = 0; k < 3; ++k) {
        const VariableCalculation& c = p.calculation[std::size_t(k)];
        writeIndex(out, c.target);
        writeIndex(out, c.source);
        writeIndex(out, c.op);
        value(c.value, k);
    }
    writeFlag(out, p.jump);
    writeFlag(out, p.condition1);
    writeIndex(out, p.left1);
    writeIndex(out, p.relation1);
    writeIndex(out, p.right1);
    writeFlag(out, p.condition2);
    writeIndex(out, p.variable2);
    writeIndex(out, p.relation2);
    value(p.value2, 3);
    // The size counts every ";". With one-digit indexes the fixed part takes 54 characters, which
    // leaves 195 for the four values together. A semicolon refusal takes precedence over this one.
    if (result.refusal == VariablesProgramRefusal::None && out.size() > kVariablesProgramLimit)
        result.refusal = VariablesProgramRefusal::TooLong;
    return result;
}

bool IsVariableNumber(const std::string& value) {
    return VariableNumberText(value).has_value();
}

// Builds the number while checking it: "+2,5" gives "2.5" and "-.5" stays as it is. A second
// separator, or a sign after the first character, gives none.
std::optional<std::string> VariableNumberText(const std::string& value) {
    std::string number;
    std::size_t digits = 0;
    bool point = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            number += c;
        } else if ((c == '.' || c == ',') && !point) {
            // The decimal rule of the page's numbers: "," is read as ".".
            point = true;
            number += '.';
        } else if ((c == '-' || c == '+') && i == 0) {
            if (c == '-') number += c;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a separator alone, and an empty value, have passed the loop but are no number.
    if (digits == 0) return std::nullopt;
    return number;
}

// The result is the calculation's index from 0, the same numbering as VariablesProgramText::value.
std::optional<int> CalculationValueNotANumber(const VariablesProgram& program) {
    if (!program.calculations) return std::nullopt;
    for (int k = 0; k < int(program.calculation.size()); ++k) {
        const VariableCalculation& c = program.calculation[std::size_t(k)];
        // A target of none ends the calculations, as on the page.
        if (c.target == 0) break;
        // The value alone is assigned as it stands, a text as well as a number; with a
        // variable it is an operand of the arithmetic, which a text would turn into a
        // joining of texts.
        if (c.source != 0 && !IsVariableNumber(c.value)) return k;
    }
    return std::nullopt;
}

} // namespace stelvane
