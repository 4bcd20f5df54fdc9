// The column timeline over records handed to it as the driver does, with a stand-in
// output that sets the element's time as the picture output does.
#include "generatorfixture.h"

#include "generator/timeline.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// Runs hand-made records through the column timeline and searches the resulting page script for
// runs of consecutive lines and for lines that must be absent. pageScript keeps the order the
// timeline needs: reset the page, open, handle and then time each record, close the columns, and
// write the restore code last. Records give times in seconds and the script has milliseconds.
// Element numbers in the expected lines are row + 61 * (column - 1), so row 4 of column 2 is 65.
ElementRecord timed(int row, int column, double duration, double wait = 0.0) {
    ElementRecord r = element(row, column, "\\images\\x.jpg");
    r.Duration = duration;
    r.Wait = wait;
    return r;
}

// The page script the timeline makes of these records. An output's end action is taken
// from ActionParam1 so that a case can give one.
std::vector<std::string> pageScript(GeneratorFixture& g, const std::vector<ElementRecord>& records) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    c.resetPage();
    OpenTimeline(c);
    for (const ElementRecord& r : records) {
        // The element is placed in its column before its time is counted, so that a first element
        // in a new column does not lengthen the wait that leads to it.
        HandleTimelineElement(c, Element::made(c.ws.language, r));
        EndElementTiming(c, r, WithPause(ShownFor(r.Duration, r.ActionParam1), r.Wait));
    }
    CloseTimelineColumns(c);
    CloseTimelineRestore(c);
    return c.lists.Script.lines();
}

// True when `lines` holds `expected` as consecutive lines.
bool holdsRun(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // The runs must not be empty: an empty one would be found in any script that has lines, and
    // the failure message reads its first line.
    return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end();
}

