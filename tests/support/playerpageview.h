#pragma once
// A page of the program's own players (an exercise player, the game page) in a
// web view of the program's kind: its own network access (the run's secret for
// the local server) and the page's sockets closed, with the look-ups the
// player tests ask of the page.

#include <QString>
#include <QVariant>
#include <QWebView>

class QWebFrame;

namespace zt {
class BrowserPage;
}

namespace zt::test {

struct PlayerPageView {
    QWebView view;
    BrowserPage *page = nullptr;

    PlayerPageView(int width = 1024, int height = 768);
    QWebFrame *frame() const;
    QVariant js(const QString &script) const;
    // The first element of the selector is shown (laid out and not hidden).
    bool shown(const QString &selector) const;
    int count(const QString &selector) const;
    // The text of the first element of the selector; null when there is none.
    QString text(const QString &selector) const;
    // A click of the mouse at the middle of the element, as the pupil clicks.
    bool click(const QString &selector);
};

// The text as a script's string literal.
QString scriptLiteral(const QString &text);

} // namespace zt::test
