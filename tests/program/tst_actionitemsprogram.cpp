// test-needs: xvfb
// The staged program with a title of the data store: a click on the jump of
// the first page turns to the third page, and a click on the link there opens
// a page of another title of the store. Following them changes no row. A web
// link's question shows the item's name as written, markup and all; a title
// link to a title that is not there asks the same after "Chyba". A page of
// the document that a link shows in the program's browser reads no file
// outside the document and sends nothing out.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QHostAddress>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Writes a new document and returns the ids of its pages in page order, so index 0 is page 1. The
// ids are needed because item rows refer to a page by id, while a jump names it by its order
// number. If the file cannot be opened for reading, the list stays empty, and callers find that
// out by comparing its size with the count they asked for.
QList<int> actionitemsprogramPages(const QString &path, int count)
{
    QList<int> pages;
    {
        // The inner block ends the document object's life before the same file is opened again
        // below through a connection of its own.
        zt::DocumentRecord record;
        record.name = QFileInfo(path).baseName();
        record.bgcol1 = QStringLiteral("#ffffffff");
        zt::ScrivoFile document(path, record);
        // A new document already holds one page, so count 3 inserts after page 1 and after page 2,
        // and count 1 inserts nothing.
        for (int i = 1; i < count; ++i)
            document.insertPageAfter(i);
        document.commit();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pages"));
    db.setDatabaseName(path);
    if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select id from pages order by ord"));
        while (q.next())
            pages << q.value(0).toInt();
        db.close();
    }
    // Qt wants no handle left on a connection when its name is removed, so the local one is
    // emptied first. The query is already gone with the block above.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pages"));
    return pages;
}

// Inserts one item of 80 by 80 at the given place through a connection the caller has opened. The
// picture is a path relative to the document's folder and may be empty, as for the note and the
// linked document in jumpAndTitleLink.
void actionitemsprogramIcon(QSqlDatabase &db, int pageId, const QString &type, const QString &src,
                            const QString &picture, int left, int top)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                             "values(:page, :type, :src, :picture, :left, :top, 80, 80, 60)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":src"), src);
    q.bindValue(QStringLiteral(":picture"), picture);
    q.bindValue(QStringLiteral(":left"), left);
    q.bindValue(QStringLiteral(":top"), top);
    // In a helper a failed QVERIFY2 returns from the helper alone: the test is marked as failed,
    // but the caller runs on unless it asks currentTestFailed().
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// The centre of the pixels in the colour; null when there are few.
QPoint actionitemsprogramCentre(const QImage &screen, const QColor &colour)
{
    // The sums are 64-bit because they grow with the area: if 2560 by 1440 pixels matched, the x
    // values alone would add up to about 4.7 thousand million, more than an int holds.
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = 0; y < screen.height(); ++y) {
        // Reading a line as QRgb needs 32 bits per pixel, so the caller has to pass an image
        // converted to such a format.
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c(line[x]);
            // Each channel may differ by at most 9. For the cyan (0, 200, 220) that means red 0 to
            // 9, green 191 to 209 and blue 211 to 229, which keeps it well apart from the magenta
            // of the jump.
            if (qAbs(c.red() - colour.red()) < 10 && qAbs(c.green() - colour.green()) < 10
                && qAbs(c.blue() - colour.blue()) < 10) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // The mean of the matching positions, so the colour should appear in one patch: two patches
    // would give a point between them. A patch over x 100 to 179 gives 139. Asking for more than
    // 200 pixels ignores stray matches and also rules out a division by zero.
    return n > 200 ? QPoint(int(sx / n), int(sy / n)) : QPoint();
}

// Grabs the whole screen again and again until the colour is found, and returns the centre in
// screen coordinates, ready for clickOnScreen. After 15 seconds without a match the result is a
// null point, which callers must check before they click.
QPoint actionitemsprogramWaitForColour(XClient &x, const QColor &colour)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QPoint at = actionitemsprogramCentre(x.grabScreen().convertToFormat(QImage::Format_RGB32), colour);
        if (!at.isNull())
            return at;
        QThread::msleep(300);
    }
    return QPoint();
}

