// test-needs: xvfb
// The staged program with a document whose page holds one rectangle: a click
// selects it, a drag of its bottom-right handle makes it larger with its
// top-left corner kept, a drag through the rotation zone at that corner turns it
// a quarter clockwise, and the save at closing stores the new size and angle,
// which the file holds when it is opened again. A turned picture's handles
// turn with it, and its corner dragged with Shift widens it along its own axes.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTransform>
#include <QLineF>

#include <algorithm>
#include <climits>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor selectionhandlesprogramFill(32, 192, 64);

// Whether a pixel is one of the handles' black edges.
bool selectionhandlesprogramDark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The dark pixels of the page area that lie outside the rectangle.
QList<QPoint> selectionhandlesprogramDarkOutside(const QImage &screen, const QRect &page, const QRect &allowed)
{
    QList<QPoint> found;
    for (int y = page.top(); y <= page.bottom(); ++y) {
        for (int x = page.left(); x <= page.right(); ++x) {
            if (!allowed.contains(x, y) && selectionhandlesprogramDark(screen.pixel(x, y)))
                found << QPoint(x, y);
        }
    }
    return found;
}

// The angle at the top corner of a turned rectangle of the colour (a turn
// between 0 and 90 degrees puts its corners at the topmost, leftmost and
// rightmost pixels): 90 when it is a rectangle, other when it is slanted.
double selectionhandlesprogramCornerAngle(const QImage &screen, const QColor &colour)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    QPoint top(0, INT_MAX), left(INT_MAX, 0), right(-1, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (qAbs(c.red() - colour.red()) >= 8 || qAbs(c.green() - colour.green()) >= 8
                || qAbs(c.blue() - colour.blue()) >= 8)
                continue;
            if (y < top.y())
                top = QPoint(x, y);
            if (x < left.x())
                left = QPoint(x, y);
            if (x > right.x())
                right = QPoint(x, y);
        }
    }
    const double a = QLineF(QPointF(top), QPointF(right)).angleTo(QLineF(QPointF(top), QPointF(left)));
    return std::min(a, 360 - a);
}

} // namespace

