/*
 * Keeps PNG snapshots of edited pictures per item, both to take edits back and to hand the pending
 * pictures to a save. Snapshots of all items draw their numbers from one shared counter, so undo
 * can find the latest edit whichever item it belongs to. An item holds a list of versions, of
 * which only the last is consulted; while its deletion count is not zero, lookups and undo pass it
 * over and a new edit starts another version. Trimming folds this history down to the latest
 * pictures, which stay available but can no longer be undone.
 */
#include "mainwindow/editing/itemcache.h"

#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"

#include <algorithm>

#include <QBuffer>
#include <QDebug>

namespace zt {

namespace {

QByteArray itemcachePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "PNG"))
        return bytes;
    // An image the PNG writer refuses as it stands goes through a plain copy
    // of its pixels.
    QImage copy(image.size(), image.format());
    // The equal byte count keeps the raw copy inside both buffers. A null image skips it, fails to
    // save again and ends as an empty array.
    if (!image.isNull() && copy.sizeInBytes() == image.sizeInBytes())
        memcpy(copy.bits(), image.constBits(), size_t(image.sizeInBytes()));
    bytes.clear();
    QBuffer again(&bytes);
    again.open(QIODevice::WriteOnly);
    copy.save(&again, "PNG");
    return bytes;
}

} // namespace

// The leading digit keeps equal paths apart by their home flag: "img\a.png" becomes "1img/a.png"
// with home set and "0img/a.png" without. An empty path stays an empty key, which record tests
// for.
QString ItemCache::pictureKey(const QString &type, bool home, const QString &path)
{
    if (type == QLatin1String("mathml") || path.isEmpty())
        return path;
    QString key = path;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return (home ? QStringLiteral("1") : QStringLiteral("0")) + key;
}

// The pointer leads into the list held by m_items, so it must not be used after that list or the
// map has been changed.
ItemCacheVersion *ItemCache::liveVersion(int itemId)
{
    auto it = m_items.find(itemId);
    if (it == m_items.end() || it->isEmpty() || it->last().deletionCount != 0)
        return nullptr;
    return &it->last();
}

const ItemCacheVersion *ItemCache::liveVersion(int itemId) const
{
    auto it = m_items.constFind(itemId);
    if (it == m_items.constEnd() || it->isEmpty() || it->last().deletionCount != 0)
        return nullptr;
    return &it->last();
}

// Adds a snapshot to the item's live version. True comes back only for the first snapshot under a
// non-empty key of that version, and only when the version has no owner or belongs to
// currentOwner.
bool ItemCache::record(const QImage &image, int width, int height, int itemId, const QString &path,
                       const QString &owner, const QString &type, const QString &src, const QString &highresImg,
                       const QString &prevImg, bool home, const QString &currentOwner)
{
    const QByteArray png = itemcachePng(image);
    ItemCacheVersion *version = liveVersion(itemId);
    if (!version) {
        // The row's fields are taken over only when a version begins; for an existing one the
        // passed type, paths and owner are ignored, and the setters below keep it current.
        ItemCacheVersion fresh;
        fresh.type = type;
        fresh.src = src;
        fresh.highresImg = highresImg;
        fresh.prevImg = prevImg;
        fresh.home = home;
        fresh.owner = owner;
        m_items[itemId].append(fresh);
        version = &m_items[itemId].last();
    }
    // The key uses the version's own type rather than the argument, because filledImage and
    // pendingWork build their keys from it too.
    const QString key = pictureKey(version->type, home, path);
    bool refresh = false;
    if (!version->fills.contains(key)) {
        version->fills.insert(key, {});
        refresh = !key.isEmpty() && (version->owner.isEmpty() || version->owner == currentOwner);
    }
    version->fills[key].append({m_sequence, png, width, height});
    ++m_sequence;
    return refresh;
}