// A document of one page in the folder whose only item is a link icon (a cyan
// picture) to the address, with the name.
void actionitemsprogramLinkDocument(const QString &path, const QString &src, const QString &name)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The picture lies beside the document because the item row names it as images/odkaz.png,
    // relative to this folder.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
    const QList<int> pages = actionitemsprogramPages(path, 1);
    QCOMPARE(pages.size(), 1);
    QImage icon(60, 60, QImage::Format_RGB32);
    icon.fill(QColor(0, 200, 220));
    QVERIFY(icon.save(folder + QStringLiteral("/images/odkaz.png")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        actionitemsprogramIcon(db, pages.at(0), QStringLiteral("link"), src, QStringLiteral("images/odkaz.png"), 320, 160);
        QSqlQuery q(db);
        // No where clause is needed, as the icon just inserted is the only item row of the
        // document.
        q.prepare(QStringLiteral("update items set name = :name"));
        q.bindValue(QStringLiteral(":name"), name);
        QVERIFY(q.exec());
        db.close();
        db = QSqlDatabase();
    }
    // Removed only after the block, when the query and the handle that used the connection are
    // both gone.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Makes that document, starts the staged program on it and clicks its link;
// *window is the main window.
void actionitemsprogramClickLinkOf(QProcess &process, XClient &x, const QString &path, const QString &src,
                                   const QString &name, unsigned long *window)
{
    actionitemsprogramLinkDocument(path, src, name);
    // The helper's own checks return only from the helper, so a failure there has to be asked for
    // here before the program is started. The tests that call this function do the same after it.
    if (QTest::currentTestFailed())
        return;
    zt::xtest::suppressAdminWarning();
    // The probe folder takes its name from the document: otazka.zt gets probe-otazka, so each test
    // reads the state of its own program run.
    const QString probe = TestEnv::freshDir(QStringLiteral("probe-") + QFileInfo(path).baseName())
                          + QStringLiteral("/state.txt");
    QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe));
    // The start may take up to a minute. The comparison that follows is what turns a timeout into
    // a failure.
    const QMap<QString, QString> state =
        zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
    QCOMPARE(state.value(QStringLiteral("startDone")), QStringLiteral("1"));
    *window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 10000);
    QVERIFY2(*window, "no window with the document's title");
    // Must be the colour that actionitemsprogramLinkDocument fills the icon with, since the link
    // is found by its colour and not by its page coordinates.
    const QPoint linkAt = actionitemsprogramWaitForColour(x, QColor(0, 200, 220));
    QVERIFY2(!linkAt.isNull(), "the link is not on the screen");
    // The program is left running with the click just made. The caller handles the dialogs that
    // follow, closes the main window and waits for the process to end.
    QVERIFY(zt::xtest::clickOnScreen(x, linkAt));
}

} // namespace

