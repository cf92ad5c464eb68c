#include "mainwindow/previews/detail/itemdetailscene.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/graphicstoolbar.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QScrollBar>

namespace zt {

ShowItemDetailScene::ShowItemDetailScene(ShowItemDetail *window, GVOverrideCursor *view)
    : FreeHandScene(view, false), m_mainWindow(existingMainWindow()), m_window(window), m_view(view)
{
    if (hasToolBar())
        m_mainWindow->graphicsTools()->registerDetailWindow(m_window);
}

ShowItemDetailScene::~ShowItemDetailScene()
{
    if (hasToolBar())
        m_mainWindow->graphicsTools()->unregisterDetailWindow(m_window);
}

bool ShowItemDetailScene::hasToolBar() const
{
    return m_mainWindow && m_mainWindow->graphicsTools();
}

int ShowItemDetailScene::tool() const
{
    return hasToolBar() ? m_mainWindow->graphicsTools()->currentTool() : -1;
}

QString ShowItemDetailScene::login() const
{
    return m_mainWindow ? m_mainWindow->userLogin() : QString();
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
    if (!hasToolBar())
        return;
    if (m_panning) {
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    } else if (!(m_window && m_window->pressOnEditOverlay(event->scenePos()))) {
        switch (tool()) {
        case 0:
            if (m_view->horizontalScrollBar()->isVisible() || m_view->verticalScrollBar()->isVisible()) {
                startPanning();
                m_view->setDragMode(QGraphicsView::ScrollHandDrag);
            }
            break;
        case 3:
        case 10: {
            const double scale = m_view->transform().m11();
            ColPalToolBarMainWindow *colours = m_mainWindow->colPalToolBar();
            const QColor colour = colours ? colours->penColor() : QColor(Qt::black);
            const int width = colours ? colours->penWidth() : 8;
            setToolPen(colour, width / (scale == 0 ? 1.0 : scale));
            penPress(login(), drawingLayer, event);
            break;
        }
        case 6:
            if (m_window)
                m_window->hideEditOverlay();
            m_panning = true;
            m_view->setDragMode(QGraphicsView::ScrollHandDrag);
            break;
        case 9:
            eraserPress(login(), drawingLayer, event);
            break;
        default:
            break;
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void ShowItemDetailScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hasToolBar())
        return;
    if (!m_panning) {
        const int current = tool();
        if (event->buttons() != Qt::NoButton) {
            if (current == 3 || current == 10)
                penMove(login(), drawingLayer, event);
            else if (current == 9)
                eraserMove(login(), drawingLayer, event);
        } else if (current == 9) {
            showEraserCursor(login(), drawingLayer, event->scenePos());
        } else if (current != 3 && current != 10 && m_window) {
            m_window->sceneMouseMoved(event->scenePos());
        }
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void ShowItemDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hasToolBar())
        return;
    QGraphicsScene::mouseReleaseEvent(event);
    if (m_panning) {
        m_panning = false;
        m_view->setDragMode(QGraphicsView::NoDrag);
        m_view->unsetViewCursor();
        return;
    }
    const int current = tool();
    if (current == 3 || current == 9 || current == 10)
        finishStroke(drawingLayer);
}

void ShowItemDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_window) {
            if (event->delta() <= 0)
                m_window->zoomOut();
            else
                m_window->zoomIn();
        }
        event->accept();
        return;
    }
    QGraphicsScene::wheelEvent(event);
}

} // namespace zt
