// The window's cache of edited pictures: bitmaps recorded per picture key and
// read back, fill steps undone in sequence order, the history trimmed when the
// undo log is cleared, and versions across deletions, undos and redos.

#include "support/testenv.h"

#include "mainwindow/editing/itemcache.h"

#include <QImage>

using zt::ItemCache;

namespace {

QImage itemcacheTestPicture(const QColor &colour)
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void itemcacheTestFill(ItemCache &cache, int id, const QColor &colour, const QString &owner = QString())
{
    cache.record(itemcacheTestPicture(colour), 60, 40, id, QStringLiteral("images\\a.png"), owner,
                 QStringLiteral("image"), QStringLiteral("images/a.png"), QString(), QString(), false,
                 QStringLiteral("teacher"));
}

} // namespace

class TestItemCache : public QObject {
    Q_OBJECT

private slots:
    void pictureKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("document file") << "image" << false << "images\\user_images\\a.png"
                                       << "0images/user_images/a.png";
        QTest::newRow("home file") << "image" << true << "images/a.png" << "1images/a.png";
        QTest::newRow("formula keeps the path") << "mathml" << true << "m\\a.png" << "m\\a.png";
        QTest::newRow("empty path") << "image" << true << "" << "";
    }
    void pictureKeys()
    {
        QFETCH(QString, type);
        QFETCH(bool, home);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(ItemCache::pictureKey(type, home, path), key);
    }

    // The newest bitmap is shown, read under either separator, with the size
    // it was made from.
    void recordedBitmapIsRead()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        itemcacheTestFill(cache, 7, Qt::blue);
        QSize size;
        const QImage shown = cache.filledImage(7, false, QStringLiteral("images/a.png"), &size);
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(size, QSize(60, 40));
        QVERIFY(cache.filledImage(7, true, QStringLiteral("images/a.png")).isNull());
        QVERIFY(cache.filledImage(8, false, QStringLiteral("images/a.png")).isNull());
        QCOMPARE(cache.fillSequence(), 2);
    }

    // Two fills and two undos leave no entry, so the picture comes from its
    // file again; a further undo keeps the sequence at 0.
    void undoTakesFillsBackInOrder()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        itemcacheTestFill(cache, 7, Qt::blue);
        bool ownerTest = false;
        QCOMPARE(cache.undoLast(QStringLiteral("teacher"), &ownerTest), 7);
        QVERIFY(!ownerTest);
        QCOMPARE(cache.filledImage(7, false, QStringLiteral("images/a.png")).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(cache.undoLast(QStringLiteral("teacher"), &ownerTest), 7);
        QVERIFY(ownerTest);
        QVERIFY(!cache.contains(7));
        QCOMPARE(cache.undoLast(QStringLiteral("teacher")), -1);
        QCOMPARE(cache.fillSequence(), 0);
    }

    // Fills of two items undo in the order they were made.
    void undoFollowsTheSequenceAcrossItems()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 1, Qt::red);
        itemcacheTestFill(cache, 2, Qt::green);
        itemcacheTestFill(cache, 1, Qt::blue);
        QCOMPARE(cache.undoLast(QString()), 1);
        QCOMPARE(cache.undoLast(QString()), 2);
        QCOMPARE(cache.undoLast(QString()), 1);
    }

    // After the log is cleared, a picture filled three times keeps one
    // bitmap that is still shown but can no longer be undone.
    void trimmedHistoryKeepsTheNewestOnly()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        itemcacheTestFill(cache, 7, Qt::green);
        itemcacheTestFill(cache, 7, Qt::blue);
        cache.trimHistory();
        QCOMPARE(cache.fillSequence(), 0);
        const QList<zt::ItemCacheVersion> versions = cache.versions(7);
        QCOMPARE(versions.size(), 1);
        const QList<zt::FillRecord> fills = versions.first().fills.value(QStringLiteral("0images/a.png"));
        QCOMPARE(fills.size(), 1);
        QCOMPARE(fills.first().sequence, -1);
        QCOMPARE(cache.undoLast(QString()), -1);
        QCOMPARE(cache.filledImage(7, false, QStringLiteral("images/a.png")).pixelColor(0, 0), QColor(Qt::blue));
    }

    // A deleted item's bitmaps are not shown; an undo brings them back; a
    // deleted item goes when the history is trimmed.
    void deletionAndUndelete()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        cache.itemDeleted(7);
        QCOMPARE(cache.versions(7).first().deletionCount, 1);
        QVERIFY(cache.filledImage(7, false, QStringLiteral("images/a.png")).isNull());
        QVERIFY(cache.itemUndeleted(7));
        QCOMPARE(cache.versions(7).size(), 1);
        QCOMPARE(cache.versions(7).first().deletionCount, 0);
        QVERIFY(!cache.filledImage(7, false, QStringLiteral("images/a.png")).isNull());

        // An undelete with nothing deleted forgets the item.
        QVERIFY(!cache.itemUndeleted(7));
        QVERIFY(!cache.contains(7));

        itemcacheTestFill(cache, 9, Qt::red);
        cache.itemDeleted(9);
        cache.trimHistory();
        QVERIFY(!cache.contains(9));
    }

    // An item back by redo (its count stays) starts a new version at its next
    // fill; reading sees only that version's bitmaps.
    void fillAfterRedoStartsANewVersion()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        cache.itemDeleted(7);
        itemcacheTestFill(cache, 7, Qt::green);
        QCOMPARE(cache.versions(7).size(), 2);
        QCOMPARE(cache.versions(7).first().deletionCount, 1);
        QCOMPARE(cache.filledImage(7, false, QStringLiteral("images/a.png")).pixelColor(0, 0), QColor(Qt::green));
    }

    // The owner of a new picture key decides whether the window's unsaved
    // state needs a refresh.
    void firstFillOfOwnPictureAsksForARefresh()
    {
        ItemCache cache;
        QVERIFY(cache.record(itemcacheTestPicture(Qt::red), 6, 4, 1, QStringLiteral("a.png"), QString(),
                             QStringLiteral("image"), QString(), QString(), QString(), false, QStringLiteral("t")));
        QVERIFY(!cache.record(itemcacheTestPicture(Qt::red), 6, 4, 1, QStringLiteral("a.png"), QString(),
                              QStringLiteral("image"), QString(), QString(), QString(), false, QStringLiteral("t")));
        QVERIFY(!cache.record(itemcacheTestPicture(Qt::red), 6, 4, 2, QStringLiteral("a.png"),
                              QStringLiteral("other"), QStringLiteral("image"), QString(), QString(), QString(), false,
                              QStringLiteral("t")));
    }

    void sourceAndTypeFollowTheLiveVersion()
    {
        ItemCache cache;
        itemcacheTestFill(cache, 7, Qt::red);
        cache.setSource(7, true, QStringLiteral("images/b.png"), QStringLiteral("images/b_hr.png"));
        cache.setType(7, QStringLiteral("text"));
        QCOMPARE(cache.versions(7).last().src, QStringLiteral("images/b.png"));
        QCOMPARE(cache.versions(7).last().highresImg, QStringLiteral("images/b_hr.png"));
        QCOMPARE(cache.versions(7).last().type, QStringLiteral("text"));
        cache.itemDeleted(7);
        cache.setType(7, QStringLiteral("image"));
        QCOMPARE(cache.versions(7).last().type, QStringLiteral("text"));
    }
};

ZT_TEST_MAIN(TestItemCache)
#include "tst_itemcache.moc"
