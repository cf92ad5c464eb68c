/*
 * Styles the selected part of a page by assembling one script from the pieces above and evaluating
 * it in the frame. The script turns the selection into a first and a last node, cutting text nodes
 * where an end falls inside them, then climbs from both ends to a common parent and styles the
 * sibling runs it passes. The mode decides what happens to a run, through the setStyleSiblings
 * each mode defines. The head and tail pieces are two halves of a single function, setStyle, and
 * only mode 1 puts its step between them.
 */
#include "common/webviews/webselectionstyle.h"

#include "common/parsing/scriptstrings.h"

#include <QWebFrame>

namespace zt {

namespace {

// Recognisers of rendered formulas: MathML, MathJax output and its source script.
const char *const webselectionstyleFormulas = R"JS(
function zsIsElem(n, name) { return !!n && n.nodeType === 1 && n.nodeName.toUpperCase() === name; }
function zsStarts(s, prefix) { return typeof s === 'string' && s.indexOf(prefix) === 0; }
function isMathSpan(n) { return zsIsElem(n, 'SPAN') && zsStarts(n.getAttribute('class'), 'MathJax'); }
function isMathScript(n) {
  return zsIsElem(n, 'SCRIPT') && n.getAttribute('type') === 'math/mml' && zsStarts(n.id, 'MathJax-Element-');
}
function isMathJax(n) {
  if (!n || n.nodeType !== 1) return false;
  var name = n.nodeName.toUpperCase();
  if (name === 'MATH') return true;
  if (name === 'DIV') {
    if (zsStarts(n.id, 'MathJax_')) return !zsIsElem(n.parentNode, 'DIV');
    for (var c = n.firstChild; c; c = c.nextSibling)
      if (zsIsElem(c, 'DIV') && zsStarts(c.id, 'MathJax_')) return true;
    return false;
  }
  return isMathSpan(n) || isMathScript(n);
}
function getMathJaxAncestor(n) {
  for (; n; n = n.parentNode) if (isMathJax(n)) return n;
  return null;
}
function getMathJaxBegin(n) {
  var p = n.previousSibling;
  return (isMathSpan(n) && isMathSpan(p)) ? p : n;
}
function getMathJaxEnd(n) {
  var s = n.nextSibling;
  return (isMathSpan(n) && isMathScript(s)) ? s : n;
}
)JS";

// The property helpers shared by both modes; %1 is the property name as a string
// literal, %2 the script source of the value.
const char *const webselectionstyleProperty = R"JS(
var zsProp = %1;
var zsValue = String(%2);
var zsCss = zsProp.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); });
function zsGet(n) { return (n && n.nodeType === 1 && n.style) ? n.style.getPropertyValue(zsCss) : ''; }
function zsHas(n) { return zsGet(n) !== ''; }
function zsSet(n, v) { n.style.setProperty(zsCss, v, ''); }
function zsClear(n) { n.style.removeProperty(zsCss); }
function zsStyleEmpty(n) { return !n.style || n.style.length === 0; }
function zsOnlyStyle(n) { return n.attributes.length === (n.hasAttribute('style') ? 1 : 0); }
function zsNewSpan(v) { var s = document.createElement('span'); zsSet(s, v); return s; }
function zsRunNodes(bgn, end) {
  var run = [];
  for (var n = bgn; n; n = n.nextSibling) { run.push(n); if (n === end) break; }
  return run;
}
function zsMoveRun(into, bgn, end) {
  var run = zsRunNodes(bgn, end);
  for (var i = 0; i < run.length; ++i) into.appendChild(run[i]);
}
function zsUnwrap(n) {
  var p = n.parentNode;
  while (n.firstChild) p.insertBefore(n.firstChild, n);
  p.removeChild(n);
}
)JS";

