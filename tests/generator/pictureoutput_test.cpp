// Picture and background outputs: the lines each kind of element writes, their filters,
// hover changes, actions and timers; and a published page with all of them in headless
// Chromium, its media copied, its click action going to the other page.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "outputfixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <gmock/gmock.h>
#include "workspace/services/notices.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"
#include <gtest/gtest.h>
#include <map>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Hands single records straight to the picture and background outputs, without generating a page.
// The lines of successive outputs pile up in g.lists, so a test that searches all of them calls
// clearAll between cases, while one that looks only at the last box or the last timer need not.
struct OutputTest : ::testing::Test {
    // The language matters to the tests: some expected notices are spelled out in French, such as
    // "Le fichier ... est introuvable."
    GeneratorFixture g{"FRENCH"};
    std::string site;
    PublishSettings publish;

    OutputTest() {
        useShippedLanguage(g);
        // Both pages are empty because the tests build their records themselves. The second is
        // there as a target: a page action whose parameter is "2" must come out as contact.html.
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
        // The images folder is created inside the site, so a published picture is addressed as
        // images/name while the copy is looked for under PublishImagesFolder.
        publish.PublishImagesFolder = g.makeFolder("Site1\\images");
    }
    // The stored path begins with a backslash and is simply appended to the media root. The
    // default bytes are not a real image, so a test that needs a picture to be decoded must pass
    // its own.
    void mediaFile(const std::string& stored, const std::string& bytes = "picture") {
        const std::string file = g.mediaRoot + stored;
        // Everything before the last backslash is the folder, which has to exist before the file
        // is written.
        createFolders(file.substr(0, file.rfind('\\')));
        writeWholeFile(file, bytes);
    }
    // A picture in row 4 of column 1, which is why the expected names end in 4: i4, temp4,
    // photos[4]. Effect and appearance are set to the language's own texts for "none" and
    // "normal", so a test changes only what it is about.
    ElementRecord picture(const std::string& content) {
        ElementRecord r = element(4, 1, content);
        r.Left = 10;
        r.Top = 20;
        r.Width = 100;
        r.Height = 50;
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Normal);
        return r;
    }
    void output(GenerationContext& c, const ElementRecord& r) {
        // Row 3 holds the background, so it goes to the background output and other rows to the
        // picture output. Timed then passes the result on to the column timeline, as it does for a
        // generated page.
        Timed(c, r, r.Row == 3 ? EmitBackgroundElement(c, elementOf(c, r)) : EmitImageElement(c, elementOf(c, r)));
    }
    // These return the live lists, not copies: a reference kept across clearAll or another output
    // sees the changed lines.
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }
    const std::vector<std::string>& queue() { return g.lists.ColumnQueue.lines(); }
};

// One record is changed step by step and written again. No clearing is needed between the steps,
// since lastOuterBoxFilter searches from the end and finds the newest box.
TEST_F(OutputTest, PictureFiltersFromEffectAndAppearance) {
    mediaFile("\\images\\a.jpg");
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = picture("\\images\\a.jpg");
    r.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::WhiteTransparent);
    output(c, r);
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), " filter:progid:DXImageTransform.Microsoft.Chroma(Color=#FFFFFF);");
    // A picture that was found counts as one medium; the test of a missing picture expects the
    // count to stay at 0.
    EXPECT_EQ(c.MediaCount, 1);

    r.Effect = EffectText(g.ws.language, Effect::WipeUp);
    r.Duration = 2;
    r.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Normal);
    output(c, r);
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), "filter:progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=2,) ;");
    // The effect is still set, so the appearance filter comes after it in the same style,
    // separated by a semicolon. Only the tail is compared, as the effect's part was checked just
    // before.
    r.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Negative);
    output(c, r);
    EXPECT_THAT(lastOuterBoxFilter(g.lists.Html), ::testing::EndsWith(" ;progid:DXImageTransform.Microsoft.BasicImage(grayscale=0, xray=0, "
                                                   "mirror=0, invert=1, opacity=1, rotation=0)"));
    // In place of a named mode the record may hold a colour, which goes into the Chroma filter
    // with its digits and their case unchanged.
    r.AppearMode = "#12AB9f";
    output(c, r);
    EXPECT_THAT(lastOuterBoxFilter(g.lists.Html), ::testing::EndsWith(";progid:DXImageTransform.Microsoft.Chroma(Color=#12AB9f);"));
    r.AppearMode = "#12\"><script>"; // not a colour: no filter reaches the style
    output(c, r);
    EXPECT_THAT(lastOuterBoxFilter(g.lists.Html), Not(HasSubstr("script")));
}

