// An empty page published and previewed (under its own name and by number) in French and
// in English, compared byte for byte with the page, style sheet and script written out by
// hand.
#include "generatorfixture.h"

#include "platform/codepage.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace stelvane::testing {
namespace {

// Lines written here one per text line, stored as the pages store them: Windows-1252
// with CR LF after every line.
std::string asPageFile(const std::string& utf8Lines) {
    // The raw texts in this file end their lines with a bare LF, so the split is on LF alone and
    // the loop puts CR LF back. "a\nb" and "a\nb\n" both give "a\r\nb\r\n": a final LF adds no
    // empty line, and a last line without one still gets its CR LF. An empty text stays empty.
    std::istringstream in(utf8Lines);
    std::string line, out;
    while (std::getline(in, line)) out += utf8ToCp1252(line) + "\r\n";
    return out;
}

// Runs from the first tag to the opening noscript tag and is shared by both languages. The
// delimiter ~ is there because some of these raw texts hold a closing bracket followed by a quote,
// as in highlightie5()" at the end of kBodyStart, which would end a plain raw string. The values
// follow the test project: the title Accueil, the file accueil.html, and page 1 in 1.css, 1.js and
// var page. The noscript block opened here is closed by the first line of kBodyStart, so a help
// text has to stand between the two.
const char* kHead = R"~(<HTML XMLNS:t ="urn:schemas-microsoft-com:time">
<HEAD>
 <?IMPORT namespace="t" implementation="#default#time2">
<TITLE>Accueil</TITLE>
<META http-equiv="Content-Type" content="text/html; charset=iso-8859-1">
<META name="description" content="Description 1">
<META name="keywords" content="mots">
<META name="Author" content="auteur@example.org">
<META name="Copyright" content="Auteur">
<META NAME="REVISIT-AFTER" CONTENT="30 days">
<META http-equiv="Content-Language" content="fr">
<META name="GENERATOR" content="stelvane">
<LINK REL=stylesheet TYPE="text/css" HREF="1.css">
<SCRIPT language=JavaScript src="1.js" type=text/javascript></SCRIPT>
<SCRIPT language=JavaScript src="zato.js" type=text/javascript></SCRIPT>
<SCRIPT>
var NumIndex = 0;
var finjouer = false;
var navie = false;
var navnetscape = false;
var navfirefox = false;
var netsc = false;
var ie55 = false;
var ie5 = false;
var net7 = false;
var fire1 = false;
testnavig();
var coldepart="1";
var cpageindex="accueil.html";
var countmedia=0;
var page = "1";
var couleur_fond="FFFFFF";
var totmedia=0;
barre_largeur = 200;
barre_hauteur = 25;
barre_fond = "#E5E5E5";
barre_bordure = "#000000";
barre_couleur = "#0000FF";
var progressbar_active=1;
var speed=3
var surflechehaut=0;
var surflechebas=0;
var photos=new Array();
var imgover=new Array();
var photos2=new Array();
var imgexit=new Array();
var chargementfait = "0";
var var1 =0;
var var2 =0;
var var3 =0;
var var4 =0;
var var5 =0;
</SCRIPT>
</HEAD>
<body>
<noscript>
)~";

// Help for the noscript block of a French publication. expectedPage also searches for this exact
// text when it cuts the block out of a preview by number. The accents are UTF-8 here and become
// one byte each in asPageFile, so an edit has to keep to letters that Windows-1252 has.
const char* kHelpFrench = R"~(<b>Les scripts sont désactivés par votre navigateur, et cette option est nécessaire pour voir cette page</b><br>
Avec Internet Explorer, selectionner "Options Internet..." dans le menu "Outils".<br>
Cliquez ensuite sur l onglet "Sécurité". <br>
Selectionnez le bouton "Personnaliser le niveau...".<br>
Sur la nouvelle fenêtre, cherchez l option "Script" - "Active Scripting".<br>
Selectionnez "Activer".<br>
Cliquez sur "Ok" au bas de la fenêtre "Paramètres de sécurité".<br>
Cliquez sur "Ok" au bas de la fenêtre "Options internet". Rafraîchir ensuite la page.<br><br>
Avec Netscape 7, dans le menu "Edition", choisissez "Preferences".<br>
Cliquez sur "Avancé", ensuite ouvrez la section "Scripts et modules externes". <br>
Sous "Activer JavaScript pour", cochez "Navigator".<br>
Cliquez sur "Ok".  Rafraîchir ensuite la page.<br><br>
)~";

