// test-needs: xvfb
// The end of the running program, driven like a user: a rectangle moved with
// the mouse, then the window closed and the save question answered with yes
// (the move is in the file, and today's backup holds it), with Escape (the
// program runs on with the move still unsaved, which a save then writes), and a
// program killed after its automatic save (the file holds the autosaved move).

#include "document/files/datedbackup.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

#include <csignal>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor shutdownprogramFill(32, 192, 64);

// The rectangle's stored left edge, read on a connection of its own; -1 when
// it cannot be read.
int shutdownprogramLeft(const QString &path, int itemId, QString *integrity = nullptr)
{
    int left = -1;
    const QString name = QStringLiteral("shutdown-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select left from items where id = ?"));
            q.addBindValue(itemId);
            if (q.exec() && q.next())
                left = q.value(0).toInt();
            if (integrity) {
                QSqlQuery check(db);
                *integrity = check.exec(QStringLiteral("pragma integrity_check")) && check.next()
                    ? check.value(0).toString()
                    : check.lastError().text();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return left;
}

} // namespace

class TestShutdownProgram : public QObject {
    Q_OBJECT

    QString path;
    int itemId = -1;
    QString probePath;
    QString commandsPath;

    void start(QProcess &process)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
    }

    // Drags the rectangle 60 screen pixels to the right; the window's id.
    unsigned long moveRectangle(XClient &x)
    {
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tvar.zt"), 20000);
        if (!window)
            return 0;
        QRect shown;
        QElapsedTimer timer;
        timer.start();
        while (shown.isEmpty() && timer.elapsed() < 20000) {
            shown = zt::xtest::findColour(x.grabScreen(), shutdownprogramFill);
            QThread::msleep(200);
        }
        if (shown.isEmpty())
            return 0;
        const QPoint centre = shown.center();
        x.drag(centre, {centre});
        QThread::msleep(300);
        QList<QPoint> steps;
        for (int i = 1; i <= 12; ++i)
            steps << centre + QPoint(5 * i, 0);
        x.drag(centre, steps);
        // The move reaches the store on release; the title gets its mark.
        timer.restart();
        while (timer.elapsed() < 10000 && !x.windowTitle(window).contains(QLatin1Char('*')))
            QThread::msleep(100);
        return window;
    }

    void command(const QByteArray &line) { QVERIFY(zt::xtest::appendCommand(commandsPath, line)); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        QVERIFY2(x.movePointer(0, 0), "the X server offers no test extension for pointer input");
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        user.setValue(QStringLiteral("suppressWarningWinAdmin"), 1);
        user.remove(QStringLiteral("autoSavePeriod"));
        user.sync();

        path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tvar.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Tvar");
        zt::ScrivoFile document(path, record);
        QString error;
        itemId = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(200, 150, 160, 120),
                                       QStringLiteral("#ff20c040"), QStringLiteral("#ff000000"), &error);
        QVERIFY2(itemId != -1, qPrintable(error));
        document.commit();
    }

    // Yes to the question: the move is saved and the dated backup holds it.
    void closeAndSave()
    {
        QProcess process;
        start(process);
        XClient x;
        const unsigned long window = moveRectangle(x);
        QVERIFY2(window, "the rectangle could not be moved");
        QVERIFY(x.requestClose(window));
        QVERIFY2(x.waitForWindow(QStringLiteral("Uložení změn"), 20000), "no question about the unsaved changes");
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        const int left = shutdownprogramLeft(path, itemId);
        QVERIFY2(left > 220, qPrintable(QString::number(left)));
        const QString backup = QFileInfo(path).absolutePath() + QStringLiteral("/bak/")
            + zt::backupDayName(QDate::currentDate()) + QStringLiteral("/tvar.zt");
        QString integrity;
        QCOMPARE(shutdownprogramLeft(backup, itemId, &integrity), left);
        QCOMPARE(integrity, QStringLiteral("ok"));
    }

    // Escape cancels: the program runs on, the move is not in the file yet, and
    // a save afterwards writes it.
    void closeAndCancel()
    {
        const int before = shutdownprogramLeft(path, itemId);
        QProcess process;
        start(process);
        XClient x;
        const unsigned long window = moveRectangle(x);
        QVERIFY2(window, "the rectangle could not be moved");
        QVERIFY(x.requestClose(window));
        QVERIFY2(x.waitForWindow(QStringLiteral("Uložení změn"), 20000), "no question about the unsaved changes");
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Escape));
        QVERIFY(!process.waitForFinished(2000));
        QVERIFY(x.findWindows(QStringLiteral("Quorvane - tvar.zt")).contains(window));
        QVERIFY(x.windowTitle(window).contains(QLatin1Char('*')));
        QCOMPARE(shutdownprogramLeft(path, itemId), before);
        command("invoke on_actionSave_triggered");
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000 && x.windowTitle(window).contains(QLatin1Char('*')))
            QThread::msleep(100);
        QVERIFY2(shutdownprogramLeft(path, itemId) > before + 20, "the kept move was not saved");
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
    }

    // Killed after an automatic save: the file holds the autosaved move and is sound.
    void killedAfterAutosave()
    {
        {
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            user.setValue(QStringLiteral("autoSavePeriod"), 1);
            user.sync();
        }
        const int before = shutdownprogramLeft(path, itemId);
        QProcess process;
        start(process);
        XClient x;
        const unsigned long window = moveRectangle(x);
        QVERIFY2(window, "the rectangle could not be moved");
        // The automatic save comes within a minute of the start.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 90000 && x.windowTitle(window).contains(QLatin1Char('*')))
            QThread::msleep(500);
        QVERIFY2(!x.windowTitle(window).contains(QLatin1Char('*')), "no automatic save within 90 s");
        ::kill(pid_t(process.processId()), SIGKILL);
        QVERIFY(process.waitForFinished(10000));
        QString integrity;
        QVERIFY2(shutdownprogramLeft(path, itemId, &integrity) > before + 20, "the autosaved move is not in the file");
        QCOMPARE(integrity, QStringLiteral("ok"));
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        user.remove(QStringLiteral("autoSavePeriod"));
    }
};

ZT_TEST_MAIN(TestShutdownProgram)
#include "tst_shutdownprogram.moc"
