// test-needs: xvfb
// The staged program with the drawing aids, driven by the mouse: the ruler is
// moved, lengthened by its end and, at last, turned by its handle; with
// "Přichytávat k bodům" on the set square is dropped against it, attaches and
// slides along it, and a pen stroke beside its edge follows the edge; the
// protractor's cross hides it and unchecks its action; the compass is opened by
// its pencil leg and draws an arc by its lower hole; a guide line is pulled out
// of the top ruler. Saved and opened again, the document holds the "arc" row
// and the "line" row along the ruler's edge; the guide line is back after a
// turn to the next page and back.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor aidsprogramMark(32, 192, 64);

// The program driven through its command file; every command is waited for
// until the window's state file counts it as run.
class AidsprogramProgram {
public:
    QString probePath;
    QString commandsPath;
    QProcess process;
    int sent = 0;

    bool start(const QString &document)
    {
        probePath = TestEnv::freshDir(QStringLiteral("aidsprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("aidscommands")) + QStringLiteral("/commands.txt");
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath)
               && zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")) == QLatin1String("1");
    }

    QMap<QString, QString> run(const QByteArray &line)
    {
        if (!zt::xtest::appendCommand(commandsPath, line))
            return {};
        const QString count = QString::number(++sent);
        const QMap<QString, QString> state =
            zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), count, 30000);
        return state.value(QStringLiteral("commandsRun")) == count ? state : QMap<QString, QString>();
    }
    // The state as it is now (a command that changes nothing makes the window
    // write it).
    QMap<QString, QString> state() { return run("invoke slot_unsavedChangeChanged"); }
};

QList<double> aidsprogramNumbers(const QString &text)
{
    QList<double> numbers;
    for (const QString &part : text.split(QLatin1Char(',')))
        numbers << part.toDouble();
    return numbers;
}

// A point of an aid's picture in page units, the aid turned by rotation
// degrees about its pivot (both in its own units, which are page units here).
QPointF aidsprogramOnPage(const QPointF &pivotOnPage, const QPointF &pivotInItem, double rotation,
                          const QPointF &itemPoint)
{
    const double a = rotation * M_PI / 180;
    const QPointF d = itemPoint - pivotInItem;
    return pivotOnPage + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a));
}

QPointF aidsprogramTurned(const QPointF &point, const QPointF &centre, double degrees)
{
    return aidsprogramOnPage(centre, QPointF(0, 0), degrees, point - centre);
}

} // namespace

class TestAidsProgram : public QObject {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;

