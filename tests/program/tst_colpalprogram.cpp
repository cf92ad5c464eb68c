// test-needs: xvfb
// The staged program's floating colour palette ("Paleta barev"), driven by the
// mouse: a click on the blue circle makes the pen draw blue; a right click on
// the green circle gives a new rectangle a green fill; the magenta circle
// dragged onto a rectangle fills it; the dropper marks a circle and fills it
// with a colour of the page; a double click opens "Změň barvu", whose colour
// stays in the circle when the palette is made again after a page change; the
// cross closes the palette. Saved and opened again, the rows hold the fills
// and the page shows the blue stroke.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor colpalprogramMark(32, 192, 64);
const QColor colpalprogramSource(128, 64, 160);

// The circle's centre on the screen, the palette's corner given.
QPoint colpalprogramCircle(const QPoint &corner, int column, int row)
{
    return corner + QPoint(44 * column + 26, 44 * row + 26);
}

bool colpalprogramNear(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestColPalProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;
    QString m_described;

    QPoint screen(double x, double y) const { return m_page.at(x, y); }
    QList<QPoint> handTo(const QPoint &from, const QPoint &to) const { return zt::xtest::handPath(from, to, 10); }

    // The palette's corner on the screen once it is shown there (colPal=1,x,y,mark).
    QPoint paletteCorner(const QMap<QString, QString> &state)
    {
        const QStringList parts = state.value(QStringLiteral("colPal")).split(QLatin1Char(','));
        if (parts.size() != 4 || parts.at(0) != QLatin1String("1"))
            return QPoint(-1, -1);
        return QPoint(parts.at(1).toInt(), parts.at(2).toInt());
    }
    QString paletteColour(const QMap<QString, QString> &state, int index)
    {
        return state.value(QStringLiteral("colPalColors")).split(QLatin1Char(',')).value(index);
    }
    // The screen until the pixel shows the colour; whether it did in 15 s.
    bool waitForPixel(XClient &x, const QPoint &at, const QColor &colour)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            if (colpalprogramNear(x.grabScreen().pixelColor(at), colour))
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return false;
    }
    // The command run; the state after it.
    QMap<QString, QString> run(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
        return stateNow();
    }

