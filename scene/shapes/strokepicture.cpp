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

bool StrokePicture::fits(const QGraphicsPathItem *item, const QTransform &world, QStyle::State state) const
{
    return !m_picture.isNull() && state == m_state && qFuzzyCompare(world.m11(), m_world.m11())
           && qFuzzyCompare(world.m22(), m_world.m22())
           && qFuzzyCompare(1 + strokepictureFraction(world.dx()), 1 + strokepictureFraction(m_world.dx()))
           && qFuzzyCompare(1 + strokepictureFraction(world.dy()), 1 + strokepictureFraction(m_world.dy()))
           && item->pen() == m_pen && item->brush() == m_brush && item->path() == m_path;
}

bool StrokePicture::isPlain(const QTransform &world, const QGraphicsPathItem *item, const QRect &area)
{
    return world.type() <= QTransform::TxScale && item->path().elementCount() >= minElements && !area.isEmpty()
           && qint64(area.width()) * area.height() <= strokepictureMaxPixels;
}

bool StrokePicture::isStale(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds,
                            QStyle::State state) const
{
    const QRect area = world.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    return isPlain(world, item, area) && !fits(item, world, state);
}

bool StrokePicture::prepare(const QGraphicsPathItem *item, const QTransform &world, const QRectF &bounds,
                            QStyle::State state, const std::function<void(QPainter *)> &paintShape,
                            QPainter::RenderHints hints)
{
    const QRect area = world.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!isPlain(world, item, area)) {
        m_picture = QImage();
        return false;
    }
    if (fits(item, world, state))
        return true;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHints(hints);
        p.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        paintShape(&p);
    }
    m_picture = picture;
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
