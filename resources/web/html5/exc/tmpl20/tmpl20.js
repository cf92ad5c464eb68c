/*
 * The number line with examples: an example such as 3 + 5 – 2 is worked
 * along an axis. The pupil marks the starting number, then the landing
 * point of every jump; a right mark draws the jump's arc and shows the
 * "right" picture for three seconds, a wrong one the "wrong" picture, and
 * waits for another try. When an example is done the next one follows; the
 * final picture ends the exercise and a click on it starts it again. Left
 * and Right move along the marks, Space marks. Reads tmpl20_sample.xml as
 * the configurator writes it; its title and task are shown as plain text.
 */
(function () {
    "use strict";

    var MAX_EXAMPLES = 1000, MAX_TERMS = 100, PICTURE_MS = 3000, NEXT_MS = 1500;
    var DONE = "Všechny příklady jsou vyřešené.";
    var NONE = "Na této ose není žádný příklad k řešení.";

    var game = {
        examples: [],
        order: [],
        current: 0,
        step: 0,
        position: 0,
        right: 0,
        wrong: 0,
        done: false,
        cursor: 0
    };

    var rt, ws, axis, strip, exampleLine, rightPicture, wrongPicture, finalBox, marks = [];
    var bigStep = 1, labels = "none", family, pictureTimer = 0, nextTimer = 0, randomLabel = null;

    // ---- the file -------------------------------------------------------------

    function readExamples(questions) {
        var list = rt.children(questions, "question", MAX_EXAMPLES), out = [];
        for (var i = 0; i < list.length; ++i) {
            var items = rt.children(list[i], "item", MAX_TERMS), terms = [], ok = items.length > 0;
            for (var j = 0; j < items.length && ok; ++j) {
                var t = window.ZtNumberAxis.whole(rt.textOf(items[j]), null);
                ok = t !== null;
                terms.push(t);
            }
            // Only an example whose start and landing points all lie on the
            // axis marks can be worked on it.
            for (var k = 0, at = 0; ok && k < terms.length; ++k) {
                at = k === 0 ? terms[0] : at + terms[k];
                ok = marks.indexOf(at) >= 0;
            }
            if (ok)
                out.push(terms);
        }
        return out;
    }

    // The example as text: "3 + 5 – 2", an en dash for minus.
    function exampleText(terms) {
        var s = "";
        for (var i = 0; i < terms.length; ++i) {
            var t = terms[i];
            if (i === 0)
                s = t < 0 ? "\u2013" + (-t) : String(t);
            else
                s += t < 0 ? " \u2013 " + (-t) : " + " + t;
        }
        return s;
    }

    function shuffle() {
        var n = game.examples.length, i;
        game.order = [];
        for (i = 0; i < n; ++i)
            game.order.push(i);
        if (String(rt.attr(rt.child(ws, "questions"), "random")) !== "true")
            return;
        var keep = String(rt.attr(rt.child(ws, "questions"), "keep_first")) === "true" ? 1 : 0;
        for (i = n - 1; i > keep; --i) {
            var j = keep + Math.floor(Math.random() * (i - keep + 1)), t = game.order[i];
            game.order[i] = game.order[j];
            game.order[j] = t;
        }
    }

    // ---- drawing -----------------------------------------------------------------

    function isLabelled(v, i) {
        if (labels === "all")
            return true;
        if (labels === "big")
            return window.ZtNumberAxis.modulo(v, bigStep) === 0;
        if (labels === "ends")
            return i === 0 || i === marks.length - 1;
        if (labels === "random")
            return v === randomLabel;
        return typeof labels === "number" && v === labels;
    }

    function terms() {
        return game.examples[game.order[game.current]] || [];
    }

    function draw() {
        axis.show(marks, function (v) {
            return window.ZtNumberAxis.modulo(v, bigStep) === 0;
        }, isLabelled);
        var t = terms();
        if (game.step > 0) {
            axis.dot(t[0], "zt-start");
            for (var i = 1, at = t[0]; i < game.step; ++i) {
                arc(at, at + t[i]);
                at += t[i];
                axis.dot(at, "zt-landing");
            }
        }
        axis.setCursor(marks[game.cursor]);
    }

    // The jump as a half ellipse over the axis from one mark to the other.
    function arc(a, b) {
        var x1 = axis.xOf(a), x2 = axis.xOf(b), w = Math.abs(x2 - x1);
        var h = rt.clamp(Math.round(w / 2), 16, 110);
        var el = rt.make("div", b < a ? "zt-arc zt-back" : "zt-arc");
        el.setAttribute("data-from", String(a));
        el.setAttribute("data-to", String(b));
        el.style.left = Math.min(x1, x2) + "px";
        el.style.width = w + "px";
        el.style.top = (axis.line - h) + "px";
        el.style.height = h + "px";
        // The upper half of a whole ellipse, cut at the axis.
        var curve = rt.make("div", "zt-arc-curve");
        curve.style.height = (2 * h) + "px";
        el.appendChild(curve);
        axis.layer.appendChild(el);
    }

    function showPicture(right) {
        window.clearTimeout(pictureTimer);
        var show = right ? rightPicture : wrongPicture;
        rightPicture.style.display = "none";
        wrongPicture.style.display = "none";
        if (show.getAttribute("data-src"))
            show.style.display = "";
        pictureTimer = window.setTimeout(function () {
            show.style.display = "none";
        }, PICTURE_MS);
    }

    // ---- the pupil's marks ------------------------------------------------------

    function startExample() {
        game.step = 0;
        game.position = 0;
        if (labels === "random")
            randomLabel = marks[Math.floor(Math.random() * marks.length)];
        exampleLine.textContent = game.examples.length ? exampleText(terms()) : NONE;
        exampleLine.setAttribute("data-example", String(game.order[game.current]));
        draw();
    }

    function mark(v) {
        if (game.done || nextTimer || !game.examples.length || v === null)
            return;
        var t = terms();
        var expected = game.step === 0 ? t[0] : game.position + t[game.step];
        if (v !== expected) {
            ++game.wrong;
            showPicture(false);
            return;
        }
        ++game.right;
        game.position = v;
        ++game.step;
        draw();
        showPicture(true);
        if (game.step < t.length)
            return;
        nextTimer = window.setTimeout(function () {
            nextTimer = 0;
            if (game.current + 1 < game.examples.length) {
                ++game.current;
                startExample();
            } else {
                finish();
            }
        }, NEXT_MS);
    }

    function finish() {
        game.done = true;
        window.clearTimeout(pictureTimer);
        rightPicture.style.display = wrongPicture.style.display = "none";
        exampleLine.textContent = DONE;
        exampleLine.removeAttribute("data-example");
        if (finalBox.getAttribute("data-src"))
            rt.openPanel(finalBox);
    }

    function restart() {
        window.clearTimeout(nextTimer);
        nextTimer = 0;
        if (finalBox.style.display !== "none")
            rt.closePanel(finalBox);
        game.done = false;
        game.current = 0;
        game.right = game.wrong = 0;
        game.cursor = 0;
        shuffle();
        startExample();
    }

    function onKeyDown(ev) {
        var k = ev.keyCode;
        if (k === 37 || k === 39) {
            ev.preventDefault();
            game.cursor = rt.clamp(game.cursor + (k === 37 ? -1 : 1), 0, marks.length - 1);
            axis.setCursor(marks[game.cursor]);
        } else if (k === 32) {
            ev.preventDefault();
            mark(marks[game.cursor]);
        }
    }

    // ---- building ------------------------------------------------------------------

    function line(parent, className, text, font, size, colour) {
        var el = rt.make("div", className);
        el.style.fontFamily = font;
        el.style.fontSize = size + "px";
        if (colour)
            el.style.color = colour;
        el.appendChild(document.createTextNode(text));
        parent.appendChild(el);
        return el;
    }

    function picture(stage, className, path, rect) {
        var el = rt.make("div", className);
        el.style.left = rect[0] + "px";
        el.style.top = rect[1] + "px";
        el.style.width = rect[2] + "px";
        el.style.height = rect[3] + "px";
        var url = rt.setPicture(el, path);
        if (url)
            el.setAttribute("data-src", url);
        el.style.display = "none";
        stage.appendChild(el);
        return el;
    }

    var player = {
        config: "tmpl20_sample.xml",
        root: "game",
        ownTexts: true,
        restart: restart,
        build: function (file, runtime, stage) {
            rt = runtime;
            ws = file;
            family = rt.familyOf(rt.attr(ws, "font"));
            var ax = rt.child(ws, "axis");
            var start = window.ZtNumberAxis.whole(rt.attr(ax, "start"), 0);
            var end = window.ZtNumberAxis.whole(rt.attr(ax, "end"), 10);
            var step = Math.max(1, window.ZtNumberAxis.whole(rt.attr(ax, "step"), 1));
            bigStep = Math.max(1, window.ZtNumberAxis.whole(rt.attr(ax, "bigStep"), 1));
            var shown = String(rt.attr(ax, "showNumbers") || "none");
            var n = window.ZtNumberAxis.whole(shown, null);
            labels = n !== null ? n : shown;
            marks = window.ZtNumberAxis.marks(start, end, step);
            if (!marks.length)
                marks = [start];
            game.examples = readExamples(rt.child(ws, "questions"));

            var top = rt.make("div", "zt-n20-top");
            var hw = rt.child(ws, "header-widget");
            if (hw)
                rt.headerWidget(top, hw);
            var title = rt.textOf(rt.child(ws, "header")), task = rt.textOf(rt.child(ws, "todo"));
            if (title)
                line(top, "zt-n20-header", title, family, 30);
            if (task)
                line(top, "zt-n20-todo", task, family, 22);
            exampleLine = line(top, "zt-n20-example", "", family, 44);
            stage.appendChild(top);

            strip = rt.make("div", "zt-axis");
            strip.style.left = "20px";
            strip.style.top = "380px";
            strip.style.width = "984px";
            strip.style.height = "150px";
            strip.setAttribute("tabindex", "0");
            strip.setAttribute("role", "slider");
            strip.setAttribute("aria-label", "Číselná osa");
            stage.appendChild(strip);
            axis = window.ZtNumberAxis.create(strip, {
                line: 100,
                width: 984,
                font: family,
                size: rt.intOf(rt.attr(ws, "axis_font_size"), 20, 4, 200),
                color: "#1f2d00"
            });
            strip.addEventListener("click", function (ev) {
                strip.focus();
                var v = axis.valueAt(axis.eventX(ev));
                if (v !== null)
                    game.cursor = marks.indexOf(v);
                axis.setCursor(marks[game.cursor]);
                mark(v);
            }, false);
            strip.addEventListener("keydown", onKeyDown, false);

            var g = rt.child(ws, "graphics");
            rightPicture = picture(stage, "zt-n20-picture zt-n20-right", rt.attr(g, "right"), [387, 540, 250, 220]);
            wrongPicture = picture(stage, "zt-n20-picture zt-n20-wrong", rt.attr(g, "wrong"), [387, 540, 250, 220]);
            finalBox = picture(stage, "zt-n20-picture zt-n20-final",
                               rt.attr(rt.child(ws, "questions"), "finalImage"), [112, 100, 800, 640]);
            finalBox.setAttribute("tabindex", "0");
            finalBox.setAttribute("role", "button");
            finalBox.setAttribute("aria-label", "Znovu");
            rt.onActivate(finalBox, restart);
            restart();
        }
    };

    window.ZtNumberLineExamples = game;
    window.ZtPlayer.start(player);
})();
