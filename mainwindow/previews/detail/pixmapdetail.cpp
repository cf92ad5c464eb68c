#include "mainwindow/previews/detail/pixmapdetail.h"

#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "document/records/fileitem.h"
#include "scene/freehand/freehandview.h"
#include "scene/items/text/svgtextitem.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <climits>
#include <cmath>

namespace zt {

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &pixmap, const QList<SvgTextFragment> &texts,
                                   const QTransform &textTransform)
{
    setObjectName(QStringLiteral("ShowPixmapDetail"));
    setWindowTitle(QCoreApplication::translate("ShowPixmapDetail", "Detail oblasti"));
    setSourceRect(farAwayRect());
    setNaturalSize(pixmap.size());
    m_view->setRenderHints(QPainter::SmoothPixmapTransform);

    m_pixmapItem = m_scene->addPixmap(pixmap);
    // Each text over the picture is a display-only glyph-text item of a row of
    // its own (not stored), at its rectangle and under the given transform.
    for (const SvgTextFragment &text : texts) {
        FileItem row;
        row.id = -1;
        row.pgId = -1;
        row.type = QStringLiteral("web");
        row.left = text.rect.left();
        row.top = text.rect.top();
        row.width = text.rect.right() - text.rect.left() + 1;
        row.height = text.rect.bottom() - text.rect.top() + 1;
        row.layer = 1;
        row.penWidth = 1;
        row.home = false;
        row.visible = true;
        row.snapAccept = QStringLiteral("2");
        row.snapRevoke = QStringLiteral("1");
        row.leftLimit = INT_MIN;
        row.topLimit = INT_MIN;
        row.rightLimit = INT_MAX;
        row.bottomLimit = INT_MAX;
        auto *item = new SvgTextItem(m_view, row, text.glyphs, 1);
        item->setTransform(textTransform);
        m_scene->addItem(item);
    }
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
