#pragma once
// The page engine started while the teacher looks at the page just opened,
// and the local server started ahead next to an exercise or a game.

class QObject;

namespace zt {

// When a page next to the current one shows texts, web content or a game, the
// page engine starts and makes the pages for its texts.
void warmUpEngineForNearPages();
// A moment later (while context lives): when a page next to the current one
// plays an exercise or a game and no local server runs, one is started
// without waiting for it, so that the turn to that page does not wait for it.
void startServerForNearPlayers(QObject *context);

} // namespace zt
