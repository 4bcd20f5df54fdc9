// Sound and video outputs: the page lines each form writes, their timers and the column
// timing they give; and a published page with a sound and a video in headless Chromium,
// its media copied into the site and started at their step.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "generator/soundoutput.h"
#include "generator/videooutput.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/mediafiles.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include "workspace/document/kindfields.h"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A mono 8 kHz 16-bit WAV of `ms` milliseconds of silence.
std::string wavBytes(int ms) {
    const std::uint32_t data = std::uint32_t(ms) * 16;
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out += char((v >> (8 * k)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    out += "data";
    u32(data);
    out += std::string(data, '\0');
    return out;
}

struct MediaOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    MediaOutputTest() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
    }
    void mediaFile(const std::string& stored, const std::string& bytes) {
        const std::string file = g.mediaRoot + stored;
        createFolders(file.substr(0, file.rfind('\\')));
        writeWholeFile(file, bytes);
    }
    ElementRecord sound(const std::string& content, int begin, int end) {
        ElementRecord r = element(1, 1, content);
        r.Colour1 = begin;
        r.Colour2 = end;
        return r;
    }
    void output(GenerationContext& c, const ElementRecord& r) {
        Timed(c, r, r.Row == 1 ? EmitSoundElement(c, elementOf(c, r)) : EmitVideoElement(c, elementOf(c, r)));
    }
    ElementRecord video(const std::string& content, int appearance) {
        ElementRecord r = element(2, 1, content);
        r.AppearMode = g.ws.language.text(Text(appearance));
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.Colour1 = 1000;
        r.Colour2 = 7000;
        return r;
    }
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }
    const std::vector<std::string>& queue() { return g.lists.ColumnQueue.lines(); }
};

TEST(SoundPageLines, OpeningByLoopAndMuteAndAddressEscaped) {
    struct Case {
        bool loop, muted;
        std::string opening;
    };
    const Case cases[] = {
        {false, false, "<T:AUDIO  onmediacomplete=\"chargement();\" id=\"t"},
        {false, true, "<T:AUDIO  onmediacomplete=\"chargement();\" mute=\"true\" id=\"t"},
        {true, false, "<T:AUDIO  onmediacomplete=\"chargement();\" repeatcount=\"100000\" id=\"t"},
        {true, true,
         "<T:AUDIO  onmediacomplete=\"chargement();\" mute=\"true\" repeatcount=\"100000\" id=\"t"},
    };
    for (const Case& k : cases) {
        const auto lines = SoundPageLines("62", "sounds/a.wav", "'", {k.loop, k.muted, 2000, 5000});
        EXPECT_THAT(
            lines,
            ElementsAre(
                "<script>", "if (ie55)", "{", "totmedia = totmedia + 1;", "var typevideo62 = 0;",
                "document.write('" + k.opening +
                    "62\" src=\"sounds/a.wav\" clipbegin=\"2000ms\" clipend=\"5000ms\" >');",
                "}", "else", "{", "var typevideo62 = 1;",
                // Other browsers: an audio element without controls, which shows nothing.
                std::string("document.write('<audio id=\"t62\" src=\"sounds/a.wav\" clipbegin=\"2000ms\" "
                            "clipend=\"5000ms\"") +
                    (k.loop ? " repeatcount=\"100000\"" : "") + " preload=\"auto\"></audio>');",
                "}", "</script>"))
            << k.opening;
    }
    // The address stays one attribute value of one script string.
    const auto lines = SoundPageLines("1", "sounds/l'\"a&b\\.wav", "'", {});
    EXPECT_THAT(lines[5], HasSubstr("src=\"sounds/l\\'&quot;a&amp;b\\\\.wav\""));
    EXPECT_THAT(lines[10], HasSubstr("src=\"sounds/l\\'&quot;a&amp;b\\\\.wav\""));
}