private slots:
    void paletteAsAColourBox()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;

        // Two green marks tell where the page lies; a grey rectangle to fill
        // and a violet one for the dropper.
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/paleta.zt");
        int target = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Paleta");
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
            target = zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(700, 300, 250, 200),
                                           QStringLiteral("#ffc0c0c0"), QStringLiteral("#ff000000"), &error);
            QVERIFY2(target != -1, qPrintable(error));
            QVERIFY(zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(300, 650, 150, 150),
                                          QStringLiteral("#ff8040a0"), QStringLiteral("#ff8040a0"), &error)
                    != -1);
            file.insertPageAfter(1);
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - paleta.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, colpalprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // "Paleta barev" shows the palette near the view's top left corner.
        QMap<QString, QString> state = run("trigger actionShowColPal");
        const QPoint corner = paletteCorner(state);
        QVERIFY2(corner.x() >= 0, qPrintable(state.value(QStringLiteral("colPal"))));
        QVERIFY(waitForPixel(x, colpalprogramCircle(corner, 3, 0), QColor(0, 0, 255)));
        const QImage shown = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            shown.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/colpal-program.png"));

        // The pen: a click on the blue circle, then a stroke on the page.
        run("invoke selectToolById 3");
        QVERIFY(zt::xtest::clickOnScreen(x, colpalprogramCircle(corner, 3, 0)));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("penColor")).endsWith(QLatin1String("0000ff"), Qt::CaseInsensitive);
        });
        QCOMPARE(state.value(QStringLiteral("penColor")).right(6).toLower(), QStringLiteral("0000ff"));
        const QPoint strokeFrom = screen(200, 450);
        const QPoint strokeTo = screen(550, 450);
        QVERIFY(x.drag(strokeFrom, handTo(strokeFrom, strokeTo)));
        const QPoint onStroke = screen(375, 450);
        QVERIFY2(waitForPixel(x, onStroke, QColor(0, 0, 255)),
                 qPrintable(x.grabScreen().pixelColor(onStroke).name()));

        // The brush: a right click on the green circle, then a rectangle.
        QVERIFY(zt::xtest::clickOnScreen(x, colpalprogramCircle(corner, 4, 1), 3));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("brushColor")).endsWith(QLatin1String("00ff00"), Qt::CaseInsensitive);
        });
        QCOMPARE(state.value(QStringLiteral("brushColor")).right(6).toLower(), QStringLiteral("00ff00"));
        QCOMPARE(state.value(QStringLiteral("penColor")).right(6).toLower(), QStringLiteral("0000ff"));
        run("invoke selectToolById 1");
        const QPoint rectFrom = screen(300, 250);
        const QPoint rectTo = screen(500, 360);
        QVERIFY(x.drag(rectFrom, handTo(rectFrom, rectTo)));

        // The magenta circle dragged onto the grey rectangle fills it.
        run("invoke selectToolById 0");
        const QPoint magenta = colpalprogramCircle(corner, 2, 0);
        QVERIFY(x.drag(magenta, handTo(magenta, screen(825, 400))));
        QVERIFY(waitForPixel(x, screen(760, 330), QColor(255, 0, 255)));
        QCOMPARE(paletteCorner(stateNow()), corner);

        // The dropper marks the dark red circle and fills it from the page.
        run("invoke selectToolById 8");
        QVERIFY(zt::xtest::clickOnScreen(x, colpalprogramCircle(corner, 0, 0)));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("colPal")).section(QLatin1Char(','), 3) == QLatin1String("0");
        });
        QCOMPARE(state.value(QStringLiteral("colPal")).section(QLatin1Char(','), 3), QStringLiteral("0"));
        QVERIFY(zt::xtest::clickOnScreen(x, screen(375, 725)));
        state = stateWhen([this](const QMap<QString, QString> &s) {
            return paletteColour(s, 0) == colpalprogramSource.name();
        });
        QCOMPARE(paletteColour(state, 0), colpalprogramSource.name());
        QCOMPARE(state.value(QStringLiteral("colPal")).section(QLatin1Char(','), 3), QStringLiteral("-1"));
        QVERIFY(waitForPixel(x, colpalprogramCircle(corner, 0, 0), colpalprogramSource));

        // A double click on the pink circle opens "Změň barvu".
        run("invoke selectToolById 0");
        const QPoint pink = colpalprogramCircle(corner, 1, 1);
        QVERIFY(x.movePointer(pink.x(), pink.y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false) && x.pressButton(true) && x.pressButton(false));
        const unsigned long dialog = describedWindow(x, m_described, QStringLiteral("Změň barvu"));
        QVERIFY2(dialog, "no colour dialog");
        // "Odstín" by its mnemonic, then on past the other fields to "HTML".
        keys.press(dialog, XK_o, Mod1Mask);
        for (int i = 0; i < 6; ++i)
            keys.press(dialog, XK_Tab);
        keys.press(dialog, XK_a, ControlMask);
        keys.press(dialog, XK_numbersign);
        keys.type(dialog, QStringLiteral("123456"));
        keys.press(dialog, XK_Return);
        state = stateWhen([this](const QMap<QString, QString> &s) { return paletteColour(s, 3) == "#123456"; });
        QCOMPARE(paletteColour(state, 3), QStringLiteral("#123456"));
        QVERIFY(waitForPixel(x, pink, QColor(0x12, 0x34, 0x56)));
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/colpal-program-used.png"));

        // The page has its clicks back: one beside the palette leaves it alone.
        QVERIFY(zt::xtest::clickOnScreen(x, screen(1000, 700)));
        zt::xtest::waitForStillScreen(x);
        QVERIFY2(stateNow().value(QStringLiteral("colPal")).startsWith(QLatin1String("1,")), "the palette went");

        // Another page deletes the palette and unchecks its action; shown
        // again, the new palette has the chosen colour in the circle.
        run("invoke on_actionNextPage_triggered");
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "2"; });
        QVERIFY(!state.contains(QStringLiteral("colPal")));
        run("invoke on_actionPrevPage_triggered");
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "1"; });
        QVERIFY(!state.contains(QStringLiteral("colPal")));
        state = run("trigger actionShowColPal");
        const QPoint again = paletteCorner(state);
        QVERIFY2(again.x() >= 0, qPrintable(state.value(QStringLiteral("colPal"))));
        QVERIFY(waitForPixel(x, colpalprogramCircle(again, 1, 1), QColor(0x12, 0x34, 0x56)));
        QVERIFY(waitForPixel(x, colpalprogramCircle(again, 0, 0), colpalprogramSource));

        // The cross closes it.
        QVERIFY(zt::xtest::clickOnScreen(x, again + QPoint(265, 5)));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("colPal")).startsWith(QLatin1String("0,"));
        });
        QVERIFY2(state.value(QStringLiteral("colPal")).startsWith(QLatin1String("0,")),
                 qPrintable(state.value(QStringLiteral("colPal"))));
        QVERIFY(waitForPixel(x, screen(60, 60), colpalprogramMark));

        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        // Opened again: the fills are stored and the stroke is blue.
        const QList<QVariantMap> rects =
            zt::xtest::readRows(path, QStringLiteral("select id, brush_color from items where type = 'rect' order by id"));
        QString targetBrush;
        QStringList newBrushes;
        for (const QVariantMap &row : rects) {
            if (row.value(QStringLiteral("id")).toInt() == target)
                targetBrush = row.value(QStringLiteral("brush_color")).toString().toLower();
            else if (row.value(QStringLiteral("id")).toInt() > target + 1)
                newBrushes << row.value(QStringLiteral("brush_color")).toString().toLower();
        }
        QCOMPARE(targetBrush, QStringLiteral("#ffff00ff"));
        QCOMPARE(newBrushes, QStringList{QStringLiteral("#ff00ff00")});

        QProcess reopened;
        const unsigned long second = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - paleta.zt"),
                                                     m_described, QStringLiteral("2"), true);
        QVERIFY(second);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, colpalprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY(m_page.isValid());
        QVERIFY2(waitForPixel(x, screen(375, 450), QColor(0, 0, 255)),
                 qPrintable(x.grabScreen().pixelColor(screen(375, 450)).name()));
        QVERIFY(waitForPixel(x, screen(760, 330), QColor(255, 0, 255)));
        QVERIFY(waitForPixel(x, screen(400, 305), QColor(0, 255, 0)));

        // The brush colour command's pop-up shows the same circles (the
        // chosen colours lived until the program ended); a click on the red
        // one gives the brush, after the double-click interval.
        run("invoke slot_selBrushColor_triggered");
        // Without the tablet tool box it opens at the screen's top left corner,
        // partly above it: its cyan circle is found there.
        QRect cyan;
        QImage popup;
        for (int look = 0; look < 100 && cyan.isEmpty(); ++look) {
            popup = x.grabScreen();
            cyan = zt::xtest::findColour(popup.copy(0, 0, 500, 90), QColor(0, 255, 255));
            if (cyan.isEmpty())
                QThread::msleep(100);
        }
        QVERIFY2(!cyan.isEmpty(), "no pop-up with the palette's circles");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            popup.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/colpal-program-popup.png"));
        const QPoint popupCorner = cyan.center() - QPoint(2 * 44 + 26, 44 + 26);
        QVERIFY(zt::xtest::clickOnScreen(x, colpalprogramCircle(popupCorner, 4, 0) + QPoint(0, 8)));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("brushColor")).endsWith(QLatin1String("ff0000"), Qt::CaseInsensitive);
        });
        QVERIFY2(state.value(QStringLiteral("brushColor")).endsWith(QLatin1String("ff0000"), Qt::CaseInsensitive),
                 qPrintable(state.value(QStringLiteral("brushColor"))));
        QVERIFY(closeUnchanged(x, reopened, second));
    }
};

ZT_TEST_MAIN(TestColPalProgram)
#include "tst_colpalprogram.moc"