// The same file is written for both modes. A preview points at the author's file with its name
// percent-encoded; a published page points at a copy with a simpler name and carries the file name
// as readable text.
TEST_F(OutputTest, PictureTagAddressByModeAndSearchTexts) {
    mediaFile("\\images\\Photo d'ete.jpg");
    {
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        output(c, picture("\\images\\Photo d'ete.jpg"));
        // A copy of the lines, taken once for both checks.
        const auto scripts = html();
        EXPECT_THAT(scripts, Not(Contains(HasSubstr("textstatusin"))));
        EXPECT_THAT(
            scripts,
            Contains(::testing::AllOf(
                HasSubstr("document.write('<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  "
                          "id=i4 onload=\"chargement();\" src=\"file:///"),
                // the address encodes the apostrophe, which the next page would drop
                HasSubstr("Photo%20d%27ete.jpg\" style=\"width:'+largeur4+'px; "
                          "height:'+hauteur4+'px;\" >');"))));
        EXPECT_EQ(queue().back(), "temp4 = setTimeout(\"apparone(4);\",0);");
    }
    // Without this the preview's lines would still be there for the published page's checks to
    // find.
    g.lists.clearAll();
    // The expected notice must be set up before the output runs. The space becomes a hyphen and
    // the apostrophe is dropped, so "Photo d'ete.jpg" is published as "Photo-dete.jpg".
    g.f.prompts.expect(PromptKind::MessageOk, RenamedFileNotice(g.ws.language, "Photo d'ete.jpg", "Photo-dete.jpg"), mrOk);
    publish.OptimWeb = true;
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    output(c, picture("\\images\\Photo d'ete.jpg"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    // The text is the original name without its extension, with the apostrophe turned into a
    // space: inside window.status='...' an apostrophe would end the script text early.
    EXPECT_THAT(html(), Contains("var textstatusin4 = \"window.status='Photo d ete'; return true;\";"));
    EXPECT_THAT(html(), Contains(HasSubstr("alt=\"Photo d ete\" id=i4 onload=\"chargement();\" src=\"images/Photo-dete.jpg\"")));
    EXPECT_TRUE(fileExists(publish.PublishImagesFolder + "\\Photo-dete.jpg"));
}

// After the notice the element is still written, with an empty image in place of the picture, so
// that its boxes are closed and its timer still has something to show.
TEST_F(OutputTest, MissingPictureKeepsItsBoxesAndTimer) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "Le fichier " + shownPath("\\images\\absent.jpg") + " est introuvable.\n    ", mrOk);
    output(c, picture("\\images\\absent.jpg"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), Contains("<img alt=\"\" >"));
    // Counts the lines that are exactly a closing tag, one for each of the two nested boxes. One
    // too few would put the elements that follow inside this one.
    EXPECT_EQ(std::count(html().begin(), html().end(), "</div>"), 2);
    EXPECT_EQ(c.MediaCount, 0);
    EXPECT_EQ(queue().back(), "temp4 = setTimeout(\"apparone(4);\",0);");
}