// Not a line by line translation of the French help: it has 17 lines against 12, because it adds a
// Macintosh part, and its first sentence is not bold. Lines of the two texts cannot be matched by
// position.
const char* kHelpEnglish = R"~(Unfortunately your browser has scripting disabled, which is required to view this page<br>
With Internet Explorer, select the "Internet Options..." menu item in the "Tools" menu.<br>
Click on the "Security" tab at the top of the Internet Options window. <br>
Select the button that reads "Custom Level" or "Custom".<br>
In the new window that pops up, scroll down to the item that reads "Active Scripting".<br>
Select the option marked "Enable".<br>
Click on the "Ok" button at the bottom of the Security Settings window.<br>
Click on the "Ok" button at the bottom of the Internet Options window. Then refresh the page.<br><br>
With Netscape 7 for PC, From the "Edit" menu select "Preferences".<br>
Click on Advanced, then open the Scripts and Windows subsection. <br>
Under Enable JavaScript for click the checkbox next to Navigator.<br>
Click on OK.  Then refresh the page.<br><br>
With Netscape 7 for Macintosh, from the Netscape menu select Preferences.<br>
Expand the Advanced option. <br>
Select Scripts & Plugins. <br>
Under Enable JavaScript for click in the checkbox next to Navigator.<br>
Click on OK.  Then refresh the page.<br><br>
)~";

