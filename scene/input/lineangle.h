#pragma once
// The angle rule of the line tool while Shift is held: a drawn vector becomes
// horizontal, diagonal (45 degrees) or vertical, whichever its slope is
// nearest to in the tool's own thresholds.

namespace zt {

// (dx, dy) the vector from the press point; a vertical vector (dx 0) and a
// slope exactly on a threshold stay as they are.
void constrainLineAngle(int &dx, int &dy);

} // namespace zt