// Mode 0: text runs and formulas get a span with the property; spans that carried
// only the property are dissolved first, so styling twice leaves one span.
const char *const webselectionstyleModeZero = R"JS(
function spanNeeded(n) { return n.nodeType === 3 || zsIsElem(n, 'MATH') || isMathSpan(n); }
function affectedByStyle(n) {
  if (spanNeeded(n)) return true;
  if (zsIsElem(n, 'SPAN') && zsHas(n)) return false;
  for (var c = n.firstChild; c; c = c.nextSibling) if (affectedByStyle(c)) return true;
  return false;
}
function setStyleSiblings(bgn, end) {
  var p = bgn.parentNode;
  if (!p) return;
  var n = bgn;
  while (n) {
    if (zsIsElem(n, 'SPAN') && n.attributes.length === 1 && !n.hasAttribute('class') && zsHas(n)) {
      zsClear(n);
      if (zsStyleEmpty(n)) {
        if (n.firstChild) {
          if (n === bgn) bgn = n.firstChild;
          if (n === end) end = n.lastChild;
          while (n.firstChild) p.insertBefore(n.firstChild, n);
        } else if (n === bgn && n === end) {
          p.removeChild(n);
          return;
        } else {
          if (n === bgn) bgn = n.nextSibling;
          if (n === end) end = n.previousSibling;
        }
        p.removeChild(n);
        n = bgn;
        continue;
      }
    }
    if (n === end) break;
    n = n.nextSibling;
  }
  var run = zsRunNodes(bgn, end);
  var needed = false;
  for (var i = 0; i < run.length && !needed; ++i) needed = spanNeeded(run[i]);
  if (needed) {
    var outside = false;
    if (zsIsElem(p, 'SPAN')) {
      for (var c = p.firstChild; c && c !== bgn && !outside; c = c.nextSibling) outside = affectedByStyle(c);
      for (c = end.nextSibling; c && !outside; c = c.nextSibling) outside = affectedByStyle(c);
    }
    if (zsIsElem(p, 'SPAN') && !outside) {
      zsSet(p, zsValue);
    } else {
      var s = zsNewSpan(zsValue);
      p.insertBefore(s, bgn);
      zsMoveRun(s, bgn, end);
    }
  }
  for (i = 0; i < run.length; ++i)
    if (run[i].firstChild && !isMathJax(run[i])) setStyleSiblings(run[i].firstChild, run[i].lastChild);
}
)JS";

// Mode 1: the run gets one span with the property and nothing below it keeps the
// property, so that offsets never add up.
const char *const webselectionstyleModeOne = R"JS(
function zsSameValue(n) {
  var probe = document.createElement('span');
  zsSet(probe, zsValue);
  return zsGet(n) === zsGet(probe);
}
function isUnder(n) {
  for (var c = n.firstChild; c; c = c.nextSibling) {
    if (c.nodeType !== 1 || isMathJax(c)) continue;
    if ((zsIsElem(c, 'SPAN') && zsHas(c)) || isUnder(c)) return true;
  }
  return false;
}
function canInclude(n) { return zsIsElem(n, 'SPAN') && !isMathJax(n) && zsHas(n) && zsSameValue(n) && !isUnder(n); }
function removeFromSubtree(n) {
  var c = n.firstChild;
  while (c) {
    var next = c.nextSibling;
    if (c.nodeType === 1 && !isMathJax(c)) {
      removeFromSubtree(c);
      if (zsIsElem(c, 'SPAN') && zsHas(c)) {
        zsClear(c);
        if (zsStyleEmpty(c) && zsOnlyStyle(c)) zsUnwrap(c);
      }
    }
    c = next;
  }
}
function setStyleSiblings(bgn, end) {
  var target;
  if (bgn === end && zsIsElem(bgn, 'SPAN')) {
    target = bgn;
  } else {
    var p = bgn.parentNode;
    if (zsIsElem(p, 'SPAN') && p.firstChild === bgn && p.lastChild === end) {
      target = p;
    } else {
      target = document.createElement('span');
      p.insertBefore(target, bgn);
      zsMoveRun(target, bgn, end);
    }
  }
  zsSet(target, zsValue);
  removeFromSubtree(target);
}
)JS";

