// Transition and motion effects as a current browser shows them: one page holds an
// element for every transition of the effect list, another one for every motion; each
// page, published and previewed, is opened in headless Chromium (effect-page.js), which
// holds the effects at chosen shares of their duration instead of racing them.
#include "outputfixture.h"
#include "workspace/workspace.h"

#include "generator/helpers.h"
#include "platform/paths.h"
#include "workspace/document/textformats.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "support/mediafiles.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace stelvane::testing {
namespace {

// Every effect that plays as a filter (no effect aside), or every motion.
std::vector<Effect> effectsWhere(bool (*belongs)(Effect)) {
    std::vector<Effect> effects;
    for (Effect e : KnownEffects())
        if (belongs(e)) effects.push_back(e);
    return effects;
}
bool isTransition(Effect e) { return FamilyOf(e) == EffectFamily::Filter && e != Effect::None; }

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

// The screenshots effect-page.js saved into a folder, by name.
std::map<std::string, QImage> momentShots(const QTemporaryDir& folder) {
    std::map<std::string, QImage> at;
    for (const char* name : {"before", "at25", "at50", "at75", "at110", "shown"}) {
        at[name] = QImage(folder.filePath(QString(name) + ".png")).convertToFormat(QImage::Format_RGB32);
        EXPECT_FALSE(at[name].isNull()) << name;
    }
    return at;
}

// The element shown in full differs from the page without it, each moment of its effect
// (25, 50, 75 %) from both, and past its duration the box is as `end` shows it.
void expectPlaysBetween(std::map<std::string, QImage>& at, const QRect& box, const char* end) {
    EXPECT_GT(changedShare(at["before"], at["shown"], box), 0.05);
    for (const char* moment : {"at25", "at50", "at75"}) {
        EXPECT_GT(changedShare(at[moment], at["before"], box), 0.01) << moment;
        EXPECT_GT(changedShare(at[moment], at["shown"], box), 0.01) << moment;
    }
    EXPECT_LT(changedShare(at["at110"], at[end], box), 0.002) << "past the end";
}

// What the shared script reads from a box's style attribute, for the irregular texts the
// pages carry and for revealTrans's numbered transitions.
TEST(EffectFilterTexts, AreReadAsTheEffectsTheyName) {
    if (nodeProgram().empty()) GTEST_FAIL() << "node is missing";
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
        // A video that browsers play as it is (WebM under an AVI name), so none is converted.
        EXPECT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\videos\\film.avi").string(), 32, 24, 2, {-1, false, ".webm"}));
    }

    std::string effectText(Effect e) { return EffectText(g.ws.language, e); }

    // An element of `row` in `column` with `effect`, 1 s, in slot `slot` of an 8 x 6 grid
    // over the stage.
    ElementRecord withEffect(ElementRecord r, Effect effect, int slot) {
        r.Left = 5 + 80 * (slot % 8), r.Top = 10 + 80 * (slot / 8), r.Width = kWidth, r.Height = kHeight;
        r.Effect = effectText(effect);
        r.Duration = 1;
        return r;
    }
    ElementRecord picture(int slot, Effect effect) {
        return withEffect(element(4 + slot % 20, 1 + slot / 20, "\\images\\motif.png"), effect, slot);
    }
    ElementRecord textElement(int slot, Effect effect) {
        ElementRecord r = withEffect(element(30, 1, writeCommaText({"MMM", "MMM"})), effect, slot);
        r.FontName = writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Bold), "28"});
        r.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "0", "0", "0"});
        r.Colour1 = 0;
        return r;
    }
    ElementRecord video(int slot, Effect effect) {
        ElementRecord r = withEffect(element(2, 1, "\\videos\\film.avi"), effect, slot);
        r.AppearMode = VideoPlayerText(g.ws.language, VideoPlayer::Embedded); // the timed video
        return r;
    }
    ElementRecord longText(int slot, Effect effect) {
        ElementRecord r = withEffect(element(61, 1, "\\texts\\long.txt"), effect, slot);
        r.AppearMode = TextAlignmentText(g.ws.language, TextAlignment::Centred);
        r.FontName = "Verdana", r.FontStyle = FontStyleText(g.ws.language, FontStyle::Italic), r.FontSize = 14;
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
        g.generate(site, GenerationMode::Publish, {1});
        g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
        return {toNativePath(site + "\\accueil.html").string(), LocalFileUrl(g.ws.folders.workFile("accueil.html"))};
    }

    static constexpr int kWidth = 70, kHeight = 60;
    GeneratorFixture g{"FRENCH"};
};

