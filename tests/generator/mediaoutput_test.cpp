// Sound and video outputs: the page lines each form writes, their timers and the column
// timing they give; and a published page with a sound and a video in headless Chromium,
// its media copied into the site and started at their step.
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/soundoutput.h"
#include "generator/videooutput.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/mediafiles.h"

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
    std::string text(int n) { return g.ws.GetLangText(n); }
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
        c.record() = r;
        c.clearElementState();
        r.Row == 1 ? EmitSoundElement(c) : EmitVideoElement(c);
    }
    ElementRecord video(const std::string& content, int appearance) {
        ElementRecord r = element(2, 1, content);
        r.AppearMode = text(appearance);
        r.Effect = text(220);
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
        GenerationContext c(g.ws, g.lists, kModePreview, site);
        g.lists.clearAll();
        c.RunningMs = 500;
        ElementRecord r = sound("\\sons\\a.wav", k.begin, k.end);
        if (k.option) r.FontName = text(k.option);
        if (k.endAction) r.ActionKind = text(281), r.ActionParam1 = "2";
        output(c, r);
        std::vector<std::string> timers(queue().begin(),
                                        queue().begin() + std::min<std::size_t>(queue().size(), 2));
        EXPECT_EQ(timers, k.queue) << k.option << " " << k.begin;
        EXPECT_EQ(c.RunningMs, k.runningAfter) << k.option << " " << k.begin;
        EXPECT_EQ(c.ElementTime, 0.0);
        EXPECT_EQ(c.MediaCount, 0);
    }
}

TEST_F(MediaOutputTest, SoundLoopedAndMutedHasNoStartTimer) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    GenerationContext c(g.ws, g.lists, kModePreview, site);
    ElementRecord r = sound("\\sons\\a.wav", 0, 1000);
    r.Duration = 1;
    r.FontName = text(382);
    output(c, r);
    EXPECT_THAT(html(), Contains(HasSubstr("mute=\"true\" repeatcount=\"100000\" id=\"t1\"")));
    EXPECT_THAT(html(),
                Contains(HasSubstr("src=\"" + LocalFileUrl(g.mediaRoot + "\\sons\\a.wav") + "\"")));
    EXPECT_THAT(queue(), Not(Contains(HasSubstr("apparson"))));
}

TEST_F(MediaOutputTest, SoundPublishedIntoSoundsFolderOrMissing) {
    mediaFile("\\sons\\a.wav", wavBytes(100));
    PublishSettings publish;
    publish.PublishSoundsFolder = g.makeFolder("Site1\\sounds");
    GenerationContext c(g.ws, g.lists, kModePublish, site, publish);
    output(c, sound("\\sons\\a.wav", 0, 100));
    EXPECT_THAT(g.filesIn(site + "\\sounds"), ElementsAre("a.wav"));
    EXPECT_THAT(html(),
                Contains(HasSubstr("src=\"sounds/a.wav\" clipbegin=\"0ms\" clipend=\"100ms\"")));

    g.lists.clearAll();
    g.f.prompts.expect(PromptKind::MessageOk, "Le fichier " + shownPath("\\sons\\absent.wav") + " est introuvable.",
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
        int appearance, option, effect;
        bool click;
        int begin, end;
        std::vector<std::string> timers;
        double columnWait; // from 2 seconds
    };
    const std::string timed = "temp2 = setTimeout(\"apparvideo(2);\",0);";
    const std::string object = "temp2 = setTimeout(\"apparvideo2(2);\",0);";
    const Case cases[] = {
        {"\\v\\film.avi", 390, 0, 220, false, 1000, 7000, {timed}, 2},
        {"\\v\\film.avi", 390, 395, 220, false, 1000, 7000, {timed}, 6},
        {"\\v\\film.avi", 390, 395, 220, false, 1000, 2000, {timed}, 2},
        {"\\v\\film.avi", 390, 395, 220, false, 3000, 3000, {timed}, 2},
        {"\\v\\film.avi", 390, 397, 220, true, 1000, 7000, {}, 2},
        {"\\v\\film.avi", 200, 0, 220, true, 1000, 7000, {object}, 2},
        {"\\v\\film.swf", 390, 0, 220, true, 1000, 7000, {object}, 2},
        {"\\v\\film.avi",
         390,
         0,
         266,
         false,
         0,
         0,
         {"temp2 = setTimeout(\"apparvideoanim(2);\",0);",
          "vtemp2 = setTimeout(\"apparanim(2,path2);\",0);"},
         2},
    };
    for (const Case& k : cases) {
        GenerationContext c(g.ws, g.lists, kModePreview, site);
        g.lists.clearAll();
        c.ColumnWait = 2;
        ElementRecord r = video(k.content, k.appearance);
        r.Colour1 = k.begin, r.Colour2 = k.end;
        r.Effect = text(k.effect);
        if (k.option) r.FontName = text(k.option);
        if (k.click) r.ActionKind = text(281), r.ActionParam1 = "2", r.AfterClick = "oui";
        output(c, r);
        EXPECT_EQ(queue(), k.timers) << k.content << " " << k.option;
        EXPECT_EQ(c.ColumnWait, k.columnWait) << k.option << " " << k.begin;
        // A click handler inside a double-quoted script string has its quotes escaped;
        // one written straight into the page has plain quotes.
        if (k.click)
            EXPECT_EQ(c.ClickAttribute.find("\\\"") != std::string::npos,
                      k.content.ends_with(".avi"))
                << c.ClickAttribute;
        EXPECT_EQ(std::count(html().begin(), html().end(), "</div>"), 2);
    }
}

