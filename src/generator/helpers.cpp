#include "generator/helpers.h"
#include "workspace/workspace.h"

#include "generator/metafilerendering.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/metafileplayer.h"
#include "platform/paths.h"
#include "workspace/services/missingfiles.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/colournames.h"
#include "workspace/services/prompts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <QUrl>
#include <utility>

namespace stelvane {
namespace {

// Accented letters (and the at sign) folded to plain letters, by Windows-1252 byte.
char foldedLetter(unsigned char c) {
    switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: case 0xE6: case '@': return 'a';
    case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC6: return 'A';
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'e';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'i';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I';
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: return 'o';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return 'O';
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: return 'u';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U';
    case 0xFD: case 0xFF: return 'y';
    case 0xDD: return 'Y';
    case 0xE7: return 'c';
    case 0xF1: return 'n';
    default: return 0;
    }
}

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string firstChars(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

bool sameBytes(const std::string& a, const std::string& b) {
    if (fileSize(a) != fileSize(b)) return false;
    std::ifstream fa(toNativePath(a), std::ios::binary), fb(toNativePath(b), std::ios::binary);
    if (!fa || !fb) return false;
    std::array<char, 65536> ba{}, bb{};
    while (fa && fb) {
        fa.read(ba.data(), ba.size());
        fb.read(bb.data(), bb.size());
        if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
    }
    return true;
}

// The copy into a site folder never replaces a file already there, and a failed copy is
// not reported. A file of that name with other contents (the same name in two folders)
// keeps its name and the new one gets "-2", "-3" ... before its extension; the same file
// met again serves as it is. Returns the name the file has in the site, and whether that
// is settled for the run (not when the copy failed). What a copy found is kept for the
// run, so a file used by many elements is looked at once.
std::pair<std::string, bool> copyIntoSite(GenerationContext& g, const std::string& from, const std::string& folder,
                                          const std::string& name) {
    if (folder.empty()) return {name, true};
    const std::string key = from + '\n' + folder + '\n' + name;
    if (const auto known = g.SiteCopies.find(key); known != g.SiteCopies.end()) return {known->second, true};
    const std::string stem = withoutExtension(name);
    const std::string extension = extensionOf(name);
    for (int k = 1; k <= 1000; ++k) {
        const std::string candidate = k == 1 ? name : stem + "-" + std::to_string(k) + extension;
        const std::string to = folder + "\\" + candidate;
        if (!fileExists(to)) {
            // A copy that failed is tried again by the next element that uses the file.
            const bool copied = copyFile(from, to, true);
            if (copied) g.SiteCopies.emplace(key, candidate);
            return {candidate, copied};
        }
        if (!fileExists(from)) return {candidate, false};
        if (sameBytes(from, to)) {
            g.SiteCopies.emplace(key, candidate);
            return {candidate, true};
        }
    }
    return {name, false};
}

// A copy is named by the text after the last separator of either kind; a name that would
// stand for the site folder itself or the one above it is refused with a message.
bool siteNameIsUsable(GenerationContext& g, const std::string& name, const std::string& path) {
    if (IsUsableFileName(name)) return true;
    g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::StoredNameUnusable) + " " + shownPath(path));
    return false;
}

// The site folder of a kind of media, with the address of that folder in the site.
struct SiteFolder {
    char kind;
    std::string PublishSettings::*folder;
    const char* address;
};

constexpr SiteFolder kSounds{'s', &PublishSettings::PublishSoundsFolder, "sounds/"};
constexpr SiteFolder kVideos{'v', &PublishSettings::PublishVideosFolder, "videos/"};
constexpr SiteFolder kImages{'i', &PublishSettings::PublishImagesFolder, "images/"};
constexpr SiteFolder kTexts{'t', &PublishSettings::PublishTextsFolder, "texts/"};

