#include "mainwindow/previews/detail/groupdetail.h"

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "scene/freehand/freehandview.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/loading/previewitemfactory.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <cmath>

namespace zt {

namespace {

// x to the nearest integer, halves away from zero.
int groupdetailRound(double x)
{
    return int(std::lround(x));
}

// The free area beside the panels; the whole screen when none is free.
QRect groupdetailPlacement(const QRect &source, double aspect, int wantedWidth, int wantedHeight,
                           const QRect &screen)
{
    const QRect free = DetailDialog::hostFreeRect(source, aspect, wantedWidth, wantedHeight);
    return free.isNull() ? screen : free;
}

} // namespace

ShowGroupDetail::ShowGroupDetail(ItemGroup *group) : m_groupId(group ? group->id : 0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (prefs().flag(PrefTabletOpt)) {
        enlargeToolButton(m_form->butZoomOut);
        enlargeToolButton(m_form->butZoomIn);
        enlargeToolButton(m_form->butHand);
    }
    registerPinchArea(m_view);

    QList<int> ids;
    QList<QPair<QImage, bool>> pictures;
    if (group) {
        // The group's place on the screen, which the placement moves onto.
        const QRectF box = group->sceneBoundingRect();
        QGraphicsView *pageView = group->scene() && !group->scene()->views().isEmpty()
                                      ? group->scene()->views().first()
                                      : nullptr;
        if (pageView) {
            const QPoint topLeft = pageView->viewport()->mapToGlobal(pageView->mapFromScene(box.topLeft()));
            const QPoint bottomRight = pageView->viewport()->mapToGlobal(
                pageView->mapFromScene(QPointF(box.left() + box.width(), box.top() + box.height())));
            setSourceRect(QRect(topLeft, bottomRight));
        }
        for (QGraphicsItem *child : group->childItems()) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(child);
            if (!fileItem)
                continue;
            ids << fileItem->id;
            // Pictures already in memory (a picture's, a timeline's strip) are
            // not loaded again.
            auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(child);
            auto *timeline = dynamic_cast<TimeLineItem *>(child);
            if (image && fileItem->type == QLatin1String("image"))
                pictures << qMakePair(image->picture(), image->pictureLevel() == 1);
            else if (timeline && fileItem->type == QLatin1String("timeline"))
                pictures << qMakePair(timeline->picture(), false);
            else
                pictures << qMakePair(QImage(), false);
        }
    }

    ScrivoFile *document = currentDocument();
    buildPreviewItems(ids, document && document->isTxt2Img(), m_view, m_scene, &pictures, false);
    const QRectF content = m_scene->itemsBoundingRect();
    setNaturalSize(QSize(groupdetailRound(content.width()), groupdetailRound(content.height())));
}

ShowGroupDetail::~ShowGroupDetail()
{
    leaveMainWindow();
}

void ShowGroupDetail::leftMainWindow()
{
    DetailHost *host = existingDetailHost();
    if (!host)
        return;
    clearLastActive();
    if (ScrivoFile *document = currentDocument())
        document->groupDetailGeometries.insert(m_groupId, saveGeometry());
    unregisterFromTools();
    host->groupDetailClosed(m_groupId);
    giveBackTabletTool();
}

void ShowGroupDetail::refreshItem(int itemId)
{
    for (QGraphicsItem *item : m_scene->items()) {
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item); fileItem && fileItem->id == itemId)
            fileItem->refresh();
    }
}

void ShowGroupDetail::collectShownItemIds(QSet<int> &ids) const
{
    for (QGraphicsItem *item : m_scene->items()) {
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            ids.insert(fileItem->id);
    }
}

ShowGroupDetail::InitialSize ShowGroupDetail::initialSize(double contentWidth, double contentHeight,
                                                          int placementWidth, int placementHeight, int heightCap,
                                                          int frameExtraWidth, int frameExtraHeight,
                                                          int buttonRowHeight, int fallbackWidth)
{
    InitialSize size;
    size.viewHeight = std::max(1, std::min(placementHeight, heightCap) - frameExtraHeight - buttonRowHeight);
    const double w = contentWidth;
    const double h = contentHeight;
    if (w >= 1 && h >= 1) {
        const int hc = size.viewHeight;
        const int q = w >= h ? hc : groupdetailRound(hc * w / h);
        const int m = std::min(10, q >> 4);
        size.width = groupdetailRound((hc - 2 * m) * w / h) + 2 * m;
        narrowToRoom(size, placementWidth - frameExtraWidth, w, h, m);
    } else {
        size.width = std::max(1, std::min(placementWidth, fallbackWidth) - frameExtraWidth);
    }
    return size;
}

void ShowGroupDetail::takeInitialSize()
{
    const QRectF content = m_scene->itemsBoundingRect();
    const double w = content.width();
    const double h = content.height();
    const double aspect = h >= 1 ? w / h : 1.0;
    ScrivoFile *document = currentDocument();
    bool restored = false;
    if (document && document->groupDetailGeometries.contains(m_groupId))
        restored = restoreGeometry(document->groupDetailGeometries.value(m_groupId));
    const QRect frame = frameGeometry();
    const int fw = frame.width();
    const int fh = frame.height();
    const int extraWidth = fw - width();
    const int extraHeight = fh - height();
    const int buttonRow = m_form->horizontalLayout->sizeHint().height();
    const QRect host = hostScreenRect();
    const QRect screen = host.isNull() ? QRect(0, 0, 1024, 768) : host;
    int heightCap;
    if (restored) {
        setSourceRect(frame);
        setPlacementRect(groupdetailPlacement(frame, aspect, fw, fh, screen));
        if (placementRect().width() >= fw && placementRect().height() >= fh)
            return;
        heightCap = fh;
    } else {
        setPlacementRect(groupdetailPlacement(sourceRect(), aspect, 2000000000, 2000000000, screen));
        heightCap = 2 * screen.height() / 3;
    }
    const InitialSize size = initialSize(w, h, placementRect().width(), placementRect().height(), heightCap,
                                         extraWidth, extraHeight, buttonRow,
                                         restored ? fw : 2 * screen.width() / 3);
    resize(size.width, size.viewHeight + buttonRow);
}

void ShowGroupDetail::fitContent(const QRectF &r, const QRect &c)
{
    const int e = std::min(10, std::min(c.width(), c.height()) >> 4);
    double s = std::min((c.width() - 2 * e) / r.width(), (c.height() - 2 * e) / r.height());
    if (c.width() - 2 * e < 1 || c.height() - 2 * e < 1 || r.width() < 1 || r.height() < 1)
        s = 1;
    const double grow = e / s;
    m_view->fitInView(r.adjusted(-grow, -grow, grow, grow), Qt::KeepAspectRatio);
}

void ShowGroupDetail::showEvent(QShowEvent *event)
{
    ViewDetailDialog::showEvent(event);
    takeTabletTool();
}

void ShowGroupDetail::prepareZoom()
{
    m_scene->suspendWebViewRenderHints();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setTransform(QTransform::fromScale(m_baseScale * zoom(), m_baseScale * zoom()));
    m_scene->refreshItemFrames();
}

bool ShowGroupDetail::finishZoom()
{
    return m_scene->restoreWebViewRenderHints();
}

} // namespace zt
