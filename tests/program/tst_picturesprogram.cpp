// test-needs: xvfb
// The staged program shows the pictures of a page: a PNG, a JPEG and a large
// photo appear at their places and sizes, a picture whose file is missing shows
// the translucent placeholder over what lies below it. Showing them changes no row of the document.
// After a page turn a picture shown stretched at once is replaced by its sharp
// copy; one file shown at several sizes is decoded once and scaled once per
// size; turning through 50 pages leaves the file byte for byte as it was.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

void picturesprogramItem(const QString &connection, int pageId, const QString &src, int left, int top, int width,
                         int height)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                             "values(:page, 'image', :src, :left, :top, :width, :height, 65)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":src"), src);
    q.bindValue(QStringLiteral(":left"), left);
    q.bindValue(QStringLiteral(":top"), top);
    q.bindValue(QStringLiteral(":width"), width);
    q.bindValue(QStringLiteral(":height"), height);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Pixels near the colour, every second pixel of every second row.
int picturesprogramCount(const QImage &image, const QColor &colour, int tolerance = 10)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c(line[x]);
            if (qAbs(c.red() - colour.red()) < tolerance && qAbs(c.green() - colour.green()) < tolerance
                && qAbs(c.blue() - colour.blue()) < tolerance)
                ++count;
        }
    }
    return count;
}

void picturesprogramPicture(const QString &file, int w, int h, const QColor &colour, const char *format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY2(image.save(file, format, 90), qPrintable(file));
}

// A picture whose inside alternates black and white pixels, in a red frame:
// stretched without smoothing it shows black and white, its smooth copy grey.
// Large enough (1280 x 960) that its sharp copies are made in the background.
void picturesprogramRaster(const QString &file)
{
    QImage image(1280, 960, QImage::Format_RGB32);
    image.fill(QColor(230, 20, 20));
    for (int y = 64; y < 896; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 64; x < 1216; ++x)
            line[x] = (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    QVERIFY(image.save(file, "PNG"));
}

// Around the red frames on screen: black pixels (only a stretched picture
// shows them there; the page around is light) and grey ones.
void picturesprogramInside(const QImage &screen, int *black, int *grey)
{
    *black = *grey = 0;
    const QRect frame = zt::xtest::findColour(screen, QColor(230, 20, 20), 12);
    if (frame.isEmpty())
        return;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - c.green()) > 12 || qAbs(c.green() - c.blue()) > 12)
                continue; // the frame, or the page between the pictures
            if (c.red() < 40)
                ++*black;
            else if (c.red() > 90 && c.red() < 170)
                ++*grey;
        }
    }
}

