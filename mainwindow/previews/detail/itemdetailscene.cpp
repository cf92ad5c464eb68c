#include "mainwindow/previews/detail/itemdetailscene.h"

#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetail.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QScrollBar>

namespace zt {

ShowItemDetailScene::ShowItemDetailScene(ShowItemDetail *window, GVOverrideCursor *view)
    : FreeHandScene(view, false), m_window(window), m_view(view)
{
    if (m_window)
        m_window->registerWithTools();
}

ShowItemDetailScene::~ShowItemDetailScene()
{
    if (m_window)
        m_window->unregisterFromTools();
}

void ShowItemDetailScene::startPanning()
{
    if (m_window)
        m_window->hideEditOverlay();
    m_panning = true;
    if (m_view)
        m_view->setViewCursor(Qt::OpenHandCursor);
}

bool ShowItemDetailScene::event(QEvent *event)
{
    if (event->type() == QEvent::Leave && m_window)
        m_window->sceneLeft();
    return FreeHandScene::event(event);
}

void ShowItemDetailScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *) {}

void ShowItemDetailScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    if (m_panning) {
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    } else if (!(m_window && m_window->pressOnEditOverlay(event->scenePos()))) {
        switch (DetailDialog::hostTool()) {
        case 0:
            if (m_view->horizontalScrollBar()->isVisible() || m_view->verticalScrollBar()->isVisible()) {
                startPanning();
                m_view->setDragMode(QGraphicsView::ScrollHandDrag);
            }
            break;
        case 3:
        case 10: {
            const double scale = m_view->transform().m11();
            QColor colour;
            int width = 8;
            DetailDialog::hostPen(colour, width);
            setToolPen(colour, width / (scale == 0 ? 1.0 : scale));
            penPress(DetailDialog::hostUserLogin(), drawingLayer, event);
            break;
        }
        case 6:
            if (m_window)
                m_window->hideEditOverlay();
            m_panning = true;
            m_view->setDragMode(QGraphicsView::ScrollHandDrag);
            break;
        case 9:
            eraserPress(DetailDialog::hostUserLogin(), drawingLayer, event);
            break;
        default:
            break;
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void ShowItemDetailScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    if (!m_panning) {
        const int current = DetailDialog::moveDrawingTool(this, drawingLayer, event);
        if (event->buttons() == Qt::NoButton && current != 3 && current != 9 && current != 10 && m_window)
            m_window->sceneMouseMoved(event->scenePos());
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void ShowItemDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!DetailDialog::hostHasTools())
        return;
    QGraphicsScene::mouseReleaseEvent(event);
    if (m_panning) {
        m_panning = false;
        m_view->setDragMode(QGraphicsView::NoDrag);
        m_view->unsetViewCursor();
        return;
    }
    const int current = DetailDialog::hostTool();
    if (current == 3 || current == 9 || current == 10)
        finishStroke(drawingLayer);
}

void ShowItemDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (DetailDialog::wheelZooms(m_window, event))
        return;
    QGraphicsScene::wheelEvent(event);
}

} // namespace zt
