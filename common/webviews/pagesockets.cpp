#include "common/webviews/pagesockets.h"

#include "config/debuglog.h"
#include "common/webviews/mediasources.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QVariant>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <mutex>

namespace zt {

namespace {

// Marks a page whose frames are already watched.
const char pagesocketsClosedProperty[] = "zt_pageSocketsClosed";

// Replaces the constructors that open a socket, or start a global scope that has
// one, by undefined properties that cannot be deleted or set. Answers whether
// none is left.
const char pagesocketsScript[] =
    "(function (w) {"
    "  var names = ['WebSocket', 'Worker', 'SharedWorker'];"
    "  var closed = true;"
    "  for (var i = 0; i < names.length; ++i) {"
    "    try {"
    "      Object.defineProperty(w, names[i],"
    "        {value: undefined, writable: false, enumerable: false, configurable: false});"
    "    } catch (e) {}"
    "    if (w[names[i]] !== undefined) closed = false;"
    "  }"
    "  return closed;"
    "})(window)";

QMutex &pagesocketsProxyMutex()
{
    static QMutex mutex;
    return mutex;
}

QNetworkProxy &pagesocketsProgramProxy()
{
    static QNetworkProxy proxy(QNetworkProxy::NoProxy);
    return proxy;
}

// The process's proxy rule. Qt asks it from any thread, under its own lock.
class PagesocketsProxyRule : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        switch (query.queryType()) {
        case QNetworkProxyQuery::TcpSocket:
        case QNetworkProxyQuery::UdpSocket:
        case QNetworkProxyQuery::SctpSocket:
            // A socket made without a proxy of its own: a caching proxy cannot
            // tunnel, so the socket fails at once (unsupported operation)
            // without looking the host up or sending anything.
            debugLog(QStringLiteral("Network: a socket to %1:%2 outside the program's network managers refused")
                         .arg(query.peerHostName())
                         .arg(query.peerPort()));
            return {QNetworkProxy(QNetworkProxy::HttpCachingProxy, QStringLiteral("0.0.0.0"), 1)};
        case QNetworkProxyQuery::UrlRequest: {
            QMutexLocker lock(&pagesocketsProxyMutex());
            return {pagesocketsProgramProxy()};
        }
        default:
            // Servers (the program's loopback server) listen without a proxy.
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        }
    }
};

// Scripts of a page without JavaScript never run, so nothing is evaluated there:
// evaluating would also give the frame a script window, which brings up the
// engine's media elements (and with them its GStreamer source elements) in a
// process that plays its own media. When JavaScript is switched on later, the
// window made for the first script is cleared, and closed, then.
void pagesocketsCloseFrame(QWebFrame *frame)
{
    if (!frame->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled))
        return;
    if (!frame->evaluateJavaScript(QString::fromLatin1(pagesocketsScript)).toBool())
        debugLog(QStringLiteral("Web page: the socket constructors of a frame could not be removed (%1)")
                     .arg(frame->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
}

void pagesocketsWatchFrame(QWebFrame *frame)
{
    QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, frame,
                     [frame] { pagesocketsCloseFrame(frame); });
}

// The frames a page has already. A frame that shows a document may have had
// its window cleared before it was watched: that document is closed at once. A
// new page's empty frame gets its window only for its first script, and is
// closed then.
void pagesocketsWatchExisting(QWebFrame *frame)
{
    pagesocketsWatchFrame(frame);
    const QWebElement body = frame->findFirstElement(QStringLiteral("body"));
    if (!frame->url().isEmpty() || !frame->childFrames().isEmpty()
        || (!body.isNull() && !body.firstChild().isNull()))
        pagesocketsCloseFrame(frame);
    const QList<QWebFrame *> children = frame->childFrames();
    for (QWebFrame *child : children)
        pagesocketsWatchExisting(child);
}

} // namespace

void installSocketRule()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        // Keeps a proxy set before the rule for the program's own requests.
        const QNetworkProxy before = QNetworkProxy::applicationProxy();
        if (before.type() != QNetworkProxy::DefaultProxy) {
            QMutexLocker lock(&pagesocketsProxyMutex());
            pagesocketsProgramProxy() = before;
        }
        QNetworkProxyFactory::setApplicationProxyFactory(new PagesocketsProxyRule);
    });
}

void setProgramProxy(const QNetworkProxy &proxy)
{
    installSocketRule();
    QMutexLocker lock(&pagesocketsProxyMutex());
    pagesocketsProgramProxy() = proxy.type() == QNetworkProxy::DefaultProxy ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                                          : proxy;
}

void closePageSockets(QWebPage *page)
{
    if (!page || page->property(pagesocketsClosedProperty).toBool())
        return;
    installSocketRule();
    // The page's media elements open the media library's sources.
    closeMediaSources();
    page->setProperty(pagesocketsClosedProperty, true);
    // Every frame the page makes later is announced before its window exists.
    QObject::connect(page, &QWebPage::frameCreated, page, &pagesocketsWatchFrame);
    pagesocketsWatchExisting(page->mainFrame());
}

} // namespace zt