// The folder of a media file of an element of that kind; nothing for the kinds without one.
const SiteFolder* siteFolderOf(ElementKind kind) {
    if (kind == ElementKind::Sound) return &kSounds;
    if (kind == ElementKind::Video) return &kVideos;
    if (showsPictureFile(kind)) return &kImages;
    if (kind == ElementKind::LongText) return &kTexts;
    return nullptr;
}

} // namespace

void AddBoxVariableLines(WorkList& list, const ElementRecord& r, const std::string& id) {
    // The box is placed inside the stage table, which is itself placed at the stage's
    // offset: the offset is not added again here.
    list.add({"var gauche", id, "=parseInt(", std::to_string(r.Left), " * coefl);"});
    list.add({"var haut", id, "=parseInt(", std::to_string(r.Top), " * coefh);"});
    list.add({"var largeur", id, "=parseInt(", std::to_string(r.Width), " * coefl);"});
    list.add({"var hauteur", id, "=parseInt(", std::to_string(r.Height), " * coefh);"});
}

std::vector<std::string> BoxVariableLines(const ElementRecord& r, const std::string& id) {
    WorkList lines;
    AddBoxVariableLines(lines, r, id);
    return lines.lines();
}

std::vector<std::string> MovingBoxVariableLines(const ElementRecord& r, const std::string& id) {
    return {"var largeur" + id + "=" + std::to_string(r.Width) + "*coefl;",
            "var hauteur" + id + "=" + std::to_string(r.Height) + "*coefh;",
            "var gauche" + id + "=" + std::to_string(r.Left) + "*coefl;",
            "var haut" + id + "=" + std::to_string(r.Top) + "*coefh;"};
}

std::vector<std::string> TimedMediaScript(const std::string& id, const std::string& timedWrite,
                                          const std::string& fallbackWrite) {
    std::vector<std::string> lines = {
        "<script>", "if (ie55)", "{", "totmedia = totmedia + 1;", "var typevideo" + id + " = 0;",
        timedWrite, "}"};
    if (!fallbackWrite.empty())
        lines.insert(lines.end(),
                     {"else", "{", "var typevideo" + id + " = 1;", fallbackWrite, "}"});
    lines.push_back("</script>");
    return lines;
}

HoverScroll LongTextHoverScroll(const Element& e) {
    const std::string box = std::to_string(ElementId(e.record().HoverParam1, kLongTextRow));
    if (e.values().hoverAction == HoverAction::ScrollUp) return {"surflechehaut=1; moveup(" + box + ");", "surflechehaut=0;"};
    return {"surflechebas=1; movedown(" + box + ");", "surflechebas=0;"};
}

void EmitElementDivOpen(GenerationContext& g, const ElementRecord& r, const std::string& id, const BoxAttributes& box) {
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    html.add("<script>");
    if (!box.positionDeclared) AddBoxVariableLines(html, r, id);
    const std::string_view font = r.kind() == ElementKind::LongText ? "" : "font-size:1px; line-height:0; ";
    html.add({"document.write(", q, "<div id=\"o", id, "\" style=\"", font, box.filter,
              " position: absolute; left:", q, "+gauche", id, "+", q, "px; top:", q, "+haut", id, "+", q,
              "px; width:", q, "+largeur", id, "+", q, "px; height:", q, "+hauteur", id, "+", q, "px\">", q,
              ");"});
    html.add("</script>");

    const bool clickable = !box.click.empty() || !box.mouseOver.empty();
    if (!box.byScript) {
        if (clickable)
            html.add({"<div ", box.classAttribute, " ", box.mouseOver, " ", box.mouseOut, " id=\"", id,
                      "\" style=\"visibility: hidden; cursor:pointer; ", box.extraStyle, "\" ", box.click, " >"});
        else
            html.add({"<div ", box.classAttribute, " id=\"", id, "\" style=\"visibility: hidden; ", box.extraStyle, "\" >"});
        return;
    }
    html.add("<script>");
    html.add("if (netsc==false)");
    html.add("{");
    if (clickable)
        html.add({"document.write(\"<div  id=", id, " style=\\\"visibility: hidden; cursor:pointer; \\\" ",
                  box.click, " >\");"});
    else
        html.add({"document.write(\"<div  id=", id, " style=\\\"visibility: hidden;\\\" >\");"});
    html.add("}");
    html.add("else");
    html.add("{");
    if (clickable)
        html.add({"document.write(\"<div  id=", id, " style=\\\"cursor:pointer; \\\" ", box.click, " >\");"});
    else
        html.add({"document.write(\"<div  id=", id, "  >\");"});
    html.add("}");
    html.add("</script>");
}

