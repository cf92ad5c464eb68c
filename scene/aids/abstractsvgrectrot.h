#pragma once
// The drawing aids turned by one or more rectangles: the ruler, the marker and
// the protractor.

#include "scene/aids/abstractsvg.h"

#include <QList>
#include <QRectF>

namespace zt {

class AbstractSVGRectRot : public AbstractSVG {
public:
    using AbstractSVG::AbstractSVG;
    // Bounds included.
    bool isOnRotationHandle(const QPointF &point) const override;
    const QList<QRectF> &handleRects() const { return m_handleRects; }

protected:
    void setSvg(const QByteArray &svg, const QPointF &pivot, const QList<QRectF> &rectangles);

private:
    QList<QRectF> m_handleRects;
};

} // namespace zt
