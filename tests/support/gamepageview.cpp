/*
 * Wires a bridge object into a web view and reads the page's state back through scripts. The
 * constructor fills the bridge and hooks it to the frame; loadFrom then loads the page and waits
 * on pageState.
 */
#include "support/gamepageview.h"

#include "support/localserverfixture.h"

#include "common/webviews/loopbackserver.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QWebFrame>

namespace zt::test {

GamePageView::GamePageView(const QString &number, int width, int height, bool withBridge)
    : PlayerView(width, height)
{
    bridge.stringVariable = number;
    bridge.width = width;
    bridge.height = height;
    // The frame loses its script objects whenever the window object is cleared, so the bridge is
    // added again each time, before the new page's scripts run.
    if (withBridge)
        QObject::connect(frame(), &QWebFrame::javaScriptWindowObjectCleared, &view, [this] {
            frame()->addToJavaScriptWindowObject(QStringLiteral("objectZT"), &bridge);
        });
}

QString GamePageView::pageState() const
{
    return js(QStringLiteral("window.ZtGame ? ZtGame.state : 'none'")).toString();
}

QJsonObject GamePageView::described(const QString &object) const
{
    // The script returns JSON as text; anything that does not parse to an object gives an empty
    // one.
    return QJsonDocument::fromJson(js(object + QStringLiteral(".describe()")).toString().toUtf8()).object();
}

void GamePageView::loadFrom(const QString &exercise)
{
    view.load(QUrl(localServerUrl(0, QStringLiteral("r"),
                                  QStringLiteral("swf/user_swf/") + exercise
                                      + QStringLiteral("/resources.cgi?file=web/html5/exc/game.html"))));
    QTRY_VERIFY_WITH_TIMEOUT(pageState() != QLatin1String("loading") && pageState() != QLatin1String("none"), 15000);
}

} // namespace zt::test
