/*
 * Finds, marks and replaces a text by running scripts over the item's HTML in an off-screen page.
 * Each public call builds its own bridge, which owns the page and carries the parameters;
 * searchmarksRun loads the HTML, runs the hit finder with one of the two scripts and returns the
 * script's value. Plain text skips the page when replacing.
 */
#include "dialogs/lists/searchmarks.h"

#include "common/parsing/richtextmarkup.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

namespace {

// Finds the hits over the body's text nodes (not case-sensitive, in document
// order, not overlapping), then handles them from the last to the first:
// comment marks at both ends, then a walk over the document from the last
// child to the first, depth first, which meets the end mark first.
const char *const searchmarksFindHits =
    "function ztHits(t){var nodes=[],text='';"
    "function collect(n){for(var c=n.firstChild;c;c=c.nextSibling){"
    "if(c.nodeType==3){nodes.push([c,text.length]);text+=c.nodeValue;}"
    "else if(c.nodeType==1){var nm=c.nodeName.toUpperCase();if(nm!='SCRIPT'&&nm!='STYLE')collect(c);}}}"
    "if(!document.body||!t.length)return [];collect(document.body);"
    "var low=text.toLowerCase(),key=t.toLowerCase(),hits=[],at=0;"
    "function place(pos,end){for(var i=0;i<nodes.length;i++){var s=nodes[i][1],l=nodes[i][0].nodeValue.length;"
    "if(end?(pos>s&&pos<=s+l):(pos>=s&&pos<s+l))return [nodes[i][0],pos-s];}"
    "var z=nodes[nodes.length-1][0];return [z,z.nodeValue.length];}"
    "while((at=low.indexOf(key,at))>=0){var a=place(at,false),b=place(at+key.length,true);"
    "var r=document.createRange();r.setStart(a[0],a[1]);r.setEnd(b[0],b[1]);hits.push(r);at+=key.length;}"
    "return hits;}";

// Working from the last hit back means that changes to one hit do not reach the text of those
// still to come. In mode 1 each text node met empties the one kept before, so the first node in
// document order receives the new text: replacing "bc" by "X" in ab<b>cd</b> empties "c", turns
// "b" into "X" and leaves aX<b>d</b>. The previous sibling is read before a node is removed or
// wrapped, since the walk would lose its place afterwards.
const char *const searchmarksScript =
    "(function(){var t=theobj.filtrText(),mk=theobj.commentMark(),mode=theobj.replaceMode();"
    "var hits=ztHits(t);var sel=window.getSelection();if(sel)sel.removeAllRanges();"
    "var count=0,kept=null;"
    "function walk(n){if(count>=2)return;"
    "for(var c=n.lastChild;c;){var prev=c.previousSibling;if(count>=2)return;"
    "if(c.nodeType==8&&c.nodeValue==mk){c.parentNode.removeChild(c);count++;"
    "if(count==2&&mode>0&&kept)kept.nodeValue=theobj.replaceNewText();}"
    "else if(c.nodeType==3){if(count==1){if(mode>0){if(kept)kept.nodeValue='';kept=c;}"
    "else{var s=document.createElement('span');s.setAttribute('style','background: yellow');"
    "c.parentNode.insertBefore(s,c);s.appendChild(c);}}}"
    "else if(c.nodeType==1)walk(c);c=prev;}}"
    "for(var i=hits.length-1;i>=0;i--){var r=hits[i];"
    "var e=r.cloneRange();e.collapse(false);e.insertNode(document.createComment(mk));"
    "var s=r.cloneRange();s.collapse(true);s.insertNode(document.createComment(mk));"
    "count=0;kept=null;walk(document.body);}"
    "return hits.length;})()";

// Looks for MATH anywhere in the body, not just inside a hit, and only after at least one hit is
// found.
const char *const searchmarksMathScript =
    "(function(){var hits=ztHits(theobj.filtrText());if(!hits.length)return -1;"
    "function has(n){for(var c=n.firstChild;c;c=c.nextSibling){if(c.nodeType==1){"
    "if(c.nodeName.toUpperCase()=='MATH'||has(c))return true;}}return false;}"
    "return document.body&&has(document.body)?1:0;})()";

QVariant searchmarksRun(ButtonSelectJavaScriptObject &bridge, const QString &html, const char *script)
{
    QWebFrame *frame = bridge.frame();
    // The item is parsed while scripting is still off, so this must stay before the switch below.
    frame->setHtml(html, QUrl());
    QWebSettings *settings = bridge.page()->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // QtOwnership leaves the bridge to C++; it is a local object of the callers and must not be
    // deleted by the script engine.
    frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), &bridge, QWebFrame::QtOwnership);
    // The finder only declares ztHits; the value returned is that of the expression appended after
    // the semicolon. Both parts are read as Latin-1, so the scripts must stay within it.
    const QVariant result =
        frame->evaluateJavaScript(QLatin1String(searchmarksFindHits) + QLatin1Char(';') + QLatin1String(script));
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    return result;
}

} // namespace

ButtonSelectJavaScriptObject::ButtonSelectJavaScriptObject(const QString &search, int mode,
                                                           const QString &replacement, const QString &mark)
    : m_filtrText(search), m_replaceMode(mode), m_replaceNewText(replacement), m_page(new QWebPage),
      m_commentMark(mark)
{
    closePageSockets(m_page);
    // The page is the parent of the access manager, so deleting the page in the destructor frees
    // both.
    m_page->setNetworkAccessManager(new NoNetworkAccessManager(m_page));
    QWebSettings *settings = m_page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    m_frame = m_page->mainFrame();
}

ButtonSelectJavaScriptObject::~ButtonSelectJavaScriptObject()
{
    delete m_page;
}

QString searchCommentMark(const QString &html)
{
    // If html holds "qT0" but not "qT1", the result is "qT1". A mark already present could be
    // taken for the end of a hit by the walk, which recognises marks by their text alone.
    for (int n = 0;; ++n) {
        const QString mark = QStringLiteral("qT%1").arg(n);
        if (!html.contains(mark))
            return mark;
    }
}

QString markSearchHits(const QString &html, const QString &search, int mode, const QString &replacement)
{
    ButtonSelectJavaScriptObject bridge(search, mode, replacement, searchCommentMark(html));
    searchmarksRun(bridge, html, searchmarksScript);
    // Returns the page's document written out again, with its html and body tags, not the input
    // string with changes patched in. An empty search text gives no hits.
    return bridge.frame()->toHtml();
}

QString replaceSearchHits(const QString &source, const QString &search, const QString &replacement)
{
    // The replacement works on a copy, because QString::replace changes the string it is called
    // on.
    if (isPlainText(source))
        return QString(source).replace(search, replacement, Qt::CaseInsensitive);
    return markSearchHits(source, search, 1, replacement);
}

int searchHitMathCheck(const QString &html, const QString &search)
{
    ButtonSelectJavaScriptObject bridge(search, 0, QString(), searchCommentMark(html));
    const QVariant result = searchmarksRun(bridge, html, searchmarksMathScript);
    // A script that fails gives no number, which is reported like a text that was not found.
    bool ok = false;
    const int value = result.toInt(&ok);
    return ok ? value : -1;
}

} // namespace zt
