/*
 * Checks the conversions between Windows-1252 bytes, UTF-8 and QString against fixed tables. Plain
 * text conversion loses what the code page lacks, the exact form returns no value instead, and the
 * markup form writes a numeric reference that can be read back. Text files of unknown encoding are
 * decoded by testing their bytes.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace stelvane;

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Zero is left out. The range takes in 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which Windows-1252
    // assigns no character, so these must survive too.
    for (int b = 1; b < 256; ++b) all.push_back(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(CodePage, MapsTheWindowsOnlyCharacters) {
    struct Case { std::string bytes; const char* utf8; } cases[] = {
        {"\x80", "\u20AC"}, {"\x9C", "\u0153"}, {"\x92", "\u2019"}, {"\xE9t\xE9", "\u00E9t\u00E9"}, {"\xFF", "\u00FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    // One mark stands for a whole character, not for each of its three or four UTF-8 bytes.
    EXPECT_EQ(utf8ToCp1252("a\u4E2Db"), "a?b");
    EXPECT_EQ(utf8ToCp1252("x\U0001F600y"), "x?y");
    // Names are never replaced: the exact form has nothing for them.
    for (const char* utf8 : {"a\u4E2Db", "x\U0001F600y", "bad \xFF byte"})
        EXPECT_FALSE(utf8ToCp1252Exactly(utf8).has_value()) << utf8;
    EXPECT_EQ(utf8ToCp1252Exactly("\u00E9t\u00E9 \u20AC"), "\xE9t\xE9 \x80");
}

TEST(CodePage, ATextFileIsUtf8WhenItsBytesAreElseWindows1252) {
    struct Case { std::string bytes; const char* shown; } cases[] = {
        {"p\xEA" "chaient", "p\u00EAchaient"},          // Windows-1252
        {"p\xC3\xAA" "chaient", "p\u00EAchaient"},      // UTF-8
        {"\xEF\xBB\xBF" "\xC3\xA9t\xC3\xA9", "\u00E9t\u00E9"}, // UTF-8 with its mark
        {"\xC3\x28", "\u00C3("},                        // a cut sequence: not UTF-8
        {"\xE2\x82", "\u00E2\u201A"},                   // ends inside a character
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
    // The arrow U+2192 is 8594 in decimal and has no byte, so it becomes a reference; the euro
    // sign has byte 0x80.
    EXPECT_EQ(textFileAsCp1252Markup("\xC3\xA0 \xE2\x86\x92 \xE2\x82\xAC"), std::string("\xE0 &#8594; \x80"));
    EXPECT_EQ(textFileAsCp1252Markup("\xE0 \x92"), std::string("\xE0 \x92"));
    EXPECT_EQ(toCp1252Markup(QString::fromUtf8("x\U0001F600y")), "x&#128512;y");
}

TEST(CodePage, MarkupReadsBackOnlyTheReferencesItWrites) {
    struct Case { const char* bytes; const char* shown; } cases[] = {
        {"a &#8594; b", "a \u2192 b"}, {"&#128512;", "\U0001F600"},
        {"&#233; &#8364;", "&#233; &#8364;"},        // the code page holds them: as typed
        {"&#8594 &#; &#55357; &#99999999;", "&#8594 &#; &#55357; &#99999999;"}, // no character
        {"\xE9 &amp;", "\u00E9 &amp;"},
    };
    // 55357 is 0xD83D, half of a surrogate pair, and 99999999 lies beyond U+10FFFF, so both stay
    // as typed text.
    for (const auto& c : cases) {
        EXPECT_EQ(fromCp1252Markup(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
        EXPECT_EQ(toCp1252Markup(fromCp1252Markup(c.bytes)), c.bytes) << c.bytes;
    }
}