class TestSelectionHandlesProgram : public QObject {
    Q_OBJECT

private slots:
    void resizeAndTurnByMouseAreSaved()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tvar.zt");
        int itemId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Tvar");
            zt::ScrivoFile document(path, record);
            QString error;
            itemId = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(200, 150, 160, 120),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff000000"), &error);
            QVERIFY2(itemId != -1, qPrintable(error));
            document.commit();
        }

        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tvar.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // The rectangle on the screen and the zoom it is shown at.
        const QRect shown = zt::xtest::waitForColourChange(x, selectionhandlesprogramFill, QRect(), 20000);
        QVERIFY2(!shown.isEmpty(), "the page's rectangle is not on the screen");
        const double scale = shown.width() / 160.0;

        // A click selects it; its bottom-right handle stands just outside the
        // corner and is dragged 40 and 30 screen pixels further.
        const QPoint centre = shown.center();
        QVERIFY(x.drag(centre, {centre}));
        QThread::msleep(300);
        const QPoint handle(shown.right() + 4, shown.bottom() + 4);
        QList<QPoint> path1;
        for (int i = 1; i <= 10; ++i)
            path1 << handle + QPoint(4 * i, 3 * i);
        QVERIFY(x.drag(handle, path1));
        const QRect larger = zt::xtest::waitForColourChange(x, selectionhandlesprogramFill, shown, 10000);
        QVERIFY2(larger.width() > shown.width() + 30, qPrintable(QStringLiteral("%1 -> %2").arg(shown.width()).arg(larger.width())));
        QVERIFY2(std::abs(larger.left() - shown.left()) <= 1 && std::abs(larger.top() - shown.top()) <= 1,
                 "the top-left corner moved");

        // The rotation zone left of the top-left corner, outside its handle,
        // taken a quarter turn clockwise about the middle.
        const QPointF middle = QRectF(larger).center();
        const QPointF start(larger.left() - 11, larger.top() + 4);
        QList<QPoint> path2;
        for (int i = 1; i <= 36; ++i) {
            QTransform turn;
            turn.rotate(90.0 * i / 36);
            path2 << (middle + turn.map(start - middle)).toPoint();
        }
        QVERIFY(x.drag(start.toPoint(), path2));
        QThread::msleep(500);

        // Closing asks whether to save; Return gives the default answer, yes.
        QVERIFY(x.requestClose(window));
        const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 20000);
        QVERIFY2(question, "no question about the unsaved changes");
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        // The file opened again holds the larger, turned rectangle.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select left, top, width, height, angle from items where id = ?"));
            q.addBindValue(itemId);
            QVERIFY(q.exec() && q.next());
            const int width = q.value(2).toInt();
            const int height = q.value(3).toInt();
            const int angle = q.value(4).toInt();
            const QString row = QStringLiteral("%1,%2 %3x%4 angle %5")
                                    .arg(q.value(0).toInt())
                                    .arg(q.value(1).toInt())
                                    .arg(width)
                                    .arg(height)
                                    .arg(angle);
            // 40 and 30 screen pixels at the page's zoom, give or take a pixel.
            QVERIFY2(std::abs(width - (160 + 40 / scale)) <= 2 / scale + 1, qPrintable(row));
            QVERIFY2(std::abs(height - (120 + 30 / scale)) <= 2 / scale + 1, qPrintable(row));
            // A quarter clockwise is 270 counter-clockwise.
            QVERIFY2(std::abs(angle - 270) <= 2, qPrintable(row));
            // Turned about its middle: the stored corner is the unturned one.
            QCOMPARE(q.value(0).toInt(), 200);
            QCOMPARE(q.value(1).toInt(), 150);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    }

    // A picture turned by its corner zone: every resize handle turns with it
    // about its middle, none stays where the unturned picture had it; a handle
    // dragged afterwards widens it along its own axes, still a rectangle, and
    // the file keeps the new width with the angle.
    void handlesFollowATurnedPicture()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("picdoc")) + QStringLiteral("/obraz.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obraz");
            zt::ScrivoFile document(path, record);
            const QString images = QFileInfo(path).absolutePath() + QStringLiteral("/images");
            QVERIFY(QDir().mkpath(images));
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(selectionhandlesprogramFill);
            QVERIFY(picture.save(images + QStringLiteral("/zelena.png")));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(?, 'image', 'images/zelena.png', 300, 200, 160, 120, 65)"));
            q.addBindValue(document.actPageId());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            document.commit();
        }

        const QString probePath = TestEnv::freshDir(QStringLiteral("picprobe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - obraz.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const QRect shown = zt::xtest::waitForColourChange(x, selectionhandlesprogramFill, QRect(), 20000);
        QVERIFY2(!shown.isEmpty(), "the picture is not on the screen");

        // A click selects it; the zone left of its top-left corner is taken 30
        // degrees clockwise about the middle.
        const QPoint centre = shown.center();
        QVERIFY(x.drag(centre, {centre}));
        // The click is also the picture's action: its detail window opens over
        // it, and Escape closes it again.
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
        QVERIFY2(detail, "the click opened no detail window");
        zt::xtest::Keyboard keys;
        keys.press(detail, XK_Escape);
        QElapsedTimer closing;
        closing.start();
        while (!x.findWindows(QStringLiteral("Detail položky")).isEmpty() && closing.elapsed() < 10000)
            QThread::msleep(100);
        QVERIFY2(x.findWindows(QStringLiteral("Detail položky")).isEmpty(), "Escape left the detail window");
        zt::xtest::waitForStillScreen(x);
        const double degrees = 30;
        const QPointF middle = QRectF(shown).center();
        const QPointF start(shown.left() - 11, shown.top() + 4);
        QList<QPoint> turnPath;
        for (int i = 1; i <= 12; ++i) {
            QTransform turn;
            turn.rotate(degrees * i / 12);
            turnPath << (middle + turn.map(start - middle)).toPoint();
        }
        QVERIFY(x.drag(start.toPoint(), turnPath));
        const QRect turned = zt::xtest::waitForColourChange(x, selectionhandlesprogramFill, shown, 10000);
        QVERIFY2(turned.width() > shown.width() + 20, "the picture did not turn");

        // The handles: 7 pixels wide, just outside the corners and the middles
        // of the edges. Each has its dark edge at its turned place and nothing
        // dark is left at its unturned place.
        const QImage screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("turned-picture.png"));
        const QRectF r = QRectF(shown).adjusted(0, 0, 1, 1);
        const double half = 3.5;
        const QList<QPointF> unturned{{r.left() - half, r.top() - half},     {r.left() - half, r.center().y()},
                                      {r.left() - half, r.bottom() + half},  {r.right() + half, r.top() - half},
                                      {r.right() + half, r.center().y()},    {r.right() + half, r.bottom() + half},
                                      {r.center().x(), r.top() - half},      {r.center().x(), r.bottom() + half}};
        QTransform turn;
        turn.translate(middle.x(), middle.y());
        turn.rotate(degrees);
        turn.translate(-middle.x(), -middle.y());
        const auto darkNear = [&](const QPointF &p) {
            const QRect area(p.toPoint() - QPoint(5, 5), QSize(11, 11));
            return !selectionhandlesprogramDarkOutside(screen, area, QRect()).isEmpty();
        };
        // An unturned handle: a light middle with dark pixels 3 pixels above,
        // below, left and right of it (the turned edges of the picture are not).
        const auto light = [&](const QPoint &q) {
            const QRgb c = screen.pixel(q);
            return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
        };
        const auto dark = [&](const QPoint &q) { return selectionhandlesprogramDark(screen.pixel(q)); };
        const auto unturnedHandleNear = [&](const QPointF &p) {
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const QPoint q = p.toPoint() + QPoint(dx, dy);
                    if (light(q) && dark(q + QPoint(3, 0)) && dark(q - QPoint(3, 0)) && dark(q + QPoint(0, 3))
                        && dark(q - QPoint(0, 3)))
                        return true;
                }
            }
            return false;
        };
        for (const QPointF &p : unturned) {
            const QPointF wanted = turn.map(p);
            QVERIFY2(darkNear(wanted), qPrintable(QStringLiteral("no handle at %1,%2").arg(wanted.x()).arg(wanted.y())));
            QVERIFY2(!unturnedHandleNear(p), qPrintable(QStringLiteral("a handle stayed at %1,%2").arg(p.x()).arg(p.y())));
        }

        // The turned picture's bottom-right handle taken 40 pixels further along
        // the picture's own width, with Shift (without it a corner keeps the
        // picture's proportions): it grows that way and keeps its right angles.
        const QPointF corner = turn.map(QPointF(r.right() + half, r.bottom() + half));
        QList<QPoint> widerPath;
        for (int i = 1; i <= 10; ++i)
            widerPath << (corner + turn.map(QPointF(4 * i, 0)) - turn.map(QPointF(0, 0))).toPoint();
        QVERIFY(x.holdKey(XK_Shift_L, true));
        const bool dragged = x.drag(corner.toPoint(), widerPath);
        QVERIFY(x.holdKey(XK_Shift_L, false));
        QVERIFY(dragged);
        const QRect wider = zt::xtest::waitForColourChange(x, selectionhandlesprogramFill, turned, 10000);
        QVERIFY2(wider.width() > turned.width() + 20, "the turned picture did not grow");
        const QImage widened = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("turned-picture-wider.png"));
        const double corners = selectionhandlesprogramCornerAngle(widened, selectionhandlesprogramFill);
        QVERIFY2(std::abs(corners - 90) < 2.5, qPrintable(QStringLiteral("a corner of %1 degrees").arg(corners)));

        QVERIFY(x.requestClose(window));
        const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 20000);
        QVERIFY2(question, "no question about the unsaved changes");
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        const QVariantMap image = zt::xtest::readItemsByType(path).value(QStringLiteral("image"));
        const QString row = QStringLiteral("%1x%2 angle %3")
                                .arg(image.value(QStringLiteral("width")).toInt())
                                .arg(image.value(QStringLiteral("height")).toInt())
                                .arg(image.value(QStringLiteral("angle")).toInt());
        QVERIFY2(std::abs(image.value(QStringLiteral("angle")).toInt() - 330) <= 2, qPrintable(row));
        // 40 screen pixels at the page's zoom, give or take two.
        const double scale = shown.width() / 160.0;
        QVERIFY2(std::abs(image.value(QStringLiteral("width")).toInt() - (160 + 40 / scale)) <= 2 / scale + 1,
                 qPrintable(row));
        QVERIFY2(std::abs(image.value(QStringLiteral("height")).toInt() - 120) <= 2 / scale + 1, qPrintable(row));
    }
};

ZT_TEST_MAIN(TestSelectionHandlesProgram)
#include "tst_selectionhandlesprogram.moc"
