#include "common/webviews/browsernetworkaccess.h"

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

BrowserNetworkAccess::BrowserNetworkAccess(QObject *parent) : PageNetworkAccess(parent) {}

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

bool BrowserNetworkAccess::allows(const QNetworkRequest &request) const
{
    return isAllowed(request.url(), qobject_cast<const QWebFrame *>(request.originatingObject()));
}

bool BrowserNetworkAccess::isUsersStep(const QNetworkRequest &request) const
{
    const auto *origin = qobject_cast<const QWebFrame *>(request.originatingObject());
    const BrowserPage *page = browsernetworkaccessPage(origin);
    return page && page->isUsersNavigation(origin, request.url());
}

QNetworkRequest BrowserNetworkAccess::outgoing(const QNetworkRequest &request) const
{
    if (browsernetworkaccessMayAskServer(qobject_cast<const QWebFrame *>(request.originatingObject())))
        return withLoopbackServerSecret(request);
    QNetworkRequest out = request;
    out.setRawHeader(loopbackServerSecretHeader(), QByteArray());
    return out;
}

void BrowserNetworkAccess::requestSent(QNetworkReply *reply, const QNetworkRequest &request)
{
    const auto *origin = qobject_cast<const QWebFrame *>(request.originatingObject());
    BrowserPage *page = browsernetworkaccessPage(origin);
    if (!page || !page->isNavigationGranted(origin, request.url()))
        return;
    // The site the user goes to may send the frame on: its redirection is part
    // of the user's navigation, though not the user's own step (it reaches no
    // server of this machine).
    QPointer<BrowserPage> guardedPage(page);
    QPointer<const QWebFrame> guardedFrame(origin);
    const QUrl requested = request.url();
    connect(reply, &QNetworkReply::metaDataChanged, page, [reply, guardedPage, guardedFrame, requested] {
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isEmpty() && guardedPage && guardedFrame)
            guardedPage->grantPageNavigation(guardedFrame, requested.resolved(target));
    });
}

QString BrowserNetworkAccess::logName() const
{
    return QStringLiteral("Browser");
}

} // namespace zt
