#include "dialogs/news/newswebpage.h"

#include "common/webviews/pagesockets.h"
#include "dialogs/news/newsnetworkaccess.h"

#include <QNetworkRequest>
#include <QWebSettings>

namespace zt {

NewsWebPage::NewsWebPage(QObject *parent) : QWebPage(parent)
{
    setNetworkAccessManager(new NewsNetworkAccess(this));
    QWebSettings *s = settings();
    s->setAttribute(QWebSettings::JavascriptEnabled, false);
    s->setAttribute(QWebSettings::PluginsEnabled, false);
    s->setAttribute(QWebSettings::JavaEnabled, false);
    s->setAttribute(QWebSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    s->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    s->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    // Script is off, but the page's media elements and any frame still open
    // no socket of their own.
    closePageSockets(this);
}

bool NewsWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    // Clicked links were delegated already; what is left is the window's own
    // load of the news page (and its redirections).
    if (type == NavigationTypeFormSubmitted || type == NavigationTypeFormResubmitted)
        return false;
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

} // namespace zt
