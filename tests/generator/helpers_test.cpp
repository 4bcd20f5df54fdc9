// The generator's helpers on the cases that matter: folding and word lists, web-safe
// names with their notice, text lines with a variable, the element box, escaping and
// numbers in scripts, copies into the site and page links.
#include "generatorfixture.h"
#include "workspace/workspace.h"
#include "outputfixture.h"

#include "generator/helpers.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/hostilepaths.h"

#include "workspace/services/notices.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <clocale>
#include <filesystem>
#include <set>

namespace stelvane::testing {
namespace {

using ::testing::ElementsAre;

// Lets the cases be written in UTF-8 while the helpers receive one byte for each accented letter.
std::string cp(const char* utf8) { return utf8ToCp1252(utf8); }

TEST(GeneratorHelpers, PathsAndLanguageValues) {
    EXPECT_EQ(PathToUrl("\\images\\a b.jpg"), "/images/a b.jpg");
    // The result is cut at 250 characters, here from 300.
    EXPECT_EQ(PathToUrl(std::string(300, '\\')).size(), 250u);
    EXPECT_EQ(ValueAfterEquals(cp("Français = fr")), "fr");
    EXPECT_EQ(ValueAfterEquals("sans egal"), "");
    // The value starts after the first "=" and its space. A later "=" goes together with the
    // character that follows it, so "b=xc" leaves "bc". A text without "=" gives an empty value.
    EXPECT_EQ(ValueAfterEquals("a = b=xc"), "bc");
    // The drive letter is dropped and the space is escaped, whereas PathToUrl above leaves a space
    // as it is.
    EXPECT_EQ(LocalFileUrl("C:\\tmp\\a b.jpg"), "file:///tmp/a%20b.jpg");
    // The query between pages is split on "&" and "=".
    EXPECT_EQ(LocalFileUrl("C:\\tmp\\a&b=c+d.jpg"), "file:///tmp/a%26b%3Dc%2Bd.jpg");
    // and the next page drops from each part what could end an attribute.
    EXPECT_EQ(LocalFileUrl("C:\\tmp\\a (1)\\l'ete!@$*;.jpg"), "file:///tmp/a%20%281%29/l%27ete%21%40%24%2A%3B.jpg");
    // The accent arrives as the single byte E9 but is escaped as its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(LocalFileUrl(cp("C:\\tmp\\été.jpg")), "file:///tmp/%C3%A9t%C3%A9.jpg");
}

TEST(GeneratorHelpers, SanitizeFileNameTellsWhenItChangesAName) {
    GeneratorFixture g;
    struct Case {
        std::string name, result;
        bool notice;
    };
    const Case cases[] = {
        {cp("Été 2004.JPG"), "Ete-2004.JPG", true},
        {"photo.jpg", "photo.jpg", false},
        {"mon_image.gif", "monimage.gif", true},
        {cp("À@b;c.png"), "abc.png", true},
        {"line\r\nend.jpg", "lineend.jpg", true},
        {"w:i*l?d<c>a|r\"d.jpg", "wildcard.jpg", true},
        {"dots.jpg...", "dots.jpg", true},
        {"???", "file", true},
    };
    for (const Case& c : cases) {
        // The notice opens inside SanitizeFileName, so its answer has to be waiting before the
        // call.
        if (c.notice)
            g.f.prompts.expect(PromptKind::MessageOk, RenamedFileNotice(g.ws.language, c.name, c.result), mrOk);
        EXPECT_EQ(SanitizeFileName(g.ws, c.name), c.result);
    }
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST(GeneratorHelpers, NormalizeKeywordTextFoldsAndRemovesListedWordsOnce) {
    GeneratorFixture g;
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    // An apostrophe and a colon each become a space, so ": " leaves two in a row.
    EXPECT_EQ(NormalizeKeywordText(c, cp("Visite d'été: l'île")), "Visite d ete  l ile");
    // The list is read once per run: a list written during the run counts from the next.
    g.f.program.writeFile("blacklist.txt", "d\r\nile\r\n");
    // The file now lists "ile", but this context has already used its list, so the word stays.
    EXPECT_EQ(NormalizeKeywordText(c, cp("l'île")), "l ile");
    GenerationContext next(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    // Folding gives "Visite d ete  l ile d d". One "d" and the "ile" go, and the other two "d"
    // stay, since a listed word is removed once. The spaces at both ends are part of the expected
    // result.
    EXPECT_EQ(NormalizeKeywordText(next, cp("Visite d'été: l'île d d")), " Visite ete  l d d   ");
    EXPECT_EQ(RemoveWord("abc", "x"), "abc");
}

TEST(GeneratorHelpers, TextLinesKeepTheAuthorsMarkupAndAVariableLineStillParses) {
    GeneratorFixture g;
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    EmitTextLine(c, "Sans variable", "$var", "\"+var");
    // A line with a variable is written by a script, so it takes three entries of the list where a
    // plain line takes one.
    EmitTextLine(c, "Score: $var2 points $var3", "$var", "\"+var");
    EmitTextLine(c, "Prix en $var\"", "$var", "\"+var"); // names no variable: stays as typed
    // The author's markup and entities are the line's meaning, in the body as in a script.
    EmitTextLine(c, "<b>Caf&eacute;</b> & co", "$var", "\"+var");
    EXPECT_THAT(g.lists.Html.lines(),
                ElementsAre("Sans variable<br>", "<script>", R"(document.write("Score: "+zato_html(var2)+" points $var3"+"<br>");)",
                            "</script>", "Prix en $var\"<br>", "<b>Caf&eacute;</b> & co<br>"));
    // CR and LF become a space each, which leaves two.
    EXPECT_THAT(TextLineHtml("x\r\ny <i>", "$var", "\"+var"), ElementsAre("x  y <i><br>"));

    // Inside the script string, whatever the line holds writes the line itself: the script
    // runs (a closing script tag, quotes and backslashes end nothing) and writes the markup
    // as typed, with the variable as text.
    const std::string hostile = R"(<i>a</i> "c" 'd' \o/ </script> $var4 </script>'\)";
    const std::vector<std::string> lines = TextLineHtml(hostile, "$var", "\"+var");
    // Has to hold before lines[1] is read: the opening tag, the statement and the closing tag.
    ASSERT_EQ(lines.size(), 3u);
    // A browser ends the script at this tag even inside a string. Node would not notice, so the
    // text is checked here.
    EXPECT_EQ(lines[1].find("</script>"), std::string::npos) << lines[1];
    const std::string written = nodeRun("var out = ''; var document = { write: function (t) { out += t; } };\n" +
                                        sharedScriptFunction("zato_html") + "\nvar var4 = '<x>';\n" + lines[1] +
                                        "\nprocess.stdout.write(out);");
    // Only the value of var4 is escaped. The author's own tags come out as typed, followed by the
    // line break.
    EXPECT_EQ(written, R"(<i>a</i> "c" 'd' \o/ </script> &lt;x&gt; </script>'\<br>)");
}

TEST(GeneratorHelpers, ElementBoxOfALongTextHasNoTinyFont) {
    GeneratorFixture g;
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    // Row 61 is the long text's row. Its box gets no font-size, which the text inside would
    // inherit, while the picture's box below starts with font-size:1px.
    EmitElementDivOpen(c, element(61, 1, "\\texts\\t.rtf"), "61", {});
    BoxAttributes clickable;
    clickable.click = " onclick=window.print(); ";
    // Leaves out the declarations of the position variables.
    clickable.positionDeclared = true;
    EmitElementDivOpen(c, element(4, 1, "\\images\\a.jpg"), "4", clickable);
    const auto& html = g.lists.Html.lines();
    // The second box takes four lines instead of eight: the four position variables are not
    // declared again, and its script holds just the write.
    ASSERT_EQ(html.size(), 8u + 4u);
    EXPECT_EQ(html[1], "var gauche61=parseInt(610 * coefl);");
    EXPECT_EQ(html[5], "document.write('<div id=\"o61\" style=\" position: absolute; "
                       "left:'+gauche61+'px; top:'+haut61+"
                       "'px; width:'+largeur61+'px; height:'+hauteur61+'px\">');");
    EXPECT_EQ(html[8], "<script>");
    EXPECT_EQ(
        html[9],
        "document.write('<div id=\"o4\" style=\"font-size:1px; line-height:0;  position: absolute; "
        "left:'+gauche4+'px; top:'+haut4+'px; width:'+largeur4+'px; height:'+hauteur4+'px\">');");
    EXPECT_EQ(html[11], "<div    id=\"4\" style=\"visibility: hidden; cursor:pointer; \"  "
                        "onclick=window.print();  >");
}

TEST(GeneratorHelpers, ScriptTextsAndNumbers) {
    EXPECT_EQ(EscapeScriptText(R"(a'b\c"d)", "'"), R"(a\'b\\c"d)");
    // Only the quote that surrounds the literal is escaped, so the apostrophe stays as it is here.
    // A backslash is doubled in both cases.
    EXPECT_EQ(EscapeScriptText(R"(a'b\c"d)", "\""), R"(a'b\\c\"d)");
    // A closing tag inside a string would end the inline script around it.
    EXPECT_EQ(EscapeScriptText("x</script>y", "'"), "x<\\/script>y");
    // Every hostile value read back from the literal is the value itself, in either quote,
    // and the literal holds nothing that ends the string or the inline script.
    const std::string values[] = {"a\r\nb\nc\rd", R"(it's "quoted")", R"(C:\dossier\n\)", "x</script><script>y",
                                  "</SCRIPT >", "javascript:alert(1)", "\\'\\\"", "fin\\"};
    // Builds one program for each quote. The values come once through EscapeScriptText and once
    // through jsLiteral, and node compares the two lists, printing the first when they differ.
    for (const char* quote : {"'", "\""}) {
        std::string program = "var got = [";
        for (const std::string& v : values) {
            const std::string literal = quote + EscapeScriptText(v, quote) + quote;
            EXPECT_EQ(literal.find_first_of("\r\n"), std::string::npos) << literal;
            EXPECT_EQ(literal.find("</"), std::string::npos) << literal;
            program += literal + ",";
        }
        program += "]; var want = [";
        for (const std::string& v : values) program += jsLiteral(v) + ",";
        program += "]; process.stdout.write(JSON.stringify(got) === JSON.stringify(want) ? 'same' : JSON.stringify(got));";
        EXPECT_EQ(nodeRun(program), "same") << quote;
    }
    EXPECT_EQ(HtmlText("H\xF4tel \"Le Lac\" <b> & co"), "H\xF4tel &quot;Le Lac&quot; &lt;b&gt; &amp; co");
    // Whatever the process locale, scripts get a point.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text the pointer leads to.
    const std::string kept = old ? old : "C";
    // French writes 1,5, which a script would read as two values.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(ScriptNumber(1.5), "1.5");
    EXPECT_EQ(ScriptNumber(2.0), "2");
    EXPECT_EQ(ScriptNumber(0.1), "0.1");
    // The locale belongs to the whole process, so later tests would otherwise run with the French
    // one.
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_EQ(Milliseconds(1.5), 1500);
    // 0.0015 seconds are 1.5 milliseconds, rounded up to 2.
    EXPECT_EQ(Milliseconds(0.0015), 2);
    EXPECT_EQ(ParseWholeNumber(" 12 "), 12);
    EXPECT_THROW(ParseWholeNumber("1x"), ConversionError);
    EXPECT_THROW(ParseWholeNumber(""), ConversionError);
}

// The id of a cell, and the long text box a scroll action names by a column the author
// typed: a column far off the grid still gives its whole number, never a wrapped one.
TEST(GeneratorHelpers, ElementIds) {
    const struct {
        long long column;
        int row;
        long long id;
    } cases[] = {{1, 4, 4}, {2, 1, 62}, {3, kLongTextRow, 183}, {50, kVariablesRow, 3051}, {40000000, kLongTextRow, 2440000000LL}};
    // The id is (column - 1) * 61 + row: column 3, row 61 gives 2 * 61 + 61 = 183. The last case
    // gives 2440000000, more than a signed 32-bit number can hold.
    for (const auto& c : cases) EXPECT_EQ(ElementId(c.column, c.row), c.id) << c.column << " " << c.row;
    ElementRecord r;
    r.Column = 2, r.Row = 1;
    EXPECT_EQ(ElementIdText(r), "62");
}

TEST(GeneratorHelpers, ColoursAsTheToolkitWritesThem) {
    EXPECT_EQ(HtmlColour(*ToolkitColour("clWhite")), "#FFFFFF");
    EXPECT_EQ(HtmlColour(*ToolkitColour("clRed")), "#FF0000");
    // The bytes read blue FF, green 80, red 00, so HTML order gives 0080FF.
    EXPECT_EQ(HtmlColour(*ToolkitColour("$00FF8000")), "#0080FF"); // $00BBGGRR
    // A plain decimal number follows the same order: 255 fills only the lowest byte, which is red.
    EXPECT_EQ(HtmlColour(*ToolkitColour("255")), "#FF0000");
    EXPECT_FALSE(ToolkitColour("$").has_value());
}

TEST(GeneratorHelpers, CopiesIntoTheSiteNeverOverwriteAndFailSilently) {
    GeneratorFixture g;
    PublishSettings site;
    site.PublishImagesFolder = g.makeFolder("Site1\\images");
    site.PublishTextsFolder = g.makeFolder("Site1\\texts");
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.path("Site1"), site);
    g.makeFolder("a");
    g.makeFolder("b");
    // Same name, different contents, so that an overwritten copy can be told from a kept one.
    g.f.program.writeFile("a\\photo.jpg", "first");
    g.f.program.writeFile("b\\photo.jpg", "second");
    const ElementKind picture = ElementKind::Picture;
    EXPECT_EQ(CopyMediaToSite(c, picture, g.f.program.path("a\\photo.jpg")), "images/photo.jpg");
    // The same name from another folder is another file of the site; the first stays.
    EXPECT_EQ(CopyMediaToSite(c, picture, g.f.program.path("b\\photo.jpg")), "images/photo-2.jpg");
    EXPECT_EQ(readWholeFile(site.PublishImagesFolder + "\\photo.jpg"), "first");
    EXPECT_EQ(readWholeFile(site.PublishImagesFolder + "\\photo-2.jpg"), "second");
    // Met again: the copy serves.
    EXPECT_EQ(CopyMediaToSite(c, picture, g.f.program.path("b\\photo.jpg")), "images/photo-2.jpg");
    // A missing source still gets its link, and no prompt is scripted for it.
    EXPECT_EQ(CopyMediaToSite(c, picture, g.f.program.path("missing.jpg")), "images/missing.jpg");
    // The texts folder has names of its own, so this copy needs no number.
    EXPECT_EQ(CopyImageOrTextToSite(c, g.f.program.path("a\\photo.jpg"), true), "texts/photo.jpg");

    // Kind Text is refused with a notice and an empty link, although the file exists.
    g.f.prompts.expect(PromptKind::MessageOk, g.ws.language.text(Text::KindNotCopiedToSite), mrOk);
    EXPECT_EQ(CopyMediaToSite(c, ElementKind::Text, g.f.program.path("a\\photo.jpg")), "");
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST(GeneratorHelpers, SiteCopiesOfHostilePathsStayInTheSiteFolder) {
    namespace fs = std::filesystem;
    GeneratorFixture g;
    g.f.setLangText(951, "T951");
    PublishSettings site;
    site.PublishImagesFolder = g.makeFolder("Site1\\images");
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.path("Site1"), site);
    // Three folders deep, so that a tail can climb and still land inside the program folder.
    createFolders(g.f.program.path("media\\a\\b\\c"));
    g.f.program.writeFile("media\\evil.jpg", "evil");
    // Lists each regular file under the program folder, to be compared before and after a copy.
    auto files = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(g.f.program.nativePath()))
            if (entry.is_regular_file()) found.insert(entry.path().string());
        return found;
    };
    // The final slash keeps a neighbour such as Site10 from counting as inside Site1.
    const std::string siteFolder = g.f.program.nativePath("Site1") + "/";
    for (const HostileTail& t : HostileTails()) {
        const std::string path = g.f.program.path("media\\a\\b\\c") + t.tail;
        const auto before = files();
        // The notice depends on the tail: a refused path is shown in full after text 951, and an
        // accepted name with a space brings the notice for a changed name.
        if (t.kind == HostileTail::Refused)
            g.f.prompts.expect(PromptKind::MessageOk, "T951 " + shownPath(path), mrOk);
        else if (fileNameOf(path).find(' ') != std::string::npos)
            g.f.prompts.expectStartingWith(
                PromptKind::MessageOk, g.ws.language.text(Text::IncorrectFileName) + " " + fileNameOf(path),
                mrOk);
        const std::string mediaUrl = CopyMediaToSite(c, ElementKind::Picture, path);
        EXPECT_TRUE(g.f.prompts.allAnswered()) << t.tail;
        if (t.kind == HostileTail::Refused) {
            EXPECT_EQ(mediaUrl, "") << t.tail;
        }
        if (t.kind == HostileTail::ReachesAFile) {
            EXPECT_EQ(mediaUrl, "images/evil.jpg") << t.tail;
        }
        // A file that was not there before has to start with the site folder's path; rfind from
        // position 0 tests exactly that.
        for (const std::string& file : files())
            if (!before.count(file)) {
                EXPECT_EQ(file.rfind(siteFolder, 0), 0u) << t.tail << ": " << file;
            }
    }
    EXPECT_EQ(readWholeFile(site.PublishImagesFolder + "\\evil.jpg"), "evil");
}

TEST(GeneratorHelpers, PageLinksAndTimerDeclarations) {
    GeneratorFixture g;
    g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
    // Taken before the links are made, to show that looking up a page leaves the table file as it
    // was.
    const std::string table = readWholeFile(g.ws.folders.pageTablePath());
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.f.program.folder());
    EmitPageLink(c, "2");
    // Page 7 is not in the table, so it adds no link.
    EmitPageLink(c, "7");
    // The link's text is the file name without its extension, not the title Contact.
    EXPECT_THAT(c.PageLinkList.lines(), ElementsAre(R"(<a href="contact.html">contact</a><br>)"));
    EXPECT_EQ(readWholeFile(g.ws.folders.pageTablePath()), table);
    EXPECT_THROW(EmitPageLink(c, "deux"), ConversionError);

    g.lists.Script.add("function GoToCOL1(n){");
    DeclareTimerVar(c, "temp4");
    DeclareTimerVar(c, "temp5");
    // Each declaration goes to the top of the script, so the latest stands first, while the calls
    // in DispChgt keep the order in which they were made.
    EXPECT_THAT(g.lists.Script.lines(), ElementsAre("var temp5 = null;", "var temp4 = null;", "function GoToCOL1(n){"));
    EXPECT_THAT(g.lists.DispChgt.lines(), ElementsAre("AnnuleTime(temp4);", "AnnuleTime(temp5);"));
    EXPECT_TRUE(g.lists.Restore.empty());
}

} // namespace
} // namespace stelvane::testing
