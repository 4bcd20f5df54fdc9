/*
 * Builds the HTML and script lines that surround a page's elements, appending them to the work
 * lists of the GenerationContext. The page is one stream of text: WritePageHead comes first, then
 * WriteBodyFrame, the elements and WriteBodyEnd, which closes the tags the first two leave open.
 * Much of the text is script that runs in the browser, so background, stage position and warnings
 * are settled there from the query string, while mode, language and project settings are settled
 * here. Script variables declared by one function are read by the scripts of the next, so their
 * names must agree.
 */
#include "generator/pageframe.h"
#include "workspace/workspace.h"

#include "generator/helpers.h"
#include "platform/codepage.h"

#include <initializer_list>
#include <unordered_map>

namespace stelvane {
namespace {

// Adds the literals byte for byte, without conversion, so they must be plain ASCII; texts with
// accents go through addFixed or utf8ToCp1252.
void addLines(WorkList& list, std::initializer_list<const char*> lines) {
    for (const char* line : lines) list.add(line);
}

// Fixed texts of the pages, written in UTF-8 here and stored in the pages' code page,
// converted once.
void addFixed(WorkList& list, std::initializer_list<const char*> lines) {
    // The key is the address of the literal, not its characters. That works for string literals,
    // which keep their address for the whole run; a pointer into a temporary buffer could come
    // back with other text and would be given the old conversion. As the map is thread_local it
    // needs no lock, and a thread converts a line the first time it writes it.
    thread_local std::unordered_map<const char*, std::string> converted;
    for (const char* line : lines) {
        auto known = converted.find(line);
        if (known == converted.end()) known = converted.emplace(line, utf8ToCp1252(line)).first;
        list.add(known->second);
    }
}

// Index 32 means the page carries its own language code. Any other index selects the language text
// numbered 852 plus the index, so index 3 reads text 855, and ValueAfterEquals takes the code out
// of it.
std::string contentLanguage(const GenerationContext& g, const PageRecord& page) {
    if (page.LanguageIndex == 32) return page.LanguageCode;
    return ValueAfterEquals(g.ws.language.text(Text(852 + page.LanguageIndex)));
}

// The advice depends on how the page is opened: Preview explains the option for active content in
// local files, and publication the browser's general scripting options. PreviewByNumber leaves
// before the noscript tag is opened, so no unclosed tag stays behind.
void writeScriptingHelp(GenerationContext& g) {
    WorkList& html = g.lists.Html;
    if (g.Mode == GenerationMode::PreviewByNumber) return;
    html.add("<noscript>");
    if (g.Mode == GenerationMode::Preview) {
        if (g.french())
            addFixed(html, {
                R"(<b>Les scripts sont désactivés localement par votre navigateur, et cette option est nécessaire pour voir cette page</b><br>)",
                R"(Avec Internet Explorer, selectionner <b>"Options Internet..."</b> dans le menu <b>"Outils"</b>.<br>)",
                R"(Cliquez ensuite sur l onglet <b>"Avancé"</b>. <br>)",
                R"(Cherchez alors l option <b>"Sécurité"</b>.<br>)",
                R"(Cochez <b>"Autoriser le contenu actif à s exécuter dans les fichiers de la zone Ordinateur local"</b>.<br>)",
                R"(Cliquez sur <b>"Ok"</b>. Rafraîchissez ensuite la page.<br>)",
            });
        else
            addFixed(html, {
                R"(Unfortunately your browser has scripting locally disabled, which is required to view this page<br>)",
                R"(With Internet Explorer, select the "Internet Options..." menu item in the "Tools" menu.<br>)",
                R"(Click on the "Advanced" tab at the top of the Internet Options window. <br>)",
                R"(Scroll down to the item that reads "Security".<br>)",
                R"(Select the option marked "Allow active contents to run in files on My Computer".<br>)",
                R"(Click on the "Ok" button at the bottom of the Internet Options window. Then refresh the page.<br>)",
            });
    } else if (g.french()) {
        addFixed(html, {
            R"(<b>Les scripts sont désactivés par votre navigateur, et cette option est nécessaire pour voir cette page</b><br>)",
            R"(Avec Internet Explorer, selectionner "Options Internet..." dans le menu "Outils".<br>)",
            R"(Cliquez ensuite sur l onglet "Sécurité". <br>)",
            R"(Selectionnez le bouton "Personnaliser le niveau...".<br>)",
            R"(Sur la nouvelle fenêtre, cherchez l option "Script" - "Active Scripting".<br>)",
            R"(Selectionnez "Activer".<br>)",
            R"(Cliquez sur "Ok" au bas de la fenêtre "Paramètres de sécurité".<br>)",
            R"(Cliquez sur "Ok" au bas de la fenêtre "Options internet". Rafraîchir ensuite la page.<br><br>)",
            R"(Avec Netscape 7, dans le menu "Edition", choisissez "Preferences".<br>)",
            R"(Cliquez sur "Avancé", ensuite ouvrez la section "Scripts et modules externes". <br>)",
            R"(Sous "Activer JavaScript pour", cochez "Navigator".<br>)",
            R"(Cliquez sur "Ok".  Rafraîchir ensuite la page.<br><br>)",
        });
    } else {
        addFixed(html, {
            R"(Unfortunately your browser has scripting disabled, which is required to view this page<br>)",
            R"(With Internet Explorer, select the "Internet Options..." menu item in the "Tools" menu.<br>)",
            R"(Click on the "Security" tab at the top of the Internet Options window. <br>)",
            R"(Select the button that reads "Custom Level" or "Custom".<br>)",
            R"(In the new window that pops up, scroll down to the item that reads "Active Scripting".<br>)",
            R"(Select the option marked "Enable".<br>)",
            R"(Click on the "Ok" button at the bottom of the Security Settings window.<br>)",
            R"(Click on the "Ok" button at the bottom of the Internet Options window. Then refresh the page.<br><br>)",
            R"(With Netscape 7 for PC, From the "Edit" menu select "Preferences".<br>)",
            R"(Click on Advanced, then open the Scripts and Windows subsection. <br>)",
            R"(Under Enable JavaScript for click the checkbox next to Navigator.<br>)",
            R"(Click on OK.  Then refresh the page.<br><br>)",
            R"(With Netscape 7 for Macintosh, from the Netscape menu select Preferences.<br>)",
            R"(Expand the Advanced option. <br>)",
            R"(Select Scripts & Plugins. <br>)",
            R"(Under Enable JavaScript for click in the checkbox next to Navigator.<br>)",
            R"(Click on OK.  Then refresh the page.<br><br>)",
        });
    }
    html.add("</noscript>");
}

// Writes the block that follows an if line the caller has just added. Each part of the query
// starts with a letter and "=", which substring(2) drops: "b=FF0000" gives FF0000. The if and else
// written here have no braces of their own, so bodyLine and cacheBody must each be a single script
// statement.
void writeBodyChoice(WorkList& html, const std::string& bodyLine, const std::string& cacheBody) {
    html.add("{");
    html.add("couleur_fond = b[1].substring(2);");
    html.add("coldepart=b[3].substring(2);");
    html.add("if (projetcache == 0)");
    html.add(bodyLine);
    html.add("else");
    html.add(cacheBody);
    html.add("}");
}

} // namespace

// Lines are numbered from 0: with 12 lines stored, 11 is the last and 12 gives an empty text.
// Callers that compare the result with "oui" therefore treat a line the settings lack as an option
// switched off.
std::string PageSettingsLine(const SettingsLines& settings, int n) {
    return n >= 0 && n < int(settings.ProjectLines.size())
               ? settings.ProjectLines[std::size_t(n)]
               : std::string();
}

// WriteBodyFrame puts this value into bgcolor attributes without quotes, inside script strings, so
// it must hold neither blanks nor quotation marks.
std::string StageCacheColour(const SettingsLines& settings) {
    return HtmlColour(ToolkitColour(PageSettingsLine(settings, 15)).value_or(rgb(255, 255, 255)));
}

// WriteBodyEnd uses these class names for the context menu, and its script compares className with
// "menuitems", so a rename must be made in both places. The menu starts hidden until showmenuie5
// shows it. The first three literals have no comma between them and join into one rule.
void WriteMenuStyles(GenerationContext& g) {
    addLines(g.lists.Css, {
        ".skin1 {cursor:default;font:menutext;position:absolute;text-align:left;font-family: Verdana, Tahoma, "
        "Helvetica;font-size: 8pt;width:150px;background-color:menu;border:1 solid buttonface;visibility:hidden;"
        "border:2 outset buttonhighlight;}",
        ".menuitems {padding-left:8px;padding-right:8px;}",
    });
}

// The order of the lines matters: the linked scripts must be loaded before the inline script calls
// into them, and that script declares the variables the body's scripts read later.
void WritePageHead(GenerationContext& g, const PageRecord& page) {
    Workspace& ws = g.ws;
    WorkList& html = g.lists.Html;
    // The page number names the page's own files: page 7 links 7.css and 7.js, and its script
    // variable page holds "7".
    const std::string n = std::to_string(g.PageNumber);
    addLines(html, {R"(<HTML XMLNS:t ="urn:schemas-microsoft-com:time">)", "<HEAD>",
                    R"( <?IMPORT namespace="t" implementation="#default#time2">)"});
    html.add("<TITLE>" + HtmlText(page.Title) + "</TITLE>");
    // Browsers read iso-8859-1 as windows-1252, the code page utf8ToCp1252 produces. Another
    // charset here would garble the accented letters of the fixed texts.
    html.add(R"(<META http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)");
    html.add("<META name=\"description\" content=\"" + HtmlText(page.Description) + "\">");
    html.add("<META name=\"keywords\" content=\"" + HtmlText(page.Keywords) + "\">");
    html.add("<META name=\"Author\" content=\"" + HtmlText(page.Email) + "\">");
    html.add("<META name=\"Copyright\" content=\"" + HtmlText(page.Author) + "\">");
    html.add(R"(<META NAME="REVISIT-AFTER" CONTENT="30 days">)");
    html.add("<META http-equiv=\"Content-Language\" content=\"" + HtmlText(contentLanguage(g, page)) + "\">");
    html.add("<META name=\"GENERATOR\" content=\"" + ws.skin.EditionName + "\">");
    // Taken before the link is added, so it is the number of lines in front of it. A line added
    // between this statement and the next would make the stored position point at the wrong text;
    // the same holds for ScriptLinkLine and TotMediaLine below.
    g.CssLinkLine = html.count();
    html.add("<LINK REL=stylesheet TYPE=\"text/css\" HREF=\"" + n + ".css\">");
    g.ScriptLinkLine = html.count();
    html.add("<SCRIPT language=JavaScript src=\"" + n + ".js\" type=text/javascript></SCRIPT>");
    html.add("<SCRIPT language=JavaScript src=\"zato.js\" type=text/javascript></SCRIPT>");
    html.add("<SCRIPT>");
    // Returning true from window.onerror keeps the browser from reporting a script error, so both
    // previews run without error messages while a published page keeps the browser's normal
    // behaviour.
    if (g.Mode != GenerationMode::Publish)
        addLines(html, {"function handleError() {", "return true;", "}", "window.onerror = handleError;"});
    // The browser flags must be declared before testnavig() runs, since a declaration after it
    // would set them back to false.
    addLines(html, {"var NumIndex = 0;", "var finjouer = false;", "var navie = false;", "var navnetscape = false;",
                    "var navfirefox = false;", "var netsc = false;", "var ie55 = false;", "var ie5 = false;",
                    "var net7 = false;", "var fire1 = false;", "testnavig();", R"(var coldepart="1";)"});
    // The file name is the author's: it must not end the script string.
    if (PageSettingsLine(ws.settings, 10) == g.PageFileName)
        html.add("var cpageindex=\"" + EscapeScriptText(g.PageFileName, "\"") + "\";");
    else
        html.add(R"(var cpageindex="0";)");
    addLines(html, {"var countmedia=0;"});
    html.add("var page = \"" + n + "\";");
    html.add(R"(var couleur_fond="FFFFFF";)");
    // The total is not known yet: the elements are written after the head and raise g.MediaCount
    // as they go. The position is kept so that the line can be found again afterwards.
    g.TotMediaLine = html.count();
    html.add("var totmedia=0;");
    addLines(html, {"barre_largeur = 200;", "barre_hauteur = 25;", R"(barre_fond = "#E5E5E5";)",
                    R"(barre_bordure = "#000000";)", R"(barre_couleur = "#0000FF";)"});
    html.add(g.Mode == GenerationMode::PreviewByNumber ? "var progressbar_active=0;" : "var progressbar_active=1;");
    // The head ends by opening a bare body. When the frame's script later writes a BODY tag with
    // colours and margins, the HTML parser adds those attributes to the body that is already open.
    addLines(html, {"var speed=3", "var surflechehaut=0;", "var surflechebas=0;", "var photos=new Array();",
                    "var imgover=new Array();", "var photos2=new Array();", "var imgexit=new Array();",
                    R"(var chargementfait = "0";)", "var var1 =0;", "var var2 =0;", "var var3 =0;", "var var4 =0;",
                    "var var5 =0;", "</SCRIPT>", "</HEAD>", "<body>"});

    // Cleared first because the text is set only with OptimWeb on; otherwise a value already in
    // the context would stay in use for this page.
    g.StatusText.clear();
    if (g.Publish.OptimWeb) {
        const std::string& q = g.ScriptQuote();
        g.StatusText = "window.status=" + q + NormalizeKeywordText(g, page.Description) + q + "; return true;";
    }
}

// The query handed from page to page has nine parts, b[0] to b[8]. The first is the kind of
// background: "u" a plain colour, "0" or "1" a gradient of that type, "f" a picture; c keeps "-1"
// when there is no query. Next come the colour, the second colour or picture address, the value
// for coldepart, and the five variables. So "?a=0&b=FF0000&c=0000FF&d=1" gives a gradient from
// FF0000 to 0000FF.
void WriteBodyFrame(GenerationContext& g) {
    Workspace& ws = g.ws;
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    const std::string cache = StageCacheColour(ws.settings);

    writeScriptingHelp(g);
    html.add("<SCRIPT>");
    if (g.Mode == GenerationMode::PreviewByNumber) html.add(R"( document.body.scroll="no";)");
    // With projetcache at 1, the BODY tag takes the cache colour whatever background the query
    // names. Only the exact text "oui" switches it on.
    html.add(PageSettingsLine(ws.settings, 14) == "oui" ? "var projetcache = 1;" : "var projetcache = 0;");

    const std::string cacheBody = "document.write(\"<BODY  topmargin=0 leftmargin=0 bgcolor=" + cache + ">\");";
    // Splitting an empty query gives one empty string, not an empty array, so b then has length 1
    // and the loop below fills it from index 1. The variable c stays "-1", which later marks a
    // page opened directly.
    addLines(html, {R"(var c= "-1";)", "var b = new Array();", R"(b = location.search.substr(1).split("&");)"});
    // A query made by hand or cut short must not stop the page: missing parts take the
    // values of a page opened without them.
    html.add(R"(for (var zq = b.length; zq < 9; zq++) b[zq] = ["a=-1", "b=FFFFFF", "c=", "d=1", "e=0", "f=0", "g=0", "h=0", "i=0"][zq];)");
    // The background's parts come back as the page before had them (its links code them).
    // The parts are written into the page's own markup: whatever could end an attribute
    // or start a tag is dropped, so an address cannot add script to the page.
    html.add(R"(for (var zq = 0; zq < 9; zq++) b[zq] = String(zq < 3 ? zato_received(b[zq]) : b[zq]).replace(/[^A-Za-z0-9=.,_\/:%#~-]/g, "");)");
    // An "=" anywhere in the query is taken as the sign that values were handed over. The block
    // opened here runs down to the lines that restore var1 to var5.
    addLines(html, {R"(if (location.search.substr(1).indexOf("=") != -1))", "{", "c = b[0].substring(2);"});
    html.add(R"(if (c == "u"))");
    writeBodyChoice(html, R"(document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#"+couleur_fond+">");)", cacheBody);
    html.add(R"(if ((c == "0") || (c == "1")))");
    writeBodyChoice(html,
                    R"(document.write("<BODY style=filter:progid:DXImageTransform.Microsoft.Gradient(GradientType="+b[0].substring(2)+",StartColorStr=#"+couleur_fond+",EndColorStr=#"+b[2].substring(2)+") topmargin=0 leftmargin=0>");)",
                    cacheBody);
    html.add(R"(if (c == "f"))");
    writeBodyChoice(html,
                    R"(document.write("<BODY  background="+b[2].substring(2)+" topmargin=0 leftmargin=0 bgcolor=#"+couleur_fond+">");)",
                    cacheBody);
    // The variables come back as they were typed on the page before (its links code them);
    // from here on they are texts of any kind, written into the page only as text.
    addLines(html, {"var1 = zato_received(b[4].substring(2));", "var2 = zato_received(b[5].substring(2));",
                    "var3 = zato_received(b[6].substring(2));", "var4 = zato_received(b[7].substring(2));",
                    "var5 = zato_received(b[8].substring(2));", "}", "else", "{", "if (projetcache == 0)",
                    R"(document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FFFFFF>");)", "else"});
    // The list above ends with a bare else, so this statement must be the very next line added, or
    // the cache colour would be written in every case.
    html.add(cacheBody);
    html.add("}");

    // The window size feeds both the centring and the scaling below, so it has to be measured
    // before them.
    addLines(html, {"if (netsc == true)", "{", "var ecranl = window.innerWidth;", "var ecranh = window.innerHeight;", "}",
                    "else", "{", "var ecranl = document.body.clientWidth;", "var ecranh = document.body.clientHeight;",
                    "}"});
    html.add(PageSettingsLine(ws.settings, 11) == "oui" ? "var fullscreen = 1;" : "var fullscreen = 0;");
    html.add("var projetl = " + std::to_string(ws.project.PageWidth) + ";");
    html.add("var projeth = " + std::to_string(ws.project.PageHeight) + ";");
    // Without full screen the stage is centred and never starts left of or above the window: in a
    // window of 1024 by 768, a stage of 800 by 600 goes to 112 and 84, while in a window 700 wide
    // the computed -50 becomes 0. With full screen the stage fills the window and coefl is
    // 1024/800 = 1.28. The two factors are independent, so proportions may change; the elements'
    // scripts multiply their sizes by them.
    addLines(html, {R"(var alig = "c";)", R"(var valig = "c";)", "var tabgauche = 0;", "var tabhaut = 0;",
                    "var tablargeur = projetl;", "var tabhauteur = projeth;", "var coefl = 1;", "var coefh = 1;",
                    " if (fullscreen == 0)", "{", R"(  if (alig == "c"))", "tabgauche = (ecranl - projetl)/2;",
                    R"(if (alig == "g"))", "tabgauche = 0;", R"(if (alig == "d"))", "tabgauche = ecranl - projetl;",
                    R"(  if (valig == "c"))", "tabhaut = (ecranh - projeth)/2;", R"(if (valig == "h"))", "tabhaut = 0;",
                    R"(if (valig == "b"))", "tabhaut = ecranh - projeth;", "if (tabgauche < 0)", "tabgauche = 0;",
                    "if (tabhaut < 0)", "tabhaut = 0;", "}", "if (fullscreen == 1)", "{", "  coefl = ecranl /projetl;",
                    "  coefh = ecranh/ projeth;", "tablargeur = projetl*coefl;", "tabhauteur = projeth*coefh;", "}"});

    const bool fr = g.french();
    const std::string netscapeAlert =
        fr ? R"(alert("Il vous faut Netscape 7.00 ou sup pour voir pleinement cette page."))"
           : R"(alert("You need Netscape 7.00 or later to view properly this page"))";
    const std::string firefoxAlert =
        fr ? R"(alert("Il vous faut Firefox 1.00 ou sup pour voir pleinement cette page."))"
           : R"(alert("You need Firefox 1.00 or later to view properly this page"))";
    const std::string ieAlert =
        fr ? R"(alert("Il vous faut Microsoft Internet Explorer 5.5 ou sup (Firefox 1 ou Netscape 7 pour Mac) pour voir pleinement cette page. "))"
           : R"(alert("You need Microsoft Internet Explorer 5.5 or later (Firefox 1 or Netscape 7 for Macintosh) to fully view this page"))";
    // The warnings appear only when c is "-1", so a visitor who moves on through links carrying a
    // query is not warned again. Each inner if governs just the next line, so an alert must stay
    // one statement on one line.
    addLines(html, {R"(if (c == "-1"))", "{", "if (navnetscape == true)", "{", "if (net7 == false)"});
    html.add(netscapeAlert);
    addLines(html, {"}", "if (navfirefox == true)", "{", "if (fire1 == false)"});
    html.add(firefoxAlert);
    addLines(html, {"}", "if (netsc == true)", "{", "if ((navfirefox == false) && (navnetscape == false))", "{"});
    html.add(ieAlert);
    addLines(html, {"}", "}", "if (navie == true)", "{", "if (ie55 == false)"});
    html.add(ieAlert);
    // This line lies outside the if above it, so it runs whenever navie is true. The later test of
    // ie55 then gives the ofond block a size of 100% instead of the computed one.
    addLines(html, {"ie55 = true;", "}"});
    // The text closes and reopens a double-quoted script string around each variable, so it only
    // works inside document.write("..."). With tabgauche at 112 the browser receives left:112px.
    const std::string geometry = "position:absolute; left:\"+tabgauche+\"px; top:\"+tabhaut+\"px; width:\"+tablargeur+\"px; "
                                 "height:\"+tabhauteur+\"px;";
    html.add("document.write(\"<TABLE id=tab0 bgcolor=" + cache + " style=" + q + geometry + q +
             " cellpadding=0 cellspacing=0  >\");");
    // With a query the stage keeps the background handed over even when projetcache is 1; only the
    // BODY around it took the cache colour.
    addLines(html, {"}", "else", "{", R"(if (c == "f"))"});
    html.add("document.write(\"<TABLE id=tab0  bgcolor=\"+couleur_fond+\" style=" + q +
             "background: url(\"+b[2].substring(2)+\"); " + geometry + q + " cellpadding=0 cellspacing=0  >\");");
    html.add("else");
    html.add("document.write(\"<TABLE id=tab0 bgcolor=\"+couleur_fond+\" style=" + q + geometry + q +
             " cellpadding=0 cellspacing=0  >\");");
    addLines(html, {"}", "</SCRIPT>"});

    // The table row and cell opened here stay open for the elements, and WriteBodyEnd closes them.
    // The ofond block ends sooner, right after the hidden form.
    addLines(html, {"<TR>", "<TD>", R"(<layer name="ofond">)", "<SCRIPT>", "if (ie55 == true)",
                    R"(document.write("<div id=ofond style=\"width: 100%; height:100%;\">"))", "else",
                    R"(document.write("<div id=ofond style=\"width:"+tablargeur+"; height:"+tabhauteur+";\">"))",
                    "</SCRIPT>"});

    // The hidden form formfond records the current background in fields a, b and c, with the same
    // codes as the first three parts of the query.
    const char* fieldA = R"(document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE=u>");)";
    const char* fieldB = R"(document.write("<INPUT TYPE=TEXT NAME=b SIZE=7 VALUE="+ couleur_fond +">");)";
    const char* fieldC0 = R"(document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE=0>");)";
    const char* fieldC = R"(document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE="+b[2].substring(2)+">");)";
    addLines(html, {R"(<div id="fond" style="visibility: hidden; background-color:#FFFFFF;">)", R"(<FORM name="formfond">)",
                    "<SCRIPT>"});
    // A page opened without a query is recorded as "u", a plain colour, with 0 in field c; the
    // value "-1" never reaches the form.
    for (const char* test : {R"(if (c == "-1"))", R"(if (c == "u"))"}) addLines(html, {test, "{", fieldA, fieldB, fieldC0, "}"});
    addLines(html, {R"(if ((c == "0") || (c == "1")))", "{",
                    R"(document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE="+b[0].substring(2)+">");)", fieldB, fieldC,
                    "}"});
    addLines(html, {R"(if (c == "f"))", "{", R"(document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE=f>");)", fieldB,
                    fieldC, "}"});
    addLines(html, {"</SCRIPT>", "</FORM>", R"(<img alt="" style="visibility: hidden;">)", "</div>", "</div>", "</layer>"});

    // The loading caption holds both languages at once, as it is not chosen by g.french(). The
    // overlay starts hidden.
    addLines(html, {
        R"(<div id="ocharge" style="visibility: hidden; position: absolute; left:0px; top:0px; width:100%; height:100%;">)",
        "<SCRIPT>",
        R"(document.write("<div align=center id=charge style=visibility: hidden; background-color:#"+couleur_fond+">");)",
        "</SCRIPT>",
        R"(<font face="tahoma, arial, helvetica" size="2" color="blue"><b>Loading/Chargement</b></font><br>)",
        "<SCRIPT>",
        R"(initProgressbar("progressbar1","0");)",
        "</SCRIPT>",
        "</div>",
        "</div>",
    });

    // The form is written by script because its fields take values known only in the browser.
    // WriteBodyEnd's first script looks up ovar by its id.
    addLines(html, {
        R"(<div id="ovar" style="position:absolute; left: 0px; top: 0px; width: 100px; height:100px;">)",
        R"(<div id="var" style="visibility: hidden;">)",
        "<SCRIPT>",
        R"(document.write("<FORM align=center METHOD=POST ENCTYPE=text/plain name=fvar action=\"javascript:mailit();\" >");)",
    });
    // A variable no page set is the number 0 and shows an empty field; one the page before
    // carried is a text, and a carried "0" shows as 0 ("0" != 0 is false in script).
    for (int k = 1; k <= 5; ++k) {
        // Field va1 shows var1, and so on up to va5. The quotation marks pass through two
        // languages: the C++ escape leaves a backslash and a quote in the script, and the script
        // writes a plain quote into the page. The value goes through zato_html because it stands
        // inside a quoted attribute.
        const std::string v = std::to_string(k);
        html.add("if (var" + v + " !== 0)");
        html.add("document.write(\"<INPUT TYPE=TEXT NAME=va" + v +
                 " style=\\\"visibility: hidden; width:100px;\\\" value=\\\"\"+zato_html(var" + v + ")+\"\\\"><br>\");");
        html.add("else");
        html.add("document.write(\"<INPUT TYPE=TEXT NAME=va" + v + " style=\\\"visibility: hidden; width:100px;\\\"><br>\");");
    }
    html.add(std::string("document.write(\"<input type=submit name=submit value=") + (fr ? "Envoyer" : "Send") +
             " style=\\\"visibility: hidden;\\\" >\");");
    addLines(html, {R"(document.write("</FORM>");)", "</SCRIPT>", "</div>", "</div>"});
}

