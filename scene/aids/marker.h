#pragma once
// The marker: an opaque light orange bar without a scale, 68 units high, for
// covering lines of the page. Its pivot is the top-left corner.

#include "scene/aids/abstractsvg.h"

namespace zt {

class Marker : public AbstractSVG {
    Q_OBJECT
public:
    Marker(QGraphicsView *view, QGraphicsScene *scene, double displayScale, int length);

    double length() const { return m_length; }

private:
    void rebuildSvg();

    double m_displayScale;
    double m_length;
};

} // namespace zt
