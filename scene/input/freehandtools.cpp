// The page scene's tools that draw no shape items: pen and highlighter (3, 10)
// and the eraser (9) on the free-hand layers, the fill tool (7) on the layers
// or on the item under the press, the dropper (8) and the hand (6).

#include "scene/scrivoscene.h"

#include "common/pictures/floodfill.h"
#include "config/prefs.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/freehand/freehanditems.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/scrivoview.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>

namespace zt {

namespace {

// The dropper's press went to the floating palette; until the next press.
bool freehandtoolsDropperOnPalette = false;
// Cursor x plus the horizontal scroll value at the hand press, following the
// scrolling while the view can still scroll.
int freehandtoolsHandAnchorX = 0;

const int freehandtoolsPageTurnDistance = 100;

QString freehandtoolsLogin()
{
    SceneHost *host = sceneHost();
    return host ? host->userLogin() : QString();
}

int freehandtoolsTool()
{
    SceneHost *host = sceneHost();
    return host ? host->currentTool() : 0;
}

bool freehandtoolsTabletMode()
{
    return prefs().flag(16);
}

// The types a stored item fills itself in.
bool freehandtoolsIsFillType(const QString &type)
{
    static const char *const types[] = {"image", "text",     "point",    "line",      "rect",   "poly",
                                        "polyline", "arc",  "ellipse",  "web",       "freehand", "timeline",
                                        "textfield", "video2", "game"};
    for (const char *t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}

// Calls the scene's slot by name when the scene has it.
void freehandtoolsInvoke(QObject *scene, const char *name, Qt::ConnectionType type)
{
    if (scene->metaObject()->indexOfMethod(QByteArray(name) + "()") >= 0)
        QMetaObject::invokeMethod(scene, name, type);
}

QScrollBar *freehandtoolsScrollBar(QGraphicsView *view)
{
    return view ? view->horizontalScrollBar() : nullptr;
}

} // namespace

void ScrivoScene::freeHandToolPress(QGraphicsSceneMouseEvent *event)
{
    const int tool = pressTool;
    const int page = currentPageId();
    const QString login = freehandtoolsLogin();
    SceneHost *host = sceneHost();

    if (tool == 3 || tool == 9 || tool == 10) {
        if (pressTakenByItem(pressPoint)) {
            pressTool = -1;
            QGraphicsScene::mousePressEvent(event);
            showSelectionStatusText();
            return;
        }
        if (pressOnDrawingAid(event))
            return;
        event->accept();
        if (tool == 9) {
            if (!prefs().eraseAll) {
                if (!activateItemAtPress(true))
                    eraserPress(login, page, event);
            } else {
                // Eraser mode "all": the object under the eraser goes too when
                // this user may delete it.
                QGraphicsItem *target = itemAt(pressPoint);
                QString author;
                bool hasTarget = false;
                if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(target)) {
                    if (target->group()) {
                        auto *group = dynamic_cast<ItemGroup *>(target->group());
                        target = group;
                        hasTarget = group != nullptr;
                        if (group)
                            author = group->FileItemGroup::createdBy;
                    } else {
                        hasTarget = true;
                        author = fileItem->createdBy;
                    }
                } else if (auto *group = dynamic_cast<ItemGroup *>(target)) {
                    hasTarget = true;
                    author = group->FileItemGroup::createdBy;
                }
                if (hasTarget && !(author.isEmpty() || author == login))
                    hasTarget = false;
                eraserPress(login, page, event);
                if (hasTarget && host)
                    host->deleteItems({target});
            }
        } else {
            if (activateItemAtPress(true) || freeHandBlocked) {
                showSelectionStatusText();
                return;
            }
            setToolPen(host ? host->penColor() : QColor(Qt::black), host ? host->penWidth() : 8);
            QGraphicsView *v = view();
            const int zoomScale = freeHandZoomScale();
            if (freehandtoolsTabletMode() && zoomScale > 1 && v && zoomScale > v->transform().m11()) {
                // Drawing on a touch screen starts with zooming in.
                if (auto *pageView = qobject_cast<ScrivoView *>(v)) {
                    const QPoint local = v->viewport()->mapFromGlobal(event->screenPos());
                    pageView->slot_startZoomInAnim(event->scenePos(), local);
                }
            } else {
                penPress(login, page, event);
            }
        }
        showSelectionStatusText();
        return;
    }

