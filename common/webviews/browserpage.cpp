#include "common/webviews/browserpage.h"

#include <QWebFrame>

namespace zt {

BrowserPage::BrowserPage(QObject *parent) : QWebPage(parent)
{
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
    connect(frame, &QObject::destroyed, this, [this, frame] { m_granted.remove(frame); });
}

void BrowserPage::endNavigation(QWebFrame *frame)
{
    m_granted.remove(frame);
}

void BrowserPage::grantNavigation(QWebFrame *frame)
{
    if (frame)
        m_granted.insert(frame);
}

bool BrowserPage::isNavigationGranted(const QWebFrame *frame) const
{
    return m_granted.contains(frame);
}

bool BrowserPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                          NavigationType type)
{
    // Navigations a page script starts on its own (NavigationTypeOther) get no
    // grant: a local page must not carry its content to a remote address.
    switch (type) {
    case NavigationTypeLinkClicked:
    case NavigationTypeFormSubmitted:
    case NavigationTypeBackOrForward:
    case NavigationTypeReload:
    case NavigationTypeFormResubmitted:
        grantNavigation(frame);
        break;
    default:
        break;
    }
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

} // namespace zt