TEST_F(EffectsInBrowser, EveryTransitionPlaysOverItsDurationAndEndsFullyShown) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    std::vector<ElementRecord> elements;
    std::map<std::string, std::string> effectOf; // element id -> what it shows
    int slot = 0;
    for (Effect effect : effectsWhere(isTransition)) {
        elements.push_back(picture(slot++, effect));
        effectOf[std::to_string(ElementIdOf(elements.back()))] = "picture, " + effectText(effect);
    }
    elements.push_back(textElement(slot++, Effect::Fade));
    effectOf["30"] = "text, " + effectText(Effect::Fade);
    elements.push_back(longText(slot++, Effect::HorizontalDoorsOpening));
    effectOf["61"] = "long text, " + effectText(Effect::HorizontalDoorsOpening);
    QStringList ids;
    for (const auto& [id, what] : effectOf) ids << QString::fromStdString(id);

    for (const std::string& page : pages(elements)) {
        SCOPED_TRACE(page);
        QTemporaryDir shots;
        const QJsonObject r = runPageCheck("effect-page.js", page, QStringList{"filters", shots.path()} + ids);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << QJsonDocument(r).toJson().toStdString();
        std::map<std::string, QImage> at = momentShots(shots);
        if (::testing::Test::HasFailure()) return;
        for (const auto& [id, what] : effectOf) {
            SCOPED_TRACE(what);
            const QJsonObject b = r["boxes"].toObject()[QString::fromStdString(id)].toObject();
            EXPECT_EQ(b["duration"].toDouble(), 1000);
            const QRect box(int(b["left"].toDouble()), int(b["top"].toDouble()), int(b["width"].toDouble()),
                            int(b["height"].toDouble()));
            ASSERT_EQ(box.size(), QSize(kWidth, kHeight));
            // After its duration the element is fully shown.
            expectPlaysBetween(at, box, "shown");
        }
    }
}

