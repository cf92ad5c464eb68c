#pragma once
// What the items that take pen strokes of their own (picture strips and
// handwriting pads) ask about the pen: the window's current tool and the
// eraser's size. GUI thread only.

class QGraphicsScene;

namespace zt {

// The window's current tool (3 free hand, 9 eraser, 10 highlighter, ...); 0
// without a window.
int currentInkTool();

// The eraser's side in view pixels at the view zoom: the page scene's eraser
// size zoomed, or on another scene the pen width times the eraser multiplier.
double eraserViewWidth(QGraphicsScene *scene, double viewZoom);

// Rounded to the nearest whole number, halves away from zero.
int roundToInt(double v);

} // namespace zt
