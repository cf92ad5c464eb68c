/*
 * The players' on-screen keyboard of Czech letters: the letters with
 * diacritics that a school keyboard may lack, a shift key for their capitals
 * (it holds for one letter) and nothing else. It stands on the shared runtime
 * (load it after runtime.js) and knows nothing of the player: each press hands
 * the letter to the player's onKey. Its keys never take the focus, so a text
 * field keeps its caret while the pupil presses them; insertInto puts a letter
 * into such a field at the caret.
 */
(function () {
    "use strict";

    var LETTERS = "áčďéěíňóřšťúůýž";

    function insertInto(input, ch) {
        if (!input || input.readOnly || input.disabled)
            return false;
        var v = input.value, start = v.length, end = v.length;
        try {
            if (typeof input.selectionStart === "number") {
                start = input.selectionStart;
                end = input.selectionEnd;
            }
        } catch (e) {
        }
        var max = input.maxLength > 0 ? input.maxLength : 1e6;
        if (v.length - (end - start) + ch.length > max)
            return false;
        input.value = v.substring(0, start) + ch + v.substring(end);
        try {
            input.setSelectionRange(start + ch.length, start + ch.length);
        } catch (e2) {
        }
        var ev = document.createEvent("Event");
        ev.initEvent("input", true, false);
        input.dispatchEvent(ev);
        return true;
    }

    // Builds the keyboard in the parent at options.left, options.top (stage
    // units), options.columns keys a row of options.key pixels; options.onKey
    // receives each letter. options.letters (an array of key texts) replaces
    // the Czech letters, and then the keys carry no shift key; the key of a
    // letter keeps its element in kb.byLetter.
    function build(parent, options) {
        var rt = window.ZtPlayer;
        var columns = options.columns || 4, size = options.key || 46, gap = 4;
        var board = rt.make("div", "zt-keyboard");
        board.setAttribute("role", "group");
        board.setAttribute("aria-label", "Klávesnice");
        board.style.left = (options.left || 0) + "px";
        board.style.top = (options.top || 0) + "px";
        var kb = { el: board, shift: false, keys: [], byLetter: {} };
        var own = options.letters && options.letters.length;
        var all = own ? options.letters.slice(0, 64) : LETTERS.split("").concat(["shift"]);
        board.style.width = (columns * (size + gap) - gap) + "px";
        board.style.height = (Math.ceil(all.length / columns) * (size + gap) - gap) + "px";

        function label() {
            for (var i = 0; i < kb.keys.length; ++i) {
                var k = kb.keys[i];
                if (k.letter)
                    k.el.textContent = kb.shift ? k.letter.toUpperCase() : k.letter;
            }
            if (shiftKey)
                shiftKey.className = "zt-key zt-key-shift" + (kb.shift ? " zt-key-down" : "");
        }

        function press(key) {
            if (!key.letter) {
                kb.shift = !kb.shift;
                label();
                return;
            }
            var ch = kb.shift ? key.letter.toUpperCase() : key.letter;
            if (key.el.getAttribute("aria-disabled") === "true")
                return;
            kb.shift = false;
            label();
            if (options.onKey)
                options.onKey(ch);
        }

        var shiftKey = null;
        for (var i = 0; i < all.length; ++i) {
            var el = rt.make("div", "zt-key");
            el.style.left = ((i % columns) * (size + gap)) + "px";
            el.style.top = (Math.floor(i / columns) * (size + gap)) + "px";
            el.style.width = el.style.height = size + "px";
            el.style.lineHeight = size + "px";
            el.setAttribute("role", "button");
            var key = { el: el, letter: all[i] === "shift" ? "" : all[i] };
            if (!key.letter) {
                shiftKey = el;
                el.textContent = "\u21e7";
                el.setAttribute("aria-label", "Velká písmena");
                el.setAttribute("title", "Velká písmena");
            } else {
                el.setAttribute("data-letter", key.letter);
                kb.byLetter[key.letter] = el;
            }
            (function (k) {
                // The key acts on the press and keeps the focus where it is.
                el.addEventListener("mousedown", function (ev) {
                    ev.preventDefault();
                    press(k);
                }, false);
            })(key);
            kb.keys.push(key);
            board.appendChild(el);
        }
        label();
        parent.appendChild(board);
        kb.setShift = function (on) {
            kb.shift = !!on;
            label();
        };
        return kb;
    }

    window.ZtKeyboard = { LETTERS: LETTERS, build: build, insertInto: insertInto };
})();