TEST_F(MediaOutputTest, SoundTimersAndColumnTiming) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    struct Case {
        int option; // interface text of the play option, 0 for none
        bool endAction;
        int begin, end;
        std::vector<std::string> queue;
        int runningAfter;
    };
    const std::string start = "temp1 = setTimeout(\"apparson(1);\",500);";
    const Case cases[] = {
        {381, false, 2000, 5000, {start}, 3500},
        {0, false, 2000, 5000, {start}, 500},
        {382, false, 2000, 5000, {}, 500},
        // The end action runs once the stretch has played; the column does not wait.
        {0, true, 2000, 5000, {start, "tempactdir1 = setTimeout('finjouer = true;',3500);"}, 500},
        {381,
         true,
         1000,
         1500,
         {start, "tempactdir1 = setTimeout('finjouer = true;',1000);"},
         1000},
        // A stretch that ends before it starts moves nothing back.
        {381, false, 5000, 2000, {start}, 500},
    };
    for (const Case& k : cases) {
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        g.lists.clearAll();
        c.RunningMs = 500;
        ElementRecord r = sound("\\sons\\a.wav", k.begin, k.end);
        if (k.option) r.FontName = g.ws.language.text(Text(k.option));
        if (k.endAction) r.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), r.ActionParam1 = "2";
        output(c, r);
        std::vector<std::string> timers(queue().begin(),
                                        queue().begin() + std::min<std::size_t>(queue().size(), 2));
        EXPECT_EQ(timers, k.queue) << k.option << " " << k.begin;
        EXPECT_EQ(c.RunningMs, k.runningAfter) << k.option << " " << k.begin;
        EXPECT_EQ(c.Timing.shown, 0.0);
        EXPECT_EQ(c.MediaCount, 0);
    }
}

// After longer elements of its column, a sound leaves the time the next column waits for
// at nothing, and a video whose end action waits for its clip leaves it at its own time.
TEST_F(MediaOutputTest, AMediaEndActionLeavesTheColumnsTimeAtTheElementsOwn) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    mediaFile("\\v\\film.swf", "movie");
    ElementRecord v = video("\\v\\film.swf", 390);
    v.Duration = 1;
    const struct {
        ElementRecord r;
        double shown;
    } cases[] = {{sound("\\sons\\a.wav", 0, 5000), 0.0}, {v, 1.0}};
    for (auto [r, shown] : cases) {
        r.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), r.ActionParam1 = "2", r.AfterClick = "non";
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        g.lists.clearAll();
        c.Timing.shown = c.Timing.shownBefore = 3; // as after two longer elements of column 1
        output(c, r);
        EXPECT_THAT(queue(), Contains(HasSubstr("tempactdir"))) << r.Row;
        EXPECT_EQ(c.Timing.shown, shown) << r.Row;
    }
}

TEST_F(MediaOutputTest, SoundLoopedAndMutedHasNoStartTimer) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = sound("\\sons\\a.wav", 0, 1000);
    r.Duration = 1;
    r.FontName = SoundStartText(g.ws.language, MediaStart::ByAction);
    output(c, r);
    EXPECT_THAT(html(), Contains(HasSubstr("mute=\"true\" repeatcount=\"100000\" id=\"t1\"")));
    EXPECT_THAT(html(),
                Contains(HasSubstr("src=\"" + LocalFileUrl(g.mediaRoot + "\\sons\\a.wav") + "\"")));
    EXPECT_THAT(queue(), Not(Contains(HasSubstr("apparson"))));
}

// The page loops a sound exactly where its dialog ticks the loop: at 1.0 alone, so an OK
// in the dialog never changes how a stored sound plays.
TEST_F(MediaOutputTest, ASoundLoopsOnlyWhereItsDialogShowsTheLoop) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    for (const double stored : {1.0, 0.0, 2.0, 0.5, -1.0}) {
        g.lists.clearAll();
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        ElementRecord r = sound("\\sons\\a.wav", 0, 1000);
        r.Duration = stored;
        output(c, r);
        const bool loops = std::any_of(html().begin(), html().end(), [](const std::string& line) {
            return line.find("repeatcount=\"100000\"") != std::string::npos;
        });
        EXPECT_EQ(loops, SoundFields{r}.playsInLoop()) << stored;
        EXPECT_EQ(loops, stored == 1.0) << stored;
    }
}