// The selection handling, up to where mode 1 adds its own step.
const char *const webselectionstyleSetStyleHead = R"JS(
function zsDepth(n) { var d = 0; for (; n; n = n.parentNode) ++d; return d; }
function zsInBody(n) {
  for (; n; n = n.parentNode) if (n === document.body) return true;
  return false;
}
function zsStyleRun(bgn, end) {
  if (bgn.parentNode !== document.body) { setStyleSiblings(bgn, end); return; }
  var run = zsRunNodes(bgn, end);
  for (var i = 0; i < run.length; ++i)
    if (run[i].firstChild && !isMathJax(run[i])) setStyleSiblings(run[i].firstChild, run[i].lastChild);
}
function setStyle() {
  var sel = window.getSelection();
  if (!sel || sel.rangeCount < 1) return;
  var r = sel.getRangeAt(0);
  if (r.collapsed) return;
  var body = document.body;
  var bgn = r.startContainer, so = r.startOffset, end = r.endContainer, eo = r.endOffset;
  // An end in an element stands between two of its children: the engine puts a
  // selection that ends at the start of a paragraph at (paragraph, 0). Such an
  // end means the child before it, taken whole; offset 0 means nothing of the
  // element is selected. Likewise a start means the child after it.
  var endNone = false, bgnNone = false;
  if (end.nodeType === 1) {
    if (eo > 0 && eo <= end.childNodes.length) end = end.childNodes[eo - 1];
    else endNone = true;
    eo = -1;
  } else if (end.nodeType === 3 && eo === 0) {
    endNone = true;
  }
  if (bgn.nodeType === 1) {
    if (so < bgn.childNodes.length) bgn = bgn.childNodes[so];
    else bgnNone = true;
    so = 0;
  } else if (bgn.nodeType === 3 && so > 0 && so >= bgn.length) {
    bgnNone = true;
  }
  // An end inside a formula takes in the whole formula.
  var f = getMathJaxAncestor(bgn);
  if (f) { bgn = f; bgnNone = false; so = 0; }
  f = getMathJaxAncestor(end);
  if (f) { end = f; endNone = false; eo = -1; }
  if (bgn === body || end === body || !zsInBody(bgn) || !zsInBody(end)) return;
  var n;
  if (endNone) {
    // Nothing of the end node is selected: end on the node before it.
    n = end;
    while (n !== body && !n.previousSibling) {
      n = n.parentNode;
      if (!n || n === bgn) return;
    }
    if (n === body) return;
    n = n.previousSibling;
    if (n === bgn && bgnNone) return;
    end = n;
  } else if (end.nodeType === 3 && eo > 0 && eo < end.length) {
    end.splitText(eo);
  }
  if (bgnNone) {
    // Nothing of the start node is selected: begin on the node after it.
    n = bgn;
    while (n !== body && !n.nextSibling) {
      n = n.parentNode;
      if (!n || n === end) return;
    }
    if (n === body) return;
    bgn = n.nextSibling;
  } else if (bgn.nodeType === 3 && so > 0) {
    var head = document.createTextNode(bgn.data.substring(0, so));
    bgn.parentNode.insertBefore(head, bgn);
    bgn.deleteData(0, so);
  }
  end = getMathJaxEnd(end);
  bgn = getMathJaxBegin(bgn);
)JS";

// Mode 1: take both ends out of spans that already carry the property, then widen
// the run over neighbouring spans of the same value.
const char *const webselectionstyleSplitAndWiden = R"JS(
  var zsSplitOut = function (node, fromBgn) {
    var z = node.parentNode;
    while (z && z !== body) {
      var up = z.parentNode;
      if (zsIsElem(z, 'SPAN') && zsHas(z) && !isMathJax(z)) {
        var zv = zsGet(z);
        for (var b = node; b !== z; b = b.parentNode) {
          var par = b.parentNode;
          if (b.previousSibling) {
            var s1 = zsNewSpan(zv);
            par.insertBefore(s1, par.firstChild);
            while (s1.nextSibling !== b) s1.appendChild(s1.nextSibling);
          }
          if (b.nextSibling) {
            var s2 = zsNewSpan(zv);
            while (b.nextSibling) s2.appendChild(b.nextSibling);
            par.appendChild(s2);
          }
        }
        zsClear(z);
        if (zsStyleEmpty(z) && zsOnlyStyle(z)) {
          if (fromBgn && z === end) end = z.lastChild;
          if (!fromBgn && z === bgn) bgn = z.firstChild;
          zsUnwrap(z);
        }
      }
      z = up;
    }
  };
  zsSplitOut(bgn, true);
  zsSplitOut(end, false);
  for (;;) {
    n = bgn;
    while (n && n !== body && !n.previousSibling) n = n.parentNode;
    if (!n || n === body || !canInclude(n.previousSibling)) break;
    bgn = n.previousSibling;
  }
  for (;;) {
    n = end;
    while (n && n !== body && !n.nextSibling) n = n.parentNode;
    if (!n || n === body || !canInclude(n.nextSibling)) break;
    end = n.nextSibling;
  }
)JS";

