// Importing images into exercise folders and the document's image folders: the size
// limit, scaled PNG copies, reuse of identical copies, PNG conversion and the
// pixel copy that keeps indexed colours.

#include "support/filetree.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QtEndian>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The seed moves only the red channel, so two seeds give pictures of equal size that still differ
// in their pixels. With seed 1 the pixel at (10, 5) gets red 11, green 15 and blue 10 ^ 5 = 15.
// Seeds that differ by a multiple of 256 would give the same picture.
QImage picture(int w, int h, int seed = 0)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x + seed) % 256, (y * 3) % 256, (x ^ y) % 256));
    return img;
}

// An 8-bit indexed picture with a palette of distinct colours.
QImage indexed(int w, int h)
{
    QImage img(w, h, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 6; ++i)
        table << qRgb(40 * i + 20, 255 - 37 * i, (i * 91) % 256);
    // The table must be set before the pixels: in an indexed image setPixel() takes an index into
    // it and rejects one that is out of range. The last entry, i = 5, is (220, 70, 199), so the
    // formulas stay within 0 to 255.
    img.setColorTable(table);
    // Steps of three pixels that shift by one each row: at (10, 4) the index is (3 + 4) % 6 = 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, uint((x / 3 + y) % table.size()));
    return img;
}

// Without a format QImage chooses one from the suffix; a given format wins over the suffix, which
// lets importIntoImagesUsesLimit write a BMP named ".jpg". The path is returned so that a call can
// stand where the source path is needed.
QString save(const QImage &img, const QString &path, const char *format = nullptr)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, format))
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// Empty when the file cannot be opened, so two missing files would compare as equal; the tests
// compare against a source they have just written.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Looks at the bytes and not at the suffix, so JPEG data stored under a ".png" name would be
// noticed.
QByteArray readFormat(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// A PNG whose header still gives its size but whose data does not decode: the
// file cut short, or one byte of its compressed data flipped.
QString damagedPng(const QString &path, bool truncate)
{
    // A valid picture is written first and then damaged, so the header is genuine and only the
    // pixel data is bad.
    save(picture(64, 48), path, "PNG");
    QByteArray bytes = readBytes(path);
    if (truncate) {
        // The PNG header chunk stands at the very start of the file, so half of the file still
        // gives the width and height.
        bytes.truncate(bytes.size() / 2);
    } else {
        // The chunk type "IDAT" takes four bytes and the zlib header two more, so + 6 lands on the
        // first byte of the deflate data. The XOR with a non-zero mask is sure to change that
        // byte.
        const int data = bytes.indexOf("IDAT") + 6;
        bytes[data] = char(bytes.at(data) ^ 0x55);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Both sides are converted to one format, because an indexed picture and its RGB copy hold
// different bytes for the same colours. The size is compared first, so a picture that failed to
// load differs from a real one.
bool sameColours(const QImage &a, const QImage &b)
{
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Most tests write a source into m_outside, import it for m_exercise or into the document's
// images, and then check the returned path as well as the stored file. The returned paths have
// different starting points: the exercise folder, the "images" folder or the media base, depending
// on the function called.
class TestImportImage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exerciseInSwfCopiesFittingImage();
    void exerciseInSwfScalesLargeImage();
    void sameImageTwiceLeavesOneFile_data();
    void sameImageTwiceLeavesOneFile();
    void differentImageOfSameNameIsNumbered();
    void imageAboveLimitIsRefusedOnce();
    void exerciseElsewhereGetsBareName();
    void imageInsideExerciseIsUsedWhereItLies();
    void storeAsPngConvertsAndReuses();
    void storeInUserImagesCopiesOrScales();
    void importIntoImagesUsesLimit();
    void indexedColoursSurvive_data();
    void indexedColoursSurvive();
    void pngCopyRefusals();
    void pixmapCopyReusesAndNumbers();
    void failedWriteLeavesNothing();
    void elevatedPngGetsTheGrant();
    void damagedPictureIsRefused_data();
    void damagedPictureIsRefused();
    void relativeSourceIsCopied();
    void linksInTheDocumentAreNeverWrittenThrough_data();
    void linksInTheDocumentAreNeverWrittenThrough();

private:
    QString m_base; // media base folder of the open document, ending in "/"
    QString m_outside;
    QDir m_exercise;
};

void TestImportImage::init()
{
    zt::resetDocumentPathsForTest();
    QString work = TestEnv::freshDir(QStringLiteral("importimage"));
    m_base = work + QStringLiteral("/doc/title.files/");
    m_outside = work + QStringLiteral("/outside");
    QDir().mkpath(m_outside);
    // Two levels below the media base, which is why results for this exercise begin with
    // "../../images". Making it also makes the media base, but "images" stays absent so that tests
    // can see whether an import created it.
    m_exercise = QDir(m_base + QStringLiteral("swf/ex1"));
    QDir().mkpath(m_exercise.path());
    zt::setCurrentDocumentDir(work + QStringLiteral("/doc/title.files"), 0);
}

// Runs after a failed or skipped test too, so the elevation override and the grant root cannot
// reach the next one.
void TestImportImage::cleanup()
{
    zt::setElevationOverrideForTest(-1);
    zt::setAccessGrantRootForTest(QString());
    zt::resetDocumentPathsForTest();
}

void TestImportImage::exerciseInSwfCopiesFittingImage()
{
    // 300 x 200 fits into 800 x 600, so the file itself is copied and keeps its ".jpg" suffix;
    // only the name changes, to "Maly_obrazek".
    QString source = save(picture(300, 200), m_outside + QStringLiteral("/Malý obrázek.jpg"), "JPEG");
    QString rel = zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio);
    QCOMPARE(rel, QStringLiteral("../../images/user_images/Maly_obrazek.jpg"));
    // Copied unchanged, not converted.
    QCOMPARE(readBytes(m_base + QStringLiteral("images/user_images/Maly_obrazek.jpg")), readBytes(source));
}

void TestImportImage::exerciseInSwfScalesLargeImage()
{
    QString source = save(picture(1600, 1200), m_outside + QStringLiteral("/velky.jpg"), "JPEG");
    QString rel = zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio);
    // Twice the allowed size in both directions, so a scaled picture is stored. It is written as
    // PNG whatever the source was, hence the new suffix.
    QCOMPARE(rel, QStringLiteral("../../images/user_images/velky.png"));
    QString stored = QDir::cleanPath(m_exercise.filePath(rel));
    QCOMPARE(stored, m_base + QStringLiteral("images/user_images/velky.png"));
    QCOMPARE(readFormat(stored), QByteArray("png"));
    QCOMPARE(QImage(stored).size(), QSize(800, 600));
}

void TestImportImage::sameImageTwiceLeavesOneFile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");
    // The two rows take the two ways of storing: 300 x 200 is copied as a file, while 1600 x 1200
    // is scaled and written anew as PNG.
    QTest::newRow("copied") << QSize(300, 200) << QStringLiteral("../../images/user_images/foto.jpg");
    QTest::newRow("scaled") << QSize(1600, 1200) << QStringLiteral("../../images/user_images/foto.png");
}

