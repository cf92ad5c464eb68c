#pragma once
// The painted picture of a long stroke, kept in device pixels: a shape of many
// points is stroked once and then drawn from its picture on every repaint of
// what lies around or above it. The picture is made anew when the path, the
// pen, the brush, the painted state or the view's scale changes (or the item
// lands on another sub-pixel offset); it is compared with what it was made from
// at every paint, so no change can leave a stale picture behind. Rotated or
// sheared views, high-density screens and pictures larger than a screen are
// painted directly.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QBrush>
#include <QStyle>
#include <QTransform>
#include <functional>

class QAbstractGraphicsShapeItem;
class QGraphicsPathItem;

namespace zt {

class StrokePicture {
public:
    // Shapes of this many path elements or more are painted from their picture.
    static constexpr int minElements = 32;

    // Paints the path item's shape through paintShape (which paints on the
    // given painter with the item's own coordinates), from the kept picture
    // when it still fits. state is the painted state of the item's option.
    void paint(QGraphicsPathItem *item, QPainter *painter, const QRectF &bounds, QStyle::State state,
               const std::function<void(QPainter *)> &paintShape);

    // Makes the picture for the world transform and state unless the kept one
    // fits them; false when the shape is painted directly at that transform.
    // Touches only this picture and reads the item: the pictures of several
    // items can be made on worker threads while the GUI thread waits.
    bool prepare(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds, QStyle::State state,
                 const std::function<void(QPainter *)> &paintShape, QPainter::RenderHints hints);
    // Whether prepare would make a picture (it is missing or does not fit).
    bool isStale(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds,
                 QStyle::State state) const;

    // The device pixels a picture for the world transform covers, and
    // whether a shape of that many path elements is painted from a picture
    // there at all (not rotated, not too large).
    static QRect pictureArea(const QTransform &world, const QRectF &bounds);
    static bool isPlain(const QTransform &world, int elementCount, const QRect &area);
    // Whether a picture made for one world transform lies on the same pixels
    // for the other (same scale, same sub-pixel offset).
    static bool sameRaster(const QTransform &a, const QTransform &b);
    // Paints paintShape into a new transparent picture of the area.
    static QImage render(const QRect &area, const QTransform &world, const std::function<void(QPainter *)> &paintShape,
                         QPainter::RenderHints hints);

    // Whether a picture is kept (made by the last paint or prepare).
    bool hasPicture() const { return !m_picture.isNull(); }
    // Whether the last paint drew from a kept picture (for tests).
    bool lastPaintFromPicture() const { return m_lastFromPicture; }
    // How often the picture was made (for tests).
    int pictureCount() const { return m_made; }

private:
    bool fits(const QGraphicsPathItem *item, const QTransform &world, QStyle::State state) const;

    QImage m_picture;
    QPoint m_origin;
    QPainterPath m_path;
    QPen m_pen;
    QBrush m_brush;
    QStyle::State m_state;
    QTransform m_world;
    bool m_lastFromPicture = false;
    int m_made = 0;
};

} // namespace zt
