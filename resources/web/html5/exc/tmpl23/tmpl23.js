/*
 * Blinking text: each round first flashes what the pupil is to remember, then
 * asks for it. In "select" mode the blinking text of the round's right card is
 * flashed (the card itself when it has none) and the pupil picks that card
 * among the answer cards; in "memory" mode the round's cards are flashed in
 * order and the pupil puts them, in that order, into the slots, then checks
 * with the continue button. A flash lasts for the speed the pupil chose in the
 * speed chooser (1 to 5, the file's speed1 to speed5 in milliseconds); speed 0
 * keeps it until a click. The first text flashes only once the pupil chose a
 * speed or pressed the continue button. A right answer is marked and the next round
 * follows; a wrong one is marked and counted, and the pupil tries again.
 * After the last round the final picture shows; a click on it starts anew.
 *
 * Rounds: without combined answers each level of the file is a round (in
 * shuffled runs with "random"); a level without a right card gets one at
 * random. With combined answers (choice_mode 1) a round's answer is
 * choice_num items drawn from all levels, an item marked not_first never
 * first; max_levels rounds are played, with 0 ("Všechny") as many as the file
 * has levels. Answer cards are filled
 * up to min_answers from other levels, after the round's own cards with
 * keep_cards, otherwise all in a random order.
 *
 * Layout of the 1024 x 768 stage: the header block at the top, the round's
 * area below it down to y 660, the speed chooser at the lower left, the
 * mistakes in the middle and the continue button in the lower right corner.
 * The boxes stand one under the other ("vertical"), side by side
 * ("horizontal") or in a grid of ceil(sqrt(n)) columns, filled row by row;
 * align places a column left, centred or right and a row at the top, centred
 * or at the bottom. Reads tmpl23_config.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_LEVELS = 500, MAX_ITEMS = 50, MAX_ALL = 5000, MAX_ANSWERS = 12, MAX_PARTS = 10;
    var AREA_LEFT = 20, AREA_WIDTH = 984, AREA_BOTTOM = 660, GAP = 12;
    var SPEEDS = [0, 5000, 3500, 2000, 1000, 500], RIGHT_MS = 900;
    var DONE = "Hotovo!";

    var game = {
        mode: "select",
        combine: false,
        parts: 1,
        minAnswers: 4,
        maxLevels: 0,
        shuffleLevels: false,
        keepCards: false,
        speeds: SPEEDS.slice(0),
        speed: 1,
        levels: [],
        items: [],
        order: [],
        played: 0,
        total: 0,
        round: null,
        phase: "",
        // Whether the first round was started (it waits for the pupil).
        started: false,
        wrong: 0,
        right: 0,
        placed: [],
        timerMs: 0
    };

    var rt, ws, stage, area, flashBox, cardBox, slotBox, chooser, mistakes, nextButton, finalBox;
    var style = "rectangle", align = "center", boxes = [], areaTop = 20;
    var blinkFont, blinkColour, cardFont, cardColour, pending = 0, pendingFn = null;

    // ---- the file --------------------------------------------------------

    function text(el, name) {
        var v = rt.attr(el, name);
        return v === null ? "" : String(v);
    }

    function kindOf(value, fallback) {
        return value === "image" || value === "text" ? value : fallback;
    }

    function readLevels() {
        var choices = rt.child(ws, "choices");
        var list = rt.children(choices, "choice", MAX_LEVELS);
        var levels = [], all = [];
        for (var i = 0; i < list.length; ++i) {
            var type = text(list[i], "type") === "images" ? "image" : "text";
            var nodes = rt.children(list[i], "item", MAX_ITEMS), items = [];
            for (var j = 0; j < nodes.length && all.length < MAX_ALL; ++j) {
                var n = nodes[j], src = text(n, "src");
                if (!src.replace(/^\s+|\s+$/g, ""))
                    continue;
                var item = {
                    id: all.length,
                    level: levels.length,
                    src: src,
                    type: kindOf(text(n, "type"), type),
                    hint: text(n, "hint"),
                    hintType: kindOf(text(n, "hint_type"), "text"),
                    correct: text(n, "correct") === "true",
                    mayBeFirst: text(n, "not_first") !== "true"
                };
                items.push(item);
                all.push(item);
            }
            if (items.length)
                levels.push(items);
        }
        game.levels = levels;
        game.items = all;
    }

    function readSettings() {
        game.mode = text(ws, "mode") === "memory" ? "memory" : "select";
        game.combine = rt.intOf(text(ws, "choice_mode"), 0, 0, 9) === 1;
        game.parts = rt.intOf(text(ws, "choice_num"), 1, 1, MAX_PARTS);
        game.minAnswers = rt.intOf(text(ws, "min_answers"), 4, 1, MAX_ANSWERS);
        game.maxLevels = rt.intOf(text(ws, "max_levels"), 0, 0, 100000);
        game.shuffleLevels = text(ws, "random") === "true";
        game.keepCards = text(ws, "keep_cards") === "true";
        for (var s = 1; s <= 5; ++s)
            game.speeds[s] = rt.intOf(text(ws, "speed" + s), SPEEDS[s], 50, 600000);
        blinkFont = rt.familyOf(text(ws, "font"));
        blinkColour = rt.cssColour(text(ws, "font_color")) || "#ffffff";
        cardFont = rt.familyOf(text(ws, "font_boxes"));
        cardColour = rt.cssColour(text(ws, "font_boxes_color")) || "#000000";

        var g = rt.child(ws, "graphics");
        var st = text(g, "style");
        style = st === "vertical" || st === "horizontal" ? st : "rectangle";
        var al = text(g, "align");
        if (style === "horizontal")
            align = al === "top" || al === "bottom" ? al : "center";
        else
            align = al === "left" || al === "right" ? al : "center";
        var list = rt.children(g, "box", 64);
        boxes = [];
        for (var i = 0; i < list.length; ++i)
            boxes.push({ colour: rt.cssColour(text(list[i], "color")) || "#ffffff",
                         border: rt.intOf(text(list[i], "border"), 5, 0, 40) });
        if (!boxes.length)
            boxes.push({ colour: "#ffffff", border: 5 });
    }

    // ---- timing ------------------------------------------------------------

    // The player's one pending timeout; elapse() runs it at once.
    function later(ms, fn) {
        window.clearTimeout(pending);
        pendingFn = fn;
        game.timerMs = ms;
        pending = window.setTimeout(elapse, ms);
    }

    function elapse() {
        window.clearTimeout(pending);
        pending = 0;
        var fn = pendingFn;
        pendingFn = null;
        game.timerMs = 0;
        if (fn)
            fn();
        return !!fn;
    }

    function cancelTimer() {
        window.clearTimeout(pending);
        pending = 0;
        pendingFn = null;
        game.timerMs = 0;
    }

    // ---- rounds ------------------------------------------------------------

    function pick(list) {
        return list[Math.floor(Math.random() * list.length)];
    }

    function keyOf(parts) {
        var k = [];
        for (var i = 0; i < parts.length; ++i)
            k.push(parts[i].type + ":" + parts[i].src);
        return k.join("\u0001");
    }

    // choice_num items from all levels; the first one may come first.
    function combination() {
        var firsts = [], i;
        for (i = 0; i < game.items.length; ++i)
            if (game.items[i].mayBeFirst)
                firsts.push(game.items[i]);
        var parts = [pick(firsts.length ? firsts : game.items)];
        var rest = [];
        for (i = 0; i < game.items.length; ++i)
            if (game.items[i] !== parts[0])
                rest.push(game.items[i]);
        rt.shuffle(rest);
        while (parts.length < game.parts)
            parts.push(rest.length ? rest.pop() : pick(game.items));
        return parts;
    }

    // Cards (each a list of parts) added to reach the count, none repeating
    // a card already in the list: single items of the other levels, or with
    // combined answers other combinations.
    function fill(cards, count, single, own) {
        var seen = {}, i, tries;
        for (i = 0; i < cards.length; ++i)
            seen[keyOf(cards[i])] = true;
        var added = [];
        if (single) {
            var others = [];
            for (i = 0; i < game.items.length; ++i)
                if (own.indexOf(game.items[i].level) < 0)
                    others.push(game.items[i]);
            rt.shuffle(others);
            for (i = 0; i < others.length && cards.length + added.length < count; ++i) {
                var k = keyOf([others[i]]);
                if (!seen[k]) {
                    seen[k] = true;
                    added.push([others[i]]);
                }
            }
        } else {
            for (tries = 0; tries < 50 * count && cards.length + added.length < count; ++tries) {
                var c = combination(), ck = keyOf(c);
                if (!seen[ck]) {
                    seen[ck] = true;
                    added.push(c);
                }
            }
        }
        return added;
    }

    function arrange(own, added) {
        if (game.keepCards)
            return own.concat(added);
        return rt.shuffle(own.concat(added));
    }

    // The next round: flash (the parts shown), cards (each a list of parts),
    // right (the index of the right card in select mode), answer (in memory
    // mode the card indexes in the flashed order).
    function makeRound() {
        var round = { flash: [], cards: [], right: -1, answer: [] };
        var level = null, i;
        if (!game.combine) {
            if (game.played % game.levels.length === 0 && game.played > 0 && game.shuffleLevels)
                rt.shuffle(game.order);
            level = game.levels[game.order[game.played % game.levels.length]];
        }
        var ownLevels = level ? [level[0].level] : [];
        if (game.mode === "select") {
            var target;
            if (level) {
                var right = [];
                for (i = 0; i < level.length; ++i)
                    if (level[i].correct)
                        right.push(level[i]);
                // The configurator keeps only the last of several right cards.
                target = right.length ? right[right.length - 1] : pick(level);
                var own = [];
                for (i = 0; i < level.length; ++i)
                    own.push([level[i]]);
                round.cards = arrange(own, fill(own, game.minAnswers, true, ownLevels));
                for (i = 0; i < round.cards.length; ++i)
                    if (round.cards[i][0] === target)
                        round.right = i;
                round.flash = [target];
            } else {
                var answer = combination();
                var mine = [answer];
                var cards = arrange(mine, fill(mine, game.minAnswers, false, []));
                round.cards = cards;
                round.right = cards.indexOf(answer);
                round.flash = answer;
                round.combined = true;
            }
        } else {
            var sequence = level ? level.slice(0, MAX_PARTS) : combination();
            var singles = [], seen = {};
            for (i = 0; i < sequence.length; ++i) {
                var key = keyOf([sequence[i]]);
                if (!seen[key]) {
                    seen[key] = true;
                    singles.push([sequence[i]]);
                }
            }
            var min = Math.max(game.minAnswers, singles.length);
            // In memory mode the own cards are never left in the flashed order.
            round.cards = game.keepCards ? singles.concat(fill(singles, min, true, ownLevels))
                                         : rt.shuffle(singles.concat(fill(singles, min, true, ownLevels)));
            for (i = 0; i < sequence.length; ++i) {
                var k = keyOf([sequence[i]]);
                for (var c = 0; c < round.cards.length; ++c)
                    if (keyOf(round.cards[c]) === k)
                        round.answer.push(c);
            }
            round.flash = sequence;
        }
        return round;
    }

    // ---- drawing -------------------------------------------------------------

    function clear(el) {
        while (el.firstChild)
            el.removeChild(el.firstChild);
    }

    // Columns and rows of n boxes in the layout.
    function grid(n) {
        if (style === "vertical")
            return { cols: 1, rows: n };
        if (style === "horizontal")
            return { cols: n, rows: 1 };
        var cols = Math.max(1, Math.ceil(Math.sqrt(n)));
        return { cols: cols, rows: Math.max(1, Math.ceil(n / cols)) };
    }

    // The rectangles of n boxes in the rectangle (left, top, width, height).
    function layout(n, left, top, width, height, maxW, maxH) {
        var g = grid(n);
        var w = Math.floor(Math.min(maxW, (width - GAP * (g.cols - 1)) / g.cols));
        var h = Math.floor(Math.min(maxH, (height - GAP * (g.rows - 1)) / g.rows));
        w = Math.max(w, 8);
        h = Math.max(h, 8);
        var usedW = g.cols * w + (g.cols - 1) * GAP, usedH = g.rows * h + (g.rows - 1) * GAP;
        var x0 = left + Math.floor((width - usedW) / 2), y0 = top + Math.floor((height - usedH) / 2);
        if (style === "vertical") {
            if (align === "left")
                x0 = left;
            else if (align === "right")
                x0 = left + width - usedW;
        } else if (style === "horizontal") {
            if (align === "top")
                y0 = top;
            else if (align === "bottom")
                y0 = top + height - usedH;
        }
        var out = [];
        for (var i = 0; i < n; ++i) {
            var col = i % g.cols, row = Math.floor(i / g.cols);
            out.push({ left: x0 + col * (w + GAP), top: y0 + row * (h + GAP), width: w, height: h, col: col, row: row });
        }
        return out;
    }

    function fontSize(parts, r) {
        var len = 0;
        for (var i = 0; i < parts.length; ++i)
            len += parts[i].type === "image" ? 4 : parts[i].text.length;
        var size = Math.min(r.height * 0.45, 64, (r.width - 20) * 1.7 / Math.max(1, len));
        return Math.max(10, Math.floor(size));
    }

    // The parts of a box: texts through the renderer, pictures by their path.
    function fillBox(el, parts, r) {
        var size = fontSize(parts, r);
        el.style.fontSize = size + "px";
        for (var i = 0; i < parts.length; ++i) {
            var p = parts[i];
            if (p.type === "image") {
                var pic = rt.make("span", "zt-t23-picture");
                pic.style.width = Math.floor((r.width - 16) / parts.length) + "px";
                pic.style.height = (r.height - 16) + "px";
                rt.setPicture(pic, p.text);
                el.appendChild(pic);
            } else {
                el.appendChild(rt.renderText(rt.make("span", "zt-t23-text"), p.text));
            }
        }
    }

    // A box of the layout; an answer card takes the colour and border of
    // the file's boxes in turn, a flashed one stands on the background.
    function box(className, index, parts, r, font, colour, card) {
        var b = boxes[index % boxes.length];
        var el = rt.make("div", className);
        el.style.left = r.left + "px";
        el.style.top = r.top + "px";
        el.style.width = r.width + "px";
        el.style.height = r.height + "px";
        if (card) {
            el.style.backgroundColor = b.colour;
            el.style.borderWidth = b.border + "px";
        }
        el.style.fontFamily = font;
        el.style.color = colour;
        el.setAttribute("data-index", String(index));
        el.setAttribute("data-column", String(r.col));
        el.setAttribute("data-row", String(r.row));
        fillBox(el, parts, r);
        return el;
    }

    // The flashed parts: the blinking text (or the card when it has none).
    function flashParts(item) {
        if (item.hint.replace(/^\s+|\s+$/g, ""))
            return { type: item.hintType, text: item.hint };
        return { type: item.type, text: item.src };
    }

    function cardParts(card) {
        var out = [];
        for (var i = 0; i < card.length; ++i)
            out.push({ type: card[i].type, text: card[i].src });
        return out;
    }

    function areaHeight() {
        return AREA_BOTTOM - areaTop;
    }

    function showFlash() {
        var r = game.round;
        game.phase = "flash";
        clear(flashBox);
        clear(cardBox);
        clear(slotBox);
        var boxesShown = [], i;
        if (game.mode === "select") {
            var parts = [];
            for (i = 0; i < r.flash.length; ++i)
                parts.push(flashParts(r.flash[i]));
            boxesShown.push(parts);
        } else {
            for (i = 0; i < r.flash.length; ++i)
                boxesShown.push([flashParts(r.flash[i])]);
        }
        var rects = layout(boxesShown.length, AREA_LEFT, 0, AREA_WIDTH, areaHeight(), 800, 260);
        for (i = 0; i < boxesShown.length; ++i) {
            var el = box("zt-t23-flash-card", i, boxesShown[i], rects[i], blinkFont, blinkColour, false);
            flashBox.appendChild(el);
        }
        flashBox.style.display = "";
        paint();
        startFlashTimer();
    }

    function startFlashTimer() {
        var ms = game.speeds[game.speed];
        if (game.speed > 0 && ms > 0)
            later(ms, endFlash);
        else
            cancelTimer();
        stage.setAttribute("data-timer-ms", String(game.timerMs));
    }

    function endFlash() {
        if (game.phase !== "flash")
            return;
        cancelTimer();
        stage.setAttribute("data-timer-ms", "0");
        flashBox.style.display = "none";
        clear(flashBox);
        game.phase = "answer";
        game.placed = [];
        drawAnswer();
        paint();
    }

    function drawAnswer() {
        var r = game.round, top = areaTop, height = areaHeight(), i;
        clear(cardBox);
        clear(slotBox);
        if (game.mode === "memory") {
            var slotH = Math.min(140, Math.floor(height / 3));
            var sw = Math.min(180, Math.floor((AREA_WIDTH - GAP * (r.answer.length - 1)) / r.answer.length));
            var x0 = AREA_LEFT + Math.floor((AREA_WIDTH - (r.answer.length * sw + (r.answer.length - 1) * GAP)) / 2);
            for (i = 0; i < r.answer.length; ++i) {
                var rect = { left: x0 + i * (sw + GAP), top: top, width: sw, height: slotH, col: i, row: 0 };
                var slot = rt.make("div", "zt-t23-slot");
                slot.style.left = rect.left + "px";
                slot.style.top = rect.top + "px";
                slot.style.width = rect.width + "px";
                slot.style.height = rect.height + "px";
                slot.style.fontFamily = cardFont;
                slot.style.color = cardColour;
                slot.setAttribute("data-slot", String(i));
                slot.setAttribute("tabindex", "0");
                slot.setAttribute("role", "button");
                slot.setAttribute("aria-label", "Místo " + (i + 1));
                if (i < game.placed.length) {
                    var b = boxes[game.placed[i] % boxes.length];
                    slot.style.backgroundColor = b.colour;
                    slot.style.borderWidth = b.border + "px";
                    slot.className += " zt-filled";
                    slot.setAttribute("data-card", String(game.placed[i]));
                    fillBox(slot, cardParts(r.cards[game.placed[i]]), rect);
                }
                if (r.marks && r.marks[i] === false)
                    slot.className += " zt-wrong";
                if (r.solved)
                    slot.className += " zt-right";
                (function (n) {
                    rt.onActivate(slot, function () {
                        takeBack(n);
                    });
                })(i);
                slotBox.appendChild(slot);
            }
            top += slotH + 2 * GAP;
            height -= slotH + 2 * GAP;
        }
        var rects = layout(r.cards.length, AREA_LEFT, top, AREA_WIDTH, height, 420, 200);
        for (i = 0; i < r.cards.length; ++i) {
            var el = box("zt-t23-card", i, cardParts(r.cards[i]), rects[i], cardFont, cardColour, true);
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            el.setAttribute("data-card", String(i));
            if (r.wrongCards && r.wrongCards[i])
                el.className += " zt-wrong";
            if (r.solved && i === r.right)
                el.className += " zt-right";
            if (game.mode === "memory" && game.placed.indexOf(i) >= 0)
                el.className += " zt-used";
            (function (n) {
                rt.onActivate(el, function () {
                    choose(n);
                });
            })(i);
            cardBox.appendChild(el);
        }
    }

    function paint() {
        stage.setAttribute("data-phase", game.phase);
        stage.setAttribute("data-round", String(game.played));
        mistakes.textContent = "Chyby: " + game.wrong;
        mistakes.setAttribute("data-wrong", String(game.wrong));
        for (var s = 0; s < chooser.buttons.length; ++s) {
            var chosen = s === game.speed;
            chooser.buttons[s].className = "zt-control zt-t23-speed" + (chosen ? " zt-chosen" : "");
            chooser.buttons[s].setAttribute("aria-pressed", chosen ? "true" : "false");
        }
    }

    // ---- the pupil -------------------------------------------------------------

    function choose(n) {
        var r = game.round;
        if (game.phase !== "answer" || !r || n < 0 || n >= r.cards.length)
            return false;
        if (game.mode === "select") {
            if (n === r.right) {
                r.solved = true;
                solved();
            } else {
                r.wrongCards = r.wrongCards || {};
                if (!r.wrongCards[n]) {
                    r.wrongCards[n] = true;
                    ++game.wrong;
                }
                rt.playSound("bad_sound.mp3");
                drawAnswer();
                paint();
            }
            return true;
        }
        if (game.placed.indexOf(n) >= 0 || game.placed.length >= r.answer.length)
            return false;
        game.placed.push(n);
        r.marks = null;
        drawAnswer();
        return true;
    }

    function takeBack(slot) {
        if (game.phase !== "answer" || game.mode !== "memory" || slot >= game.placed.length)
            return false;
        game.placed.splice(slot, 1);
        game.round.marks = null;
        drawAnswer();
        return true;
    }

    // The memory answer against the flashed order.
    function check() {
        var r = game.round;
        if (game.phase !== "answer")
            return false;
        var marks = [], all = true;
        for (var i = 0; i < r.answer.length; ++i) {
            // Equal cards count alike, wherever they stand among the cards.
            var ok = i < game.placed.length && keyOf(r.cards[game.placed[i]]) === keyOf(r.cards[r.answer[i]]);
            marks.push(ok);
            all = all && ok;
        }
        if (all) {
            r.solved = true;
            solved();
            return true;
        }
        r.marks = marks;
        ++game.wrong;
        rt.playSound("bad_sound.mp3");
        drawAnswer();
        paint();
        return true;
    }

    function solved() {
        game.phase = "right";
        ++game.right;
        rt.playSound("ok_sound.mp3");
        drawAnswer();
        paint();
        later(RIGHT_MS, next);
    }

    function next() {
        cancelTimer();
        ++game.played;
        if (game.total > 0 && game.played >= game.total) {
            finish();
            return;
        }
        game.round = makeRound();
        showFlash();
    }

    function onContinue() {
        if (game.phase === "ready")
            begin();
        else if (game.phase === "flash")
            endFlash();
        else if (game.phase === "answer" && game.mode === "memory")
            check();
        else if (game.phase === "answer" || game.phase === "right")
            next();
        else if (game.phase === "done")
            restart();
    }

    function setSpeed(s) {
        if (s < 0 || s > 5)
            return;
        game.speed = s;
        paint();
        if (game.phase === "ready")
            begin();
        else if (game.phase === "flash")
            startFlashTimer();
    }

    // The first round waits for the pupil: a speed chosen, or the continue
    // button, lets the first text flash.
    function begin() {
        clear(flashBox);
        flashBox.style.display = "none";
        game.round = makeRound();
        showFlash();
    }

    function finish() {
        cancelTimer();
        game.phase = "done";
        clear(cardBox);
        clear(slotBox);
        clear(flashBox);
        flashBox.style.display = "none";
        paint();
        rt.openPanel(finalBox);
    }

    function restart() {
        cancelTimer();
        if (finalBox.style.display !== "none")
            rt.closePanel(finalBox);
        readLevels();
        game.order = [];
        for (var i = 0; i < game.levels.length; ++i)
            game.order.push(i);
        if (game.shuffleLevels)
            rt.shuffle(game.order);
        game.played = 0;
        game.wrong = game.right = 0;
        // The number of levels counts with combined answers and with shuffled
        // runs, where the configurator offers it; otherwise every level is
        // played once, whatever number the disabled box was left holding.
        // With combined answers "Všechny" (0) plays as many rounds as the
        // file has levels, so that the game ends.
        if (game.combine)
            game.total = game.maxLevels > 0 ? game.maxLevels : Math.max(1, game.levels.length);
        else if (game.maxLevels > 0 && game.shuffleLevels)
            game.total = game.maxLevels;
        else
            game.total = game.levels.length;
        if (!game.items.length) {
            game.phase = "empty";
            game.round = null;
            clear(cardBox);
            clear(slotBox);
            flashBox.appendChild(rt.renderText(rt.make("div", "zt-t23-empty"), "V tomto cvičení nejsou žádné karty."));
            flashBox.style.display = "";
            paint();
            return;
        }
        if (!game.started) {
            game.started = true;
            game.phase = "ready";
            game.round = null;
            clear(cardBox);
            clear(slotBox);
            clear(flashBox);
            flashBox.appendChild(rt.renderText(rt.make("div", "zt-t23-empty"),
                                               "Zvol rychlost. Začneš i tlačítkem vpravo dole."));
            flashBox.style.display = "";
            paint();
            return;
        }
        begin();
    }

    // ---- building ------------------------------------------------------------------

    function speedLabel(ms) {
        return String(Math.round(ms / 100) / 10).replace(".", ",") + " s";
    }

    function buildChooser() {
        chooser = rt.make("div", "zt-t23-speeds");
        chooser.setAttribute("role", "group");
        chooser.setAttribute("aria-label", "Rychlost");
        chooser.buttons = [];
        stage.appendChild(chooser);
        for (var s = 0; s <= 5; ++s) {
            (function (n) {
                var label = n === 0 ? "Klik" : speedLabel(game.speeds[n]);
                var el = rt.control(null, chooser, "Rychlost " + n, function () {
                    setSpeed(n);
                }, { left: 60 * n, top: 0, width: 56, height: 40, size: 16 });
                el.id = "zt-t23-speed-" + n;
                el.setAttribute("data-speed", String(n));
                el.appendChild(document.createTextNode(label));
                chooser.buttons.push(el);
            })(s);
        }
    }

    function buildContinue() {
        var c = rt.child(rt.child(ws, "graphics"), "continue");
        var w = rt.intOf(text(c, "width"), 0, 0, 400) || 97;
        var h = rt.intOf(text(c, "height"), 0, 0, 300) || 45;
        nextButton = rt.control(null, stage, "Pokračovat", onContinue,
                                { left: 1024 - 16 - w, top: 768 - 16 - h, width: w, height: h, size: 18 });
        nextButton.id = "zt-t23-continue";
        nextButton.className += " zt-t23-continue";
        if (!rt.setPicture(nextButton, text(c, "src")))
            rt.setPicture(nextButton, "next.png");
    }

    var player = {
        config: "tmpl23_config.xml",
        root: "game",
        ownTexts: true,
        restart: restart,
        build: function (file, runtime, theStage) {
            rt = runtime;
            ws = file;
            stage = theStage;
            readSettings();
            stage.style.backgroundColor = rt.cssColour(text(ws, "background_color")) || "#000000";
            rt.setPicture(stage, text(ws, "background"));

            var hw = rt.child(ws, "header-widget");
            if (hw) {
                var top = rt.make("div", "zt-t23-top");
                stage.appendChild(top);
                rt.headerWidget(top, hw);
                areaTop = rt.clamp(10 + top.offsetHeight + 10, 20, 400);
            }
            area = rt.make("div", "zt-t23-area");
            stage.appendChild(area);
            flashBox = rt.make("div", "zt-t23-flash");
            flashBox.id = "zt-t23-flash";
            flashBox.setAttribute("role", "status");
            flashBox.style.color = blinkColour;
            flashBox.style.fontFamily = blinkFont;
            flashBox.style.top = areaTop + "px";
            flashBox.style.height = areaHeight() + "px";
            // Speed 0 keeps the flash until a click.
            rt.onActivate(flashBox, function () {
                if (game.phase === "flash" && game.speed === 0)
                    endFlash();
            });
            area.appendChild(flashBox);
            slotBox = rt.make("div", "zt-t23-slots");
            slotBox.id = "zt-t23-slots";
            area.appendChild(slotBox);
            cardBox = rt.make("div", "zt-t23-cards");
            cardBox.id = "zt-t23-cards";
            area.appendChild(cardBox);

            buildChooser();
            mistakes = rt.make("div", "zt-t23-mistakes");
            mistakes.id = "zt-t23-mistakes";
            mistakes.style.color = blinkColour;
            stage.appendChild(mistakes);
            buildContinue();

            finalBox = rt.make("div", "zt-t23-final");
            finalBox.id = "zt-t23-final";
            finalBox.setAttribute("tabindex", "0");
            finalBox.setAttribute("role", "button");
            finalBox.setAttribute("aria-label", "Znovu");
            var image = text(rt.child(ws, "graphics"), "final_image");
            if (rt.setPicture(finalBox, image))
                finalBox.setAttribute("data-src", rt.mediaUrl(image));
            else
                finalBox.appendChild(document.createTextNode(DONE));
            finalBox.style.display = "none";
            rt.onActivate(finalBox, restart);
            stage.appendChild(finalBox);
            restart();
        }
    };

    game.choose = choose;
    game.check = check;
    game.next = onContinue;
    game.setSpeed = setSpeed;
    game.elapse = elapse;
    window.ZtBlink = game;
    window.ZtPlayer.start(player);
})();
