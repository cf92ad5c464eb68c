// test-needs: xvfb
// The export of the user's own items in the running program, driven like a user:
// "Synchronizace..." reached through the command channel, "Exportovat" taken,
// the first page deselected with a click, Return for OK, and "lesson.zip" typed
// into the save dialog. The archive holds "lesson.zt" with the ownerless items of the
// chosen pages only and their media, and the title itself is as before. An
// exercise missing a picture its page names is refused with the picture named.
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <X11/keysym.h>
#include <algorithm>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

} // namespace

// Drives the running program through its export with real clicks and key presses on a virtual
// screen, then judges the result from the files left on disk. Each test builds its own title and
// output folder, starts the program on that title, runs the shared exportInto steps, answers the
// message that follows and closes the main window. The files are compared only after the process
// has ended. The helpers report trouble through QVERIFY, which returns only from the function it
// stands in, so callers ask currentTestFailed() before going on.
class TestExportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // "Synchronizace..." → "Exportovat", the first page deselected when asked
    // (a click on its row), OK, and the target typed into the save dialog.
    // With the page deselected, Return in the page list stands for OK: it
    // must go on with the export, not drop the choice as "Zrušit" would.
    void exportInto(XClient &x, Keyboard &keys, const QString &target, bool withoutFirstPage)
    {
        // The command only opens the first dialog; from here on the program is driven through its
        // windows. The command file must already be known to the running program, so this works
        // only after the program was started.
        command("invoke on_actionSync_triggered");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Synchronizace"), QString()), "no choice of the direction");
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Export ZT")), "no export dialog");
        // Both branches end with the export dialog accepted: one by Return after the deselecting
        // click, the other by a click on the OK button with the page choice left as the dialog
        // offers it.
        if (withoutFirstPage) {
            const QRect pages = locateOnScreen(QStringLiteral("pageList"));
            QVERIFY2(!pages.isEmpty(), "no page list");
            // The first row: its height is that of one line of the list's font.
            QVERIFY(zt::xtest::clickOnScreen(x, QPoint(pages.left() + 30, pages.top() + 10)));
            zt::xtest::saveScreenshot(x, QStringLiteral("exportzt.png"));
            // The click went to a screen position, but a key press needs a window to go to, so the
            // dialog's id is looked up here.
            const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Export ZT"));
            QVERIFY2(dialog, "no export dialog");
            keys.press(dialog, XK_Return);
        } else {
            const QRect ok = locateOnScreen(QStringLiteral("butOK"));
            QVERIFY2(!ok.isEmpty(), "no OK");
            QVERIFY(zt::xtest::clickOnScreen(x, ok.center()));
        }
        // The target is typed as an absolute path, so the result doesn't depend on the folder the
        // save dialog opens in.
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte výstupní soubor ZT nebo archiv ZIP"), target),
                 "no save dialog");
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void chosenPagesGoIntoTheArchive()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);
        QDir().mkpath(folder + QStringLiteral("/images"));
        // The files hold just their own names as bytes, not real pictures. That is enough here
        // because only the presence of the entries in the archive is compared.
        for (const char *name : {"jedna", "dva"}) {
            QFile f(folder + QStringLiteral("/images/%1.png").arg(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name);
        }
        // Three items tell the two filters apart: 'first' falls out with its deselected page 1,
        // 'pupil''s' (the doubled quote is SQL for one apostrophe) lies on the chosen page 2 but
        // has an owner, so only 'second' may remain. The update has no condition and must follow
        // the inserts to reach all three rows.
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name) "
                           "values((select id from pages where ord = 1), 'image', 10, 10, 50, 50, 112, 'images/jedna.png', 'first')"),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name) "
                           "values((select id from pages where ord = 2), 'image', 10, 10, 50, 50, 112, 'images/dva.png', 'second')"),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by) "
                           "values((select id from pages where ord = 2), 'rect', 10, 10, 50, 50, 112, 'pupil''s', 'pupil')"),
            // Changed within the export's period.
            QStringLiteral("update items set created_on = '2020-01-01 10:00:00'"),
            // The document's settings, whoever wrote them.
            QStringLiteral("insert into preferences(key, val, created_by) values('usedSwfExcNum', '3', ''), "
                           "('downloadType', 'full', 'pupil')")}));
        // The output folder is separate from the title's, so its listing later shows nothing but
        // what the export wrote.
        const QString out = TestEnv::freshDir(QStringLiteral("vystup"));

        // Both paths are set before the start because they are handed to the program there;
        // waiting for its state and sending commands rely on them afterwards.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        // If a check fails midway, the QProcess destructor kills the program, so it doesn't stay
        // on the screen for the next test.
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath));
        // The window is looked for only once the program reports that its start is done, for which
        // it gets up to a minute.
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        QVERIFY2(window, "no window with the title");
        Keyboard keys;

        exportInto(x, keys, out + QStringLiteral("/lesson.zip"), true);
        // A failed check inside exportInto has ended only that helper; without this return the
        // test would wait for a success message that can't come.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString(), QStringLiteral("exportdone.png")),
                 "no success message");
        QVERIFY(x.requestClose(window));
        // The archive and the title are read only after the program has ended, so nothing is still
        // being written to them.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // The exact comparison also catches a leftover working file beside the archive.
        // QDir::Files leaves out subfolders and hidden files.
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("lesson.zip")});
        unzFile zip = zt::openZipArchive(out + QStringLiteral("/lesson.zip"));
        QVERIFY(zip);
        QStringList entries;
        QVERIFY(zt::listZipEntriesWithPrefix(entries, zip, QString(), QString()));
        // Sorted because the order of entries in an archive is not part of what is tested.
        entries.sort();
        // images/jedna.png must be absent: its only item was on the deselected page.
        QCOMPARE(entries, (QStringList{QStringLiteral("images/dva.png"), QStringLiteral("lesson.zt")}));
        const QString unpacked = TestEnv::freshDir(QStringLiteral("rozbaleno"));
        // The document is a database that has to be a file on disk to be queried, so the archive
        // is unpacked first, while it is still open.
        QVERIFY(zt::extractZipEntries(zip, QString(), unpacked, false));
        zt::closeZipArchive(zip);
        const QList<QVariantMap> items = zt::xtest::readRows(unpacked + QStringLiteral("/lesson.zt"),
                                                             QStringLiteral("select name from items"));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().value(QStringLiteral("name")).toString(), QStringLiteral("second"));
        QCOMPARE(zt::xtest::readRows(unpacked + QStringLiteral("/lesson.zt"), QStringLiteral("select * from users")).size(), 0);
        // The copy keeps the document's settings.
        const QList<QVariantMap> settings = zt::xtest::readRows(
            unpacked + QStringLiteral("/lesson.zt"),
            QStringLiteral("select key || '=' || val as kv from preferences where key in ('usedSwfExcNum', 'downloadType') "
                           "order by key"));
        QStringList kv;
        for (const QVariantMap &row : settings)
            kv << row.value(QStringLiteral("kv")).toString();
        // downloadType is expected although its row was written by 'pupil': the owner filter
        // applies to items, not to settings. The query's order by key fixes the order of the two.
        QCOMPARE(kv, (QStringList{QStringLiteral("downloadType=full"), QStringLiteral("usedSwfExcNum=3")}));
        // The title keeps all its items.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from items")).size(), 3);
    }

    // An exercise whose page names a picture that is not there: the export
    // names the picture, the page and the item before it copies anything,
    // leaves nothing in the chosen folder and keeps its dialog.
    void anExercisesMissingPictureIsNamed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul-cviceni"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        QVERIFY(zt::test::writeTreeFile(folder + QStringLiteral("/swf/exc0001/index.html"),
                                        "<html><!-- Quorvane: file=\"obrazek.png\" --><p>cvičení</p></html>"));
        // The id 7 and page 2 are fixed because the expected message quotes both.
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, name) "
                           "values(7, (select id from pages where ord = 2), 'web', 10, 10, 50, 50, 112, "
                           "'swf/exc0001/index.html', 'exercise')"),
            QStringLiteral("update items set created_on = '2020-01-01 10:00:00'")}));
        const QString out = TestEnv::freshDir(QStringLiteral("vystup-cviceni"));

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        // The start also fills in the path in described, where the texts of the front window are
        // read later.
        const unsigned long window = startOnDocument(x, program, title, QStringLiteral("Quorvane - titul.zt"),
                                                     described, QStringLiteral("-cviceni"), false);
        QVERIFY(window);
        Keyboard keys;
        exportInto(x, keys, out + QStringLiteral("/lesson.zip"), false);
        if (QTest::currentTestFailed())
            return;
        const QString title2 = QStringLiteral("Chyba při kopírování souborů");
        const QStringList front = waitForDescribedFront(described, title2);
        QVERIFY2(front.contains(title2), qPrintable(front.join(QLatin1Char('|'))));
        // One arg() call is enough: it replaces both occurrences of %1 with the title's folder.
        const QString sentence = QStringLiteral("Neexistuje soubor \"%1/swf/exc0001/obrazek.png\", který je uveden ve "
                                                "zdrojovém souboru \"%1/swf/exc0001/index.html\" položky typu web "
                                                "mající id 7 a nacházející se na straně 2.")
                                     .arg(folder);
        QVERIFY2(std::any_of(front.cbegin(), front.cend(), [&](const QString &line) { return line.contains(sentence); }),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("exportmissingpicture.png"));
        QVERIFY2(answerDialog(x, keys, title2, QString()), "the message did not close");
        // Finding the export dialog again after the message is closed proves that the refusal kept
        // it open.
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Export ZT"));
        QVERIFY2(dialog, "the export dialog went");
        keys.press(dialog, XK_Escape);
        // The dialog must be gone before the main window is asked to close.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Export ZT")));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(zt::test::filesBelow(out), QStringList());
    }

    // The disk of the chosen folder is full: the export says so, naming the
    // folder, leaves nothing there, and the title stays as it was.
    void fullDiskIsNamed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul-plny"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                           "values((select id from pages where ord = 1), 'rect', 10, 10, 50, 50, 112, 'first')"),
            QStringLiteral("update items set created_on = '2020-01-01 10:00:00'")}));
        const QString out = TestEnv::freshDir(QStringLiteral("vystup-plny"));
        // Declared before the process, so on leaving the test the program is destroyed first and
        // the disk object after it.
        zt::test::SmallDisk disk;
        // An empty answer means the disk was mounted; otherwise it holds the reason, and the test
        // is skipped, not failed, on a machine that refuses the mount.
        const QString refused = zt::test::mountSmallDisk(out, "size=1m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        // Filling must follow the mount: done earlier, it would write to the real disk under the
        // folder. The filler stays until the end and so appears in the final listing.
        zt::test::fillDisk(out + QStringLiteral("/filler"));

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const unsigned long window =
            startOnDocument(x, program, title, QStringLiteral("Quorvane - titul.zt"), described, QStringLiteral("-plny"), false);
        QVERIFY(window);
        Keyboard keys;
        exportInto(x, keys, out + QStringLiteral("/lesson.zip"), false);
        if (QTest::currentTestFailed())
            return;
        const QStringList front = waitForDescribedFront(described, QStringLiteral("Chyba"));
        QVERIFY2(front.contains(QStringLiteral("Chyba")), qPrintable(front.join(QLatin1Char('|'))));
        // The message names the chosen folder, not the archive's file name.
        const QString sentence = QStringLiteral("Disk se složkou \"%1\" je plný.").arg(out);
        QVERIFY2(std::any_of(front.cbegin(), front.cend(), [&](const QString &line) { return line.contains(sentence); }),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("exportfulldisk.png"));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "the message did not close");
        // The export dialog stays for another choice; it is closed.
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Export ZT"));
        QVERIFY2(dialog, "the export dialog went");
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Export ZT")));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // Only the filler may remain, so a partly written archive or working file would fail here.
        QCOMPARE(zt::test::filesBelow(out), QStringList{QStringLiteral("filler")});
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from items")).size(), 1);
    }
};

// The moc include after this line is needed because the class with Q_OBJECT is defined in this
// source file and not in a header.
ZT_TEST_MAIN(TestExportProgram)
#include "tst_exportprogram.moc"
