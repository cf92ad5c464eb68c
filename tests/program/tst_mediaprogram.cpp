// test-needs: xvfb
// The staged program shows a page with an animated GIF, an SVG drawing with
// Czech text and the icons of a sound, a video, a Flash animation and an
// album: every row becomes a page item, the GIF's frames follow each other on
// the screen, the Czech text read from UTF-8 looks exactly like the same text
// written as character references (ink for ink, up to the edges), and a click on the sound's icon opens the
// sound player. Showing the page changes no row.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/tinygif.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor mediaprogramFrames[3] = {QColor(230, 20, 20), QColor(20, 200, 40), QColor(30, 40, 230)};
const QColor mediaprogramUtf8Back(255, 230, 0);
// Of the same brightness as the other band, so that the letters' edges
// blend alike.
const QColor mediaprogramReferenceBack(140, 230, 255);
const QColor mediaprogramSoundPreview(250, 0, 250);

QString mediaprogramProbeText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool mediaprogramNear(QRgb pixel, const QColor &colour, int tolerance)
{
    const QColor c(pixel);
    return qAbs(c.red() - colour.red()) < tolerance && qAbs(c.green() - colour.green()) < tolerance
           && qAbs(c.blue() - colour.blue()) < tolerance;
}

// The screen rectangle of the pixels in the colour; empty when there are none.
QRect mediaprogramFind(const QImage &screen, const QColor &colour)
{
    return zt::xtest::findColour(screen, colour);
}

// The dark pixels inside the rectangle, as a picture of its size.
QImage mediaprogramInk(const QImage &screen, const QRect &area)
{
    QImage ink(area.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (qGray(screen.pixel(area.left() + x, area.top() + y)) < 100)
                ink.setPixel(x, y, 1);
    return ink;
}

int mediaprogramCount(const QImage &ink)
{
    int n = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            n += ink.pixelIndex(x, y);
    return n;
}

void mediaprogramRow(QSqlQuery &q, int page, const QString &type, const QString &src, const QString &extra,
                     const QString &extraValue, int left, int top, int width, int height,
                     const QString &author = QString())
{
    QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, %1, left, top, width, height, layer, "
                                     "created_by) values(?, ?, ?, ?, ?, ?, ?, ?, 65, ?)")
                          .arg(extra)));
    q.addBindValue(page);
    q.addBindValue(type);
    q.addBindValue(src);
    q.addBindValue(extraValue);
    q.addBindValue(left);
    q.addBindValue(top);
    q.addBindValue(width);
    q.addBindValue(height);
    q.addBindValue(author);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

QByteArray mediaprogramTextSvg(const QByteArray &utf8Text, const QByteArray &referencedText)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"100\">"
           "<rect x=\"0\" y=\"0\" width=\"520\" height=\"50\" fill=\"#ffe600\"/>"
           "<rect x=\"0\" y=\"50\" width=\"520\" height=\"50\" fill=\"#8ce6ff\"/>"
           "<text x=\"6\" y=\"34\" font-family=\"DejaVu Sans\" font-size=\"24\" fill=\"black\">"
           + utf8Text
           + "</text><text x=\"6\" y=\"84\" font-family=\"DejaVu Sans\" font-size=\"24\" fill=\"black\">"
           + referencedText + "</text></svg>";
}

} // namespace

