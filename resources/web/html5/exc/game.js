/*
 * The program's game page (ES5, for the program's web engine). The page item
 * that plays a game in a web view gives the page its bridge "objectZT": the
 * game number (getStringVariable) and the item's size (getWidth, getHeight).
 * The page fetches "game" + number + "_config.xml" from its exercise folder,
 * lays a stage of the item's size out with the configuration's header block
 * (the heading and the task line, each with its sound button) and hands the
 * area below it to the game of that number (registered by its own script
 * with ZtGame.register). It reads nothing but its exercise folder and its own
 * resources, both through the program's local server.
 *
 * Every text of a file reaches the page through text nodes only.
 */
(function () {
    "use strict";

    var rt = window.ZtPlayer;
    var MAX_TEXT = 20000;
    var MIN_W = 64, MIN_H = 48, MAX_SIDE = 4096;

    var games = {};

    var page = {
        state: "loading",
        number: "",
        width: 0,
        height: 0,
        stage: null,
        header: null,
        area: null,
        game: null,
        // The source of chance of the games (tests put their own in).
        random: Math.random
    };

    function register(number, game) {
        games[String(number)] = game;
    }
    page.register = register;

    function bridgeValue(name) {
        var bridge = window.objectZT;
        if (!bridge || typeof bridge[name] !== "function")
            return null;
        try {
            return bridge[name]();
        } catch (e) {
            return null;
        }
    }

    function side(value, fallback, lo) {
        var n = rt.intOf(value === null ? null : String(value), 0, 0, 1e9);
        if (n <= 0)
            n = fallback;
        return rt.clamp(n, lo, MAX_SIDE);
    }

    // The address of a file the configuration names, only inside the page's
    // document on the local server; null otherwise.
    function localUrl(path) {
        var url = rt.mediaUrl(path);
        return url && url.indexOf(rt.origin + "/") === 0 ? url : null;
    }
    page.localUrl = localUrl;

    function message(text, state) {
        page.state = state;
        page.stage = rt.showMessage(text, page.width, page.height);
    }

    // ---- header block ----------------------------------------------------

    // The last child of the name (a later line wins over an earlier one).
    function lastChild(parent, name) {
        var found = null;
        for (var n = parent ? parent.firstChild : null; n; n = n.nextSibling)
            if (n.nodeType === 1 && n.nodeName === name)
                found = n;
        return found;
    }

    function headerLine(src, defaultSize, kind) {
        var size = rt.intOf(rt.attr(src, "font-size"), 0, -1e9, 1e9);
        size = size > 0 ? Math.min(size, 400) : defaultSize;
        var w = rt.intOf(rt.attr(src, "sound-width"), 0, 0, 9999);
        var h = rt.intOf(rt.attr(src, "sound-height"), 0, 0, 9999);
        var text = src ? String(src.textContent || "") : "";
        if (text.length > MAX_TEXT)
            text = text.substring(0, MAX_TEXT);
        return {
            kind: kind,
            text: text,
            family: rt.familyOf(rt.attr(src, "font")),
            size: size,
            colour: rt.cssColour(rt.attr(src, "color")) || "#000000",
            sound: String(rt.attr(src, "sound") || ""),
            icon: String(rt.attr(src, "sound-icon") || ""),
            iconWidth: Math.min(w > 0 ? w : size, page.width),
            iconHeight: Math.min(h > 0 ? h : size, page.height)
        };
    }

    function buildLine(box, line, label) {
        if (!line.text && !line.sound)
            return null;
        var row = rt.make("div", "zt-game-line zt-game-" + line.kind);
        if (line.sound) {
            var cell = rt.make("div", "zt-game-cell");
            var button = rt.make("div", "zt-game-sound");
            button.setAttribute("tabindex", "0");
            button.setAttribute("role", "button");
            button.setAttribute("aria-label", label);
            button.setAttribute("title", label);
            button.style.width = line.iconWidth + "px";
            button.style.height = line.iconHeight + "px";
            button.style.backgroundSize = Math.floor(line.iconWidth * 0.9) + "px "
                                          + Math.floor(line.iconHeight * 0.9) + "px";
            var icon = line.icon ? localUrl(line.icon) : null;
            if (icon)
                button.style.backgroundImage = 'url("' + icon.replace(/["\\]/g, "\\$&") + '")';
            rt.onActivate(button, function () {
                if (localUrl(line.sound))
                    rt.playSound(line.sound);
            });
            cell.appendChild(button);
            row.appendChild(cell);
        }
        var text = rt.make("div", "zt-game-cell zt-game-text");
        text.style.fontFamily = line.family;
        text.style.fontSize = line.size + "px";
        text.style.color = line.colour;
        text.textContent = line.text;
        row.appendChild(text);
        box.appendChild(row);
        return row;
    }

    // The header block of the configuration's root, when it has one; the
    // height it takes with its space below.
    function buildHeader(root, stage) {
        var block = lastChild(root, "header-widget");
        if (!block)
            return 0;
        var box = rt.make("div", "zt-game-header");
        box.style.width = page.width + "px";
        stage.appendChild(box);
        var heading = headerLine(lastChild(block, "header"), 64, "heading");
        var task = headerLine(lastChild(block, "todo"), 48, "task");
        var shown = buildLine(box, heading, "Přehrát nadpis");
        shown = buildLine(box, task, "Přehrát úkol") || shown;
        // A block without a text or sound takes only its space below.
        if (!shown)
            box.style.padding = "0px";
        page.header = { box: box, heading: heading, task: task };
        var margin = rt.intOf(rt.attr(block, "margin-bottom"), 0, 0, 9999);
        return Math.min(box.offsetHeight + margin, page.height);
    }

    // ---- start -----------------------------------------------------------

    function play(root) {
        var game = games[page.number];
        var stage = rt.makeStage(page.width, page.height);
        page.stage = stage;
        var top = buildHeader(root, stage);
        var area = rt.make("div", "zt-game-area");
        area.style.left = "0px";
        area.style.top = top + "px";
        area.style.width = page.width + "px";
        area.style.height = (page.height - top) + "px";
        stage.appendChild(area);
        page.area = area;
        page.game = game;
        page.state = "playing";
        game.start(root, area, page.width, page.height - top, page);
    }

    // A configuration that cannot be read: the message alone, or, for a game
    // that can run without one, the game with nothing read and the message
    // above it.
    function failed() {
        var game = games[page.number];
        if (game && game.withoutConfig) {
            try {
                play(null);
                var msg = rt.make("div", "zt-message zt-game-failed");
                msg.appendChild(document.createTextNode("Konfiguraci se nepodařilo načíst."));
                page.stage.appendChild(msg);
                page.state = "failed";
                return;
            } catch (e) {
            }
        }
        message("Konfiguraci se nepodařilo načíst.", "failed");
    }

    // again: the file is read anew (a game that starts again after its end);
    // a query of its own keeps the view from answering with the copy it kept
    // of the first reading, which it may take for current for hours.
    var readings = 0;
    function start(again) {
        rt.setBase(window.location.href);
        var number = bridgeValue("getStringVariable");
        page.number = number === null ? "" : String(number);
        page.width = side(bridgeValue("getWidth"), window.innerWidth || 1024, MIN_W);
        page.height = side(bridgeValue("getHeight"), window.innerHeight || 768, MIN_H);
        if (!/^[0-9]{1,3}$/.test(page.number) || !games.hasOwnProperty(page.number)) {
            message("Hra zatím není k dispozici.", "unavailable");
            return;
        }
        var name = "game" + page.number + "_config.xml";
        if (again === true)
            name += "?reading=" + (++readings);
        rt.loadText(name, function (text) {
            var doc = text === null ? null : rt.parseXml(text);
            var root = doc ? doc.documentElement : null;
            if (!root || root.nodeName !== "game") {
                failed();
                return;
            }
            try {
                play(root);
            } catch (e) {
                message("Konfiguraci se nepodařilo načíst.", "failed");
            }
        });
    }
    page.start = start;

    window.ZtGame = page;
    document.addEventListener("DOMContentLoaded", start, false);
})();
