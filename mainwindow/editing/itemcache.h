#pragma once
// The window's cache of items whose pictures were edited on the page (fill
// tool, pencil, image editor, transparency, script image maps). Each edit is
// kept as a bitmap under a sequence number that matches the order of the
// "FILL_UNDO" markers in the document's undo log, so that an undo of such a
// marker takes the newest bitmap away again. An item has an entry only after
// one of its pictures was edited; every deletion of the item counts on its
// newest version, and an edit after the item came back by redo starts a new
// version, so the newest version always belongs to the item's current life.

#include "document/records/picturework.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace zt {

struct FileItem;

// One recorded bitmap: its sequence number, the PNG bytes, and the size of the
// picture it was made from.
struct FillRecord {
    int sequence = 0;
    QByteArray png;
    int width = 0;
    int height = 0;
};

// One life of an item in the cache.
struct ItemCacheVersion {
    QString type;
    QString src;
    QString highresImg;
    QString prevImg;
    bool home = false;
    // Picture key to its bitmaps, oldest first.
    QHash<QString, QList<FillRecord>> fills;
    QString owner;
    // Deletions not yet undone; 0 while the item exists.
    int deletionCount = 0;
};

class ItemCache {
public:
    // The key a picture's bitmaps are kept under: "1" (home) or "0" and the
    // path with "/" separators; for "mathml" items, and for an empty path, the
    // path as given.
    static QString pictureKey(const QString &type, bool home, const QString &path);

    // Records the bitmap of an edited picture. True when the key was new and
    // not empty and the owner is empty or currentOwner: the window's unsaved
    // state then needs a refresh.
    bool record(const QImage &image, int width, int height, int itemId, const QString &path,
                const QString &owner, const QString &type, const QString &src, const QString &highresImg,
                const QString &prevImg, bool home, const QString &currentOwner);
    // The newest bitmap of the picture, null when the item's current life has
    // none; size receives the recorded picture size.
    QImage filledImage(int itemId, bool home, const QString &path, QSize *size = nullptr) const;
    // Takes the newest fill step back: the item id whose bitmap went (-1 when
    // none carried the step). ownerTest tells whether the version that emptied
    // belonged to nobody or currentOwner.
    int undoLast(const QString &currentOwner, bool *ownerTest = nullptr);
    // After the undo log was cleared: the sequence starts again at 0, and each
    // picture keeps only its newest bitmap, which can no longer be undone.
    void trimHistory();
    // Everything goes.
    void clear();

    // What a save writes: per item still in the document, not a formula, of
    // nobody or of the login, its newest picture: the high-resolution one
    // when edited, else the item's picture, else its low-resolution copy.
    QList<PictureWork> pendingWork(const QString &login) const;
    // After a save: every item goes except these, whose pictures stay pending.
    void keepOnly(const QList<int> &itemIds);
    // Such an item's best picture was edited and waits for the save.
    bool hasPendingFor(const QString &login) const;

    // The item was deleted, restored by undo, or its row was rewritten.
    void itemDeleted(int itemId);
    // False when the item's count was already 0: then the item is forgotten.
    bool itemUndeleted(int itemId);
    void setType(int itemId, const QString &type);
    void setPreview(int itemId, bool home, const QString &prevImg);
    void setSource(int itemId, bool home, const QString &src, const QString &highresImg);
    // The live version holds the item (for itemRowRestored).
    bool hasLiveVersion(int itemId) const;
    void setFromRow(const FileItem &row);

    int fillSequence() const { return m_sequence; }
    void setFillSequence(int value) { m_sequence = value; }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(int itemId) const { return m_items.contains(itemId); }
    const QList<ItemCacheVersion> versions(int itemId) const { return m_items.value(itemId); }

private:
    ItemCacheVersion *liveVersion(int itemId);
    const ItemCacheVersion *liveVersion(int itemId) const;

    QHash<int, QList<ItemCacheVersion>> m_items;
    int m_sequence = 0;
};

} // namespace zt
