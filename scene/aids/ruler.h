#pragma once
// The straight ruler: a translucent green bar with a numbered scale, 68 units
// high; one labelled unit covers 10 x unitScale page units. Its pivot is the
// zero of the scale on the top edge. It attaches to the set square by its
// bottom, left and top edges.

#include "scene/aids/straightedgeaid.h"

namespace zt {

class Ruler : public StraightEdgeAid {
    Q_OBJECT
public:
    // The body is initialLength - 4.5 long, at least 50.
    Ruler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale, double initialLength);

    // Stores both scales and writes the picture anew.
    void rebuildSvg(double unitScale, double displayScale);
    double unitScale() const { return m_unitScale; }

protected:
    void regenerate() override;
    AbstractSVG *releaseCandidate() override;

private:
    double m_unitScale;
};

} // namespace zt
