#pragma once
// The recognition-cards game on a page or in a game window: the game item
// that hosts the playing widget, draws the cards, the deck, the captions and
// the closing picture onto it, and offers "Upravit hru...".

#include "games/items/gameitem.h"

namespace zt {

class Game11ItemW;

class Game11Item : public GameItem {
    Q_OBJECT
public:
    Game11Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game11Item() override;

    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    Game11ItemW *gameWidget() const { return m_widget; }

public slots:
    void slot_configurator();

private:
    Game11ItemW *m_widget = nullptr;
};

} // namespace zt