void TestImportImage::sameImageTwiceLeavesOneFile()
{
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    QString source = save(picture(size.width(), size.height()), m_outside + QStringLiteral("/foto.jpg"), "JPEG");
    QCOMPARE(zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio), expected);
    QCOMPARE(zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio), expected);
    // An equal path from both calls would not exclude a stray second file, so the folder is listed
    // too. In the scaled row the reuse depends on the second scaling giving the same picture as
    // the first.
    QCOMPARE(filesIn(m_base + QStringLiteral("images/user_images")), QStringList{QFileInfo(expected).fileName()});
}

void TestImportImage::differentImageOfSameNameIsNumbered()
{
    // Both are too large, so the comparison is between scaled results. The seeds differ, which
    // makes the second picture a new one under a name already taken.
    QString first = save(picture(1600, 1200, 1), m_outside + QStringLiteral("/a/foto.png"));
    QString second = save(picture(1600, 1200, 2), m_outside + QStringLiteral("/b/foto.png"));
    QCOMPARE(zt::importImage(first, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/foto.png"));
    QCOMPARE(zt::importImage(second, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/foto-0000.png"));
    QString folder = m_base + QStringLiteral("images/user_images/");
    QVERIFY(QImage(folder + QStringLiteral("foto.png")) != QImage(folder + QStringLiteral("foto-0000.png")));

    // The same clash for pictures that fit and are copied as files. They can be compared byte for
    // byte with their sources, which scaled ones cannot.
    QString small1 = save(picture(30, 20, 1), m_outside + QStringLiteral("/a/kresba.png"));
    QString small2 = save(picture(30, 20, 2), m_outside + QStringLiteral("/b/kresba.png"));
    QCOMPARE(zt::importImage(small1, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/kresba.png"));
    QCOMPARE(zt::importImage(small2, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/kresba-0000.png"));
    QCOMPARE(readBytes(folder + QStringLiteral("kresba-0000.png")), readBytes(small2));
}

void TestImportImage::imageAboveLimitIsRefusedOnce()
{
    // One side over the limit is enough: the strip is 7000 wide but only 100 high. It is refused
    // and not scaled down to 800 x 600.
    QString source = save(picture(7000, 100), m_outside + QStringLiteral("/pas.png"));
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    // Keeps answering, so a second message would be counted instead of blocking the test.
    answerer.setRepeat(true);
    QVERIFY(zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio).isEmpty());
    // Lets the event loop run for a moment, so a message that comes late is still counted below.
    QTest::qWait(50);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.titles().value(0), QStringLiteral("Příliš velký obrázek"));
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("images")));
}

void TestImportImage::exerciseElsewhereGetsBareName()
{
    QDir loose(m_outside + QStringLiteral("/cviceni"));
    QDir().mkpath(loose.path());
    QString small = save(picture(40, 30), m_outside + QStringLiteral("/malý.png"));
    // The exercise lies outside the document, so it holds the picture itself and the reference is
    // just the file name.
    QCOMPARE(zt::importImage(small, loose, QSize(800, 600), Qt::KeepAspectRatio), QStringLiteral("maly.png"));
    QCOMPARE(readBytes(loose.filePath(QStringLiteral("maly.png"))), readBytes(small));

    QString big = save(picture(1000, 100), m_outside + QStringLiteral("/široký.bmp"), "BMP");
    QCOMPARE(zt::importImage(big, loose, QSize(800, 600), Qt::KeepAspectRatio), QStringLiteral("siroky.png"));
    // The width decides: 1000 to 800 is a factor of 0.8, and 100 x 0.8 gives the height of 80.
    QCOMPARE(QImage(loose.filePath(QStringLiteral("siroky.png"))).size(), QSize(800, 80));
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("images")));
}

void TestImportImage::imageInsideExerciseIsUsedWhereItLies()
{
    // The space in the name stays, because a picture that fits and already lies below the exercise
    // is only referenced.
    QString inside = save(picture(50, 50), m_exercise.filePath(QStringLiteral("obr/moje foto.png")));
    QCOMPARE(zt::importImage(inside, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("obr/moje foto.png"));
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("images")));

    // Too large for its use: a scaled copy all the same.
    QString large = save(picture(900, 300), m_exercise.filePath(QStringLiteral("velky.png")));
    // The size comes before the place: 900 x 300 does not fit into 300 x 300, so a copy of 300 x
    // 100 goes into user_images although the source lies inside the exercise.
    QCOMPARE(zt::importImage(large, m_exercise, QSize(300, 300), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/velky.png"));
    QCOMPARE(QImage(m_base + QStringLiteral("images/user_images/velky.png")).size(), QSize(300, 100));
}

void TestImportImage::storeAsPngConvertsAndReuses()
{
    QString jpeg = save(picture(120, 90), m_outside + QStringLiteral("/foto.jpg"), "JPEG");
    // The result is relative to the "images" folder, so the media base and "images/" must be put
    // in front to find the file. The JPEG fits but is converted all the same.
    QCOMPARE(zt::storeImageAsPngInUserImages(jpeg, QSize(800, 600)), QStringLiteral("user_images/foto.png"));
    QString stored = m_base + QStringLiteral("images/user_images/foto.png");
    QCOMPARE(readFormat(stored), QByteArray("png"));
    // PNG is lossless, so the stored pixels must equal the decoded JPEG exactly.
    QVERIFY(sameColours(QImage(stored), QImage(jpeg)));
    // The same picture again: the identical PNG is reused.
    QCOMPARE(zt::storeImageAsPngInUserImages(jpeg, QSize(800, 600)), QStringLiteral("user_images/foto.png"));
    QCOMPARE(filesIn(m_base + QStringLiteral("images/user_images")), QStringList{QStringLiteral("foto.png")});

    // Too large: scaled with its aspect ratio kept.
    QString wide = save(picture(400, 100), m_outside + QStringLiteral("/pruh.png"));
    // 400 x 100 is halved to fit the width of 200, giving 200 x 50.
    QCOMPARE(zt::storeImageAsPngInUserImages(wide, QSize(200, 200)), QStringLiteral("user_images/pruh.png"));
    QCOMPARE(QImage(m_base + QStringLiteral("images/user_images/pruh.png")).size(), QSize(200, 50));

    // A safe-named PNG below "images" is used where it lies.
    QString present = save(picture(10, 10), m_base + QStringLiteral("images/set/a.png"));
    QCOMPARE(zt::storeImageAsPngInUserImages(present, QSize(800, 600)), QStringLiteral("set/a.png"));
    QVERIFY(zt::storeImageAsPngInUserImages(m_outside + QStringLiteral("/none.png"), QSize(8, 8)).isEmpty());

    // No document open: there is no images folder, and nothing is stored.
    zt::resetDocumentPathsForTest();
    // The source file is still there; only the open document is gone, so both store functions have
    // to give an empty result.
    QVERIFY(zt::storeImageAsPngInUserImages(wide, QSize(200, 200)).isEmpty());
    QVERIFY(zt::storeImageInUserImages(wide, QSize(200, 200), Qt::KeepAspectRatio).isEmpty());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/images/user_images")));
}

void TestImportImage::storeInUserImagesCopiesOrScales()
{
    QString jpeg = save(picture(120, 90), m_outside + QStringLiteral("/Léto.jpg"), "JPEG");
    // Stored as it is with its JPEG suffix, where storeImageAsPngInUserImages would have converted
    // it.
    QCOMPARE(zt::storeImageInUserImages(jpeg, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("user_images/Leto.jpg"));
    QCOMPARE(readBytes(m_base + QStringLiteral("images/user_images/Leto.jpg")), readBytes(jpeg));

    // With the aspect ratio ignored, 120 x 90 becomes exactly 60 x 60; keeping it would give 60 x
    // 45. The scaled copy is a PNG, so it can stand beside Leto.jpg without a number.
    QCOMPARE(zt::storeImageInUserImages(jpeg, QSize(60, 60), Qt::IgnoreAspectRatio),
             QStringLiteral("user_images/Leto.png"));
    QCOMPARE(QImage(m_base + QStringLiteral("images/user_images/Leto.png")).size(), QSize(60, 60));

    QString present = save(picture(10, 10), m_base + QStringLiteral("images/b.png"));
    QCOMPARE(zt::storeImageInUserImages(present, QSize(800, 600), Qt::KeepAspectRatio), QStringLiteral("b.png"));
}

void TestImportImage::importIntoImagesUsesLimit()
{
    QString source = save(picture(64, 48), m_outside + QStringLiteral("/kočka.bmp"), "BMP");
    // This function takes no size for scaling and stores a PNG even for a picture that fits. Its
    // result starts with "images/", so it is relative to the media base.
    QCOMPARE(zt::importImageIntoImages(source), QStringLiteral("images/user_images/kocka.png"));
    QVERIFY(sameColours(QImage(m_base + QStringLiteral("images/user_images/kocka.png")), QImage(source)));

    // The counterpart of the wide strip in imageAboveLimitIsRefusedOnce: only 10 wide, but refused
    // for its height.
    QString tall = save(picture(10, 4801), m_outside + QStringLiteral("/vysoky.png"));
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    QVERIFY(zt::importImageIntoImages(tall).isEmpty());
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(zt::importImageIntoImages(QString()).isEmpty());

    // A picture whose name's suffix lies is read as what it is, as a picture
    // read by its name would be: a BMP named ".jpg", a PNG named ".gif".
    const QImage lying = picture(30, 20, 7);
    const QList<QPair<QString, QByteArray>> names{{QStringLiteral("/bmp.jpg"), "BMP"}, {QStringLiteral("/png.gif"), "PNG"}};
    for (const auto &named : names) {
        // The explicit format overrides the suffix, so the file's content and its name really
        // disagree.
        const QString path = save(lying, m_outside + named.first, named.second.constData());
        // The overload for a file already opened. Its result is joined straight to m_base below,
        // as it is relative to the media base.
        const QString stored = zt::importImageIntoImages(zt::OpenedUserFile::open(path));
        QVERIFY2(!stored.isEmpty(), qPrintable(path));
        QVERIFY(sameColours(QImage(m_base + stored), lying));
    }
}

void TestImportImage::indexedColoursSurvive_data()
{
    QTest::addColumn<QImage>("image");
    // QImage pads each row to a multiple of four bytes. A row of 37 one-byte pixels takes 40
    // bytes, so a copy that ignored the padding would shift the picture from the second row on.
    QTest::newRow("8-bit palette") << indexed(37, 23);
    QImage mono(19, 7, QImage::Format_Mono);
    // Neither colour is black or white, so a copy that lost the table and fell back to plain black
    // and white would be noticed. Here 19 pixels take three bytes in a row of four.
    mono.setColorTable({qRgb(200, 30, 30), qRgb(20, 20, 160)});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 19; ++x)
            mono.setPixel(x, y, uint((x + y) % 2));
    QTest::newRow("1-bit palette") << mono;
}

void TestImportImage::indexedColoursSurvive()
{
    QFETCH(QImage, image);
    // The given name only supplies the base: ".gif" is replaced by ".png". The result is the full
    // path of the copy.
    QString path = zt::saveImageCopyAsPng(QStringLiteral("paleta.gif"), image, QDir(m_outside));
    QCOMPARE(path, m_outside + QStringLiteral("/paleta.png"));
    QVERIFY(sameColours(QImage(path), image));

    // The same through the document's image store, from an indexed file.
    QString source = save(image, m_outside + QStringLiteral("/src/paleta.png"));
    // Makes sure that the file really loads with a colour table; otherwise the check that follows
    // would say nothing about indexed pictures.
    QVERIFY(QImage(source).colorCount() > 0);
    QCOMPARE(zt::storeImageAsPngInUserImages(source, QSize(800, 600)), QStringLiteral("user_images/paleta.png"));
    QVERIFY(sameColours(QImage(m_base + QStringLiteral("images/user_images/paleta.png")), image));

    QString other = m_outside + QStringLiteral("/jinak.bmp");
    // Here the caller gives the whole path and the format, and success comes back as a bool. BMP
    // shows that the colours do not depend on PNG.
    QVERIFY(zt::saveImageGrantingAccess(image, other, "BMP", -1));
    QVERIFY(sameColours(QImage(other), image));
}

void TestImportImage::pngCopyRefusals()
{
    QDir folder(m_outside + QStringLiteral("/copies"));
    QDir().mkpath(folder.path());
    QVERIFY(zt::saveImageCopyAsPng(QStringLiteral("nic.png"), QImage(), folder).isEmpty());
    // An image with no width is a null image to Qt, whatever its height, so it is refused like the
    // default one above.
    QVERIFY(zt::saveImageCopyAsPng(QStringLiteral("nic.png"), QImage(0, 5, QImage::Format_RGB32), folder).isEmpty());
    // A name that would lead out of the folder is refused.
    QVERIFY(zt::saveImageCopyAsPng(QStringLiteral("../venku.png"), picture(4, 4), folder).isEmpty());
    // From "copies", the name "../venku.png" would lead to this path.
    QVERIFY(!QFileInfo::exists(m_outside + QStringLiteral("/venku.png")));
    // The refused name must not turn up in the folder in some changed form either.
    QVERIFY(filesIn(folder.path()).isEmpty());
}

void TestImportImage::pixmapCopyReusesAndNumbers()
{
    QDir folder(m_outside + QStringLiteral("/pages"));
    QDir().mkpath(folder.path());
    QPixmap one = QPixmap::fromImage(picture(30, 20, 5));
    QPixmap two = QPixmap::fromImage(picture(30, 20, 6));
    QString name = QStringLiteral("strana 1.jpg");
    // The suffix of the given name is replaced here too, and the space becomes "_": "strana 1.jpg"
    // is stored as "strana_1.png".
    QCOMPARE(zt::savePixmapCopyAsPng(name, one, folder), folder.absolutePath() + QStringLiteral("/strana_1.png"));
    QCOMPARE(zt::savePixmapCopyAsPng(name, two, folder), folder.absolutePath() + QStringLiteral("/strana_1-0000.png"));
    QCOMPARE(zt::savePixmapCopyAsPng(name, two, folder), folder.absolutePath() + QStringLiteral("/strana_1-0000.png"));
    // The search starts again at the name without a number, so the first picture is found there
    // although a numbered one exists by now.
    QCOMPARE(zt::savePixmapCopyAsPng(name, one, folder), folder.absolutePath() + QStringLiteral("/strana_1.png"));
    // "-" sorts before "." in the character order, so the numbered file comes first. The outer
    // parentheses keep the comma in the braces from splitting the arguments of the QCOMPARE macro.
    QCOMPARE(filesIn(folder.path()), (QStringList{QStringLiteral("strana_1-0000.png"), QStringLiteral("strana_1.png")}));
    QVERIFY(sameColours(QImage(folder.filePath(QStringLiteral("strana_1-0000.png"))), two.toImage()));
    QVERIFY(zt::savePixmapCopyAsPng(name, QPixmap(), folder).isEmpty());
}

void TestImportImage::failedWriteLeavesNothing()
{
    QDir folder(m_outside + QStringLiteral("/full"));
    QDir().mkpath(folder.path());
    QString result;
    {
        // The limit lives only in this inner block, so it has ended before the results are
        // checked. A PNG of 200 x 200 pixels with changing colours needs far more than 64 bytes,
        // so the write has to fail partway.
        zt::test::FileSizeLimit limit(64);
        result = zt::saveImageCopyAsPng(QStringLiteral("sum.png"), picture(200, 200), folder);
    }
    QVERIFY(result.isEmpty());
    // No partial file may stay behind, as it would take the name "sum.png".
    QVERIFY(filesIn(folder.path()).isEmpty());
}

void TestImportImage::elevatedPngGetsTheGrant()
{
    if (geteuid() != 0)
        QSKIP("changing a file's group to users needs root");
    group *users = getgrnam("users");
    if (!users)
        QSKIP("no users group");
    zt::setElevationOverrideForTest(1);
    zt::setAccessGrantRootForTest(QFileInfo(m_base).absolutePath());
    // Too large on purpose: the file checked below is a scaled PNG written by the import, not a
    // plain copy as in the file import tests.
    QString source = save(picture(1600, 1200), m_outside + QStringLiteral("/granted.png"));
    QCOMPARE(zt::importImage(source, m_exercise, QSize(800, 600), Qt::KeepAspectRatio),
             QStringLiteral("../../images/user_images/granted.png"));
    // The folder is checked as well as the picture, because the import had to make both.
    for (const QString &path : {m_base + QStringLiteral("images/user_images"),
                                m_base + QStringLiteral("images/user_images/granted.png")}) {
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_gid, users->gr_gid);
        QVERIFY2((st.st_mode & S_IWGRP) && (st.st_mode & S_IRGRP), qPrintable(path));
    }
}

void TestImportImage::damagedPictureIsRefused_data()
{
    QTest::addColumn<bool>("truncate");
    QTest::newRow("cut short") << true;
    QTest::newRow("flipped data byte") << false;
}

// Every import refuses a picture that does not decode, also where it would have
// been copied unread or used where it lies; nothing reaches the media folders.
void TestImportImage::damagedPictureIsRefused()
{
    QFETCH(bool, truncate);
    const QString outside = damagedPng(m_outside + QStringLiteral("/vadny.png"), truncate);
    // These two checks establish the case: the size can still be read from the header, yet the
    // picture does not decode. A test of the size alone would let it through.
    QCOMPARE(QImageReader(outside).size(), QSize(64, 48));
    QVERIFY(QImage(outside).isNull());
    const QDir loose(m_outside + QStringLiteral("/cviceni"));
    QDir().mkpath(loose.path());

    // 64 x 48 fits into 800 x 600, so only the decoding can be the reason for the refusal.
    QCOMPARE(zt::importImage(outside, m_exercise, QSize(800, 600), Qt::KeepAspectRatio), QString());
    QCOMPARE(zt::importImage(outside, loose, QSize(800, 600), Qt::KeepAspectRatio), QString());
    QCOMPARE(zt::importImageIntoMediaImages(zt::OpenedUserFile::open(outside), m_base, QSize(800, 600),
                                            Qt::KeepAspectRatio, -1, -1),
             QString());
    QCOMPARE(zt::copyOrScaleImageIntoDir(outside, loose, QSize(800, 600), Qt::KeepAspectRatio, -1, -1), QString());
    QCOMPARE(zt::storeImageInUserImages(outside, QSize(800, 600), Qt::KeepAspectRatio), QString());
    QCOMPARE(zt::importImageIntoImages(outside), QString());
    // The list is also empty when the folder was never made, so either outcome is accepted; what
    // counts is that no file is there.
    QCOMPARE(filesIn(m_base + QStringLiteral("images/user_images")), QStringList());
    QCOMPARE(filesIn(loose.path()), QStringList());

    // Already in place: not taken either.
    const QString inExercise = damagedPng(m_exercise.filePath(QStringLiteral("vadny.png")), truncate);
    // The name needs no change and the size fits, so an intact picture here would be referenced in
    // place.
    QCOMPARE(zt::importImage(inExercise, m_exercise, QSize(800, 600), Qt::KeepAspectRatio), QString());
    const QString inImages = damagedPng(m_base + QStringLiteral("images/vadny.png"), truncate);
    QCOMPARE(zt::importImageIntoMediaImages(zt::OpenedUserFile::open(inImages), m_base, QSize(800, 600),
                                            Qt::KeepAspectRatio, -1, -1),
             QString());
    QCOMPARE(zt::storeImageInUserImages(inImages, QSize(800, 600), Qt::KeepAspectRatio), QString());
    // A PNG below "images" is the case in which this function would otherwise hand back the
    // existing file without writing anything.
    QCOMPARE(zt::storeImageAsPngInUserImages(inImages, QSize(800, 600)), QString());
}

// A relative source names the file below the working folder, not one inside the
// target folder: it is copied like any file from outside.
void TestImportImage::relativeSourceIsCopied()
{
    const QString previous = QDir::currentPath();
    save(picture(30, 20), m_outside + QStringLiteral("/kresba.png"));
    QVERIFY(QDir::setCurrent(m_outside));
    // The bare name also looks like something inside the exercise folder. The expected result
    // shows that it was looked up in the working folder and copied.
    const QString intoExercise = zt::importImage(QStringLiteral("kresba.png"), m_exercise, QSize(800, 600),
                                                 Qt::KeepAspectRatio);
    // The exercise import has already stored this picture in user_images, so it is found again and
    // the name gets no number.
    const QString intoImages = zt::importImageIntoMediaImages(zt::OpenedUserFile::open(QStringLiteral("kresba.png")),
                                                              m_base, QSize(800, 600), Qt::KeepAspectRatio, -1, -1);
    const QDir loose(m_outside + QStringLiteral("/cviceni"));
    QDir().mkpath(loose.path());
    const QString intoLoose = zt::importImage(QStringLiteral("kresba.png"), loose, QSize(800, 600),
                                              Qt::KeepAspectRatio);
    // Restored before the comparisons, since one that fails would leave the test with the process
    // still in m_outside.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(intoExercise, QStringLiteral("../../images/user_images/kresba.png"));
    QCOMPARE(intoImages, QStringLiteral("images/user_images/kresba.png"));
    QCOMPARE(intoLoose, QStringLiteral("kresba.png"));
    QCOMPARE(readBytes(m_base + QStringLiteral("images/user_images/kresba.png")),
             readBytes(m_outside + QStringLiteral("/kresba.png")));
    QCOMPARE(readBytes(loose.filePath(QStringLiteral("kresba.png"))),
             readBytes(m_outside + QStringLiteral("/kresba.png")));
}

// A document from a stranger whose images folder, or a picture name in it, is a
// link into the home folder: storing a picture writes nothing there.
void TestImportImage::linksInTheDocumentAreNeverWrittenThrough_data()
{
    QTest::addColumn<bool>("folderLink");
    QTest::newRow("images folder links to home") << true;
    QTest::newRow("picture name is a link to nothing in home") << false;
}

void TestImportImage::linksInTheDocumentAreNeverWrittenThrough()
{
    QFETCH(bool, folderLink);
    // The row's flag goes into the name, so the rows use import-home-1 and import-home-0 and share
    // no files.
    const QString home = TestEnv::freshDir(QStringLiteral("import-home-%1").arg(int(folderLink)));
    // With user_images ready in the home folder, a write that followed the link would find its
    // folder and succeed, and the snapshot would show it.
    QVERIFY(QDir().mkpath(home + QStringLiteral("/user_images")));
    if (folderLink) {
        QVERIFY(QDir().mkpath(m_base));
        // QFile::link() takes the target first and the link's name second. It fails if the name is
        // taken, so this relies on init() not making "images".
        QVERIFY(QFile::link(home, m_base + QStringLiteral("images")));
    } else {
        QVERIFY(QDir().mkpath(m_base + QStringLiteral("images/user_images")));
        // The target does not exist. A check that follows links would report the name as free, and
        // opening it for writing would create pruh.png in the home folder.
        QVERIFY(QFile::link(home + QStringLiteral("/pruh.png"), m_base + QStringLiteral("images/user_images/pruh.png")));
    }
    // Taken after the setup and before the first import, so any difference later comes from the
    // store calls.
    const QStringList before = zt::test::treeSnapshot(home);
    // 400 x 100 does not fit into 200 x 200, so each of the three calls has a scaled picture to
    // write. The file name is the same as that of the link in the second row.
    const QString wide = save(picture(400, 100), m_outside + QStringLiteral("/pruh.png"));
    const QString stored = zt::storeImageAsPngInUserImages(wide, QSize(200, 200));
    // The results of this call and the next are not looked at; they matter only through what the
    // snapshot of the home folder shows.
    zt::storeImageInUserImages(wide, QSize(200, 200), Qt::KeepAspectRatio);
    zt::importImageIntoMediaImages(zt::OpenedUserFile::open(wide), m_base, QSize(200, 200), Qt::KeepAspectRatio, -1,
                                   -1);
    QCOMPARE(zt::test::treeSnapshot(home), before);
    // In this row user_images is a real folder, so the picture is stored, but the link counts as a
    // taken name and a numbered one is used. The row with the linked folder makes no demand on the
    // result.
    if (!folderLink)
        QVERIFY(stored.startsWith(QStringLiteral("user_images/pruh-")));
}

// As the test class is declared in this .cpp file, its generated meta-object code has to be
// included below it.
ZT_TEST_MAIN(TestImportImage)
#include "tst_importimage.moc"
