/*
 * Answers lookups and hit tests by walking Qt's item list from the top down, so the first match is
 * the topmost one. The hit tests share isLookedThrough(), which lets a point fall through the
 * drawing surface and the svg aids where they show nothing. Web views are worked on in small
 * portions: suspendWebViewRenderHints() comes before a zoom, restoreWebViewRenderHints() is
 * repeated after it until it returns false, and a queued notification ends fast drawing view by
 * view. updateFastDrawing() computes the state in m_fastDrawing, and the notification checks it
 * again before each portion.
 */
#include "scene/freehand/freehandscene.h"

#include "common/parsing/texthelpers.h"
#include "scene/aids/abstractsvg.h"
#include "scene/aids/compass.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/freehand/freehanditems.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/webviewhooks.h"

#include <QDateTime>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace zt {

FastDrawingWebView::~FastDrawingWebView() = default;

// The scene gets no QObject parent, so its maker has to delete it. The view is only kept, not
// owned, and may be null: hit tests and zoomLevel() then work with an identity transform.
FreeHandScene::FreeHandScene(QGraphicsView *view, bool documentBound)
    : QGraphicsScene(nullptr), m_view(view), m_documentBound(documentBound)
{
}

// Frees what the scene holds outside Qt's item tree. The base destructor deletes the items only
// after this body, so an item's destructor must not reach for a layer.
FreeHandScene::~FreeHandScene()
{
    delete m_pagePreviewPopup;
    delete m_answerOverlay;
    qDeleteAll(m_layers);
    m_layers.clear();
}

int FreeHandScene::currentPageId()
{
    return 0;
}

void FreeHandScene::clear()
{
    // Set directly and not through updateFastDrawing(), so emptying the scene neither drops web
    // view caches nor queues the finishing notification.
    m_fastDrawing = 0;
    m_drawingInProgress = false;
    // The drawing surface and a ruler line go with the items; the layers stay.
    m_surface = nullptr;
    // These pointers have to be null before QGraphicsScene::clear() deletes the items, otherwise
    // code that runs during the deletion could follow them to a dead object.
    m_rulerLine = nullptr;
    m_rulerLineObject = nullptr;
    m_eraserShown = false;
    for (FreeHandUserLayer *layer : qAsConst(m_layers))
        layer->restorePreview();
    QGraphicsScene::clear();
}

// Stored items are recognised by their FileItem base, so this finds files as well as other stored
// kinds; plain Qt items such as script drawings fail the cast and are passed over.
QGraphicsItem *FreeHandScene::itemById(int id) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *it : all) {
        if (auto *row = dynamic_cast<FileItem *>(it); row && row->id == id)
            return it;
    }
    return nullptr;
}

GraphicsFileItem *FreeHandScene::fileItemById(int id) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *it : all) {
        if (auto *f = dynamic_cast<GraphicsFileItem *>(it); f && f->id == id)
            return f;
    }
    return nullptr;
}

GraphicsFileItem *FreeHandScene::fileItemByName(const QString &name) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *it : all) {
        if (auto *f = dynamic_cast<GraphicsFileItem *>(it); f && f->name == name)
            return f;
    }
    return nullptr;
}

ItemGroup *FreeHandScene::groupById(int groupId) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *it : all) {
        // The qualified name picks the id seen from the FileItemGroup base, which is the number
        // callers pass in.
        if (auto *g = dynamic_cast<ItemGroup *>(it); g && g->FileItemGroup::id == groupId)
            return g;
    }
    return nullptr;
}

// A null item, and an item that is neither the surface nor an svg aid, is never looked through:
// the cast fails and the answer is false.
bool FreeHandScene::isLookedThrough(QGraphicsItem *item, const QPointF &scenePos) const
{
    // The drawing surface only where a free-hand pixel is painted.
    if (item && item == m_surface)
        return !hitTestFreeHand(const_cast<FreeHandScene *>(this), scenePos);
    auto *aid = dynamic_cast<QGraphicsSvgItem *>(item);
    if (!aid)
        return false;
    // A drawing aid is looked through where it leaves the pixel transparent.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixel is read back.
        QPainter painter(&pixel);
        const QPointF local = aid->mapFromScene(scenePos);
        // Shifts the aid so that the tested point lands on the single pixel. With a local point of
        // (40, 25) the painter moves by (-40, -25), and what the aid paints at (40, 25) ends up at
        // (0, 0).
        painter.translate(-local);
        QStyleOptionGraphicsItem option;
        aid->paint(&painter, &option, nullptr);
    }
    return qAlpha(pixel.pixel(0, 0)) == 0;
}

QGraphicsItem *FreeHandScene::itemAt(const QPointF &scenePos) const
{
    return hitAt(scenePos, false);
}

QGraphicsItem *FreeHandScene::itemBelowDrawingAt(const QPointF &scenePos) const
{
    return hitAt(scenePos, true);
}

