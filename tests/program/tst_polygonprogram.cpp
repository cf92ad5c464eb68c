// test-needs: xvfb
// The staged program with a document whose page holds one green square: the
// polygon tool clicks three corners and closes the shape on the first, then two
// clicks and the select tool leave an open polyline; the save stores both, and
// the file opened again holds their corners in page coordinates.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor polygonprogramFill(32, 192, 64);

QList<QPointF> polygonprogramPoints(const QString &region)
{
    QList<QPointF> points;
    for (const QString &part : region.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        points << QPointF(part.section(QLatin1Char(','), 0, 0).toDouble(), part.section(QLatin1Char(','), 1).toDouble());
    return points;
}

} // namespace

class TestPolygonProgram : public QObject {
    Q_OBJECT

    QString m_commands;

    void command(const QString &line)
    {
        QFile f(m_commands);
        QVERIFY(f.open(QIODevice::Append));
        f.write(line.toUtf8() + '\n');
        f.close();
        QThread::msleep(400);
    }

private slots:
    void polygonAndPolylineDrawnAndSaved()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        // Two squares tell where the page lies on the screen and at what zoom:
        // together they span 520 page units, so a screen pixel of rounding
        // changes the zoom read off them by a fifth of a per cent.
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/mnohouhelnik.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mnohoúhelník");
            zt::ScrivoFile document(path, record);
            const QSqlDatabase db = QSqlDatabase::database();
            const QString green = QStringLiteral("#ff20c040");
            const QString black = QStringLiteral("#ff000000");
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, document.actPageId(), QRect(100, 100, 100, 100), green, black, &error)
                         != -1,
                     qPrintable(error));
            QVERIFY2(zt::xtest::addRectRow(db, document.actPageId(), QRect(600, 400, 20, 20), green, black, &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }

        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        m_commands = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, m_commands));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QElapsedTimer timer;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - mnohouhelnik.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // The page is fitted to the view after it shows: the squares are read
        // once two grabs in a row agree.
        QRect square;
        QRect previous;
        timer.restart();
        while (timer.elapsed() < 20000 && (square.isEmpty() || square != previous)) {
            previous = square;
            QThread::msleep(300);
            square = zt::xtest::findColour(x.grabScreen(), polygonprogramFill);
        }
        QVERIFY2(!square.isEmpty(), "the page's squares are not on the screen");
        const double scale = (square.width() + 1) / 520.0;
        const QPointF origin = QPointF(square.topLeft()) - QPointF(100, 100) * scale;
        auto onScreen = [&](double sx, double sy) {
            return (origin + QPointF(sx, sy) * scale).toPoint();
        };
        auto click = [&](const QPoint &at) {
            QVERIFY(x.drag(at, {at}));
            QThread::msleep(250);
        };

        // Three corners, then a click 5 pixels from the first closes the polygon.
        command(QStringLiteral("invoke selectToolById 13"));
        const QList<QPoint> corners{onScreen(300, 120), onScreen(450, 120), onScreen(380, 260)};
        for (const QPoint &corner : corners)
            click(corner);
        click(corners.first() + QPoint(3, 4));
        // The tool is the select tool again; a new polygon tool run, two clicks,
        // and the select tool leave a polyline.
        command(QStringLiteral("invoke selectToolById 13"));
        const QList<QPoint> ends{onScreen(120, 320), onScreen(260, 380)};
        for (const QPoint &end : ends)
            click(end);
        command(QStringLiteral("invoke selectToolById 0"));

        command(QStringLiteral("invoke on_actionSave_triggered"));
        QThread::msleep(1000);
        QVERIFY(x.requestClose(window));
        // Nothing is left unsaved; should the program still ask, the default answer saves.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000)) {
            QThread::msleep(300);
            QVERIFY(x.tapKey(XK_Return));
        }
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select type, region, left, top, layer from items where type in ('poly', "
                                          "'polyline') order by type")));
            QMap<QString, QString> regions;
            while (q.next()) {
                regions.insert(q.value(0).toString(), q.value(1).toString());
                QCOMPARE(q.value(2).toInt(), 0);
                QCOMPARE(q.value(3).toInt(), 0);
                QCOMPARE(q.value(4).toInt(), 112);
            }
            QCOMPARE(regions.size(), 2);
            // The clicked screen points in page coordinates, within a screen pixel.
            const double tolerance = 1.5 / scale;
            auto matches = [&](const QString &region, const QList<QPoint> &clicks) {
                const QList<QPointF> points = polygonprogramPoints(region);
                if (points.size() != clicks.size())
                    return false;
                for (int i = 0; i < clicks.size(); ++i) {
                    const QPointF expected = (QPointF(clicks.at(i)) - origin) / scale;
                    if (QLineF(points.at(i), expected).length() > tolerance)
                        return false;
                }
                return true;
            };
            QVERIFY2(matches(regions.value(QStringLiteral("poly")), corners),
                     qPrintable(regions.value(QStringLiteral("poly"))));
            QVERIFY2(matches(regions.value(QStringLiteral("polyline")), ends),
                     qPrintable(regions.value(QStringLiteral("polyline"))));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    }
};

ZT_TEST_MAIN(TestPolygonProgram)
#include "tst_polygonprogram.moc"