QByteArray picturesprogramFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPicturesProgram : public QObject {
    Q_OBJECT

private slots:
    void pagePictures()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/obrazky.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Obrázky");
        record.bgcol1 = QStringLiteral("#ffffe0a0");
        {
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        QDir().mkpath(folder + QStringLiteral("/images"));
        picturesprogramPicture(folder + QStringLiteral("/images/cervena.png"), 200, 150, QColor(230, 20, 20), "PNG");
        picturesprogramPicture(folder + QStringLiteral("/images/modra.jpg"), 160, 120, QColor(20, 40, 230), "JPG");
        // A camera photo, shown much smaller than its 4000 x 3000 pixels.
        picturesprogramPicture(folder + QStringLiteral("/images/foto.jpg"), 4000, 3000, QColor(20, 180, 40), "JPG");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            picturesprogramItem(QStringLiteral("fixture"), page, QStringLiteral("images/cervena.png"), 40, 40, 200, 150);
            picturesprogramItem(QStringLiteral("fixture"), page, QStringLiteral("images/modra.jpg"), 300, 40, 160, 120);
            picturesprogramItem(QStringLiteral("fixture"), page, QStringLiteral("images/foto.jpg"), 40, 260, 320, 240);
            picturesprogramItem(QStringLiteral("fixture"), page, QStringLiteral("images/chybi.png"), 420, 260, 200, 150);
            // A grey rectangle under the missing picture shows its translucent placeholder.
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                             "brush_color, pen_width) values(?, 'rect', 400, 240, 240, 190, 55, "
                                             "'#ff808080', 0)")));
            q.addBindValue(page);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        zt::xtest::suppressAdminWarning();

        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe));

        QMap<QString, QString> state =
            zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QElapsedTimer timer;
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));

        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - obrazky.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        const QColor red(230, 20, 20), blue(20, 40, 230), green(20, 180, 40);
        // The placeholder: white at alpha 100 over the grey rectangle.
        const QColor placeholder(128 + 127 * 100 / 255, 128 + 127 * 100 / 255, 128 + 127 * 100 / 255);
        const QColor grey(128, 128, 128);
        QImage screen;
        timer.restart();
        while (timer.elapsed() < 15000) {
            QThread::msleep(300);
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            if (picturesprogramCount(screen, green) > 1000 && picturesprogramCount(screen, placeholder, 4) > 1000)
                break;
        }
        QVERIFY(!screen.isNull());
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/pictures.png"));
        const int r = picturesprogramCount(screen, red);
        const int b = picturesprogramCount(screen, blue);
        const int g = picturesprogramCount(screen, green);
        const int p = picturesprogramCount(screen, placeholder, 4);
        const int rim = picturesprogramCount(screen, grey, 4);
        const QString counts = QStringLiteral("red %1, blue %2, green %3, placeholder %4").arg(r).arg(b).arg(g).arg(p);
        // At the page's zoom each picture covers about its stored area (every
        // fourth pixel counted): the photo the largest, then the PNG, the JPEG.
        QVERIFY2(r > 1000 && b > 1000 && g > 1000 && p > 1000, qPrintable(counts));
        // The rectangle shows only around the placeholder.
        QVERIFY2(rim > 100 && rim < p, qPrintable(counts + QStringLiteral(", grey %1").arg(rim)));
        QVERIFY2(g > r && r > b, qPrintable(counts));
        // The photo keeps the proportions of its stored size, not its file's
        // resolution: about 320 x 240 against the PNG's 200 x 150.
        QVERIFY2(g < 3 * r, qPrintable(counts));

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Showing pictures changed no row, and no copy of a picture was written.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select count(*), sum(width), sum(height) from items")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 5);
            QCOMPARE(q.value(1).toInt(), 200 + 160 + 320 + 200 + 240);
            QCOMPARE(q.value(2).toInt(), 150 + 120 + 240 + 150 + 190);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
        QCOMPARE(QDir(folder + QStringLiteral("/images")).entryList(QDir::Files).size(), 3);
    }

    void sharpAfterPageTurnAndOneDecode()
    {
        zt::xtest::requireStageAndKeyboard();
        const QString folder = TestEnv::freshDir(QStringLiteral("turn"));
        const QString path = folder + QStringLiteral("/listy.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Listy");
        record.bgcol1 = QStringLiteral("#ffa0e0ff");
        QList<int> pages;
        {
            zt::ScrivoFile document(path, record);
            for (int i = 1; i < 51; ++i)
                document.insertPageAfter(i);
            document.commit();
        }
        QDir().mkpath(folder + QStringLiteral("/images"));
        picturesprogramRaster(folder + QStringLiteral("/images/mrizka.png"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            while (q.next())
                pages << q.value(0).toInt();
            QCOMPARE(pages.size(), 51);
            // Page 2: the picture three times, twice at one size and once smaller;
            // every later page shows it once.
            picturesprogramItem(QStringLiteral("fixture"), pages.at(1), QStringLiteral("images/mrizka.png"), 30, 30,
                                200, 150);
            picturesprogramItem(QStringLiteral("fixture"), pages.at(1), QStringLiteral("images/mrizka.png"), 260, 30,
                                200, 150);
            picturesprogramItem(QStringLiteral("fixture"), pages.at(1), QStringLiteral("images/mrizka.png"), 30, 220,
                                120, 90);
            for (int i = 2; i < pages.size(); ++i)
                picturesprogramItem(QStringLiteral("fixture"), pages.at(i), QStringLiteral("images/mrizka.png"),
                                    20 + 5 * i, 40, 160, 120);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        const QByteArray before = picturesprogramFileBytes(path);
        QVERIFY(!before.isEmpty());

        const QString probe = TestEnv::freshDir(QStringLiteral("turnprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("turncommands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe, commands));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probe);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        XClient x;
        zt::xtest::Keyboard keys;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - listy.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(keys.isOpen());

        keys.press(window, XK_Next);
        state = zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("2"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        // The sharp copies replace the stretched pictures: the inside turns grey.
        QImage screen;
        int black = 0, grey = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            screen = x.grabScreen();
            picturesprogramInside(screen, &black, &grey);
            if (grey > 10000 && black * 50 < grey)
                break;
            QThread::msleep(100);
        }
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/sharp.png"));
        QVERIFY2(grey > 10000 && black * 50 < grey,
                 qPrintable(QStringLiteral("grey %1, black %2").arg(grey).arg(black)));

        // One decode of the file, one copy for each of the two sizes.
        QVERIFY(zt::xtest::appendCommand(commands, "invoke probePictureCounts"));
        QStringList counts;
        timer.restart();
        while (timer.elapsed() < 10000) {
            counts = zt::xtest::readProbe(probe).value(QStringLiteral("pictureCache")).split(QLatin1Char(','));
            if (counts.size() >= 3)
                break;
            QThread::msleep(100);
        }
        QCOMPARE(counts.filter(QRegularExpression(QStringLiteral("^mrizka\\.png:"))),
                 QStringList{QStringLiteral("mrizka.png:1")});
        const QStringList copies = counts.filter(QRegularExpression(QStringLiteral("^mrizka\\.png@")));
        QCOMPARE(copies.size(), 2);
        for (const QString &c : copies)
            QVERIFY2(c.endsWith(QLatin1String(":1")), qPrintable(counts.join(QLatin1Char(' '))));

        // On through the other pages, back to the first.
        for (int ord = 3; ord <= 51; ++ord) {
            keys.press(window, XK_Next);
            state = zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QString::number(ord));
            QCOMPARE(state.value(QStringLiteral("pageOrd")), QString::number(ord));
        }
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        // Showing pages wrote nothing into the document.
        QVERIFY(picturesprogramFileBytes(path) == before);
        QCOMPARE(QDir(folder + QStringLiteral("/images")).entryList(QDir::Files), QStringList{QStringLiteral("mrizka.png")});
    }
};

ZT_TEST_MAIN(TestPicturesProgram)
#include "tst_picturesprogram.moc"
