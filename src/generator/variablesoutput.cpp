/*
 * Turns a variables element into script statements, most of them setTimeout calls queued in its
 * column: they place the page's input form, calculate on the page variables and make the
 * conditional jump. EmitVariablesElement reads the stored program and runs these three steps in
 * that order, all with the same g.RunningMs. The order matters, because a browser fires timers of
 * equal delay in the order they were set: the jump's conditions thus see the calculated values.
 * Indexes read from the program are range-checked before they name a variable or pick an operator.
 */
#include "generator/variablesoutput.h"
#include "workspace/workspace.h"
#include "workspace/document/storedchoice.h"

#include "generator/actions.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/textoutput.h"
#include "generator/timeline.h"
#include "workspace/document/actionkinds.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/variablesprogram.h"
#include "workspace/document/kindfields.h"

#include <charconv>
#include <optional>
#include <vector>

namespace stelvane {
namespace {

// Indexed by a calculation's op, 0 to 3; calculations() checks the range first.
constexpr const char* kOperators[] = {" + ", " - ", " * ", " / "};
constexpr const char* kRelations[] = {" == ", " != ", " > ", " >= ", " < ", " <= "};

bool isVariable(int index) {
    return index >= 1 && index <= 5;
}

std::string variable(int index) {
    return "var" + std::to_string(index);
}

// A variable's value in a calculation or a condition: its number when it holds one (the
// address gives texts, and "10" < "9" as texts), else the text itself; never evaluated
// as code.
std::string operand(int index) {
    // For index 2 this gives (isNaN(var2) ? var2 : Number(var2)). An empty text is not NaN in
    // script, so it counts as 0.
    const std::string v = variable(index);
    return "(isNaN(" + v + ") ? " + v + " : Number(" + v + "))";
}

// A statement as the string of a timer call at `ms`.
std::string timer(const std::string& statement, int ms) {
    // The statement sits inside a double-quoted string, so its own double quotes must be escaped
    // or they would end that string early.
    return "setTimeout(\"" + EscapeScriptText(statement, "\"") + "\"," + std::to_string(ms) + ");";
}

void inputBox(GenerationContext& g, const Element& e, const VariablesProgram& p, const std::string& id, int ms) {
    const ElementRecord& r = e.record();
    const TextLook look = FontLook(r.FontName, e.values().fontStyle, r.FontSize);
    // FontRuleOpening leaves the rule open and the brace added here closes it. The timers below
    // give this class to each field of the form.
    g.lists.Css.add(FontRuleOpening(".text" + id, VariablesFields{r}.textColour(), look) + "  }");
    WorkList& html = g.lists.Html;
    html.add("<script>");
    std::vector<std::string> box = BoxVariableLines(r, id);
    box.pop_back(); // the input box takes its height from its fields
    html.addLines(box);
    html.add("var varemail=\"" + EscapeScriptText(r.Effect, "\"") + "\";");
    html.add("</script>");

    WorkList& queue = g.lists.ColumnQueue;
    const std::string& q = g.ScriptQuote();
    const std::string ovar = "document.getElementById(\"ovar\")";
    queue.add(timer(ovar + ".style.left=gauche" + id + ";", ms));
    queue.add(timer(ovar + ".style.top=haut" + id + ";", ms));
    queue.add(timer(ovar + ".style.width=largeur" + id + ";", ms));
    // The order matters: the first five line up with p.fields by index, and the sixth is the mail
    // button, which has its own flag. The width loop stops at five, so the button keeps its own
    // width.
    const std::string fields[] = {"va1", "va2", "va3", "va4", "va5", "submit"};
    for (const std::string& f : fields)
        queue.add(timer("document.forms.fvar." + f + ".className=\"text" + id + "\";", ms));
    for (int k = 0; k < 5; ++k)
        queue.add(
            timer("document.forms.fvar." + fields[k] + ".style.width=largeur" + id + ";", ms));
    for (int k = 0; k < 6; ++k) {
        const bool shown = k < 5 ? p.fields[std::size_t(k)] : p.mailButton;
        // Hiding is written out as well as showing, since the form's names carry no element id:
        // another variables element on the page may have left a field visible.
        queue.add(timer("document.forms.fvar." + fields[k] + ".style.visibility=" + q +
                            (shown ? "visible" : "hidden") + q + ";",
                        ms));
    }
    const std::string visible = ".style.visibility=" + q + "visible" + q + ";";
    queue.add(timer("document.getElementById(\"var\")" + visible, ms));
    queue.add(timer(ovar + visible, ms));
    queue.add(timer("document.getElementById(\"var\")" + visible, ms));
    queue.add("NumIndex = NumIndex + 1;");
    queue.add(timer(ovar + ".style.zIndex= NumIndex;", ms));
}

void calculations(GenerationContext& g, const VariablesProgram& p, int ms) {
    for (const VariableCalculation& c : p.calculation) {
        // A target of none ends the calculations; a damaged one is left out.
        if (c.target == 0) break;
        // The operator is checked even when there is no source and it goes unused.
        if (!isVariable(c.target) || c.op < 0 || c.op > 3 ||
            (c.source != 0 && !isVariable(c.source)))
            continue;
        // Target 1, source 2, op 0 and value "5" give var1 = (isNaN(var2) ? var2 : Number(var2)) +
        // 5; while source 0 gives the plain assignment var1 = 5;
        std::string statement = variable(c.target) + " = ";
        if (c.source != 0) statement += operand(c.source) + kOperators[c.op];
        statement += VariableValueScript(c.value) + ";";
        g.lists.ColumnQueue.add(timer(statement, ms));
        // Queued after the calculation at the same time, so the form field receives the new value
        // and not the old one.
        g.lists.ColumnQueue.add(timer("document.forms.fvar.va" + std::to_string(c.target) +
                                          ".value = " + variable(c.target) + ";",
                                      ms));
    }
}

// The jump's action, or nothing when its page or column names none.
std::optional<std::string> jumpAction(const GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const ActionChoice& jump = e.values().action;
    const ActionKind kind = jump.kind;
    if (kind == ActionKind::Column) {
        const auto column = ActionNumber(g, r, jump.param1);
        if (!column) return std::nullopt;
        return "GoToCOL" + std::to_string(*column) + "(1); ";
    }
    const bool page = kind == ActionKind::Page;
    const bool pageAtColumn = kind == ActionKind::PageAndColumn;
    if (!page && !pageAtColumn) return std::nullopt;
    const auto number = ActionNumber(g, r, jump.param1);
    if (!number) return std::nullopt;
    const std::string file = g.pageFileName(std::to_string(*number));
    if (file.empty()) return std::nullopt;
    // A plain page jump lands on column 1; only the page-and-column kind reads the second
    // parameter.
    std::string column = "1";
    if (pageAtColumn) {
        const auto c = ActionNumber(g, r, jump.param2);
        if (!c) return std::nullopt;
        column = std::to_string(*c);
    }
    return PageJumpStatement(g, file, column);
}

void jump(GenerationContext& g, const Element& e, const VariablesProgram& p, const std::string& id, int ms) {
    if (!p.jump || e.record().ActionKind.empty()) return;
    const std::optional<std::string> action = jumpAction(g, e);
    if (!action) return;
    // Gives null outside 0 to 5, so that a damaged relation drops the jump.
    auto relation = [](int n) -> const char* { return n >= 0 && n <= 5 ? kRelations[n] : nullptr; };
    std::string statement;
    int opened = 0;
    if (p.condition1) {
        // A damaged condition abandons the whole jump; skipping just the condition would make the
        // jump unconditional.
        if (!isVariable(p.left1) || !isVariable(p.right1) || !relation(p.relation1)) return;
        statement += "if ( " + operand(p.left1) + relation(p.relation1) + operand(p.right1) + " ){";
        ++opened;
    }
    if (p.condition2) {
        if (!isVariable(p.variable2) || !relation(p.relation2)) return;
        statement += "if ( " + operand(p.variable2) + relation(p.relation2) +
                     VariableValueScript(p.value2) + " ){ ";
        ++opened;
    }
    // With both conditions the blocks nest, so both must hold: if ( a == b ){if ( c > 5 ){ action
    // } }
    statement += *action;
    // Each condition closes its own block, so the statement always parses.
    for (int k = 0; k < opened; ++k)
        statement += " }";
    DeclareTimerVar(g, "chcal" + id);
    g.lists.ColumnQueue.add("chcal" + id + " = " + timer(statement + ";", ms));
}

} // namespace

std::string VariableValueScript(const std::string& value) {
    if (const std::optional<std::string> text = VariableNumberText(value)) {
        double number = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
        // Both checks are needed: digits beyond the range of a double report an error, and a parse
        // that stops early would silently lose the rest. Either case falls through to the quoted
        // text.
        if (ec == std::errc() && end == text->data() + text->size()) return ScriptNumber(number);
    }
    return '"' + EscapeScriptText(value, "\"") + '"';
}

ElementTiming EmitVariablesElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const int ms = g.RunningMs;
    const VariablesProgram p = ReadVariablesProgram(VariablesFields{r}.program()).program;
    if (p.inputBox) inputBox(g, e, p, id, ms);
    if (p.calculations) calculations(g, p, ms);
    jump(g, e, p, id, ms);
    return ShownFor(0.0);
}

} // namespace stelvane
