#include "common/webviews/itemwebpage.h"

#include <QNetworkRequest>
#include <QWebFrame>

namespace zt {

ItemWebPage::ItemWebPage(QObject *parent) : BrowserPage(parent) {}

bool ItemWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    const QString scheme = request.url().scheme().toLower();
    if (frame && frame == mainFrame() && type == NavigationTypeOther
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        grantNavigation(frame, request.url());
    return BrowserPage::acceptNavigationRequest(frame, request, type);
}

} // namespace zt
