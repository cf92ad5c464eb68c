#pragma once
// The compass: a needle leg and a pencil leg joined at a hinge, a head above
// it. Dragging the pencil leg opens and closes the legs, the hinge or the head
// lengthens them, the needle leg moves the compass, the upper hole of the
// pencil clamp turns it about the needle tip and the lower hole draws an arc
// while turning: a stored arc item of the page, or a stroke of the free-hand
// layer when the ruler line type is "freehand_line". The X on the head closes
// it. Its transform origin is the needle tip; no drag takes the compass wholly
// out of the visible part of the page.

#include "scene/aids/aidgeometry.h"

#include <QByteArray>
#include <QGraphicsSvgItem>
#include <QList>
#include <QPointF>
#include <QRectF>

class QGraphicsView;
class QSvgRenderer;

namespace zt {

class AntialiasPath;

enum class CompassDragMode { Move = 0, Open = 1, LegLength = 2, Draw = -1, Turn = -2 };

class Compass : public QGraphicsSvgItem {
    Q_OBJECT
public:
    Compass(QGraphicsView *view, QGraphicsScene *scene);
    ~Compass() override;

    // Set while the compass is dragged; the scene clears it when it shows it.
    bool dragging = false;

    // Picture, hit polygons and transform origin from extension and opening.
    void rebuildSvg();
    // The same, with the needle tip kept on its scene point.
    void rebuildKeepingNeedle();
    // The tip distance in scene units with the chord at the angle (degrees,
    // clockwise); legs too short for it are lengthened. The caller places the
    // needle afterwards.
    void setRadius(double angle, double radius);
    // A page script's: legs of the first length, the angle counter-clockwise.
    void setScriptRadius(double angle, double radius);
    // The leg length in scene units; the tips keep their places.
    void setLegLength(double height);
    // The leg length at which the opening of 120 degrees gives the squared tip
    // distance.
    static double minLegLength(double r2);
    // The needle tip in the scene, the chord's angle counter-clockwise, the
    // tip distance and the leg length on the page.
    void geometry(QPointF *needleTip, double *angle, double *radius, double *height) const;
    double scaledHeight() const;

    double legExtension() const { return m_legExtension; }
    double opening() const { return m_opening; }
    QPointF hingeCentre() const { return m_hingeCentre; }
    QPointF pencilTip() const { return m_pencilTip; }
    QPointF needleTip() const { return transformOriginPoint(); }
    QPointF turnHole() const { return m_turnHole; }
    QPointF drawHole() const { return m_drawHole; }
    QPointF clampTop() const { return m_clampTop; }
    CompassDragMode dragMode() const { return m_mode; }
    double sweep() const { return m_sweep; }
    const QByteArray &svgText() const { return m_svgText; }
    // The point of the head frame: a across, b along the legs' bisector.
    QPointF headPoint(double a, double b) const;

    // All three hit polygons miss the area.
    bool isOutsideArea(const QRectF &area);
    // The move limited so that a part of the compass stays in the area.
    QPointF limitMove(const QPointF &vector, const QRectF &area);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF needleFrame(double u, double v) const;
    QPointF pencilFrame(double u, double v) const;
    QString headPointText(double a, double b) const;
    void setGrabPoint(double dx, double dy);
    bool solveOpening(const QPointF &vector, double *opening, double *turn) const;
    void openTowards(const QPointF &vector, double rotation);
    void applyLegLength();
    void setDragging(bool on);
    void openMove(const QPointF &pointerScene, const QPointF &previousScene, const QRectF &area);
    void legLengthMove(const QPointF &pointerScene, const QRectF &area);
    bool turnMove(const QPointF &pointerScene, const QRectF &area);
    void updatePreview();
    void finishArc();
    void refreshPolygons();

    QGraphicsView *m_view;
    QGraphicsScene *m_scene;
    QSvgRenderer *m_renderer = nullptr;
    QByteArray m_svgText;
    double m_legExtension = 131;
    double m_opening = 0;
    double m_sinA = 0;
    double m_cosA = 1;
    double m_sinHalf = 0;
    double m_cosHalf = 1;
    QPointF m_hingeCentre;
    QPointF m_clampTop;
    QPointF m_turnHole;
    QPointF m_drawHole;
    QPointF m_pencilTip;
    bool m_moved = false;
    CompassDragMode m_mode = CompassDragMode::LegLength;
    QPointF m_needleTipScene;
    // Open mode.
    double m_needleDist = 0;
    double m_needleDist2 = 0;
    double m_pressLegLength = 0;
    double m_grabDist = 0;
    double m_grabDist2 = 0;
    double m_needleSkew = 0;
    double m_grabAngle = 0;
    // Turn, Draw and LegLength.
    double m_startAngle = 0;
    double m_chord = 0;
    QRectF m_arcRect;
    AntialiasPath *m_previewArc = nullptr;
    double m_sweep = 0;
    double m_footDist = 0;
    double m_chordRest = 0;
    double m_heightBase = 0;
    double m_minHeight = 0;
    QPointF m_heightAnchor;
    QPointF m_heightDir;
    QList<OutlinePoint *> m_needlePolygon;
    QList<OutlinePoint *> m_needleLegPolygon;
    QList<OutlinePoint *> m_pencilLegPolygon;
    QPointF m_moveOffset;
    QPointF m_pressScenePos;
    double m_turnOffset = 0;
    QPointF m_needleTipAtPress;
};

} // namespace zt
