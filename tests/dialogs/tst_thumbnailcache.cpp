// The photo database's thumbnail cache: one entry per key, least recently
// used out first, the byte count within its cap also when an entry is
// replaced, and the result row's link to its entry both ways.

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

    void theLeastRecentlyUsedGoFirstAndTheCapHolds()
    {
        const QPixmap picture = thumbnailcachetestPicture(40, Qt::red);
        const QPixmap large = thumbnailcachetestPicture(200, Qt::blue);
        zt::thumbnailCacheStore('I', 99, large, 200, 200);
        const qint64 largeEntry = zt::thumbnailCacheBytes();
        zt::thumbnailCacheClear();
        zt::thumbnailCacheStore('I', 1, picture, 40, 40);
        const qint64 one = zt::thumbnailCacheBytes();
        // Room for three small ones.
        zt::setThumbnailCacheCapForTest(3 * one);
        PhotodbSearchDialogData row;
        row.thumbnailEntry = zt::thumbnailCacheFind('I', 1);
        row.thumbnailEntry->owner = &row;
        zt::thumbnailCacheStore('I', 2, picture, 40, 40);
        zt::thumbnailCacheStore('I', 3, picture, 40, 40);
        // Used again, 1 is no longer the oldest: 2 goes for 4.
        zt::thumbnailCacheFind('I', 1)->touch();
        zt::thumbnailCacheStore('I', 4, picture, 40, 40);
        QVERIFY(!zt::thumbnailCacheFind('I', 2));
        QVERIFY(zt::thumbnailCacheFind('I', 1) && zt::thumbnailCacheFind('I', 3));
        QCOMPARE(zt::thumbnailCacheBytes(), 3 * one);
        // A larger replacement evicts as well (3, now the oldest).
        zt::setThumbnailCacheCapForTest(2 * one + largeEntry - 1);
        zt::thumbnailCacheStore('I', 4, large, 200, 200);
        QVERIFY(zt::thumbnailCacheBytes() <= zt::thumbnailCacheCap());
        QCOMPARE(zt::thumbnailCacheBytes(), thumbnailcachetestCounted());
        QVERIFY(!zt::thumbnailCacheFind('I', 3));
        QCOMPARE(row.thumbnailEntry, zt::thumbnailCacheFind('I', 1));
        // The row of an evicted entry loses its link.
        zt::thumbnailCacheStore('I', 5, picture, 40, 40);
        QVERIFY(!zt::thumbnailCacheFind('I', 1));
        QVERIFY(!row.thumbnailEntry);
        QVERIFY(zt::thumbnailCacheBytes() <= zt::thumbnailCacheCap());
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