QImage ItemCache::filledImage(int itemId, bool home, const QString &path, QSize *size) const
{
    const ItemCacheVersion *version = liveVersion(itemId);
    if (!version)
        return QImage();
    const auto it = version->fills.constFind(pictureKey(version->type, home, path));
    if (it == version->fills.constEnd() || it->isEmpty())
        return QImage();
    QImage image;
    image.loadFromData(it->last().png, "PNG");
    // The size reported is the one recorded with the snapshot, not that of the decoded image; it
    // is left unwritten when nothing is found.
    if (size)
        *size = QSize(it->last().width, it->last().height);
    return image;
}

// Takes back the latest snapshot and returns its item's id, or -1 when there is none to take.
// ownerTest becomes true only if this removes the version's last snapshot and the version is
// unowned or currentOwner's.
int ItemCache::undoLast(const QString &currentOwner, bool *ownerTest)
{
    if (ownerTest)
        *ownerTest = false;
    if (m_sequence - 1 < 0) {
        m_sequence = 0;
        return -1;
    }
    // The counter holds the next free number, so one step back gives the number last handed out:
    // at 3 the search is for 2, and the next record reuses 2.
    --m_sequence;
    for (auto item = m_items.begin(); item != m_items.end(); ++item) {
        if (item->isEmpty() || item->last().deletionCount != 0)
            continue;
        ItemCacheVersion &version = item->last();
        for (auto fill = version.fills.begin(); fill != version.fills.end(); ++fill) {
            if (fill->isEmpty() || fill->last().sequence != m_sequence)
                continue;
            // The id is read first because erasing the item below invalidates the iterator.
            // Returning straight afterwards keeps both loops from advancing an erased one.
            const int id = item.key();
            fill->removeLast();
            if (fill->isEmpty()) {
                version.fills.erase(fill);
                if (version.fills.isEmpty()) {
                    // The owner has to be compared before removeLast, as version refers to the
                    // element being removed.
                    if (ownerTest)
                        *ownerTest = version.owner.isEmpty() || version.owner == currentOwner;
                    item->removeLast();
                    if (item->isEmpty())
                        m_items.erase(item);
                }
            }
            return id;
        }
    }
    return -1;
}

// Ends the undo history but keeps the newest picture under each key of items that are not deleted.
void ItemCache::trimHistory()
{
    m_sequence = 0;
    for (auto item = m_items.begin(); item != m_items.end();) {
        while (item->size() > 1)
            item->removeFirst();
        if (item->isEmpty() || item->last().deletionCount > 0) {
            item = m_items.erase(item);
            continue;
        }
        for (QList<FillRecord> &fills : item->last().fills) {
            while (fills.size() > 1)
                fills.removeFirst();
            // Undo searches for numbers from 0 up, so -1 can never match and the kept picture
            // survives later undo steps.
            if (!fills.isEmpty())
                fills.last().sequence = -1;
        }
        ++item;
    }
}

void ItemCache::clear()
{
    m_items.clear();
}

// Collects at most one picture per item for the save, skipping deleted items, those of other
// owners and types that isNotMathML rejects.
QList<PictureWork> ItemCache::pendingWork(const QString &login) const
{
    QList<PictureWork> work;
    for (auto item = m_items.cbegin(); item != m_items.cend(); ++item) {
        if (item->isEmpty())
            continue;
        const ItemCacheVersion &version = item->last();
        if (version.deletionCount != 0 || !FileItemCache::isNotMathML(version.type)
            || !(version.owner.isEmpty() || version.owner == login))
            continue;
        const FileItemCache fields(version.type, version.src, version.highresImg, version.prevImg, version.home);
        const QString picture = fields.pictureFile();
        const struct {
            PictureWork::Kind kind;
            QString path;
        } candidates[] = {{PictureWork::HighRes, version.highresImg},
                          {PictureWork::Main, picture},
                          {PictureWork::LowRes, picture.isEmpty() ? QString() : lowResPath(picture)}};
        // The array order is the priority: the first path with a snapshot wins and the break drops
        // the rest, so an edited high-resolution image hides an edited main picture.
        for (const auto &candidate : candidates) {
            if (candidate.path.isEmpty())
                continue;
            const auto fill = version.fills.constFind(pictureKey(version.type, version.home, candidate.path));
            if (fill == version.fills.constEnd() || fill->isEmpty())
                continue;
            PictureWork entry;
            entry.itemId = item.key();
            entry.item = fields;
            entry.kind = candidate.kind;
            entry.png = fill->last().png;
            entry.width = fill->last().width;
            entry.height = fill->last().height;
            work << entry;
            break;
        }
    }
    // The save handles them from the last to the first; keep the order fixed.
    std::sort(work.begin(), work.end(), [](const PictureWork &a, const PictureWork &b) { return a.itemId > b.itemId; });
    return work;
}