    if (tool == 7) {
        QGraphicsItem *item = topItemAt(pressPoint, true);
        if (item == pageRectItem())
            item = nullptr;
        if (dynamic_cast<FloatColorPalette *>(item) || dynamic_cast<TimeLineItemBut *>(item)) {
            // The palette's or a strip's zoom button's press: its moves and
            // release go to it as well.
            pressTool = -1;
            QGraphicsScene::mousePressEvent(event);
            showSelectionStatusText();
            return;
        }
        event->accept();
        const QColor colour = host ? host->penColor() : QColor(Qt::black);
        if (fillFreeHandAt(page, pressPoint, colour)) {
            showSelectionStatusText();
            return;
        }
        // The free-hand drawing of the page as one picture: stored drawings of
        // other users and the tiles of every layer.
        QList<QPair<QPoint, QImage>> pictures;
        const QList<QGraphicsItem *> all = items(Qt::AscendingOrder);
        for (QGraphicsItem *it : all) {
            if (auto *passive = dynamic_cast<FreeHandPassiveItem *>(it)) {
                const QImage picture = passive->ensureImage(nullptr, passive->width, passive->height, false, false);
                if (!picture.isNull())
                    pictures.append({passive->pos().toPoint(), picture});
            }
        }
        const QList<FreeHandUserLayer *> &layers = freeHandLayers();
        for (int i = layers.size() - 1; i >= 0; --i) {
            const FreeHandPageLayer *layer = layers.at(i)->pageLayer(page);
            if (!layer)
                continue;
            for (const FreeHandColumn *column : layer->columns)
                for (const FreeHandTile *tile : column->tiles)
                    if (tile->painted)
                        pictures.append({QPoint(freeHandTileSize * column->x, freeHandTileSize * tile->y),
                                         tile->image});
        }
        QRect united;
        for (const auto &p : qAsConst(pictures))
            united |= QRect(p.first, p.second.size());
        if (united.width() > 0 && united.height() > 0) {
            QImage composed(united.size(), QImage::Format_ARGB32_Premultiplied);
            if (!composed.isNull()) {
                composed.fill(Qt::transparent);
                {
                    QPainter painter(&composed);
                    for (const auto &p : qAsConst(pictures))
                        painter.drawImage(p.first - united.topLeft(), p.second);
                }
                QRect area;
                const QPoint start = pressPoint.toPoint() - united.topLeft();
                const QVector<quint32> mask =
                    findEnclosedArea(area, composed.convertToFormat(QImage::Format_ARGB32), start.x(), start.y());
                if (!mask.isEmpty()) {
                    area.translate(united.topLeft());
                    fillMask(login, page, area.left(), area.top(), area.right(), area.bottom(), mask, colour);
                    finishStroke(page);
                    showSelectionStatusText();
                    return;
                }
            }
        }
        if (item) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
            auto *group = item->group() ? dynamic_cast<ItemGroup *>(item->group()) : nullptr;
            if ((event->modifiers() & Qt::ControlModifier) && group) {
                group->fillMembers(pressPoint, colour);
            } else if (fileItem) {
                if (!freehandtoolsIsFillType(fileItem->type)
                    || FileItem::hasNoFill(*fileItem)) {
                    pressTool = 0;
                    fileItem->doAction(false);
                } else {
                    const QPointF local = item->mapFromScene(pressPoint);
                    fileItem->fillAt(local.x(), local.y(), colour);
                }
            }
        }
        showSelectionStatusText();
        return;
    }

    if (tool == 8) {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
            return;
        QGraphicsItem *item = topItemAt(pressPoint, false);
        if (dynamic_cast<FloatColorPalette *>(item)) {
            freehandtoolsDropperOnPalette = true;
            pressTool = -1;
            QGraphicsScene::mousePressEvent(event);
        } else {
            freehandtoolsDropperOnPalette = false;
            event->accept();
            QImage pixel(1, 1, QImage::Format_ARGB32);
            pixel.fill(Qt::transparent);
            {
                QPainter painter(&pixel);
                render(&painter, QRectF(0, 0, 1, 1), QRectF(pressPoint.x(), pressPoint.y(), 1, 1),
                       Qt::KeepAspectRatio);
            }
            // A marked circle of the floating palette takes the colour first.
            const QColor picked = QColor::fromRgba(pixel.pixel(0, 0));
            if (host && !floatPaletteTakeColor(picked))
                host->takePickedColor(picked, event->button());
        }
        if (event->button() == Qt::LeftButton)
            showSelectionStatusText();
        return;
    }

