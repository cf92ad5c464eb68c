#pragma once
// The marker: an opaque light orange bar without a scale, 68 units high, for
// covering lines of the page; the pen draws along its edges. Its pivot is the
// top-left corner. It never attaches.

#include "scene/aids/straightedgeaid.h"

namespace zt {

class Marker : public StraightEdgeAid {
    Q_OBJECT
public:
    // The body is initialLength - 4.5 long, at least 50.
    Marker(QGraphicsView *view, QGraphicsScene *scene, double displayScale, double initialLength);

    void rebuildSvg();

protected:
    void regenerate() override;
};

} // namespace zt
