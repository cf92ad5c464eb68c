/*
 * Turns the slide show's mouse events into strokes on the layer in m_layer, and hands every tool
 * it does not draw with to the base scene. A press stores the tool in m_pressTool, moves with a
 * button down go on with that tool, and the release ends the stroke and sets the tool to -1. The
 * scene host supplies tool, login and pen, with fixed fallbacks when there is no host.
 */
#include "mainwindow/previews/slideshow/slidescene.h"

#include "mainwindow/previews/slideshow/instance.h"
#include "scene/scenehost.h"

#include <QGraphicsSceneMouseEvent>

namespace zt {

namespace {

int slidesceneTool()
{
    SceneHost *host = sceneHost();
    // Without a host the tool is 0, which draws nothing, so presses reach the base scene.
    return host ? host->currentTool() : 0;
}

QString slidesceneLogin()
{
    SceneHost *host = sceneHost();
    return host ? host->userLogin() : QString();
}

bool slidesceneDraws(int tool)
{
    return tool == 3 || tool == 9 || tool == 10;
}

} // namespace

SlideShowScene::SlideShowScene(QGraphicsView *view) : FreeHandScene(view, false) {}

void SlideShowScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressTool = slidesceneTool();
    if (m_pressTool == 3 || m_pressTool == 10) {
        SceneHost *host = sceneHost();
        setToolPen(host ? host->penColor() : QColor(Qt::black), host ? host->penWidth() : 8);
        penPress(slidesceneLogin(), m_layer, event);
        event->accept();
        return;
    }
    if (m_pressTool == 9) {
        eraserPress(slidesceneLogin(), m_layer, event);
        event->accept();
        return;
    }
    FreeHandScene::mousePressEvent(event);
}

void SlideShowScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A tool switched in mid-stroke must not split the stroke; without a button the current tool
    // counts, so the eraser cursor follows at once.
    const int tool = event->buttons() != Qt::NoButton ? m_pressTool : slidesceneTool();
    if (tool == 3 || tool == 10) {
        if (event->buttons() != Qt::NoButton)
            penMove(slidesceneLogin(), m_layer, event);
        return;
    }
    if (tool == 9) {
        if (event->buttons() != Qt::NoButton)
            eraserMove(slidesceneLogin(), m_layer, event);
        else
            showEraserCursor(slidesceneLogin(), m_layer, event->scenePos());
        return;
    }
    FreeHandScene::mouseMoveEvent(event);
}

void SlideShowScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    FreeHandScene::mouseReleaseEvent(event);
    // The pressed tool decides whether a stroke is open, so it is cleared last.
    if (slidesceneDraws(m_pressTool))
        finishStroke(m_layer);
    m_pressTool = -1;
}

SlideShowPixmap::SlideShowPixmap(const QPixmap &pixmap, SlideShowInstance *show)
    : QGraphicsPixmapItem(pixmap), m_show(show)
{
}

void SlideShowPixmap::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (m_show)
        m_show->activateCurrent();
}

} // namespace zt
