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
    theImage = zato_metafileFailed(theImage);
    if (theImage == null) return;
    @@IMAGE_ERROR_MSG@@
    alert(msg);
    chargement();
}

// Current browsers decode no Windows metafile. Beside each metafile picture of a page the
// generator writes a PNG rendering of it: the site address followed by "_.png", or, for
// the author's own file that the preview names, that file's path under the preview's
// "metafiles" folder. Empty where the old browser reads the metafile itself.
function zato_metafileRendering(address) {
    var text = String(address);
    if (!zato_current() || !/\.(wmf|emf)$/i.test(text)) return "";
    if (/^file:\/\/\//i.test(text)) text = "metafiles/" + text.substring(8);
    return text + "_.png";
}

// A picture whose metafile failed takes its rendering (null: nothing to tell yet); when
// the rendering fails too (a metafile that could not be read), the metafile is the file
// that failed to load.
function zato_metafileFailed(image) {
    if (typeof image.getAttribute != "function") return image;
    var src = image.getAttribute("src");
    var rendering = zato_metafileRendering(src);
    if (rendering != "") {
        image.zato_metafile = src;
        image.zato_metafileUrl = image.src;
        image.src = rendering;
        return null;
    }
    if (image.zato_metafile && src == zato_metafileRendering(image.zato_metafile))
        return { src: image.zato_metafileUrl };
    return image;
}

// A metafile background carried from the page before shows on the stage by its rendering.
function zato_carriedMetafile() {
    var parts = zato_value("b", null);
    if (zato_value("c", "") != "f" || !parts || parts.length < 3) return;
    var address = String(parts[2]).substring(2), stage = zato_el("tab0");
    if (stage && stage.style && zato_metafileRendering(address) != "") zato_paintBackground(stage, "", "", address);
}
if (typeof window.addEventListener == "function") window.addEventListener("DOMContentLoaded", zato_carriedMetafile);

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
    } else {
        animmotion(num, p);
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
    if (!transition && zato_playLeaving(box, num)) return;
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
        zato_changeBackground(layer, col, fil, fic);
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

// The panorama of box <num>: current browsers start a marquee's picture outside its box
// and bring it in over many seconds. Outside Internet Explorer the marquee gives way to a
// box of its size that clips the picture, which starts centred as the editor shows it and
// moves by the marquee's amount every delay, its loop counting the passes (0: for ever).
// A 360-degree picture (behaviour "scroll") runs on in one direction, copies of it side by
// side; any other comes and goes between its two ends.
function zato_panorama(num) {
    var img = zato_el("i" + num);
    var marquee = img ? img.parentNode : null;
    if (zato_ie55() || !marquee || String(marquee.tagName).toLowerCase() != "marquee") return;
    var view = document.createElement("div");
    view.style.cssText = marquee.style.cssText;
    view.style.position = "relative";
    view.style.overflow = "hidden";
    var strip = document.createElement("div");
    strip.style.position = "absolute";
    strip.style.whiteSpace = "nowrap";
    strip.style.lineHeight = "0";
    view.appendChild(strip);
    marquee.parentNode.replaceChild(view, marquee);
    img.style.display = "block";
    strip.appendChild(img);

    var direction = String(marquee.getAttribute("direction") || "left").toLowerCase();
    var vertical = direction == "up" || direction == "down";
    var sign = (direction == "left" || direction == "up") ? -1 : 1;
    var tour = String(marquee.getAttribute("behavior") || "").toLowerCase() == "scroll";
    var amount = parseInt(marquee.getAttribute("scrollamount"), 10);
    var delay = parseInt(marquee.getAttribute("scrolldelay"), 10);
    var passes = parseInt(marquee.getAttribute("loop"), 10);
    if (isNaN(amount) || amount < 0) amount = 6;
    if (isNaN(delay) || delay < 1) delay = 85;
    if (isNaN(passes) || passes < 1) passes = 0;

    var size = vertical ? parseFloat(img.style.height) : parseFloat(img.style.width);
    var across = vertical ? parseFloat(img.style.width) : parseFloat(img.style.height);
    var room = vertical ? view.clientHeight : view.clientWidth;
    var roomAcross = vertical ? view.clientWidth : view.clientHeight;
    if (!(size > 0)) return;
    var place = zato_trunc((room - size) / 2);
    var placeAcross = zato_trunc((roomAcross - across) / 2);
    var low = Math.min(0, room - size), high = Math.max(0, room - size);
    if (tour) {
        img.style.display = vertical ? "block" : "inline-block";
        for (var copies = Math.ceil(room / size); copies > 0; copies--) {
            var copy = img.cloneNode(false);
            copy.removeAttribute("id");
            copy.removeAttribute("onload");
            copy.removeAttribute("onerror");
            strip.appendChild(copy);
        }
        while (place > 0) place -= size;
    }
    var show = function () {
        strip.style.left = (vertical ? placeAcross : place) + "px";
        strip.style.top = (vertical ? place : placeAcross) + "px";
    };
    show();
    var done = 0;
    var timer = setInterval(function () {
        place += sign * amount;
        if (tour) {
            if (place <= -size) place += size, done++;
            else if (place > 0) place -= size, done++;
        } else if (place <= low || place >= high) {
            place = place <= low ? low : high;
            sign = -sign;
            done++;
        }
        show();
        if (passes && done >= passes) clearInterval(timer);
    }, delay);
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
    // Shown again on its way out: the element stays, whole, and its end no longer hides it.
    var leaving = zato_leaving(box);
    if (leaving) leaving.cancel();
    var transition = withTransition ? zato_transition(box) : null;
    if (transition) transition.apply();
    zato_setVisible(zato_el(num), "visible");
    if (beforePlay) beforePlay();
    if (transition) transition.play();
    else if (withTransition) zato_playEffect(box);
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
    // A transition still playing would clip the box when it is next shown at once.
    if (box.zatoEffect) box.zatoEffect.cancel();
}

// Calls a method of a media or motion object when the object has it. A media element of
// the current browsers takes the timed element's calls: begin or play plays its stretch,
// end or stop stops it.
function zato_mediaCall(media, method) {
    media = zato_objectMedia(media);
    if (zato_playable(media)) {
        if (method == "beginElement" || method == "Play") zato_playStretch(media);
        else if (method == "endElement" || method == "Stop") {
            zato_stopWaiting(media);
            media.pause();
        }
        return;
    }
    if (media && typeof media[method] != "undefined") media[method]();
}

// A Media Player object, which current browsers do not run, holds the video element the
// page wrote for them: the calls made on the object go to that element.
function zato_objectMedia(media) {
    if (!media || zato_playable(media) || typeof media.getElementsByTagName == "undefined") return media;
    var inside = media.getElementsByTagName("video");
    return inside.length > 0 ? inside[0] : media;
}

// Flash movies in current browsers: Ruffle, loaded once from the folder address (ending
// in "/"), puts its own player in the place of the page's Flash objects, which the old
// browser still runs. It starts the movie at once (its sound where the browser lets it)
// and shows no player pictures of its own over the author's page. A page opened from a
// file (the preview) may not fetch the player's WebAssembly in any current browser: there
// the object stays, as it was.
function zato_flashPlayer(address) {
    if (!zato_current() || window.zato_flashPlayerLoaded || location.protocol == "file:") return;
    window.zato_flashPlayerLoaded = true;
    window.RufflePlayer = window.RufflePlayer || {};
    window.RufflePlayer.config = { publicPath: String(address), polyfills: true, autoplay: "on",
        unmuteOverlay: "hidden", splashScreen: false, contextMenu: "off", warnOnUnsupportedContent: false };
    var script = document.createElement("script");
    script.src = String(address) + "ruffle.js";
    (document.head || document.documentElement).appendChild(script);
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
// A browser may refuse to play before the visitor has touched the page: a video then
// plays without its sound, and what it cannot play at all waits for that touch
// (zato_waitForVisitor).
function zato_playStretch(media) {
    var clip = zato_clipOf(media);
    if (!media.zato_stretch) {
        media.zato_stretch = true;
        media.addEventListener("timeupdate", function () {
            var end = clip.end;
            if (media.paused || end <= clip.begin || media.currentTime * 1000 < end) return;
            if (clip.repeats) {
                media.currentTime = clip.begin / 1000;
            } else {
                media.zato_wanted = false;
                media.pause();
                media.dispatchEvent(new Event("ended"));
            }
        });
        // A browser may also pause a medium it first let play, once it hears its sound
        // before the visitor has touched the page (WebKit does): that is a refusal too. The
        // page's own stops no longer want the medium, and a pause after the visitor's first
        // touch is the visitor's.
        media.addEventListener("pause", function () {
            var activation = navigator.userActivation;
            if (!media.zato_wanted || media.ended || !activation || activation.hasBeenActive) return;
            zato_refused(media);
        });
        media.addEventListener("ended", function () {
            if (clip.repeats && media.paused) zato_playStretch(media);
        });
    }
    media.zato_asked = new Date().getTime();
    media.zato_wanted = true;
    var start = function () {
        if (!media.zato_wanted) return;
        try { media.currentTime = clip.begin / 1000; } catch (e) {}
        zato_play(media, function () { zato_refused(media); });
    };
    if (media.readyState >= 1) start();
    else media.addEventListener("loadedmetadata", start, { once: true });
}

// A medium the browser would not play before the visitor's first touch: a video plays on
// without its sound until then, anything else waits for that touch.
function zato_refused(media) {
    if (media.tagName != "VIDEO" || media.muted) {
        zato_waitForVisitor(media);
        return;
    }
    media.muted = true;
    media.zato_mutedByPage = true;
    zato_awaitVisitor();
    zato_play(media, zato_mediaWaiter(media));
}

// The clip of a media element in ms of its file, and where it stops: its end, or for an
// end not after the start the file's end (none while the file's length is not known).
function zato_clipOf(media) {
    var begin = zato_clipMs(media.getAttribute("clipbegin"));
    var end = zato_clipMs(media.getAttribute("clipend"));
    var stop = end > begin ? end : (isFinite(media.duration) ? media.duration * 1000 : Infinity);
    return { begin: begin, end: end, stop: stop, repeats: parseFloat(media.getAttribute("repeatcount")) > 1 };
}

// Asks the element to play; refused runs when the browser will not let it play before the
// visitor has touched the page. Any other failure (a stop that interrupted the start, a
// file that does not play) is the element's own, and shows as its events.
function zato_play(media, refused) {
    var playing;
    try { playing = media.play(); } catch (e) { playing = null; }
    if (playing && playing.then) playing.then(function () {
        zato_unlist(media);
    }, function (e) {
        if (e && e.name == "NotAllowedError" && media.zato_wanted) refused();
    });
}

// The media elements that wait for the visitor's first touch to play.
function zato_waitingMedia() {
    if (!window.zato_waitList) window.zato_waitList = [];
    return window.zato_waitList;
}

// A media element the browser did not let play: it plays from the visitor's first click,
// key or touch, where its clip would stand by then. Its clip ends meanwhile as it would
// have played ("ended" at its time, and then it does not start).
function zato_waitForVisitor(media) {
    var list = zato_waitingMedia();
    if (!media.zato_waiting) list.push(media);
    media.zato_waiting = true;
    zato_awaitVisitor();
    var clip = zato_clipOf(media);
    if (clip.repeats || !isFinite(clip.stop)) return;
    var asked = media.zato_asked;
    setTimeout(function () {
        if (!media.zato_waiting || media.zato_asked !== asked) return;
        zato_stopWaiting(media);
        media.dispatchEvent(new Event("ended"));
    }, Math.max(0, clip.stop - clip.begin - (new Date().getTime() - asked)));
}

// A media element stopped (its marker, a change of column or of page): it no longer
// waits to play.
function zato_stopWaiting(media) {
    media.zato_wanted = false;
    zato_unlist(media);
}

function zato_unlist(media) {
    if (!media.zato_waiting) return;
    media.zato_waiting = false;
    var list = zato_waitingMedia();
    for (var i = list.length - 1; i >= 0; i--)
        if (list[i] === media) list.splice(i, 1);
}

// One listener for the visitor's first click, key or touch, while a medium waits for it
// or plays without the sound the page muted; removed once used.
function zato_awaitVisitor() {
    if (window.zato_visitorListening) return;
    window.zato_visitorListening = true;
    var kinds = ["click", "keydown", "touchend"];
    var touched = function () {
        for (var k = 0; k < kinds.length; k++) window.removeEventListener(kinds[k], touched, true);
        window.zato_visitorListening = false;
        zato_visitorTouched();
    };
    for (var k = 0; k < kinds.length; k++) window.addEventListener(kinds[k], touched, true);
}

// The visitor has touched the page: every medium waiting plays from the point its clip
// has reached (a clip that repeats from its place in the round), and every video the page
// muted gets its sound back. Each call runs inside the visitor's event, which is what lets
// the browser play the sound.
function zato_visitorTouched() {
    var list = zato_waitingMedia().splice(0);
    var now = new Date().getTime();
    for (var i = 0; i < list.length; i++) {
        var media = list[i];
        media.zato_waiting = false;
        if (!media.zato_wanted || !media.paused) continue;
        var clip = zato_clipOf(media), at = clip.begin + (now - media.zato_asked);
        var length = clip.stop - clip.begin;
        if (at >= clip.stop) {
            if (!clip.repeats || !(length > 0)) continue;
            at = clip.begin + (at - clip.begin) % length;
        }
        try { media.currentTime = at / 1000; } catch (e) {}
        zato_play(media, zato_mediaWaiter(media));
    }
    var videos = document.getElementsByTagName("video");
    for (var v = 0; v < videos.length; v++) {
        if (!videos[v].zato_mutedByPage) continue;
        videos[v].zato_mutedByPage = false;
        videos[v].muted = false;
    }
}

// What a refused medium does: wait for the next touch (a key that gives the page no right
// to play, for instance).
function zato_mediaWaiter(media) {
    return function () { zato_waitForVisitor(media); };
}

// A new background on the page's background layer in a current browser, through its
// transition as an element's box plays it: the old background stays under the layer,
// on a copy of it, until the transition has ended.
function zato_changeBackground(layer, col, fil, fic) {
    var under = zato_backgroundUnder(layer);
    zato_paintBackground(layer, col, fil, fic);
    var run = zato_playFilter(layer, fil);
    if (!run) {
        if (under) under.style.display = "none";
        return;
    }
    var ended = function () {
        if (layer.zatoEffect === run && under) under.style.display = "none";
    };
    run.addEventListener("finish", ended);
    run.addEventListener("cancel", ended);
}

// The copy of the background layer that shows its background as it is now, just under
// it (made once, at the layer's own place); null where the layer cannot have one.
function zato_backgroundUnder(layer) {
    if (!layer.parentNode || typeof window.getComputedStyle != "function") return null;
    var under = zato_el("zato_fondavant");
    if (!under) {
        under = document.createElement("div");
        under.id = "zato_fondavant";
        under.style.position = "absolute";
        under.style.pointerEvents = "none";
        layer.parentNode.insertBefore(under, layer);
        // Positioned too, and later in the page: the layer paints over its copy.
        layer.style.position = "relative";
    }
    var shown = getComputedStyle(layer);
    under.style.width = layer.offsetWidth + "px";
    under.style.height = layer.offsetHeight + "px";
    var parts = ["backgroundColor", "backgroundImage", "backgroundRepeat", "backgroundPosition", "backgroundSize"];
    for (var i = 0; i < parts.length; i++) under.style[parts[i]] = shown[parts[i]];
    under.style.display = "block";
    return under;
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
        layer.style.backgroundImage = "url(\"" + String(zato_metafileRendering(fic) || fic)
            .replace(/["\\\n\r]/g, encodeURIComponent) + "\")";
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

// Transition effects where the browser has no filters.
//
// The outer box o<id> of an element carries its transition as the old browser's
// filter text in its style attribute ("progid:DXImageTransform.Microsoft.Name(
// params)" or "revealTrans(params)"). A current browser drops that declaration, so
// the text is read from the attribute as written (once, before any script restyles
// the box) and played with the Web Animations API: a clip-path shape, a moving
// mask, opacity, a transform or a filter, over the effect's duration. An appearing
// effect does not fill: once played, the box is fully shown, as the old browser leaves
// it. A disappearing one is the same effect backwards, held at its end (the box gone)
// until the pair is hidden. The last animation played is kept as box.zatoEffect.

// The box's filter text as the page wrote it; empty when it carries none.
function zato_effectText(box) {
    if (typeof box.zatoFilterText == "string") return box.zatoFilterText;
    var style = box.getAttribute ? String(box.getAttribute("style") || "") : "";
    var found = /(progid:DXImageTransform\.Microsoft\.\w+|revealTrans)\s*\(([^;]*)/i.exec(style);
    box.zatoFilterText = found ? found[1] + "(" + found[2] : "";
    return box.zatoFilterText;
}

// The effect of the first transition in a filter text: { name, params, seconds },
// names and values in lower case; null for no effect (none, or a duration of 0).
function zato_effectOf(text) {
    var found = /(?:progid:DXImageTransform\.Microsoft\.(\w+)|(revealTrans))\s*\(([^;]*)/i.exec(text);
    if (!found) return null;
    var params = {}, pair, pairs = /(\w+)\s*=\s*([\w.]+)/g;
    while ((pair = pairs.exec(found[3])) != null) params[pair[1].toLowerCase()] = pair[2].toLowerCase();
    var seconds = parseFloat(params.duration);
    if (isNaN(seconds)) seconds = 1;
    if (!(seconds > 0)) return null;
    var name = (found[1] || found[2]).toLowerCase();
    if (name == "revealtrans") {
        var kinds = zato_revealKinds();
        var k = parseInt(params.transition, 10);
        if (k == 23) k = Math.floor(Math.random() * 23);
        if (!(k >= 0 && k < kinds.length)) return null;
        name = kinds[k][0];
        params = kinds[k][1];
    }
    return { name: name, params: params, seconds: seconds };
}

// revealTrans's transitions 0 to 22 as the named effects that draw them.
function zato_revealKinds() {
    return [
        ["iris", { irisstyle: "square", motion: "in" }], ["iris", { irisstyle: "square", motion: "out" }],
        ["iris", { irisstyle: "circle", motion: "in" }], ["iris", { irisstyle: "circle", motion: "out" }],
        ["blinds", { direction: "up", bands: "1" }], ["blinds", { direction: "down", bands: "1" }],
        ["blinds", { direction: "right", bands: "1" }], ["blinds", { direction: "left", bands: "1" }],
        ["blinds", { direction: "right", bands: "10" }], ["blinds", { direction: "down", bands: "10" }],
        ["checkerboard", { direction: "right" }], ["checkerboard", { direction: "down" }],
        ["randomdissolve", {}],
        ["barn", { orientation: "vertical", motion: "in" }], ["barn", { orientation: "vertical", motion: "out" }],
        ["barn", { orientation: "horizontal", motion: "in" }], ["barn", { orientation: "horizontal", motion: "out" }],
        ["strips", { motion: "leftdown" }], ["strips", { motion: "leftup" }],
        ["strips", { motion: "rightdown" }], ["strips", { motion: "rightup" }],
        ["randombars", { orientation: "horizontal" }], ["randombars", { orientation: "vertical" }]
    ];
}

// Plays the box's transition; nothing where the old filters play it, where the
// browser cannot animate, or where the box has none.
function zato_playEffect(box) {
    if (box) zato_playFilter(box, zato_effectText(box));
}

// Plays a filter text's transition on a box (a layer given its filter by script
// passes the text itself). Backwards, the effect runs from the box shown to the box
// gone and holds there, for the caller to hide it. Returns the animation, or null when
// nothing plays.
function zato_playFilter(box, text, backwards) {
    if (zato_ie55() || !box || typeof box.animate != "function") return null;
    var effect = zato_effectOf(String(text));
    if (!effect) return null;
    var frames = zato_effectFrames(effect, box);
    if (!frames) return null;
    if (box.zatoEffect) box.zatoEffect.cancel();
    box.zatoEffect = box.animate(frames, { duration: effect.seconds * 1000, easing: "linear",
                                           direction: backwards ? "reverse" : "normal",
                                           fill: backwards ? "forwards" : "none" });
    return box.zatoEffect;
}

// The old browser plays an element's transition when it disappears too. Here the
// element's own effect runs backwards and the pair is hidden at its end, unless the
// element was shown or hidden otherwise meanwhile (each cancels it). False when nothing
// plays: no effect (a motion's filter has no duration), or an element not on show.
function zato_playLeaving(box, num) {
    if (zato_leaving(box)) return true;
    var inner = zato_el(num);
    if (!inner || typeof window.getComputedStyle != "function"
        || getComputedStyle(box).visibility != "visible" || getComputedStyle(inner).visibility != "visible")
        return false;
    var run = zato_playFilter(box, zato_effectText(box), true);
    if (!run) return false;
    run.addEventListener("finish", function () {
        if (box.zatoEffect === run) zato_hidePair(num);
    });
    return true;
}

// The disappearing effect playing on the box, or null.
function zato_leaving(box) {
    var run = box.zatoEffect;
    if (!run || run.playState == "idle" || !run.effect) return null;
    return run.effect.getTiming().direction == "reverse" ? run : null;
}

// The keyframes of an effect on the box, or null for a name this script does not
// know.
function zato_effectFrames(effect, box) {
    var p = effect.params, name = effect.name;
    if (name == "fade") return [{ opacity: 0 }, { opacity: 1 }];
    if (name == "stretch") {
        var origin = p.stretchstyle == "spin" ? "50% 50%" : "0% 50%";
        return [{ transform: "scaleX(0)", transformOrigin: origin }, { transform: "scaleX(1)", transformOrigin: origin }];
    }
    if (name == "gradientwipe") return zato_gradientWipeFrames(p.wipestyle == "1", p.motion == "reverse");
    if (name == "pixelate") return zato_pixelateFrames();
    var shape = zato_effectShape(name, p, box);
    if (!shape) return null;
    var frames = [], steps = 24;
    for (var i = 0; i <= steps; i++) frames.push({ clipPath: shape(i / steps), offset: i / steps });
    return frames;
}

// A soft edge that crosses the box: a mask three times the box's size (shown,
// fading, hidden) slid across it.
function zato_gradientWipeFrames(vertical, reverse) {
    var toward = vertical ? (reverse ? "to top" : "to bottom") : (reverse ? "to left" : "to right");
    var image = "linear-gradient(" + toward + ", #000 33.3%, rgba(0,0,0,0) 66.7%)";
    var size = vertical ? "100% 300%" : "300% 100%";
    var from = vertical ? (reverse ? "0% 0%" : "0% 100%") : (reverse ? "0% 0%" : "100% 0%");
    var to = vertical ? (reverse ? "0% 100%" : "0% 0%") : (reverse ? "100% 0%" : "0% 0%");
    var frame = function (position) {
        return { maskImage: image, maskSize: size, maskRepeat: "no-repeat", maskPosition: position };
    };
    return [frame(from), frame(to)];
}

// Blocks that get finer as the box fades in: SVG filters sampling one point per
// block, from 32 pixels down to 2, then the box itself.
function zato_pixelateFrames() {
    var sizes = [32, 16, 8, 4, 2];
    if (!zato_el("zato_px2")) {
        var ns = "http://www.w3.org/2000/svg";
        var svg = document.createElementNS(ns, "svg");
        svg.setAttribute("width", "0");
        svg.setAttribute("height", "0");
        svg.style.position = "absolute";
        var markup = "";
        for (var i = 0; i < sizes.length; i++) {
            var s = sizes[i], h = s / 2;
            markup += '<filter id="zato_px' + s + '" x="0" y="0" width="1" height="1">'
                + '<feFlood x="' + h + '" y="' + h + '" width="1" height="1"/>'
                + '<feComposite width="' + s + '" height="' + s + '"/><feTile result="grid"/>'
                + '<feComposite in="SourceGraphic" in2="grid" operator="in"/>'
                + '<feMorphology operator="dilate" radius="' + h + '"/></filter>';
        }
        svg.innerHTML = markup;
        (document.body || document.documentElement).appendChild(svg);
    }
    var frames = [];
    for (var k = 0; k < sizes.length; k++)
        frames.push({ filter: "url(#zato_px" + sizes[k] + ")", opacity: Math.min(1, k / 2), offset: k / sizes.length });
    frames.push({ filter: "none", opacity: 1, offset: 1 });
    return frames;
}

// The clip-path of a shape effect at progress t (0 to 1), as a function of t;
// null for a name without a shape. Shapes are drawn in percents of the box.
function zato_effectShape(name, p, box) {
    var bands, cells;
    if (name == "blinds") {
        bands = Math.max(1, parseInt(p.bands, 10) || 1);
        var dir = p.direction || "down";
        return function (t) {
            var rects = [];
            for (var k = 0; k < bands; k++) {
                var a = 100 * k / bands, b = 100 * (k + 1) / bands, f = (b - a) * t;
                if (dir == "down") rects.push([0, a, 100, a + f]);
                else if (dir == "up") rects.push([0, b - f, 100, b]);
                else if (dir == "left") rects.push([b - f, 0, b, 100]);
                else rects.push([a, 0, a + f, 100]);
            }
            return zato_rectsClip(rects);
        };
    }
    if (name == "barn") {
        var across = p.orientation != "horizontal", inward = p.motion == "in";
        return function (t) {
            var h = 50 * t;
            var rects = inward ? [[0, 0, h, 100], [100 - h, 0, 100, 100]] : [[50 - h, 0, 50 + h, 100]];
            return zato_rectsClip(across ? rects : zato_transposed(rects));
        };
    }
    if (name == "iris") return zato_irisShape(p.irisstyle || "plus", p.motion == "in");
    if (name == "strips") {
        var motion = p.motion || "rightdown";
        return function (t) {
            var rects = [];
            for (var k = 0; k < 10; k++) {
                var front = Math.max(0, Math.min(100, 200 * (1 - t) - (k + 0.5) * 10));
                rects.push([front, k * 10, 100, k * 10 + 10]);
            }
            if (motion.indexOf("right") == 0) rects = zato_mirrored(rects, true);
            if (motion.indexOf("down") > 0) rects = zato_mirrored(rects, false);
            return zato_rectsClip(rects);
        };
    }
    if (name == "randombars") {
        // Bars two pixels thick, at most a hundred of them.
        var vertical = p.orientation == "vertical";
        var size = vertical ? box.offsetWidth : box.offsetHeight;
        var count = Math.max(2, Math.min(100, Math.floor((size || 0) / 2)));
        cells = zato_cellGrid(vertical ? count : 1, vertical ? 1 : count, zato_shuffledRanks(count));
        return function (t) { return zato_cellsClip(cells, t, "grow"); };
    }
    if (name == "randomdissolve") {
        cells = zato_cellGrid(16, 16, zato_shuffledRanks(256));
        return function (t) { return zato_cellsClip(cells, t, "grow"); };
    }
    if (name == "spiral" || name == "zigzag") {
        var nx = Math.max(1, parseInt(p.gridsizex, 10) || 16), ny = Math.max(1, parseInt(p.gridsizey, 10) || 16);
        cells = zato_cellGrid(nx, ny, name == "spiral" ? zato_spiralRanks(nx, ny) : zato_zigzagRanks(nx, ny));
        return function (t) { return zato_cellsClip(cells, t, "grow"); };
    }
    if (name == "checkerboard") {
        var wipe = p.direction || "right", ranks = [];
        for (var j = 0; j < 10; j++)
            for (var i = 0; i < 12; i++) ranks.push((i + j) % 2);
        cells = zato_cellGrid(12, 10, ranks);
        return function (t) { return zato_cellsClip(cells, t, wipe, 0.5); };
    }
    if (name == "radialwipe") {
        var style = p.wipestyle || "clock";
        return function (t) {
            if (style == "radial") return zato_sectorsClip(0, 0, 150, [[0, 90 * t]]);
            if (style == "wedge") return zato_sectorsClip(50, 50, 75, [[-90 - 180 * t, -90 + 180 * t]]);
            return zato_sectorsClip(50, 50, 75, [[-90, -90 + 360 * t]]);
        };
    }
    if (name == "wheel") {
        var spokes = Math.max(1, parseInt(p.spokes, 10) || 4);
        return function (t) {
            var sectors = [];
            for (var k = 0; k < spokes; k++) sectors.push([-90 + 360 * k / spokes, -90 + 360 * (k + t) / spokes]);
            return zato_sectorsClip(50, 50, 75, sectors);
        };
    }
    return null;
}

// An iris: a shape that grows from the middle (out) or a hole of that shape that
// closes on it (in). Each shape is given by its corners at scale 1 and the scale
// at which it covers the whole box.
function zato_irisShape(style, inward) {
    var corners = [], cover = 50, k;
    if (style == "square") corners = [[-1, -1], [1, -1], [1, 1], [-1, 1]];
    else if (style == "diamond") { corners = [[0, -1], [1, 0], [0, 1], [-1, 0]]; cover = 100; }
    else if (style == "circle") {
        for (k = 0; k < 36; k++) corners.push([Math.cos(k * Math.PI / 18), Math.sin(k * Math.PI / 18)]);
        cover = 71;
    } else if (style == "star") {
        for (k = 0; k < 10; k++) {
            var r = k % 2 ? 0.5 : 1, a = -Math.PI / 2 + k * Math.PI / 5;
            corners.push([r * Math.cos(a), r * Math.sin(a)]);
        }
        cover = 142;
    } else {
        var arm = [[-0.5, -1], [0.5, -1], [0.5, -0.5], [1, -0.5], [1, 0.5], [0.5, 0.5],
                   [0.5, 1], [-0.5, 1], [-0.5, 0.5], [-1, 0.5], [-1, -0.5], [-0.5, -0.5]];
        var turn = style == "cross" ? Math.SQRT1_2 : 0;
        for (k = 0; k < arm.length; k++) {
            var x = arm[k][0], y = arm[k][1];
            corners.push(turn ? [(x - y) * turn, (x + y) * turn] : [x, y]);
        }
        cover = style == "cross" ? 71 : 100;
    }
    return function (t) {
        var s = cover * (inward ? 1 - t : t) * 1.001, points = [];
        for (var i = 0; i < corners.length; i++) points.push([50 + s * corners[i][0], 50 + s * corners[i][1]]);
        if (!inward) return zato_polygon("", points);
        // The frame lies well outside the box, so that a hole larger than the box
        // leaves nothing of it.
        return zato_polygon("evenodd, ", [[-100, -100], [200, -100], [200, 200], [-100, 200], [-100, -100]]
            .concat(points, [points[0], [-100, -100]]));
    };
}

function zato_polygon(rule, points) {
    var text = [];
    for (var i = 0; i < points.length; i++)
        text.push(points[i][0].toFixed(3) + "% " + points[i][1].toFixed(3) + "%");
    return "polygon(" + rule + text.join(", ") + ")";
}

// Rectangles [x0, y0, x1, y1] as one polygon: each traced from the corner of the
// box and back, so that the paths between them enclose nothing.
function zato_rectsClip(rects) {
    var points = [];
    for (var i = 0; i < rects.length; i++) {
        var r = rects[i];
        points.push([0, 0], [r[0], r[1]], [r[2], r[1]], [r[2], r[3]], [r[0], r[3]], [r[0], r[1]]);
    }
    points.push([0, 0]);
    return zato_polygon("", points);
}

function zato_transposed(rects) {
    var out = [];
    for (var i = 0; i < rects.length; i++) out.push([rects[i][1], rects[i][0], rects[i][3], rects[i][2]]);
    return out;
}

function zato_mirrored(rects, acrossX) {
    var out = [];
    for (var i = 0; i < rects.length; i++) {
        var r = rects[i];
        out.push(acrossX ? [100 - r[2], r[1], 100 - r[0], r[3]] : [r[0], 100 - r[3], r[2], 100 - r[1]]);
    }
    return out;
}

// Pie slices [from, to] in degrees (0 towards the right, clockwise) around a
// centre, with a radius that reaches past the box.
function zato_sectorsClip(cx, cy, radius, sectors) {
    var points = [];
    for (var i = 0; i < sectors.length; i++) {
        points.push([cx, cy]);
        for (var k = 0; k <= 24; k++) {
            var a = (sectors[i][0] + (sectors[i][1] - sectors[i][0]) * k / 24) * Math.PI / 180;
            points.push([cx + radius * Math.cos(a), cy + radius * Math.sin(a)]);
        }
    }
    points.push([cx, cy]);
    return zato_polygon("", points);
}

// A grid of cells, row by row, each with the moment (0 to 1) it starts to show.
function zato_cellGrid(nx, ny, ranks) {
    var cells = [];
    for (var j = 0; j < ny; j++)
        for (var i = 0; i < nx; i++)
            cells.push({ x0: 100 * i / nx, y0: 100 * j / ny, x1: 100 * (i + 1) / nx, y1: 100 * (j + 1) / ny,
                         start: ranks[j * nx + i] });
    return cells;
}

// The cells shown at progress t: each opens over `span` of the run from its start,
// growing from its middle ("grow") or wiped in from one side.
function zato_cellsClip(cells, t, how, span) {
    var rects = [], n = cells.length;
    if (!span) span = Math.min(1, 4 / n + 0.05);
    for (var i = 0; i < n; i++) {
        var c = cells[i], start = c.start * (1 - span);
        var f = Math.max(0, Math.min(1, (t - start) / span));
        var w = c.x1 - c.x0, h = c.y1 - c.y0;
        if (how == "grow") {
            var mx = (c.x0 + c.x1) / 2, my = (c.y0 + c.y1) / 2;
            rects.push([mx - w * f / 2, my - h * f / 2, mx + w * f / 2, my + h * f / 2]);
        } else if (how == "left") rects.push([c.x1 - w * f, c.y0, c.x1, c.y1]);
        else if (how == "up") rects.push([c.x0, c.y1 - h * f, c.x1, c.y1]);
        else if (how == "down") rects.push([c.x0, c.y0, c.x1, c.y0 + h * f]);
        else rects.push([c.x0, c.y0, c.x0 + w * f, c.y1]);
    }
    return zato_rectsClip(rects);
}

// 0 to 1 for n cells, in a random order.
function zato_shuffledRanks(n) {
    var ranks = [];
    for (var i = 0; i < n; i++) ranks.push(i / n);
    for (var k = n - 1; k > 0; k--) {
        var j = Math.floor(Math.random() * (k + 1)), swap = ranks[k];
        ranks[k] = ranks[j];
        ranks[j] = swap;
    }
    return ranks;
}

// Cells in the order of a spiral from the top-left corner, clockwise, inwards.
function zato_spiralRanks(nx, ny) {
    var ranks = [], order = 0, n = nx * ny;
    var left = 0, top = 0, right = nx - 1, bottom = ny - 1, i;
    while (left <= right && top <= bottom) {
        for (i = left; i <= right; i++) ranks[top * nx + i] = order++ / n;
        for (i = top + 1; i <= bottom; i++) ranks[i * nx + right] = order++ / n;
        if (top < bottom) for (i = right - 1; i >= left; i--) ranks[bottom * nx + i] = order++ / n;
        if (left < right) for (i = bottom - 1; i > top; i--) ranks[i * nx + left] = order++ / n;
        left++; top++; right--; bottom--;
    }
    return ranks;
}

// Cells row by row, each row in the other direction from the one above.
function zato_zigzagRanks(nx, ny) {
    var ranks = [];
    for (var j = 0; j < ny; j++)
        for (var i = 0; i < nx; i++) ranks[j * nx + i] = (j * nx + (j % 2 ? nx - 1 - i : i)) / (nx * ny);
    return ranks;
}

// The filter texts are read before the page's scripts restyle any box (a restyled
// box no longer carries the text the browser dropped).
if (typeof document != "undefined" && document.addEventListener)
    document.addEventListener("DOMContentLoaded", function () {
        var boxes = document.getElementsByTagName("div");
        for (var i = 0; i < boxes.length; i++)
            if (/^o\d+$/.test(boxes[i].id)) zato_effectText(boxes[i]);
    }, false);
