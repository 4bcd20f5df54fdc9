/*
 * Writes a video element's box and playback markup, queues the timers that make it appear, and
 * returns how long it holds its column and delays its end action. EmitVideoElement picks the form,
 * finds the file, gathers the box attributes and has one of three line builders make the markup,
 * which goes between the opening and closing of the box. The builders only assemble text, with two
 * sets of quoting: one for plain markup and one for tags written by document.write. The element id
 * ties the pieces together, as in t<id> for the player and largeur<id> and hauteur<id> for its
 * size.
 */
#include "generator/videooutput.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"

#include "generator/actions.h"
#include "generator/effects.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "generator/videocopies.h"
#include "platform/movieheader.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/kindfields.h"


namespace stelvane {
namespace {

// This address and the two below go unquoted into tags inside double-quoted script strings, so
// they must hold no space, quote or ">". The part after "#" is the control version that Internet
// Explorer compares with the installed one.
constexpr const char* kPlayerCabinet =
    "http://activex.microsoft.com/activex/controls/mplayer/en/nsmp2inf.cab#Version=6,4,7,1112";
constexpr const char* kFlashCabinet =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,2,0";
constexpr const char* kFlashPluginPage =
    "http://www.macromedia.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash";

// The size of the object or embed in a tag written by a double-quoted script string.
std::string sizeInWrite(const std::string& id) {
    // The quotes here close and reopen the surrounding script string; they are not attribute
    // quotes. For id 12 and a box of 320 by 240, the page receives width=320 height=240.
    return "width=\"+largeur" + id + "+\" height=\"+hauteur" + id + "+\"";
}

} // namespace

VideoForm VideoFormOf(const std::string& content, bool embeddedAppearance) {
    if (IsFlashMovie(content)) return VideoForm::Flash;
    return embeddedAppearance ? VideoForm::Timed : VideoForm::Player;
}

// The Internet Explorer tag is a string delimited by q with bare double quotes inside, so q must
// not be the double quote. The text in rest ends both that string and the document.write call, so
// nothing may be appended after it. The fallback is a double-quoted string of its own, with its
// inner quotes escaped.
std::vector<std::string> TimedVideoLines(const std::string& id, const std::string& url,
                                         const std::string& currentUrl, const std::string& q,
                                         bool vanishes, std::int32_t clipBegin, std::int32_t clipEnd) {
    // The height is a style property: "height:" (not "height=") so that the browser keeps it.
    const std::string rest = "src=\"" + AddressInWrite(url, q) + "\" style=\"width:" + q +
                             "+largeur" + id + "+" + q + "px; height:" + q + "+hauteur" + id + "+" +
                             q + "px;\" clipbegin=\"" + std::to_string(clipBegin) +
                             "ms\" clipend=\"" + std::to_string(clipEnd) + "ms\" >" + q + ");";
    // Other browsers get a video element without controls in the box, played by the
    // shared script from the clip's start to its end.
    const std::string fallback = "document.write(\"<video id=\\\"t" + id + "\\\" src=\\\"" +
                                 AddressInWrite(currentUrl, "\"") + "\\\" style=\\\"width:\"+largeur" + id +
                                 "+\"px; height:\"+hauteur" + id + "+\"px;\\\" clipbegin=\\\"" +
                                 std::to_string(clipBegin) + "ms\\\" clipend=\\\"" + std::to_string(clipEnd) +
                                 "ms\\\" preload=\\\"auto\\\"" +
                                 (vanishes ? " onended=\\\"disparone(" + id + ");\\\"" : "") + "></video>\");";
    // Each branch has its own signal for the end: the timed element calls disparone from onrepeat,
    // the video element from onended.
    if (vanishes)
        return TimedMediaScript(id,
                                "document.write(" + q + "<t:video  id=t" + id +
                                    " repeatcount=\"1\" onmediacomplete=\"chargement();\"  "
                                    "onrepeat=\"disparone(" +
                                    id + ");\" " + rest,
                                fallback);
    // typevideo<id> records which branch wrote the video, 0 for the timed element and 1 for the
    // fallback; a var inside a block still belongs to the whole script, so later code can read it.
    // Only the first branch raises totmedia, and only its tag calls chargement().
    return {"<script>",
            "if (ie55)",
            "{",
            "var typevideo" + id + " = 0;",
            "totmedia = totmedia + 1;",
            "document.write(" + q + "<t:video id=t" + id + " onmediacomplete=\"chargement();\" " +
                rest,
            "}",
            "else",
            "{",
            "var typevideo" + id + " = 1;",
            fallback,
            "}",
            "</script>"};
}

// Script opens the OBJECT because the size exists only in script variables, while plain markup
// adds the parameters and closes it, so the order of these lines must stay. The address is escaped
// for its place: HtmlText in the PARAM attribute, AddressInWrite inside the script strings.
std::vector<std::string> PlayerVideoLines(const std::string& id, const std::string& url,
                                          const std::string& currentUrl) {
    // The page is written in Latin-1: "\xAE" is the registered sign.
    return {"<SCRIPT>",
            "var typevideo" + id + " = 1;",
            "document.write(\"<OBJECT " + sizeInWrite(id) + " ID=t" + id +
                " classid=CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95 standby=Loading Microsoft\xAE "
                "Windows\xAE Media "
                "Player components... type=application/x-oleobject codebase=" +
                kPlayerCabinet + ">\");",
            "</script>",
            "<PARAM NAME=\"FileName\" VALUE=\"" + HtmlText(url) + "\">",
            "<script>",
            "if (zato_current()) document.write(\"<video src=\\\"" + AddressInWrite(currentUrl, "\"") +
                "\\\" controls preload=\\\"auto\\\" style=\\\"width:\"+largeur" + id + "+\"px; height:\"+hauteur" + id +
                "+\"px;\\\"></video>\");",
            "else document.write(\"<EMBED onload=\\\"chargement();\\\"  type=video/quicktime  "
            "controller=true " +
                sizeInWrite(id) + "   src=\\\"" + AddressInWrite(url, "\"") + "\\\" ></embed>\");",
            "</script>",
            "<PARAM NAME=\"AutoRewind\" VALUE=\"true\">",
            "<PARAM NAME=\"AutoStart\" VALUE=\"true\">",
            "<PARAM NAME=\"ShowDisplay\" VALUE=\"false\">",
            "<PARAM NAME=\"ShowControls\" VALUE=\"true\">",
            "<PARAM NAME=\"ShowTracker\" VALUE=\"true\">",
            "<PARAM NAME=\"PlayCount\" VALUE=\"1\">",
            "</OBJECT>"};
}

std::vector<std::string> FlashVideoLines(const std::string& id, const std::string& url,
                                         const std::string& flashPlayer) {
    std::vector<std::string> lines{"<SCRIPT>", "var typevideo" + id + " = 1;"};
    // The call comes before the OBJECT is written, inside the script block opened above and closed
    // by the lines inserted below. Without a player folder the object and embed stand alone.
    if (!flashPlayer.empty())
        lines.push_back("zato_flashPlayer(\"" + EscapeScriptText(flashPlayer, "\"") + "\");");
    lines.insert(lines.end(), {
            "document.write(\"<OBJECT " + sizeInWrite(id) + " ID=t" + id +
                " CLASSID=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000 CODEBASE=" + kFlashCabinet +
                ">\");",
            "</SCRIPT>",
            // The movie's address in its address form, as every other address of the page.
            "<PARAM NAME=\"movie\" VALUE=\"" + HtmlText(url) + "\">", "<SCRIPT>",
            "document.write(\"<EMBED " + sizeInWrite(id) +
                "  quality=high  TYPE=application/x-shockwave-flash PLUGINSPAGE=" +
                kFlashPluginPage + " src=\\\"" + AddressInWrite(url, "\"") + "\\\" ></embed>\");",
            "</SCRIPT>", "<PARAM NAME=\"quality\" VALUE=\"high\">", "</OBJECT>"});
    return lines;
}

ElementTiming EmitVideoElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const MediaFields media{r};
    const VideoFields video{r};
    const std::string& q = g.ScriptQuote();
    // Widened before subtracting, so that extreme clip bounds cannot overflow. A clip from 2000 to
    // 7500 gives 5500.
    const long long stretchMs = (long long)media.clipEnd() - media.clipStart();

