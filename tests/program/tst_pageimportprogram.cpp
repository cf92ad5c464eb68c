// test-needs: xvfb
// Pages of another document imported into the running program, driven like a
// user: "Soubor ZT" reached through the command channel, the document typed
// into the file dialog, "Přidat vybrané strany na konec dokumentu" and both
// pages taken. After a save the reopened title holds two new pages whose
// items, group, album and image map name each other by their new ids, the jump
// names its new page, the colliding picture has a new name and the exercise sits
// in a new folder. A second import that cannot copy a picture of its second page
// leaves the title, after a save, as it was before it. A source that is no
// document is refused with "Vstupní soubor nelze otevřít." and the reason.
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// Missing parent folders are made first, so a fixture file such as swf/exc0001/index.html needs no
// separate step for its folder.
void pageimportprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison with
// the expected content fails and its message shows that the file was missing.
QByteArray pageimportprogramRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists the files below the folder by relative path, for example images/logo.png. The list is
// sorted because the iterator promises no order, so lists taken before and after an import can be
// compared directly. It holds names, not contents, and directories do not appear in it.
QStringList pageimportprogramFiles(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(folder).relativeFilePath(it.next());
        // Document files and the top-level bak folder are left out, so the list shows just the
        // pictures and exercises an import brings.
        if (!rel.endsWith(QLatin1String(".zt")) && !rel.startsWith(QLatin1String("bak/")))
            out << rel;
    }
    out.sort();
    return out;
}

// Runs the statements on the document file; the id of the last insert.
int pageimportprogramExec(const QString &path, const QStringList &statements)
{
    // Stays at -1 when the list of statements is empty. Callers check for a result above zero, so
    // they notice this as well as a failed statement.
    int last = -1;
    {
        // The connection has a name of its own, so it does not replace the default one. The inner
        // block matters: Qt wants every QSqlDatabase and QSqlQuery on a connection destroyed
        // before removeDatabase is called, or it warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (!db.open())
            return -1;
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                // The first failing statement ends the run, and the -1 hides the id of an earlier
                // insert. No transaction is opened, so statements that already ran stay in the
                // file.
                last = -1;
                break;
            }
            last = q.lastInsertId().toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return last;
}

// Turns a page's position into its database id, because the fixtures and checks think in positions
// while items refer to ids. Rows with a non-empty sub are passed over, and -1 means that no page
// stands at that position.
int pageIdAt(const QString &path, int ord)
{
    const QList<QVariantMap> rows =
        zt::xtest::readRows(path, QStringLiteral("select id from pages where ord = %1 and ifnull(sub, '') = ''").arg(ord));
    return rows.isEmpty() ? -1 : rows.first().value(QStringLiteral("id")).toInt();
}

} // namespace