// The body up to the browser alerts; the cache colour is clRed.
const char* kBodyStart = R"~(</noscript>
<SCRIPT>
var projetcache = 1;
var c= "-1";
var b = new Array();
b = location.search.substr(1).split("&");
for (var zq = b.length; zq < 9; zq++) b[zq] = ["a=-1", "b=FFFFFF", "c=", "d=1", "e=0", "f=0", "g=0", "h=0", "i=0"][zq];
for (var zq = 0; zq < 9; zq++) b[zq] = String(zq < 3 ? zato_received(b[zq]) : b[zq]).replace(/[^A-Za-z0-9=.,_\/:%#~-]/g, "");
if (location.search.substr(1).indexOf("=") != -1)
{
c = b[0].substring(2);
if (c == "u")
{
couleur_fond = b[1].substring(2);
coldepart=b[3].substring(2);
if (projetcache == 0)
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#"+couleur_fond+">");
else
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FF0000>");
}
if ((c == "0") || (c == "1"))
{
couleur_fond = b[1].substring(2);
coldepart=b[3].substring(2);
if (projetcache == 0)
document.write("<BODY style=filter:progid:DXImageTransform.Microsoft.Gradient(GradientType="+b[0].substring(2)+",StartColorStr=#"+couleur_fond+",EndColorStr=#"+b[2].substring(2)+") topmargin=0 leftmargin=0>");
else
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FF0000>");
}
if (c == "f")
{
couleur_fond = b[1].substring(2);
coldepart=b[3].substring(2);
if (projetcache == 0)
document.write("<BODY  background="+b[2].substring(2)+" topmargin=0 leftmargin=0 bgcolor=#"+couleur_fond+">");
else
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FF0000>");
}
var1 = zato_received(b[4].substring(2));
var2 = zato_received(b[5].substring(2));
var3 = zato_received(b[6].substring(2));
var4 = zato_received(b[7].substring(2));
var5 = zato_received(b[8].substring(2));
}
else
{
if (projetcache == 0)
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FFFFFF>");
else
document.write("<BODY  topmargin=0 leftmargin=0 bgcolor=#FF0000>");
}
if (netsc == true)
{
var ecranl = window.innerWidth;
var ecranh = window.innerHeight;
}
else
{
var ecranl = document.body.clientWidth;
var ecranh = document.body.clientHeight;
}
var fullscreen = 0;
var projetl = 640;
var projeth = 480;
var alig = "c";
var valig = "c";
var tabgauche = 0;
var tabhaut = 0;
var tablargeur = projetl;
var tabhauteur = projeth;
var coefl = 1;
var coefh = 1;
 if (fullscreen == 0)
{
  if (alig == "c")
tabgauche = (ecranl - projetl)/2;
if (alig == "g")
tabgauche = 0;
if (alig == "d")
tabgauche = ecranl - projetl;
  if (valig == "c")
tabhaut = (ecranh - projeth)/2;
if (valig == "h")
tabhaut = 0;
if (valig == "b")
tabhaut = ecranh - projeth;
if (tabgauche < 0)
tabgauche = 0;
if (tabhaut < 0)
tabhaut = 0;
}
if (fullscreen == 1)
{
  coefl = ecranl /projetl;
  coefh = ecranh/ projeth;
tablargeur = projetl*coefl;
tabhauteur = projeth*coefh;
}
if (c == "-1")
{
if (navnetscape == true)
{
if (net7 == false)
@NETSCAPE@
}
if (navfirefox == true)
{
if (fire1 == false)
@FIREFOX@
}
if (netsc == true)
{
if ((navfirefox == false) && (navnetscape == false))
{
@IE@
}
}
if (navie == true)
{
if (ie55 == false)
@IE@
ie55 = true;
}
document.write("<TABLE id=tab0 bgcolor=#FF0000 style='position:absolute; left:"+tabgauche+"px; top:"+tabhaut+"px; width:"+tablargeur+"px; height:"+tabhauteur+"px;' cellpadding=0 cellspacing=0  >");
}
else
{
if (c == "f")
document.write("<TABLE id=tab0  bgcolor="+couleur_fond+" style='background: url("+b[2].substring(2)+"); position:absolute; left:"+tabgauche+"px; top:"+tabhaut+"px; width:"+tablargeur+"px; height:"+tabhauteur+"px;' cellpadding=0 cellspacing=0  >");
else
document.write("<TABLE id=tab0 bgcolor="+couleur_fond+" style='position:absolute; left:"+tabgauche+"px; top:"+tabhaut+"px; width:"+tablargeur+"px; height:"+tabhauteur+"px;' cellpadding=0 cellspacing=0  >");
}
</SCRIPT>
<TR>
<TD>
<layer name="ofond">
<SCRIPT>
if (ie55 == true)
document.write("<div id=ofond style=\"width: 100%; height:100%;\">")
else
document.write("<div id=ofond style=\"width:"+tablargeur+"; height:"+tabhauteur+";\">")
</SCRIPT>
<div id="fond" style="visibility: hidden; background-color:#FFFFFF;">
<FORM name="formfond">
<SCRIPT>
if (c == "-1")
{
document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE=u>");
document.write("<INPUT TYPE=TEXT NAME=b SIZE=7 VALUE="+ couleur_fond +">");
document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE=0>");
}
if (c == "u")
{
document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE=u>");
document.write("<INPUT TYPE=TEXT NAME=b SIZE=7 VALUE="+ couleur_fond +">");
document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE=0>");
}
if ((c == "0") || (c == "1"))
{
document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE="+b[0].substring(2)+">");
document.write("<INPUT TYPE=TEXT NAME=b SIZE=7 VALUE="+ couleur_fond +">");
document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE="+b[2].substring(2)+">");
}
if (c == "f")
{
document.write("<INPUT TYPE=TEXT NAME=a SIZE=7 VALUE=f>");
document.write("<INPUT TYPE=TEXT NAME=b SIZE=7 VALUE="+ couleur_fond +">");
document.write("<INPUT TYPE=TEXT NAME=c SIZE=7 VALUE="+b[2].substring(2)+">");
}
</SCRIPT>
</FORM>
<img alt="" style="visibility: hidden;">
</div>
</div>
</layer>
<div id="ocharge" style="visibility: hidden; position: absolute; left:0px; top:0px; width:100%; height:100%;">
<SCRIPT>
document.write("<div align=center id=charge style=visibility: hidden; background-color:#"+couleur_fond+">");
</SCRIPT>
<font face="tahoma, arial, helvetica" size="2" color="blue"><b>Loading/Chargement</b></font><br>
<SCRIPT>
initProgressbar("progressbar1","0");
</SCRIPT>
</div>
</div>
<div id="ovar" style="position:absolute; left: 0px; top: 0px; width: 100px; height:100px;">
<div id="var" style="visibility: hidden;">
<SCRIPT>
document.write("<FORM align=center METHOD=POST ENCTYPE=text/plain name=fvar action=\"javascript:mailit();\" >");
if (var1 !== 0)
document.write("<INPUT TYPE=TEXT NAME=va1 style=\"visibility: hidden; width:100px;\" value=\""+zato_html(var1)+"\"><br>");
else
document.write("<INPUT TYPE=TEXT NAME=va1 style=\"visibility: hidden; width:100px;\"><br>");
if (var2 !== 0)
document.write("<INPUT TYPE=TEXT NAME=va2 style=\"visibility: hidden; width:100px;\" value=\""+zato_html(var2)+"\"><br>");
else
document.write("<INPUT TYPE=TEXT NAME=va2 style=\"visibility: hidden; width:100px;\"><br>");
if (var3 !== 0)
document.write("<INPUT TYPE=TEXT NAME=va3 style=\"visibility: hidden; width:100px;\" value=\""+zato_html(var3)+"\"><br>");
else
document.write("<INPUT TYPE=TEXT NAME=va3 style=\"visibility: hidden; width:100px;\"><br>");
if (var4 !== 0)
document.write("<INPUT TYPE=TEXT NAME=va4 style=\"visibility: hidden; width:100px;\" value=\""+zato_html(var4)+"\"><br>");
else
document.write("<INPUT TYPE=TEXT NAME=va4 style=\"visibility: hidden; width:100px;\"><br>");
if (var5 !== 0)
document.write("<INPUT TYPE=TEXT NAME=va5 style=\"visibility: hidden; width:100px;\" value=\""+zato_html(var5)+"\"><br>");
else
document.write("<INPUT TYPE=TEXT NAME=va5 style=\"visibility: hidden; width:100px;\"><br>");
document.write("<input type=submit name=submit value=@SEND@ style=\"visibility: hidden;\" >");
document.write("</FORM>");
</SCRIPT>
</div>
</div>
<script>
if (totmedia == "0")
chargement();
document.getElementById("ovar").style.top = 0;
</script>
<!--
-->
</TD>
</TR>
</TABLE>
<div id="ie5menu" class="skin1" onMouseover="highlightie5()" onMouseout="lowlightie5()" >
)~";

// Entries of the menu block that kBodyStart leaves open and kEnd closes. An entry with a url goes
// through jumptoie5, which reads that attribute; the zoom entries have none, so they hide the menu
// themselves before they zoom. For a preview by number, expectedPage finds two of these lines by
// their text, the one leading to accueil.html and the one ending in Imprimer, so a change to
// either has to be made there too.
const char* kMenuFrench = R"~(  <div class="menuitems" url="javascript:history.go(0);" onClick="jumptoie5();">Rejouer</div>
  <div class="menuitems" url="javascript:history.go(-1);" onClick="jumptoie5();">Page precedente</div>
  <div class="menuitems" url="javascript:history.go(1);" onClick="jumptoie5();">Page suivante</div>
  <div class="menuitems" url="accueil.html" onClick="jumptoie5();">Premiere page</div>
  <hr>
  <div class="menuitems" onclick="hidemenuie5(); zoomplus();">Zoom +</div>
  <div class="menuitems" onclick="hidemenuie5(); zoommoins();">Zoom -</div>
  <div class="menuitems" onclick="hidemenuie5(); zoomnormal();">Taille réelle</div>
  <hr>
  <div class="menuitems" url="javascript:hidemenuie5(); window.print();" onClick="jumptoie5();">Imprimer</div>
)~";