std::string dump(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

struct TimelineCase {
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<ElementRecord> records;
    std::vector<std::vector<std::string>> runs; // each must appear as consecutive lines
    std::vector<std::string> absent;            // lines that must not appear
};

// Takes the record by value and returns the changed copy. The change is a plain function pointer,
// so a lambda passed here cannot capture anything.
ElementRecord with(ElementRecord r, void (*change)(ElementRecord&)) {
    change(r);
    return r;
}

// A column's length is its largest duration plus its largest wait, even when they belong to
// different elements: 1.5 s with a wait of 3 and 2 s without one give 2 + 3 = 5000 ms, not 4500,
// in either order. An end action counts only its own element, 1.5 + 2 = 3500 ms. Its text is
// placed between single quotes in the script, so quotes and backslashes in it gain a backslash.
std::vector<TimelineCase> cases() {
    return {
        {"TwoColumnsChainAndEnd",
         {timed(4, 1, 0.0), timed(4, 2, 0.0)},
         {{"var tempc2 = null;", "function GoToCOL1(n){"},
          {R"(tempc2=setTimeout("GoToCOL2(0);", 0);)", "}", "function GoToCOL2(n){", "var seln=n;", "finjouer = false;"},
          {"finjouer = true;", R"(document.body.style.cursor = "";)", "}", "function DispChgt(){", "AnnuleTime(tempc2);", "}"}},
         {}},
        {"FirstElementInColumnThree",
         {timed(4, 3, 1.0)},
         {{"function GoToCOL1(n){", "finjouer = false;", "var seln=n;", "if (seln == 1)", "{", "DispChgt();", "}",
           "finjouer = true;", R"(document.body.style.cursor = "";)", "}", "function GoToCOL3(n){", "finjouer = false;"},
          {"}", "if (nsel >=3)", "{"}},
         {R"(tempc3=setTimeout("GoToCOL3(0);", 1000);)", "var tempc3 = null;"}},
        {"LargestDurationPlusLargestWait",
         {timed(4, 1, 1.5, 3.0), timed(5, 1, 2.0), timed(4, 2, 0.0)},
         {{R"(tempc2=setTimeout("GoToCOL2(0);", 5000);)"}},
         {}},
        {"LargestDurationPlusLargestWaitOtherOrder",
         {timed(4, 1, 2.0), timed(5, 1, 1.5, 3.0), timed(4, 2, 0.0)},
         {{R"(tempc2=setTimeout("GoToCOL2(0);", 5000);)"}},
         {}},
        {"ZeroWaitNeverLowersALargerOne",
         {timed(4, 1, 1.0, 3.0), timed(5, 1, 1.0, 0.0), timed(4, 2, 0.0)},
         {{R"(tempc2=setTimeout("GoToCOL2(0);", 4000);)"}},
         {}},
        {"FractionOfASecondIsKept",
         {timed(4, 1, 1.25), timed(4, 2, 0.0)},
         {{R"(tempc2=setTimeout("GoToCOL2(0);", 1250);)"}},
         {}},
        {"AutoHideText",
         {with(timed(30, 2, 0.0), [](ElementRecord& r) { r.AutoHide = "oui"; })},
         {{"function DispChgt(){", "AnnuleTime(tempc2);", "disparvite(91);", "disparvite(91000);", "}"}},
         {}},
        {"VideoStopsOnChangeWhateverItsAutoHide",
         {with(timed(2, 1, 0.0, 1.0), [](ElementRecord& r) { r.AutoHide = "non"; })},
         {{"function DispChgt(){", "disparvite(2);", "}"}},
         {"disparvite(2000);"}},
        {"SoundStopsOnChange",
         {timed(1, 1, 0.0, 1.0)},
         {{"function DispChgt(){", "disparvideo(1);", "}"}},
         {}},
        {"SoundMarkerHasNothingToStopOnChange",
         {with(timed(1, 1, 0.0, 1.0), [](ElementRecord& r) { r.Content = "Arret du son"; })},
         {},
         {"disparvideo(1);"}},
        {"BackgroundElementShownAgainOnRestore",
         {with(timed(4, 1, 0.0), [](ElementRecord& r) { r.InBackground = "oui"; }), timed(3, 2, 0.0)},
         {{"if (nsel >= 1)", "{", "apparvite(4);", "}", "if (nsel >=2)", "{", "apparvite(64);", "}", "}"}},
         {}},
        {"BackgroundMarkerIsNotShownAgain",
         {with(timed(3, 1, 0.0), [](ElementRecord& r) { r.Content = "Disparition"; })},
         {{"if (nsel >= 1)", "{", "}", "}"}},
         {"apparvite(3);"}},
        {"EndActionTimerAfterTheElementAndItsWait",
         {with(timed(4, 2, 1.5, 2.0), [](ElementRecord& r) { r.ActionParam1 = R"(window.open("l'été\x.htm"); )"; })},
         {{"var tempactdir65 = null;", "var tempc2 = null;"},
          {"tempactdir65 = setTimeout('finjouer = true;',3500);",
           R"(tempactdir65 = setTimeout('window.open("l\'été\\x.htm"); ',3500);)"},
          {"function DispChgt(){", "AnnuleTime(tempc2);", "AnnuleTime(tempactdir65);", "}"}},
         {}},
    };
}

// GoogleTest finds this by the type's namespace and prints the name; otherwise it would print the
// raw bytes of the case.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timeline, PageScriptHoldsTheExpectedLines) {
    GeneratorFixture g;
    const TimelineCase& c = GetParam();
    const auto script = pageScript(g, c.records);
    // Not fatal, so one run of the test lists each missing run together with the whole script.
    for (const auto& run : c.runs) EXPECT_TRUE(holdsRun(script, run)) << "missing run starting " << run.front() << "\n" << dump(script);
    for (const auto& line : c.absent)
        EXPECT_EQ(std::find(script.begin(), script.end(), line), script.end()) << line << "\n" << dump(script);
}

INSTANTIATE_TEST_SUITE_P(Cases, Timeline, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

} // namespace
} // namespace stelvane::testing
