#pragma once
// What the ruler and the marker share: a bar 68 units high whose body runs from
// x = 0 to length + 4.5, with four drawing edges, and a length zone at its
// right end that lengthens the bar whatever tool is active. Shrinking stops at
// the shortest length that keeps part of the bar visible; stretching is never
// stopped.

#include "scene/aids/abstractsvgrectrot.h"

#include <Qt>

namespace zt {

// The resize cursor of an aid's length or size zone at the rotation, or -1 for
// none: none while the pen (3), the eraser (9) or the highlighter (10) is the
// tool. acrossHeight: the set square, whose zone resizes along its height.
int aidResizeCursor(double rotation, int tool, bool acrossHeight);

class StraightEdgeAid : public AbstractSVGRectRot {
    Q_OBJECT
public:
    StraightEdgeAid(QGraphicsView *view, QGraphicsScene *scene, double displayScale, bool attaches);

    double displayScale() const { return m_displayScale; }
    // The body length in item units, at least 50.
    double length() const { return m_length; }
    void setLength(double x);
    // The body length on the page, and its inverse.
    double scaledLength() const;
    void setScaledLength(double x);
    bool isInLengthZone(const QPointF &point) const override;
    // The picture last written.
    const QByteArray &svgText() const { return m_svgText; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

    // Writes the picture for the current length and scales.
    virtual void regenerate() = 0;
    // The aid a release may attach to; none here.
    virtual AbstractSVG *releaseCandidate();
    // The picture's start, body and length-zone lines with the fill given.
    QString barStartSvg(const QString &fill) const;
    void storeSvg(const QString &svg, const QPointF &pivot);

    double m_displayScale;
    double m_length = 50;

private:
    void placeRightEnd(double x);

    double m_dragLength = 0;
    bool m_lengthening = false;
    QByteArray m_svgText;
};

} // namespace zt
