#pragma once
// Image map regions kept inside an item's own region text: the "|"-separated
// tokens of the region column, of which those beginning with "ImageMap:" are
// typed regions (a page link, an exercise or an answer box) with their polygons
// and the fields that follow them (the answers of an answer box).

#include "document/regions/imagemapregion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

struct ImageMapTextRegion {
    int kind = 0;           // 1 "Page", 2 "Exc", 3 "Answer"
    QList<Cycle> cycles;
    QStringList fields;     // after the cycles, carried verbatim

    // Same kind, cycles with equal origins and points, equal fields; the marks
    // of the cycles are not compared.
    bool equals(const ImageMapTextRegion &other) const;
    void translate(int dx, int dy);
    // Scales every cycle; an answer box also rescales its answer from the
    // extent of its first cycle before to the one after.
    void scale(double sx, double sy);
};

// "ImageMap:" and the quoted list of kind name, the cycle texts joined with "$",
// and the fields; empty for a kind other than 1, 2 or 3.
QString imageMapText(const ImageMapTextRegion &region);
// Reads a token; false when it is not a typed region (the region is then left
// as far as it was read).
bool parseImageMapText(ImageMapTextRegion &region, const QString &token);

struct ImageMapTextList {
    QList<ImageMapTextRegion> regions;
    QString otherText;      // every other token, in order, joined with "|"

    void fromRegionText(const QString &text);
    // The other tokens first, then the regions.
    QString toRegionText() const;
};

// The regions wholly inside the rectangle (edges included), moved so that its
// top-left corner becomes the origin.
QList<ImageMapTextRegion> regionsInRect(const QList<ImageMapTextRegion> &regions, int x, int y, int w, int h);

} // namespace zt