QGraphicsItem *FreeHandScene::hitAt(const QPointF &scenePos, bool throughDrawing) const
{
    // Qt needs the view's transform to find items that ignore the zoom, since their extent in the
    // scene depends on it.
    const QTransform t = m_view ? m_view->transform() : QTransform();
    const QList<QGraphicsItem *> hits = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, t);
    for (QGraphicsItem *it : hits) {
        if ((throughDrawing && (it == m_surface || dynamic_cast<FreeHandPassiveItem *>(it)))
            || isLookedThrough(it, scenePos))
            continue;
        // The child of a web view is an inner part of it, and callers want the item they can
        // select or move, so the parent is returned.
        if (it->parentItem() && dynamic_cast<QGraphicsWebView *>(it->parentItem()))
            return it->parentItem();
        return it;
    }
    return nullptr;
}

// Unlike itemAt(), this returns the hit item itself, even when it is the child of a web view.
QGraphicsItem *FreeHandScene::topItemAt(const QPointF &scenePos, bool skipSvgText) const
{
    const QTransform t = m_view ? m_view->transform() : QTransform();
    const QList<QGraphicsItem *> hits = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, t);
    for (QGraphicsItem *it : hits) {
        // Glyph-text labels over pictures can leave the picture to the press.
        if (skipSvgText && dynamic_cast<SvgTextItem *>(it))
            continue;
        if (!isLookedThrough(it, scenePos))
            return it;
    }
    return nullptr;
}

// Hides the base version, which is not virtual, so the caller needs a FreeHandScene pointer to get
// this one. The drawing surface is left out because it spans the page and would hide how far the
// real items reach. A scene without other items gives a null rectangle.
QRectF FreeHandScene::itemsBoundingRect() const
{
    QRectF r;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *it : all)
        if (it != m_surface)
            r |= it->sceneBoundingRect();
    return r;
}

void FreeHandScene::refreshItemFrames()
{
    // The items first: placing a frame may replace its handles, which are scene
    // items too.
    QList<GraphicsItemExtension *> extensions;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *it : all) {
        if (auto *extension = dynamic_cast<GraphicsItemExtension *>(it))
            extensions.append(extension);
    }
    for (GraphicsItemExtension *extension : qAsConst(extensions)) {
        // Handles keep their screen size: the frames are placed for the new zoom.
        extension->updateTransformFrame();
        if (auto *f = dynamic_cast<GraphicsFileItem *>(extension))
            f->adaptToZoom();
        extension->updateOverstrike();
    }
}

QList<FastDrawingWebView *> FreeHandScene::webViews() const
{
    QList<FastDrawingWebView *> list;
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *it : all) {
        if (auto *w = dynamic_cast<FastDrawingWebView *>(it))
            list.append(w);
    }
    return list;
}

void FreeHandScene::suspendWebViewRenderHints()
{
    // The fourth expensive hint, high-quality antialiasing, does nothing in this
    // Qt any more (plain antialiasing stands for it).
    const QPainter::RenderHints expensive = QPainter::Antialiasing | QPainter::TextAntialiasing
                                            | QPainter::SmoothPixmapTransform;
    const QList<FastDrawingWebView *> views = webViews();
    for (FastDrawingWebView *w : views) {
        // A second zoom step may come before the hints are restored. Remembering them again would
        // store the reduced set and lose the original one.
        if (w->hintSuspension != 0)
            continue;
        w->rememberedHints = w->renderHints();
        w->hintSuspension = 1;
        // A view with a cached image keeps its hints, but it still counts as suspended, so
        // restoring resets it like the others.
        if (!w->hasCachedImage() && (w->renderHints() & expensive))
            w->setRenderHints(w->renderHints() & ~expensive);
    }
}

// Does the costly work for at most one view per call. With views A and B both waiting, the first
// call restores A, meets B and returns true; the second restores B and returns false. Views
// without costly work are just unmarked on the way.
bool FreeHandScene::restoreWebViewRenderHints()
{
    bool worked = false;
    const QList<FastDrawingWebView *> views = webViews();
    for (FastDrawingWebView *w : views) {
        if (w->hintSuspension == 0)
            continue;
        // A suspension of -1 asks for a whole repaint even when the hints did not change.
        const bool needsWork = w->renderHints() != w->rememberedHints || w->hintSuspension == -1;
        if (needsWork) {
            // Leaves before touching this view, so its mark stays and the next call finds it.
            if (worked)
                return true;
            worked = true;
            const bool repaint = w->hintSuspension == -1;
            if (w->renderHints() != w->rememberedHints)
                w->setRenderHints(w->rememberedHints);
            w->hintSuspension = 0;
            if (repaint)
                w->repaintWhole();
            continue;
        }
        w->hintSuspension = 0;
    }
    return false;
}

void FreeHandScene::setDrawingInProgress(bool on)
{
    m_drawingInProgress = on;
    updateFastDrawing();
}

