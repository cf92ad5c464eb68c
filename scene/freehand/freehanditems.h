#pragma once
// The graphics items that put free-hand content on the screen. FreeHandItem (a
// proxy item sized as the page's tiles) and its lighter fallback FreeHandItem2 paint the tiles
// of every user layer of their scene for the page shown, the eraser outline and
// the scene's answer overlay. FreeHandPassiveItem shows the stored drawing of
// another user as an image item that takes no input. None of them opens a
// context menu or a tool tip of its own: those reach what lies below.

#include "scene/items/graphicsfileproxyimageitem.h"

#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QWidget>

class QPainter;

namespace zt {

class FreeHandItem;
class FreeHandScene;

// The largest automatic font size of answer texts: the document preference
// "ImageMapFontPixelSize", 30 when missing, not a number or below 1.
int imageMapFontPixelSize();

// Paints the page's tiles of every layer (the first on top), the eraser
// outline and the answer overlay inside the exposed rectangle (item
// coordinates). fontCache holds the largest automatic answer font size, -1
// until computed.
void paintFreeHand(int &fontCache, QPainter *painter, FreeHandScene *scene, const QRectF &exposed);

class FreeHandItem : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    explicit FreeHandItem(FreeHandScene *scene);
    // False when the memory probe failed; the scene then uses FreeHandItem2.
    bool isUsable() const { return m_usable; }
    FreeHandScene *freeHandScene() const { return m_scene; }
    int fontCache = -1;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    // Without a hosted widget the proxy's own handling would keep the wheel
    // the scene hands it accepted, and no item below would see it.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    FreeHandScene *m_scene;
    bool m_usable = false;
};

class FreeHandItem2 : public QGraphicsItem {
public:
    explicit FreeHandItem2(FreeHandScene *scene);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int fontCache = -1;

protected:
    bool sceneEvent(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    FreeHandScene *m_scene;
    double m_width = 0;
    double m_height = 0;
};

class FreeHandPassiveItem : public GraphicsFileProxyImageItem {
    Q_OBJECT
public:
    FreeHandPassiveItem(QGraphicsView *view, const FileItem &row);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
};

} // namespace zt