void EmitElementDivClose(GenerationContext& g) {
    g.lists.Html.add("</div>");
    g.lists.Html.add("</div>");
}

std::string PathToUrl(std::string_view path) {
    std::string url = firstChars(path, 250);
    for (char& c : url)
        if (c == '\\') c = '/';
    return url;
}

std::string LocalFileUrl(const std::string& windowsPath) {
    const std::filesystem::path native = toNativePath(windowsPath);
    if (native.empty()) return "file:///" + PathToUrl(windowsPath);
    std::string url = QUrl::fromLocalFile(QString::fromStdString(native.string())).toEncoded().toStdString();
    // Addresses travel in the query between pages, split on "&" and "=", and the next
    // page keeps only letters, digits and . , _ / : % # ~ - of each part: everything else
    // ("a (1)", "l'été") is encoded, which names the same file.
    static constexpr std::string_view kKept = ".,_/:%#~-";
    std::string out;
    for (const char c : url) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || kKept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string MediaAddress(const GenerationContext& g, const std::string& mediaUrl) {
    if (g.Mode == GenerationMode::Publish) return g.UrlPrefix + PathToUrl(mediaUrl);
    return LocalFileUrl(mediaUrl);
}

std::string FoundMediaUrl(GenerationContext& g, const ElementRecord& r, const std::string& found) {
    const std::string mediaUrl = g.Mode == GenerationMode::Publish ? CopyMediaToSite(g, r.kind(), found) : found;
    // The picture rows take metafiles, which current browsers show by their rendering.
    if (siteFolderOf(r.kind()) == &kImages && IsMetafileName(found) && !mediaUrl.empty())
        WriteMetafileRendering(g, r, mediaUrl);
    return mediaUrl;
}

std::string FoundMediaAddress(GenerationContext& g, const ElementRecord& r, const std::string& found) {
    return MediaAddress(g, FoundMediaUrl(g, r, found));
}

void ReportMissingMedia(GenerationContext& g, const ElementRecord& r, const std::string& content) {
    ReportMissingFile(g.ws, content, ElementPlace(g.ws.language, g.PageNumber, r.Row, r.Column));
}

std::string AddressInWrite(const std::string& url, const std::string& quote) {
    // Most addresses hold nothing that is replaced or escaped below.
    if (url.find_first_of("\"&\\<") == std::string::npos && (quote.empty() || url.find(quote) == std::string::npos))
        return url;
    std::string attr;
    for (const char c : url) {
        if (c == '"') attr += "&quot;";
        else if (c == '&') attr += "&amp;";
        else attr += c;
    }
    return EscapeScriptText(attr, quote);
}

std::vector<std::string> TextLineHtml(const std::string& line, const std::string& marker,
                                      const std::string& replacement) {
    // A control character has no place in a line.
    std::string text = line;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    const std::size_t p = marker.empty() ? std::string::npos : text.find(marker);
    // The character after the marker names the variable and is written as script code:
    // anything but 1 to 5 there would break the page's script, so the line stays as it is.
    const std::size_t named = p == std::string::npos ? p : p + marker.size();
    // The author's line is markup, written as typed ("<b>", "&eacute;" keep their meaning).
    if (p == std::string::npos || named >= text.size() || text[named] < '1' || text[named] > '5')
        return {text + "<br>"};
    // The same markup written by a double-quoted script string. The variable, which may
    // hold any text the page before sent, is written as text (the shared script's
    // zato_html), never as markup.
    const std::string rest = text.substr(named + 1);
    const std::string ends = replacement.rfind("\"+", 0) == 0 ? "\"+" : "";
    const std::string variable = replacement.substr(ends.size()) + text.substr(named, 1);
    return {"<script>",
            "document.write(\"" + EscapeScriptText(text.substr(0, p), "\"") + ends + "zato_html(" + variable +
                ")+\"" + EscapeScriptText(rest, "\"") + "\"+\"<br>\");",
            "</script>"};
}

void EmitTextLine(GenerationContext& g, const std::string& line, const std::string& marker,
                  const std::string& replacement) {
    for (std::string& l : TextLineHtml(line, marker, replacement)) g.lists.Html.add(std::move(l));
}

void AddEmptyTableLines(WorkList& list, const std::string& id) {
    list.add("<script>");
    list.add({"document.write(\"<table cellpadding=0 cellspacing=0 width=\"+largeur", id, "+\" height=\"+hauteur", id,
              "+\">\");"});
    for (const char* line : {"</script>", "<tr>", "<td>", "</td>", "</tr>", "</table>"}) list.add(line);
}

std::string ValueAfterEquals(std::string_view text) {
    std::string value;
    bool started = false;
    const std::size_t n = std::min<std::size_t>(text.size(), 250);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '=') {
            started = true;
            ++i; // the blank after "="
            continue;
        }
        if (started) value += text[i];
    }
    return value;
}

