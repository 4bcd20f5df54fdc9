// Generated pages in a real browser: the system's headless Chromium driven by
// playwright-core (tests/browser), and for the played pages Firefox ESR and WebKitGTK too
// (tests/browser/engines.js). A published page is served over loopback HTTP, a preview
// page opened by its file URL; each must load without a script error, place its stage,
// finish loading and play its column chain to the end.
#include "generatorfixture.h"
#include "workspace/workspace.h"
#include "outputfixture.h"

#include "generator/helpers.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/picturefiles.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/storedchoice.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace stelvane::testing {
namespace {

QJsonObject runPage(const QStringList& arguments, const std::string& engine = "chromium") {
    QProcess node;
    node.setWorkingDirectory(QString::fromStdString(browserFolder()));
    node.start(QString::fromStdString(nodeProgram()),
               QStringList{"run-page.js", QString::fromStdString("--engine=" + engine)} + arguments);
    const bool finished = node.waitForFinished(120000);
    const QByteArray out = node.readAllStandardOutput();
    const QByteArray err = node.readAllStandardError();
    EXPECT_TRUE(finished && node.exitCode() == 0) << err.toStdString();
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(out, &parse);
    EXPECT_TRUE(doc.isObject()) << out.toStdString() << err.toStdString();
    return doc.object();
}

std::vector<std::string> texts(const QJsonValue& array) {
    std::vector<std::string> out;
    for (const QJsonValue& v : array.toArray())
        out.push_back(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString()
                                   : v.toString().toStdString());
    return out;
}

bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Columns 1, 2 and 3 chain; column 5 comes after a skipped column and is reached only by
// a jump, so the automatic play ends with column 3.
std::vector<TestPage> browserProject() {
    return {{1, "Accueil", "accueil.html",
             {element(4, 1, "\\images\\a.jpg"), element(30, 1, "Titre"), element(4, 2, "\\images\\b.jpg"),
              element(30, 3, "Fin"), element(4, 5, "\\images\\c.jpg")}}};
}

void expectPagePlayed(const QJsonObject& r) {
    const std::string where = r["url"].toString().toStdString();
    EXPECT_TRUE(texts(r["pageErrors"]).empty()) << where;
    EXPECT_TRUE(texts(r["scriptErrors"]).empty()) << where << " " << texts(r["scriptErrors"]).front();
    EXPECT_TRUE(texts(r["consoleErrors"]).empty()) << where << " " << texts(r["consoleErrors"]).front();
    EXPECT_TRUE(texts(r["failedRequests"]).empty()) << where << " " << texts(r["failedRequests"]).front();
    EXPECT_TRUE(r["sharedScriptLoaded"].toBool()) << where;

    // A current browser runs the page whole: it is never told to get another browser, with
    // or without a query.
    EXPECT_TRUE(texts(r["dialogs"]).empty()) << where << " " << texts(r["dialogs"]).front();

    const QJsonObject stage = r["stage"].toObject();
    const QJsonObject window = r["window"].toObject();
    ASSERT_FALSE(stage.isEmpty()) << where << ": no stage table";
    EXPECT_EQ(stage["width"].toDouble(), 640);
    EXPECT_EQ(stage["height"].toDouble(), 480);
    EXPECT_NEAR(stage["left"].toDouble(), std::max(0.0, (window["width"].toDouble() - 640) / 2), 1.0);
    EXPECT_NEAR(stage["top"].toDouble(), std::max(0.0, (window["height"].toDouble() - 480) / 2), 1.0);

    EXPECT_TRUE(r["finished"].toBool()) << where;
    EXPECT_EQ(r["chargementfait"].toString(), "1");
    EXPECT_TRUE(r["loadingHidden"].toBool());
    EXPECT_EQ(r["coldepart"].toString(), "1");
    const auto ran = texts(r["timersRan"]);
    EXPECT_TRUE(holds(ran, "GoToCOL2(0);")) << where;
    EXPECT_TRUE(holds(ran, "GoToCOL3(0);")) << where;
    EXPECT_FALSE(holds(texts(r["timersSet"]), "GoToCOL5(0);")) << where;
    EXPECT_TRUE(r["finjouer"].toBool()) << where;
}

// In each language, in each engine. An engine that cannot start fails the test with the
// reason run-page.js gives.
class GeneratedPageInBrowser : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    const char* language() const { return std::get<0>(GetParam()); }
    std::string engine() const { return std::get<1>(GetParam()); }
};

