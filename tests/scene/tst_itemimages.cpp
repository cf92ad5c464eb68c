// Pictures of page items: which file an item's picture comes from for the size
// it is shown at, downloads asked for missing files, confinement to the media
// folder, the image size limit, scaled copies of new pictures, and the tinted
// symbols of item authors.

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/pictures/picturecache.h"
#include "config/currentlogin.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"
#include "support/testenv.h"

#include <QDir>
#include <QImage>
#include <QtTest/QtTest>
#include <memory>

using namespace zt;

namespace {

// Stands in for the download manager: the hook that init() installs appends what it is asked for
// and hands back the answer a test has chosen. With the default answer a missing file simply stays
// missing.
struct DownloadRecorder {
    // One entry a request, in call order: the path, a space, and the flags in hexadecimal without
    // a prefix, such as "images/b.png 2000000".
    QStringList requests;
    int answer = ItemFileNotAvailable;
};

// Makes the folders on the way to the file as well. PNG keeps RGB32 colours exactly, so a test can
// tell the pictures apart by one pixel.
void writePicture(const QString &file, int w, int h, QColor colour = Qt::red)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A failing check leaves just this helper: the test is marked as failed, but the calling
    // function runs on without the picture.
    QVERIFY(image.save(file));
}

} // namespace

// Each test, and each row of a data-driven test, gets its own document, media folder and recorder
// from init(). The code under test reads the current document, folder, user, hooks and picture
// cache from process-wide state, so cleanup() has to put all of that back.
class TestItemImages : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Kept without a closing slash; the tests append "/images/..." to it.
    QString m_media;
    DownloadRecorder m_downloads;
    // The budget the shared cache had before the test, as a test may lower it.
    qint64 m_cacheBudget = 0;

