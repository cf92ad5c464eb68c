// test-needs: xvfb
// The staged program with a document whose page holds two green squares: the
// polygon tool draws a triangle, a click selects it, and the mouse drags one
// corner's handle to a new place. While the corner moves the status bar shows
// no size; Ctrl+Z puts the corner back; dragged again and saved, the file holds
// the moved corner and the two others where they were drawn.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor pointhandlesprogramGreen(32, 192, 64);
// The squares at (100, 100) and (600, 400), 20 and 100 units wide, span this.
const QRect pointhandlesprogramSquares(100, 100, 520, 320);

QList<QPointF> pointhandlesprogramPoints(const QString &region)
{
    QList<QPointF> points;
    for (const QString &part : region.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        points << QPointF(part.section(QLatin1Char(','), 0, 0).toDouble(),
                          part.section(QLatin1Char(','), 1).toDouble());
    return points;
}

} // namespace

class TestPointHandlesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_path;
    QProcess m_process;
    unsigned long m_window = 0;
    zt::xtest::PageOnScreen m_page;

    QMap<QString, QString> run(const QByteArray &text)
    {
        command(text);
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
    }
    QPoint screen(const QPointF &p) const { return m_page.at(p.x(), p.y()); }
    QString storedRegion()
    {
        const QList<QVariantMap> rows =
            zt::xtest::readRows(m_path, QStringLiteral("select region from items where type = 'poly'"));
        return rows.size() == 1 ? rows.first().value(QStringLiteral("region")).toString() : QString();
    }
    bool titleChanged(const QMap<QString, QString> &s)
    {
        return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
    }
    // A click on the triangle selects it; the status bar then names it.
    bool selectTriangle(XClient &x, const QPointF &inside)
    {
        if (!zt::xtest::clickOnScreen(x, screen(inside)))
            return false;
        const QMap<QString, QString> s = stateWhen([](const QMap<QString, QString> &state) {
            return state.value(QStringLiteral("statusText")).startsWith(QLatin1String("id: "));
        });
        return s.value(QStringLiteral("statusText")).startsWith(QLatin1String("id: "));
    }
    // Presses on the corner, moves to the target as a hand does and releases
    // there; the status text seen while the button is still down.
    QString dragCorner(XClient &x, const QPointF &from, const QPointF &to)
    {
        const QPoint start = screen(from);
        if (!x.movePointer(start.x(), start.y()))
            return QStringLiteral("no pointer");
        QThread::msleep(100);
        x.pressButton(true);
        for (const QPoint &p : zt::xtest::handPath(start, screen(to), 16)) {
            x.movePointer(p.x(), p.y());
            QThread::msleep(20);
        }
        const QString during = stateNow().value(QStringLiteral("statusText"));
        zt::xtest::saveScreenshot(x, QStringLiteral("pointhandles-dragging.png"));
        x.pressButton(false);
        return during;
    }

private slots:
    void cornerDraggedUndoneAndStored()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        m_path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/rohy.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Rohy");
            zt::ScrivoFile document(m_path, record);
            const QSqlDatabase db = QSqlDatabase::database();
            const QString green = QStringLiteral("#ff20c040");
            const QString black = QStringLiteral("#ff000000");
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, document.actPageId(), QRect(100, 100, 20, 20), green, black, &error)
                         != -1,
                     qPrintable(error));
            QVERIFY2(zt::xtest::addRectRow(db, document.actPageId(), QRect(600, 400, 20, 20), green, black, &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(m_process, {QStringLiteral("-d"), m_path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        m_window = x.waitForWindow(QStringLiteral("Quorvane - rohy.zt"), 20000);
        QVERIFY2(m_window, "no window with the document's title");
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, pointhandlesprogramGreen, pointhandlesprogramSquares);
        QVERIFY2(m_page.isValid(), "the page's squares are not on the screen");

        // A triangle: three corners and a click beside the first closes it.
        run("invoke selectToolById 13");
        const QList<QPointF> corners{{300, 150}, {500, 150}, {400, 330}};
        for (const QPointF &c : corners) {
            QVERIFY(zt::xtest::clickOnScreen(x, screen(c)));
            QThread::msleep(250);
        }
        QVERIFY(zt::xtest::clickOnScreen(x, screen(corners.first()) + QPoint(3, 4)));
        QVERIFY2(titleChanged(stateWhen([this](const QMap<QString, QString> &s) { return titleChanged(s); })),
                 "the triangle was not stored");
        QVERIFY(!titleChanged(saveNow()));
        const QString drawn = storedRegion();
        QList<QPointF> before = pointhandlesprogramPoints(drawn);
        QCOMPARE(before.size(), 3);
        const double tolerance = 1.5 / m_page.scale;
        for (int i = 0; i < 3; ++i)
            QVERIFY2(QLineF(before.at(i), corners.at(i)).length() <= tolerance, qPrintable(drawn));

        // The second corner dragged: no size in the status bar meanwhile.
        const QPointF inside(400, 210);
        const QPointF target(560, 230);
        QVERIFY(selectTriangle(x, inside));
        zt::xtest::saveScreenshot(x, QStringLiteral("pointhandles-selected.png"));
        const QString during = dragCorner(x, before.at(1), target);
        QVERIFY2(!QRegularExpression(QStringLiteral("^-?\\d+, -?\\d+$")).match(during).hasMatch(),
                 qPrintable(during));
        QVERIFY2(during.isEmpty() || during.startsWith(QLatin1String("id: ")), qPrintable(during));
        QVERIFY2(titleChanged(stateWhen([this](const QMap<QString, QString> &s) { return titleChanged(s); })),
                 "the drag stored nothing");
        zt::xtest::saveScreenshot(x, QStringLiteral("pointhandles-dragged.png"));

        // Ctrl+Z shows the page again with the corner back; saved, the row
        // holds the drawn corners.
        const int shows = stateNow().value(QStringLiteral("pageShows")).toInt();
        zt::xtest::Keyboard keys;
        keys.press(m_window, XK_z, ControlMask);
        const QMap<QString, QString> undone = stateWhen([shows](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageShows")).toInt() > shows;
        });
        QVERIFY2(undone.value(QStringLiteral("pageShows")).toInt() > shows, "Ctrl+Z did not undo");
        saveNow();
        QCOMPARE(storedRegion(), drawn);

        // Dragged again and saved; the program ends.
        QVERIFY(selectTriangle(x, inside));
        dragCorner(x, before.at(1), target);
        QVERIFY2(titleChanged(stateWhen([this](const QMap<QString, QString> &s) { return titleChanged(s); })),
                 "the second drag stored nothing");
        saveNow();
        QVERIFY(closeUnchanged(x, m_process, m_window));

        // The file opened again: the dragged corner is where the mouse left
        // it, the others where they were drawn.
        const QString stored = storedRegion();
        const QList<QPointF> after = pointhandlesprogramPoints(stored);
        QCOMPARE(after.size(), 3);
        QVERIFY2(QLineF(after.at(0), before.at(0)).length() < 0.01 && QLineF(after.at(2), before.at(2)).length() < 0.01,
                 qPrintable(drawn + " / " + stored));
        QVERIFY2(QLineF(after.at(1), target).length() <= tolerance, qPrintable(stored));
    }
};

ZT_TEST_MAIN(TestPointHandlesProgram)
#include "tst_pointhandlesprogram.moc"
