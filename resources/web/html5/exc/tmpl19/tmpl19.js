/*
 * The hangman: one round per question of the file, in random order, each
 * once. A round shows the question's picture with its hint below and one box
 * per letter of the answer; blanks (and characters no key can guess) stand
 * free. The pupil guesses letters on the player's keyboard (A to Z and CH) or
 * on the computer's: a key fills every box whose letter matches it without
 * letter case and accents, "CH" counting as one letter. A wrong guess takes
 * one of the round's wrong_limit dots and moves the picture sequence of the
 * counter's "pic" on by floor(10 / wrong_limit) steps; with no dot left the
 * round is lost and the missing letters show (a round of no dots is lost at
 * its first wrong guess). A found word adds the dots left
 * to the score. After the last round the final message shows; a click on it
 * starts a new game. Reads tmpl19_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_QUESTIONS = 200, MAX_UNITS = 40, MAX_BOX = 52, STEPS = 10;
    var KEYS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ".split("").concat(["CH"]);
    // Base letters of the accented letters the answers may hold.
    var BASE = { "á": "a", "ä": "a", "à": "a", "â": "a", "č": "c", "ç": "c", "ď": "d", "é": "e", "ě": "e",
                 "ë": "e", "è": "e", "ê": "e", "í": "i", "ï": "i", "î": "i", "ľ": "l", "ĺ": "l", "ň": "n",
                 "ñ": "n", "ó": "o", "ö": "o", "ô": "o", "ő": "o", "ř": "r", "ŕ": "r", "š": "s", "ť": "t",
                 "ú": "u", "ů": "u", "ü": "u", "ű": "u", "ý": "y", "ÿ": "y", "ž": "z" };

    var game = {
        questions: [],
        order: [],
        round: -1,
        units: [],
        limit: 7,
        left: 7,
        step: 0,
        score: 0,
        state: "",
        used: {},
        done: false,
        pictures: ""
    };

    var rt, ws, stage, area, picture, hint, word, dots, sequence, keyboard, giveUp, nextButton;
    var counts = null, scoreLabel = "Skóre:", finalText = "Konec hry";

    // ---- the questions ---------------------------------------------------

    function baseOf(ch) {
        var lower = ch.toLowerCase();
        return (BASE[lower] || lower).toUpperCase();
    }

    // The units of an answer: "CH" (in the forms CH, Ch, ch) as one letter,
    // every other character one; each with the key that guesses it, none for
    // blanks and characters without a key (they stand free).
    function unitsOf(answer) {
        var units = [], i = 0;
        while (i < answer.length && units.length < MAX_UNITS) {
            var c = answer.charAt(i), pair = answer.substring(i, i + 2);
            if (pair === "CH" || pair === "Ch" || pair === "ch") {
                units.push({ text: pair, key: "CH", shown: false });
                i += 2;
                continue;
            }
            var key = baseOf(c);
            if (!/^[A-Z]$/.test(key))
                key = "";
            units.push({ text: c, key: key, shown: !key, blank: /^\s$/.test(c) });
            ++i;
        }
        return units;
    }

    function readQuestions() {
        var qa = rt.child(ws, "question_area");
        var list = rt.children(qa, "question", MAX_QUESTIONS);
        var out = [];
        for (var i = 0; i < list.length; ++i) {
            var q = list[i];
            var answer = String(rt.attr(q, "answer") || "");
            if (!unitsOf(answer).length)
                continue;
            out.push({ image: rt.attr(q, "image") || "", hint: rt.attr(q, "hint") || "", answer: answer,
                       limit: rt.intOf(rt.attr(q, "wrong_limit"), 7, 0, 10) });
        }
        return out;
    }

    function shuffled(n) {
        var order = [], i;
        for (i = 0; i < n; ++i)
            order.push(i);
        for (i = n - 1; i > 0; --i) {
            var j = Math.floor(Math.random() * (i + 1));
            var t = order[i];
            order[i] = order[j];
            order[j] = t;
        }
        return order;
    }

    // ---- the screen ---------------------------------------------------------

    function counter() {
        rt.setCounter([[scoreLabel, game.score]]);
    }

    function paintWord() {
        while (word.firstChild)
            word.removeChild(word.firstChild);
        var n = Math.max(1, game.units.length), width = rt.intOf(area.style.width, 800, 1, 4096) - 40;
        var size = Math.max(12, Math.min(MAX_BOX, Math.floor(width / n) - 6));
        word.style.height = size + "px";
        word.style.fontSize = Math.round(size * 0.6) + "px";
        var left = Math.floor((width + 40 - n * (size + 6) + 6) / 2);
        for (var i = 0; i < game.units.length; ++i) {
            var u = game.units[i];
            var el = rt.make("div", u.blank ? "zt-letter zt-gap" : "zt-letter");
            el.style.left = (left + i * (size + 6)) + "px";
            el.style.width = el.style.height = size + "px";
            el.style.lineHeight = (size - 4) + "px";
            el.setAttribute("data-unit", String(i));
            if (u.shown && !u.blank) {
                el.textContent = u.text.toUpperCase();
                if (u.missed)
                    el.className += " zt-missed";
            }
            word.appendChild(el);
        }
        word.setAttribute("aria-label", wordText());
    }

    // The word as the pupil sees it, "_" for an empty box.
    function wordText() {
        var s = "";
        for (var i = 0; i < game.units.length; ++i) {
            var u = game.units[i];
            s += u.blank ? " " : (u.shown ? u.text.toUpperCase() : "_");
        }
        return s;
    }

    function paintDots() {
        while (dots.firstChild)
            dots.removeChild(dots.firstChild);
        var width = game.limit * 26;
        dots.style.width = width + "px";
        dots.style.left = Math.floor((rt.intOf(area.style.width, 800, 1, 4096) - width) / 2) + "px";
        for (var i = 0; i < game.limit; ++i) {
            var d = rt.make("div", i < game.left ? "zt-dot" : "zt-dot zt-used");
            d.style.left = (i * 26 + 4) + "px";
            dots.appendChild(d);
        }
        dots.setAttribute("data-left", String(game.left));
        dots.setAttribute("aria-label", "Zbývá pokusů: " + game.left);
    }

    function paintSequence() {
        if (!sequence)
            return;
        var step = Math.max(0, Math.min(STEPS, game.step));
        sequence.setAttribute("data-step", String(step));
        if (step > 0)
            rt.setPicture(sequence, game.pictures + "_" + step + ".png");
        else
            sequence.style.backgroundImage = "none";
    }

    function paintKeys() {
        if (!keyboard)
            return;
        for (var i = 0; i < KEYS.length; ++i) {
            var el = keyboard.byLetter[KEYS[i]];
            if (!el)
                continue;
            var used = game.used[KEYS[i]] || game.state !== "playing";
            el.setAttribute("aria-disabled", used ? "true" : "false");
            el.className = "zt-key" + (game.used[KEYS[i]] ? " zt-key-used" : "");
        }
    }

    function paintButtons() {
        var playing = game.state === "playing";
        giveUp.style.display = playing ? "" : "none";
        nextButton.style.display = playing || game.done ? "none" : "";
        area.setAttribute("data-state", game.state);
    }

    function paint() {
        paintWord();
        paintDots();
        paintSequence();
        paintKeys();
        paintButtons();
        counter();
    }

    // ---- the rounds ------------------------------------------------------------

    function startRound(k) {
        game.round = k;
        var q = game.questions[game.order[k]];
        game.units = unitsOf(q.answer);
        game.limit = q.limit;
        game.left = q.limit;
        game.step = 0;
        game.used = {};
        game.state = "playing";
        game.current = q;
        if (rt.mediaUrl(q.image)) {
            rt.setPicture(picture, q.image);
            picture.style.display = "";
        } else {
            picture.style.display = "none";
        }
        rt.renderText(hint, q.hint);
        paint();
        if (isComplete())
            win();
    }

    function isComplete() {
        for (var i = 0; i < game.units.length; ++i)
            if (!game.units[i].shown)
                return false;
        return true;
    }

    function win() {
        game.state = "won";
        game.score += game.left;
        paint();
        endOfRound();
    }

    function lose() {
        game.state = "lost";
        game.step = STEPS;
        for (var i = 0; i < game.units.length; ++i) {
            var u = game.units[i];
            if (!u.shown) {
                u.shown = true;
                u.missed = true;
            }
        }
        paint();
        endOfRound();
    }

    function endOfRound() {
        if (game.round + 1 >= game.order.length) {
            game.done = true;
            paintButtons();
            rt.stopTimer();
            rt.showFinal(finalText + "#" + scoreLabel + " " + game.score);
        }
    }

    function nextRound() {
        if (game.state === "playing" || game.done)
            return;
        startRound(game.round + 1);
    }

    // A key of the keyboards: "A" to "Z" or "CH".
    function guess(key) {
        if (game.state !== "playing" || game.used[key] || KEYS.indexOf(key) < 0)
            return false;
        game.used[key] = true;
        var found = 0;
        for (var i = 0; i < game.units.length; ++i) {
            var u = game.units[i];
            if (!u.shown && u.key === key) {
                u.shown = true;
                ++found;
            }
        }
        if (found) {
            rt.playSound(counts.ok.sound);
            if (isComplete()) {
                win();
                return true;
            }
        } else {
            rt.playSound(counts.bad.sound);
            game.left = Math.max(0, game.left - 1);
            game.step = game.left > 0 ? game.step + Math.floor(STEPS / game.limit) : STEPS;
            if (game.left === 0) {
                lose();
                return true;
            }
        }
        paint();
        return true;
    }

    function newGame() {
        rt.hideFinal();
        game.questions = readQuestions();
        game.order = shuffled(game.questions.length);
        game.score = 0;
        game.done = false;
        rt.startTimer();
        if (!game.order.length) {
            game.state = "";
            game.units = [];
            game.limit = game.left = 0;
            picture.style.display = "none";
            rt.renderText(hint, "");
            paint();
            game.done = true;
            paintButtons();
            return;
        }
        startRound(0);
    }

    // The computer's keys: letters (accented ones by their base letter).
    function onKeyPress(ev) {
        if (rt.panels.length || ev.ctrlKey || ev.altKey || ev.metaKey)
            return;
        var code = ev.charCode || ev.which || 0;
        if (!code)
            return;
        var key = baseOf(String.fromCharCode(code));
        if (/^[A-Z]$/.test(key) && guess(key))
            ev.preventDefault();
        else if (code === 13 && game.state !== "playing")
            nextRound();
    }

    function button(name, label, handler, defaults) {
        return rt.namedControl(ws, name, stage, label, handler, defaults);
    }

    var player = {
        config: "tmpl19_sample.xml",
        restart: newGame,
        build: function (workspace, runtime, theStage) {
            rt = runtime;
            ws = workspace;
            stage = theStage;
            counts = rt.counterEvents(ws, "Skóre:", "Chyba:", "ok_sound.mp3", "bad_sound.mp3");
            var c = rt.child(ws, "counter");
            scoreLabel = rt.textOf(rt.child(c, "label")) || counts.ok.label;
            finalText = rt.textOf(rt.child(ws, "final_message")) || finalText;
            var pic = String(rt.attr(c, "pic") || "").toLowerCase();
            game.pictures = pic === "img1" || pic === "img2" ? pic : "";

            var qa = rt.child(ws, "question_area");
            area = rt.make("div", "zt-question-area");
            var r = rt.place(area, qa, { left: 0, top: 100, width: 800, height: 600 });
            var w = r.width > 0 ? r.width : 800;
            area.style.width = w + "px";
            stage.appendChild(area);

            picture = rt.make("div", "zt-picture");
            picture.style.left = Math.floor((w - 360) / 2) + "px";
            picture.style.top = "6px";
            area.appendChild(picture);
            hint = rt.make("div", "zt-hint");
            hint.style.left = "20px";
            hint.style.width = (w - 40) + "px";
            hint.setAttribute("role", "status");
            area.appendChild(hint);
            word = rt.make("div", "zt-word");
            word.style.left = "0px";
            word.style.width = w + "px";
            word.setAttribute("role", "group");
            area.appendChild(word);
            dots = rt.make("div", "zt-dots");
            area.appendChild(dots);

            if (game.pictures) {
                sequence = rt.make("div", "zt-sequence");
                stage.appendChild(sequence);
            }
            giveUp = button("show_but", "Vzdávám se", function () {
                if (game.state === "playing")
                    lose();
            }, { left: 825, top: 400, width: 200, height: 50, size: 24 });
            giveUp.className += " zt-give-up";
            nextButton = rt.control(null, stage, "Další otázka", nextRound,
                                    { left: 825, top: 400, width: 200, height: 50, size: 24, color: "#000000" });
            nextButton.className += " zt-next";
            rt.setPicture(nextButton, "btn_blb.png");
            rt.renderText(nextButton, "Další otázka");

            if (window.ZtKeyboard) {
                keyboard = window.ZtKeyboard.build(area, { left: Math.floor((w - 500) / 2), top: 400, columns: 9,
                                                          key: 52, letters: KEYS, onKey: guess });
                keyboard.el.className += " zt-letters";
            }
            // A click on the final message starts a new game.
            if (rt.finalBox)
                rt.finalBox.addEventListener("click", newGame, false);
            document.addEventListener("keypress", onKeyPress, false);
            newGame();
        }
    };

    game.guess = guess;
    game.next = nextRound;
    window.ZtHangman = game;
    window.ZtPlayer.start(player);
})();
