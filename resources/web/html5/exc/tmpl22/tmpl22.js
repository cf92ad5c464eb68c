/*
 * Path planning: a figure stands on a grid of cells among items. The pupil
 * builds a program of command cards (forward, backward, turn left, turn
 * right) in the command bar, dragging or clicking them from the palette,
 * and starts it. The figure walks the program one command at a time and
 * leaves its trail on every cell it leaves. An item is met when the figure
 * steps onto its cell (the start cell and turns meet nothing), and the items
 * met must be the path bar's, in its order. The walk stops at the first
 * difference and marks it: an item other than the path bar's next one (or
 * one after the path bar's last), a step off the grid, or the program's end
 * with items of the path bar still to meet. "Back to start" puts the figure
 * back and the program can be changed. An unlocked grid and path bar are the
 * pupil's to arrange too, from the palette of items; locked ones stay as the
 * file has them. Reads tmpl22_config.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_SIDE = 50, MAX_GRID_ITEMS = 2500, MAX_SLOTS = 100, MAX_PALETTE = 100, STEP_MS = 350, DRAG_PX = 5;
    var STAGE_W = 1024, STAGE_H = 768;
    var LABELS = { forward: "Dopředu", backward: "Dozadu", turn_left: "Otočit vlevo", turn_right: "Otočit vpravo" };
    var RIGHT = "Správně!", WRONG = "Špatně, zkus to znovu.";
    // The step of each direction; the angle counts counter-clockwise from up.
    var STEPS = { 0: [0, -1], 90: [-1, 0], 180: [0, 1], 270: [1, 0] };
    var CMD_W = 42, CMD_H = 90, ITEM_SIDE = 64, GAP = 6;

    var game = {
        state: "editing",
        cols: 5,
        rows: 4,
        start: { x: 0, y: 0, angle: 0 },
        figure: { x: 0, y: 0, angle: 0 },
        figureSrc: "",
        spin: 0,
        trail: "pp_trail.png",
        gridLocked: false,
        items: [],
        passed: {},
        step: 0,
        met: 0,
        wrong: null
    };

    var rt, stage, gridEl, figureEl, statusEl, playButton, backButton, cellSide = 0;
    var bars = {}, palettes = {}, timer = null, drag = null;

    function trim(s) {
        return String(s === null || s === undefined ? "" : s).replace(/^\s+|\s+$/g, "");
    }

    // The angle as one of the four directions: the nearest multiple of 90.
    function direction(angle) {
        var a = Math.round(angle / 90) * 90 % 360;
        return a < 0 ? a + 360 : a;
    }

    // ---- the file ----------------------------------------------------------

    // An item of the file: its own picture names it; the one shown is the
    // alternative when it is to be used.
    function itemOf(el, useAlt) {
        var src = trim(rt.attr(el, "src"));
        if (!src)
            return null;
        var alt = trim(rt.attr(el, "alt_src"));
        return { kind: "path", src: src, pic: useAlt && alt ? alt : src };
    }

    function commandOf(el) {
        var action = trim(rt.attr(el, "action"));
        if (!LABELS.hasOwnProperty(action))
            return null;
        return { kind: "command", action: action, src: trim(rt.attr(el, "src")), pic: trim(rt.attr(el, "src")) };
    }

    function listOf(parent, name, max, make) {
        var out = [], list = rt.children(parent, name, max);
        for (var i = 0; i < list.length; ++i) {
            var it = make(list[i]);
            if (it)
                out.push(it);
        }
        return out;
    }

    function bool(el, name) {
        return trim(rt.attr(el, name)).toLowerCase() === "true";
    }

    function barOf(el, kind, cards) {
        var slots = rt.intOf(rt.attr(el, "slots"), 0, 0, MAX_SLOTS);
        return {
            kind: kind,
            locked: bool(el, "locked"),
            slots: slots,
            // A bar of fixed slots keeps at least the cards the file gives it.
            capacity: slots > 0 ? Math.max(slots, cards.length) : MAX_SLOTS,
            cards: cards,
            el: null
        };
    }

    function readLevel(root, level) {
        var pl = rt.child(level, "player");
        var grid = rt.child(level, "grid");
        game.cols = rt.intOf(rt.attr(grid, "cols"), 5, 1, MAX_SIDE);
        game.rows = rt.intOf(rt.attr(grid, "rows"), 4, 1, MAX_SIDE);
        game.gridLocked = bool(grid, "locked");
        var x = rt.intOf(rt.attr(pl, "x"), 0, 0, game.cols - 1), y = rt.intOf(rt.attr(pl, "y"), 0, 0, game.rows - 1);
        game.start = { x: x, y: y, angle: direction(rt.intOf(rt.attr(pl, "angle"), 0, -36000, 36000)) };
        game.figureSrc = trim(rt.attr(pl, "src"));
        game.trail = trim(rt.attr(pl, "path")) || "pp_trail.png";

        // The grid's items: one to a cell, the first of a cell kept; the
        // grid shows an alternative picture wherever the file gives one.
        var taken = {}, list = rt.children(grid, "item", MAX_GRID_ITEMS);
        game.items = [];
        for (var i = 0; i < list.length; ++i) {
            var it = itemOf(list[i], true);
            var ix = rt.intOf(rt.attr(list[i], "x"), -1, -1, MAX_SIDE), iy = rt.intOf(rt.attr(list[i], "y"), -1, -1, MAX_SIDE);
            if (!it || ix < 0 || iy < 0 || ix >= game.cols || iy >= game.rows || taken[ix + "," + iy])
                continue;
            taken[ix + "," + iy] = true;
            it.x = ix;
            it.y = iy;
            game.items.push(it);
        }

        var cb = rt.child(level, "commandBar"), pb = rt.child(level, "pathBar");
        bars.command = barOf(cb, "command", listOf(cb, "command", MAX_SLOTS, commandOf));
        bars.path = barOf(pb, "path", listOf(pb, "item", MAX_SLOTS, function (el) {
            return itemOf(el, true);
        }));

        var its = rt.child(level, "items");
        var useAlt = bool(its, "use_alt");
        palettes.path = listOf(its, "item", MAX_PALETTE, function (el) {
            return itemOf(el, useAlt);
        });
        // The palette of commands stands in the level; older files have it
        // under the game.
        var cmds = rt.child(level, "commands") || rt.child(root, "commands");
        palettes.command = listOf(cmds, "command", MAX_PALETTE, commandOf);
    }

    // ---- pictures -------------------------------------------------------------

    // A card's picture; a command whose picture cannot be shown says its
    // action in words.
    function card(c, className) {
        var el = rt.make("div", "zt-pp-card " + (className || ""));
        el.setAttribute("data-kind", c.kind);
        el.setAttribute("data-src", c.src);
        if (c.kind === "command") {
            el.setAttribute("data-action", c.action);
            el.setAttribute("title", LABELS[c.action]);
            if (!rt.setPicture(el, c.pic))
                el.appendChild(document.createTextNode(LABELS[c.action]));
        } else {
            rt.setPicture(el, c.pic);
        }
        return el;
    }

    function clear(el) {
        while (el.firstChild)
            el.removeChild(el.firstChild);
    }

    // ---- painting ----------------------------------------------------------------

    function key(x, y) {
        return x + "," + y;
    }

    function itemAt(x, y) {
        for (var i = 0; i < game.items.length; ++i)
            if (game.items[i].x === x && game.items[i].y === y)
                return i;
        return -1;
    }

    function paintGrid() {
        clear(gridEl);
        for (var y = 0; y < game.rows; ++y) {
            for (var x = 0; x < game.cols; ++x) {
                var cell = rt.make("div", "zt-pp-cell");
                cell.style.left = x * cellSide + "px";
                cell.style.top = y * cellSide + "px";
                cell.style.width = cell.style.height = cellSide + "px";
                cell.setAttribute("data-x", String(x));
                cell.setAttribute("data-y", String(y));
                if (!game.gridLocked)
                    cell.setAttribute("data-drop", "grid");
                if (game.passed[key(x, y)]) {
                    cell.className += " zt-pp-passed";
                    var trail = rt.make("div", "zt-pp-trail");
                    rt.setPicture(trail, game.trail);
                    cell.appendChild(trail);
                }
                var w = game.wrong;
                if (w && w.kind === "item" && w.x === x && w.y === y)
                    cell.className += " zt-wrong";
                var i = itemAt(x, y);
                if (i >= 0) {
                    var c = card(game.items[i], "zt-pp-item");
                    c.setAttribute("data-from", "grid");
                    c.setAttribute("data-index", String(i));
                    cell.appendChild(c);
                }
                gridEl.appendChild(cell);
            }
        }
        var f = game.figure;
        figureEl.style.left = f.x * cellSide + "px";
        figureEl.style.top = f.y * cellSide + "px";
        figureEl.style.width = figureEl.style.height = cellSide + "px";
        // Turned by the turns it made, so that a right turn turns it clockwise.
        figureEl.style.webkitTransform = figureEl.style.transform = "rotate(" + (-game.spin) + "deg)";
        figureEl.setAttribute("data-x", String(f.x));
        figureEl.setAttribute("data-y", String(f.y));
        figureEl.setAttribute("data-angle", String(f.angle));
        figureEl.className = "zt-pp-figure" + (game.wrong && game.wrong.kind === "off" ? " zt-wrong" : "");
        gridEl.appendChild(figureEl);
    }

    // The slots a bar shows: its fixed ones, or its cards and one free slot
    // while it may grow.
    function slotCount(bar) {
        if (bar.slots > 0)
            return bar.capacity;
        return bar.locked ? bar.cards.length : Math.min(bar.cards.length + 1, MAX_SLOTS);
    }

    function paintBar(bar) {
        clear(bar.el);
        var w = bar.kind === "command" ? CMD_W : ITEM_SIDE, h = bar.kind === "command" ? CMD_H : ITEM_SIDE;
        var n = slotCount(bar), wrong = game.wrong;
        for (var i = 0; i < n; ++i) {
            var slot = rt.make("div", "zt-pp-slot");
            slot.style.left = (4 + i * (w + GAP)) + "px";
            slot.style.width = w + "px";
            slot.style.height = h + "px";
            slot.setAttribute("data-index", String(i));
            if (!bar.locked)
                slot.setAttribute("data-drop", bar.kind);
            if (i < bar.cards.length) {
                var c = card(bar.cards[i]);
                c.setAttribute("data-from", bar.kind + "bar");
                c.setAttribute("data-index", String(i));
                slot.appendChild(c);
            }
            if (bar.kind === "command" && game.state !== "editing" && i === game.step)
                slot.className += " zt-pp-current";
            if (bar.kind === "path" && i < game.met)
                slot.className += " zt-pp-met";
            if (wrong && (bar.kind === "command" ? wrong.command === i : wrong.slot === i))
                slot.className += " zt-wrong";
            bar.el.appendChild(slot);
        }
        bar.el.setAttribute("data-locked", bar.locked ? "true" : "false");
    }

    function paintPalette(kind) {
        var el = palettes[kind + "El"];
        if (!el)
            return;
        clear(el);
        var list = palettes[kind], w = kind === "command" ? CMD_W : ITEM_SIDE, h = kind === "command" ? CMD_H : ITEM_SIDE;
        var perRow = Math.max(1, Math.floor((parseInt(el.style.width, 10) - 8) / (w + GAP)));
        for (var i = 0; i < list.length; ++i) {
            var c = card(list[i], "zt-pp-offer");
            c.style.left = (4 + (i % perRow) * (w + GAP)) + "px";
            c.style.top = (4 + Math.floor(i / perRow) * (h + GAP)) + "px";
            c.style.width = w + "px";
            c.style.height = h + "px";
            c.setAttribute("data-from", kind + "palette");
            c.setAttribute("data-index", String(i));
            c.setAttribute("tabindex", "0");
            c.setAttribute("role", "button");
            c.setAttribute("aria-label", kind === "command" ? LABELS[list[i].action] : "Položka " + (i + 1));
            el.appendChild(c);
        }
        el.setAttribute("data-drop", kind + "palette");
    }

    function paint() {
        paintGrid();
        paintBar(bars.command);
        paintBar(bars.path);
        statusEl.setAttribute("data-state", game.state);
        clear(statusEl);
        if (game.state === "right" || game.state === "wrong")
            statusEl.appendChild(document.createTextNode(game.state === "right" ? RIGHT : WRONG));
        playButton.setAttribute("aria-disabled", game.state === "editing" && bars.command.cards.length ? "false" : "true");
        stage.setAttribute("data-state", game.state);
    }

    // ---- the walk ------------------------------------------------------------------

    function run() {
        if (game.state !== "editing" || !bars.command.cards.length)
            return false;
        game.state = "walking";
        game.step = 0;
        game.met = 0;
        paint();
        timer = window.setTimeout(stepOnce, STEP_MS);
        return true;
    }

    function stop(state, wrong) {
        game.state = state;
        game.wrong = wrong || null;
        paint();
        rt.playSound(state === "right" ? "ok.mp3" : "err.mp3");
    }

    // One command of the program.
    function stepOnce() {
        timer = null;
        if (game.state !== "walking")
            return;
        var cmd = bars.command.cards[game.step], f = game.figure;
        if (cmd.action === "turn_left" || cmd.action === "turn_right") {
            f.angle = (f.angle + (cmd.action === "turn_left" ? 90 : 270)) % 360;
            game.spin += cmd.action === "turn_left" ? 90 : -90;
        } else {
            var d = STEPS[f.angle], sign = cmd.action === "backward" ? -1 : 1;
            var nx = f.x + sign * d[0], ny = f.y + sign * d[1];
            if (nx < 0 || ny < 0 || nx >= game.cols || ny >= game.rows) {
                stop("wrong", { kind: "off", command: game.step });
                return;
            }
            game.passed[key(f.x, f.y)] = true;
            f.x = nx;
            f.y = ny;
            var i = itemAt(nx, ny);
            if (i >= 0) {
                var expected = bars.path.cards[game.met];
                if (!expected || expected.src !== game.items[i].src) {
                    stop("wrong", { kind: "item", command: game.step, x: nx, y: ny,
                                    slot: expected ? game.met : -1 });
                    return;
                }
                ++game.met;
            }
        }
        ++game.step;
        if (game.step >= bars.command.cards.length) {
            --game.step;
            if (game.met < bars.path.cards.length)
                stop("wrong", { kind: "missing", command: -1, slot: game.met });
            else
                stop("right");
            return;
        }
        paint();
        timer = window.setTimeout(stepOnce, STEP_MS);
    }

    function backToStart() {
        if (timer)
            window.clearTimeout(timer);
        timer = null;
        game.state = "editing";
        game.figure = { x: game.start.x, y: game.start.y, angle: game.start.angle };
        game.spin = game.start.angle;
        game.passed = {};
        game.step = 0;
        game.met = 0;
        game.wrong = null;
        paint();
    }

    // ---- the pupil's changes -------------------------------------------------------

    function copy(c) {
        return { kind: c.kind, src: c.src, pic: c.pic, action: c.action };
    }

    // The card from where a drag or click began.
    function sourceCard(from, index) {
        if (from === "grid")
            return game.items[index];
        if (from === "commandbar" || from === "pathbar")
            return bars[from === "commandbar" ? "command" : "path"].cards[index];
        return palettes[from === "commandpalette" ? "command" : "path"][index];
    }

    function editable(from) {
        if (game.state !== "editing")
            return false;
        if (from === "grid")
            return !game.gridLocked;
        if (from === "commandbar" || from === "commandpalette")
            return !bars.command.locked;
        if (from === "pathbar")
            return !bars.path.locked;
        return !bars.path.locked || !game.gridLocked;
    }

    function takeAway(from, index) {
        if (from === "grid")
            game.items.splice(index, 1);
        else if (from === "commandbar" || from === "pathbar")
            bars[from === "commandbar" ? "command" : "path"].cards.splice(index, 1);
    }

    // Into a bar at index: the following cards move on while there is room,
    // a full bar has the card there replaced.
    function putIntoBar(bar, c, index) {
        index = Math.min(index, bar.cards.length);
        if (bar.cards.length < bar.capacity)
            bar.cards.splice(index, 0, c);
        else if (index < bar.cards.length)
            bar.cards[index] = c;
        else
            return false;
        return true;
    }

    // A drop of the dragged card on a target; false when it is refused and
    // nothing changes.
    function dropOn(from, index, target) {
        var c = sourceCard(from, index), kind = target ? target.getAttribute("data-drop") : "";
        if (!c || !kind)
            return false;
        var placed = from === "grid" || from === "commandbar" || from === "pathbar";
        if (kind === "commandpalette" || kind === "pathpalette") {
            // Taken back off the grid or a bar onto the palette of its kind.
            if (!placed || kind !== c.kind + "palette")
                return false;
            takeAway(from, index);
            return true;
        }
        if (kind !== (c.kind === "command" ? "command" : "path") && !(kind === "grid" && c.kind === "path"))
            return false;
        if (kind === "grid") {
            var x = parseInt(target.getAttribute("data-x"), 10), y = parseInt(target.getAttribute("data-y"), 10);
            if (x === game.start.x && y === game.start.y)
                return false;
            var item = copy(c);
            item.x = x;
            item.y = y;
            if (from === "grid")
                game.items.splice(index, 1);
            else
                takeAway(from, index);
            var there = itemAt(x, y);
            if (there >= 0)
                game.items.splice(there, 1);
            game.items.push(item);
            return true;
        }
        var bar = bars[kind], at = parseInt(target.getAttribute("data-index"), 10);
        if (from === kind + "bar") {
            // Moved within its bar.
            bar.cards.splice(index, 1);
            bar.cards.splice(Math.min(at, bar.cards.length), 0, c);
            return true;
        }
        if (!putIntoBar(bar, copy(c), at))
            return false;
        if (placed)
            takeAway(from, index);
        return true;
    }

    // A click: a palette card goes to the end of its bar, a placed card is
    // taken away.
    function clickOn(from, index) {
        if (!editable(from))
            return false;
        var c = sourceCard(from, index);
        if (!c)
            return false;
        if (from === "commandpalette" || from === "pathpalette") {
            var bar = bars[c.kind === "command" ? "command" : "path"];
            if (bar.locked || !putIntoBar(bar, copy(c), bar.cards.length))
                return false;
        } else {
            takeAway(from, index);
        }
        paint();
        return true;
    }

    function cardUnder(ev) {
        for (var el = ev.target; el && el !== document; el = el.parentNode)
            if (el.getAttribute && el.getAttribute("data-from"))
                return el;
        return null;
    }

    function inside(el, ev) {
        var r = el.getBoundingClientRect();
        return ev.clientX >= r.left && ev.clientX < r.right && ev.clientY >= r.top && ev.clientY < r.bottom;
    }

    // The drop target under the pointer: a slot, a cell or a palette, each
    // only where its box shows it.
    function targetAt(ev) {
        var list = stage.querySelectorAll("[data-drop]");
        for (var i = 0; i < list.length; ++i) {
            var el = list[i];
            if (!inside(el, ev))
                continue;
            var box = el.parentNode;
            if (box && box.className && /zt-pp-bar/.test(box.className) && !inside(box, ev))
                continue;
            return el;
        }
        return null;
    }

    function onMouseDown(ev) {
        if (ev.button !== 0)
            return;
        var el = cardUnder(ev);
        if (!el || !editable(el.getAttribute("data-from")))
            return;
        ev.preventDefault();
        drag = { el: el, from: el.getAttribute("data-from"), index: parseInt(el.getAttribute("data-index"), 10),
                 x: ev.clientX, y: ev.clientY, ghost: null };
    }

    function onMouseMove(ev) {
        if (!drag)
            return;
        if (!drag.ghost) {
            if (Math.abs(ev.clientX - drag.x) <= DRAG_PX && Math.abs(ev.clientY - drag.y) <= DRAG_PX)
                return;
            var c = sourceCard(drag.from, drag.index);
            drag.ghost = card(c, "zt-pp-ghost");
            var r = drag.el.getBoundingClientRect(), s = rt.scale > 0 ? rt.scale : 1;
            drag.ghost.style.width = Math.round(r.width / s) + "px";
            drag.ghost.style.height = Math.round(r.height / s) + "px";
            drag.el.className += " zt-pp-dragged";
            stage.appendChild(drag.ghost);
        }
        var p = rt.stagePoint(ev);
        drag.ghost.style.left = Math.round(p.x - parseInt(drag.ghost.style.width, 10) / 2) + "px";
        drag.ghost.style.top = Math.round(p.y - parseInt(drag.ghost.style.height, 10) / 2) + "px";
    }

    function onMouseUp(ev) {
        if (!drag)
            return;
        var d = drag;
        drag = null;
        var far = Math.abs(ev.clientX - d.x) > DRAG_PX || Math.abs(ev.clientY - d.y) > DRAG_PX;
        if (!d.ghost && !far) {
            clickOn(d.from, d.index);
            return;
        }
        if (d.ghost) {
            stage.removeChild(d.ghost);
            d.el.className = d.el.className.replace(/ zt-pp-dragged/g, "");
        }
        dropOn(d.from, d.index, targetAt(ev));
        paint();
    }

    // ---- the screen -------------------------------------------------------------------

    function box(className, left, top, width, height) {
        var el = rt.make("div", className);
        el.style.left = left + "px";
        el.style.top = top + "px";
        el.style.width = width + "px";
        el.style.height = height + "px";
        stage.appendChild(el);
        return el;
    }

    function button(className, label, picture, left, top, handler) {
        var el = rt.control(null, stage, label, handler, { left: left, top: top, width: 110, height: 80 });
        el.className += " " + className;
        if (!rt.setPicture(el, picture))
            rt.renderText(el, label);
        return el;
    }

    var player = {
        config: "tmpl22_config.xml",
        root: "game",
        ownTexts: true,
        build: function (root, runtime, theStage) {
            rt = runtime;
            stage = theStage;
            var colour = rt.cssColour(rt.attr(root, "background_color"));
            stage.style.backgroundColor = colour || "#fff6c6";
            readLevel(root, rt.child(root, "level"));

            var top = 0, hw = rt.child(root, "header-widget");
            if (hw) {
                var head = box("zt-pp-top", 0, 0, STAGE_W, 0);
                head.style.height = "";
                rt.headerWidget(head, hw);
                top = Math.min(200, head.offsetHeight);
            }

            bars.path.el = box("zt-pp-bar zt-pp-pathbar", 20, top + 8, 700, ITEM_SIDE + 24);
            bars.path.el.id = "zt-pp-pathbar";
            bars.path.el.setAttribute("aria-label", "Cesta");
            statusEl = box("zt-pp-status", 740, top + 8, 264, ITEM_SIDE + 16);
            statusEl.setAttribute("role", "status");

            var gridTop = top + ITEM_SIDE + 44, gridH = STAGE_H - 220 - gridTop;
            cellSide = Math.max(4, Math.floor(Math.min(700 / game.cols, gridH / game.rows)));
            gridEl = box("zt-pp-grid", 20 + Math.floor((700 - cellSide * game.cols) / 2), gridTop,
                         cellSide * game.cols, cellSide * game.rows);
            gridEl.id = "zt-pp-grid";
            gridEl.setAttribute("data-locked", game.gridLocked ? "true" : "false");
            figureEl = rt.make("div", "zt-pp-figure");
            figureEl.id = "zt-pp-figure";
            if (!rt.setPicture(figureEl, game.figureSrc))
                figureEl.appendChild(document.createTextNode("\u25b2"));

            if (!game.gridLocked || !bars.path.locked) {
                palettes.pathEl = box("zt-pp-palette zt-pp-items", 740, gridTop, 264, gridH);
                palettes.pathEl.id = "zt-pp-items";
                paintPalette("path");
            }
            bars.command.el = box("zt-pp-bar zt-pp-commandbar", 20, STAGE_H - 206, 700, CMD_H + 20);
            bars.command.el.id = "zt-pp-commandbar";
            bars.command.el.setAttribute("aria-label", "Program");
            if (!bars.command.locked) {
                palettes.commandEl = box("zt-pp-palette zt-pp-commands", 20, STAGE_H - 98, 700, CMD_H + 8);
                palettes.commandEl.id = "zt-pp-commands";
                paintPalette("command");
            }
            playButton = button("zt-pp-play", "Spustit", "pp_play.png", 760, STAGE_H - 196, run);
            backButton = button("zt-pp-back", "Zpět na start", "pp_back.png", 890, STAGE_H - 196, backToStart);

            stage.addEventListener("mousedown", onMouseDown, false);
            stage.addEventListener("keydown", function (ev) {
                var el = ev.keyCode === 13 || ev.keyCode === 32 ? cardUnder(ev) : null;
                if (el && el.getAttribute("tabindex")) {
                    ev.preventDefault();
                    clickOn(el.getAttribute("data-from"), parseInt(el.getAttribute("data-index"), 10));
                }
            }, false);
            document.addEventListener("mousemove", onMouseMove, false);
            document.addEventListener("mouseup", onMouseUp, false);
            backToStart();
        }
    };

    game.run = run;
    game.backToStart = backToStart;
    game.program = function () {
        return bars.command.cards.map(function (c) {
            return c.action;
        });
    };
    window.ZtPathPlan = game;
    window.ZtPlayer.start(player);
})();
