/*
 * The listening game "Poslouchej" (game 5) of the game page. It reads
 * game5_config.xml as the configurator writes it: the game's options, the
 * speaker, the pictures for right and wrong answers, the continue button, the
 * final picture, the looks of the answer boxes and the levels with their
 * cards.
 *
 * A click on the speaker starts a round: the cards of a level come up and
 * the speaker gives the hint (a sound, or a picture with a text over the
 * darkened game). In select mode the pupil clicks the card that matches; in
 * memory mode the speaker plays the sounds of all cards one after another
 * and the pupil clicks the cards in that order. A right answer zooms the
 * card to the middle with the "right" picture, a wrong one greys the card
 * and shows the "wrong" picture for three seconds. The continue button skips
 * a level; after the last level the final picture stands, and the next click
 * starts the game again with the file read anew.
 *
 * Card texts, hint texts and the header reach the page as text nodes only;
 * pictures and sounds only through the page's local addresses, sounds
 * through the page's audio. The right, wrong and speaker pictures of the
 * game itself are drawn here.
 *
 * All time goes through one clock of 16 ms ticks, which tests can drive by
 * hand; the sound player can be replaced by one that only records.
 */
(function () {
    "use strict";

    var rt = window.ZtPlayer;
    var TICK = 16, FEEDBACK = 3000, POLL = 100;
    var MAX_CHOICES = 1000, MAX_ITEMS = 100, MAX_BOXES = 100, MAX_TEXT = 2000, MAX_SIDE = 9999;
    var SVG = "http://www.w3.org/2000/svg";

    function trunc(v) {
        return v < 0 ? Math.ceil(v) : Math.floor(v);
    }

    // Rounded to the nearest whole number, halves upwards.
    function nearest(v) {
        return Math.floor(v + 0.5);
    }

    function qrand() {
        return Math.floor(page.random() * 2147483647);
    }

    // Rectangles by left, top, right and bottom, all inclusive.
    function rect(l, t, r, b) {
        return { l: l, t: t, r: r, b: b };
    }
    var NULL_RECT = rect(0, 0, -1, -1);
    function rw(q) {
        return q.r - q.l + 1;
    }
    function rh(q) {
        return q.b - q.t + 1;
    }
    function contains(q, p) {
        return !!q && q.r >= q.l && q.b >= q.t && p.x >= q.l && p.x <= q.r && p.y >= q.t && p.y <= q.b;
    }
    function moved(q, dx, dy) {
        return rect(q.l + dx, q.t + dy, q.r + dx, q.b + dy);
    }

    // A size fitted into a box keeping its proportions; with grow it may
    // also become larger (the content first enlarged by the box's side).
    function fitSize(w, h, bw, bh, grow) {
        if (grow) {
            var m = Math.max(bw, bh);
            w *= m;
            h *= m;
        }
        if (w > bw && w > 0) {
            h *= bw / w;
            w = bw;
        }
        if (h > bh && h > 0) {
            w *= bh / h;
            h = bh;
        }
        return { w: trunc(w + 1e-9), h: trunc(h + 1e-9) };
    }

    // ---- colours ---------------------------------------------------------

    // A colour of the file as red, green, blue and alpha; null when it does
    // not parse.
    function rgbaOf(text) {
        var css = rt.cssColour(text);
        if (!css)
            return null;
        var m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/.exec(css);
        if (m)
            return { r: parseInt(m[1], 16), g: parseInt(m[2], 16), b: parseInt(m[3], 16), a: 255 };
        var probe = rt.make("span");
        probe.style.color = css;
        document.body.appendChild(probe);
        var got = window.getComputedStyle(probe).color;
        document.body.removeChild(probe);
        m = /rgba?\(\s*(\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\s*\)/.exec(got || "");
        if (!m)
            return null;
        var a = m[4] === undefined ? 255 : Math.round(parseFloat(m[4]) * 255);
        return { r: +m[1], g: +m[2], b: +m[3], a: a };
    }

    function cssOf(c) {
        return "rgba(" + c.r + "," + c.g + "," + c.b + "," + Math.round(c.a / 255 * 1000) / 1000 + ")";
    }

    // The colour with full saturation, its hue, value and alpha kept.
    function saturated(c) {
        var max = Math.max(c.r, c.g, c.b), min = Math.min(c.r, c.g, c.b);
        if (max === min)
            return { r: c.r, g: c.g, b: c.b, a: c.a };
        var d = max - min, hue;
        if (max === c.r)
            hue = ((c.g - c.b) / d + 6) % 6;
        else if (max === c.g)
            hue = (c.b - c.r) / d + 2;
        else
            hue = (c.r - c.g) / d + 4;
        var sector = Math.floor(hue), f = hue - sector, v = max;
        var q = nearest(v * (1 - f)), t = nearest(v * f);
        var table = [[v, t, 0], [q, v, 0], [0, v, t], [0, q, v], [t, 0, v], [v, 0, q]][sector % 6];
        return { r: table[0], g: table[1], b: table[2], a: c.a };
    }

    var BLACK = { r: 0, g: 0, b: 0, a: 255 }, WHITE = { r: 255, g: 255, b: 255, a: 255 };

    // ---- pictures ----------------------------------------------------------

    // The game's own pictures, drawn: the speaker, the right and the wrong
    // answer, each on a square of 256.
    var OWN = {
        speaker: [
            ["rect", { x: 8, y: 8, width: 240, height: 240, rx: 40, fill: "#f4f7fb", stroke: "#4a6a8a", "stroke-width": 8 }],
            ["path", { d: "M52 100 H92 L144 56 V200 L92 156 H52 Z", fill: "#4a6a8a" }],
            ["path", { d: "M168 96 Q188 128 168 160", fill: "none", stroke: "#4a6a8a", "stroke-width": 12, "stroke-linecap": "round" }],
            ["path", { d: "M188 72 Q224 128 188 184", fill: "none", stroke: "#4a6a8a", "stroke-width": 12, "stroke-linecap": "round" }]
        ],
        right: [
            ["circle", { cx: 128, cy: 128, r: 116, fill: "#3cb043", stroke: "#1d6b22", "stroke-width": 10 }],
            ["path", { d: "M70 132 L112 174 L188 88", fill: "none", stroke: "#ffffff", "stroke-width": 26,
                       "stroke-linecap": "round", "stroke-linejoin": "round" }]
        ],
        wrong: [
            ["circle", { cx: 128, cy: 128, r: 116, fill: "#d9362b", stroke: "#7d1a13", "stroke-width": 10 }],
            ["path", { d: "M84 84 L172 172 M172 84 L84 172", fill: "none", stroke: "#ffffff", "stroke-width": 26,
                       "stroke-linecap": "round" }]
        ]
    };

    var pictures = {};

    // The picture of a path of the file: its size once it has loaded; "ok"
    // false for one that does not load or leaves the document.
    function picture(path) {
        var key = String(path || "");
        if (pictures.hasOwnProperty(key))
            return pictures[key];
        var p = { path: key, url: key ? page.localUrl(key) : null, w: 0, h: 0, ok: false, done: false };
        pictures[key] = p;
        if (!p.url) {
            p.done = true;
            return p;
        }
        var img = new Image();
        img.onload = function () {
            p.w = img.naturalWidth;
            p.h = img.naturalHeight;
            p.ok = p.w > 0 && p.h > 0;
            p.done = true;
            settled();
        };
        img.onerror = function () {
            p.done = true;
            settled();
        };
        img.src = p.url;
        return p;
    }

    function ownPicture(name) {
        return { own: name, w: 256, h: 256, ok: true, done: true };
    }

    function loaded(path) {
        var p = picture(path);
        return p.ok ? p : null;
    }

    // ---- the game --------------------------------------------------------

    var game = {
        state: "none",
        now: 0,
        manual: false,
        // The sound player: play(path) and playing(); tests put in their own.
        player: null
    };
    var page = null, area = null, layer = null, probe = null, W = 0, H = 0, g = null, interval = 0, last = 0;
    var pending = 0;

    function freshState() {
        return {
            feedback: null, correctImage: null, wrongImage: null, finalImage: null, responseRect: NULL_RECT,
            iconSize: 0, fontColour: null, iconAlign: "", showIcons: false, overlayShown: false,
            hintImage: null, overlayText: "", continueRect: NULL_RECT, continueWidth: -1, continueHeight: -1,
            continueImage: null, choices: [], current: defaultChoice(), type: "", boxAlign: "", boxStyle: "",
            boxes: [], memoryOrder: [], queue: [], memoryPosition: 0,
            speaker: { rect: NULL_RECT, pixmap: null, hint: "", text: "", halign: "left", valign: "top",
                       running: false, scale: 1.0, growing: false },
            feedbackAt: -1, memoryAt: -1, responseHalign: "", responseValign: "",
            family: rt.familyOf(""), fontPx: 50, random: false, keepCards: false, choiceShown: false,
            answered: false, finished: false, minAnswers: 0, styles: [],
            area: { l: 0, t: 0, w: 0, h: 0 }, background: null, backgroundColour: null
        };
    }

    function defaultChoice() {
        return { type: "text", hintType: "", text: "", items: [], noCorrect: true };
    }

    function copyItem(it) {
        return { src: it.src, hint: it.hint, text: it.text, correct: it.correct, lines: it.lines };
    }

    function copyChoice(c) {
        var items = [];
        for (var i = 0; i < c.items.length; ++i)
            items.push(copyItem(c.items[i]));
        return { type: c.type, hintType: c.hintType, text: c.text, items: items, noCorrect: c.noCorrect };
    }

    // ---- reading ---------------------------------------------------------

    function text(el, name) {
        var v = rt.attr(el, name);
        v = v === null ? "" : String(v);
        return v.length > MAX_TEXT ? v.substring(0, MAX_TEXT) : v;
    }

    function integer(el, name) {
        return rt.intOf(rt.attr(el, name), 0, -MAX_SIDE, MAX_SIDE);
    }

    function readGame(el) {
        g.type = text(el, "type");
        var colour = rt.attr(el, "background_color");
        g.backgroundColour = rt.cssColour(colour);
        g.background = text(el, "background");
        g.family = rt.familyOf(rt.attr(el, "font"));
        g.fontColour = rgbaOf(rt.attr(el, "font_color"));
        g.random = rt.attr(el, "random") === "true";
        if (el.hasAttribute("keep_cards"))
            g.keepCards = el.getAttribute("keep_cards") === "true";
        g.minAnswers = integer(el, "min_answers");
    }

    function readGraphics(el) {
        g.iconSize = Math.max(0, integer(el, "icon_size"));
        g.iconAlign = text(el, "icon_align");
        g.showIcons = rt.attr(el, "show_icons") === "true";
        g.boxStyle = text(el, "style");
        g.boxAlign = text(el, "align");
        g.finalImage = loaded(text(el, "final_image"));
    }

    // The speaker's picture (or the game's own) fitted into the rectangle and
    // centred in it.
    function setSpeakerRect(x1, y1, x2, y2) {
        var s = g.speaker;
        if (!s.pixmap)
            return;
        var bw = x2 - x1 + 1, bh = y2 - y1 + 1, w = s.pixmap.w, h = s.pixmap.h;
        if (w > bw || h > bh) {
            var f = fitSize(w, h, Math.max(bw, 0), Math.max(bh, 0), false);
            w = f.w;
            h = f.h;
        }
        var left = x1 + (bw - w) / 2, top = y1 + (bh - h) / 2;
        s.rect = rect(nearest(left), nearest(top), nearest(left + w) - 1, nearest(top + h) - 1);
    }

    // The alignments of the element, each only when the file gives it.
    function readAlign(el, into, hKey, vKey) {
        if (el.hasAttribute("halign"))
            into[hKey] = el.getAttribute("halign");
        if (el.hasAttribute("valign"))
            into[vKey] = el.getAttribute("valign");
    }

    // A rectangle of the size at the margins' corner.
    function atMargins(w, h) {
        var left = trunc(W * 0.05), top = trunc(H * 0.05);
        return rect(left, top, left + w - 1, top + h - 1);
    }

    // A size of 0 (as a new configuration writes it) counts as none given.
    function readSpeaker(el) {
        var s = g.speaker;
        s.pixmap = loaded(text(el, "src")) || ownPicture("speaker");
        readAlign(el, s, "halign", "valign");
        var w = integer(el, "width"), h = integer(el, "height");
        var q = atMargins(w > 0 ? w : trunc(W * 0.1), h > 0 ? h : trunc(H * 0.9));
        setSpeakerRect(q.l, q.t, q.r, q.b);
    }

    // Without a size the feedback pictures take the room the speaker would:
    // the right picture fitted into a tenth of the width and nine tenths of
    // the height.
    function readResponse(el) {
        g.correctImage = loaded(text(el, "correct")) || ownPicture("right");
        g.wrongImage = loaded(text(el, "wrong")) || ownPicture("wrong");
        readAlign(el, g, "responseHalign", "responseValign");
        var w = integer(el, "width"), h = integer(el, "height");
        if (w <= 0 || h <= 0) {
            var f = fitSize(g.correctImage.w, g.correctImage.h, trunc(W * 0.1), trunc(H * 0.9), false);
            w = f.w;
            h = f.h;
        }
        g.responseRect = atMargins(w, h);
    }

    function readContinue(el) {
        g.continueImage = loaded(text(el, "src"));
        g.continueWidth = integer(el, "width");
        g.continueHeight = integer(el, "height");
    }

    function readBox(el) {
        if (g.styles.length < MAX_BOXES)
            g.styles.push({ icon: text(el, "icon"), background: text(el, "background"),
                            color: rgbaOf(rt.attr(el, "color")) });
    }

    function readChoice(el) {
        if (g.choices.length >= MAX_CHOICES)
            return false;
        var c = defaultChoice();
        c.type = text(el, "type");
        c.hintType = text(el, "hint_type");
        c.text = text(el, "text");
        g.choices.push(c);
        return true;
    }

    function readItem(el) {
        var c = g.choices[g.choices.length - 1];
        if (!c || c.items.length >= MAX_ITEMS)
            return;
        var it = { src: text(el, "src"), hint: text(el, "hint"), text: text(el, "text"),
                   correct: rt.attr(el, "correct") === "true", lines: 0 };
        if (it.correct)
            c.noCorrect = false;
        c.items.push(it);
    }

    // One level of the file: each element by its name and its parent's;
    // anything else is passed over with its contents.
    function readElement(parent, parentName) {
        for (var n = parent.firstChild; n; n = n.nextSibling) {
            if (n.nodeType !== 1)
                continue;
            var name = n.nodeName;
            if (name === "game") {
                readGame(n);
                readElement(n, "game");
            } else if (name === "graphics" && parentName === "game") {
                readGraphics(n);
                readElement(n, "graphics");
            } else if (name === "speaker" && parentName === "graphics") {
                readSpeaker(n);
                layoutArea();
            } else if (name === "response" && parentName === "graphics") {
                readResponse(n);
            } else if (name === "continue" && parentName === "graphics") {
                readContinue(n);
            } else if (name === "box" && parentName === "graphics") {
                readBox(n);
            } else if (name === "choices") {
                readElement(n, "choices");
            } else if (name === "choice" && parentName === "choices") {
                if (readChoice(n))
                    readElement(n, "choice");
            } else if (name === "item" && parentName === "choice") {
                readItem(n);
            }
        }
    }

    function sameCard(a, b) {
        return a.hint === b.hint && a.src === b.src;
    }

    // Every level without a correct card gets one at random, and every level
    // is filled up to the minimum with cards of the others (never twice,
    // never one it holds, never correct); none of it with keep cards.
    function fillChoices() {
        if (g.keepCards || g.minAnswers <= 1)
            return;
        var i, k;
        for (i = 0; i < g.choices.length; ++i) {
            var c = g.choices[i];
            if (c.noCorrect && c.items.length) {
                c.items[qrand() % c.items.length].correct = true;
                c.noCorrect = false;
            }
        }
        var pool = [];
        for (i = 0; i < g.choices.length; ++i)
            for (k = 0; k < g.choices[i].items.length; ++k) {
                var it = g.choices[i].items[k], known = false;
                for (var p = 0; p < pool.length && !known; ++p)
                    known = sameCard(pool[p], it);
                if (!known) {
                    var copy = copyItem(it);
                    copy.correct = false;
                    pool.push(copy);
                }
            }
        if (!pool.length)
            return;
        for (i = 0; i < g.choices.length; ++i) {
            var choice = g.choices[i], left = pool.slice(0);
            while (choice.items.length < g.minAnswers && left.length) {
                var j = qrand() % left.length, candidate = left[j], held = false;
                for (k = 0; k < choice.items.length && !held; ++k)
                    held = sameCard(choice.items[k], candidate);
                if (!held)
                    choice.items.push(copyItem(candidate));
                left.splice(j, 1);
            }
        }
    }

    function loadConfig(root) {
        g.choices = [];
        g.styles = [];
        if (root)
            readElement({ firstChild: root }, "");
        fillChoices();
        g.current = defaultChoice();
        g.answered = true;
        g.finished = false;
    }

    // The pictures the file names, asked for before the game starts: the
    // layout needs their sizes.
    function requestPictures(root) {
        var names = [], i, k;
        var graphics = rt.child(root, "graphics");
        if (graphics) {
            names.push(rt.attr(graphics, "final_image"));
            var sp = rt.child(graphics, "speaker"), rs = rt.child(graphics, "response"),
                co = rt.child(graphics, "continue");
            names.push(rt.attr(sp, "src"), rt.attr(rs, "correct"), rt.attr(rs, "wrong"), rt.attr(co, "src"));
            var boxes = rt.children(graphics, "box", MAX_BOXES);
            for (i = 0; i < boxes.length; ++i)
                names.push(rt.attr(boxes[i], "icon"), rt.attr(boxes[i], "background"));
        }
        names.push(rt.attr(root, "background"));
        var choices = rt.children(rt.child(root, "choices"), "choice", MAX_CHOICES);
        for (i = 0; i < choices.length; ++i) {
            var items = rt.children(choices[i], "item", MAX_ITEMS);
            for (k = 0; k < items.length; ++k) {
                if (rt.attr(choices[i], "type") === "images")
                    names.push(rt.attr(items[k], "src"));
                if (rt.attr(choices[i], "hint_type") !== "sounds")
                    names.push(rt.attr(items[k], "hint"));
            }
        }
        for (i = 0; i < names.length; ++i)
            if (names[i])
                picture(names[i]);
    }

    // ---- layout ----------------------------------------------------------

    // The width and line height of a text in the game's font.
    function measure(str, px) {
        probe.style.fontSize = px + "px";
        probe.firstChild.nodeValue = str;
        return { w: probe.offsetWidth, h: probe.offsetHeight };
    }

    // Speaker and feedback picture at their places, the continue button in
    // the bottom right corner, and what is left for the cards.
    function layoutArea() {
        var mx = W * 0.05, my = H * 0.05;
        var aw0 = W - 2 * mx, ah0 = H - 2 * my;
        var a = { l: mx, t: my, w: aw0, h: ah0 };
        g.continueRect = NULL_RECT;
        if (g.continueImage) {
            var f = fitSize(g.continueImage.w, g.continueImage.h, g.continueWidth, g.continueHeight, true);
            var cl = trunc(W - f.w - mx), ct = trunc(H - f.h - my);
            g.continueRect = rect(cl, ct, cl + f.w - 1, ct + f.h - 1);
            a.h = ah0 - f.h - my;
        }
        var place = function (q, halign, valign) {
            var w = rw(q), h = rh(q), moved;
            if (halign === "left") {
                q = rect(trunc(mx), q.t, trunc(mx) + w - 1, q.b);
                if (w > a.l - mx) {
                    moved = mx + w - a.l;
                    a.l = mx + w;
                    a.w -= moved;
                }
            } else if (halign === "right") {
                var r = trunc(mx + aw0);
                q = rect(r - w + 1, q.t, r, q.b);
                if (w > aw0 - a.w)
                    a.w = mx + aw0 - w - a.l;
            } else if (halign === "center") {
                var l = trunc(mx + (aw0 - w) * 0.5);
                q = rect(l, q.t, l + w - 1, q.b);
            }
            if (valign === "top") {
                q = rect(q.l, trunc(my), q.r, trunc(my) + h - 1);
                if (halign === "center" && h > a.t - my) {
                    moved = my + h - a.t;
                    a.t = my + h;
                    a.h -= moved;
                }
            } else if (valign === "bottom") {
                var b = trunc(my + ah0);
                q = rect(q.l, b - h + 1, q.r, b);
                if (halign === "center" && h > ah0 - a.h)
                    a.h = my + ah0 - h - a.t;
            } else if (valign === "center") {
                var t = trunc(my + (ah0 - h) * 0.5);
                q = rect(q.l, t, q.r, t + h - 1);
            }
            return q;
        };
        var s = g.speaker;
        s.rect = place(s.rect, s.halign, s.valign);
        g.responseRect = place(g.responseRect, g.responseHalign, g.responseValign);
        if (s.halign === g.responseHalign && s.valign === g.responseValign) {
            var sp = s.rect, rs = g.responseRect, spW = rw(sp), spH = rh(sp), rsW = rw(rs), rsH = rh(rs), L;
            if (s.halign === "center") {
                L = trunc((spW + rsW) * 0.25);
                if (spH < rsH) {
                    sp = moved(sp, -L, 0);
                    rs = moved(rs, L, 0);
                } else {
                    sp = moved(sp, L, 0);
                    rs = moved(rs, -L, 0);
                }
            } else if (s.valign === "top") {
                if (spW < rsW)
                    sp = moved(sp, 0, rsH);
                else
                    rs = moved(rs, 0, spH);
            } else if (s.valign === "bottom") {
                if (rsW <= spW)
                    rs = moved(rs, 0, -spH);
                else
                    sp = moved(sp, 0, -rsH);
            } else {
                L = trunc((spH + rsH) * 0.25);
                if (rsW <= spW) {
                    sp = moved(sp, 0, L);
                    rs = moved(rs, 0, -L);
                } else {
                    sp = moved(sp, 0, -L);
                    rs = moved(rs, 0, L);
                }
            }
            s.rect = sp;
            g.responseRect = rs;
        }
        g.area = a;
    }

    // The rectangle the content gets in its cell, enlarged and fitted, by
    // the box alignment.
    function contentRect(cell, cw, ch) {
        var gw = rw(cell), gh = rh(cell), M = Math.max(gw, gh), m = cw * M, t = ch * M;
        if (m > gw) {
            t = t * gw / m;
            m = gw;
        }
        if (t > gh) {
            m = m * gh / t;
            t = gh;
        }
        var v = Math.floor(m * 0.9), u = Math.floor(t * 0.9), left = 0, top = 0;
        var cx = cell.l + (gw - v) * 0.5, cy = cell.t + (gh - u) * 0.5;
        switch (g.boxAlign) {
        case "center": left = cx; top = cy; break;
        case "left": left = cell.l; top = cy; break;
        case "right": left = cell.r - v; top = cy; break;
        case "top": left = cx; top = cell.t; break;
        case "bottom": left = cx; top = cell.b - u; break;
        default: break;
        }
        left = trunc(left);
        top = trunc(top);
        return rect(left, top, left + v - 1, top + u - 1);
    }

    function fitFontToWidth(str, x) {
        var tw = measure(str, g.fontPx).w;
        // A box of no width (a hand-edited file) keeps a font of one pixel:
        // never a division by zero, never a size below 1.
        if (tw > x && tw > 0)
            g.fontPx = Math.max(1, trunc(Math.max(0, x) / tw * g.fontPx));
    }

    function updateImageRect(box) {
        if (!box.image)
            return;
        var f = fitSize(box.image.w, box.image.h, rw(box.rect), rh(box.rect), true);
        var ox = (rw(box.rect) - f.w) * 0.5, oy = (rh(box.rect) - f.h) * 0.5;
        box.imageRect = rect(nearest(ox), nearest(oy), nearest(ox + f.w) - 1, nearest(oy + f.h) - 1);
    }

    function addBox(content, item, type, style) {
        var box = { text: "", fontSize: 0, image: null, icon: null, imageRect: NULL_RECT, rect: content,
                    target: NULL_RECT, animating: false, color: style.color || BLACK, grey: false,
                    background: null, item: copyItem(item), used: false, lines: item.lines };
        if (type === "images") {
            box.image = loaded(item.src);
            updateImageRect(box);
        } else {
            box.text = item.src;
            fitFontToWidth(item.src, 0.8 * rw(content));
        }
        box.background = loaded(style.background);
        box.icon = loaded(style.icon);
        g.boxes.push(box);
    }

    function layoutBoxes(choice) {
        g.boxes = [];
        g.fontPx = 50;
        if (!g.styles.length)
            g.styles.push({ icon: "", background: "", color: WHITE });
        var items = choice.items, n = items.length, i;
        if (!n)
            return;
        var cw = 0, ch = 0;
        if (choice.type === "images") {
            for (i = 0; i < n; ++i) {
                var p = loaded(items[i].src);
                if (p) {
                    cw = Math.max(cw, p.w);
                    ch = Math.max(ch, p.h);
                }
            }
        } else {
            var space = measure(" ", 50).w, lineH = measure("X", 50).h, most = 1;
            for (i = 0; i < n; ++i) {
                var lines = items[i].src.split("#");
                items[i].lines = lines.length;
                most = Math.max(most, lines.length);
                for (var l = 0; l < lines.length; ++l)
                    cw = Math.max(cw, measure(lines[l], 50).w + 2 * space);
            }
            ch = trunc((most + 0.2) * lineH);
        }
        var columns = g.boxStyle === "vertical" ? 1 : g.boxStyle === "horizontal" ? 4 : 2;
        columns = Math.min(columns, n);
        var rows = Math.ceil(n / columns), a = g.area;
        var cellW = a.w / columns, cellH = a.h / rows;
        g.fontPx = trunc(cellH * 0.8);
        var next = 0, style = 0, s = g.iconSize;
        for (var r = 0; next < n; ++r) {
            var offset = 0, inRow = columns;
            if (n - next < columns) {
                inRow = n - next;
                if (g.boxAlign === "center")
                    offset = trunc((a.w - inRow * cellW) * 0.5);
                else if (g.boxAlign === "right")
                    offset = trunc(a.w - inRow * cellW);
            }
            for (var c = 0; c < inRow; ++c) {
                var top = trunc(r * cellH + a.t), left = trunc(offset + a.l + c * cellW);
                var cell = rect(left, top, left + trunc(cellW) - 1, top + trunc(cellH) - 1);
                if (g.showIcons) {
                    if (g.iconAlign === "top")
                        cell.t = trunc(cell.t + 1.1 * s);
                    else if (g.iconAlign === "bottom")
                        cell.b = trunc(cell.b - 1.1 * s);
                    else if (g.iconAlign === "left")
                        cell.l = trunc(cell.l + 1.1 * s);
                    else if (g.iconAlign === "right")
                        cell.r = trunc(cell.r - 1.1 * s);
                }
                var st = g.styles[style++ % g.styles.length];
                addBox(contentRect(cell, cw, ch), items[next++], choice.type, st);
            }
        }
        for (i = 0; i < g.boxes.length; ++i)
            g.boxes[i].fontSize = g.fontPx;
    }

    // ---- play ------------------------------------------------------------

    function isMemory() {
        return g.type === "memory";
    }

    function shuffled(list) {
        for (var i = list.length - 1; i >= 1; --i) {
            var j = qrand() % (i + 1), t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
        return list;
    }

    function nextChoice() {
        if (!g.choices.length) {
            g.overlayShown = true;
            g.finished = true;
            return;
        }
        var index = g.random ? qrand() % g.choices.length : 0;
        g.current = g.choices.splice(index, 1)[0];
        var items = g.current.items, i;
        if (!g.keepCards)
            shuffled(items);
        g.memoryPosition = 0;
        if (isMemory()) {
            g.memoryOrder = [];
            for (i = 0; i < items.length; ++i)
                g.memoryOrder.push(copyItem(items[i]));
            shuffled(g.memoryOrder);
        }
        g.speaker.hint = "";
        g.answered = false;
        if (items.length) {
            var r = qrand() % items.length;
            for (i = 0; i < items.length; ++i) {
                if (g.current.noCorrect)
                    items[i].correct = i === r;
                if (items[i].correct) {
                    g.speaker.hint = items[i].hint;
                    g.speaker.text = (items[i].text || g.current.text).replace(/#/g, "\n");
                }
            }
        }
    }

    function playSound(path) {
        player().play(path);
    }

    function playHint() {
        if (!isMemory()) {
            if (g.current.hintType === "sounds") {
                playSound(g.speaker.hint);
                g.hintImage = null;
            } else {
                g.hintImage = loaded(g.speaker.hint);
            }
        } else if (g.memoryAt < 0) {
            g.queue = [];
            for (var i = 0; i < g.memoryOrder.length; ++i)
                g.queue.push(g.memoryOrder[i].hint);
            g.memoryAt = game.now + POLL;
        }
        if (!g.choiceShown) {
            layoutBoxes(copyChoice(g.current));
            g.choiceShown = true;
        }
        g.overlayText = g.speaker.text;
        if (g.hintImage || g.overlayText)
            g.overlayShown = true;
    }

    function memorySound() {
        if (!g.queue.length) {
            g.memoryAt = -1;
            return;
        }
        if (player().playing())
            return;
        playSound(g.queue.shift());
    }

    function startFeedback(image) {
        g.feedback = image;
        g.feedbackAt = game.now + FEEDBACK;
    }

    function feedbackEnd() {
        g.feedback = null;
        g.feedbackAt = -1;
    }

    function checkAnswer(item) {
        if (g.answered)
            return false;
        if (isMemory()) {
            if (g.memoryPosition >= g.memoryOrder.length)
                return false;
            if (g.memoryOrder[g.memoryPosition].hint === item.hint) {
                ++g.memoryPosition;
                if (g.memoryPosition < g.memoryOrder.length)
                    return false;
                startFeedback(g.correctImage);
                g.answered = true;
                return true;
            }
            startFeedback(g.wrongImage);
            for (var i = 0; i < g.boxes.length; ++i)
                g.boxes[i].used = false;
            return false;
        }
        if (!item.correct) {
            startFeedback(g.wrongImage);
            return false;
        }
        startFeedback(g.correctImage);
        g.answered = true;
        return true;
    }

    function greyOut(box) {
        box.color = { r: 225, g: 225, b: 225, a: box.color.a };
        if (box.image)
            box.grey = true;
    }

    function advance() {
        feedbackEnd();
        nextChoice();
        if (g.finished)
            return;
        layoutBoxes(copyChoice(g.current));
        playHint();
    }

    function startPulse() {
        g.speaker.running = true;
        g.speaker.growing = true;
    }

    function press(p) {
        if (g.overlayShown) {
            if (g.finished) {
                reload();
                return;
            }
            g.overlayShown = false;
            g.hintImage = null;
            g.overlayText = "";
            return;
        }
        if (!g.answered) {
            for (var i = 0; i < g.boxes.length; ++i) {
                var box = g.boxes[i];
                if (box.used || !contains(box.rect, p))
                    continue;
                if (checkAnswer(copyItem(box.item))) {
                    var a = g.area, f = fitSize(rw(box.rect), rh(box.rect), trunc(a.w), trunc(a.h), true);
                    var l = trunc(a.l + (a.w - f.w) * 0.5), t = trunc(a.t + (a.h - f.h) * 0.5);
                    box.target = rect(l, t, l + f.w - 1, t + f.h - 1);
                    box.animating = true;
                    g.boxes = [box];
                } else {
                    greyOut(box);
                    box.used = true;
                }
                return;
            }
            if (contains(g.continueRect, p)) {
                advance();
                return;
            }
        } else if (g.choiceShown) {
            advance();
            return;
        }
        if (contains(g.speaker.rect, p)) {
            if (g.answered)
                advance();
            else
                playHint();
        } else if (!g.choiceShown) {
            startPulse();
        }
    }

    function animateStep(box) {
        var q = box.rect, t = box.target, oldH = rh(q), both = false;
        var l = q.l, tp = q.t, r = q.r, b = q.b;
        if (Math.sqrt((t.l - l) * (t.l - l) + (t.t - tp) * (t.t - tp)) < 20) {
            l = t.l;
            tp = t.t;
            both = true;
        } else {
            l = nearest(l + (t.l - l) * 0.4);
            tp = nearest(tp + (t.t - tp) * 0.4);
        }
        if (Math.sqrt((t.r - r) * (t.r - r) + (t.b - b) * (t.b - b)) < 20) {
            r = t.r;
            b = t.b;
            if (both)
                box.animating = false;
        } else {
            r = nearest(r + (t.r - r) * 0.4);
            b = nearest(b + (t.b - b) * 0.4);
        }
        box.rect = rect(l, tp, r, b);
        updateImageRect(box);
        if (oldH !== 0)
            box.fontSize = box.fontSize * rh(box.rect) / oldH;
    }

    function speakerStep() {
        var s = g.speaker;
        if (!s.running)
            return;
        if (s.growing) {
            s.scale += 0.01;
            if (s.scale > 1.4)
                s.growing = false;
        } else {
            s.scale -= 0.01;
            if (s.scale <= 1.0) {
                s.scale = 1.0;
                s.running = false;
            }
        }
    }

    function scaledRect() {
        var q = g.speaker.rect, s = g.speaker.scale, w = rw(q), h = rh(q);
        var nw = trunc(w * s), nh = trunc(h * s);
        var l = trunc(q.l - (nw - w) * 0.5), t = trunc(q.t - (nh - h) * 0.5);
        return rect(l, t, l + nw - 1, t + nh - 1);
    }

    // ---- clock -----------------------------------------------------------

    // The speaker's pulse and the zoom of a card; a drawing only when
    // something moved.
    function tick() {
        var moving = g.speaker.running;
        speakerStep();
        for (var i = 0; i < g.boxes.length; ++i)
            if (g.boxes[i].animating) {
                animateStep(g.boxes[i]);
                moving = true;
            }
        if (moving)
            render();
    }

    var tickAt = TICK;

    // The time moves on by ms: the ticks, the feedback's end and the polls
    // of the sound queue in the order of their times.
    function advanceClock(ms) {
        var end = game.now + ms;
        while (g) {
            var at = tickAt, what = 0;
            if (g.feedbackAt >= 0 && g.feedbackAt < at) {
                at = g.feedbackAt;
                what = 1;
            }
            if (g.memoryAt >= 0 && g.memoryAt < at) {
                at = g.memoryAt;
                what = 2;
            }
            if (at > end)
                break;
            game.now = at;
            if (what === 1) {
                feedbackEnd();
                render();
            } else if (what === 2) {
                g.memoryAt = at + POLL;
                memorySound();
            } else {
                tickAt = at + TICK;
                tick();
            }
        }
        game.now = end;
    }
    game.advance = advanceClock;

    function useManualClock() {
        game.manual = true;
        if (interval)
            window.clearInterval(interval);
        interval = 0;
    }
    game.useManualClock = useManualClock;

    function startClock() {
        if (game.manual || interval)
            return;
        last = Date.now();
        interval = window.setInterval(function () {
            var now = Date.now(), ms = Math.max(0, Math.min(now - last, 1000));
            last = now;
            advanceClock(ms);
        }, TICK);
    }

    // ---- sounds ----------------------------------------------------------

    // The page's audio: the element of the sound started last is playing
    // until it ends, pauses or fails.
    var pageAudio = {
        element: null,
        play: function (path) {
            var url = path ? page.localUrl(path) : null;
            if (!url || !rt.playSound(path))
                return;
            this.element = rt.sounds[rt.mediaUrl(path)] || null;
        },
        playing: function () {
            var a = this.element;
            return !!a && !a.paused && !a.ended && !a.error && a.networkState !== 3;
        }
    };

    function player() {
        return game.player || pageAudio;
    }

    // ---- drawing ---------------------------------------------------------

    function placed(el, q) {
        el.style.position = "absolute";
        el.style.left = q.l + "px";
        el.style.top = q.t + "px";
        el.style.width = Math.max(rw(q), 0) + "px";
        el.style.height = Math.max(rh(q), 0) + "px";
        return el;
    }

    // A picture stretched into the rectangle: the file's, or one of the
    // game's own drawn as vector graphics.
    // Picture elements are kept from one drawing to the next, so that a
    // picture once shown is not loaded and decoded again every tick.
    var kept = {}, keptUse = {};

    function drawPicture(p, q, className, grey) {
        if (!p || rw(q) <= 0 || rh(q) <= 0)
            return null;
        var key = className + "|" + (p.own || p.url) + "|" + (grey ? 1 : 0);
        var n = keptUse[key] || 0, list = kept[key] || (kept[key] = []);
        keptUse[key] = n + 1;
        var el = list[n];
        if (el) {
            if (p.own) {
                el.setAttribute("width", String(rw(q)));
                el.setAttribute("height", String(rh(q)));
            }
            placed(el, q);
            layer.appendChild(el);
            return el;
        }
        if (p.own) {
            el = document.createElementNS(SVG, "svg");
            el.setAttribute("viewBox", "0 0 256 256");
            el.setAttribute("preserveAspectRatio", "none");
            el.setAttribute("width", String(rw(q)));
            el.setAttribute("height", String(rh(q)));
            var parts = OWN[p.own];
            for (var i = 0; i < parts.length; ++i) {
                var shape = document.createElementNS(SVG, parts[i][0]);
                for (var k in parts[i][1])
                    if (parts[i][1].hasOwnProperty(k))
                        shape.setAttribute(k, String(parts[i][1][k]));
                el.appendChild(shape);
            }
            el.setAttribute("class", className + " zt-listen-own-" + p.own);
        } else {
            el = rt.make("img", className);
            el.src = p.url;
            el.setAttribute("data-name", p.path);
            if (grey)
                el.style.webkitFilter = el.style.filter = "grayscale(100%)";
        }
        list.push(el);
        placed(el, q);
        layer.appendChild(el);
        return el;
    }

    function drawCardText(box, el) {
        var px = Math.max(trunc(box.fontSize), 1), tw = measure(box.text, px).w, lh = measure("X", px).h;
        var T = lh * box.lines, q = box.rect;
        var x0 = trunc((rw(q) - tw) * 0.5), y = trunc((rh(q) - T) * 0.5);
        var block = rt.make("div", "zt-listen-text");
        block.style.left = x0 + "px";
        block.style.top = y + "px";
        block.style.fontFamily = g.family;
        block.style.fontSize = px + "px";
        block.style.color = cssOf(g.fontColour || BLACK);
        var lines = box.text.split("#");
        for (var i = 0; i < lines.length; ++i) {
            var line = rt.make("div", "zt-listen-line");
            line.style.top = i * lh + "px";
            line.style.height = lh + "px";
            line.appendChild(document.createTextNode(lines[i]));
            block.appendChild(line);
        }
        el.appendChild(block);
    }

    function drawOverlay() {
        var shade = rt.make("div", "zt-listen-overlay");
        placed(shade, rect(0, 0, W - 2, H - 2));
        layer.appendChild(shade);
        var pic = g.finished ? g.finalImage : g.hintImage;
        // Without a final picture the end still says so.
        var str = g.finished ? (pic ? "" : "Hotovo!") : g.overlayText;
        var px = Math.max(trunc(H * 0.15), 1), ah = trunc(H * 0.9), aw = W * 0.9, tw = 0, th = 0;
        var lines = str ? str.split("\n") : [];
        if (str) {
            for (var i = 0; i < lines.length; ++i)
                tw = Math.max(tw, measure(lines[i], px).w);
            tw += measure("  ", px).w;
            if (tw > aw) {
                px = Math.max(trunc(px * aw / tw), 1);
                tw = trunc(aw);
            }
            th = trunc(lines.length * measure("X", px).h * 1.2);
            ah -= th;
        }
        var ty = trunc((H - th) * 0.5);
        if (pic) {
            var f = fitSize(pic.w, pic.h, trunc(aw), ah, true);
            var l = trunc((W - f.w) * 0.5), t = trunc((H - th - f.h) * 0.5);
            // The frame's pen lies half outside the picture.
            var pen = trunc(H * 0.01), half = Math.ceil(pen / 2);
            var frame = rt.make("div", "zt-listen-hint-frame");
            placed(frame, rect(l - half, t - half, l + f.w - 1 + half, t + f.h - 1 + half));
            frame.style.borderWidth = pen + "px";
            layer.appendChild(frame);
            drawPicture(pic, rect(l, t, l + f.w - 1, t + f.h - 1), g.finished ? "zt-listen-final" : "zt-listen-hint");
            ty = t + f.h - 1;
        }
        if (str) {
            var box = rt.make("div", "zt-listen-hint-text");
            var left = trunc((W - tw) * 0.5);
            placed(box, rect(left, ty, left + tw - 1, ty + th - 1));
            box.style.fontFamily = g.family;
            box.style.fontSize = px + "px";
            box.style.lineHeight = trunc(measure("X", px).h * 1.2) + "px";
            box.style.paddingTop = Math.max(0, trunc((th - lines.length * trunc(measure("X", px).h * 1.2)) / 2)) + "px";
            box.appendChild(document.createTextNode(str));
            layer.appendChild(box);
        }
    }

    function render() {
        if (!layer || !g)
            return;
        while (layer.firstChild)
            layer.removeChild(layer.firstChild);
        keptUse = {};
        var i, s = g.iconSize;
        for (i = 0; i < g.boxes.length; ++i) {
            var box = g.boxes[i], q = box.rect;
            var card = placed(rt.make("div", "zt-listen-card" + (box.used ? " zt-listen-used" : "")), q);
            card.style.backgroundColor = cssOf(box.color);
            card.style.borderColor = cssOf(saturated(box.color));
            card.style.borderWidth = trunc(H * 0.01) + "px";
            card.setAttribute("data-card", String(i));
            layer.appendChild(card);
            if (box.background)
                drawPicture(box.background, q, "zt-listen-card-background", false);
            if (g.showIcons && box.icon) {
                var cx = trunc((q.l + q.r) / 2), cy = trunc((q.t + q.b) / 2), at = null;
                if (g.iconAlign === "top")
                    at = [trunc(cx - 0.5 * s), trunc(q.t - 1.1 * s)];
                else if (g.iconAlign === "bottom")
                    at = [trunc(cx - 0.5 * s), trunc(q.b + 0.1 * s)];
                else if (g.iconAlign === "left")
                    at = [trunc(q.l - 1.1 * s), trunc(cy - 0.5 * s)];
                else if (g.iconAlign === "right")
                    at = [trunc(q.r + 0.1 * s), trunc(cy - 0.5 * s)];
                if (at)
                    drawPicture(box.icon, rect(at[0], at[1], at[0] + s - 1, at[1] + s - 1), "zt-listen-icon", false);
            }
            if (box.image) {
                drawPicture(box.image, moved(box.imageRect, q.l, q.t), "zt-listen-picture", box.grey);
            } else {
                var holder = placed(rt.make("div", "zt-listen-card-text"), q);
                drawCardText(box, holder);
                layer.appendChild(holder);
            }
        }
        if (g.boxes.length && g.continueImage)
            drawPicture(g.continueImage, g.continueRect, "zt-listen-continue", false);
        drawPicture(g.speaker.pixmap, scaledRect(), "zt-listen-speaker", false);
        if (g.feedback)
            drawPicture(g.feedback, g.responseRect, "zt-listen-feedback", false);
        if (g.overlayShown)
            drawOverlay();
    }

    // ---- start -----------------------------------------------------------

    function onPress(ev) {
        if (game.state !== "ready" || (ev.button !== undefined && ev.button !== 0))
            return;
        var s = rt.stagePoint(ev);
        var p = { x: nearest(s.x - area.offsetLeft), y: nearest(s.y - area.offsetTop) };
        if (ev.preventDefault)
            ev.preventDefault();
        press(p);
        render();
    }

    // The file read anew and the game from the beginning.
    function reload() {
        game.state = "loading";
        pictures = {};
        page.start(true);
    }

    function settled() {
        if (pending <= 0)
            return;
        for (var k in pictures)
            if (pictures.hasOwnProperty(k) && !pictures[k].done)
                return;
        pending = 0;
        begin();
    }

    var root = null;

    function begin() {
        g = freshState();
        loadConfig(root);
        if (g.backgroundColour) {
            page.stage.style.backgroundColor = g.backgroundColour;
            area.style.backgroundColor = g.backgroundColour;
        }
        var bg = loaded(g.background);
        g.background = null;
        if (bg) {
            area.style.backgroundImage = 'url("' + bg.url.replace(/["\\]/g, "\\$&") + '")';
            area.style.backgroundSize = "100% 100%";
            area.style.backgroundRepeat = "no-repeat";
        }
        g.choiceShown = false;
        g.overlayShown = false;
        layoutArea();
        tickAt = game.now + TICK;
        game.state = "ready";
        render();
        startClock();
    }

    function build(theRoot, theArea, width, height, thePage) {
        page = thePage;
        area = theArea;
        W = width;
        H = height;
        root = theRoot;
        g = null;
        area.className += " zt-listen";
        layer = rt.make("div", "zt-listen-layer");
        placed(layer, rect(0, 0, W - 1, H - 1));
        area.appendChild(layer);
        probe = rt.make("span", "zt-listen-probe");
        probe.style.fontFamily = rt.familyOf(rt.attr(root, "font"));
        probe.appendChild(document.createTextNode(""));
        area.appendChild(probe);
        area.addEventListener("mousedown", onPress, false);
        game.state = "loading";
        pictures = {};
        kept = {};
        pending = 1;
        requestPictures(root);
        settled();
    }

    // ---- for tests -------------------------------------------------------

    function out(q) {
        return q ? { x: q.l, y: q.t, width: rw(q), height: rh(q) } : null;
    }

    function pictureName(p) {
        return p ? (p.own ? ":" + p.own : p.path) : "";
    }

    // The game as a test reads it: its flags, the cards with their places in
    // the game's area, the speaker, the feedback and the overlay.
    function describe() {
        var o = { state: game.state, now: game.now };
        if (!g)
            return JSON.stringify(o);
        o.answered = g.answered;
        o.choiceShown = g.choiceShown;
        o.overlayShown = g.overlayShown;
        o.finished = g.finished;
        o.memory = isMemory();
        o.memoryPosition = g.memoryPosition;
        o.memoryOrder = [];
        for (var i = 0; i < g.memoryOrder.length; ++i)
            o.memoryOrder.push(g.memoryOrder[i].src);
        o.queue = g.queue.slice(0);
        o.sequence = g.memoryAt >= 0;
        o.choicesLeft = g.choices.length;
        o.choices = [];
        for (i = 0; i < g.choices.length; ++i) {
            var items = [];
            for (var k = 0; k < g.choices[i].items.length; ++k)
                items.push({ src: g.choices[i].items[k].src, correct: g.choices[i].items[k].correct });
            o.choices.push(items);
        }
        o.speaker = out(g.speaker.rect);
        o.speaker.scale = g.speaker.scale;
        o.speaker.picture = pictureName(g.speaker.pixmap);
        o.speaker.hint = g.speaker.hint;
        o.response = out(g.responseRect);
        o.feedback = pictureName(g.feedback);
        o.continueRect = out(g.continueRect);
        o.area = { x: g.area.l, y: g.area.t, width: g.area.w, height: g.area.h };
        o.overlayText = g.overlayText;
        o.hintImage = pictureName(g.hintImage);
        o.finalImage = pictureName(g.finalImage);
        o.cards = [];
        for (i = 0; i < g.boxes.length; ++i) {
            var b = g.boxes[i], c = out(b.rect);
            c.text = b.text;
            c.src = b.item.src;
            c.correct = b.item.correct;
            c.used = b.used;
            c.animating = b.animating;
            c.grey = b.grey;
            c.color = [b.color.r, b.color.g, b.color.b, b.color.a];
            c.border = (function (s) { return [s.r, s.g, s.b, s.a]; })(saturated(b.color));
            c.fontSize = b.fontSize;
            c.image = pictureName(b.image);
            c.lines = b.lines;
            o.cards.push(c);
        }
        // Where the game's area lies in the view.
        var r = area.getBoundingClientRect();
        o.origin = { x: Math.round(r.left), y: Math.round(r.top) };
        return JSON.stringify(o);
    }
    game.describe = describe;

    window.ZtListening = game;
    window.ZtGame.register(5, { start: build });
})();