// Same order, targets and handlers as the French menu, with only the labels different, so a change
// to a url or a handler belongs in both texts. The Print entry has to stay last: a preview by
// number expects its Close entry right after it.
const char* kMenuEnglish = R"~(  <div class="menuitems" url="javascript:history.go(0);" onClick="jumptoie5();">Reload</div>
  <div class="menuitems" url="javascript:history.go(-1);" onClick="jumptoie5();">Previous page</div>
  <div class="menuitems" url="javascript:history.go(1);" onClick="jumptoie5();">Next page</div>
  <div class="menuitems" url="accueil.html" onClick="jumptoie5();">First page</div>
  <hr>
  <div class="menuitems" onclick="hidemenuie5(); zoomplus();">Zoom +</div>
  <div class="menuitems" onclick="hidemenuie5(); zoommoins();">Zoom -</div>
  <div class="menuitems" onclick="hidemenuie5(); zoomnormal();">Real size</div>
  <hr>
  <div class="menuitems" url="javascript:hidemenuie5(); window.print();" onClick="jumptoie5();">Print</div>
)~";

// Closes the menu block and defines the functions its entries name. The menu opens at the pointer
// unless too little room is left: in a window 800 wide, a click at 700 leaves 100, less than a
// menu 150 wide, so its left side goes to 700 - 150 = 550. The same is done for the height. The
// handlers are set on tab0, the table opened in kBodyStart, and only where document.all and
// window.print both exist. Neither the language nor the mode changes this part.
const char* kEnd = R"~(</div>
<SCRIPT>
function showmenuie5() {
var rightedge = document.body.clientWidth-event.clientX;
var bottomedge = document.body.clientHeight-event.clientY;
if (rightedge < ie5menu.offsetWidth)
ie5menu.style.left = document.body.scrollLeft + event.clientX - ie5menu.offsetWidth;
else
ie5menu.style.left = document.body.scrollLeft + event.clientX;
if (bottomedge < ie5menu.offsetHeight)
ie5menu.style.top = document.body.scrollTop + event.clientY - ie5menu.offsetHeight;
else
ie5menu.style.top = document.body.scrollTop + event.clientY;
ie5menu.style.visibility = "visible";
return false;
}
function hidemenuie5() {
ie5menu.style.visibility = "hidden";
}
function highlightie5() {
if (event.srcElement.className == "menuitems") {
event.srcElement.style.backgroundColor = "highlight";
event.srcElement.style.color = "white";
   }
}
function lowlightie5() {
if (event.srcElement.className == "menuitems") {
event.srcElement.style.backgroundColor = "";
event.srcElement.style.color = "black";
   }
}
function jumptoie5() {
if (event.srcElement.className == "menuitems") {
if (event.srcElement.getAttribute("target") != null)
window.open(event.srcElement.url, event.srcElement.getAttribute("target"));
else
window.location = event.srcElement.url;
 }
}
if (document.all && window.print) {
ie5menu.className = "skin1";
tab0.oncontextmenu = showmenuie5;
tab0.onclick = hidemenuie5;
}
</SCRIPT>
</BODY>
</HTML>
)~";