// A page background's transition, from one background to the next of another kind (a
// gradient, a plain colour and a picture each take their turn below or above), as an
// element's box plays it: the old background shows under the new one, each moment of the
// transition differs from both, and past its duration the page shows the new one alone.
class BackgroundEffectsInBrowser : public EffectsInBrowser, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackgroundEffectsInBrowser, ABackgroundsTransitionPlaysOverTheOldBackground) {
    ASSERT_EQ(missingBrowserTool(), "");
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tile.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 200));
    tile.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\images\\damier.png").string()), "PNG");
    const auto colour = [&](int column, std::int32_t value) {
        ElementRecord r = element(3, column, ContentChoiceText(g.ws.language, ContentChoice::PlainColour));
        r.Colour1 = value;
        return r;
    };
    ElementRecord gradient = element(3, 1, ContentChoiceText(g.ws.language, ContentChoice::Gradient));
    gradient.Colour1 = rgb(0, 0, 255), gradient.Colour2 = rgb(0, 255, 0);
    struct Case {
        const char* what;
        ElementRecord old, next;
        Effect effect;
    };
    const Case cases[] = {
        {"a fade from a gradient to a colour", gradient, colour(2, rgb(255, 255, 0)), Effect::Fade},
        {"blinds from a colour to a picture", colour(1, rgb(255, 0, 0)), element(3, 2, "\\images\\damier.png"), Effect::BlindsDown},
        {"an iris from a picture to a colour", element(3, 1, "\\images\\damier.png"), colour(2, rgb(0, 0, 0)), Effect::CircleOut},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ElementRecord old = k.old, next = k.next;
        old.Wait = 1; // the next background comes a second later
        next.Effect = effectText(k.effect);
        next.Duration = 1;
        for (const std::string& page : pages({old, next})) {
            SCOPED_TRACE(page);
            QTemporaryDir shots;
            const QJsonObject r = runPageCheck("effect-page.js", page, QStringList{"background", shots.path()}, GetParam());
            ASSERT_FALSE(r.isEmpty());
            const std::string report = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
            EXPECT_TRUE(r["errors"].toArray().isEmpty()) << report;
            EXPECT_EQ(r["stage"]["duration"].toDouble(), 1000) << report;
            EXPECT_TRUE(r["underGone"].toBool()) << report;
            std::map<std::string, QImage> at = momentShots(shots);
            const QImage old = QImage(shots.filePath("old.png")).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(old.isNull());
            if (::testing::Test::HasFailure()) return;
            const QJsonObject b = r["stage"].toObject();
            const QRect stage(int(b["left"].toDouble()), int(b["top"].toDouble()), int(b["width"].toDouble()),
                              int(b["height"].toDouble()));
            const QRect box = stage.adjusted(1, 1, -1, -1) & QRect(QPoint(0, 0), old.size());
            // At its start the transition shows the old background as it was, whole.
            EXPECT_LT(changedShare(at["before"], old, box), 0.002);
            expectPlaysBetween(at, box, "shown");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackgroundEffectsInBrowser, ::testing::ValuesIn(kEngines), EngineCaseName);

// The effects of each family, one picture each (the twenty picture rows), for the
// elements that disappear through their effect.
const Effect kLeavingPictureEffects[] = {
    Effect::WipeUp,       Effect::BlindsDown,           Effect::VerticalDoorsClosing, Effect::HorizontalDoorsOpening,
    Effect::BoxOut,       Effect::BoxIn,                Effect::CircleIn,             Effect::StarOut,
    Effect::Dissolve,     Effect::RandomHorizontalBars, Effect::StripsUpLeft,         Effect::SoftWipeRight,
    Effect::SoftWipeUp,   Effect::ClockWipe,            Effect::Wheel,                Effect::Spiral,
    Effect::CheckerboardRight, Effect::Pixelate,        Effect::Stretch,              Effect::SpinStretch};

class DisappearingInBrowser : public EffectsInBrowser {
protected:
    // The elements appear in column 1 and stay a second; column 2 holds a disappear
    // marker for each of their rows.
    std::vector<ElementRecord> appearingThenHidden(std::vector<ElementRecord> elements) {
        std::vector<ElementRecord> page;
        for (ElementRecord& r : elements) {
            r.Wait = 1;
            page.push_back(r);
            page.push_back(element(r.Row, 2, ContentChoiceText(g.ws.language, ContentChoice::Disappear)));
        }
        return page;
    }
    std::vector<ElementRecord> leavingPictures() {
        std::vector<ElementRecord> elements;
        int slot = 0;
        for (Effect effect : kLeavingPictureEffects) elements.push_back(picture(slot++, effect));
        return elements;
    }
    static QStringList idsOf(const std::vector<ElementRecord>& elements) {
        QStringList ids;
        for (const ElementRecord& r : elements) ids << QString::number(ElementIdOf(r));
        return ids;
    }
};

TEST_F(DisappearingInBrowser, EveryTransitionPlaysBackwardsThenHidesItsElement) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    std::vector<ElementRecord> leaving = leavingPictures();
    std::map<std::string, std::string> effectOf; // element id -> what it shows
    for (const ElementRecord& r : leaving) effectOf[std::to_string(ElementIdOf(r))] = "picture, " + r.Effect;
    leaving.push_back(textElement(20, Effect::Fade));
    effectOf["30"] = "text, " + effectText(Effect::Fade);
    leaving.push_back(longText(21, Effect::PlusOut));
    effectOf["61"] = "long text, " + effectText(Effect::PlusOut);
    // A motion has no transition to play backwards: the old browser hides it at once.
    ElementRecord motion = textElement(22, Effect::FlyInFromLeft);
    motion.Row = 31;
    std::vector<ElementRecord> elements = leaving;
    elements.push_back(motion);

    for (const std::string& page : pages(appearingThenHidden(elements))) {
        SCOPED_TRACE(page);
        QTemporaryDir shots;
        const QJsonObject r = runPageCheck("effect-page.js", page,
                                           QStringList{"leaving", shots.path()} + idsOf(leaving) +
                                               QStringList{"at-once", "31"});
        ASSERT_FALSE(r.isEmpty());
        const std::string report = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << report;
        const QJsonObject motionState = r["atOnce"].toObject()["31"].toObject();
        EXPECT_FALSE(motionState["leaving"].toBool()) << report;
        EXPECT_FALSE(motionState["visible"].toBool()) << report;
        std::map<std::string, QImage> at = momentShots(shots);
        if (::testing::Test::HasFailure()) return;
        for (const auto& [id, what] : effectOf) {
            SCOPED_TRACE(what);
            const QString key = QString::fromStdString(id);
            const QJsonObject b = r["boxes"].toObject()[key].toObject();
            EXPECT_EQ(b["duration"].toDouble(), 1000);
            const QRect box(int(b["left"].toDouble()), int(b["top"].toDouble()), int(b["width"].toDouble()),
                            int(b["height"].toDouble()));
            ASSERT_EQ(box.size(), QSize(kWidth, kHeight));
            // Past its duration the element is gone, and once the effect has ended the
            // pair is hidden at the bottom of the stack.
            expectPlaysBetween(at, box, "before");
            const QJsonObject ended = r["ended"].toObject()[key].toObject();
            EXPECT_FALSE(ended["visible"].toBool()) << report;
            EXPECT_EQ(ended["zIndex"].toString(), "0") << report;
            EXPECT_FALSE(ended["playing"].toBool()) << report;
        }
    }
}

