#pragma once
// The picture of one game piece with its place: the box reserved for it on the
// game widget, the rectangle inside the box where the picture is drawn with its
// aspect ratio kept, and a copy scaled for the view's zoom, made once per zoom
// and size.

#include <QPixmap>
#include <QRect>

class QPainter;

namespace zt {

class GameItemPixmap : public QPixmap {
public:
    GameItemPixmap() = default;
    explicit GameItemPixmap(const QPixmap &picture) : QPixmap(picture) {}
    ~GameItemPixmap() override;

    // The box from (x1, y1) to (x2, y2), both included.
    void setBox(int x1, int y1, int x2, int y2);
    void setBox(const QRect &box);

    // Draws the scaled copy into drawRect for the view scale.
    void drawScaled(QPainter *painter, double viewScale);

    QRect box;
    QRect drawRect;
    double cachedScale = 0;
    QPixmap scaledCache;
};

} // namespace zt
