/*
 * Sends every request of a view through createRequest, which subclasses cannot override; they take
 * part only through the virtual hooks it calls. The address and the view's own rule are checked
 * first, then outgoing() shapes the request and redirections are switched off. Last comes the
 * reply, made at once or handed to a HostCheckedReply that has the host name checked first. A
 * refusal at either stage is logged without user info or query and announced by refused().
 */
#include "common/webviews/pagenetworkaccess.h"

#include "common/webviews/hostcheckedreply.h"
#include "common/webviews/localaddresses.h"
#include "config/debuglog.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace zt {

namespace {

// Whether the request goes out through a proxy: the proxy looks the name up
// and connects, not this machine.
bool pagenetworkaccessThroughProxy(const QNetworkAccessManager &manager, const QUrl &url)
{
    QNetworkProxy proxy = manager.proxy();
    if (proxy.type() == QNetworkProxy::DefaultProxy) {
        // Without a proxy of its own the manager asks its factory, or else the application's rule;
        // the one from installSocketRule() answers a URL query with the program's proxy.
        const QNetworkProxyQuery query(url);
        const QList<QNetworkProxy> proxies = manager.proxyFactory() ? manager.proxyFactory()->queryProxy(query)
                                                                    : QNetworkProxyFactory::proxyForQuery(query);
        // An empty list yields a default-constructed proxy, which the test below counts as none,
        // so the name is still looked up here.
        proxy = proxies.value(0);
    }
    return proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy;
}

} // namespace

PageNetworkAccess::PageNetworkAccess(QObject *parent) : QNetworkAccessManager(parent) {}

bool PageNetworkAccess::isUsersStep(const QNetworkRequest &request) const
{
    Q_UNUSED(request)
    return false;
}

QNetworkRequest PageNetworkAccess::outgoing(const QNetworkRequest &request) const
{
    return request;
}

QNetworkReply *PageNetworkAccess::createAllowedRequest(Operation op, const QNetworkRequest &request,
                                                       QIODevice *outgoingData)
{
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

void PageNetworkAccess::requestSent(QNetworkReply *reply, const QNetworkRequest &request)
{
    Q_UNUSED(reply)
    Q_UNUSED(request)
}

QNetworkReply *PageNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData)
{
    const QUrl url = request.url();
    const bool usersStep = isUsersStep(request);
    // The user's step lifts only the local address check; allows() must agree to it all the same.
    if ((!usersStep && isClosedLocalAddress(url)) || !allows(request))
        return refuse(op, url);
    // The redirect attributes are set after this call, so that an override of outgoing() cannot
    // switch automatic redirection back on.
    QNetworkRequest sent = outgoing(request);
    // A redirection comes back to the page's engine, which asks for the new
    // address through here again.
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    sent.setAttribute(QNetworkRequest::FollowRedirectsAttribute, false);
    QNetworkReply *reply = nullptr;
    if (!usersStep && !url.isLocalFile() && needsHostLookup(url.host()) && !isOpenLocalAddress(url)
        && !pagenetworkaccessThroughProxy(*this, url)) {
        // The lambda copies op and sent but holds outgoingData as a bare pointer, so the device
        // must live until the reply calls it.
        auto *checked = new HostCheckedReply(
            op, sent, [this, op, sent, outgoingData] { return createAllowedRequest(op, sent, outgoingData); }, this);
        connect(checked, &HostCheckedReply::hostRefused, this, [this](const QUrl &address) {
            debugLog(logName() + QStringLiteral(": request for a name of this machine refused: %1")
                                     .arg(address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
            emit refused(address);
        });
        reply = checked;
    } else {
        reply = createAllowedRequest(op, sent, outgoingData);
    }
    // The hook gets the request as the page made it, not the reshaped one; an override that
    // returned null is passed over.
    if (reply)
        requestSent(reply, request);
    return reply;
}

QNetworkReply *PageNetworkAccess::refuse(Operation op, const QUrl &url)
{
    debugLog(logName() + QStringLiteral(": request refused: %1")
                             .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    // Slots connected directly run before the caller has its reply.
    emit refused(url);
    // A request without a URL is answered by Qt with a reply that fails at once.
    return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
}

} // namespace zt
