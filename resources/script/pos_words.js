// Lays out every word of a text item in an absolutely positioned span of its
// own. Run by the program in an off-screen page that holds the item's HTML for
// its width, with the document's style sheet in a style element "title_styles".
// Afterwards the body holds, after whatever markup is left, the copies of the
// rounded frames and then one span "id<N>_copy" per word, last word first.
//
// The script builds every new element through the DOM and never parses markup
// of the content again, so nothing of the content gets a chance to run.

function pos_words(width) {
    var body = document.body;
    if (!body)
        return;
    var head = document.head || document.getElementsByTagName('head')[0];
    var i;

    function toArray(list) {
        var result = [];
        for (var k = 0; k < list.length; ++k)
            result.push(list[k]);
        return result;
    }

    // Document coordinates in multiples of half a pixel.
    function halfPixel(v) {
        return Math.floor((v + 0.25) * 2) / 2;
    }
    function clientLeft() {
        return document.documentElement.clientLeft || body.clientLeft || 0;
    }
    function clientTop() {
        return document.documentElement.clientTop || body.clientTop || 0;
    }
    function documentLeft(rect) {
        return halfPixel(rect.left + (window.pageXOffset || 0) - clientLeft());
    }
    function documentTop(rect) {
        return halfPixel(rect.top + (window.pageYOffset || 0) - clientTop());
    }

    // 1. Style and meta elements of the body belong to the head.
    if (head) {
        var misplaced = toArray(body.querySelectorAll('style, meta'));
        for (i = 0; i < misplaced.length; ++i)
            head.appendChild(misplaced[i]);
    }

    // 2. Rounded frames: the classes of the style sheet with a border radius.
    var radii = {};
    var borders = {};
    var roundClasses = [];
    var sheet = document.getElementById('title_styles');
    if (sheet) {
        var lines = sheet.textContent.split('\n');
        var current = null;
        for (i = 0; i < lines.length; ++i) {
            var line = lines[i];
            var name = /^\.(\S+)/.exec(line);
            if (name) {
                current = name[1].split('{')[0];
            }
            if (current === null || current === '')
                continue;
            var colon = line.indexOf(':');
            if (colon < 0)
                continue;
            var value = line.substring(colon + 1).replace(/^\s+|[\s;}]+$/g, '');
            if (line.indexOf('border-radius') >= 0) {
                if (!radii.hasOwnProperty(current))
                    roundClasses.push(current);
                radii[current] = value;
            } else if (line.indexOf('border:') >= 0) {
                borders[current] = value;
            }
        }
    }
    var framed = [];
    for (i = 0; i < roundClasses.length; ++i) {
        var cls = roundClasses[i];
        var members = toArray(document.getElementsByClassName(cls));
        for (var m = 0; m < members.length; ++m) {
            var el = members[m];
            var rect = el.getBoundingClientRect();
            var cs = window.getComputedStyle(el, null);
            var style = 'position: absolute; left: ' + documentLeft(rect) + 'px; top: '
                + documentTop(rect) + 'px; width:' + el.offsetWidth + 'px; height:'
                + el.offsetHeight + 'px; box-sizing: border-box;'
                + ' padding-top: ' + cs.getPropertyValue('padding-top') + ';'
                + ' padding-right: ' + cs.getPropertyValue('padding-right') + ';'
                + ' padding-bottom: ' + cs.getPropertyValue('padding-bottom') + ';'
                + ' padding-left: ' + cs.getPropertyValue('padding-left') + ';'
                + ' background-color: ' + cs.getPropertyValue('background-color') + ';'
                + ' border-radius: ' + radii[cls] + ';';
            if (borders.hasOwnProperty(cls))
                style += ' border: ' + borders[cls] + ';';
            style += ' margin-top: ' + cs.getPropertyValue('margin-top') + ';'
                + ' margin-right: ' + cs.getPropertyValue('margin-right') + ';'
                + ' margin-bottom: ' + cs.getPropertyValue('margin-bottom') + ';'
                + ' margin-left: ' + cs.getPropertyValue('margin-left') + ';';
            var frame = document.createElement('span');
            frame.setAttribute('style', style);
            body.appendChild(frame);
            framed.push(el);
            el.id = 'id_border' + framed.length;
        }
    }

    // 3. No ESC characters, in texts and attribute values alike.
    var esc = /\u001b/g;
    var walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT, null, false);
    var node;
    while ((node = walker.nextNode()))
        if (node.nodeValue.indexOf('\u001b') >= 0)
            node.nodeValue = node.nodeValue.replace(esc, '');
    var all = toArray(body.getElementsByTagName('*'));
    for (i = 0; i < all.length; ++i) {
        var attrs = toArray(all[i].attributes);
        for (var a = 0; a < attrs.length; ++a)
            if (attrs[a].value.indexOf('\u001b') >= 0)
                all[i].setAttribute(attrs[a].name, attrs[a].value.replace(esc, ''));
    }

    // 4. List items carry their bullet or number as text.
    var items = toArray(body.getElementsByTagName('li'));
    for (i = 0; i < items.length; ++i) {
        var li = items[i];
        li.style.listStyleType = 'none';
        li.style.textIndent = '-0.5em';
        var parent = li.parentNode;
        var prefix;
        if (parent && parent.nodeType === 1 && parent.tagName.toUpperCase() === 'UL') {
            prefix = '\u2022 ';
        } else {
            // The items come in document order: the nearest item before this one
            // has its number already, so each item counts only the siblings
            // back to that one (a long list stays linear).
            var position = 1;
            for (var s = li.previousSibling; s; s = s.previousSibling) {
                if (s.nodeType === 1 && s.tagName.toUpperCase() === 'LI') {
                    position = (s.ztPosition || 1) + 1;
                    break;
                }
            }
            li.ztPosition = position;
            prefix = position + '. ';
        }
        li.insertBefore(document.createTextNode(prefix), li.firstChild);
    }

    // 5. Containers keep their size when their text is taken out.
    var divs = toArray(body.getElementsByTagName('div'));
    var sizes = [];
    for (i = 0; i < divs.length; ++i)
        sizes.push([divs[i].offsetWidth, divs[i].offsetHeight]);
    for (i = 0; i < divs.length; ++i) {
        divs[i].style.width = sizes[i][0] + 'px';
        divs[i].style.height = sizes[i][1] + 'px';
        divs[i].style.boxSizing = 'border-box';
    }

    // 6. Every word in a span of its own, numbered in reading order.
    var texts = [];
    walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT, null, false);
    while ((node = walker.nextNode()))
        if (node.nodeValue.replace(/^\s+|\s+$/g, '') !== '')
            texts.push(node);
    var words = [];
    for (i = 0; i < texts.length; ++i) {
        var text = texts[i];
        var holder = document.createElement('span');
        var parts = text.nodeValue.split(/(\s+)/);
        for (var p = 0; p < parts.length; ++p) {
            var part = parts[p];
            if (part === '')
                continue;
            if (/^\s+$/.test(part)) {
                holder.appendChild(document.createTextNode(part));
            } else {
                var word = document.createElement('span');
                words.push(word);
                word.id = 'id' + words.length;
                word.appendChild(document.createTextNode(part));
                holder.appendChild(word);
            }
        }
        text.parentNode.replaceChild(holder, text);
    }

    // 7. Positioned copies, last word first, in the font of the word's parent.
    // Every word is measured before the first copy goes in, so the page is laid
    // out once and not again after each copy.
    // Words of one parent, which come one after another, share its font.
    var placed = [];
    var fontOf = null;
    var fontText = '';
    for (i = words.length; i >= 1; --i) {
        var r = words[i - 1].getBoundingClientRect();
        var parent = words[i - 1].parentNode;
        if (parent !== fontOf) {
            var font = window.getComputedStyle(parent, null);
            fontText = 'font-size: ' + font.getPropertyValue('font-size') + ';'
                + 'font-family: ' + font.getPropertyValue('font-family') + ';'
                + 'font-weight: ' + font.getPropertyValue('font-weight') + ';'
                + 'font-style: ' + font.getPropertyValue('font-style') + ';'
                + 'color: ' + font.getPropertyValue('color') + ';';
            fontOf = parent;
        }
        placed.push('position: absolute; left: ' + documentLeft(r) + 'px; top: '
            + documentTop(r) + 'px;' + fontText);
    }
    for (i = words.length; i >= 1; --i) {
        var w = words[i - 1];
        var copy = document.createElement('span');
        copy.id = 'id' + i + '_copy';
        for (var c = w.firstChild; c; c = c.nextSibling)
            copy.appendChild(c.cloneNode(true));
        copy.setAttribute('style', placed[words.length - i]);
        body.appendChild(copy);
        w.style.visibility = 'hidden';
    }
    for (i = 0; i < words.length; ++i)
        if (words[i].parentNode)
            words[i].parentNode.removeChild(words[i]);
    for (i = 0; i < framed.length; ++i)
        if (framed[i].parentNode)
            framed[i].parentNode.removeChild(framed[i]);

    // 8. The head keeps no style sheet.
    if (head) {
        var sheets = toArray(head.getElementsByTagName('style'));
        for (i = 0; i < sheets.length; ++i)
            sheets[i].parentNode.removeChild(sheets[i]);
    }
}
