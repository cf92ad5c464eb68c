/*
 * Collects the corners of a polygon or polyline as temporary dots and lines, then turns them into
 * a stored row and a page item. A press goes to addVertex, mouse moves to dragLastVertex and the
 * release to releaseLastVertex; m_placing links the three. The dots' positions are the single
 * record of the corners, and the lines are kept to match, one fewer than the dots. The create
 * methods read those positions, store the row and build the item from it, leaving the temporary
 * items alone.
 */
#include "scene/shapes/polydrawtool.h"

#include "common/paths/documentpaths.h"
#include "common/geometry/snapping.h"
#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scene/shapes/antialiasshapes.h"
#include "scene/shapes/attractor.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/shapefamily.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPen>
#include <climits>

namespace zt {

namespace {

// These defaults serve a scene that is not a ScrivoScene, or a missing host.
struct PolydrawtoolStyle {
    QColor colour = Qt::black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    double diameter = 6;
};

PolydrawtoolStyle polydrawtoolStyleFor(QGraphicsScene *scene)
{
    PolydrawtoolStyle s;
    if (!dynamic_cast<ScrivoScene *>(scene))
        return s;
    SceneHost *host = sceneHost();
    if (!host)
        return s;
    s.colour = host->penColor();
    s.width = host->penWidth();
    s.style = host->geomPenStyle();
    const float w = float(s.width);
    // Keeps the dot wider than the line: width 6 gives 4.5, below 5, so the diameter is 11; width
    // 7 gives 5.25, so it is 12.25.
    s.diameter = 0.75f * w < 5.0f ? w + 5.0f : 1.75f * w;
    return s;
}

// The row of a drawn point list, as every drawing tool makes it.
FileItem polydrawtoolRow(const QString &type, const QString &fill, const QList<QPointF> &points)
{
    SceneHost *host = sceneHost();
    ScrivoFile *doc = currentDocument();
    const QString pen = colorToText(host ? host->penColor() : QColor(Qt::black));
    const int width = host ? host->penWidth() : 8;
    const bool measure = host && host->isMeasureNewItems();
    FileItem row = FileItem::newRow(type, QRect());
    // Without a document the page is -1; polydrawtoolInsert then fails as well and reports it.
    row.pgId = doc ? doc->actPageId() : -1;
    row.brushColor = fill;
    row.penColor = pen;
    row.penWidth = width;
    row.home = homeFolderMode() != 0;
    row.measure = measure;
    row.penStyle = int(host ? host->geomPenStyle() : Qt::SolidLine);
    row.setRegionFromPoints(points);
    return row;
}

// Stores the row; false (reported) when the document did not take it.
bool polydrawtoolInsert(FileItem &row)
{
    ScrivoFile *doc = currentDocument();
    const int id = doc ? doc->insertItem(row, row.pgId) : -1;
    if (id <= 0) {
        reportShapeNotStored();
        return false;
    }
    // The item is built from this row afterwards, so it must carry the id the document gave it.
    row.setId(id);
    return true;
}

} // namespace

// View and scene are borrowed and either may be null; the methods check before using them.
PolyDrawTool::PolyDrawTool(QGraphicsView *view, QGraphicsScene *scene) : m_view(view), m_scene(scene) {}

// The tool must be destroyed before its scene, because a scene deletes the items still on it and
// these pointers would then be deleted twice.
PolyDrawTool::~PolyDrawTool()
{
    destroyItems();
}

void PolyDrawTool::destroyItems()
{
    delete m_closeHint;
    m_closeHint = nullptr;
    qDeleteAll(m_vertices);
    m_vertices.clear();
    qDeleteAll(m_edges);
    m_edges.clear();
}

void PolyDrawTool::hideItems()
{
    if (m_closeHint)
        m_closeHint->hideRings();
    for (AntialiasEllipse *dot : qAsConst(m_vertices))
        dot->setVisible(false);
    for (AntialiasLine *edge : qAsConst(m_edges))
        edge->setVisible(false);
}

void PolyDrawTool::showItems()
{
    if (m_closeHint)
        m_closeHint->showRings();
    for (AntialiasEllipse *dot : qAsConst(m_vertices))
        dot->setVisible(true);
    for (AntialiasLine *edge : qAsConst(m_edges))
        edge->setVisible(true);
}

// The reach is 20 screen pixels converted to scene units: at zoom 2 it is 10, at zoom 0.5 it is
// 40. Squared distances are compared, which saves the root.
bool PolyDrawTool::nearFirstVertex(const QPointF &point) const
{
    if (m_vertices.isEmpty())
        return false;
    const double m11 = m_view ? m_view->transform().m11() : 1.0;
    const double reach = 20 / (m11 != 0 ? m11 : 1.0);
    const QPointF d = point - m_vertices.first()->pos();
    return d.x() * d.x() + d.y() * d.y() <= reach * reach;
}

bool PolyDrawTool::addVertex(const QPointF &point)
{
    // Three corners must exist already, so the smallest shape that a click can close is a
    // triangle.
    if (m_vertices.size() > 2 && nearFirstVertex(point))
        return true;
    const PolydrawtoolStyle s = polydrawtoolStyleFor(m_scene);
    m_placing = true;
    const double d = s.diameter;
    // The ellipse is centred on its own origin, so pos() is exactly the corner; vertexPositions
    // and the edges rely on that.
    auto *dot = new AntialiasEllipse(-d / 2, -d / 2, d, d);
    dot->setPos(point);
    dot->setPen(Qt::NoPen);
    dot->setBrush(QBrush(s.colour));
    dot->setZValue(910);
    if (m_scene)
        m_scene->addItem(dot);
    // The edge starts at the previous corner, so it has to be made before the new dot is appended
    // and becomes the last one.
    if (!m_vertices.isEmpty()) {
        auto *edge = new AntialiasLine(QLineF(m_vertices.last()->pos(), point));
        QPen pen(s.colour, s.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setStyle(s.style);
        edge->setPen(pen);
        edge->setZValue(910);
        if (m_scene)
            m_scene->addItem(edge);
        m_edges.append(edge);
    }
    m_vertices.append(dot);
    return false;
}

// Leaving the reach deletes the hint and coming back makes a new one; while the point stays within
// reach the existing hint is kept.
void PolyDrawTool::updateCloseHint(const QPointF &point)
{
    if (m_vertices.size() <= 2)
        return;
    if (nearFirstVertex(point)) {
        if (!m_closeHint)
            m_closeHint = new Attractor(m_scene, m_vertices.first()->pos());
    } else {
        delete m_closeHint;
        m_closeHint = nullptr;
    }
}

void PolyDrawTool::moveLastVertex(const QPointF &point)
{
    if (m_vertices.isEmpty())
        return;
    m_vertices.last()->setPos(point);
    // The last edge ends on the last corner.
    if (!m_edges.isEmpty() && m_edges.size() == m_vertices.size() - 1) {
        // The start of the edge stays on the corner before, and just its end follows.
        AntialiasLine *edge = m_edges.last();
        edge->setLine(QLineF(edge->line().p1(), point));
    }
}

void PolyDrawTool::dragLastVertex(const QPointF &point)
{
    if (m_placing)
        moveLastVertex(point);
}

// Clears m_placing, so later drags and a second release do nothing until addVertex places another
// corner.
void PolyDrawTool::releaseLastVertex(const QPointF &point)
{
    if (!m_placing)
        return;
    m_placing = false;
    QPointF snapped = point;
    if (m_scene)
        snapToItemPoints(m_view, m_scene, snapped, nullptr);
    moveLastVertex(snapped);
}

// Removes a dot together with the line that led to it: three dots and two lines become two and
// one. A lone first dot has no line.
void PolyDrawTool::removeLastVertex()
{
    if (!m_vertices.isEmpty())
        delete m_vertices.takeLast();
    if (!m_edges.isEmpty())
        delete m_edges.takeLast();
}

QList<QPointF> PolyDrawTool::vertexPositions() const
{
    QList<QPointF> points;
    for (AntialiasEllipse *dot : m_vertices)
        points.append(dot->pos());
    return points;
}

// The row is stored before the item is made, so a failure leaves nothing on the page.
PolyItem *PolyDrawTool::createPolygonItem()
{
    const QList<QPointF> points = vertexPositions();
    if (points.size() < 3)
        return nullptr;
    SceneHost *host = sceneHost();
    const QColor brush = host ? host->brushColor() : QColor();
    FileItem row = polydrawtoolRow(QStringLiteral("poly"), colorToText(brush), points);
    if (!polydrawtoolInsert(row))
        return nullptr;
    double minX, minY, w, h;
    // The box is computed from the region and cut to whole numbers, so a left edge at 10.7 becomes
    // 10; the points in the region keep their own values.
    PolyItem::regionBounds(row, minX, minY, w, h);
    row.left = int(minX);
    row.top = int(minY);
    row.width = int(w);
    row.height = int(h);
    auto *item = new PolyItem(m_view, row);
    if (m_scene)
        m_scene->addItem(item);
    return item;
}

PolyLineItem *PolyDrawTool::createPolylineItem()
{
    const QList<QPointF> points = vertexPositions();
    if (points.size() < 2)
        return nullptr;
    // A polyline is open, so it gets an empty fill and two corners are enough.
    FileItem row = polydrawtoolRow(QStringLiteral("polyline"), QString(), points);
    if (!polydrawtoolInsert(row))
        return nullptr;
    auto *item = new PolyLineItem(m_view, row);
    if (m_scene)
        m_scene->addItem(item);
    return item;
}

} // namespace zt