    const MediaStart start = e.values().mediaStart;

    const VideoForm form = VideoFormOf(r.Content, e.values().videoPlayer == VideoPlayer::Embedded);
    const bool vanishes = video.hidesAtEnd() != 0;
    // The inner box is written by a double-quoted script string in the timed form with its
    // fallback and in the player form; the other forms write it straight into the page.
    const bool boxByScript = form == VideoForm::Player || (form == VideoForm::Timed && !vanishes);
    // The click attribute's quoting must suit the way the box is written, so the same flag sets
    // box.byScript below. If the two disagreed, the attribute's quotes could break the script
    // string.
    const ElementAction action = BuildElementAction(g, e, boxByScript ? kActionOnClickInDqWrite : kActionOnClick);

    // A motion declares the box variables (the timed form only).
    bool moving = false;
    if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
        const std::string mediaUrl = FoundMediaUrl(g, r, found);
        const std::string url = MediaAddress(g, mediaUrl);
        BoxAttributes box;
        box.click = action.click;
        box.byScript = boxByScript;
        std::vector<std::string> lines;
        if (form == VideoForm::Timed) {
            // Must run before the box is opened, as its filter and motion go into the box's
            // attributes. positionDeclared tells the box that the motion has already declared its
            // variables.
            const TransitionEffect effect = EmitTransitionEffect(g, r, e.values().effect, id, r.Duration);
            moving = box.positionDeclared = effect.motion;
            box.filter = "filter:" + effect.filter + ";";
            lines = TimedVideoLines(id, url, CurrentBrowserVideoAddress(g, r, found, mediaUrl, url), q, vanishes,
                                    media.clipStart(), media.clipEnd());
        } else {
            box.filter = "filter:revealTrans(duration=0); ";
            // Only the chosen side is evaluated: a Flash movie is never sent to video conversion,
            // and the Flash player's folder is asked for only when there is a movie.
            lines = form == VideoForm::Player
                        ? PlayerVideoLines(id, url, CurrentBrowserVideoAddress(g, r, found, mediaUrl, url))
                        : FlashVideoLines(id, url, FlashPlayerAddress(g));
        }
        EmitElementDivOpen(g, r, id, box);
        g.lists.Html.addLines(lines);
        EmitElementDivClose(g);
    } else {
        ReportMissingMedia(g, r, r.Content);
        // The empty placeholder keeps the id t<id> on the page, since the timers below are queued
        // for a missing file too. Here moving is still false, so no motion is started.
        g.lists.Html.add("<T:VIDEO id=\"t" + id + "\" src=\"\" />");
    }

    // A video started by an action gets no timer here.
    if (start != MediaStart::ByAction) {
        if (form != VideoForm::Timed) {
            QueueAppearTimer(g, id, "apparvideo2");
        } else if (!moving) {
            QueueAppearTimer(g, id, "apparvideo");
        } else {
            QueueAppearTimer(g, id, "apparvideoanim");
            // The motion has a timer of its own beside the one that shows the video. For id 7 at
            // 3000 ms it reads vtemp7 = setTimeout("apparanim(7,path7);",3000); with vtemp7
            // declared first.
            DeclareTimerVar(g, "vtemp" + id);
            g.lists.ColumnQueue.add("vtemp" + id + " = setTimeout(\"apparanim(" + id + ",path" +
                                    id + ");\"," + std::to_string(g.RunningMs) + ");");
        }
    }

    // A video waited for holds its column for its clip, and its end action waits for the
    // clip too.
    ElementTiming timing = ShownFor(r.Duration, action.atEnd);
    // Timings are in seconds and the division is floating, so 5500 ms gives 5.5. The column's
    // pause and the end action's delay are set independently: an end action waits for the clip
    // even when the column does not.
    if (start == MediaStart::WaitForEnd) timing.columnPause = stretchMs / 1000.0;
    if (action.runsAtEnd) timing.endActionAfter = stretchMs / 1000.0;
    return timing;
}

} // namespace stelvane
