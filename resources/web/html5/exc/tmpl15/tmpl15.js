/*
 * The number-line exercise: an axis of evenly spaced marks on which the
 * pupil marks the requested numbers (a point exercise) or joins pairs of
 * marks into the requested intervals (an interval exercise, when the
 * solution holds any interval). A click on a mark marks or unmarks it; a
 * drag from one mark to another joins them, and so do a click on one mark and
 * a click on another, or on the same one again (an interval of one mark); a
 * click on a joined pair removes it. Left and Right move along the marks,
 * Space marks (or starts and ends a pair, as a click). The zoom buttons show a part of the axis with its marks further
 * apart and every one numbered, and the whole axis again. "Hotovo" judges:
 * right when the marked set, or the set of joined pairs, equals the
 * solution. Reads tmpl15_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_ROWS = 2000;
    var WRONG = "Špatně, zkus to znovu.";
    var RIGHT = "Správně!";

    var game = {
        intervals: false,
        marks: [],
        points: [],
        pairs: [],
        solved: false,
        zoom: 1,
        first: 0,
        cursor: 0,
        anchor: null
    };

    var rt, axis, strip, resultLabel, rightText = RIGHT, from = 0, to = 100, step = 1, dragFrom = null;

    function intOr(text, fallback) {
        return window.ZtNumberAxis.whole(text, fallback);
    }

    // ---- the solution ----------------------------------------------------

    function readSolution(ws) {
        var sol = rt.child(ws, "solution");
        game.solution = [];
        game.intervals = rt.children(sol, "interval", 1).length > 0;
        var rows = rt.children(sol, game.intervals ? "interval" : "point", MAX_ROWS);
        for (var i = 0; i < rows.length; ++i) {
            if (game.intervals) {
                var a = intOr(rt.attr(rows[i], "from"), null), b = intOr(rt.attr(rows[i], "to"), null);
                if (a !== null && b !== null)
                    game.solution.push(key(a, b));
            } else {
                var v = intOr(rt.attr(rows[i], "value"), null);
                if (v !== null)
                    game.solution.push(String(v));
            }
        }
    }

    function key(a, b) {
        return a + ":" + b;
    }

    function sameSet(a, b) {
        var i;
        for (i = 0; i < a.length; ++i)
            if (b.indexOf(a[i]) < 0)
                return false;
        for (i = 0; i < b.length; ++i)
            if (a.indexOf(b[i]) < 0)
                return false;
        return true;
    }

    // ---- drawing -----------------------------------------------------------

    // The marks shown at the zoom: the whole axis, or a run of about a
    // zoom-th of it, centred on the cursor when zoomed and moved on when the
    // cursor leaves it.
    function visible(centre) {
        var n = game.marks.length;
        var count = Math.max(Math.min(n, 5), Math.ceil(n / game.zoom));
        var first = game.first;
        if (centre || game.cursor < first || game.cursor >= first + count)
            first = game.cursor - Math.floor(count / 2);
        first = rt.clamp(first, 0, n - count);
        game.first = first;
        return game.marks.slice(first, first + count);
    }

    function draw(centre) {
        var values = visible(centre);
        var spacing = values.length > 1 ? (axis.width - 56) / (values.length - 1) : axis.width;
        var digits = Math.max(String(from).length, String(game.marks[game.marks.length - 1]).length);
        var wide = digits * axis.fontSize * 0.6 + 8;
        // Every mark numbered when the numbers fit, else every k-th, k a
        // multiple of five; long marks every fifth, or at the numbered ones.
        var k = 1;
        while (spacing * k < wide && k < 1e9)
            k = k === 1 ? 5 : (String(k).charAt(0) === "5" ? k * 2 : k * 5);
        var longEvery = k === 1 ? 5 : k;
        axis.show(values, function (v) {
            return window.ZtNumberAxis.modulo((v - from) / step, longEvery) === 0;
        }, function (v) {
            return window.ZtNumberAxis.modulo((v - from) / step, k) === 0;
        });
        var i;
        if (game.intervals) {
            var levels = [];
            for (i = 0; i < game.pairs.length; ++i)
                drawPair(game.pairs[i], levels);
            if (game.anchor !== null && axis.xOf(game.anchor) !== null)
                axis.dot(game.anchor, "zt-anchor");
        } else {
            for (i = 0; i < game.points.length; ++i)
                if (axis.xOf(game.points[i]) !== null)
                    axis.dot(game.points[i], "zt-point");
        }
        axis.setCursor(game.marks[game.cursor]);
        strip.setAttribute("aria-valuenow", String(game.marks[game.cursor]));
    }

    // A joined pair as a bar over the axis, raised above the bars it would
    // overlap; the part outside a zoomed axis is cut at its edge.
    function drawPair(pair, levels) {
        var shown = axis.values, lo = shown[0], hi = shown[shown.length - 1];
        if (pair[1] < lo || pair[0] > hi)
            return;
        var a = Math.max(pair[0], lo), b = Math.min(pair[1], hi);
        var x1 = axis.xOf(a), x2 = axis.xOf(b), level = 0;
        while (levels[level] && levels[level].some(function (r) { return !(r[1] < a || r[0] > b); }))
            ++level;
        (levels[level] = levels[level] || []).push([a, b]);
        var bar = rt.make("div", "zt-pair");
        bar.setAttribute("data-from", String(pair[0]));
        bar.setAttribute("data-to", String(pair[1]));
        bar.setAttribute("tabindex", "0");
        bar.setAttribute("role", "button");
        bar.setAttribute("aria-label", "Interval " + pair[0] + " až " + pair[1] + ", odebrat");
        bar.style.left = (x1 - 5) + "px";
        bar.style.width = (x2 - x1 + 10) + "px";
        bar.style.top = (axis.line - 34 - level * 16) + "px";
        bar.addEventListener("mousedown", function (ev) {
            ev.stopPropagation();
        }, false);
        rt.onActivate(bar, function () {
            removePair(pair);
            strip.focus();
        });
        axis.layer.appendChild(bar);
    }

    // ---- the pupil's moves ------------------------------------------------

    function changed() {
        resultLabel.style.display = "none";
        draw();
    }

    function togglePoint(v) {
        var i = game.points.indexOf(v);
        if (i >= 0)
            game.points.splice(i, 1);
        else
            game.points.push(v);
        changed();
    }

    function join(a, b) {
        var lo = Math.min(a, b), hi = Math.max(a, b);
        for (var i = 0; i < game.pairs.length; ++i)
            if (game.pairs[i][0] === lo && game.pairs[i][1] === hi)
                return;
        game.pairs.push([lo, hi]);
        changed();
    }

    function removePair(pair) {
        if (game.solved)
            return;
        var i = game.pairs.indexOf(pair);
        if (i >= 0)
            game.pairs.splice(i, 1);
        changed();
    }

    function moveCursorTo(v) {
        var i = game.marks.indexOf(v);
        if (i >= 0)
            game.cursor = i;
    }

    // Space or a click on the mark v: marks or unmarks it; in an interval
    // exercise the first starts a pair, the second joins it to v (the same
    // mark again joins the interval of that one mark).
    function act(v) {
        if (game.solved)
            return;
        if (!game.intervals) {
            togglePoint(v);
        } else if (game.anchor === null) {
            game.anchor = v;
            changed();
        } else {
            var a = game.anchor;
            game.anchor = null;
            join(a, v);
        }
    }

    function onMouseDown(ev) {
        if (ev.button !== 0)
            return;
        // The keys go on from where the mouse was (the marks under the
        // mouse are drawn anew, so the engine's own focusing is kept off).
        ev.preventDefault();
        strip.focus();
        if (game.solved)
            return;
        var v = axis.valueAt(axis.eventX(ev));
        dragFrom = v;
        if (v !== null) {
            moveCursorTo(v);
            draw();
        }
    }

    function onMouseUp(ev) {
        if (dragFrom === null || ev.button !== 0)
            return;
        var start = dragFrom;
        dragFrom = null;
        var v = axis.valueAt(axis.eventX(ev));
        if (v === null || game.solved)
            return;
        moveCursorTo(v);
        if (v === start) {
            act(v);
        } else if (game.intervals) {
            game.anchor = null;
            join(start, v);
        } else {
            draw();
        }
    }

    function onKeyDown(ev) {
        var k = ev.keyCode, n = game.marks.length;
        if (k === 37 || k === 39) {
            ev.preventDefault();
            game.cursor = rt.clamp(game.cursor + (k === 37 ? -1 : 1), 0, n - 1);
            draw();
        } else if (k === 32) {
            ev.preventDefault();
            act(game.marks[game.cursor]);
        }
    }

    function zoom(by) {
        var z = game.zoom * by;
        if (z < 1 || (by > 1 && Math.ceil(game.marks.length / game.zoom) <= 5))
            return;
        game.zoom = z;
        draw(true);
    }

    // ---- judging -------------------------------------------------------------

    function evaluate() {
        if (game.solved)
            return;
        var mine = [], i;
        if (game.intervals)
            for (i = 0; i < game.pairs.length; ++i)
                mine.push(key(game.pairs[i][0], game.pairs[i][1]));
        else
            for (i = 0; i < game.points.length; ++i)
                mine.push(String(game.points[i]));
        var right = sameSet(mine, game.solution);
        game.solved = right;
        game.anchor = null;
        draw();
        rt.renderText(resultLabel, right ? rightText : WRONG);
        resultLabel.className = "zt-result " + (right ? "zt-right" : "zt-wrong");
        resultLabel.setAttribute("data-verdict", right ? "right" : "wrong");
        resultLabel.style.display = "";
        rt.playSound(right ? "ok.mp3" : "err.mp3");
    }

    function restart() {
        game.points = [];
        game.pairs = [];
        game.anchor = null;
        game.solved = false;
        game.zoom = 1;
        game.cursor = 0;
        game.first = 0;
        dragFrom = null;
        resultLabel.style.display = "none";
        draw();
    }

    var player = {
        config: "tmpl15_sample.xml",
        restart: restart,
        build: function (ws, runtime, stage) {
            rt = runtime;
            if (rt.todoBox)
                rt.todoBox.style.backgroundColor = "rgba(255, 255, 255, 0.5)";
            var ax = rt.child(ws, "axis");
            from = intOr(rt.attr(ax, "from"), 0);
            to = intOr(rt.attr(ax, "to"), 100);
            // A step below 1 (the file's "0" too) reads as 1.
            step = Math.max(1, intOr(rt.attr(ax, "step"), 1));
            game.marks = window.ZtNumberAxis.marks(from, to, step);
            if (!game.marks.length)
                game.marks = [from];
            readSolution(ws);

            strip = rt.make("div", "zt-axis");
            var r = rt.place(strip, ax, { left: 20, top: 110, width: 1000, height: 150, size: 20 });
            strip.setAttribute("tabindex", "0");
            strip.setAttribute("role", "slider");
            strip.setAttribute("aria-label", "Číselná osa");
            stage.appendChild(strip);
            axis = window.ZtNumberAxis.create(strip, {
                line: Math.round(r.height * 0.45),
                width: r.width > 0 ? r.width : 1000,
                font: strip.style.fontFamily,
                size: 20,
                color: "#1f2d00"
            });
            axis.fontSize = 20;
            strip.addEventListener("mousedown", onMouseDown, false);
            document.addEventListener("mouseup", onMouseUp, false);
            strip.addEventListener("keydown", onKeyDown, false);

            var zi = rt.child(ws, "zoom_in"), zo = rt.child(ws, "zoom_out");
            if (zi)
                rt.control(zi, stage, "Přiblížit", function () {
                    zoom(2);
                }).className += " zt-zoom-in";
            if (zo)
                rt.control(zo, stage, "Oddálit", function () {
                    zoom(0.5);
                }).className += " zt-zoom-out";
            var rb = rt.child(ws, "result_but");
            var button = rt.control(rb, stage, "Hotovo", evaluate,
                                    { left: 810, top: 270, width: 200, height: 50, size: 24 });
            button.className += " zt-result-but";
            if (!rt.textOf(rb))
                rt.renderText(button, "Hotovo");
            var rl = rt.child(ws, "result_label");
            rightText = rt.textOf(rl) || RIGHT;
            resultLabel = rt.make("div", "zt-result");
            resultLabel.setAttribute("role", "status");
            rt.place(resultLabel, rl, { left: 200, top: 270, width: 520, height: 50, size: 24, color: "#000000" });
            var bg = rt.colourOf(rt.attr(rl, "background"));
            if (bg)
                resultLabel.style.backgroundColor = bg;
            stage.appendChild(resultLabel);
            restart();
        }
    };

    window.ZtNumberLine = game;
    window.ZtPlayer.start(player);
})();
