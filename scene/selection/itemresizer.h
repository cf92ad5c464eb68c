#pragma once
// The resize engine: changes the size of one page item, or of a group and all
// its members, while a fixed reference point of the item stays where it is, and
// writes the result to the open document when the operation ends. The resize
// handles drive it with the mouse (begin, drag steps, finish); numeric users
// (group properties, the property panel, page scripts) call resizeTo between
// begin and finish. Rotated items are resized along their own axes.
//
// Handle numbers: 0 top-left, 1 middle of the left edge, 2 bottom-left, 3
// middle of the bottom edge, 4 bottom-right, 5 middle of the right edge, 6
// top-right, 7 middle of the top edge; the opposite of n is (n + 4) % 8, and 8
// means a fixed bottom-right corner with no dragged handle.
//
// Polygons, polylines and arcs are edited by their points instead: the handle
// number is the index of the dragged point (an arc's start 0, end 1 and, in
// geometry mode, centre 2), and a point item's only handle is 0. GUI thread only.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;
class QGraphicsWebView;

namespace zt {

class ArcItem;
class GraphicsFileItem;
class GraphicsFileItemGI;
class GraphicsProxyWidgetFileItem;
class PointItem;
class PolyItem;
class PolyLineItem;
class ScrivoFile;
class SvgTextItem;

// What the engine knows about one item (the item itself, or a group member).
class ResizeTarget {
public:
    enum Kind {
        RectKind,       // QGraphicsRectItem
        EllipseKind,    // QGraphicsEllipseItem
        LineKind,       // QGraphicsLineItem
        WebViewKind,    // QGraphicsWebView
        PixmapKind,     // QGraphicsPixmapItem
        GroupKind,      // QGraphicsItemGroup
        PixelSizedKind, // a stored item that sizes itself in whole pixels (hosted widgets too)
        PolygonKind,    // PolyItem: edited by its points
        PolyLineKind,   // PolyLineItem: edited by its points
        ArcKind,        // ArcItem: edited by its end points (and centre)
        PointKind,      // PointItem: a position without size
        DrawnKind,      // GraphicsFileItemGI: draws itself at its stored size
        OtherKind       // scaled by its transform
    };

    ResizeTarget(QGraphicsItem *item, bool forceAspect);
    virtual ~ResizeTarget();
    ResizeTarget(const ResizeTarget &) = delete;
    ResizeTarget &operator=(const ResizeTarget &) = delete;

    QGraphicsItem *item() const { return m_item; }
    GraphicsFileItem *fileItem() const { return m_fileItem; }
    Kind kind() const { return m_kind; }
    int aspectMode() const { return m_aspectMode; }
    QSizeF minimumSize() const { return m_minimum; }
    // Polygons, polylines and arcs.
    bool isPointEdited() const { return m_kind == PolygonKind || m_kind == PolyLineKind || m_kind == ArcKind; }
    // The points a point-edited item is edited by, in item coordinates: the
    // corners, or an arc's start and end (and its centre when asked).
    QList<QPointF> editPoints(bool withArcCentre) const;
    // A polygon's or polyline's corners.
    QList<QPointF> cornerPoints() const;
    void setCornerPoints(const QList<QPointF> &points);

    // The item's rectangle: position and size, with or without its own
    // transform's scaling.
    QRectF geometry(bool withTransform) const;
    // The rectangle in whole pixels; rectangles, ellipses and lines are
    // normalised on the way (rectangle at (0, 0), line from (0, 0)).
    QRect integerRect();
    // Start size (from geometry) and the size whose proportions are kept.
    void measureSizes();
    // The minimum in the item's unscaled units.
    void updateMinimum();
    // A new size in unscaled units, raised to the minimum.
    void applySize(double width, double height, bool keepRatio);
    void moveBy(double dx, double dy);
    // Writes the final geometry to the document (none: nothing is written). A
    // write the document refuses puts the item back to its stored row.
    void commit(ScrivoFile *document);

protected:
    // Gives a pixel-sized item its new size in whole pixels.
    void resizeInPixels(int width, int height);
    // The corners of a polygon or polyline as its region, an arc's radius and
    // angles as its region and its centre as its position.
    void commitCorners(ScrivoFile *document);
    void commitArc(ScrivoFile *document);
    // Writes the label's position, size and zoom text.
    void commitSvgCompanion(ScrivoFile *document);

    friend class ItemResizer;

