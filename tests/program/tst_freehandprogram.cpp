// test-needs: xvfb
// The staged program draws on a page by hand: three pen strokes and one
// highlighter stroke, then the eraser takes a piece out of one of them. The
// save stores the drawing as one picture and one "freehand" row; opened again,
// the page shows exactly what it showed before the save.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The rectangle on the page that shows where the page lies on the screen.
const QColor freehandprogramMark(32, 192, 64);

bool freehandprogramIsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The program started on the document, with its command file and state probe.
class Program {
public:
    QString probePath;
    QString commandsPath;
    QProcess process;

    bool start(const QString &document)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath)
               && zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000)
                          .value(QStringLiteral("startDone"))
                      == QLatin1String("1");
    }

    void command(const QByteArray &line)
    {
        QFile f(commandsPath);
        if (f.open(QIODevice::Append))
            f.write(line + '\n');
        f.close();
        // The window reads the file on its timer.
        QThread::msleep(600);
    }
};

// The page's rectangle mark once it is on the screen.
QRect freehandprogramWaitForMark(XClient &x, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QRect found = zt::xtest::findColour(x.grabScreen(), freehandprogramMark);
        if (!found.isEmpty())
            return found;
        QThread::msleep(200);
    }
    return QRect();
}

QList<QPoint> freehandprogramLine(const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> points;
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return points;
}

} // namespace

class TestFreeHandProgram : public QObject {
    Q_OBJECT

private slots:
    void drawnEraseSavedAndShownAgain()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/kresba.zt");
        int pageId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kresba");
            zt::ScrivoFile document(path, record);
            pageId = document.actPageId();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(40, 40, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }

        QImage before;
        QRect area;
        QList<QPoint> strokeStarts;
        QPoint erased;
        QPoint kept;
        double scale = 1;
        QPoint pageOrigin;
        {
            Program program;
            QVERIFY2(program.start(path), "the program did not start");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            const QRect mark = freehandprogramWaitForMark(x, 20000);
            QVERIFY2(!mark.isEmpty(), "the page is not on the screen");
            scale = mark.width() / 60.0;
            pageOrigin = mark.topLeft() - QPoint(qRound(40 * scale), qRound(40 * scale));
            const auto screen = [&](double px, double py) {
                return pageOrigin + QPoint(qRound(px * scale), qRound(py * scale));
            };

            // Three pen strokes...
            program.command("invoke selectToolById 3");
            for (int i = 0; i < 3; ++i) {
                const QPoint from = screen(150, 60 + 60 * i);
                const QPoint to = screen(400, 80 + 60 * i);
                strokeStarts << from;
                QVERIFY(x.drag(from, freehandprogramLine(from, to, 25)));
                QThread::msleep(200);
            }
            // ...one highlighter stroke across them...
            program.command("invoke selectToolById 10");
            const QPoint hFrom = screen(200, 40);
            QVERIFY(x.drag(hFrom, freehandprogramLine(hFrom, screen(260, 230), 25)));
            QThread::msleep(200);
            // ...and the eraser through the middle of the first stroke.
            program.command("invoke selectToolById 9");
            erased = screen(330, 72);
            kept = screen(170, 62);
            QVERIFY(x.drag(screen(330, 40), freehandprogramLine(screen(330, 40), screen(330, 100), 20)));
            QThread::msleep(200);
            program.command("invoke selectToolById 0");
            QVERIFY(x.movePointer(0, 0));
            QThread::msleep(800);

            area = QRect(screen(100, 20), screen(450, 260));
            before = x.grabScreen().copy(area);
            QVERIFY2(freehandprogramIsDark(x.grabScreen().pixel(kept)), "the pen stroke is not on the screen");
            QVERIFY2(!freehandprogramIsDark(x.grabScreen().pixel(erased)), "the eraser left the stroke");

            program.command("invoke on_actionSave_triggered");
            QThread::msleep(1000);
            QVERIFY(x.requestClose(window));
            // Nothing is left unsaved, so the program ends without asking.
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(program.process.exitCode(), 0);
        }
        // Both pictures are kept next to the test's files for a look when it fails.
        const QString shots = TestEnv::freshDir(QStringLiteral("shots"));
        before.save(shots + QStringLiteral("/before.png"));

        // One row and one picture for the page.
        QString src;
        QRect stored;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select src, left, top, width, height, layer from items "
                                     "where type = 'freehand' and pg_id = ?"));
            q.addBindValue(pageId);
            QVERIFY(q.exec() && q.next());
            src = q.value(0).toString();
            stored = QRect(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
            QCOMPARE(q.value(5).toInt(), 907);
            QVERIFY(!q.next());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
        QCOMPARE(src, QStringLiteral("images/user_images/fh%1.png").arg(pageId));
        const QImage picture(QFileInfo(path).absolutePath() + QLatin1Char('/') + src);
        QCOMPARE(picture.size(), stored.size());
        // The picture's pixels are those of the screen: drawn where the stroke
        // is shown, empty where the eraser went.
        const auto pictureAt = [&](const QPoint &onScreen) {
            const QPointF pagePoint = QPointF(onScreen - pageOrigin) / scale;
            return picture.pixel(qBound(0, int(pagePoint.x()) - stored.left(), picture.width() - 1),
                                 qBound(0, int(pagePoint.y()) - stored.top(), picture.height() - 1));
        };
        QCOMPARE(qAlpha(pictureAt(kept)), 255);
        QCOMPARE(qAlpha(pictureAt(erased)), 0);

        // Opened again, the page looks as it did before the save.
        {
            Program program;
            QVERIFY2(program.start(path), "the program did not start again");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
            QVERIFY(window);
            QVERIFY(!freehandprogramWaitForMark(x, 20000).isEmpty());
            QVERIFY(x.movePointer(0, 0));
            QThread::msleep(800);
            const QImage after = x.grabScreen().copy(area);
            after.save(shots + QStringLiteral("/after.png"));
            QCOMPARE(after.size(), before.size());
            int differing = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int xx = 0; xx < after.width(); ++xx) {
                    const QRgb a = after.pixel(xx, y);
                    const QRgb b = before.pixel(xx, y);
                    if (qAbs(qRed(a) - qRed(b)) > 8 || qAbs(qGreen(a) - qGreen(b)) > 8
                        || qAbs(qBlue(a) - qBlue(b)) > 8)
                        ++differing;
                }
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
            QVERIFY(x.requestClose(window));
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
        }
    }
};

ZT_TEST_MAIN(TestFreeHandProgram)
#include "tst_freehandprogram.moc"
