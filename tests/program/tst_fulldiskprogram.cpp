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
#include <sched.h>
#include <sys/mount.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor fulldiskprogramMarker(0x20, 0xc0, 0x40);
const int fulldiskprogramSquares = 600;

// Unmounts the small file system when the test leaves, however it leaves.
struct FullDiskMount {
    QByteArray path;
    ~FullDiskMount()
    {
        if (!path.isEmpty())
            ::umount2(path.constData(), MNT_DETACH);
    }
};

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

} // namespace

class TestFullDiskProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void fullDiskKeepsTheDrawingAndSavesACopyElsewhere()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString disk = TestEnv::freshDir(QStringLiteral("disk"));
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("no mount namespace of its own: %1").arg(strerror(errno))));
        FullDiskMount mount;
        QVERIFY2(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=32m") == 0, strerror(errno));
        mount.path = QFile::encodeName(disk);

        // A page with a green square at (50, 50), 100 x 100: it shows where the
        // page lies on the screen and at which zoom.
        const QString path = disk + QStringLiteral("/kresba.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kresba");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(50, 50, 100, 100),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            // Saved work below: small grey squares whose rows carry long names.
            for (int i = 0; i < fulldiskprogramSquares; ++i) {
                const int id = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(),
                                                     QRect(20 + 12 * (i % 60), 450 + 12 * (i / 60), 8, 8),
                                                     QStringLiteral("#ff808080"), QStringLiteral("#ff808080"), &error);
                QVERIFY2(id != -1, qPrintable(error));
                QSqlQuery q(QSqlDatabase::database());
                q.prepare(QStringLiteral("update items set name = ? where id = ?"));
                q.addBindValue(QString(3000, QLatin1Char('a' + i % 26)));
                q.addBindValue(id);
                QVERIFY(q.exec());
            }
            document.commit();
        }
        const QString copy = TestEnv::freshDir(QStringLiteral("elsewhere")) + QStringLiteral("/kopie.zt");

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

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
        {
            QFile f(filler);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray block(64 * 1024, 'f');
            for (qint64 chunk = block.size(); chunk > 0;)
                if (f.write(block.constData(), chunk) != chunk || !f.flush())
                    chunk /= 2;
        }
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
        command("invoke on_actionSave_triggered");
        QElapsedTimer timer;
        timer.start();
        while (fulldiskprogramRects(path) != rects && timer.elapsed() < 20000)
            QThread::msleep(200);
        QCOMPARE(fulldiskprogramRects(path), rects);

        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(fulldiskprogramRects(path), rects);
        QVERIFY(fulldiskprogramSound(path));
    }
};

ZT_TEST_MAIN(TestFullDiskProgram)
#include "tst_fulldiskprogram.moc"
