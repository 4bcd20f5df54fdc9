// zato.js - shared script of every generated page.
//
// This file is a template: the site generator fills five placeholders, each
// written as its name between two pairs of at-signs, before it saves the file
// into the output folder (every line followed by CR LF). Every occurrence of a
// placeholder is replaced by one line of text, possibly empty; nothing else in
// the file varies with the mode or the language.
//   IMAGE_ERROR_MSG     the "var msg = ..." line of imageError, in French when
//                       the interface language is FRENCH, else in English.
//   SORTIE              the statement that closes the page: mode 1 sets the
//                       location to a javascript: address, modes 2 and 4 call
//                       window.close() directly.
//   ZOOM_SCROLL         mode 1 only (empty otherwise): turns body scrolling on
//                       while the page is enlarged (used by zoomplus and
//                       zoommoins).
//   ZOOM_NORMAL_SCROLL, ZOOM_NORMAL_TOP
//                       mode 1 only (empty otherwise): scrolling off and back
//                       to the top after zoomnormal.
// The template is plain ASCII so it is the same in Windows-1252.
//
// Internet Explorer 5.5 and later gets the transition filters and the timed
// media (HTML+TIME); every other browser takes the plain branch. Each call on
// a browser-specific object is guarded by a feature test, and every function
// does nothing when the element it is given does not exist.

function imageError(theImage) {
    if (theImage == null) theImage = { src: "" };
    @@IMAGE_ERROR_MSG@@
    alert(msg);
    chargement();
}

function testnavig() {
    version = 0;
    var agent = String(navigator.userAgent);
    if (navigator.appName == "Netscape") {
        netsc = true;
        if (agent.indexOf("Netscape") != -1) {
            navnetscape = true;
            version = zato_versionAfter(agent, "Netscape/");
            if (version >= 7.0) net7 = true;
        }
        if (agent.indexOf("Firefox") != -1) {
            navfirefox = true;
            version = zato_versionAfter(agent, "Firefox/");
            if (version >= 1.0) fire1 = true;
        }
    }
    var appVersion = String(navigator.appVersion);
    if (appVersion.indexOf("MSIE") != -1) {
        navie = true;
        version = zato_versionAfter(appVersion, "MSIE");
        if (version >= 5.5) ie55 = true;
        else ie5 = true;
    } else {
        netsc = true;
    }
    // Every current browser names itself Netscape and runs the pages whole: it counts as
    // the Netscape or Firefox that the pages ask for, so that only a browser without what
    // the pages use is warned.
    if (!navie && zato_current()) {
        navnetscape = true;
        net7 = true;
        if (navfirefox) fire1 = true;
    }
}

function apparone(num) {
    zato_front(zato_appear(num, true));
}

function apparombre(num) {
    var box = zato_appear(num + "000", true);
    if (box) box.style.zIndex = zato_numIndex() - 1;
}

function apparzone(num) {
    zato_front(zato_appear(num, false));
}

function apparvideo(num) {
    var media = zato_el("t" + num);
    if (!zato_ie55()) {
        zato_front(zato_appear(num, true));
        zato_mediaCall(media, "beginElement");
        return;
    }
    zato_mediaCall(media, "endElement");
    var box = zato_appear(num, true, function () {
        if (media) media.mute = false;
    });
    zato_mediaCall(media, "beginElement");
    zato_front(box);
}

function apparson(num) {
    var media = zato_el("t" + num);
    if (!media) return;
    if (zato_ie55()) zato_restartMedia(media);
    else zato_mediaCall(media, "Play");
}

function apparvideoanim(num) {
    var box = zato_appear(num, false);
    if (zato_ie55()) zato_restartMedia(zato_el("t" + num));
    else zato_mediaCall(zato_el("t" + num), "beginElement");
    zato_front(box);
}

function apparvideo2(num) {
    var box = zato_appear(num, true);
    zato_mediaCall(zato_el("t" + num), "Play");
    zato_front(box);
}

function disparvideo(num) {
    var media = zato_el("t" + num);
    if (!media) return;
    var kind = window["typevideo" + num];
    if (kind === 0 || kind === "0") zato_mediaCall(media, "endElement");
    else zato_mediaCall(media, "Stop");
}

