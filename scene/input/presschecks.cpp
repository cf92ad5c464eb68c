#include "scene/scrivoscene.h"

#include <algorithm>
#include <QLineF>

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/aids/abstractsvg.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicswebviewfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"
#include "scene/scrivoview.h"
#include "scene/selection/overstrikemarks.h"

#include <QGraphicsSvgItem>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <climits>

namespace zt {

namespace {

// Types whose items run no action when a drawing tool presses on them.
bool scrivoscenepresschecksIsClickInert(const QString &type)
{
    static const QStringList inert{
        QStringLiteral("image"),    QStringLiteral("text"),    QStringLiteral("point"),
        QStringLiteral("line"),     QStringLiteral("rect"),    QStringLiteral("poly"),
        QStringLiteral("polyline"), QStringLiteral("arc"),     QStringLiteral("ellipse"),
        QStringLiteral("web"),      QStringLiteral("freehand"), QStringLiteral("timeline"),
        QStringLiteral("model3d"),  QStringLiteral("textfield"), QStringLiteral("singlechoice"),
        QStringLiteral("video2"),   QStringLiteral("svg"),     QStringLiteral("game")};
    return inert.contains(type);
}

QTransform scrivoscenepresschecksTransform(const ScrivoScene *scene)
{
    return scene->view() ? scene->view()->transform() : QTransform();
}

// A text-recognition or timeline item, or a button of one.
bool scrivoscenepresschecksTakesPress(QGraphicsItem *item)
{
    for (QGraphicsItem *it = item; it; it = it->parentItem()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(it))
            return stored->type == QLatin1String("ocr") || stored->type == QLatin1String("timeline");
    }
    return false;
}

} // namespace

bool ScrivoScene::activateItemAtPress(bool withScripts)
{
    QGraphicsItem *item = itemAt(pressPoint);
    auto *stored = dynamic_cast<GraphicsFileItem *>(item);
    if (!stored)
        return false;
    if (!scrivoscenepresschecksIsClickInert(stored->type)) {
        pressTool = 0;
        // An album opens at the release over it.
        if (stored->type == QLatin1String("album"))
            pressedAlbum = item;
        else
            stored->doAction(false);
        return true;
    }
    if (!withScripts)
        return false;
    static const QRegularExpression marker(QStringLiteral("(^|[\\r\\n])//NOPAINT([\\r\\n]|$)"));
    if (stored->type != QLatin1String("web") && stored->type != QLatin1String("singlechoice")
        && marker.match(stored->script).hasMatch()) {
        pressTool = 0;
        stored->runScript(stored->script);
        return true;
    }
    return false;
}

bool ScrivoScene::pressOnDrawingAid(QGraphicsSceneMouseEvent *event)
{
    // Only SVG items on top count. An aid answers by its own zones (a press
    // near one of its edges is left to the pen, which draws along it); the
    // compass and other SVG items where they paint.
    const QList<QGraphicsItem *> hits =
        items(pressPoint, Qt::IntersectsItemShape, Qt::DescendingOrder, scrivoscenepresschecksTransform(this));
    for (QGraphicsItem *item : hits) {
        auto *svg = dynamic_cast<QGraphicsSvgItem *>(item);
        if (!svg)
            return false;
        const QPointF point = svg->mapFromScene(pressPoint);
        auto *aid = dynamic_cast<AbstractSVG *>(svg);
        if (!(aid ? aid->grabsPress(point) : AbstractSVG::isOpaqueAt(svg, point)))
            continue;
        pressTool = -1;
        QGraphicsScene::mousePressEvent(event);
        return true;
    }
    return false;
}

bool ScrivoScene::pressTakenByItem(const QPointF &point)
{
    const QList<QGraphicsItem *> hits =
        items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, scrivoscenepresschecksTransform(this));
    for (QGraphicsItem *item : hits) {
        if (scrivoscenepresschecksTakesPress(item))
            return true;
        // What takes no mouse button (the page's drawing over everything)
        // leaves the press to the items below.
        if (item->acceptedMouseButtons() == Qt::NoButton)
            continue;
        if (dynamic_cast<OverstrikeFrameAround *>(item) || dynamic_cast<OverstrikePolygon *>(item))
            continue;
        if (auto *svg = dynamic_cast<QGraphicsSvgItem *>(item)) {
            if (!AbstractSVG::isOpaqueAt(svg, svg->mapFromScene(point)))
                continue;
        }
        return false;
    }
    return false;
}

