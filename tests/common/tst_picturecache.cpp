// The cache of decoded pictures: a file is decoded once until it is written
// anew, copies at a shown size are made once however many items ask for them
// (also while the first scaling still runs), small copies are started when
// asked for and handed out before the paint, withdrawn requests are not
// answered, and the memory budget holds with the least recently used going
// first, copies nobody shows any more within a quarter of it.

#include "support/testenv.h"

#include "common/pictures/picturecache.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <memory>

using zt::PictureCache;
using zt::test::TestEnv;

namespace {

QString picturecacheWrite(const QString &file, int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    image.save(file, "PNG");
    return file;
}

QImage picturecacheDecode(const QString &file)
{
    return QImage(file);
}

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        PictureCache::instance().clear();
        PictureCache::instance().setBudget(64 << 20);
    }

    void fileDecodedOnceUntilWrittenAnew()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file =
            picturecacheWrite(TestEnv::freshDir(QStringLiteral("a")) + QStringLiteral("/a.png"), 40, 30, Qt::red);
        int decodes = 0;
        auto decode = [&](const QString &f) {
            ++decodes;
            return picturecacheDecode(f);
        };
        const QImage first = cache.decoded(file, decode);
        const QImage second = cache.decoded(file, decode);
        QCOMPARE(decodes, 1);
        QCOMPARE(cache.decodeCount(file), 1);
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));

        // The program writes the picture anew (another size): it is read anew.
        QThread::msleep(20);
        picturecacheWrite(file, 60, 30, Qt::blue);
        const QImage third = cache.decoded(file, decode);
        QCOMPARE(decodes, 2);
        QCOMPARE(third.size(), QSize(60, 30));
        QCOMPARE(third.pixelColor(0, 0), QColor(Qt::blue));

        // A file that does not decode is not kept: it is tried again.
        const QString broken = TestEnv::freshDir(QStringLiteral("b")) + QStringLiteral("/broken.png");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        QVERIFY(cache.decoded(broken, decode).isNull());
        QVERIFY(cache.decoded(broken, decode).isNull());
        QCOMPARE(decodes, 4);
    }

    void copiesMadeOncePerSize()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file =
            picturecacheWrite(TestEnv::freshDir(QStringLiteral("c")) + QStringLiteral("/c.png"), 400, 300, Qt::green);
        const QImage source = cache.decoded(file, picturecacheDecode);
        QObject context;
        QList<QSize> answers;
        auto ask = [&](const QSize &size, quint64 *ticket) {
            return cache.scaledOrRequest(file, source, size, Qt::SmoothTransformation, &context,
                                         [&](const QImage &copy) { answers << copy.size(); }, ticket);
        };
        // Three items at one size and one at another ask while nothing is made.
        quint64 t1 = 0, t2 = 0, t3 = 0, t4 = 0;
        QVERIFY(ask(QSize(100, 75), &t1).isNull());
        QVERIFY(ask(QSize(100, 75), &t2).isNull());
        QVERIFY(ask(QSize(100, 75), &t3).isNull());
        QVERIFY(ask(QSize(200, 150), &t4).isNull());
        QVERIFY(t1 && t2 && t3 && t4);
        // One of them is gone before the answer.
        cache.withdraw(t2);
        QTRY_COMPARE(answers.size(), 3);
        QCOMPARE(answers.count(QSize(100, 75)), 2);
        QCOMPARE(answers.count(QSize(200, 150)), 1);
        QCOMPARE(cache.scaleCount(file, QSize(100, 75)), 1);
        QCOMPARE(cache.scaleCount(file, QSize(200, 150)), 1);
        QCOMPARE(cache.decodeCount(file), 1);

        // Asked again, the copy comes at once, and nothing more is made.
        quint64 again = 99;
        const QImage kept = ask(QSize(100, 75), &again);
        QCOMPARE(kept.size(), QSize(100, 75));
        QCOMPARE(again, quint64(0));
        QCOMPARE(cache.scaledNow(file, source, QSize(200, 150), Qt::SmoothTransformation).size(), QSize(200, 150));
        QCOMPARE(cache.scaleCount(file, QSize(200, 150)), 1);
        QCOMPARE(cache.scaleCount(file, QSize(100, 75)), 1);
    }

    void withdrawnOrGoneWaitersAreNotAnswered()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file =
            picturecacheWrite(TestEnv::freshDir(QStringLiteral("d")) + QStringLiteral("/d.png"), 300, 300, Qt::cyan);
        const QImage source = cache.decoded(file, picturecacheDecode);
        int answered = 0;
        quint64 ticket = 0;
        {
            QObject context;
            cache.scaledOrRequest(file, source, QSize(50, 50), Qt::SmoothTransformation, &context,
                                  [&](const QImage &) { ++answered; }, &ticket);
            // The item is deleted while the copy is made.
        }
        auto *alive = new QObject;
        quint64 withdrawn = 0;
        cache.scaledOrRequest(file, source, QSize(70, 70), Qt::SmoothTransformation, alive,
                              [&](const QImage &) { ++answered; }, &withdrawn);
        cache.withdraw(withdrawn);
        // A third request shows when the others would have been answered.
        bool third = false;
        quint64 t3 = 0;
        cache.scaledOrRequest(file, source, QSize(90, 90), Qt::SmoothTransformation, alive,
                              [&](const QImage &) { third = true; }, &t3);
        QTRY_VERIFY(third);
        QTRY_COMPARE(cache.scaleCount(file, QSize(50, 50)), 1);
        QCOMPARE(answered, 0);
        delete alive;
    }

    // Small copies are started on the worker threads when asked for, so they
    // are made while the page is still being built; their answers come on the
    // GUI thread when the view is about to paint. A copy started is kept even
    // if every item withdrew meanwhile, and the item asking again (as a page's
    // items do when the page is fitted) gets it at once without a second making.
    void soonCopiesStartWhenAskedAndAreKept()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file =
            picturecacheWrite(TestEnv::freshDir(QStringLiteral("s")) + QStringLiteral("/s.png"), 320, 240, Qt::yellow);
        const QImage source = cache.decoded(file, picturecacheDecode);
        QObject context;
        QList<QSize> answers;
        auto ask = [&](const QSize &size, quint64 *ticket) {
            return cache.scaledSoon(file, source, size, Qt::SmoothTransformation, &context,
                                    [&](const QImage &copy) { answers << copy.size(); }, ticket);
        };
        quint64 first = 0, second = 0, withdrawn = 0;
        QVERIFY(ask(QSize(80, 60), &first).isNull());
        QVERIFY(ask(QSize(80, 60), &second).isNull());
        QVERIFY(ask(QSize(32, 24), &withdrawn).isNull());
        cache.withdraw(withdrawn);
        // The workers are done before the GUI thread asks for the copies.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(answers.isEmpty());
        cache.makeSoonCopies();
        QCOMPARE(answers, (QList<QSize>{QSize(80, 60), QSize(80, 60)}));
        QCOMPARE(cache.scaleCount(file, QSize(80, 60)), 1);
        QCOMPARE(cache.scaleCount(file, QSize(32, 24)), 1);
        quint64 again = 99;
        QCOMPARE(ask(QSize(32, 24), &again).size(), QSize(32, 24));
        QCOMPARE(again, quint64(0));
        QCOMPARE(cache.scaleCount(file, QSize(32, 24)), 1);
        // Nothing is answered twice, also from the posted making.
        QCoreApplication::processEvents();
        QCOMPARE(answers.size(), 2);
    }

    // A page drawn once off screen: its pictures are served from the cache and
    // shared among its items while it is drawn, but the cache keeps none of
    // them afterwards; what the cache held stays, and other threads keep as usual.
    void nothingKeptWhileAPageIsDrawnOnce()
    {
        PictureCache &cache = PictureCache::instance();
        const QString dir = TestEnv::freshDir(QStringLiteral("once"));
        const QString shown = picturecacheWrite(dir + QStringLiteral("/shown.png"), 80, 60, Qt::red);
        const QString other = picturecacheWrite(dir + QStringLiteral("/other.png"), 80, 60, Qt::blue);
        const QImage shownPicture = cache.decoded(shown, picturecacheDecode);
        const QImage shownCopy = cache.scaledNow(shown, shownPicture, QSize(40, 30), Qt::SmoothTransformation);
        const qint64 keptBefore = cache.bytesKept();
        int decodes = 0;
        auto decode = [&](const QString &f) {
            ++decodes;
            return picturecacheDecode(f);
        };
        QVERIFY(!PictureCache::keepsNothingOnThisThread());
        {
            const PictureCache::NothingKept outer;
            {
                const PictureCache::NothingKept inner;
                QVERIFY(PictureCache::keepsNothingOnThisThread());
                // Kept pictures come from the cache.
                QCOMPARE(cache.decoded(shown, decode).cacheKey(), shownPicture.cacheKey());
                QCOMPARE(cache.scaledNow(shown, shownPicture, QSize(40, 30), Qt::SmoothTransformation).cacheKey(),
                         shownCopy.cacheKey());
                // New ones are made once for every item asking.
                const QImage a = cache.decoded(other, decode);
                QCOMPARE(cache.decoded(other, decode).cacheKey(), a.cacheKey());
                const QImage copy = cache.scaledNow(other, a, QSize(20, 15), Qt::SmoothTransformation);
                QCOMPARE(cache.scaledNow(other, a, QSize(20, 15), Qt::SmoothTransformation).cacheKey(),
                         copy.cacheKey());
                QCOMPARE(copy.size(), QSize(20, 15));
                QCOMPARE(cache.scaleCount(other, QSize(20, 15)), 1);
            }
            // The outer one still shares them.
            QVERIFY(PictureCache::keepsNothingOnThisThread());
            cache.decoded(other, decode);
            QCOMPARE(decodes, 1);
            // Another thread keeps what it makes.
            const QString worker = picturecacheWrite(dir + QStringLiteral("/worker.png"), 80, 60, Qt::green);
            std::unique_ptr<QThread> thread(QThread::create([&] {
                QVERIFY(!PictureCache::keepsNothingOnThisThread());
                cache.decoded(worker, picturecacheDecode);
            }));
            thread->start();
            QVERIFY(thread->wait(10000));
            QVERIFY(cache.isKept(worker));
            QVERIFY(!cache.isKept(other));
        }
        QVERIFY(!PictureCache::keepsNothingOnThisThread());
        QVERIFY(cache.isKept(shown));
        QVERIFY(!cache.isKept(other));
        QCOMPARE(cache.bytesKept(), keptBefore + QImage(80, 60, QImage::Format_RGB32).sizeInBytes());
        // Asked again afterwards, the picture is made anew and now kept.
        cache.decoded(other, decode);
        QCOMPARE(decodes, 2);
        QVERIFY(cache.isKept(other));
    }

    void budgetDropsLeastRecentlyUsed()
    {
        PictureCache &cache = PictureCache::instance();
        const QString dir = TestEnv::freshDir(QStringLiteral("e"));
        // Pictures of 100 x 100 x 4 bytes; room for four.
        cache.setBudget(4 * 40000 + 100);
        QStringList files;
        for (int i = 0; i < 5; ++i)
            files << picturecacheWrite(dir + QStringLiteral("/p%1.png").arg(i), 100, 100, QColor(i * 50, 0, 0));
        for (int i = 0; i < 4; ++i)
            cache.decoded(files.at(i), picturecacheDecode);
        // The first is used again, so the second is the oldest when the fifth comes.
        cache.decoded(files.at(0), picturecacheDecode);
        cache.decoded(files.at(4), picturecacheDecode);
        QVERIFY(cache.bytesKept() <= cache.budget());
        for (int i : {0, 2, 3, 4})
            cache.decoded(files.at(i), picturecacheDecode);
        for (int i : {0, 2, 3, 4})
            QCOMPARE(cache.decodeCount(files.at(i)), 1);
        cache.decoded(files.at(1), picturecacheDecode);
        QCOMPARE(cache.decodeCount(files.at(1)), 2);
        // A picture larger than a quarter of the budget is given but not kept.
        const QString big = picturecacheWrite(dir + QStringLiteral("/big.png"), 200, 200, Qt::gray);
        QVERIFY(!cache.decoded(big, picturecacheDecode).isNull());
        QVERIFY(!cache.decoded(big, picturecacheDecode).isNull());
        QCOMPARE(cache.decodeCount(big), 2);
    }

    void copiesNoItemShowsKeptWithinAQuarter()
    {
        // Copies nobody holds any more go first once they pass a quarter of
        // the budget, the oldest of them first; what is still held and the
        // files decoded whole stay, however old.
        PictureCache &cache = PictureCache::instance();
        cache.setBudget(1000000);
        const QString file = picturecacheWrite(TestEnv::freshDir(QStringLiteral("f")) + QStringLiteral("/f.png"),
                                               100, 100, Qt::darkCyan);
        const QImage source = cache.decoded(file, picturecacheDecode);
        const QList<QSize> heldSizes{QSize(60, 60), QSize(61, 61)};
        QList<QImage> held;
        for (const QSize &size : heldSizes)
            held << cache.scaledNow(file, source, size, Qt::SmoothTransformation);
        // 30 copies of 8 to 14 KB each, some 330 KB together, let go at once.
        for (int i = 0; i < 30; ++i)
            cache.scaledNow(file, source, QSize(50, 40 + i), Qt::SmoothTransformation);
        QVERIFY(cache.bytesKept() <= cache.budget());
        for (int i : {29, 20})
            cache.scaledNow(file, source, QSize(50, 40 + i), Qt::SmoothTransformation);
        QCOMPARE(cache.scaleCount(file, QSize(50, 69)), 1);
        QCOMPARE(cache.scaleCount(file, QSize(50, 60)), 1);
        cache.scaledNow(file, source, QSize(50, 40), Qt::SmoothTransformation);
        QCOMPARE(cache.scaleCount(file, QSize(50, 40)), 2);
        for (const QSize &size : heldSizes) {
            QCOMPARE(cache.scaledNow(file, source, size, Qt::SmoothTransformation).cacheKey(),
                     held.at(heldSizes.indexOf(size)).cacheKey());
            QCOMPARE(cache.scaleCount(file, size), 1);
        }
        cache.decoded(file, picturecacheDecode);
        QCOMPARE(cache.decodeCount(file), 1);
    }

    void budgetFollowsMemory_data()
    {
        QTest::addColumn<qint64>("memoryGb");
        QTest::addColumn<qint64>("budgetMb");
        QTest::newRow("4 GB") << qint64(4) << qint64(16);
        QTest::newRow("24 GB") << qint64(24) << qint64(24);
        QTest::newRow("32 GB") << qint64(32) << qint64(32);
        QTest::newRow("128 GB") << qint64(128) << qint64(48);
    }
    void budgetFollowsMemory()
    {
        QFETCH(qint64, memoryGb);
        QFETCH(qint64, budgetMb);
        QCOMPARE(PictureCache::budgetForMemory(memoryGb << 30), budgetMb << 20);
    }
};

ZT_TEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
