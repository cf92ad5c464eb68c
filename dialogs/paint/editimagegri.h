#pragma once
// The painter's selection rectangle (no owner) and its eight drag handles.
// A handle takes the press and the moves of its drag and hands them to the
// editor with its kind: 1 top, 2 bottom, 16 left, 32 right (corners combine).

#include <QGraphicsRectItem>

namespace zt {

class EditImage;

class EditImageGRI : public QGraphicsRectItem {
public:
    EditImageGRI(EditImage *owner, int handleKind);

    EditImage *owner;
    int handleKind;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace zt