// A motion effect is not a filter: the filter style is left with nothing but its semicolon, and
// the timer calls apparanim with the element's path instead of apparone.
TEST_F(OutputTest, MotionEffectAppearsAlongItsPath) {
    mediaFile("\\images\\a.jpg");
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = picture("\\images\\a.jpg");
    r.Effect = EffectText(g.ws.language, Effect::CurveFromTopLeft);
    r.Duration = 1;
    output(c, r);
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), " ;");
    EXPECT_EQ(queue().back(), "temp4 = setTimeout(\"apparanim(4,path4);\",0);");
    EXPECT_THAT(html(), Not(Contains(HasSubstr("var gauche4=parseInt("))));   // declared by the motion
    EXPECT_THAT(html(), Contains(HasSubstr("<t:ANIMATEMOTION origin=\"parent\"")));
}

TEST_F(OutputTest, PlainAndGradientBoxes) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    // The content is the language's text for a choice, not a file path, so no picture is looked up
    // for the box itself.
    ElementRecord plain = picture(ContentChoiceText(g.ws.language, ContentChoice::PlainColour));
    plain.Colour1 = rgb(255, 128, 0);
    // Set on purpose although the box has no picture: there is no source to go back to, so photos2
    // must not appear, while the hover picture still gets its address in photos[4].
    plain.RestoreOnExit = 1;
    plain.HoverPicture = "\\images\\over.jpg";
    mediaFile("\\images\\over.jpg");
    output(c, plain);
    EXPECT_THAT(html(), Contains(HasSubstr(" style=\"visibility: hidden; cursor:pointer; background-color:#FF8000;\" ")));
    EXPECT_THAT(html(), Contains("document.write(\"<table cellpadding=0 cellspacing=0 width=\"+largeur4+\" height=\"+hauteur4+\">\");"));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("photos2"))));
    EXPECT_THAT(html(), Contains(HasSubstr("photos[4]= \"file:///")));
    EXPECT_EQ(queue().back(), "temp4 = setTimeout(\"apparone(4);\",0);");

    g.lists.clearAll();
    ElementRecord gradient = picture(ContentChoiceText(g.ws.language, ContentChoice::Gradient));
    gradient.Colour1 = rgb(0, 0, 255);
    gradient.Colour2 = rgb(255, 255, 255);
    // The kind of gradient is kept in FontName. Left to right gives GradientType=1 and top to
    // bottom gives GradientType=0.
    gradient.FontName = GradientKindText(g.ws.language, GradientKind::LeftToRight);
    output(c, gradient);
    EXPECT_THAT(html(), Contains("var effetfond4=\"progid:DXImageTransform.Microsoft.Gradient(GradientType=1,StartColorStr=#0000FF,EndColorStr=#FFFFFF);\";"));
    // The call stands inside a double-quoted setTimeout text, so the quotes around the colour must
    // reach the page with a backslash before them. The colour is the first one, without its number
    // sign.
    EXPECT_EQ(queue().back(), "temp4 = setTimeout(\"appardegrad(4,effetfond4,\\\"0000FF\\\");\",0);");
    gradient.FontName = GradientKindText(g.ws.language, GradientKind::TopToBottom);
    output(c, gradient);
    EXPECT_THAT(html(), Contains(HasSubstr("GradientType=0,")));

    // A motion that starts the box off the page: the gradient's own box starts there too.
    g.lists.clearAll();
    // The box starts one width to the left of the page: with a width of 100 and a top of 20 the
    // lines are parseInt(-100 * coefl) and parseInt(20 * coefh).
    gradient.Effect = EffectText(g.ws.language, Effect::CrossFromLeft);
    gradient.Duration = 1;
    output(c, gradient);
    EXPECT_THAT(html(), Contains("var gauche4=parseInt(" + std::to_string(-gradient.Width) + " * coefl);"));
    EXPECT_THAT(html(), Contains("var haut4=parseInt(" + std::to_string(gradient.Top) + " * coefh);"));
}