    QPoint screen(const QPointF &p) const { return m_page.at(p.x(), p.y()); }
    QList<QPoint> stroke(const QPointF &from, const QPointF &to, int steps = 10) const
    {
        QList<QPoint> points;
        for (int i = 1; i <= steps; ++i)
            points << screen(from + (to - from) * i / steps);
        return points;
    }

private slots:
    void aidsDrivenByTheMouse()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        // Two marks far apart tell where the page lies and at which zoom.
        int boxId = -1;
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/pomucky.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pomůcky");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            // The rectangle dropped beside a guide line.
            boxId = zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(1000, 60, 100, 60),
                                          QStringLiteral("#ff2040c0"), QStringLiteral("#ff2040c0"), &error);
            QVERIFY2(boxId != -1, qPrintable(error));
            file.insertPageAfter(1);
            file.commit();
        }
        // Strokes along a ruler become stored lines.
        {
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            user.setValue(QStringLiteral("rulerLineType"), QStringLiteral("line"));
            user.sync();
        }

        AidsprogramProgram program;
        QVERIFY2(program.start(path), "the program did not start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - pomucky.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // The geometry tool bar (with the compass) first: the page is fitted again.
        QVERIFY(!program.run("trigger actionGeomMode").isEmpty());
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, aidsprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // "Rovné pravítko": shown at the page's corner, moved, lengthened.
        QMap<QString, QString> state = program.run("trigger actionShowRuler");
        QList<double> ruler = aidsprogramNumbers(state.value(QStringLiteral("aidRuler")));
        QCOMPARE(ruler.value(0), 1.0);
        QVERIFY(x.drag(screen(QPointF(300, 33)), stroke(QPointF(300, 33), QPointF(400, 333))));
        ruler = aidsprogramNumbers(program.state().value(QStringLiteral("aidRuler")));
        const double unit = 1 / m_page.scale; // a screen pixel in page units
        QVERIFY2(qAbs(ruler.value(1) - 115) <= 2 * unit && qAbs(ruler.value(2) - 300) <= 2 * unit,
                 qPrintable(state.value(QStringLiteral("aidRuler"))));
        QPointF pivot(ruler.value(1), ruler.value(2));
        const QPointF end = aidsprogramOnPage(pivot, QPointF(15, 0), 0, QPointF(ruler.value(4) + 2, 30));
        QVERIFY(x.drag(screen(end), stroke(end, end + QPointF(100 * unit, 0))));
        ruler = aidsprogramNumbers(program.state().value(QStringLiteral("aidRuler")));
        QVERIFY2(qAbs(ruler.value(4) - (655.5 + 100 * unit)) <= 2 * unit, qPrintable(QString::number(ruler.value(4))));
        const double length = ruler.value(4);
        const double rulerBottom = pivot.y() + 67;

        // "Trojúhelník" with "Přichytávat k bodům": dropped 12 units below the
        // ruler it attaches, then slides along it.
        QVERIFY(!program.run("trigger snapToPointsAction").isEmpty());
        state = program.run("trigger actionShowTrigRuler");
        QList<double> square = aidsprogramNumbers(state.value(QStringLiteral("aidTrigRuler")));
        QCOMPARE(square.value(0), 1.0);
        const QPointF grip = aidsprogramOnPage(QPointF(square.value(1), square.value(2)), QPointF(50, 0), 0,
                                               QPointF(100, 10));
        const QPointF dropped = QPointF(250, rulerBottom + 12 + 10);
        QVERIFY(x.drag(screen(grip), stroke(grip, dropped)));
        state = program.state();
        square = aidsprogramNumbers(state.value(QStringLiteral("aidTrigRuler")));
        QVERIFY2(square.value(5) == 1.0, qPrintable(state.value(QStringLiteral("aidTrigRuler"))));
        QVERIFY(qAbs(square.value(2) - rulerBottom) < 1e-3);
        const double attachedX = square.value(1);
        const QPointF grip2 = aidsprogramOnPage(QPointF(square.value(1), square.value(2)), QPointF(50, 0), 0,
                                                QPointF(100, 10));
        QVERIFY(x.drag(screen(grip2), stroke(grip2, grip2 + QPointF(120 * unit, 3 * unit))));
        state = program.state();
        square = aidsprogramNumbers(state.value(QStringLiteral("aidTrigRuler")));
        QVERIFY2(square.value(5) == 1.0, qPrintable(state.value(QStringLiteral("aidTrigRuler"))));
        QVERIFY(qAbs(square.value(2) - rulerBottom) < 1e-3);
        QVERIFY2(qAbs(square.value(1) - attachedX - 120 * unit) <= 3 * unit,
                 qPrintable(state.value(QStringLiteral("aidTrigRuler"))));

        // A pen stroke 4 pixels above the ruler's top edge follows the edge;
        // with "Měřit" for new items its length shows beside it while it is
        // stretched.
        QVERIFY(!program.run("trigger measureNewItemsAction").isEmpty());
        QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
        const double above = pivot.y() - 4 * unit;
        const QImage beforeLine = zt::xtest::waitForStillScreen(x);
        QVERIFY(x.movePointer(screen(QPointF(250, above)).x(), screen(QPointF(250, above)).y()));
        QThread::msleep(50);
        QVERIFY(x.pressButton(true));
        for (const QPoint &p : stroke(QPointF(250, above), QPointF(550, above - 3 * unit))) {
            x.movePointer(p.x(), p.y());
            QThread::msleep(15);
        }
        const QImage stretched = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            stretched.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/ruler-line-length.png"));
        {
            // Around the middle of the line, away from the line itself, the
            // label is the only change.
            const QPoint middle = screen(QPointF(400, pivot.y()));
            int changed = 0;
            for (int y = middle.y() - 45; y <= middle.y() + 45; ++y) {
                if (qAbs(y - middle.y()) <= 8)
                    continue;
                for (int xx = middle.x() - 70; xx <= middle.x() + 70; ++xx) {
                    const QRgb a = beforeLine.pixel(xx, y);
                    const QRgb b = stretched.pixel(xx, y);
                    if (qAbs(qGray(a) - qGray(b)) > 60)
                        ++changed;
                }
            }
            QVERIFY2(changed > 15, qPrintable(QString::number(changed)));
        }
        QVERIFY(x.pressButton(false));
        QThread::msleep(50);
        QVERIFY(!program.run("trigger measureNewItemsAction").isEmpty());
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());

        // Turning the ruler by its handle turns the attached set square with it.
        const QPointF handle = aidsprogramOnPage(pivot, QPointF(15, 0), 0, QPointF(length - 14, 50));
        QList<QPoint> turn;
        for (int degrees = -2; degrees >= -10; degrees -= 2)
            turn << screen(aidsprogramTurned(handle, pivot, degrees));
        QVERIFY(x.drag(screen(handle), turn));
        state = program.state();
        ruler = aidsprogramNumbers(state.value(QStringLiteral("aidRuler")));
        square = aidsprogramNumbers(state.value(QStringLiteral("aidTrigRuler")));
        QVERIFY2(qAbs(ruler.value(3) + 10) < 1, qPrintable(state.value(QStringLiteral("aidRuler"))));
        QVERIFY(qAbs(square.value(3) - ruler.value(3)) < 1e-3);
        QCOMPARE(square.value(5), 1.0);

        // "Úhloměr" and "Kružítko".
        state = program.run("trigger actionShowProtractor");
        QCOMPARE(state.value(QStringLiteral("aidProtractor")), QStringLiteral("1"));
        state = program.run("trigger compassAction");
        QList<double> compass = aidsprogramNumbers(state.value(QStringLiteral("aidCompass")));
        QCOMPARE(compass.value(0), 1.0);
        // Moved by its needle leg, opened by its pencil leg.
        QPointF needle(compass.value(1), compass.value(2));
        const QPointF leg = needle + QPointF(-9, -191.5);
        QVERIFY(x.drag(screen(leg), stroke(leg, leg + (QPointF(900, 600) - needle))));
        compass = aidsprogramNumbers(program.state().value(QStringLiteral("aidCompass")));
        needle = QPointF(compass.value(1), compass.value(2));
        QVERIFY2(QLineF(needle, QPointF(900, 600)).length() <= 3 * unit, qPrintable(QString::number(needle.x())));
        const QPointF pencilLeg = needle + QPointF(17, -100);
        QVERIFY(x.drag(screen(pencilLeg), stroke(pencilLeg, pencilLeg + QPointF(110 * unit, 0))));
        compass = aidsprogramNumbers(program.state().value(QStringLiteral("aidCompass")));
        QVERIFY2(compass.value(5) > 0.2, qPrintable(QString::number(compass.value(5))));
        QVERIFY(QLineF(QPointF(compass.value(1), compass.value(2)), needle).length() < 1e-3);
        const double radius = compass.value(4);
        // An arc drawn by the lower hole, a quarter turn clockwise.
        const QPointF hole(compass.value(6), compass.value(7));
        QList<QPoint> arc;
        for (int degrees = 10; degrees <= 90; degrees += 10)
            arc << screen(aidsprogramTurned(hole, needle, degrees));
        QVERIFY(x.drag(screen(hole), arc));

        // A look at all the aids.
        const QImage shot = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            shot.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/aids-program.png"));

        // The protractor's cross hides it and unchecks its action.
        const QPoint cross = screen(QPointF(200, 239));
        QVERIFY(x.drag(cross, {cross}));
        state = program.state();
        QCOMPARE(state.value(QStringLiteral("aidProtractor")), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("aidActions")), QStringLiteral("1,1,0,1"));

        // "Zobrazit vodítka": the rulers take room, the page is found again; a
        // horizontal line is pulled out of the top ruler.
        program.run("trigger actionShowGuideLines");
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, aidsprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY(m_page.isValid());
        state = program.state();
        const QList<double> guides = aidsprogramNumbers(state.value(QStringLiteral("guideLines")));
        QVERIFY2(guides.size() >= 2, qPrintable(state.value(QStringLiteral("guideLines"))));
        const QPointF onRuler(600, guides.value(0) - 7 / m_page.scale);
        QVERIFY(x.drag(screen(onRuler), stroke(onRuler, QPointF(600, 150))));
        state = program.state();
        const QString lineY = state.value(QStringLiteral("guideLines")).section(QLatin1Char(','), 2);
        QVERIFY2(qAbs(lineY.toDouble() - 150) <= 2 / m_page.scale, qPrintable(state.value(QStringLiteral("guideLines"))));

        // With "Přichytávat k bodům" the rectangle dropped with its top 11
        // units below the guide line lands on it.
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
        const QPointF boxGrip(1050, 90);
        QVERIFY(x.drag(screen(boxGrip), stroke(boxGrip, QPointF(1050, int(lineY.toDouble()) + 11 + 30))));
        const QImage snapped = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            snapped.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/guide-snap.png"));
        {
            // On the screen: the box's blue reaches up to the guide line.
            const QColor blue = snapped.pixelColor(screen(QPointF(1025, 156)));
            QVERIFY2(blue.blue() > 150 && blue.red() < 100, qPrintable(blue.name()));
        }

        // Saved; the guide line is back after the next page and back.
        QVERIFY(!program.run("invoke on_actionSave_triggered").isEmpty());
        QCOMPARE(program.run("invoke on_actionNextPage_triggered").value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        state = program.run("invoke on_actionPrevPage_triggered");
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        state = program.state();
        QCOMPARE(state.value(QStringLiteral("guideLines")).section(QLatin1Char(','), 2), lineY);

        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.process.exitCode(), 0);

        // The saved file: the box on the guide line, the arc with its region
        // and the line along the edge with its measure flag.
        {
            const QList<QVariantMap> box = zt::xtest::readRows(
                path, QStringLiteral("select left, top from items where id = %1").arg(boxId));
            QCOMPARE(box.size(), 1);
            // The guide's position counts as a whole number.
            QCOMPARE(box.first().value(QStringLiteral("top")).toInt(), int(lineY.toDouble()));
        }
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QVERIFY2(rows.contains(QStringLiteral("arc")), qPrintable(QStringList(rows.keys()).join(',')));
        const QVariantMap arcRow = rows.value(QStringLiteral("arc"));
        const QStringList region = arcRow.value(QStringLiteral("region")).toString().split(QLatin1Char(';'));
        QCOMPARE(region.size(), 3);
        QVERIFY2(qAbs(region.at(0).toDouble() - radius) < 0.01, qPrintable(arcRow.value("region").toString()));
        QVERIFY2(qAbs(region.at(2).toDouble() + 90) < 2, qPrintable(arcRow.value("region").toString()));
        QCOMPARE(arcRow.value(QStringLiteral("layer")).toInt(), 112);
        QVERIFY(qAbs(arcRow.value(QStringLiteral("left")).toInt() - needle.x()) <= 1);
        QVERIFY(qAbs(arcRow.value(QStringLiteral("top")).toInt() - needle.y()) <= 1);
        QVERIFY(rows.contains(QStringLiteral("line")));
        const QVariantMap lineRow = rows.value(QStringLiteral("line"));
        QVERIFY2(qAbs(lineRow.value(QStringLiteral("top")).toDouble() - pivot.y()) <= 1.5,
                 qPrintable(lineRow.value(QStringLiteral("top")).toString()));
        QVERIFY(qAbs(lineRow.value(QStringLiteral("left")).toDouble() - 250) <= 3 * unit);
        QCOMPARE(lineRow.value(QStringLiteral("measure")).toInt(), 1);
        QVERIFY2(lineRow.value(QStringLiteral("width")).toInt() > 250 && qAbs(lineRow.value(QStringLiteral("height")).toInt()) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(lineRow.value("width").toInt()).arg(lineRow.value("height").toInt())));
    }
};

ZT_TEST_MAIN(TestAidsProgram)
#include "tst_aidsprogram.moc"
