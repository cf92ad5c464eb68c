#include "mainwindow/previews/pages/bandrender.h"

#include "common/pictures/picturecache.h"

#include "scene/scrivoscene.h"
#include "scene/shapes/polylineitem.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zt {

int PagePreviewBandRender::bandRows = 48;

PagePreviewBandRender::PagePreviewBandRender(QGraphicsScene *scene, const QSize &thumbnail)
    : m_scene(scene), m_thumbnail(thumbnail)
{
    if (!scene)
        return;
    auto *page = qobject_cast<ScrivoScene *>(scene);
    m_page = page ? QSize(page->pageWidth(), page->pageHeight()) : scene->sceneRect().size().toSize();
    if (m_page.width() <= 0 || m_page.height() <= 0 || thumbnail.width() <= 0 || thumbnail.height() <= 0)
        return;
    const int width = std::min(m_page.width(), 2 * thumbnail.width());
    const int height =
        std::max(1, int(std::lround(double(m_page.height()) * width / m_page.width())));
    m_image = QImage(width, height, QImage::Format_RGB32);
    // The scene's background covers the page; white where a scene has none.
    m_image.fill(Qt::white);
}

int PagePreviewBandRender::bandCount() const
{
    return (m_image.height() + bandRows - 1) / bandRows;
}

bool PagePreviewBandRender::renderBand()
{
    if (isWhole())
        return true;
    if (!m_scene) {
        m_failed = true;
        m_nextRow = m_image.height();
        return true;
    }
    const double sx = double(m_image.width()) / m_page.width();
    const double sy = double(m_image.height()) / m_page.height();
    const int top = m_nextRow;
    const int rows = std::min(bandRows, m_image.height() - top);
    const QRectF target(0, top, m_image.width(), rows);
    const QRectF source(0, top / sy, m_page.width(), rows / sy);
    // The strokes of the band get their pictures at the drawn scale first
    // (the first band also outlines the page's new strokes).
    preparePolyLinePictures(m_scene, QTransform::fromScale(sx, sy), source);
    // Pictures an item makes for this drawing are not kept for later.
    const PictureCache::NothingKept drawnOnce;
    QPainter painter(&m_image);
    // Pictures shrink by several times here: sampled smoothly, as the page
    // drawn at full size and scaled down shows them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_scene->render(&painter, target, source, Qt::IgnoreAspectRatio);
    m_nextRow = top + rows;
    return isWhole();
}

void PagePreviewBandRender::renderWhole()
{
    while (!renderBand()) {
    }
}

QImage PagePreviewBandRender::thumbnail() const
{
    if (m_image.isNull() || m_failed || !isWhole())
        return QImage();
    return m_image.scaled(m_thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace zt
