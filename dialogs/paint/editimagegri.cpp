/*
 * Passes a handle's press and moves to the editor, first setting takenByItem so the scene skips
 * its own tool handling.
 */
#include "dialogs/paint/editimagegri.h"

#include "dialogs/paint/editimage.h"
#include "dialogs/paint/editimagegs.h"

#include <QGraphicsSceneMouseEvent>

namespace zt {

EditImageGRI::EditImageGRI(EditImage *owner, int handleKind) : owner(owner), handleKind(handleKind) {}

void EditImageGRI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Without an owner the flag stays unset, and the scene treats the event as one on the canvas.
    if (!owner)
        return;
    if (auto *gs = dynamic_cast<EditImageGS *>(scene()))
        gs->takenByItem = true;
    owner->handlePressed(event);
    event->accept();
}

void EditImageGRI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!owner)
        return;
    if (auto *gs = dynamic_cast<EditImageGS *>(scene()))
        gs->takenByItem = true;
    owner->handleMoved(handleKind, event);
    event->accept();
}

} // namespace zt
