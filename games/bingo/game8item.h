#pragma once
// The calendar game on a page or in a game window: the game item that hosts
// the playing widget, keeps the panel colour, draws the whole game (the
// background, the panel, the title and subtitle, the calendars and the
// smiley) and offers "Upravit hru...".

#include "games/items/gameitem.h"

#include <QColor>
#include <QString>

namespace zt {

class Game8ItemW;

class Game8Item : public GameItem {
    Q_OBJECT
public:
    Game8Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game8Item() override;

    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    // Taken only when the name gives a valid colour.
    void setPanelColor(const QString &name);
    QColor panelColor() const { return m_panelColor; }
    Game8ItemW *gameWidget() const { return m_widget; }

public slots:
    void slot_configurator();

private:
    Game8ItemW *m_widget = nullptr;
    QColor m_panelColor = Qt::white;
};

} // namespace zt
