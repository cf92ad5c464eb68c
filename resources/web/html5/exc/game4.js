/*
 * The reading game "Čtení" (game 4) of the game page. It reads
 * game4_config.xml as the configurator writes it: the fonts, the five cover
 * times, the cover's opacity, the shuffle flag and the text in `source`.
 *
 * The pupil first chooses a speed on a screen of six buttons, 0 to 5. Then
 * the texts (every non-empty line of the source, trimmed) stand one after
 * another on a black board: each text stays a second, then a dark cover
 * sweeps over it line by line in the chosen speed's time, and the next text
 * fades in. Speed 0 waits for a click and covers in a second; a click during
 * a covering hurries it. A panel at the bottom offers play, pause, stop and
 * the six speeds. After the last text the first comes again, with shuffle in
 * an order drawn anew.
 *
 * Words stand at single blanks, "#" breaks the line and the word after
 * "\image" is a picture of the exercise folder. Words reach the page as text
 * nodes only, pictures only through the page's local addresses.
 *
 * All waiting goes through one clock, which tests can drive by hand.
 */
(function () {
    "use strict";

    var rt = window.ZtPlayer;
    var TICK = 50, WAIT = 1000, SPEED0 = 1000, QUICK = 500;
    var MAX_PARTS = 500, MAX_PART = 5000, MAX_WORDS = 2000;
    var DEFAULT_SPEEDS = [6000, 4000, 2600, 1500, 500];
    var LEGEND0 = "0: čeká se na kliknutí";
    var LEGEND1 = "1–5: rychlosti automatického přepínání";

    // ---- clock -----------------------------------------------------------

    // Timers of the game; by hand (tests) the time moves only in advance().
    var clock = { manual: false, now: 0, queue: [], seq: 0 };

    function after(ms, fn) {
        var t = { fn: fn, at: clock.now + ms, seq: ++clock.seq, id: 0, live: true };
        if (!clock.manual)
            t.id = window.setTimeout(function () {
                if (t.live) {
                    t.live = false;
                    fn();
                }
            }, ms);
        else
            clock.queue.push(t);
        return t;
    }

    function cancel(t) {
        if (!t)
            return null;
        t.live = false;
        if (t.id)
            window.clearTimeout(t.id);
        var i = clock.queue.indexOf(t);
        if (i >= 0)
            clock.queue.splice(i, 1);
        return null;
    }

    function advance(ms) {
        var end = clock.now + ms;
        for (;;) {
            var next = null;
            for (var i = 0; i < clock.queue.length; ++i) {
                var t = clock.queue[i];
                if (t.at <= end && (!next || t.at < next.at || (t.at === next.at && t.seq < next.seq)))
                    next = t;
            }
            if (!next)
                break;
            clock.queue.splice(clock.queue.indexOf(next), 1);
            clock.now = next.at;
            next.live = false;
            next.fn();
        }
        clock.now = end;
    }

    function useManualClock() {
        clock.manual = true;
        clock.queue = [];
    }

    // ---- configuration ---------------------------------------------------

    // A time or alpha as the game takes it: only when present and not empty;
    // a time of 0 or less, or no number, keeps the default.
    function speedOf(root, name, fallback) {
        if (!root || !root.hasAttribute(name) || root.getAttribute(name) === "")
            return fallback;
        var n = rt.intOf(root.getAttribute(name), 0, -1e9, 600000);
        return n > 0 ? n : fallback;
    }

    function lastChildNamed(root, name) {
        var found = null;
        for (var n = root ? root.firstChild : null; n; n = n.nextSibling)
            if (n.nodeType === 1 && n.nodeName === name)
                found = n;
        return found;
    }

    // The texts: every non-empty line of the source, trimmed.
    function partsOf(source) {
        var lines = String(source || "").split("\n"), out = [];
        for (var i = 0; i < lines.length && out.length < MAX_PARTS; ++i) {
            var s = lines[i].replace(/^\s+|\s+$/g, "");
            if (s)
                out.push(s.length > MAX_PART ? s.substring(0, MAX_PART) : s);
        }
        return out;
    }

    function readConfig(root) {
        var cfg = {
            font: rt.familyOf(rt.attr(root, "font")),
            headerFont: rt.familyOf(rt.attr(root, "header_font")),
            header: String(rt.attr(root, "header") || ""),
            speeds: [0],
            alpha: 255,
            shuffle: !!root && root.getAttribute("shuffle") === "true",
            parts: []
        };
        for (var k = 1; k <= 5; ++k)
            cfg.speeds.push(speedOf(root, "speed" + k, DEFAULT_SPEEDS[k - 1]));
        if (root && root.hasAttribute("alpha") && root.getAttribute("alpha") !== "")
            cfg.alpha = rt.intOf(root.getAttribute("alpha"), 0, 0, 255);
        var source = lastChildNamed(root, "source");
        cfg.parts = partsOf(source ? source.textContent : "");
        return cfg;
    }

    // The words and pictures of a text in lines: words at single blanks, "#"
    // a break of its own, the word after "\image" a picture.
    function linesOf(part) {
        var pieces = String(part).replace(/#/g, " # ").split(" ");
        var lines = [], line = [], picture = false;
        for (var i = 0; i < pieces.length && i < MAX_WORDS; ++i) {
            var p = pieces[i];
            if (picture) {
                line.push({ image: true, text: p });
                picture = false;
            } else if (p === "\\image") {
                picture = true;
            } else if (p === "#") {
                lines.push(line);
                line = [];
            } else {
                line.push({ image: false, text: p });
            }
        }
        lines.push(line);
        return lines;
    }

    // ---- the game --------------------------------------------------------

    var game = {
        cfg: null,
        speedScreen: true,
        speed: 0,
        paused: false,
        current: 0,
        parts: [],
        readConfig: readConfig,
        linesOf: linesOf,
        useManualClock: useManualClock,
        advance: advance
    };

    var page, area, W = 0, H = 0, speedButtons = [], legend = null, headerText = null;
    var board = null, block = null, cover = null, panel = null, panelButtons = {};
    var waitTimer = null, fontSize = 0, lineHeight = 0, blockRect = { x: 0, y: 0, w: 0, h: 0 };

    // The covering screen: a black cover of the configured opacity swept over
    // the lines from left to right with a soft edge a tenth of the width wide,
    // then faded out.
    var fade = {
        state: "visible", pos: 0, rowEnd: 0, step: 0, alpha: 255, alphaSetting: 255,
        rows: 1, rowsDone: 0, timer: null, x: 0, y: 0, w: 0, h: 0
    };

    function trunc(v) {
        return v < 0 ? Math.ceil(v) : Math.floor(v);
    }

    function band() {
        return 0.1 * W;
    }

    function fadeTimer(ms) {
        fade.timer = cancel(fade.timer);
        fade.timer = after(ms, fadeTick);
    }

    function fadeStart(duration, start) {
        if (fade.state !== "visible")
            return;
        fade.pos = start;
        fade.rowEnd = fade.w - start;
        fade.state = "hide";
        fade.rowsDone = 0;
        fade.step = W / duration * TICK;
        fadeTimer(TICK);
        paintFade();
    }

    // Uncovered, the cover back at its resting opacity, no timer.
    function fadeVisible() {
        fade.state = "visible";
        fade.rowsDone = 0;
        fade.pos = 0;
        fade.alpha = fade.alphaSetting;
        fade.timer = cancel(fade.timer);
    }

    function fadeReset() {
        fadeVisible();
        paintFade();
    }

    function fadeFinish() {
        if (fade.state === "hide") {
            fade.step = W / QUICK * TICK * fade.rows;
        } else if (fade.state === "show") {
            fadeVisible();
            fadeStart(QUICK, 0);
        } else {
            fade.timer = cancel(fade.timer);
        }
        paintFade();
    }

    function fadeMoving() {
        return fade.state === "hide" || fade.state === "show";
    }

    function fadeRows(n) {
        fade.rows = n;
        if (fade.state === "show")
            fade.rowsDone = n;
    }

    function fadeTick() {
        fade.timer = null;
        if (fade.state === "hide") {
            fade.pos += fade.step;
            fadeTimer(TICK);
            if (fade.pos >= fade.rowEnd + band()) {
                ++fade.rowsDone;
                if (fade.rowsDone < fade.rows) {
                    fade.pos = 0;
                } else {
                    fade.pos = band() + fade.w;
                    fade.state = "show";
                    screenHidden();
                }
            }
        } else if (fade.state === "show") {
            fadeTimer(TICK);
            if (fade.alpha > 15) {
                fade.alpha -= 15;
            } else {
                fadeVisible();
                screenShown();
            }
        }
        paintFade();
    }

    function placeFade(x, y, w, h) {
        fade.x = x;
        fade.y = y;
        fade.w = w;
        fade.h = h;
        cover.style.left = x + "px";
        cover.style.top = y + "px";
        cover.style.width = w + "px";
        cover.style.height = h + "px";
        paintFade();
    }

    function rect(el, x, y, w, h) {
        el.style.left = x + "px";
        el.style.top = y + "px";
        el.style.width = Math.max(w, 0) + "px";
        el.style.height = Math.max(h, 0) + "px";
        el.style.display = w > 0 && h > 0 ? "block" : "none";
    }

    // The done lines, the solid part of the current line and its soft edge.
    function paintFade() {
        if (!cover)
            return;
        var done = cover.childNodes[0], solid = cover.childNodes[1], edge = cover.childNodes[2];
        var colour = "rgba(0,0,0," + (fade.alpha / 255) + ")";
        done.style.background = solid.style.background = colour;
        var none = fade.rows <= 0 || fade.state === "visible";
        var L = fade.rows > 0 ? Math.floor(fade.h / fade.rows) : 0;
        var top = fade.rowsDone * L;
        rect(done, 0, 0, none || fade.rowsDone <= 0 ? 0 : fade.w, top - 1);
        if (none || fade.rowsDone >= fade.rows) {
            rect(solid, 0, 0, 0, 0);
            rect(edge, 0, 0, 0, 0);
            return;
        }
        var x = trunc(fade.pos - band());
        var b = Math.floor(band());
        rect(solid, 0, top, x, L - 1);
        rect(edge, x, top, b, L - 1);
        var gradient = "linear-gradient(to right, " + colour + ", rgba(0,0,0,0))";
        edge.style.background = gradient;
        if (edge.style.background.indexOf("gradient") < 0)
            edge.style.background = "-webkit-linear-gradient(left, " + colour + ", rgba(0,0,0,0))";
    }

    // ---- texts -----------------------------------------------------------

    function measureWord(text, size, family) {
        var probe = rt.make("span");
        probe.style.position = "absolute";
        probe.style.visibility = "hidden";
        probe.style.whiteSpace = "pre";
        probe.style.fontFamily = family;
        probe.style.fontSize = size + "px";
        probe.appendChild(document.createTextNode(text));
        area.appendChild(probe);
        var w = probe.offsetWidth;
        area.removeChild(probe);
        return w;
    }

    function shuffleParts() {
        var list = game.parts, last = list[list.length - 1];
        for (var i = list.length - 1; i >= 1; --i) {
            var r = Math.floor(page.random() * 2147483647);
            var j = list[i] === last ? r % i + 1 : r % (i + 1);
            var t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
    }

    // The picture of a text: its natural size fitted to the line height (a
    // smaller one keeps its size), nothing for a name that leaves the folder.
    function fitPicture(img) {
        var w = img.naturalWidth, h = img.naturalHeight;
        if (!(w > 0 && h > 0)) {
            img.style.display = "none";
            return;
        }
        if (h > lineHeight) {
            w = Math.round(w * lineHeight / h);
            h = lineHeight;
        }
        img.style.display = "inline-block";
        img.style.width = w + "px";
        img.style.height = h + "px";
        img.style.verticalAlign = "middle";
    }

    function centreBlock() {
        var ax = Math.floor(0.05 * W), ay = Math.floor(0.2 * H), aw = Math.floor(0.9 * W), ah = Math.floor(0.6 * H);
        var e = 0, rows = block.childNodes.length;
        for (var i = 0; i < rows; ++i)
            e = Math.max(e, block.childNodes[i].offsetWidth);
        var h = (lineHeight + 2) * rows;
        blockRect = { x: ax + trunc((aw - e) * 0.5), y: ay + trunc((ah - h) * 0.5), w: e, h: h };
        block.style.left = blockRect.x + "px";
        block.style.top = blockRect.y + "px";
        block.style.width = e + "px";
        block.style.height = h + "px";
        if (!game.speedScreen)
            placeFade(blockRect.x, blockRect.y, blockRect.w, blockRect.h);
    }

    function setText(part) {
        while (block.firstChild)
            block.removeChild(block.firstChild);
        var lines = linesOf(part), pending = 0;
        for (var i = 0; i < lines.length; ++i) {
            var row = rt.make("span", "zt-reading-line");
            row.style.display = "block";
            row.style.position = "absolute";
            row.style.left = "0px";
            row.style.top = (i * (lineHeight + 2)) + "px";
            row.style.whiteSpace = "pre";
            row.style.height = lineHeight + "px";
            row.style.lineHeight = lineHeight + "px";
            for (var k = 0; k < lines[i].length; ++k) {
                var tok = lines[i][k];
                if (k > 0)
                    row.appendChild(document.createTextNode(" "));
                if (!tok.image) {
                    row.appendChild(document.createTextNode(tok.text));
                    continue;
                }
                var url = page.localUrl(tok.text);
                if (!url)
                    continue;
                var img = rt.make("img", "zt-reading-picture");
                img.style.display = "none";
                img.setAttribute("data-name", tok.text);
                ++pending;
                img.onload = img.onerror = (function (picture) {
                    return function () {
                        fitPicture(picture);
                        picture.setAttribute("data-loaded", "1");
                        centreBlock();
                    };
                })(img);
                img.src = url;
                row.appendChild(img);
            }
            block.appendChild(row);
        }
        centreBlock();
        return lines.length;
    }

    // The largest font in which every text fits the area: 0.6 of the
    // height, shared among the lines of the longest text, narrowed by the
    // widest line (a picture counted a line height wide).
    function layoutText() {
        var base = 0.6 * H, maxW = 0, maxLines = 1, family = game.cfg.font;
        var space = measureWord(" ", Math.floor(base), family);
        for (var i = 0; i < game.parts.length; ++i) {
            var lines = linesOf(game.parts[i]);
            maxLines = Math.max(maxLines, lines.length);
            for (var l = 0; l < lines.length; ++l) {
                var sum = 0;
                for (var k = 0; k < lines[l].length; ++k)
                    sum += (k ? space : 0)
                           + (lines[l][k].image ? Math.floor(base) : measureWord(lines[l][k].text, Math.floor(base), family));
                maxW = Math.max(maxW, sum);
            }
        }
        fontSize = Math.floor(base);
        if (maxW > 0)
            fontSize = Math.max(1, Math.floor(base * Math.min(1 / maxLines, 0.9 * W / maxW)));
        lineHeight = Math.ceil(fontSize * 1.15);
        block.style.fontFamily = family;
        block.style.fontSize = fontSize + "px";
    }

    function showPart(d) {
        if (d < 0)
            d = game.current + 1;
        game.current = d;
        if (d >= game.parts.length)
            game.current = 0;
        if (game.current === 0 && game.cfg.shuffle && game.parts.length)
            shuffleParts();
        if (!game.parts.length)
            return;
        var rows = setText(game.parts[game.current]);
        if (!game.speedScreen)
            fadeRows(rows);
    }

    // ---- course ----------------------------------------------------------

    function coverTime() {
        return game.speed >= 1 && game.speed <= 5 ? game.cfg.speeds[game.speed] : SPEED0;
    }

    function startCover() {
        fadeStart(coverTime(), 0);
    }

    function startWait() {
        waitTimer = cancel(waitTimer);
        waitTimer = after(WAIT, function () {
            waitTimer = null;
            if (!game.paused)
                startCover();
        });
    }

    function setPaused(on) {
        game.paused = on;
        panelButtons.pause.className = "zt-reading-button zt-reading-pause" + (on ? " zt-reading-on" : "");
    }

    function setSpeed(n) {
        for (var k = 0; k <= 5; ++k)
            panelButtons[k].className = "zt-reading-button zt-reading-digit" + (k === n ? " zt-reading-on" : "");
    }

    function showSpeedScreen(on) {
        for (var k = 0; k <= 5; ++k)
            speedButtons[k].style.display = on ? "block" : "none";
        legend.style.display = on ? "block" : "none";
        headerText.style.display = on ? "block" : "none";
    }

    function chooseSpeed(n) {
        if (!game.speedScreen || fade.state !== "visible")
            return;
        game.speed = n;
        fadeStart(QUICK, 0);
        panel.style.display = "block";
        setSpeed(n);
        if (!game.paused && n !== 0)
            startWait();
    }

    function screenHidden() {
        if (game.speedScreen) {
            game.speedScreen = false;
            showSpeedScreen(false);
            block.style.display = "block";
            showPart(0);
            if (page.header)
                page.header.box.style.display = "none";
        } else {
            showPart(-1);
        }
        placeFade(blockRect.x, blockRect.y, blockRect.w, blockRect.h);
    }

    function screenShown() {
        if (!game.paused && game.speed !== 0)
            startWait();
    }

    function play() {
        setPaused(false);
        if (waitTimer) {
            waitTimer = cancel(waitTimer);
            fadeStart(QUICK, 0);
        } else if (fadeMoving()) {
            fadeFinish();
        } else if (game.speed !== 0) {
            startWait();
        }
    }

    function pause() {
        if (game.paused) {
            play();
            return;
        }
        waitTimer = cancel(waitTimer);
        fadeReset();
        setPaused(true);
    }

    function stop() {
        fadeReset();
        game.current = 0;
        panel.style.display = "none";
        block.style.display = "none";
        waitTimer = cancel(waitTimer);
        game.speedScreen = true;
        if (page.header)
            page.header.box.style.display = "";
        showSpeedScreen(true);
        placeFade(0, 0, W, H);
        fadeRows(1);
        showPart(0);
    }

    function panelSpeed(n) {
        setSpeed(n);
        game.speed = n;
        if (waitTimer) {
            waitTimer = cancel(waitTimer);
            if (n > 0 && !game.paused)
                startWait();
        } else if (fadeMoving()) {
            return;
        } else if (!game.paused && game.speed !== 0) {
            startWait();
        }
    }

    function boardClick(ev) {
        if (game.speedScreen)
            return;
        var p = ev ? ev.target : null;
        for (; p; p = p.parentNode)
            if (p === panel)
                return;
        if (fadeMoving())
            fadeFinish();
        else if (game.speed === 0 && !game.paused)
            startCover();
    }

    // ---- building --------------------------------------------------------

    function button(className, parent, label, handler) {
        var el = rt.make("div", className);
        el.setAttribute("role", "button");
        el.setAttribute("tabindex", "0");
        el.setAttribute("aria-label", label);
        rt.onActivate(el, function (ev) {
            if (ev && ev.stopPropagation)
                ev.stopPropagation();
            handler();
        });
        parent.appendChild(el);
        return el;
    }

    function buildSpeedScreen() {
        var b = Math.floor(W / 13), y = trunc((H - b) * 0.5);
        for (var k = 0; k <= 5; ++k) {
            var el = button("zt-reading-speed", area, "Rychlost " + k, (function (n) {
                return function () { chooseSpeed(n); };
            })(k));
            el.appendChild(document.createTextNode(String(k)));
            rect(el, (2 * k + 1) * b, y, b, b);
            el.style.fontFamily = game.cfg.headerFont;
            el.style.fontSize = Math.floor(b * 0.8) + "px";
            el.style.lineHeight = b + "px";
            speedButtons.push(el);
        }
        headerText = rt.make("div", "zt-reading-header");
        headerText.appendChild(document.createTextNode(game.cfg.header));
        headerText.style.fontFamily = game.cfg.headerFont;
        headerText.style.fontSize = "60px";
        headerText.style.left = "0px";
        headerText.style.width = W + "px";
        headerText.style.top = Math.floor(0.2 * H) + "px";
        area.appendChild(headerText);

        var top = Math.floor(0.5 * H + b), size = Math.max(1, Math.floor((0.9 * H - top) * 0.5));
        var r = Math.floor(0.8 * W) / Math.max(1, measureWord(LEGEND1, size, game.cfg.headerFont));
        if (r < 1)
            size = Math.max(1, Math.floor(r * size));
        legend = rt.make("div", "zt-reading-legend");
        legend.style.left = Math.floor(0.1 * W) + "px";
        legend.style.top = top + "px";
        legend.style.width = Math.floor(0.9 * W) + "px";
        legend.style.fontFamily = game.cfg.headerFont;
        legend.style.fontSize = size + "px";
        var l0 = rt.make("div"), l1 = rt.make("div");
        l0.appendChild(document.createTextNode(LEGEND0));
        l1.appendChild(document.createTextNode(LEGEND1));
        legend.appendChild(l0);
        legend.appendChild(l1);
        area.appendChild(legend);
        game.legend = { top: top, size: size };
    }

    function buildPanel() {
        var a = Math.max(1, Math.floor(0.1 * H));
        panel = rt.make("div", "zt-reading-panel");
        rect(panel, 0, Math.floor(0.9 * H), 9 * a, a);
        panel.style.display = "none";
        area.appendChild(panel);
        panelButtons.play = button("zt-reading-button zt-reading-play", panel, "Přehrát", play);
        panelButtons.pause = button("zt-reading-button zt-reading-pause", panel, "Pozastavit", pause);
        panelButtons.stop = button("zt-reading-button zt-reading-stop", panel, "Zastavit", stop);
        var names = ["play", "pause", "stop"];
        for (var i = 0; i < 3; ++i) {
            var el = panelButtons[names[i]];
            rect(el, i * a, 0, a, a);
            el.appendChild(rt.make("span", "zt-reading-icon"));
            el.appendChild(rt.make("span", "zt-reading-icon"));
        }
        for (var k = 0; k <= 5; ++k) {
            var d = button("zt-reading-button zt-reading-digit", panel, "Rychlost " + k, (function (n) {
                return function () { panelSpeed(n); };
            })(k));
            d.appendChild(document.createTextNode(String(k)));
            rect(d, (3 + k) * a, 0, a, a);
            d.style.fontFamily = game.cfg.headerFont;
            d.style.fontSize = Math.floor(a * 0.7) + "px";
            d.style.lineHeight = a + "px";
            panelButtons[k] = d;
        }
        var s = Math.floor(a * 0.5), o = Math.floor((a - s) / 2);
        var icons = panel.querySelectorAll(".zt-reading-icon");
        // Play: a triangle; pause: two bars; stop: a square.
        icons[0].style.cssText = "left:" + o + "px;top:" + o + "px;width:0;height:0;border-style:solid;"
            + "border-width:" + (s / 2) + "px 0 " + (s / 2) + "px " + s + "px;"
            + "border-color:transparent transparent transparent currentColor;";
        icons[1].style.display = "none";
        icons[2].style.cssText = "left:" + o + "px;top:" + o + "px;width:" + Math.floor(s / 3) + "px;height:" + s + "px;";
        icons[3].style.cssText = "left:" + (o + s - Math.floor(s / 3)) + "px;top:" + o + "px;width:"
            + Math.floor(s / 3) + "px;height:" + s + "px;";
        icons[4].style.cssText = "left:" + o + "px;top:" + o + "px;width:" + s + "px;height:" + s + "px;";
        icons[5].style.display = "none";
    }

    function build(root, theArea, width, height, thePage) {
        page = thePage;
        area = theArea;
        W = width;
        H = height;
        game.cfg = readConfig(root);
        game.parts = game.cfg.parts.slice(0);
        game.speedScreen = true;
        game.speed = 0;
        game.paused = false;
        game.current = 0;
        speedButtons = [];
        panelButtons = {};
        fade.alphaSetting = fade.alpha = game.cfg.alpha;
        area.className += " zt-reading";
        board = area;
        board.addEventListener("click", boardClick, false);

        block = rt.make("div", "zt-reading-text");
        block.style.display = "none";
        area.appendChild(block);
        buildSpeedScreen();
        cover = rt.make("div", "zt-reading-cover");
        for (var i = 0; i < 3; ++i)
            cover.appendChild(rt.make("div"));
        area.appendChild(cover);
        buildPanel();
        layoutText();
        placeFade(0, 0, W, H);
        fadeRows(1);
        showPart(0);
    }

    // The game as a test reads it: the screen, the text shown with its lines
    // of words and pictures, the cover, and the places of the controls in
    // the view.
    function place(el) {
        var r = el.getBoundingClientRect();
        return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
    }

    function describe() {
        var out = {
            speedScreen: game.speedScreen, speed: game.speed, paused: game.paused, current: game.current,
            parts: game.parts.slice(0), fontSize: fontSize, lineHeight: lineHeight,
            block: { x: blockRect.x, y: blockRect.y, width: blockRect.w, height: blockRect.h },
            cover: { state: fade.state, alpha: fade.alpha, alphaSetting: fade.alphaSetting, rows: fade.rows,
                     rowsDone: fade.rowsDone, pos: fade.pos, step: fade.step,
                     x: fade.x, y: fade.y, width: fade.w, height: fade.h },
            waiting: !!waitTimer, legend: game.legend, speedButtons: [], panel: null, panelButtons: {},
            lines: []
        };
        if (!area)
            return JSON.stringify(out);
        for (var k = 0; k < speedButtons.length; ++k)
            out.speedButtons.push(place(speedButtons[k]));
        out.panel = place(panel);
        out.panel.shown = panel.style.display !== "none";
        for (var name in panelButtons)
            if (panelButtons.hasOwnProperty(name)) {
                out.panelButtons[name] = place(panelButtons[name]);
                out.panelButtons[name].on = / zt-reading-on/.test(panelButtons[name].className);
            }
        out.textShown = block.style.display !== "none";
        for (var i = 0; i < block.childNodes.length; ++i) {
            var row = block.childNodes[i], line = { text: "", pictures: [] };
            for (var n = row.firstChild; n; n = n.nextSibling) {
                if (n.nodeType === 3) {
                    line.text += n.nodeValue;
                } else if (n.nodeName === "IMG") {
                    var pic = place(n);
                    pic.name = n.getAttribute("data-name");
                    pic.src = n.getAttribute("src");
                    pic.loaded = n.getAttribute("data-loaded") === "1";
                    pic.shown = n.style.display !== "none";
                    line.pictures.push(pic);
                }
            }
            out.lines.push(line);
        }
        return JSON.stringify(out);
    }
    game.describe = describe;

    window.ZtReading = game;
    window.ZtGame.register(4, { start: build, withoutConfig: true });
})();