TEST_F(MediaOutputTest, SoundPublishedIntoSoundsFolderOrMissing) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    PublishSettings publish;
    publish.PublishSoundsFolder = g.makeFolder("Site1\\sounds");
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    output(c, sound("\\sons\\a.wav", 0, 100));
    EXPECT_THAT(g.filesIn(site + "\\sounds"), ElementsAre("a.wav"));
    EXPECT_THAT(html(),
                Contains(HasSubstr("src=\"sounds/a.wav\" clipbegin=\"0ms\" clipend=\"100ms\"")));

    g.lists.clearAll();
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "Le fichier " + shownPath("\\sons\\absent.wav") + " est introuvable.\n    ",
                       mrOk);
    output(c, sound("\\sons\\absent.wav", 0, 100));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), ElementsAre("<T:AUDIO id=\"t1\" src=\"\" />"));
    EXPECT_THAT(queue(), Contains("temp1 = setTimeout(\"apparson(1);\",0);"));
}

TEST(VideoForms, FlashByExtensionElseByAppearance) {
    struct Case {
        std::string content;
        bool embedded;
        VideoForm form;
    };
    const Case cases[] = {
        {"\\v\\film.swf", true, VideoForm::Flash}, {"\\v\\FILM.SWF", false, VideoForm::Flash},
        {"\\v\\film.avi", true, VideoForm::Timed}, {"\\v\\film.avi", false, VideoForm::Player},
        {"swf", true, VideoForm::Timed},
    };
    for (const Case& k : cases)
        EXPECT_EQ(VideoFormOf(k.content, k.embedded), k.form) << k.content;
}

TEST(VideoPageLines, EachFormWritesItsAddressAndSize) {
    const std::string url = "videos/l'\"a&b.avi";
    EXPECT_THAT(
        TimedVideoLines("64", url, "videos/l'\"a&b.avi_.webm", "'", false, 1000, 7000),
        ElementsAre(
            "<script>", "if (ie55)", "{", "var typevideo64 = 0;", "totmedia = totmedia + 1;",
            "document.write('<t:video id=t64 onmediacomplete=\"chargement();\" "
            "src=\"videos/l\\'&quot;a&amp;b.avi\" "
            "style=\"width:'+largeur64+'px; height:'+hauteur64+'px;\" clipbegin=\"1000ms\" "
            "clipend=\"7000ms\" >');",
            "}", "else", "{", "var typevideo64 = 1;",
            "document.write(\"<video id=\\\"t64\\\" src=\\\"videos/l'&quot;a&amp;b.avi_.webm\\\" "
            "style=\\\"width:\"+largeur64+\"px; height:\"+hauteur64+\"px;\\\" clipbegin=\\\"1000ms\\\" "
            "clipend=\\\"7000ms\\\" preload=\\\"auto\\\"></video>\");",
            "}", "</script>"));
    // Set to vanish at its end: the other browsers' video hides its box when it has played.
    const auto vanishing = TimedVideoLines("64", "v.avi", "v.avi", "'", true, 0, 10);
    EXPECT_THAT(
        vanishing,
        Contains(HasSubstr("<t:video  id=t64 repeatcount=\"1\" onmediacomplete=\"chargement();\"  "
                           "onrepeat=\"disparone(64);\" src=\"v.avi\"")));
    EXPECT_THAT(vanishing, Contains(HasSubstr("clipend=\\\"10ms\\\" preload=\\\"auto\\\" "
                                              "onended=\\\"disparone(64);\\\"></video>\");")));

    // Current browsers, which run no Media Player, play the copy in a video element with
    // its controls; the others keep the QuickTime embed of the original.
    const auto player = PlayerVideoLines("64", url, "videos/l'\"a&b.avi_.webm");
    EXPECT_THAT(player, Contains("if (zato_current()) document.write(\"<video "
                                 "src=\\\"videos/l'&quot;a&amp;b.avi_.webm\\\" controls preload=\\\"auto\\\" "
                                 "style=\\\"width:\"+largeur64+\"px; height:\"+hauteur64+\"px;\\\"></video>\");"));
    EXPECT_THAT(player, Contains("<PARAM NAME=\"FileName\" VALUE=\"videos/l'&quot;a&amp;b.avi\">"));
    EXPECT_THAT(player,
                Contains(HasSubstr("else document.write(\"<EMBED onload=\\\"chargement();\\\"  type=video/quicktime  "
                                   "controller=true width=\"+largeur64+\" height=\"+hauteur64+\"   "
                                   "src=\\\"videos/l'&quot;a&amp;b.avi\\\" ></embed>\");")));
    EXPECT_THAT(player,
                Contains(HasSubstr(" ID=t64 classid=CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95 ")));
    EXPECT_EQ(player.back(), "</OBJECT>");
    EXPECT_THAT(FlashVideoLines("64", "f.swf", ""), Not(Contains(HasSubstr("zato_flashPlayer"))));
    const auto flash = FlashVideoLines("64", "videos/sous dossier/film.swf", "ruffle/");
    EXPECT_THAT(flash, Contains("zato_flashPlayer(\"ruffle/\");"));
    EXPECT_THAT(flash, Contains("<PARAM NAME=\"movie\" VALUE=\"videos/sous dossier/film.swf\">"));
    EXPECT_THAT(flash, Contains(HasSubstr("TYPE=application/x-shockwave-flash PLUGINSPAGE=")));
    EXPECT_THAT(flash, Contains(HasSubstr("swflash.cab#version=4,0,2,0>\");")));
    EXPECT_EQ(flash.back(), "</OBJECT>");
}

