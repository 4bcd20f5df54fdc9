/*
 * Pins down two text formats by tables of input and expected output. Lists of lines are written as
 * comma text and read back, and a second table covers input the writer would not produce. The
 * decimal functions swap comma and point.
 */
#include "workspace/document/textformats.h"

#include <gtest/gtest.h>

using namespace stelvane;
using Lines = std::vector<std::string>;

TEST(CommaText, WritesLinesQuotingOnlyWhereNeeded) {
    struct Case { Lines lines; std::string text; } cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a"}, "a"},
        {{"a", "b"}, "a,b"},
        {{"Arial", "Gras", "12"}, "Arial,Gras,12"},
        {{"Times New Roman", "x"}, "\"Times New Roman\",x"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{"tab\there"}, "\"tab\there\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeCommaText(c.lines), c.text);
        if (!c.lines.empty()) {
            EXPECT_EQ(readCommaText(c.text), c.lines) << c.text;
        }
    }
}

TEST(CommaText, ReadsItemsTheWayTheyWereAlwaysRead) {
    struct Case { std::string text; Lines lines; } cases[] = {
        {"   a", {"a"}},
        {"a b", {"a", "b"}},
        {"a , b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"open", {"open"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readCommaText(c.text), c.lines) << c.text;
}

TEST(DecimalTexts, CommaAndPointForms) {
    EXPECT_EQ(CommaDecimalText("1.5.2"), "1,5,2");
    // Reading stops at the first character that does not fit, so "0,25s" gives 0.25 and "-3" gives
    // nothing. Long input is cut after 11 characters.
    struct Case { const char* in; const char* out; } cases[] = {
        {"1,5", "1.5"}, {"1.5", "1.5"}, {"12", "12"}, {"0,25s", "0.25"},
        {"123456789012345", "12345678901"}, {"-3", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PointDecimalText(c.in), c.out) << c.in;
}
