// The photo database's thumbnail cache: one entry per key, least recently
// used out first once the count has reached its cap, and the result row's
// link to its entry both ways.

#include "dialogs/photodb/thumbnailcache.h"

#include <QPixmap>
#include <QTest>

using zt::PhotodbSearchDialogData;
using zt::ThumbnailCacheEntry;

namespace {

QPixmap thumbnailcachetestPicture(int size, const QColor &colour)
{
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

qint64 thumbnailcachetestCounted()
{
    qint64 bytes = 0;
    for (const ThumbnailCacheEntry *entry : zt::thumbnailCacheOrder())
        bytes += 48 + entry->png.size();
    return bytes;
}

} // namespace

class TestThumbnailCache : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        zt::thumbnailCacheClear();
        zt::setThumbnailCacheCapForTest(500000000);
    }

    void storingAgainReplacesTheBytesOfTheOneEntry()
    {
        QCOMPARE(zt::thumbnailCacheCap(), qint64(500000000));
        ThumbnailCacheEntry *first = zt::thumbnailCacheStore('I', 7, thumbnailcachetestPicture(20, Qt::red), 20, 20);
        zt::thumbnailCacheStore('V', 7, thumbnailcachetestPicture(10, Qt::blue), 10, 10);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 2);
        ThumbnailCacheEntry *again = zt::thumbnailCacheStore('I', 7, thumbnailcachetestPicture(30, Qt::green), 30, 30);
        QCOMPARE(again, first);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 2);
        QCOMPARE(zt::thumbnailCacheOrder().last(), first);
        QCOMPARE(zt::thumbnailCacheFind('I', 7)->pixmap().size(), QSize(30, 30));
        QCOMPARE(zt::thumbnailCacheFind('I', 7)->pixmapOfSize(12, 8).size(), QSize(12, 8));
        QCOMPARE(zt::thumbnailCacheBytes(), thumbnailcachetestCounted());
        QVERIFY(!zt::thumbnailCacheFind('I', 8));
    }

    // Below the cap a new key gets a new entry, whatever it adds; at the cap
    // the least recently used entries are deleted until the count is below
    // it, and the next least recently used one is evicted (its row loses the
    // link) and serves the new key. Replacing the bytes of a key evicts
    // nothing.
    void evictionAtTheCap()
    {
        const QPixmap picture = thumbnailcachetestPicture(40, Qt::red);
        const QPixmap large = thumbnailcachetestPicture(200, Qt::blue);
        zt::thumbnailCacheStore('I', 99, large, 200, 200);
        const qint64 largeEntry = zt::thumbnailCacheBytes();
        zt::thumbnailCacheClear();
        zt::thumbnailCacheStore('I', 1, picture, 40, 40);
        const qint64 one = zt::thumbnailCacheBytes();
        QVERIFY(largeEntry > 2 * one);
        zt::setThumbnailCacheCapForTest(3 * one);
        zt::thumbnailCacheStore('I', 2, picture, 40, 40);
        PhotodbSearchDialogData row;
        row.thumbnailEntry = zt::thumbnailCacheStore('I', 3, picture, 40, 40);
        row.thumbnailEntry->owner = &row;
        ThumbnailCacheEntry *third = row.thumbnailEntry;
        QCOMPARE(zt::thumbnailCacheBytes(), 3 * one);
        // 1 used again: the order is 2, 3, 1. At the cap, 4 deletes 2 and
        // takes 3's entry.
        zt::thumbnailCacheFind('I', 1)->touch();
        ThumbnailCacheEntry *fourth = zt::thumbnailCacheStore('I', 4, picture, 40, 40);
        QCOMPARE(fourth, third);
        QVERIFY(!zt::thumbnailCacheFind('I', 2) && !zt::thumbnailCacheFind('I', 3));
        QVERIFY(!row.thumbnailEntry);
        QCOMPARE(zt::thumbnailCacheOrder(), (QList<ThumbnailCacheEntry *>{zt::thumbnailCacheFind('I', 1), fourth}));
        QCOMPARE(zt::thumbnailCacheBytes(), 2 * one);
        // Below the cap: a new entry although it passes the cap.
        zt::thumbnailCacheStore('I', 5, large, 200, 200);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 3);
        QCOMPARE(zt::thumbnailCacheBytes(), 2 * one + largeEntry);
        // New bytes for a key evict nothing, and make it the most recent.
        zt::thumbnailCacheStore('I', 1, large, 200, 200);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 3);
        QCOMPARE(zt::thumbnailCacheOrder().last(), zt::thumbnailCacheFind('I', 1));
        QCOMPARE(zt::thumbnailCacheBytes(), one + 2 * largeEntry);
        QCOMPARE(zt::thumbnailCacheBytes(), thumbnailcachetestCounted());
        // Above the cap: 4 and 5 go, and the count is below the cap before 1
        // is reached, so 1's entry serves 6.
        zt::setThumbnailCacheCapForTest(largeEntry + 1);
        zt::thumbnailCacheStore('I', 6, picture, 40, 40);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 1);
        QVERIFY(zt::thumbnailCacheFind('I', 6) && !zt::thumbnailCacheFind('I', 1));
        QCOMPARE(zt::thumbnailCacheBytes(), one);
        // With nothing left to take, a new entry.
        zt::setThumbnailCacheCapForTest(1);
        zt::thumbnailCacheStore('I', 7, picture, 40, 40);
        QCOMPARE(zt::thumbnailCacheOrder().size(), 1);
        QVERIFY(zt::thumbnailCacheFind('I', 7));
        QCOMPARE(zt::thumbnailCacheBytes(), thumbnailcachetestCounted());
    }

    void aRowGoingClearsItsEntrysLink()
    {
        ThumbnailCacheEntry *entry = zt::thumbnailCacheStore('V', 3, thumbnailcachetestPicture(100, Qt::red), 100, 100);
        {
            PhotodbSearchDialogData row;
            row.thumbnailEntry = entry;
            entry->owner = &row;
        }
        QVERIFY(!entry->owner);
        QCOMPARE(entry->pixmap64().size(), QSize(64, 64));
    }
};

QTEST_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
