// The long text output: a text or rich text document written as lines into its scrolled
// box, an HTML file shown in a frame or inserted as code, a web address in a frame, the
// scroll arrows and their pictures; and a published page with each family in headless
// Chromium, loading without a script error and showing the document's text.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "generator/longtextoutput.h"
#include "outputfixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/scriptedprompts.h"
#include "workspace/document/elementchoices.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/socket.h>
#include <unistd.h>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// $var2 must become a script variable in the page. After \b0 the first space ends the control word
// and the second is text, which gives "Second paragraphe" with one space.
const char* kRichText = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\pard Premier $var2 "
                        "paragraphe\\par\\b Second\\b0  paragraphe\\par}";

// Holds a one-page project and a site folder. Tests store a document with mediaFile, describe it
// with longText, write it with output, and look at the result through html or holds.
struct LongTextOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    LongTextOutputTest() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}}});
        site = g.makeFolder("Site1");
        // The same four folders that publish hands to the generator as its targets.
        for (const char* folder : {"\\images", "\\texts", "\\sounds", "\\videos"})
            createFolders(site + folder);
        // The arrows' pictures as the program folder ships them.
        createFolders(g.ws.folders.ProgramFolder + "\\boutons");
        for (const char* arrow : {"up.gif", "down.gif"})
            writeWholeFile(g.ws.folders.ProgramFolder + "\\boutons\\" + arrow,
                           readWholeFile(toWindowsPath(resourcesFolder() + "/boutons/" + arrow)));
    }
    // The stored path starts with a backslash and is appended directly to the media root.
    // Everything before its last backslash is created as the folder.
    void mediaFile(const std::string& stored, const std::string& bytes) {
        const std::string file = g.mediaRoot + stored;
        createFolders(file.substr(0, file.rfind('\\')));
        writeWholeFile(file, bytes);
    }
    // Element 61, whose id in the page is its number times its column, so column 2 gives 122.
    // HoverAction 1 asks for the scroll arrows, and AppearMode carries the text alignment.
    ElementRecord longText(const std::string& content, int column = 1) {
        ElementRecord r = element(61, column, content);
        r.Left = 10, r.Top = 20, r.Width = 300, r.Height = 100;
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.Duration = 1.5;
        r.AppearMode = TextAlignmentText(g.ws.language, TextAlignment::Centred);
        r.Colour1 = rgb(0, 128, 0);
        r.FontName = "Verdana", r.FontStyle = FontStyleText(g.ws.language, FontStyle::Italic), r.FontSize = 10;
        r.HoverAction = 1;
        return r;
    }
    PublishSettings publish() {
        return {false, site + "\\sounds", site + "\\videos", site + "\\images", site + "\\texts"};
    }
    // Each call gets a new context, but the output lists belong to the fixture and keep growing
    // until a test clears them. Only publishing passes the site's folders.
    void output(const ElementRecord& r, GenerationMode mode) {
        GenerationContext c(g.ws, g.lists, mode, site,
                            mode == GenerationMode::Publish ? publish() : PublishSettings{});
        c.RunningMs = 800;
        Timed(c, r, EmitLongTextElement(c, elementOf(c, r)));
    }
    // A reference to the live list: clearing the list empties it too, so a test that compares
    // several pages has to copy it.
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }
    // Looks for a piece inside a line, where Contains on html needs the whole line to match.
    bool holds(const std::string& piece) {
        for (const std::string& line : html())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LongTextOutputTest, ATextFileIsWrittenAsLinesInItsScrolledBoxWithArrowsFromTheSite) {
    mediaFile("\\textes\\a.txt", "Bonjour <b>\r\nScore $var1 points\r\n");
    output(longText("\\textes\\a.txt"), GenerationMode::Publish);
    // A second element on the same site uses the same arrow pictures, and the images folder must
    // still hold just two files afterwards.
    output(longText("\\textes\\a.txt", 2), GenerationMode::Publish);
    // Colour1 (0, 128, 0) becomes #008000. Verdana appears twice because the chosen font is put
    // before a fixed list that already has it.
    EXPECT_EQ(g.lists.Css.lines().front(),
              ".text61 { color: #008000; font-size: 10pt; font-family: Verdana, Tahoma, Verdana, "
              "Helvetica; font-weight: normal; font-style: italic; text-decoration: ; "
              "text-align: center; }");
    EXPECT_THAT(html(), Contains("<div  class=text61  id=\"61\" style=\"visibility: hidden; \" >"));
    // The file's lines are markup, as a text element's lines are.
    EXPECT_THAT(html(), Contains("Bonjour <b><br>"));
    // A line with a variable is written by script: the text before $var1, its value through
    // zato_html, then the text after it. Lines without one go into the page directly.
    EXPECT_THAT(html(), Contains(R"(document.write("Score "+zato_html(var1)+" points"+"<br>");)"));
    const std::vector<std::string> box = ScrollBoxOpening("61", "'");
    // The opening lines must stand together and in order, which separate Contains checks would not
    // prove.
    EXPECT_NE(std::search(html().begin(), html().end(), box.begin(), box.end()), html().end());
    EXPECT_TRUE(holds("moveup('61');"));
    EXPECT_TRUE(holds("src=\"images/zato-up.gif\""));
    EXPECT_TRUE(holds("src=\"images/zato-down.gif\""));
    EXPECT_EQ(g.filesIn(site + "\\images"),
              (std::vector<std::string>{"zato-down.gif", "zato-up.gif"}));
    EXPECT_THAT(g.lists.ColumnQueue.lines(),
                Contains("temp61 = setTimeout(\"apparone(61);\",800);"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// A text file from a Linux editor is UTF-8, one from the old system Windows-1252: the
// page gets the same letters from both; a UTF-8 character the page's code page cannot
// hold becomes a character reference. An inserted HTML file is read the same way.
TEST_F(LongTextOutputTest, AUtf8AndAWindows1252TextGiveTheSamePageText) {
    // 0x80 is the euro sign in Windows-1252, a byte that differs from its Unicode number. The
    // literal is split because the c of "chaient" would be read as part of the escape.
    const std::string cp1252 = "Il \xE9tait une fois\r\nils p\xEA" "chaient \x80\r\n";
    const std::string utf8 = cp1252ToUtf8(cp1252);
    struct Case {
        const char* file;
        std::string bytes;
    } cases[] = {{"\\textes\\w.txt", cp1252}, {"\\textes\\u.txt", utf8},
                 {"\\textes\\bom.txt", "\xEF\xBB\xBF" + utf8}};
    std::vector<std::vector<std::string>> pages;
    for (const Case& c : cases) {
        // The three files use the same element number, so with the list emptied each time their
        // pages can be compared line for line.
        g.lists.Html.clear();
        mediaFile(c.file, c.bytes);
        output(longText(c.file), GenerationMode::Preview);
        pages.push_back(html());
    }
    EXPECT_THAT(pages[0], Contains("Il \xE9tait une fois<br>"));
    EXPECT_THAT(pages[0], Contains("ils p\xEA" "chaient \x80<br>"));
    EXPECT_EQ(pages[1], pages[0]);
    EXPECT_EQ(pages[2], pages[0]);

    g.lists.Html.clear();
    // The accented letter fits the page's code page and becomes the single byte E0. The arrow
    // U+2192 does not, so it is written by its decimal number, 8594.
    mediaFile("\\textes\\arrow.txt", "Retour \xC3\xA0 l'accueil \xE2\x86\x92\n");
    output(longText("\\textes\\arrow.txt"), GenerationMode::Preview);
    EXPECT_THAT(html(), Contains("Retour \xE0 l'accueil &#8594;<br>"));

    g.lists.Html.clear();
    mediaFile("\\textes\\p.html", "<p>\xC3\xA9t\xC3\xA9</p>\n");
    ElementRecord inserted = longText("\\textes\\p.html");
    // Extra1 set to 1 inserts the file's code; left unset, the same kind of file is shown in a
    // frame.
    inserted.Extra1 = 1;
    output(inserted, GenerationMode::Preview);
    EXPECT_THAT(html(), Contains("<p>\xE9t\xE9</p>"));
}

TEST_F(LongTextOutputTest, ARichTextFileGivesItsParagraphsAndOtherFilesAnEmptyBox) {
    mediaFile("\\textes\\b.rtf", kRichText);
    mediaFile("\\textes\\c.doc", "ignored words");
    output(longText("\\textes\\b.rtf"), GenerationMode::Preview);
    // Variables in rich text take the same path as those in plain text.
    EXPECT_THAT(html(), Contains(R"(document.write("Premier "+zato_html(var2)+" paragraphe"+"<br>");)"));
    // The bold of the source is not carried over, only its words.
    EXPECT_THAT(html(), Contains("Second paragraphe<br>"));
    EXPECT_FALSE(holds("rtf1"));
    // In preview the arrows are the program folder's pictures, by their real address.
    EXPECT_TRUE(holds("src=\"" + LocalFileUrl(g.ws.folders.ProgramFolder + "\\boutons\\up.gif") + "\""));
    // A raw Windows path must not appear beside the file address.
    EXPECT_FALSE(holds("\\boutons"));

    // One file exists but is of a kind that is not read, the other does not exist. Both must give
    // the same empty box.
    for (const char* other : {"\\textes\\c.doc", "\\textes\\missing.txt"}) {
        SCOPED_TRACE(other);
        g.lists.clearAll();
        ElementRecord r = longText(other);
        // Without this the arrows would be written and the moveup check below would fail.
        r.HoverAction = 0;
        output(r, GenerationMode::Preview);
        const auto span = std::find(html().begin(), html().end(), "</span>");
        // The next check reads the line before this one, so the end tag must have been found.
        ASSERT_NE(span, html().end());
        EXPECT_EQ(*(span - 1), "</script>") << "no line between the span and its end";
        EXPECT_FALSE(holds("ignored"));
        EXPECT_FALSE(holds("moveup"));
    }
    EXPECT_TRUE(g.f.prompts.allAnswered()) << "a missing text file shows no message";
}

TEST_F(LongTextOutputTest, AnHtmlFileIsFramedByItsAddressOrInsertedAsCode) {
    // The space and brackets in the name are kept in preview, but publishing has to rename the
    // file: "doc (1).html" becomes "doc-1.html".
    mediaFile("\\pages\\doc (1).html", "<p>Un paragraphe</p>\r\n<p>Deux</p>\r\n");
    ElementRecord framed = longText("\\pages\\doc (1).html");
    output(framed, GenerationMode::Preview);
    const std::string preview = LocalFileUrl(g.mediaRoot + "\\pages\\doc (1).html");
    // The frame's size comes from script variables, so the tag is built in a document.write call.
    EXPECT_THAT(html(), Contains("document.write('<iframe src=\"" + preview +
                                 "\" width='+largeur61+' height='+hauteur61+'></iframe>');"));
    EXPECT_THAT(html(),
                Contains("<div  align=\"center\"  id=\"61\" style=\"visibility: hidden; \" >"));
    // A framed file brings its own look, so no style rule is written and the box carries the
    // alignment as an attribute.
    EXPECT_TRUE(g.lists.Css.lines().empty());

    g.lists.clearAll();
    // Publishing reports the unsuitable file name once, before the copy under the new name.
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, g.ws.language.text(Text::IncorrectFileName), mrOk);
    output(framed, GenerationMode::Publish);
    EXPECT_TRUE(holds("<iframe src=\"texts/doc-1.html\""));
    EXPECT_TRUE(fileExists(site + "\\texts\\doc-1.html"));

    g.lists.clearAll();
    ElementRecord inserted = framed;
    // The same file is now inserted, so its paragraphs appear in the page itself and the arrows
    // scroll them.
    inserted.Extra1 = 1;
    inserted.AppearMode = TextAlignmentText(g.ws.language, TextAlignment::Justified);
    output(inserted, GenerationMode::Preview);
    EXPECT_THAT(html(), Contains("<p>Un paragraphe</p>"));
    EXPECT_THAT(html(),
                Contains("<div  align=\"justify\"  id=\"61\" style=\"visibility: hidden; \" >"));
    EXPECT_FALSE(holds("iframe"));
    EXPECT_TRUE(holds("movedown('61');"));
}

TEST_F(LongTextOutputTest, AWebAddressIsFramedAsTypedAndAMissingFileGivesAnEmptyFrame) {
    // A web address needs no file, so the three modes must give the same frame.
    for (const GenerationMode mode : {GenerationMode::PreviewByNumber, GenerationMode::Preview, GenerationMode::Publish}) {
        g.lists.clearAll();
        // The scheme is recognised in mixed case and kept as typed. The backslash becomes a slash,
        // & becomes &amp;, and the quotes are escaped because the tag stands inside a
        // single-quoted script string.
        output(longText("hTtP://example.org/a\\b?x=1&y='2'"), mode);
        EXPECT_THAT(
            html(),
            Contains("document.write('<iframe src=\"hTtP://example.org/a/b?x=1&amp;y=\\'2\\'\" "
                     "width='+largeur61+' height='+hauteur61+'></iframe>');"))
            << mode;
    }
    g.lists.clearAll();
    // The message names the missing file, and the page still gets a frame, with an empty address
    // and no size.
    g.f.prompts.expect(PromptKind::MessageOk,
                       g.ws.language.text(Text::DocumentNotFound) + " " + shownPath("\\pages\\none.htm"),
                       mrOk);
    output(longText("\\pages\\none.htm"), GenerationMode::Preview);
    EXPECT_THAT(html(), Contains("<iframe src=\"\"></iframe>"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// A free loopback port for a server the test starts later.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one when the socket is bound.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    // Reads back the port that was picked; the address still held 0 until now.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    // Releases the port so that the server can bind it later.
    close(fd);
    return ntohs(address.sin_port);
}

// A published page with a long text of each family, served over loopback HTTP: it loads
// without a script error, each box shows its document's text, and the arrows scroll.
TEST(PublishedLongTexts, EachFamilyLoadsAndShowsItsDocumentsText) {
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    // Stores the document and returns its path, so the call can stand directly where an element's
    // content is expected.
    auto file = [&](const std::string& stored, const std::string& bytes) {
        createFolders(g.mediaRoot + "\\textes");
        writeWholeFile(g.mediaRoot + stored, bytes);
        return stored;
    };
    createFolders(g.ws.folders.ProgramFolder + "\\boutons");
    for (const char* arrow : {"up.gif", "down.gif"})
        writeWholeFile(g.ws.folders.ProgramFolder + "\\boutons\\" + arrow,
                       readWholeFile(toWindowsPath(resourcesFolder() + "/boutons/" + arrow)));
    // A stored file's markup shows as what it marks, not as tags.
    std::string many = "<b>Titre</b> d&eacute;j&agrave; &lt;lu&gt;\r\n<i>Score</i> $var1 &amp; plus\r\n";
    // Forty lines are far taller than the 60-pixel box, which leaves the down arrow something to
    // scroll.
    for (int k = 1; k <= 40; ++k)
        many += "Ligne " + std::to_string(k) + " $var1\r\n";
    // Chosen before the site is generated because the fifth element's address contains it. The
    // page check receives the same number for its server.
    const int port = freePort();
    auto longText = [&](int column, const std::string& content, int top) {
        ElementRecord r = element(61, column, content);
        r.Left = 10, r.Top = top, r.Width = 400, r.Height = 60;
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.Duration = 0.1;
        r.AppearMode = TextAlignmentText(g.ws.language, TextAlignment::Left);
        r.FontName = "Arial", r.FontStyle = FontStyleText(g.ws.language, FontStyle::Regular), r.FontSize = 10;
        r.HoverAction = 1;
        return r;
    };
    // The five elements are 95 pixels apart and 60 high, so their boxes do not overlap.
    ElementRecord plain = longText(1, file("\\textes\\long.txt", many), 5);
    ElementRecord rich = longText(2, file("\\textes\\doc.rtf", kRichText), 100);
    ElementRecord framed = longText(3,
                                    file("\\textes\\cadre.html", "<html><body><p>Page encadr\xE9"
                                                                 "e</p></body></html>"),
                                    195);
    ElementRecord code =
        longText(4, file("\\textes\\code.htm", "<p>Code <b>ins\xE9r\xE9</b></p>"), 290);
    code.Extra1 = 1;
    // Points to the copy of cadre.html that publishing makes for the third element. This frame
    // depends on that one, and must show the same text.
    ElementRecord address =
        longText(5, "http://127.0.0.1:" + std::to_string(port) + "/texts/cadre.html", 385);
    g.makeProject({{1, "Accueil", "accueil.html", {plain, rich, framed, code, address}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    EXPECT_TRUE(g.f.prompts.allAnswered());
    const std::string html = readWholeFile(site + "\\accueil.html");
    EXPECT_EQ(nodeCheck(numberedScripts(inlineScripts(html))), "");

    const QJsonObject r = runPageCheck("longtext-page.js", toNativePath(site).string(),
                                       {QString::number(port), "accueil.html", "61"});
    // The two checks for empty arrays below would pass on an empty answer.
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["failedRequests"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["finished"].toBool()) << out;
    const QJsonObject boxes = r["boxes"].toObject();
    auto box = [&](const char* id) { return boxes[id].toObject(); };
    auto textOf = [&](const char* id) { return box(id)["text"].toString().toStdString(); };
    // The ids of element 61 in columns 1 to 5, for example 61 x 5 = 305.
    for (const char* id : {"61", "122", "183", "244", "305"})
        EXPECT_TRUE(box(id)["visible"].toBool()) << id << out;
    // The browser must show the entities as characters and the tags as formatting. The variable
    // has its starting value 0, so the first numbered line reads "Ligne 1 0".
    EXPECT_THAT(textOf("61"), HasSubstr("Titre déjà <lu>\nScore 0 & plus\nLigne 1 0")) << out;
    EXPECT_EQ(box("61")["bold"].toString(), "Titre") << out;
    // The last line proves that the whole file was written, including the part below the visible
    // box.
    EXPECT_THAT(textOf("61"), HasSubstr("Ligne 40 0"));
    EXPECT_THAT(textOf("122"), HasSubstr("Premier 0 paragraphe\nSecond paragraphe")) << out;
    // The published frame uses an address relative to the site, not the media folder's path.
    EXPECT_EQ(box("183")["frame"].toString(), "texts/cadre.html");
    EXPECT_THAT(textOf("183"), HasSubstr("Page encadrée")) << out;
    EXPECT_THAT(textOf("244"), HasSubstr("Code inséré")) << out;
    EXPECT_TRUE(box("244")["scrolled"].toBool());
    EXPECT_THAT(textOf("305"), HasSubstr("Page encadrée")) << out;
    // Scrolling down moves the text up inside its box, so its top becomes negative.
    EXPECT_LT(r["scrolledTop"].toInt(), 0) << "the down arrow scrolls the text " << out;
}

} // namespace
} // namespace stelvane::testing
