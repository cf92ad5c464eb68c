#pragma once

#include <QPoint>

namespace zt {

// Where a page script puts a drawing aid and how large it is. The marker,
// ruler, set square, protractor and compass each read the fields they have;
// the others keep their defaults.
struct AidPlacement {
    // The aid's pivot in page coordinates; the aid is turned by -angle degrees
    // around it.
    QPoint pivot;
    int angle = 0;
    // Marker and ruler: their length; compass: its opening (length x 10 x
    // the page scale).
    int length = 0;
    // Ruler and set square: the measuring scale (below 0.1 no aid is shown).
    float scale = 1.0f;
    // Compass: the height it is drawn at (at least 255, at most two thirds of
    // the window); 0 for its own.
    int height = 0;
};

} // namespace zt
