#pragma once
// The link of an item to one polygon of a stored image map, as kept in the im_id
// column of items: the image_maps row id, optionally "#" and the polygon's index.

#include <QString>

namespace zt {

struct ImageMapRef {
    int imageMapId = -1;
    int part = -1;

    // "17" is (17, 0), "17#2" is (17, 2). An id not above 0, a part that is not a
    // decimal integer of at least 0, or anything else gives (-1, -1).
    static ImageMapRef fromString(const QString &text);
    bool isValid() const { return imageMapId > 0; }
};

} // namespace zt
