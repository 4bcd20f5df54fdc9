/*
 * Checks how texts are measured, drawn and loaded, mostly by comparing sets of pixel positions. A
 * text is drawn once as a reference, its pixels are collected by exact colour, and later drawings
 * must equal that set moved by a computed offset, so no glyph shapes are stored here. Drawings in
 * one test share a PictureBox, so the pixels have to be collected before the next drawing. The
 * later tests cover fitted captions, style names, rich text controls, long text files and the size
 * fields of the text dialog.
 */
#include "platform/codepage.h"
#include "workspace/workspace.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/longtext.h"
#include "rendering/textrendering.h"
#include "support/fixtures.h"
#include "workspace/document/textformats.h"
#include "workspace/document/elementchoices.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <set>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Matches the exact colour, so a pixel blended with its surroundings is not found. The set is
// ordered by x first, which makes begin() a leftmost pixel.
Pixels pixelsOf(const QImage& image, std::int32_t colour) {
    Pixels found;
    const QRgb wanted = ToQColor(colour).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted) found.insert({x, y});
    return found;
}

// Nothing is clipped here: if a drawing was cut off at the picture's edge, it no longer equals its
// shifted reference and the test fails.
Pixels shifted(const Pixels& pixels, int dx, int dy) {
    Pixels out;
    for (auto [x, y] : pixels)
        out.insert({x + dx, y + dy});
    return out;
}

constexpr std::int32_t kBlack = rgb(0, 0, 0);
constexpr std::int32_t kRed = rgb(255, 0, 0);

// The picture is 240 wide while most tests draw into a width of 200. Text that runs past its width
// therefore still lands on the picture and can be seen.
struct TextTest : ::testing::Test {
    WorkspaceFixture f;
    PictureBox box;
    TextTest() { box.geometry = QRect(0, 0, 240, 120); }

    // Font and layout travel as comma text. The font is family, style and size; the layout starts
    // with the alignment and ends with the shadow's two offsets.
    const std::string font = writeCommaText({"DejaVu Sans", "", "20"});
    std::string layout(const std::string& alignment, int dx, int dy) {
        return writeCommaText({alignment, "0", std::to_string(dx), std::to_string(dy)});
    }
    QFont drawingFont() { return DrawingFont(ElementFont(f.ws.language, "DejaVu Sans", 20, "")); }
};

} // namespace

// White is taken first, then grey, then green, skipping a candidate that equals either given
// colour. With white and grey both in use the answer is green, in whichever order they come.
TEST(TextKeyColour, DiffersFromBothColours) {
    const std::int32_t white = rgb(255, 255, 255), grey = rgb(128, 128, 128),
                       green = rgb(0, 128, 0);
    EXPECT_EQ(TextKeyColour(kBlack, kRed), white);
    EXPECT_EQ(TextKeyColour(kBlack, white), grey);
    EXPECT_EQ(TextKeyColour(white, grey), green);
    EXPECT_EQ(TextKeyColour(grey, white), green);
}

TEST_F(TextTest, LinesAreAlignedInTheirBox) {
    const std::string line = "Hello";
    const int width = TextLineExtent(drawingFont(), line).width();
    ASSERT_GT(width, 20);
    // Drawing also returns the key colour, white here since neither red nor black is white. With
    // zero offsets no part of the shadow has to be told from the text.
    const auto drawn = [&](const std::string& alignment) {
        EXPECT_EQ(
            RenderTextElement(f.ws, line, font, layout(alignment, 0, 0), 200, box, kRed, kBlack),
            rgb(255, 255, 255));
        return pixelsOf(box.picture, kBlack);
    };
    const Pixels left = drawn(TextAlignmentText(f.ws.language, TextAlignment::Left));
    ASSERT_FALSE(left.empty());
    EXPECT_LT(left.begin()->first, 4); // the glyph's own bearing only
    // If the line is 50 wide, right alignment moves it by 150 and centring by 75. A justified
    // single line is expected where a centred one would be.
    EXPECT_EQ(drawn(TextAlignmentText(f.ws.language, TextAlignment::Right)), shifted(left, 200 - width, 0));
    EXPECT_EQ(drawn(TextAlignmentText(f.ws.language, TextAlignment::Centred)), shifted(left, (200 - width) / 2, 0));
    EXPECT_EQ(drawn(TextAlignmentText(f.ws.language, TextAlignment::Justified)), shifted(left, (200 - width) / 2, 0));
}