TEST_P(GeneratedPageInBrowser, PublishedPageServedOverLoopbackPlaysToItsEnd) {
    ASSERT_FALSE(nodeProgram().empty()) << "node is not installed (scripts/install-deps.sh --tests)";
    GeneratorFixture g(language());
    g.makeProject(browserProject());
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    const QString folder = QString::fromStdString(toNativePath(site).string());
    expectPagePlayed(runPage({"--serve", folder, "accueil.html"}, engine()));
    // A query cut short (made by hand, or by an older page) must not stop the scripts.
    expectPagePlayed(runPage({"--serve", folder, "accueil.html?a=u&b=FF0000"}, engine()));
}

TEST_P(GeneratedPageInBrowser, PreviewPageOpenedByFileUrlPlaysToItsEnd) {
    ASSERT_FALSE(nodeProgram().empty()) << "node is not installed (scripts/install-deps.sh --tests)";
    GeneratorFixture g(language());
    g.makeProject(browserProject());
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
    const std::string url = LocalFileUrl(g.ws.folders.workFile("accueil.html"));
    expectPagePlayed(runPage({"--url", QString::fromStdString(url)}, engine()));
    expectPagePlayed(
        runPage({"--url", QString::fromStdString(url + "?a=u&b=FFFFFF&c=0&d=1&e=0&f=0&g=0&h=0&i=0")}, engine()));
}

// A picture background reaches the next page through the query: under folders whose
// names hold brackets or an apostrophe it must arrive whole and load.
TEST(PreviewQueryInBrowser, APictureBackgroundUnderAnyFolderNameReachesTheNextPage) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    g.makeProject(browserProject());
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
    for (const char* folder : {"a (1)", "l'\xE9t\xE9 d'Ann"}) {
        SCOPED_TRACE(folder);
        const std::string dir = g.makeFolder(folder);
        const std::string picture = dir + "\\fond (2).jpg";
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(toNativePath(picture).string()), "JPG"));
        const std::string page = LocalFileUrl(g.ws.folders.workFile("accueil.html"));
        const std::string background = LocalFileUrl(picture);
        // The pages' links code each part of the address.
        const std::string sent = QUrl::toPercentEncoding(QString::fromStdString(background)).toStdString();
        const QJsonObject r = runPage(
            {"--url", QString::fromStdString(page + "?a=f&b=FFFFFF&c=" + sent + "&d=1&e=0&f=0&g=0&h=0&i=0")});
        EXPECT_EQ(r["stageBackground"].toString().toStdString(), "url(\"" + background + "\")");
        EXPECT_TRUE(texts(r["failedRequests"]).empty()) << texts(r["failedRequests"]).front();
        EXPECT_TRUE(texts(r["pageErrors"]).empty());
    }
}

// Whether a colour shown is the one meant, within what the screen's rounding gives.
bool near(const QJsonValue& pixel, int r, int g, int b) {
    const QJsonArray p = pixel.toArray();
    return p.size() == 3 && std::abs(p[0].toInt() - r) <= 8 && std::abs(p[1].toInt() - g) <= 8 &&
           std::abs(p[2].toInt() - b) <= 8;
}

