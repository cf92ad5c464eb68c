/*
 * Fits a picture into a box and paints it from a cached scaled copy. Setting a box of another size
 * works out the fitted rectangle anew and drops the copy; painting makes a new one when it is
 * missing or the view scale has changed.
 */
#include "scene/items/gameitempixmap.h"

#include <QPainter>

namespace zt {

// A size of 200x100 in bounds of 100x100 gives 100x50; 50x20 without grow comes back unchanged.
QSizeF fitGameSize(const QSizeF &size, const QSizeF &bounds, bool grow)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QSizeF(0, 0);
    if (!grow && size.width() <= bounds.width() && size.height() <= bounds.height())
        return size;
    return size.scaled(bounds, Qt::KeepAspectRatio);
}

GameItemPixmap::~GameItemPixmap() = default;

void GameItemPixmap::setBox(int x1, int y1, int x2, int y2)
{
    setBox(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void GameItemPixmap::setBox(const QRect &newBox)
{
    // A box that only moves keeps the fitted size and the cached copy.
    if (newBox.size() != box.size()) {
        const QSizeF fitted = fitGameSize(QSizeF(size()), QSizeF(newBox.size()), true);
        drawRect.setSize(QSize(int(fitted.width()), int(fitted.height())));
        scaledCache = QPixmap();
    }
    box = newBox;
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
