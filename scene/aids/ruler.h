#pragma once
// The straight ruler: a translucent green bar with a numbered scale, 68 units
// high; one labelled unit covers 10 x unitScale page units. Its pivot is the
// zero of the scale on the top edge.

#include "scene/aids/abstractsvg.h"

namespace zt {

class Ruler : public AbstractSVG {
    Q_OBJECT
public:
    Ruler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale, int length);

    void setScales(double unitScale, double displayScale);
    double unitScale() const { return m_unitScale; }
    double displayScale() const { return m_displayScale; }
    double length() const { return m_length; }

private:
    void rebuildSvg();

    double m_unitScale;
    double m_displayScale;
    double m_length;
};

} // namespace zt