std::string CopyMediaToSite(GenerationContext& g, ElementKind kind, const std::string& path) {
    const SiteFolder* site = siteFolderOf(kind);
    // A file met again in the same kind of row gets the address it got before, once that
    // is settled and its name needed no change (a changed name is told about each time).
    std::string key;
    if (site) {
        key = path + '\n' + site->kind;
        if (const auto known = g.MediaUrls.find(key); known != g.MediaUrls.end()) return known->second;
    }
    const std::string original = fileNameOf(path);
    if (!siteNameIsUsable(g, original, path)) return {};
    const std::string name = SanitizeFileName(g.ws, original);
    if (!site) {
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::KindNotCopiedToSite));
        return {};
    }
    const auto [siteName, settled] = copyIntoSite(g, path, g.Publish.*site->folder, name);
    std::string mediaUrl = site->address + siteName;
    if (settled && name == original) g.MediaUrls.emplace(std::move(key), mediaUrl);
    return mediaUrl;
}

std::string CopyImageOrTextToSite(GenerationContext& g, const std::string& path, bool toTexts) {
    if (!siteNameIsUsable(g, fileNameOf(path), path)) return {};
    const std::string name = SanitizeFileName(g.ws, fileNameOf(path));
    const SiteFolder& site = toTexts ? kTexts : kImages;
    return site.address + copyIntoSite(g, path, g.Publish.*site.folder, name).first;
}

std::string NormalizeKeywordText(GenerationContext& g, std::string_view text) {
    std::string folded = firstChars(text, 255);
    for (char& ch : folded) {
        const auto c = static_cast<unsigned char>(ch);
        if (const char f = foldedLetter(c)) ch = f;
        else if (c != ' ' && !isAsciiLetterOrDigit(c) && c != ';' && c != ',' && c != '.') ch = ' ';
    }
    auto& stopWords = g.StopWords;
    if (!stopWords.read) {
        const std::string wordList = g.ws.folders.ProgramFolder + "\\blacklist.txt";
        stopWords.present = fileExists(wordList);
        if (stopWords.present) stopWords.words = readTextLines(wordList);
        stopWords.read = true;
    }
    if (!stopWords.present) return folded;
    folded = " " + folded + " ";
    for (const std::string& w : stopWords.words) folded = RemoveWord(folded, " " + w + " ");
    return folded;
}

