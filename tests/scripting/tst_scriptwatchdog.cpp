// The page script watchdog on real script pages. A script that keeps the
// window's thread — a pure loop, a loop after a timer's call of q, memory that
// grows and grows — is caught within the limit, naming its item; the time a
// script spends in calls of q (a pause, an open message) and the window's own
// slow work outside scripts never count. In a child process the real action
// runs: the process ends with the watchdog's code, and what it left (the note
// and the copy with the unsaved row) puts the work back into the document,
// but only over the file as it was; a child stopped and continued from
// outside mid-script (a debugger) ends normally.

#include "scene/scriptpage.h"

#include "document/files/scriptrescue.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/scriptwatchdog.h"
#include "scene/loading/pageitemfactory.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <mutex>

#include <csignal>
#include <sys/types.h>

using namespace zt;
using zt::test::TestEnv;

namespace {

struct WatchdogFixture : test::ScriptPage<> {
    using ScriptPage::ScriptPage;

    int owner()
    {
        if (m_owner < 0) {
            m_owner = scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                                       {QStringLiteral("left"), 700},
                                                       {QStringLiteral("top"), 700},
                                                       {QStringLiteral("width"), 10},
                                                       {QStringLiteral("height"), 10}});
            createSceneItem(scene.get(), ScrivoFile::selectItemsById(m_owner));
        }
        return m_owner;
    }
    void run(const QString &script)
    {
        GraphicsFileItem *item = scene->fileItemById(owner());
        QVERIFY(item);
        item->runScript(script);
    }

private:
    int m_owner = -1;
};

// What the watchdog reported, instead of ending the test.
std::mutex watchdogtestLock;
QStringList watchdogtestFired;

void watchdogtestRecord(const QString &reason, int itemId)
{
    std::lock_guard<std::mutex> guard(watchdogtestLock);
    watchdogtestFired << QStringLiteral("%1 %2").arg(reason).arg(itemId);
}

QStringList watchdogtestTake()
{
    std::lock_guard<std::mutex> guard(watchdogtestLock);
    const QStringList fired = watchdogtestFired;
    watchdogtestFired.clear();
    return fired;
}

// The child: a document with one unsaved row, then a script button's pure loop.
int watchdogtestChild()
{
    WatchdogFixture page(QStringLiteral("child"));
    const int owner = page.owner();
    page.doc->commit();
    scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                          {QStringLiteral("name"), QStringLiteral("neulozeny")}});
    ScriptWatchdog::setLimits(1500, ScriptWatchdog::defaultGrowthBytes);
    std::printf("document=%s\nowner=%d\n", qPrintable(page.doc->fileName()), owner);
    std::fflush(stdout);
    page.run(QStringLiteral("while (true) {}"));
    return 1;
}

// The child stopped and continued from outside while its script runs (as a
// debugger does): the script finishes, and the process ends normally.
int watchdogtestPausedChild()
{
    WatchdogFixture page(QStringLiteral("paused"));
    page.owner();
    ScriptWatchdog::setLimits(1500, ScriptWatchdog::defaultGrowthBytes);
    std::printf("looping\n");
    std::fflush(stdout);
    page.run(QStringLiteral("var t = Date.now(); while (Date.now() - t < 1000) {}"));
    return 0;
}

} // namespace

class TestScriptWatchdog : public QObject {
    Q_OBJECT

