#include "common/webviews/browsernetworkaccess.h"

#include "config/debuglog.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QWebFrame>

namespace zt {

namespace {

BrowserPage *browsernetworkaccessPage(const QWebFrame *frame)
{
    return frame ? qobject_cast<BrowserPage *>(frame->page()) : nullptr;
}

// Whether the frame's requests to the local server carry the run's secret: those
// of local pages, the pages the server itself serves among them. A remote site
// shown in the window is not the program's and gets the server's refusal.
bool browsernetworkaccessMayAskServer(const QWebFrame *origin)
{
    return !origin || BrowserPage::showsLocalContent(origin);
}

} // namespace

BrowserNetworkAccess::BrowserNetworkAccess(QObject *parent) : QNetworkAccessManager(parent) {}

bool BrowserNetworkAccess::isAllowed(const QUrl &url, const QWebFrame *origin) const
{
    if (isLoopbackServerUrl(url))
        return true;
    // A request without a frame (none the browser makes) and requests of remote
    // pages go through.
    if (!origin)
        return true;
    if (!BrowserPage::showsLocalContent(origin))
        return true;
    // A local page: where the user goes, its own folders and the resources.
    const BrowserPage *page = browsernetworkaccessPage(origin);
    if (page && page->isNavigationGranted(origin, url))
        return true;
    return isReadableByPage(url, m_folders);
}

QNetworkReply *BrowserNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    const auto *origin = qobject_cast<const QWebFrame *>(request.originatingObject());
    if (isAllowed(request.url(), origin)) {
        QNetworkRequest outgoing = request;
        if (browsernetworkaccessMayAskServer(origin))
            outgoing = withLoopbackServerSecret(request);
        else
            outgoing.setRawHeader(loopbackServerSecretHeader(), QByteArray());
        QNetworkReply *reply = createAllowedRequest(op, outgoing, outgoingData);
        BrowserPage *page = browsernetworkaccessPage(origin);
        if (reply && page && page->isNavigationGranted(origin, request.url())) {
            // The site the user goes to may send the frame on: its redirection
            // is part of the user's navigation.
            QPointer<BrowserPage> guardedPage(page);
            QPointer<const QWebFrame> guardedFrame(origin);
            const QUrl requested = request.url();
            connect(reply, &QNetworkReply::metaDataChanged, page, [reply, guardedPage, guardedFrame, requested] {
                const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
                if (!target.isEmpty() && guardedPage && guardedFrame)
                    guardedPage->grantNavigation(guardedFrame, requested.resolved(target));
            });
        }
        return reply;
    }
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