TEST_F(MediaOutputTest, VideoTimersColumnWaitAndClickContext) {
    // A video that browsers play as it is (WebM under an AVI name): nothing is converted.
    createFolders(g.mediaRoot + "\\v");
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\v\\film.avi").string(), 32, 24, 2, {-1, false, ".webm"}));
    mediaFile("\\v\\film.swf", "movie");
    struct Case {
        std::string content;
        int appearance, option;
        Effect effect;
        bool click;
        int begin, end;
        std::vector<std::string> timers;
        double columnWait; // from 2 seconds
    };
    const std::string timed = "temp2 = setTimeout(\"apparvideo(2);\",0);";
    const std::string object = "temp2 = setTimeout(\"apparvideo2(2);\",0);";
    const Case cases[] = {
        {"\\v\\film.avi", 390, 0, Effect::None, false, 1000, 7000, {timed}, 2},
        {"\\v\\film.avi", 390, 395, Effect::None, false, 1000, 7000, {timed}, 6},
        {"\\v\\film.avi", 390, 395, Effect::None, false, 1000, 2000, {timed}, 2},
        {"\\v\\film.avi", 390, 395, Effect::None, false, 3000, 3000, {timed}, 2},
        {"\\v\\film.avi", 390, 397, Effect::None, true, 1000, 7000, {}, 2},
        {"\\v\\film.avi", 200, 0, Effect::None, true, 1000, 7000, {object}, 2},
        {"\\v\\film.swf", 390, 0, Effect::None, true, 1000, 7000, {object}, 2},
        {"\\v\\film.avi",
         390,
         0,
         Effect::CrossFromRight,
         false,
         0,
         0,
         {"temp2 = setTimeout(\"apparvideoanim(2);\",0);",
          "vtemp2 = setTimeout(\"apparanim(2,path2);\",0);"},
         2},
    };
    for (const Case& k : cases) {
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        g.lists.clearAll();
        c.Timing.pause = 2;
        ElementRecord r = video(k.content, k.appearance);
        r.Colour1 = k.begin, r.Colour2 = k.end;
        r.Effect = EffectText(g.ws.language, k.effect);
        if (k.option) r.FontName = g.ws.language.text(Text(k.option));
        if (k.click)
            r.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), r.ActionParam1 = "2", r.AfterClick = "oui";
        output(c, r);
        EXPECT_EQ(queue(), k.timers) << k.content << " " << k.option;
        EXPECT_EQ(c.Timing.pause, k.columnWait) << k.option << " " << k.begin;
        // A click handler inside a double-quoted script string has its quotes escaped;
        // one written straight into the page has plain quotes.
        if (k.click) {
            const auto box = std::find_if(html().begin(), html().end(), [](const std::string& line) {
                return line.find(" onclick=") != std::string::npos;
            });
            ASSERT_NE(box, html().end()) << k.content;
            const std::string click = box->substr(box->find(" onclick="));
            EXPECT_EQ(click.find("\\\"") != std::string::npos, k.content.ends_with(".avi")) << click;
        }
        EXPECT_EQ(std::count(html().begin(), html().end(), "</div>"), 2);
    }
}