std::string RemoveWord(const std::string& text, const std::string& word) {
    const std::size_t p = text.find(word);
    if (word.empty() || p == std::string::npos) return text;
    return text.substr(0, p) + " " + text.substr(p + word.size()) + " ";
}

std::string SanitizeFileName(Workspace& ws, std::string_view name) {
    const CleanedFileName cleaned = CleanMediaFileName(name);
    if (cleaned.changed) ws.prompts.ShowMessageOk(RenamedFileNotice(ws.language, firstChars(name, 255), cleaned.name));
    return cleaned.name;
}

std::string WebSafeFileName(std::string_view name) {
    return CleanMediaFileName(name).name;
}

void DeclareTimerVar(GenerationContext& g, const std::string& name) {
    g.lists.Script.insertTop("var " + name + " = null;");
    g.lists.DispChgt.add({"AnnuleTime(", name, ");"});
}

void QueueAppearTimer(GenerationContext& g, const std::string& id, const std::string& function) {
    QueueAppearCall(g, id, function + "(" + id + ");");
}

void QueueAppearCall(GenerationContext& g, const std::string& id, const std::string& call) {
    DeclareTimerVar(g, "temp" + id);
    g.lists.ColumnQueue.add("temp" + id + " = setTimeout(\"" + call + "\"," +
                            std::to_string(g.RunningMs) + ");");
}

void QueueMovingAppearTimer(GenerationContext& g, const std::string& id, bool moving) {
    if (moving)
        QueueAppearCall(g, id, "apparanim(" + id + ",path" + id + ");");
    else
        QueueAppearTimer(g, id, "apparone");
}

void EmitPageLink(GenerationContext& g, const std::string& page) {
    const std::string file = g.pageFileName(std::to_string(ParseWholeNumber(page)));
    if (file.empty()) return;
    const std::string label = file.size() > 5 ? file.substr(0, file.size() - 5) : "";
    g.PageLinkList.add("<a href=\"" + file + "\">" + label + "</a><br>");
}

std::string EscapeScriptText(std::string_view text, std::string_view quote) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line break would end the string (a stored field read from a damaged or
        // hand-edited project can hold one): written as its escape, the value is the same.
        if (text[i] == '\r' || text[i] == '\n') {
            out += text[i] == '\r' ? "\\r" : "\\n";
            continue;
        }
        if (text[i] == '\\' || (!quote.empty() && text.substr(i, quote.size()) == quote)) out += '\\';
        out += text[i];
        // "</" would end an inline script in the middle of the string; "<\/" is the same text.
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') out += '\\';
    }
    return out;
}

std::string HtmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ScriptNumber(double value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 64> buffer{};
    // The C library's own formatting follows the process locale; to_chars never does.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string text(buffer.data(), end);
    // 15 significant digits may still end in an exponent for very large or small values;
    // scripts read that form too.
    return text;
}

std::string ScriptNumberOfText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "0";
    std::string number(text.substr(first, text.find_last_not_of(' ') + 1 - first));
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return "0";
    return ScriptNumber(value);
}

int Milliseconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    const double ms = std::round(seconds * 1000.0);
    if (ms > 2147483647.0) return 2147483647;
    if (ms < -2147483647.0) return -2147483647;
    return int(ms);
}

std::string HtmlColour(std::int32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", redOf(colour), greenOf(colour), blueOf(colour));
    return text;
}

std::optional<std::int32_t> ToolkitColour(std::string_view text) {
    for (const NamedColour& n : ToolkitColourNames())
        if (sameText(text, n.name)) return n.colour;
    if (text.size() > 1 && text[0] == '$') {
        std::uint32_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        if (ec == std::errc() && ptr == text.data() + text.size()) return std::int32_t(value & 0xFFFFFF);
        return std::nullopt;
    }
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) return value & 0xFFFFFF;
    return std::nullopt;
}

} // namespace stelvane