TEST_F(TextTest, TheShadowAndTheTextStayInsideTheBoxWhateverTheOffsetsSigns) {
    const std::string left = TextAlignmentText(f.ws.language, TextAlignment::Left);
    RenderTextElement(f.ws, "Ab", font, layout(left, 0, 0), 200, box, kRed, kBlack);
    const Pixels plain = pixelsOf(box.picture, kBlack);
    // A positive offset moves the shadow and a negative one moves the text by the same amount the
    // other way, for each axis on its own. With (3, -2) the shadow goes 3 right and the text 2
    // down, so neither gets a negative position.
    struct Case {
        int dx, dy;
        QPoint shadow, text;
    };
    const Case cases[] = {
        {3, -2, {3, 0}, {0, 2}},
        {3, 2, {3, 2}, {0, 0}},
        {-4, 1, {0, 1}, {4, 0}},
        {-1, -5, {0, 0}, {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        RenderTextElement(f.ws, "Ab", font, layout(left, c.dx, c.dy), 200, box, kRed, kBlack);
        EXPECT_EQ(pixelsOf(box.picture, kBlack), shifted(plain, c.text.x(), c.text.y()));
        // The shadow is the same glyphs, seen where the text does not cover them.
        Pixels shadow = pixelsOf(box.picture, kRed);
        ASSERT_FALSE(shadow.empty());
        // A shadow pixel under the text cannot be red. Moving it back by the text's offset and
        // looking it up in the plain glyphs tells whether the text covers it.
        for (auto p : shifted(plain, c.shadow.x(), c.shadow.y()))
            if (!plain.count({p.first - c.text.x(), p.second - c.text.y()})) {
                EXPECT_TRUE(shadow.count(p));
            }
    }
}

TEST_F(TextTest, AnEmptyLineAdvancesByTheFontSizeInPoints) {
    const std::string left = TextAlignmentText(f.ws.language, TextAlignment::Left);
    RenderTextElement(f.ws, "X", font, layout(left, 0, 0), 200, box, kRed, kBlack);
    const Pixels one = pixelsOf(box.picture, kBlack);
    RenderTextElement(f.ws, writeCommaText({"X", "", "X"}), font, layout(left, 0, 0), 200, box,
                      kRed, kBlack);
    // The second X lies one line height plus 20 below the first: with a line height of 24 it would
    // move down by 44. The 20 is the font size, not the height of a measured line.
    const int step = TextLineExtent(drawingFont(), "X").height() + 20;
    Pixels both = one;
    for (auto p : shifted(one, 0, step))
        both.insert(p);
    EXPECT_EQ(pixelsOf(box.picture, kBlack), both);
}

TEST_F(TextTest, TheMeasuredBoxHoldsTheDrawing) {
    const std::vector<std::string> lines{"Wide line here", "", "ij"};
    for (auto [dx, dy] : std::vector<std::pair<int, int>>{{4, 3}, {-4, -3}, {0, 6}}) {
        SCOPED_TRACE(dx);
        const QSize extent =
            TextElementExtent(ElementFont(f.ws.language, "DejaVu Sans", 20, ""), lines, dx, dy);
        const QFont drawing = drawingFont();
        EXPECT_EQ(extent.width(), TextLineExtent(drawing, lines[0]).width() + std::abs(dx));
        // Two of the three lines have a height of their own and the empty one counts 20. The
        // offsets add their absolute value, since either sign widens the box.
        EXPECT_EQ(extent.height(), 2 * TextLineExtent(drawing, "ij").height() + 20 + std::abs(dy));
        // The picture is 30 pixels larger than the measured size each way. Otherwise a drawing
        // that overflows would be clipped and go unnoticed.
        box.geometry = QRect(0, 0, extent.width() + 30, extent.height() + 30);
        RenderTextElement(f.ws, writeCommaText(lines), font, layout(TextAlignmentText(f.ws.language, TextAlignment::Left), dx, dy),
                          extent.width(), box, kRed, kBlack);
        for (std::int32_t colour : {kBlack, kRed})
            for (auto [x, y] : pixelsOf(box.picture, colour)) {
                EXPECT_LT(x, extent.width());
                EXPECT_LT(y, extent.height());
            }
    }
}

// Covers a font size and a shadow offset that are no numbers; both must throw rather than be taken
// as 0.
TEST_F(TextTest, ANumberThatIsNotOneIsAConversionError) {
    EXPECT_THROW(RenderTextElement(f.ws, "a", writeCommaText({"DejaVu Sans", "", "big"}),
                                   layout("", 0, 0), 10, box, kRed, kBlack),
                 ConversionError);
    EXPECT_THROW(RenderTextElement(f.ws, "a", font, writeCommaText({"", "0", "x", "0"}), 10, box,
                                   kRed, kBlack),
                 ConversionError);
}

TEST_F(TextTest, CaptionsShrinkUntilTheyFitDownToThreePoints) {
    const auto draw = [&](const std::string& caption, QSize size) {
        box.geometry = QRect(QPoint(0, 0), size);
        // The caption is drawn onto an existing picture, so a blank one is needed first. Note that
        // the height is passed before the width.
        box.picture = BlankPicture(box);
        DrawFittedCaption(f.ws, caption, box, size.height(), size.width());
        return std::pair(pixelsOf(box.picture, rgb(128, 0, 0)),
                         pixelsOf(box.picture, rgb(255, 255, 0)));
    };
    const auto height = [](const Pixels& p) {
        // For an empty set this returns a large negative number, which would satisfy an upper
        // limit. That is why the tiny caption is also checked for having pixels.
        int top = 1 << 20, bottom = -1;
        for (auto [x, y] : p)
            top = std::min(top, y), bottom = std::max(bottom, y);
        return bottom - top + 1;
    };
    auto [maroon, yellow] = draw("Video", {400, 200});
    EXPECT_GT(height(maroon), 30); // 48 points: capitals of about 47 pixels
    // This holds for each yellow pixel only because the maroon glyph lies on top: a yellow pixel
    // inside a thick stroke would otherwise have yellow, not maroon, two pixels to its left.
    for (auto p : yellow)
        EXPECT_TRUE(maroon.count({p.first - 2, p.second})); // the glyph, 2 pixels on
    EXPECT_FALSE(yellow.empty());
    auto [tiny, tinyYellow] = draw("A caption far too long for its box", {20, 40});
    EXPECT_FALSE(tiny.empty());
    EXPECT_LE(height(tiny), 5); // 3 points are 4 pixels
}

// With no picture to draw on, the caption function shows language text 30 and returns. The last
// check makes sure the message really appeared.
TEST_F(TextTest, ACaptionWithoutAPictureIsReported) {
    f.setLangText(30, "No memory");
    f.prompts.expect(PromptKind::MessageOk, "No memory", mrOk);
    PictureBox empty;
    DrawFittedCaption(f.ws, "x", empty, 10, 10);
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST_F(TextTest, ReplaceColourChangesOnlyThatColour) {
    box.geometry = QRect(0, 0, 4, 1);
    box.picture = BlankPicture(box);
    box.picture.setPixel(1, 0, qRgb(1, 2, 3));
    // A blank picture is white, so the untouched pixel turns blue while the one set beforehand
    // keeps its colour.
    ReplaceColour(box, rgb(255, 255, 255), rgb(0, 0, 255));
    EXPECT_EQ(box.picture.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(box.picture.pixel(1, 0), qRgb(1, 2, 3));
}

TEST_F(TextTest, StyleNamesGoBothWays) {
    for (int n = 130; n <= 140; ++n) {
        QFont font;
        ApplyFontStyleName(f.ws.language, font, f.ws.language.text(Text(n)));
        EXPECT_EQ(FontStyleName(f.ws.language, font), f.ws.language.text(Text(n))) << n;
    }
    QFont unknown;
    // Bold is set first to show that an unknown name resets the font's style instead of leaving it
    // alone.
    unknown.setBold(true);
    ApplyFontStyleName(f.ws.language, unknown, "no such style");
    EXPECT_FALSE(unknown.bold());
    QFont three;
    three.setBold(true);
    three.setItalic(true);
    three.setUnderline(true);
    // Bold, italic and underline together have no name of their own, so the lookup falls back to
    // the regular style.
    EXPECT_EQ(FontStyleName(f.ws.language, three), FontStyleText(f.ws.language, FontStyle::Regular));
}

TEST_F(TextTest, FontFieldsShowInTheControlAndLeaveTheSharedFont) {
    QTextEdit edit;
    QFont shared("DejaVu Serif");
    shared.setPointSize(9);
    // The shared font differs from the requested one in family and size, so writing the control's
    // font back to it would be noticed.
    f.ws.dialogs.CurrentFont = shared;
    ApplyFontToRichEdit(f.ws.language, edit, "DejaVu Sans", "14", rgb(255, 255, 255), kBlack,
                        FontStyleText(f.ws.language, FontStyle::BoldItalic));
    EXPECT_EQ(edit.document()->defaultFont().family(), "DejaVu Sans");
    EXPECT_EQ(edit.document()->defaultFont().pointSize(), 14);
    EXPECT_TRUE(edit.font().bold() && edit.font().italic());
    EXPECT_EQ(f.ws.dialogs.CurrentFont, shared);
    EXPECT_THROW(ApplyFontToRichEdit(f.ws.language, edit, "DejaVu Sans", "1x", 0, 0, ""), ConversionError);
}

TEST_F(TextTest, LongTextsLoadFoundFilesAndTakeWebAddressesAsLoaded) {
    QTextEdit edit;
    // In RTF, \'e9 is the byte E9 in hexadecimal, an é in the ANSI code page, and \par ends a
    // paragraph. Of the two spaces after \b0 the first closes the control word and the second is
    // text.
    f.program.writeFile(
        "long.rtf",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plain \\b bold\\b0  caf\\'e9\\par Next}");
    ASSERT_TRUE(LoadLongText(f.ws, edit, f.program.path("long.rtf").substr(2)));
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Plain bold café\nNext"));
    f.program.writeFile("long.txt", "caf\xe9");
    ASSERT_TRUE(LoadLongText(f.ws, edit, f.program.path("long.txt").substr(2)));
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("café"));
    // The address counts as loaded, whatever the case of its scheme, but the control is left alone
    // and still shows the text of the previous file.
    EXPECT_TRUE(LoadLongText(f.ws, edit, "hTtP://example.org/a.html"));
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("café"));
    f.prompts.expect(PromptKind::MessageOk,
                     f.ws.language.text(Text::TheTextFile) + " \\none.rtf " + f.ws.language.text(Text::CannotBeFound),
                     mrOk);
    EXPECT_FALSE(LoadLongText(f.ws, edit, "\\none.rtf"));
    EXPECT_TRUE(f.prompts.allAnswered());
}

// The fields must show the extent of the text itself, unaffected by the memo's size of 40 by 100.
// The horizontal scroll bar stays on because the first line is wider than that.
TEST_F(TextTest, TheTextDialogsBoxIsMeasuredInTheTextsFont) {
    const QFont font = ElementFont(f.ws.language, "DejaVu Sans", 20, "");
    QPlainTextEdit memo;
    memo.resize(40, 100);
    memo.setPlainText("First line\nsecond");
    QLineEdit spacing, height, width;
    FitTextExtent(font, memo, "3", "-2", spacing, height, width);
    const QSize box = TextElementExtent(font, {"First line", "second"}, 3, -2);
    EXPECT_EQ(width.text(), QString::number(box.width()));
    EXPECT_EQ(height.text(), QString::number(box.height()));
    EXPECT_FALSE(width.isEnabled());
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The spacing was empty in the first call, which is accepted; a fraction is not, so the field
    // takes whole numbers.
    spacing.setText("1.5");
    EXPECT_THROW(FitTextExtent(font, memo, "3", "-2", spacing, height, width), ConversionError);
}
