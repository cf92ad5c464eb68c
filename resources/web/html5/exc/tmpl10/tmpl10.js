/*
 * The scene: pictures stand on the 1024 x 768 stage where the scene editor
 * put them, some of them travel along drawn paths. The workspace's mode says
 * how a path's picture (its sprite) travels: "move", the pupil drags it along
 * the straight line between its path's first two points (it follows the
 * pointer to the nearest point of the line, also from where a quick drag is
 * let go, and has arrived when let go within two pixels of the second
 * point); "click", a click
 * sends it through every point and it disappears at the end; "click2", each
 * click moves it on to the next point. Each leg lasts
 * factor x (floor(0.3 x leg length) + 500) ms, the factor 3, 2 and 1 for the
 * speeds "slow", "normal" and "fast". The pupil drags the pictures marked
 * movable and turns the rotatable ones about their rotation centre.
 *
 * Obstacles: a picture marked as a blocker stands in the way. A sprite whose
 * way runs into a blocker's box (as it stands, turned or not) stops just in
 * front of it; once the blocker is moved or turned out of the way, the next
 * click lets it go on. A dragged or turned picture cannot be pushed into a
 * blocker either. A blocker that already overlaps a picture does not hold that
 * picture back, so nothing is ever stuck for good.
 *
 * When every sprite has reached the end of its path, the final message shows
 * ("Skvěle!" or the file's own); "Znovu" puts everything back. From the
 * keyboard, Tab reaches the pictures the pupil can use: Enter or Space sends a
 * sprite on to its next point, turns a rotatable picture by 15 degrees; the
 * arrow keys move a movable picture or turn a rotatable one. Reads
 * tmpl10_sample.xml as the configurator writes it ("image", or "img" when the
 * file came through an HTML parser); animations (".swf") are never loaded.
 */
