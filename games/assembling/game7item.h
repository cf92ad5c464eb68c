#pragma once
// The word-assembling game on a page or in a game window: the item hosts the
// playing widget, draws the level picture, the answer row, the tiles, the
// overlay picture and the continue button onto it, and offers "Upravit
// hru...".

#include "games/items/gameitem.h"

namespace zt {

class Game7ItemW;

class Game7Item : public GameItem {
    Q_OBJECT
public:
    Game7Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game7Item() override;

    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    Game7ItemW *gameWidget() const { return m_widget; }

public slots:
    void slot_configurator();

private:
    Game7ItemW *m_widget = nullptr;
};

} // namespace zt
