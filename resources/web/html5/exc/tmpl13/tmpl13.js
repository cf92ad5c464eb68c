/*
 * Uncover the picture: a picture lies under a grid of cards; the pupil turns
 * the cards away one by one (in the order of their numbers when they carry
 * numbers) and tries to recognise the picture with as few cards as possible.
 * "Odkrýt" uncovers all cards at once; the picture's description then shows
 * and "Další" (or the restart button) moves on to the next picture, after the
 * last to the first. Reads tmpl13_sample.xml as the configurator writes it.
 */
(function () {
    "use strict";

    var MAX_PICTURES = 1000, MAX_PARTS = 20;
    var LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    var game = {
        images: [],
        index: 0,
        cards: [],
        next: 1,
        uncovered: 0,
        done: false,
        coords: false
    };

    var rt, ws, stage, pictureBox, picture, grid, description, showButton, nextButton, cardBack, cardColour;
    // The end message lies over the middle of the picture: it goes away by
    // itself after a while, so that the pupil sees the whole picture.
    var FINAL_MS = 3000, REFUSED_MS = 700;
    var finalTimer = 0;

    function counter() {
        var total = game.cards.length;
        rt.setCounter([["Kartiček:", total], ["Odkryto:", game.uncovered], ["Zakryto:", total - game.uncovered]]);
    }

    function shuffled(n) {
        var a = [], i;
        for (i = 1; i <= n; ++i)
            a.push(i);
        for (i = n - 1; i > 0; --i) {
            var j = Math.floor(Math.random() * (i + 1));
            var t = a[i];
            a[i] = a[j];
            a[j] = t;
        }
        return a;
    }

    function uncoverCard(card) {
        card.covered = false;
        card.el.className = "zt-card zt-open";
        card.el.setAttribute("aria-hidden", "true");
        card.el.removeAttribute("tabindex");
    }

    function finish(byPupil) {
        game.done = true;
        var pupil = game.uncovered;
        for (var i = 0; i < game.cards.length; ++i)
            if (game.cards[i].covered) {
                uncoverCard(game.cards[i]);
                ++game.uncovered;
            }
        counter();
        rt.stopTimer();
        if (rt.okSound)
            rt.playSound(rt.okSound);
        description.style.display = "block";
        nextButton.style.display = "";
        rt.showFinal(byPupil ? "Obrázek je odkrytý.#Odkryto kartiček: " + pupil + " z " + game.cards.length + "."
                             : "Obrázek je odkrytý.");
        window.clearTimeout(finalTimer);
        finalTimer = window.setTimeout(function () {
            finalTimer = 0;
            rt.hideFinal();
        }, FINAL_MS);
    }

    // A card out of order: it and the card whose turn it is flash for a
    // moment, so that the pupil sees why nothing happened.
    function refuse(card) {
        var flash = [card];
        for (var i = 0; i < game.cards.length; ++i)
            if (game.cards[i].covered && game.cards[i].number === game.next)
                flash.push(game.cards[i]);
        for (var k = 0; k < flash.length; ++k) {
            var c = flash[k];
            window.clearTimeout(c.flashTimer);
            c.el.className = "zt-card " + (c === card ? "zt-refused" : "zt-turn");
            c.flashTimer = window.setTimeout((function (f) {
                return function () {
                    if (f.covered)
                        f.el.className = "zt-card";
                };
            })(c), REFUSED_MS);
        }
    }

    function clickCard(card) {
        if (game.done || !card.covered)
            return;
        // A card out of order stays covered.
        if (card.number && card.number !== game.next) {
            refuse(card);
            return;
        }
        uncoverCard(card);
        ++game.uncovered;
        if (card.number)
            ++game.next;
        counter();
        if (game.uncovered === game.cards.length)
            finish(true);
        else
            focusNextCard(card);
    }

    function focusNextCard(card) {
        for (var i = 0; i < game.cards.length; ++i) {
            var c = game.cards[(card.position + 1 + i) % game.cards.length];
            if (c.covered) {
                c.el.focus();
                return;
            }
        }
    }

    function placeRect(el, src) {
        return rt.place(el, src, { left: 10, top: 100, width: 800, height: 600 });
    }

    function fitPicture() {
        var w = picture.naturalWidth, h = picture.naturalHeight;
        var bw = pictureBox.offsetWidth, bh = pictureBox.offsetHeight;
        if (!w || !h || !bw || !bh)
            return;
        var s = Math.min(bw / w, bh / h);
        picture.style.width = Math.round(w * s) + "px";
        picture.style.height = Math.round(h * s) + "px";
        picture.style.left = Math.round((bw - w * s) / 2) + "px";
        picture.style.top = Math.round((bh - h * s) / 2) + "px";
    }

    function setGame(index) {
        game.index = index;
        game.done = false;
        game.uncovered = 0;
        game.next = 1;
        game.cards = [];
        window.clearTimeout(finalTimer);
        finalTimer = 0;
        rt.hideFinal();
        nextButton.style.display = "none";
        description.style.display = "none";
        while (grid.firstChild)
            grid.removeChild(grid.firstChild);
        var img = game.images[index];
        if (!img) {
            counter();
            return;
        }
        var r = placeRect(pictureBox, img);
        grid.style.width = r.width + "px";
        grid.style.height = r.height + "px";
        description.style.left = r.left + "px";
        description.style.top = (r.top + r.height + 6) + "px";
        description.style.width = r.width + "px";
        rt.renderText(description, rt.textOf(img));

        picture.style.display = "none";
        picture.removeAttribute("src");
        var url = rt.mediaUrl(rt.attr(img, "src"));
        pictureBox.className = url ? "zt-picture" : "zt-picture zt-nopicture";
        if (url) {
            picture.src = url;
            picture.style.display = "";
        }

        var cols = rt.intOf(rt.attr(img, "parts_v"), 3, 1, MAX_PARTS);
        var rows = rt.intOf(rt.attr(img, "parts_h"), 3, 1, MAX_PARTS);
        var numbered = String(rt.attr(img, "numbers") || "").toLowerCase() === "yes";
        var n = cols * rows;
        var numbers = null;
        if (numbered) {
            var first = game.images[0];
            numbers = rt.attr(first, "ordered") === "1" ? null : shuffled(n);
        }
        var colour = rt.colourOf(rt.attr(img, "color")) || "#a3d228";
        for (var i = 0; i < n; ++i) {
            var row = Math.floor(i / cols), col = i % cols;
            var el = rt.make("div", "zt-card");
            el.style.left = (col * r.width / cols) + "px";
            el.style.top = (row * r.height / rows) + "px";
            el.style.width = Math.ceil(r.width / cols) + "px";
            el.style.height = Math.ceil(r.height / rows) + "px";
            el.style.backgroundColor = colour;
            if (cardBack)
                rt.setPicture(el, cardBack);
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            var card = { el: el, covered: true, position: i, number: 0 };
            if (numbered) {
                card.number = numbers ? numbers[i] : i + 1;
                var num = rt.make("span", "zt-card-number");
                num.appendChild(document.createTextNode(String(card.number)));
                el.appendChild(num);
                el.setAttribute("data-number", String(card.number));
            }
            var coord = rt.make("span", "zt-card-coord");
            coord.appendChild(document.createTextNode(
                (col < LETTERS.length ? LETTERS.charAt(col) : String(col + 1)) + (row + 1)));
            el.appendChild(coord);
            el.setAttribute("aria-label", "Kartička " + (card.number || (i + 1)));
            (function (c) {
                rt.onActivate(el, function () {
                    clickCard(c);
                });
            })(card);
            grid.appendChild(el);
            game.cards.push(card);
        }
        counter();
        rt.startTimer();
    }

    function nextGame() {
        if (!game.images.length)
            return;
        setGame((game.index + 1) % game.images.length);
    }

    function setCoords(on) {
        game.coords = !!on;
        grid.className = on ? "zt-cards zt-coords" : "zt-cards";
    }

    var player = {
        config: "tmpl13_sample.xml",
        // The elapsed time and the counter show whatever their "show" says
        // (the configurator writes the timer "off").
        showsAll: true,
        options: [{ label: "Souřadnice", get: function () { return game.coords; }, set: function (on) { setCoords(on); } }],
        restart: nextGame,
        build: function (workspace, runtime, theStage) {
            rt = runtime;
            ws = workspace;
            stage = theStage;
            var list = rt.child(ws, "imagelist");
            game.images = rt.children(list || ws, "image", MAX_PICTURES);
            cardBack = list ? rt.attr(list, "background") : null;
            if (cardBack && !rt.mediaUrl(cardBack))
                cardBack = null;

            pictureBox = rt.make("div", "zt-picture");
            picture = rt.make("img", "zt-picture-img");
            picture.setAttribute("alt", "");
            picture.addEventListener("load", fitPicture, false);
            picture.addEventListener("error", function () {
                picture.style.display = "none";
                pictureBox.className = "zt-picture zt-nopicture";
            }, false);
            pictureBox.appendChild(picture);
            grid = rt.make("div", "zt-cards");
            pictureBox.appendChild(grid);
            stage.appendChild(pictureBox);

            description = rt.make("div", "zt-description");
            var todo = rt.child(ws, "todo");
            rt.styleText(description, todo, { size: 22, color: "#000000" });
            stage.appendChild(description);

            var sb = rt.child(ws, "show_btn");
            showButton = rt.control(sb, stage, "Odkrýt", function () {
                if (!game.done && game.cards.length)
                    finish(false);
            }, { left: 825, top: 400, width: 200, height: 50, size: 24 });
            if (!sb)
                rt.renderText(showButton, "Odkrýt");
            nextButton = rt.control(sb, stage, "Další", nextGame,
                                    { left: 825, top: 400, width: 200, height: 50, size: 24 });
            rt.renderText(nextButton, "Další");
            nextButton.style.top = (parseInt(showButton.style.top, 10) + parseInt(showButton.style.height, 10) + 10) + "px";
            nextButton.style.display = "none";

            // The help's closing button closes the settings panel too.
            if (rt.helpClose && rt.settingsPanel)
                rt.onActivate(rt.helpClose, function () {
                    if (rt.settingsPanel.style.display !== "none")
                        rt.closePanel(rt.settingsPanel);
                });

            setCoords(String(rt.attr(ws, "coord") || "").toLowerCase() === "on");
            setGame(0);
        }
    };

    window.ZtUncover = game;
    window.ZtPlayer.start(player);
})();
