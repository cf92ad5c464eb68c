/*
 * The crossword: one grid row per word of the file, the rows shifted so that
 * each word's letter at its "char" position (counted from 1) stands in one
 * column, the secret word ("tajenka"). Letters marked with "+" in the word
 * and blanks stand filled in from the start; with use_ch "true" the Czech
 * letter CH takes one cell. A click on a row, or the focus entering it,
 * shows the word's clue text or picture above the grid. The pupil types the
 * letters (compared without letter case, accents counting); the evaluation
 * judges each complete row, and when every row is right the secret word and
 * the results show. Reads tmpl12_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_WORDS = 60, MAX_CELLS = 40, MAX_CELL = 48;
    var GRID_TOP = 200, GRID_W = 740, GRID_H = 560;
    var HINT_TOP = 100, HINT_H = 90;

    var game = {
        rows: [],
        columns: 0,
        secretColumn: 0,
        cell: 0,
        right: 0,
        wrong: 0,
        done: false,
        solution: false,
        helpDelay: 3,
        hintRow: -1
    };

    var rt, ws, stage, box, grid, hint, hintText, hintPicture, secretLine;
    var evalButton, resolveButton, keysButton, keyboard, helpTimer = 0, helpAuto = false, lastCell = null;
    var resolveLabel = "Ukázat", hideLabel = "Skrýt";
    var counts = null;

    // ---- the words -------------------------------------------------------

    // The cells of a word: "+" marks the next letter as filled in, a blank
    // is filled in, "CH" is one cell when the word asks for it.
    function cellsOf(word, useCh) {
        var cells = [], fixed = false, i = 0;
        while (i < word.length && cells.length < MAX_CELLS) {
            var c = word.charAt(i);
            if (c === "+") {
                fixed = true;
                ++i;
                continue;
            }
            var letter = c;
            if (useCh && c.toUpperCase() === "C" && i + 1 < word.length && word.charAt(i + 1).toUpperCase() === "H")
                letter = word.substring(i, i + 2);
            i += letter.length;
            var blank = /^\s$/.test(letter);
            cells.push({ letter: letter.toUpperCase(), fixed: fixed || blank, blank: blank, value: "" });
            fixed = false;
        }
        return cells;
    }

    function readWords() {
        var cw = rt.child(ws, "crossword");
        var list = cw ? cw.getElementsByTagName("word") : [];
        var rows = [];
        for (var i = 0; i < list.length && rows.length < MAX_WORDS; ++i) {
            var w = list[i];
            var useCh = String(rt.attr(w, "use_ch") || "").toLowerCase() === "true";
            var cells = cellsOf(rt.textOf(w), useCh);
            if (!cells.length)
                continue;
            // A position outside the word takes its nearest letter.
            var at = rt.intOf(rt.attr(w, "char"), 1, 1, cells.length) - 1;
            rows.push({ index: rows.length, cells: cells, secret: at, txt: rt.attr(w, "txt") || "",
                        img: rt.attr(w, "img") || "", state: "" });
        }
        return rows;
    }

    // ---- the grid ----------------------------------------------------------

    function layout() {
        var before = 0, after = 0, i;
        for (i = 0; i < game.rows.length; ++i) {
            before = Math.max(before, game.rows[i].secret);
            after = Math.max(after, game.rows[i].cells.length - 1 - game.rows[i].secret);
        }
        game.columns = before + 1 + after;
        game.secretColumn = before;
        var n = Math.max(1, game.rows.length);
        game.cell = Math.max(1, Math.min(MAX_CELL, Math.floor(GRID_W / game.columns), Math.floor(GRID_H / n)));
    }

    function cellEl(row, k) {
        return game.rows[row].cells[k].el;
    }

    function isFree(cell) {
        return !cell.fixed;
    }

    function buildGrid() {
        while (grid.firstChild)
            grid.removeChild(grid.firstChild);
        layout();
        var size = game.cell;
        grid.style.width = (game.columns * size) + "px";
        grid.style.height = (game.rows.length * size) + "px";
        grid.style.left = Math.floor((GRID_W - game.columns * size) / 2) + "px";
        grid.style.fontSize = Math.max(4, Math.round(size * 0.55)) + "px";
        for (var r = 0; r < game.rows.length; ++r) {
            var row = game.rows[r];
            var shift = game.secretColumn - row.secret;
            var rowEl = rt.make("div", "zt-row");
            rowEl.setAttribute("data-row", String(r));
            rowEl.setAttribute("role", "group");
            rowEl.setAttribute("aria-label", "Řádek " + (r + 1));
            rowEl.style.left = (shift * size) + "px";
            rowEl.style.top = (r * size) + "px";
            rowEl.style.width = (row.cells.length * size) + "px";
            rowEl.style.height = size + "px";
            for (var k = 0; k < row.cells.length; ++k) {
                var cell = row.cells[k];
                var el = rt.make("div", "zt-cell" + (k === row.secret ? " zt-secret" : "") + (cell.fixed ? " zt-fixed" : ""));
                el.style.left = (k * size) + "px";
                el.style.width = el.style.height = size + "px";
                el.style.lineHeight = (size - 2) + "px";
                el.setAttribute("data-row", String(r));
                el.setAttribute("data-cell", String(k));
                if (cell.letter.length > 1)
                    el.setAttribute("data-ch", "true");
                if (!cell.fixed) {
                    el.setAttribute("tabindex", "0");
                    el.setAttribute("aria-label", "Řádek " + (r + 1) + ", písmeno " + (k + 1));
                    (function (rr, kk) {
                        el.addEventListener("focus", function () {
                            lastCell = { row: rr, cell: kk };
                            showHint(rr);
                        }, false);
                    })(r, k);
                }
                cell.el = el;
                rowEl.appendChild(el);
            }
            (function (rr) {
                // A press beside the free cells takes the row's first free one.
                rowEl.addEventListener("mousedown", function (ev) {
                    if (ev.target && ev.target.getAttribute && ev.target.getAttribute("tabindex") === "0")
                        return;
                    ev.preventDefault();
                    var k = firstFree(rr);
                    if (k >= 0)
                        cellEl(rr, k).focus();
                    else
                        showHint(rr);
                }, false);
            })(r);
            grid.appendChild(rowEl);
        }
        secretLine.style.top = (game.rows.length * size + 10) + "px";
    }

    function shownLetter(cell) {
        if (cell.fixed)
            return cell.blank ? "" : cell.letter;
        return game.solution ? cell.letter : cell.value;
    }

    function paint() {
        for (var r = 0; r < game.rows.length; ++r) {
            var row = game.rows[r];
            for (var k = 0; k < row.cells.length; ++k)
                rt.renderText(row.cells[k].el, shownLetter(row.cells[k]));
            var rowEl = row.cells[0].el.parentNode;
            rowEl.className = "zt-row" + (row.state && !game.solution ? " zt-" + row.state : "");
            rowEl.setAttribute("data-state", row.state);
        }
    }

    // ---- the clue ---------------------------------------------------------

    function showHint(r) {
        var row = game.rows[r];
        if (!row)
            return;
        game.hintRow = r;
        var url = row.img ? rt.mediaUrl(row.img) : null;
        if (url) {
            hintPicture.src = url;
            hintPicture.style.display = "";
            rt.renderText(hintText, "");
            hintText.style.display = "none";
        } else {
            hintPicture.style.display = "none";
            hintPicture.removeAttribute("src");
            hintText.style.display = "";
            rt.renderText(hintText, row.txt);
        }
        hint.setAttribute("data-row", String(r));
        var rows = grid.childNodes;
        for (var i = 0; i < rows.length; ++i)
            rows[i].setAttribute("data-current", i === r ? "true" : "false");
    }

    // ---- typing ------------------------------------------------------------

    function firstFree(r) {
        var cells = game.rows[r].cells;
        for (var k = 0; k < cells.length; ++k)
            if (isFree(cells[k]))
                return k;
        return -1;
    }

    function stepFree(r, k, step) {
        var cells = game.rows[r].cells;
        for (var j = k + step; j >= 0 && j < cells.length; j += step)
            if (isFree(cells[j]))
                return j;
        return -1;
    }

    // The free cell of the row nearest to the grid column, or -1.
    function nearestFree(r, column) {
        var row = game.rows[r], best = -1, dist = 1e9;
        var shift = game.secretColumn - row.secret;
        for (var k = 0; k < row.cells.length; ++k) {
            var d = Math.abs(k + shift - column);
            if (isFree(row.cells[k]) && d < dist) {
                best = k;
                dist = d;
            }
        }
        return best;
    }

    function current() {
        var a = document.activeElement;
        if (a && a.getAttribute && a.getAttribute("data-cell") !== null && a.getAttribute("tabindex") === "0")
            return { row: parseInt(a.getAttribute("data-row"), 10), cell: parseInt(a.getAttribute("data-cell"), 10) };
        return null;
    }

    function focusCell(r, k) {
        if (r >= 0 && r < game.rows.length && k >= 0)
            cellEl(r, k).focus();
    }

    function locked(r) {
        return game.done || game.solution || game.rows[r].state === "right";
    }

    function edited(r) {
        if (game.rows[r].state === "wrong")
            game.rows[r].state = "";
    }

    // The cell of CH just given its C waits for the H.
    var pendingC = null;

    function typeAt(at, ch) {
        if (!at || locked(at.row))
            return;
        var cell = game.rows[at.row].cells[at.cell];
        var letter = ch.toUpperCase();
        var waiting = pendingC && pendingC.row === at.row && pendingC.cell === at.cell;
        pendingC = null;
        if (waiting && letter !== "H") {
            // The C stands; the letter goes on to the next free cell.
            var next = stepFree(at.row, at.cell, 1);
            if (next >= 0) {
                focusCell(at.row, next);
                typeAt({ row: at.row, cell: next }, ch);
            }
            return;
        }
        var isCh = cell.letter.length > 1;
        cell.value = waiting ? "CH" : letter;
        edited(at.row);
        paint();
        if (isCh && cell.value === "C") {
            pendingC = { row: at.row, cell: at.cell };
            return;
        }
        var k = stepFree(at.row, at.cell, 1);
        if (k >= 0)
            focusCell(at.row, k);
    }

    function backspace(at) {
        if (!at || locked(at.row))
            return;
        var cells = game.rows[at.row].cells, k = at.cell;
        if (!cells[k].value) {
            var prev = stepFree(at.row, k, -1);
            if (prev < 0)
                return;
            k = prev;
            cells[k].value = "";
        } else {
            cells[k].value = "";
            var back = stepFree(at.row, k, -1);
            if (back >= 0)
                k = back;
        }
        pendingC = null;
        edited(at.row);
        paint();
        focusCell(at.row, k);
    }

    function moveRow(at, step) {
        var column = at.cell + game.secretColumn - game.rows[at.row].secret;
        for (var r = at.row + step; r >= 0 && r < game.rows.length; r += step) {
            var k = nearestFree(r, column);
            if (k >= 0) {
                focusCell(r, k);
                return;
            }
        }
    }

    function onKeyDown(ev) {
        var at = current();
        if (!at)
            return;
        var k = ev.keyCode, to;
        if (k === 8) {
            ev.preventDefault();
            backspace(at);
        } else if (k === 37 || k === 39) {
            ev.preventDefault();
            pendingC = null;
            to = stepFree(at.row, at.cell, k === 37 ? -1 : 1);
            if (to >= 0)
                focusCell(at.row, to);
        } else if (k === 38 || k === 40) {
            ev.preventDefault();
            pendingC = null;
            moveRow(at, k === 38 ? -1 : 1);
        }
    }

    function onKeyPress(ev) {
        var at = current();
        if (!at || ev.ctrlKey || ev.altKey || ev.metaKey)
            return;
        var code = ev.charCode || ev.which || 0;
        if (code < 32)
            return;
        var ch = String.fromCharCode(code);
        if (ch.toUpperCase() === ch.toLowerCase() && !/[0-9]/.test(ch))
            return;
        ev.preventDefault();
        typeAt(at, ch);
    }

    // A letter of the on-screen keyboard: into the focused cell, else the
    // cell last focused, else the first free one.
    function keyboardLetter(ch) {
        var at = current() || lastCell;
        if (!at) {
            for (var r = 0; r < game.rows.length && !at; ++r)
                if (firstFree(r) >= 0)
                    at = { row: r, cell: firstFree(r) };
        }
        if (!at)
            return;
        if (!current())
            focusCell(at.row, at.cell);
        typeAt(at, ch);
    }

    // ---- judging -------------------------------------------------------------

    function complete(row) {
        for (var k = 0; k < row.cells.length; ++k)
            if (isFree(row.cells[k]) && !row.cells[k].value)
                return false;
        return true;
    }

    function isRight(row) {
        for (var k = 0; k < row.cells.length; ++k) {
            var c = row.cells[k];
            if (isFree(c) && c.value.toUpperCase() !== c.letter)
                return false;
        }
        return true;
    }

    function secretWord() {
        var s = "";
        for (var r = 0; r < game.rows.length; ++r)
            s += game.rows[r].cells[game.rows[r].secret].letter;
        return s;
    }

    function counter() {
        rt.setCounter([[counts.ok.label, game.right], [counts.bad.label, game.wrong]]);
    }

    function evaluate() {
        if (game.done || game.solution)
            return;
        // The errors add up: a row found wrong counts once, and again only
        // when it was changed and is found wrong once more; putting it right
        // does not take the error back, as in the other exercises.
        var right = 0, wrong = 0, fresh = 0;
        for (var r = 0; r < game.rows.length; ++r) {
            var row = game.rows[r];
            if (row.state !== "right" && complete(row)) {
                var before = row.state;
                row.state = isRight(row) ? "right" : "wrong";
                if (row.state === "right")
                    ++fresh;
                else if (before !== "wrong")
                    ++game.wrong;
            }
            if (row.state === "right")
                ++right;
            else if (row.state === "wrong")
                ++wrong;
        }
        game.right = right;
        paint();
        counter();
        if (wrong)
            rt.playSound(counts.bad.sound);
        else if (fresh)
            rt.playSound(counts.ok.sound);
        if (game.rows.length && right === game.rows.length)
            finish();
    }

    function finish() {
        game.done = true;
        rt.stopTimer();
        stopHelpTimer();
        var word = secretWord();
        grid.className = "zt-grid zt-solved";
        rt.renderText(secretLine, "Tajenka: " + word);
        secretLine.style.display = "block";
        var title = rt.textOf(rt.child(ws, "final_message")) || "Výsledky";
        rt.showFinal(title + "#Tajenka: " + word);
    }

    function setSolution(on) {
        if (game.done)
            on = false;
        game.solution = !!on;
        rt.renderText(resolveButton, on ? hideLabel : resolveLabel);
        resolveButton.setAttribute("aria-label", on ? hideLabel : resolveLabel);
        resolveButton.setAttribute("aria-pressed", on ? "true" : "false");
        paint();
    }

    // ---- the help panel -----------------------------------------------------

    function stopHelpTimer() {
        if (helpTimer)
            window.clearTimeout(helpTimer);
        helpTimer = 0;
    }

    // Until the pupil's first key or press the help panel waits hlp_time
    // seconds and then opens by itself, letting presses through; that key or
    // press closes it again.
    function autoHelp() {
        helpTimer = 0;
        var panel = rt.helpPanel;
        if (!panel || game.done || rt.panels.length || panel.style.display !== "none")
            return;
        helpAuto = true;
        panel.className += " zt-auto-help";
        panel.style.display = "block";
    }

    function pupilActs() {
        stopHelpTimer();
        if (helpAuto && rt.helpPanel) {
            helpAuto = false;
            rt.helpPanel.className = rt.helpPanel.className.replace(/ zt-auto-help/g, "");
            rt.helpPanel.style.display = "none";
        }
    }

    // ---- the game ------------------------------------------------------------

    function newGame() {
        rt.hideFinal();
        game.rows = readWords();
        game.right = game.wrong = 0;
        game.done = false;
        game.solution = false;
        game.hintRow = -1;
        lastCell = null;
        pendingC = null;
        grid.className = "zt-grid";
        secretLine.style.display = "none";
        buildGrid();
        setSolution(false);
        hintPicture.style.display = "none";
        hintPicture.removeAttribute("src");
        hintText.style.display = "";
        rt.renderText(hintText, "");
        hint.removeAttribute("data-row");
        counter();
        if (keyboard)
            keyboard.setShift(false);
        rt.startTimer();
    }

    function button(name, label, handler, defaults) {
        return rt.namedControl(ws, name, stage, label, handler, defaults);
    }

    var player = {
        config: "tmpl12_sample.xml",
        restart: newGame,
        build: function (workspace, runtime, theStage) {
            rt = runtime;
            ws = workspace;
            stage = theStage;
            counts = rt.counterEvents(ws, "Správně:", "Chyba:");
            // The configurator writes the "sound" element on; the answers'
            // sounds follow the sound button.
            rt.setSound(true);

            var cw = rt.child(ws, "crossword");
            var left = rt.intOf(rt.attr(cw, "left"), 10, -3 * rt.width, 4 * rt.width);
            var delay = rt.intOf(rt.attr(cw, "hlp_time"), 3, 0, 3600);
            game.helpDelay = delay >= 1 ? delay : 3;

            hint = rt.make("div", "zt-hint");
            hint.style.left = left + "px";
            hint.style.top = HINT_TOP + "px";
            hint.style.width = GRID_W + "px";
            hint.style.height = HINT_H + "px";
            rt.styleText(hint, rt.child(ws, "hint"), { size: 20, color: "#000000" });
            hint.setAttribute("role", "status");
            hintText = rt.make("div", "zt-hint-text");
            hint.appendChild(hintText);
            hintPicture = rt.make("img", "zt-hint-picture");
            hintPicture.setAttribute("alt", "");
            hintPicture.style.display = "none";
            // A picture that does not load leaves the clue text in its place.
            hintPicture.addEventListener("error", function () {
                var row = game.rows[game.hintRow];
                hintPicture.style.display = "none";
                hintText.style.display = "";
                rt.renderText(hintText, row ? row.txt : "");
            }, false);
            hint.appendChild(hintPicture);
            stage.appendChild(hint);

            box = rt.make("div", "zt-crossword");
            box.style.left = left + "px";
            box.style.top = GRID_TOP + "px";
            box.style.width = GRID_W + "px";
            box.style.height = GRID_H + "px";
            var font = rt.child(cw, "font");
            rt.styleText(box, font, { size: 24, color: "#000000" });
            grid = rt.make("div", "zt-grid");
            box.appendChild(grid);
            secretLine = rt.make("div", "zt-secret-word");
            secretLine.style.display = "none";
            box.appendChild(secretLine);
            stage.appendChild(box);
            box.addEventListener("keydown", onKeyDown, false);
            box.addEventListener("keypress", onKeyPress, false);

            evalButton = button("evaluate_btn", "Hotovo", evaluate,
                                { left: 825, top: 470, width: 200, height: 50, size: 24 });
            evalButton.className += " zt-evaluate";
            var rs = rt.child(ws, "resolve_btn");
            resolveLabel = rt.textOf(rs) || resolveLabel;
            hideLabel = rt.attr(rs, "hide_label") || hideLabel;
            resolveButton = button("resolve_btn", resolveLabel, function () {
                setSolution(!game.solution);
            }, { left: 825, top: 400, width: 200, height: 50, size: 24 });
            resolveButton.className += " zt-resolve";

            if (window.ZtKeyboard) {
                keysButton = rt.control(null, stage, "Klávesnice", function () {
                    var open = keyboard.el.style.display === "none";
                    keyboard.el.style.display = open ? "" : "none";
                    keysButton.setAttribute("aria-pressed", open ? "true" : "false");
                }, { left: 825, top: 330, width: 200, height: 50, size: 24, color: "#000000" });
                keysButton.className += " zt-keys-button";
                keysButton.setAttribute("aria-pressed", "false");
                rt.setPicture(keysButton, "btn_blb.png");
                rt.renderText(keysButton, "Klávesnice");
                // The keyboard's keys keep the focus in the grid.
                keysButton.addEventListener("mousedown", function (ev) {
                    ev.preventDefault();
                }, false);
                keyboard = window.ZtKeyboard.build(stage, { left: 825, top: 530, columns: 4, key: 46,
                                                           onKey: keyboardLetter });
                keyboard.el.style.display = "none";
            }

            document.addEventListener("keydown", pupilActs, true);
            document.addEventListener("mousedown", pupilActs, true);
            newGame();
            helpTimer = window.setTimeout(autoHelp, game.helpDelay * 1000);
        }
    };

    window.ZtCrossword = game;
    window.ZtPlayer.start(player);
})();