TEST_F(MediaOutputTest, VideoPublishedIntoVideosFolderOrMissing) {
    createFolders(g.mediaRoot + "\\v");
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\v\\film.avi").string(), 32, 24, 2, {-1, false, ".webm"}));
    PublishSettings publish;
    publish.PublishVideosFolder = g.makeFolder("Site1\\videos");
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    ElementRecord r = video("\\v\\film.avi", 390);
    r.FontSize = 1;
    output(c, r);
    EXPECT_THAT(g.filesIn(site + "\\videos"), ElementsAre("film.avi"));
    EXPECT_THAT(html(), Contains(HasSubstr("onrepeat=\"disparone(2);\" src=\"videos/film.avi\"")));

    g.lists.clearAll();
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "Le fichier " + shownPath("\\v\\absent.avi") + " est introuvable.\n    ", mrOk);
    output(c, video("\\v\\absent.avi", 390));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), ElementsAre("<T:VIDEO id=\"t2\" src=\"\" />"));
    EXPECT_THAT(queue(), ElementsAre("temp2 = setTimeout(\"apparvideo(2);\",0);"));
}

// A published page with a sound and a video at its second step, as a current browser plays
// them with its own autoplay policy: the video in its box from its clip's start, without its
// sound until the visitor clicks the page; the sound with nothing to see, from the visitor's
// click, at the point its clip had reached by then, until its marker stops it.
TEST(PublishedMedia, SoundPlaysUnseenUntilItsMarkerAndTheVideoPlaysInItsBox) {
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    createFolders(g.mediaRoot + "\\sons");
    writeWholeFile(g.mediaRoot + "\\sons\\bip.wav", wavBytes(20000));
    createFolders(g.mediaRoot + "\\films");
    if (!MakeTestVideo(toNativePath(g.mediaRoot + "\\films\\clip.webm").string(), 160, 120, 75))
        GTEST_FAIL() << "no video maker (gst-launch-1.0 with vp8enc)";
    ElementRecord sound = element(1, 2, "\\sons\\bip.wav");
    sound.Colour1 = 500, sound.Colour2 = 15000;
    ElementRecord video = element(2, 2, "\\films\\clip.webm");
    video.AppearMode = VideoPlayerText(g.ws.language, VideoPlayer::Embedded);
    video.Colour1 = 200, video.Colour2 = 2500;
    video.Left = 50, video.Top = 60, video.Width = 160, video.Height = 120;
    // The next step stops the sound, well before its clip ends; it comes late enough for a
    // loaded machine to have started the sound.
    ElementRecord pause = element(4, 2, "\\images\\a.jpg");
    pause.Left = 400, pause.Top = 10, pause.Width = 40, pause.Height = 40;
    pause.Wait = 8.0;
    ElementRecord marker = element(1, 3, ContentChoiceText(g.ws.language, ContentChoice::SoundStop));
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element(4, 1, "\\images\\b.jpg"), sound, video, pause, marker}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    const std::string page = readWholeFile(site + "\\accueil.html");
    const auto scripts = inlineScripts(page);
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");
    EXPECT_EQ(nodeCheck(readWholeFile(site + "\\1.js"), "1.js"), "");

    const QJsonObject r = runPageCheck("media-page.js", LocalFileUrl(site + "\\accueil.html"),
                                       {"click-after=apparson(62);", "t62:playing,pause", "t63:playing"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["finished"].toBool()) << out;
    EXPECT_TRUE(r["eventsCame"].toBool()) << out;
    std::map<std::string, QJsonObject> media;
    for (const QJsonValue& v : r["media"].toArray())
        media[v["id"].toString().toStdString()] = v.toObject();
    ASSERT_EQ(media.size(), 2u) << out; // nothing else: no player, no plug-in
    const QJsonObject played = media["t62"], shown = media["t63"];
    EXPECT_EQ(played["href"].toString().toStdString(), LocalFileUrl(site + "\\sounds\\bip.wav"));
    EXPECT_FALSE(played["shows"].toBool()) << out;
    // Started at the click, where its clip had come to since its step; stopped by the marker
    // before the clip's end.
    const QJsonArray events = played["events"].toArray();
    ASSERT_FALSE(events.isEmpty()) << out;
    EXPECT_EQ(events[0]["type"].toString(), "playing") << out;
    EXPECT_TRUE(r["click"]["blank"].toBool()) << out;
    const double waited = (r["click"]["when"].toDouble() - r["callTimes"]["apparson(62);"].toDouble()) / 1000;
    EXPECT_GE(waited, 0) << out;
    EXPECT_NEAR(events[0]["at"].toDouble(), 0.5 + waited, 0.3) << out;
    EXPECT_TRUE(played["paused"].toBool()) << out;
    EXPECT_LT(played["at"].toDouble(), 14.5) << out;

    EXPECT_EQ(shown["tag"].toString(), "video") << out;
    EXPECT_EQ(shown["href"].toString().toStdString(), LocalFileUrl(site + "\\videos\\clip.webm"));
    EXPECT_TRUE(shown["shows"].toBool()) << out;
    EXPECT_EQ(shown["place"].toObject(),
              (QJsonObject{{"left", 50}, {"top", 60}, {"width", 160}, {"height", 120}}))
        << out;
    EXPECT_GE(shown["events"][0]["at"].toDouble(), 0.1) << out;
    // Muted by the page until the visitor's click, heard since.
    EXPECT_FALSE(shown["muted"].toBool()) << out;

    // Each starts with its column, after the column before it; the marker comes after.
    std::vector<std::string> calls;
    for (const QJsonValue& v : r["calls"].toArray())
        calls.push_back(v.toString().toStdString());
    const auto at = [&](const char* call) { return std::find(calls.begin(), calls.end(), call); };
    EXPECT_LT(at("GoToCOL2(0);"), at("apparson(62);")) << out;
    EXPECT_LT(at("GoToCOL2(0);"), at("apparvideo(63);")) << out;
    EXPECT_LT(at("apparson(62);"), at("disparvideo(62);")) << out;
    EXPECT_NE(at("disparvideo(62);"), calls.end()) << out;
}