    if (tool == 6) {
        if (gestureRunning)
            return;
        if (activateItemAtPress(true)) {
            showSelectionStatusText();
            return;
        }
        freehandtoolsInvoke(this, "slot_adjustSceneRectBigger", Qt::DirectConnection);
        // The view scrolls by hand; in tablet mode the view pans by itself.
        beginHandDrag();
        QGraphicsScene::mousePressEvent(event);
        QScrollBar *bar = freehandtoolsScrollBar(view());
        freehandtoolsHandAnchorX = QCursor::pos().x() + (bar ? bar->value() : 0);
        showSelectionStatusText();
    }
}

void ScrivoScene::freeHandToolMove(QGraphicsSceneMouseEvent *event)
{
    const int tool = pressTool;
    const int page = currentPageId();
    const QString login = freehandtoolsLogin();
    if (tool == 3 || tool == 10) {
        if (!freeHandBlocked)
            penMove(login, page, event);
        event->accept();
    } else if (tool == 9) {
        eraserMove(login, page, event);
        event->accept();
    } else if (tool == 8) {
        if (freehandtoolsDropperOnPalette) {
            QGraphicsScene::mouseMoveEvent(event);
        } else {
            if (SceneHost *host = sceneHost())
                host->showStatusMessage(QString());
            event->accept();
        }
    } else if (tool == 7) {
        if (SceneHost *host = sceneHost())
            host->showStatusMessage(QString());
        event->accept();
    } else if (tool == 6) {
        QGraphicsScene::mouseMoveEvent(event);
        if (QScrollBar *bar = freehandtoolsScrollBar(view())) {
            const int v = bar->value();
            if (v > bar->minimum() && v < bar->maximum())
                freehandtoolsHandAnchorX = v + QCursor::pos().x();
        }
    }
}

void ScrivoScene::freeHandToolHover(QGraphicsSceneMouseEvent *event)
{
    if (freehandtoolsTool() != 9)
        return;
    const QPointF point = event->scenePos();
    if (pressTakenByItem(point))
        hideEraserCursor();
    else
        showEraserCursor(freehandtoolsLogin(), currentPageId(), point);
}

void ScrivoScene::freeHandToolRelease(QGraphicsSceneMouseEvent *event)
{
    const int tool = pressTool;
    const int page = currentPageId();
    if (tool == 3 || tool == 9 || tool == 10) {
        finishStroke(page);
        event->accept();
        return;
    }
    if (tool == 7) {
        clearSelection();
        event->accept();
        return;
    }
    if (tool == 8) {
        if (!freehandtoolsDropperOnPalette)
            if (SceneHost *host = sceneHost())
                host->restorePreviousTool();
        return;
    }
    if (tool == 6) {
        QGraphicsScene::mouseReleaseEvent(event);
        endHandDrag();
        QScrollBar *bar = freehandtoolsScrollBar(view());
        if (!freehandtoolsTabletMode() || !bar || bar->minimum() >= bar->maximum())
            return;
        const int d = QCursor::pos().x() - freehandtoolsHandAnchorX;
        const int v = bar->value();
        ScrivoFile *document = currentDocument();
        if (!document)
            return;
        if (v == bar->minimum() && d >= freehandtoolsPageTurnDistance - bar->minimum()) {
            if (document->prevPageId(false) >= 0)
                freehandtoolsInvoke(this, "turnPageByToolHand", Qt::QueuedConnection);
        } else if (v == bar->maximum() && d <= -freehandtoolsPageTurnDistance - bar->maximum()) {
            if (document->nextPageId(false) >= 0)
                freehandtoolsInvoke(this, "turnPageByToolHand", Qt::QueuedConnection);
        }
    }
}

} // namespace zt
