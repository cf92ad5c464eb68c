#pragma once
// An exercise player page in a web view of the program's kind, for tests of
// the players in the real engine: the view's own network access (the run's
// secret for the local server), the page's sockets closed, 1024 x 768; its
// script state, selectors and the pupil's clicks and keys.

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWebView>
#include <memory>

class QWebFrame;

namespace zt {
class BrowserPage;
}

namespace zt::test {

struct PlayerView {
    QWebView view;
    BrowserPage *page = nullptr;
    PlayerView(int width = 1024, int height = 768);
    QWebFrame *frame() const;
    QVariant js(const QString &script) const;
    // The runtime's state: "loading", "ready", "failed" or "none".
    QString state() const;
    // Whether the first element of the selector takes room and is visible.
    bool shown(const QString &selector) const;
    int count(const QString &selector) const;
    // The middle of the element in the view's pixels; null when there is none.
    QPoint centre(const QString &selector) const;
    // A click of the mouse at the middle of the element, as the pupil clicks.
    bool click(const QString &selector);
    void key(Qt::Key key);
    // The focused element's aria-label, or its class without one.
    QString focused() const;
};

// Tabs on until the control with the label (or class) has the focus; false
// when a round of the page's controls does not reach it.
bool tabTo(PlayerView &v, const QString &name);

// The text as a script's string literal.
QString scriptLiteral(const QString &text);

// Writes the bytes to path, making its folder; whether all were written.
bool writeFixtureFile(const QString &path, const QByteArray &bytes);

// A 400 x 300 picture of one colour at path, its folder made.
bool writeFixturePicture(const QString &path, const QColor &colour);

} // namespace zt::test

// ---- playing an exercise folder through the local server ----------------
namespace zt::test {

// A document folder of that name (with its title file) in a fresh test
// folder, made the current document; empty when it could not be made.
QString currentPlayerDocument(const QString &name);
// Writes the configuration as file into <documentFolder>/swf/user_swf/<exercise>
// (named configName, by default the template's "_sample.xml") and loads the
// template's page there from the local server; null when the file could not
// be written. The runtime has left "loading" when it returns (the caller's
// QTRY fails otherwise).
std::unique_ptr<PlayerView> playExerciseFolder(const QString &documentFolder, const QString &exercise,
                                               const QString &templateName, const QByteArray &config,
                                               const QString &configName = QString());
// The text of the first element of the selector (a null string without one).
QString elementText(const PlayerView &v, const QString &selector);
// How often the page started the sound whose address ends in the file name.
int soundPlays(const PlayerView &v, const QString &file);

} // namespace zt::test