// Has to run after each change of tool, stroke or drawing aid, because the state is worked out
// from scratch here and not tracked.
void FreeHandScene::updateFastDrawing()
{
    // The drawing aids on the scene, and whether one of them is being moved or
    // turned right now.
    bool aidShown = false;
    bool aidMoving = false;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *it : all) {
        if (auto *aid = dynamic_cast<AbstractSVG *>(it)) {
            aidShown = true;
            aidMoving = aidMoving || aid->dragging;
        } else if (auto *compass = dynamic_cast<Compass *>(it)) {
            aidShown = true;
            aidMoving = aidMoving || compass->dragging;
        }
    }
    signed char next = 0;
    // A running stroke or a moving aid outranks the tool in hand.
    if (m_drawingInProgress || aidMoving) {
        next = -2;
    } else {
        // Without a host no tool counts as chosen, and only a visible aid can still turn fast
        // drawing on. That aid gives the same state 1 as the pen.
        const int tool = sceneHost() ? sceneHost()->currentTool() : 0;
        if (tool == 3 || tool == 10)
            next = 1;
        else if (tool == 9)
            next = -1;
        else if (aidShown)
            next = 1;
    }
    if (next == m_fastDrawing)
        return;
    const signed char before = m_fastDrawing;
    m_fastDrawing = next;
    // Caches are dropped only on leaving the normal state. A pen stroke runs 1, -2, 1: its start
    // drops nothing, and its end queues the finishing work.
    if (before == 0) {
        const QList<FastDrawingWebView *> views = webViews();
        for (FastDrawingWebView *w : views)
            w->dropCache();
    } else if (before < 0 && next >= 0) {
        QMetaObject::invokeMethod(this, "fastDrawingFinishedNotif", Qt::QueuedConnection);
    }
}

// Started by name through the event loop, so input is handled between two views. Each round begins
// again at the topmost view, which works only if finishFastDrawing() returns false for a view that
// is already done.
void FreeHandScene::fastDrawingFinishedNotif()
{
    // A new stroke or the eraser began while the call was queued; the end of that one queues a
    // fresh call.
    if (m_fastDrawing < 0)
        return;
    const QList<FastDrawingWebView *> views = webViews();
    for (FastDrawingWebView *w : views) {
        if (w->finishFastDrawing()) {
            QMetaObject::invokeMethod(this, "fastDrawingFinishedNotif", Qt::QueuedConnection);
            return;
        }
    }
}

// Taken from the lengths of the transformed unit vectors, so turning the view does not change it;
// 1.0 without a view.
double FreeHandScene::zoomLevel() const
{
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(m_view ? m_view->transform() : QTransform());
}

// The scene owns the returned item, so the pointer is good only until clear(). A pen width of 0
// still draws a line one pixel wide at any zoom.
QGraphicsLineItem *FreeHandScene::drawLine(int x1, int y1, int x2, int y2, const QString &colour, int penWidth)
{
    auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
    line->setPen(QPen(QBrush(textToColor(colour)), penWidth));
    line->setZValue(907);
    addItem(line);
    return line;
}

QGraphicsEllipseItem *FreeHandScene::drawEllipse(int x1, int y1, int x2, int y2, const QString &penColour,
                                                 int penWidth, const QString &fillColour)
{
    // Both corners count as part of the shape, hence the added 1: x1 = 10 and x2 = 19 give a width
    // of 10.
    auto *ellipse = new QGraphicsEllipseItem(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    ellipse->setBrush(QBrush(textToColor(fillColour)));
    ellipse->setPen(QPen(QBrush(textToColor(penColour)), penWidth));
    ellipse->setZValue(907);
    addItem(ellipse);
    return ellipse;
}

// Drawn once into a pixmap, so a later zoom scales the picture instead of redrawing the outline.
// The radius is in pixels, not in percent of the sides.
QGraphicsPixmapItem *FreeHandScene::drawRect(int x1, int y1, int x2, int y2, const QString &penColour, int penWidth,
                                             const QString &fillColour, int radius)
{
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    // Corners in reverse order give a size of 0 or below; at least one pixel keeps the pixmap
    // valid for the painter.
    QPixmap pixmap(qMax(1, w), qMax(1, h));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(textToColor(penColour)), penWidth));
        painter.setBrushOrigin(x1 / 2, y1 / 2);
        painter.setBrush(QBrush(textToColor(fillColour)));
        painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius, Qt::AbsoluteSize);
    }
    auto *item = new QGraphicsPixmapItem(pixmap);
    item->setZValue(907);
    item->setPos(x1, y1);
    addItem(item);
    return item;
}

bool FreeHandScene::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseRelease
        && isWithinGestureWindow(QDateTime::currentMSecsSinceEpoch())) {
        // The finger that ended a pinch: no item sees it.
        event->ignore();
        return true;
    }
    // Only the outline is removed here; the event still goes on to the base class, which does its
    // own leave handling.
    if (event->type() == QEvent::Leave && m_eraserShown)
        hideEraserCursor();
    return QGraphicsScene::event(event);
}

} // namespace zt
