/*
 * Sorting into containers: the pupil moves every item into the container it
 * belongs to, dragging it ("drag") or clicking the item and then the container
 * ("click"); from the keyboard, Enter or Space picks the focused item up and
 * puts it into the focused container. Every move is judged at once: a right
 * one counts, sounds and leaves the item in the container as the workspace's
 * type says (A: absorbed, B: kept where it was put, C: kept, lined up); a
 * wrong one counts, sounds, marks the item for a moment and sends it back.
 * When every item that belongs somewhere is placed, or on "Hotovo", the final
 * message shows both counts. "Ukázat" shows the solution, "Zpět" brings the
 * pupil's state back. Reads sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_CONTAINERS = 256, MAX_ITEMS = 1000;
    var MARK_MS = 1000, GAP = 6;

    var game = {
        containers: [],
        items: [],
        ok: 0,
        bad: 0,
        done: false,
        showing: false,
        picked: null,
        mode: "drag",
        type: "A"
    };

    var rt, stage, okLabel, badLabel, okSound, errSound, counterSounds, finalText;
    var rightMark, badMark, showButton, backButton, drag = null, saved = null;

    function trim(s) {
        return s === null || s === undefined ? "" : String(s).replace(/^\s+|\s+$/g, "");
    }

    // A container number: hexadecimal digits, either case; null otherwise.
    function numberOf(text) {
        var s = trim(text);
        return /^[0-9a-fA-F]{1,6}$/.test(s) ? parseInt(s, 16) : null;
    }

    function counter() {
        rt.setCounter([[okLabel, game.ok], [badLabel, game.bad]]);
    }

    // The box's text in its font, size and text colour, its colour and picture.
    function dress(el, src, fallbackSize) {
        el.style.fontFamily = rt.familyOf(rt.attr(src, "font"));
        el.style.fontSize = rt.intOf(rt.attr(src, "size"), fallbackSize, 4, 200) + "px";
        el.style.color = rt.colourOf(rt.attr(src, "font_color")) || "#000000";
        var bg = rt.alphaColourOf(rt.attr(src, "color"));
        el.style.backgroundColor = bg || "transparent";
        if (trim(rt.attr(src, "img")))
            rt.setPicture(el, rt.attr(src, "img"));
    }

    function rectOf(src) {
        var W = rt.width, H = rt.height;
        return {
            left: rt.intOf(rt.attr(src, "left"), 0, -3 * W, 4 * W),
            top: rt.intOf(rt.attr(src, "top"), 0, -3 * H, 4 * H),
            width: rt.intOf(rt.attr(src, "width"), 0, 0, 4 * W),
            height: rt.intOf(rt.attr(src, "height"), 0, 0, 4 * H)
        };
    }

    function setBox(el, r) {
        el.style.left = r.left + "px";
        el.style.top = r.top + "px";
        el.style.width = r.width + "px";
        el.style.height = r.height + "px";
    }

    // A container's or an item's box at its rectangle, dressed, with its text.
    function makeBox(src, className, labelClass) {
        var r = rectOf(src);
        var el = rt.make("div", className);
        setBox(el, r);
        dress(el, src, 18);
        var text = rt.textOf(src);
        var label = rt.make("div", labelClass);
        rt.renderText(label, text);
        el.appendChild(label);
        return { el: el, rect: r, text: text, label: label };
    }

    function buildContainer(src, index) {
        var show = trim(rt.attr(src, "show")).toLowerCase();
        var b = makeBox(src, "zt-container" + (show === "invisible" ? " zt-invisible" : ""), "zt-container-label");
        var el = b.el, r = b.rect, text = b.text, label = b.label;
        // The drop area, in the container's own pixels.
        var drop = {
            left: rt.intOf(rt.attr(src, "drop_left"), 0, 0, r.width),
            top: rt.intOf(rt.attr(src, "drop_top"), 0, 0, r.height),
            width: rt.intOf(rt.attr(src, "drop_width"), r.width, 0, 4 * rt.width),
            height: rt.intOf(rt.attr(src, "drop_height"), r.height, 0, 4 * rt.height)
        };
        if (show === "on") {
            var frame = rt.make("div", "zt-drop");
            setBox(frame, drop);
            el.appendChild(frame);
        }
        var number = numberOf(rt.attr(src, "type"));
        var c = {
            el: el,
            label: label,
            rect: r,
            drop: { left: r.left + drop.left, top: r.top + drop.top, width: drop.width, height: drop.height },
            number: number === null ? index + 1 : number,
            items: []
        };
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "button");
        el.setAttribute("aria-label", text || "Kontejner " + (index + 1));
        el.setAttribute("data-number", String(c.number));
        el.addEventListener("click", function (ev) {
            ev.preventDefault();
            if (game.mode === "click" && game.picked)
                move(game.picked, c, rt.stagePoint(ev));
        }, false);
        el.addEventListener("keydown", function (ev) {
            if (ev.keyCode !== 13 && ev.keyCode !== 32)
                return;
            ev.preventDefault();
            if (game.picked)
                move(game.picked, c, null);
        }, false);
        return c;
    }

    // The title and the task lie over the top of the containers as the
    // configurator places them (both from y = 50): each container's name
    // starts below whichever of the two covers its top edge, so that the
    // pupil sees it.
    function clearLabels() {
        var boxes = [rt.headerBox, rt.todoBox];
        for (var i = 0; i < game.containers.length; ++i) {
            var c = game.containers[i], r = c.rect, below = r.top;
            for (var k = 0; k < boxes.length; ++k) {
                var b = boxes[k];
                if (!b || !b.offsetHeight)
                    continue;
                var left = b.offsetLeft, top = b.offsetTop, bottom = top + b.offsetHeight;
                if (left < r.left + r.width && left + b.offsetWidth > r.left && top <= below && bottom > below)
                    below = bottom;
            }
            var shift = Math.min(below - r.top, Math.max(0, r.height - c.label.offsetHeight));
            c.label.style.marginTop = shift > 0 ? shift + "px" : "";
        }
    }

    function buildItem(src, index) {
        var b = makeBox(src, "zt-item", "zt-item-label");
        var el = b.el, r = b.rect, text = b.text;
        var mark = rt.make("div", "zt-mark");
        var side = Math.max(16, Math.min(64, r.width, r.height));
        mark.style.width = mark.style.height = side + "px";
        mark.style.left = Math.round((r.width - side) / 2) + "px";
        mark.style.top = Math.round((r.height - side) / 2) + "px";
        mark.style.display = "none";
        el.appendChild(mark);
        var type = trim(rt.attr(src, "type"));
        var item = {
            el: el,
            mark: mark,
            markTimer: 0,
            home: r,
            left: r.left,
            top: r.top,
            number: type.toLowerCase() === "bad" ? null : numberOf(type),
            okSound: trim(rt.attr(src, "snd_ok")),
            errSound: trim(rt.attr(src, "snd_err")),
            place: null,
            lined: false
        };
        el.setAttribute("role", "button");
        el.setAttribute("aria-label", text || "Položka " + (index + 1));
        el.addEventListener("mousedown", function (ev) {
            if (ev.button !== 0 || game.mode !== "drag" || !movable(item))
                return;
            ev.preventDefault();
            unpick();
            var p = rt.stagePoint(ev);
            drag = { item: item, x: p.x, y: p.y, moved: false };
            el.className = "zt-item zt-dragged";
        }, false);
        el.addEventListener("click", function (ev) {
            ev.preventDefault();
            if (game.mode !== "click")
                return;
            // An item already in a container lies over it: a click on it is
            // a click on its container.
            if (item.place && game.picked && game.picked !== item)
                move(game.picked, item.place, rt.stagePoint(ev));
            else
                pick(item);
        }, false);
        el.addEventListener("keydown", function (ev) {
            if (ev.keyCode !== 13 && ev.keyCode !== 32)
                return;
            ev.preventDefault();
            pick(item);
        }, false);
        return item;
    }

    function movable(item) {
        return !game.done && !game.showing && !item.place;
    }

    // Whether some container has the item's number.
    function belongs(item) {
        return !!target(item);
    }

    function target(item) {
        if (item.number === null)
            return null;
        for (var i = 0; i < game.containers.length; ++i)
            if (game.containers[i].number === item.number)
                return game.containers[i];
        return null;
    }

    function setItemAt(item, left, top) {
        item.left = left;
        item.top = top;
        item.el.style.left = Math.round(left) + "px";
        item.el.style.top = Math.round(top) + "px";
    }

    function itemClass(item) {
        var cls = "zt-item";
        if (item.place)
            cls += " zt-placed";
        if (game.picked === item)
            cls += " zt-picked";
        item.el.className = cls;
        if (movable(item))
            item.el.setAttribute("tabindex", "0");
        else
            item.el.removeAttribute("tabindex");
        item.el.setAttribute("aria-pressed", game.picked === item ? "true" : "false");
    }

    // Click mode and the keyboard: the first activation picks the item up, a
    // second lets it go.
    function pick(item) {
        if (!movable(item))
            return;
        var before = game.picked;
        game.picked = before === item ? null : item;
        if (before)
            itemClass(before);
        itemClass(item);
    }

    function unpick() {
        var before = game.picked;
        game.picked = null;
        if (before)
            itemClass(before);
    }

    function showMark(item, picture, ms) {
        window.clearTimeout(item.markTimer);
        item.markTimer = 0;
        if (!picture || !rt.setPicture(item.mark, picture)) {
            item.mark.style.display = "none";
            return;
        }
        item.mark.style.display = "block";
        item.mark.setAttribute("data-mark", picture === rightMark ? "right" : "bad");
        if (ms)
            item.markTimer = window.setTimeout(function () {
                item.markTimer = 0;
                item.mark.style.display = "none";
            }, ms);
    }

    function hideMark(item) {
        window.clearTimeout(item.markTimer);
        item.markTimer = 0;
        item.mark.style.display = "none";
    }

    // The items of the list side by side from the container's top left corner
    // (under its label), in rows.
    function lineUp(c, list) {
        var x0 = c.rect.left + GAP, right = c.rect.left + c.rect.width - GAP;
        var x = x0, y = c.rect.top + GAP + (c.label.offsetHeight || 0), rowH = 0;
        for (var i = 0; i < list.length; ++i) {
            var it = list[i];
            if (x > x0 && x + it.home.width > right) {
                x = x0;
                y += rowH + GAP;
                rowH = 0;
            }
            setItemAt(it, x, y);
            x += it.home.width + GAP;
            rowH = Math.max(rowH, it.home.height);
        }
    }

    function lined(c) {
        var out = [];
        for (var i = 0; i < c.items.length; ++i)
            if (c.items[i].lined)
                out.push(c.items[i]);
        return out;
    }

    // A right move: the item goes into the container as the workspace's type
    // says. at is where it was put down (its top left corner), or null.
    function putInto(item, c, at) {
        item.place = c;
        c.items.push(item);
        if (game.type === "A") {
            item.el.style.display = "none";
        } else if (game.type === "B" && at) {
            var r = c.rect;
            setItemAt(item, rt.clamp(at.x, r.left, Math.max(r.left, r.left + r.width - item.home.width)),
                      rt.clamp(at.y, r.top, Math.max(r.top, r.top + r.height - item.home.height)));
        } else {
            item.lined = true;
            lineUp(c, lined(c));
        }
    }

    function goHome(item) {
        setItemAt(item, item.home.left, item.home.top);
    }

    function play(path, fallback) {
        if (path)
            rt.playSound(path);
        else if (counterSounds && fallback)
            rt.playSound(fallback);
    }

    // The item moved to the container: judged at once. at is the point the
    // pupil put it down at (stage pixels), null from the keyboard.
    function move(item, c, at) {
        if (!movable(item))
            return;
        unpick();
        if (item.number !== null && item.number === c.number) {
            ++game.ok;
            play(item.okSound, okSound);
            // The mark of a wrong move just before goes at once.
            hideMark(item);
            var corner = null;
            if (at)
                corner = drag ? { x: item.left, y: item.top }
                              : { x: at.x - item.home.width / 2, y: at.y - item.home.height / 2 };
            putInto(item, c, corner);
        } else {
            ++game.bad;
            play(item.errSound, errSound);
            goHome(item);
            showMark(item, badMark, MARK_MS);
        }
        itemClass(item);
        counter();
        if (allPlaced())
            finish();
        else if (!at)
            focusNext(item);
    }

    function allPlaced() {
        var any = false;
        for (var i = 0; i < game.items.length; ++i) {
            var it = game.items[i];
            if (!belongs(it))
                continue;
            any = true;
            if (!it.place)
                return false;
        }
        return any;
    }

    function focusNext(item) {
        if (movable(item)) {
            item.el.focus();
            return;
        }
        var n = game.items.length, start = game.items.indexOf(item);
        for (var i = 1; i <= n; ++i) {
            var it = game.items[(start + i) % n];
            if (movable(it)) {
                it.el.focus();
                return;
            }
        }
    }

    function finish() {
        if (!game.done) {
            game.done = true;
            endDrag(false);
            unpick();
            refresh();
        }
        rt.showFinal(finalText + "#" + okLabel + " " + game.ok + "#" + badLabel + " " + game.bad);
    }

    function refresh() {
        for (var i = 0; i < game.items.length; ++i)
            itemClass(game.items[i]);
        showButton.className = "zt-control" + (game.showing ? " zt-off" : "");
        backButton.className = "zt-control" + (game.showing ? "" : " zt-off");
    }

    // "Ukázat": every item that belongs somewhere in its container with the
    // right mark, whatever the pupil did; "Zpět" brings that back.
    function showSolution() {
        if (game.showing)
            return;
        endDrag(false);
        unpick();
        saved = [];
        var i, lists = [];
        for (i = 0; i < game.items.length; ++i) {
            var it = game.items[i];
            saved.push({ left: it.left, top: it.top, display: it.el.style.display });
            hideMark(it);
            var c = target(it);
            if (!c)
                continue;
            var k = game.containers.indexOf(c);
            (lists[k] = lists[k] || []).push(it);
            it.el.style.display = "";
            showMark(it, rightMark, 0);
        }
        for (i = 0; i < game.containers.length; ++i)
            if (lists[i])
                lineUp(game.containers[i], lists[i]);
        game.showing = true;
        refresh();
    }

    function back() {
        if (!game.showing)
            return;
        for (var i = 0; i < game.items.length; ++i) {
            var it = game.items[i], s = saved[i];
            hideMark(it);
            setItemAt(it, s.left, s.top);
            it.el.style.display = s.display;
        }
        saved = null;
        game.showing = false;
        refresh();
    }

    function restart() {
        endDrag(false);
        game.ok = game.bad = 0;
        game.done = game.showing = false;
        game.picked = null;
        saved = null;
        var i;
        for (i = 0; i < game.containers.length; ++i)
            game.containers[i].items = [];
        for (i = 0; i < game.items.length; ++i) {
            var it = game.items[i];
            it.place = null;
            it.lined = false;
            hideMark(it);
            it.el.style.display = "";
            goHome(it);
        }
        rt.hideFinal();
        refresh();
        counter();
    }

    function containerAt(p) {
        for (var i = game.containers.length - 1; i >= 0; --i) {
            var d = game.containers[i].drop;
            if (p.x >= d.left && p.x < d.left + d.width && p.y >= d.top && p.y < d.top + d.height)
                return game.containers[i];
        }
        return null;
    }

    function endDrag(drop, ev) {
        if (!drag)
            return;
        var d = drag, item = d.item;
        var c = drop && d.moved ? containerAt(rt.stagePoint(ev)) : null;
        if (c)
            move(item, c, rt.stagePoint(ev));
        else
            goHome(item);
        drag = null;
        itemClass(item);
    }

    function onMouseMove(ev) {
        if (!drag)
            return;
        ev.preventDefault();
        var p = rt.stagePoint(ev);
        var dx = p.x - drag.x, dy = p.y - drag.y;
        if (Math.abs(dx) + Math.abs(dy) > 2)
            drag.moved = true;
        setItemAt(drag.item, drag.item.home.left + dx, drag.item.home.top + dy);
    }

    function counterEvents(ws) {
        var c = rt.child(ws, "counter");
        var events = rt.counterEvents(ws, "Správně:", "Chyba:", "ok.mp3", "err.mp3");
        okLabel = events.ok.label;
        badLabel = events.bad.label;
        okSound = events.ok.sound;
        errSound = events.bad.sound;
        counterSounds = !c || trim(rt.attr(c, "sound")).toLowerCase() !== "off";
    }

    // "Nová hra" in the settings panel.
    function buildNewGame(ws) {
        var o = rt.child(ws, "options");
        var panel = rt.settingsPanel;
        if (!panel)
            return;
        var name = trim(rt.attr(o, "name_btn")) || "Nová hra";
        var el = rt.make("div", "zt-control zt-new-game");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "button");
        el.setAttribute("aria-label", name);
        el.style.width = rt.intOf(rt.attr(o, "width_btn"), 100, 20, 400) + "px";
        el.style.height = rt.intOf(rt.attr(o, "height_btn"), 50, 20, 200) + "px";
        el.style.fontFamily = rt.familyOf(rt.attr(o, "font_btn"));
        el.style.fontSize = rt.intOf(rt.attr(o, "size_btn"), 18, 4, 100) + "px";
        el.style.color = rt.colourOf(rt.attr(o, "color_btn")) || "#ffffff";
        if (!rt.setPicture(el, rt.attr(o, "img") || "btn3.png"))
            el.style.backgroundColor = rt.colourOf(rt.attr(o, "background")) || "#444444";
        el.appendChild(document.createTextNode(name));
        rt.onActivate(el, function () {
            rt.closePanel(panel);
            restart();
        });
        panel.insertBefore(el, rt.settingsClose || null);
    }

    var player = {
        config: "sample.xml",
        restart: restart,
        build: function (ws, runtime, theStage) {
            rt = runtime;
            stage = theStage;
            var bg = rt.alphaColourOf(rt.attr(ws, "color"));
            stage.style.backgroundColor = bg || "transparent";
            // Where the placement editor showed it, so that the boxes lie
            // over the same parts of it.
            rt.fitBackground(stage, rt.attr(ws, "background"));
            game.mode = trim(rt.attr(ws, "mode")).toLowerCase() === "click" ? "click" : "drag";
            var type = trim(rt.attr(ws, "type")).toUpperCase();
            game.type = type === "B" || type === "C" ? type : "A";
            counterEvents(ws);
            finalText = rt.textOf(rt.child(ws, "final_message")) || "Konec hry";

            var list = rt.child(ws, "items");
            rightMark = list && trim(rt.attr(list, "right")) ? trim(rt.attr(list, "right")) : "right.png";
            badMark = list && trim(rt.attr(list, "bad")) ? trim(rt.attr(list, "bad")) : "bad.png";

            // The items first, so that Tab reaches them before the containers.
            var i, srcs = rt.children(list, "item", MAX_ITEMS);
            for (i = 0; i < srcs.length; ++i) {
                var it = buildItem(srcs[i], i);
                game.items.push(it);
                stage.appendChild(it.el);
            }
            srcs = rt.children(rt.child(ws, "containers"), "container", MAX_CONTAINERS);
            for (i = 0; i < srcs.length; ++i) {
                var c = buildContainer(srcs[i], i);
                game.containers.push(c);
                stage.appendChild(c.el);
            }
            clearLabels();

            var defaults = { width: 200, height: 50, size: 24, color: "#000000" };
            var rb = rt.child(ws, "result_but");
            var done = rt.control(rb, stage, rt.textOf(rb) || "Hotovo", finish,
                                  { left: 900, top: 300, width: 200, height: 50, size: 24, color: "#000000" });
            if (!rb)
                rt.renderText(done, "Hotovo");
            var sb = rt.child(ws, "show_sol_but");
            defaults.left = 900;
            defaults.top = 430;
            showButton = rt.control(sb, stage, rt.textOf(sb) || "Ukázat", showSolution, defaults);
            if (!sb)
                rt.renderText(showButton, "Ukázat");
            var bb = rt.child(ws, "back_but");
            defaults.top = 600;
            backButton = rt.control(bb, stage, rt.textOf(bb) || "Zpět", back, defaults);
            if (!bb)
                rt.renderText(backButton, "Zpět");
            buildNewGame(ws);

            document.addEventListener("mousemove", onMouseMove, false);
            document.addEventListener("mouseup", function (ev) {
                if (drag)
                    endDrag(true, ev);
            }, false);
            restart();
        }
    };

    window.ZtContainers = game;
    window.ZtPlayer.start(player);
})();
