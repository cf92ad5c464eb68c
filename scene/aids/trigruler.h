#pragma once
// The set square: a right isosceles triangle with a scale on its hypotenuse,
// 350 units along the hypotenuse. Its pivot is the zero of the scale.

#include "scene/aids/abstractsvg.h"

namespace zt {

class TrigRuler : public AbstractSVG {
    Q_OBJECT
public:
    TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale);

    void setScales(double unitScale, double displayScale);
    double unitScale() const { return m_unitScale; }
    double displayScale() const { return m_displayScale; }

private:
    void rebuildSvg();

    double m_unitScale;
    double m_displayScale;
    double m_size = 350;
};

} // namespace zt