void WriteBodyEnd(GenerationContext& g) {
    Workspace& ws = g.ws;
    WorkList& html = g.lists.Html;
    // Pictures call chargement() when they have loaded. A page with no media gets no such call, so
    // this script makes it. The number 0 equals "0" under the loose comparison.
    addLines(html, {"<script>", R"(if (totmedia == "0"))", "chargement();",
                    R"(document.getElementById("ovar").style.top = 0;)", "</script>"});
    // The mark added after the links ends an HTML comment, so the links must all come before it.
    html.addAll(g.PageLinkList);
    html.add("-->");
    addLines(html, {"</TD>", "</TR>", "</TABLE>"});

    const bool fr = g.french();
    // Converts the whole line from UTF-8, the address included, so only fixed texts go through
    // here; the first-page entry is added apart, with HtmlText. The url attribute is the project's
    // own, read back by jumptoie5.
    auto item = [&](const std::string& url, const char* french, const char* english) {
        html.add(utf8ToCp1252("  <div class=\"menuitems\" url=\"" + url + "\" onClick=\"jumptoie5();\">" +
                              (fr ? french : english) + "</div>"));
    };
    // The raw string needs the ~ delimiter because the text itself contains a closing parenthesis
    // followed by a quotation mark, which would end a plain raw string.
    html.add(R"~(<div id="ie5menu" class="skin1" onMouseover="highlightie5()" onMouseout="lowlightie5()" >)~");
    item("javascript:history.go(0);", "Rejouer", "Reload");
    item("javascript:history.go(-1);", "Page precedente", "Previous page");
    item("javascript:history.go(1);", "Page suivante", "Next page");
    // The home page's name is the author's; it stands in an attribute of the page.
    if (g.Mode == GenerationMode::PreviewByNumber)
        html.add("  <div class=\"menuitems\" url=\"" + HtmlText(PageSettingsLine(ws.settings, 3)) + ".html\" onClick=\"jumptoie5();\">" +
                 (fr ? "Premiere page" : "First page") + "</div>");
    else
        html.add("  <div class=\"menuitems\" url=\"" + HtmlText(PageSettingsLine(ws.settings, 10)) + "\" onClick=\"jumptoie5();\">" +
                 (fr ? "Premiere page" : "First page") + "</div>");
    html.add("  <hr>");
    // The zoom entries have no url and call their function directly, so they hide the menu
    // themselves first.
    html.add(R"(  <div class="menuitems" onclick="hidemenuie5(); zoomplus();">Zoom +</div>)");
    html.add(R"(  <div class="menuitems" onclick="hidemenuie5(); zoommoins();">Zoom -</div>)");
    html.add(utf8ToCp1252(std::string("  <div class=\"menuitems\" onclick=\"hidemenuie5(); zoomnormal();\">") +
                          (fr ? "Taille réelle" : "Real size") + "</div>"));
    html.add("  <hr>");
    item("javascript:hidemenuie5(); window.print();", "Imprimer", "Print");
    if (g.Mode == GenerationMode::PreviewByNumber) item("javascript:window.close();", "Quitter", "Close");
    html.add("</div>");

    // The menu opens at the pointer, or to its left or above when the room is too small: in a
    // window 1000 wide, with the pointer at 950 and a menu 160 wide, the 50 left are too few and
    // it starts at 790. Returning false suppresses the browser's own context menu. The script
    // reaches ie5menu and tab0 by their ids, so it must follow both elements. The handlers are set
    // only where document.all and window.print exist.
    addLines(html, {
        "<SCRIPT>",
        "function showmenuie5() {",
        "var rightedge = document.body.clientWidth-event.clientX;",
        "var bottomedge = document.body.clientHeight-event.clientY;",
        "if (rightedge < ie5menu.offsetWidth)",
        "ie5menu.style.left = document.body.scrollLeft + event.clientX - ie5menu.offsetWidth;",
        "else",
        "ie5menu.style.left = document.body.scrollLeft + event.clientX;",
        "if (bottomedge < ie5menu.offsetHeight)",
        "ie5menu.style.top = document.body.scrollTop + event.clientY - ie5menu.offsetHeight;",
        "else",
        "ie5menu.style.top = document.body.scrollTop + event.clientY;",
        R"(ie5menu.style.visibility = "visible";)",
        "return false;",
        "}",
        "function hidemenuie5() {",
        R"(ie5menu.style.visibility = "hidden";)",
        "}",
        "function highlightie5() {",
        R"(if (event.srcElement.className == "menuitems") {)",
        R"(event.srcElement.style.backgroundColor = "highlight";)",
        R"(event.srcElement.style.color = "white";)",
        "   }",
        "}",
        "function lowlightie5() {",
        R"(if (event.srcElement.className == "menuitems") {)",
        R"(event.srcElement.style.backgroundColor = "";)",
        R"(event.srcElement.style.color = "black";)",
        "   }",
        "}",
        "function jumptoie5() {",
        R"(if (event.srcElement.className == "menuitems") {)",
        R"(if (event.srcElement.getAttribute("target") != null))",
        R"(window.open(event.srcElement.url, event.srcElement.getAttribute("target"));)",
        "else",
        "window.location = event.srcElement.url;",
        " }",
        "}",
        "if (document.all && window.print) {",
        R"(ie5menu.className = "skin1";)",
        "tab0.oncontextmenu = showmenuie5;",
        "tab0.onclick = hidemenuie5;",
        "}",
        "</SCRIPT>",
        "</BODY>",
        "</HTML>",
    });
}

} // namespace stelvane
