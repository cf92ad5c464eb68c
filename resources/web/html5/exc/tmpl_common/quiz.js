/*
 * The quiz (templates 11 and 24): questions with one right answer (a choice
 * of one) or several ("multiple": check boxes), each with its text, picture,
 * second picture, sound and video, and answers with their text, fonts,
 * colours, picture, sound and video. "Hotovo" judges the question: right
 * exactly when the answers of type "ok" and no others are chosen; the right
 * and wrong answers are marked, the counter counts and sounds, and "Další"
 * goes on. With a title page (the first question names a category) a board
 * of cards, the categories against 100 to 500 points, opens the questions; a
 * right answer scores the card's points, for one pupil or, with two players,
 * for the one on turn. At the end the evaluation shows the result and the
 * text of the score band its percentage falls into.
 *
 * The page's own script calls ZtQuiz.start with the files it reads (the
 * first that loads is played) and whether it lays the questions out by the
 * workspace's mode (template 24) or by each question's layouts (template 11).
 */
(function () {
    "use strict";

    var MAX_QUESTIONS = 500, MAX_ANSWERS = 26, MAX_CATEGORIES = 5, MAX_SCORES = 16, MAX_LEVEL = 5;
    var SYMBOLS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    var rt = window.ZtPlayer;
    // The quizzes' texts carry font codes.
    rt.fontCodes = true;

    var quiz = {
        // "question", "board" or "evaluation".
        phase: "none",
        questions: [],
        order: [],
        index: -1,
        current: null,
        judged: false,
        ok: 0,
        bad: 0,
        board: null,
        players: 1,
        turn: 0,
        points: [0, 0],
        percent: 0
    };

    var ws, stage, area, resultButton, evalBox, optBox, settings = {};
    var okLabel, badLabel, okSound, badSound, scoreLabel;

    function trim(s) {
        return s === null || s === undefined ? "" : String(s).replace(/^\s+|\s+$/g, "");
    }

    function isOn(el, name) {
        return trim(rt.attr(el, name)).toLowerCase() === "on";
    }

    function clear(el) {
        while (el.firstChild)
            el.removeChild(el.firstChild);
    }

    // Empties the question area; its videos stop first.
    function clearArea() {
        var videos = area.getElementsByTagName("video");
        for (var i = 0; i < videos.length; ++i)
            try {
                videos[i].pause();
            } catch (e) {
            }
        clear(area);
        area.removeAttribute("data-result");
    }

    // ---- the file ----------------------------------------------------------

    // The question's own text: the text before its first element, trimmed.
    function leadingText(src) {
        var text = "";
        for (var n = src.firstChild; n && n.nodeType !== 1; n = n.nextSibling)
            if (n.nodeType === 3 || n.nodeType === 4)
                text += n.nodeValue;
        return trim(text.replace(/&nbsp;/g, " "));
    }

    function media(src) {
        return { image: trim(rt.attr(src, "image")), audio: trim(rt.attr(src, "audio")), video: trim(rt.attr(src, "video")) };
    }

    function readAnswer(src, index) {
        return {
            index: index,
            text: trim(rt.textOf(src).replace(/&nbsp;/g, " ")),
            right: trim(rt.attr(src, "type")).toLowerCase() === "ok",
            media: media(src),
            src: src,
            background: rt.colourOf(rt.attr(src, "background_color")),
            chosen: false,
            el: null
        };
    }

    function readQuestion(src, index) {
        var opt = rt.child(src, "opt_img_area");
        var q = {
            index: index,
            text: leadingText(src),
            multiple: isOn(src, "multiple"),
            textVertical: trim(rt.attr(src, "question_layout")).toLowerCase() === "vertical",
            answersVertical: trim(rt.attr(src, "answer_layout")).toLowerCase() === "vertical",
            value: rt.intOf(rt.attr(src, "value"), 0, 0, 100000),
            category: trim(rt.attr(src, "category")).substring(0, 40),
            catFontSize: rt.intOf(rt.attr(src, "cat_font_size"), 0, 0, 200),
            cardBg: trim(rt.attr(src, "card_bg")),
            media: media(src),
            image2: opt ? trim(rt.attr(opt, "src")) : "",
            opt: opt,
            src: src,
            answers: [],
            result: null
        };
        var list = rt.children(src, "answer", MAX_ANSWERS);
        for (var i = 0; i < list.length; ++i)
            q.answers.push(readAnswer(list[i], i));
        return q;
    }

    // The score bands of the evaluation, each {min, max, text}.
    function readScores(ev) {
        var out = [], list = rt.children(ev, "score", MAX_SCORES);
        for (var i = 0; i < list.length; ++i)
            out.push({
                min: rt.intOf(rt.attr(list[i], "min"), 0, 0, 100),
                max: rt.intOf(rt.attr(list[i], "max"), 100, 0, 100),
                text: rt.textOf(list[i])
            });
        return out;
    }

    function bandText(percent) {
        for (var i = 0; i < settings.scores.length; ++i) {
            var s = settings.scores[i];
            if (percent >= s.min && percent <= s.max)
                return s.text;
        }
        return "";
    }

    // The board of the title page: the categories of the questions (trimmed,
    // at most five, in the order the questions name them) against the levels
    // 100 to 500; null when the first question names none.
    function makeBoard(questions) {
        if (!questions.length || !questions[0].category)
            return null;
        var board = { categories: [], cards: [], levels: 0 }, i, k;
        for (i = 0; i < questions.length; ++i) {
            var q = questions[i];
            if (!q.category)
                continue;
            k = -1;
            for (var c = 0; c < board.categories.length; ++c)
                if (board.categories[c].name === q.category)
                    k = c;
            if (k < 0) {
                if (board.categories.length >= MAX_CATEGORIES)
                    continue;
                board.categories.push({ name: q.category, fontSize: q.catFontSize, cardBg: q.cardBg });
                k = board.categories.length - 1;
            }
            var level = q.value / 100;
            if (q.value % 100 !== 0 || level < 1 || level > MAX_LEVEL)
                continue;
            var taken = false;
            for (var j = 0; j < board.cards.length; ++j)
                if (board.cards[j].category === k && board.cards[j].level === level)
                    taken = true;
            if (taken)
                continue;
            board.cards.push({ category: k, level: level, question: q, played: false, el: null });
            board.levels = Math.max(board.levels, level);
        }
        return board.cards.length ? board : null;
    }

    // ---- texts and media -----------------------------------------------------

    function styled(el, src, size) {
        rt.styleText(el, src, { size: size, color: "#000000" });
        return el;
    }

    function picture(path, className) {
        var url = rt.mediaUrl(path);
        if (!url)
            return null;
        var img = rt.make("img", className);
        img.alt = "";
        img.src = url;
        return img;
    }

    // A button that plays the sound; it does not choose the answer it lies in.
    function soundButton(path) {
        if (!rt.mediaUrl(path))
            return null;
        var el = rt.make("div", "zt-control zt-quiz-sound");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "button");
        el.setAttribute("aria-label", "Přehrát zvuk");
        el.setAttribute("title", "Přehrát zvuk");
        el.appendChild(document.createTextNode("\u266a"));
        rt.onActivate(el, function (ev) {
            ev.stopPropagation();
            rt.playSound(path);
        });
        return el;
    }

    // A video with its controls, or the player's own words in its box when
    // the engine cannot play it; Flash files and refused paths give nothing.
    function videoBox(path) {
        var url = rt.mediaUrl(path);
        if (!url)
            return null;
        var box = rt.make("div", "zt-quiz-video");
        var cannot = function () {
            clear(box);
            box.className = "zt-quiz-video zt-quiz-novideo";
            box.appendChild(document.createTextNode("Video nelze přehrát."));
        };
        var v = rt.make("video");
        if (typeof v.canPlayType !== "function") {
            cannot();
            return box;
        }
        v.controls = true;
        v.preload = "metadata";
        v.addEventListener("error", cannot, false);
        v.addEventListener("click", function (ev) {
            ev.stopPropagation();
        }, false);
        v.src = url;
        box.appendChild(v);
        return box;
    }

    function mediaBox(m, className) {
        var box = rt.make("div", className), any = false;
        var img = picture(m.image, "zt-quiz-picture");
        if (img) {
            box.appendChild(img);
            any = true;
        }
        var vid = videoBox(m.video);
        if (vid) {
            box.appendChild(vid);
            any = true;
        }
        var snd = soundButton(m.audio);
        if (snd) {
            box.appendChild(snd);
            any = true;
        }
        return any ? box : null;
    }

    // ---- a question on the stage ---------------------------------------------

    function counter() {
        var lines = [[okLabel, quiz.ok], [badLabel, quiz.bad]];
        if (quiz.board && quiz.players === 1)
            lines.push([scoreLabel, quiz.points[0]]);
        rt.setCounter(lines);
    }

    function setResult(label, shown) {
        rt.renderText(resultButton, label);
        resultButton.setAttribute("aria-label", label);
        resultButton.setAttribute("title", label);
        resultButton.style.display = shown ? "" : "none";
    }

    function markChoice(a) {
        a.el.className = "zt-quiz-answer" + (a.chosen ? " zt-quiz-chosen" : "");
        a.el.setAttribute("aria-checked", a.chosen ? "true" : "false");
    }

    function choose(q, a) {
        if (quiz.judged || quiz.current !== q)
            return;
        if (q.multiple) {
            a.chosen = !a.chosen;
        } else {
            for (var i = 0; i < q.answers.length; ++i)
                if (q.answers[i] !== a && q.answers[i].chosen) {
                    q.answers[i].chosen = false;
                    markChoice(q.answers[i]);
                }
            a.chosen = true;
        }
        markChoice(a);
    }

    function answerElement(q, a, position) {
        var el = rt.make("div", "zt-quiz-answer");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", q.multiple ? "checkbox" : "radio");
        el.setAttribute("aria-checked", "false");
        el.setAttribute("data-answer", String(a.index));
        el.setAttribute("aria-label", "Odpověď " + SYMBOLS.charAt(position));
        if (a.background)
            el.style.backgroundColor = a.background;
        el.appendChild(rt.make("div", q.multiple ? "zt-quiz-box zt-quiz-check" : "zt-quiz-box zt-quiz-radio"));
        if (settings.symbols) {
            var sym = rt.make("span", "zt-quiz-symbol");
            sym.appendChild(document.createTextNode(SYMBOLS.charAt(position) + ")"));
            styled(sym, a.src, 18);
            el.appendChild(sym);
        }
        var body = rt.make("div", "zt-quiz-answer-body");
        if (a.text)
            body.appendChild(rt.renderText(styled(rt.make("div", "zt-quiz-answer-text"), a.src, 18), a.text));
        var m = mediaBox(a.media, "zt-quiz-answer-media");
        if (m)
            body.appendChild(m);
        el.appendChild(body);
        var mark = rt.make("span", "zt-quiz-mark");
        el.appendChild(mark);
        a.el = el;
        a.mark = mark;
        rt.onActivate(el, function () {
            choose(q, a);
        });
        return el;
    }

    // How a question's parts stand: template 24 by the workspace's mode, 1 to
    // 6 (1: text with its picture beside it, answers one under another; 2: the
    // same with the answers side by side; 3: answers in two columns; 4: the
    // picture on the left of the text and answers; 5: the picture on their
    // right; 6: the picture above the text, answers in two columns), template
    // 11 by the question's own layouts.
    function arrangement(q) {
        if (settings.byMode) {
            switch (settings.mode) {
            case 2: return { side: 0, textVertical: false, answers: "row" };
            case 3: return { side: 0, textVertical: false, answers: "grid" };
            case 4: return { side: 1, textVertical: true, answers: "column" };
            case 5: return { side: 2, textVertical: true, answers: "column" };
            case 6: return { side: 0, textVertical: true, pictureFirst: true, answers: "grid" };
            default: return { side: 0, textVertical: false, answers: "column" };
            }
        }
        return { side: 0, textVertical: q.textVertical, answers: q.answersVertical ? "column" : "row" };
    }

    function showQuestion(q, number) {
        quiz.phase = "question";
        quiz.current = q;
        quiz.judged = false;
        var i;
        for (i = 0; i < q.answers.length; ++i)
            q.answers[i].chosen = false;
        clearArea();
        area.className = "zt-quiz-area";
        var how = arrangement(q);

        var text = styled(rt.make("div", "zt-quiz-text"), q.src, 18);
        if (settings.numerate) {
            var num = rt.make("span", "zt-quiz-number");
            num.appendChild(document.createTextNode(number + ". "));
            text.appendChild(num);
        }
        text.appendChild(rt.renderText(rt.make("span"), q.text));
        var m = mediaBox(q.media, "zt-quiz-media");

        var answers = rt.make("div", "zt-quiz-answers zt-quiz-answers-" + how.answers);
        answers.setAttribute("role", q.multiple ? "group" : "radiogroup");
        var shown = q.answers.slice(0);
        if (settings.randomAnswers)
            rt.shuffle(shown);
        for (i = 0; i < shown.length; ++i)
            answers.appendChild(answerElement(q, shown[i], i));

        if (how.side) {
            var row = rt.make("div", "zt-quiz-side");
            var column = rt.make("div", "zt-quiz-column");
            column.appendChild(text);
            column.appendChild(answers);
            if (m && how.side === 1)
                row.appendChild(m);
            row.appendChild(column);
            if (m && how.side === 2)
                row.appendChild(m);
            area.appendChild(row);
        } else {
            var head = rt.make("div", "zt-quiz-head" + (how.textVertical ? " zt-quiz-head-vertical" : ""));
            if (m && how.pictureFirst)
                head.appendChild(m);
            head.appendChild(text);
            if (m && !how.pictureFirst)
                head.appendChild(m);
            area.appendChild(head);
            area.appendChild(answers);
        }

        // The second picture at its own rectangle; the answers keep to its
        // left.
        optBox.style.display = "none";
        if (q.image2 && rt.setPicture(optBox, q.image2)) {
            var r = rt.place(optBox, q.opt, { left: 400, top: 300, width: 400, height: 400 });
            optBox.style.display = "block";
            var room = r.left - settings.area.left - 24;
            if (room >= 200 && room < settings.area.width)
                answers.style.maxWidth = room + "px";
        }
        area.style.display = "block";
        setResult("Hotovo", true);
        if (q.answers.length && shown[0].el)
            shown[0].el.focus();
    }

    // Judges the shown question: right exactly when the chosen answers are
    // the answers of type "ok".
    function judge() {
        var q = quiz.current;
        if (!q || quiz.judged)
            return;
        var right = true, i;
        for (i = 0; i < q.answers.length; ++i)
            if (q.answers[i].chosen !== q.answers[i].right)
                right = false;
        for (i = 0; i < q.answers.length; ++i) {
            var a = q.answers[i];
            var cls = "zt-quiz-answer zt-quiz-judged" + (a.chosen ? " zt-quiz-chosen" : "");
            clear(a.mark);
            if (a.right) {
                cls += " zt-quiz-right";
                a.el.setAttribute("data-mark", "right");
                a.mark.appendChild(document.createTextNode("\u2714"));
            } else if (a.chosen) {
                cls += " zt-quiz-wrong";
                a.el.setAttribute("data-mark", "wrong");
                a.mark.appendChild(document.createTextNode("\u2718"));
            }
            a.el.className = cls;
            a.el.setAttribute("aria-disabled", "true");
        }
        quiz.judged = true;
        q.result = right;
        if (right) {
            ++quiz.ok;
            if (quiz.board)
                quiz.points[quiz.turn] += q.value;
            rt.playSound(okSound);
        } else {
            ++quiz.bad;
            rt.playSound(badSound);
        }
        area.setAttribute("data-result", right ? "right" : "wrong");
        if (quiz.board) {
            var card = cardOf(q);
            card.played = true;
            if (quiz.players === 2)
                quiz.turn = 1 - quiz.turn;
        }
        counter();
        setResult("Další", true);
        resultButton.focus();
    }

    function onResult() {
        if (quiz.phase !== "question")
            return;
        if (!quiz.judged) {
            judge();
            return;
        }
        if (quiz.board) {
            if (allPlayed())
                finish();
            else
                showBoard();
        } else if (quiz.index + 1 < quiz.order.length) {
            ++quiz.index;
            showQuestion(quiz.order[quiz.index], quiz.index + 1);
        } else {
            finish();
        }
    }

    // ---- the board -----------------------------------------------------------

    function cardOf(q) {
        for (var i = 0; i < quiz.board.cards.length; ++i)
            if (quiz.board.cards[i].question === q)
                return quiz.board.cards[i];
        return null;
    }

    function allPlayed() {
        for (var i = 0; i < quiz.board.cards.length; ++i)
            if (!quiz.board.cards[i].played)
                return false;
        return true;
    }

    function playedCount() {
        var n = 0;
        for (var i = 0; i < quiz.board.cards.length; ++i)
            if (quiz.board.cards[i].played)
                ++n;
        return n;
    }

    function scoreLine(text, className) {
        var el = rt.make("div", className);
        el.appendChild(document.createTextNode(text));
        return el;
    }

    function showBoard() {
        quiz.phase = "board";
        quiz.current = null;
        optBox.style.display = "none";
        clearArea();
        area.className = "zt-quiz-area zt-quiz-board";
        setResult("Hotovo", false);
        var board = quiz.board, i;

        var scores = rt.make("div", "zt-quiz-scores");
        if (quiz.players === 2) {
            for (i = 0; i < 2; ++i)
                scores.appendChild(scoreLine("Hráč " + (i + 1) + ": " + quiz.points[i],
                                             "zt-quiz-player" + (quiz.turn === i ? " zt-quiz-turn" : "")));
        } else {
            scores.appendChild(scoreLine(scoreLabel + " " + quiz.points[0], "zt-quiz-player"));
        }
        area.appendChild(scores);

        var C = board.categories.length, W = settings.area.width, gap = 10;
        var cardW = Math.min(150, Math.floor((W - gap * (C + 1)) / C));
        var cardH = Math.min(80, Math.floor((settings.area.height - 110 - gap * board.levels) / (board.levels + 1)));
        var left0 = Math.floor((W - C * cardW - (C - 1) * gap) / 2), top0 = 60;
        var cardBg = trim(rt.attr(ws, "card_bg")), textColour = rt.colourOf(rt.attr(ws, "card_text_color")) || "#000000";
        for (i = 0; i < C; ++i) {
            var cat = board.categories[i];
            var head = rt.make("div", "zt-quiz-category");
            head.style.left = (left0 + i * (cardW + gap)) + "px";
            head.style.top = top0 + "px";
            head.style.width = cardW + "px";
            head.style.height = cardH + "px";
            if (cat.fontSize)
                head.style.fontSize = rt.clamp(cat.fontSize, 6, 72) + "px";
            head.appendChild(document.createTextNode(cat.name));
            area.appendChild(head);
        }
        var focus = null;
        for (i = 0; i < board.cards.length; ++i) {
            var card = board.cards[i];
            var el = rt.make("div", "zt-quiz-card" + (card.played ? " zt-quiz-played" : ""));
            el.style.left = (left0 + card.category * (cardW + gap)) + "px";
            el.style.top = (top0 + card.level * (cardH + gap)) + "px";
            el.style.width = cardW + "px";
            el.style.height = cardH + "px";
            el.style.color = textColour;
            var own = board.categories[card.category].cardBg || cardBg;
            if (!own || !rt.setPicture(el, own))
                el.className += " zt-quiz-plain";
            el.setAttribute("role", "button");
            el.setAttribute("aria-label", board.categories[card.category].name + " " + card.level * 100);
            el.appendChild(document.createTextNode(String(card.level * 100)));
            if (card.played) {
                el.setAttribute("aria-disabled", "true");
                el.setAttribute("data-result", card.question.result ? "right" : "wrong");
            } else {
                el.setAttribute("tabindex", "0");
                if (!focus)
                    focus = el;
            }
            card.el = el;
            (function (c) {
                rt.onActivate(el, function () {
                    if (!c.played && quiz.phase === "board")
                        showQuestion(c.question, playedCount() + 1);
                });
            })(card);
            area.appendChild(el);
        }
        area.style.display = "block";
        if (focus)
            focus.focus();
    }

    // ---- evaluation ----------------------------------------------------------

    function line(text, className) {
        var el = rt.make("div", className || "zt-quiz-eval-line");
        el.appendChild(document.createTextNode(text));
        evalBox.appendChild(el);
    }

    function finish() {
        quiz.phase = "evaluation";
        quiz.current = null;
        rt.stopTimer();
        clearArea();
        area.style.display = "none";
        optBox.style.display = "none";
        setResult("Hotovo", false);
        var percent = 0, total = 0, i;
        if (quiz.board) {
            for (i = 0; i < quiz.board.cards.length; ++i)
                total += quiz.board.cards[i].level * 100;
            percent = total ? Math.round((quiz.points[0] + quiz.points[1]) * 100 / total) : 0;
        } else {
            total = quiz.order.length;
            percent = total ? Math.round(quiz.ok * 100 / total) : 0;
        }
        quiz.percent = percent = rt.clamp(percent, 0, 100);
        clear(evalBox);
        line("Vyhodnocení", "zt-quiz-eval-title");
        if (settings.scoreEvaluation) {
            if (quiz.board && quiz.players === 2) {
                line("Hráč 1: " + quiz.points[0] + " b.");
                line("Hráč 2: " + quiz.points[1] + " b.");
                line(quiz.points[0] === quiz.points[1] ? "Remíza"
                                                       : "Vyhrál hráč " + (quiz.points[0] > quiz.points[1] ? 1 : 2));
            } else if (quiz.board) {
                line("Body: " + quiz.points[0] + " z " + total);
            } else {
                line("Správně: " + quiz.ok + " z " + total + " (" + percent + " %)");
            }
        }
        if (settings.textEvaluation) {
            var band = rt.make("div", "zt-quiz-band");
            // The band's lines as lines.
            rt.renderText(band, bandText(percent).replace(/\r?\n/g, "#"));
            evalBox.appendChild(band);
        }
        evalBox.style.display = "block";
        evalBox.focus();
    }

    // ---- start and restart ---------------------------------------------------

    // The questions to play: count of them drawn at random when the file
    // asks for fewer than all, in the file's order or, with
    // random_questions, in random order.
    function drawOrder() {
        var all = quiz.questions.slice(0);
        var count = settings.count;
        if (count >= 1 && count < all.length) {
            var picked = rt.shuffle(all.slice(0)).slice(0, count);
            all = [];
            for (var i = 0; i < quiz.questions.length; ++i)
                if (picked.indexOf(quiz.questions[i]) >= 0)
                    all.push(quiz.questions[i]);
        }
        if (settings.randomQuestions)
            rt.shuffle(all);
        return all;
    }

    function restart() {
        quiz.ok = quiz.bad = 0;
        quiz.points = [0, 0];
        quiz.turn = 0;
        quiz.judged = false;
        evalBox.style.display = "none";
        var i;
        for (i = 0; i < quiz.questions.length; ++i)
            quiz.questions[i].result = null;
        if (quiz.board)
            for (i = 0; i < quiz.board.cards.length; ++i)
                quiz.board.cards[i].played = false;
        counter();
        rt.startTimer();
        if (quiz.board) {
            showBoard();
            return;
        }
        quiz.order = drawOrder();
        quiz.index = 0;
        if (quiz.order.length) {
            showQuestion(quiz.order[0], 1);
        } else {
            quiz.phase = "none";
            setResult("Hotovo", false);
        }
    }

    function evaluationShown(ev, name, byMode) {
        return !byMode || rt.attr(ev, name) === null || isOn(ev, name);
    }

    function build(workspace, runtime, theStage, byMode) {
        ws = workspace;
        stage = theStage;
        var qa = rt.child(ws, "question_area");
        var ev = rt.child(ws, "evaluation");
        settings = {
            byMode: byMode,
            mode: rt.intOf(rt.attr(ws, "mode_es5"), 1, 1, 6),
            randomQuestions: isOn(ws, "random_questions"),
            randomAnswers: isOn(ws, "random_answers"),
            numerate: isOn(qa, "numerate"),
            symbols: isOn(qa, "symbols"),
            count: rt.intOf(rt.attr(qa, "count"), 0, 0, MAX_QUESTIONS),
            // Template 11 shows both; template 24 what its switches say,
            // both when its file has none (the wizard writes none).
            scoreEvaluation: evaluationShown(ev, "score_evaluation", byMode),
            textEvaluation: evaluationShown(ev, "text_evaluation", byMode),
            scores: readScores(ev)
        };
        var events = rt.counterEvents(ws, "Správně:", "Chyba:", "ok.mp3", "err.mp3");
        okLabel = events.ok.label;
        badLabel = events.bad.label;
        okSound = events.ok.sound;
        badSound = events.bad.sound;
        scoreLabel = rt.textOf(rt.child(rt.child(ws, "counter"), "label")) || "Skóre:";

        var list = rt.children(qa, "question", MAX_QUESTIONS), i;
        for (i = 0; i < list.length; ++i)
            quiz.questions.push(readQuestion(list[i], i));
        if (isOn(ws, "title_page") || (quiz.questions.length && quiz.questions[0].category))
            quiz.board = makeBoard(quiz.questions);
        quiz.players = quiz.board && isOn(ws, "two_players") ? 2 : 1;

        area = rt.make("div", "zt-quiz-area");
        settings.area = rt.place(area, qa, { left: 0, top: 100, width: 800, height: 600 });
        if (settings.area.width < 0)
            settings.area.width = 800;
        if (settings.area.height < 0)
            settings.area.height = 600;
        stage.appendChild(area);
        optBox = rt.make("div", "zt-quiz-image2");
        optBox.style.display = "none";
        stage.appendChild(optBox);

        var rb = rt.child(ws, "result_but");
        resultButton = rt.control(rb, stage, "Hotovo", onResult,
                                  { left: 825, top: 400, width: 200, height: 50, size: 24, color: "#000000" });

        evalBox = rt.make("div", "zt-quiz-evaluation");
        evalBox.setAttribute("tabindex", "0");
        evalBox.setAttribute("role", "status");
        rt.place(evalBox, ev, { left: 220, top: 200, width: 420, height: 200, size: 20, color: "#ffffff" });
        evalBox.style.backgroundColor = rt.colourOf(rt.attr(ev, "background")) || "#555555";
        evalBox.style.display = "none";
        stage.appendChild(evalBox);
        restart();
    }

    // files: the configuration files to try in turn; byMode: lay the
    // questions out by the workspace's mode.
    quiz.start = function (files, byMode) {
        var player = {
            restart: restart,
            build: function (workspace, runtime, theStage) {
                build(workspace, runtime, theStage, byMode);
            }
        };
        var next = function (k) {
            if (k + 1 >= files.length) {
                player.config = files[k];
                rt.start(player);
                return;
            }
            rt.loadText(files[k], function (text) {
                if (text === null) {
                    next(k + 1);
                } else {
                    player.config = files[k];
                    rt.start(player);
                }
            });
        };
        next(0);
    };

    window.ZtQuiz = quiz;
})();