void ScrivoScene::freezeItems()
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        const QGraphicsItem::GraphicsItemFlags flags = item->flags();
        if (flags & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)) {
            item->setFlag(QGraphicsItem::ItemIsMovable, false);
            item->setFlag(QGraphicsItem::ItemIsSelectable, false);
            item->setData(4, int(flags));
        } else if (item->data(4).isValid()) {
            item->setData(4, QVariant());
        }
    }
}

void ScrivoScene::unfreezeItems()
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        const QVariant saved = item->data(4);
        if (saved.isValid()) {
            item->setFlags(QGraphicsItem::GraphicsItemFlags(saved.toInt()));
            // Given back once: a later freeze of an item that lost its flags
            // meanwhile must not bring the old ones back.
            item->setData(4, QVariant());
        }
    }
}

void ScrivoScene::beginHandDrag()
{
    SceneHost *host = sceneHost();
    if (!prefs().flag(16)) {
        freezeItems();
        if (host)
            host->setViewDragMode(1);
        return;
    }
    if (auto *pageView = dynamic_cast<ScrivoView *>(view()))
        pageView->startAccelPan();
    if (host)
        host->setViewDragMode(0);
}

void ScrivoScene::endHandDrag()
{
    if (!prefs().flag(16)) {
        unfreezeItems();
    } else if (auto *pageView = dynamic_cast<ScrivoView *>(view())) {
        pageView->stopAccelPan();
    }
    if (SceneHost *host = sceneHost())
        host->setViewDragMode(2);
}

void ScrivoScene::placeTextField(int x, int y)
{
    if (textFieldPlacement) {
        textFieldPlacement->setPos(double(x), double(y));
        return;
    }
    if (shapePending && shapeRow.type == QLatin1String("textfield")) {
        shapeRow.left = x;
        shapeRow.top = y;
        return;
    }
    FileItem row = FileItem::newRow(QStringLiteral("textfield"), QRect(x, y, 113, 22));
    row.pgId = currentPageId();
    // Null until the text field items exist; the release then stores the row alone.
    textFieldPlacement = createSceneItem(this, row);
    shapeRow = row;
    shapePending = true;
}

void ScrivoScene::showHiddenItems(bool show)
{
    const QList<FileItem> rows = ScrivoFile::findItems(-1, currentPageId(), QString(), QString(), QString());
    for (const FileItem &row : rows) {
        if (row.visible || row.type == QLatin1String("freehand"))
            continue;
        QGraphicsItem *item = itemById(row.id);
        if (show) {
            if (!item)
                item = createSceneItem(this, row);
            if (item)
                item->setVisible(true);
        } else if (item && !row.isLoadedOnScene()) {
            // The hidden page-event scripts stay: the page's event slots use them.
            delete item;
        }
    }
}

} // namespace zt

namespace zt {

void ScrivoScene::applyToolChange(int tool)
{
    delete textFieldPlacement;
    textFieldPlacement = nullptr;
    if (shapePending && shapeRow.type == QLatin1String("textfield"))
        shapePending = false;
    updateFastDrawing();
    // Only the dropper keeps the palette's marked circle waiting.
    floatPaletteToolChanged(tool);
    // The eraser outline shows under the eraser only.
    SceneHost *host = sceneHost();
    FreeHandScene::toolChanged(tool, host ? host->userLogin() : QString(), currentPageId());
    const bool freeHand = tool == 3 || tool == 9 || tool == 10;
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (!stored)
            continue;
        stored->updateFrameForTool(tool);
        // An item that draws itself (the text recognition field) draws what
        // the new tool shows over it; its cursor stays.
        if (dynamic_cast<GraphicsFileItemGI *>(item)) {
            item->update();
            continue;
        }
        if (freeHand) {
            // The free-hand layer's cursor shows over the item meanwhile.
            if (item->hasCursor()) {
                item->setData(0, QVariant::fromValue(item->cursor()));
                item->unsetCursor();
            }
        } else if (item->data(0).isValid()) {
            const QVariant saved = item->data(0);
            item->setData(0, QVariant());
            item->setCursor(saved.canConvert<QCursor>() ? saved.value<QCursor>() : QCursor());
        }
    }
}

} // namespace zt
