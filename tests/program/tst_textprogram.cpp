// test-needs: xvfb
// The staged program shows a page with three text items in three styles of the
// document's style sheet and an answer field. What the user types into the
// field is still there after turning to the next page and back, and the
// document is left unchanged: closing asks nothing and the rows are as they were.
// A text shows pictures of its document's folder, never files from elsewhere.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// These colours tie the checks to the documents the tests write: the field's brush #fff0e68c is
// (240, 230, 140) behind its alpha byte, its pen #ffc80000 is (200, 0, 0), and the style sheet's
// #0000c8 and #008000 are the heading and the sentence. The tests find things on the screen by
// colour alone, so a colour changed here has to change in the records below as well.
const QColor textprogramFieldColour(240, 230, 140);
const QColor textprogramAnswerColour(200, 0, 0);
const QColor textprogramTitleColour(0, 0, 200);
const QColor textprogramGreenColour(0, 128, 0);

// Compares channel by channel with an inclusive tolerance, because the smoothed edges of letters
// blend into the background. With tolerance 12 against (0, 0, 200), a pixel of (10, 10, 190)
// counts and one of (0, 0, 180) does not, being 20 off in blue.
bool textprogramNear(QRgb pixel, const QColor &colour, int tolerance)
{
    const QColor c(pixel);
    return qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
        && qAbs(c.blue() - colour.blue()) <= tolerance;
}

// Counts the matching pixels within the area, clipped to the image. A null area means the whole
// image, so a caller passing a rectangle it searched for has to rule out a failed search first. An
// area wholly outside the image gives 0.
int textprogramCount(const QImage &image, const QColor &colour, const QRect &area, int tolerance)
{
    int count = 0;
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Reading a scan line as QRgb holds only for a 32-bit image, which is why the callers take
        // their images from textprogramScreen.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (textprogramNear(line[x], colour, tolerance))
                ++count;
        }
    }
    return count;
}

// The bounding rectangle of the pixels in the colour; empty when there are none.
QRect textprogramFind(const QImage &image, const QColor &colour)
{
    return zt::xtest::findColour(image, colour, 4);
}

// The grabbed screen in the one pixel format that textprogramCount can read and that makes two
// grabs comparable with ==.
QImage textprogramScreen(XClient &x)
{
    return x.grabScreen().convertToFormat(QImage::Format_RGB32);
}

