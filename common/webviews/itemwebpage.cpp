#include "common/webviews/itemwebpage.h"

#include <QNetworkRequest>
#include <QWebFrame>

namespace zt {

ItemWebPage::ItemWebPage(QObject *parent) : BrowserPage(parent) {}

bool ItemWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    const QString scheme = request.url().scheme().toLower();
    // Only to an address the page's stored markup holds as it is: a script
    // that builds one (from what the page read) goes nowhere.
    if (frame && frame == mainFrame() && type == NavigationTypeOther
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && isHeldByStoredMarkup(frame, request.url(), false))
        grantPageNavigation(frame, request.url());
    return BrowserPage::acceptNavigationRequest(frame, request, type);
}

} // namespace zt
