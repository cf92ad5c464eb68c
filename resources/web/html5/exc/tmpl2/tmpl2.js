/*
 * The fill-in exercise: a text with gaps in the exercise area, paged when it
 * does not fit. Each gap is filled in its own way: by choosing one of its
 * choices offered as buttons ("S;" codes), from a drop-down list of them
 * ("S;" codes in a workspace of mode 2), or by typing ("T;" codes), with the
 * on-screen keyboard of Czech letters beside the area when "keyb" is on. A
 * gap is judged when it is filled, or only when the pupil confirms it when
 * the workspace asks for confirmation; "Vyhodnotit" judges the gaps left and
 * the results end the game. Reads tmpl2_sample.xml as the configurator
 * writes it.
 */
(function () {
    "use strict";

    var MAX_QUESTIONS = 1000, MAX_GAPS = 2000, MAX_CHOICES = 100, MAX_TYPED = 200;

    var game = {
        gaps: [],
        pages: [],
        page: 0,
        right: 0,
        wrong: 0,
        done: false,
        listMode: false,
        confirm: false
    };

    var rt, ws, stage, fontEl, area, textBox, prevButton, nextButton, evalButton, choices, keyboard, lastTyped;
    var okLabel = "Správně:", badLabel = "Chyba:", okSound = "", badSound = "";

    // ---- codes ---------------------------------------------------------

    function unique(list) {
        var out = [];
        for (var i = 0; i < list.length; ++i)
            if (out.indexOf(list[i]) < 0)
                out.push(list[i]);
        return out;
    }

    // A gap's code: "S;choice;…;right|right;" offers its choices, "T;right|
    // right;text|text" asks for a typed answer. Anything else leaves a gap
    // with nothing to choose and no right answer.
    function decode(code) {
        var parts = String(code === null ? "" : code).split(";");
        if (parts.length >= 4 && parts[0] === "S")
            return {
                typing: false,
                choices: parts.slice(1, Math.min(parts.length - 2, 1 + MAX_CHOICES)),
                rights: unique(parts[parts.length - 2].split("|"))
            };
        if (parts.length >= 3 && parts[0] === "T")
            return { typing: true, choices: [], rights: unique(parts[1].split("|")) };
        return { typing: false, choices: [], rights: [] };
    }

    // ---- judging -------------------------------------------------------

    function counter() {
        rt.setCounter([[okLabel, game.right], [badLabel, game.wrong]]);
    }

    function answerOf(gap) {
        if (gap.kind === "type")
            return gap.el.value.replace(/^\s+|\s+$/g, "");
        return gap.answer;
    }

    // Judges the gap once; quiet when the evaluation judges many at once.
    function judge(gap, quiet) {
        if (gap.judged || game.done)
            return;
        gap.judged = true;
        gap.right = gap.rights.indexOf(answerOf(gap)) >= 0;
        if (gap.right)
            ++game.right;
        else
            ++game.wrong;
        gap.el.className = gap.el.className.replace(/ zt-(right|wrong)/g, "") + (gap.right ? " zt-right" : " zt-wrong");
        gap.el.setAttribute("data-judged", gap.right ? "right" : "wrong");
        if (gap.kind === "type")
            gap.el.readOnly = true;
        else if (gap.kind === "list")
            gap.el.disabled = true;
        else
            gap.el.removeAttribute("tabindex");
        if (gap.tick)
            gap.tick.style.display = "none";
        counter();
        if (!quiet)
            rt.playSound(gap.right ? okSound : badSound);
        for (var i = 0; i < game.gaps.length; ++i)
            if (!game.gaps[i].judged)
                return;
        finish(quiet ? null : gap);
    }

    // Filled: judged at once unless the workspace asks for confirmation.
    function filled(gap) {
        if (!game.confirm)
            judge(gap);
    }

    // The pupil's Enter or tick: judges a gap that holds an answer.
    function confirmGap(gap) {
        if (gap.kind === "type" ? answerOf(gap) !== "" : gap.chosen)
            judge(gap);
    }

    function finish(last) {
        game.done = true;
        rt.stopTimer();
        closeChoices();
        var title = rt.textOf(rt.child(ws, "final_message")) || "Výsledky";
        rt.showFinal(title + "#" + okLabel + " " + game.right + "#" + badLabel + " " + game.wrong);
        if (!last)
            rt.playSound(game.wrong ? badSound : okSound);
    }

    function evaluate() {
        if (game.done)
            return;
        var any = false;
        for (var i = 0; i < game.gaps.length; ++i)
            if (!game.gaps[i].judged) {
                any = true;
                judge(game.gaps[i], true);
            }
        if (!any && !game.done)
            finish(null);
    }

    // ---- gaps ----------------------------------------------------------

    function addTick(gap, wrap) {
        var tick = rt.make("span", "zt-tick");
        tick.setAttribute("tabindex", "0");
        tick.setAttribute("role", "button");
        tick.setAttribute("aria-label", "Potvrdit");
        tick.setAttribute("title", "Potvrdit");
        tick.appendChild(document.createTextNode("\u2713"));
        rt.onActivate(tick, function () {
            confirmGap(gap);
        });
        wrap.appendChild(tick);
        gap.tick = tick;
    }

    function longest(list) {
        var n = 0;
        for (var i = 0; i < list.length; ++i)
            n = Math.max(n, list[i].length);
        return n;
    }

    function makeGap(option) {
        if (game.gaps.length >= MAX_GAPS)
            return document.createTextNode("_");
        var code = decode(rt.attr(option, "code"));
        var gap = { index: game.gaps.length, rights: code.rights, choices: code.choices, answer: "", judged: false };
        var wrap = rt.make("span", "zt-gap-wrap");
        var el;
        if (code.typing) {
            gap.kind = "type";
            el = rt.make("input", "zt-gap zt-type");
            el.type = "text";
            el.maxLength = MAX_TYPED;
            el.setAttribute("autocomplete", "off");
            el.setAttribute("spellcheck", "false");
            el.size = Math.max(3, Math.min(30, longest(code.rights) + 1));
            el.addEventListener("keydown", function (ev) {
                if (ev.keyCode === 13) {
                    ev.preventDefault();
                    confirmGap(gap);
                }
            }, false);
            el.addEventListener("focus", function () {
                lastTyped = gap;
            }, false);
            el.addEventListener("blur", function () {
                if (!game.confirm && answerOf(gap) !== "")
                    judge(gap);
            }, false);
        } else if (game.listMode) {
            gap.kind = "list";
            el = rt.make("select", "zt-gap zt-list");
            var none = rt.make("option");
            none.value = "";
            none.appendChild(document.createTextNode(""));
            el.appendChild(none);
            for (var i = 0; i < code.choices.length; ++i) {
                var o = rt.make("option");
                o.value = String(i);
                o.appendChild(document.createTextNode(code.choices[i]));
                el.appendChild(o);
            }
            // A choice taken from the open list fills the gap; one stepped
            // to with the keys on the closed list fills it on Enter or when
            // the pupil leaves the list, so the keys can pass other choices.
            el.addEventListener("change", function () {
                var k = el.value === "" ? -1 : parseInt(el.value, 10);
                gap.answer = k >= 0 && k < gap.choices.length ? gap.choices[k] : "";
                gap.chosen = k >= 0;
                if (k >= 0 && !gap.stepped)
                    filled(gap);
            }, false);
            el.addEventListener("keydown", function (ev) {
                var k = ev.keyCode;
                if (k === 13) {
                    ev.preventDefault();
                    confirmGap(gap);
                } else if ((k >= 33 && k <= 40) || (k >= 48 && k <= 90) || k >= 96) {
                    gap.stepped = true;
                }
            }, false);
            el.addEventListener("blur", function () {
                if (gap.stepped && !game.confirm)
                    confirmGap(gap);
                gap.stepped = false;
            }, false);
        } else {
            gap.kind = "pick";
            el = rt.make("span", "zt-gap zt-pick");
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            el.appendChild(document.createTextNode("_"));
            rt.onActivate(el, function () {
                if (!gap.judged && !game.done)
                    openChoices(gap);
            });
        }
        el.setAttribute("data-gap", String(gap.index));
        el.setAttribute("aria-label", "Mezera " + (gap.index + 1));
        gap.el = el;
        wrap.appendChild(el);
        if (game.confirm)
            addTick(gap, wrap);
        game.gaps.push(gap);
        return wrap;
    }

    // The choices of a gap as buttons under it; the chosen one fills it.
    function openChoices(gap) {
        closeChoices();
        while (choices.firstChild)
            choices.removeChild(choices.firstChild);
        var offered = 0;
        for (var i = 0; i < gap.choices.length; ++i) {
            if (gap.choices[i] === "")
                continue;
            (function (text) {
                var b = rt.make("div", "zt-choice");
                b.setAttribute("tabindex", "0");
                b.setAttribute("role", "button");
                b.appendChild(document.createTextNode(text));
                rt.onActivate(b, function () {
                    choose(gap, text);
                });
                choices.appendChild(b);
            })(gap.choices[i]);
            ++offered;
        }
        if (!offered)
            return;
        // Under the gap, inside the stage.
        var x = 0, y = 0;
        for (var n = gap.el; n && n !== stage; n = n.offsetParent) {
            x += n.offsetLeft;
            y += n.offsetTop;
        }
        choices.style.display = "block";
        choices.style.left = "0px";
        choices.style.top = "0px";
        var w = choices.offsetWidth, h = choices.offsetHeight;
        var top = y + gap.el.offsetHeight + 4;
        if (top + h > rt.height)
            top = Math.max(0, y - h - 4);
        choices.style.left = rt.clamp(x, 0, Math.max(0, rt.width - w)) + "px";
        choices.style.top = top + "px";
        choices.opener = gap.el;
        choices.gap = gap;
        rt.openPanel(choices);
    }

    function closeChoices() {
        if (choices && choices.style.display !== "none")
            rt.closePanel(choices);
    }

    function choose(gap, text) {
        gap.answer = text;
        gap.chosen = true;
        gap.el.textContent = text;
        gap.el.className = "zt-gap zt-pick zt-filled";
        closeChoices();
        filled(gap);
    }

    // ---- pages ---------------------------------------------------------

    function showPage(index) {
        closeChoices();
        game.page = rt.clamp(index, 0, Math.max(0, game.pages.length - 1));
        var qs = textBox.childNodes;
        for (var i = 0; i < qs.length; ++i)
            qs[i].style.display = game.pages[game.page] && i >= game.pages[game.page][0] && i < game.pages[game.page][1]
                                      ? "" : "none";
        var many = game.pages.length > 1;
        setPageButton(prevButton, many, game.page > 0);
        setPageButton(nextButton, many, game.page < game.pages.length - 1);
    }

    function setPageButton(button, shown, active) {
        if (!button)
            return;
        button.style.display = shown ? "" : "none";
        button.className = "zt-control" + (active ? "" : " zt-off");
        button.setAttribute("aria-disabled", active ? "false" : "true");
        if (active)
            button.setAttribute("tabindex", "0");
        else
            button.removeAttribute("tabindex");
    }

    // Pages of whole paragraphs as they fit the area's height; a paragraph
    // taller than the area has a page of its own.
    function paginate() {
        var qs = textBox.childNodes, height = textBox.clientHeight;
        game.pages = [];
        var start = 0, top = qs.length ? qs[0].offsetTop : 0;
        for (var i = 0; i < qs.length; ++i) {
            qs[i].style.display = "";
        }
        for (i = 0; i < qs.length; ++i) {
            var bottom = qs[i].offsetTop + qs[i].offsetHeight - top;
            if (bottom > height && i > start) {
                game.pages.push([start, i]);
                start = i;
                top = qs[i].offsetTop;
            }
        }
        game.pages.push([start, qs.length]);
    }

    function pageControl(name, label, step) {
        var src = rt.child(ws, name);
        if (!src)
            return null;
        var b = rt.control(src, stage, label, function () {
            if (b.getAttribute("aria-disabled") !== "true")
                showPage(game.page + step);
        }, { width: 97, height: 45 });
        b.style.display = "none";
        return b;
    }

    // ---- the game ------------------------------------------------------

    function newGame() {
        rt.hideFinal();
        closeChoices();
        game.gaps = [];
        game.right = game.wrong = 0;
        game.done = false;
        lastTyped = null;
        while (textBox.firstChild)
            textBox.removeChild(textBox.firstChild);
        var qs = rt.children(fontEl, "question", MAX_QUESTIONS);
        for (var i = 0; i < qs.length; ++i) {
            var p = rt.make("div", "zt-question");
            rt.renderMarkup(p, qs[i], function (node) {
                return node.nodeName === "option" ? makeGap(node) : null;
            });
            textBox.appendChild(p);
        }
        paginate();
        showPage(0);
        counter();
        if (keyboard)
            keyboard.setShift(false);
        rt.startTimer();
    }

    function typeLetter(ch) {
        var gap = lastTyped && !lastTyped.judged && lastTyped.el.offsetWidth ? lastTyped : null;
        for (var i = 0; !gap && i < game.gaps.length; ++i) {
            var g = game.gaps[i];
            if (g.kind === "type" && !g.judged && g.el.offsetWidth)
                gap = g;
        }
        if (!gap)
            return;
        if (document.activeElement !== gap.el)
            gap.el.focus();
        window.ZtKeyboard.insertInto(gap.el, ch);
    }

    function readCounter() {
        var c = rt.counterEvents(ws, okLabel, badLabel);
        okLabel = c.ok.label;
        okSound = c.ok.sound;
        badLabel = c.bad.label;
        badSound = c.bad.sound;
    }

    var player = {
        config: "tmpl2_sample.xml",
        restart: newGame,
        build: function (workspace, runtime, theStage) {
            rt = runtime;
            ws = workspace;
            stage = theStage;
            game.listMode = rt.attr(ws, "mode") === "2";
            game.confirm = rt.attr(ws, "confirm") === "1";
            readCounter();
            // Every configurator of the exercise writes its "sound" element
            // off; the sounds of the answers follow the sound button alone.
            rt.setSound(true);

            var ex = rt.child(ws, "exercise");
            fontEl = rt.child(ex, "font");
            area = rt.make("div", "zt-exercise");
            rt.place(area, ex, { left: 10, top: 70, width: 800, height: 640 });
            var bg = rt.colourOf(rt.attr(ex, "color"));
            if (bg)
                area.style.backgroundColor = bg;
            rt.setPicture(area, rt.attr(ex, "background"));
            textBox = rt.make("div", "zt-text");
            rt.styleText(textBox, fontEl, { size: 20, color: "#000000" });
            area.appendChild(textBox);
            stage.appendChild(area);

            choices = rt.make("div", "zt-panel zt-choices");
            choices.style.display = "none";
            rt.styleText(choices, fontEl, { size: 20, color: "#000000" });
            stage.appendChild(choices);
            // A press beside the open choices closes them.
            stage.addEventListener("mousedown", function (ev) {
                if (choices.style.display !== "none" && !choices.contains(ev.target))
                    closeChoices();
            }, false);

            var W = rt.width, H = rt.height;
            var btnSize = rt.intOf(rt.attr(fontEl, "btn_size"), 20, 4, 200);
            evalButton = rt.control(null, stage, "Vyhodnotit", evaluate, {
                left: rt.intOf(rt.attr(ex, "btn_left"), 820, -3 * W, 4 * W),
                top: rt.intOf(rt.attr(ex, "btn_top"), 320, -3 * H, 4 * H),
                width: rt.intOf(rt.attr(ex, "btn_width"), 200, 0, 4 * W),
                height: rt.intOf(rt.attr(ex, "btn_height"), 70, 0, 4 * H),
                size: btnSize
            });
            rt.setPicture(evalButton, rt.attr(ex, "btn_img"));
            evalButton.style.color = rt.colourOf(rt.attr(fontEl, "btn_color")) || "#000000";
            rt.renderText(evalButton, "Vyhodnotit");

            prevButton = pageControl("prev_page", "Předchozí stránka", -1);
            nextButton = pageControl("next_page", "Další stránka", 1);

            var kb = rt.child(ws, "keyb");
            if (kb && String(rt.attr(kb, "state") || "").toLowerCase() === "on" && window.ZtKeyboard) {
                var under = parseInt(evalButton.style.top, 10) + parseInt(evalButton.style.height, 10) + 12;
                keyboard = window.ZtKeyboard.build(stage, {
                    left: parseInt(evalButton.style.left, 10),
                    top: under,
                    columns: 4,
                    key: 46,
                    onKey: typeLetter
                });
            }
            newGame();
        }
    };

    window.ZtFillIn = game;
    window.ZtPlayer.start(player);
})();
