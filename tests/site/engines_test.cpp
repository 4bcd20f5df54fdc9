// The browser checks' engine layer (tests/browser/engines.js) in each engine: one page
// driven through everything the layer offers, and what the engine told of it.
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

// A page with each thing a check looks for: a script error after an alert, a picture with
// an empty address, one missing, one the page makes good on, one from another host, a
// button that leaves the page; it records the clicks and keys it is given.
const char* const kPage = R"(<!DOCTYPE html>
<html><body style="margin:0;background:#20a060">
<img id="empty" src="">
<img id="lost" src="absente.png">
<img id="saved" src="absente2.png" onerror="this.onerror = null; this.src = 'vue.png';">
<img id="far" src="http://ailleurs.example.com/x.png">
<button id="leave" onclick="location.href = 'ailleurs.html';"
        style="position:absolute;left:600px;top:300px;width:100px;height:40px">x</button>
<script>
window.earlySeen = window.__early === true;
window.clicks = [];
window.keys = [];
document.addEventListener("click", function (e) {
  if (e.target.id != "leave") clicks.push([e.isTrusted, e.clientX, e.clientY]);
});
document.addEventListener("keydown", function (e) { keys.push(e.key); });
setTimeout(function () { window.timerRan = true; }, 50);
alert("bonjour");
window.ready = true;
pasDeTelleFonction();
</script></body></html>
)";

std::vector<std::string> texts(const QJsonValue& array) {
    std::vector<std::string> out;
    for (const QJsonValue& v : array.toArray())
        out.push_back(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString()
                                  : v.toString().toStdString());
    return out;
}

bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class EngineLayer : public ::testing::TestWithParam<const char*> {};

// An engine that cannot start fails the test with the reason engines.js gives.
TEST_P(EngineLayer, DrivesAPageAndTellsWhatItDid) {
    ASSERT_FALSE(nodeProgram().empty()) << "node is not installed (scripts/install-deps.sh --tests)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile page(folder.filePath("page.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(kPage);
    }
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(folder.filePath("vue.png")));

    QProcess node;
    node.setWorkingDirectory(QString::fromStdString(browserFolder()));
    node.start(QString::fromStdString(nodeProgram()),
               {"engine-check.js", QString("--engine=") + GetParam(), folder.path()});
    ASSERT_TRUE(node.waitForFinished(600000));
    const QByteArray err = node.readAllStandardError();
    ASSERT_EQ(node.exitCode(), 0) << err.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    const std::string all = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();

    // The layer's script ran before the page's own, and the page's timers run.
    EXPECT_TRUE(r["early"].toBool()) << all;
    EXPECT_TRUE(r["timerRan"].toBool()) << all;
    // What went wrong in the page.
    const auto errors = texts(r["scriptErrors"]);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("pasDeTelleFonction") != std::string::npos; }))
        << all;
    EXPECT_EQ(texts(r["dialogs"]), std::vector<std::string>{"alert bonjour"}) << all;
    EXPECT_TRUE(holds(texts(r["missing"]), "404 /absente.png")) << all;
    EXPECT_TRUE(holds(texts(r["missing"]), "404 /absente2.png")) << all;
    EXPECT_TRUE(texts(r["failed"]).empty()) << all;
    // The picture from another host was refused, and the page that left was held where it was.
    EXPECT_TRUE(holds(texts(r["blocked"]), "http://ailleurs.example.com/x.png")) << all;
    EXPECT_TRUE(holds(texts(r["held"]), "/ailleurs.html")) << all;
    EXPECT_EQ(r["address"].toString(), "/page.html") << all;
    // Every picture that raised an error event, the one the page made good on told apart.
    std::map<std::string, bool> pictures;
    for (const QJsonValue& p : r["pictures"].toArray())
        pictures[p["picture"].toString().toStdString()] = p["recovered"].toBool();
    const std::map<std::string, bool> expected = {{"src=\"\" (id empty)", false},
                                                  {"src=\"absente.png\" (id lost)", false},
                                                  {"src=\"absente2.png\" (id saved)", true},
                                                  {"src=\"http://ailleurs.example.com/x.png\" (id far)", false}};
    EXPECT_EQ(pictures, expected) << all;
    // The click and the keys came as a visitor's do, at the point given.
    EXPECT_EQ(texts(r["clicks"]), std::vector<std::string>{"[true,300,400]"}) << all;
    const auto keys = texts(r["keys"]);
    ASSERT_GE(keys.size(), 2u) << all;
    EXPECT_EQ(keys[0], "a");
    EXPECT_EQ(keys[1], "Enter");
    // The picture of the page is a PNG of what it shows.
    EXPECT_EQ(r["png"].toString(), "PNG");
    const QJsonArray pixel = r["pixel"].toArray();
    ASSERT_EQ(pixel.size(), 3) << all;
    EXPECT_NEAR(pixel[0].toInt(), 0x20, 8) << all;
    EXPECT_NEAR(pixel[1].toInt(), 0xa0, 8) << all;
    EXPECT_NEAR(pixel[2].toInt(), 0x60, 8) << all;
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineLayer, ::testing::Values("chromium", "firefox", "webkit"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace stelvane::testing
