/*
 * Fits the picture into its box and keeps a scaled copy for drawing. setBox computes drawRect,
 * which drawScaled needs for the size of the copy and for its place.
 */
#include "games/widgets/gameitempixmap.h"

#include "games/items/gameitem.h"

#include <QPainter>

namespace zt {

GameItemPixmap::~GameItemPixmap() = default;

void GameItemPixmap::setBox(int x1, int y1, int x2, int y2)
{
    setBox(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void GameItemPixmap::setBox(const QRect &newBox)
{
    // A mere move keeps the fitted size and the scaled copy; only a new size drops them.
    if (newBox.size() != box.size()) {
        drawRect.setSize(GameItem::fitSize(width(), height(), newBox.width(), newBox.height(), true));
        scaledCache = QPixmap();
    }
    box = newBox;
    // A picture 60 wide in a box 100 wide at x = 10 starts at 30.
    drawRect.moveTo(int(box.left() + (box.width() - drawRect.width()) * 0.5),
                    int(box.top() + (box.height() - drawRect.height()) * 0.5));
}

void GameItemPixmap::drawScaled(QPainter *painter, double viewScale)
{
    if (cachedScale != viewScale || scaledCache.isNull()) {
        cachedScale = viewScale;
        scaledCache = scaled(int(viewScale * drawRect.width()), int(viewScale * drawRect.height()),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    painter->drawPixmap(drawRect, scaledCache);
}

} // namespace zt
