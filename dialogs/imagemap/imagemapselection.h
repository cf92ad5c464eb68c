#pragma once
// The editing state that the image map editor's regions, cycles and points
// share: what a drag moves, the cycle the status line edits, the vertex being
// dragged and the anchor of a rectangle just started. A point or cycle that goes
// away clears the references to itself.

#include <QList>

namespace zt {

class ImageMapDialogCycle;
class ImageMapDialogPoint;

struct ImageMapSelection {
    QList<ImageMapDialogCycle *> draggedCycles;
    ImageMapDialogCycle *singleCycle = nullptr;
    ImageMapDialogPoint *pressedPoint = nullptr;
    bool moved = false;
    ImageMapDialogPoint *anchor = nullptr;
};

} // namespace zt
