/*
 * Resizes, reshapes and stores the items of a page through one interface, although each kind keeps
 * its size differently: in a rectangle, a point list, a radius, pixels or a transform. A drag runs
 * begin, then dragTo for the mouse moves, then finish; begin fixes the point opposite the handle,
 * and every drag step computes the size from the start values and moves the item so that this
 * point stays put. Groups hold one target per child and scale them one by one. Finish rounds to
 * whole numbers, writes the row and shows the stored values again where a write was refused.
 */
#include "scene/selection/itemresizer.h"

#include "common/geometry/vectorangle.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/items/graphicswebviewfileitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/textitem.h"
#include "scene/items/text/svgtextlabels.h"
#include "scene/scenehost.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWebView>
#include <QWebPage>
#include <cmath>

namespace zt {

namespace {

// Halves away from zero.
int itemresizerRound(double v)
{
    return int(std::round(v));
}

// Halves upwards.
int itemresizerRoundUp(double v)
{
    // Differs from itemresizerRound at negative halves alone: -2.5 gives -2 here and -3 there,
    // while 2.5 gives 3 in both.
    return int(std::floor(v + 0.5));
}

// Away from zero, but never to 0 unless it is 0 (0.2 gives 1, -0.2 gives -1).
double itemresizerRoundNonZero(double v)
{
    // An exact zero has to pass unchanged, or a horizontal or vertical line would be tilted by one
    // unit when it is rounded.
    if (v == 0)
        return 0;
    const double r = std::round(v);
    if (r == 0)
        return v > 0 ? 1 : -1;
    return r;
}

// Movement limits clamp user moves, not the corrections of a resize.
class ItemresizerNoLimits {
public:
    explicit ItemresizerNoLimits(GraphicsFileItem *item) : m_item(item)
    {
        if (m_item) {
            // The old value is kept instead of assuming true, because the guards nest: finish
            // holds one while commit makes another for the same item, and the inner one must leave
            // the limits off.
            m_wasOn = m_item->restrictionsOn;
            m_item->restrictionsOn = false;
        }
    }
    ~ItemresizerNoLimits()
    {
        if (m_item)
            m_item->restrictionsOn = m_wasOn;
    }

private:
    GraphicsFileItem *m_item;
    bool m_wasOn = false;
};

} // namespace

// Settles once how the item is resized. The casts run in order and the first match wins, so a more
// special class has to be tried before a more general one; an item that none of them matches keeps
// the kind set by default and is scaled by its transform.
ResizeTarget::ResizeTarget(QGraphicsItem *item, bool forceAspect) : m_item(item), m_forceAspect(forceAspect)
{
    // Null for an item without a row. Such an item can still be resized, but commit leaves it at
    // once.
    m_fileItem = dynamic_cast<GraphicsFileItem *>(item);
    if ((m_rect = dynamic_cast<QGraphicsRectItem *>(item))) {
        m_kind = RectKind;
    } else if ((m_polygon = dynamic_cast<PolyItem *>(item))) {
        m_kind = PolygonKind;
    } else if ((m_polyLine = dynamic_cast<PolyLineItem *>(item))) {
        m_kind = PolyLineKind;
    } else if ((m_arc = dynamic_cast<ArcItem *>(item))) {
        m_kind = ArcKind;
    } else if ((m_ellipse = dynamic_cast<QGraphicsEllipseItem *>(item))) {
        m_kind = EllipseKind;
    } else if ((m_line = dynamic_cast<QGraphicsLineItem *>(item))) {
        m_kind = LineKind;
    } else if (!(m_fileItem && m_fileItem->resizesInPixels())
               && (m_webView = dynamic_cast<QGraphicsWebView *>(item))) {
        // Web views as tall as their text; web pages in a box of their own
        // size themselves, as pictures do.
        m_kind = WebViewKind;
    } else if ((m_point = dynamic_cast<PointItem *>(item))) {
        m_kind = PointKind;
    } else if ((m_pixmap = dynamic_cast<QGraphicsPixmapItem *>(item))) {
        m_kind = PixmapKind;
    } else if ((m_group = dynamic_cast<QGraphicsItemGroup *>(item))) {
        m_kind = GroupKind;
    } else if ((m_drawnItem = dynamic_cast<GraphicsFileItemGI *>(item))) {
        m_kind = DrawnKind;
    } else if ((m_widgetItem = dynamic_cast<GraphicsProxyWidgetFileItem *>(item))
               || (m_fileItem && m_fileItem->resizesInPixels())) {
        // A hosted widget (a picture, an answer field) is given its new size
        // itself: a scaled transform would slant it once it is turned.
        m_kind = PixelSizedKind;
    }
    // Null when no text lies over the item, so the callers test it. It is moved and resized along
    // with the item.
    m_svgCompanion = findSvgTextOverlay(item);
    // An ellipse gets no adaptToZoom after a resize, since the pointer stays null for it.
    if (m_kind == RectKind || m_kind == LineKind)
        m_adaptItem = m_fileItem;
    const bool arc = m_fileItem && m_fileItem->FileItem::type == QLatin1String("arc");
    // Lines and arcs may shrink to 1 by 1, and updateMinimum leaves that value unscaled.
    if (m_kind == LineKind || arc)
        m_minimum = QSizeF(1, 1);
    // The mode says what Shift does in dragTo: with 1 the ratio is kept while Shift is held, with
    // 2 it is kept unless Shift is held, and with 0 it is kept only when the caller forces it.
    switch (m_kind) {
    case RectKind:
    case EllipseKind:
    case LineKind:
    case GroupKind:
    case PolygonKind:
    case PolyLineKind:
    case ArcKind:
    case DrawnKind:
        m_aspectMode = 1;
        break;
    case PixmapKind:
        m_aspectMode = 2;
        break;
    case PixelSizedKind:
        m_aspectMode = m_fileItem->resizeAspectMode();
        break;
    default:
        m_aspectMode = 0;
        break;
    }
}

ResizeTarget::~ResizeTarget() = default;

QList<QPointF> ResizeTarget::cornerPoints() const
{
    if (m_polygon)
        return m_polygon->polygon().toList();
    if (m_polyLine)
        return m_polyLine->points();
    return {};
}

void ResizeTarget::setCornerPoints(const QList<QPointF> &points)
{
    if (m_polygon)
        m_polygon->setPolygon(QPolygonF(points.toVector()));
    else if (m_polyLine)
        m_polyLine->setPolygon(points);
}

// The order is what dragPoint expects of its index for an arc: 0 is the start, 1 the end and 2 the
// centre, which is the item's own origin.
QList<QPointF> ResizeTarget::editPoints(bool withArcCentre) const
{
    if (m_arc) {
        QPointF start, end;
        m_arc->endPoints(start, end);
        QList<QPointF> points{start, end};
        if (withArcCentre)
            points << QPointF(0, 0);
        return points;
    }
    return cornerPoints();
}

// Without the transform, sizes are in the item's own units, as measureSizes and applySize need
// them. With it, pictures, drawn items and the default kinds give their size as shown. For the
// other kinds the flag changes nothing.
QRectF ResizeTarget::geometry(bool withTransform) const
{
    switch (m_kind) {
    case RectKind: {
        const QRectF r = m_rect->rect();
        return QRectF(m_item->pos() + r.topLeft(), r.size());
    }
    case EllipseKind: {
        const QRectF r = m_ellipse->rect();
        return QRectF(m_item->pos() + r.topLeft(), r.size());
    }
    case LineKind: {
        const QLineF l = m_line->line();
        // Normalizing makes the size positive whichever way the line runs. The direction is lost
        // here, so applySize takes it from the line itself.
        return QRectF(l.p1(), l.p2()).normalized().translated(m_item->pos());
    }
    case GroupKind:
        return groupGeometry(m_item);
    case PolygonKind:
    case PolyLineKind:
        return m_item->mapToScene(QPolygonF(cornerPoints().toVector())).boundingRect();
    case ArcKind:
        return m_arc->rectInScene();
    case PointKind:
        return QRectF(m_item->pos(), QSizeF(0, 0));
    case DrawnKind:
        return QRectF(m_item->pos(), withTransform ? QSizeF(m_fileItem->width, m_fileItem->height)
                                                   : m_item->boundingRect().size());
    case PixelSizedKind: {
        const QRectF b = m_item->boundingRect();
        const QSizeF size = withTransform ? m_item->transform().mapRect(b).size() : b.size();
        return QRectF(m_item->pos(), size);
    }
    case PixmapKind: {
        const QRectF b(QPointF(0, 0), QSizeF(m_pixmap->pixmap().size()));
        const QSizeF size = withTransform ? m_item->transform().mapRect(b).size() : b.size();
        return QRectF(m_item->pos(), size);
    }
    default: {
        const QSizeF size = withTransform ? sceneSize(m_item) : m_item->boundingRect().size();
        return QRectF(unrotatedSceneTopLeft(m_item), size);
    }
    }
}

// Needs the state before the resize, as later sizes are computed from these values. The ratio
// comes from the natural size of a picture, so one that was stretched earlier returns to its true
// proportions; without a usable natural size the present one serves.
void ResizeTarget::measureSizes()
{
    m_startSize = geometry(false).size();
    QSizeF natural;
    if (m_kind == PixmapKind)
        natural = QSizeF(m_pixmap->pixmap().size());
    else if (m_kind == PixelSizedKind)
        natural = m_fileItem->naturalSize();
    m_aspectSize = natural.width() > 0 && natural.height() > 0 ? natural : m_startSize;
}

void ResizeTarget::updateMinimum()
{
    // While a picture is resized its copies are scaled quickly (pixmap items)
    // or not in the background at all (proxy images); commit turns it back.
    if (dynamic_cast<GraphicsFilePixmapItem *>(m_item))
        GraphicsFilePixmapItem::scalingMode = Qt::FastTransformation;
    else if (dynamic_cast<GraphicsFileProxyImageItem *>(m_item))
        GraphicsFileProxyImageItem::backgroundScalingPermitted = false;
    // The minimum is meant for the size on the page, while applySize compares in item units, so it
    // is divided by the scale: at a scale of 0.5 the limit in item units doubles. A zero factor
    // leaves it undivided.
    m_effectiveMinimum = m_minimum;
    const bool arc = m_fileItem && m_fileItem->FileItem::type == QLatin1String("arc");
    if (m_kind == LineKind || arc)
        return;
    const QTransform t = m_item->transform();
    if (t.m11() != 0)
        m_effectiveMinimum.setWidth(m_minimum.width() / std::fabs(t.m11()));
    if (t.m22() != 0)
        m_effectiveMinimum.setHeight(m_minimum.height() / std::fabs(t.m22()));
}

// Takes the size in item units before the start transform. It changes the size alone; the item may
// drift while doing so, and the caller puts it back with keepFixedPoint or moveBy. A negative
// size, from a drag past the fixed point, ends at the minimum, so items are not mirrored.
void ResizeTarget::applySize(double w, double h, bool keepRatio)
{
    bool raised = false;
    if (w < m_effectiveMinimum.width()) {
        w = m_effectiveMinimum.width();
        h = std::max(h, m_effectiveMinimum.height());
        raised = true;
    } else if (h < m_effectiveMinimum.height()) {
        h = m_effectiveMinimum.height();
        raised = true;
    }
    // Raising one side breaks the ratio, which is restored by enlarging the other side and never
    // by shrinking, so that the minimum still holds. With a ratio of 200 to 100 and a minimum of
    // 10 by 10, 30 by 5 is raised to 30 by 10 and then becomes 30 by 15.
    if (raised && keepRatio) {
        const double w0 = m_aspectSize.width();
        const double h0 = m_aspectSize.height();
        if (w0 * h > h0 * w) {
            if (h0 != 0)
                w = w0 * h / h0;
        } else if (w0 != 0) {
            h = h0 * w / w0;
        }
    }
    // Kinds that are sized in pixels have no transform to carry the scale, so it is multiplied
    // into their size.
    const double sx = m_startTransform.m11();
    const double sy = m_startTransform.m22();
    switch (m_kind) {
    case RectKind:
        m_rect->setRect(QRectF(m_rect->rect().topLeft(), QSizeF(w, h)));
        break;
    case EllipseKind:
        m_ellipse->setRect(QRectF(m_ellipse->rect().topLeft(), QSizeF(w, h)));
        break;
    case LineKind: {
        // On each axis the end with the larger coordinate moves, which keeps the slope. A line
        // from (0, 10) to (30, 0) set to 60 by 20 becomes (0, 20) to (60, 0). An axis without
        // extent stays flat.
        QLineF l = m_line->line();
        if (l.x2() > l.x1())
            l.setP2(QPointF(l.x1() + w, l.y2()));
        else if (l.x2() < l.x1())
            l.setP1(QPointF(l.x2() + w, l.y1()));
        if (l.y2() > l.y1())
            l.setP2(QPointF(l.x2(), l.y1() + h));
        else if (l.y2() < l.y1())
            l.setP1(QPointF(l.x1(), l.y2() + h));
        m_line->setLine(l);
        break;
    }
    case WebViewKind:
        // Only the width is asked for. The height of 1 is a lower bound that lets the page grow to
        // what its text needs, so h has no effect here.
        if (QWebPage *page = m_webView->page())
            page->setPreferredContentsSize(QSize(int(w + 0.5), 1));
        break;
    case PixelSizedKind:
        resizeInPixels(itemresizerRound(w * sx), itemresizerRound(h * sy));
        break;
    case DrawnKind:
        m_drawnItem->resizeTo(itemresizerRound(w * sx), itemresizerRound(h * sy));
        break;
    case PixmapKind:
        if (auto *icon = dynamic_cast<GraphicsFilePixmapItem *>(m_item)) {
            icon->resizeTo(itemresizerRound(w * sx), itemresizerRound(h * sy));
            break;
        }
        if (m_fileItem && m_fileItem->resizesInPixels()) {
            m_fileItem->resizeToPixels(itemresizerRound(w * sx), itemresizerRound(h * sy));
            break;
        }
        // A pixmap that cannot be given a pixel size is stretched by its transform, as the other
        // kinds are.
        Q_FALLTHROUGH();
    case OtherKind: {
        const double fx = m_startSize.width() != 0 ? w / m_startSize.width() : 1;
        const double fy = m_startSize.height() != 0 ? h / m_startSize.height() : 1;
        // Starting again from the start transform keeps the factors of successive mouse moves from
        // multiplying up.
        QTransform t = m_startTransform;
        t.scale(fx, fy);
        m_item->setTransform(t);
        break;
    }
    case ArcKind: {
        const QRectF r = m_arc->rectInParent();
        // An arc has one radius, so the smaller of the two factors is used and the arc stays
        // inside the wanted box: from 100 by 50 to 150 by 100 the factors are 1.5 and 2, and 1.5
        // is taken.
        if (r.width() * h > r.height() * w) {
            if (r.width() != 0)
                m_arc->scaleRadius(w / r.width());
        } else if (r.height() != 0) {
            m_arc->scaleRadius(h / r.height());
        }
        break;
    }
    case PolygonKind:
    case PolyLineKind: {
        // Scaled about the top-left corner of their box in the scene, then
        // centred on the item's origin again (the fixed point is restored after).
        const QList<QPointF> points = cornerPoints();
        QList<QPointF> inScene;
        for (const QPointF &p : points)
            inScene << m_item->mapToScene(p);
        const QRectF box = QPolygonF(inScene.toVector()).boundingRect();
        // A box without width or height would divide by zero; with the factor 0 its points simply
        // stay on its left or top edge.
        const double fx = box.width() != 0 ? w / box.width() : 0;
        const double fy = box.height() != 0 ? h / box.height() : 0;
        QList<QPointF> scaled;
        for (const QPointF &p : qAsConst(inScene)) {
            const QPointF q(box.left() + (p.x() - box.left()) * fx, box.top() + (p.y() - box.top()) * fy);
            scaled << m_item->mapFromScene(q);
        }
        const QPointF c = QPolygonF(scaled.toVector()).boundingRect().center();
        for (QPointF &p : scaled)
            p -= c;
        setCornerPoints(scaled);
        break;
    }
    case PointKind:
    case GroupKind:
        break;
    }
    // An origin away from zero marks an item that turns about its centre. The centre moved with
    // the new size, so the origin has to follow; an origin at zero is left alone.
    if (m_kind == RectKind || m_kind == EllipseKind || m_kind == LineKind || m_kind == WebViewKind) {
        const QPointF o = m_item->transformOriginPoint();
        if (std::fabs(o.x()) > 1e-12 || std::fabs(o.y()) > 1e-12)
            setTransformOriginToCenter(m_item);
    }
    if (m_adaptItem)
        m_adaptItem->adaptToZoom();
}

// Common way for the drag, commit and the return to a stored size, so that the overlaid text is
// rescaled in all three.
void ResizeTarget::resizeInPixels(int width, int height)
{
    if (m_widgetItem)
        m_widgetItem->resizeTo(width, height);
    else
        m_fileItem->resizeToPixels(width, height);
    if (m_svgCompanion)
        m_svgCompanion->rescaleToSize(width, height);
}

// The caller makes sure that both the document and the companion exist. The label has a row of its
// own, so its position, size and zoom are written separately from the item's.
void ResizeTarget::commitSvgCompanion(ScrivoFile *document)
{
    SvgTextItem *label = m_svgCompanion;
    const QPoint at(itemresizerRound(label->pos().x()), itemresizerRound(label->pos().y()));
    if (!label->ignoreMove) {
        document->setItemPos(label->id, at.x(), at.y());
        label->left = at.x();
        label->top = at.y();
    }
    document->setItemSize(label->id, label->width, label->height);
    document->setItemZoom(label->id, label->zoomRatioText());
    // A label the owner rule keeps as it was goes back to its row.
    const FileItem stored = ScrivoFile::selectItemsById(label->id);
    // A row with another id means that none was found, and then there is nothing to compare with
    // or go back to.
    if (stored.id != label->id)
        return;
    if (stored.width != label->width || stored.height != label->height || stored.zoom != label->zoom
        || (!label->ignoreMove && (stored.left != at.x() || stored.top != at.y()))) {
        label->left = stored.left;
        label->top = stored.top;
        label->zoom = stored.zoom;
        label->setPos(stored.left, stored.top);
        label->rescaleToSize(stored.width, stored.height);
    }
}

// The companion is no child of the item here: it has to be given the same shift, or the text would
// stay behind.
void ResizeTarget::moveBy(double dx, double dy)
{
    m_item->moveBy(dx, dy);
    if (m_svgCompanion)
        m_svgCompanion->moveBy(dx, dy);
}

// Gives the whole numbers that go into the row. For lines, rectangles and ellipses it also changes
// the item to match them, so that the page shows exactly what is stored; for the other kinds it
// only reads.
QRect ResizeTarget::integerRect()
{
    switch (m_kind) {
    case PointKind:
        return QRect(itemresizerRound(m_item->pos().x()), itemresizerRound(m_item->pos().y()), 0, 0);
    case DrawnKind:
        return QRect(itemresizerRound(m_item->pos().x()), itemresizerRound(m_item->pos().y()), m_fileItem->width,
                     m_fileItem->height);
    case PixelSizedKind: {
        const QRectF b = m_item->boundingRect();
        const QTransform t = m_item->transform();
        return QRect(itemresizerRound(m_item->pos().x()), itemresizerRound(m_item->pos().y()),
                     itemresizerRound(b.width() * t.m11()), itemresizerRound(b.height() * t.m22()));
    }
    case PixmapKind: {
        const QTransform t = m_item->transform();
        const QSize s = m_pixmap->pixmap().size();
        return QRect(itemresizerRound(m_item->pos().x()), itemresizerRound(m_item->pos().y()),
                     itemresizerRound(s.width() * t.m11()), itemresizerRound(s.height() * t.m22()));
    }
    case LineKind: {
        const QLineF l = m_line->line();
        const QPointF p = m_item->pos() + l.p1();
        const int x = itemresizerRound(p.x());
        const int y = itemresizerRound(p.y());
        // A short extent must not vanish: 0.3 becomes 1 and -0.3 becomes -1, which keeps the line
        // visible and its direction known.
        const double dx = itemresizerRoundNonZero(l.dx());
        const double dy = itemresizerRoundNonZero(l.dy());
        m_item->setPos(x, y);
        m_line->setLine(0, 0, dx, dy);
        if (m_adaptItem)
            m_adaptItem->adaptToZoom();
        // The stored size of a line is its direction: negative sizes are kept.
        return QRect(x, y, int(dx), int(dy));
    }
    case RectKind:
    case EllipseKind: {
        const QRectF r = m_kind == RectKind ? m_rect->rect() : m_ellipse->rect();
        const QPointF p = m_item->pos() + r.topLeft();
        const int x = itemresizerRound(p.x());
        const int y = itemresizerRound(p.y());
        const int w = itemresizerRound(r.width());
        const int h = itemresizerRound(r.height());
        // The rectangle's own offset goes into the position and the rectangle then starts at (0,
        // 0). With a position of 10.4 and an offset of 0.3, x becomes 11.
        m_item->setPos(x, y);
        if (m_kind == RectKind)
            m_rect->setRect(0, 0, w, h);
        else
            m_ellipse->setRect(0, 0, w, h);
        if (m_adaptItem)
            m_adaptItem->adaptToZoom();
        return QRect(x, y, w, h);
    }
    default: {
        const QPointF p = unrotatedSceneTopLeft(m_item);
        const QSizeF s = sceneSize(m_item);
        return QRect(itemresizerRoundUp(p.x()), itemresizerRoundUp(p.y()), itemresizerRoundUp(s.width()),
                     itemresizerRoundUp(s.height()));
    }
    }
}

// Without a document the item and its fields are updated but nothing is written. With one, the
// values are written first and the row is then read back, since reading it is how a refused write
// is noticed here.
void ResizeTarget::commit(ScrivoFile *document)
{
    if (!m_fileItem)
        return;
    // The rounding and the return to a stored place move the item, and an active limit could alter
    // those moves.
    ItemresizerNoLimits noLimits(m_fileItem);
    if (m_kind == PolygonKind || m_kind == PolyLineKind) {
        commitCorners(document);
        return;
    }
    if (m_kind == ArcKind) {
        commitArc(document);
        return;
    }
    const QRect r = integerRect();
    if (m_kind == PointKind) {
        // A point has a position only; an unchanged one is not written again.
        if (m_fileItem->ignoreMove)
            return;
        m_item->setPos(r.topLeft());
        const bool moved = m_fileItem->left != r.left() || m_fileItem->top != r.top();
        m_fileItem->left = r.left();
        m_fileItem->top = r.top();
        if (document && moved)
            document->setItemPos(m_fileItem->id, r.left(), r.top());
        return;
    }
    // When moves are ignored, the row keeps its position and only the size is written.
    const bool writesPos = !m_fileItem->ignoreMove;
    if (writesPos) {
        m_fileItem->left = r.left();
        m_fileItem->top = r.top();
        if (document)
            document->setItemPos(m_fileItem->id, r.left(), r.top());
    }
    // QRect keeps a line's negative direction in its width and height.
    const int w = r.width();
    const int h = r.height();
    // A text of another width gets the word positions of that width with its
    // size: with absolutely positioned text it shows them at once and takes
    // the height they give.
    if (auto *text = m_kind == WebViewKind ? dynamic_cast<TextItem *>(m_fileItem) : nullptr;
        text && document && w != text->width && !text->src2.isEmpty()) {
        // This branch depends on text->width still being the old width, so it has to come before
        // the fields are set below. The whole row is applied at once, and the plain size write and
        // the comparison at the end are then skipped.
        FileItem row = ScrivoFile::selectItemsById(text->id);
        if (row.id == text->id) {
            if (writesPos) {
                row.left = r.left();
                row.top = r.top();
            }
            row.width = w;
            row.height = h;
            TextItem::applyRowTo(row, text, true);
            return;
        }
    }
    if (document)
        document->setItemSize(m_fileItem->id, w, h);
    m_fileItem->width = w;
    m_fileItem->height = h;
    // The size is set again with the quick scaling of updateMinimum turned back, so that the final
    // picture is made in the better way.
    if (m_kind == PixelSizedKind) {
        if (dynamic_cast<GraphicsFileProxyImageItem *>(m_item))
            GraphicsFileProxyImageItem::backgroundScalingPermitted = true;
        resizeInPixels(w, h);
    } else if (auto *icon = m_kind == PixmapKind ? dynamic_cast<GraphicsFilePixmapItem *>(m_item) : nullptr) {
        GraphicsFilePixmapItem::scalingMode = Qt::SmoothTransformation;
        icon->resizeTo(w, h);
    } else if (m_kind == PixmapKind && m_fileItem->resizesInPixels()) {
        m_fileItem->resizeToPixels(w, h);
    } else if (m_kind == DrawnKind) {
        m_drawnItem->rebuild();
    }
    if (!document)
        return;
    if (m_svgCompanion)
        commitSvgCompanion(document);

    // A refused write (another user's row): the item goes back to its row.
    const FileItem stored = ScrivoFile::selectItemsById(m_fileItem->id);
    if (stored.id != m_fileItem->id)
        return;
    // A position that was not written cannot have been refused, so it does not count as a
    // difference.
    const bool posKept = !writesPos || (stored.left == r.left() && stored.top == r.top());
    if (posKept && stored.width == w && stored.height == h)
        return;
    m_fileItem->left = stored.left;
    m_fileItem->top = stored.top;
    m_fileItem->width = stored.width;
    m_fileItem->height = stored.height;
    switch (m_kind) {
    case RectKind:
    case EllipseKind:
        // Rotation and origin are cleared first, so that the stored position and size are set on
        // an unturned item. The turn is then put back about the centre of the restored size.
        m_item->setRotation(0);
        m_item->setTransformOriginPoint(0, 0);
        if (m_kind == RectKind)
            m_rect->setRect(0, 0, stored.width, stored.height);
        else
            m_ellipse->setRect(0, 0, stored.width, stored.height);
        m_item->setPos(stored.left, stored.top);
        if (stored.angle != 0) {
            setTransformOriginToCenter(m_item);
            // The row counts angles in the opposite direction to the item's rotation, hence the
            // sign.
            m_item->setRotation(-stored.angle);
        }
        break;
    case LineKind:
        m_item->setRotation(0);
        // The stored width and height of a line are the offsets to its second end and may be
        // negative.
        m_line->setLine(0, 0, stored.width, stored.height);
        m_item->setPos(stored.left, stored.top);
        break;
    case PixelSizedKind:
        m_item->setPos(stored.left, stored.top);
        resizeInPixels(stored.width, stored.height);
        break;
    case DrawnKind:
        m_item->setPos(stored.left, stored.top);
        m_drawnItem->resizeTo(stored.width, stored.height);
        m_drawnItem->rebuild();
        break;
    default:
        m_item->setPos(stored.left, stored.top);
        if (auto *icon = dynamic_cast<GraphicsFilePixmapItem *>(m_item))
            icon->resizeTo(stored.width, stored.height);
        else
            m_item->setTransform(m_startTransform);
        break;
    }
    if (m_adaptItem)
        m_adaptItem->adaptToZoom();
}

// Stores the corners as page coordinates by adding one shift to all of them. This relies on the
// corners being centred on the item's origin, which recentreCorners sees to after a drag.
void ResizeTarget::commitCorners(ScrivoFile *document)
{
    const QList<QPointF> points = cornerPoints();
    QPointF shift = m_item->scenePos();
    if (m_fileItem->ignoreMove) {
        // The stored box keeps its place: the corners are laid about the
        // centre of the stored points instead of the item's position.
        const QList<QPointF> stored = m_fileItem->regionPoints();
        if (!stored.isEmpty())
            shift = QPolygonF(stored.toVector()).boundingRect().center();
    }
    QList<QPointF> inScene;
    for (const QPointF &p : points)
        inScene << p + shift;
    // Kept for the comparison below: corners that give the same text cause no write.
    const QString before = m_fileItem->region;
    m_fileItem->setRegionFromPoints(inScene);
    if (!document || m_fileItem->region == before)
        return;
    if (document->setItemRegion(m_fileItem->id, m_fileItem->region))
        return;
    // Refused: the item shows its stored corners again.
    const FileItem stored = ScrivoFile::selectItemsById(m_fileItem->id);
    if (stored.id != m_fileItem->id)
        return;
    m_fileItem->region = stored.region;
    QPointF centre;
    const QPolygonF polygon = centredRegionPolygon(stored.regionPoints(), centre);
    setCornerPoints(polygon.toList());
    m_item->setPos(centre);
}

// The region text holds radius, start and span, and the position holds the centre. They are
// compared and written separately, so a drag of the centre alone does not touch the region.
void ResizeTarget::commitArc(ScrivoFile *document)
{
    double start = 0;
    double span = 0;
    m_arc->angles(start, span);
    const QString text = ArcItem::arcText(m_arc->radius(), start, span);
    if (text != m_fileItem->region) {
        m_fileItem->region = text;
        if (document)
            document->setItemRegion(m_fileItem->id, text);
    }
    if (m_fileItem->ignoreMove)
        return;
    const QPoint p(itemresizerRound(m_item->pos().x()), itemresizerRound(m_item->pos().y()));
    m_item->setPos(p);
    // Only a moved centre is written, so that a drag of an end point is one
    // change of the row.
    const bool moved = m_fileItem->left != p.x() || m_fileItem->top != p.y();
    m_fileItem->left = p.x();
    m_fileItem->top = p.y();
    if (document && moved)
        document->setItemPos(m_fileItem->id, p.x(), p.y());
}

// ---------------------------------------------------------------------------

ItemResizer::ItemResizer(QGraphicsItem *item, bool forceAspect) : ResizeTarget(item, forceAspect) {}

ItemResizer::~ItemResizer()
{
    // A drag that was begun but never finished still owns its member targets.
    clearMembers();
}

// The handles run from the top-left corner down the left side and round: 0, 2, 4 and 6 are
// corners, the odd ones the middles of the edges. Handle 8 shares the place of 4.
QPointF ItemResizer::handleFractions(int handle)
{
    switch (handle) {
    case 0: return QPointF(0, 0);
    case 1: return QPointF(0, 0.5);
    case 2: return QPointF(0, 1);
    case 3: return QPointF(0.5, 1);
    case 4: return QPointF(1, 1);
    case 5: return QPointF(1, 0.5);
    case 6: return QPointF(1, 0);
    case 7: return QPointF(0.5, 0);
    case 8: return QPointF(1, 1);
    default: return QPointF(0, 0);
    }
}

// Must come before the first dragTo or resizeTo, as both rely on the fixed point and the members
// set here. It does not measure the start size; that waits until the modifiers of the first move
// are known.
void ItemResizer::begin(Qt::KeyboardModifiers modifiers, bool geometryMode, int handle)
{
    if (isPointEdited() || m_kind == PointKind) {
        // The handle is the dragged point; Shift or Ctrl at the press doubles it.
        m_referenceIndex = handle;
        m_centreMoved = false;
        m_modifierState = int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
        m_geometryMode = geometryMode;
        return;
    }
    m_geometryMode = geometryMode;
    // Neither 0 nor 1, so the first dragTo finds a change and calls initialise.
    m_aspectState = -1;
    m_numericStarted = false;
    int dragged = handle;
    if (m_kind == LineKind && geometryMode) {
        m_referenceIndex = handle;
    } else if (handle == 8) {
        // Here the given corner itself stays fixed and the drag is measured at the top-left one.
        m_referenceIndex = 8;
        dragged = -1;
    } else {
        // The fixed point lies four steps on, across the item: for handle 1, the middle of the
        // left edge, it is 5, the middle of the right one.
        m_referenceIndex = (handle + 4) % 8;
    }
    if (m_kind == WebViewKind) {
        // Web views grow from their top edge.
        if (handle >= 0 && handle <= 2) {
            // For the left handles the top-right corner stays, for the others the top-left one, so
            // new height appears at the bottom.
            m_referenceIndex = 6;
            dragged = 0;
        } else {
            m_referenceIndex = 0;
            dragged = (handle == 3 || handle == 7) ? handle : 6;
        }
    }
    m_referenceFractions = handleFractions(m_referenceIndex);
    m_handleFractions = dragged >= 0 ? handleFractions(dragged) : QPointF(0, 0);
    updateMinimum();
    const double fx = m_referenceFractions.x();
    const double fy = m_referenceFractions.y();
    if (m_kind == GroupKind) {
        m_modifierState = -1;
        const QRectF r = groupContentRect(m_item);
        // A group's children need not begin at its origin, so the fraction is taken within their
        // common box.
        m_referenceInScene = m_item->mapToScene(QPointF(r.x() + fx * r.width(), r.y() + fy * r.height()));
        // A second begin without a finish would otherwise append to the old members and keep them
        // alive.
        clearMembers();
        const QList<QGraphicsItem *> children = m_item->childItems();
        for (QGraphicsItem *child : children) {
            auto *member = new ResizeTarget(child, m_forceAspect);
            member->updateMinimum();
            m_members.append(member);
        }
        return;
    }
    const QRectF g = geometry(false);
    // The fraction is measured from the item's origin. keepFixedPoint uses the same formula, so
    // the two points can be compared.
    m_referenceInScene = m_item->mapToScene(QPointF(fx * g.width(), fy * g.height()));
}

// Runs at the first move and again when the kept ratio changes, or for groups when Shift or Ctrl
// does. The present size becomes the new start, so pressing a key in mid-drag goes on from what is
// shown.
void ItemResizer::initialise(const QPointF &lastScenePos, Qt::KeyboardModifiers modifiers, bool keepRatio)
{
    m_aspectState = keepRatio ? 1 : 0;
    m_modifierState = int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    m_startTransform = m_item->transform();
    measureSizes();
    m_handlePoint = QPointF(m_startSize.width() * m_handleFractions.x(),
                            m_startSize.height() * m_handleFractions.y());
    // The pointer rarely hits the handle exactly. Adding this distance to later positions keeps
    // the item from jumping at the first move; the last position is used so that the current move
    // still counts.
    m_grabOffset = m_item->mapToScene(m_handlePoint) - lastScenePos;
    bool invertible = false;
    // Frozen for the whole drag: the item moves and changes under the mouse, and mapping with its
    // current transform would feed those changes back into the size. A transform that cannot be
    // inverted is replaced by the identity.
    m_inverseTransform = m_item->sceneTransform().inverted(&invertible);
    if (!invertible)
        m_inverseTransform = QTransform();
    if (m_kind == GroupKind)
        initialiseMembers();
}

void ItemResizer::initialiseMembers()
{
    const double fx = m_referenceFractions.x();
    const double fy = m_referenceFractions.y();
    const double gw = m_startSize.width();
    const double gh = m_startSize.height();
    for (ResizeTarget *m : qAsConst(m_members)) {
        m->m_startTransform = m->m_item->transform();
        m->measureSizes();
        m->m_memberBox = memberBox(m->m_item);
        m->m_groupStartSize = m_startSize;
        const QRectF b = m->m_memberBox;
        // The point of the member that matches the fixed point of the group, as a share of the
        // group's size. In a group 200 wide, a member at 50 with a width of 40 and the right edge
        // fixed gives (50 + 40) / 200 = 0.45; at a width of 300 it belongs at 135.
        m->m_memberPosition = QPointF(gw != 0 ? (b.x() + fx * b.width()) / gw : 0,
                                      gh != 0 ? (b.y() + fy * b.height()) / gh : 0);
    }
}

void ItemResizer::dragTo(QGraphicsSceneMouseEvent *event)
{
    dragTo(event->scenePos(), event->lastScenePos(), event->modifiers(), event->screenPos());
}

void ItemResizer::dragTo(const QPointF &scenePos, const QPointF &lastScenePos, Qt::KeyboardModifiers modifiers,
                         const QPoint &screenPos)
{
    ItemresizerNoLimits noLimits(m_fileItem);
    if (isPointEdited() || m_kind == PointKind) {
        dragPoint(scenePos, lastScenePos, screenPos, modifiers);
        return;
    }
    // In this mode the pointer sets one end of the line directly, so the other end stays without
    // any correction.
    if (m_kind == LineKind && m_geometryMode) {
        QLineF l = m_line->line();
        const QPointF p = m_item->mapFromScene(scenePos);
        if (m_referenceIndex == 0)
            l.setP1(p);
        else
            l.setP2(p);
        m_line->setLine(l);
        if (m_adaptItem)
            m_adaptItem->adaptToZoom();
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    bool keep = m_forceAspect;
    if (!keep)
        keep = (m_aspectMode == 1 && shift) || (m_aspectMode == 2 && !shift);
    const int modState = int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    // Ctrl matters for groups alone, where it changes how the members grow, so for them a new
    // modifier needs fresh start values too.
    if (int(keep) != m_aspectState || (m_kind == GroupKind && modState != m_modifierState))
        initialise(lastScenePos, modifiers, keep);

    // The pointer in the item's frame at the start. The difference to the handle is the whole way
    // since then, not the step since the last event, so rounding errors do not add up.
    const QPointF target = m_inverseTransform.map(scenePos + m_grabOffset);
    double dx = target.x() - m_handlePoint.x();
    double dy = target.y() - m_handlePoint.y();
    // With the middle of the top or bottom edge fixed only the height may change, with the middle
    // of a side only the width. These returns lie before changeSuppression is raised, which keeps
    // its count balanced.
    if (m_referenceIndex == 3 || m_referenceIndex == 7) {
        dx = 0;
        if (dy == 0)
            return;
    } else if (m_referenceIndex == 1 || m_referenceIndex == 5) {
        dy = 0;
        if (dx == 0)
            return;
    }
    // With the right or bottom side fixed, moving towards the left or top enlarges. At a width of
    // 100, a move by -20 gives 120.
    if (m_referenceFractions.x() == 1)
        dx = -dx;
    if (m_referenceFractions.y() == 1)
        dy = -dy;

    if (m_fileItem)
        ++m_fileItem->changeSuppression;
    const QSizeF size = keep ? fitAspect(m_startSize.width(), m_startSize.height(), m_aspectSize, dx, dy,
                                         m_referenceIndex)
                             : QSizeF(m_startSize.width() + dx, m_startSize.height() + dy);
    if (m_kind == GroupKind) {
        // Ctrl keeps the members' anchor points and adds the same amount to the size of each;
        // Shift with Ctrl also swaps which members keep their ratio.
        const bool ctrl = modifiers & Qt::ControlModifier;
        placeMembers(size.width(), size.height(), ctrl && shift, ctrl, false);
    } else {
        applySize(size.width(), size.height(), keep);
    }
    keepFixedPoint();
    if (m_fileItem)
        --m_fileItem->changeSuppression;
}

// The new size grows from the item's origin, and a moved centre of rotation shifts a turned item
// as well. Measuring where the fixed point went and moving by the difference corrects both, so
// this has to follow the size change.
void ItemResizer::keepFixedPoint()
{
    const double fx = m_referenceFractions.x();
    const double fy = m_referenceFractions.y();
    QPointF now;
    if (m_kind == GroupKind) {
        const QRectF r = groupContentRect(m_item);
        now = m_item->mapToScene(QPointF(r.x() + fx * r.width(), r.y() + fy * r.height()));
    } else {
        const QRectF g = geometry(false);
        now = m_item->mapToScene(QPointF(fx * g.width(), fy * g.height()));
    }
    const QPointF d = m_referenceInScene - now;
    moveBy(d.x(), d.y());
}

// Returns the start size changed by the drag with the given ratio kept. A side handle leads with
// its own direction and the other side follows; at a corner both movements count.
QSizeF ItemResizer::fitAspect(double w, double h, const QSizeF &aspect, double dx, double dy, int fixedIndex)
{
    const double w0 = aspect.width();
    const double h0 = aspect.height();
    // With a ratio of 200 to 100, a height of 100 and dy of 20 give 120 and so a width of 240. A
    // height of zero has no ratio to follow and stays as it is.
    if (fixedIndex == 3 || fixedIndex == 7) {
        if (h != 0) {
            h += dy;
            if (h0 != 0)
                w = h * w0 / h0;
        }
        return QSizeF(w, h);
    }
    if (fixedIndex == 1 || fixedIndex == 5) {
        if (w != 0) {
            w += dx;
            if (w0 != 0)
                h = w * h0 / w0;
        }
        return QSizeF(w, h);
    }
    // An item without extent in one direction changes in the other one alone, without a ratio.
    if (w <= 0) {
        if (h > 0)
            h += dy;
        return QSizeF(w, h);
    }
    w += dx;
    if (h > 0) {
        h += dy;
        const double norm = w0 * w0 + h0 * h0;
        if (norm != 0) {
            // Projects the wanted size onto the diagonal of the ratio, which gives the nearest
            // size of that shape. From 200 by 100 with dx 50 and dy 0, k is (200 * 250 + 100 *
            // 100) / 50000 = 1.2, and the result is 240 by 120.
            const double k = (w0 * w + h0 * h) / norm;
            if (h0 > w0) {
                h = k * h0;
                w = k * w0;
            } else {
                w = k * w0;
                h = k * h0;
            }
        }
    }
    return QSizeF(w, h);
}

// Sets the size of a group from numbers instead of a drag and does nothing for other kinds.
// Members keep no ratio of their own here, unless their kind has just one size to change.
void ItemResizer::resizeTo(double width, double height, int)
{
    if (m_kind != GroupKind)
        return;
    if (!m_numericStarted) {
        m_numericStarted = true;
        m_aspectState = 0;
        m_modifierState = 0;
        m_startTransform = m_item->transform();
        measureSizes();
        initialiseMembers();
    }
    const QRectF bounds = m_item->boundingRect();
    const double w = m_startSize.width() + (width - bounds.width());
    const double h = m_startSize.height() + (height - bounds.height());
    placeMembers(w, h, false, false, true);
    keepFixedPoint();
}

// Applies one mouse move to the point chosen in begin. The arc's angles may pass a full turn
// meanwhile; finishPoint brings them back into range.
void ItemResizer::dragPoint(const QPointF &scenePos, const QPointF &lastScenePos, const QPoint &screenPos,
                            Qt::KeyboardModifiers modifiers)
{
    const int index = m_referenceIndex;
    if (m_kind == PointKind) {
        QGraphicsItem *parent = m_item->parentItem();
        m_item->setPos(parent ? parent->mapFromScene(scenePos) : scenePos);
        return;
    }
    if (m_kind == ArcKind) {
        if (index == 2) {
            m_item->moveBy(scenePos.x() - lastScenePos.x(), scenePos.y() - lastScenePos.y());
            // Remembered so that finishPoint snaps the arc to nearby points only after its centre
            // was moved.
            m_centreMoved = true;
            return;
        }
        if (index != 0 && index != 1)
            return;
        const QPointF v = scenePos - m_item->scenePos();
        if (modifiers & Qt::ControlModifier) {
            // The distance of the pointer from the centre becomes the radius and the angles stay.
            m_arc->setRadius(std::hypot(v.x(), v.y()));
            return;
        }
        // Exactly on the centre the pointer has no direction.
        if (v.isNull())
            return;
        double angle = m_item->rotation() - angleOfVector(v.x(), v.y());
        if (modifiers & Qt::ShiftModifier)
            angle = std::round(angle / 45) * 45;
        double start = 0;
        double span = 0;
        m_arc->angles(start, span);
        if (index == 1) {
            // The shorter way round is added, so the span can run on through a full turn without a
            // jump. With start 0, span 350 and the mouse at 10, d is -340, becomes 20, and the
            // span is 370.
            double d = angle - start - span;
            d -= 360 * std::round(d / 360);
            span += d;
        } else {
            // The start follows the mouse by the shorter way round and the span
            // takes the opposite change, so that the end stays.
            double d = angle - start;
            d -= 360 * std::round(d / 360);
            // With start 350 and the mouse at 10, d is 20, the start wraps to 10 and the span
            // loses 20, so the end points the same way as before.
            double moved = std::fmod(start + d, 360.0);
            if (moved < 0)
                moved += 360;
            moved = std::min(moved, 359.999);
            span -= d;
            start = moved;
        }
        // A whole turn is taken off before two turns are reached, which leaves the end where it is
        // and bounds the number.
        if (span >= 720)
            span -= 360;
        else if (span <= -720)
            span += 360;
        m_arc->setAngles(start, span);
        return;
    }
    QList<QPointF> points = cornerPoints();
    if (index < 0 || index >= points.size())
        return;
    if (m_modifierState > 0) {
        // A copy stays behind at the old place while the drag moves the point.
        points.insert(index + 1, points.at(index));
        // Cleared at once, or every further move of the same drag would add another corner.
        m_modifierState = 0;
    }
    points[index] = m_item->mapFromScene(scenePos);
    setCornerPoints(points);
    // With three points or fewer none may be removed, so the trash is not offered.
    if (points.size() > 3) {
        if (SceneHost *host = sceneHost())
            host->hoverTrash(screenPos);
    }
}

// Puts the origin back into the middle of the corners' box after a corner was moved, added or
// removed, without a visible change.
void ItemResizer::recentreCorners()
{
    QList<QPointF> points = cornerPoints();
    if (points.isEmpty())
        return;
    const QPointF c = QPolygonF(points.toVector()).boundingRect().center();
    // The item moves by the centre as it stands on the page (turned with the
    // item), so that the corners keep their places on the screen.
    const QPointF shift = m_item->mapToParent(c) - m_item->mapToParent(QPointF(0, 0));
    for (QPointF &p : points)
        p -= c;
    setCornerPoints(points);
    m_item->setPos(m_item->pos() + shift);
}

// Ends the drag of a point and has to run before commit, which stores the angles or corners as it
// finds them.
void ItemResizer::finishPoint(const QPoint &screenPos, bool hasScreenPos)
{
    if (m_kind == ArcKind) {
        double start = 0;
        double span = 0;
        m_arc->angles(start, span);
        if (m_referenceIndex == 0 || m_referenceIndex == 1) {
            const double sign = span < 0 ? -1 : 1;
            // Neither an empty arc nor a full circle is left: the span stays between 0.001 and
            // 359.999 in size and keeps its sign, with zero counted as positive.
            const double limited = sign * std::min(359.999, std::max(0.001, std::fabs(span)));
            if (m_referenceIndex == 0) {
                // The start takes up what the limit cut off, so the end stays. With start 10 and
                // span 370 the start becomes 20.001 and the span 359.999, and both end at 380.
                start += span - limited;
                start = std::fmod(start, 360.0);
                if (start < 0)
                    start += 360;
                start = std::min(start, 359.999);
            }
            m_arc->setAngles(start, limited);
        }
        if (m_centreMoved)
            m_arc->snapToNearbyPoints();
        return;
    }
    if (m_kind != PolygonKind && m_kind != PolyLineKind)
        return;
    if (m_fileItem)
        ++m_fileItem->changeSuppression;
    QList<QPointF> points = cornerPoints();
    SceneHost *host = sceneHost();
    // The count and the index are tested before the trash is asked, so a shape of three points
    // keeps them wherever the mouse is released.
    if (host && hasScreenPos && points.size() > 3 && m_referenceIndex >= 0 && m_referenceIndex < points.size()
        && host->hoverTrash(screenPos)) {
        points.removeAt(m_referenceIndex);
        setCornerPoints(points);
        host->hoverTrash(QPoint(-1000000000, -1000000000));
    }
    recentreCorners();
    if (m_fileItem)
        --m_fileItem->changeSuppression;
}

// Ends a drag and writes the result, or with doNotWrite rounds and updates the items alone. For a
// group the group is committed first and then its members, as they have rows of their own.
void ItemResizer::finish(QGraphicsSceneMouseEvent *event, bool doNotWrite)
{
    ItemresizerNoLimits noLimits(m_fileItem);
    if (isPointEdited())
        finishPoint(event ? event->screenPos() : QPoint(), event != nullptr);
    ScrivoFile *document = doNotWrite ? nullptr : currentDocument();
    commit(document);
    if (m_kind == GroupKind) {
        auto *group = static_cast<QGraphicsItemGroup *>(m_item);
        for (ResizeTarget *m : qAsConst(m_members)) {
            QGraphicsItem *child = m->m_item;
            // A child that left the group during the drag is not put back into it.
            if (child->parentItem() != group)
                continue;
            // Taken out, the child keeps its place on the page and its own position and transform
            // include those of the group, which is what its row has to hold. It is committed with
            // its origin at its centre, then the origin is reset and it joins again.
            group->removeFromGroup(child);
            setTransformOriginKeepingPos(child, child->boundingRect().center());
            m->commit(document);
            setTransformOriginKeepingPos(child, QPointF(0, 0));
            group->addToGroup(child);
        }
        clearMembers();
    }
}

void ItemResizer::clearMembers()
{
    // Deletes the targets, not the items they point to.
    qDeleteAll(m_members);
    m_members.clear();
}

// Gives the members their size and place for a new group size. The size comes first, because the
// place is found from the box that the resized member really has, which may differ from the one
// asked for when a minimum or rounding applied.
void ItemResizer::placeMembers(double groupWidth, double groupHeight, bool ratioToggle, bool keepPositions,
                               bool numeric)
{
    auto *group = static_cast<QGraphicsItemGroup *>(m_item);
    const double fx = m_referenceFractions.x();
    const double fy = m_referenceFractions.y();
    for (ResizeTarget *m : qAsConst(m_members)) {
        QGraphicsItem *child = m->m_item;
        if (child->parentItem() != group)
            continue;
        ItemresizerNoLimits noLimits(m->m_fileItem);
        scaleMember(m, ratioToggle, keepPositions, groupWidth, groupHeight, numeric);
        // With kept positions the shares are taken of the old group size, so the anchors land
        // where they were.
        const QSizeF base = keepPositions ? m_startSize : QSizeF(groupWidth, groupHeight);
        const QPointF wanted(m->m_memberPosition.x() * base.width(), m->m_memberPosition.y() * base.height());
        const QRectF box = memberBox(child);
        const QPointF now(box.x() + fx * box.width(), box.y() + fy * box.height());
        m->moveBy(wanted.x() - now.x(), wanted.y() - now.y());
        // Leaving and joining again makes the group recompute its bounding rectangle, which it
        // does not do when a child changes by itself.
        group->removeFromGroup(child);
        group->addToGroup(child);
    }
    setTransformOriginToCenter(group);
}

// Finds the width and height whose box, turned by the member's rotation, fills its share of the
// group. W and H are the new group size.
void ItemResizer::scaleMember(ResizeTarget *m, bool ratioToggle, bool keepPositions, double W, double H,
                              bool numeric)
{
    const double gw = m->m_groupStartSize.width();
    const double gh = m->m_groupStartSize.height();
    const double w0 = m->m_aspectSize.width();
    const double h0 = m->m_aspectSize.height();
    bool keep = m->m_forceAspect || (m->m_aspectMode == 1 && ratioToggle) || (m->m_aspectMode == 2 && !ratioToggle);
    keep = keep && w0 > 0 && h0 > 0 && !numeric;

    const QRectF box = m->m_memberBox;
    double tw, th;
    if (keepPositions) {
        // All members grow by the same amount: 50 wide in a group that goes from 200 to 300
        // becomes 150.
        tw = box.width() + (W - gw);
        th = box.height() + (H - gh);
    } else {
        // Members grow in proportion: 50 wide in a group that goes from 200 to 300 becomes 75. One
        // that spans the group takes its full size, which also avoids a division by zero.
        tw = (box.width() >= gw || gw == 0) ? W : box.width() * W / gw;
        th = (box.height() >= gh || gh == 0) ? H : box.height() * H / gh;
    }

    double t = 0;
    if (m->m_kind != LineKind) {
        t = std::fmod(m->m_item->rotation(), 180.0);
        if (t < 0)
            t += 180;
    }
    // Past a right angle the sides change roles. At 120 degrees the box is that of 30 degrees with
    // width and height swapped, so the sums below need sine and cosine for angles under 90 only.
    if (t >= 90) {
        std::swap(tw, th);
        t -= 90;
    }
    const double rad = t * M_PI / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double minW = m->m_minimum.width();
    const double minH = m->m_minimum.height();

    double w, h;
    if (keep) {
        // The box the member has at its natural size and this angle. The two sides ask for
        // different factors and the mean is taken: unturned, 200 by 100 in a space of 300 by 120
        // gives 1.5 and 1.2, so 1.35 and 270 by 135.
        const double bw = w0 * c + h0 * s;
        const double bh = w0 * s + h0 * c;
        const double k1 = bw != 0 ? tw / bw : 0;
        const double k2 = bh != 0 ? th / bh : 0;
        const double k = (k1 + k2) / 2;
        w = k * w0;
        h = k * h0;
    } else if (m->m_kind == LineKind) {
        w = tw;
        h = th;
    } else if (std::fabs(c * c - s * s) < 1e-12) {
        // At 45 degrees every width and height with the same sum give the same box, so the
        // equations have no single answer. A square that fits the smaller side is taken.
        w = h = std::min(tw, th) / std::sqrt(2.0);
    } else {
        // Solves tw = w * c + h * s and th = w * s + h * c. At 30 degrees a box of 111.6 by 93.3
        // gives back 100 by 50.
        const double det = c * c - s * s;
        w = (c * tw - s * th) / det;
        h = (c * th - s * tw) / det;
        if (!numeric) {
            if (tw < 0) {
                w = minW;
                h = minH;
            } else if (h <= minH) {
                h = minH;
                // With the height held at its minimum, the width is chosen to fill the box's
                // width; if the box would then be too high, it is chosen to fill the height
                // instead. The next branch does the same with the sides exchanged.
                w = (tw - s * minH) / c;
                if (s > 0 && w * s + minH * c > th)
                    w = (th - c * minH) / s;
                if (w < minW) {
                    w = minW;
                    h = minH;
                }
            } else if (w <= minW) {
                w = minW;
                h = (th - s * minW) / c;
                if (s > 0 && minW * c + h * s > tw)
                    h = (tw - c * minW) / s;
                if (h < minH) {
                    w = minW;
                    h = minH;
                }
            }
        }
    }
    const double sx = m->m_startTransform.m11();
    const double sy = m->m_startTransform.m22();
    // The size found is the one on the page, while applySize wants item units: 75 at a scale of
    // 0.5 is 150.
    if (sx != 0)
        w /= sx;
    if (sy != 0)
        h /= sy;
    m->applySize(w, h, keep);
}

// ---------------------------------------------------------------------------

QRectF memberBox(QGraphicsItem *item)
{
    // Returns the box in the coordinates of the parent. Shapes are measured by their points or
    // rectangle and not by boundingRect, which includes the pen and would make the sizes depend on
    // the line width.
    if (auto *line = dynamic_cast<QGraphicsLineItem *>(item)) {
        const QLineF l = line->line();
        return QRectF(item->mapToParent(l.p1()), item->mapToParent(l.p2())).normalized();
    }
    QSizeF size;
    if (auto *polygon = dynamic_cast<QGraphicsPolygonItem *>(item)) {
        // Point lists: the box of their points.
        return item->mapToParent(polygon->polygon()).boundingRect();
    }
    if (auto *polyLine = dynamic_cast<PolyLineItem *>(item))
        return item->mapToParent(QPolygonF(polyLine->points().toVector())).boundingRect();
    if (auto *arc = dynamic_cast<ArcItem *>(item))
        return arc->rectInParent();
    if (dynamic_cast<PointItem *>(item))
        return QRectF(item->pos(), QSizeF(0, 0));
    if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
        const QRectF r = rect->rect();
        return item->mapToParent(QRectF(r.topLeft(), r.size())).boundingRect();
    }
    if (auto *ellipse = dynamic_cast<QGraphicsEllipseItem *>(item)) {
        const QRectF r = ellipse->rect();
        return item->mapToParent(QRectF(r.topLeft(), r.size())).boundingRect();
    }
    // A short-lived target finds the size for the remaining kinds. For a group inside a group this
    // leads back here through groupGeometry.
    ResizeTarget target(item, false);
    size = target.geometry(false).size();
    return item->mapToParent(QRectF(QPointF(0, 0), size)).boundingRect();
}

// The common box of the children in the group's own coordinates, an empty rectangle for a group
// without children.
QRectF groupContentRect(const QGraphicsItem *group)
{
    QRectF r;
    bool first = true;
    const QList<QGraphicsItem *> children = group->childItems();
    for (QGraphicsItem *child : children) {
        const QRectF box = memberBox(child);
        // Uniting with a rectangle of no size returns the other one, so a point does not widen the
        // box of its neighbours.
        r = first ? box : r.united(box);
        first = false;
    }
    return r;
}

QRectF groupGeometry(const QGraphicsItem *group)
{
    // Adds the position only; a rotation or scale of the group is not part of the result.
    return groupContentRect(group).translated(group->pos());
}

} // namespace zt
