#pragma once
// The drawing aid turned by one circle: the set square.

#include "scene/aids/abstractsvg.h"

#include <QPointF>

namespace zt {

class AbstractSVGCircRot : public AbstractSVG {
public:
    using AbstractSVG::AbstractSVG;
    bool isOnRotationHandle(const QPointF &point) const override;
    QPointF handleCentre() const { return m_handleCentre; }
    double handleRadius() const;

protected:
    void setSvg(const QByteArray &svg, const QPointF &pivot, double cx, double cy, double radius);

private:
    QPointF m_handleCentre;
    double m_handleRadius2 = 0;
};

} // namespace zt
