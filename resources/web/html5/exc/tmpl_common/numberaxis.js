/*
 * The number axis the number-line players draw (ES5): the marks from the
 * start upward by the step while not above the end, long marks at multiples
 * of the long step, numbers under the marks the caller chooses, a point
 * placed over a mark and a pupil's cursor. The values are whole numbers; a
 * strip shows a run of consecutive marks spread over its width.
 */
(function () {
    "use strict";

    var MAX_MARKS = 2001;
    var PAD = 28;

    // The marks from "from" upward by "step" while not above "to", at most
    // MAX_MARKS of them; empty for an axis that runs backwards or a step
    // below 1.
    function marks(from, to, step) {
        var out = [];
        if (!(step >= 1) || to < from)
            return out;
        for (var v = from; v <= to && out.length < MAX_MARKS; v += step)
            out.push(v);
        return out;
    }

    // The remainder of a by b brought into 0 .. b - 1.
    function modulo(a, b) {
        var r = a % b;
        return r < 0 ? r + b : r;
    }

    // A whole number of the file within -2000000000 .. 2000000000, or the
    // fallback when the text is none.
    function whole(text, fallback) {
        var s = text === null || text === undefined ? "" : String(text).replace(/^\s+|\s+$/g, "");
        if (!/^[-+]?\d{1,10}$/.test(s))
            return fallback;
        var v = parseInt(s, 10);
        return v < -2000000000 ? -2000000000 : (v > 2000000000 ? 2000000000 : v);
    }

    // An axis in the strip element: line at options.line pixels from the
    // strip's top, numbers in options.font / options.size / options.color.
    function create(strip, options) {
        var rt = window.ZtPlayer;
        var axis = {
            strip: strip,
            values: [],
            ticks: {},
            labels: {},
            line: options.line,
            width: options.width
        };
        var layer = rt.make("div", "zt-axis-layer");
        strip.appendChild(layer);
        var cursor = rt.make("div", "zt-axis-cursor");
        cursor.style.display = "none";
        strip.appendChild(cursor);

        // The x of a shown value in the strip, or null.
        axis.xOf = function (v) {
            var n = axis.values.length, i = axis.values.indexOf(v);
            if (i < 0)
                return null;
            if (n === 1)
                return Math.round(axis.width / 2);
            return Math.round(PAD + i * (axis.width - 2 * PAD) / (n - 1));
        };
        // The distance between two neighbouring shown marks.
        axis.spacing = function () {
            var n = axis.values.length;
            return n > 1 ? (axis.width - 2 * PAD) / (n - 1) : axis.width;
        };
        // The shown value nearest to x within half a spacing, or null.
        axis.valueAt = function (x) {
            var n = axis.values.length;
            if (!n)
                return null;
            var i = n === 1 ? 0 : Math.round((x - PAD) / axis.spacing());
            if (i < 0 || i >= n)
                return null;
            return Math.abs(axis.xOf(axis.values[i]) - x) <= Math.max(axis.spacing() / 2, 12) ? axis.values[i] : null;
        };

        // Draws the values: isLong(v) and isLabelled(v, index) say which
        // marks are long and which carry their number.
        axis.show = function (values, isLong, isLabelled) {
            while (layer.firstChild)
                layer.removeChild(layer.firstChild);
            axis.values = values.slice(0);
            axis.ticks = {};
            axis.labels = {};
            var line = rt.make("div", "zt-axis-line");
            line.style.left = "0px";
            line.style.width = axis.width + "px";
            line.style.top = (axis.line - 1) + "px";
            layer.appendChild(line);
            var head = rt.make("div", "zt-axis-head");
            head.style.left = (axis.width - 14) + "px";
            head.style.top = (axis.line - 7) + "px";
            layer.appendChild(head);
            for (var i = 0; i < axis.values.length; ++i) {
                var v = axis.values[i], x = axis.xOf(v), long = !!isLong(v);
                var tick = rt.make("div", long ? "zt-axis-tick zt-axis-long" : "zt-axis-tick");
                var half = long ? 16 : 9;
                tick.style.left = (x - 1) + "px";
                tick.style.top = (axis.line - half) + "px";
                tick.style.height = (2 * half) + "px";
                tick.setAttribute("data-value", String(v));
                layer.appendChild(tick);
                axis.ticks[v] = tick;
                if (isLabelled(v, i)) {
                    var label = rt.make("div", "zt-axis-label");
                    label.style.left = (x - 60) + "px";
                    label.style.top = (axis.line + 20) + "px";
                    label.style.fontFamily = options.font;
                    label.style.fontSize = options.size + "px";
                    if (options.color)
                        label.style.color = options.color;
                    if (long)
                        label.className += " zt-axis-long";
                    label.setAttribute("data-value", String(v));
                    label.appendChild(document.createTextNode(String(v).replace(/^-/, "\u2013")));
                    layer.appendChild(label);
                    axis.labels[v] = label;
                }
            }
        };

        // A round mark over the value's tick, of the class given.
        axis.dot = function (v, className) {
            var x = axis.xOf(v);
            var dot = rt.make("div", "zt-axis-dot " + className);
            dot.setAttribute("data-value", String(v));
            dot.style.left = (x - 9) + "px";
            dot.style.top = (axis.line - 9) + "px";
            layer.appendChild(dot);
            return dot;
        };
        axis.layer = layer;

        // The x of a mouse event in the strip, in stage pixels.
        axis.eventX = function (ev) {
            var r = strip.getBoundingClientRect();
            return (ev.clientX - r.left) / (rt.scale > 0 ? rt.scale : 1);
        };

        axis.setCursor = function (v) {
            var x = v === null ? null : axis.xOf(v);
            cursor.style.display = x === null ? "none" : "";
            if (x !== null) {
                cursor.style.left = (x - 14) + "px";
                cursor.style.top = (axis.line - 22) + "px";
                cursor.setAttribute("data-value", String(v));
            }
        };
        return axis;
    }

    window.ZtNumberAxis = { marks: marks, modulo: modulo, whole: whole, create: create, MAX_MARKS: MAX_MARKS };
})();
