/*
 * Runs small scripts in a frame to inspect or adjust its formulas and wavy underlines; answers
 * come back as the value of a script's last expression. The scripts run in the page's global
 * scope, so names such as a, i and chng stay behind in its window. The changes can be repeated:
 * what one run has set, the next finds and leaves alone.
 */
#include "common/webviews/richtextscripts.h"

#include "common/tables/constanttables.h"

#include <QString>
#include <QVariant>
#include <QWebFrame>

namespace zt {

namespace {

// Followed by the placeholder id and the closing of the new element.
const char *const richtextscriptsPlaceholders =
    R"JS(function containsNodeCaseInsensitive(nodeArr, nodeName){ var nodeNameUpperCase=nodeName.toUpperCase(); var i=nodeArr.length; while(--i>=0) if(nodeArr[i].nodeName.toUpperCase()==nodeNameUpperCase) return true; return false;}var a=document.getElementsByTagName('*');var i=a.length;while((--i)>=0) if(a[i].nodeName.toUpperCase()=='MATH') { var m=a[i]; if(!containsNodeCaseInsensitive(m.getElementsByTagName('*'), 'MTEXT')) {  var t=document.createElement('mtext');  t.id=')JS";

// f() walks down to each U element and g() then searches everything below it, so wavy spans
// outside a U stay untouched. The closing chng=chng is the value underlineWavySpansInU reads.
const char *const richtextscriptsWavyInU =
    R"JS(var chng=false;function g(p){ for(var n=p.firstChild; n; n=n.nextSibling) {  g(n);  if (('SPAN'==n.nodeName) && n.style && (n.style['-webkit-text-decoration-style'].toLowerCase()=='wavy') && !('underline'==n.style.textDecoration)) {   n.style.textDecoration='underline';   chng=true;  } }}function f(p){ for(var n=p.firstChild; n; n=n.nextSibling) if ('U'==n.nodeName) g(n); else f(n);}f(document.body);chng=chng;)JS";

} // namespace

bool pageHasFormula(QWebFrame *frame)
{
    return frame->evaluateJavaScript(QStringLiteral(
                   "var a=document.getElementsByTagName('*');var i=a.length;var k=0;while((--i)>=0) "
                   "if(a[i].nodeName.toUpperCase()=='MATH') { k=1; break; }k;"))
               .toInt()
           > 0;
}

void ensureFormulaPlaceholders(QWebFrame *frame)
{
    // The id lands between single quotes, so it must hold no quote or backslash. The element list
    // is live, but walking it from the end keeps lower indexes valid while elements are appended.
    frame->evaluateJavaScript(QString::fromUtf8(richtextscriptsPlaceholders) + mtextPlaceholder
                              + QStringLiteral("';  m.appendChild(t); }}"));
}

void inheritFormulaFont(QWebFrame *frame)
{
    // Only the inline style is looked at: a family from a style sheet counts as none and is
    // overridden by 'inherit'.
    frame->evaluateJavaScript(QStringLiteral(
        "var a = document.getElementsByTagName('math');for(var i = 0; i < a.length; i++) { var n = a[i]; "
        "if (!n.style.fontFamily) n.style.fontFamily = 'inherit';}"));
}

bool underlineWavySpansInU(QWebFrame *frame)
{
    return frame->evaluateJavaScript(QString::fromUtf8(richtextscriptsWavyInU)).toBool();
}

} // namespace zt
