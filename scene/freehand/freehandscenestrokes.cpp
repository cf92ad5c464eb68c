// The free-hand side of FreeHandScene: which layer a stroke goes to, the step
// numbering that ties the layers to the document's undo log, snapping pen
// strokes to a ruler edge, the eraser and its outline, saving and committing the
// layers, and which layers a page shows.

#include "scene/freehand/freehandscene.h"

#include "common/paths/documentpaths.h"
#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/scrivofile.h"
#include "document/history/undolog.h"
#include "scene/aids/marker.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/freehand/freehanditems.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"
#include "scene/shapes/antialiasshapes.h"
#include "scene/shapes/lineitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMetaObject>
#include <QtMath>

#include <climits>
#include <cmath>

namespace zt {

namespace {

QPoint freehandscenestrokesRound(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

// The call is queued, so the window's slot runs from the event loop after the current stroke code
// has returned. Without a document host nothing is sent.
void freehandscenestrokesNotifyWindow()
{
    if (DocumentHost *host = documentHost())
        QMetaObject::invokeMethod(host, "slot_unsavedChangeChanged", Qt::QueuedConnection);
}

} // namespace

void FreeHandScene::setStrokeScale(double zoom)
{
    // Zero, negative, infinite and NaN zooms are refused, because the logarithm below would turn
    // them into an unusable scale. The previous scale stays.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    // Rounds the zoom up to a power of two, so layer pixels are never coarser than the screen's:
    // 1.5 gives 2, and 0.3 gives 0.5.
    m_strokeScale = std::pow(2.0, std::ceil(std::log2(zoom)));
}

// Returns null when the login has no layer. An empty login is a valid key: it finds the anonymous
// layer.
FreeHandUserLayer *FreeHandScene::findLayer(const QString &login) const
{
    for (int i = m_layers.size() - 1; i >= 0; --i)
        if (m_layers.at(i)->user() == login)
            return m_layers.at(i);
    return nullptr;
}

// Creates the layer on first use and puts it at index 0, the place raiseLayer also moves to. Code
// that must not create an empty layer, such as the eraser, calls findLayer instead.
FreeHandUserLayer *FreeHandScene::layerFor(const QString &login)
{
    FreeHandUserLayer *layer = findLayer(login);
    if (!layer) {
        layer = new FreeHandUserLayer(this, login);
        m_layers.prepend(layer);
    }
    return layer;
}

void FreeHandScene::raiseLayer(const QString &login)
{
    // The loop stops before index 0, since a layer already in front needs neither a move nor a
    // repaint.
    for (int i = m_layers.size() - 1; i >= 1; --i) {
        if (m_layers.at(i)->user() == login) {
            m_layers.move(i, 0);
            update();
            return;
        }
    }
}

void FreeHandScene::setToolPen(const QColor &colour, double width)
{
    // A cosmetic pen ignores the painter's transform, so the stroke scale has to be multiplied in
    // here: width 3 at scale 2 gives a pen of 6. The scale is read at this moment, so a later
    // scale change needs another call.
    m_toolPen = QPen(QBrush(colour), width * m_strokeScale, Qt::SolidLine, Qt::RoundCap);
    m_toolPen.setCosmetic(true);
}

void FreeHandScene::recordPress(const QPointF &point, const QColor &colour, double width)
{
    if (!m_records)
        return;
    const QPoint p = freehandscenestrokesRound(point);
    // A press is stored as a segment of zero length, which recordSegment recognises and stretches.
    // Recording is off while m_records is null.
    m_records->append({p.x(), p.y(), p.x(), p.y(), colour, width});
}

void FreeHandScene::recordSegment(const QPointF &from, const QPointF &to, const QColor &colour, double width)
{
    if (!m_records)
        return;
    const QPoint a = freehandscenestrokesRound(from);
    const QPoint b = freehandscenestrokesRound(to);
    // Moves that vanish in rounding are dropped; otherwise they would look like presses.
    if (a == b)
        return;
    if (!m_records->isEmpty()) {
        FreeHandMoveRecord &last = m_records->last();
        const bool press = last.x1 == last.x2 && last.y1 == last.y2;
        // An invalid colour marks erasing, so two invalid colours count as equal and a valid one
        // never matches an invalid one.
        const bool sameColour = last.colour.isValid() == colour.isValid() && (!colour.isValid() || last.colour == colour);
        // The first segment after a press takes over its record: a press at (5,5) followed by a
        // move to (9,5) leaves one record from (5,5) to (9,5). The next move finds a record with
        // length and appends its own.
        if (press && last.x1 == a.x() && last.y1 == a.y() && sameColour && last.width == width) {
            last.x2 = b.x();
            last.y2 = b.y();
            return;
        }
    }
    m_records->append({a.x(), a.y(), b.x(), b.y(), colour, width});
}

// items() lists the scene from the top of the stack down, so the first hit of each kind is the
// topmost one. Visibility is tested afterwards, and the result may be empty.
QList<AbstractSVG *> FreeHandScene::straightEdgeAids() const
{
    Marker *marker = nullptr;
    Ruler *ruler = nullptr;
    TrigRuler *setSquare = nullptr;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *it : all) {
        if (auto *m = dynamic_cast<Marker *>(it); m && !marker)
            marker = m;
        else if (auto *r = dynamic_cast<Ruler *>(it); r && !ruler)
            ruler = r;
        else if (auto *t = dynamic_cast<TrigRuler *>(it); t && !setSquare)
            setSquare = t;
    }
    QList<AbstractSVG *> aids;
    for (AbstractSVG *aid : {static_cast<AbstractSVG *>(marker), static_cast<AbstractSVG *>(ruler),
                             static_cast<AbstractSVG *>(setSquare)})
        if (aid && aid->isVisible())
            aids.append(aid);
    return aids;
}

QList<QLineF> FreeHandScene::straightEdgeLines() const
{
    // Every drawing edge of the aids: the four sides of the marker and the
    // ruler, the three sides of the set square.
    QList<QLineF> lines;
    const QList<AbstractSVG *> aids = straightEdgeAids();
    for (AbstractSVG *aid : aids)
        lines += aid->sceneEdges();
    return lines;
}

void FreeHandScene::penPress(const QString &login, int page, QGraphicsSceneMouseEvent *event)
{
    freeHandTouched = true;
    penPressAt(login, page, event->scenePos(), m_toolPen, 0);
}

void FreeHandScene::penMove(const QString &login, int page, QGraphicsSceneMouseEvent *event)
{
    penSegment(login, page, event->lastScenePos(), event->scenePos(), m_toolPen, 0);
}

void FreeHandScene::penPressAt(const QString &login, int page, const QPointF &pressed, const QPen &pen, int mode)
{
    // The previous stroke must end before m_strokePen changes, because finishStroke hands that pen
    // to the layers.
    finishStroke(page);
    m_strokePen = pen;
    recordPress(pressed, pen.color(), int(pen.widthF()));
    QPointF point = pressed;
    const int lineType = prefs().rulerLineType;
    bool candidate = false;
    if (lineType != 0) {
        const double zoom = zoomLevel();
        // The catch distance is 10 screen pixels expressed in scene units: at zoom 2 it is 5. An
        // unusable zoom falls back to 10 units.
        double threshold = 10.0 / zoom;
        if (!(threshold > 0) || !std::isfinite(threshold))
            threshold = 10;
        const QList<QLineF> edges = straightEdgeLines();
        for (const QLineF &edge : edges) {
            const double L = edge.length();
            // An edge without length has no direction, and the division below would fail.
            if (!(L > 0))
                continue;
            const QPointF s = edge.p1();
            const QPointF d = (edge.p2() - s) / L;
            // With d as unit vector, the cross product gives the distance from the edge's line and
            // the dot product t the position along it. For an edge from (0,0) to (100,0) and a
            // press at (20,4), the distance is 4, t is 20 and the snapped start is (20,0).
            const double distance = std::fabs(d.x() * (point.y() - s.y()) - d.y() * (point.x() - s.x()));
            const double t = d.x() * (point.x() - s.x()) + d.y() * (point.y() - s.y());
            if (distance < threshold && t >= 0 && t <= L) {
                candidate = true;
                // Shrinking the threshold makes the nearest edge win; at equal distance the
                // earlier one stays.
                threshold = distance;
                m_rulerEdge = edge;
                m_snappedStart = s + t * d;
            }
        }
    }
    m_followingRuler = candidate;
    // With line type 1 the stroke becomes a stored line item rather than layer pixels. The method
    // returns before drawDot, so no free-hand step is counted.
    if (lineType == 1 && candidate) {
        FileItem row;
        // The row stays outside the document with id -1 until finishStroke inserts it with its
        // final width and height.
        row.id = -1;
        ScrivoFile *document = currentDocument();
        row.pgId = document ? document->actPageId() : page;
        row.type = QStringLiteral("line");
        const QPoint start = freehandscenestrokesRound(m_snappedStart);
        row.left = start.x();
        row.top = start.y();
        row.layer = 112;
        row.penColor = colorToText(pen.color());
        row.penWidth = int(pen.widthF());
        row.home = homeFolderMode() != 0;
        SceneHost *host = sceneHost();
        row.measure = host && host->isMeasureNewItems();
        row.visible = true;
        m_rulerLineRow = row;
        // The line being stretched is the line item itself, so its length
        // label follows the pointer while the measure flag is on.
        auto *line = new LineItem(m_view, row);
        addItem(line);
        // The line may be deleted from elsewhere while it is being stretched; the slot then clears
        // the pointers to it.
        connect(line, &QObject::destroyed, this, &FreeHandScene::slot_lineByRuler_destroyed);
        m_rulerLine = line;
        m_rulerLineObject = line;
        return;
    }
    if (lineType == 2 && candidate)
        point = m_snappedStart;
    FreeHandUserLayer *layer = layerFor(login);
    // The dot is drawn under the number the counter will have after noteFreeHandStep. If the layer
    // reports no change, the counter stays and the number is used again.
    if (layer->drawDot(page, point, m_stepCounter + 1, pen, m_tileRange)) {
        m_strokeMode = mode;
        noteFreeHandStep();
    }
}

void FreeHandScene::penSegment(const QString &login, int page, const QPointF &fromPoint, const QPointF &toPoint,
                               const QPen &pen, int mode)
{
    m_strokePen = pen;
    recordSegment(fromPoint, toPoint, pen.color(), int(pen.widthF()));
    QPointF from = fromPoint;
    QPointF to = toPoint;
    if (m_followingRuler) {
        const double L = m_rulerEdge.length();
        const QPointF s = m_rulerEdge.p1();
        const QPointF d = L > 0 ? (m_rulerEdge.p2() - s) / L : QPointF(1, 0);
        // Projects the pointer onto the chosen edge: on the edge from (0,0) to (100,0), a pointer
        // at (50,6) gives t = 50 and the point (50,0).
        const double t = d.x() * (to.x() - s.x()) + d.y() * (to.y() - s.y());
        const QPointF onEdge = s + t * d;
        if (m_rulerLine) {
            // The line's coordinates are relative to its position, so the end point is also the
            // width and height that finishStroke stores. It is not clamped to the edge's length.
            m_rulerLine->setLine(QLineF(QPointF(0, 0), onEdge - m_rulerLine->pos()));
            if (auto *line = dynamic_cast<LineItem *>(m_rulerLine))
                line->adaptToZoom();
            return;
        }
        // The segment runs from the snapped start again, not from the last pointer position, so
        // the stroke remains one straight piece.
        from = m_snappedStart;
        to = onEdge;
        // Once the pointer passes an end of the edge, this last segment still lies on its line;
        // later ones follow the pointer freely.
        if (t < 0 || t > L)
            m_followingRuler = false;
    }
    FreeHandUserLayer *layer = layerFor(login);
    const bool newMode = mode != m_strokeMode;
    // Drawing comes first in the condition, so it happens in the running mode too. Only a segment
    // that opens a new mode counts a step, which lets one undo take back a whole stroke.
    if (layer->drawSegment(page, from, to, stepFor(mode), pen, m_tileRange) && newMode) {
        m_strokeMode = mode;
        noteFreeHandStep();
    }
}

double FreeHandScene::eraserSize() const
{
    double multiplier = prefs().eraserWidthMul;
    if (!(multiplier > 0))
        multiplier = 8;
    SceneHost *host = sceneHost();
    const int width = host ? host->penWidth() : 1;
    double size = multiplier * qMax(1, width);
    // Dividing by the zoom keeps the eraser's size constant on screen: multiplier 8, pen width 3
    // and zoom 2 give 12 scene units.
    const double zoom = zoomLevel();
    if (zoom != 0)
        size /= zoom;
    return size;
}

void FreeHandScene::eraserPress(const QString &login, int page, QGraphicsSceneMouseEvent *event)
{
    freeHandTouched = true;
    eraserPressAt(login, page, event->scenePos(), 1);
    // This has to follow eraserPressAt, whose finishStroke switches the drawing state off.
    setDrawingInProgress(true);
}

void FreeHandScene::eraserMove(const QString &login, int page, QGraphicsSceneMouseEvent *event)
{
    setDrawingInProgress(true);
    eraserSegment(login, page, event->lastScenePos(), event->scenePos(), 1);
    moveEraserOutline(event->scenePos(), eraserSize());
}

// A positive eraser argument replaces the size derived from the settings. Both the anonymous layer
// and the login's own are erased under one step number, so they are undone together.
void FreeHandScene::eraserPressAt(const QString &login, int page, const QPointF &point, int mode,
                                  double eraser)
{
    finishStroke(page);
    const double size = eraser > 0 ? eraser : eraserSize();
    recordPress(point, QColor(), size);
    bool changed = false;
    // For an empty login the list holds one key, so the anonymous layer is not erased twice.
    for (const QString &key : login.isEmpty() ? QStringList{QString()} : QStringList{QString(), login}) {
        // The erase call stands left of the ||, so the second layer is handled even when the first
        // has already changed.
        if (FreeHandUserLayer *layer = findLayer(key))
            changed = layer->eraseSquare(page, point, m_stepCounter + 1, size) || changed;
    }
    // The erased square is shown at once.
    update(QRectF(point.x() - size / 2 - 1, point.y() - size / 2 - 1, size + 2, size + 2));
    if (changed) {
        m_strokeMode = mode;
        noteFreeHandStep();
    }
}

void FreeHandScene::eraserSegment(const QString &login, int page, const QPointF &from, const QPointF &to, int mode,
                                  double eraser)
{
    const double size = eraser > 0 ? eraser : eraserSize();
    recordSegment(from, to, QColor(), size);
    const bool newMode = mode != m_strokeMode;
    const int step = stepFor(mode);
    bool changed = false;
    for (const QString &key : login.isEmpty() ? QStringList{QString()} : QStringList{QString(), login}) {
        if (FreeHandUserLayer *layer = findLayer(key))
            changed = layer->eraseSegment(page, from, to, step, size) || changed;
    }
    if (changed && newMode) {
        m_strokeMode = mode;
        noteFreeHandStep();
    }
}

// A script call that begins where the last one ended, still in mode 2, continues that stroke:
// (0,0) by (10,0) and then (10,0) by (5,5) need one press. Any other start presses anew, and a
// zero offset leaves just the dot.
void FreeHandScene::drawFreeHand(const QString &login, int page, int x, int y, int dx, int dy,
                                 const QColor &colour, double width)
{
    QPen pen(QBrush(colour), width * m_strokeScale, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    if (m_scriptEnd != QPoint(x, y) || m_strokeMode != 2)
        penPressAt(login, page, QPointF(x, y), pen, 2);
    m_scriptEnd = QPoint(x + dx, y + dy);
    if (dx != 0 || dy != 0)
        penSegment(login, page, QPointF(x, y), QPointF(m_scriptEnd), pen, 2);
}

// Chains calls as drawFreeHand does, but in mode 3, so switching between script drawing and script
// erasing starts a new step.
void FreeHandScene::eraseFreeHand(const QString &login, int page, int x, int y, int dx, int dy, double size)
{
    if (m_scriptEnd != QPoint(x, y) || m_strokeMode != 3)
        eraserPressAt(login, page, QPointF(x, y), 3, size);
    m_scriptEnd = QPoint(x + dx, y + dy);
    if (dx != 0 || dy != 0)
        eraserSegment(login, page, QPointF(x, y), QPointF(m_scriptEnd), 3, size);
}

// Ends whatever is under way and is harmless when nothing is. The methods that begin a new stroke,
// fill or clear call it first, so two operations don't share a step.
void FreeHandScene::finishStroke(int page)
{
    if (m_drawingInProgress)
        setDrawingInProgress(false);
    if (m_rulerLine) {
        m_strokeMode = -1;
        QGraphicsLineItem *line = m_rulerLine;
        m_rulerLine = nullptr;
        // The slot is disconnected before the line can be deleted below; from here on the line is
        // an ordinary item of the scene.
        if (m_rulerLineObject)
            disconnect(m_rulerLineObject, nullptr, this, nullptr);
        m_rulerLineObject = nullptr;
        const int dx = qRound(line->line().p2().x());
        const int dy = qRound(line->line().p2().y());
        // A line that rounds to no length is removed and never reaches the document.
        if (dx == 0 && dy == 0) {
            delete line;
            return;
        }
        FileItem row = m_rulerLineRow;
        row.width = dx;
        row.height = dy;
        ScrivoFile *document = currentDocument();
        // A failed insert keeps the id -1: the line stays until the page is
        // shown again and is not stored.
        const int id = document ? document->insertItem(row, row.pgId) : -1;
        // The shown line takes the same whole-number offsets as the stored row. They may be
        // negative, depending on the direction of the pull.
        line->setLine(0, 0, dx, dy);
        if (auto *item = dynamic_cast<LineItem *>(line)) {
            item->id = id;
            item->width = dx;
            item->height = dy;
            if (id > 0)
                item->createdBy = document->currentCreatedBy();
            item->updateToolTip();
            item->adaptToZoom();
        }
        return;
    }
    if (m_strokeMode == -1)
        return;
    m_strokeMode = -1;
    if (m_stepCounter == 0)
        return;
    bool replaced = false;
    // Looping over a copy stays valid even if a call changes m_layers.
    const QList<FreeHandUserLayer *> layers = m_layers;
    for (FreeHandUserLayer *layer : layers)
        replaced = layer->endStroke(page, m_stepCounter, m_strokePen) || replaced;
    // When a layer reports true, the current step is taken back. The document's marker has to go
    // with it, or the undo log would hold one more free-hand entry than the counter.
    if (replaced) {
        undoFreeHand();
        if (m_documentBound)
            if (ScrivoFile *document = currentDocument())
                document->dropFreehandUndoMarker();
    }
}

void FreeHandScene::moveEraserOutline(const QPointF &scenePos, double size)
{
    // The old and the new rectangle are both repainted, otherwise the outline would leave a trail.
    update(m_eraserSceneRect);
    m_eraserSceneRect = QRectF(scenePos.x() - (size + 1) / 2, scenePos.y() - (size + 1) / 2, size + 1, size + 1);
    update(m_eraserSceneRect);
    const double s = m_strokeScale;
    // The same square in layer pixels, for previewErase: scale 2, centre (100,50) and size 12 give
    // left 188, top 88 and side 24.
    m_eraserPixels = QRectF(s * scenePos.x() - s * size / 2, s * scenePos.y() - s * size / 2, s * size, s * size);
}

void FreeHandScene::showEraserCursor(const QString &login, int page, const QPointF &scenePos)
{
    // The outline must move first, because the previews below read m_eraserPixels.
    moveEraserOutline(scenePos, eraserSize());
    m_eraserShown = true;
    for (const QString &key : login.isEmpty() ? QStringList{QString()} : QStringList{QString(), login}) {
        if (FreeHandUserLayer *layer = findLayer(key))
            layer->previewErase(page, m_eraserPixels);
    }
}

void FreeHandScene::showEraserCursorAtMouse(const QString &login, int page)
{
    if (!m_view || !m_view->viewport())
        return;
    const QPoint local = m_view->viewport()->mapFromGlobal(QCursor::pos());
    showEraserCursor(login, page, m_view->mapToScene(local));
}

void FreeHandScene::refreshEraserCursor(const QString &login, int page)
{
    if (m_eraserShown)
        showEraserCursorAtMouse(login, page);
}

void FreeHandScene::hideEraserCursor()
{
    update(m_eraserSceneRect);
    m_eraserShown = false;
    // All layers are restored, not just the two a preview touches, since the login may have
    // changed since then.
    for (FreeHandUserLayer *layer : qAsConst(m_layers))
        layer->restorePreview();
}

void FreeHandScene::toolChanged(int tool, const QString &login, int page)
{
    updateFastDrawing();
    if (tool == 9)
        showEraserCursorAtMouse(login, page);
    else
        hideEraserCursor();
}

// Returns true if a line was being stretched. The line was not yet inserted, so neither the
// document nor the step counter needs correcting.
bool FreeHandScene::cancelRulerLine()
{
    if (!m_rulerLine)
        return false;
    freeHandTouched = true;
    delete m_rulerLine;
    m_rulerLine = nullptr;
    m_strokeMode = -1;
    m_followingRuler = false;
    return true;
}

void FreeHandScene::slot_lineByRuler_destroyed()
{
    // Ignores the end of any object other than the line now being stretched.
    if (sender() != m_rulerLineObject)
        return;
    m_rulerLine = nullptr;
    m_rulerLineObject = nullptr;
}

// The result tells whether a stroke was hit, not whether the fill changed anything. A step is
// counted only for a change.
bool FreeHandScene::fillFreeHandAt(int page, const QPointF &scenePos, const QColor &colour)
{
    FreeHandHit hit;
    if (!hitTestFreeHand(this, scenePos, &hit))
        return false;
    finishStroke(page);
    freeHandTouched = true;
    if (hit.layer->fillRegion(page, hit.column, hit.tile, scenePos * m_strokeScale, colour, m_stepCounter + 1))
        noteFreeHandStep();
    return true;
}

void FreeHandScene::fillMask(const QString &login, int page, int left, int top, int right, int bottom,
                             const QVector<quint32> &bits, const QColor &colour)
{
    finishStroke(page);
    freeHandTouched = true;
    if (layerFor(login)->paintMask(page, left, top, right, bottom, bits, colour, m_stepCounter + 1)) {
        // Leaves the fill open as a mode 0 stroke, so the next finishStroke still passes it to
        // endStroke.
        m_strokeMode = 0;
        noteFreeHandStep();
    }
}

void FreeHandScene::drawCompassArc(const QString &login, int page, const QRectF &rect, int startAngle,
                                   int spanAngle, const QPen &pen, const QRectF &affected)
{
    finishStroke(page);
    m_strokePen = pen;
    if (layerFor(login)->drawArc(page, rect, startAngle, spanAngle, pen, affected, m_stepCounter + 1,
                                 m_tileRange)) {
        m_strokeMode = 0;
        noteFreeHandStep();
    }
}

// Call this after a layer has accepted work under m_stepCounter + 1. Counter and undo log advance
// together; a scene not bound to the document only counts.
void FreeHandScene::noteFreeHandStep()
{
    ++m_stepCounter;
    if (m_documentBound)
        if (ScrivoFile *document = currentDocument())
            document->logUndoStatement(UndoLog::freehandMarker());
}

void FreeHandScene::undoFreeHand()
{
    freeHandTouched = true;
    m_strokeMode = -1;
    m_followingRuler = false;
    // A line still being stretched is not a step, so removing it is the whole undo and the counter
    // stays.
    if (m_rulerLine) {
        delete m_rulerLine;
        m_rulerLine = nullptr;
        return;
    }
    if (m_stepCounter <= 0)
        return;
    const QList<FreeHandUserLayer *> layers = m_layers;
    for (FreeHandUserLayer *layer : layers)
        layer->undo(m_stepCounter);
    // Lowered last, because the layers need the number of the step being undone: from 3, they undo
    // step 3 and the counter becomes 2.
    --m_stepCounter;
}

// With the counter at 0, undoFreeHand has no step left to take back, and numbering restarts at 1.
void FreeHandScene::commitStrokes()
{
    m_stepCounter = 0;
    m_strokeMode = -1;
    for (FreeHandUserLayer *layer : qAsConst(m_layers))
        layer->commit();
}

void FreeHandScene::dropStrokeHistory()
{
    m_stepCounter = 0;
    m_strokeMode = -1;
    const QList<FreeHandUserLayer *> layers = m_layers;
    for (FreeHandUserLayer *layer : layers)
        layer->discardAll();
    update();
}

bool FreeHandScene::saveFreeHand(QString *failure)
{
    bool ok = true;
    const QList<FreeHandUserLayer *> layers = m_layers;
    // save stands left of the &&, so the remaining layers are still saved after one fails.
    for (FreeHandUserLayer *layer : layers)
        ok = layer->save(failure) && ok;
    return ok;
}

void FreeHandScene::markFreeHandUnsaved()
{
    // The window is told only when the flag flips, not for each stroke.
    if (m_unsavedFreeHand)
        return;
    m_unsavedFreeHand = true;
    if (m_documentBound)
        freehandscenestrokesNotifyWindow();
}

void FreeHandScene::recheckUnsavedFreeHand()
{
    // One changed layer is enough to keep the flag set.
    for (const FreeHandUserLayer *layer : qAsConst(m_layers))
        if (layer->isChanged())
            return;
    if (!m_unsavedFreeHand)
        return;
    m_unsavedFreeHand = false;
    if (m_documentBound)
        freehandscenestrokesNotifyWindow();
}

QStringList FreeHandScene::shownLogins() const
{
    ScrivoFile *document = currentDocument();
    const QString owner = document ? document->document().createdBy : QString();
    // An empty list means no restriction: isLoginShown then lets through every named login.
    if (owner.isEmpty())
        return {};
    QStringList logins{owner, QString()};
    if (SceneHost *host = sceneHost())
        logins += host->shownUserLayers();
    return logins;
}

bool FreeHandScene::isLoginShown(const QString &login, const QStringList &shown) const
{
    SceneHost *host = sceneHost();
    const bool anonymousShown = !host || host->isAnonymLayerShown();
    // The anonymous layer must pass two tests, its own switch and the list; named logins need the
    // list alone.
    return (!login.isEmpty() || anonymousShown) && (shown.isEmpty() || shown.contains(login));
}

void FreeHandScene::selectPageLayer(int page)
{
    if (!m_documentBound) {
        for (FreeHandUserLayer *layer : qAsConst(m_layers))
            layer->repaintPage(page);
        return;
    }
    const QStringList shown = shownLogins();
    for (FreeHandUserLayer *layer : qAsConst(m_layers)) {
        if (isLoginShown(layer->user(), shown))
            layer->repaintPage(page);
        else
            layer->unpaintPage(page);
    }
}

void FreeHandScene::showFreeHand(int page)
{
    if (!m_documentBound) {
        for (FreeHandUserLayer *layer : qAsConst(m_layers))
            layer->showPage(page);
        return;
    }
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString current = document->currentCreatedBy();
    const QStringList shown = shownLogins();
    const QList<FileItem> rows = ScrivoFile::findItems(-1, page, QStringLiteral("freehand"), QString(), QString());
    for (const FileItem &row : rows) {
        const QString &author = row.createdBy;
        if (!isLoginShown(author, shown))
            continue;
        const bool own = author == current || author.isEmpty();
        FreeHandUserLayer *layer = findLayer(author);
        int itemId = -1;
        // A layer that already holds an item for this page keeps it; loading the row again could
        // replace its current state.
        if (layer && layer->itemIdOf(page, itemId))
            continue;
        // The user's own and the anonymous drawings go into layers that can be edited; other
        // authors' drawings become passive items, which hideFreeHand deletes.
        if (own) {
            layerFor(author)->loadItem(row);
        } else {
            auto *item = new FreeHandPassiveItem(m_view, row);
            addItem(item);
        }
    }
    for (FreeHandUserLayer *layer : qAsConst(m_layers))
        if (isLoginShown(layer->user(), shown))
            layer->showPage(page);
    // This comes last because layerFor puts each newly created layer in front of the current
    // user's.
    raiseLayer(current);
}

void FreeHandScene::hideFreeHand(int page)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *it : all)
        if (dynamic_cast<FreeHandPassiveItem *>(it))
            delete it;
    // Layers are only hidden, so their strokes and steps outlast the page change.
    for (FreeHandUserLayer *layer : qAsConst(m_layers))
        layer->hidePage(page);
}

