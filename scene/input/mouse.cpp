#include "scene/scrivoscene.h"

#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/resizehandleset.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMetaObject>
#include <QPolygonF>

namespace zt {

namespace {

int scrivoscenemouseTool()
{
    SceneHost *host = sceneHost();
    return host ? host->currentTool() : 0;
}

bool scrivoscenemouseIsFreeHandFamily(int tool)
{
    return tool == 3 || tool == 6 || tool == 7 || tool == 8 || tool == 9 || tool == 10;
}

bool scrivoscenemouseAreaButtonChecked()
{
    SceneHost *host = sceneHost();
    return host && (host->isZoomToAreaChecked() || host->isAreaToWindowChecked());
}

void scrivoscenemouseStatus(const QString &text)
{
    if (SceneHost *host = sceneHost())
        host->showStatusMessage(text);
}

bool scrivoscenemouseIsHandle(QGraphicsItem *item)
{
    return dynamic_cast<Rack *>(item) || dynamic_cast<RotatorRack *>(item);
}

} // namespace

void ScrivoScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int previousTool = pressTool;
    pressPoint = event->scenePos();
    pressTool = scrivoscenemouseTool();
    pressedAlbum = nullptr;
    itemDraggedSincePress = false;

    if (event->button() != Qt::LeftButton) {
        // Whatever a tool had begun to draw is gone with a press of another
        // button, and an area begun by it frees the items again.
        dropRubberShapes();
        if (previousTool == 2 || previousTool == 12 || previousTool == 16) {
            unfreezeItems();
            if (SceneHost *host = sceneHost())
                host->setItemActionsSuppressed(false);
        }
        QTransform transform = view() ? view()->transform() : QTransform();
        if (scrivoscenemouseIsHandle(QGraphicsScene::itemAt(pressPoint, transform))) {
            // Qt's press would change the selection: it is restored afterwards.
            itemsToReselect = selectedItems();
            QMetaObject::invokeMethod(this, "slot_selectItemsToBeSelectedAgain", Qt::QueuedConnection);
        }
        if (event->button() == Qt::RightButton && pressTool == 8)
            freeHandToolPress(event);
        return;
    }

    statusTextShown = false;
    // The floating palette takes the presses of every tool on it; the hand
    // (which it lets through), the fill and the dropper see it themselves.
    if (pressTool != 6 && pressTool != 7 && pressTool != 8
        && dynamic_cast<FloatColorPalette *>(topItemAt(pressPoint, false))) {
        pressTool = -1;
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    if (scrivoscenemouseAreaButtonChecked() || pressTool == 16) {
        areaToolPress(event);
    } else if (pressTool == 0) {
        selectionPress(event);
    } else if (scrivoscenemouseIsFreeHandFamily(pressTool) && !(pressTool == 6 && gestureRunning)) {
        freeHandToolPress(event);
        // A drawing aid that took the press leaves the status bar alone.
        if (pressTool == -1)
            return;
    } else if (pressTool == 2 || pressTool == 12) {
        textBoxPress(event);
    } else if (pressTool == 13) {
        polygonToolPress(event);
        if (pressTool == -1)
            return;
    } else if (pressTool == 15) {
        textFieldPress(event);
    } else if (!shapeToolPress(event)) {
        return;
    }
    showSelectionStatusText();
}

void ScrivoScene::selectionPress(QGraphicsSceneMouseEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // Ctrl adds to the selection: an empty spot keeps it and starts no band.
    QGraphicsItem *item = topItemAt(event->scenePos(), false);
    if (item && ((item->flags() & QGraphicsItem::ItemIsSelectable) || scrivoscenemouseIsHandle(item)))
        QGraphicsScene::mousePressEvent(event);
    else
        event->accept();
}

void ScrivoScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int liveTool = scrivoscenemouseTool();
    if (liveTool == 15) {
        textFieldMove(event);
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        if (liveTool == 9)
            freeHandToolHover(event);
        if (liveTool == 13 || polyDrawTool)
            polygonToolHover(event);
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    if (pressTool == -1 || pressPoint.x() == noPressMarker) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    switch (pressTool) {
    case 0:
        selectionMove(event);
        return;
    case 3:
    case 9:
    case 10:
        // The press of an area drag began no stroke.
        if (scrivoscenemouseAreaButtonChecked())
            event->accept();
        else
            freeHandToolMove(event);
        return;
    case 6:
    case 7:
    case 8:
        if (!(pressTool == 6 && gestureRunning)) {
            freeHandToolMove(event);
            return;
        }
        break;
    case 2:
    case 12:
        textBoxMove(event);
        return;
    case 13:
        polygonToolMove(event);
        return;
    default:
        break;
    }
    shapeToolMove(event);
}

void ScrivoScene::selectionMove(QGraphicsSceneMouseEvent *event)
{
    statusTextShown = false;
    QGraphicsScene::mouseMoveEvent(event);
    if (statusTextShown)
        return;
    const QList<QGraphicsItem *> selected = selectedItems();
    QString text;
    if (selected.size() == 1) {
        QGraphicsItem *item = selected.first();
        if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            const QPointF corner = group->mapToScene(group->boundingRect().topLeft());
            text = QString::number(int(corner.x())) + QStringLiteral(", ") + QString::number(int(corner.y()));
        } else if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            // A dragged handle writes its own text (size or angle).
            if (stored->handleOperation())
                return;
            text = QString::number(int(item->x())) + QStringLiteral(", ") + QString::number(int(item->y()));
        }
    }
    scrivoscenemouseStatus(text);
}

void ScrivoScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressTool == -1) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // Only the dropper uses another button; no tool ends its left-button
    // gesture (a capture, a stored shape) on it.
    if (event->button() != Qt::LeftButton) {
        if (pressTool == 8)
            freeHandToolRelease(event);
        else
            QGraphicsScene::mouseReleaseEvent(event);
        resetPress();
        return;
    }
    SceneHost *host = sceneHost();
    if (host && host->isZoomToAreaChecked()) {
        zoomToAreaRelease(event);
        resetPress();
        return;
    }
    if (host && host->isAreaToWindowChecked()) {
        areaToWindowRelease(event);
        resetPress();
        return;
    }
    switch (pressTool) {
    case 16:
        captureRelease(event);
        break;
    case 0:
        selectionRelease(event);
        break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
        freeHandToolRelease(event);
        break;
    case 6:
        if (!gestureRunning) {
            freeHandToolRelease(event);
            break;
        }
        clearSelection();
        event->accept();
        break;
    case 13:
        polygonToolRelease(event);
        break;
    case 2:
    case 12:
        textBoxRelease(event);
        clearSelection();
        unfreezeItems();
        event->accept();
        break;
    case 15:
        textFieldRelease(event);
        clearSelection();
        event->accept();
        break;
    case 1:
    case 4:
    case 5:
    case 14:
    case 17:
        shapeToolRelease(event);
        clearSelection();
        event->accept();
        break;
    default:
        clearSelection();
        event->accept();
        break;
    }
    resetPress();
}

void ScrivoScene::selectionRelease(QGraphicsSceneMouseEvent *event)
{
    if (!pressedAlbum) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // An album pressed with a drawing tool opens only when the release is over it.
    QGraphicsItem *under = itemAt(event->scenePos());
    if (under && under == pressedAlbum) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(under))
            stored->doAction(false);
    }
    event->accept();
}

void ScrivoScene::resetPress()
{
    pressTool = -1;
    pressPoint.setX(noPressMarker);
}

void ScrivoScene::showStatusMessage(const QString &text)
{
    statusTextShown = true;
    scrivoscenemouseStatus(text);
}

void ScrivoScene::showSelectionStatusText()
{
    if (statusTextShown)
        return;
    const QList<QGraphicsItem *> selected = selectedItems();
    QString text;
    if (selected.size() == 1) {
        QGraphicsItem *item = selected.first();
        if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            const QPointF corner = group->mapToScene(group->boundingRect().topLeft());
            text = tr("id skupiny") + QStringLiteral(": ") + QString::number(group->id) + QStringLiteral("; ")
                   + tr("pozice") + QStringLiteral(": ") + QString::number(int(corner.x())) + QStringLiteral(", ")
                   + QString::number(int(corner.y()));
        } else if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            const FileItem row = ScrivoFile::selectItemsById(stored->id);
            text = QStringLiteral("id: ") + QString::number(stored->id) + QStringLiteral("; ") + tr("pozice")
                   + QStringLiteral(": ") + QString::number(row.left) + QStringLiteral(", ")
                   + QString::number(row.top);
            auto *polygon = dynamic_cast<PolyItem *>(item);
            auto *chain = dynamic_cast<PolyLineItem *>(item);
            const bool pointList = polygon || chain;
            if (auto *arc = dynamic_cast<ArcItem *>(item)) {
                text += QStringLiteral("; ") + tr("poloměr") + QStringLiteral(": ")
                        + QString::number(arc->radius(), 'f', 0);
            } else if (!pointList) {
                text += QStringLiteral("; ") + tr("velikost") + QStringLiteral(": ") + QString::number(row.width)
                        + QStringLiteral(", ") + QString::number(row.height);
            }
            ScrivoFile *document = currentDocument();
            const PageCacheRecord *page = document ? document->pageRecord(document->actPageId()) : nullptr;
            if (page) {
                double length = -1;
                if (polygon) {
                    length = polygon->perimeter();
                } else if (chain) {
                    length = chain->length();
                } else if (row.type == QLatin1String("rect")) {
                    length = 2.0 * (row.width + row.height);
                } else if (row.type == QLatin1String("line")) {
                    length = QLineF(item->mapToScene(QPointF(0, 0)), item->mapToScene(QPointF(row.width, row.height)))
                                 .length();
                }
                if (length >= 0)
                    text += QStringLiteral("; ") + tr("délka") + QStringLiteral(": ") + page->measurementText(length);
            }
            text += QStringLiteral("; ") + tr("vrstva") + QStringLiteral(": ") + QString::number(row.layer);
        }
    }
    scrivoscenemouseStatus(text);
}

void ScrivoScene::slot_selectItemsToBeSelectedAgain()
{
    // Items that left the page meanwhile are not touched.
    const QList<QGraphicsItem *> present = items();
    for (QGraphicsItem *item : qAsConst(itemsToReselect)) {
        if (present.contains(item))
            item->setSelected(true);
    }
}

} // namespace zt