// The shared script's start at the visitor's first touch, over stand-ins for media
// elements the browser refused: each medium still wanted starts where its clip has come to
// since it was asked to play (a repeating clip in its current round, a whole file by its
// length), one whose clip has ended meanwhile or that was stopped does not start, the videos
// the page muted get their sound back, and the one listener is gone once used.
TEST(SharedScriptMedia, TheFirstTouchStartsWhatIsStillWantedWhereItsClipHasCome) {
    ASSERT_FALSE(nodeProgram().empty()) << "node is missing";
    std::string script;
    for (const char* name : {"zato_clipMs", "zato_clipOf", "zato_play", "zato_waitingMedia", "zato_waitForVisitor",
                             "zato_stopWaiting", "zato_unlist", "zato_awaitVisitor", "zato_visitorTouched",
                             "zato_mediaWaiter"})
        script += sharedScriptFunction(name) + "\n";
    script += R"(
var setTimeout = function () {};
var listeners = {};
var window = {
    addEventListener: function (type, f) { (listeners[type] = listeners[type] || []).push(f); },
    removeEventListener: function (type, f) { listeners[type] = listeners[type].filter(function (g) { return g !== f; }); }
};
var videos = [];
var document = { getElementsByTagName: function () { return videos; } };
function medium(name, begin, end, repeats, ago, duration) {
    return { name: name, paused: true, currentTime: 0, duration: duration, started: null,
             attributes: { clipbegin: begin + "ms", clipend: end + "ms", repeatcount: repeats ? "100000" : null },
             getAttribute: function (k) { return this.attributes[k]; },
             play: function () { this.started = this.currentTime; this.paused = false; return Promise.resolve(); },
             dispatchEvent: function () {}, zato_wanted: true, zato_asked: new Date().getTime() - ago };
}
var all = [medium("clip", 1000, 6000, false, 2000, 10), medium("ended", 0, 3000, false, 4000, 10),
           medium("round", 1000, 3000, true, 5000, 10), medium("whole", 0, 0, false, 4000, 10),
           medium("stopped", 0, 9000, false, 1000, 10)];
all.forEach(function (m) { zato_waitForVisitor(m); });
zato_stopWaiting(all[4]);
var muted = { muted: true, zato_mutedByPage: true }, own = { muted: true };
videos.push(muted, own);
var before = listeners.click.length + listeners.keydown.length + listeners.touchend.length;
listeners.keydown[0]();
var out = {};
all.forEach(function (m) { out[m.name] = m.started === null ? null : Math.round(m.started * 10) / 10; });
console.log(JSON.stringify([before, out, muted.muted, own.muted,
                            listeners.click.length + listeners.keydown.length + listeners.touchend.length]));
)";
    EXPECT_EQ(nodeRun(script),
              "[3,{\"clip\":3,\"ended\":null,\"round\":2,\"whole\":4,\"stopped\":null},false,true,0]\n");
}

