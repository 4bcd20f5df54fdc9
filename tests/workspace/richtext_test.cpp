/*
 * Checks how ReadRichText turns RTF source into paragraphs of formatted runs. shape() flattens the
 * result into one string, so a table of cases can compare text, paragraph breaks, bold and
 * underline; the second test reads the fields shape() leaves out.
 */
#include "workspace/document/richtext.h"

#include <gtest/gtest.h>

using namespace stelvane;

namespace {

// The paragraphs as "text|text" runs, with * around bold runs and _ around underlined.
std::string shape(const std::vector<RichTextParagraph>& paragraphs) {
    std::string out;
    for (const RichTextParagraph& p : paragraphs) {
        if (!out.empty()) out += " / ";
        for (const RichTextRun& r : p.runs) {
            std::string t = r.text;
            if (r.bold) t = "*" + t + "*";
            if (r.underline) t = "_" + t + "_";
            out += t;
        }
    }
    return out;
}

} // namespace

TEST(RichText, ReadsTheSubsetOfProse) {
    struct Case {
        std::string rtf, expected;
    };
    const Case cases[] = {
        {"{\\rtf1 Hello}", "Hello"},
        {"{\\rtf1 a\\b b\\b0 c\\ul d\\ulnone}", "a*b*c_d_"},
        {"{\\rtf1 one\\par two\\par}", "one / two"},
        {"{\\rtf1 {\\b in group} out}", "*in group* out"},
        {"{\\rtf1 \\'e9t\\'e9 \\{x\\} a\\\\b}", "\xe9t\xe9 {x} a\\b"},
        {"{\\rtf1 \\uc1\\u8364?5 \\u233\\'e9}", "\x80"
                                                "5 \xe9"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss "
         "Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Pad;}"
         "{\\info{\\title T}}\\f0\\cf1 red}",
         "red"},
        {"{\\rtf1 line\\line two\\tab end", "line\ntwo\tend"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(ReadRichText(c.rtf)), c.expected) << c.rtf;
}

TEST(RichText, KeepsFontSizeColourAndAlignment) {
    const auto paragraphs = ReadRichText(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "\\pard\\qc\\f1\\fs40\\cf1\\i centred\\par\\pard\\qr\\plain right}");
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].alignment, RichTextAlignment::Centre);
    const RichTextRun& run = paragraphs[0].runs.at(0);
    EXPECT_EQ(run.fontName, "Courier New");
    // Sizes stay in half points, so 40 means 20 points.
    EXPECT_EQ(run.halfPoints, 40);
    EXPECT_EQ(run.colour, 0xFF0000);
    EXPECT_TRUE(run.italic);
    EXPECT_EQ(paragraphs[1].alignment, RichTextAlignment::Right);
    // \plain has reset the italic set in the first paragraph.
    EXPECT_FALSE(paragraphs[1].runs.at(0).italic);
    EXPECT_TRUE(IsRichText("{\\rtf1}"));
    EXPECT_FALSE(IsRichText("plain"));
}
