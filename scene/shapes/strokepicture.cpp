#include "scene/shapes/strokepicture.h"

#include <QGraphicsPathItem>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace zt {

namespace {

// A picture of more pixels than this (a stroke seen closely) is not kept.
constexpr qint64 strokepictureMaxPixels = 4 * 1024 * 1024;

double strokepictureFraction(double v)
{
    return v - std::floor(v);
}

} // namespace

bool StrokePicture::sameRaster(const QTransform &a, const QTransform &b)
{
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m22(), b.m22())
           && qFuzzyCompare(1 + strokepictureFraction(a.dx()), 1 + strokepictureFraction(b.dx()))
           && qFuzzyCompare(1 + strokepictureFraction(a.dy()), 1 + strokepictureFraction(b.dy()));
}

bool StrokePicture::fits(const QGraphicsPathItem *item, const QTransform &world, QStyle::State state) const
{
    return !m_picture.isNull() && state == m_state && sameRaster(world, m_world) && item->pen() == m_pen
           && item->brush() == m_brush && item->path() == m_path;
}

QRect StrokePicture::pictureArea(const QTransform &world, const QRectF &bounds)
{
    return world.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool StrokePicture::isPlain(const QTransform &world, int elementCount, const QRect &area)
{
    return world.type() <= QTransform::TxScale && elementCount >= minElements && !area.isEmpty()
           && qint64(area.width()) * area.height() <= strokepictureMaxPixels;
}

bool StrokePicture::isStale(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds,
                            QStyle::State state) const
{
    return isPlain(world, item->path().elementCount(), pictureArea(world, bounds)) && !fits(item, world, state);
}

QImage StrokePicture::render(const QRect &area, const QTransform &world,
                             const std::function<void(QPainter *)> &paintShape, QPainter::RenderHints hints)
{
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHints(hints);
        p.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        paintShape(&p);
    }
    // An image that was painted on keeps the raster engine it was painted
    // with, and the engine's buffers (some 200 KB), for as long as it lives:
    // a page of 90 strokes held some 18 MB that way. What is kept is a plain
    // copy of the pixels.
    return picture.copy();
}

bool StrokePicture::prepare(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds,
                            QStyle::State state, const std::function<void(QPainter *)> &paintShape,
                            QPainter::RenderHints hints)
{
    const QRect area = pictureArea(world, bounds);
    if (!isPlain(world, item->path().elementCount(), area)) {
        m_picture = QImage();
        return false;
    }
    if (fits(item, world, state))
        return true;
    m_picture = render(area, world, paintShape, hints);
    m_path = item->path();
    m_pen = item->pen();
    m_brush = item->brush();
    m_state = state;
    m_world = world;
    m_origin = area.topLeft();
    ++m_made;
    return true;
}

void StrokePicture::paint(QGraphicsPathItem *item, QPainter *painter, const QRectF &bounds, QStyle::State state,
                          const std::function<void(QPainter *)> &paintShape)
{
    // Whole-pixel offsets of the painter's device (a widget inside its window)
    // come on top of the world transform and keep the picture's pixels aligned.
    const QTransform world = painter->worldTransform();
    const int made = m_made;
    m_lastFromPicture = false;
    if (!painter->device() || !qFuzzyCompare(painter->device()->devicePixelRatioF(), 1.0)
        || !prepare(item, world, bounds, state, paintShape, painter->renderHints())) {
        m_picture = QImage();
        paintShape(painter);
        return;
    }
    m_lastFromPicture = m_made == made;
    // The item moved by whole pixels since (the view scrolled) shows the same
    // picture moved by them.
    const QPoint shift(int(std::floor(world.dx())) - int(std::floor(m_world.dx())),
                       int(std::floor(world.dy())) - int(std::floor(m_world.dy())));
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(m_origin + shift, m_picture);
    painter->restore();
}

} // namespace zt
