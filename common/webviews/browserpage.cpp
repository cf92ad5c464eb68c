#include "common/webviews/browserpage.h"

#include "common/parsing/markupscan.h"
#include "common/webviews/localaddresses.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagesockets.h"
#include "config/debuglog.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QWebElement>
#include <QWebFrame>

namespace zt {

namespace {

// The address a navigation goes to, as the engine asks for it: without the
// fragment, an empty path of a host as "/", fully encoded.
QString browserpageTarget(const QUrl &url)
{
    QUrl target = url.adjusted(QUrl::RemoveFragment);
    if (!target.host().isEmpty() && target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    return target.toString(QUrl::FullyEncoded);
}

// Addresses that do not leave the machine: files, resources, inline data.
bool browserpageIsLocalScheme(const QString &scheme)
{
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("qrc")
        || scheme == QLatin1String("data") || scheme == QLatin1String("about");
}

// A page larger than this has no links that count.
constexpr qint64 browserpageMarkupLimit = 8 * 1024 * 1024;

// The address as links are compared: an empty path of a host as "/", the
// fragment kept (the page the user goes to reads it).
QString browserpageLinkTarget(const QUrl &url)
{
    QUrl target = url;
    if (!target.host().isEmpty() && target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    return target.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// The href values of the a and area elements of the markup.
QStringList browserpageLinkTexts(const QString &markup)
{
    static const QRegularExpression tag(QStringLiteral("<(?:a|area)\\s[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral("\\shref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList texts;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch element = it.next();
        const QRegularExpressionMatch value = href.match(element.captured(0));
        if (value.hasMatch())
            texts.append(decodeCharacterReferences(value.captured(1) + value.captured(2) + value.captured(3)));
    }
    return texts;
}

// The quoted texts of the markup that are web addresses, as written and read.
QStringList browserpageQuotedAddresses(const QString &markup)
{
    static const QRegularExpression quoted(QStringLiteral("\"(https?://[^\"\\\\]*)\"|'(https?://[^'\\\\]*)'"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList texts;
    for (QRegularExpressionMatchIterator it = quoted.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // In a script the text stands as it is, in an attribute with its
        // references read.
        const QString text = match.captured(1) + match.captured(2);
        texts.append(text);
        texts.append(decodeCharacterReferences(text));
    }
    return texts;
}

} // namespace

bool BrowserPage::showsLocalContent(const QWebFrame *frame)
{
    // A frame that has not arrived anywhere yet (a new frame, a blank one)
    // belongs to the page around it.
    for (const QWebFrame *f = frame; f; f = f->parentFrame()) {
        const QUrl url = f->url();
        if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank")))
            return browserpageIsLocalScheme(url.scheme().toLower()) || isLoopbackServerUrl(url);
    }
    return true;
}

void BrowserPage::setGivenMarkup(const QUrl &url, const QString &markup)
{
    m_givenUrl = url;
    m_givenMarkup = markup;
    // The program itself shows it there.
    grantNavigation(mainFrame(), url);
}

QString BrowserPage::storedMarkup(const QWebFrame *frame) const
{
    if (!frame)
        return QString();
    const QUrl url = frame->url();
    if (frame == mainFrame() && !m_givenMarkup.isNull() && url == m_givenUrl)
        return m_givenMarkup;
    // The file as it lies on disk: what a script of the page cannot change.
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + url.path();
    if (path.isEmpty() || (url.isLocalFile() && !isRegularFile(path)))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > browserpageMarkupLimit)
        return QString();
    return QString::fromUtf8(file.read(browserpageMarkupLimit));
}

bool BrowserPage::isHeldByStoredMarkup(const QWebFrame *frame, const QUrl &target, bool link) const
{
    const QString markup = storedMarkup(frame);
    if (markup.isEmpty())
        return false;
    const QString wanted = browserpageLinkTarget(target);
    const QUrl base = frame->url();
    const QStringList texts = link ? browserpageLinkTexts(markup) : browserpageQuotedAddresses(markup);
    for (const QString &text : texts) {
        if (browserpageLinkTarget(base.resolved(QUrl(text.trimmed()))) == wanted)
            return true;
    }
    return false;
}

BrowserPage::BrowserPage(QObject *parent) : QWebPage(parent)
{
    closePageSockets(this);
    watchFrame(mainFrame());
    connect(this, &QWebPage::frameCreated, this, &BrowserPage::watchFrame);
}

BrowserPage::~BrowserPage()
{
    unwatchFrames(mainFrame());
}

void BrowserPage::unwatchFrames(QWebFrame *frame)
{
    disconnect(frame, nullptr, this, nullptr);
    const QList<QWebFrame *> children = frame->childFrames();
    for (QWebFrame *child : children)
        unwatchFrames(child);
}

void BrowserPage::watchFrame(QWebFrame *frame)
{
    // The grant ends when the frame has arrived at the new address, or when the
    // load ended without getting there.
    connect(frame, &QWebFrame::urlChanged, this, [this, frame] { endNavigation(frame); });
    connect(frame, &QWebFrame::loadFinished, this, [this, frame] { endNavigation(frame); });
    connect(frame, &QObject::destroyed, this, [this, frame] {
        m_granted.remove(frame);
        m_usersGranted.remove(frame);
    });
}

void BrowserPage::endNavigation(QWebFrame *frame)
{
    m_granted.remove(frame);
    m_usersGranted.remove(frame);
}

void BrowserPage::grantNavigation(const QWebFrame *frame, const QUrl &url)
{
    if (!frame || url.isEmpty())
        return;
    grantPageNavigation(frame, url);
    QStringList &targets = m_usersGranted[frame];
    const QString target = browserpageTarget(url);
    if (!targets.contains(target))
        targets.append(target);
}

void BrowserPage::grantPageNavigation(const QWebFrame *frame, const QUrl &url)
{
    if (!frame || url.isEmpty())
        return;
    QStringList &targets = m_granted[frame];
    const QString target = browserpageTarget(url);
    if (!targets.contains(target))
        targets.append(target);
}

bool BrowserPage::isNavigationGranted(const QWebFrame *frame, const QUrl &url) const
{
    return m_granted.value(frame).contains(browserpageTarget(url));
}

bool BrowserPage::isUsersNavigation(const QWebFrame *frame, const QUrl &url) const
{
    return m_usersGranted.value(frame).contains(browserpageTarget(url));
}

bool BrowserPage::event(QEvent *event)
{
    // The view hands its input to the page; a navigation asked for while the page
    // handles it is the user's, when it goes where the user acted.
    UserInput input = UserInput::None;
    QPoint pos;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Page scripts make no Qt events: every release that arrives is a user's.
        input = UserInput::Mouse;
        pos = static_cast<QMouseEvent *>(event)->pos();
        break;
    case QEvent::KeyPress:
        input = UserInput::Key;
        break;
    default:
        return QWebPage::event(event);
    }
    const UserInput outer = m_input;
    const QPoint outerPos = m_inputPos;
    m_input = input;
    m_inputPos = pos;
    const bool handled = QWebPage::event(event);
    m_input = outer;
    m_inputPos = outerPos;
    return handled;
}

bool BrowserPage::isUsersLink(const QUrl &url) const
{
    const QString target = browserpageTarget(url);
    if (m_input == UserInput::Mouse) {
        const QWebHitTestResult hit = mainFrame()->hitTestContent(m_inputPos);
        return !hit.linkUrl().isEmpty() && browserpageTarget(hit.linkUrl()) == target
            && isHeldByStoredMarkup(hit.frame(), hit.linkUrl(), true);
    }
    if (m_input == UserInput::Key) {
        // Enter on a focused link; the link may stand in another frame than the
        // one it opens in.
        QList<QWebFrame *> frames{mainFrame()};
        for (int i = 0; i < frames.size(); ++i) {
            QWebFrame *f = frames.at(i);
            frames.append(f->childFrames());
            const QWebElement focused = f->findFirstElement(QStringLiteral("a:focus, area:focus"));
            if (focused.isNull())
                continue;
            const QUrl href = f->baseUrl().resolved(QUrl(focused.attribute(QStringLiteral("href"))));
            return browserpageTarget(href) == target && isHeldByStoredMarkup(f, href, true);
        }
    }
    return false;
}

bool BrowserPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                          NavigationType type)
{
    // Only a link the user really clicked, or back, forward and reload asked for
    // with the user's keys, get a grant. Scripts that click links, submit forms or
    // set the location get none: a local page must not carry what it read to a
    // remote address.
    switch (type) {
    case NavigationTypeLinkClicked:
        if (isUsersLink(request.url()))
            grantNavigation(frame, request.url());
        break;
    case NavigationTypeBackOrForward:
    case NavigationTypeReload:
        if (m_input != UserInput::None)
            grantNavigation(frame, request.url());
        break;
    default:
        break;
    }
    // No frame goes to a server of this machine but by the user's own step.
    const QUrl url = request.url();
    if (isClosedLocalAddress(url) && !isUsersNavigation(frame, url)) {
        debugLog(QStringLiteral("Browser: navigation to this machine refused: %1")
                     .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        emit navigationRefused(url);
        return false;
    }
    // Anything else that would take a local page's frame off the machine stays
    // where it is (rather than showing an error page in its place).
    if (frame && showsLocalContent(frame) && !browserpageIsLocalScheme(url.scheme().toLower())
        && !isLoopbackServerUrl(url) && !isNavigationGranted(frame, url)) {
        debugLog(QStringLiteral("Browser: navigation of a local page refused: %1")
                     .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        emit navigationRefused(url);
        return false;
    }
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

} // namespace zt
