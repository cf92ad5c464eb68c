#pragma once
// Small texts of the exercise map that need no window: the page rectangles a
// document shares through its preference "ImageMapPages" ("x1,y1,x2,y2" parts
// joined by "|"), and the warning about answer boxes made smaller than the
// pictures in them.

#include "document/regions/imagemaptext.h"

#include <QList>
#include <QRect>
#include <QString>

namespace zt {

// The page rectangles of the preference that fit the map: four non-negative
// whole numbers with x1 < x2 <= width and y1 < y2 <= height; every other part is
// passed over. Each rectangle as the points (x1, y1) and (x2, y2) of a QRect
// built from QRect(QPoint(x1, y1), QPoint(x2, y2)).
QList<QRect> pageRectsFromPreference(const QString &text, int width, int height);
// The preference text of the page regions (kind 1) with four-point cycles that
// span an area, as their bounding rectangles in region order; empty for none.
QString pagesPreferenceText(const QList<ImageMapTextRegion> &regions);

// "1 políčko bylo zmenšeno ..." and its plural forms for 2 to 4 and 5 or more;
// empty for none.
QString shrunkBoxesText(int count);

} // namespace zt
