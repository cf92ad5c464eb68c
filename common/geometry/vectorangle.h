#pragma once
// The direction of a vector in degrees, as the rotation handles and the drawing
// aids measure it.

namespace zt {

// The angle of (dx, dy) in [0, 360): 0 for (1, 0), 90 for (0, 1), 180 for
// (-1, 0), 270 for (0, -1); in scene coordinates (y downwards) it grows
// clockwise on the screen, like an item's rotation. The null vector gives 0.
double angleOfVector(double dx, double dy);

} // namespace zt
