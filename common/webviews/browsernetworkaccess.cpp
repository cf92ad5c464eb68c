#include "common/webviews/browsernetworkaccess.h"

#include "config/debuglog.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/loopbackserver.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebFrame>

namespace zt {

namespace {

// Addresses that do not leave the machine: files, resources, inline data.
bool browsernetworkaccessIsLocalScheme(const QString &scheme)
{
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("qrc")
        || scheme == QLatin1String("data") || scheme == QLatin1String("about");
}

} // namespace

BrowserNetworkAccess::BrowserNetworkAccess(QObject *parent) : QNetworkAccessManager(parent) {}

bool BrowserNetworkAccess::isAllowed(const QUrl &url, const QWebFrame *origin)
{
    if (browsernetworkaccessIsLocalScheme(url.scheme()) || isLoopbackServerUrl(url))
        return true;
    // A request without a frame (none the browser makes) and requests of remote
    // pages go through; a local page's request for a remote address only on the
    // user's navigation.
    if (!origin)
        return true;
    if (!browsernetworkaccessIsLocalScheme(origin->url().scheme()))
        return true;
    const auto *page = qobject_cast<const BrowserPage *>(origin->page());
    return page && page->isNavigationGranted(origin);
}

QNetworkReply *BrowserNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    const auto *origin = qobject_cast<const QWebFrame *>(request.originatingObject());
    if (isAllowed(request.url(), origin))
        return createAllowedRequest(op, request, outgoingData);
    debugLog(QStringLiteral("Browser: request of a local page refused: %1")
                 .arg(request.url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    emit refused(request.url());
    // A request without a URL is answered by Qt with a reply that fails at once.
    return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
}

QNetworkReply *BrowserNetworkAccess::createAllowedRequest(Operation op, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

} // namespace zt