// Sounds as a visitor meets them in each current browser engine with its own autoplay
// policy, which lets no sound play before the visitor has touched the page: what the page
// started plays from the visitor's first click, a sound stopped meanwhile does not, and a
// page reached by a click plays its sound at once.
class SoundsForTheVisitor : public ::testing::TestWithParam<const char*> {
protected:
    SoundsForTheVisitor() {
        useShippedLanguage(g);
        createFolders(g.mediaRoot + "\\sons");
        writeWholeFile(g.mediaRoot + "\\sons\\long.wav", wavBytes(20000));
        site = g.makeFolder("Site1");
    }
    // A sound of the long file in `column`, played from `begin` ms to 15 s.
    ElementRecord sound(int column, int begin) {
        ElementRecord r = element(1, column, "\\sons\\long.wav");
        r.Colour1 = begin, r.Colour2 = 15000;
        return r;
    }
    // Publishes the pages and runs sound-page.js on the first one.
    QJsonObject check(const std::vector<TestPage>& pages, const QStringList& arguments) {
        g.makeProject(pages);
        std::vector<int> rebuild;
        for (const TestPage& p : pages) rebuild.push_back(p.number);
        g.generate(site, GenerationMode::Publish, rebuild);
        EXPECT_TRUE(g.f.prompts.allAnswered());
        QJsonObject r =
            runPageCheck("sound-page.js", LocalFileUrl(site + "\\" + pages.front().fileName), arguments, GetParam());
        // A refusal shows and raises nothing.
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << json(r);
        EXPECT_TRUE(r["console"].toArray().isEmpty()) << json(r);
        for (const QJsonValue& v : r["dialogs"].toArray()) // only the browser warning
            EXPECT_THAT(v.toString().toStdString(), HasSubstr("Internet Explorer 5.5")) << json(r);
        return r;
    }
    static std::string json(const QJsonObject& r) {
        return QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    }
    // Whether the media events heard hold one of `type` ("playing", or "refused": a play()
    // the browser did not allow before the visitor's touch).
    static bool had(const QJsonValue& events, const char* type) {
        for (const QJsonValue& e : events.toArray())
            if (e["type"].toString() == type) return true;
        return false;
    }
    // A small picture of `row` in `column`, away from the stage's corner the visitor clicks.
    ElementRecord picture(int row, int column) {
        ElementRecord r = element(row, column, "\\images\\a.jpg");
        r.Left = 500, r.Top = 10 + 50 * (row - 4), r.Width = 40, r.Height = 40;
        return r;
    }

    GeneratorFixture g{"FRENCH"};
    std::string site;
};

