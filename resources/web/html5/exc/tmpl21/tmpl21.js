/*
 * Counting with cards: each level is an example such as 3+2 with its
 * picture. The pupil works it step by step: in step k as many copies of card
 * k as the k-th operand's absolute value go into the solution fields (a click
 * on a card or a drag onto the fields; a click on a field filled in this step
 * takes the copy back), then "next" checks the count. A positive operand
 * fills empty fields, a negative one covers fields filled by earlier steps.
 * A right count goes on to the next step; after the last one the level's
 * sound plays and the next level follows. A wrong count marks the fields and
 * the pupil corrects them. After the last level the final picture shows; a
 * click on it starts again. Reads tmpl21_config.xml as the configurator
 * writes it.
 *
 * Cards are numbered from 1 in the page (data-card), steps from 0.
 */
(function () {
    "use strict";

    var MAX_LEVELS = 200, MAX_CARDS = 50, MAX_OPERANDS = 50, MAX_FIELDS = 100, NEXT_MS = 1200;
    // The fields' frame is BORDER wide (its style sheet says so too).
    var STAGE_W = 1024, STAGE_H = 768, CARDS_H = 150, GAP = 8, BORDER = 3;
    var DONE = "Všechny příklady jsou vyřešené.";
    var NONE = "V tomto cvičení není žádný příklad k řešení.";

    var game = {
        levels: [],
        order: [],
        current: 0,
        step: 0,
        fields: [],
        state: "loading",
        wrong: 0,
        // The source of chance of the shuffle (tests put their own in).
        random: Math.random
    };

    var rt, root, stage, top = 0, family, scale = 1, vertical = true, fieldCount = 0;
    var shuffleLevels = false, keepFirst = false;
    var cards = [], exampleLine, picture, fieldBox, cardBox, nextButton, finalBox, nextTimer = 0;
    // While it runs, the fields' frame shows green for a step counted right.
    var stepTimer = 0, STEP_MS = 900;
    var drag = null, dragEnded = false;

    // ---- the file ---------------------------------------------------------

    // The operands of an example: blanks removed, split at every "+" and
    // before every "-"; null when one of them is no whole number.
    function operandsOf(text) {
        var pieces = String(text).replace(/\s+/g, "").replace(/-/g, "+-").split("+"), out = [];
        for (var i = 0; i < pieces.length; ++i) {
            if (!pieces[i])
                continue;
            if (!/^-?\d{1,6}$/.test(pieces[i]) || out.length >= MAX_OPERANDS)
                return null;
            out.push(parseInt(pieces[i], 10));
        }
        return out;
    }

    // A level the pupil can work: every operand a whole number with a card
    // of its own, fields enough for the positive ones and, for a negative
    // one, as many filled fields to cover.
    function readLevel(el) {
        var text = rt.textOf(el), ops = operandsOf(text);
        if (!ops || !ops.length || ops.length > cards.length)
            return null;
        var positive = 0, open = 0;
        for (var i = 0; i < ops.length; ++i) {
            if (ops[i] >= 0) {
                positive += ops[i];
                open += ops[i];
            } else {
                open += ops[i];
                if (open < 0)
                    return null;
            }
        }
        // A level always has room for its positive operands.
        var n = Math.max(fieldCount, positive);
        if (n > MAX_FIELDS || n < 1)
            return null;
        return { text: text, operands: ops, fields: n, image: rt.attr(el, "image") || "",
                 sound: rt.attr(el, "sound") || "" };
    }

    // A card: its picture, or its text when "text" comes before "image".
    function readCard(el) {
        var card = { image: "", text: null, fill: "#ffffff" };
        for (var i = 0; i < el.attributes.length; ++i) {
            var a = el.attributes[i];
            if (a.name === "image" && card.text === null && !card.image)
                card.image = a.value;
            else if (a.name === "text" && !card.image && card.text === null)
                card.text = a.value;
        }
        var bg = rt.attr(el, "background");
        if (bg !== null && String(bg).replace(/^\s+|\s+$/g, "").toLowerCase() === "none")
            card.fill = "";
        else if (bg !== null)
            card.fill = rt.cssColour(bg) || "#ffffff";
        return card;
    }

    // A decimal number with a point; a comma or anything else is ignored.
    function scaleOf(text) {
        var s = text === null ? "" : String(text).replace(/^\s+|\s+$/g, "");
        if (!/^\d{0,3}(\.\d{1,6})?$/.test(s) || !s || s === ".")
            return 1;
        var v = parseFloat(s);
        return v > 0 ? rt.clamp(v, 0.1, 4) : 1;
    }

    // ---- drawing ------------------------------------------------------------

    function box(className, left, t, width, height) {
        var el = rt.make("div", className);
        el.style.left = Math.round(left) + "px";
        el.style.top = Math.round(t) + "px";
        el.style.width = Math.max(0, Math.round(width)) + "px";
        el.style.height = Math.max(0, Math.round(height)) + "px";
        return el;
    }

    // The card's face in the element: its picture or its text, its fill.
    function paintFace(el, card, size) {
        el.style.backgroundColor = card.fill || "transparent";
        if (card.text !== null) {
            el.style.backgroundImage = "none";
            el.style.fontFamily = family;
            el.style.fontSize = Math.max(6, Math.round(size * 0.6 * scale)) + "px";
            el.style.lineHeight = Math.round(size) + "px";
            rt.renderText(el, card.text);
        } else {
            rt.setPicture(el, card.image);
        }
    }

    // The largest square size (at most most) for n cells in a w x h area,
    // and its columns: of equal sizes the one of fewest rows, then of fewest
    // columns.
    function grid(n, w, h, most) {
        var best = { size: 0, columns: 1, rows: n + 1 };
        for (var c = 1; c <= n; ++c) {
            var rows = Math.ceil(n / c);
            var size = Math.min(Math.floor(w / c), Math.floor(h / rows), most + GAP) - GAP;
            if (size > best.size || (size === best.size && rows < best.rows))
                best = { size: size, columns: c, rows: rows };
        }
        return best;
    }

    function level() {
        return game.levels[game.order[game.current]];
    }

    function paintFields() {
        var lv = level(), step = game.step;
        for (var i = 0; i < game.fields.length; ++i) {
            var f = game.fields[i], el = f.el, entry = f.entry;
            while (el.firstChild)
                el.removeChild(el.firstChild);
            el.className = "zt-c21-field" + (entry ? " zt-filled" : "");
            if (entry) {
                el.setAttribute("data-card", String(entry.card + 1));
                el.setAttribute("data-step", String(entry.step));
                if (entry.step === step && game.marked)
                    el.className += " zt-wrong";
                // The copies of a step counted right keep a green edge.
                else if (entry.step < step || game.state === "right")
                    el.className += " zt-done";
                paintFace(el, cards[entry.card], f.size);
            } else {
                el.removeAttribute("data-card");
                el.removeAttribute("data-step");
                el.style.backgroundImage = "none";
                el.style.backgroundColor = "";
            }
        }
        fieldBox.className = "zt-c21-fields" + (game.marked ? " zt-wrong" : "")
                             + (game.state === "right" || stepTimer ? " zt-right" : "");
        fieldBox.setAttribute("data-step", String(step));
        fieldBox.setAttribute("data-state", game.state);
        fieldBox.setAttribute("aria-label", "Pole: " + placed(step) + " z " + (lv ? lv.fields : 0));
    }

    // How many fields show a copy put in the step.
    function placed(step) {
        var n = 0;
        for (var i = 0; i < game.fields.length; ++i)
            if (game.fields[i].entry && game.fields[i].entry.step === step)
                ++n;
        return n;
    }

    // The solution fields of the level in their area.
    function buildFields(lv, left, t, w, h) {
        fieldBox.style.left = Math.round(left) + "px";
        fieldBox.style.top = Math.round(t) + "px";
        fieldBox.style.width = Math.round(w) + "px";
        fieldBox.style.height = Math.round(h) + "px";
        while (fieldBox.firstChild)
            fieldBox.removeChild(fieldBox.firstChild);
        var iw = w - 2 * BORDER, ih = h - 2 * BORDER;
        var g = grid(lv.fields, iw, ih, 140), rows = g.rows;
        var x0 = (iw - g.columns * (g.size + GAP)) / 2, y0 = (ih - rows * (g.size + GAP)) / 2;
        game.fields = [];
        for (var i = 0; i < lv.fields; ++i) {
            var el = box("zt-c21-field", x0 + (i % g.columns) * (g.size + GAP) + GAP / 2,
                         y0 + Math.floor(i / g.columns) * (g.size + GAP) + GAP / 2, g.size, g.size);
            el.setAttribute("data-field", String(i));
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            el.setAttribute("aria-label", "Pole " + (i + 1));
            (function (index) {
                rt.onActivate(el, function () {
                    takeBack(index);
                });
            })(i);
            fieldBox.appendChild(el);
            game.fields.push({ el: el, entry: null, size: g.size });
        }
    }

    // The level's example, picture and fields: stacked when vertical,
    // otherwise picture and fields side by side, the cards below either.
    function layoutLevel(lv) {
        var bottom = STAGE_H - CARDS_H - 2 * GAP;
        var lineH = Math.round(rt.clamp(56 * scale, 24, 160));
        exampleLine.style.top = top + "px";
        exampleLine.style.height = lineH + "px";
        exampleLine.style.lineHeight = lineH + "px";
        exampleLine.style.fontSize = Math.round(lineH * 0.75) + "px";
        rt.renderText(exampleLine, lv.text);
        var y = top + lineH, h = Math.max(40, bottom - y);
        var hasPicture = !!rt.mediaUrl(lv.image);
        rt.setPicture(picture, lv.image);
        picture.style.display = hasPicture ? "" : "none";
        if (vertical) {
            var ph = hasPicture ? Math.floor(h * 0.4) : 0;
            picture.style.left = GAP + "px";
            picture.style.top = y + "px";
            picture.style.width = (STAGE_W - 2 * GAP) + "px";
            picture.style.height = Math.max(0, ph - GAP) + "px";
            buildFields(lv, GAP, y + ph, STAGE_W - 2 * GAP, h - ph);
        } else {
            var pw = hasPicture ? Math.floor((STAGE_W - 2 * GAP) * 0.4) : 0;
            picture.style.left = GAP + "px";
            picture.style.top = y + "px";
            picture.style.width = Math.max(0, pw - GAP) + "px";
            picture.style.height = h + "px";
            buildFields(lv, GAP + pw, y, STAGE_W - 2 * GAP - pw, h);
        }
    }

    function buildCards(width) {
        var g = grid(cards.length, width, CARDS_H, CARDS_H), rows = g.rows;
        var x0 = (width - g.columns * (g.size + GAP)) / 2, y0 = (CARDS_H - rows * (g.size + GAP)) / 2;
        for (var i = 0; i < cards.length; ++i) {
            var el = box("zt-c21-card", x0 + (i % g.columns) * (g.size + GAP) + GAP / 2,
                         y0 + Math.floor(i / g.columns) * (g.size + GAP) + GAP / 2, g.size, g.size);
            el.setAttribute("data-card", String(i + 1));
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            el.setAttribute("aria-label", "Karta " + (i + 1));
            paintFace(el, cards[i], g.size);
            (function (index) {
                rt.onActivate(el, function () {
                    if (dragEnded) {
                        dragEnded = false;
                        return;
                    }
                    put(index, -1);
                });
                el.addEventListener("mousedown", function (ev) {
                    if (ev.button !== 0)
                        return;
                    dragEnded = false;
                    drag = { card: index, start: rt.stagePoint(ev), ghost: null, size: g.size };
                }, false);
            })(i);
            cardBox.appendChild(el);
        }
    }

    // ---- the pupil's moves ------------------------------------------------------

    function playing() {
        return game.state === "playing" && !!level();
    }

    // Whether the field takes a copy in the step: an empty one for a positive
    // operand, one filled in an earlier step for a negative one.
    function takes(f, negative) {
        return negative ? !!(f.entry && f.entry.step < game.step) : !f.entry;
    }

    // A copy of the card into the field (or, with -1 or a field that does
    // not take it, the first empty field, or the last filled one to cover).
    function put(card, field) {
        if (!playing() || card < 0 || card >= cards.length)
            return false;
        var negative = level().operands[game.step] < 0, target = null, i;
        if (field >= 0 && field < game.fields.length && takes(game.fields[field], negative))
            target = game.fields[field];
        for (i = 0; !target && !negative && i < game.fields.length; ++i)
            if (takes(game.fields[i], false))
                target = game.fields[i];
        for (i = game.fields.length - 1; !target && negative && i >= 0; --i)
            if (takes(game.fields[i], true))
                target = game.fields[i];
        if (!target)
            return false;
        target.entry = { card: card, step: game.step, under: target.entry };
        game.marked = false;
        paintFields();
        return true;
    }

    // A click on a field filled in this step takes the copy back.
    function takeBack(field) {
        var f = game.fields[field];
        if (!playing() || !f || !f.entry || f.entry.step !== game.step)
            return false;
        f.entry = f.entry.under;
        game.marked = false;
        paintFields();
        return true;
    }

    // "Next": the step is right when exactly |operand| copies were put in
    // it, all of its own card.
    function next() {
        if (!playing())
            return false;
        var lv = level(), want = Math.abs(lv.operands[game.step]), n = 0, own = true;
        for (var i = 0; i < game.fields.length; ++i) {
            var e = game.fields[i].entry;
            if (e && e.step === game.step) {
                ++n;
                own = own && e.card === game.step;
            }
        }
        if (n !== want || !own) {
            ++game.wrong;
            game.marked = true;
            paintFields();
            return false;
        }
        game.marked = false;
        if (game.step + 1 < lv.operands.length) {
            ++game.step;
            window.clearTimeout(stepTimer);
            stepTimer = window.setTimeout(function () {
                stepTimer = 0;
                paintFields();
            }, STEP_MS);
            paintFields();
            return true;
        }
        game.state = "right";
        paintFields();
        rt.playSound(lv.sound);
        nextTimer = window.setTimeout(function () {
            nextTimer = 0;
            if (game.current + 1 < game.order.length) {
                ++game.current;
                startLevel();
            } else {
                finish();
            }
        }, NEXT_MS);
        return true;
    }

    function onMouseMove(ev) {
        if (!drag)
            return;
        var p = rt.stagePoint(ev);
        if (!drag.ghost) {
            if (Math.abs(p.x - drag.start.x) <= 5 && Math.abs(p.y - drag.start.y) <= 5)
                return;
            drag.ghost = box("zt-c21-ghost", 0, 0, drag.size, drag.size);
            paintFace(drag.ghost, cards[drag.card], drag.size);
            stage.appendChild(drag.ghost);
        }
        drag.ghost.style.left = Math.round(p.x - drag.size / 2) + "px";
        drag.ghost.style.top = Math.round(p.y - drag.size / 2) + "px";
        ev.preventDefault();
    }

    // A card dropped on a field goes there (or where the rule puts it); one
    // dropped elsewhere on the fields' area goes where the rule puts it.
    function onMouseUp(ev) {
        var d = drag;
        drag = null;
        if (!d || !d.ghost)
            return;
        stage.removeChild(d.ghost);
        dragEnded = true;
        var p = rt.stagePoint(ev), fx = p.x - fieldBox.offsetLeft, fy = p.y - fieldBox.offsetTop;
        if (fx < 0 || fy < 0 || fx > fieldBox.offsetWidth || fy > fieldBox.offsetHeight)
            return;
        // The fields stand inside the frame.
        fx -= BORDER;
        fy -= BORDER;
        var at = -1;
        for (var i = 0; i < game.fields.length; ++i) {
            var el = game.fields[i].el;
            if (fx >= el.offsetLeft && fx < el.offsetLeft + el.offsetWidth && fy >= el.offsetTop
                && fy < el.offsetTop + el.offsetHeight)
                at = i;
        }
        put(d.card, at);
    }

    // ---- levels -------------------------------------------------------------------

    function startLevel() {
        window.clearTimeout(stepTimer);
        stepTimer = 0;
        game.step = 0;
        game.marked = false;
        game.state = "playing";
        var lv = level();
        layoutLevel(lv);
        root.setAttribute("data-level", String(game.order[game.current]));
        paintFields();
    }

    function finish() {
        game.state = "done";
        root.setAttribute("data-state", "done");
        exampleLine.style.display = picture.style.display = fieldBox.style.display = "none";
        cardBox.style.display = nextButton.style.display = "none";
        if (finalBox.getAttribute("data-src")) {
            finalBox.style.display = "";
        } else {
            rt.renderText(finalBox, DONE);
            finalBox.style.display = "";
        }
    }

    function restart() {
        window.clearTimeout(nextTimer);
        nextTimer = 0;
        drag = null;
        finalBox.style.display = "none";
        game.current = 0;
        game.wrong = 0;
        game.order = [];
        for (var i = 0; i < game.levels.length; ++i)
            game.order.push(i);
        if (shuffleLevels)
            rt.shuffle(game.order, keepFirst ? 1 : 0, game.random);
        if (!game.levels.length) {
            game.state = "none";
            root.setAttribute("data-state", "none");
            rt.renderText(finalBox, NONE);
            finalBox.style.display = "";
            exampleLine.style.display = picture.style.display = fieldBox.style.display = "none";
            cardBox.style.display = nextButton.style.display = "none";
            return;
        }
        root.setAttribute("data-state", "playing");
        exampleLine.style.display = fieldBox.style.display = cardBox.style.display = nextButton.style.display = "";
        startLevel();
    }

    // ---- building --------------------------------------------------------------------

    var player = {
        config: "tmpl21_config.xml",
        root: "game",
        ownTexts: true,
        restart: restart,
        build: function (file, runtime, theStage) {
            rt = runtime;
            stage = theStage;
            family = rt.familyOf(rt.attr(file, "font"));
            scale = scaleOf(rt.attr(file, "font_scale"));
            vertical = String(rt.attr(file, "layout")) === "vertical";
            shuffleLevels = String(rt.attr(file, "shuffle_levels")) === "true";
            keepFirst = String(rt.attr(file, "shuffle_keep_first")) === "true";
            fieldCount = rt.intOf(rt.attr(file, "field_count"), 0, 0, MAX_FIELDS);
            var g = rt.child(file, "graphics");
            var list = rt.children(g, "card", MAX_CARDS);
            for (var i = 0; i < list.length; ++i)
                cards.push(readCard(list[i]));
            var levels = rt.children(file, "level", MAX_LEVELS);
            for (i = 0; i < levels.length; ++i) {
                var lv = readLevel(levels[i]);
                if (lv)
                    game.levels.push(lv);
            }

            root = rt.make("div", "zt-c21");
            root.style.left = root.style.top = "0px";
            root.style.width = STAGE_W + "px";
            root.style.height = STAGE_H + "px";
            root.style.fontFamily = family;
            stage.appendChild(root);
            var hw = rt.child(file, "header-widget");
            if (hw) {
                var head = box("zt-c21-top", 0, 0, STAGE_W, 0);
                head.style.height = "";
                root.appendChild(head);
                var block = rt.headerWidget(head, hw);
                top = rt.clamp(block.offsetHeight + rt.intOf(block.style.marginBottom, 0, 0, 400), 0, 300);
            }

            exampleLine = box("zt-c21-example", GAP, top, STAGE_W - 2 * GAP, 56);
            exampleLine.setAttribute("role", "status");
            root.appendChild(exampleLine);
            picture = box("zt-c21-picture", 0, 0, 0, 0);
            root.appendChild(picture);
            fieldBox = box("zt-c21-fields", 0, 0, 0, 0);
            fieldBox.setAttribute("role", "group");
            root.appendChild(fieldBox);

            var nw = rt.intOf(rt.attr(g, "next_button_width"), 0, 0, 9999);
            var nh = rt.intOf(rt.attr(g, "next_button_height"), 0, 0, 9999);
            nw = nw > 0 ? Math.min(nw, STAGE_W / 2) : 120;
            nh = nh > 0 ? Math.min(nh, CARDS_H) : 56;
            var cardsW = STAGE_W - nw - 3 * GAP;
            cardBox = box("zt-c21-cards", GAP, STAGE_H - CARDS_H - GAP, cardsW, CARDS_H);
            cardBox.setAttribute("role", "group");
            root.appendChild(cardBox);
            buildCards(cardsW);
            nextButton = rt.control(null, root, "Další", next,
                                    { left: STAGE_W - nw - GAP, top: STAGE_H - GAP - Math.round((CARDS_H + nh) / 2),
                                      width: nw, height: nh });
            nextButton.className += " zt-c21-next";
            if (!rt.setPicture(nextButton, rt.attr(g, "next_button")))
                rt.setPicture(nextButton, "next.png");

            finalBox = box("zt-c21-final", 0, top, STAGE_W, STAGE_H - top);
            finalBox.setAttribute("tabindex", "0");
            finalBox.setAttribute("role", "button");
            finalBox.setAttribute("aria-label", "Znovu");
            var url = rt.setPicture(finalBox, rt.attr(g, "final_image"));
            if (url)
                finalBox.setAttribute("data-src", url);
            finalBox.style.display = "none";
            rt.onActivate(finalBox, function () {
                if (game.state === "done")
                    restart();
            });
            root.appendChild(finalBox);

            document.addEventListener("mousemove", onMouseMove, false);
            document.addEventListener("mouseup", onMouseUp, false);
            restart();
        }
    };

    game.put = put;
    game.takeBack = takeBack;
    game.next = next;
    game.restart = restart;
    window.ZtCounting = game;
    window.ZtPlayer.start(player);
})();