// Each kind of page background shows at blank points of the stage on the first page viewed,
// previewed and published; a gradient, and a picture background under a name with "&",
// "=", "#", "%" and a blank, go on to the next page, which the author left empty, as sent.
TEST(BackgroundsInBrowser, EachKindShowsOnTheFirstPageViewedAndThePictureGoesOnToAnEmptyPage) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    const std::string pictureName = "a&b=c #1%.png";
    createFolders(g.mediaRoot + "\\fonds");
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(200, 30, 120));
    ASSERT_TRUE(tile.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\fonds\\" + pictureName).string()), "PNG"));

    ElementRecord colour = element(3, 1, ContentChoiceText(g.ws.language, ContentChoice::PlainColour));
    colour.Colour1 = rgb(20, 160, 90);
    ElementRecord gradient = element(3, 1, ContentChoiceText(g.ws.language, ContentChoice::Gradient)); // from top to bottom
    gradient.Colour1 = rgb(250, 0, 0);
    gradient.Colour2 = rgb(0, 0, 250);
    ElementRecord picture = element(3, 1, "\\fonds\\" + pictureName);
    // A picture in a corner of the stage goes to the empty page when clicked.
    ElementRecord link = element(4, 1, "\\images\\a.jpg");
    link.Left = 10, link.Top = 10, link.Width = 80, link.Height = 60;
    link.ActionKind = ActionKindText(g.ws.language, ActionKind::Page);
    link.ActionParam1 = "4";
    link.AfterClick = "oui";
    g.makeProject({{1, "Couleur", "couleur.html", {colour}},
                   {2, "Degrade", "degrade.html", {gradient, link}},
                   {3, "Image", "image.html", {picture, link}},
                   {4, "Vide", "vide.html", {}, false}});

    struct Run {
        GenerationMode mode;
        std::string folder;
    };
    const std::string site = g.makeFolder("Site1");
    for (const Run& run : {Run{GenerationMode::Preview, g.ws.folders.workFolder()}, Run{GenerationMode::Publish, site}}) {
        SCOPED_TRACE(run.mode);
        // The site keeps web names: the author is told of the one given to the picture.
        if (run.mode == GenerationMode::Publish)
            g.f.prompts.expectStartingWith(PromptKind::MessageOk,
                                           g.ws.language.text(Text::IncorrectFileName), mrOk);
        g.generate(run.folder, run.mode, {1, 2, 3, 4});
        EXPECT_TRUE(g.f.prompts.allAnswered());
        const std::string blank = "[[600,400],[600,4],[600,475]]";
        auto open = [&](const char* file, const QStringList& more = {}) {
            const QJsonObject r = runPageCheck("background-page.js", LocalFileUrl(run.folder + "\\" + file),
                                               QStringList{QString::fromStdString(blank)} + more);
            const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
            EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
            EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << out;
            EXPECT_TRUE(r["finished"].toBool()) << out;
            return std::make_pair(r, out);
        };

        const auto [colourPage, colourOut] = open("couleur.html");
        EXPECT_TRUE(near(colourPage["first"]["pixels"][0], 20, 160, 90)) << colourOut;

        const auto [gradientPage, gradientOut] = open("degrade.html", {"4"});
        ASSERT_TRUE(gradientPage["navigated"].toBool()) << gradientOut;
        for (const char* shown : {"first", "next"}) {
            SCOPED_TRACE(shown);
            const QJsonValue top = gradientPage[shown]["pixels"][1], bottom = gradientPage[shown]["pixels"][2];
            EXPECT_GT(top[0].toInt(), 230) << gradientOut;
            EXPECT_LT(top[2].toInt(), 20) << gradientOut;
            EXPECT_LT(bottom[0].toInt(), 20) << gradientOut;
            EXPECT_GT(bottom[2].toInt(), 230) << gradientOut;
        }

        const auto [picturePage, pictureOut] = open("image.html", {"4"});
        EXPECT_TRUE(near(picturePage["first"]["pixels"][0], 200, 30, 120)) << pictureOut;
        ASSERT_TRUE(picturePage["navigated"].toBool()) << pictureOut;
        EXPECT_TRUE(picturePage["next"]["url"].toString().contains("/vide.html?a=f&")) << pictureOut;
        EXPECT_TRUE(picturePage["arrivedPlayed"].toBool()) << pictureOut;
        EXPECT_TRUE(near(picturePage["next"]["pixels"][0], 200, 30, 120)) << pictureOut;
        EXPECT_EQ(picturePage["next"]["carried"], picturePage["first"]["carried"]) << pictureOut;
    }
}

