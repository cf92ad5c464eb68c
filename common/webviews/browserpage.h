#pragma once
// The web page of one tab of the program's browser window. Pages shown from local
// files may reach remote addresses only where the user goes (a real link clicked
// with the mouse or the keyboard, an address typed, back, forward and reload of
// the window); a script's clicks, form submissions and location changes get no
// leave and are ignored. A link counts only when its target is one the page's
// stored markup holds (the file as it lies on disk, or the text the program
// gave the frame): a target a script wrote or changed is refused, so an
// earlier press that let a script run never adds up to a send with this click. The page remembers, per frame, the address the user is going to until
// that frame has arrived somewhere.
//
// No frame goes to a server of this machine (isClosedLocalAddress) but on the
// user's own step: a page's script (also to an address its markup holds) and
// a server's redirection are kept from them.

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QWebPage>

class QWebFrame;

namespace zt {

class BrowserPage : public QWebPage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);
    // The frames still report while the page goes; they no longer reach it.
    ~BrowserPage() override;

    // The user asked the frame to go to the address (typed, back, forward,
    // reload, a link clicked), or the program itself shows it there.
    void grantNavigation(const QWebFrame *frame, const QUrl &url);
    // The frame goes on to the address on its own (an address its stored
    // markup holds, a redirection of a granted navigation): it may leave the
    // machine, but reaches no server of it.
    void grantPageNavigation(const QWebFrame *frame, const QUrl &url);
    // The frame is on its way to this address at the user's request (or the
    // page's own, granted as above).
    bool isNavigationGranted(const QWebFrame *frame, const QUrl &url) const;
    // The frame is on its way there by the user's own step.
    bool isUsersNavigation(const QWebFrame *frame, const QUrl &url) const;

    bool event(QEvent *event) override;

    // Whether the frame shows a local page (a file, a resource, inline data or
    // text given directly, or a page of the document that the program's local
    // server sends, such as an exercise player); a frame not yet anywhere
    // counts as the one around it.
    static bool showsLocalContent(const QWebFrame *frame);

    // The markup the program shows in the main frame at the address (setHtml
    // with that base, which this lets the frame go to): what its links are
    // checked against while the frame is there, in place of the file.
    void setGivenMarkup(const QUrl &url, const QString &markup);
    // Whether the target is held by the stored markup of the frame's document:
    // the address of one of its links (a and area elements) when link is
    // true, else one of its quoted texts (a fixed address a script of the
    // page goes to).
    bool isHeldByStoredMarkup(const QWebFrame *frame, const QUrl &target, bool link) const;

signals:
    // A navigation of a local page that was not let leave the machine.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                 NavigationType type) override;

private:
    void watchFrame(QWebFrame *frame);
    void endNavigation(QWebFrame *frame);
    void unwatchFrames(QWebFrame *frame);
    // Whether the link the user is acting on right now leads to the address.
    bool isUsersLink(const QUrl &url) const;

    // The stored markup of the frame's document; null when there is none (a
    // page a script wrote, a remote or served page).
    QString storedMarkup(const QWebFrame *frame) const;

    QHash<const QWebFrame *, QStringList> m_granted;
    // The part of m_granted that the user's own steps asked for.
    QHash<const QWebFrame *, QStringList> m_usersGranted;
    QUrl m_givenUrl;
    QString m_givenMarkup;
    // Set while the page handles a mouse release or a key press of the user.
    enum class UserInput { None, Mouse, Key };
    UserInput m_input = UserInput::None;
    QPoint m_inputPos;
};

} // namespace zt