TEST_P(SoundsForTheVisitor, PlaysFromTheFirstClickWhereItsClipHasComeAndAtOnceOnAPageReachedByAClick) {
    ASSERT_EQ(missingBrowserTool(), "");
    ElementRecord zone = element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1");
    zone.Left = 400, zone.Top = 300, zone.Width = 100, zone.Height = 80;
    zone.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), zone.ActionParam1 = "2", zone.AfterClick = "oui";
    // Column 1 lasts a second and a half; the visitor clicks once column 2 has started.
    ElementRecord pause = picture(5, 1);
    pause.Wait = 1.5;
    // A video plays beside the sound, for its picture before the click.
    createFolders(g.mediaRoot + "\\films");
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\films\\clip.webm").string(), 160, 120, 125))
        << "the test videos need gst-launch-1.0 with vp8enc and webmmux";
    ElementRecord film = element(2, 1, "\\films\\clip.webm");
    film.AppearMode = VideoPlayerText(g.ws.language, VideoPlayer::Embedded);
    film.Colour1 = 0, film.Colour2 = 4900;
    film.Left = 200, film.Top = 200, film.Width = 160, film.Height = 120;
    const QJsonObject r = check({{1, "Accueil", "accueil.html", {sound(1, 500), film, zone, pause, picture(4, 2)}},
                                 {2, "Suite", "suite.html", {sound(1, 0)}}},
                                {"first-click", "1", "apparone(65);", "50", "1", "2"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = json(r);
    EXPECT_TRUE(r["ran"].toBool()) << out;
    // Refused before the click: nothing played.
    EXPECT_TRUE(had(r["beforeClick"], "refused")) << out;
    EXPECT_FALSE(had(r["beforeClick"], "playing")) << out;
    // Played from the click on, from where its clip had come since its step.
    EXPECT_TRUE(r["click"]["blank"].toBool()) << out;
    EXPECT_TRUE(r["played"].toBool()) << out;
    EXPECT_TRUE(r["movedOn"].toBool()) << out;
    const QJsonArray events = r["afterClick"]["events"].toArray();
    ASSERT_FALSE(events.isEmpty()) << out;
    EXPECT_EQ(events[0]["type"].toString(), "playing") << out;
    const double waited = (r["click"]["when"].toDouble() - r["askedAt"].toDouble()) / 1000;
    EXPECT_GE(waited, 1.4) << out;
    EXPECT_NEAR(events[0]["at"].toDouble(), 0.5 + waited, 0.3) << out;
    // The video showed before the click (muted, once refused with its sound), and has its
    // sound since.
    EXPECT_TRUE(had(r["videoBeforeClick"], "playing")) << out;
    EXPECT_FALSE(r["videoAfterClick"]["muted"].toBool()) << out;
    // The zone's click took the visitor on. Chromium lets a page reached by a click on the
    // same site play at once: that page's sound plays with no other click. Firefox and WebKit
    // ask for a touch of each page: the sound plays from the first click there.
    EXPECT_TRUE(r["left"].toBool()) << out;
    EXPECT_THAT(r["nextUrl"].toString().toStdString(), HasSubstr("/suite.html")) << out;
    EXPECT_TRUE(r["nextPlayed"].toBool()) << out;
    const bool atOnce = std::string(GetParam()) == "chromium";
    EXPECT_EQ(r["nextRefused"].toBool(), !atOnce) << out;
    EXPECT_EQ(r["nextClicks"].toInt(), atOnce ? 0 : 1) << out;
    if (!atOnce) {
        EXPECT_TRUE(r["nextClick"]["blank"].toBool()) << out;
    }
    EXPECT_TRUE(r["nextMovedOn"].toBool()) << out;
    const double nextWaited =
        atOnce ? 0 : (r["nextClick"]["when"].toDouble() - r["nextAskedAt"].toDouble()) / 1000;
    EXPECT_NEAR(r["next"]["events"][0]["at"].toDouble(), nextWaited, atOnce ? 1.0 : 0.3) << out;
}

TEST_P(SoundsForTheVisitor, ASoundStoppedBeforeTheClickDoesNotStart) {
    ASSERT_EQ(missingBrowserTool(), "");
    // The first sound refused for a second and a half, its marker in column 2, then another
    // sound in column 3.
    ElementRecord pause = picture(4, 1);
    pause.Wait = 1.5;
    const QJsonObject r =
        check({{1,
                "Accueil",
                "accueil.html",
                {sound(1, 0), pause, element(1, 2, ContentChoiceText(g.ws.language, ContentChoice::SoundStop)), sound(3, 0)}}},
              {"marker-passed", "1", "123"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = json(r);
    EXPECT_TRUE(r["ran"].toBool()) << out;
    EXPECT_FALSE(had(r["beforeClick"]["playing"], "playing")) << out;
    EXPECT_TRUE(r["click"]["blank"].toBool()) << out;
    EXPECT_TRUE(r["played"].toBool()) << out;
    EXPECT_TRUE(r["movedOn"].toBool()) << out;
    // The click that started the second sound left the stopped one as it was: it never played.
    for (const QJsonValue& e : r["stopped"]["events"].toArray())
        EXPECT_NE(e["type"].toString(), "playing") << out;
    EXPECT_TRUE(r["stopped"]["paused"].toBool()) << out;
    EXPECT_EQ(r["stopped"]["at"].toDouble(), 0) << out;
}

INSTANTIATE_TEST_SUITE_P(Engines, SoundsForTheVisitor, ::testing::ValuesIn(kEngines), EngineCaseName);

} // namespace
} // namespace stelvane::testing
