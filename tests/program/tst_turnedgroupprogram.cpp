// test-needs: xvfb
// The staged program with a group of two rectangles, the second turned by 90
// degrees: a mouse drag moves the group, and the document saved and opened
// again keeps both members where the drag put them, the turned one at its
// own place (not at the place of its turned corner), and still turned.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The test writes a document with two far-apart marks and a group of two rectangles, then lets the
// staged program open it. It works out where the page lies on the screen from the marks, drags the
// group by one member, saves through a probe command and closes the window. Once the process has
// ended, the rows are read straight from the file and compared with the starting positions. The
// row ids, kept outside the block that owns the document, link the two halves.
const QColor turnedgroupprogramMark(32, 192, 64);

QString turnedgroupprogramColumns(const QSqlDatabase &db, int id)
{
    // A failed query or a missing row gives a null string. Split at commas, that is a list of one
    // entry, so the size checks in the test catch it before any entry is read.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select left, top, angle, group_id from items where id = %1").arg(id)) || !q.next())
        return QString();
    // toInt() turns a NULL group_id into 0, so a member that lost its group would read as 0.
    return QStringLiteral("%1,%2,%3,%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
        .arg(q.value(3).toInt());
}

} // namespace

class TestTurnedGroupProgram : public QObject {
    Q_OBJECT

private slots:
    void turnedMemberKeepsItsPlaceAfterAGroupDrag()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/otocena.zt");
        int plain = -1;
        int turned = -1;
        int group = -1;
        {
            // The document lives in this block alone, so its object is destroyed before the
            // program opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Otočená");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile document(path, record);
            const int page = document.actPageId();
            QSqlDatabase db = document.connection();
            QString error;
            // Two marks far apart tell where the page lies and at which zoom.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(db, page, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
            group = q.lastInsertId().toInt();
            plain = zt::xtest::addRectRow(db, page, QRect(300, 300, 160, 120), QStringLiteral("#ff2040c0"),
                                          QStringLiteral("#ff2040c0"), &error);
            turned = zt::xtest::addRectRow(db, page, QRect(600, 300, 200, 60), QStringLiteral("#ffc04020"),
                                           QStringLiteral("#ffc04020"), &error);
            QVERIFY2(plain > 0 && turned > 0, qPrintable(error));
            q.prepare(QStringLiteral("update items set group_id = ? where id in (?, ?)"));
            q.addBindValue(group);
            q.addBindValue(plain);
            q.addBindValue(turned);
            QVERIFY(q.exec());
            // The angle is set after the insertion, while left and top stay 600 and 300; the last
            // checks count from these values.
            QVERIFY(q.exec(QStringLiteral("update items set angle = 90 where id = %1").arg(turned)));
            QVERIFY(document.commit());
        }

        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commands));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - otocena.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        zt::xtest::waitForStillScreen(x);
        // The rectangle spans both marks: from 40, 40 to 1120 + 40 = 1160 across and 840 + 40 =
        // 880 down, hence 1120 x 840.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, turnedgroupprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The group is dragged by its plain member, 100 by 50 page units.
        const QPoint grip = page.at(380, 360);
        // The grip is the middle of the plain member: 300 + 160 / 2 = 380 and 300 + 120 / 2 = 360.
        // The aim, 480, 410, lies 100 right and 50 down.
        QVERIFY(x.drag(grip, zt::xtest::handPath(grip, page.at(480, 410))));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionSave_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), QStringLiteral("1"))
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        QVERIFY(x.requestClose(window));
        // The file is read after the process has ended, so what is compared is what the program
        // left behind.
        QVERIFY2(process.waitForFinished(30000), "the program did not end after the save");

        // A connection name of its own keeps this apart from the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        const QStringList plainRow = turnedgroupprogramColumns(db, plain).split(QLatin1Char(','));
        const QStringList turnedRow = turnedgroupprogramColumns(db, turned).split(QLatin1Char(','));
        QCOMPARE(plainRow.size(), 4);
        QCOMPARE(turnedRow.size(), 4);
        // The drag lands within a screen pixel or two of its aim.
        const double slack = 2 / page.scale + 1;
        // The measured move, not the aim, is the yardstick for the turned member: a plain left of
        // 399 gives dx = 99, and the turned left may then be 698 to 700.
        const double dx = plainRow.at(0).toInt() - 300;
        const double dy = plainRow.at(1).toInt() - 300;
        QVERIFY2(std::abs(dx - 100) <= slack && std::abs(dy - 50) <= slack,
                 qPrintable(plainRow.join(QLatin1Char(','))));
        // The turned member moved by the same amount and is still turned.
        QVERIFY2(std::abs(turnedRow.at(0).toInt() - 600 - dx) <= 1 && std::abs(turnedRow.at(1).toInt() - 300 - dy) <= 1,
                 qPrintable(turnedRow.join(QLatin1Char(','))));
        QCOMPARE(turnedRow.at(2), QStringLiteral("90"));
        QCOMPARE(turnedRow.at(3).toInt(), group);
        QCOMPARE(plainRow.at(3).toInt(), group);
        db.close();
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestTurnedGroupProgram)
#include "tst_turnedgroupprogram.moc"
