#pragma once
// The one program-wide cache of photo database thumbnails, shared by the
// result grid and the result table: PNG bytes per file, keyed by the type
// letter and the file id, least recently used first out once the byte count
// has reached its cap. And the result row that holds a link to its entry.

#include "common/tables/balancedsorttree.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace zt {

struct ThumbnailCacheEntry;

// One row of a photo database search result.
class PhotodbSearchDialogData : public BalancedSortTreeData {
public:
    ~PhotodbSearchDialogData() override;
    // Up to six keys (4-bit, lowest first): 1 path, 2 name (both in Czech
    // order), 3 created, 4 changed, 5 type; any other key compares the ids (so a
    // free sixth nibble lets the ids break the ties).
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    // One key: 1 path, 2 name (Czech order), 3 created, 4 changed (bytes: -1,
    // 0 or 1), 5 the difference of the type letters, any other the difference
    // of the ids.
    int compareKey(const PhotodbSearchDialogData *other, int key) const;

    int id = 0;
    QString path;
    QString name;
    QByteArray created;
    QByteArray changed;
    char type = 'I';
    // The cache entry holding this row's thumbnail (not owned); it points back.
    ThumbnailCacheEntry *thumbnailEntry = nullptr;
    int thumbnailWidth = 0;
    int thumbnailHeight = 0;
    // The tile's line height, x and y, kept by the thumbnail grid.
    int tileLineHeight = 0;
    int tileX = 0;
    int tileY = 0;
    // 0 not requested, 1 requested, 2 unreadable.
    char requestState = 0;
};

struct ThumbnailCacheEntry {
    PhotodbSearchDialogData *owner = nullptr;
    int width = 0;
    int height = 0;
    char type = 0;
    int id = 0;
    QByteArray png;

    // Makes the entry the most recently used.
    void touch();
    // Touches the entry; the picture decoded from its bytes.
    QPixmap pixmap();
    // That picture fitted into 64 x 64 when larger.
    QPixmap pixmap64();
    // That picture at exactly the size.
    QPixmap pixmapOfSize(int width, int height);
};

// The cap on the byte count (500,000,000); each entry counts 48 bytes and its
// PNG bytes. Tests lower it.
qint64 thumbnailCacheCap();
void setThumbnailCacheCapForTest(qint64 cap);

ThumbnailCacheEntry *thumbnailCacheFind(char type, int id);
// Stores the thumbnail. An existing entry takes the new bytes. A new key gets a
// new entry while the count is below the cap, whatever the new bytes add;
// otherwise the least recently used entries are deleted until it is below the
// cap, and the next least recently used one is evicted and serves the new key
// (a new entry when none is left).
ThumbnailCacheEntry *thumbnailCacheStore(char type, int id, const QPixmap &pixmap, int width, int height);
void thumbnailCacheClear();
// For tests: the byte count and the entries from least to most recently used.
qint64 thumbnailCacheBytes();
QList<ThumbnailCacheEntry *> thumbnailCacheOrder();

} // namespace zt
