#pragma once
// The picture work of the command that joins the selected image items of a page
// into one: one picture that looks like the pictures as they lie on the page, in
// the resolution of the sharpest of them within the image size limit, the page
// rectangle it covers, the size it is shown at, and the image maps carried over
// into the new picture. GUI thread only.

#include "document/regions/imagemapregion.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QGraphicsItem;

namespace zt {

// One picture to join, filled by the command.
struct JoinImageEntry {
    QGraphicsItem *item = nullptr;  // the page item; for the command, not read here
    int left = 0;                   // stored position on the page
    int top = 0;
    int width = 0;                  // stored width; the height follows the picture
    double rotation = 0;            // degrees about the picture's centre, clockwise
    QString path;                   // file of the picture to draw
    int layer = 0;                  // pictures are drawn from the lowest layer up
    QList<Region> imageMaps;        // in the pixels of the reference picture
    // Pixel size of the picture the image maps are stored in, when the drawn file
    // is another one (such as a high-resolution copy); -1 when not set.
    int referenceWidth = -1;
    int referenceHeight = -1;
    // Filled by joinImages: the entry's distinct action groups other than 0,
    // numbered on through all entries from the top of the page down. The carried
    // maps keep their groups: a group tells what a target is (page item, item
    // group, sound), and another number would make the region inert.
    QHash<int, int> groupRenumbering;
};

// Draws the entries into one ARGB picture, transparent where nothing lies, and
// returns it. covered gets the page rectangle of the result, shownSize the size
// it is shown at (fitted into pageSize when larger), imageMaps the regions of all
// entries in shown-size pixels. On failure the result is a null image and error
// says why; on success error is the null string.
QImage joinImages(QString &error, QRect &covered, QList<Region> &imageMaps, QSize &shownSize,
                  const QSize &pageSize, const QList<JoinImageEntry *> &entries);

} // namespace zt