// The slots share one process object, one window id and the base class's probe state. Each slot
// that imports sets new probe and command paths, calls start(), sends the import command, answers
// the dialogs and ends with saveAndClose(), and then reads the files from outside the program.
class TestPageImportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess m_program;
    // Set by start() and used by saveAndClose(), so the two have to be called in that order.
    unsigned long m_window = 0;

    // Needs probePath and commandsPath to be set beforehand. The window title it waits for is
    // fixed, so the document opened must be called titul.zt. The process object is reused, so an
    // earlier run must have ended first.
    bool start(XClient &x, const QString &path)
    {
        if (!zt::xtest::startStaged(m_program, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return false;
        // The start gets up to a minute, and the window then gets ten seconds more. Whether the
        // window was found decides the result.
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        m_window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        return m_window != 0;
    }
    bool saveAndClose(XClient &x)
    {
        // Saving comes before the close request, so the rows the test reads afterwards are those
        // the running program held, including anything a failed import might have left in the open
        // document.
        saveNow();
        if (!x.requestClose(m_window) || !m_program.waitForFinished(30000))
            return false;
        // The exit code means something only after the process has ended, which is why the wait is
        // checked first.
        return m_program.exitCode() == 0;
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void pagesComeWithTheirItemsAndFiles()
    {
        // The title: three pages and a picture of the same name as the source's.
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        // Three pages here and two in the source put the imported pages at positions 4 and 5,
        // which the checks below rely on.
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);
        pageimportprogramWrite(folder + QStringLiteral("/images/logo.png"), "the title's logo");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf")));

        // The source: a group with a script and a jump on its first page, a
        // picture with an image map and an album; an exercise on its second.
        const QString other = TestEnv::freshDir(QStringLiteral("zdroj"));
        const QString source = other + QStringLiteral("/zdroj.zt");
        zt::test::writeEmptyDocument(source, QStringLiteral("Zdroj"), QSize(), 2);
        pageimportprogramWrite(other + QStringLiteral("/images/logo.png"), "the source's logo");
        // The exercise refers to a file beside its own folder: from swf/exc0001, ../shared/pic.png
        // leads to swf/shared/pic.png. The import has to bring that file too and keep the
        // reference working from the exercise's new place.
        pageimportprogramWrite(other + QStringLiteral("/swf/exc0001/index.html"),
                               "<html><!-- Quorvane: file=\"../shared/pic.png\" --><body>cvičení</body></html>");
        pageimportprogramWrite(other + QStringLiteral("/swf/shared/pic.png"), "pic");
        // The ids are looked up rather than assumed, since the inserts below have to name the
        // pages by id.
        const int p1 = pageIdAt(source, 1);
        const int p2 = pageIdAt(source, 2);
        // The fixed ids make the links traceable: group 7 holds rectangles 21 and 22, its script
        // and text recognition 25 name 21, picture 24 belongs to album 4, and map 9 lies on
        // picture 24 and acts on group 7 (action_group 1). After the import these must agree under
        // new ids. The width 2147483648 is one more than a signed 32-bit integer can hold. The
        // helper returns the id of the last insert, so a result above zero means that all the
        // statements ran.
        QVERIFY(pageimportprogramExec(source, {QStringLiteral("insert into item_groups(id, name, layer, script) values(7, 'Dvojice', 112, 'q.hide(21)')"),
                                               QStringLiteral("insert into photo_albums(id, name) values(4, 'Výlet')"),
                                               QStringLiteral("insert into items(id, pg_id, group_id, type, left, top, width, height, layer, brush_color) values(21, %1, 7, 'rect', 100, 100, 80, 60, 112, '#ff0000ff')").arg(p1),
                                               QStringLiteral("insert into items(id, pg_id, group_id, type, left, top, width, height, layer, brush_color) values(22, %1, 7, 'rect', 200, 100, 80, 60, 112, '#ff00ff00')").arg(p1),
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values(23, %1, 'jump', 300, 300, 40, 40, 112, '2')").arg(p1),
                                               // Text recognition acting on the first rectangle, and one on an item no page of the run holds.
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values(25, %1, 'ocr', 100, 300, 150, 80, 112, '21')").arg(p1),
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values(26, %1, 'ocr', 300, 400, 150, 80, 112, '99')").arg(p1),
                                               QStringLiteral("insert into items(id, pg_id, album_id, type, left, top, width, height, layer, src) values(24, %1, 4, 'image', 400, 100, 100, 100, 112, 'images/logo.png')").arg(p1),
                                               QStringLiteral("insert into image_maps(id, image_id, region, ord, action_id, action_type, action_group) values(9, 24, '0,0;50,0;50,50', 0, 7, 0, 1)"),
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values(31, %1, 'web', 50, 50, 400, 300, 112, 'swf/exc0001/index.html')").arg(p2),
                                               // Left out and counted: a path outside the source's folder, and a width the store cannot hold.
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values(32, %1, 'image', 10, 10, 50, 50, 112, '/etc/shadow')").arg(p2),
                                               QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) values(33, %1, 'rect', 10, 10, 2147483648, 50, 112)").arg(p2)})
                > 0);
        // Taken before the program starts, for the check that the import really changed the list.
        const QStringList filesBefore = pageimportprogramFiles(folder);

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        XClient x;
        QVERIFY2(start(x, title), "the program did not show the title");
        Keyboard keys;

        command("invoke on_actionImportZT_triggered");
        // The count is kept by hand, one step for each command sent. It has to go back to 0
        // whenever a new command file begins.
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor ZT"), source), "no file dialog");
        // This dialog and the page choice are answered without typing a text. The checks below
        // count on what that gives: both source pages, placed after the title's last one.
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import souboru ZT"), QString(), QStringLiteral("importztdialog.png")),
                 "no placement dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Výběr importovaných stran"), QString(),
                              QStringLiteral("importztpages.png")),
                 "no page choice");
        const QString described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        // The notice is read while it is still in front, so before answerDialog closes it. Two
        // items were left out, one for each reason: item 33 for its width and item 32 for its
        // path.
        const QString notice = waitForDescribedFront(described, QStringLiteral("Vynecháno položek: 2")).join(QLatin1Char('\n'));
        QVERIFY2(notice.contains(QStringLiteral("Import proběhl v pořádku.")), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("číselná hodnota mimo povolený rozsah: 1")), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("cesta k souboru mimo složku zdrojového dokumentu: 1")), qPrintable(notice));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import ok"), QString(), QStringLiteral("importleftout.png")),
                 "no success message");
        // Another dialog follows the success message and has to be answered before the program can
        // be told to save.
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zobrazení textu"), QString()), "no text display note");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("importedpage.png"));
        QVERIFY2(saveAndClose(x), "the program did not save and end");

        // Five pages; the new ones at the end, without the two rows left out.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 5);
        // The widest good item in the fixture is 400, so the limit of 1000 would also catch item
        // 33 if its width had been cut down to another huge number instead of the row being left
        // out.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from items where src = '/etc/shadow' "
                                                           "or width not between 0 and 1000")).size(),
                 0);
        const int n4 = pageIdAt(title, 4);
        const int n5 = pageIdAt(title, 5);
        QVERIFY(n4 > 0 && n5 > 0);
        // Sorting by the left edge ties the new rows to the old ones without knowing their ids:
        // the rectangle at 100 was item 21 and the one at 200 was item 22.
        const QList<QVariantMap> rects = zt::xtest::readRows(
            title, QStringLiteral("select id, group_id from items where type = 'rect' and pg_id = %1 order by left").arg(n4));
        QCOMPARE(rects.size(), 2);
        const int group = rects.at(0).value(QStringLiteral("group_id")).toInt();
        QCOMPARE(rects.at(1).value(QStringLiteral("group_id")).toInt(), group);
        const QList<QVariantMap> groups =
            zt::xtest::readRows(title, QStringLiteral("select name, script from item_groups where id = %1").arg(group));
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().value(QStringLiteral("name")).toString(), QStringLiteral("Dvojice"));
        // The number inside the script text must follow the rectangle, so q.hide(21) now carries
        // the new id of the left one.
        QCOMPARE(groups.first().value(QStringLiteral("script")).toString(),
                 QStringLiteral("q.hide(%1)").arg(rects.at(0).value(QStringLiteral("id")).toInt()));
        // The jump (its page in src) names the page its target became; text
        // recognition names the new rectangle, or keeps a number no page of the
        // run held.
        const QList<QVariantMap> jumps =
            zt::xtest::readRows(title, QStringLiteral("select src from items where type = 'jump' and pg_id = %1").arg(n4));
        QCOMPARE(jumps.size(), 1);
        // A jump holds a page position, not an id. Its target was page 2 of the source, and behind
        // the title's three pages that becomes 3 + 2 = 5.
        QCOMPARE(jumps.first().value(QStringLiteral("src")).toString(), QStringLiteral("5"));
        // Sorted by the left edge again: the item at 100 was 25, which pointed to the first
        // rectangle, and the one at 300 was 26, which pointed to 99.
        const QList<QVariantMap> readers = zt::xtest::readRows(
            title, QStringLiteral("select src from items where type = 'ocr' and pg_id = %1 order by left").arg(n4));
        QCOMPARE(readers.size(), 2);
        QCOMPARE(readers.at(0).value(QStringLiteral("src")).toString(), rects.at(0).value(QStringLiteral("id")).toString());
        QCOMPARE(readers.at(1).value(QStringLiteral("src")).toString(), QStringLiteral("99"));
        const QList<QVariantMap> pictures = zt::xtest::readRows(
            title, QStringLiteral("select id, src, album_id from items where type = 'image' and pg_id = %1").arg(n4));
        QCOMPARE(pictures.size(), 1);
        const int picture = pictures.first().value(QStringLiteral("id")).toInt();
        QCOMPARE(pictures.first().value(QStringLiteral("src")).toString(), QStringLiteral("images/logo-0000.png"));
        // Both files are read, because a right name alone would not show whether the source's
        // picture had overwritten the title's or the title's had been copied under the new name.
        QCOMPARE(pageimportprogramRead(folder + QStringLiteral("/images/logo-0000.png")), QByteArray("the source's logo"));
        QCOMPARE(pageimportprogramRead(folder + QStringLiteral("/images/logo.png")), QByteArray("the title's logo"));
        // The album is reached through the picture's new album_id, so this proves the link as well
        // as the album's row.
        const QList<QVariantMap> albums = zt::xtest::readRows(
            title, QStringLiteral("select name from photo_albums where id = %1").arg(pictures.first().value(QStringLiteral("album_id")).toInt()));
        QCOMPARE(albums.size(), 1);
        QCOMPARE(albums.first().value(QStringLiteral("name")).toString(), QStringLiteral("Výlet"));
        const QList<QVariantMap> maps = zt::xtest::readRows(
            title, QStringLiteral("select action_id, action_group from image_maps where image_id = %1").arg(picture));
        QCOMPARE(maps.size(), 1);
        // With action_group at 1 the action id means a group, so it must equal the new id of the
        // group both rectangles share.
        QCOMPARE(maps.first().value(QStringLiteral("action_id")).toInt(), group);
        QCOMPARE(maps.first().value(QStringLiteral("action_group")).toInt(), 1);
        const QList<QVariantMap> webs =
            zt::xtest::readRows(title, QStringLiteral("select src from items where type = 'web' and pg_id = %1").arg(n5));
        QCOMPARE(webs.size(), 1);
        const QString exercise = webs.first().value(QStringLiteral("src")).toString();
        // The number of the new folder is left open, but the exercise must sit in swf/user_swf,
        // one level deeper than it did in the source.
        QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4}/index\\.html$")).match(exercise).hasMatch(),
                 qPrintable(exercise));
        // The extra level costs one more step up: from swf/user_swf/excNNNN, ../../shared/pic.png
        // leads to the same swf/shared/pic.png that ../shared/pic.png reached from swf/exc0001.
        QVERIFY(pageimportprogramRead(folder + QLatin1Char('/') + exercise).contains("file=\"../../shared/pic.png\""));
        QCOMPARE(pageimportprogramRead(folder + QStringLiteral("/swf/shared/pic.png")), QByteArray("pic"));
        // Shows that the file list does notice an import. Without this, the equal lists expected
        // after the failed import below would prove little.
        QVERIFY(pageimportprogramFiles(folder) != filesBefore);

        // A source whose second page cannot be copied: a folder stands where its
        // picture would go.
        const QString broken = TestEnv::freshDir(QStringLiteral("vadny")) + QStringLiteral("/vadny.zt");
        zt::test::writeEmptyDocument(broken, QStringLiteral("Vadný"), QSize(), 2);
        const QString brokenFolder = QFileInfo(broken).absolutePath();
        // The first page's picture can be copied, so the failure comes with work already done, and
        // the import has to take that back as well.
        pageimportprogramWrite(brokenFolder + QStringLiteral("/images/prvni.png"), "first");
        pageimportprogramWrite(brokenFolder + QStringLiteral("/images/blok.png"), "second");
        // The folder bears the picture's own name, so no file can be written there. It does not
        // show in the file lists, which hold files alone.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images/blok.png")));
        QVERIFY(pageimportprogramExec(broken, {QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) values(%1, 'image', 0, 0, 10, 10, 112, 'images/prvni.png')").arg(pageIdAt(broken, 1)),
                                               QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) values(%1, 'image', 0, 0, 10, 10, 112, 'images/blok.png')").arg(pageIdAt(broken, 2))})
                > 0);
        // The state to return to is the one after the first import, not the empty title. Ordering
        // by id lets the two lists be compared row by row.
        const QList<QVariantMap> itemsBefore = zt::xtest::readRows(title, QStringLiteral("select id, pg_id, type, src from items order by id"));
        const QStringList filesAfterFirst = pageimportprogramFiles(folder);

        // A fresh state and command file for the second run.
        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands2")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QVERIFY2(start(x, title), "the program did not show the title again");
        command("invoke on_actionImportZT_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor ZT"), broken), "no file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import souboru ZT"), QString()), "no placement dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Výběr importovaných stran"), QString()), "no page choice");
        // The import fails after the page choice, so an error message stands where the first run
        // had its success notice.
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba importu"), QString(), QStringLiteral("importerror.png")),
                 "no error message");
        // The save is what gives the next checks their force: rows left in the open document by
        // the failed import would now be written to the file.
        QVERIFY2(saveAndClose(x), "the program did not save and end");
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 5);
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id, pg_id, type, src from items order by id")), itemsBefore);
        // The list must not contain images/prvni.png, so the copy made for the first page has to
        // be gone too.
        QCOMPARE(pageimportprogramFiles(folder), filesAfterFirst);
    }

    // A source that is no document: "Chyba importu" says that the input file
    // cannot be opened and why, and the title stays as it was.
    void sourceThatIsNoDocument()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul-text"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        const QString source = TestEnv::freshDir(QStringLiteral("text")) + QStringLiteral("/poznamky.zt");
        // Eight copies make about 300 bytes, more than the 100 bytes of an SQLite file header, so
        // there is enough text to be read where a header would stand.
        pageimportprogramWrite(source, QByteArray("Toto je obyčejný text, ne dokument.\n").repeated(8));

        probePath = TestEnv::freshDir(QStringLiteral("probe4")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands4")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        XClient x;
        QVERIFY2(start(x, title), "the program did not show the title");
        Keyboard keys;
        command("invoke on_actionImportZT_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor ZT"), source), "no file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import souboru ZT"), QString()), "no placement dialog");
        const QString described = TestEnv::freshDir(QStringLiteral("front4")) + QStringLiteral("/front.txt");
        // The message comes right after the placement dialog. No page choice is answered here,
        // since a source that cannot be opened has no pages to offer.
        const QStringList message = waitForDescribedFront(described, QStringLiteral("Chyba importu"));
        const QString said = message.join(QLatin1Char('|'));
        // The whole sentence is checked, with the path in the platform's own notation, so the
        // reason and the file name both have to reach the user.
        QVERIFY2(said.contains(QStringLiteral("Vstupní soubor nelze otevřít. Chyba: Soubor \"%1\" není dokument "
                                              "Quorvane.")
                                   .arg(QDir::toNativeSeparators(source))),
                 qPrintable(said));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba importu"), QString(), QStringLiteral("importnodocument.png")),
                 "no error message");
        QVERIFY2(saveAndClose(x), "the program did not save and end");
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 2);
    }

    // The title's pictures folder is a link to a folder of the teacher's home:
    // the import of a page with a picture fails with a message naming the
    // folder, writes nothing there and leaves the title's rows as they were.
    void linkedPicturesFolderIsNotWrittenThrough()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("odkaz"));
        // The title lies one level below the root, so that the folder keep can stand beside it,
        // outside the document's folder.
        const QString folder = root + QStringLiteral("/titul");
        const QString title = folder + QStringLiteral("/titul.zt");
        QVERIFY(QDir().mkpath(folder));
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        const QString keep = root + QStringLiteral("/keep");
        pageimportprogramWrite(keep + QStringLiteral("/vlastni.png"), "the teacher's own");
        // QFile::link makes the second name point to the first, so images inside the title's
        // folder leads to keep. It fails if that name is already taken, so no picture may be
        // written to the title before this.
        QVERIFY(QFile::link(keep, folder + QStringLiteral("/images")));
        const QString source = TestEnv::freshDir(QStringLiteral("cizi")) + QStringLiteral("/cizi.zt");
        zt::test::writeEmptyDocument(source, QStringLiteral("Cizí"), QSize(), 1);
        pageimportprogramWrite(QFileInfo(source).absolutePath() + QStringLiteral("/images/x.png"), "stranger");
        QVERIFY(pageimportprogramExec(source, {QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) values(%1, 'image', 0, 0, 10, 10, 112, 'images/x.png')").arg(pageIdAt(source, 1))})
                > 0);
        const QList<QVariantMap> itemsBefore = zt::xtest::readRows(title, QStringLiteral("select id, pg_id, type, src from items order by id"));
        // Holds vlastni.png alone. The list is taken on the link's target, since that is where a
        // stray write would land.
        const QStringList keepBefore = pageimportprogramFiles(keep);

        probePath = TestEnv::freshDir(QStringLiteral("probe3")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands3")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        XClient x;
        QVERIFY2(start(x, title), "the program did not show the title");
        Keyboard keys;
        command("invoke on_actionImportZT_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor ZT"), source), "no file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import souboru ZT"), QString()), "no placement dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Výběr importovaných stran"), QString()), "no page choice");
        const QString described = TestEnv::freshDir(QStringLiteral("front3")) + QStringLiteral("/front.txt");
        // Waits for the part of the message that gives the reason, and reads it before the dialog
        // is answered below.
        const QString message = waitForDescribedFront(described, QStringLiteral("mimo složku dokumentu")).join(QLatin1Char('\n'));
        // The folder is named by its path inside the title, where the user knows it, and not by
        // the place the link leads to.
        QVERIFY2(message.contains(QDir::toNativeSeparators(folder + QStringLiteral("/images"))), qPrintable(message));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba importu"), QString(), QStringLiteral("importlinkedfolder.png")),
                 "no error message");
        QVERIFY2(saveAndClose(x), "the program did not save and end");
        // Equal lists show that nothing was added to or removed from the linked folder. The check
        // after it names the one file a write through the link would have left there.
        QCOMPARE(pageimportprogramFiles(keep), keepBefore);
        QVERIFY(!QFileInfo::exists(keep + QStringLiteral("/x.png")));
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 2);
        // The rows are compared after a save, so an item or page kept in memory by the failed
        // import would show up here.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id, pg_id, type, src from items order by id")), itemsBefore);
    }
};

ZT_TEST_MAIN(TestPageImportProgram)
#include "tst_pageimportprogram.moc"