void ItemCache::keepOnly(const QList<int> &itemIds)
{
    // erase already returns the following entry, so the iterator is advanced by hand only for
    // items that stay.
    for (auto item = m_items.begin(); item != m_items.end();) {
        if (itemIds.contains(item.key()))
            ++item;
        else
            item = m_items.erase(item);
    }
}

bool ItemCache::hasPendingFor(const QString &login) const
{
    for (auto item = m_items.cbegin(); item != m_items.cend(); ++item) {
        if (item->isEmpty())
            continue;
        const ItemCacheVersion &version = item->last();
        if (version.deletionCount != 0 || !FileItemCache::isNotMathML(version.type)
            || !(version.owner.isEmpty() || version.owner == login))
            continue;
        const FileItemCache fields(version.type, version.src, version.highresImg, version.prevImg, version.home);
        // The key's presence is proof enough of a snapshot, because undoLast erases a key together
        // with its last one.
        if (version.fills.contains(pictureKey(version.type, version.home, fields.bestPictureFile())))
            return true;
    }
    return false;
}

// Deletions are counted, not flagged: after two of them the version is live again only after two
// undeletions. Items without an entry are ignored.
void ItemCache::itemDeleted(int itemId)
{
    auto it = m_items.find(itemId);
    if (it != m_items.end() && !it->isEmpty())
        ++it->last().deletionCount;
}

// True when the item has no entry or a counted deletion was taken back. An entry with no deletion
// to take back is dropped with all its versions, and the result is false.
bool ItemCache::itemUndeleted(int itemId)
{
    auto it = m_items.find(itemId);
    if (it == m_items.end())
        return true;
    if (!it->isEmpty() && it->last().deletionCount > 0) {
        --it->last().deletionCount;
        return true;
    }
    qDebug().noquote() << QStringLiteral("CHYBA: MainWindow::itemUndeleted(%1) exCnt=%2").arg(itemId).arg(it->size());
    m_items.erase(it);
    return false;
}

// Like the setters below, this reaches only a live version; snapshots already stored keep the keys
// they were recorded under.
void ItemCache::setType(int itemId, const QString &type)
{
    if (ItemCacheVersion *version = liveVersion(itemId))
        version->type = type;
}

void ItemCache::setPreview(int itemId, bool home, const QString &prevImg)
{
    if (ItemCacheVersion *version = liveVersion(itemId)) {
        version->home = home;
        version->prevImg = prevImg;
    }
}

void ItemCache::setSource(int itemId, bool home, const QString &src, const QString &highresImg)
{
    if (ItemCacheVersion *version = liveVersion(itemId)) {
        version->home = home;
        version->src = src;
        version->highresImg = highresImg;
    }
}

bool ItemCache::hasLiveVersion(int itemId) const
{
    return liveVersion(itemId) != nullptr;
}

// The owner is not taken from the row, so the ownership tests go on using the one recorded when
// the version began.
void ItemCache::setFromRow(const FileItem &row)
{
    if (ItemCacheVersion *version = liveVersion(row.id)) {
        version->type = row.type;
        version->home = row.home;
        version->src = row.src;
        version->highresImg = row.highresImg;
        version->prevImg = row.prevImg;
    }
}

} // namespace zt
