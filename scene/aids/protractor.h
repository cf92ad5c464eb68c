#pragma once
// The protractor: a translucent green half ring of radius 200 over a base strip,
// with a degree scale, two rings of numbers (0 to 180 both ways), a close cross
// and two rotation handles at the ends of the base. Its pivot is the centre.
// The pen does not follow it and it attaches to nothing.

#include "scene/aids/abstractsvgrectrot.h"

namespace zt {

class Protractor : public AbstractSVGRectRot {
    Q_OBJECT
public:
    Protractor(QGraphicsView *view, QGraphicsScene *scene);

    const QByteArray &svgText() const { return m_svgText; }

private:
    QByteArray m_svgText;
};

} // namespace zt
