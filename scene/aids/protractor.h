#pragma once
// The protractor: a half disc of radius 200 with a degree scale; its pivot is
// the centre of the disc.

#include "scene/aids/abstractsvg.h"

namespace zt {

class Protractor : public AbstractSVG {
    Q_OBJECT
public:
    Protractor(QGraphicsView *view, QGraphicsScene *scene);
};

} // namespace zt