void FreeHandScene::clearFreeHand(const QString &login, int page)
{
    finishStroke(page);
    freeHandTouched = true;
    FreeHandUserLayer *layer = findLayer(login);
    if (layer && layer->clearPage(page, m_stepCounter + 1))
        noteFreeHandStep();
}

void FreeHandScene::adoptFreeHandRow(const FileItem &row)
{
    FreeHandUserLayer *layer = layerFor(row.createdBy);
    layer->loadItem(row);
    layer->repaintPage(row.pgId);
}

// Without a layer the result is false and changed is false, while rowId and shown keep the
// caller's values.
bool FreeHandScene::layerPageInfo(const QString &login, int page, int &rowId, bool &shown, bool &changed) const
{
    FreeHandUserLayer *layer = findLayer(login);
    changed = false;
    return layer && layer->pageState(page, shown, rowId, changed);
}

void FreeHandScene::dropLayerPage(const QString &login, int page)
{
    if (FreeHandUserLayer *layer = findLayer(login))
        layer->dropPage(page);
}

// Set the stroke scale first: the tile range is taken from the page rectangle multiplied by it.
// The pen strokes and arcs receive this range.
void FreeHandScene::createDrawingSurface(const QRectF &pageRect)
{
    const double s = m_strokeScale;
    m_tileRange.x0 = freeHandTileIndex(pageRect.left() * s);
    m_tileRange.y0 = freeHandTileIndex(pageRect.top() * s);
    m_tileRange.x1 = freeHandTileIndex(pageRect.right() * s);
    m_tileRange.y1 = freeHandTileIndex(pageRect.bottom() * s);
    // The old surface may have gone with the scene's items already.
    if (m_surface && items().contains(m_surface))
        delete m_surface;
    m_surface = nullptr;
    auto *item = new FreeHandItem(this);
    // FreeHandItem2 takes over when the first kind of surface reports that it can't be used.
    if (item->isUsable()) {
        m_surface = item;
    } else {
        delete item;
        m_surface = new FreeHandItem2(this);
    }
    addItem(m_surface);
    // A new surface starts without the cursor, so the remembered one is applied again.
    if (m_surfaceCursorSet)
        m_surface->setCursor(m_surfaceCursor);
}

void FreeHandScene::setSurfaceCursor(const QCursor &cursor)
{
    m_surfaceCursorSet = true;
    m_surfaceCursor = cursor;
    if (m_surface)
        m_surface->setCursor(cursor);
}

void FreeHandScene::setAnswerOverlay(AnswerOverlay *overlay)
{
    if (overlay == m_answerOverlay)
        return;
    // The scene owns the overlay and deletes the old one. The test above keeps it from deleting
    // the very overlay it is given; null just removes it.
    delete m_answerOverlay;
    m_answerOverlay = overlay;
    update();
}

} // namespace zt
