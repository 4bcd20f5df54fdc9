// Published pages in headless Chromium, on what crosses the outputs: each kind's picture
// or media at the size of its box, the five variables carried whole by every road that
// leaves a page, and a project whose fields hold everything hostile loading with no
// script error and running nothing it carries.
#include "outputfixture.h"
#include "workspace/workspace.h"

#include "generator/animationoutput.h"
#include "generator/helpers.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/textformats.h"
#include "workspace/document/variablesprogram.h"

#include <gmock/gmock.h>
#include "support/mediafiles.h"
#include "workspace/document/actionkinds.h"
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace stelvane::testing {
namespace {

using ::testing::HasSubstr;

struct PublishedPage : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    PublishedPage() {
        useShippedLanguage(g);
        site = g.makeFolder("Site1");
    }
    ElementRecord boxed(ElementRecord r, int left, int top, int width, int height) {
        r.Left = left, r.Top = top, r.Width = width, r.Height = height;
        return r;
    }
    ElementRecord withAction(ElementRecord r, int kind, const std::string& p1, const std::string& p2 = "") {
        r.ActionKind = g.ws.language.text(Text(kind)), r.ActionParam1 = p1, r.ActionParam2 = p2,
        r.AfterClick = "oui";
        return r;
    }
    ElementRecord video(int column, const std::string& file) {
        createFolders(g.mediaRoot + "\\films");
        // A video browsers play as it is (WebM under its AVI name): nothing to convert.
        EXPECT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\films\\" + file).string(), 32, 24, 2, {-1, false, ".webm"}));
        ElementRecord r = element(2, column, "\\films\\" + file);
        r.Colour2 = 300;
        return r;
    }
    ElementRecord textElement(int row, int top, const std::vector<std::string>& lines) {
        ElementRecord r = boxed(element(row, 1, writeCommaText(lines)), 500, top, 200, 40);
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.FontName = writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Regular), "12"});
        r.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "0", "0", "0"});
        return r;
    }
    // Publishes the pages, checks that every inline script parses, and runs the page check
    // on the first page.
    QJsonObject publishAndCheck(const std::vector<TestPage>& pages, const char* check, const QStringList& arguments) {
        g.makeProject(pages);
        std::vector<int> rebuild;
        for (const TestPage& p : pages) rebuild.push_back(p.number);
        g.generate(site, GenerationMode::Publish, rebuild);
        EXPECT_TRUE(g.f.prompts.allAnswered());
        for (const TestPage& p : pages) {
            EXPECT_EQ(nodeCheck(numberedScripts(inlineScripts(readWholeFile(site + "\\" + p.fileName)), p.fileName)), "");
        }
        QJsonObject r = runPageCheck(check, LocalFileUrl(site + "\\" + pages.front().fileName), arguments);
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << json(r);
        // No alert, the old-browser warning neither: the page is made for this browser.
        EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << json(r);
        return r;
    }
    static std::string json(const QJsonObject& r) {
        return QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    }
};

// A square picture in a wide box shows at the box's size, whichever kind shows it.
TEST_F(PublishedPage, EachKindShowsItsPictureOrMediaAtItsBoxSize) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    ElementRecord picture = boxed(element(4, 1, "\\images\\carre.jpg"), 10, 10, 120, 30);
    ElementRecord character = boxed(element(24, 1, "\\images\\carre.jpg"), 10, 100, 90, 20);
    character.FontName = "10", character.FontStyle = "100";
    ElementRecord animation = boxed(element(26, 1, "\\images\\carre.jpg"), 10, 200, 150, 40);
    animation.FontName = "10", animation.FontStyle = "200", animation.FontSize = MotionModeIndex(MotionMode::Straight);
    ElementRecord timed = boxed(video(1, "clip.avi"), 300, 10, 160, 50);
    timed.AppearMode = VideoPlayerText(g.ws.language, VideoPlayer::Embedded);
    const QJsonObject r =
        publishAndCheck({{1, "Accueil", "accueil.html", {picture, character, animation, timed}}}, "box-page.js",
                        {"4", "24", "26", "2"});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r["finished"].toBool()) << json(r);
    const QJsonObject sizes = r["sizes"].toObject();
    for (const auto& [id, tag, width, height] : {std::tuple{"4", "img", 120, 30}, {"24", "img", 90, 20},
                                                  {"26", "img", 150, 40}, {"2", "video", 160, 50}}) {
        const QJsonObject s = sizes[id].toObject();
        EXPECT_EQ(s["tag"].toString(), tag) << id << json(r);
        EXPECT_NEAR(s["width"].toDouble(), width, 1.0) << id << json(r);
        EXPECT_NEAR(s["height"].toDouble(), height, 1.0) << id << json(r);
    }
}

