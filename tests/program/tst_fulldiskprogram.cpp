// test-needs: xvfb
// The disk fills while the teacher draws: the program, its document on a small
// tmpfs, takes rectangles drawn with the rectangle tool; the disk fills and more
// rectangles are drawn; "Uložit" says that there is no room, keeps the work and
// saves a copy elsewhere when asked; with room again "Uložit" stores all of it.
// The document opened again and the copy hold every rectangle. The tmpfs lies in
// a mount namespace of the test's own, so it goes with the test however it ends.

#include "document/files/documentcheck.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

#include <cerrno>
#include <cstring>
#include <atomic>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor fulldiskprogramMarker(0x20, 0xc0, 0x40);
const int fulldiskprogramSquares = 600;

int fulldiskprogramRects(const QString &path)
{
    int count = 0;
    for (const QVariantMap &row : zt::xtest::readItemRows(path))
        if (row.value(QStringLiteral("type")).toString() == QStringLiteral("rect"))
            ++count;
    return count;
}

bool fulldiskprogramSound(const QString &path)
{
    const QString name = QStringLiteral("sound");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("pragma integrity_check")) && q.next()
                && q.value(0).toString() == QStringLiteral("ok");
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The document of both cases: a page with a green square at (50, 50), 100 x
// 100, and below it small grey squares whose rows carry long names, all saved.
bool fulldiskprogramWriteDocument(const QString &path)
{
    zt::DocumentRecord record;
    record.name = QStringLiteral("Kresba");
    zt::ScrivoFile document(path, record);
    QString error;
    if (zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(50, 50, 100, 100),
                              QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
        == -1) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    for (int i = 0; i < fulldiskprogramSquares; ++i) {
        const int id = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(),
                                             QRect(20 + 12 * (i % 60), 450 + 12 * (i / 60), 8, 8),
                                             QStringLiteral("#ff808080"), QStringLiteral("#ff808080"), &error);
        if (id == -1) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("update items set name = ? where id = ?"));
        q.addBindValue(QString(3000, QLatin1Char('a' + i % 26)));
        q.addBindValue(id);
        if (!q.exec())
            return false;
    }
    return document.commit();
}

// Fills the disk at the first change of the file that the program makes from
// now on, as another program that takes the room while the save writes: the
// program is stopped while the disk fills, so that it writes nothing more
// meanwhile. Joined when it leaves.
class FullDiskWatcher {
public:
    FullDiskWatcher(const QString &file, const QString &filler, qint64 pid)
    {
        m_inotify = ::inotify_init1(IN_CLOEXEC);
        if (m_inotify < 0 || ::inotify_add_watch(m_inotify, QFile::encodeName(file).constData(), IN_MODIFY) < 0)
            return;
        m_thread = std::thread([this, filler, pid] {
            pollfd wait{m_inotify, POLLIN, 0};
            if (::poll(&wait, 1, 120000) != 1)
                return;
            ::kill(pid_t(pid), SIGSTOP);
            zt::test::fillDisk(filler);
            m_filled = true;
            ::kill(pid_t(pid), SIGCONT);
        });
    }
    ~FullDiskWatcher()
    {
        if (m_inotify >= 0)
            ::close(m_inotify); // ends a wait that saw nothing
        if (m_thread.joinable())
            m_thread.join();
    }
    bool watching() const { return m_thread.joinable(); }
    bool filled() const { return m_filled; }

private:
    int m_inotify = -1;
    std::thread m_thread;
    std::atomic<bool> m_filled{false};
};

} // namespace

class TestFullDiskProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // The program started on the saved document (kresba.zt) on a small tmpfs
    // at a fresh folder; its window, or 0 when the test cannot go on (skipped
    // where no tmpfs can be mounted).
    unsigned long startOnSmallDisk(XClient &x, const QString &folder, zt::test::SmallDisk &mount, QProcess &program,
                                   QString &disk)
    {
        if (!zt::xtest::requireStageAndPointer(x))
            return 0;
        disk = TestEnv::freshDir(folder);
        const QString refused = zt::test::mountSmallDisk(disk, "size=32m", mount);
        if (!refused.isEmpty()) {
            QTest::qSkip(qPrintable(refused), __FILE__, __LINE__);
            return 0;
        }
        const QString path = disk + QStringLiteral("/kresba.zt");
        if (!fulldiskprogramWriteDocument(path)) {
            QTest::qFail("the document was not written", __FILE__, __LINE__);
            return 0;
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath)
            || zt::xtest::waitForShownPage(probePath).isEmpty()) {
            QTest::qFail("the program did not start", __FILE__, __LINE__);
            return 0;
        }
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
        if (!window)
            QTest::qFail("no window with the document's title", __FILE__, __LINE__);
        return window;
    }

    // "Uložit" with room on the disk: the file then holds all the rectangles,
    // and the program ends without asking, its file whole.
    void savesAllAndEnds(XClient &x, unsigned long window, QProcess &program, const QString &path, int rects)
    {
        command("invoke on_actionSave_triggered");
        QElapsedTimer timer;
        timer.start();
        while (fulldiskprogramRects(path) != rects && timer.elapsed() < 30000)
            QThread::msleep(200);
        QCOMPARE(fulldiskprogramRects(path), rects);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(fulldiskprogramRects(path), rects);
        QVERIFY(fulldiskprogramSound(path));
    }