// With no element on the page, only the two classes of the context menu remain. The rule for skin1
// starts hidden, and showmenuie5 in kEnd makes the menu visible. The text is the same in all three
// modes.
const char* kCss = R"~(.skin1 {cursor:default;font:menutext;position:absolute;text-align:left;font-family: Verdana, Tahoma, Helvetica;font-size: 8pt;width:150px;background-color:menu;border:1 solid buttonface;visibility:hidden;border:2 outset buttonhighlight;}
.menuitems {padding-left:8px;padding-right:8px;}
)~";

// What is left of the page script when there is nothing to show: DispChgt is empty, and so is the
// branch for column 1 in Retablissement. GoToCOL1 keeps finjouer false while it works and sets it
// to true at the end; the variable itself is declared in the inline script of kHead, so the two
// texts have to agree on its name.
const char* kScript = R"~(function GoToCOL1(n){
finjouer = false;
var seln=n;
if (seln == 1)
{
DispChgt();
}
finjouer = true;
document.body.style.cursor = "";
}
function DispChgt(){
}
function Retablissement(n){
var nsel=n;
DisparTout();
if (nsel >= 1)
{
}
}
)~";

// Fills a placeholder wherever it stands, and does nothing when it is absent. The searched text
// must not be empty: an empty string is found at every position, and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, not inside it, so a replacement that contains
    // the searched text is not replaced again. With "a" turned into "aa", "ba" gives "baa" and the
    // loop stops.
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

// The help of a preview under the pages' own names: scripting disabled for local files.
const char* kLocalHelpFrench = R"~(<b>Les scripts sont désactivés localement par votre navigateur, et cette option est nécessaire pour voir cette page</b><br>
Avec Internet Explorer, selectionner <b>"Options Internet..."</b> dans le menu <b>"Outils"</b>.<br>
Cliquez ensuite sur l onglet <b>"Avancé"</b>. <br>
Cherchez alors l option <b>"Sécurité"</b>.<br>
Cochez <b>"Autoriser le contenu actif à s exécuter dans les fichiers de la zone Ordinateur local"</b>.<br>
Cliquez sur <b>"Ok"</b>. Rafraîchissez ensuite la page.<br>
)~";