private slots:
    void init()
    {
        const QString dir = test::TestEnv::freshDir(QStringLiteral("itemimages"));
        // The signed-in user is deliberately not the document's author: a picture by "author"
        // belongs to the document, one by "pupil" to the user, and one by another name to neither.
        setCurrentUser(CurrentLogin{QStringLiteral("pupil"), QString(), QString()});
        DocumentRecord record;
        record.createdBy = QStringLiteral("author");
        m_doc.reset(new ScrivoFile(dir + QStringLiteral("/t.zt"), record));
        setCurrentDocument(m_doc.get());
        m_media = dir + QStringLiteral("/t.zt.files");
        QDir().mkpath(m_media + QStringLiteral("/images"));
        setCurrentDocumentDir(m_media, 0);
        // A fresh recorder for every row, so that checks for an empty request list do not see the
        // requests of the row before.
        m_downloads = DownloadRecorder();
        m_cacheBudget = PictureCache::instance().budget();
        ItemMediaHooks hooks;
        // The hook captures this test object and reads the answer at the time of the call, so a
        // test may change m_downloads.answer after init() has run.
        hooks.ensureDocFile = [this](const QString &path, const QString &, unsigned flags, int, const QList<int> &) {
            m_downloads.requests << QStringLiteral("%1 %2").arg(path).arg(flags, 0, 16);
            return m_downloads.answer;
        };
        setItemMediaHooks(hooks);
    }
    void cleanup()
    {
        PictureCache::instance().clear();
        PictureCache::instance().setBudget(m_cacheBudget);
        setItemMediaHooks(ItemMediaHooks());
        // The global pointer is cleared before the document is destroyed, so it does not point at
        // a dead object in between.
        setCurrentDocument(nullptr);
        m_doc.reset();
        setCurrentDocumentDir(QString(), 0);
        setCurrentUser(CurrentLogin());
    }

    // The normal picture is 800 x 600, the high-resolution one 1600 x 1200.
    void levelFollowsWantedSize_data()
    {
        QTest::addColumn<int>("wantW");
        QTest::addColumn<int>("wantH");
        QTest::addColumn<bool>("anyDimension");
        QTest::addColumn<bool>("allowHighRes");
        QTest::addColumn<int>("expectedLevel");
        QTest::addColumn<int>("width");
        // 1200 x 900 exceeds the normal 800 x 600 picture on both sides, and high resolution is
        // permitted, so level 1 with its 1600 pixels is taken.
        QTest::newRow("larger than normal") << 1200 << 900 << false << true << 1 << 1600;
        QTest::newRow("normal size") << 800 << 600 << false << true << 0 << 800;
        // The width 800 is met and the height 2000 is not. With anyDimension set the one met side
        // is enough, so the normal picture stays.
        QTest::newRow("one side enough") << 800 << 2000 << true << true << 0 << 800;
        // The same size as the row above, but now both sides must be met: 600 is short of 2000, so
        // the larger file is chosen although it does not reach 2000 either.
        QTest::newRow("both sides asked") << 800 << 2000 << false << true << 1 << 1600;
        QTest::newRow("high resolution not permitted") << 1200 << 900 << false << false << 0 << 800;
    }
    void levelFollowsWantedSize()
    {
        QFETCH(int, wantW);
        QFETCH(int, wantH);
        QFETCH(bool, anyDimension);
        QFETCH(bool, allowHighRes);
        writePicture(m_media + QStringLiteral("/images/a.png"), 800, 600);
        writePicture(m_media + QStringLiteral("/images/a_big.png"), 1600, 1200);
        // The outputs start with values the call has to overwrite: pending must come back false,
        // and 9 is not a level that a row expects. An output left untouched therefore fails the
        // test.
        bool pending = true;
        signed char level = 9;
        QSize natural;
        const QImage got = loadBestImage(&pending, &level, &natural, 1, wantW, wantH, anyDimension, allowHighRes, 5,
                                         false, QStringLiteral("images/a.png"), QStringLiteral("images/a_big.png"),
                                         QStringLiteral("author"));
        QFETCH(int, expectedLevel);
        QCOMPARE(int(level), expectedLevel);
        QFETCH(int, width);
        QCOMPARE(got.width(), width);
        QVERIFY(!pending);
        // Image maps keep the normal picture's size whichever file is shown.
        if (allowHighRes && level == 1)
            QCOMPARE(natural, QSize(800, 600));
        // Both files are on disk, so no row has a reason to ask for a download, not even the one
        // that is refused the high-resolution picture.
        QVERIFY(m_downloads.requests.isEmpty());
    }

    // The copy is shown while the normal picture downloads; a missing picture
    // of another author is never asked for.
    void lowResolutionWhileDownloading()
    {
        // The reduced copy lies beside the picture, with "_lowres_" put before the file name and
        // not before the folder.
        writePicture(m_media + QStringLiteral("/images/_lowres_b.png"), 80, 60);
        m_downloads.answer = ItemFileDownloadStarted;
        bool pending = false;
        signed char level = 0;
        QSize natural(-1, -1);
        const QImage got = loadBestImage(&pending, &level, &natural, 3, 800, 600, false, false, 7, false,
                                         QStringLiteral("images/b.png"), QString(), QStringLiteral("author"));
        QCOMPARE(got.size(), QSize(80, 60));
        // Level -1 means the reduced copy, 0 the normal picture and 1 the high-resolution one.
        QCOMPARE(int(level), -1);
        QVERIFY(pending);
        // One request only: the copy is already there, and no high-resolution path was given. The
        // flags differ from the 4000002 that is used when there is nothing to show.
        QCOMPARE(m_downloads.requests, QStringList{QStringLiteral("images/b.png 2000000")});

        m_downloads.requests.clear();
        // The recorder would still answer that a download has started, so the empty list shows
        // that the author is checked before the hook is called. pending is still true from the
        // first call, so the call must also clear it.
        const QImage other = loadBestImage(&pending, &level, &natural, 3, 800, 600, false, false, 7, false,
                                           QStringLiteral("images/c.png"), QString(), QStringLiteral("someone"));
        QVERIFY(other.isNull());
        QVERIFY(!pending);
        QVERIFY(m_downloads.requests.isEmpty());
    }

    // Nothing to show at all: the copy is asked for first, most urgently.
    void nothingShownAsksForDownload()
    {
        m_downloads.answer = ItemFileDownloadStarted;
        bool pending = false;
        signed char level = 0;
        // The natural size is not wanted here; a null pointer is accepted for it.
        const QImage got = loadBestImage(&pending, &level, nullptr, 3, 100, 100, false, true, 7, false,
                                         QStringLiteral("images/d.png"), QString(), QStringLiteral("author"));
        QVERIFY(got.isNull());
        QVERIFY(pending);
        // value(0) yields an empty string when nothing was requested, so the comparison fails
        // instead of the list access. Just the first request is fixed here, not what may follow
        // it.
        QCOMPARE(m_downloads.requests.value(0), QStringLiteral("images/_lowres_d.png 4000002"));
    }

    // Nothing to show while the high-resolution file is already downloading:
    // that download is raised and waited for, and no download of the reduced
    // copy or of the normal picture is started; with none under way the copy's
    // download starts.
    void downloadUnderWayIsRaisedFirst()
    {
        QStringList raised;
        // The paths for which the raise hook reports a running download; the other paths answer
        // that nothing is under way.
        QStringList underWay{QStringLiteral("images/e_big.png")};
        // Replaces the hooks of init(). The raise hook captures locals by reference, so it may be
        // called only while this function runs; cleanup() removes it afterwards.
        ItemMediaHooks hooks;
        hooks.ensureDocFile = [this](const QString &path, const QString &, unsigned flags, int, const QList<int> &) {
            m_downloads.requests << QStringLiteral("%1 %2").arg(path).arg(flags, 0, 16);
            return int(ItemFileDownloadStarted);
        };
        hooks.raiseDocFile = [&](const QString &path, const QString &, unsigned flags, int, const QList<int> &) {
            raised << QStringLiteral("%1 %2").arg(path).arg(flags, 0, 16);
            return underWay.contains(path) ? int(ItemFileDownloadStarted) : int(ItemFileNotAvailable);
        };
        setItemMediaHooks(hooks);
        bool pending = false;
        signed char level = 0;
        QSize natural;
        QVERIFY(loadBestImage(&pending, &level, &natural, 3, 100, 100, false, true, 7, false,
                              QStringLiteral("images/e.png"), QStringLiteral("images/e_big.png"),
                              QStringLiteral("author"))
                    .isNull());
        QVERIFY(pending);
        // Raising is tried in the order copy, normal, high resolution, with the flags falling from
        // 4000002 to 4000000. The first two are not under way; the third is, and that one running
        // download is enough to set pending.
        QCOMPARE(raised, (QStringList{QStringLiteral("images/_lowres_e.png 4000002"),
                                      QStringLiteral("images/e.png 4000001"),
                                      QStringLiteral("images/e_big.png 4000000")}));
        // The joined list goes into the failure message, so an unexpected request can be read from
        // the test output.
        QVERIFY2(m_downloads.requests.isEmpty(), qPrintable(m_downloads.requests.join(QLatin1Char('|'))));

        // Second half: the same call with no download under way. The raise hook now answers "not
        // available" for each path, so the call has to fall back on ensureDocFile.
        underWay.clear();
        raised.clear();
        pending = false;
        QVERIFY(loadBestImage(&pending, &level, &natural, 3, 100, 100, false, true, 7, false,
                              QStringLiteral("images/e.png"), QStringLiteral("images/e_big.png"),
                              QStringLiteral("author"))
                    .isNull());
        QVERIFY(pending);
        // The request for the copy is answered with "started", and that ends the search: the
        // normal and the high-resolution file are not requested too.
        QCOMPARE(m_downloads.requests, QStringList{QStringLiteral("images/_lowres_e.png 4000002")});
    }

    void resourceNeverDownloads()
    {
        // With this answer a request would set pending and be recorded, so both checks below would
        // catch a resource path handed to the download manager.
        m_downloads.answer = ItemFileDownloadStarted;
        bool pending = true;
        const QImage got = loadItemImage(&pending, nothingShownPriority, 1, 1, true,
                                         QStringLiteral(":/general/resources/images/image.png"),
                                         QStringLiteral("author"));
        QVERIFY(!got.isNull());
        QVERIFY(!pending);
        // A resource that does not exist gives a null image and is not waited for, even at the
        // most urgent priority.
        const QImage missing = loadItemImage(&pending, nothingShownPriority, 1, 1, false,
                                             QStringLiteral(":/no/such.png"), QStringLiteral("author"));
        QVERIFY(missing.isNull());
        QVERIFY(!pending);
        QVERIFY(m_downloads.requests.isEmpty());
    }

    // The rows hold paths as a document may store them. The absolute path depends on the folder
    // made at run time, so its row carries the marker OUTSIDE_ABS, which the test replaces.
    void pathsLeavingTheMediaFolderLoadNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("climbing") << QStringLiteral("../outside.png");
        // "images/.." only returns to the media folder; the second ".." leaves it. Looking at the
        // start of the path alone would miss this one.
        QTest::newRow("climbing inside") << QStringLiteral("images/../../outside.png");
        QTest::newRow("absolute") << QStringLiteral("OUTSIDE_ABS");
        QTest::newRow("drive letter") << QStringLiteral("C:\\outside.png");
    }
    void pathsLeavingTheMediaFolderLoadNothing()
    {
        QFETCH(QString, path);
        // The picture lies in the parent of the media folder, exactly where "../outside.png"
        // leads, so for the climbing and absolute rows a null image cannot be put down to a
        // missing file.
        const QString outside = QFileInfo(m_media).absolutePath() + QStringLiteral("/outside.png");
        writePicture(outside, 10, 10);
        if (path == QLatin1String("OUTSIDE_ABS"))
            path = outside;
        // Even a hook that claims the file is in the document folder must not help: the path has
        // to be refused before the hook is asked, as the empty request list shows.
        m_downloads.answer = ItemFileInDocumentFolder;
        bool pending = false;
        QVERIFY(loadItemImage(&pending, 0, 1, 1, false, path, QStringLiteral("author")).isNull());
        // The size query keeps to the same confinement as the load; QSize(-1, -1) is its answer
        // when there is no picture.
        QCOMPARE(itemImageSize(&pending, 0, 1, 1, false, path, QStringLiteral("author")), QSize(-1, -1));
        QVERIFY(m_downloads.requests.isEmpty());
    }

    // A stored path written on Windows finds its file.
    void windowsPathFindsFile()
    {
        writePicture(m_media + QStringLiteral("/images/Photo.png"), 30, 20);
        bool pending = false;
        // The separator, the case of the folder and the case of the name and suffix all differ
        // from images/Photo.png on disk.
        QCOMPARE(loadItemImage(&pending, 0, 1, 1, false, QStringLiteral("IMAGES\\photo.PNG"), QStringLiteral("x"))
                     .size(),
                 QSize(30, 20));
    }

    // The header is read first: a picture of more pixels than 6400 x 4800 is
    // not decoded; a long strip within that many pixels is (the window inserts
    // such strips as picture strips).
    void oversizedPictureIsRefused()
    {
        // One bit a pixel keeps the large files small.
        for (const auto &file : {qMakePair(QStringLiteral("toomany"), QSize(6401, 4800)),
                                 qMakePair(QStringLiteral("limit"), QSize(6400, 4800)),
                                 qMakePair(QStringLiteral("strip"), QSize(10000, 500))}) {
            // 6401 x 4800 is 30,724,800 pixels, one column of 4800 over the limit of 30,720,000;
            // 6400 x 4800 meets it exactly and must load. At one bit a pixel the limit picture
            // takes 3.84 MB in memory before it is saved.
            QImage image(file.second, QImage::Format_Mono);
            image.fill(1);
            QVERIFY(image.save(m_media + QStringLiteral("/images/") + file.first + QStringLiteral(".png")));
        }
        bool pending = false;
        QVERIFY(loadItemImage(&pending, 0, 1, 1, false, QStringLiteral("images/toomany.png"), QStringLiteral("x"))
                    .isNull());
        QCOMPARE(loadItemImage(&pending, 0, 1, 1, false, QStringLiteral("images/limit.png"), QStringLiteral("x"))
                     .size(),
                 QSize(6400, 4800));
        // 10000 is wider than 6400, yet 10000 x 500 makes just 5,000,000 pixels: the limit is on
        // the product, not on either side.
        QCOMPARE(loadItemImage(&pending, 0, 1, 1, false, QStringLiteral("images/strip.png"), QStringLiteral("x"))
                     .size(),
                 QSize(10000, 500));
    }

    // Decoded ahead (budget 1 MB): each file the cache keeps once, so that the
    // item's own load finds it; a file over a quarter of the budget, files
    // past the whole budget and missing files are left to their items.
    void picturesDecodedAheadOnceIntoTheCache()
    {
        PictureCache &cache = PictureCache::instance();
        cache.clear();
        // The numbers in bytes: the budget is 1,048,576 and its quarter 262,144. A 240 x 240
        // picture takes 230,400, so four take 921,600 and a fifth would bring 1,152,000. The 300 x
        // 300 picture takes 360,000.
        cache.setBudget(1024 * 1024);
        // 240 x 240 RGB32 is 225 KB: four fit in the budget, the fifth not.
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            files << m_media + QStringLiteral("/images/p%1.png").arg(i);
            // Each file gets its own red value, 0, 40, 80, 120 and 160, so that the load below can
            // prove it got p1.
            writePicture(files.last(), 240, 240, QColor(i * 40, 0, 0));
        }
        const QString big = m_media + QStringLiteral("/images/big.png");
        writePicture(big, 300, 300); // 352 KB, over a quarter
        const QString missing = m_media + QStringLiteral("/images/none.png");

        // The repeated, the too large and the missing file stand in the middle on purpose: they
        // must neither use up budget nor stop the files after them from being decoded.
        decodeItemImagesAhead({files.at(0), files.at(1), files.at(0), big, missing, files.at(2), files.at(3),
                               files.at(4)});
        const QList<int> expected{1, 1, 1, 1, 0};
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(cache.decodeCount(files.at(i)), expected.at(i));
        // The count of 0 means that the large file is turned away before it is decoded, not
        // decoded and then dropped.
        QCOMPARE(cache.decodeCount(big), 0);
        QVERIFY(cache.isKept(files.at(3)));
        QVERIFY(!cache.isKept(files.at(4)));
        // What is kept is not decoded again.
        decodeItemImagesAhead({files.at(0), files.at(1)});
        QCOMPARE(cache.decodeCount(files.at(0)), 1);

        bool pending = false;
        // The item asks by its relative path while the cache was filled by full paths. The count
        // of p1 stays 1, so both lead to the same cache entry.
        const QImage got = loadItemImage(&pending, 0, 1, 1, false, QStringLiteral("images/p1.png"),
                                         QStringLiteral("x"));
        QCOMPARE(got.size(), QSize(240, 240));
        QCOMPARE(got.pixelColor(0, 0), QColor(40, 0, 0));
        QCOMPARE(cache.decodeCount(files.at(1)), 1);
    }

    void scaledCopyBesidePicture()
    {
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QString result, full;
        QImage scaled;
        // images/foto.jpg need not exist: the pixels come from the image passed in, and the path
        // serves for naming. 4000 x 3000 fits 1024 x 768 at the factor 0.256 on both sides, and
        // the size reached becomes part of the PNG's name.
        scaledImageCopy(&result, &full, QSize(1024, 768), false, QStringLiteral("images/foto.jpg"), big, &scaled);
        QCOMPARE(result, QStringLiteral("images/foto_1024x768.png"));
        QCOMPARE(full, QStringLiteral("images/foto.jpg"));
        QCOMPARE(scaled.size(), QSize(1024, 768));
        QCOMPARE(QImage(m_media + QStringLiteral("/images/foto_1024x768.png")).size(), QSize(1024, 768));

        QImage small(800, 600, QImage::Format_RGB32);
        small.fill(Qt::green);
        // 800 x 600 already fits, so the picture itself is the result and no copy is written. full
        // and scaled still hold the values of the first call, so the checks also show that the
        // call empties them.
        scaledImageCopy(&result, &full, QSize(1024, 768), false, QStringLiteral("images/small.jpg"), small, &scaled);
        QCOMPARE(result, QStringLiteral("images/small.jpg"));
        QVERIFY(full.isEmpty());
        QVERIFY(scaled.isNull());
        QVERIFY(!QFile::exists(m_media + QStringLiteral("/images/small_800x600.png")));

        // The copy never lands outside the media folder.
        scaledImageCopy(&result, &full, QSize(1024, 768), false, QStringLiteral("../foto.jpg"), big, &scaled);
        // The path comes back unchanged, as if no copy had been needed; the caller gets no
        // separate error.
        QCOMPARE(result, QStringLiteral("../foto.jpg"));
        QVERIFY(full.isEmpty());
        QVERIFY(!QFile::exists(QFileInfo(m_media).absolutePath() + QStringLiteral("/foto_1024x768.png")));
    }

    void tintsSetOneChannel()
    {
        // An indexed picture: its pixels are converted before the channels are set.
        QImage indexed(2, 1, QImage::Format_Indexed8);
        // The three channels differ, so a tint put into the wrong one shows. The second entry is
        // fully transparent.
        indexed.setColorTable({qRgba(0x10, 0x20, 0x30, 0xff), qRgba(0, 0, 0, 0)});
        indexed.setPixel(0, 0, 0);
        indexed.setPixel(1, 0, 1);
        const QString file = m_media + QStringLiteral("/icon.png");
        QVERIFY(indexed.save(file));
        QImage red, green, blue;
        QVERIFY(loadImageWithTints(file, &red, &green, &blue));
        // Each tint raises one channel to 0xff and leaves the others: 10 20 30 becomes ff 20 30,
        // 10 ff 30 or 10 20 ff.
        QCOMPARE(red.pixel(0, 0), qRgba(0xff, 0x20, 0x30, 0xff));
        QCOMPARE(green.pixel(0, 0), qRgba(0x10, 0xff, 0x30, 0xff));
        QCOMPARE(blue.pixel(0, 0), qRgba(0x10, 0x20, 0xff, 0xff));
        // A transparent pixel keeps its alpha 0 (OR leaves alpha alone).
        QCOMPARE(qAlpha(blue.pixel(1, 0)), 0);
        QVERIFY(!loadImageWithTints(m_media + QStringLiteral("/none.png"), &red, &green, &blue));
    }

    // The document's author is "author", set in init(). The rows fix which rule wins when several
    // could apply to the same login.
    void ownerTintOrder_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<int>("tint");
        QTest::newRow("no author") << QString() << QStringLiteral("pupil") << int(OwnerTint::Blue);
        // Here the author is also the signed-in login, which alone would give green; being the
        // document's author comes first and gives no tint.
        QTest::newRow("document author signed in") << QStringLiteral("author") << QStringLiteral("author")
                                                   << int(OwnerTint::None);
        QTest::newRow("signed-in login") << QStringLiteral("pupil") << QStringLiteral("pupil")
                                         << int(OwnerTint::Green);
        QTest::newRow("another login") << QStringLiteral("other") << QStringLiteral("pupil") << int(OwnerTint::Red);
        // Logins are compared with case, so "Pupil" is a stranger to "pupil".
        QTest::newRow("case differs") << QStringLiteral("Pupil") << QStringLiteral("pupil") << int(OwnerTint::Red);
    }
    void ownerTintOrder()
    {
        QFETCH(QString, author);
        QFETCH(QString, signedIn);
        QFETCH(int, tint);
        // Overrides the user that init() signed in; cleanup() resets it after each row.
        setCurrentUser(CurrentLogin{signedIn, QString(), QString()});
        QCOMPARE(int(ownerTint(author)), tint);
    }
};

QTEST_MAIN(TestItemImages)
#include "tst_itemimages.moc"
