#pragma once
// The web page of one tab of the program's browser window. Pages shown from local
// files may reach remote addresses only when the user goes there (a link clicked,
// back, forward, reload, an address typed); the page remembers, per frame, the
// navigation the user started until that frame has arrived somewhere.

#include <QSet>
#include <QWebPage>

class QWebFrame;

namespace zt {

class BrowserPage : public QWebPage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);
    // The frames still report while the page goes; they no longer reach it.
    ~BrowserPage() override;

    // The user asked for the next navigation of the frame (an address typed).
    void grantNavigation(QWebFrame *frame);
    // The frame is on its way to a page the user asked for.
    bool isNavigationGranted(const QWebFrame *frame) const;

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                 NavigationType type) override;

private:
    void watchFrame(QWebFrame *frame);
    void endNavigation(QWebFrame *frame);
    void unwatchFrames(QWebFrame *frame);

    QSet<const QWebFrame *> m_granted;
};

} // namespace zt