// Three cases of one record: a hover picture with a click action, a hover that goes to a page with
// a timed action, and a hover picture that cannot be found. Each case keeps the fields that the
// one before it left set.
TEST_F(OutputTest, HoverChangesAndActions) {
    mediaFile("\\images\\a.jpg");
    mediaFile("\\images\\b.jpg");
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = picture("\\images\\a.jpg");
    r.HoverPicture = "\\images\\b.jpg";
    r.HoverAction = 2;
    r.HoverParam1 = 3;
    // With a hover picture this adds the onmouseout part, which puts back the first picture from
    // photos2[4] and undoes the hover action.
    r.RestoreOnExit = 1;
    r.ActionKind = ActionKindText(g.ws.language, ActionKind::Page);
    r.ActionParam1 = "2";
    // "oui" puts the page change into onclick and queues no timer for it; "non", further down,
    // does the reverse and queues tempactdir4 without an onclick.
    r.AfterClick = "oui";
    output(c, r);
    EXPECT_THAT(html(), Contains(HasSubstr(" onmouseover='i4.src=photos[4]; surflechehaut=1; moveup(183);' "
                                           " onmouseout='i4.src=photos2[4];surflechehaut=0;' id=\"4\"")));
    EXPECT_THAT(html(), Contains(::testing::AllOf(HasSubstr("onmouseover='i4.src=photos[4]"), HasSubstr(" onclick='window.location.href =\"contact.html?a="))));
    EXPECT_THAT(queue(), Not(Contains(HasSubstr("tempactdir"))));

    g.lists.clearAll();
    r.HoverPicture.clear();
    r.HoverAction = 1;
    // For this hover action the first parameter is the page number, so 2 becomes contact.html, and
    // the second is passed on as the text "4".
    r.HoverParam1 = 2;
    r.HoverParam2 = 4;
    r.AfterClick = "non";
    output(c, r);
    // RestoreOnExit is still set, but with no hover picture there is nothing to put back. The two
    // spaces before id show that no onmouseout was written between them.
    EXPECT_THAT(html(), Contains(HasSubstr(" onmouseover='TraiteMOimage(\"contact.html\",\"4\");'  id=\"4\"")));
    EXPECT_THAT(html(), Not(Contains(HasSubstr(" onclick="))));
    EXPECT_THAT(queue(), Contains(HasSubstr("tempactdir4 = setTimeout('window.location.href =\"contact.html?a=")));

    g.lists.clearAll();
    r.HoverPicture = "\\images\\nowhere.jpg";
    // Two notices are expected from one output, the hover picture's first and then the picture's
    // own. The first also names the row and column of the element.
    g.f.prompts.expect(PromptKind::MessageOk,
                       g.ws.language.text(Text::HoverPictureNotFound) + " " +
                           shownPath("\\images\\nowhere.jpg") + " " + g.ws.language.text(Text::MissingRow) +
                           " 4 " + g.ws.language.text(Text::MissingColumn) + " 1",
                       mrOk);
    // A failed lookup leaves "C:" as the current root, where the picture is not either.
    g.f.prompts.expectStartingWith(PromptKind::MessageOk,
                                   g.ws.language.text(Text::TheFile) + " " + shownPath("\\images\\a.jpg") +
                                       " " + g.ws.language.text(Text::CannotBeFound) + "\n    ",
                                   mrOk);
    output(c, r);
    // A missing hover picture writes no address: hovering keeps the picture and still
    // goes to the page.
    EXPECT_THAT(html(), Not(Contains(HasSubstr("photos[4]"))));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("i4.src="))));
    EXPECT_THAT(html(), Contains(HasSubstr(" onmouseover='TraiteMOimage(\"contact.html\",\"4\");'")));
}