class TestMediaProgram : public QObject {
    Q_OBJECT

private slots:
    void mediaPage()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        QVERIFY2(x.movePointer(0, 0), "the X server offers no test extension for pointer input");

        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/media.zt");
        const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
        QByteArray references;
        for (const QChar c : czech)
            references += c.unicode() < 128 ? QByteArray(1, char(c.unicode()))
                                            : "&#" + QByteArray::number(c.unicode()) + ';';
        for (const char *sub : {"images", "audio", "video", "swf"})
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
        {
            QFile gif(folder + QStringLiteral("/images/tri.gif"));
            QVERIFY(gif.open(QIODevice::WriteOnly));
            gif.write(zt::test::tinyGif({mediaprogramFrames[0], mediaprogramFrames[1], mediaprogramFrames[2]}, 16,
                                        16, 40, true));
            QFile svg(folder + QStringLiteral("/images/text.svg"));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(mediaprogramTextSvg(czech.toUtf8(), references));
        }
        QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                            folder + QStringLiteral("/audio/tone.wav")));
        QImage preview(48, 48, QImage::Format_RGB32);
        preview.fill(mediaprogramSoundPreview);
        QVERIFY(preview.save(folder + QStringLiteral("/images/zvuk.png")));
        zt::test::writeEmptyDocument(path, QStringLiteral("Média"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            mediaprogramRow(q, page, QStringLiteral("image"), QStringLiteral("images/tri.gif"), QStringLiteral("zoom"),
                            QStringLiteral("X:auto:0"), 40, 40, 160, 160);
            mediaprogramRow(q, page, QStringLiteral("svg"), QStringLiteral("images/text.svg"), QStringLiteral("name"),
                            QStringLiteral("Text"), 240, 40, 520, 100);
            mediaprogramRow(q, page, QStringLiteral("audio"), QStringLiteral("audio/tone.wav"),
                            QStringLiteral("prev_img"), QStringLiteral("images/zvuk.png"), 40, 260, 64, 64);
            mediaprogramRow(q, page, QStringLiteral("video"), QStringLiteral("video/klip.avi"),
                            QStringLiteral("prev_img"), QString(), 140, 260, 64, 64, QStringLiteral("jiny"));
            mediaprogramRow(q, page, QStringLiteral("flash"), QStringLiteral("swf/anim.swf"),
                            QStringLiteral("prev_img"), QString(), 240, 260, 64, 64);
            mediaprogramRow(q, page, QStringLiteral("album"), QString(), QStringLiteral("prev_img"), QString(), 340,
                            260, 64, 64);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        zt::xtest::suppressAdminWarning();

        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe));
            // The page's items are counted once the page has been shown.
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probe);
        QElapsedTimer timer;
        // Every one of the six rows became a page item.
        QVERIFY2(state.value(QStringLiteral("pageItems")) == QLatin1String("other:6"),
                 qPrintable(mediaprogramProbeText(probe)));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - media.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");

        // The GIF's three frames take turns at one place on the screen.
        QImage screen;
        QList<int> seen;
        QRect gifArea;
        timer.restart();
        while (timer.elapsed() < 15000 && seen.size() < 3) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < 3; ++i) {
                const QRect r = mediaprogramFind(screen, mediaprogramFrames[i]);
                if (r.width() > 40 && r.height() > 40 && !seen.contains(i)) {
                    QVERIFY2(gifArea.isNull() || (r.center() - gifArea.center()).manhattanLength() < 6,
                             "the frames are not shown at one place");
                    gifArea = r;
                    seen << i;
                }
            }
            QThread::msleep(150);
        }
        QCOMPARE(seen.size(), 3);

        // The Czech line read from UTF-8 has exactly the ink of the line
        // written with character references (a Latin-1 reading would draw
        // other, more letters).
        QRect utf8Band, referenceBand;
        timer.restart();
        while (timer.elapsed() < 15000) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            utf8Band = mediaprogramFind(screen, mediaprogramUtf8Back);
            referenceBand = mediaprogramFind(screen, mediaprogramReferenceBack);
            if (utf8Band.width() > 100 && referenceBand.width() > 100)
                break;
            QThread::msleep(200);
        }
        QVERIFY2(utf8Band.width() > 100 && referenceBand.width() > 100, "the SVG drawing is not on the screen");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/media.png"));
        const int bandHeight = std::min(utf8Band.height(), referenceBand.height());
        const QImage utf8Ink =
            mediaprogramInk(screen, QRect(utf8Band.topLeft(), QSize(utf8Band.width(), bandHeight)));
        const QImage referenceInk =
            mediaprogramInk(screen, QRect(referenceBand.topLeft(), QSize(utf8Band.width(), bandHeight)));
        const int ink = mediaprogramCount(referenceInk);
        // The two bands start at other fractions of a screen pixel, so the
        // lines are compared at the best of the one-pixel shifts.
        int differing = -1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int shifted = 0;
                for (int y = 1; y + 1 < bandHeight; ++y)
                    for (int xx = 1; xx + 1 < utf8Band.width(); ++xx)
                        shifted += utf8Ink.pixelIndex(xx, y) != referenceInk.pixelIndex(xx + dx, y + dy) ? 1 : 0;
                if (differing < 0 || shifted < differing)
                    differing = shifted;
            }
        const QString inks = QStringLiteral("ink %1 and %2, %3 differing")
                                 .arg(mediaprogramCount(utf8Ink))
                                 .arg(ink)
                                 .arg(differing);
        QVERIFY2(ink > 300, qPrintable(inks));
        // Both lines lie at other fractions of a screen pixel, so their edges
        // may differ a little.
        QVERIFY2(differing * 5 < ink, qPrintable(inks));

        // The sound's icon shows its preview; a click on it opens the player.
        const QRect sound = mediaprogramFind(screen, mediaprogramSoundPreview);
        QVERIFY2(sound.width() > 20, "the sound's icon is not on the screen");
        QVERIFY(x.drag(sound.center(), {sound.center()}));
        const unsigned long player = x.waitForWindow(QStringLiteral("Přehrávač zvuku"), 15000);
        QVERIFY2(player, "no sound player after the click");
        // The player shows under its own title first and names the file once
        // it has opened it.
        QElapsedTimer titled;
        titled.start();
        while (!x.windowTitle(player).endsWith(QStringLiteral("tone.wav")) && titled.elapsed() < 10000)
            QThread::msleep(50);
        QVERIFY2(x.windowTitle(player).endsWith(QStringLiteral("tone.wav")), qPrintable(x.windowTitle(player)));
        QThread::msleep(500);
        screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/media-player.png"));
        QVERIFY(x.requestClose(player));
        QThread::msleep(300);

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Showing and playing changed no row.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select group_concat(type || ':' || left || ',' || top || ',' || width "
                                          "|| 'x' || height || ':' || coalesce(zoom, ''), ' ') from (select * "
                                          "from items order by id)")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(),
                     QStringLiteral("image:40,40,160x160:X:auto:0 svg:240,40,520x100: audio:40,260,64x64: "
                                    "video:140,260,64x64: flash:240,260,64x64: album:340,260,64x64:"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }
};

ZT_TEST_MAIN(TestMediaProgram)
#include "tst_mediaprogram.moc"
