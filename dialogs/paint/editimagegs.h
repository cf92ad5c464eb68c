#pragma once
// The painter's scene. It shows the canvas position under the mouse in the
// status line, lets the selection handles take their drags and hands every
// other press, move and release to the editor's tools. Ctrl + wheel zooms.

#include <QGraphicsScene>

namespace zt {

class EditImage;

class EditImageGS : public QGraphicsScene {
    Q_OBJECT
public:
    explicit EditImageGS(EditImage *owner);

    // A handle took the current press or move.
    bool takenByItem = false;
    EditImage *owner;
    // False until the first press: moves before it only show the position.
    bool pressedOnce = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
};

} // namespace zt