// The background is written as script variables and a timer instead of boxes. The cases are a
// plain colour, a motion, a gradient, a picture, a missing picture and the marker that ends a
// background.
TEST_F(OutputTest, BackgroundsAndTheirMarker) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    ElementRecord plain = element(3, 1, ContentChoiceText(g.ws.language, ContentChoice::PlainColour));
    plain.Colour1 = rgb(255, 128, 0);
    plain.Effect = EffectText(g.ws.language, Effect::Fade);
    plain.Duration = 1;
    output(c, plain);
    // ElementsAre compares the whole list, so this also shows that nothing else is written. The
    // colour is kept without its number sign, and a plain colour leaves the file name empty.
    EXPECT_THAT(html(), ElementsAre("<script>", "var coulfond3=\"FF8000\";",
                                    "var effetfond3=\"progid:DXImageTransform.Microsoft.Fade(duration=1,)\";",
                                    "var fichierfond3=\"\";", "</script>"));
    // The order matters here: the lines that fill the form come before the timer that shows the
    // background, all with a delay of 0.
    EXPECT_THAT(queue(), ElementsAre("setTimeout(\"document.forms.formfond.a.value='u';\",0);",
                                     "setTimeout(\"document.forms.formfond.b.value=coulfond3;\",0);",
                                     "setTimeout(\"document.forms.formfond.c.value='';\",0);",
                                     "temp3 = setTimeout(\"apparfond(coulfond3,effetfond3,fichierfond3);\",0);"));
    g.lists.clearAll();
    plain.Effect = EffectText(g.ws.language, Effect::FlyInFromRight); // a motion: its lines come first, the filter is the no-effect one
    output(c, plain);
    EXPECT_EQ(html().front(), "<script>");
    EXPECT_THAT(html(), Contains("var effetfond3=\"revealTrans(duration=0);\";"));
    EXPECT_THAT(html(), Contains(HasSubstr("<t:ANIMATEMOTION")));

    g.lists.clearAll();
    // Colour2 is left unset and comes out as #000000. wype3 holds the same 1 as GradientType, for
    // left to right.
    ElementRecord gradient = element(3, 1, ContentChoiceText(g.ws.language, ContentChoice::Gradient));
    gradient.Colour1 = rgb(0, 0, 255);
    gradient.FontName = GradientKindText(g.ws.language, GradientKind::LeftToRight);
    output(c, gradient);
    EXPECT_THAT(html(), Contains("var wype3=\"1\";"));
    EXPECT_THAT(html(), Contains("var effetfond3=\"progid:DXImageTransform.Microsoft.Gradient(GradientType=1,StartColorStr=#0000FF,EndColorStr=#000000)\";"));
    EXPECT_THAT(queue(), Contains("setTimeout(\"document.forms.formfond.c.value=couldegfond3;\",0);"));

    g.lists.clearAll();
    mediaFile("\\fonds\\ciel.jpg");
    // No effect is set, so effetfond3 is empty. The file comes from the fonds folder but is
    // published in images, which the address must follow.
    ElementRecord sky = element(3, 1, "\\fonds\\ciel.jpg");
    sky.ActionKind = ActionKindText(g.ws.language, ActionKind::PrintPage);
    sky.AfterClick = "oui"; // a background is never clicked
    output(c, sky);
    EXPECT_THAT(html(), ElementsAre("<script>", "var coulfond3= \"\";", "var effetfond3=\"\";",
                                    "var fichierfond3=\"images/ciel.jpg\";", "</script>"));
    EXPECT_TRUE(fileExists(publish.PublishImagesFolder + "\\ciel.jpg"));
    EXPECT_THAT(queue(), Not(Contains(HasSubstr("tempactdir"))));
    // The lists are not cleared here. The first output queued no tempactdir line, as just checked,
    // so the one found next comes from this second output.
    sky.AfterClick = "non";
    output(c, sky);
    EXPECT_THAT(queue(), Contains(::testing::StartsWith("tempactdir3 = setTimeout('window.print(); ',")));

    g.lists.clearAll();
    // The notice comes first, then the variable is still declared with an empty name; without it
    // the timer would refer to a variable that does not exist.
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "Le fichier " + shownPath("\\fonds\\absent.jpg") + " est introuvable.\n    ", mrOk);
    output(c, element(3, 1, "\\fonds\\absent.jpg"));
    EXPECT_THAT(html(), Contains("var fichierfond3=\"\";")); // the timer names it all the same

    g.lists.clearAll();
    const ElementRecord marker = element(3, 7, ContentChoiceText(g.ws.language, ContentChoice::BackgroundDisappear));
    // Called directly because output() would send a record of row 3 to the background output. The
    // timer is numbered by the column, 7, not by the row.
    Timed(c, marker, EmitRestoreTimer(c, elementOf(c, marker)));
    EXPECT_THAT(queue(), ElementsAre("tempretab7 = setTimeout(\"Retablissement(7);\",0);"));
    // The timer's variable is declared in the separate Script list, while the line that starts the
    // timer goes into the column's queue.
    EXPECT_EQ(g.lists.Script.lines().front(), "var tempretab7 = null;");
}

