#pragma once
// The resize handles of a selection frame: small square handles around the
// selected item (or on the defining points of rectangles, ellipses and lines in
// geometry mode, and always on every point of polygons, polylines, arcs and
// points) whose drags become operations of the item's resize engine. While a
// handle is dragged the window's status bar shows the new size; a moving point
// shows none.

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QList>
#include <QTransform>

namespace zt {

class GraphicsFileItem;
class ItemResizer;
class ItemTransformFrame;
class ResizeHandleSet;

// One handle: a 7 x 7 picture in the handle colour with a white middle. A
// direction handle stands with its top-left corner at its position and turns
// with the item; a point handle is centred on its point. Number -1 marks a
// handle that takes no mouse input.
class Rack : public QGraphicsPixmapItem {
public:
    // A direction handle (direction in degrees, 0 horizontal).
    Rack(ResizeHandleSet *set, double direction, const QColor &colour, int number);
    // A point handle.
    Rack(ResizeHandleSet *set, const QColor &colour, int number);
    // A handle the scene deletes (with the page) leaves its set.
    ~Rack() override;

    int number() const { return m_number; }
    // Turns the handle; the cursor follows its direction plus the angle.
    void setRotationAndCursor(double angle);
    // The stored item whose frame the handle belongs to (null for others).
    GraphicsFileItem *ownerItem() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The resize cursor of a direction (degrees) turned by an angle.
    static Qt::CursorShape cursorFor(double direction, double angle);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class ResizeHandleSet;
    void setup(const QColor &colour);

    ResizeHandleSet *m_set;
    double m_directionOffset = -22.5;
    int m_number;
};

// A picture item that is no page item (the previews of an image set) and
// takes the size a handle gave it into its own picture once the handle is
// released.
class ResizeReleaseListener {
public:
    virtual ~ResizeReleaseListener();
    virtual void resizeFinished() = 0;
};

class ResizeHandleSet {
public:
    ResizeHandleSet(ItemTransformFrame *frame, bool forceAspectRatio, const QColor &colour,
                    bool insideWhenRoom);
    ~ResizeHandleSet();
    ResizeHandleSet(const ResizeHandleSet &) = delete;
    ResizeHandleSet &operator=(const ResizeHandleSet &) = delete;

    // Builds the handles when there are none and places them for the transform
    // T (scale by the level of detail), the size of one screen pixel in scene
    // units and T's inverse.
    void update(const QTransform &t, double pixel, const QTransform &inverse);
    void press(QGraphicsSceneMouseEvent *event, int number);
    void move(QGraphicsSceneMouseEvent *event);
    void release(QGraphicsSceneMouseEvent *event);
    void clearHandles();

    ItemTransformFrame *frame() const { return m_frame; }
    ItemResizer *resizer() const { return m_resizer; }
    const QList<Rack *> &handles() const { return m_handles; }
    bool geometryMode() const { return m_geometryMode; }
    bool handlesInside() const { return m_insideNow; }

private:
    friend class Rack;
    ItemTransformFrame *m_frame;
    ItemResizer *m_resizer;
    QList<Rack *> m_handles;
    bool m_geometryMode = false;
    QColor m_colour;
    bool m_insideWhenRoom;
    bool m_insideNow = false;
    int m_state = 0;
};

} // namespace zt