// Both ends brought under one parent, then the run between them styled.
const char *const webselectionstyleSetStyleTail = R"JS(
  var db = zsDepth(bgn), de = zsDepth(end);
  var a;
  while (bgn.parentNode !== end.parentNode) {
    if (db > de) {
      a = bgn.parentNode;
      zsStyleRun(bgn, a.lastChild);
      while (a !== end && a !== body && !a.nextSibling) a = a.parentNode;
      if (!a || a === end || a === body) return;
      bgn = a.nextSibling;
      db = zsDepth(bgn);
    } else {
      a = end.parentNode;
      zsStyleRun(a.firstChild, end);
      while (a !== bgn && a !== body && !a.previousSibling) a = a.parentNode;
      if (!a || a === bgn || a === body) return;
      end = a.previousSibling;
      de = zsDepth(end);
    }
  }
  zsStyleRun(bgn, end);
}
)JS";

} // namespace

// The property is a plain name in script spelling, such as fontSize, and is quoted here. The value
// is script source and goes in unquoted, so a caller must pass a complete expression: '12pt' with
// its quotes, or a string from quoteJsString. Page or user text must not be passed as it is, since
// it would run as code. A missing or collapsed selection, or one with an end outside the body,
// leaves the page as it was.
void applyStyleToSelection(QWebFrame *frame, const QString &property, const QString &value, bool mode)
{
    if (!frame)
        return;
    // The enclosing function keeps the helpers and variables out of the page's global scope.
    QString script = QStringLiteral("(function () {\n");
    // These come first because the later pieces use them to treat a formula as one unit: a
    // selection end inside it moves out to the whole formula, and styling never descends into it.
    // A MathJax span followed by its math/mml script is taken together with that script.
    script += QString::fromUtf8(webselectionstyleFormulas);
    // Both markers are filled in one call, so a "%2" inside the property would not be replaced in
    // turn. The script derives the CSS name from the property: fontSize becomes font-size, color
    // stays as it is.
    script += QString::fromUtf8(webselectionstyleProperty).arg(quoteJsString(property), value);
    // Exactly one mode goes in, as both define setStyleSiblings and the later definition would
    // win. Mode 0 reuses a parent span if nothing else in it would be affected: with all of a
    // span's text selected, the span itself takes the new value; with half of it selected, a new
    // span goes inside. Mode 1 puts the value on one span around the run and clears it from the
    // spans below.
    script += QString::fromUtf8(mode ? webselectionstyleModeOne : webselectionstyleModeZero);
    // With "ell" of "Hello" selected, the offsets are 1 and 4. The end is cut first, giving "Hell"
    // and "o"; then "H" moves to a new node and the old one keeps "ell". Cutting the start first
    // would shift the end offset, and a plain split there would leave the end pointing at "H", as
    // both ends are the same node.
    script += QString::fromUtf8(webselectionstyleSetStyleHead);
    // Take "abc" in a span of 3px with "b" selected. Splitting leaves "a" and "c" in 3px spans of
    // their own and "b" bare. If the new value is 5px, only "b" gets it; if it is 3px, widening
    // takes both neighbours back in and the three end up in one span.
    if (mode)
        script += QString::fromUtf8(webselectionstyleSplitAndWiden);
    // The deeper end is styled up to its parent's edge and then steps to the parent's neighbour,
    // until both ends share a parent or one reaches an ancestor of the other. From bold text
    // ending one paragraph into the next, the start steps to the second paragraph; the end then
    // styles that paragraph's text and stops there. Runs directly under the body are not wrapped:
    // their children are styled instead, so no span encloses whole paragraphs.
    script += QString::fromUtf8(webselectionstyleSetStyleTail);
    // The call must come last: functions are known throughout the script, but zsValue and zsCss
    // have values only once their lines have run.
    script += QStringLiteral("setStyle();\n})();\n");
    frame->evaluateJavaScript(script);
}

// For 12 points the value is the script literal '12pt', quotes included. Mode 0 is enough, as an
// absolute size does not add up when spans nest.
void setSelectionFontSize(QWebFrame *frame, int points)
{
    applyStyleToSelection(frame, QStringLiteral("fontSize"), QStringLiteral("'%1pt'").arg(points), false);
}

// The colour may be any text CSS reads as a colour; quoteJsString makes it a literal. The engine
// ignores one it cannot parse, but spans that carried only a colour may have been dissolved by
// then.
void setSelectionColor(QWebFrame *frame, const QString &colour)
{
    applyStyleToSelection(frame, QStringLiteral("color"), quoteJsString(colour), false);
}

} // namespace zt
