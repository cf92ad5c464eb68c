#include "mainwindow/previews/detail/pixmapdetail.h"

#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "scene/freehand/freehandview.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <cmath>

namespace zt {

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &pixmap, const QList<PixmapDetailTextRegion> &texts,
                                   const QTransform &textTransform)
{
    setObjectName(QStringLiteral("ShowPixmapDetail"));
    setWindowTitle(QCoreApplication::translate("ShowPixmapDetail", "Detail oblasti"));
    setSourceRect(farAwayRect());
    setNaturalSize(pixmap.size());
    m_view->setRenderHints(QPainter::SmoothPixmapTransform);

    m_pixmapItem = m_scene->addPixmap(pixmap);
    // No caller has glyph texts to lay over the picture: the glyph conversion
    // cannot yet take only the glyphs inside a cut-out, so the image map editor
    // shows a region's picture alone.
    Q_UNUSED(texts);
    Q_UNUSED(textTransform);
}

ShowPixmapDetail::~ShowPixmapDetail()
{
    leaveMainWindow();
}

void ShowPixmapDetail::leftMainWindow()
{
    clearLastActive();
    unregisterFromTools();
}

ShowPixmapDetail::InitialSize ShowPixmapDetail::initialSize(double contentWidth, double contentHeight,
                                                            int placementWidth, int placementHeight, int screenWidth,
                                                            int screenHeight, int frameExtraWidth,
                                                            int frameExtraHeight, int buttonRowHeight)
{
    InitialSize size;
    const int cap = std::min(placementHeight, 2 * screenHeight / 3);
    size.viewHeight = std::max(1, cap - frameExtraHeight - buttonRowHeight);
    const double w = contentWidth;
    const double h = contentHeight;
    if (w >= 1 && h >= 1) {
        size.width = int(std::lround(size.viewHeight * w / h));
        narrowToRoom(size, placementWidth - frameExtraWidth, w, h, 0);
    } else {
        size.width = std::max(1, std::min(placementWidth, 2 * screenWidth / 3) - frameExtraWidth);
    }
    return size;
}

void ShowPixmapDetail::takeInitialSize()
{
    const QRectF content = m_scene->itemsBoundingRect();
    const double aspect = content.height() >= 1 ? content.width() / content.height() : 1.0;
    const QRect host = hostScreenRect();
    const QRect screen = host.isNull() ? QRect(0, 0, 1024, 768) : host;
    const QRect free = hostFreeRect(sourceRect(), aspect, 2000000000, 2000000000);
    setPlacementRect(free.isNull() ? screen : free);
    const QRect frame = frameGeometry();
    const int buttonRow = m_form->horizontalLayout->sizeHint().height();
    const InitialSize size =
        initialSize(content.width(), content.height(), placementRect().width(), placementRect().height(),
                    screen.width(), screen.height(), frame.width() - width(), frame.height() - height(), buttonRow);
    resize(size.width, size.viewHeight + buttonRow);
}

void ShowPixmapDetail::fitContent(const QRectF &r, const QRect &c)
{
    m_view->resetTransform();
    if (c.width() < 1 || c.height() < 1 || r.width() < 1 || r.height() < 1) {
        m_view->fitInView(r, Qt::KeepAspectRatio);
    } else {
        const double s = std::min(c.width() / r.width(), c.height() / r.height());
        m_view->scale(s, s);
    }
}

void ShowPixmapDetail::prepareZoom()
{
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->resetTransform();
    m_view->scale(m_baseScale * zoom(), m_baseScale * zoom());
    m_scene->refreshItemFrames();
}

} // namespace zt
