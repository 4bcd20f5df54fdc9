// Transition and motion effects as a current browser shows them: one page holds an
// element for every transition of the effect list, another one for every motion; each
// page, published and previewed, is opened in headless Chromium (effect-page.js), which
// holds the effects at chosen shares of their duration instead of racing them.
#include "outputfixture.h"

#include "generator/helpers.h"
#include "platform/paths.h"
#include "workspace/textformats.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace stelvane::testing {
namespace {

// Every transition that the effect list turns into a filter.
std::vector<int> transitionTexts() {
    std::vector<int> texts;
    for (int n = 221; n <= 258; ++n) texts.push_back(n);
    for (int n : {262, 263, 264, 265, 271, 272, 273, 298}) texts.push_back(n);
    return texts;
}

const int kMotionTexts[] = {266, 267, 268, 269, 270, 274, 275, 276, 277, 278, 279, 296, 297};

// The share of the box's pixels that two screenshots show in clearly different colours
// (antialiasing and a faint shade do not count).
double changedShare(const QImage& a, const QImage& b, const QRect& box) {
    long changed = 0, all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x, ++all) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > 40) ++changed;
        }
    return all ? double(changed) / double(all) : 0.0;
}

// What the shared script reads from a box's style attribute, for the irregular texts the
// pages carry and for revealTrans's numbered transitions.
TEST(EffectFilterTexts, AreReadAsTheEffectsTheyName) {
    if (nodeProgram().empty()) GTEST_SKIP() << "node is missing";
    struct Case {
        const char* style;
        const char* effect; // name, parameters, seconds; "null" for none
    };
    const Case cases[] = {
        {"font-size:1px; filter:progid:DXImageTransform.Microsoft.Stretch(stretchStyle=SPIN) Duration=2,) ; "
         "position: absolute; left:5px",
         R"({"name":"stretch","params":{"stretchstyle":"spin","duration":"2"},"seconds":2})"},
        {"filter:progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, motion= reverse, "
         "Duration=1.5,);",
         R"({"name":"gradientwipe","params":{"gradientsize":"1.0","wipestyle":"1","motion":"reverse","duration":"1.5"},"seconds":1.5})"},
        {"filter:progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=in duration=1,); ; top:0",
         R"({"name":"barn","params":{"orientation":"vertical","motion":"in","duration":"1"},"seconds":1})"},
        {"filter:revealTrans(duration=2, transition=3);",
         R"({"name":"iris","params":{"irisstyle":"circle","motion":"out"},"seconds":2})"},
        {"filter:revealTrans(duration=0) ; position: absolute", "null"},
        {"filter:revealTrans(duration=1, transition=40);", "null"},
        {"position: absolute; left:5px", "null"},
    };
    for (const Case& k : cases) {
        const std::string script = sharedScriptFunction("zato_effectText") + sharedScriptFunction("zato_effectOf") +
                                   sharedScriptFunction("zato_revealKinds") +
                                   "\nvar box = {getAttribute: function () { return " + jsLiteral(k.style) +
                                   "; }};\nconsole.log(JSON.stringify(zato_effectOf(zato_effectText(box))));\n";
        const std::string out = nodeRun(script);
        EXPECT_EQ(out, std::string(k.effect) + "\n") << k.style;
    }
}

