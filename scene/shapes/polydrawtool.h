#pragma once
// The polygon tool: corners placed click by click as small dots joined by
// lines, the last one following the mouse while the button is down and snapped
// at the release, a close hint on the first corner while a click there would
// close the shape, and the stored polygon or polyline at the end. The page scene
// and the image-map editor own one while a shape is being drawn; the tool never
// deletes itself. GUI thread only.

#include <QList>
#include <QPointF>

class QGraphicsScene;
class QGraphicsView;

namespace zt {

class AntialiasEllipse;
class AntialiasLine;
class Attractor;
class PolyItem;
class PolyLineItem;

class PolyDrawTool {
public:
    PolyDrawTool(QGraphicsView *view, QGraphicsScene *scene);
    ~PolyDrawTool();
    PolyDrawTool(const PolyDrawTool &) = delete;
    PolyDrawTool &operator=(const PolyDrawTool &) = delete;

    // Deletes the close hint, the dots and the lines.
    void destroyItems();
    // Around a page preview: everything of the tool out of sight and back.
    void hideItems();
    void showItems();

    // True: with more than two corners the point lies within 20 screen pixels of
    // the first, and the click closes the polygon (nothing is added). Otherwise a
    // corner is added there and follows the mouse until the release.
    bool addVertex(const QPointF &point);
    // The close hint appears while the point is within reach of the first corner.
    void updateCloseHint(const QPointF &point);
    void moveLastVertex(const QPointF &point);
    // moveLastVertex while the button is still down after the press.
    void dragLastVertex(const QPointF &point);
    // The end of the press: the point snapped to nearby item points and the
    // corner put there.
    void releaseLastVertex(const QPointF &point);
    void removeLastVertex();
    QList<QPointF> vertexPositions() const;

    // The corners as a new stored "poly" row (at least three) or "polyline" row
    // (at least two) with the item on the scene; null (nothing on the page) when
    // there are too few corners or the document did not store the row, which is
    // then reported. The tool's own items stay until it is destroyed.
    PolyItem *createPolygonItem();
    PolyLineItem *createPolylineItem();

    int vertexCount() const { return m_vertices.size(); }
    int edgeCount() const { return m_edges.size(); }
    bool isPlacing() const { return m_placing; }
    Attractor *closeHint() const { return m_closeHint; }
    const QList<AntialiasEllipse *> &vertexDots() const { return m_vertices; }
    const QList<AntialiasLine *> &edgeLines() const { return m_edges; }

private:
    bool nearFirstVertex(const QPointF &point) const;

    QGraphicsView *m_view;
    QGraphicsScene *m_scene;
    QList<AntialiasEllipse *> m_vertices;
    QList<AntialiasLine *> m_edges;
    Attractor *m_closeHint = nullptr;
    bool m_placing = false;
};

} // namespace zt
