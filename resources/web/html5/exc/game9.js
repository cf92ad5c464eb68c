/*
 * The numbers game "Dopočítadlo" (game 9) of the game page. It reads
 * game9_config.xml as the configurator writes it: the range (start, end) and
 * the labels of the counter and of the cards.
 *
 * Ten rounds. Each round draws a whole number n from the range (both ends
 * included, in either order) and shows it on the counter; four cards offer how
 * much is missing from n to the end value (end - n), one of them right, the
 * other three distinct values that can occur in the range (beside it when the
 * range has too few). With "floats" the numbers are tenths. A click on the
 * right card turns it green and the next round follows after a pause; a wrong
 * card turns red for a moment and the round goes on. A round counts when its
 * first click is right. After ten rounds: "Hotovo!", the score and "Znovu".
 */
(function () {
    "use strict";

    var rt = window.ZtPlayer;
    var ROUNDS = 10, CARDS = 4, LIMIT = 9999;
    var RIGHT_PAUSE = 800, WRONG_PAUSE = 600;

    // ---- configuration -------------------------------------------------

    function bounded(text) {
        return rt.intOf(text, 0, -LIMIT, LIMIT);
    }

    // The values as the configurator reads them: start and end (a missing end
    // is start + number), and the style 0 to 4 from the two label names.
    function readConfig(root) {
        var start = 0, end = 10;
        if (root.hasAttribute("start"))
            start = bounded(root.getAttribute("start"));
        if (root.hasAttribute("end"))
            end = bounded(root.getAttribute("end"));
        else if (root.hasAttribute("number"))
            end = rt.clamp(start + bounded(root.getAttribute("number")), -LIMIT, LIMIT);
        var counter = root.hasAttribute("counter-labels") ? root.getAttribute("counter-labels") : "numbers";
        var cards = root.hasAttribute("card-labels") ? root.getAttribute("card-labels") : "numbers";
        var style = 0;
        if (counter === "floats")
            style = cards === "percent" ? 2 : cards === "fractions10" ? 3 : cards === "fractions" ? 4 : 1;
        return { start: start, end: end, style: style };
    }

    // ---- labels ----------------------------------------------------------

    function sign(v) {
        return v < 0 ? "-" : "";
    }

    function tenths(v) {
        var a = Math.abs(v);
        return sign(v) + Math.floor(a / 10) + "," + (a % 10);
    }

    function gcd(a, b) {
        while (b) {
            var t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

    // The counter shows whole numbers for style 0, tenths for the others.
    function counterLabel(v, style) {
        return style === 0 ? String(v) : tenths(v);
    }

    // A card's value (whole, or tenths for the styles 1 to 4) in the style's
    // notation: 3, "0,3", "30 %", "3/10", reduced "1/2".
    function cardLabel(v, style) {
        switch (style) {
        case 1:
            return tenths(v);
        case 2:
            return String(v * 10) + " %";
        case 3:
            return String(v) + "/10";
        case 4:
            var g = gcd(Math.abs(v), 10);
            var num = v / g, den = 10 / g;
            return den === 1 ? String(num) : String(num) + "/" + den;
        default:
            return String(v);
        }
    }

    // ---- rounds ----------------------------------------------------------

    function randomInt(lo, hi, random) {
        return lo + Math.min(hi - lo, Math.floor(random() * (hi - lo + 1)));
    }

    // A round: n from the range (not the previous one when the range has
    // more), the answer end - n, and four distinct card values in a random
    // order holding the answer once.
    function drawRound(cfg, previous, random) {
        var lo = Math.min(cfg.start, cfg.end), hi = Math.max(cfg.start, cfg.end);
        var n;
        if (hi > lo && previous !== null && previous >= lo && previous <= hi) {
            n = randomInt(lo, hi - 1, random);
            if (n >= previous)
                ++n;
        } else {
            n = randomInt(lo, hi, random);
        }
        var answer = cfg.end - n;
        // The answers the range can give: from end - hi to end - lo.
        var first = cfg.end - hi, last = cfg.end - lo;
        var values = [answer], taken = {};
        taken[answer] = true;
        var others = last - first;
        if (others <= 3 * CARDS) {
            var pool = [], v;
            for (v = first; v <= last; ++v)
                if (!taken[v])
                    pool.push(v);
            // Too few in the range: values beside it, away from the end.
            for (var k = 1; pool.length < CARDS - 1; ++k)
                pool.push(cfg.start <= cfg.end ? last + k : first - k);
            while (values.length < CARDS) {
                var i = randomInt(0, pool.length - 1, random);
                values.push(pool[i]);
                pool.splice(i, 1);
            }
        } else {
            while (values.length < CARDS) {
                var w = randomInt(first, last, random);
                if (!taken[w]) {
                    taken[w] = true;
                    values.push(w);
                }
            }
        }
        for (var j = values.length - 1; j > 0; --j) {
            var r = randomInt(0, j, random);
            var t = values[j];
            values[j] = values[r];
            values[r] = t;
        }
        return { n: n, answer: answer, cards: values, right: values.indexOf(answer) };
    }

    // ---- the page --------------------------------------------------------

    var game = {
        cfg: null,
        round: 0,
        score: 0,
        state: "none",
        current: null,
        missed: false,
        readConfig: readConfig,
        counterLabel: counterLabel,
        cardLabel: cardLabel,
        drawRound: drawRound
    };

    var page, area, counterBox, questionBox, roundBox, scoreBox, cardEls = [], finalBox, finalScore, againButton;
    var timer = 0;

    function text(el, value) {
        el.textContent = value;
        return el;
    }

    // A font size that fits the label into the width.
    function fitFont(el, label, base, width) {
        var size = Math.min(base, Math.floor(width * 0.9 / (Math.max(label.length, 1) * 0.6)));
        el.style.fontSize = Math.max(size, 8) + "px";
        el.style.lineHeight = el.style.height;
    }

    function showStatus() {
        text(roundBox, "Kolo " + Math.min(game.round, ROUNDS) + " z " + ROUNDS);
        text(scoreBox, "Správně: " + game.score);
    }

    function layout(width, height) {
        var cw = Math.floor(Math.min(width * 0.2, height * 0.32));
        var ch = Math.round(cw * 0.62), gap = Math.round(cw * 0.12);
        var counterW = Math.round(cw * 1.6), counterH = Math.round(ch * 1.1);
        var question = Math.max(12, Math.round(ch * 0.22)), status = Math.max(12, Math.round(ch * 0.2));
        var total = counterH + gap + Math.round(question * 1.4) + gap + ch + gap + Math.round(status * 1.4);
        var y = Math.max(0, Math.round((height - total) / 2));
        var rowW = CARDS * cw + (CARDS - 1) * gap, x0 = Math.round((width - rowW) / 2);
        return {
            cardW: cw, cardH: ch, gap: gap, counterW: counterW, counterH: counterH,
            counterTop: y, counterLeft: Math.round((width - counterW) / 2),
            questionTop: y + counterH + gap, question: question,
            cardsTop: y + counterH + gap + Math.round(question * 1.4) + gap, cardsLeft: x0,
            statusTop: y + counterH + 2 * gap + Math.round(question * 1.4) + ch + gap, status: status,
            rowWidth: rowW
        };
    }

    function box(className, left, top, width, height) {
        var el = rt.make("div", className);
        el.style.left = left + "px";
        el.style.top = top + "px";
        el.style.width = width + "px";
        if (height !== null)
            el.style.height = height + "px";
        area.appendChild(el);
        return el;
    }

    function clearTimer() {
        if (timer)
            window.clearTimeout(timer);
        timer = 0;
    }

    function showRound() {
        var round = game.current, L = game.layout;
        var counter = counterLabel(round.n, game.cfg.style);
        text(counterBox, counter);
        fitFont(counterBox, counter, Math.round(L.counterH * 0.55), L.counterW);
        for (var i = 0; i < CARDS; ++i) {
            var el = cardEls[i], label = cardLabel(round.cards[i], game.cfg.style);
            el.className = "zt-game-card";
            text(el, label);
            el.setAttribute("aria-label", label);
            el.setAttribute("data-value", String(round.cards[i]));
            fitFont(el, label, Math.round(L.cardH * 0.42), L.cardW);
        }
        showStatus();
    }

    function nextRound() {
        clearTimer();
        if (game.round >= ROUNDS) {
            finish();
            return;
        }
        ++game.round;
        game.missed = false;
        game.current = drawRound(game.cfg, game.current ? game.current.n : null, page.random);
        game.state = "playing";
        showRound();
    }

    function finish() {
        game.state = "done";
        page.state = "done";
        text(finalScore, "Správně: " + game.score + " z " + ROUNDS);
        finalBox.style.display = "block";
        againButton.focus();
    }

    function restart() {
        clearTimer();
        finalBox.style.display = "none";
        game.round = 0;
        game.score = 0;
        game.current = null;
        page.state = "playing";
        nextRound();
    }

    function choose(index) {
        if (game.state !== "playing")
            return;
        var el = cardEls[index];
        if (index === game.current.right) {
            if (!game.missed)
                ++game.score;
            game.state = "pause";
            el.className = "zt-game-card zt-game-right";
            showStatus();
            timer = window.setTimeout(nextRound, RIGHT_PAUSE);
        } else {
            game.missed = true;
            el.className = "zt-game-card zt-game-wrong";
            window.setTimeout(function () {
                if (el.className === "zt-game-card zt-game-wrong")
                    el.className = "zt-game-card";
            }, WRONG_PAUSE);
        }
    }

    // The round as a program test reads it: the counter, the cards with their
    // labels, values and places in the view, the round and the score.
    function describe() {
        var out = { state: game.state, round: game.round, rounds: ROUNDS, score: game.score, cards: [] };
        if (game.cfg) {
            out.style = game.cfg.style;
            out.end = game.cfg.end;
        }
        if (game.current) {
            out.counter = counterBox.textContent;
            out.n = game.current.n;
        }
        for (var i = 0; i < cardEls.length; ++i) {
            var r = cardEls[i].getBoundingClientRect();
            out.cards.push({
                label: cardEls[i].textContent,
                value: rt.intOf(cardEls[i].getAttribute("data-value"), 0, -1e9, 1e9),
                x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height)
            });
        }
        if (finalBox && finalBox.style.display !== "none")
            out.final = finalBox.textContent;
        return JSON.stringify(out);
    }
    game.describe = describe;

    function build(root, theArea, width, height, thePage) {
        page = thePage;
        area = theArea;
        game.cfg = readConfig(root);
        var L = layout(width, height);
        game.layout = L;
        counterBox = box("zt-game-counter", L.counterLeft, L.counterTop, L.counterW, L.counterH);
        counterBox.setAttribute("role", "status");
        questionBox = box("zt-game-question", 0, L.questionTop, width, null);
        questionBox.style.fontSize = L.question + "px";
        text(questionBox, "Kolik chybí do " + counterLabel(game.cfg.end, game.cfg.style) + "?");
        cardEls = [];
        for (var i = 0; i < CARDS; ++i) {
            var el = box("zt-game-card", L.cardsLeft + i * (L.cardW + L.gap), L.cardsTop, L.cardW, L.cardH);
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            (function (index, card) {
                rt.onActivate(card, function (ev) {
                    choose(index);
                    // A click leaves no focus ring on the next round's card;
                    // the keyboard keeps its place.
                    if (ev && ev.type === "click")
                        card.blur();
                });
            })(i, el);
            cardEls.push(el);
        }
        roundBox = box("zt-game-round", L.cardsLeft, L.statusTop, Math.round(L.rowWidth / 2), null);
        scoreBox = box("zt-game-score", L.cardsLeft + Math.round(L.rowWidth / 2), L.statusTop,
                       L.rowWidth - Math.round(L.rowWidth / 2), null);
        roundBox.style.fontSize = scoreBox.style.fontSize = L.status + "px";

        finalBox = box("zt-game-final", 0, 0, width, height);
        finalBox.style.display = "none";
        var done = rt.make("div", "zt-game-done");
        text(done, "Hotovo!");
        finalScore = rt.make("div", "zt-game-total");
        var again = againButton = rt.make("div", "zt-game-again");
        text(again, "Znovu");
        again.setAttribute("tabindex", "0");
        again.setAttribute("role", "button");
        rt.onActivate(again, restart);
        finalBox.appendChild(done);
        finalBox.appendChild(finalScore);
        finalBox.appendChild(again);

        game.round = 0;
        game.score = 0;
        game.current = null;
        nextRound();
    }

    window.ZtNumbers = game;
    window.ZtGame.register(9, { start: build });
})();
