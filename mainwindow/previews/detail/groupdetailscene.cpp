#include "mainwindow/previews/detail/groupdetailscene.h"

#include "mainwindow/previews/detail/detaildialog.h"
#include "scene/items/graphicsfileitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QScrollBar>

namespace zt {

namespace {

// 3D models and QR codes stay live in a detail window.
bool groupdetailsceneIsLiveItem(QGraphicsItem *item)
{
    auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
    return fileItem && (fileItem->type == QLatin1String("model3d") || fileItem->type == QLatin1String("qr"));
}

} // namespace

ShowGroupDetailScene::ShowGroupDetailScene(DetailDialog *window, QGraphicsView *view)
    : FreeHandScene(view, false), m_window(window), m_view(view)
{
}

ShowGroupDetailScene::~ShowGroupDetailScene() = default;

void ShowGroupDetailScene::startPanning()
{
    m_panning = true;
    if (m_view)
        m_view->setCursor(Qt::OpenHandCursor);
}

void ShowGroupDetailScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *) {}

void ShowGroupDetailScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    m_livePress = false;
    const int current = DetailDialog::hostTool();
    if (m_panning) {
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    } else if (current == 0) {
        if (groupdetailsceneIsLiveItem(topItemAt(event->scenePos(), true))) {
            m_livePress = true;
            QGraphicsScene::mousePressEvent(event);
            return;
        }
        if (m_view->horizontalScrollBar()->isVisible() || m_view->verticalScrollBar()->isVisible()) {
            m_panning = true;
            m_view->setDragMode(QGraphicsView::ScrollHandDrag);
        }
    } else if (current == 3 || current == 10) {
        const double detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(m_view->transform());
        QColor colour;
        int width = 8;
        DetailDialog::hostPen(colour, width);
        setToolPen(colour, width / (detail == 0 ? 1.0 : detail));
        penPress(DetailDialog::hostUserLogin(), drawingLayer, event);
    } else if (current == 6) {
        m_panning = true;
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    } else if (current == 9) {
        eraserPress(DetailDialog::hostUserLogin(), drawingLayer, event);
    }
    if (!m_panning) {
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            event->accept();
            return;
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void ShowGroupDetailScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    QGraphicsScene::mouseMoveEvent(event);
    if (m_panning)
        return;
    DetailDialog::moveDrawingTool(this, drawingLayer, event);
}

void ShowGroupDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    if (m_panning) {
        QGraphicsScene::mouseReleaseEvent(event);
        m_panning = false;
        m_view->setDragMode(QGraphicsView::NoDrag);
        m_view->setCursor(QCursor());
        return;
    }
    if (m_livePress || (event->modifiers() & Qt::ShiftModifier))
        QGraphicsScene::mouseReleaseEvent(event);
    else
        event->accept();
    const int current = DetailDialog::hostTool();
    if (current == 3 || current == 9 || current == 10)
        finishStroke(drawingLayer);
}

void ShowGroupDetailScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        QGraphicsScene::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void ShowGroupDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (DetailDialog::wheelZooms(m_window, event))
        return;
    QGraphicsScene::wheelEvent(event);
}

} // namespace zt
