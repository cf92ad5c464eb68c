#pragma once
// The items cut out of one polygon of an image map: picture items whose im_id
// names the polygon, each possibly covered by a web item in a higher layer.
// When an exercise map is saved, each picture is paired with the web item over
// it, and the map's regions inside the polygon are written into the region text
// of the pair (the web item when there is one, else the picture, then scaled
// to the picture's own size).

#include "document/regions/imagemaptext.h"

#include <QList>
#include <QRect>
#include <QString>

namespace zt {

struct FileItem;
class ScrivoFile;

// Whether a is a web item lying exactly over b: same page, geometry, author and
// group (a negative group counted as 0), in a higher layer.
bool sameWebItem(const FileItem &a, const FileItem &b);

// The index of the item of the list that the web item covers: the nearest layer
// below it among pictures (above it among web items), then the nearest edges,
// then the later row; -1 for none.
int findLinkedPartner(const FileItem &web, const QList<const FileItem *> &candidates, bool sameGeometry);

struct LinkedItemPair {
    const FileItem *image = nullptr;
    const FileItem *web = nullptr;
    QRect rect;

    // Writes the regions (in the polygon's box of boxWidth x boxHeight) into the
    // region text of the pair; a picture under a web item loses its map tokens.
    void applyRegions(ScrivoFile *document, const QList<ImageMapTextRegion> &regions, int boxWidth,
                      int boxHeight) const;
};

// The pairs of the rows linked to the polygon the reference names (compared as
// parsed references, so "17" and "17#0" are one polygon). The caller owns them.
QList<LinkedItemPair *> pairLinkedItems(const QString &reference, const QList<FileItem> &rows);

// Whether the "|"-separated tokens of the two texts differ as multisets.
bool regionTokensDiffer(const QString &oldText, const QString &newText);

void deleteLinkedItemPairs(QList<LinkedItemPair *> &pairs);

} // namespace zt