function apparanim(num, p) {
    var box = zato_appear(num, false);
    if (zato_ie55()) {
        var motion = zato_el("v" + num);
        if (motion) {
            zato_mediaCall(motion, "endElement");
            motion.path = p;
            zato_mediaCall(motion, "beginElement");
        }
    }
    zato_front(box);
}

// Plays the motion of an animation where the browser has no timed motion of its
// own: the box o<num> runs along the path p ("M x y L x y x y ..." in stage pixels,
// as the box is placed in the stage) from its first point to its last, where it stays, at the pace the motion tag v<num> gives (dur in seconds,
// repeatCount, accelerate or decelerate). A box that is hidden or given another
// motion stops where it is.
function animmotion(num, p) {
    if (zato_ie55() || zato_value("netsc", false) != true || typeof p != "string") return;
    var box = zato_el("o" + num);
    var tag = zato_el("v" + num);
    if (!box || !box.style || !tag || !tag.getAttribute) return;
    var numbers = p.match(/-?[0-9]+(\.[0-9]+)?/g);
    if (!numbers || numbers.length < 4) return;
    var points = [], lengths = [0];
    for (var i = 0; i + 1 < numbers.length; i += 2) {
        points.push({ x: parseFloat(numbers[i]), y: parseFloat(numbers[i + 1]) });
        if (points.length > 1) {
            var a = points[points.length - 2], b = points[points.length - 1];
            lengths.push(lengths[lengths.length - 1] + Math.sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)));
        }
    }
    var total = lengths[lengths.length - 1];
    var duration = parseFloat(tag.getAttribute("dur")) * 1000;
    var repeats = String(tag.getAttribute("repeatCount"));
    repeats = repeats == "indefinite" ? Infinity : parseFloat(repeats);
    if (!(repeats > 1)) repeats = 1;
    var speedUp = tag.getAttribute("accelerate") == "1", slowDown = tag.getAttribute("decelerate") == "1";
    var run = {};
    window["animmotion" + num] = run;
    var place = function (s) {
        var at = s * total, k = 1;
        while (k < points.length - 1 && lengths[k] < at) k++;
        var a = points[k - 1], b = points[k];
        var piece = lengths[k] - lengths[k - 1];
        var f = piece > 0 ? (at - lengths[k - 1]) / piece : 1;
        box.style.left = (a.x + (b.x - a.x) * f) + "px";
        box.style.top = (a.y + (b.y - a.y) * f) + "px";
    };
    var begin = new Date().getTime();
    var step = function () {
        if (window["animmotion" + num] !== run || box.style.visibility == "hidden") return;
        var t = duration > 0 ? (new Date().getTime() - begin) / duration : repeats;
        if (t >= repeats) {
            place(1);
            return;
        }
        t = t - Math.floor(t);
        if (speedUp) t = t * t;
        else if (slowDown) t = 1 - (1 - t) * (1 - t);
        place(t);
        setTimeout(step, 20);
    };
    step();
}

function disparone(num) {
    var box = zato_el("o" + num);
    if (!box) return;
    var transition = zato_transition(box);
    if (transition) transition.apply();
    if (transition) transition.play();
    zato_hidePair(num);
}

function disparvite(num) {
    zato_hidePair(num);
    // A video hidden at a change of column stops with it where the browser plays it.
    var media = zato_el("t" + num);
    if (zato_playable(media)) zato_mediaCall(media, "Stop");
}

function apparvite(num) {
    zato_front(zato_appear(num, false));
}

function DisparTout() {
    for (var i = 1; i <= 3100; i++) {
        zato_hidePair(i);
        zato_hidePair(i + "000");
    }
}

function TraiteMO(num, col) {
    if (!zato_el("o" + num)) return;
    var inner = zato_el(num);
    if (inner && inner.style) {
        inner.style.cursor = "pointer";
        inner.style.color = "#" + col;
    }
}

