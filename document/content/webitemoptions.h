#pragma once
// The web options of web items and glyph-text items, kept in the row's region:
// tokens separated by "|": "hsbOff" and "vsbOff" hide the horizontal and the
// vertical scroll bar, "x=" and "y=" with a whole number give the offset the
// page is shown from. Tokens of any other kind are kept as they stand.

#include <QString>

namespace zt {

struct WebItemOptions {
    bool hideHorizontal = false;
    bool hideVertical = false;
    int x = 0;
    int y = 0;

    bool operator==(const WebItemOptions &other) const
    {
        return hideHorizontal == other.hideHorizontal && hideVertical == other.hideVertical && x == other.x
            && y == other.y;
    }
    bool operator!=(const WebItemOptions &other) const { return !(*this == other); }
};

// The options a region text says; an offset whose number does not read counts
// as 0.
void parseWebItemProp(const QString &region, bool &hideHorizontal, bool &hideVertical, int &x, int &y);
WebItemOptions parseWebItemProp(const QString &region);

// Makes the region say the options: unchanged when it already does; otherwise
// "hsbOff", "vsbOff", "x=", "y=" (each only when set) and then every token of
// another kind in its old order.
void composeWebItemProp(QString &region, bool hideHorizontal, bool hideVertical, int x, int y);

} // namespace zt
