#pragma once
// A curve: one cubic Bezier segment from the item position, stored as a
// "polyline" row whose script is "##PATH##" and its control points and end
// point relative to (left, top). Reshaped on the page through four square
// handles while selected: start (moves the curve), end and the two control
// points. Not turned, no selection frame handles, no script on a click.

#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QMenu;

namespace zt {

class PathItem : public QObject, public AntialiasPath, public GraphicsFileItem {
    Q_OBJECT
public:
    PathItem(QGraphicsView *view, const FileItem &row);
    ~PathItem() override;

    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void adaptToZoom() override;
    void fillAt(double x, double y, const QColor &colour) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // "##PATH##" and the three points, each "x,y#", numbers with six
    // significant digits in the C locale.
    static QString makePathText(const QPointF &control1, const QPointF &control2, const QPointF &end);
    // Reads the points of a script text: the first is control point 1, the second
    // control point 2, the third and every further one the end point. Stops at
    // the first number that does not read (false); the points read before it are
    // kept, the others stay (0, 0).
    static bool parsePathText(const QString &text, QPointF &control1, QPointF &control2, QPointF &end);

    void rebuildPath();
    void setControlPoint1(const QPointF &p);
    void setControlPoint2(const QPointF &p);
    void setEndPoint(const QPointF &p);
    // Sets the end point and rebuilds the path (the curve tool's drag).
    void moveEndPoint(const QPointF &p);
    // 0 none, 1 start, 2 end, 3 control point 1, 4 control point 2.
    void setActiveHandle(int handle) { m_activeHandle = handle; }
    int activeHandle() const { return m_activeHandle; }

    QPointF startPoint() const { return m_start; }
    QPointF controlPoint1() const { return m_control1; }
    QPointF controlPoint2() const { return m_control2; }
    QPointF endPoint() const { return m_end; }

    // Writes the changed position, layer, script and prop (write) and applies
    // the row to the item (when given).
    static void applyRowTo(const FileItem &row, PathItem *item, bool write);
    // Runs the property dialog on the row and applies what was accepted; the
    // item when the row's page is shown, else null (the content lists).
    static void editPropDialog(FileItem row, PathItem *item);

    QMenu *contextMenu() const { return m_menu; }

public slots:
    void editProp();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void placeHandles();

    QPointF m_start;
    QPointF m_control1;
    QPointF m_control2;
    QPointF m_end;
    QRectF m_startHandle;
    QRectF m_endHandle;
    QRectF m_control1Handle;
    QRectF m_control2Handle;
    int m_activeHandle = 0;
    bool m_changed = false;
    QMenu *m_menu = nullptr;
};

} // namespace zt
