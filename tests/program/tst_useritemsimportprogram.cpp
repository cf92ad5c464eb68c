// test-needs: xvfb
// The import of a user's items in the running program, driven like a user: a
// copy of the title exports the user's work into "titul.zip" ("Synchronizace..."
// -> "Exportovat"), the title itself then imports it ("Synchronizace..." ->
// "Importovat", the archive typed into the file dialog, OK), is saved and
// closed. The saved title holds the item with its picture, the items it had,
// and nothing of the work of others.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

// Each test builds two folders with a file named titul.zt, changes the copy or the title by SQL
// while no program runs, and then uses session twice: first on the copy to write the archive, then
// on the title to read it. The results are checked in the title's database only after the second
// program has ended, so they show what was saved and not merely what was on the screen.
class TestUserItemsImportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // Starts the staged program on the document, runs the body and closes it.
    template <typename Body>
    void session(XClient &x, const QString &document, Body body)
    {
        // Both paths are set before the start because startStaged hands them to the program. Each
        // session gets its own pair, as the waits below compare values that the previous run also
        // reached, such as startDone = 1.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), document}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        // The same window title serves both sessions, because the copy keeps the file name
        // titul.zt in its own folder. A document with another name would need another title here.
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        QVERIFY2(window, "no window with the title");
        Keyboard keys;
        // A failed check inside body returns only from the body, so the window is still asked to
        // close afterwards. The calling test also goes on after session and needs checks of its
        // own.
        body(keys);
        QVERIFY(x.requestClose(window));
        // The process has to be gone before the caller reads the document with SQL or starts the
        // next session. The destructor of QProcess would otherwise kill a program that is still
        // running.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void exportedWorkArrivesInTheTitle()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        // This item is written before the file is copied, so title and copy both hold it. The
        // import must recognise it: a second copy of it would make three rows at the end instead
        // of two. The doubled quote is SQL escaping, the stored name is title's.
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                           "values((select id from pages where ord = 1), 'rect', 10, 10, 50, 50, 112, 'title''s')")}));
        // The copy on another computer, where the user added a picture.
        const QString copyFolder = TestEnv::freshDir(QStringLiteral("kopie"));
        const QString copy = copyFolder + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(title, copy));
        QDir().mkpath(copyFolder + QStringLiteral("/images"));
        {
            // The inner block closes the file at its end, so the bytes are on the disk before the
            // program reads them. They are plain text and not a real PNG, which is enough because
            // the test compares the bytes and never decodes them.
            QFile f(copyFolder + QStringLiteral("/images/mine.png"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("my picture");
        }
        // The first row names no creator and is the one expected to travel; the second belongs to
        // pupil and must stay behind. The update comes last so that it dates both new rows, while
        // the row shared with the title keeps its own date.
        QVERIFY(zt::xtest::execStatements(copy, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name) "
                           "values((select id from pages where ord = 2), 'image', 10, 10, 50, 50, 112, "
                           "'images/mine.png', 'mine')"),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by) "
                           "values((select id from pages where ord = 2), 'rect', 10, 10, 50, 50, 112, 'pupil''s', 'pupil')"),
            QStringLiteral("update items set created_on = '2020-01-01 10:00:00' where name <> 'title''s'")}));
        const QString out = TestEnv::freshDir(QStringLiteral("vystup"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));

        session(x, copy, [&](Keyboard &keys) {
            command("invoke on_actionSync_triggered");
            // With no text to type, the dialog is accepted as it opens, which is the export
            // direction. The import session below has to move the choice first.
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Synchronizace"), QString()), "no choice of the direction");
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Export ZT")), "no export dialog");
            const QRect ok = locateOnScreen(QStringLiteral("butOK"));
            QVERIFY2(!ok.isEmpty(), "no OK");
            // The conditions are chained so that the button is pressed only after the pointer has
            // reached the centre of OK, and released only after it was pressed.
            QVERIFY(x.movePointer(ok.center().x(), ok.center().y()) && x.pressButton(true) && x.pressButton(false));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte výstupní soubor ZT nebo archiv ZIP"),
                                  out + QStringLiteral("/titul.zip")),
                     "no save dialog");
            // The closing message is awaited before the body ends, because session asks the window
            // to close right after it.
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString()), "no export message");
        });
        // Failures inside the session do not stop this function, so this check does: without an
        // archive the second session would only wait for dialogs in vain.
        QVERIFY(QFile::exists(out + QStringLiteral("/titul.zip")));

        session(x, title, [&](Keyboard &keys) {
            command("invoke on_actionSync_triggered");
            // The second direction: one step down the list.
            const unsigned long choice = zt::xtest::waitForDialog(x, QStringLiteral("Synchronizace"));
            // The window id is kept because both keys are sent to this very dialog: Down moves
            // from export to import, Return accepts.
            QVERIFY2(choice, "no choice of the direction");
            keys.press(choice, XK_Down);
            zt::xtest::saveScreenshot(x, QStringLiteral("syncimport.png"));
            keys.press(choice, XK_Return);
            // The chooser must have disappeared before the file dialog is answered, so that the
            // typed path cannot end up in the wrong window.
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Synchronizace")));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte vstupní soubor ZT"), out + QStringLiteral("/titul.zip")),
                     "no file dialog");
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Import ZT")), "no import dialog");
            zt::xtest::saveScreenshot(x, QStringLiteral("importzt.png"));
            const QRect ok = locateOnScreen(QStringLiteral("butOK"));
            QVERIFY2(!ok.isEmpty(), "no OK");
            QVERIFY(x.movePointer(ok.center().x(), ok.center().y()) && x.pressButton(true) && x.pressButton(false));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString(), QStringLiteral("importdone.png")),
                     "no success message");
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Import ZT")));
            // The asterisk marks unsaved changes, so the import must show as a change of the open
            // title. It is awaited before saving because the plain title awaited next was already
            // there before the import and would prove nothing by itself.
            waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - titul.zt*"));
            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - titul.zt"));
        });

        const QList<QVariantMap> items = zt::xtest::readRows(title, QStringLiteral("select name, src from items order by name"));
        // Two rows rule out two errors at once: the pupil's item having come along, and the shared
        // item having been added again. The size is checked before at() is used, and the order by
        // name puts mine before title's.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("mine"));
        // The path stays relative to the title's folder, so the picture itself must have been
        // unpacked under that folder's images, which the next lines check byte by byte.
        QCOMPARE(items.at(0).value(QStringLiteral("src")).toString(), QStringLiteral("images/mine.png"));
        QCOMPARE(items.at(1).value(QStringLiteral("name")).toString(), QStringLiteral("title's"));
        QFile picture(folder + QStringLiteral("/images/mine.png"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), QByteArray("my picture"));
        // No temporary database was left beside the title.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.zt")}, QDir::Files), QStringList{QStringLiteral("titul.zt")});
    }

    // The user's jump from the first page to the second (a green rectangle
    // there) comes into a title that has gained a page of its own between
    // them: a click on it turns to that green page, now the third.
    void importedJumpTurnsToItsPage()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        // The green rectangle is on the second page before the copy is made, so both files know
        // that page. Its colour #ff20c040 is opaque red 32, green 192, blue 64, the very colour
        // looked for after the jump.
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, pen_color, "
                           "pen_width, name) values((select id from pages where ord = 2), 'rect', 300, 200, 120, 120, "
                           "65, '#ff20c040', '#ff20c040', 0, 'green')")}));
        const QString copyFolder = TestEnv::freshDir(QStringLiteral("kopie"));
        const QString copy = copyFolder + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(title, copy));
        // The jump's icon lies in both copies of the title's folder.
        const QColor magenta(230, 0, 230);
        for (const QString &base : {folder, copyFolder}) {
            QVERIFY(QDir().mkpath(base + QStringLiteral("/images")));
            QImage icon(60, 60, QImage::Format_RGB32);
            // One flat colour lets the test find the icon on the screen by colour alone. Nothing
            // else put on these pages may use it.
            icon.fill(magenta);
            QVERIFY(icon.save(base + QStringLiteral("/images/skok.png")));
        }
        // For a jump, src holds the order number of the target page and not its id. In the copy
        // that is 2, the green page.
        QVERIFY(zt::xtest::execStatements(copy, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, name, "
                           "created_on) values((select id from pages where ord = 1), 'jump', 120, 120, 80, 80, 60, '2', "
                           "'images/skok.png', 'skok', '2020-01-01 10:00:00')")}));
        // This runs after the copy was made, so only the title has the extra page. The shift comes
        // first to free number 2: the green page goes from 2 to 3, then the new page takes 2.
        // Inserted first, the new page would be shifted too.
        QVERIFY(zt::xtest::execStatements(title, {
            QStringLiteral("update pages set ord = ord + 1 where ord >= 2"),
            QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(2, 'Vlastní', "
                           "1, 'ucitel', '2021-01-01 08:00:00', 'vlastni')")}));
        const QString out = TestEnv::freshDir(QStringLiteral("vystup"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));

        session(x, copy, [&](Keyboard &keys) {
            command("invoke on_actionSync_triggered");
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Synchronizace"), QString()), "no choice of the direction");
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Export ZT")), "no export dialog");
            QVERIFY(zt::xtest::clickCentre(x, locateOnScreen(QStringLiteral("butOK"))));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte výstupní soubor ZT nebo archiv ZIP"),
                                  out + QStringLiteral("/titul.zip")),
                     "no save dialog");
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString()), "no export message");
        });

        session(x, title, [&](Keyboard &keys) {
            command("invoke on_actionSync_triggered");
            const unsigned long choice = zt::xtest::waitForDialog(x, QStringLiteral("Synchronizace"));
            QVERIFY2(choice, "no choice of the direction");
            keys.press(choice, XK_Down);
            keys.press(choice, XK_Return);
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Synchronizace")));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte vstupní soubor ZT"), out + QStringLiteral("/titul.zip")),
                     "no file dialog");
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Import ZT")), "no import dialog");
            QVERIFY(zt::xtest::clickCentre(x, locateOnScreen(QStringLiteral("butOK"))));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString()), "no success message");
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Import ZT")));
            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - titul.zt"));
            // The jump lies on page 1, so that page must be the current one before the icon is
            // searched for. The value is compared again so that a wait that ran out fails here.
            QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("1")).value(QStringLiteral("pageOrd")),
                     QStringLiteral("1"));
            QVERIFY2(zt::xtest::waitForColourPresence(x, magenta, true), "the imported jump is not on the page");
            zt::xtest::saveScreenshot(x, QStringLiteral("importedjump.png"));
            // The click goes to where the colour is really found, so the test needs no conversion
            // from page to screen coordinates.
            const QRect jump = zt::xtest::findColour(x.grabScreen().convertToFormat(QImage::Format_RGB32), magenta, 10);
            QVERIFY(zt::xtest::clickCentre(x, jump));
            // A jump imported with its old number 2 would turn to the page added in the title.
            // Only a target translated from 2 to 3 passes.
            QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("3")).value(QStringLiteral("pageOrd")),
                     QStringLiteral("3"));
            QVERIFY2(zt::xtest::waitForColourPresence(x, QColor(32, 192, 64), true), "the green page is not shown");
            zt::xtest::saveScreenshot(x, QStringLiteral("importedjump-target.png"));
        });

        const QList<QVariantMap> jumps =
            zt::xtest::readRows(title, QStringLiteral("select src from items where type = 'jump'"));
        // Read after the program has ended: the translated number must be in the file as well, and
        // the jump must be there just once.
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.at(0).value(QStringLiteral("src")).toString(), QStringLiteral("3"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
ZT_TEST_MAIN(TestUserItemsImportProgram)
#include "tst_useritemsimportprogram.moc"