TEST_F(MediaOutputTest, VideoPublishedIntoVideosFolderOrMissing) {
    createFolders(g.mediaRoot + "\\v");
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\v\\film.avi").string(), 32, 24, 2, {-1, false, ".webm"}));
    PublishSettings publish;
    publish.PublishVideosFolder = g.makeFolder("Site1\\videos");
    GenerationContext c(g.ws, g.lists, kModePublish, site, publish);
    ElementRecord r = video("\\v\\film.avi", 390);
    r.FontSize = 1;
    output(c, r);
    EXPECT_THAT(g.filesIn(site + "\\videos"), ElementsAre("film.avi"));
    EXPECT_THAT(html(), Contains(HasSubstr("onrepeat=\"disparone(2);\" src=\"videos/film.avi\"")));

    g.lists.clearAll();
    g.f.prompts.expect(PromptKind::MessageOk, "Le fichier " + shownPath("\\v\\absent.avi") + " est introuvable.", mrOk);
    output(c, video("\\v\\absent.avi", 390));
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), ElementsAre("<T:VIDEO id=\"t2\" src=\"\" />"));
    EXPECT_THAT(queue(), ElementsAre("temp2 = setTimeout(\"apparvideo(2);\",0);"));
}

// A published page with a sound and a video at its second step, as a current browser plays
// them: the sound with nothing to see, from its step until its marker stops it; the video in
// its box, from its clip's start.
TEST(PublishedMedia, SoundPlaysUnseenUntilItsMarkerAndTheVideoPlaysInItsBox) {
    if (const std::string why = missingPageCheckTools(); !why.empty())
        GTEST_SKIP() << "browser test skipped: " << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    createFolders(g.mediaRoot + "\\sons");
    writeWholeFile(g.mediaRoot + "\\sons\\bip.wav", wavBytes(20000));
    createFolders(g.mediaRoot + "\\films");
    if (!MakeTestVideo(toNativePath(g.mediaRoot + "\\films\\clip.webm").string(), 160, 120, 75))
        GTEST_SKIP() << "no video maker (gst-launch-1.0 with vp8enc)";
    ElementRecord sound = element(1, 2, "\\sons\\bip.wav");
    sound.Colour1 = 500, sound.Colour2 = 15000;
    ElementRecord video = element(2, 2, "\\films\\clip.webm");
    video.AppearMode = g.ws.GetLangText(390);
    video.Colour1 = 200, video.Colour2 = 2500;
    video.Left = 50, video.Top = 60, video.Width = 160, video.Height = 120;
    // The next step stops the sound, well before its clip ends; it comes late enough for a
    // loaded machine to have started the sound.
    ElementRecord pause = element(4, 2, "\\images\\a.jpg");
    pause.Left = 400, pause.Top = 10, pause.Width = 40, pause.Height = 40;
    pause.Wait = 8.0;
    ElementRecord marker = element(1, 3, g.ws.GetLangText(124));
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element(4, 1, "\\images\\b.jpg"), sound, video, pause, marker}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, kModePublish, {"1"});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    const std::string page = readWholeFile(site + "\\accueil.html");
    const auto scripts = inlineScripts(page);
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");
    EXPECT_EQ(nodeCheck(readWholeFile(site + "\\1.js"), "1.js"), "");

    const QJsonObject r = runPageCheck("media-page.js", LocalFileUrl(site + "\\accueil.html"),
                                       {"t62:playing,pause", "t63:playing"});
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
    // Started at its clip's start, stopped by the marker before the clip's end.
    const QJsonArray events = played["events"].toArray();
    ASSERT_FALSE(events.isEmpty()) << out;
    EXPECT_NEAR(events[0]["at"].toDouble(), 0.5, 0.3) << out;
    EXPECT_TRUE(played["paused"].toBool()) << out;
    EXPECT_LT(played["at"].toDouble(), 14.5) << out;

    EXPECT_EQ(shown["tag"].toString(), "video") << out;
    EXPECT_EQ(shown["href"].toString().toStdString(), LocalFileUrl(site + "\\videos\\clip.webm"));
    EXPECT_TRUE(shown["shows"].toBool()) << out;
    EXPECT_EQ(shown["place"].toObject(),
              (QJsonObject{{"left", 50}, {"top", 60}, {"width", 160}, {"height", 120}}))
        << out;
    EXPECT_GE(shown["events"][0]["at"].toDouble(), 0.1) << out;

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

} // namespace
} // namespace stelvane::testing
