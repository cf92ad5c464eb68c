// test-needs: xvfb
// The staged program with the classroom tools, driven by the mouse and the
// keyboard: "Losování a hrací kostka" set to 10 fields in "Nastavit" and
// thrown with "Start" stops with a number of 1..10 at the top, the one under
// the pointer. The window does not offer the macro recorder ("Makrorekordér"
// and its stop are hidden); started through its command's slot it records
// the ruler shown and moved and one pen stroke, and the stop stores a script
// item on the page. Saved and opened again, the stored script run on another
// page shows the ruler where it was moved and draws the stroke.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor classroomprogramMark(32, 192, 64);
const QRect classroomprogramMarks(40, 40, 1120, 840);

QList<double> classroomprogramNumbers(const QString &text)
{
    QList<double> numbers;
    for (const QString &part : text.split(QLatin1Char(',')))
        numbers << part.toDouble();
    return numbers;
}

bool classroomprogramDark(QRgb pixel)
{
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// A dark pixel within two pixels above or below the point.
bool classroomprogramStrokeAt(const QImage &screen, const QPoint &p)
{
    for (int dy = -2; dy <= 2; ++dy)
        if (classroomprogramDark(screen.pixel(p.x(), p.y() + dy)))
            return true;
    return false;
}

} // namespace

class TestClassroomProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess m_process;
    unsigned long m_window = 0;
    zt::xtest::PageOnScreen m_page;

    QPoint screen(const QPointF &p) const { return m_page.at(p.x(), p.y()); }
    QList<QPoint> line(const QPointF &from, const QPointF &to, int steps = 20) const
    {
        QList<QPoint> points;
        for (int i = 1; i <= steps; ++i)
            points << screen(from + (to - from) * i / steps);
        return points;
    }

    // A command the window counts, waited for until it has run.
    QMap<QString, QString> run(const QByteArray &text)
    {
        command(text);
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
    }

    bool startProgram(XClient &x, const QString &path)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(m_process, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return false;
        if (zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")) != QLatin1String("1"))
            return false;
        m_window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        if (!m_window)
            return false;
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, classroomprogramMark, classroomprogramMarks);
        return m_page.isValid();
    }

    bool endProgram(XClient &x, bool save)
    {
        if (save)
            run("invoke on_actionSave_triggered");
        if (!x.requestClose(m_window))
            return false;
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            x.tapKey(save ? XK_Return : XK_Escape);
        return m_process.waitForFinished(30000) && m_process.exitCode() == 0;
    }