    QGraphicsItem *m_item;
    GraphicsFileItem *m_fileItem = nullptr;
    GraphicsFileItem *m_adaptItem = nullptr;
    Kind m_kind = OtherKind;
    QGraphicsRectItem *m_rect = nullptr;
    QGraphicsEllipseItem *m_ellipse = nullptr;
    QGraphicsLineItem *m_line = nullptr;
    QGraphicsWebView *m_webView = nullptr;
    QGraphicsPixmapItem *m_pixmap = nullptr;
    GraphicsProxyWidgetFileItem *m_widgetItem = nullptr;
    GraphicsFileItemGI *m_drawnItem = nullptr;
    // The glyph-text label over a picture, which follows it.
    SvgTextItem *m_svgCompanion = nullptr;
    QGraphicsItemGroup *m_group = nullptr;
    PolyItem *m_polygon = nullptr;
    PolyLineItem *m_polyLine = nullptr;
    ArcItem *m_arc = nullptr;
    PointItem *m_point = nullptr;
    bool m_forceAspect;
    QSizeF m_minimum{4, 4};
    QSizeF m_effectiveMinimum{-1, -1};
    QSizeF m_startSize{-1, -1};
    QSizeF m_aspectSize{-1, -1};
    QTransform m_startTransform;
    int m_aspectMode = 0;
    // As a group member: where its reference point lies as fractions of the
    // group's start size, its box in the group and the group's start size.
    QPointF m_memberPosition{-1, -1};
    QRectF m_memberBox;
    QSizeF m_groupStartSize{-1, -1};
};

class ItemResizer : public ResizeTarget {
public:
    ItemResizer(QGraphicsItem *item, bool forceAspect);
    ~ItemResizer() override;

    // Starts an operation with the handle (0 to 8).
    void begin(Qt::KeyboardModifiers modifiers, bool geometryMode, int handle);
    // One mouse step: the event's scene position, previous scene position and
    // modifiers.
    void dragTo(QGraphicsSceneMouseEvent *event);
    void dragTo(const QPointF &scenePos, const QPointF &lastScenePos, Qt::KeyboardModifiers modifiers,
                const QPoint &screenPos = QPoint(-1000000000, -1000000000));
    // Numeric resize of a group to the size (handles 5, 1, 2, 8, and 4 for a
    // fixed top-left corner).
    void resizeTo(double width, double height, int handle);
    // Ends the operation; writes to the open document unless doNotWrite.
    void finish(QGraphicsSceneMouseEvent *event, bool doNotWrite);

    int fixedIndex() const { return m_referenceIndex; }
    // Point-edited items: the index of the dragged point.
    int pointIndex() const { return m_referenceIndex; }

    // The ratio-keeping size step: the start size grown by (dx, dy) and held to
    // the proportions of the aspect size.
    static QSizeF fitAspect(double width, double height, const QSizeF &aspectSize, double dx, double dy,
                            int fixedIndex);
    static QPointF handleFractions(int handle);

private:
    void initialise(const QPointF &lastScenePos, Qt::KeyboardModifiers modifiers, bool keepRatio);
    void initialiseMembers();
    void clearMembers();
    void scaleMember(ResizeTarget *member, bool ratioToggle, bool keepPositions, double groupWidth,
                     double groupHeight, bool numeric);
    void placeMembers(double groupWidth, double groupHeight, bool ratioToggle, bool keepPositions, bool numeric);
    void keepFixedPoint();
    void dragPoint(const QPointF &scenePos, const QPointF &lastScenePos, const QPoint &screenPos,
                   Qt::KeyboardModifiers modifiers);
    void finishPoint(const QPoint &screenPos, bool hasScreenPos);
    // Moves the item onto the centre of its corners' box, the corners about it.
    void recentreCorners();

    int m_referenceIndex = 0;
    QPointF m_referenceFractions;
    QPointF m_referenceInScene;
    QPointF m_handleFractions;
    QPointF m_handlePoint;
    QPointF m_grabOffset;
    QTransform m_inverseTransform;
    QList<ResizeTarget *> m_members;
    int m_aspectState = -1;
    int m_modifierState = -1;
    bool m_geometryMode = false;
    bool m_numericStarted = false;
    // An arc's centre was dragged.
    bool m_centreMoved = false;
};

// The axis-aligned box of an item in its parent's coordinates.
QRectF memberBox(QGraphicsItem *item);
// The union of the member boxes of a group, in group coordinates; empty for a
// group without members.
QRectF groupContentRect(const QGraphicsItem *group);
// groupContentRect moved by the group's position.
QRectF groupGeometry(const QGraphicsItem *group);

} // namespace zt