// No current browser decodes a Windows metafile: a metafile picture shows in its box and a
// metafile background on the stage all the same, previewed and published, with no alert; a
// metafile that cannot be read is told to the visitor as a file that failed, by its name.
TEST(MetafilesInBrowser, APictureAndABackgroundShowInTheirPlacesAndADamagedOneIsTold) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    const std::string media = g.mediaRoot + "\\plans";
    createFolders(media);
    writeWholeFile(media + "\\plan.wmf", MakeWmf(120, 80, 1440, QRect(10, 10, 100, 60), QColor(0, 0, 200)));
    writeWholeFile(media + "\\fond.emf", MakeEmf(40, 40, QRect(0, 0, 40, 40), QColor(30, 160, 60)));
    writeWholeFile(media + "\\abime.wmf", "not a metafile");
    // A picture in a corner of the stage goes to a page the author left empty, which the
    // background reaches through the address.
    ElementRecord link = element(6, 1, "\\images\\a.jpg", QRect(10, 10, 80, 60));
    link.ActionKind = ActionKindText(g.ws.language, ActionKind::Page);
    link.ActionParam1 = "2";
    link.AfterClick = "oui";
    g.makeProject({{1, "Plan", "plan.html",
                    {element(3, 1, "\\plans\\fond.emf"),
                     element(4, 1, "\\plans\\plan.wmf", QRect(100, 100, 240, 160)),
                     element(5, 1, "\\plans\\abime.wmf", QRect(400, 300, 50, 50)), link}},
                   {2, "Vide", "vide.html", {}, false}});

    struct Run {
        GenerationMode mode;
        std::string folder;
    };
    for (const Run& run : {Run{GenerationMode::Preview, g.ws.folders.workFolder()}, Run{GenerationMode::Publish, g.makeFolder("Site1")}}) {
        SCOPED_TRACE(run.mode);
        g.generate(run.folder, run.mode, {1, 2});
        EXPECT_TRUE(g.f.prompts.allAnswered());
        // The picture's fill in the middle of its box and its white ground near the box's
        // corner; the background at a blank point of the stage.
        const QJsonObject r = runPageCheck("background-page.js", LocalFileUrl(run.folder + "\\plan.html"),
                                           {"[[220,180],[105,105],[600,50]]", "6"});
        const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
        EXPECT_TRUE(r["finished"].toBool()) << out;
        const QJsonValue pixels = r["first"]["pixels"];
        EXPECT_TRUE(near(pixels[0], 0, 0, 200)) << out;
        EXPECT_TRUE(near(pixels[1], 255, 255, 255)) << out;
        EXPECT_TRUE(near(pixels[2], 30, 160, 60)) << out;
        const QJsonArray dialogs = r["dialogs"].toArray();
        ASSERT_EQ(dialogs.size(), 1) << out;
        EXPECT_TRUE(dialogs[0].toString().startsWith("Erreur: Fichier introuvable :\n")) << out;
        EXPECT_TRUE(dialogs[0].toString().contains("/abime.wmf\n")) << out;
        ASSERT_TRUE(r["navigated"].toBool()) << out;
        EXPECT_TRUE(r["arrivedPlayed"].toBool()) << out;
        EXPECT_TRUE(near(r["next"]["pixels"][2], 30, 160, 60)) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndEngines, GeneratedPageInBrowser,
                         ::testing::Combine(::testing::Values("FRENCH", "ENGLISH"),
                                            ::testing::Values("chromium", "firefox", "webkit")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace stelvane::testing
