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

void StrokePicture::paint(QGraphicsPathItem *item, QPainter *painter, const QRectF &bounds, QStyle::State state,
                          const std::function<void(QPainter *)> &paintShape)
{
    m_lastFromPicture = false;
    // Whole-pixel offsets of the painter's device (a widget inside its window)
    // come on top of the world transform and keep the picture's pixels aligned.
    const QTransform world = painter->worldTransform();
    const bool plain = world.type() <= QTransform::TxScale && painter->device()
                       && qFuzzyCompare(painter->device()->devicePixelRatioF(), 1.0);
    const QRect area = world.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!plain || item->path().elementCount() < minElements || area.isEmpty()
        || qint64(area.width()) * area.height() > strokepictureMaxPixels) {
        m_picture = QImage();
        paintShape(painter);
        return;
    }
    if (fits(item, world, state)) {
        m_lastFromPicture = true;
    } else {
        m_picture = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        {
            QPainter p(&m_picture);
            p.setRenderHints(painter->renderHints());
            p.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
            paintShape(&p);
        }
        m_path = item->path();
        m_pen = item->pen();
        m_brush = item->brush();
        m_state = state;
        m_world = world;
        m_origin = area.topLeft();
        ++m_made;
    }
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