// The tests share no state: each one makes its documents in folders of its own, starts its own
// process, and at the end closes the window and expects exit code 0. Four of them begin with
// actionitemsprogramClickLinkOf; jumpAndTitleLink builds its two titles itself.
class TestActionItemsProgram : public QObject {
    Q_OBJECT

private slots:
    // Follows the page number in the probe through 1, 3 and 2. As each step has a number different
    // from the one before, a wait cannot be satisfied by the state left from the previous step.
    void jumpAndTitleLink()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        // Titles of the data store of a program tree of this test's own: the
        // staged tree is never written.
        QString dataRoot;
        const QString executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!executable.isEmpty());
        const QString folderName = QStringLiteral("akce");
        const QString folder = dataRoot + QStringLiteral("/documents/") + folderName;
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));

        const QString first = folder + QStringLiteral("/akce.zt");
        const QString second = folder + QStringLiteral("/druhy.zt");
        const QList<int> firstPages = actionitemsprogramPages(first, 3);
        const QList<int> secondPages = actionitemsprogramPages(second, 3);
        QCOMPARE(firstPages.size(), 3);
        QCOMPARE(secondPages.size(), 3);
        // Plain fills of two distant colours let each icon be found in a screen grab without
        // knowing where the page lies or how it is scaled.
        for (const auto &picture : {qMakePair(QStringLiteral("skok.png"), QColor(230, 0, 230)),
                                    qMakePair(QStringLiteral("odkaz.png"), QColor(0, 200, 220))}) {
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(picture.second);
            QVERIFY(image.save(folder + QStringLiteral("/images/") + picture.first));
        }
        // The link names its target by page id and the jump by order number. Index 1 of the second
        // title's ids is its page 2, which is the order number expected after the click.
        const QString link = QStringLiteral("https://www.harbek.cz/tavik/index.php?opentitle=%1/druhy.zt&pageid=%2")
                                 .arg(folderName)
                                 .arg(secondPages.at(1));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(first);
            QVERIFY(db.open());
            actionitemsprogramIcon(db, firstPages.at(0), QStringLiteral("jump"), QStringLiteral("3"),
                                   QStringLiteral("images/skok.png"), 120, 120);
            // The link lies on the third page, so its colour can be found on the screen only once
            // the jump has turned the page.
            actionitemsprogramIcon(db, firstPages.at(2), QStringLiteral("link"), link,
                                   QStringLiteral("images/odkaz.png"), 320, 160);
            // Icons of their own beside the jump: a note and a linked document.
            actionitemsprogramIcon(db, firstPages.at(0), QStringLiteral("note"), QStringLiteral("<p>Pozor</p>"),
                                   QString(), 320, 120);
            actionitemsprogramIcon(db, firstPages.at(0), QStringLiteral("zt"), QStringLiteral("documents/x/y.zt"),
                                   QString(), 440, 120);
            db.close();
            db = QSqlDatabase();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        zt::xtest::suppressAdminWarning();

        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        // The executable has to be the one of the tree made above, because that tree's data store
        // holds both titles.
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), first}, probe, QString(), executable));

        QMap<QString, QString> state = zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - akce.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");

        // The jump turns to the third page.
        const QPoint jump = actionitemsprogramWaitForColour(x, QColor(230, 0, 230));
        QVERIFY2(!jump.isNull(), "the jump is not on the screen");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/actionitems.png"));
        QVERIFY(zt::xtest::clickOnScreen(x, jump));
        // Waits up to 15 seconds for the page to turn; the comparison below then reports the page
        // number actually reached if it did not.
        state = zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("3"), 15000);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("3"));

        // The link there opens the other title at its second page.
        const QPoint linkAt = actionitemsprogramWaitForColour(x, QColor(0, 200, 220));
        QVERIFY2(!linkAt.isNull(), "the link is not on the screen");
        QVERIFY(zt::xtest::clickOnScreen(x, linkAt));
        state = zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("2"), 20000);
        // Canonical paths make two spellings of one file equal, for instance through a symbolic
        // link. An empty or wrong path in the probe still fails, because the second title exists
        // and its canonical path is not empty.
        QCOMPARE(QFileInfo(state.value(QStringLiteral("document"))).canonicalFilePath(),
                 QFileInfo(second).canonicalFilePath());
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));

        const unsigned long other = x.waitForWindow(QStringLiteral("Quorvane - druhy.zt"), 10000);
        QVERIFY2(other, "no window with the other document's title");
        QVERIFY(x.requestClose(other));
        // The link was followed within the same process, so closing the window of the second title
        // has to end it.
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Following the items wrote nothing.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            db.setDatabaseName(first);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Read after the program has ended, so that anything it saved on closing would show.
            // Order by id gives the order of insertion: jump, link, note, zt.
            QVERIFY(q.exec(QStringLiteral("select type, src, left, top from items order by id")));
            QStringList rows;
            while (q.next())
                rows << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                        q.value(2).toString(), q.value(3).toString());
            QCOMPARE(rows, (QStringList{QStringLiteral("jump 3 120 120"), QStringLiteral("link %1 320 160").arg(link),
                                        QStringLiteral("note <p>Pozor</p> 320 120"),
                                        QStringLiteral("zt documents/x/y.zt 440 120")}));
            db.close();
            db = QSqlDatabase();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }

    // The question is judged by colour alone. The name asks for a red picture and red letters of
    // 40 points, so markup that took effect would leave a large red area in a dialog otherwise
    // expected to show dark text.
    void linkQuestionShowsTheNameAsWritten()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString path = TestEnv::freshDir(QStringLiteral("question")) + QStringLiteral("/otazka.zt");
        // A red picture outside the document and a red heading of the name's own
        // markup: neither may appear in the question.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/red.png");
        QImage red(80, 80, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(red.save(outside));
        const QString name = QStringLiteral("<img src=\"%1\"><span style=\"color:rgb(255,0,0); font-size:40pt\">"
                                            "VELKÝ NADPIS</span>#popis")
                                 .arg(outside);
        QProcess process;
        XClient x;
        unsigned long window = 0;
        actionitemsprogramClickLinkOf(process, x, path, QStringLiteral("https://example.test/"), name, &window);
        if (QTest::currentTestFailed())
            return;
        const QString title = QStringLiteral("Spuštění www prohlížeče");
        const unsigned long question = zt::xtest::waitForDialog(x, title);
        QVERIFY2(question, "no question before the browser");

        // Once the question shows its text (dark letters), the name's markup
        // stands there as letters: nothing red.
        const QRect place(x.windowPosition(question), x.windowSize(question));
        // The grabs are cut to the dialog so that red elsewhere on the screen does not count. An
        // empty size has to be refused here, because QImage::copy takes the whole image when given
        // a null rectangle.
        QVERIFY(!place.isEmpty());
        QImage shown;
        QImage before;
        QElapsedTimer timer;
        timer.start();
        // Runs until two grabs in a row are equal and contain something near black, or until 10
        // seconds have passed. The first grab is compared with a null image, so at least two are
        // made. This keeps a half-painted dialog from being judged.
        do {
            before = shown;
            QThread::msleep(200);
            shown = x.grabScreen().convertToFormat(QImage::Format_RGB32).copy(place);
        } while ((shown != before || zt::xtest::findColour(shown, QColor(0, 0, 0), 60).isEmpty())
                 && timer.elapsed() < 10000);
        // Without this check a dialog that stayed blank would pass the test for red below.
        QVERIFY2(!zt::xtest::findColour(shown, QColor(0, 0, 0), 60).isEmpty(), "the question shows no text");
        zt::xtest::saveScreenshot(x, QStringLiteral("linkquestion.png"));
        QVERIFY2(zt::xtest::findColour(shown, QColor(255, 0, 0), 40).isEmpty(), "the name's markup is shown as markup");

        // No: nothing opens, and the program ends as usual.
        zt::xtest::Keyboard keys;
        keys.press(question, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        QVERIFY(x.findWindows(QStringLiteral("Quorvane Web Browser")).isEmpty());
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        // The name is compared with the row in the file once the program has ended: showing the
        // question must leave the markup in it unchanged.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value(QStringLiteral("name")).toString(), name);
    }

    // A title link whose title is not on the data store: after "Chyba" the
    // link asks, as a web link does, before its address goes to the browser;
    // "Ne" opens nothing and the page stays.
    void missingTitleFallsBackToTheWebLink()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString path = TestEnv::freshDir(QStringLiteral("missing")) + QStringLiteral("/chybi.zt");
        QProcess process;
        XClient x;
        unsigned long window = 0;
        // The address has the form of a title link, but no title nikde/nikde.zt is created by this
        // test, so opening it is expected to fail first and ask second.
        actionitemsprogramClickLinkOf(process, x, path,
                                      QStringLiteral("https://www.harbek.cz/tavik/index.php?opentitle=nikde/nikde.zt"),
                                      QStringLiteral("Nikde#jinde"), &window);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::Keyboard keys;
        const unsigned long error = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(error, "no error about the missing title");
        keys.press(error, XK_Return);
        // The error has to be gone before the question is looked for, as the two dialogs follow
        // one another from a single click.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        const QString title = QStringLiteral("Spuštění www prohlížeče");
        const unsigned long question = zt::xtest::waitForDialog(x, title);
        QVERIFY2(question, "no question before the browser");
        zt::xtest::saveScreenshot(x, QStringLiteral("missingtitle-question.png"));
        keys.press(question, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        QVERIFY(x.findWindows(QStringLiteral("Quorvane Web Browser")).isEmpty());
        // The main window still bears the name of the first document, which shows that no other
        // title was opened in its place.
        QCOMPARE(x.windowTitle(window), QStringLiteral("Quorvane - chybi.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(zt::xtest::readItemRows(path).size(), 1);
    }

    // The page reports on itself: it reads two files, puts what it got into its title, and posts
    // the second text to a local port. The test can then judge the reading by the window title and
    // the sending by its own listener.
    void linkedPageReadsOnlyItsDocument()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString folder = TestEnv::freshDir(QStringLiteral("linkedpage"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf")));
        const QString path = folder + QStringLiteral("/stranka.zt");
        // Lies in a fresh folder of its own, apart from the document's folder, so reading it would
        // mean leaving the document.
        const QString secret = TestEnv::freshDir(QStringLiteral("secret")) + QStringLiteral("/secret.txt");
        for (const auto &file : {qMakePair(folder + QStringLiteral("/images/vlastni.txt"), QByteArray("VLASTNI")),
                                 qMakePair(secret, QByteArray("TAJNE"))}) {
            QFile f(file.first);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.second) == file.second.size());
        }
        QTcpServer listener;
        // No port is given, so the system picks a free one, and the page's form is written with
        // that number. The listener must therefore be listening before the page is composed.
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        // The page reads what it can, shows it as its title and sends it out.
        const QByteArray html = "<html><body><script>"
                                "function rd(p) { try { var r = new XMLHttpRequest(); r.open('GET', p, false);"
                                " r.send(); return r.responseText || 'nic'; } catch (e) { return 'nic'; } }"
                                "var own = rd('../images/vlastni.txt');"
                                "var secret = rd('" + QUrl::fromLocalFile(secret).toEncoded() + "');"
                                "document.title = 'STRANKA ' + own + ' ' + secret;"
                                "var f = document.createElement('form'); f.method = 'POST';"
                                "f.action = 'http://127.0.0.1:" + QByteArray::number(listener.serverPort()) + "/';"
                                "var i = document.createElement('input'); i.name = 's'; i.value = secret;"
                                "f.appendChild(i); document.body.appendChild(f); f.submit();"
                                "</script></body></html>";
        const QString page = folder + QStringLiteral("/swf/stranka.html");
        {
            QFile f(page);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(html) == html.size());
        }
        QProcess process;
        XClient x;
        unsigned long window = 0;
        actionitemsprogramClickLinkOf(process, x, path, QUrl::fromLocalFile(page).toString(), QStringLiteral("Stránka"),
                                      &window);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::Keyboard keys;
        // Here the question is accepted, unlike in the two tests above, so the address goes on to
        // the program's browser.
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Spuštění www prohlížeče"), QString()),
                 "no question before the browser");

        // The browser shows the page: it read its document's file, not the other.
        const unsigned long browser = x.waitForWindow(QStringLiteral("STRANKA"), 20000);
        QVERIFY2(browser, "the browser does not show the page");
        zt::xtest::saveScreenshot(x, QStringLiteral("linkedpage.png"));
        // Reading the second file as well would give "STRANKA VLASTNI TAJNE", and reading neither
        // "STRANKA nic nic". The word VLASTNI shows that the script ran and could read files, so
        // "nic" after it is a refused or empty read and not a script that failed.
        QCOMPARE(x.windowTitle(browser), QStringLiteral("STRANKA VLASTNI nic"));

        QVERIFY(x.requestClose(browser));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("STRANKA")));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        // The page's form went nowhere.
        QVERIFY(!listener.hasPendingConnections());
        // hasPendingConnections() knows only connections already taken in by the event loop. This
        // call asks the socket itself, with no waiting, and so also finds one that arrived without
        // being processed yet.
        QVERIFY(!listener.waitForNewConnection(0));
    }

    // An address typed into the browser's address line and sent with Return
    // loads in the tab the user looks at (the window's title becomes the page's),
    // not in a tab behind a new empty one.
    void typedAddressLoadsInItsTab()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString folder = TestEnv::freshDir(QStringLiteral("typedaddress"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf")));
        const QString path = folder + QStringLiteral("/adresa.zt");
        // The two pages differ in title, and the window takes over the title of the page shown, so
        // PRVNI or DRUHA tells which page the user has in front.
        for (const auto &page : {qMakePair(QStringLiteral("prvni"), QByteArray("PRVNI")),
                                 qMakePair(QStringLiteral("druha"), QByteArray("DRUHA"))}) {
            QFile f(folder + QStringLiteral("/swf/") + page.first + QStringLiteral(".html"));
            const QByteArray html = "<html><head><title>" + page.second + "</title></head><body><p>" + page.second
                                    + "</p></body></html>";
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(html) == html.size());
        }
        QProcess process;
        XClient x;
        unsigned long window = 0;
        actionitemsprogramClickLinkOf(process, x, path,
                                      QUrl::fromLocalFile(folder + QStringLiteral("/swf/prvni.html")).toString(),
                                      QStringLiteral("Stránka"), &window);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::Keyboard keys;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Spuštění www prohlížeče"), QString()),
                 "no question before the browser");
        const unsigned long browser = x.waitForWindow(QStringLiteral("PRVNI"), 20000);
        QVERIFY2(browser, "the browser does not show the page");

        // The address line runs along the tool bar at the top of the window.
        const QPoint corner = x.windowPosition(browser);
        const QSize size = x.windowSize(browser);
        // A window too narrow would leave no room for the address line at the point clicked next.
        QVERIFY(size.width() > 200);
        // Clicks half way across and 16 pixels below the top: a window 1000 wide at (100, 50) is
        // clicked at (600, 66). This relies on the address line covering that point.
        QVERIFY(zt::xtest::clickOnScreen(x, corner + QPoint(size.width() / 2, 16)));
        // Selects the address already in the line, so that the typed one replaces it and is not
        // inserted into it.
        keys.press(browser, XK_a, ControlMask);
        keys.type(browser, QUrl::fromLocalFile(folder + QStringLiteral("/swf/druha.html")).toString());
        keys.press(browser, XK_Return);
        QElapsedTimer waited;
        waited.start();
        // Asks the same window for its title until it changes, for up to 20 seconds. A page loaded
        // in a tab behind would leave another title here, and the comparison below would fail.
        while (x.windowTitle(browser) != QLatin1String("DRUHA") && waited.elapsed() < 20000)
            QThread::msleep(50);
        zt::xtest::saveScreenshot(x, QStringLiteral("typedaddress.png"));
        QCOMPARE(x.windowTitle(browser), QStringLiteral("DRUHA"));

        QVERIFY(x.requestClose(browser));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("DRUHA")));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output has
// to be included after it for the program to link.
ZT_TEST_MAIN(TestActionItemsProgram)
#include "tst_actionitemsprogram.moc"
