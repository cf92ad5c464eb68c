/*
 * The quiz with a secret word: the questions of the file one at a time, each
 * with its answers, one of which the pupil chooses. The secret word is the
 * first text of "solution" without its first and last character (the line
 * breaks around it); with use_ch "true" a "ch" of it is one letter. Its
 * letters that are not blanks belong to the questions in order, its blanks
 * stand as gap boxes. The right answer of a question is the one whose "char"
 * equals the question's letter, without letter case.
 *
 * With on_the_fly "true" a chosen answer is judged at once and a right one
 * shows its letter in its box. Otherwise the pupil may change the choice
 * until "Hotovo" judges the question shown, as in the other quizzes, and goes
 * on to the next question not judged yet; the letters then come out only at
 * the end. "Hotovo" on a question judged already (one gone back to) goes on
 * the same way. When every question is judged, the
 * final message gives the score and the secret word. Reads
 * tmpl14_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_QUESTIONS = 100, MAX_ANSWERS = 20, MAX_LETTERS = 200;

    var game = {
        letters: [],
        questions: [],
        current: 0,
        right: 0,
        wrong: 0,
        onTheFly: false,
        done: false
    };

    var rt, ws, stage, boxesEl, quizEl, numberEl, textEl, answersEl, prevButton, nextButton, counts;

    // ---- the file ------------------------------------------------------------

    function firstText(el) {
        for (var n = el ? el.firstChild : null; n; n = n.nextSibling)
            if (n.nodeType === 3 || n.nodeType === 4)
                return String(n.nodeValue || "");
        return "";
    }

    // The letters of the word; "ch" (any case) one letter with useCh, a blank
    // a gap.
    function lettersOf(word, useCh) {
        var out = [];
        for (var i = 0; i < word.length && out.length < MAX_LETTERS; ++i) {
            var c = word.charAt(i);
            if (useCh && c.toLowerCase() === "c" && i + 1 < word.length && word.charAt(i + 1).toLowerCase() === "h") {
                out.push({ letter: word.substring(i, i + 2), gap: false });
                ++i;
            } else {
                out.push({ letter: c, gap: /^\s$/.test(c) });
            }
        }
        return out;
    }

    function readQuiz() {
        var sol = rt.child(ws, "solution");
        var text = firstText(sol);
        var word = text.length >= 2 ? text.substring(1, text.length - 1) : "";
        var useCh = String(rt.attr(sol, "use_ch") || "").toLowerCase() === "true";
        game.onTheFly = String(rt.attr(sol, "on_the_fly") || "").toLowerCase() === "true";
        game.letters = lettersOf(word, useCh);
        var area = rt.child(ws, "question_area");
        var list = rt.children(area, "question", MAX_QUESTIONS);
        var questions = [], k = 0;
        for (var q = 0; q < list.length; ++q) {
            while (k < game.letters.length && game.letters[k].gap)
                ++k;
            var letter = k < game.letters.length ? game.letters[k] : null;
            if (letter)
                letter.question = q;
            ++k;
            var answers = [], elements = rt.children(list[q], "answer", MAX_ANSWERS);
            for (var a = 0; a < elements.length; ++a) {
                var ch = String(rt.attr(elements[a], "char") || "");
                answers.push({ text: rt.textOf(elements[a]), letter: ch,
                               right: !!letter && ch.toLowerCase() === letter.letter.toLowerCase() });
            }
            questions.push({ text: firstText(list[q]).replace(/^\s+|\s+$/g, ""), answers: answers,
                             letter: letter, chosen: -1, state: "" });
        }
        return questions;
    }

    // ---- the secret word -----------------------------------------------------

    function buildBoxes() {
        while (boxesEl.firstChild)
            boxesEl.removeChild(boxesEl.firstChild);
        for (var i = 0; i < game.letters.length; ++i) {
            var l = game.letters[i];
            var box = rt.make("div", "zt-secret-box" + (l.gap ? " zt-gap" : ""));
            box.setAttribute("data-box", String(i));
            if (!l.gap && l.question !== undefined)
                box.setAttribute("data-question", String(l.question));
            l.el = box;
            boxesEl.appendChild(box);
        }
    }

    function paintBoxes() {
        for (var i = 0; i < game.letters.length; ++i) {
            var l = game.letters[i];
            if (l.gap)
                continue;
            var q = l.question === undefined ? null : game.questions[l.question];
            // Without on_the_fly the word comes out at the end only.
            var open = !!q && !!q.state && (game.onTheFly || game.done);
            l.el.textContent = open && q.state === "right" ? l.letter.toUpperCase() : "";
            l.el.className = "zt-secret-box" + (open ? " zt-" + q.state : "");
            l.el.setAttribute("data-current", q && l.question === game.current && !game.done ? "true" : "false");
        }
    }

    function secretWord() {
        var s = "";
        for (var i = 0; i < game.letters.length; ++i)
            s += game.letters[i].gap ? " " : game.letters[i].letter.toUpperCase();
        return s;
    }

    // ---- the questions ---------------------------------------------------------

    function counter() {
        var lines = [[counts.ok.label, game.right], [counts.bad.label, game.wrong]];
        if (game.questions.length)
            lines.push(["Otázka:", (game.current + 1) + "/" + game.questions.length]);
        rt.setCounter(lines);
    }

    function showQuestion() {
        var q = game.questions[game.current];
        while (answersEl.firstChild)
            answersEl.removeChild(answersEl.firstChild);
        if (!q) {
            rt.renderText(numberEl, "");
            rt.renderText(textEl, "");
            return;
        }
        rt.renderText(numberEl, (game.current + 1) + ". otázka z " + game.questions.length);
        rt.renderText(textEl, q.text);
        for (var a = 0; a < q.answers.length; ++a) {
            var ans = q.answers[a];
            var el = rt.make("div", "zt-answer");
            var cls = "zt-answer";
            if (a === q.chosen)
                cls += " zt-chosen";
            if (q.state && a === q.chosen)
                cls += ans.right ? " zt-right" : " zt-wrong";
            else if (q.state && ans.right && game.done)
                cls += " zt-right";
            el.className = cls;
            el.setAttribute("data-answer", String(a));
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            rt.renderText(el, ans.text);
            (function (index) {
                rt.onActivate(el, function () {
                    choose(index);
                });
            })(a);
            answersEl.appendChild(el);
        }
        prevButton.className = "zt-control zt-prev" + (game.current > 0 ? "" : " zt-disabled");
        nextButton.className = "zt-control zt-next" + (game.current + 1 < game.questions.length ? "" : " zt-disabled");
        paintBoxes();
        counter();
    }

    function judge(q) {
        if (q.state)
            return;
        var ans = q.answers[q.chosen];
        q.state = ans && ans.right ? "right" : "wrong";
        if (q.state === "right")
            ++game.right;
        else
            ++game.wrong;
    }

    function allJudged() {
        for (var i = 0; i < game.questions.length; ++i)
            if (!game.questions[i].state)
                return false;
        return true;
    }

    function choose(index) {
        var q = game.questions[game.current];
        if (game.done || !q || q.state)
            return;
        q.chosen = index;
        if (game.onTheFly) {
            judge(q);
            rt.playSound(q.state === "right" ? counts.ok.sound : counts.bad.sound);
            if (allJudged()) {
                finish();
                return;
            }
        }
        showQuestion();
    }

    function go(step) {
        var to = game.current + step;
        if (to < 0 || to >= game.questions.length)
            return;
        game.current = to;
        showQuestion();
    }

    // The first question after the current one, round to the start, that is
    // not judged yet; -1 when none is left.
    function nextOpen() {
        var n = game.questions.length;
        for (var step = 1; step <= n; ++step) {
            var i = (game.current + step) % n;
            if (!game.questions[i].state)
                return i;
        }
        return -1;
    }

    // "Hotovo": the question shown is judged, once an answer is chosen, and
    // the next open one follows; the sound tells the pupil how it went.
    function evaluate() {
        var q = game.questions[game.current];
        if (game.done || !q)
            return;
        if (!q.state) {
            if (q.chosen < 0)
                return;
            judge(q);
            rt.playSound(q.state === "right" ? counts.ok.sound : counts.bad.sound);
        }
        var next = nextOpen();
        if (next < 0) {
            finish();
            return;
        }
        game.current = next;
        showQuestion();
    }

    function finish() {
        game.done = true;
        rt.stopTimer();
        showQuestion();
        var title = rt.textOf(rt.child(ws, "final_message")) || "Konec hry";
        rt.showFinal(title + "#" + counts.ok.label + " " + game.right + " z " + game.questions.length
                     + "#Tajenka: " + secretWord().replace(/#/g, " "));
    }

    function newGame() {
        rt.hideFinal();
        game.questions = readQuiz();
        game.current = 0;
        game.right = game.wrong = 0;
        game.done = false;
        buildBoxes();
        showQuestion();
        rt.startTimer();
    }

    var player = {
        config: "tmpl14_sample.xml",
        restart: newGame,
        build: function (workspace, runtime, theStage) {
            rt = runtime;
            ws = workspace;
            stage = theStage;
            counts = rt.counterEvents(ws, "Správně:", "Chyba:", "ok.mp3", "err.mp3");
            rt.setSound(true);

            var sol = rt.child(ws, "solution");
            var line = rt.make("div", "zt-secret");
            rt.place(line, sol, { left: 60, top: 90, width: 600, height: 80, size: 18, color: "#000000" });
            var bg = rt.colourOf(rt.attr(sol, "background"));
            if (bg)
                line.style.backgroundColor = bg;
            line.setAttribute("role", "status");
            var label = rt.make("div", "zt-secret-label");
            rt.renderText(label, rt.textOf(rt.child(sol, "sol_label")));
            line.appendChild(label);
            boxesEl = rt.make("div", "zt-secret-boxes");
            line.appendChild(boxesEl);
            stage.appendChild(line);

            quizEl = rt.make("div", "zt-quiz");
            rt.place(quizEl, rt.child(ws, "question_area"), { left: 0, top: 200, width: 800, height: 560, size: 20,
                                                               color: "#000000" });
            quizEl.style.padding = "10px 20px";
            numberEl = rt.make("div", "zt-question-number");
            textEl = rt.make("div", "zt-question-text");
            answersEl = rt.make("div", "zt-answers");
            quizEl.appendChild(numberEl);
            quizEl.appendChild(textEl);
            quizEl.appendChild(answersEl);
            stage.appendChild(quizEl);
            // The way between the questions, under "Hotovo".
            prevButton = rt.control(null, stage, "Předchozí otázka", function () {
                go(-1);
            }, { left: 825, top: 470, width: 50, height: 50 });
            rt.setPicture(prevButton, "prev.png");
            nextButton = rt.control(null, stage, "Další otázka", function () {
                go(1);
            }, { left: 895, top: 470, width: 50, height: 50 });
            rt.setPicture(nextButton, "next.png");

            var rb = rt.child(ws, "result_but");
            var result = rt.control(rb, stage, "Hotovo", evaluate,
                                    { left: 825, top: 400, width: 200, height: 50, size: 24 });
            result.className += " zt-evaluate";
            if (!rt.textOf(rb))
                rt.renderText(result, "Hotovo");
            newGame();
        }
    };

    window.ZtSecretQuiz = game;
    window.ZtPlayer.start(player);
})();