class EffectsInBrowser : public ::testing::Test {
protected:
    EffectsInBrowser() {
        useShippedLanguage(g);
        // A fine red and blue check: every effect, a pixelation included, changes it.
        QImage pattern(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pattern.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        createFolders(g.mediaRoot + "\\images");
        pattern.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\images\\motif.png").string()), "PNG");
        createFolders(g.mediaRoot + "\\texts");
        writeWholeFile(g.mediaRoot + "\\texts\\long.txt", "MMMMMMMM\r\nMMMMMMMM\r\nMMMMMMMM\r\nMMMMMMMM\r\n");
        // Only the video's box is watched: its file need not play.
        createFolders(g.mediaRoot + "\\videos");
        writeWholeFile(g.mediaRoot + "\\videos\\film.avi", "movie");
    }
    std::string text(int n) { return g.ws.GetLangText(n); }

    // An element of `row` in `column` with the effect of interface text `effect`, 1 s,
    // in slot `slot` of an 8 x 6 grid over the stage.
    ElementRecord withEffect(ElementRecord r, int effect, int slot) {
        r.Left = 5 + 80 * (slot % 8), r.Top = 10 + 80 * (slot / 8), r.Width = kWidth, r.Height = kHeight;
        r.Effect = text(effect);
        r.Duration = 1;
        return r;
    }
    ElementRecord picture(int slot, int effect) {
        return withEffect(element(4 + slot % 20, 1 + slot / 20, "\\images\\motif.png"), effect, slot);
    }
    ElementRecord textElement(int slot, int effect) {
        ElementRecord r = withEffect(element(30, 1, writeCommaText({"MMM", "MMM"})), effect, slot);
        r.FontName = writeCommaText({"Arial", text(131), "28"});
        r.AppearMode = writeCommaText({text(145), "0", "0", "0"});
        r.Colour1 = 0;
        return r;
    }
    ElementRecord video(int slot, int effect) {
        ElementRecord r = withEffect(element(2, 1, "\\videos\\film.avi"), effect, slot);
        r.AppearMode = text(390); // the timed video
        return r;
    }
    ElementRecord longText(int slot, int effect) {
        ElementRecord r = withEffect(element(61, 1, "\\texts\\long.txt"), effect, slot);
        r.AppearMode = text(147);
        r.FontName = "Verdana", r.FontStyle = text(132), r.FontSize = 14;
        r.HoverAction = 1;
        return r;
    }

    // The page generated as a published site and as a preview: the path of the
    // published page (served by the check) and the preview's address.
    std::vector<std::string> pages(std::vector<ElementRecord> elements) {
        // A play file holds its elements column by column, as the editor keeps it.
        std::stable_sort(elements.begin(), elements.end(),
                         [](const ElementRecord& a, const ElementRecord& b) { return a.Column < b.Column; });
        g.makeProject({{1, "Accueil", "accueil.html", elements}});
        const std::string site = g.makeFolder("Site1");
        g.generate(site, kModePublish, {"1"});
        g.generate(g.ws.workFolder(), kModePreview, {"1"});
        return {toNativePath(site + "\\accueil.html").string(), LocalFileUrl(g.ws.workFile("accueil.html"))};
    }

    static constexpr int kWidth = 70, kHeight = 60;
    GeneratorFixture g{"FRENCH"};
};

TEST_F(EffectsInBrowser, EveryTransitionPlaysOverItsDurationAndEndsFullyShown) {
    if (const std::string why = missingPageCheckTools(); !why.empty()) GTEST_SKIP() << "browser test skipped: " << why;
    std::vector<ElementRecord> elements;
    std::map<std::string, std::string> effectOf; // element id -> what it shows
    int slot = 0;
    for (int effect : transitionTexts()) {
        elements.push_back(picture(slot++, effect));
        effectOf[std::to_string(ElementIdOf(elements.back()))] = "picture, " + text(effect);
    }
    elements.push_back(textElement(slot++, 298));
    effectOf["30"] = "text, " + text(298);
    elements.push_back(longText(slot++, 236));
    effectOf["61"] = "long text, " + text(236);
    QStringList ids;
    for (const auto& [id, what] : effectOf) ids << QString::fromStdString(id);

    for (const std::string& page : pages(elements)) {
        SCOPED_TRACE(page);
        QTemporaryDir shots;
        const QJsonObject r = runPageCheck("effect-page.js", page, QStringList{"filters", shots.path()} + ids);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << QJsonDocument(r).toJson().toStdString();
        std::map<std::string, QImage> at;
        for (const char* name : {"before", "at25", "at50", "at75", "at110", "shown"}) {
            at[name] = QImage(shots.filePath(QString(name) + ".png")).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(at[name].isNull()) << name;
        }
        for (const auto& [id, what] : effectOf) {
            SCOPED_TRACE(what);
            const QJsonObject b = r["boxes"].toObject()[QString::fromStdString(id)].toObject();
            EXPECT_EQ(b["duration"].toDouble(), 1000);
            const QRect box(int(b["left"].toDouble()), int(b["top"].toDouble()), int(b["width"].toDouble()),
                            int(b["height"].toDouble()));
            ASSERT_EQ(box.size(), QSize(kWidth, kHeight));
            // The element shown in full differs from the page without it ...
            EXPECT_GT(changedShare(at["before"], at["shown"], box), 0.05);
            // ... and each moment of the effect from both ...
            for (const char* moment : {"at25", "at50", "at75"}) {
                EXPECT_GT(changedShare(at[moment], at["before"], box), 0.01) << moment;
                EXPECT_GT(changedShare(at[moment], at["shown"], box), 0.01) << moment;
            }
            // ... while after its duration the element is as fully shown.
            EXPECT_LT(changedShare(at["at110"], at["shown"], box), 0.002);
        }
    }
}

TEST_F(EffectsInBrowser, EveryMotionMovesTheBoxFromItsStartToItsPlace) {
    if (const std::string why = missingPageCheckTools(); !why.empty()) GTEST_SKIP() << "browser test skipped: " << why;
    std::vector<ElementRecord> elements;
    std::map<std::string, std::string> effectOf;
    int slot = 0;
    for (int effect : kMotionTexts) {
        ElementRecord r = picture(slot++, effect);
        if (effect == 270) r.FontStyle = "600 400 300 100"; // the free path's points
        elements.push_back(r);
        effectOf[std::to_string(ElementIdOf(r))] = "picture, " + text(effect);
    }
    elements.push_back(textElement(slot++, 278));
    effectOf["30"] = "text, " + text(278);
    elements.push_back(longText(slot++, 297));
    effectOf["61"] = "long text, " + text(297);
    elements.push_back(video(slot++, 275));
    effectOf["2"] = "video, " + text(275);
    QStringList ids;
    for (const auto& [id, what] : effectOf) ids << QString::fromStdString(id);

    for (const std::string& page : pages(elements)) {
        SCOPED_TRACE(page);
        const QJsonObject r = runPageCheck("effect-page.js", page, QStringList{"motions"} + ids);
        ASSERT_FALSE(r.isEmpty());
        const std::string report = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << report;
        const QJsonObject samples = r["samples"].toObject();
        for (const auto& [id, what] : effectOf) {
            SCOPED_TRACE(what);
            const QString key = QString::fromStdString(id);
            auto where = [&](const char* moment) {
                const QJsonObject s = samples[moment].toObject()[key].toObject();
                return QPoint(s["left"].toInt(), s["top"].toInt());
            };
            const QJsonObject start = samples["start"].toObject()[key].toObject();
            ASSERT_TRUE(start["visible"].toBool()) << report;
            EXPECT_EQ(start["duration"].toDouble(), 1000);
            const QPoint place(start["place"].toObject()["left"].toInt(), start["place"].toObject()["top"].toInt());
            EXPECT_NE(where("start"), place) << report;
            for (const char* moment : {"at25", "at50", "at75"}) {
                EXPECT_NE(where(moment), where("start")) << moment << " " << report;
                EXPECT_NE(where(moment), place) << moment << " " << report;
            }
            EXPECT_EQ(where("at110"), place) << report;
        }
    }
}

} // namespace
} // namespace stelvane::testing
