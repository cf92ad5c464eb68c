/*
 * Card pairs: the cards lie face down in the grid of the play area, one pupil
 * or two taking turns ("Hra pro 1", "Hra pro 2") turn two cards at a time. Two
 * cards of one pair are a find: they stay open, dimmed, the player scores and
 * plays on. Two other cards turn back after the file's delay, and with two
 * players the turn passes. In inverse mode the cards start face up and a
 * chosen card is covered. "Ukázat" shows every card, "Skrýt" hides them again;
 * when every pair is found the final message shows the scores. The arrow keys
 * move between the cards, Enter or Space turns one. Reads tmpl7_sample.xml as
 * the configurator writes it (colours as the Qt colour names and "#" forms);
 * animations (".swf") are never loaded.
 */
(function () {
    "use strict";

    var MAX_PAIRS = 200, MAX_SIDE = 12, MAX_OPTIONS = 32;
    var REF_SIZE = 320;

    var game = {
        cards: [],
        cols: 2,
        rows: 2,
        players: 1,
        onTurn: 0,
        scores: [0, 0],
        open: [],
        found: 0,
        pairs: 0,
        busy: false,
        showing: false,
        done: false,
        inverse: false,
        delay: 1
    };

    var rt, stage, area, pairsSrc, options = [], current = null, fixedImage = "";
    var backPicture = "", backColour = "#ffffff", markAlpha = 0.5, space = 5;
    var refW = REF_SIZE, refH = REF_SIZE, boxes = [], showButton, showLabel, hideLabel;
    var finalText, counterLabel = "Nalezeno:", turnTimer = 0, focusIndex = 0;

    function trim(s) {
        return s === null || s === undefined ? "" : String(s).replace(/^\s+|\s+$/g, "");
    }

    // The grid of an option: vcount columns, hcount rows.
    function optionOf(src) {
        var cols = rt.intOf(rt.attr(src, "vcount"), 0, 0, MAX_SIDE);
        var rows = rt.intOf(rt.attr(src, "hcount"), 0, 0, MAX_SIDE);
        if (cols < 1 || rows < 1 || cols * rows < 2)
            return null;
        return { cols: cols, rows: rows, label: cols + " x " + rows };
    }

    // A card of the file: only what the player can show, never an animation.
    function cardOf(src, pair, side) {
        return {
            pair: pair,
            side: side,
            text: rt.textOf(src),
            img: trim(rt.attr(src, "img")),
            snd: trim(rt.attr(src, "snd")),
            font: rt.attr(src, "font"),
            size: rt.intOf(rt.attr(src, "size"), 24, 4, 400),
            color: rt.cssColour(rt.attr(src, "color")) || "#000000",
            background: rt.cssColour(rt.attr(src, "background"))
        };
    }

    function readPairs() {
        var out = [], list = rt.children(pairsSrc, "pair", MAX_PAIRS), i;
        for (i = 0; i < list.length; ++i) {
            var items = rt.children(list[i], "item", 2);
            if (items.length === 2)
                out.push([cardOf(items[0], out.length, 0), cardOf(items[1], out.length, 1)]);
        }
        return out;
    }

    // The cells of the fixed card: the middle cell of an odd square grid, the
    // four middle cells of an even one; none without a centre picture.
    function fixedCells(cols, rows) {
        if (!fixedImage || cols !== rows || cols < 3)
            return [];
        var m = Math.floor(cols / 2);
        if (cols % 2)
            return [m * cols + m];
        return [(m - 1) * cols + m - 1, (m - 1) * cols + m, m * cols + m - 1, m * cols + m];
    }

    // ---- a card on the stage -------------------------------------------

    function faceUp(card) {
        if (game.showing)
            return true;
        var chosen = card.found || game.open.indexOf(card) >= 0;
        return game.inverse ? !chosen : chosen;
    }

    function dressFace(card) {
        var el = card.el, d = card.data;
        var empty = !d.text && !rt.mediaUrl(d.img);
        el.style.backgroundColor = empty ? backColour : (d.background || "#ffffff");
        if (rt.mediaUrl(d.img))
            rt.setPicture(card.picture, d.img);
        card.picture.style.display = "";
        card.label.style.display = d.text ? "" : "none";
    }

    function dressBack(card) {
        var el = card.el;
        el.style.backgroundColor = backColour;
        card.picture.style.display = "none";
        card.label.style.display = "none";
    }

    function paint(card) {
        var up = faceUp(card);
        if (up)
            dressFace(card);
        else
            dressBack(card);
        card.el.className = "zt-card" + (up ? " zt-face" : " zt-back") + (card.found ? " zt-found" : "");
        if (!up && rt.mediaUrl(backPicture))
            rt.setPicture(card.el, backPicture);
        else
            card.el.style.backgroundImage = "none";
        card.el.style.opacity = card.found ? String(markAlpha) : "";
        card.el.setAttribute("data-state", card.found ? "found" : (game.open.indexOf(card) >= 0 ? "open" : "closed"));
        card.el.setAttribute("aria-label", up ? (card.data.text || (card.data.img ? "Obrázek" : "Karta"))
                                              : "Karta " + (card.index + 1));
    }

    function paintAll() {
        for (var i = 0; i < game.cards.length; ++i)
            paint(game.cards[i]);
    }

    // A card that holds only words: the configurator leaves its font at the
    // program's small default size unless the teacher changes it, which on a
    // card of a few hundred pixels is unreadable. Such a card's text is at
    // least a sixth of the card high, as far as its longest word (about 0.6
    // of the size per character) fits across the card.
    function wordCardSize(text, rect) {
        var words = String(text || "").split(/[\s#]+/), longest = 1;
        for (var i = 0; i < words.length; ++i)
            longest = Math.max(longest, words[i].length);
        var across = Math.floor(rect.width * 0.9 / (0.6 * longest));
        return Math.max(4, Math.min(Math.round(rect.height / 6), across));
    }

    function makeCard(data, rect, scale, index) {
        var el = rt.make("div", "zt-card");
        el.style.left = rect.left + "px";
        el.style.top = rect.top + "px";
        el.style.width = rect.width + "px";
        el.style.height = rect.height + "px";
        el.setAttribute("role", "button");
        el.setAttribute("tabindex", "-1");
        el.setAttribute("data-pair", String(data.pair));
        el.setAttribute("data-card", String(data.side));
        el.setAttribute("data-cell", String(rect.col + rect.row * game.cols));
        var picture = rt.make("div", "zt-card-picture");
        var label = rt.make("div", "zt-card-text");
        label.style.fontFamily = rt.familyOf(data.font);
        var size = Math.max(4, Math.round(data.size * scale));
        var pictured = !!rt.mediaUrl(data.img);
        if (!pictured)
            size = Math.max(size, wordCardSize(data.text, rect));
        label.style.fontSize = size + "px";
        label.style.color = data.color;
        rt.renderText(label, data.text);
        if (pictured)
            label.className = "zt-card-text zt-card-band";
        el.appendChild(picture);
        el.appendChild(label);
        var card = { el: el, picture: picture, label: label, data: data, found: false, index: index };
        el.addEventListener("click", function (ev) {
            ev.preventDefault();
            focusCard(card.index);
            choose(card);
        }, false);
        el.addEventListener("keydown", function (ev) {
            onKey(card, ev);
        }, false);
        return card;
    }

    function focusCard(index) {
        if (!game.cards.length)
            return;
        focusIndex = rt.clamp(index, 0, game.cards.length - 1);
        for (var i = 0; i < game.cards.length; ++i)
            game.cards[i].el.setAttribute("tabindex", i === focusIndex ? "0" : "-1");
    }

    // The arrow keys move to the nearest card in their direction.
    function onKey(card, ev) {
        var k = ev.keyCode;
        if (k === 13 || k === 32) {
            ev.preventDefault();
            choose(card);
            return;
        }
        var d = { 37: [-1, 0], 38: [0, -1], 39: [1, 0], 40: [0, 1] }[k];
        if (!d)
            return;
        ev.preventDefault();
        var col = card.col + d[0], row = card.row + d[1];
        while (col >= 0 && row >= 0 && col < game.cols && row < game.rows) {
            for (var i = 0; i < game.cards.length; ++i) {
                var c = game.cards[i];
                if (c.col === col && c.row === row) {
                    focusCard(i);
                    c.el.focus();
                    return;
                }
            }
            col += d[0];
            row += d[1];
        }
    }

    // ---- play ----------------------------------------------------------

    function choose(card) {
        if (game.done || game.busy || game.showing || card.found || game.open.indexOf(card) >= 0)
            return;
        game.open.push(card);
        paint(card);
        if (card.data.snd)
            rt.playSound(card.data.snd);
        if (game.open.length < 2)
            return;
        var a = game.open[0], b = game.open[1];
        if (a.data.pair === b.data.pair) {
            a.found = b.found = true;
            game.open = [];
            game.found += 1;
            game.scores[game.onTurn] += 1;
            paint(a);
            paint(b);
            showScores();
            if (game.found >= game.pairs)
                finish();
            return;
        }
        game.busy = true;
        stage.setAttribute("data-busy", "true");
        turnTimer = window.setTimeout(turnBack, game.delay * 1000);
    }

    function turnBack() {
        turnTimer = 0;
        var was = game.open;
        game.open = [];
        game.busy = false;
        stage.removeAttribute("data-busy");
        for (var i = 0; i < was.length; ++i)
            paint(was[i]);
        if (game.players === 2)
            game.onTurn = 1 - game.onTurn;
        showScores();
    }

    function finish() {
        game.done = true;
        var lines = [finalText];
        for (var i = 0; i < game.players; ++i)
            lines.push(boxes[i].name + ": " + game.scores[i]);
        rt.showFinal(lines.join("#"));
    }

    function showScores() {
        for (var i = 0; i < boxes.length; ++i) {
            var b = boxes[i];
            b.el.style.display = i < game.players ? "" : "none";
            b.score.textContent = String(game.scores[i]);
            b.el.className = "zt-player" + (i === game.onTurn && !game.done ? " zt-on-turn" : "");
        }
        rt.setCounter([[counterLabel, game.found + " / " + game.pairs]]);
    }

    function setShowing(on) {
        game.showing = !!on;
        if (showButton) {
            rt.renderText(showButton, on ? hideLabel : showLabel);
            showButton.setAttribute("aria-label", on ? hideLabel : showLabel);
            showButton.setAttribute("title", on ? hideLabel : showLabel);
        }
        paintAll();
    }

    // ---- the grid --------------------------------------------------------

    function clearGrid() {
        if (turnTimer)
            window.clearTimeout(turnTimer);
        turnTimer = 0;
        for (var i = 0; i < game.cards.length; ++i)
            area.removeChild(game.cards[i].el);
        if (game.fixedEl) {
            area.removeChild(game.fixedEl);
            game.fixedEl = null;
        }
        game.cards = [];
        game.open = [];
    }

    function cellRect(index, w, h) {
        var col = index % game.cols, row = Math.floor(index / game.cols);
        return { left: Math.round(col * (w + space)), top: Math.round(row * (h + space)),
                 width: Math.round(w), height: Math.round(h), col: col, row: row };
    }

    function layOut() {
        clearGrid();
        var g = current || { cols: 2, rows: 2 };
        game.cols = g.cols;
        game.rows = g.rows;
        var W = parseInt(area.style.width, 10), H = parseInt(area.style.height, 10);
        var w = Math.max(1, (W - (g.cols - 1) * space) / g.cols);
        var h = Math.max(1, (H - (g.rows - 1) * space) / g.rows);
        var scale = Math.min(w / refW, h / refH);
        var fixed = fixedCells(g.cols, g.rows), cells = [], i;
        for (i = 0; i < g.cols * g.rows; ++i)
            if (fixed.indexOf(i) < 0)
                cells.push(i);
        var all = readPairs();
        var chosen = rt.shuffle(all).slice(0, Math.floor(cells.length / 2));
        var deck = [];
        for (i = 0; i < chosen.length; ++i)
            deck.push(chosen[i][0], chosen[i][1]);
        rt.shuffle(deck);
        game.pairs = chosen.length;
        for (i = 0; i < deck.length; ++i) {
            var r = cellRect(cells[i], w, h);
            var card = makeCard(deck[i], r, scale, i);
            card.col = r.col;
            card.row = r.row;
            game.cards.push(card);
            area.appendChild(card.el);
        }
        if (fixed.length) {
            var a = cellRect(fixed[0], w, h), z = cellRect(fixed[fixed.length - 1], w, h);
            var f = rt.make("div", "zt-fixed");
            f.style.left = a.left + "px";
            f.style.top = a.top + "px";
            f.style.width = (z.left + z.width - a.left) + "px";
            f.style.height = (z.top + z.height - a.top) + "px";
            rt.setPicture(f, fixedImage);
            area.appendChild(f);
            game.fixedEl = f;
        }
        focusCard(0);
    }

    function newGame(players) {
        if (players)
            game.players = players;
        layOut();
        game.onTurn = 0;
        game.scores = [0, 0];
        game.found = 0;
        game.busy = game.done = false;
        stage.removeAttribute("data-busy");
        rt.hideFinal();
        setShowing(false);
        showScores();
    }

    // ---- the file ----------------------------------------------------------

    function buildPlayerBox(src, index, fallbackColour) {
        var el = rt.make("div", "zt-player");
        rt.place(el, src, { left: 800, top: 160 + 120 * index, width: 200, height: 50, size: 30, color: "#000000" });
        el.style.backgroundColor = rt.cssColour(rt.attr(src, "background")) || fallbackColour;
        if (trim(rt.attr(src, "img")))
            rt.setPicture(el, rt.attr(src, "img"));
        var name = rt.textOf(rt.child(src, "player_name")) || (index + 1) + ". hráč";
        var label = rt.make("span", "zt-player-name");
        label.appendChild(document.createTextNode(name));
        var score = rt.make("span", "zt-player-score");
        el.appendChild(label);
        el.appendChild(score);
        stage.appendChild(el);
        return { el: el, name: name, score: score };
    }

    function buildOptions(playArea) {
        var list = rt.children(playArea, "option", MAX_OPTIONS), i;
        options = [];
        current = null;
        for (i = 0; i < list.length; ++i) {
            var o = optionOf(list[i]);
            if (!o)
                continue;
            options.push(o);
            if (!current && rt.attr(list[i], "def") === "true")
                current = o;
        }
        if (!current)
            current = options.length ? options[0] : { cols: 2, rows: 2, label: "2 x 2" };
    }

    // The grid sizes in the settings panel; a choice starts a new game.
    function buildGridChoice() {
        var panel = rt.settingsPanel;
        if (!panel || options.length < 2)
            return;
        var title = rt.make("div", "zt-settings-title zt-grid-title");
        title.appendChild(document.createTextNode("Velikost hry"));
        panel.insertBefore(title, rt.settingsClose || null);
        var row = rt.make("div", "zt-grid-choice");
        for (var i = 0; i < options.length; ++i) {
            (function (o) {
                var el = rt.make("div", "zt-control zt-grid-size");
                el.setAttribute("tabindex", "0");
                el.setAttribute("role", "button");
                el.setAttribute("aria-label", o.label);
                el.appendChild(document.createTextNode(o.label));
                o.el = el;
                rt.onActivate(el, function () {
                    current = o;
                    markGrid();
                    rt.closePanel(panel);
                    newGame(0);
                });
                row.appendChild(el);
            })(options[i]);
        }
        panel.insertBefore(row, rt.settingsClose || null);
        markGrid();
    }

    function markGrid() {
        for (var i = 0; i < options.length; ++i)
            if (options[i].el)
                options[i].el.className = "zt-control zt-grid-size" + (options[i] === current ? " zt-current" : "");
    }

    function button(ws, name, fallback, top, handler) {
        var src = rt.child(ws, name);
        var text = rt.textOf(src) || fallback;
        var el = rt.control(src, stage, text, handler,
                            { left: 825, top: top, width: 200, height: 50, size: 24, color: "#000000" });
        if (!rt.textOf(src))
            rt.renderText(el, fallback);
        if (!src)
            rt.setPicture(el, "btn_blb.png");
        return el;
    }

    var player = {
        config: "tmpl7_sample.xml",
        restart: function () {
            newGame(0);
        },
        build: function (ws, runtime, theStage) {
            rt = runtime;
            stage = theStage;
            game.inverse = trim(rt.attr(ws, "mode")).toLowerCase().indexOf("inverse") >= 0;
            var pa = rt.child(ws, "play_area");
            area = rt.make("div", "zt-play-area");
            rt.place(area, pa, { left: 10, top: 100, width: 700, height: 600 });
            game.delay = rt.intOf(rt.attr(pa, "delay"), 1, 1, 5);
            space = rt.intOf(rt.attr(pa, "space"), 5, 0, 100);
            markAlpha = rt.intOf(rt.attr(pa, "mark_alpha"), 50, 0, 100) / 100;
            fixedImage = trim(rt.attr(pa, "fixed_image"));
            if (/\.swf$/i.test(fixedImage))
                fixedImage = "";
            buildOptions(pa);
            stage.appendChild(area);

            pairsSrc = rt.child(ws, "pairs");
            backPicture = trim(rt.attr(pairsSrc, "background"));
            backColour = rt.cssColour(rt.attr(pairsSrc, "color")) || "#ffffff";
            refW = rt.intOf(rt.attr(pairsSrc, "item_width"), REF_SIZE, 16, 4096);
            refH = rt.intOf(rt.attr(pairsSrc, "item_height"), REF_SIZE, 16, 4096);

            boxes = [buildPlayerBox(rt.child(ws, "player1_box"), 0, "#f1d509"),
                     buildPlayerBox(rt.child(ws, "player2_box"), 1, "#00ff00")];
            finalText = rt.textOf(rt.child(ws, "final_message")) || "Konec hry";

            button(ws, "game1_but", "Hra pro 1", 400, function () {
                newGame(1);
            });
            button(ws, "game2_but", "Hra pro 2", 470, function () {
                newGame(2);
            });
            var sb = rt.child(ws, "show_but");
            showLabel = rt.textOf(sb) || "Ukázat";
            hideLabel = trim(rt.attr(sb, "hide_label")) || "Skrýt";
            if (!sb || String(rt.attr(sb, "show") || "on").toLowerCase() !== "off")
                showButton = button(ws, "show_but", "Ukázat", 540, function () {
                    setShowing(!game.showing);
                });
            buildGridChoice();
            newGame(1);
        }
    };

    window.ZtPairs = game;
    window.ZtPlayer.start(player);
})();
