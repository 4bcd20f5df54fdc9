// Generated pages in a real browser: the system's headless Chromium driven by
// playwright-core (tests/browser). A published page is served over loopback HTTP, a
// preview page opened by its file URL; each must load without a script error, place
// its stage, finish loading and play its column chain to the end.
#include "generatorfixture.h"

#include "generator/helpers.h"
#include "platform/paths.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>

namespace stelvane::testing {
namespace {

QJsonObject runPage(const QStringList& arguments) {
    QProcess node;
    node.setWorkingDirectory(QString::fromStdString(browserFolder()));
    node.start(QString::fromStdString(nodeProgram()), QStringList{"run-page.js"} + arguments);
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

void expectPagePlayed(const QJsonObject& r, bool withQuery, const std::string& language) {
    const std::string where = r["url"].toString().toStdString();
    EXPECT_TRUE(texts(r["pageErrors"]).empty()) << where;
    EXPECT_TRUE(texts(r["scriptErrors"]).empty()) << where << " " << texts(r["scriptErrors"]).front();
    EXPECT_TRUE(texts(r["consoleErrors"]).empty()) << where << " " << texts(r["consoleErrors"]).front();
    EXPECT_TRUE(texts(r["failedRequests"]).empty()) << where << " " << texts(r["failedRequests"]).front();
    EXPECT_TRUE(r["sharedScriptLoaded"].toBool()) << where;

    // Only a page opened without a query warns that the browser is not the one it was made for.
    const auto dialogs = texts(r["dialogs"]);
    if (withQuery) {
        EXPECT_TRUE(dialogs.empty()) << where;
    } else {
        ASSERT_EQ(dialogs.size(), 1u) << where;
        EXPECT_NE(dialogs[0].find(language == "FRENCH" ? "Il vous faut Microsoft Internet Explorer 5.5"
                                                       : "You need Microsoft Internet Explorer 5.5"),
                  std::string::npos);
    }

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

class GeneratedPageInBrowser : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedPageInBrowser, PublishedPageServedOverLoopbackPlaysToItsEnd) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_SKIP() << "browser test skipped: " << why;
    GeneratorFixture g(GetParam());
    g.makeProject(browserProject());
    const std::string site = g.makeFolder("Site1");
    g.generate(site, kModePublish, {"1"});
    const QString folder = QString::fromStdString(toNativePath(site).string());
    expectPagePlayed(runPage({"--serve", folder, "accueil.html"}), false, GetParam());
    // A query cut short (made by hand, or by an older page) must not stop the scripts.
    expectPagePlayed(runPage({"--serve", folder, "accueil.html?a=u&b=FF0000"}), true, GetParam());
}

TEST_P(GeneratedPageInBrowser, PreviewPageOpenedByFileUrlPlaysToItsEnd) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_SKIP() << "browser test skipped: " << why;
    GeneratorFixture g(GetParam());
    g.makeProject(browserProject());
    g.generate(g.ws.workFolder(), kModePreview, {"1"});
    const std::string url = LocalFileUrl(g.ws.workFile("accueil.html"));
    expectPagePlayed(runPage({"--url", QString::fromStdString(url)}), false, GetParam());
    expectPagePlayed(runPage({"--url", QString::fromStdString(url + "?a=u&b=FFFFFF&c=0&d=1&e=0&f=0&g=0&h=0&i=0")}), true,
                     GetParam());
}

// A picture background reaches the next page through the query: under folders whose
// names hold brackets or an apostrophe it must arrive whole and load.
TEST(PreviewQueryInBrowser, APictureBackgroundUnderAnyFolderNameReachesTheNextPage) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_SKIP() << "browser test skipped: " << why;
    GeneratorFixture g("FRENCH");
    g.makeProject(browserProject());
    g.generate(g.ws.workFolder(), kModePreview, {"1"});
    for (const char* folder : {"a (1)", "l'\xE9t\xE9 d'Ann"}) {
        SCOPED_TRACE(folder);
        const std::string dir = g.makeFolder(folder);
        const std::string picture = dir + "\\fond (2).jpg";
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(toNativePath(picture).string()), "JPG"));
        const std::string page = LocalFileUrl(g.ws.workFile("accueil.html"));
        const std::string background = LocalFileUrl(picture);
        const QJsonObject r = runPage(
            {"--url", QString::fromStdString(page + "?a=f&b=FFFFFF&c=" + background + "&d=1&e=0&f=0&g=0&h=0&i=0")});
        EXPECT_EQ(r["stageBackground"].toString().toStdString(), "url(\"" + background + "\")");
        EXPECT_TRUE(texts(r["failedRequests"]).empty()) << texts(r["failedRequests"]).front();
        EXPECT_TRUE(texts(r["pageErrors"]).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GeneratedPageInBrowser, ::testing::Values("FRENCH", "ENGLISH"));

} // namespace
} // namespace stelvane::testing
