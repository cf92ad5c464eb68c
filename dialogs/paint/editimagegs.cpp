/*
 * Shares mouse input between the selection handles and the editor's tools. For a press or move the
 * flag is cleared, the base class delivers the event to the items, and the tools get it only if no
 * handle set the flag meanwhile.
 */
#include "dialogs/paint/editimagegs.h"

#include "dialogs/paint/editimage.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

namespace zt {

EditImageGS::EditImageGS(EditImage *owner) : owner(owner) {}

void EditImageGS::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressedOnce = true;
    takenByItem = false;
    QGraphicsScene::mousePressEvent(event);
    if (!takenByItem)
        owner->canvasPressed(event);
}

void EditImageGS::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    owner->setStatusText(QString::number(event->scenePos().x(), 'g', 6) + QStringLiteral(", ")
                         + QString::number(event->scenePos().y(), 'g', 6));
    if (!pressedOnce)
        return;
    takenByItem = false;
    QGraphicsScene::mouseMoveEvent(event);
    if (!takenByItem)
        owner->canvasMoved(event);
}

void EditImageGS::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!pressedOnce)
        return;
    // The base class goes first, so the items see the release before the editor; takenByItem isn't
    // asked, so canvasReleased also runs after a handle drag.
    QGraphicsScene::mouseReleaseEvent(event);
    owner->canvasReleased();
}

void EditImageGS::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->delta() > 0)
            owner->slot_butZoomIn_clicked();
        else
            owner->slot_butZoomOut_clicked();
        event->accept();
        return;
    }
    QGraphicsScene::wheelEvent(event);
}

} // namespace zt