private slots:
    void rouletteAndMacroRecorder()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QVERIFY(keys.isOpen());

        // Two pages with the same marks in their corners.
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tabule.zt");
        int secondPage = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Tabule");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            file.insertPageAfter(1);
            QString error;
            for (int ord : {1, 2}) {
                const int pageId = file.pageIdByOrd(ord);
                if (ord == 2)
                    secondPage = pageId;
                for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                    QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, place,
                                                   QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                                 != -1,
                             qPrintable(error));
            }
            file.commit();
        }
        QVERIFY(secondPage > 0);
        QVERIFY2(startProgram(x, path), "the program did not show the page");

        // "Losování a hrací kostka": a wheel of 6 fields with 1 at the top.
        QMap<QString, QString> state = run("trigger actionShowRoulette2");
        const unsigned long roulette = x.waitForWindow(QStringLiteral("Losování a hrací kostka"), 20000);
        QVERIFY2(roulette, "no roulette window");
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("roulettes")).startsWith(QStringLiteral("6,1,1,0,0,"));
        });
        QList<double> wheel = classroomprogramNumbers(state.value(QStringLiteral("roulettes")));
        QVERIFY2(wheel.size() == 11, qPrintable(state.value(QStringLiteral("roulettes"))));
        zt::xtest::waitForStillScreen(x);

        // "Nastavit": 10 fields typed and confirmed.
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(int(wheel[5]), int(wheel[6]))));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Nastavení"), QStringLiteral("10")),
                 "the settings did not take the count");
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("roulettes")).startsWith(QStringLiteral("10,1,1,0,0,"));
        });
        QVERIFY2(state.value(QStringLiteral("roulettes")).startsWith(QStringLiteral("10,1,1,0,0,")),
                 qPrintable(state.value(QStringLiteral("roulettes"))));
        wheel = classroomprogramNumbers(state.value(QStringLiteral("roulettes")));

        // "Start": after the spin the drawn number stands under the pointer in the white field.
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(int(wheel[7]), int(wheel[8]))));
        state = stateWhen([](const QMap<QString, QString> &s) {
            const QList<double> w = classroomprogramNumbers(s.value(QStringLiteral("roulettes")));
            return w.size() == 11 && w[3] == 0 && w[4] == 1;
        }, 20000);
        wheel = classroomprogramNumbers(state.value(QStringLiteral("roulettes")));
        QVERIFY2(wheel.size() == 11 && wheel[4] == 1, qPrintable(state.value(QStringLiteral("roulettes"))));
        QVERIFY2(wheel[1] >= 1 && wheel[1] <= 10, qPrintable(state.value(QStringLiteral("roulettes"))));
        QCOMPARE(wheel[2], wheel[1]);
        const QImage shot = zt::xtest::waitForStillScreen(x);
        const QRect rouletteRect(x.windowPosition(roulette), x.windowSize(roulette));
        const QImage rouletteShot = shot.copy(rouletteRect);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            rouletteShot.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/roulette-program.png"));
        // The white field at the top of the grey wheel.
        QVERIFY(!zt::xtest::findColour(rouletteShot, QColor(255, 255, 255), 2).isEmpty());
        QVERIFY(!zt::xtest::findColour(rouletteShot, QColor(222, 222, 222), 2).isEmpty());
        QVERIFY(x.requestClose(roulette));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Losování a hrací kostka")));

        // "Makrorekordér" is not in the window's menus: its slot shows the
        // recorder's tool bar, then its start button.
        run("invoke on_actionStartMacroRec_triggered");
        const QRect button = locateOnScreen(QStringLiteral("macroRecButton"));
        QVERIFY2(!button.isEmpty(), "no macro button");
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, classroomprogramMark, classroomprogramMarks);
        QVERIFY(m_page.isValid());
        QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("macroRec")).startsWith(QLatin1Char('1'));
        });
        QVERIFY(state.value(QStringLiteral("macroRec")).startsWith(QLatin1Char('1')));

        // The ruler shown and moved by the mouse, then a pen stroke.
        run("trigger actionShowRuler");
        QVERIFY(x.drag(screen(QPointF(300, 33)), line(QPointF(300, 33), QPointF(400, 333))));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return classroomprogramNumbers(s.value(QStringLiteral("aidRuler"))).value(2) > 200;
        });
        const QList<double> moved = classroomprogramNumbers(state.value(QStringLiteral("aidRuler")));
        QVERIFY2(moved.value(0) == 1 && moved.value(2) > 200, qPrintable(state.value(QStringLiteral("aidRuler"))));
        run("invoke selectToolById 3");
        const QPointF strokeFrom(500, 620);
        const QPointF strokeTo(800, 620);
        QVERIFY(x.drag(screen(strokeFrom), line(strokeFrom, strokeTo, 25)));
        run("invoke selectToolById 0");
        // Stopped once the recorder holds the stroke and the ruler.
        state = stateWhen([](const QMap<QString, QString> &s) {
            const QList<double> m = classroomprogramNumbers(s.value(QStringLiteral("macroRec")));
            return m.value(1) > 0 && m.value(2) > 0;
        });
        QVERIFY2(classroomprogramNumbers(state.value(QStringLiteral("macroRec"))).value(1) > 0,
                 qPrintable(state.value(QStringLiteral("macroRec"))));
        // The button now carries the stop command, hidden with the recorder:
        // its slot stops.
        run("invoke on_actionStopMacroRec_triggered");
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("macroRec")).startsWith(QLatin1Char('0'));
        });
        QVERIFY(state.value(QStringLiteral("macroRec")).startsWith(QLatin1Char('0')));
        QVERIFY(endProgram(x, true));

        // The stored script item of the first page.
        QList<QVariantMap> scripts = zt::xtest::readRows(
            path, QStringLiteral("select id, pg_id, src, width, height, layer from items where type = 'script'"));
        QCOMPARE(scripts.size(), 1);
        const QVariantMap script = scripts.first();
        QVERIFY(script.value(QStringLiteral("pg_id")).toInt() != secondPage);
        QCOMPARE(script.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(script.value(QStringLiteral("height")).toInt(), 32);
        const QString src = script.value(QStringLiteral("src")).toString();
        QVERIFY2(src.startsWith(QStringLiteral("time_0();\n\nfunction time_0()\n{\n")), qPrintable(src));
        QVERIFY2(src.contains(QStringLiteral("q.drawFreeHand(")), qPrintable(src));
        const int lastRuler = src.lastIndexOf(QStringLiteral("q.showRuler("));
        QVERIFY(lastRuler >= 0);
        const QList<double> recorded = classroomprogramNumbers(
            src.mid(lastRuler + 12, src.indexOf(QLatin1Char(')'), lastRuler) - lastRuler - 12));
        QVERIFY2(qAbs(recorded.value(0) - moved.value(1)) < 1e-3 && qAbs(recorded.value(1) - moved.value(2)) < 1e-3,
                 qPrintable(src.mid(lastRuler, 60)));

        // The script item put on the second page as well, left of its top mark.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "select :page, type, src, 200, 100, width, height, layer from items where id = :id"));
            q.bindValue(QStringLiteral(":page"), secondPage);
            q.bindValue(QStringLiteral(":id"), script.value(QStringLiteral("id")));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        // Opened again: on the second page the script draws the stroke and shows the ruler.
        QVERIFY2(startProgram(x, path), "the program did not show the page again");
        state = run("invoke on_actionNextPage_triggered");
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, classroomprogramMark, classroomprogramMarks);
        QVERIFY(m_page.isValid());
        const QPoint middle = screen((strokeFrom + strokeTo) / 2);
        QVERIFY(!classroomprogramStrokeAt(x.grabScreen(), middle));
        QVERIFY(zt::xtest::clickOnScreen(x, screen(QPointF(216, 116))));
        state = stateWhen([&](const QMap<QString, QString> &s) {
            const QList<double> r = classroomprogramNumbers(s.value(QStringLiteral("aidRuler")));
            // The page script takes whole numbers.
            return r.value(0) == 1 && qAbs(r.value(1) - recorded.value(0)) <= 1
                   && qAbs(r.value(2) - recorded.value(1)) <= 1;
        }, 30000);
        QVERIFY2(classroomprogramNumbers(state.value(QStringLiteral("aidRuler"))).value(0) == 1,
                 qPrintable(state.value(QStringLiteral("aidRuler"))));
        QElapsedTimer drawn;
        drawn.start();
        bool stroke = false;
        while (!stroke && drawn.elapsed() < 20000) {
            stroke = classroomprogramStrokeAt(x.grabScreen(), middle) && classroomprogramStrokeAt(x.grabScreen(), screen(strokeTo - QPointF(10, 0)));
            if (!stroke)
                QThread::msleep(100);
        }
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/macro-replay-program.png"));
        QVERIFY2(stroke, "the replayed stroke is not on the screen");
        QVERIFY(endProgram(x, false));
    }
};

ZT_TEST_MAIN(TestClassroomProgram)
#include "tst_classroomprogram.moc"