    static void wait(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Starts this program again in the child mode, in a work folder and home
    // of its own; the child's environment.
    static QProcessEnvironment startChild(QProcess &child, const QString &mode)
    {
        const QString work = TestEnv::freshDir(mode.mid(2) + QStringLiteral("-work"));
        QDir().mkpath(work + QStringLiteral("/home"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZT_TEST_WORK_DIR"), work);
        env.insert(QStringLiteral("HOME"), work + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), work + QStringLiteral("/home/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), work + QStringLiteral("/home/.config"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {mode});
        return env;
    }

private slots:
    void init()
    {
        ScriptWatchdog::setAction(watchdogtestRecord);
        ScriptWatchdog::setLimits(1000, 150LL * 1024 * 1024);
        watchdogtestTake();
    }

    void busyScriptsAreCaught_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reason");
        QTest::newRow("loop") << QStringLiteral("var t = Date.now(); while (Date.now() - t < 4000) {}")
                              << QStringLiteral("time");
        QTest::newRow("loop after a call of q")
            << QStringLiteral("q.id(); var t = Date.now(); while (Date.now() - t < 4000) {}") << QStringLiteral("time");
        // A timer's run is known once it called q.
        QTest::newRow("timer") << QStringLiteral("setTimeout(function() { q.id(); var t = Date.now();"
                                                 " while (Date.now() - t < 4000) {} q.set('t', 'done'); }, 0);")
                               << QStringLiteral("time");
        // The watchdog counts a script's memory from its first look at the
        // script, a tenth of a second in: the script waits past that look
        // before it allocates, and keeps what it took until the next ones.
        QTest::newRow("memory") << QStringLiteral("var t = Date.now(); while (Date.now() - t < 300) {}"
                                                  " var a = []; for (var i = 0; i < 40; ++i) {"
                                                  " var b = new Array(1000000); for (var j = 0; j < b.length; ++j)"
                                                  " b[j] = j + i; a.push(b); }"
                                                  " t = Date.now(); while (Date.now() - t < 1000) {} a = null;")
                                << QStringLiteral("memory");
    }
    void busyScriptsAreCaught()
    {
        QFETCH(QString, script);
        QFETCH(QString, reason);
        if (reason == QLatin1String("memory"))
            ScriptWatchdog::setLimits(60000, 150LL * 1024 * 1024);
        WatchdogFixture page(QStringLiteral("busy"));
        const int owner = page.owner();
        ScriptFunc(0).set(QStringLiteral("t"), QString());
        page.run(script);
        if (script.startsWith(QLatin1String("setTimeout")))
            QTRY_COMPARE_WITH_TIMEOUT(ScriptFunc(0).get(QStringLiteral("t")), QStringLiteral("done"), 10000);
        QCOMPARE(watchdogtestTake(), QStringList{QStringLiteral("%1 %2").arg(reason).arg(owner)});
    }

    // Pauses and messages of a script are the program's time, and so is slow
    // work of the window outside any script.
    void programTimeNeverCounts()
    {
        WatchdogFixture page(QStringLiteral("quiet"));
        page.run(QStringLiteral("q.sleep(1800); q.sleep(1800);"));
        page.host.duringMessage = [] { QThread::msleep(2500); };
        page.run(QStringLiteral("q.alert('a'); alert('b');"));
        page.host.duringMessage = nullptr;
        QCOMPARE(page.host.count(QStringLiteral("showMessage")), 2);
        // A timer's script that called q and returned, the event loop went
        // on; then the window is busy.
        ScriptFunc(0).set(QStringLiteral("t"), QStringLiteral("-"));
        page.run(QStringLiteral("setTimeout(function() { q.set('t', 'x'); }, 0);"));
        QTRY_COMPARE(ScriptFunc(0).get(QStringLiteral("t")), QStringLiteral("x"));
        wait(600);
        QThread::msleep(2500);
        wait(300);
        QCOMPARE(watchdogtestTake(), QStringList());
    }

    // The real action in a child: the process ends, and the work comes back.
    void stuckScriptEndsTheProcessKeepingTheWork()
    {
        QProcess child;
        const QProcessEnvironment env = startChild(child, QStringLiteral("--child"));
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(60000), "the stuck child did not end");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), ScriptWatchdog::exitCode);
        QString document;
        int owner = 0;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("document="))
                document = QString::fromUtf8(line.mid(9));
            else if (line.startsWith("owner="))
                owner = line.mid(6).toInt();
        }
        QVERIFY(!document.isEmpty());

        const QByteArray ownHome = qgetenv("HOME");
        const QByteArray ownData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", env.value(QStringLiteral("HOME")).toUtf8());
        qputenv("XDG_DATA_HOME", env.value(QStringLiteral("XDG_DATA_HOME")).toUtf8());
        const ScriptRescueNote note = readScriptRescueNote();
        const ScriptRescueRestore restored = restoreScriptRescue(note);
        const ScriptRescueNote after = readScriptRescueNote();
        qputenv("HOME", ownHome);
        qputenv("XDG_DATA_HOME", ownData);
        QCOMPARE(note.documentPath, QFileInfo(document).absoluteFilePath());
        QCOMPARE(note.reason, QStringLiteral("time"));
        QCOMPARE(note.itemId, owner);
        QVERIFY(restored == ScriptRescueRestore::Restored);
        QVERIFY(after.documentPath.isEmpty());
        ScrivoFile reopened(document, true);
        QVERIFY(reopened.isOpen());
        QSqlQuery rows(QStringLiteral("select count(*) from items where name = 'neulozeny'"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 1);
    }

    // A process stopped while its script runs (a debugger, a suspended
    // machine) is not taken for a stuck script when it goes on.
    void pauseOfTheWholeProcessDoesNotCount()
    {
        QProcess child;
        startChild(child, QStringLiteral("--paused-child"));
        QVERIFY(child.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!child.readAllStandardOutput().contains("looping") && clock.elapsed() < 30000)
            child.waitForReadyRead(100);
        QThread::msleep(200);
        QCOMPARE(::kill(pid_t(child.processId()), SIGSTOP), 0);
        QThread::msleep(3000);
        QCOMPARE(::kill(pid_t(child.processId()), SIGCONT), 0);
        QVERIFY2(child.waitForFinished(60000), "the child did not end");
        QCOMPARE(child.exitCode(), 0);
    }

    // The copy goes back only over the document as it was when it was made.
    void copyGoesBackOnlyOverTheSameFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");
        QTest::newRow("unchanged") << QString() << int(ScriptRescueRestore::Restored);
        QTest::newRow("saved since") << QStringLiteral("saved") << int(ScriptRescueRestore::CopyKept);
        QTest::newRow("journal beside") << QStringLiteral("journal") << int(ScriptRescueRestore::CopyKept);
        QTest::newRow("nothing unsaved") << QStringLiteral("clean") << int(ScriptRescueRestore::NothingToRestore);
    }
    void copyGoesBackOnlyOverTheSameFile()
    {
        QFETCH(QString, change);
        QFETCH(int, expected);
        clearScriptRescue();
        QString path;
        {
            WatchdogFixture page(QStringLiteral("restore"));
            path = page.doc->fileName();
            if (change != QLatin1String("clean"))
                scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                                      {QStringLiteral("name"), QStringLiteral("zachranen")}});
            // Written from another thread, as the watchdog does.
            bool noted = false;
            QThread *writer = QThread::create([&] { noted = writeScriptRescue(page.doc.get(), "time", 7); });
            writer->start();
            QVERIFY(writer->wait(30000));
            delete writer;
            QVERIFY(noted);
            page.doc->revertChanges();
        }
        const QDateTime stamp = QFileInfo(path).lastModified();
        if (change == QLatin1String("saved")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.setFileTime(stamp.addSecs(-60), QFileDevice::FileModificationTime);
        } else if (change == QLatin1String("journal")) {
            QFile journal(path + QStringLiteral("-journal"));
            QVERIFY(journal.open(QIODevice::WriteOnly));
            journal.write(QByteArray(512, '\x01'));
        }
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QString kept;
        QCOMPARE(int(restoreScriptRescue(readScriptRescueNote(), &kept)), expected);
        QVERIFY(readScriptRescueNote().documentPath.isEmpty());
        QFile::remove(path + QStringLiteral("-journal"));
        ScrivoFile reopened(path, true);
        QSqlQuery rows(QStringLiteral("select count(*) from items where name = 'zachranen'"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), expected == int(ScriptRescueRestore::Restored) ? 1 : 0);
        if (expected == int(ScriptRescueRestore::CopyKept)) {
            // The document stays as it was; the copy is kept under a name of its own.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            QVERIFY(kept.startsWith(scriptRescueFolder()));
            QVERIFY(QFileInfo(kept).isFile());
        }
    }
};

int main(int argc, char **argv)
{
    TestEnv::prepareBeforeApp();
    QApplication app(argc, argv);
    TestEnv::prepareAfterApp();
    if (app.arguments().value(1) == QStringLiteral("--child"))
        return watchdogtestChild();
    if (app.arguments().value(1) == QStringLiteral("--paused-child"))
        return watchdogtestPausedChild();
    TestScriptWatchdog tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_scriptwatchdog.moc"
