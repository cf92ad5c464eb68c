#pragma once
// The program's game page in a web view as the web game item shows it: the
// bridge object "objectZT" with the game number and the item's size, loaded
// from an exercise folder of the current document through the local server.

#include "support/playerview.h"

#include "scene/items/media/webitemjavascriptobject.h"

#include <QJsonObject>
#include <QString>

namespace zt::test {

struct GamePageView : PlayerView {
    WebItemJavaScriptObject bridge;
    // Without the bridge the page gets no object at all.
    GamePageView(const QString &number, int width, int height, bool withBridge = true);
    // The page's state: "loading", "playing", "failed", "unavailable"; "none"
    // before its script runs.
    QString pageState() const;
    // What the game's script object (window.<object>) describes of itself.
    QJsonObject described(const QString &object) const;
    // Loads game.html from swf/user_swf/<exercise> of the current document;
    // the page has left "loading" when it returns (the caller's QTRY fails
    // otherwise).
    void loadFrom(const QString &exercise);
};

} // namespace zt::test