// Chosen for GenerationMode::Preview alone. Like its French counterpart it has six lines and takes
// the whole place of the publication's help between the noscript tags.
const char* kLocalHelpEnglish = R"~(Unfortunately your browser has scripting locally disabled, which is required to view this page<br>
With Internet Explorer, select the "Internet Options..." menu item in the "Tools" menu.<br>
Click on the "Advanced" tab at the top of the Internet Options window. <br>
Scroll down to the item that reads "Security".<br>
Select the option marked "Allow active contents to run in files on My Computer".<br>
Click on the "Ok" button at the bottom of the Internet Options window. Then refresh the page.<br>
)~";

// Changes the first match and insists that there is one. Without that check, an edit to the texts
// above could turn a mode's change into nothing, and the expected page would quietly keep the
// published form.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t p = text.find(from);
    // ASSERT_NE leaves the function it stands in, which is why this helper returns void. It ends
    // only this helper: expectedPage goes on with the text unchanged, and the message names the
    // snippet that was not found.
    ASSERT_NE(p, std::string::npos) << from;
    text.replace(p, from.size(), to);
}

// Builds the published page first and then turns it into a preview by replacing snippets, so that
// each difference between the modes is written down once. The steps work on UTF-8 text with bare
// LF, and asPageFile comes last on both ways out.
std::string expectedPage(bool french, GenerationMode mode = GenerationMode::Publish) {
    // A copy, because the placeholders between @ signs are filled in place and the next call may
    // ask for the other language.
    std::string body = kBodyStart;
    replaceAll(body, "@NETSCAPE@",
               french ? R"(alert("Il vous faut Netscape 7.00 ou sup pour voir pleinement cette page."))"
                      : R"(alert("You need Netscape 7.00 or later to view properly this page"))");
    replaceAll(body, "@FIREFOX@",
               french ? R"(alert("Il vous faut Firefox 1.00 ou sup pour voir pleinement cette page."))"
                      : R"(alert("You need Firefox 1.00 or later to view properly this page"))");
    // This placeholder stands twice in kBodyStart, once for browsers that are neither Firefox nor
    // Netscape and once for an old Internet Explorer. That is why the placeholders go through
    // replaceAll and not replaceOnce.
    replaceAll(body, "@IE@",
               french ? R"~(alert("Il vous faut Microsoft Internet Explorer 5.5 ou sup (Firefox 1 ou Netscape 7 pour Mac) pour voir pleinement cette page. "))~"
                      : R"~(alert("You need Microsoft Internet Explorer 5.5 or later (Firefox 1 or Netscape 7 for Macintosh) to fully view this page"))~");
    // The word lands in an attribute without quotes, inside a script string in double quotes. It
    // therefore has to be a single word without spaces or quotes, as Envoyer and Send are.
    replaceAll(body, "@SEND@", french ? "Envoyer" : "Send");
    const char* help = french ? kHelpFrench : kHelpEnglish;
    // A preview by number keeps the publication's help at this point, although its page shows
    // none: the text is needed further down to find the block that has to go.
    if (mode == GenerationMode::Preview) help = french ? kLocalHelpFrench : kLocalHelpEnglish;
    // The order matters to the markup: kHead ends inside the noscript block and body begins by
    // closing it, while body ends inside the menu block and kEnd begins by closing that one.
    std::string page = std::string(kHead) + help + body + (french ? kMenuFrench : kMenuEnglish) + kEnd;
    if (mode == GenerationMode::Publish) return asPageFile(page);

    // Both previews ignore script errors.
    replaceOnce(page, "src=\"zato.js\" type=text/javascript></SCRIPT>\n<SCRIPT>\n",
                "src=\"zato.js\" type=text/javascript></SCRIPT>\n<SCRIPT>\n"
                "function handleError() {\nreturn true;\n}\nwindow.onerror = handleError;\n");
    // The error handler put in just above is common to both previews. Preview stops there, apart
    // from the help already chosen, and keeps the loading bar, the noscript block and the page's
    // own file name.
    if (mode == GenerationMode::PreviewByNumber) {
        // No loading bar, no help, no scrolling; the first page by its number, and a way out.
        replaceOnce(page, "var progressbar_active=1;", "var progressbar_active=0;");
        // Takes out the noscript block together with the script tag after it and puts the script
        // tag back with one more line. The tag is part of the searched text so that the scroll
        // setting becomes the first statement of that script, ahead of var projetcache. The
        // leading space before document belongs to the expected bytes.
        replaceOnce(page, std::string("<noscript>\n") + help + "</noscript>\n<SCRIPT>\n",
                    "<SCRIPT>\n document.body.scroll=\"no\";\n");
        // The search includes the url attribute and the start of onClick, so it finds the menu
        // entry and not var cpageindex in the head. That variable keeps "accueil.html" even in a
        // preview by number.
        replaceOnce(page, "url=\"accueil.html\" onClick", "url=\"1.html\" onClick");
        const std::string print = french ? "Imprimer</div>\n" : "Print</div>\n";
        // The searched line is put back in front of the new entry, so Quitter or Close becomes the
        // last line of the menu, just before the closing tag in kEnd.
        replaceOnce(page, print,
                    print + "  <div class=\"menuitems\" url=\"javascript:window.close();\" onClick=\"jumptoie5();\">" +
                        (french ? "Quitter" : "Close") + "</div>\n");
    }
    // Converting any earlier would break the replacements: a snippet with a bare LF is not found
    // in text that has CR LF, nor a UTF-8 accent in text that has one byte for it.
    return asPageFile(page);
}