// A published page with every kind of this output, as a browser shows it.
TEST(PublishedPictures, PageLoadsWithItsBoxesAndItsClickGoesToThePage) {
    // A missing browser tool fails the test with its reason instead of skipping it, so a run
    // without a browser cannot pass unnoticed.
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);

    ElementRecord first = element(4, 1, "\\images\\a.jpg");
    first.Left = 10, first.Top = 10, first.Width = 120, first.Height = 80;
    first.ActionKind = ActionKindText(g.ws.language, ActionKind::Page);
    first.ActionParam1 = "2";
    first.AfterClick = "oui";
    first.Effect = EffectText(g.ws.language, Effect::WipeUp);
    first.Duration = 0.5;
    ElementRecord second = element(5, 1, "\\autres\\a.jpg"); // the same name in another folder
    second.Left = 200, second.Top = 10, second.Width = 120, second.Height = 80;
    second.Effect = EffectText(g.ws.language, Effect::CurveFromTopLeft);
    second.Duration = 1;
    // The hover picture is the first element's file, already needed by the page. It must not be
    // copied again under a third name.
    second.HoverPicture = "\\images\\a.jpg";
    ElementRecord plain = element(6, 1, ContentChoiceText(g.ws.language, ContentChoice::PlainColour));
    plain.Left = 10, plain.Top = 200, plain.Width = 50, plain.Height = 50;
    plain.Colour1 = rgb(255, 0, 0);
    // Row 7 of column 2 has the number 68 in the page, where rows 4 to 6 of column 1 are simply 4
    // to 6: the second column starts 61 further on.
    ElementRecord gradient = element(7, 2, ContentChoiceText(g.ws.language, ContentChoice::Gradient));
    gradient.Left = 100, gradient.Top = 200, gradient.Width = 50, gradient.Height = 50;
    gradient.Colour1 = rgb(0, 0, 255);
    gradient.Colour2 = rgb(0, 255, 0);
    gradient.FontName = GradientKindText(g.ws.language, GradientKind::LeftToRight);
    ElementRecord sky = element(3, 1, "\\fonds\\ciel.jpg");
    sky.Effect = EffectText(g.ws.language, Effect::Fade);
    sky.Duration = 0.5;

    createFolders(g.mediaRoot + "\\autres");
    {
        // Another picture under the same name: both must reach the site.
        QImage other(4, 4, QImage::Format_RGB32);
        other.fill(Qt::yellow);
        // The format is named because Qt would otherwise choose JPEG from the extension. The
        // folder had to be created beforehand, as save does not make it.
        other.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\autres\\a.jpg").string()), "PNG");
    }
    g.makeProject({{1, "Accueil", "accueil.html", {sky, first, second, plain, gradient}},
                   {2, "Contact", "contact.html", {element(4, 1, "\\images\\c.jpg")}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    const std::string page = readWholeFile(site + "\\accueil.html");
    const auto scripts = inlineScripts(page);
    // The scripts are checked by node before the browser loads the page, so an error in the
    // generated script is reported here by itself and not only through its effects on the page.
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");
    EXPECT_EQ(nodeCheck(readWholeFile(site + "\\1.js"), "1.js"), "");
    // Four files for five uses: the picture from the other folder is renamed a-2.jpg, and the
    // hover picture shares a.jpg. c.jpg belongs to the second page.
    EXPECT_THAT(g.filesIn(site + "\\images"), ElementsAre("a-2.jpg", "a.jpg", "c.jpg", "ciel.jpg"));

    // The argument is the number of the first picture, the one that has a click action.
    const QJsonObject r = runPageCheck("picture-page.js", LocalFileUrl(site + "\\accueil.html"), {"4"});
    ASSERT_FALSE(r.isEmpty());
    // The whole report in compact form, added to the failure messages so that one failed check
    // shows the state of the page around it.
    const QByteArray out = QJsonDocument(r).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out.toStdString();
    EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << out.toStdString();
    EXPECT_TRUE(r["finished"].toBool()) << out.toStdString();

    // Each picture shows in its box as placed on the stage, at its height as well as its
    // width; the moving one ends at its place too. The stage is away from the window's
    // corner, so that an offset counted twice would show.
    EXPECT_GT(r["stageLeft"].toDouble(), 0);
    // The expected places are the Left, Top, Width and Height of the two records, compared for
    // equality without any tolerance.
    const std::map<std::string, QJsonObject> places = {
        {"i4", QJsonObject{{"left", 10}, {"top", 10}, {"width", 120}, {"height", 80}}},
        {"i5", QJsonObject{{"left", 200}, {"top", 10}, {"width", 120}, {"height", 80}}}};
    std::vector<std::string> sources;
    for (const QJsonValue& v : r["pictures"].toArray()) {
        const QJsonObject p = v.toObject();
        const std::string id = p["id"].toString().toStdString();
        if (places.count(id)) {
            EXPECT_EQ(p["place"].toObject(), places.at(id)) << id << " " << out.toStdString();
        }
        const std::string src = p["src"].toString().toStdString();
        EXPECT_TRUE(p["box"].toBool()) << src;
        EXPECT_TRUE(p["loaded"].toBool()) << src;
        // The address is split at its first slash to make a Windows path: images/a.jpg becomes
        // images\a.jpg under the site. This shows that the page asks for the very name under which
        // the copy was written.
        EXPECT_TRUE(fileExists(site + "\\" + src.substr(0, src.find('/')) + "\\" + src.substr(src.find('/') + 1))) << src;
        sources.push_back(src);
    }
    // Only the two picture elements appear here, in row order; the plain and gradient boxes bring
    // no picture of their own.
    EXPECT_THAT(sources, ElementsAre("images/a.jpg", "images/a-2.jpg"));
    std::vector<std::string> boxes;
    for (const QJsonValue& v : r["boxes"].toArray()) boxes.push_back(v.toString().toStdString());
    // Outer boxes carry an "o" before the element's number; the visible list checked next uses the
    // number alone.
    for (const char* box : {"o4", "o5", "o6", "o68"}) EXPECT_THAT(boxes, Contains(box));
    std::vector<std::string> visible;
    for (const QJsonValue& v : r["visible"].toArray()) visible.push_back(v.toString().toStdString());
    for (const char* box : {"4", "5", "6", "68"}) EXPECT_THAT(visible, Contains(box)) << out.toStdString();
    // The form holds what describes the background now shown, here the picture and its published
    // address.
    const QJsonArray form = r["formfond"].toArray();
    EXPECT_EQ(form[0].toString(), "f");
    EXPECT_EQ(form[2].toString(), "images/ciel.jpg");

    EXPECT_TRUE(r["navigated"].toBool());
    const std::string after = r["after"].toString().toStdString();
    // The form's values travel to the next page in the address: "f" becomes a=f, and
    // images/ciel.jpg becomes the value of c with its slash written as %2F.
    EXPECT_THAT(after, HasSubstr("/contact.html?a=f&b="));
    EXPECT_THAT(after, HasSubstr("&c=images%2Fciel.jpg&d=1&e="));
}

} // namespace
} // namespace stelvane::testing
