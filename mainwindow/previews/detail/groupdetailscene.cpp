#include "mainwindow/previews/detail/groupdetailscene.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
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
    : FreeHandScene(view, false), m_mainWindow(existingMainWindow()), m_window(window), m_view(view)
{
}

ShowGroupDetailScene::~ShowGroupDetailScene() = default;

bool ShowGroupDetailScene::hasToolBar() const
{
    return m_mainWindow && m_mainWindow->graphicsTools();
}

int ShowGroupDetailScene::tool() const
{
    return hasToolBar() ? m_mainWindow->graphicsTools()->currentTool() : -1;
}

QString ShowGroupDetailScene::login() const
{
    return m_mainWindow ? m_mainWindow->userLogin() : QString();
}

void ShowGroupDetailScene::startPanning()
{
    m_panning = true;
    if (m_view)
        m_view->setCursor(Qt::OpenHandCursor);
}

void ShowGroupDetailScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *) {}

void ShowGroupDetailScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hasToolBar())
        return;
    m_livePress = false;
    const int current = tool();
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
        ColPalToolBarMainWindow *colours = m_mainWindow->colPalToolBar();
        const QColor colour = colours ? colours->penColor() : QColor(Qt::black);
        const int width = colours ? colours->penWidth() : 8;
        setToolPen(colour, width / (detail == 0 ? 1.0 : detail));
        penPress(login(), drawingLayer, event);
    } else if (current == 6) {
        m_panning = true;
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    } else if (current == 9) {
        eraserPress(login(), drawingLayer, event);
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
    if (!hasToolBar())
        return;
    QGraphicsScene::mouseMoveEvent(event);
    if (m_panning)
        return;
    const int current = tool();
    if (event->buttons() != Qt::NoButton) {
        if (current == 3 || current == 10)
            penMove(login(), drawingLayer, event);
        else if (current == 9)
            eraserMove(login(), drawingLayer, event);
    } else if (current == 9) {
        showEraserCursor(login(), drawingLayer, event->scenePos());
    }
}

void ShowGroupDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hasToolBar())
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
    const int current = tool();
    if (current == 3 || current == 9 || current == 10)
        finishStroke(drawingLayer);
}

void ShowGroupDetailScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hasToolBar())
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        QGraphicsScene::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void ShowGroupDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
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