private slots:
    void fullDiskKeepsTheDrawingAndSavesACopyElsewhere()
    {
        XClient x;
        zt::test::SmallDisk mount;
        QProcess program;
        QString disk;
        const unsigned long window = startOnSmallDisk(x, QStringLiteral("disk"), mount, program, disk);
        if (!window)
            return;
        const QString path = disk + QStringLiteral("/kresba.zt");
        const QString copy = TestEnv::freshDir(QStringLiteral("elsewhere")) + QStringLiteral("/kopie.zt");

        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, fulldiskprogramMarker, QRect(50, 50, 100, 100));
        QVERIFY2(page.isValid(), "the page's green square is not on the screen");
        const double scale = page.scale;
        const auto screen = [&](double sx, double sy) { return page.at(sx, sy); };

        // Each rectangle with the rectangle tool, which gives way to the select
        // tool once it is drawn; the page then counts one rectangle more.
        int rects = 1 + fulldiskprogramSquares;
        auto draw = [&](int n) {
            command("invoke selectToolById 1");
            if (waitForProbe(QStringLiteral("tool"), QStringLiteral("1")).value(QStringLiteral("tool"))
                != QStringLiteral("1"))
                return false;
            const QPoint from = screen(200 + 60 * (n % 8), 200 + 60 * (n / 8));
            if (!x.drag(from, zt::xtest::handPath(from, from + QPoint(40, 30) * scale)))
                return false;
            ++rects;
            if (waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects))
                    .value(QStringLiteral("pageItems"))
                != QStringLiteral("rect:%1").arg(rects))
                return false;
            // The rectangle tool has given way before the next one is chosen.
            QElapsedTimer waited;
            waited.start();
            while (zt::xtest::readProbe(probePath).value(QStringLiteral("tool")) == QStringLiteral("1")
                   && waited.elapsed() < 20000)
                QThread::msleep(50);
            return zt::xtest::readProbe(probePath).value(QStringLiteral("tool")) != QStringLiteral("1");
        };
        for (int n = 0; n < 3; ++n)
            QVERIFY2(draw(n), "a drawn rectangle is not on the page");
        // All of it copied and pasted: some megabytes of unsaved rows.
        command("invoke on_actionSelAll_triggered");
        command("invoke on_actionCopy_triggered");
        command("invoke on_actionPaste_triggered");
        rects += 1 + 3 + fulldiskprogramSquares;
        QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects), 60000)
                     .value(QStringLiteral("pageItems")),
                 QStringLiteral("rect:%1").arg(rects));

        // The disk fills.
        const QString filler = disk + QStringLiteral("/filler");
        zt::test::fillDisk(filler);
        QVERIFY(zt::roomToGrow(disk, 0) < 4096);
        for (int n = 3; n < 6; ++n)
            QVERIFY2(draw(n), "a rectangle drawn on the full disk is not on the page");
        command("invoke on_actionPaste_triggered");
        rects += 1 + 3 + fulldiskprogramSquares;
        QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects), 60000)
                     .value(QStringLiteral("pageItems")),
                 QStringLiteral("rect:%1").arg(rects));

        // "Uložit": no room; the default answer saves a copy elsewhere.
        command("invoke on_actionSave_triggered");
        Keyboard keys;
        const unsigned long box = x.waitForWindow(QStringLiteral("Chyba"), 20000);
        QVERIFY2(box, "no message that the save failed");
        keys.press(box, XK_Return);
        const unsigned long dialog = x.waitForWindow(QStringLiteral("Uložit kopii dokumentu"), 20000);
        QVERIFY2(dialog, "no file dialog for the copy");
        // The file name field has the keyboard; a typed path replaces its text.
        QThread::msleep(300);
        keys.type(dialog, copy);
        keys.press(dialog, XK_Return);
        const unsigned long done = x.waitForWindow(QStringLiteral("Kopie dokumentu"), 20000);
        QVERIFY2(done, "no word that the copy was saved");
        keys.press(done, XK_Return);
        QCOMPARE(fulldiskprogramRects(copy), rects);
        QVERIFY(fulldiskprogramSound(copy));
        // Meanwhile the document's file is as saved last, and whole.
        QCOMPARE(fulldiskprogramRects(path), 1 + fulldiskprogramSquares);
        QVERIFY(fulldiskprogramSound(path));

        // With room again "Uložit" stores every rectangle.
        QVERIFY(QFile::remove(filler));
        savesAllAndEnds(x, window, program, path, rects);
    }

    // The room is there when "Uložit" is chosen, and another program takes it
    // at the save's first write into the file: nothing drawn is lost, the file
    // holds every rectangle, and it opens whole.
    void diskFillingDuringTheSaveLosesNothing()
    {
        XClient x;
        zt::test::SmallDisk mount;
        QProcess program;
        QString disk;
        const unsigned long window = startOnSmallDisk(x, QStringLiteral("filling"), mount, program, disk);
        if (!window)
            return;
        const QString path = disk + QStringLiteral("/kresba.zt");

        // Everything copied and pasted twice: some megabytes of unsaved rows.
        int rects = 1 + fulldiskprogramSquares;
        command("invoke on_actionSelAll_triggered");
        command("invoke on_actionCopy_triggered");
        for (int paste = 0; paste < 2; ++paste) {
            command("invoke on_actionPaste_triggered");
            rects += 1 + fulldiskprogramSquares;
            QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects), 60000)
                         .value(QStringLiteral("pageItems")),
                     QStringLiteral("rect:%1").arg(rects));
        }

        const QString filler = disk + QStringLiteral("/filler");
        {
            FullDiskWatcher watcher(path, filler, program.processId());
            QVERIFY(watcher.watching());
            command("invoke on_actionSave_triggered");
            QElapsedTimer timer;
            timer.start();
            while (fulldiskprogramRects(path) != rects && timer.elapsed() < 30000) {
                QVERIFY2(!x.waitForWindow(QStringLiteral("Chyba"), 200), "the save failed");
            }
            QVERIFY2(watcher.filled(), "the save did not write into the file");
        }
        // The save ran into the full disk: what little it frees at its end
        // leaves far less room than its rows need.
        QVERIFY(zt::roomToGrow(disk, 0) < 128 * 1024);
        QCOMPARE(fulldiskprogramRects(path), rects);
        QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects))
                     .value(QStringLiteral("pageItems")),
                 QStringLiteral("rect:%1").arg(rects));

        // With room again, the next save stores what came after.
        QVERIFY(QFile::remove(filler));
        command("invoke on_actionPaste_triggered");
        rects += 1 + fulldiskprogramSquares;
        QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:%1").arg(rects), 60000)
                     .value(QStringLiteral("pageItems")),
                 QStringLiteral("rect:%1").arg(rects));
        savesAllAndEnds(x, window, program, path, rects);
    }
};

ZT_TEST_MAIN(TestFullDiskProgram)
#include "tst_fulldiskprogram.moc"
