#pragma once
// A size scaled into a maximum size with its aspect ratio kept.

#include <QSize>

namespace zt {

// The side that binds becomes its maximum and the other follows the aspect ratio,
// rounded half away from zero; a computed side of 0 or less becomes 1, and one
// that rounds to its maximum minus 1 while the exact value lies above that
// becomes the maximum.
QSize fitSize(int width, int height, int maxWidth, int maxHeight);

} // namespace zt