// Whatever road leaves the page (a picture's click, a text's, a zone's click or hover, a
// video's click written by a double-quoted string, the variables' jump), the next page
// reads each variable as typed, with the signs that would cut or shift the address.
TEST_F(PublishedPage, EveryRoadToAnotherPageCarriesTheVariablesAsTyped) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    ElementRecord page = withAction(boxed(element(4, 1, "\\images\\a.jpg"), 10, 10, 50, 50), 281, "2");
    ElementRecord atColumn = withAction(boxed(element(5, 1, "\\images\\a.jpg"), 70, 10, 50, 50), 283, "2", "1");
    ElementRecord printThen = withAction(boxed(element(6, 1, "\\images\\a.jpg"), 130, 10, 50, 50), 379, "2");
    ElementRecord words = withAction(textElement(30, 10, {"Aller"}), 281, "2");
    ElementRecord zone = withAction(
        boxed(element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1"), 10, 300, 100, 50), 281, "2");
    ElementRecord hover =
        boxed(element(51, 1, g.ws.language.text(Text::ZoneElement) + " 2"), 200, 300, 100, 50);
    hover.HoverAction = 1, hover.HoverParam1 = 2, hover.HoverParam2 = 1;
    ElementRecord film = withAction(boxed(video(1, "film.avi"), 300, 100, 160, 120), 281, "2");
    // Column 2 stays empty, so that the jump's column 3 plays only when the road is taken.
    ElementRecord jump = element(62, 3, g.ws.language.text(Text::VariablesElement));
    VariablesProgram program;
    program.jump = true;
    program.condition1 = false;
    jump.HoverPicture = WriteVariablesProgram(program).text;
    jump.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), jump.ActionParam1 = "2";
    const QJsonArray values = {"a&b", "c=d", "e#f", "g%h", "i j"};
    const QJsonObject r = publishAndCheck(
        {{1, "Accueil", "accueil.html", {page, atColumn, printThen, words, zone, hover, film, jump}},
         {2, "Suite", "suite.html", {element(4, 1, "\\images\\a.jpg")}}},
        "jump-page.js",
        {QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)), "click=4", "click=5", "click=6",
         "click=30", "click=50", "hover=51", "click=2", "column=3"});
    ASSERT_FALSE(r.isEmpty());
    const QJsonObject roads = r["roads"].toObject();
    ASSERT_EQ(roads.size(), 8) << json(r);
    for (auto it = roads.begin(); it != roads.end(); ++it) {
        const QJsonObject road = it.value().toObject();
        const std::string name = it.key().toStdString();
        EXPECT_TRUE(road["left"].toBool()) << name << json(r);
        EXPECT_THAT(road["address"].toString().toStdString(), HasSubstr("/suite.html?a=")) << name;
        EXPECT_EQ(road["vars"].toArray(), values) << name << " " << json(road);
    }
}

// A damaged or hand-edited project: line breaks, both quotes, backslashes, closing script
// tags and script addresses in every field that reaches a script. The page loads with no
// script error, its clicks open nothing but empty links, and nothing it carries runs.
TEST_F(PublishedPage, AProjectOfHostileFieldsLoadsAndRunsNothingItCarries) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    const std::string hostile = "x\r\ny\"z'\\</script><script>window.__injected='script'</script>\n";
    const std::string run = "javascript:window.__injected='link'";
    std::vector<ElementRecord> elements;
    int left = 10;
    auto picture = [&](int row) {
        ElementRecord r = boxed(element(row, 1, "\\images\\a.jpg"), left, 10, 40, 40);
        left += 50;
        return r;
    };
    for (const auto& [kind, p1] : std::vector<std::pair<int, std::string>>{
             {284, run}, {285, run}, {286, " JAVA\tSCRIPT:window.__injected='tab'"}, {897, "data:text/html,<b>x</b>"},
             {286, "x\"); window.__injected='quote'; (\""}, {286, hostile}, {294, hostile}})
        elements.push_back(withAction(picture(4 + int(elements.size())), kind, p1));
    ElementRecord film = withAction(boxed(video(1, "film.avi"), 300, 100, 160, 120), 285, run);
    elements.push_back(film);
    ElementRecord zone = withAction(
        boxed(element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1"), 10, 300, 100, 50), 284, hostile);
    elements.push_back(zone);
    // A text line is the author's markup; through its script string it ends nothing.
    elements.push_back(
        withAction(textElement(30, 100, {"Score $var1 x\r\ny\"z'\\</script>fin", "<b>gras</b>"}), 285, run));
    ElementRecord character = boxed(element(24, 1, "\\images\\a.jpg"), 10, 400, 30, 30);
    character.FontName = "600", character.FontStyle = "400", character.Duration = 10;
    character.ActionKind = ActionKindText(g.ws.language, ActionKind::AddressSameWindow), character.ActionParam1 = run,
    character.AfterClick = "non";
    elements.push_back(character);
    ElementRecord values = element(62, 1, g.ws.language.text(Text::VariablesElement));
    VariablesProgram program;
    program.inputBox = true;
    program.fields = {true, false, false, false, false};
    program.calculations = true;
    program.calculation[0] = {2, 0, 0, "a\nb\"c'\\</script>"};
    values.HoverPicture = WriteVariablesProgram(program).text;
    values.Effect = hostile; // the e-mail address of the mail button
    values.FontName = "Arial", values.FontStyle = FontStyleText(g.ws.language, FontStyle::Regular), values.FontSize = 10;
    elements.push_back(values);
    QStringList clicks = {"2", "50", "30"};
    for (int row = 4; row < 4 + 6; ++row) clicks << QString::number(row); // the e-mail's left alone
    const QJsonObject r = publishAndCheck({{1, "Accueil", "accueil.html", elements}}, "hostile-page.js", clicks);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r["finished"].toBool()) << json(r);
    EXPECT_EQ(r["clicked"].toArray().size(), clicks.size()) << json(r);
    EXPECT_TRUE(r["injected"].toArray().isEmpty()) << json(r);
    EXPECT_THAT(r["address"].toString().toStdString(), HasSubstr("/accueil.html")) << json(r);
    for (const QJsonValue& v : r["opened"].toArray())
        for (const char* scheme : {"javascript:", "data:", "vbscript:"})
            EXPECT_FALSE(v.toString().startsWith(scheme, Qt::CaseInsensitive)) << json(r);
}

} // namespace
} // namespace stelvane::testing
