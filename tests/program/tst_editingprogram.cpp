// test-needs: xvfb
// The staged program with a document of three pages, two rectangles on the
// first: a rubber band of the select tool takes both, the group command makes
// them one group, a mouse drag moves the group, two undos take the move of
// both members back and one redo gives one of them its move again (a group
// move is stored one member row at a time); then the second page is deleted
// after its question and the document saved. The file opened again holds the
// group with its two members where the page showed them, and two pages in
// their new order.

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

const QColor editingprogramFirst(32, 192, 64);
const QColor editingprogramSecond(40, 80, 220);

QRect editingprogramWaitForRect(XClient &x, const QColor &colour, const QRect &old, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QRect found;
    while (timer.elapsed() < timeoutMs) {
        found = zt::xtest::findColour(x.grabScreen(), colour);
        if (!found.isEmpty() && found != old)
            return found;
        QThread::msleep(200);
    }
    return found;
}

void editingprogramCommand(const QString &path, const QString &line)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(line.toUtf8() + '\n');
    f.close();
    // The window reads the file every 100 ms.
    QThread::msleep(600);
}

int editingprogramInsertRect(const QSqlDatabase &db, int pageId, int left, int top, const QColor &colour)
{
    return zt::xtest::addRectRow(db, pageId, QRect(left, top, 160, 120), colour.name(QColor::HexArgb),
                                 QStringLiteral("#ff000000"));
}

} // namespace

class TestEditingProgram : public QObject {
    Q_OBJECT

private slots:
    void groupMoveUndoRedoAndPageDeletionAreSaved()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/skupina.zt");
        int first = -1, second = -1, onSecondPage = -1;
        QList<int> pages;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Skupina");
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            document.insertPageAfter(2);
            for (int ord = 1; ord <= 3; ++ord)
                pages << document.pageIdByOrd(ord);
            first = editingprogramInsertRect(document.connection(), pages[0], 100, 100, editingprogramFirst);
            second = editingprogramInsertRect(document.connection(), pages[0], 320, 180, editingprogramSecond);
            onSecondPage = editingprogramInsertRect(document.connection(), pages[1], 50, 50, editingprogramFirst);
            QVERIFY(first > 0 && second > 0 && onSecondPage > 0);
            QVERIFY(document.commit());
        }

        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commands));
        QVERIFY(zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000)
                    .value(QStringLiteral("startDone"))
                == QLatin1String("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - skupina.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        const QRect a = editingprogramWaitForRect(x, editingprogramFirst, QRect(), 20000);
        const QRect b = editingprogramWaitForRect(x, editingprogramSecond, QRect(), 20000);
        QVERIFY2(!a.isEmpty() && !b.isEmpty(), "the page's rectangles are not on the screen");
        const double scale = a.width() / 160.0;

        // A rubber band from the empty page above and left of both to below
        // and right of both.
        const QRect both = a.united(b);
        const QPoint from = both.topLeft() - QPoint(15, 15);
        const QPoint to = both.bottomRight() + QPoint(15, 15);
        QList<QPoint> band;
        for (int i = 1; i <= 12; ++i)
            band << from + (to - from) * i / 12;
        QVERIFY(x.drag(from, band));
        QThread::msleep(400);
        editingprogramCommand(commands, QStringLiteral("invoke on_actionGroupItems_triggered"));

        // The group follows a drag that starts on its first member.
        const QPoint grip = a.center();
        QList<QPoint> move;
        for (int i = 1; i <= 10; ++i)
            move << grip + QPoint(6 * i, 4 * i);
        QVERIFY(x.drag(grip, move));
        const QRect moved = editingprogramWaitForRect(x, editingprogramFirst, a, 10000);
        QVERIFY2(std::abs(moved.left() - a.left() - 60) <= 2 && std::abs(moved.top() - a.top() - 40) <= 2,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(a.left()).arg(a.top()).arg(moved.left()).arg(moved.top())));
        const QRect movedSecond = zt::xtest::findColour(x.grabScreen(), editingprogramSecond);
        QVERIFY2(std::abs(movedSecond.left() - b.left() - 60) <= 2, "the second member did not move with the group");
        QThread::msleep(300);

        editingprogramCommand(commands, QStringLiteral("invoke on_actionUndo_triggered"));
        editingprogramCommand(commands, QStringLiteral("invoke on_actionUndo_triggered"));
        const QRect back = editingprogramWaitForRect(x, editingprogramFirst, moved, 10000);
        QVERIFY2(std::abs(back.left() - a.left()) <= 1 && std::abs(back.top() - a.top()) <= 1, "undo did not move back");
        editingprogramCommand(commands, QStringLiteral("invoke on_actionRedo_triggered"));
        QThread::msleep(500);

        // The second page goes after its question ("Ano" is the default answer).
        editingprogramCommand(commands, QStringLiteral("invoke on_actionNextPage_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("pageOrd"), QStringLiteral("2"))
                     .value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        editingprogramCommand(commands, QStringLiteral("invoke on_actionDeletePage_triggered"));
        const unsigned long question = x.waitForWindow(QStringLiteral("Odstranění stránky"), 20000);
        QVERIFY2(question, "no question before the page is deleted");
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Return));
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("pageCount"), QStringLiteral("2"))
                     .value(QStringLiteral("pageCount")),
                 QStringLiteral("2"));
        // The save is the seventh command; the window counts it once it has run.
        editingprogramCommand(commands, QStringLiteral("invoke on_actionSave_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), QStringLiteral("7"))
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("7"));

        QVERIFY(x.requestClose(window));
        // A save question here would mean the save did not take everything.
        QVERIFY2(process.waitForFinished(30000), "the program did not end after the save");
        QCOMPARE(process.exitCode(), 0);

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id, ord from pages order by ord")));
            QList<QPair<int, int>> order;
            while (q.next())
                order << qMakePair(q.value(0).toInt(), q.value(1).toInt());
            QCOMPARE(order, (QList<QPair<int, int>>{{pages[0], 1}, {pages[2], 2}}));

            QVERIFY(q.exec(QStringLiteral("select count(*) from items where id = %1").arg(onSecondPage)) && q.next());
            QCOMPARE(q.value(0).toInt(), 0);

            QVERIFY(q.exec(QStringLiteral("select id from item_groups")));
            QVERIFY(q.next());
            const int groupId = q.value(0).toInt();
            QVERIFY(!q.next());

            // One member has its move back from the redo, the other stands
            // where it was; both are still in the group.
            const double dx = 60 / scale;
            const double dy = 40 / scale;
            int movedMembers = 0;
            const QList<QPair<int, QPoint>> origin{{first, QPoint(100, 100)}, {second, QPoint(320, 180)}};
            for (const auto &member : origin) {
                QVERIFY(q.exec(QStringLiteral("select left, top, group_id, pg_id from items where id = %1")
                                   .arg(member.first)));
                QVERIFY(q.next());
                const QPoint stored(q.value(0).toInt(), q.value(1).toInt());
                QCOMPARE(q.value(2).toInt(), groupId);
                QCOMPARE(q.value(3).toInt(), pages[0]);
                const QString text = QStringLiteral("%1,%2").arg(stored.x()).arg(stored.y());
                if (stored == member.second)
                    continue;
                QVERIFY2(std::abs(stored.x() - member.second.x() - dx) <= 2 / scale + 1
                             && std::abs(stored.y() - member.second.y() - dy) <= 2 / scale + 1,
                         qPrintable(text));
                ++movedMembers;
            }
            QCOMPARE(movedMembers, 1);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    }
};

ZT_TEST_MAIN(TestEditingProgram)
#include "tst_editingprogram.moc"
