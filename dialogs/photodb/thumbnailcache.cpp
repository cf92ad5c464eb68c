/*
 * Keeps thumbnails as PNG bytes in one store shared by the whole program: a hash finds an entry by
 * type and id, and a list holds the entries in order of use. Both must change together, because
 * the hash values are iterators into the list. Storing a picture under a new key evicts from the
 * front of the list once the byte count has reached the cap. Entry and row point at each other, so
 * whichever goes first clears the other's pointer. The rows' sort comparison is here too.
 */
#include "dialogs/photodb/thumbnailcache.h"

#include "common/parsing/texthelpers.h"

#include <QBuffer>
#include <QHash>
#include <list>

namespace zt {

namespace {

struct ThumbnailcacheStore {
    QHash<QString, std::list<ThumbnailCacheEntry *>::iterator> keys;
    // Least recently used first.
    std::list<ThumbnailCacheEntry *> order;
    // The sum over the listed entries of 48 plus the PNG size; each change to an entry's bytes
    // must be booked here.
    qint64 bytes = 0;
};

ThumbnailcacheStore &thumbnailcacheStore()
{
    static ThumbnailcacheStore store;
    return store;
}

// The type is exactly one character, so type 'x' with id 12 gives "x12" and no two pairs share a
// key.
QString thumbnailcacheKey(char type, int id)
{
    return QString(QLatin1Char(type)) + QString::number(id);
}

constexpr qint64 thumbnailcacheEntryBytes = 48;
qint64 thumbnailcacheCap = 500000000;

// Must run before an entry is deleted or given a new key, or the row would keep pointing at it.
void thumbnailcacheUnlink(ThumbnailCacheEntry *entry)
{
    if (entry->owner)
        entry->owner->thumbnailEntry = nullptr;
    entry->owner = nullptr;
}

} // namespace

PhotodbSearchDialogData::~PhotodbSearchDialogData()
{
    // The entry outlives the row.
    if (thumbnailEntry)
        thumbnailEntry->owner = nullptr;
}

int PhotodbSearchDialogData::compareKey(const PhotodbSearchDialogData *other, int key) const
{
    switch (key) {
    case 1:
        return czechCompare(path, other->path);
    case 2:
        return czechCompare(name, other->name);
    case 3:
        return created == other->created ? 0 : (created < other->created ? -1 : 1);
    case 4:
        return changed == other->changed ? 0 : (changed < other->changed ? -1 : 1);
    case 5:
        return type - other->type;
    default:
        return id - other->id;
    }
}

// Each four bits of sortMode name a key, lowest first: 0x21 compares paths, then names, then the
// ids through key 0, and stops there because no higher bits are left.
int PhotodbSearchDialogData::compare(const BalancedSortTreeData *other, qint32 sortMode) const
{
    const auto *row = static_cast<const PhotodbSearchDialogData *>(other);
    // Up to six keys; the ids break every tie that is left.
    for (int shift = 0; shift < 24; shift += 4) {
        const int order = compareKey(row, (sortMode >> shift) & 0xF);
        if (order != 0)
            return order < 0 ? -1 : 1;
        if ((sortMode >> shift) == 0)
            break;
    }
    return 0;
}

void ThumbnailCacheEntry::touch()
{
    ThumbnailcacheStore &store = thumbnailcacheStore();
    const auto found = store.keys.find(thumbnailcacheKey(type, id));
    if (found == store.keys.end())
        return;
    // Splicing moves the node without invalidating its iterator, so the hash needs no update.
    store.order.splice(store.order.end(), store.order, found.value());
}

// Decodes the PNG on every call and counts as a use; bytes that don't decode give a null pixmap.
QPixmap ThumbnailCacheEntry::pixmap()
{
    touch();
    QPixmap picture;
    picture.loadFromData(png, "PNG");
    return picture;
}

// Only shrinks: 200 x 100 becomes 64 x 32, while 40 x 30 stays as it is.
QPixmap ThumbnailCacheEntry::pixmap64()
{
    const QPixmap picture = pixmap();
    if (picture.width() > 64 || picture.height() > 64)
        return picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

QPixmap ThumbnailCacheEntry::pixmapOfSize(int w, int h)
{
    const QPixmap picture = pixmap();
    if (picture.size() != QSize(w, h))
        return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// Looking up does not count as a use. The pointer holds only until the entry is evicted or
// cleared.
ThumbnailCacheEntry *thumbnailCacheFind(char type, int id)
{
    ThumbnailcacheStore &store = thumbnailcacheStore();
    const auto found = store.keys.find(thumbnailcacheKey(type, id));
    return found == store.keys.end() ? nullptr : *found.value();
}

// The cap is tested before the new bytes are added and only for a new key, so the total can end
// above it.
ThumbnailCacheEntry *thumbnailCacheStore(char type, int id, const QPixmap &pixmap, int width, int height)
{
    ThumbnailcacheStore &store = thumbnailcacheStore();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixmap.save(&buffer, "PNG");
    }
    const QString key = thumbnailcacheKey(type, id);
    ThumbnailCacheEntry *entry = nullptr;
    const auto found = store.keys.find(key);
    if (found != store.keys.end()) {
        entry = *found.value();
    } else {
        // Below the cap a new entry is made, whatever the size of its bytes.
        // At or above it the least recently used entry is taken from its key
        // and its row: while the count is still not below the cap it is
        // deleted and the next one is taken; the first one taken once the
        // count is below the cap serves the new key.
        while (store.bytes >= thumbnailcacheCap && !store.order.empty()) {
            ThumbnailCacheEntry *oldest = store.order.front();
            store.keys.remove(thumbnailcacheKey(oldest->type, oldest->id));
            thumbnailcacheUnlink(oldest);
            store.order.pop_front();
            store.bytes -= thumbnailcacheEntryBytes + oldest->png.size();
            delete oldest;
            // With a cap of 1000 and entries of 600, 300 and 200, the first is deleted, leaving
            // 500, and the second is reused for the new key.
            if (store.bytes < thumbnailcacheCap && !store.order.empty()) {
                entry = store.order.front();
                store.keys.remove(thumbnailcacheKey(entry->type, entry->id));
                thumbnailcacheUnlink(entry);
                break;
            }
        }
        if (entry) {
            entry->type = type;
            entry->id = id;
            // The reused entry is still at the front, so begin() is its place.
            store.keys.insert(key, store.order.begin());
        } else {
            entry = new ThumbnailCacheEntry;
            entry->type = type;
            entry->id = id;
            store.order.push_back(entry);
            store.keys.insert(key, std::prev(store.order.end()));
            store.bytes += thumbnailcacheEntryBytes;
        }
    }
    // An existing or reused entry gives up its bytes and becomes the most
    // recently used.
    const auto place = store.keys.value(key);
    // The fixed 48 bytes stay counted, as the entry itself remains; a new entry has no PNG yet and
    // subtracts 0.
    store.bytes -= entry->png.size();
    entry->png.clear();
    store.order.splice(store.order.end(), store.order, place);
    entry->width = width;
    entry->height = height;
    entry->png = png;
    store.bytes += png.size();
    return entry;
}

void thumbnailCacheClear()
{
    ThumbnailcacheStore &store = thumbnailcacheStore();
    for (ThumbnailCacheEntry *entry : store.order) {
        thumbnailcacheUnlink(entry);
        delete entry;
    }
    store.order.clear();
    store.keys.clear();
    store.bytes = 0;
}

qint64 thumbnailCacheCap()
{
    return thumbnailcacheCap;
}

// Evicts nothing by itself; a lower cap takes effect when the next new key is stored.
void setThumbnailCacheCapForTest(qint64 cap)
{
    thumbnailcacheCap = cap;
}

qint64 thumbnailCacheBytes()
{
    return thumbnailcacheStore().bytes;
}

// A copy of the list, least recently used first; the entries still belong to the cache.
QList<ThumbnailCacheEntry *> thumbnailCacheOrder()
{
    const std::list<ThumbnailCacheEntry *> &order = thumbnailcacheStore().order;
    return QList<ThumbnailCacheEntry *>(order.begin(), order.end());
}

} // namespace zt
