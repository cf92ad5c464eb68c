/*
 * Animated fill-in: the question is a text with gaps; the choices of the
 * current gap float in the choices area, each a rounded box in its group's
 * background, font, size and colour, or its picture, and each oscillating or
 * rotating as the group's animation says (1 and 2 horizontally, 3 and 4
 * vertically, 5 and 6 as a zoom, the odd ones linear and the even ones
 * sinusoidal, 7 a rotation 30 degrees clockwise and 60 back; any other value
 * keeps it still). With "shuffle" on the choices stand at random places that
 * do not overlap, otherwise in rows, centred. A click (or Enter) on the right
 * choice fills the gap, counts and sounds, and the next gap becomes current;
 * a wrong one counts, sounds and shakes, then goes. After the last gap the
 * final message shows. Reads tmpl17_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_GAPS = 500, MAX_CHOICES = 60, MAX_TRIES = 200, SPACE = 16, SHAKE_MS = 500;

    var rt, ws, stage, area, areaBox, questionEl, okLabel = "Skóre:", badLabel = "Chyby:";
    var okSound = "", badSound = "";
    var game = { gaps: [], current: -1, right: 0, wrong: 0, done: false, shuffle: false };

    function trim(s) {
        return s === null || s === undefined ? "" : String(s).replace(/^\s+|\s+$/g, "");
    }

    function counter() {
        rt.setCounter([[okLabel, game.right], [badLabel, game.wrong]]);
    }

    function animationOf(text) {
        var n = rt.intOf(text, 0, 0, 99);
        return n >= 1 && n <= 7 ? n : 0;
    }

    // The question's texts and gaps in their order; a line feed is a blank.
    function readQuestion(q) {
        var parts = [], text = "";
        for (var n = q ? q.firstChild : null; n; n = n.nextSibling) {
            if (n.nodeType === 3 || n.nodeType === 4) {
                text += n.nodeValue;
            } else if (n.nodeType === 1 && String(n.nodeName) === "choices" && parts.length < 2 * MAX_GAPS) {
                parts.push({ kind: "text", text: text.replace(/[\r\n]+/g, " ") });
                text = "";
                var group = {
                    kind: "gap",
                    right: rt.attr(n, "for") || "",
                    animation: animationOf(rt.attr(n, "animation")),
                    image: trim(rt.attr(n, "image")),
                    color: rt.colourOf(rt.attr(n, "color")) || "#000000",
                    background: rt.colourOf(rt.attr(n, "background")) || "#ffff40",
                    font: rt.attr(n, "font"),
                    size: rt.intOf(rt.attr(n, "size"), 40, 6, 120),
                    choices: []
                };
                var list = rt.children(n, "choice", MAX_CHOICES);
                for (var i = 0; i < list.length; ++i)
                    group.choices.push({
                        value: rt.attr(list[i], "value") || "",
                        picture: rt.attr(list[i], "type") === "text" ? "" : trim(rt.attr(list[i], "src"))
                    });
                parts.push(group);
            }
        }
        // What follows the closing comment is only its line feed.
        parts.push({ kind: "text", text: text.replace(/[\r\n]+/g, " ").replace(/\s+$/, "") });
        return parts;
    }

    function buildQuestion() {
        var q = rt.child(ws, "question");
        questionEl = rt.make("div", "zt-question");
        rt.place(questionEl, q, { left: 60, top: 90, width: 700, height: 300, size: 40, color: "#000000" });
        // Beneath the shared panels and the final message.
        stage.insertBefore(questionEl, area);
        var parts = readQuestion(q);
        game.gaps = [];
        for (var i = 0; i < parts.length; ++i) {
            var p = parts[i];
            if (p.kind === "text") {
                questionEl.appendChild(rt.renderText(rt.make("span"), p.text));
                continue;
            }
            p.el = rt.make("span", "zt-gap");
            p.el.setAttribute("data-gap", String(game.gaps.length));
            p.el.appendChild(document.createTextNode("\u00a0"));
            questionEl.appendChild(p.el);
            game.gaps.push(p);
        }
        game.shuffle = trim(rt.attr(q, "shuffle")).toLowerCase() === "on";
    }

    function buildArea() {
        var a = rt.child(ws, "choices_area");
        area = rt.make("div", "zt-choices-area");
        areaBox = rt.place(area, a, { left: 0, top: 400, width: 800, height: 400 });
        if (areaBox.width < 0)
            areaBox.width = 800;
        if (areaBox.height < 0)
            areaBox.height = 400;
        var bg = trim(rt.attr(a, "background"));
        if (bg.indexOf(".") >= 0)
            rt.setPicture(area, bg);
        else if (rt.colourOf(bg))
            area.style.backgroundColor = rt.colourOf(bg);
        stage.insertBefore(area, stage.firstChild);
    }

    function clearArea() {
        while (area.firstChild)
            area.removeChild(area.firstChild);
    }

    // One choice of the gap, as a rounded box or its picture.
    function choiceElement(gap, choice, index) {
        var el = rt.make("div", "zt-choice");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "button");
        el.setAttribute("aria-label", choice.value);
        el.setAttribute("data-choice", String(index));
        var picture = choice.picture || gap.image;
        if (choice.picture) {
            el.className += " zt-picture";
            rt.setPicture(el, choice.picture);
        } else {
            if (gap.image)
                rt.setPicture(el, gap.image);
            else
                el.style.backgroundColor = gap.background;
            el.style.fontFamily = rt.familyOf(gap.font);
            el.style.fontSize = gap.size + "px";
            el.style.color = gap.color;
            rt.renderText(el, choice.value);
        }
        if (!picture)
            el.style.backgroundImage = "none";
        rt.onActivate(el, function () {
            picked(gap, choice, el);
        });
        return el;
    }

    function overlaps(a, list) {
        for (var i = 0; i < list.length; ++i) {
            var b = list[i];
            if (a.x < b.x + b.w + SPACE && b.x < a.x + a.w + SPACE && a.y < b.y + b.h + SPACE && b.y < a.y + a.h + SPACE)
                return true;
        }
        return false;
    }

    // Rows in their order, each row centred, the rows centred in the area.
    function rowPlaces(boxes) {
        var rows = [], row = { items: [], w: 0, h: 0 };
        for (var i = 0; i < boxes.length; ++i) {
            var b = boxes[i];
            if (row.items.length && row.w + SPACE + b.w > areaBox.width) {
                rows.push(row);
                row = { items: [], w: 0, h: 0 };
            }
            row.w += (row.items.length ? SPACE : 0) + b.w;
            row.h = Math.max(row.h, b.h);
            row.items.push(b);
        }
        if (row.items.length)
            rows.push(row);
        var total = 0;
        for (i = 0; i < rows.length; ++i)
            total += rows[i].h + (i ? SPACE : 0);
        var y = Math.max(0, (areaBox.height - total) / 2);
        for (i = 0; i < rows.length; ++i) {
            var x = Math.max(0, (areaBox.width - rows[i].w) / 2);
            for (var j = 0; j < rows[i].items.length; ++j) {
                var it = rows[i].items[j];
                it.x = x;
                it.y = y + (rows[i].h - it.h) / 2;
                x += it.w + SPACE;
            }
            y += rows[i].h + SPACE;
        }
    }

    function randomPlaces(boxes) {
        var placed = [];
        for (var i = 0; i < boxes.length; ++i) {
            var b = boxes[i], found = false;
            for (var t = 0; t < MAX_TRIES && !found; ++t) {
                b.x = Math.random() * Math.max(0, areaBox.width - b.w);
                b.y = Math.random() * Math.max(0, areaBox.height - b.h);
                found = !overlaps(b, placed);
            }
            if (!found) {
                // No free place left: the rows for all of them.
                rowPlaces(boxes);
                return;
            }
            placed.push(b);
        }
    }

    function showChoices() {
        clearArea();
        var gap = game.gaps[game.current];
        if (!gap)
            return;
        var boxes = [];
        for (var i = 0; i < gap.choices.length; ++i) {
            var el = choiceElement(gap, gap.choices[i], i);
            area.appendChild(el);
            boxes.push({ el: el, w: el.offsetWidth, h: el.offsetHeight, x: 0, y: 0 });
        }
        if (game.shuffle)
            randomPlaces(boxes);
        else
            rowPlaces(boxes);
        for (i = 0; i < boxes.length; ++i) {
            boxes[i].el.style.left = Math.round(boxes[i].x) + "px";
            boxes[i].el.style.top = Math.round(boxes[i].y) + "px";
            if (gap.animation)
                boxes[i].el.className += " zt-anim-" + gap.animation;
        }
    }

    function setCurrent(index) {
        if (game.gaps[game.current])
            game.gaps[game.current].el.className = game.gaps[game.current].el.className.replace(/ zt-current/g, "");
        game.current = index;
        if (game.gaps[index])
            game.gaps[index].el.className += " zt-current";
        showChoices();
    }

    function finish() {
        game.done = true;
        clearArea();
        rt.stopTimer();
        var text = rt.textOf(rt.child(ws, "final_message")) || "Konec hry";
        rt.showFinal(text + "#" + okLabel + " " + game.right + "#" + badLabel + " " + game.wrong);
    }

    function picked(gap, choice, el) {
        if (game.done || game.gaps[game.current] !== gap || el.getAttribute("data-judged"))
            return;
        if (choice.value === gap.right) {
            ++game.right;
            counter();
            rt.playSound(okSound);
            rt.renderText(gap.el, choice.value);
            gap.el.className = "zt-gap zt-filled";
            gap.el.setAttribute("data-filled", "right");
            if (game.current + 1 < game.gaps.length)
                setCurrent(game.current + 1);
            else
                finish();
            return;
        }
        ++game.wrong;
        counter();
        rt.playSound(badSound);
        el.setAttribute("data-judged", "wrong");
        el.className = el.className.replace(/ zt-anim-\d/g, "") + " zt-shake";
        window.setTimeout(function () {
            if (el.parentNode)
                el.style.display = "none";
        }, SHAKE_MS);
    }

    function newGame() {
        rt.hideFinal();
        if (questionEl && questionEl.parentNode)
            questionEl.parentNode.removeChild(questionEl);
        buildQuestion();
        game.right = 0;
        game.wrong = 0;
        game.done = false;
        game.current = -1;
        counter();
        rt.startTimer();
        if (game.gaps.length)
            setCurrent(0);
        else
            finish();
    }

    rt = window.ZtPlayer;
    rt.start({
        config: "tmpl17_sample.xml",
        restart: newGame,
        build: function (w, runtime, s) {
            ws = w;
            stage = s;
            var header = rt.child(ws, "header");
            // A title at the top edge stands at 10, as the dialog writes it.
            if (rt.headerBox && rt.intOf(rt.attr(header, "top"), 10, -10000, 10000) === 0)
                rt.headerBox.style.top = "10px";
            // The task stands below the title as shown: a title of a larger
            // font, or of two lines, reaches past the task's fixed place.
            if (rt.headerBox && rt.todoBox) {
                var h = rt.headerBox, kept = h.style.height;
                h.style.height = "auto";
                var below = h.offsetTop + h.offsetHeight + 2;
                h.style.height = kept;
                if (rt.todoBox.offsetTop < below)
                    rt.todoBox.style.top = below + "px";
            }
            var c = rt.child(ws, "counter");
            okLabel = rt.textOf(rt.child(c, "label")) || okLabel;
            var ev = rt.children(c, "event", 16);
            for (var i = 0; i < ev.length; ++i) {
                if (rt.attr(ev[i], "type") === "ok")
                    okSound = trim(rt.attr(ev[i], "src"));
                else if (rt.attr(ev[i], "type") === "bad")
                    badSound = trim(rt.attr(ev[i], "src"));
            }
            buildArea();
            newGame();
        }
    });
})();
