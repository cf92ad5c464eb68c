#include "scene/scrivoscene.h"

#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scenehost.h"

#include <QKeyEvent>

namespace zt {

namespace {

// Stores the item's new place the way its kind keeps it: point lists of
// polygons and polylines, the position of everything else (curves included).
void scrivoscenekeysStore(GraphicsFileItem *stored, QGraphicsItem *item, int dx, int dy)
{
    const bool pointList = stored->type == QLatin1String("poly")
                           || (stored->type == QLatin1String("polyline")
                               && !stored->script.startsWith(QLatin1String("##PATH##")));
    if (pointList) {
        stored->storeRegionPoints(dx, dy, stored->regionPoints());
        return;
    }
    const QPointF at = item->scenePos();
    if (ScrivoFile *document = currentDocument())
        document->setItemPos(stored->id, int(at.x()), int(at.y()));
    stored->left = int(at.x());
    stored->top = int(at.y());
}

} // namespace

bool ScrivoScene::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && focusItem()) {
        // Keys go to the edited item unless other items are selected.
        if (focusItem()->isSelected() || selectedItems().isEmpty()) {
            event->accept();
            return true;
        }
        return false;
    }
    return FreeHandScene::event(event);
}

void ScrivoScene::keyPressEvent(QKeyEvent *event)
{
    QGraphicsItem *focus = focusItem();
    const QList<QGraphicsItem *> selected = selectedItems();
    bool focusClaims = focus != nullptr;
    if (!focus || (!focus->isSelected() && !selected.isEmpty())) {
        const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        int dx = 0;
        int dy = 0;
        switch (event->key()) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            // Not for the focus item either.
            focusClaims = false;
            break;
        }
        if (dx != 0 || dy != 0) {
            for (QGraphicsItem *item : selected) {
                if (auto *group = dynamic_cast<ItemGroup *>(item)) {
                    group->moveBy(dx, dy);
                    if (group->isLocked())
                        continue;
                    for (QGraphicsItem *child : group->childItems()) {
                        if (auto *member = dynamic_cast<GraphicsFileItem *>(child)) {
                            if (!member->ignoreMove)
                                scrivoscenekeysStore(member, child, dx, dy);
                        }
                    }
                } else if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
                    if (stored->isLocked())
                        continue;
                    item->moveBy(dx, dy);
                    if (!stored->ignoreMove)
                        scrivoscenekeysStore(stored, item, dx, dy);
                }
            }
        }
    }

    QString text;
    if (selected.size() == 1) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(selected.first());
        if (stored && !stored->handleOperation() && !stored->isLocked()) {
            const QPointF at = selected.first()->scenePos();
            text = QString::number(int(at.x())) + QStringLiteral(", ") + QString::number(int(at.y()));
        }
    }
    if (selected.size() == 1 ? !text.isEmpty() : true) {
        if (SceneHost *host = sceneHost())
            host->showStatusMessage(text);
    }

    if (focusClaims)
        QGraphicsScene::keyPressEvent(event);
    else
        event->accept();
}

} // namespace zt
