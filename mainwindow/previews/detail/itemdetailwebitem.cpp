#include "mainwindow/previews/detail/itemdetailwebitem.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "common/webviews/richtextscripts.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

ShowItemDetailWVI::ShowItemDetailWVI()
{
    QWebPage *webPage = page();
    closePageSockets(webPage);
    webPage->setNetworkAccessManager(new NoNetworkAccessManager(webPage));
    QWebSettings *settings = webPage->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    settings->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
}

bool ShowItemDetailWVI::setContentHtml(const QString &html, const QUrl &baseUrl)
{
    setHtml(html, baseUrl);
    // Our own fix-ups run with scripts switched on only for their duration, so
    // that the text's scripts never run.
    QWebSettings *settings = page()->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    inheritFormulaFont(page()->mainFrame());
    const bool changed = underlineWavySpansInU(page()->mainFrame());
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    return changed;
}

bool ShowItemDetailWVI::viewPans() const
{
    if (!scene())
        return false;
    for (QGraphicsView *view : scene()->views())
        if (view->dragMode() == QGraphicsView::ScrollHandDrag)
            return true;
    return false;
}

void ShowItemDetailWVI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewPans())
        event->ignore();
    else
        QGraphicsWebView::mousePressEvent(event);
}

void ShowItemDetailWVI::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewPans())
        event->ignore();
    else
        QGraphicsWebView::mouseReleaseEvent(event);
}

void ShowItemDetailWVI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewPans())
        event->ignore();
    else
        QGraphicsWebView::mouseMoveEvent(event);
}

} // namespace zt
