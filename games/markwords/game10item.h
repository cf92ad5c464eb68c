#pragma once
// The mark-the-words game on a page or in a game window: the game item that
// hosts the playing widget, passes the pupil's presses, drags and releases on
// to it while its row is locked (unlocked, a drag moves the item), draws the
// letters, the marking and the pictures, and offers the configurator.

#include "games/items/gameitem.h"

#include <QDir>
#include <QPoint>
#include <QPointF>

namespace zt {

class Game10ItemW;

class Game10Item : public GameItem {
    Q_OBJECT
public:
    Game10Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game10Item() override;

    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    Game10ItemW *gameWidget() const { return m_widget; }
    // A point of the item as a point of the game widget (rounded), and a
    // point of the widget on the scene.
    QPoint toGamePoint(const QPointF &itemPoint) const;
    QPointF gameToScene(const QPointF &gamePoint) const;

    // The configurator on the folder, its file read first; its result.
    static int runConfigurator(const QDir &folder);

public slots:
    void slot_configurator();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPoint gameOffset() const;

    Game10ItemW *m_widget = nullptr;
};

} // namespace zt