// An element shown again while it leaves stays shown, whole; one hidden at once meanwhile
// (a change of column, the page cleared) goes at once.
TEST_F(DisappearingInBrowser, ShowingOrHidingDuringTheEffectWinsOverIt) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    std::vector<ElementRecord> elements = leavingPictures();
    elements.resize(5);
    const QStringList ids = idsOf(elements);
    for (const std::string& page : pages(appearingThenHidden(elements))) {
        SCOPED_TRACE(page);
        const QJsonObject r = runPageCheck("effect-page.js", page, QStringList{"races"} + ids);
        ASSERT_FALSE(r.isEmpty());
        const std::string report = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << report;
        for (int k : {0, 1}) {
            const QJsonObject shown = r["shownAgain"].toObject()[ids[k]].toObject();
            EXPECT_TRUE(shown["visible"].toBool()) << report;
            EXPECT_NE(shown["zIndex"].toString(), "0") << report;
            EXPECT_FALSE(shown["playing"].toBool()) << report;
            EXPECT_EQ(r["leftEffects"].toObject()[ids[k]].toString(), "idle") << report;
        }
        const QJsonObject quick = r["hiddenQuickly"].toObject()[ids[2]].toObject();
        EXPECT_FALSE(quick["visible"].toBool()) << report;
        EXPECT_FALSE(quick["playing"].toBool()) << report;
        for (int k : {3, 4}) {
            const QJsonObject cleared = r["clearedAll"].toObject()[ids[k]].toObject();
            EXPECT_FALSE(cleared["visible"].toBool()) << report;
            EXPECT_EQ(cleared["zIndex"].toString(), "0") << report;
            EXPECT_FALSE(cleared["playing"].toBool()) << report;
        }
    }
}

TEST_F(EffectsInBrowser, EveryMotionMovesTheBoxFromItsStartToItsPlace) {
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    std::vector<ElementRecord> elements;
    std::map<std::string, std::string> effectOf;
    int slot = 0;
    for (Effect effect : effectsWhere(IsMotion)) {
        ElementRecord r = picture(slot++, effect);
        if (effect == Effect::FreePath) r.FontStyle = "600 400 300 100"; // the free path's points
        elements.push_back(r);
        effectOf[std::to_string(ElementIdOf(r))] = "picture, " + effectText(effect);
    }
    elements.push_back(textElement(slot++, Effect::FlyInFromLeft));
    effectOf["30"] = "text, " + effectText(Effect::FlyInFromLeft);
    elements.push_back(longText(slot++, Effect::FlyInFromBottom));
    effectOf["61"] = "long text, " + effectText(Effect::FlyInFromBottom);
    elements.push_back(video(slot++, Effect::CurveFromTopRight));
    effectOf["2"] = "video, " + effectText(Effect::CurveFromTopRight);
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