// The page, style sheet and script of page 1 against the expected ones; on a mismatch the
// first differing line of the page is shown too.
void expectPageFiles(GeneratorFixture& g, const std::string& page, const std::string& folder,
                     const std::string& expected);

// The parameter is the language name handed to GeneratorFixture. The tests compare it with
// "FRENCH" to choose the expected texts, so any other value is checked against the English ones.
class EmptyPageGolden : public ::testing::TestWithParam<const char*> {};

// Checks a page whose play file holds one record without content. Such a record must leave no
// trace in the page, the style sheet or the script.
TEST_P(EmptyPageGolden, PublishedEmptyPageIsExactlyTheFrame) {
    const std::string language = GetParam();
    GeneratorFixture g(language);
    // This line of the project settings gives the colour around the page. As clRed it comes out as
    // #FF0000 in the BODY tags and in the table of kBodyStart, while the page's own colour stays
    // FFFFFF, so a mix-up of the two would show.
    g.ws.settings.ProjectLines[15] = "clRed";
    ElementRecord freeSlot; // row 0, no content: passed over
    g.makeProject({{1, "Accueil", "accueil.html", {freeSlot}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    expectPageFiles(g, site + "\\accueil.html", site, expectedPage(language == "FRENCH"));
    const std::string html = g.read(site + "\\accueil.html");
    // The expected page goes through utf8ToCp1252, so a mistake in that function could be present
    // on both sides of the comparison. This check writes the byte by hand instead. The literal is
    // split after \xE9 because the e of "elle" is also a hexadecimal digit and would be read as
    // part of the escape.
    if (language == "FRENCH") {
        EXPECT_NE(html.find("Taille r\xE9" "elle"), std::string::npos); // one byte for the accent
    }
}

// A page the author created and left empty has no play file: it is the same frame, so
// that a link to it reaches a page.
TEST_P(EmptyPageGolden, PageWithoutPlayFileIsTheSameFrame) {
    const std::string language = GetParam();
    GeneratorFixture g(language);
    g.ws.settings.ProjectLines[15] = "clRed";
    // The last field is withPlayFile. Set to false it leaves page 1 in the page table with no play
    // file beside it, and the expected page is the very one of the test above.
    g.makeProject({{1, "Accueil", "accueil.html", {}, false}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    expectPageFiles(g, site + "\\accueil.html", site, expectedPage(language == "FRENCH"));
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// Runs both previews into the work folder, where the publication tests use a site folder of their
// own.
TEST_P(EmptyPageGolden, PreviewedEmptyPageIsExactlyTheFrameOfItsMode) {
    const std::string language = GetParam();
    for (const GenerationMode mode : {GenerationMode::Preview, GenerationMode::PreviewByNumber}) {
        // Names the mode in the failure messages of this pass, through the operator declared in
        // the fixture's header. Without it a failure inside expectPageFiles would not tell which
        // of the two modes it came from.
        SCOPED_TRACE(mode);
        // A new fixture for each mode, so that the style sheet and script written by the first
        // preview, which have the same names in both, cannot stand in for those of the second.
        GeneratorFixture g(language);
        g.ws.settings.ProjectLines[15] = "clRed";
        ElementRecord freeSlot;
        g.makeProject({{1, "Accueil", "accueil.html", {freeSlot}}});
        g.generate(g.ws.folders.workFolder(), mode, {1});
        // Preview writes the page under its own file name, PreviewByNumber under its number in the
        // page table, here 1.html.
        const std::string page = g.ws.folders.workFile(mode == GenerationMode::Preview ? "accueil.html" : "1.html");
        expectPageFiles(g, page, g.ws.folders.workFolder(), expectedPage(language == "FRENCH", mode));
    }
}

// The page's path comes separately from the folder because its name depends on the mode, while the
// style sheet and the script are 1.css and 1.js in all three.
void expectPageFiles(GeneratorFixture& g, const std::string& page, const std::string& folder,
                     const std::string& expected) {
    const std::string html = g.read(page);
    // This comparison decides the result. The loop below only helps to read a failure: it runs
    // over the expected lines, so text added after the last of them is caught here and not there.
    EXPECT_EQ(html, expected);
    // On a mismatch, the first differing line is easier to read than the whole page.
    std::istringstream a(html), e(expected);
    std::string la, le;
    for (int n = 1; std::getline(e, le); ++n) {
        // The lines are cut at LF and keep their CR, so a missing CR counts as a difference even
        // though both printed lines look alike. A page that ends too early stops at the first line
        // it lacks.
        if (!std::getline(a, la) || la != le) {
            ADD_FAILURE() << "first difference at line " << n << "\n  got:      " << la << "\n  expected: " << le;
            // One missing line shifts those that follow, so later differences would say little.
            break;
        }
    }
    EXPECT_EQ(g.read(folder + "\\1.css"), asPageFile(kCss));
    EXPECT_EQ(g.read(folder + "\\1.js"), asPageFile(kScript));
}

// Each TEST_P above runs once per value, which makes six cases from three tests.
INSTANTIATE_TEST_SUITE_P(Languages, EmptyPageGolden, ::testing::Values("FRENCH", "ENGLISH"));

// Gives three texts a quote, a bracket and a made-up tag zz, enough to leave an attribute and open
// an element if they were written as they are.
TEST(PageFrame, TheLanguageCodeAndTheHomePageAreEscapedLikeTheOtherHeadTexts) {
    struct Case {
        GenerationMode mode;
        const char* folder;
        const char* page;
    } cases[] = {{GenerationMode::Publish, "Site1", "accueil.html"}, {GenerationMode::PreviewByNumber, "Site2", "1.html"}};
    // The link to the first page is built from different settings in the two modes, so each mode
    // needs its own pass.
    for (const Case& c : cases) {
        GeneratorFixture g("FRENCH");
        g.makeProject({{1, "Accueil", "accueil.html", {}}});
        // The record is copied, changed and put back after makeProject, which writes the table,
        // and before generate, which has to find the new code.
        PageRecord page = g.ws.files.store.table().at(1);
        page.LanguageIndex = 32; // a code of the author's own
        page.LanguageCode = "fr\"><zz>";
        g.ws.files.store.table().put(1, page);
        g.ws.settings.ProjectLines[3] = "1\"><zz>";
        g.ws.settings.ProjectLines[10] = "a\"><zz>.html";
        const std::string site = g.makeFolder(c.folder);
        g.generate(site, c.mode, {1});
        const std::string html = g.read(site + "\\" + c.page);
        // The code fr"> followed by the tag has to come out with &quot;, &gt; and &lt; in their
        // places. The plain quote and bracket that end the searched text are those of the META tag
        // itself.
        EXPECT_NE(html.find("content=\"fr&quot;&gt;&lt;zz&gt;\">"), std::string::npos) << c.mode;
        EXPECT_NE(html.find(c.mode == GenerationMode::Publish ? "url=\"a&quot;&gt;&lt;zz&gt;.html\""
                                                   : "url=\"1&quot;&gt;&lt;zz&gt;.html\""),
                  std::string::npos)
            << c.mode;
        // Covers the whole page, inline scripts included, and not just the two places checked
        // above.
        EXPECT_EQ(html.find("<zz>"), std::string::npos) << c.mode;
    }
}

} // namespace
} // namespace stelvane::testing