(function () {
    "use strict";

    var MAX_PICTURES = 500, MAX_POINTS = 2000, MAX_ALL_POINTS = 20000;
    var MAX_SIZE = 4096, TICK_MS = 16, KEY_STEP = 10, KEY_TURN = 15;
    var FACTOR = { slow: 3, normal: 2, fast: 1 };

    var scene = {
        mode: "click2",
        pictures: [],
        sprites: [],
        done: false
    };

    var rt, stage, layer, finalText, drag = null;

    function trim(s) {
        return s === null || s === undefined ? "" : String(s).replace(/^\s+|\s+$/g, "");
    }

    // A number as the configurator writes it (C locale), clamped; fallback
    // when it is none.
    function numberOf(text, fallback, lo, hi) {
        var s = trim(text);
        if (!/^[-+]?(\d{1,12}(\.\d*)?|\.\d+)([eE][-+]?\d{1,3})?$/.test(s))
            return fallback;
        var v = parseFloat(s);
        return isFinite(v) ? rt.clamp(v, lo, hi) : fallback;
    }

    // The time of one leg of the path, in milliseconds.
    function legMs(length, speed) {
        return (FACTOR[speed] || FACTOR.normal) * (Math.floor(0.3 * length) + 500);
    }
    scene.legMs = legMs;

    // ---- shapes ------------------------------------------------------------

    // The four corners of a picture standing at (x, y), turned by its angle
    // about its rotation centre.
    function cornersOf(p, x, y) {
        var w = p.w, h = p.h;
        var pts = [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
        if (!p.angle)
            return pts;
        var a = p.angle * Math.PI / 180, c = Math.cos(a), s = Math.sin(a);
        var ox = x + p.ox, oy = y + p.oy;
        for (var i = 0; i < 4; ++i) {
            var dx = pts[i][0] - ox, dy = pts[i][1] - oy;
            pts[i] = [ox + dx * c - dy * s, oy + dx * s + dy * c];
        }
        return pts;
    }

    // The corners of a sprite centred at (x, y).
    function spriteCorners(s, x, y) {
        var l = x - Math.floor(s.w / 2), t = y - Math.floor(s.h / 2);
        return [[l, t], [l + s.w, t], [l + s.w, t + s.h], [l, t + s.h]];
    }

    function axesApart(a, b) {
        for (var i = 0; i < 4; ++i) {
            var p = a[i], q = a[(i + 1) % 4];
            var nx = q[1] - p[1], ny = p[0] - q[0];
            if (!nx && !ny)
                continue;
            var minA = Infinity, maxA = -Infinity, minB = Infinity, maxB = -Infinity, j, d;
            for (j = 0; j < 4; ++j) {
                d = a[j][0] * nx + a[j][1] * ny;
                minA = Math.min(minA, d);
                maxA = Math.max(maxA, d);
                d = b[j][0] * nx + b[j][1] * ny;
                minB = Math.min(minB, d);
                maxB = Math.max(maxB, d);
            }
            if (maxA <= minB || maxB <= minA)
                return true;
        }
        return false;
    }

    // Whether two convex quadrangles overlap (touching edges do not).
    function overlap(a, b) {
        return !axesApart(a, b) && !axesApart(b, a);
    }

    function blockers(except) {
        var out = [];
        for (var i = 0; i < scene.pictures.length; ++i)
            if (scene.pictures[i].blocker && scene.pictures[i] !== except)
                out.push(scene.pictures[i]);
        return out;
    }

    function hitsAny(shape, walls) {
        for (var i = 0; i < walls.length; ++i)
            if (overlap(shape, walls[i]))
                return true;
        return false;
    }

    // Moves the thing (a sprite or a picture, shapeAt giving its corners at a
    // place) from where it stands towards (tx, ty) pixel by pixel, and stops
    // in front of the first blocker it would run into; whether it got there.
    function advance(thing, shapeAt, tx, ty) {
        var fx = thing.x, fy = thing.y, dx = tx - fx, dy = ty - fy;
        var dist = Math.sqrt(dx * dx + dy * dy);
        if (!(dist > 0))
            return true;
        var walls = blockers(thing), i, free = [];
        var here = shapeAt(fx, fy);
        for (i = 0; i < walls.length; ++i) {
            var wall = cornersOf(walls[i], walls[i].x, walls[i].y);
            if (!overlap(here, wall))
                free.push(wall);
        }
        if (!free.length) {
            thing.x = tx;
            thing.y = ty;
            return true;
        }
        var steps = Math.ceil(dist), k;
        for (k = 1; k <= steps; ++k) {
            if (hitsAny(shapeAt(fx + dx * k / steps, fy + dy * k / steps), free)) {
                // Just in front: halve the last step down to a hundredth of
                // a pixel.
                var lo = (k - 1) / steps, hi = k / steps;
                while ((hi - lo) * dist > 0.01) {
                    var mid = (lo + hi) / 2;
                    if (hitsAny(shapeAt(fx + dx * mid, fy + dy * mid), free))
                        hi = mid;
                    else
                        lo = mid;
                }
                thing.x = fx + dx * lo;
                thing.y = fy + dy * lo;
                return false;
            }
        }
        thing.x = tx;
        thing.y = ty;
        return true;
    }

    // ---- showing -------------------------------------------------------

    function showPicture(p) {
        p.el.style.left = Math.round(p.x) + "px";
        p.el.style.top = Math.round(p.y) + "px";
        var turn = p.angle ? "rotate(" + p.angle.toFixed(3) + "deg)" : "";
        p.el.style.webkitTransform = p.el.style.transform = turn;
    }

    function showSprite(s) {
        s.el.style.left = Math.round(s.x - Math.floor(s.w / 2)) + "px";
        s.el.style.top = Math.round(s.y - Math.floor(s.h / 2)) + "px";
        s.el.style.display = s.gone ? "none" : "";
        var cls = "zt-picture zt-sprite";
        if (s.arrived)
            cls += " zt-arrived";
        if (s.blocked)
            cls += " zt-blocked";
        s.el.className = cls;
    }

    // ---- travelling ----------------------------------------------------

    function stopTravel(s) {
        if (s.timer)
            window.clearTimeout(s.timer);
        s.timer = 0;
        s.moving = false;
    }

    function checkDone() {
        if (scene.done || !scene.sprites.length)
            return;
        for (var i = 0; i < scene.sprites.length; ++i)
            if (!scene.sprites[i].arrived)
                return;
        scene.done = true;
        rt.stopTimer();
        rt.showFinal(finalText);
    }

    function arrive(s) {
        stopTravel(s);
        s.arrived = true;
        s.gone = scene.mode === "click";
        showSprite(s);
        checkDone();
    }

    // One leg from where the sprite stands to its next point; on in "click"
    // mode while points are left.
    function travel(s) {
        var target = s.points[s.next];
        var fx = s.x, fy = s.y, dx = target[0] - fx, dy = target[1] - fy;
        var ms = legMs(Math.sqrt(dx * dx + dy * dy), s.speed), start = new Date().getTime();
        s.moving = true;
        s.blocked = false;
        s.legMs = ms;
        showSprite(s);
        var shape = function (x, y) {
            return spriteCorners(s, x, y);
        };
        var tick = function () {
            s.timer = 0;
            var t = Math.min(1, (new Date().getTime() - start) / ms);
            var free = advance(s, shape, fx + dx * t, fy + dy * t);
            if (!free) {
                stopTravel(s);
                s.blocked = true;
                showSprite(s);
                return;
            }
            showSprite(s);
            if (t < 1) {
                s.timer = window.setTimeout(tick, TICK_MS);
                return;
            }
            s.x = target[0];
            s.y = target[1];
            s.next += 1;
            if (s.next > s.end) {
                arrive(s);
            } else if (scene.mode === "click") {
                travel(s);
            } else {
                stopTravel(s);
                showSprite(s);
            }
        };
        s.timer = window.setTimeout(tick, TICK_MS);
    }

    // A click (or Enter) on a sprite.
    function sendOn(s) {
        if (scene.done || s.moving || s.arrived || s.next > s.end)
            return;
        travel(s);
    }

    // ---- the pupil's drags -------------------------------------------------

    function spriteLine(s) {
        return { ax: s.points[0][0], ay: s.points[0][1], bx: s.points[1][0], by: s.points[1][1] };
    }

    // How near the end point a dragged sprite counts as there. The pointer
    // stands on whole pixels of the screen and of the page, and the page may
    // be shown zoomed: a pupil who puts it on the point can miss it by a
    // pixel or so. Two pixels of the page, at least two stage units.
    function arrivalTolerance() {
        return Math.max(2, rt.scale > 0 ? 2 / rt.scale : 2);
    }

    // In "move" mode: the sprite follows the pointer along its line, to the
    // point of the line nearest to the pointer.
    function dragSprite(s, at) {
        var l = spriteLine(s), vx = l.bx - l.ax, vy = l.by - l.ay, len2 = vx * vx + vy * vy;
        var t = len2 > 0 ? rt.clamp(((at.x - l.ax) * vx + (at.y - l.ay) * vy) / len2, 0, 1) : 1;
        if (len2 > 0 && (1 - t) * Math.sqrt(len2) <= arrivalTolerance())
            t = 1;
        var reached = advance(s, function (x, y) {
            return spriteCorners(s, x, y);
        }, l.ax + vx * t, l.ay + vy * t);
        s.blocked = !reached;
        if (reached && t >= 1) {
            s.x = l.bx;
            s.y = l.by;
            s.next = s.end + 1;
            arrive(s);
            drag = null;
            return;
        }
        showSprite(s);
    }

    function movePicture(p, tx, ty) {
        var W = rt.width, H = rt.height;
        tx = rt.clamp(tx, -p.w + 10, W - 10);
        ty = rt.clamp(ty, -p.h + 10, H - 10);
        advance(p, function (x, y) {
            return cornersOf(p, x, y);
        }, tx, ty);
        showPicture(p);
    }

    // Turns the picture to the angle unless that pushes it into a blocker.
    function turnPicture(p, angle) {
        var old = cornersOf(p, p.x, p.y), was = p.angle;
        p.angle = angle;
        var now = cornersOf(p, p.x, p.y), walls = blockers(p);
        for (var i = 0; i < walls.length; ++i) {
            var wall = cornersOf(walls[i], walls[i].x, walls[i].y);
            if (overlap(now, wall) && !overlap(old, wall)) {
                p.angle = was;
                break;
            }
        }
        showPicture(p);
    }

    function pointerAngle(p, at) {
        var dx = at.x - (p.x + p.ox), dy = at.y - (p.y + p.oy);
        if (Math.abs(dx) < 1e-9 && Math.abs(dy) < 1e-9)
            return null;
        return Math.atan2(dy, dx) * 180 / Math.PI;
    }

    function onMouseDown(ev, thing) {
        if (ev.button !== 0 || scene.done)
            return;
        var at = rt.stagePoint(ev);
        if (thing.sprite) {
            ev.preventDefault();
            if (scene.mode === "move") {
                if (!thing.arrived && !thing.moving && thing.end >= 1)
                    drag = { sprite: thing };
            } else {
                sendOn(thing);
            }
            return;
        }
        if (thing.rotatable) {
            var a = pointerAngle(thing, at);
            if (a === null)
                return;
            ev.preventDefault();
            drag = { turn: thing, from: a, base: thing.angle };
        } else if (thing.movable) {
            ev.preventDefault();
            drag = { picture: thing, dx: at.x - thing.x, dy: at.y - thing.y };
        }
    }

    function onMouseMove(ev) {
        if (!drag)
            return;
        var at = rt.stagePoint(ev);
        if (drag.sprite) {
            dragSprite(drag.sprite, at);
        } else if (drag.picture) {
            movePicture(drag.picture, at.x - drag.dx, at.y - drag.dy);
        } else if (drag.turn) {
            var a = pointerAngle(drag.turn, at);
            if (a !== null)
                turnPicture(drag.turn, drag.base + a - drag.from);
        }
        ev.preventDefault();
    }

    function onKey(ev, thing) {
        var k = ev.keyCode;
        if (scene.done)
            return;
        var enter = k === 13 || k === 32;
        var dx = k === 37 ? -1 : (k === 39 ? 1 : 0), dy = k === 38 ? -1 : (k === 40 ? 1 : 0);
        if (thing.sprite) {
            if (!enter)
                return;
            ev.preventDefault();
            // In "move" mode the keyboard sends it along its line.
            sendOn(thing);
        } else if (thing.rotatable) {
            if (!enter && !dx)
                return;
            ev.preventDefault();
            turnPicture(thing, thing.angle + (dx < 0 ? -KEY_TURN : KEY_TURN));
        } else if (thing.movable) {
            if (!dx && !dy)
                return;
            ev.preventDefault();
            movePicture(thing, thing.x + dx * KEY_STEP, thing.y + dy * KEY_STEP);
        }
    }

    // ---- reading the file --------------------------------------------------

    function pictureElement(thing, src, label) {
        var el = rt.make("div", "zt-picture");
        el.style.width = thing.w + "px";
        el.style.height = thing.h + "px";
        el.style.zIndex = String(scene.pictures.length + scene.sprites.length + 1);
        rt.setPicture(el, src);
        if (label) {
            el.setAttribute("tabindex", "0");
            el.setAttribute("role", "button");
            el.setAttribute("aria-label", label);
        }
        el.addEventListener("mousedown", function (ev) {
            onMouseDown(ev, thing);
        }, false);
        el.addEventListener("keydown", function (ev) {
            onKey(ev, thing);
        }, false);
        layer.appendChild(el);
        thing.el = el;
        return el;
    }

    // Whether the attribute is the whole number 1.
    function flagOf(src, name) {
        return rt.intOf(rt.attr(src, name), 0, -2, 2) === 1;
    }

    function sizeOf(src, name) {
        return rt.intOf(rt.attr(src, name), 100, 1, MAX_SIZE);
    }

    function readImage(src) {
        var path = trim(rt.attr(src, "src"));
        if (!path)
            return;
        var W = rt.width, H = rt.height;
        var p = {
            w: sizeOf(src, "width"),
            h: sizeOf(src, "height"),
            angle: 0,
            movable: false,
            rotatable: false,
            blocker: flagOf(src, "blocker")
        };
        p.x0 = numberOf(rt.attr(src, "left"), 0, -3 * W, 4 * W);
        p.y0 = numberOf(rt.attr(src, "top"), 0, -3 * H, 4 * H);
        var rx = numberOf(rt.attr(src, "rot_dx"), null, -4 * MAX_SIZE, 4 * MAX_SIZE);
        if (rx !== null) {
            p.rotatable = true;
            p.ox = rx;
            p.oy = numberOf(rt.attr(src, "rot_dy"), 0, -4 * MAX_SIZE, 4 * MAX_SIZE);
        } else {
            p.movable = flagOf(src, "move");
            p.ox = p.w / 2;
            p.oy = p.h / 2;
        }
        var label = null;
        if (p.rotatable || p.movable)
            label = "Obrázek " + (scene.pictures.length + 1);
        var el = pictureElement(p, path, label);
        el.className = "zt-picture" + (p.rotatable ? " zt-rotatable" : (p.movable ? " zt-movable" : ""))
                       + (p.blocker ? " zt-blocker" : "");
        el.style.webkitTransformOrigin = el.style.transformOrigin = p.ox + "px " + p.oy + "px";
        scene.pictures.push(p);
    }

    function readSprite(src, budget) {
        var W = rt.width, H = rt.height, points = [];
        var list = rt.children(rt.child(src, "path"), "point", Math.min(MAX_POINTS, budget.left));
        for (var i = 0; i < list.length; ++i) {
            var x = numberOf(rt.attr(list[i], "x"), null, -3 * W, 4 * W);
            var y = numberOf(rt.attr(list[i], "y"), null, -3 * H, 4 * H);
            if (x !== null && y !== null)
                points.push([x, y]);
        }
        budget.left -= list.length;
        var path = trim(rt.attr(src, "src"));
        // A path without a picture has nothing to play; a picture without a
        // path is not in the scene.
        if (!path || !points.length)
            return;
        var speed = trim(rt.attr(src, "speed"));
        var s = {
            sprite: true,
            w: sizeOf(src, "width"),
            h: sizeOf(src, "height"),
            points: points,
            speed: FACTOR[speed] ? speed : "normal"
        };
        pictureElement(s, path, "Cesta " + (scene.sprites.length + 1));
        scene.sprites.push(s);
    }

    // ---- the whole scene -------------------------------------------------------

    function restart() {
        drag = null;
        var i;
        for (i = 0; i < scene.sprites.length; ++i) {
            var s = scene.sprites[i];
            stopTravel(s);
            s.x = s.points[0][0];
            s.y = s.points[0][1];
            s.next = 1;
            // "move" uses only the first two points.
            s.end = scene.mode === "move" ? Math.min(1, s.points.length - 1) : s.points.length - 1;
            s.arrived = s.end < 1;
            s.gone = false;
            s.blocked = false;
            showSprite(s);
        }
        for (i = 0; i < scene.pictures.length; ++i) {
            var p = scene.pictures[i];
            p.x = p.x0;
            p.y = p.y0;
            p.angle = 0;
            showPicture(p);
        }
        scene.done = false;
        rt.hideFinal();
        rt.startTimer();
    }
    scene.restart = restart;

    var player = {
        config: "tmpl10_sample.xml",
        restart: restart,
        build: function (ws, runtime, theStage) {
            rt = runtime;
            stage = theStage;
            rt.fitBackground(stage, rt.attr(ws, "background"));
            var mode = trim(rt.attr(ws, "mode"));
            scene.mode = mode === "move" || mode === "click" ? mode : "click2";
            finalText = rt.textOf(rt.child(ws, "final_message")) || "Skvěle!";

            // The help and settings buttons are plain button pictures that
            // carry the file's words.
            var words = [[rt.helpButton, rt.child(rt.child(ws, "help"), "help_but") || rt.child(ws, "help_but")],
                         [rt.settingsButton, rt.child(ws, "conf_button") || rt.child(ws, "conf_btn")]];
            for (var w = 0; w < words.length; ++w)
                if (words[w][0] && words[w][1])
                    rt.renderText(words[w][0], rt.textOf(words[w][1]));

            // The scene lies under the title, the task and the controls.
            layer = rt.make("div", "zt-scene");
            stage.insertBefore(layer, stage.firstChild);
            var budget = { left: MAX_ALL_POINTS }, count = 0;
            for (var n = ws.firstChild; n && count < MAX_PICTURES; n = n.nextSibling) {
                if (n.nodeType !== 1)
                    continue;
                if (n.nodeName === "sprite") {
                    readSprite(n, budget);
                    ++count;
                } else if (n.nodeName === "image" || n.nodeName === "img") {
                    readImage(n);
                    ++count;
                }
            }
            document.addEventListener("mousemove", onMouseMove, false);
            // A quick drag may bring few moves: the release's place is the
            // last one, so the picture ends under the pointer.
            document.addEventListener("mouseup", function (ev) {
                onMouseMove(ev);
                drag = null;
            }, false);
            restart();
        }
    };

    window.ZtScene = scene;
    window.ZtPlayer.start(player);
})();