// Writes the items table out as text, one line per item and fields split by bars, so that two
// states of the file compare as strings. A NULL and an empty text come out the same. Each call
// needs a connection name of its own, as Qt keeps connections in a registry under that name.
QString textprogramRows(const QString &path, const QString &connection)
{
    QString rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return QStringLiteral("not opened");
        QSqlQuery q(db);
        q.exec(QStringLiteral("select id, pg_id, type, left, top, width, height, src, src2, brush_color, pen_color "
                              "from items order by id"));
        while (q.next()) {
            // The 11 is the number of columns in the select above; a column added there has to be
            // counted here too.
            for (int i = 0; i < 11; ++i)
                rows += q.value(i).toString() + QLatin1Char('|');
            rows += QLatin1Char('\n');
        }
        db.close();
    }
    // Qt wants no query or database object left on a connection when it is removed, so the block
    // above ends their lives first.
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// Nothing to save: the window closes without asking and the program ends.
void textprogramCloseWithoutQuestion(XClient &x, unsigned long window, QProcess &process)
{
    QVERIFY(x.requestClose(window));
    const bool ended = process.waitForFinished(20000);
    // A question on the screen would keep the program running until the wait runs out. It is then
    // killed before the check fails, so that no process outlives the test and its QProcess is not
    // destroyed while running.
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    // A failing QVERIFY leaves only this function, not the test that called it; callers have to
    // ask QTest::currentTestFailed() afterwards.
    QVERIFY2(ended, "the program did not end without a question");
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

// Each slot stands alone: it writes a document into a fresh folder, starts the staged program on
// it as a separate process, judges the result from screen pixels and the probe file, and closes
// the window.
class TestTextProgram : public QObject {
    Q_OBJECT

private slots:
    // Types an answer in the pen colour, turns to page 2 and back, and counts that colour inside
    // the field again. The rows read before the start and after the end show that the answer did
    // not reach the file.
    void textsShowAndTheAnswerOutlivesThePage()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        // The move does two jobs: its result tells whether input can be simulated at all, and it
        // parks the pointer in the corner, away from the page.
        QVERIFY2(x.movePointer(0, 0), "the X server offers no test extension for input");

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/texty.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Texty");
            // The first three classes are used by one text each. The fourth, in magenta, is used
            // by none and serves as a counter-check: no magenta may appear on the screen.
            record.styles = QStringLiteral(".nadpis { font-size: 30pt; font-weight: bold; color: #0000c8 }\n"
                                           ".zeleny { font-size: 20pt; font-style: italic; color: #008000 }\n"
                                           ".maly { font-size: 11pt; color: #303030 }\n"
                                           ".nepouzity { color: #ff00ff }");
            // The document lives only to the end of this block, so it is closed before the rows
            // are read and before the program opens the same file.
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            // A QSqlQuery made without a database works on Qt's default connection, so these
            // queries count on the open document being that connection.
            QSqlQuery q;
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QList<int> pages;
            while (q.next())
                pages << q.value(0).toInt();
            QCOMPARE(pages.size(), 2);
            // Puts one text on the first page; only the top and the source differ. The tops 30,
            // 110 and 170 keep the three lines apart from each other and from the field at 220.
            auto text = [&](int top, const QString &src) {
                QSqlQuery insert;
                insert.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                              "values(?, 'text', 60, ?, 600, 40, 65, ?)"));
                insert.addBindValue(pages.at(0));
                insert.addBindValue(top);
                insert.addBindValue(src);
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            };
            text(30, QStringLiteral("<div class=\"nadpis\">Hlavní město</div>"));
            text(110, QStringLiteral("<div class=\"zeleny\">Které město je hlavním městem Česka?</div>"));
            text(170, QStringLiteral("<div class=\"maly\">Odpověď napiš malými písmeny.</div>"));
            QSqlQuery field;
            field.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                         "brush_color, pen_color) values(?, 'textfield', 60, 220, 300, 36, 65, "
                                         "'#fff0e68c', '#ffc80000')"));
            field.addBindValue(pages.at(0));
            QVERIFY2(field.exec(), qPrintable(field.lastError().text()));
            document.commit();
        }
        const QString before = textprogramRows(path, QStringLiteral("before"));

        // Has to come before the start: the warning would otherwise stand in front of the window,
        // which then takes no close.
        zt::xtest::suppressAdminWarning();

        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe, commands));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probe);
        QElapsedTimer timer;
        QVERIFY2(process.state() == QProcess::Running, "the program ended");
        // Three texts and the answer field make the four items.
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("other:4"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - texty.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // The page: the blue heading, the green sentence and the field.
        QImage screen;
        QRect field;
        timer.restart();
        // Waits until the field, the heading and the sentence are all painted, with the same
        // limits as the checks below. The loop itself never fails; after 20 seconds the checks
        // report which part is missing.
        while (timer.elapsed() < 20000) {
            QThread::msleep(300);
            screen = textprogramScreen(x);
            field = textprogramFind(screen, textprogramFieldColour);
            if (field.width() > 100 && textprogramCount(screen, textprogramTitleColour, QRect(), 12) > 100
                && textprogramCount(screen, textprogramGreenColour, QRect(), 12) > 50)
                break;
        }
        const QString shots = qEnvironmentVariable("ZT_SCREENSHOT_DIR");
        // Saved ahead of the checks, so that a failing run leaves its picture too.
        if (!shots.isEmpty())
            screen.save(shots + QStringLiteral("/textpage.png"));
        QVERIFY2(field.width() > 100, "the answer field is not on the screen");
        QVERIFY2(textprogramCount(screen, textprogramTitleColour, QRect(), 12) > 100, "no heading");
        QVERIFY2(textprogramCount(screen, textprogramGreenColour, QRect(), 12) > 50, "no green sentence");
        // The style the texts do not use is not applied anywhere.
        QCOMPARE(textprogramCount(screen, QColor(255, 0, 255), QRect(), 10), 0);
        // The starting point for the typing: with no answer colour in the field now, the pixels
        // counted later can come only from the typed letters.
        QCOMPARE(textprogramCount(screen, textprogramAnswerColour, field, 40), 0);

        // A click into the field and the answer typed.
        const QPoint inField = field.center();
        // A drag that ends where it began is a press and a release on one spot, which is a click.
        QVERIFY(x.drag(inField, {inField}));
        // Gives the field time to take the keyboard before the first key arrives.
        QThread::msleep(300);
        for (unsigned long key : {XK_p, XK_r, XK_a, XK_h, XK_a})
            QVERIFY(x.tapKey(key));
        timer.restart();
        int typed = 0;
        // Twenty pixels are enough to tell that letters are there. The wide tolerance of 40 lets
        // in part of their smoothed edges.
        while (timer.elapsed() < 10000 && typed < 20) {
            QThread::msleep(200);
            screen = textprogramScreen(x);
            typed = textprogramCount(screen, textprogramAnswerColour, field, 40);
        }
        QVERIFY2(typed >= 20, qPrintable(QStringLiteral("answer pixels: %1").arg(typed)));

        // The next page with the page key while the field still has the keyboard,
        // and back.
        QVERIFY(x.tapKey(XK_Next));
        timer.restart();
        while (timer.elapsed() < 10000 && zt::xtest::readProbe(probe).value(QStringLiteral("pageOrd")) != QLatin1String("2"))
            QThread::msleep(100);
        QCOMPARE(zt::xtest::readProbe(probe).value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QThread::msleep(500);
        // The field has to be gone here; otherwise the search after turning back could find the
        // old picture and prove nothing.
        QVERIFY(textprogramFind(textprogramScreen(x), textprogramFieldColour).isEmpty());
        QVERIFY(x.tapKey(XK_Prior));
        timer.restart();
        int kept = 0;
        while (timer.elapsed() < 15000) {
            QThread::msleep(300);
            screen = textprogramScreen(x);
            const QRect again = textprogramFind(screen, textprogramFieldColour);
            // A field not found counts as 0 explicitly, since textprogramCount would take a null
            // rectangle as the whole screen and could count red from elsewhere.
            kept = again.isEmpty() ? 0 : textprogramCount(screen, textprogramAnswerColour, again, 40);
            if (kept >= 20)
                break;
        }
        if (!shots.isEmpty())
            screen.save(shots + QStringLiteral("/textpage-answer.png"));
        QCOMPARE(zt::xtest::readProbe(probe).value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QVERIFY2(kept >= 20, qPrintable(QStringLiteral("answer pixels after turning back: %1").arg(kept)));

        // Nothing to save: the window closes without asking.
        textprogramCloseWithoutQuestion(x, window, process);
        // The check inside the helper returned only from the helper, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        // The program has ended by now, so this reads the file as it was left.
        QCOMPARE(textprogramRows(path, QStringLiteral("after")), before);
    }

    // Puts two pictures into one text, a cyan one from the document's folder and a red one from
    // another folder. The cyan one is the control: only once it shows does the absence of red mean
    // that the other was refused and not that pictures are merely late or not drawn at all.
    void textShowsOnlyPicturesOfItsDocument()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        const QString folder = TestEnv::freshDir(QStringLiteral("pictures"));
        const QString path = folder + QStringLiteral("/obrazky.zt");
        const QString inside = folder + QStringLiteral("/images/vlastni.png");
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/cizi.png");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        for (const auto &picture : {qMakePair(inside, QColor(0, 200, 220)), qMakePair(outside, QColor(255, 0, 0))}) {
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(picture.second);
            QVERIFY(image.save(picture.first));
        }
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obrázky");
            zt::ScrivoFile document(path, record);
            QSqlQuery q;
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            QSqlQuery insert;
            insert.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                          "values(?, 'text', 60, 60, 400, 80, 65, ?)"));
            insert.addBindValue(page);
            // Both pictures are named by the same kind of absolute file address, so only the place
            // of the file differs. Giving arg() both texts at once fills the markers in one pass,
            // and a percent sign in the first path is not taken for a marker.
            insert.addBindValue(QStringLiteral("<p><img src=\"%1\" width=\"60\" height=\"60\"> "
                                               "<img src=\"%2\" width=\"60\" height=\"60\"></p>")
                                    .arg(QUrl::fromLocalFile(inside).toString(), QUrl::fromLocalFile(outside).toString()));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            document.commit();
        }
        const QString before = textprogramRows(path, QStringLiteral("picturesbefore"));

        zt::xtest::suppressAdminWarning();
        const QString probe = TestEnv::freshDir(QStringLiteral("picturesprobe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probe);
        // The two pictures belong to one text, hence a single item.
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("other:1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - obrazky.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // Once the document's own picture shows and the screen holds still, the
        // other one is not there.
        QImage screen;
        QImage previous;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QThread::msleep(300);
            // Two equal grabs 300 ms apart count as a screen at rest, which gives a slower second
            // picture its chance to appear. On the first pass the previous image is still null and
            // cannot match.
            previous = screen;
            screen = textprogramScreen(x);
            // At full size the picture has 60 x 60 = 3600 pixels, so more than 800 still holds
            // when the page is shown at half size, with about 900.
            if (screen == previous && textprogramCount(screen, QColor(0, 200, 220), QRect(), 10) > 800)
                break;
        }
        const QString shots = qEnvironmentVariable("ZT_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            screen.save(shots + QStringLiteral("/textpictures.png"));
        QVERIFY2(textprogramCount(screen, QColor(0, 200, 220), QRect(), 10) > 800, "the document's picture is not shown");
        // The other picture would stand beside it on the same line.
        const QRect own = textprogramFind(screen, QColor(0, 200, 220));
        // The strip starts at the cyan picture and is four times as wide. At full size that is 240
        // pixels, while both pictures and the space between them need little more than 120.
        // Looking only there keeps any red in the window's own controls out of the count.
        QCOMPARE(textprogramCount(screen, QColor(255, 0, 0), QRect(own.left(), own.top(), own.width() * 4, own.height()), 30),
                 0);

        textprogramCloseWithoutQuestion(x, window, process);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(textprogramRows(path, QStringLiteral("picturesafter")), before);
    }

    // An answer field on a page of another size than the start's empty page
    // (the page is fitted after its items are made) shows its whole frame the
    // first time, as it does when the page is shown again.
    void answerFieldShowsItsWholeFrame()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("fielddoc")) + QStringLiteral("/pole.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pole");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile document(path, record);
            // The second page is there only to be turned to, so that the first one is shown anew.
            document.insertPageAfter(1);
            QSqlQuery field;
            field.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                         "brush_color, pen_color) values(?, 'textfield', 100, 300, 600, 60, 65, "
                                         "'#fff0e68c', '#ffc80000')"));
            field.addBindValue(document.pageIdByOrd(1));
            QVERIFY2(field.exec(), qPrintable(field.lastError().text()));
            document.commit();
        }
        const QString probe = TestEnv::freshDir(QStringLiteral("fieldprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("fieldcommands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe, commands));
        zt::xtest::waitForShownPage(probe);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - pole.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QImage first;
        QRect field;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000 && field.width() < 100) {
            QThread::msleep(300);
            first = textprogramScreen(x);
            field = textprogramFind(first, textprogramFieldColour);
        }
        QVERIFY2(field.width() > 100, "the answer field is not on the screen");
        // The loop above may have caught the page before it was fitted to the window, so the field
        // is measured again once it has had time to settle. This second grab is the one compared
        // below.
        QThread::msleep(500);
        first = textprogramScreen(x);
        field = textprogramFind(first, textprogramFieldColour);
        zt::xtest::saveScreenshot(x, QStringLiteral("answer-field-first.png"));
        // The same page shown again, after the next page.
        QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionNextPage_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionPrevPage_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("1")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("1"));
        // The page number in the probe does not tell that the page has been painted, hence the
        // pause before the grab.
        QThread::msleep(1000);
        QImage again = textprogramScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("answer-field-again.png"));
        const QRect fieldAgain = textprogramFind(again, textprogramFieldColour);
        // Also catches a first showing at the wrong place or size, which the edge checks alone
        // would miss.
        QCOMPARE(fieldAgain, field);
        // The frame around the coloured inside: the rows just above and below
        // it and the columns beside it are neither the inside nor the page.
        const auto frame = [&](const QImage &screen, const QPoint &p) {
            const QColor c(screen.pixel(p));
            return !textprogramNear(screen.pixel(p), textprogramFieldColour, 10)
                   && !(c.red() > 250 && c.green() > 250 && c.blue() > 250);
        };
        // The edges are sampled at their middles, away from the corners.
        const QPoint mid = field.center();
        for (const QImage *screen : {&first, &again}) {
            const QString which = screen == &first ? QStringLiteral("first") : QStringLiteral("again");
            QVERIFY2(frame(*screen, QPoint(mid.x(), field.top() - 1)), qPrintable(which + QStringLiteral(": no top edge")));
            // QRect's bottom() and right() are the last row and column inside, so one more is the
            // first outside: with a top of 300 and a height of 60, bottom() is 359 and the edge is
            // looked for at 360.
            QVERIFY2(frame(*screen, QPoint(mid.x(), field.bottom() + 1)), qPrintable(which + QStringLiteral(": no bottom edge")));
            QVERIFY2(frame(*screen, QPoint(field.left() - 1, mid.y())), qPrintable(which + QStringLiteral(": no left edge")));
            QVERIFY2(frame(*screen, QPoint(field.right() + 1, mid.y())), qPrintable(which + QStringLiteral(": no right edge")));
        }
        QVERIFY(x.requestClose(window));
        // Waits for the end of the process, so that it is not still running when its QProcess is
        // destroyed.
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
ZT_TEST_MAIN(TestTextProgram)
#include "tst_textprogram.moc"
