/*
 * Opens a player page in a visible web view and puts questions to it through short scripts run in
 * its main frame. Selectors pass through scriptLiteral(), so they may contain quotes of either
 * kind. Clicks go the other way, as mouse events to the view at a position the page reports.
 */
#include "support/playerpageview.h"

#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/pagesockets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebFrame>

namespace zt::test {

PlayerPageView::PlayerPageView(int width, int height)
{
    page = new BrowserPage(&view);
    // Done before the page is given to the view, so no document loads with sockets open.
    closePageSockets(page);
    page->setNetworkAccessManager(new BrowserNetworkAccess(page));
    view.setPage(page);
    view.resize(width, height);
    view.show();
}

QWebFrame *PlayerPageView::frame() const
{
    return page->mainFrame();
}

QVariant PlayerPageView::js(const QString &script) const
{
    return frame()->evaluateJavaScript(script);
}

bool PlayerPageView::shown(const QString &selector) const
{
    // Looks at the first match only. An element under display:none has width 0; visibility needs
    // its own test because a hidden element keeps its width.
    return js(QStringLiteral("(function(){var e=document.querySelector(%1);"
                             "return !!e && e.offsetWidth>0 && getComputedStyle(e).visibility!=='hidden';})()")
                  .arg(scriptLiteral(selector)))
        .toBool();
}

int PlayerPageView::count(const QString &selector) const
{
    return js(QStringLiteral("document.querySelectorAll(%1).length").arg(scriptLiteral(selector))).toInt();
}

QString PlayerPageView::text(const QString &selector) const
{
    return js(QStringLiteral("(function(){var e=document.querySelector(%1);return e?e.textContent:null;})()")
                  .arg(scriptLiteral(selector)))
        .toString();
}

bool PlayerPageView::click(const QString &selector)
{
    // Viewport coordinates serve as view coordinates: left 100, width 50, top 20 and height 30
    // give (125, 35). A missing element yields an empty list and false. True means only that the
    // click was sent; an element lying on top would receive it.
    const QVariantList at = js(QStringLiteral("(function(){var e=document.querySelector(%1);if(!e)return [];"
                                              "var r=e.getBoundingClientRect();"
                                              "return [r.left+r.width/2,r.top+r.height/2];})()")
                                   .arg(scriptLiteral(selector)))
                                .toList();
    if (at.size() != 2)
        return false;
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(at[0].toInt(), at[1].toInt()));
    return true;
}

// scriptLiteral is defined once, beside the other player view (playerview.cpp).

} // namespace zt::test
