/*
 * The runtime every exercise player of the program stands on (ES5, for the
 * program's web engine). It reads the exercise's configuration file, lays the
 * stage out in the workspace rectangle and scales it to the view, renders the
 * texts of the files, resolves the media paths the files name (confined to the
 * exercise's document), plays sounds through audio elements of its own and
 * builds the controls every template shares: help panel, restart, sound,
 * settings panel, timer, counter and the final message.
 *
 * Text reaches the page only through text nodes and the few elements of
 * ALLOWED; attributes and styles are set only from checked values.
 */
(function () {
    "use strict";

    var STAGE_W = 1024, STAGE_H = 768;
    var MAX_FILE = 4 * 1024 * 1024;
    var MAX_TEXT = 20000;
    var FAMILY_TAIL = '"Liberation Sans", sans-serif';
    var ALLOWED = { b: 1, i: 1, u: 1, sub: 1, sup: 1, br: 1, span: 1, div: 1, img: 1, audio: 1, label: 1, input: 1 };
    var CODES = { b: 1, i: 1, u: 1, sub: 1, sup: 1 };
    // The drop-down lists of the fill-in exercise's gaps.
    ALLOWED.select = ALLOWED.option = 1;
    // The videos of the quizzes' questions and answers.
    ALLOWED.video = 1;

    var rt = {
        state: "loading",
        soundOn: true,
        stage: null,
        width: STAGE_W,
        height: STAGE_H,
        scale: 1,
        panels: [],
        sounds: {},
        options: [],
        docRoot: null,
        baseDir: null
    };

    function make(tag, className) {
        if (!ALLOWED[tag])
            throw new Error("element not allowed: " + tag);
        var el = document.createElement(tag);
        if (className)
            el.className = className;
        return el;
    }
    rt.make = make;

    function clamp(v, lo, hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    rt.clamp = clamp;

    // The list in a random order, in place; the first keep entries stay
    // where they are, random (Math.random when none) gives the chance.
    function shuffle(list, keep, random) {
        var from = keep > 0 ? keep : 0, chance = random || Math.random;
        for (var i = list.length - 1; i > from; --i) {
            var j = from + Math.floor(chance() * (i - from + 1));
            var t = list[i];
            list[i] = list[j];
            list[j] = t;
        }
        return list;
    }
    rt.shuffle = shuffle;

    // A whole number from a text, clamped; fallback when it is none.
    function intOf(text, fallback, lo, hi) {
        if (text === null || text === undefined)
            return fallback;
        var s = String(text).replace(/^\s+|\s+$/g, "");
        if (!/^[-+]?\d{1,9}$/.test(s))
            return fallback;
        return clamp(parseInt(s, 10), lo, hi);
    }
    rt.intOf = intOf;

    // "#abc", "#aabbcc" or a colour name of letters; null otherwise.
    function colourOf(text) {
        if (!text)
            return null;
        var s = String(text).replace(/^\s+|\s+$/g, "");
        if (/^#[0-9a-fA-F]{6}$/.test(s) || /^#[0-9a-fA-F]{3}$/.test(s) || /^[a-zA-Z]{3,24}$/.test(s))
            return s;
        return null;
    }
    rt.colourOf = colourOf;

    // The file's family first, then the fontconfig family and sans-serif.
    function familyOf(text) {
        var s = text ? String(text).replace(/^\s+|\s+$/g, "") : "";
        if (s && /^[A-Za-z0-9 _\-\u00c0-\u017f]{1,64}$/.test(s))
            return '"' + s + '", ' + FAMILY_TAIL;
        return FAMILY_TAIL;
    }
    rt.familyOf = familyOf;

    // ---- texts ---------------------------------------------------------

    // With rt.fontCodes also "[font color=… size=… face=…]" and "[/font]"
    // (the quizzes' texts): values in quotes, apostrophes or bare, free of
    // quotes and brackets.
    var FONT_CODE = /\[(\/?)font((?:\s+[a-zA-Z]+\s*=\s*(?:"[^"\[\]]*"|'[^'\[\]]*'|[^\s"'\[\]]+))*)\s*\]/;

    function tokensOf(text) {
        var tokens = [], last = 0, m;
        var re = new RegExp("\\[(\\/?)(b|i|u|sub|sup)\\]|" + (rt.fontCodes ? FONT_CODE.source + "|" : "") + "#", "gi");
        while ((m = re.exec(text)) !== null) {
            if (m.index > last)
                tokens.push({ kind: "text", text: text.substring(last, m.index) });
            if (m[0] === "#")
                tokens.push({ kind: "br", text: "#" });
            else if (m[2])
                tokens.push({ kind: m[1] ? "close" : "open", name: m[2].toLowerCase(), text: m[0] });
            else
                tokens.push({ kind: m[3] ? "close" : "open", name: "font", attrs: m[4] || "", text: m[0] });
            last = re.lastIndex;
        }
        if (last < text.length)
            tokens.push({ kind: "text", text: text.substring(last) });
        return tokens;
    }

    // HTML's font sizes 1 to 7 in pixels; a larger number is taken as pixels.
    var FONT_SIZES = [10, 13, 16, 18, 24, 32, 48];

    // The span of a font code: only its colour, size and face, each checked.
    function fontSpan(attrs) {
        var span = make("span"), re = /([a-zA-Z]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|(\S+))/g, m;
        while ((m = re.exec(attrs)) !== null) {
            var name = m[1].toLowerCase(), value = m[2] !== undefined ? m[2] : (m[3] !== undefined ? m[3] : m[4]);
            if (name === "color") {
                var c = cssColour(value);
                if (c)
                    span.style.color = c;
            } else if (name === "size") {
                var n = intOf(value, 0, 0, 200);
                if (n >= 1)
                    span.style.fontSize = (n <= 7 ? FONT_SIZES[n - 1] : Math.max(n, 4)) + "px";
            } else if (name === "face") {
                if (/^[A-Za-z0-9 _\-\u00c0-\u017f]{1,64}$/.test(String(value).replace(/^\s+|\s+$/g, "")))
                    span.style.fontFamily = familyOf(value);
            }
        }
        return span;
    }

    // Fills the element with the text: "#" breaks the line, [b] [i] [u] [sub]
    // [sup] and their closing forms (either case) format, codes that do not
    // pair up and everything else stay as text; "&#160;" is a no-break space.
    function renderText(el, text) {
        while (el.firstChild)
            el.removeChild(el.firstChild);
        if (text === null || text === undefined)
            return el;
        var s = String(text);
        if (s.length > MAX_TEXT)
            s = s.substring(0, MAX_TEXT);
        s = s.replace(/&#160;/g, "\u00a0");
        var tokens = tokensOf(s), stack = [], i;
        for (i = 0; i < tokens.length; ++i) {
            var t = tokens[i];
            if (t.kind === "open") {
                stack.push(i);
            } else if (t.kind === "close") {
                if (stack.length && tokens[stack[stack.length - 1]].name === t.name) {
                    var o = stack.pop();
                    tokens[o].pair = i;
                    t.paired = true;
                }
            }
        }
        var parents = [el];
        for (i = 0; i < tokens.length; ++i) {
            var tok = tokens[i], top = parents[parents.length - 1];
            if (tok.kind === "br") {
                top.appendChild(make("br"));
            } else if (tok.kind === "open" && tok.pair !== undefined) {
                var f = tok.name === "font" ? fontSpan(tok.attrs) : make(tok.name);
                top.appendChild(f);
                parents.push(f);
            } else if (tok.kind === "close" && tok.paired) {
                parents.pop();
            } else {
                top.appendChild(document.createTextNode(tok.text));
            }
        }
        return el;
    }
    rt.renderText = renderText;

    // ---- markup of a file's element ------------------------------------

    var MARKUP_DEPTH = 32;

    // The colour of a "color:" declaration in a style attribute, checked.
    function styleColour(style) {
        var m = /(?:^|;)\s*color\s*:\s*([^;]*)/i.exec(String(style || ""));
        return m ? colourOf(m[1]) : null;
    }

    function renderNodes(parent, node, hook, depth, budget) {
        for (var n = node.firstChild; n && budget.left > 0; n = n.nextSibling) {
            if (n.nodeType === 3 || n.nodeType === 4) {
                var t = n.nodeValue.substring(0, budget.left);
                budget.left -= t.length;
                parent.appendChild(document.createTextNode(t));
            } else if (n.nodeType === 1) {
                var own = hook ? hook(n) : null;
                if (own) {
                    parent.appendChild(own);
                    continue;
                }
                var name = String(n.nodeName).toLowerCase();
                if (depth < MARKUP_DEPTH && (CODES[name] || name === "span")) {
                    var f = make(name);
                    if (name === "span") {
                        var c = styleColour(attr(n, "style"));
                        if (c)
                            f.style.color = c;
                    }
                    parent.appendChild(f);
                    renderNodes(f, n, hook, depth + 1, budget);
                } else {
                    var text = String(n.textContent || "").substring(0, budget.left);
                    budget.left -= text.length;
                    parent.appendChild(document.createTextNode(text));
                }
            }
        }
    }

    // Fills the element with the content of an element of the file: text as
    // text, b, i, u, sub, sup and span kept (a span keeps only a checked
    // colour of its style, the others no attribute at all), any other element
    // only as its text. hook(node) may answer an element of the player's own
    // for a node, which then stands in its place.
    function renderMarkup(el, node, hook) {
        while (el.firstChild)
            el.removeChild(el.firstChild);
        if (node)
            renderNodes(el, node, hook, 0, { left: MAX_TEXT });
        return el;
    }
    rt.renderMarkup = renderMarkup;

    // ---- media paths ---------------------------------------------------

    function pathSegments(path) {
        var parts = path.split("/"), out = [], i;
        for (i = 0; i < parts.length; ++i)
            if (parts[i] !== "")
                out.push(parts[i]);
        return out;
    }

    function decodeSegment(s) {
        try {
            return decodeURIComponent(s);
        } catch (e) {
            return s;
        }
    }

    // The exercise folder of the page and the top of its document: the
    // segments before the last "swf" segment (the exercise folders live in
    // "swf/exc…" and "swf/user_swf/exc…").
    function setBase(href) {
        var m = /^([a-z]+:\/\/[^\/]*)([^?#]*)/i.exec(href || "");
        rt.origin = m ? m[1] : "";
        var path = m ? m[2] : "";
        // The folder of the page: the path up to its last "/".
        var segs = pathSegments(path.substring(0, path.lastIndexOf("/") + 1)), i;
        for (i = 0; i < segs.length; ++i)
            segs[i] = decodeSegment(segs[i]);
        rt.baseDir = segs;
        var root = segs.length;
        for (i = segs.length - 1; i >= 0; --i) {
            if (segs[i].toLowerCase() === "swf") {
                root = i;
                break;
            }
        }
        rt.docRoot = root;
    }
    rt.setBase = setBase;

    // The address of a media path of the file, or null when it is refused or
    // skipped: relative paths ("\" read as "/") are taken from the exercise
    // folder and may not climb above the document; http and https go to the
    // network rule; every other scheme, absolute paths, drive letters and
    // Flash files are not loaded.
    function mediaUrl(path) {
        if (path === null || path === undefined)
            return null;
        var s = String(path).replace(/^\s+|\s+$/g, "").replace(/\\/g, "/");
        if (!s || s.length > 2000)
            return null;
        if (/^https?:\/\//i.test(s))
            return s;
        if (/^[a-z][a-z0-9+.\-]*:/i.test(s) || s.charAt(0) === "/" || /[\u0000-\u001f]/.test(s))
            return null;
        if (/\.swf$/i.test(s))
            return null;
        if (rt.baseDir === null)
            setBase(window.location.href);
        var segs = rt.baseDir.slice(0), parts = s.split("/"), i;
        for (i = 0; i < parts.length; ++i) {
            var p = parts[i];
            if (p === "" || p === ".")
                continue;
            if (p === "..") {
                if (segs.length <= rt.docRoot)
                    return null;
                segs.pop();
            } else {
                segs.push(p);
            }
        }
        if (segs.length <= rt.docRoot)
            return null;
        var out = [];
        for (i = 0; i < segs.length; ++i)
            out.push(encodeURIComponent(segs[i]));
        return rt.origin + "/" + out.join("/");
    }
    rt.mediaUrl = mediaUrl;

    function setPicture(el, path) {
        var url = mediaUrl(path);
        if (url)
            el.style.backgroundImage = 'url("' + url.replace(/["\\]/g, "\\$&") + '")';
        else
            el.style.backgroundImage = "none";
        return url;
    }
    rt.setPicture = setPicture;

    // The stage's background picture where the configurators' editors show
    // it: a picture larger than the stage is scaled down to fit it, keeping
    // its proportions; a smaller one keeps its size; either is centred.
    function fitBackground(stage, path) {
        var url = mediaUrl(path);
        if (!url)
            return;
        var W = rt.width, H = rt.height;
        var place = function (w, h) {
            stage.style.backgroundSize = w + "px " + h + "px";
            stage.style.backgroundPosition = ((W - w) >> 1) + "px " + ((H - h) >> 1) + "px";
        };
        stage.style.backgroundSize = "auto";
        stage.style.backgroundPosition = "center";
        var picture = new Image();
        picture.onload = function () {
            var w = picture.naturalWidth, h = picture.naturalHeight;
            if (!(w > 0 && h > 0))
                return;
            var s = Math.min(1, W / w, H / h);
            place(Math.max(1, Math.round(w * s)), Math.max(1, Math.round(h * s)));
        };
        picture.src = url;
    }
    rt.fitBackground = fitBackground;

    // ---- sounds --------------------------------------------------------

    function playSound(path) {
        if (!rt.soundOn)
            return false;
        var url = mediaUrl(path);
        if (!url)
            return false;
        var a = rt.sounds[url];
        if (!a) {
            a = make("audio");
            a.preload = "auto";
            a.src = url;
            a.setAttribute("data-plays", "0");
            rt.soundBox.appendChild(a);
            rt.sounds[url] = a;
        }
        a.setAttribute("data-plays", String(intOf(a.getAttribute("data-plays"), 0, 0, 1e9) + 1));
        try {
            a.currentTime = 0;
        } catch (e) {
        }
        try {
            a.play();
        } catch (e2) {
        }
        return true;
    }
    rt.playSound = playSound;

    function setSound(on) {
        rt.soundOn = !!on;
        var k;
        if (!on)
            for (k in rt.sounds)
                if (rt.sounds.hasOwnProperty(k))
                    rt.sounds[k].pause();
        if (rt.soundButton) {
            rt.soundButton.setAttribute("aria-pressed", on ? "true" : "false");
            rt.soundButton.className = "zt-control" + (on ? "" : " zt-off");
        }
        if (rt.soundCheck)
            rt.soundCheck.checked = !!on;
    }
    rt.setSound = setSound;

    // ---- file ----------------------------------------------------------

    function child(parent, name) {
        if (!parent)
            return null;
        for (var n = parent.firstChild; n; n = n.nextSibling)
            if (n.nodeType === 1 && n.nodeName === name)
                return n;
        return null;
    }
    rt.child = child;

    function children(parent, name, max) {
        var out = [];
        if (!parent)
            return out;
        for (var n = parent.firstChild; n && out.length < max; n = n.nextSibling)
            if (n.nodeType === 1 && n.nodeName === name)
                out.push(n);
        return out;
    }
    rt.children = children;

    function textOf(el) {
        return el ? String(el.textContent || "").replace(/^\s+|\s+$/g, "") : "";
    }
    rt.textOf = textOf;

    function attr(el, name) {
        return el && el.hasAttribute(name) ? el.getAttribute(name) : null;
    }
    rt.attr = attr;

    function parseConfig(text, root) {
        var doc = parseXml(text);
        if (!doc)
            return null;
        // A player whose file has another root element names it.
        if (root)
            return doc.documentElement.nodeName === root ? doc.documentElement : null;
        var ws = doc.documentElement.nodeName === "workspace" ? doc.documentElement
                                                              : child(doc.documentElement, "workspace");
        return ws;
    }
    rt.parseConfig = parseConfig;

    // ---- stage and layout ----------------------------------------------

    function fit() {
        var view = rt.view;
        if (!view || !rt.stage)
            return;
        var vw = window.innerWidth || document.documentElement.clientWidth || rt.width;
        var vh = window.innerHeight || document.documentElement.clientHeight || rt.height;
        var s = Math.min(vw / rt.width, vh / rt.height);
        if (!(s > 0))
            s = 1;
        rt.scale = s;
        var st = rt.stage.style;
        st.webkitTransform = st.transform = "scale(" + s + ")";
        st.left = Math.round((vw - rt.width * s) / 2) + "px";
        st.top = Math.round((vh - rt.height * s) / 2) + "px";
    }
    rt.fit = fit;

    function makeStage(width, height) {
        var view = document.getElementById("zt-view");
        if (!view) {
            view = make("div");
            view.id = "zt-view";
            document.body.appendChild(view);
        }
        while (view.firstChild)
            view.removeChild(view.firstChild);
        rt.view = view;
        rt.width = width;
        rt.height = height;
        var stage = make("div", "zt-stage");
        stage.id = "zt-stage";
        stage.style.width = width + "px";
        stage.style.height = height + "px";
        view.appendChild(stage);
        rt.stage = stage;
        rt.soundBox = make("div", "zt-sounds");
        view.appendChild(rt.soundBox);
        fit();
        return stage;
    }

    // Places the element at the file element's rectangle (clamped to a few
    // times the stage) with its font, size and colour.
    function place(el, src, defaults) {
        defaults = defaults || {};
        var W = rt.width, H = rt.height;
        var left = intOf(attr(src, "left"), defaults.left || 0, -3 * W, 4 * W);
        var top = intOf(attr(src, "top"), defaults.top || 0, -3 * H, 4 * H);
        el.style.left = left + "px";
        el.style.top = top + "px";
        var w = intOf(attr(src, "width"), defaults.width === undefined ? -1 : defaults.width, 0, 4 * W);
        var h = intOf(attr(src, "height"), defaults.height === undefined ? -1 : defaults.height, 0, 4 * H);
        if (w >= 0)
            el.style.width = w + "px";
        if (h >= 0)
            el.style.height = h + "px";
        styleText(el, src, defaults);
        return { left: left, top: top, width: w, height: h };
    }
    rt.place = place;

    function styleText(el, src, defaults) {
        defaults = defaults || {};
        el.style.fontFamily = familyOf(attr(src, "font"));
        el.style.fontSize = intOf(attr(src, "size"), defaults.size || 18, 4, 200) + "px";
        var c = colourOf(attr(src, "color"));
        if (c || defaults.color)
            el.style.color = c || defaults.color;
    }
    rt.styleText = styleText;

    function onActivate(el, handler) {
        el.addEventListener("click", function (ev) {
            ev.preventDefault();
            handler(ev);
        }, false);
        el.addEventListener("keydown", function (ev) {
            var k = ev.keyCode;
            if (k === 13 || k === 32) {
                ev.preventDefault();
                handler(ev);
            }
        }, false);
    }
    rt.onActivate = onActivate;

    // A control: tabbable, acts on a click, Enter or Space.
    function control(src, parent, label, handler, defaults) {
        var el = make("div", "zt-control");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "button");
        var r = place(el, src, defaults);
        // A control that reaches past the stage's edge (the files put the
        // help button at 980 + 50 and the quiz's "Hotovo" at 825 + 200 on a
        // 1024 stage) is moved in, whole; standing at the edge, it draws its
        // focus ring inside, where the stage does not cut it.
        if (parent.id === "zt-stage" && r) {
            var edge = false;
            if (r.width > 0 && r.width <= rt.width && r.left < rt.width && r.left + r.width > rt.width) {
                el.style.left = (rt.width - r.width) + "px";
                edge = true;
            }
            if (r.height > 0 && r.height <= rt.height && r.top < rt.height && r.top + r.height > rt.height) {
                el.style.top = (rt.height - r.height) + "px";
                edge = true;
            }
            if (edge)
                el.className += " zt-at-edge";
        }
        setPicture(el, attr(src, "img"));
        var text = textOf(src);
        if (text)
            renderText(el, text);
        if (label) {
            el.setAttribute("aria-label", label);
            el.setAttribute("title", label);
        }
        onActivate(el, handler);
        parent.appendChild(el);
        return el;
    }
    rt.control = control;

    // The control of the workspace's element of that name, showing the label
    // where the element has no text of its own.
    function namedControl(ws, name, parent, label, handler, defaults) {
        var src = child(ws, name);
        var el = control(src, parent, label, handler, defaults);
        if (!textOf(src))
            renderText(el, label);
        return el;
    }
    rt.namedControl = namedControl;

    // ---- panels ----------------------------------------------------------

    function openPanel(panel) {
        if (!panel)
            return;
        panel.style.display = "block";
        if (rt.panels.indexOf(panel) < 0)
            rt.panels.push(panel);
        var first = panel.querySelector("[tabindex]");
        if (first)
            first.focus();
    }
    rt.openPanel = openPanel;

    function closePanel(panel) {
        if (!panel)
            return;
        panel.style.display = "none";
        var i = rt.panels.indexOf(panel);
        if (i >= 0)
            rt.panels.splice(i, 1);
        if (panel.opener)
            panel.opener.focus();
    }
    rt.closePanel = closePanel;

    function closeTopPanel() {
        if (!rt.panels.length)
            return false;
        closePanel(rt.panels[rt.panels.length - 1]);
        return true;
    }
    rt.closeTopPanel = closeTopPanel;

    function buildHelp(ws, stage) {
        var help = child(ws, "help");
        if (!help)
            return;
        var panel = make("div", "zt-panel zt-help");
        place(panel, help, { left: 823, top: 65, width: 204, height: 640 });
        setPicture(panel, attr(help, "img"));
        var bg = colourOf(attr(help, "background"));
        if (bg)
            panel.style.backgroundColor = bg;
        panel.style.display = "none";
        stage.appendChild(panel);
        var ht = child(help, "help_text");
        var box = make("div", "zt-help-text");
        if (ht) {
            var r = place(box, ht, { width: 200, height: 400, size: 24 });
            box.style.left = (r.left - intOf(attr(help, "left"), 823, -3 * rt.width, 4 * rt.width)) + "px";
            box.style.top = (r.top - intOf(attr(help, "top"), 65, -3 * rt.height, 4 * rt.height)) + "px";
            renderText(box, textOf(ht));
        }
        panel.appendChild(box);
        rt.helpPanel = panel;
        var back = child(help, "back_btn");
        if (back) {
            // The closing button stands on the stage over the panel.
            var close = control(back, panel, "Zavřít nápovědu", function () {
                closePanel(panel);
            });
            close.style.left = (intOf(attr(back, "left"), 980, -3 * rt.width, 4 * rt.width)
                                - intOf(attr(help, "left"), 823, -3 * rt.width, 4 * rt.width)) + "px";
            close.style.top = (intOf(attr(back, "top"), 80, -3 * rt.height, 4 * rt.height)
                               - intOf(attr(help, "top"), 65, -3 * rt.height, 4 * rt.height)) + "px";
            rt.helpClose = close;
        }
        var but = child(ws, "help_but") || child(help, "help_but");
        if (but) {
            rt.helpButton = control(but, stage, "Nápověda", function () {
                if (panel.style.display === "none")
                    openPanel(panel);
                else
                    closePanel(panel);
            });
            panel.opener = rt.helpButton;
        }
    }

    function buildSettings(ws, stage) {
        var conf = child(ws, "conf_btn") || child(ws, "conf_button");
        if (!conf)
            return;
        var panel = make("div", "zt-panel zt-settings");
        panel.style.display = "none";
        stage.appendChild(panel);
        var title = make("div", "zt-settings-title");
        title.appendChild(document.createTextNode("Nastavení"));
        panel.appendChild(title);
        var options = [{ label: "Zvuk", get: function () { return rt.soundOn; }, set: setSound }]
            .concat(rt.options);
        for (var i = 0; i < options.length; ++i) {
            (function (opt) {
                var row = make("label", "zt-option");
                var box = make("input");
                box.type = "checkbox";
                box.checked = !!opt.get();
                box.setAttribute("tabindex", "0");
                box.addEventListener("change", function () {
                    opt.set(box.checked);
                }, false);
                box.addEventListener("keydown", function (ev) {
                    if (ev.keyCode === 13) {
                        ev.preventDefault();
                        box.checked = !box.checked;
                        opt.set(box.checked);
                    }
                }, false);
                if (opt.set === setSound)
                    rt.soundCheck = box;
                opt.box = box;
                row.appendChild(box);
                row.appendChild(document.createTextNode(" " + opt.label));
                panel.appendChild(row);
            })(options[i]);
        }
        var back = child(conf, "back_btn");
        var close = control(back || conf, panel, "Zavřít nastavení", function () {
            closePanel(panel);
        }, { width: 32, height: 32 });
        close.className = "zt-control zt-settings-close";
        close.style.left = close.style.top = "";
        if (!back)
            setPicture(close, "close.png");
        while (close.firstChild)
            close.removeChild(close.firstChild);
        rt.settingsPanel = panel;
        rt.settingsClose = close;
        rt.settingsButton = control(conf, stage, "Nastavení", function () {
            if (panel.style.display === "none") {
                for (var j = 0; j < options.length; ++j)
                    if (options[j].box)
                        options[j].box.checked = !!options[j].get();
                openPanel(panel);
            } else {
                closePanel(panel);
            }
        });
        while (rt.settingsButton.firstChild)
            rt.settingsButton.removeChild(rt.settingsButton.firstChild);
        panel.opener = rt.settingsButton;
    }

    function isShown(el) {
        return String(attr(el, "show") || "").toLowerCase() === "on";
    }
    rt.isShown = isShown;

    // always: the template shows its timer and counter whatever their
    // "show" says.
    function buildTimer(ws, stage, always) {
        var t = child(ws, "timer");
        if (!t || !(always || isShown(t)))
            return;
        var el = make("div", "zt-timer");
        place(el, t, { size: 18 });
        stage.appendChild(el);
        rt.timerBox = el;
    }

    function showTime() {
        if (!rt.timerBox)
            return;
        var s = Math.floor(((rt.timerEnd || new Date().getTime()) - rt.timerStart) / 1000);
        var m = Math.floor(s / 60);
        s = s % 60;
        rt.timerBox.textContent = (m < 10 ? "0" : "") + m + ":" + (s < 10 ? "0" : "") + s;
    }

    function startTimer() {
        rt.timerStart = new Date().getTime();
        rt.timerEnd = 0;
        if (!rt.timerBox)
            return;
        showTime();
        if (!rt.timerId)
            rt.timerId = window.setInterval(showTime, 1000);
    }
    rt.startTimer = startTimer;

    function stopTimer() {
        rt.timerEnd = new Date().getTime();
        showTime();
    }
    rt.stopTimer = stopTimer;

    function buildCounter(ws, stage, always) {
        var c = child(ws, "counter");
        if (!c || !(always || isShown(c)))
            return;
        var el = make("div", "zt-counter");
        place(el, c, { width: 200, height: 300, size: 20 });
        stage.appendChild(el);
        rt.counterBox = el;
        var ev = children(c, "event", 16);
        for (var i = 0; i < ev.length; ++i) {
            var snd = child(ev[i], "sound");
            if (attr(ev[i], "type") === "ok" && snd)
                rt.okSound = attr(snd, "src");
        }
    }

    // The counter's lines, each a label and a number.
    function setCounter(lines) {
        if (!rt.counterBox)
            return;
        var box = rt.counterBox;
        while (box.firstChild)
            box.removeChild(box.firstChild);
        for (var i = 0; i < lines.length; ++i) {
            var row = make("div", "zt-counter-line");
            row.appendChild(document.createTextNode(lines[i][0] + " " + lines[i][1]));
            box.appendChild(row);
        }
    }
    rt.setCounter = setCounter;

    // The counter's two events of the file: the labels and sounds of a
    // right ("ok") and a wrong ("bad") answer; a missing label keeps the
    // given one, a missing sound is empty.
    // The counter's "ok" and "bad" events: each its label (the given one when
    // the file has none) and its sound, the given default when the file has
    // no such event, and none when the event names none.
    function counterEvents(ws, okLabel, badLabel, okSound, badSound) {
        var out = { ok: { label: okLabel, sound: okSound || "" }, bad: { label: badLabel, sound: badSound || "" } };
        var ev = children(child(ws, "counter"), "event", 16);
        for (var i = 0; i < ev.length; ++i) {
            var type = attr(ev[i], "type");
            if (type !== "ok" && type !== "bad")
                continue;
            var kind = out[type];
            kind.label = textOf(child(ev[i], "label")) || kind.label;
            // The sound names its file in a "sound" element, or on the event itself.
            kind.sound = String(attr(child(ev[i], "sound"), "src") || attr(ev[i], "src") || "")
                .replace(/^\s+|\s+$/g, "");
        }
        return out;
    }
    rt.counterEvents = counterEvents;

    function buildFinal(ws, stage) {
        var f = child(ws, "final_message");
        var el = make("div", "zt-final");
        el.setAttribute("tabindex", "0");
        el.setAttribute("role", "status");
        place(el, f, { left: 200, top: 200, width: 450, height: 200, size: 24, color: "#000000" });
        var bg = colourOf(attr(f, "background"));
        el.style.backgroundColor = bg || "#ffffff";
        if (attr(f, "img"))
            setPicture(el, attr(f, "img"));
        el.style.display = "none";
        onActivate(el, function () {
            closePanel(el);
        });
        stage.appendChild(el);
        rt.finalBox = el;
    }

    function showFinal(text) {
        if (!rt.finalBox)
            return;
        renderText(rt.finalBox, text);
        openPanel(rt.finalBox);
    }
    rt.showFinal = showFinal;

    function hideFinal() {
        if (rt.finalBox && rt.finalBox.style.display !== "none")
            closePanel(rt.finalBox);
    }
    rt.hideFinal = hideFinal;

    // ---- stage points, colours with transparency ------------------------

    // Where a mouse event lies on the stage, in stage pixels.
    function stagePoint(ev) {
        var r = rt.stage.getBoundingClientRect();
        var s = rt.scale > 0 ? rt.scale : 1;
        return { x: (ev.clientX - r.left) / s, y: (ev.clientY - r.top) / s };
    }
    rt.stagePoint = stagePoint;

    // A colour as the configurators write it: a plain colour, or "#", two
    // decimal digits p and the six hexadecimal digits, whose alpha is
    // ceil(p * 255 / 100). Null for none and for a fully transparent one.
    function alphaColourOf(text) {
        var s = text ? String(text).replace(/^\s+|\s+$/g, "") : "";
        var m = /^#(\d\d)([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/.exec(s);
        if (!m)
            return colourOf(s);
        var alpha = Math.ceil(parseInt(m[1], 10) * 255 / 100);
        if (alpha <= 0)
            return null;
        return "rgba(" + parseInt(m[2], 16) + ", " + parseInt(m[3], 16) + ", " + parseInt(m[4], 16) + ", "
            + (alpha / 255).toFixed(3) + ")";
    }
    rt.alphaColourOf = alphaColourOf;

    // The stage, its background, title, task and the shared controls.
    function buildCommon(ws, player) {
        var W = intOf(attr(ws, "width"), STAGE_W, 64, 4096);
        var H = intOf(attr(ws, "height"), STAGE_H, 48, 4096);
        var stage = makeStage(W, H);
        var bgc = colourOf(attr(ws, "color"));
        if (bgc)
            stage.style.backgroundColor = bgc;
        setPicture(stage, attr(ws, "background"));

        // A player that shows its file's title and task itself says so.
        var header = player.ownTexts ? null : child(ws, "header");
        if (header) {
            var h = make("div", "zt-header");
            place(h, header, { width: 600, height: 80, size: 24 });
            renderText(h, textOf(header));
            stage.appendChild(h);
            rt.headerBox = h;
        }
        var todo = player.ownTexts ? null : child(ws, "todo");
        if (todo && textOf(todo)) {
            var t = make("div", "zt-todo");
            place(t, todo, { width: 600, height: 80, size: 18 });
            t.style.height = "";
            var tb = colourOf(attr(todo, "background"));
            if (tb)
                t.style.backgroundColor = tb;
            renderText(t, textOf(todo));
            t.setAttribute("tabindex", "0");
            t.setAttribute("role", "button");
            t.setAttribute("aria-expanded", "false");
            // Folded to one line; a click unfolds and folds it again.
            onActivate(t, function () {
                var open = t.className.indexOf("zt-unfolded") < 0;
                t.className = open ? "zt-todo zt-unfolded" : "zt-todo";
                t.setAttribute("aria-expanded", open ? "true" : "false");
            });
            stage.appendChild(t);
            rt.todoBox = t;
        }

        var snd = child(ws, "sound");
        if (snd && String(attr(snd, "state") || "").toLowerCase() === "off")
            rt.soundOn = false;

        if (player.options)
            rt.options = player.options;

        var nb = child(ws, "new_btn") || child(ws, "new_but");
        if (nb)
            rt.newButton = control(nb, stage, "Znovu", function () {
                if (player.restart)
                    player.restart();
            });
        if (rt.newButton)
            while (rt.newButton.firstChild)
                rt.newButton.removeChild(rt.newButton.firstChild);
        var sb = child(ws, "snd_btn");
        if (sb) {
            rt.soundButton = control(sb, stage, "Zvuk", function () {
                setSound(!rt.soundOn);
            });
            while (rt.soundButton.firstChild)
                rt.soundButton.removeChild(rt.soundButton.firstChild);
        }
        buildSettings(ws, stage);
        buildHelp(ws, stage);
        if (rt.helpButton)
            while (rt.helpButton.firstChild)
                rt.helpButton.removeChild(rt.helpButton.firstChild);
        buildTimer(ws, stage, player.showsAll);
        buildCounter(ws, stage, player.showsAll);
        buildFinal(ws, stage);
        setSound(rt.soundOn);
        return stage;
    }

    function fail() {
        rt.state = "failed";
        showMessage("Konfiguraci cvičení se nepodařilo načíst.");
    }
    rt.fail = fail;

    function load(name, done) {
        var xhr = new XMLHttpRequest();
        var finished = false;
        function end(text) {
            if (finished)
                return;
            finished = true;
            done(text);
        }
        try {
            xhr.open("GET", name, true);
            xhr.overrideMimeType("text/xml; charset=utf-8");
            xhr.onreadystatechange = function () {
                if (xhr.readyState !== 4)
                    return;
                var ok = xhr.status === 200 || (xhr.status === 0 && /^file:/i.test(window.location.href));
                end(ok ? xhr.responseText : null);
            };
            xhr.onerror = function () {
                end(null);
            };
            xhr.send(null);
        } catch (e) {
            end(null);
        }
    }

    // ---- pages that lay out a stage of their own (the game page) --------

    // The file as an XML document, or null when it is too large, declares a
    // document type (nothing of a file is expanded as an entity) or is not
    // well-formed.
    function parseXml(text) {
        if (typeof text !== "string" || !text.length || text.length > MAX_FILE)
            return null;
        if (/<!DOCTYPE/i.test(text) || /<!ENTITY/i.test(text))
            return null;
        var doc = null;
        try {
            doc = new DOMParser().parseFromString(text, "text/xml");
        } catch (e) {
            doc = null;
        }
        if (!doc || !doc.documentElement || doc.getElementsByTagName("parsererror").length)
            return null;
        return doc;
    }
    rt.parseXml = parseXml;

    function hexByte(digits) {
        // The high byte of a 4-, 8-, 12- or 16-bit channel.
        return parseInt(digits.substring(0, 2), 16);
    }

    // A colour of the files as CSS, or null when it does not parse: "#rgb",
    // "#rrggbb", "#rrrgggbbb", "#rrrrggggbbbb", the alpha-first "#aarrggbb"
    // (given to CSS as rgba, alpha last) or a colour name the engine knows.
    function cssColour(text) {
        if (text === null || text === undefined)
            return null;
        var s = String(text).replace(/^\s+|\s+$/g, "");
        var m = /^#([0-9a-f]+)$/i.exec(s);
        if (m) {
            var d = m[1];
            if (d.length === 3)
                d = d.charAt(0) + d.charAt(0) + d.charAt(1) + d.charAt(1) + d.charAt(2) + d.charAt(2);
            if (d.length === 6)
                return "#" + d.toLowerCase();
            if (d.length === 8)
                return "rgba(" + hexByte(d.substring(2)) + ", " + hexByte(d.substring(4)) + ", "
                       + hexByte(d.substring(6)) + ", " + Math.round(hexByte(d) / 255 * 1000) / 1000 + ")";
            if (d.length === 9 || d.length === 12) {
                var n = d.length / 3;
                return "rgb(" + hexByte(d.substring(0, n)) + ", " + hexByte(d.substring(n, 2 * n)) + ", "
                       + hexByte(d.substring(2 * n)) + ")";
            }
            return null;
        }
        if (!/^[a-z]{3,24}$/i.test(s) || /^(inherit|initial|unset|revert|currentcolor)$/i.test(s))
            return null;
        var probe = make("span");
        probe.style.color = s;
        return probe.style.color ? s.toLowerCase() : null;
    }
    rt.cssColour = cssColour;

    // A plain stage (of the size, when given) holding only the message.
    function showMessage(text, width, height) {
        var stage = makeStage(width || STAGE_W, height || STAGE_H);
        var msg = make("div", "zt-message");
        if (width) {
            msg.style.left = "0px";
            msg.style.width = "100%";
            msg.style.top = "45%";
        }
        msg.appendChild(document.createTextNode(text));
        stage.appendChild(msg);
        return stage;
    }
    rt.showMessage = showMessage;

    // ---- the header block of the exercise templates -----------------------

    // The file's "header-widget" in the box: its title and task lines, each
    // in its own font, size and colour with its sound behind an icon when it
    // names one, and its space below.
    function headerWidget(parent, hw) {
        var box = make("div", "zt-header-widget");
        box.style.marginBottom = intOf(attr(hw, "margin-bottom"), 0, 0, 400) + "px";
        var names = ["header", "todo"];
        for (var i = 0; i < names.length; ++i) {
            var el = child(hw, names[i]);
            if (!el)
                continue;
            var row = make("div", "zt-hw-" + names[i]);
            row.style.fontFamily = familyOf(attr(el, "font"));
            row.style.fontSize = intOf(attr(el, "font-size"), 24, 4, 200) + "px";
            var colour = cssColour(attr(el, "color"));
            if (colour)
                row.style.color = colour;
            row.appendChild(document.createTextNode(textOf(el).substring(0, MAX_TEXT)));
            var sound = attr(el, "sound");
            if (sound && mediaUrl(sound)) {
                var icon = make("span", "zt-hw-sound");
                icon.setAttribute("tabindex", "0");
                icon.setAttribute("role", "button");
                icon.setAttribute("aria-label", "Přehrát");
                icon.style.width = intOf(attr(el, "sound-width"), 24, 4, 200) + "px";
                icon.style.height = intOf(attr(el, "sound-height"), 24, 4, 200) + "px";
                if (!setPicture(icon, attr(el, "sound-icon")))
                    icon.appendChild(document.createTextNode("\u266a"));
                (function (path) {
                    onActivate(icon, function () {
                        playSound(path);
                    });
                })(sound);
                row.insertBefore(icon, row.firstChild);
            }
            box.appendChild(row);
        }
        parent.appendChild(box);
        return box;
    }
    rt.headerWidget = headerWidget;

    rt.makeStage = makeStage;
    rt.loadText = load;

    // Starts a player: player.config names its file, player.build(ws, rt)
    // builds its own part once the shared one stands; player.root names the
    // file's root element when it is not the workspace, player.ownTexts
    // keeps the runtime from showing the file's header and todo, and
    // player.showsAll shows the timer and the counter even where "show" is
    // not "on".
    rt.start = function (player) {
        setBase(window.location.href);
        load(player.config, function (text) {
            var ws = text === null ? null : parseConfig(text, player.root);
            if (!ws) {
                fail();
                return;
            }
            try {
                var stage = buildCommon(ws, player);
                player.build(ws, rt, stage);
                rt.state = "ready";
            } catch (e) {
                rt.state = "failed";
                fail();
            }
        });
    };

    document.addEventListener("keydown", function (ev) {
        if (ev.keyCode === 27 && closeTopPanel())
            ev.preventDefault();
    }, false);
    window.addEventListener("resize", fit, false);

    window.ZtPlayer = rt;
})();