function TraiteMOimage(p, c) {
    if (typeof finjouer == "undefined" || finjouer != true) return;
    var address = String(window.location.href);
    var cut = address.search(/[?#]/);
    if (cut != -1) address = address.substring(0, cut);
    var name = address.substring(address.lastIndexOf("/") + 1);
    var decoded = name;
    try { decoded = decodeURIComponent(name); } catch (e) { decoded = name; }
    if (name == "" || name == "index.html") {
        name = String(zato_value("cpageindex", "0"));
        decoded = name;
    }
    if (name == p || decoded == p) {
        zato_column(c, 1);
        return;
    }
    window.location.href = p
        + "?a=" + zato_carry(zato_field("formfond", "a"))
        + "&b=" + zato_carry(zato_field("formfond", "b"))
        + "&c=" + zato_carry(zato_field("formfond", "c"))
        + "&d=" + c
        + "&e=" + zato_carry(zato_field("fvar", "va1"))
        + "&f=" + zato_carry(zato_field("fvar", "va2"))
        + "&g=" + zato_carry(zato_field("fvar", "va3"))
        + "&h=" + zato_carry(zato_field("fvar", "va4"))
        + "&i=" + zato_carry(zato_field("fvar", "va5"));
}

function apparfond(col, fil, fic) {
    var layer = zato_el("ofond");
    if (!layer || !layer.style) return;
    if (!zato_ie55()) {
        zato_paintBackground(layer, col, fil, fic);
        return;
    }
    layer.style.filter = fil;
    var transition = zato_transition(layer);
    if (transition) transition.apply();
    if (fic != null && fic != "") layer.style.background = "url(" + fic + ")";
    else layer.style.background = "";
    if (col != null && col != "") layer.style.backgroundColor = "#" + col;
    if (transition) transition.play();
}

// A gradient carried from the page before: the old browser draws it as the body's filter;
// a current browser shows it on the stage, which the page paints in its first colour.
function zato_carriedGradient() {
    var kind = zato_value("c", "-1"), parts = zato_value("b", null);
    if (zato_ie55() || (kind != "0" && kind != "1") || !parts || parts.length < 3) return;
    var stage = zato_el("tab0");
    if (stage && stage.style)
        zato_paintBackground(stage, "", "GradientType=" + kind + ",StartColorStr=#" + zato_value("couleur_fond", "")
            + ",EndColorStr=#" + String(parts[2]).substring(2), "");
}
if (typeof window.addEventListener == "function") window.addEventListener("DOMContentLoaded", zato_carriedGradient);

function appardegrad(num, fil, col) {
    var box = zato_el("o" + num);
    if (box && box.style) {
        if (zato_ie55()) box.style.filter = fil;
        else box.style.backgroundColor = "#" + col;
    }
    apparone(num);
}

function sortie() {
    @@SORTIE@@
}

function initProgressbar(n, v) {
    document.write('<table width="' + zato_value("barre_largeur", 200)
        + '" height="' + zato_value("barre_hauteur", 25)
        + '" cellspacing="1" cellpadding="0" border="0" bgcolor="'
        + zato_value("barre_bordure", "#000000") + '"><tr><td id="' + n
        + '" bgcolor="' + zato_value("barre_fond", "#E5E5E5")
        + '"></td></tr></table>');
    changeProgressbar(n, v);
}

function RemplirBarre(v) {
    return '<table width="' + v + '%" height="100%" cellspacing="0" cellpadding="0"'
        + ' border="0"><tr><td bgcolor="' + zato_value("barre_couleur", "#0000FF")
        + '"></td></tr></table>';
}

function changeProgressbar(n, v) {
    var total = parseFloat(zato_value("totmedia", 0));
    if (isNaN(total) || total <= 0) {
        v = 100; // nothing to wait for
    } else {
        v = Math.round(parseFloat(v) / total * 100);
        if (isNaN(v) || v < 0) v = 0;
    }
    if (v > 100) contenu = RemplirBarre(100);
    else contenu = RemplirBarre(v);
    var cell = zato_el(n);
    if (cell) cell.innerHTML = contenu;
}

function chargement() {
    if (typeof chargementfait == "undefined" || chargementfait != "0") return;
    var total = parseFloat(zato_value("totmedia", 0));
    if (isNaN(total)) total = 0;
    var count = parseFloat(zato_value("countmedia", 0));
    if (isNaN(count)) count = 0;
    if (total != 0) count = count + 1;
    countmedia = count;
    var barActive = (zato_value("progressbar_active", 0) == 1);
    if (barActive) {
        zato_setVisible(zato_el("charge"), "visible");
        zato_setVisible(zato_el("ocharge"), "visible");
        changeProgressbar("progressbar1", countmedia);
    }
    if (count == total) {
        if (barActive) {
            zato_setVisible(zato_el("charge"), "hidden");
            zato_setVisible(zato_el("ocharge"), "hidden");
        }
        chargementfait = "1";
        zato_column(zato_value("coldepart", "1"), 0);
    }
}

function movedown(num) {
    if (zato_value("surflechebas", 0) != 1) return;
    var content = zato_el("content" + num);
    if (!content || !content.style) return;
    var top = persocpos(content.style.top);
    if (top >= -content.offsetHeight + 5) {
        content.style.top = (top - zato_speed()) + "px";
        setTimeout(function () { movedown(num); }, 20);
    }
}

function moveup(num) {
    if (zato_value("surflechehaut", 0) != 1) return;
    var content = zato_el("content" + num);
    if (!content || !content.style) return;
    var top = persocpos(content.style.top);
    if (top <= 0) {
        content.style.top = (top + zato_speed()) + "px";
        setTimeout(function () { moveup(num); }, 20);
    }
}

function getcontent_height(num) {
    var content = zato_el("content" + num);
    if (!content || !content.style) return;
    if (persocpos(content.style.top) <= 0) content.style.top = zato_speed() + "px";
}

function PersoOnKeyDown() {
    var e = zato_event(arguments[0]);
    if (zato_value("fini", false) == false && zato_value("debutcombat", false) == false)
        debutcombat = true;
    if (!e) return;
    var key = e.keyCode ? e.keyCode : e.which;
    var dx = 0, dy = 0;
    var step = parseFloat(zato_value("persospeed", 0));
    if (isNaN(step)) step = 0;
    if (key == 37) dx = -step;
    else if (key == 38) dy = -step;
    else if (key == 39) dx = step;
    else if (key == 40) dy = step;
    else return;
    var box = zato_el("o" + zato_value("persoact", ""));
    if (!box || !box.style) return;
    if (dx != 0)
        box.style.left = zato_clamp(persocpos(box.style.left) + dx,
            zato_value("tablargeur", 0) - persocpos(box.style.width)) + "px";
    if (dy != 0)
        box.style.top = zato_clamp(persocpos(box.style.top) + dy,
            zato_value("tabhauteur", 0) - persocpos(box.style.height)) + "px";
    ArriveePerso();
}

function persocpos(pos) {
    var value = parseInt(String(pos), 10);
    return isNaN(value) ? 0 : value;
}

function moveperso() {
    var e = zato_event(arguments[0]);
    if (!e || zato_value("dragautoriser", false) != true) return false;
    var leftDown;
    if (typeof e.buttons == "number") leftDown = (e.buttons & 1) != 0;
    else leftDown = (e.button == 1);
    if (!leftDown) return false;
    var box = zato_el("o" + zato_value("persoact", ""));
    if (!box || !box.style) return false;
    box.style.left = zato_clamp(zato_value("temp1", 0) + e.clientX - zato_value("xperso", 0),
        zato_value("tablargeur", 0) - persocpos(box.style.width)) + "px";
    box.style.top = zato_clamp(zato_value("temp2", 0) + e.clientY - zato_value("yperso", 0),
        zato_value("tabhauteur", 0) - persocpos(box.style.height)) + "px";
    return false;
}

function persodebutdrags() {
    var e = zato_event(arguments[0]);
    if (!e) return true;
    var target = e.target ? e.target : e.srcElement;
    if (!target || (" " + target.className + " ").indexOf(" persoDiv ") == -1) return true;
    var box = zato_el("o" + zato_value("persoact", ""));
    if (!box || !box.style) return true;
    zperso = box;
    temp1 = persocpos(box.style.left);
    temp2 = persocpos(box.style.top);
    xperso = e.clientX;
    yperso = e.clientY;
    dragautoriser = true;
    // Keeps the browser from starting its own drag of the picture, which
    // would swallow the mouse moves.
    return false;
}

function persofindrags() {
    // The drag ends wherever the button is released: the picture may lag
    // behind a fast mouse.
    if (zato_value("dragautoriser", false) != true) return true;
    dragautoriser = false;
    ArriveePerso();
    return true;
}

function ArriveePerso() {
    var box = zato_el("o" + zato_value("persoact", ""));
    if (!box || !box.style) return;
    if (zato_near(persocpos(box.style.left), zato_value("persoarriveex", 0))
        && zato_near(persocpos(box.style.top), zato_value("persoarriveey", 0))
        && zato_value("fini", false) == false) {
        zato_runLater(zato_value("persoaction", ""));
        fini = true;
    }
}

function bougeattaquant(num, vit) {
    if (zato_value("debutcombat", false) == true) {
        var chaser = zato_el("o" + num);
        var perso = zato_el("o" + zato_value("persoact", ""));
        if (chaser && chaser.style && perso && perso.style) {
            var step = parseFloat(zato_value("persospeed", 0));
            if (isNaN(step)) step = 0;
            var left = persocpos(chaser.style.left);
            var top = persocpos(chaser.style.top);
            if (persocpos(perso.style.left) < left) left = left - step;
            else left = left + step;
            if (persocpos(perso.style.top) < top) top = top - step;
            else top = top + step;
            chaser.style.left = left + "px";
            chaser.style.top = top + "px";
        }
        Arriveeattaquant(num);
    }
    if (zato_value("fini", false) == false)
        setTimeout(function () { bougeattaquant(num, vit); }, parseFloat(vit) || 0);
}

function Arriveeattaquant(num) {
    var chaser = zato_el("o" + num);
    var perso = zato_el("o" + zato_value("persoact", ""));
    if (!chaser || !chaser.style || !perso || !perso.style) return;
    if (zato_near(persocpos(perso.style.left), persocpos(chaser.style.left))
        && zato_near(persocpos(perso.style.top), persocpos(chaser.style.top))
        && zato_value("fini", false) == false) {
        zato_runLater(window["animaction" + num]);
        fini = true;
    }
}

function mailit() {
    var address = String(zato_value("varemail", ""));
    var body = zato_field("fvar", "va1") + " - " + zato_field("fvar", "va2") + " - "
        + zato_field("fvar", "va3") + " - " + zato_field("fvar", "va4") + " - "
        + zato_field("fvar", "va5") + " ";
    // The body is a query parameter: it starts the query unless the address
    // already carries one (a subject, for instance).
    var joint = (address.indexOf("?") == -1) ? "?body=" : "&body=";
    window.location.href = "mailto:" + address + joint + encodeURIComponent(body);
}

function AnnuleTime(tmp) {
    if (tmp != null) clearTimeout(tmp);
}

function zoomplus() {
    zato_zoomBy(1.2);
    try {
        @@ZOOM_SCROLL@@
    } catch (e) {}
}

function zoommoins() {
    zato_zoomBy(0.8);
    try {
        @@ZOOM_SCROLL@@
    } catch (e) {}
}

function zoomnormal() {
    var body = zato_zoomBody();
    if (body) body.style.zoom = 1;
    try {
        @@ZOOM_NORMAL_SCROLL@@
        @@ZOOM_NORMAL_TOP@@
    } catch (e) {}
}

// Helpers of the functions above; the pages never call them.

// Element by id; null when there is none. Internet Explorer's getElementById
// also answers elements whose name is the id, so the answer is checked.
function zato_el(id) {
    id = String(id);
    var el = null;
    if (document.getElementById) el = document.getElementById(id);
    if (el && el.id == id) return el;
    if (document.all) {
        var found = document.all[id];
        if (found && found.id == id) return found;
        if (found && found.length) {
            for (var i = 0; i < found.length; i++)
                if (found[i] && found[i].id == id) return found[i];
        }
    }
    return el;
}

// A page variable, or the fallback when the page does not declare it.
function zato_value(name, fallback) {
    var value = window[name];
    return (typeof value == "undefined" || value === null) ? fallback : value;
}

// True where the transition filters and timed media are used.
function zato_ie55() {
    return zato_value("ie55", false) == true && zato_value("ie5", false) != true;
}

function zato_versionAfter(text, mark) {
    var at = text.indexOf(mark);
    if (at == -1) return 0;
    var value = parseFloat(text.substring(at + mark.length));
    return isNaN(value) ? 0 : value;
}

// The box's transition filter, when it has one that can be played.
function zato_transition(box) {
    if (!zato_ie55() || !box || !box.filters || !(box.filters.length > 0)) return null;
    var filter = box.filters[0];
    if (!filter || typeof filter.apply == "undefined" || typeof filter.play == "undefined")
        return null;
    return filter;
}

function zato_setVisible(el, visibility) {
    if (el && el.style) el.style.visibility = visibility;
}

function zato_numIndex() {
    var value = parseInt(zato_value("NumIndex", 0), 10);
    return isNaN(value) ? 0 : value;
}

// Brings the outer box to the front; nothing for a missing box.
function zato_front(box) {
    if (!box || !box.style) return;
    NumIndex = zato_numIndex() + 1;
    box.style.zIndex = NumIndex;
}

// Shows the inner box and the outer box o<num>, through the outer box's
// transition when asked (and when the browser has one). beforePlay runs
// between showing the inner box and playing. Returns the outer box, or null
// when the element does not exist.
function zato_appear(num, withTransition, beforePlay) {
    var box = zato_el("o" + num);
    if (!box || !box.style) return null;
    var transition = withTransition ? zato_transition(box) : null;
    if (transition) transition.apply();
    zato_setVisible(zato_el(num), "visible");
    if (beforePlay) beforePlay();
    if (transition) transition.play();
    zato_setVisible(box, "visible");
    return box;
}

// Hides the inner box and the outer box o<num> at once, stacking order 0.
function zato_hidePair(num) {
    var box = zato_el("o" + num);
    if (!box || !box.style) return;
    zato_setVisible(zato_el(num), "hidden");
    box.style.visibility = "hidden";
    box.style.zIndex = 0;
}

// Calls a method of a media or motion object when the object has it. A media element of
// the current browsers takes the timed element's calls: begin or play plays its stretch,
// end or stop stops it.
function zato_mediaCall(media, method) {
    if (zato_playable(media)) {
        if (method == "beginElement" || method == "Play") zato_playStretch(media);
        else if (method == "endElement" || method == "Stop") media.pause();
        return;
    }
    if (media && typeof media[method] != "undefined") media[method]();
}

// True for a browser that has what the pages use where the old filters and timed media
// are missing.
function zato_current() {
    return typeof document.getElementById != "undefined" && typeof window.addEventListener == "function"
        && typeof window.HTMLMediaElement != "undefined" && typeof Element != "undefined"
        && typeof Element.prototype.animate == "function";
}

function zato_playable(media) {
    return !!media && typeof window.HTMLMediaElement != "undefined" && media instanceof HTMLMediaElement;
}

// A time attribute of the timed media ("2000ms", "2s" or a number of seconds) in ms.
function zato_clipMs(text) {
    var value = parseFloat(String(text));
    if (isNaN(value) || value < 0) return 0;
    return /ms\s*$/.test(String(text)) ? value : value * 1000;
}

// Plays a media element from its clip's start. It stops at the clip's end (an end not
// after the start plays the file out), or starts the clip again when it repeats; a clip
// played out ends as the file would ("ended"), so that what waits for its end runs.
function zato_playStretch(media) {
    var begin = zato_clipMs(media.getAttribute("clipbegin"));
    var end = zato_clipMs(media.getAttribute("clipend"));
    var repeats = parseFloat(media.getAttribute("repeatcount")) > 1;
    if (!media.zato_stretch) {
        media.zato_stretch = true;
        media.addEventListener("timeupdate", function () {
            if (media.paused || end <= begin || media.currentTime * 1000 < end) return;
            if (repeats) {
                media.currentTime = begin / 1000;
            } else {
                media.pause();
                media.dispatchEvent(new Event("ended"));
            }
        });
        media.addEventListener("ended", function () {
            if (repeats && media.paused) zato_playStretch(media);
        });
    }
    var start = function () {
        try { media.currentTime = begin / 1000; } catch (e) {}
        var playing = media.play();
        // A browser that lets no sound play unasked still shows a video, without its sound.
        if (playing && playing.catch) playing.catch(function () {
            if (media.tagName != "VIDEO" || media.muted) return;
            media.muted = true;
            media.play().catch(function () {});
        });
    };
    if (media.readyState >= 1) start();
    else media.addEventListener("loadedmetadata", start, { once: true });
}

// The page background in a current browser: the plain colour, the gradient the filter
// text names (type 1 from left to right, else from top to bottom) or the picture, tiled.
function zato_paintBackground(layer, col, fil, fic) {
    layer.style.background = "";
    var gradient = /GradientType=([01]),StartColorStr=#?([0-9A-Fa-f]{6}),EndColorStr=#?([0-9A-Fa-f]{6})/
        .exec(String(fil));
    if (gradient)
        layer.style.backgroundImage = "linear-gradient(" + (gradient[1] == "1" ? "to right" : "to bottom")
            + ", #" + gradient[2] + ", #" + gradient[3] + ")";
    else if (fic != null && fic != "")
        layer.style.backgroundImage = "url(\"" + String(fic).replace(/["\\\n\r]/g, encodeURIComponent) + "\")";
    if (col != null && col != "") layer.style.backgroundColor = "#" + col;
}

function zato_restartMedia(media) {
    if (!media) return;
    zato_mediaCall(media, "endElement");
    media.mute = false;
    zato_mediaCall(media, "beginElement");
}

// Plays column c ("1" to "50") of this page: GoToCOL<c>(arg). A column
// without elements has no function and is not played.
function zato_column(c, arg) {
    var text = String(c);
    var k = parseInt(text, 10);
    if (isNaN(k) || k < 1 || k > 50 || String(k) != text) return;
    var play = window["GoToCOL" + k];
    if (typeof play == "function") play(arg);
}

// Value of a field of a form of the page; empty when there is none.
// A variable's text as a part of the next page's address, whole: every sign that would
// end the part or the address, or that the next page's guard would drop, goes as its code.
function zato_carry(text) {
    return encodeURIComponent(String(text)).replace(/[!'()*]/g, function (c) {
        return "%" + c.charCodeAt(0).toString(16).toUpperCase();
    });
}

// A variable's text read back from the page's address (as zato_carry sent it); a text that
// holds no valid code stays as it came.
function zato_received(text) {
    try {
        return decodeURIComponent(String(text));
    } catch (e) {
        return String(text);
    }
}

// A variable's text where the page writes it into its markup: as text, never as markup.
function zato_html(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

function zato_field(formName, fieldName) {
    var form = document.forms ? document.forms[formName] : null;
    if (!form) return "";
    var field = form.elements ? form.elements[fieldName] : form[fieldName];
    if (!field || typeof field.value == "undefined" || field.value === null) return "";
    return String(field.value);
}

function zato_event(e) {
    if (e) return e;
    return window.event ? window.event : null;
}

// The value kept between 0 and limit (0 wins when the limit is negative).
function zato_clamp(value, limit) {
    limit = parseFloat(limit);
    if (!isNaN(limit) && value > limit) value = limit;
    if (value < 0) value = 0;
    return value;
}

function zato_trunc(value) {
    return value < 0 ? Math.ceil(value) : Math.floor(value);
}

// True when value lies between 95 % and 105 % of target, bounds truncated.
function zato_near(value, target) {
    target = parseFloat(target);
    if (isNaN(target)) return false;
    var low = zato_trunc(target * 0.95);
    var high = zato_trunc(target * 1.05);
    if (low > high) { var swap = low; low = high; high = swap; }
    return value >= low && value <= high;
}

// Runs a script text after 0 ms, as the page's own timers do.
function zato_runLater(script) {
    if (typeof script == "string" && script != "") setTimeout(script, 0);
}

function zato_speed() {
    var value = parseFloat(zato_value("speed", 3));
    return isNaN(value) ? 3 : value;
}

function zato_zoomBody() {
    var body = null;
    try { body = window.parent.document.body; } catch (e) { body = null; }
    if (!body) body = document.body;
    return (body && body.style) ? body : null;
}

function zato_zoomBy(factor) {
    var body = zato_zoomBody();
    if (!body) return;
    var zoom = parseFloat(body.style.zoom);
    body.style.zoom = (isNaN(zoom) || zoom == 0) ? factor : zoom * factor;
}
