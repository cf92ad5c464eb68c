// test-needs: xvfb
// "Malování" in the staged program, used as a user uses it: a fixture picture
// opened with "Upravit obrázek..." from its menu, a pen stroke drawn with the
// mouse, "Uložit" and the dialog closed; then a new blank picture ("Velikost
// obrázku", "Malý") with a stroke, closed with "Uložit" in the close question
// and inserted as a picture.
// After the save and a new start the picture's own file holds the first stroke
// and a new PNG under "images/user_images" the second.
// In tablet mode the painter's "Barva tahu" pop-up picks red for the stroke,
// and the close button of its frame asks "Uložit změny?" ("Zrušit" keeps the
// painter, "Uložit" hands the red stroke to the picture's file).

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSettings>
#include <QThread>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The fixture picture's only colour. It serves twice: to find the picture on the screen, and after
// the save to tell that a pixel away from the stroke is unchanged. The second use compares
// exactly, which works because PNG keeps colours without loss.
const QColor paintprogramMagenta(230, 30, 200);

// Whether a dark pixel (the black pen, antialiased at its edge) lies in the
// rectangle of the picture.
bool paintprogramHasStroke(const QImage &image, const QRect &area)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    // QRect(90, 44, 20, 12) is read over x 90..109 and y 44..55. Points outside the image are
    // skipped, so an image that failed to load gives false; callers compare the size first, or a
    // "no stroke here" check would pass on it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && qRed(image.pixel(x, y)) < 40 && qGreen(image.pixel(x, y)) < 40
                && qBlue(image.pixel(x, y)) < 40)
                return true;
    return false;
}

// The three colours of the crop test's picture. They lie much further apart than the tolerance of
// paintprogramNear, so one can't be taken for another on the screen.
const QColor paintprogramRed(230, 20, 20);
const QColor paintprogramBlue(20, 40, 230);
const QColor paintprogramGreen(0, 200, 0);

// Whether the two colours differ by at most a few steps per channel.
bool paintprogramNear(QRgb pixel, const QColor &colour)
{
    // The red 230 of paintprogramRed matches 224 to 236. The alpha channel is not compared.
    return std::abs(qRed(pixel) - colour.red()) <= 6 && std::abs(qGreen(pixel) - colour.green()) <= 6
        && std::abs(qBlue(pixel) - colour.blue()) <= 6;
}

// Waits until every point of the screen shows its colour; false after 15 s.
bool paintprogramScreenShows(XClient &x, const QList<QPair<QPoint, QColor>> &points)
{
    // The program repaints in its own time after a click or key, so one grab could still show the
    // former picture. Grabbing is repeated until all points match in the same grab; points
    // matching in different grabs don't count.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QImage screen = x.grabScreen();
        bool all = true;
        // The order of the && terms matters: once a point has failed no more are read, and pixel()
        // is reached only for a point inside the screen image. An empty list counts as shown.
        for (const auto &point : points)
            all = all && screen.valid(point.first) && paintprogramNear(screen.pixel(point.first), point.second);
        if (all)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Whether a red pixel (the tablet stroke) lies in the rectangle of the picture.
bool paintprogramHasRed(const QImage &image, const QRect &area)
{
    // The limits keep the other colours of the tablet test out: the magenta ground (230, 30, 200)
    // fails on blue, a black stroke fails on red. Edge pixels blended with the ground may fail
    // too, but one full red pixel is enough.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60
                && qBlue(image.pixel(x, y)) < 60)
                return true;
    return false;
}

// A document whose first page holds the magenta 200 x 100 picture of the file
// images/obrazek.png at (100, 100); the picture's path.
QString paintprogramFixture(const QString &path)
{
    // The picture lies in a folder beside the document, and the row inserted below names it
    // relative to that folder. Both spellings must be changed together.
    const QString picture = QFileInfo(path).absolutePath() + QStringLiteral("/images/obrazek.png");
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QImage image(QSize(200, 100), QImage::Format_RGB32);
    image.fill(paintprogramMagenta);
    if (!image.save(picture, "PNG"))
        return QString();
    // The document has to exist before the database is opened below, since the item's row needs
    // the id of a page already in it.
    zt::test::writeEmptyDocument(path, QStringLiteral("Malování"), QSize(800, 600));
    // Stays false unless the insert itself succeeds. Any failure on the way ends in an empty path,
    // which the callers test with isEmpty().
    bool stored = false;
    {
        // A named connection, so the default one is left alone. The block around it matters: the
        // QSqlDatabase and QSqlQuery objects must be gone before removeDatabase() is called, or Qt
        // warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // A query stands before its first record after exec(), so next() is needed before
            // value(), and it also reports a document without pages.
            if (q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next()) {
                const int page = q.value(0).toInt();
                // Width and height equal the picture's 200 x 100 pixels, so it is shown unscaled
                // in page units. It covers x 100..299 and y 100..199, which makes (200, 150) its
                // middle, the point where the tests open the context menu.
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                         "values(?, 'image', 100, 100, 200, 100, 65, 'images/obrazek.png')"));
                q.addBindValue(page);
                stored = q.exec();
            }
            db.close();
        }
    }
    // Frees the name "fixture", which the crop test also uses for its own connection in the same
    // process.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return stored ? picture : QString();
}

} // namespace

// Each test builds its own document, starts the program on it, finds the picture on the screen by
// colour, edits it through real windows and then reads the files the program left. Paths for the
// window description, the state and the commands are set anew before each start, because the
// helpers work on whatever run they name. Qt Test runs the slots in the order of their
// declaration, so the crop test comes first although its body stands last.
class TestPaintProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // A stroke with the left button across the painter's view, from and to
    // points in the picture's pixels (the view shows it at zoom 1 from its
    // top-left corner, inside a one-pixel frame).
    void strokeInPainter(XClient &x, const QPoint &from, const QPoint &to)
    {
        // The view is located at each call, because every painter window may open elsewhere. A
        // failed check leaves only this method: the test is recorded as failed, but its caller
        // goes on with its next line.
        const QRect view = locateOnScreen(QStringLiteral("editImageView"));
        QVERIFY2(!view.isEmpty(), "the painter's view is not on the screen");
        // With the view at (400, 300) the picture's pixel (30, 50) is the screen point (431, 351).
        // This holds only while the view is neither zoomed nor scrolled.
        const QPoint origin = view.topLeft() + QPoint(1, 1);
        QVERIFY(x.drag(origin + from, zt::xtest::handPath(origin + from, origin + to, 16)));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    // Mirror, rotation, undo, crop with overhang and redo in "Malování" by its
    // buttons and keys; the saved picture after a new start is the crop.
    void wholePictureOperationsAreSaved();

    void paintedPicturesAreSaved()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("malovani"));
        const QString path = folder + QStringLiteral("/malovani.zt");
        const QString picture = paintprogramFixture(path);
        QVERIFY2(!picture.isEmpty(), "no fixture document");

        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        // Both paths must be set before the start, as they are handed to the program there;
        // waiting for the state and sending commands rely on the same files afterwards.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        // Nothing is clicked until the page is shown and the start is reported as done. Were the
        // key missing, value() would give an empty string and the comparison would fail.
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        Keyboard keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        // The magenta area found on the screen is matched with its known place on the page;
        // page.at() then turns page coordinates into screen points.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, paintprogramMagenta, QRect(100, 100, 200, 100));
        QVERIFY2(page.isValid(), "the picture is not on the screen");

        // The fixture picture: a stroke, "Uložit", closed (nothing left to ask).
        QVERIFY(chooseFromContextMenu(x, m_described, page.at(200, 150), QStringLiteral("Upravit obrázek...")));
        unsigned long painter = describedWindow(x, m_described, QStringLiteral("Malování"));
        QVERIFY2(painter, "the painter did not open");
        // A level line whose middle is (100, 50). The final check looks around that middle, in x
        // 90..109 and y 44..55, and expects the corner x 0..19, y 0..19 to be free of it.
        strokeInPainter(x, QPoint(30, 50), QPoint(170, 50));
        zt::xtest::saveScreenshot(x, QStringLiteral("paint-stroke.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butSave")));
        QVERIFY(x.requestClose(painter));
        // With the picture already saved the close must leave no dialog in front. A question would
        // be described here instead and fail the comparison.
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // A new blank picture: "Malý", a stroke, closed with "Uložit" in the question.
        command("invoke on_actionCreateImg_triggered");
        const unsigned long size = describedWindow(x, m_described, QStringLiteral("Velikost obrázku"));
        QVERIFY2(size, "no size question");
        // Up moves to the answer "Malý" and Return accepts it. The check of the file at the end
        // expects 320 x 200 for it, and the stroke below has to fit that size.
        keys.press(size, XK_Up);
        keys.press(size, XK_Return);
        // The window is looked up again, since the id held so far is that of the painter closed
        // before.
        painter = describedWindow(x, m_described, QStringLiteral("Malování"));
        QVERIFY2(painter, "the painter did not open for the new picture");
        // The middle of this line is (160, 100), inside the area x 150..169, y 94..105 checked in
        // the new file.
        strokeInPainter(x, QPoint(20, 100), QPoint(300, 100));
        zt::xtest::saveScreenshot(x, QStringLiteral("paint-new.png"));
        QVERIFY(x.requestClose(painter));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("Uložit změny?")).contains(QStringLiteral("Uložit změny?")));
        const unsigned long question = describedWindow(x, m_described, QStringLiteral("Uložení souboru"));
        QVERIFY2(question, "no close question");
        // Space presses the button that has the focus, so the focus must have reached
        // "saveChanges" first; otherwise another answer could be given.
        QVERIFY(tabToField(keys, question, m_described, QStringLiteral("Uložení souboru"), QStringLiteral("saveChanges")));
        keys.press(question, XK_space);
        // Inserted as a picture, the first answer of "Zobrazit jako".
        const unsigned long shownAs = describedWindow(x, m_described, QStringLiteral("Zobrazit jako"));
        QVERIFY2(shownAs, "no display question");
        keys.press(shownAs, XK_Return);
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("-"));
        QVERIFY2(front == QStringList{QStringLiteral("-")}, qPrintable(front.join(QLatin1Char('|'))));
        // The count is read only now because the dialogs above all belong to this one command. The
        // save below is the second command of the run and brings the count to 2.
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));

        command("invoke on_actionSave_triggered");
        // Waiting for the count makes sure the save has run before the window is asked to close;
        // an unsaved document could hold up the end of the program.
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("2")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("2"));
        unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // Opened again, the pictures are the saved ones.
        QProcess again;
        // A new state file, so that the finished run's "startDone" can't be mistaken for that of
        // the second start.
        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        // This run edits nothing. The files are read after it has ended, so the checks also cover
        // that opening and closing the document leaves them as saved.
        QVERIFY(zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, QString()));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end");

        const QImage edited(picture);
        // An unreadable file gives a null image of size 0 x 0, which is caught here before any
        // pixel is read.
        QCOMPARE(edited.size(), QSize(200, 100));
        QVERIFY2(paintprogramHasStroke(edited, QRect(90, 44, 20, 12)), "the stroke is not in the picture's file");
        QVERIFY(!paintprogramHasStroke(edited, QRect(0, 0, 20, 20)));
        QCOMPARE(QColor(edited.pixel(5, 5)), paintprogramMagenta);

        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        // One row is the fixture's, the other the inserted picture's. The checks take the
        // fixture's row as the first and the new one as the last.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("images/obrazek.png"));
        const QVariantMap created = rows.last();
        QCOMPARE(created.value(QStringLiteral("type")).toString(), QStringLiteral("image"));
        const QString src = created.value(QStringLiteral("src")).toString();
        // The program chooses the file's name, so only the folder and the ending are fixed. The
        // path is relative and is joined to the document's folder to load the image.
        QVERIFY2(src.startsWith(QStringLiteral("images/user_images/")) && src.endsWith(QStringLiteral(".png")),
                 qPrintable(src));
        const QImage drawn(folder + QLatin1Char('/') + src);
        QCOMPARE(drawn.size(), QSize(320, 200));
        QVERIFY2(paintprogramHasStroke(drawn, QRect(150, 94, 20, 12)), "the stroke is not in the new picture");
        QCOMPARE(QColor(drawn.pixel(5, 5)), QColor(Qt::white));
    }

    void tabletPopupsAndTheFrameClose()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("tablet"));
        const QString path = folder + QStringLiteral("/malovani.zt");
        const QString picture = paintprogramFixture(path);
        QVERIFY2(!picture.isEmpty(), "no fixture document");
        {
            // Tablet mode, without the question of a start on a machine
            // without a touch screen.
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            // QSettings writes pending values at the latest in its destructor. The block therefore
            // ends before the program is started, so that the file already holds both values.
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
        }
        m_described = TestEnv::freshDir(QStringLiteral("front-tablet")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe-tablet")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-tablet")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, paintprogramMagenta, QRect(100, 100, 200, 100));
        QVERIFY2(page.isValid(), "the picture is not on the screen");
        QVERIFY(chooseFromContextMenu(x, m_described, page.at(200, 150), QStringLiteral("Upravit obrázek...")));

        // "Barva tahu": its pop-up beside the button, red picked from its
        // first row (the fifth circle); the pop-up goes once it has picked.
        const QRect colourButton = locateOnScreen(QStringLiteral("actPenColor"));
        QVERIFY2(!colourButton.isEmpty(), "no \"Barva tahu\" in the tool box");
        QVERIFY(zt::xtest::clickOnScreen(x, colourButton.center()));
        const QRect popup = locateOnScreen(QStringLiteral("penColourPopup"));
        QVERIFY2(!popup.isEmpty(), "the colour pop-up did not open");
        // The circles are 44 pixels apart and the first one's centre is at (26, 26) in the pop-up.
        // The fifth has index 4, so the click goes to 4 * 44 + 26 = 202 across and 26 down.
        QVERIFY(zt::xtest::clickOnScreen(x, popup.topLeft() + QPoint(4 * 44 + 26, 26)));
        bool gone = false;
        // Looks up to 50 times and stops at the first look that no longer finds the pop-up. The
        // stroke waits for this, because an open pop-up could take the mouse press meant for the
        // view.
        for (int i = 0; i < 50 && !gone; ++i)
            gone = locateOnScreen(QStringLiteral("penColourPopup"), 100).isEmpty();
        QVERIFY2(gone, "the colour pop-up stayed");
        strokeInPainter(x, QPoint(30, 50), QPoint(170, 50));
        zt::xtest::saveScreenshot(x, QStringLiteral("paint-tablet.png"));

        // The frame's close button asks; "Zrušit" keeps painting.
        QVERIFY(clickNamed(x, QStringLiteral("pbClose")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("Uložit změny?")).contains(QStringLiteral("Uložit změny?")));
        QVERIFY(clickNamed(x, QStringLiteral("cancelClose")));
        // The view must still be there after "Zrušit". That the next close asks again shows the
        // stroke is still held as an unsaved change.
        QVERIFY2(!locateOnScreen(QStringLiteral("editImageView")).isEmpty(), "the painter went with \"Zrušit\"");
        QVERIFY(clickNamed(x, QStringLiteral("pbClose")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("Uložit změny?")).contains(QStringLiteral("Uložit změny?")));
        QVERIFY(clickNamed(x, QStringLiteral("saveChanges")));
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("-"));
        QVERIFY2(front == QStringList{QStringLiteral("-")}, qPrintable(front.join(QLatin1Char('|'))));

        command("invoke on_actionSave_triggered");
        // This run opened the painter by mouse, so the save is its first command and the expected
        // count is 1.
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        QProcess again;
        probePath = TestEnv::freshDir(QStringLiteral("probe-tablet2")) + QStringLiteral("/state.txt");
        QVERIFY(zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, QString()));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end");

        const QImage edited(picture);
        QCOMPARE(edited.size(), QSize(200, 100));
        // The stroke has the same course as in the first test, so the same two areas are checked,
        // here for red: a stroke in the default black would not pass.
        QVERIFY2(paintprogramHasRed(edited, QRect(90, 44, 20, 12)), "the red stroke is not in the picture's file");
        QVERIFY(!paintprogramHasRed(edited, QRect(0, 0, 20, 20)));
        QCOMPARE(QColor(edited.pixel(5, 5)), paintprogramMagenta);
    }
};

// Every operation is waited for on the screen before the next is sent, so no key meets a picture
// still in its former state. The two halves tell left from right, and the green corner tells top
// from bottom as well.
void TestPaintProgram::wholePictureOperationsAreSaved()
{
    // A 100 x 50 picture: red left half, blue right half, a green corner.
    const QString folder = TestEnv::freshDir(QStringLiteral("orez"));
    const QString path = folder + QStringLiteral("/orez.zt");
    const QString picture = folder + QStringLiteral("/images/obraz.png");
    QDir().mkpath(QFileInfo(picture).absolutePath());
    {
        QImage image(QSize(100, 50), QImage::Format_RGB32);
        image.fill(paintprogramRed);
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x)
                image.setPixel(x, y, paintprogramBlue.rgb());
        // Drawn after the halves, over the red one: the green covers x 0..9 and y 0..9.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixel(x, y, paintprogramGreen.rgb());
        QVERIFY(image.save(picture, "PNG"));
    }
    zt::test::writeEmptyDocument(path, QStringLiteral("Ořez"), QSize(800, 600));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
        const int page = q.value(0).toInt();
        // The item is twice the size of the 100 x 50 file, so on the page the picture is doubled.
        // The blue half, pixels 50..99, lies at page x 200..299, which is the rectangle searched
        // for below. The painter shows the file's own pixels.
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                 "values(?, 'image', 100, 100, 200, 100, 65, 'images/obraz.png')"));
        q.addBindValue(page);
        QVERIFY(q.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

    m_described = TestEnv::freshDir(QStringLiteral("front2")) + QStringLiteral("/front.txt");
    probePath = TestEnv::freshDir(QStringLiteral("probe3")) + QStringLiteral("/state.txt");
    commandsPath = TestEnv::freshDir(QStringLiteral("commands3")) + QStringLiteral("/commands.txt");
    commandsSent = 0;
    QProcess program;
    QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
    QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
    XClient x;
    Keyboard keys;
    QVERIFY(zt::xtest::requireStageAndPointer(x));
    const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, paintprogramBlue, QRect(200, 100, 100, 100));
    QVERIFY2(page.isValid(), "the picture is not on the screen");

    QVERIFY(chooseFromContextMenu(x, m_described, page.at(250, 150), QStringLiteral("Upravit obrázek...")));
    const unsigned long painter = describedWindow(x, m_described, QStringLiteral("Malování"));
    QVERIFY2(painter, "the painter did not open");
    const QRect view = locateOnScreen(QStringLiteral("editImageView"));
    QVERIFY2(!view.isEmpty(), "the painter's view is not on the screen");
    // The picture at zoom 1 from the view's top-left corner, inside its frame.
    const QPoint origin = view.topLeft() + QPoint(1, 1);
    // All points of this test are counted from the corner located once above. It stays valid
    // through turning and cropping only as long as the view keeps its top-left corner.
    auto at = [&](int px, int py) { return origin + QPoint(px, py); };
    QVERIFY(paintprogramScreenShows(x, {{at(5, 5), paintprogramGreen}, {at(30, 30), paintprogramRed},
                                        {at(80, 30), paintprogramBlue}}));

    // Mirrored, turned and turned back with Ctrl+Z: the mirrored picture.
    QVERIFY(clickNamed(x, QStringLiteral("butHorizMirror")));
    // Mirroring sends column x to 99 - x: the green corner moves to columns 90..99, blue to 0..49
    // and red to 50..99.
    QVERIFY2(paintprogramScreenShows(x, {{at(94, 5), paintprogramGreen}, {at(30, 30), paintprogramBlue},
                                         {at(80, 30), paintprogramRed}}),
             "the picture is not mirrored");
    QVERIFY(clickNamed(x, QStringLiteral("butRot90Right")));
    // Turned right: 50 wide, its top rows the mirrored picture's blue half, so
    // the view narrows to it.
    {
        QElapsedTimer turned;
        turned.start();
        QRect narrowed = view;
        // The view is about as wide as the picture and its frame, near 102 before the turn and 52
        // after it, so 90 separates the two.
        while (narrowed.width() > 90 && turned.elapsed() < 15000) {
            QThread::msleep(50);
            narrowed = locateOnScreen(QStringLiteral("editImageView"));
        }
        QVERIFY2(narrowed.width() <= 90, "the picture is not turned");
        // A right turn sends (x, y) to (49 - y, x). Point (25, 30) comes from (30, 24) and (45, 5)
        // from (5, 4), both blue. After a left turn both would be red, so the points also prove
        // the direction.
        QVERIFY(paintprogramScreenShows(x, {{at(25, 30), paintprogramBlue}, {at(45, 5), paintprogramBlue}}));
    }
    keys.press(painter, XK_z, ControlMask);
    // Only the turn is undone. Green at (94, 5) and not at (5, 5) shows that the mirroring
    // remains.
    QVERIFY2(paintprogramScreenShows(x, {{at(94, 5), paintprogramGreen}, {at(30, 30), paintprogramBlue},
                                         {at(80, 30), paintprogramRed}}),
             "the undo did not turn the picture back");

    // Cropped with an overhang of 10 on the left and 5 at the top, undone and
    // done again.
    keys.press(painter, XK_o, ControlMask);
    const unsigned long crop = describedWindow(x, m_described, QStringLiteral("Ořez a přesah"));
    QVERIFY2(crop, "no crop dialog");
    // Waits for one field's line, then checks all four in the same description. The offsets must
    // be 0 and the size 100 x 50, that of the picture after the undone turn.
    const QStringList prefilled = waitForDescribedFront(m_described, QStringLiteral("spin:sbHeight=50"));
    for (const QString &line : {QStringLiteral("spin:sbLeft=0"), QStringLiteral("spin:sbTop=0"),
                                QStringLiteral("spin:sbWidth=100"), QStringLiteral("spin:sbHeight=50")})
        QVERIFY2(prefilled.contains(line), qPrintable(prefilled.join(QLatin1Char('|'))));
    // Negative offsets put the new edge outside the picture. The size grows by the same amounts,
    // 100 + 10 = 110 and 50 + 5 = 55, so the right and bottom edges stay where they were.
    QVERIFY(retypeIntoTabbed(keys, crop, m_described, QStringLiteral("Ořez a přesah"), QStringLiteral("sbLeft"),
                             QStringLiteral("-10")));
    QVERIFY(retypeIntoTabbed(keys, crop, m_described, QStringLiteral("Ořez a přesah"), QStringLiteral("sbTop"),
                             QStringLiteral("-5")));
    QVERIFY(retypeIntoTabbed(keys, crop, m_described, QStringLiteral("Ořez a přesah"), QStringLiteral("sbWidth"),
                             QStringLiteral("110")));
    QVERIFY(retypeIntoTabbed(keys, crop, m_described, QStringLiteral("Ořez a přesah"), QStringLiteral("sbHeight"),
                             QStringLiteral("55")));
    QVERIFY(clickNamed(x, QStringLiteral("butOK")));
    // The old pixel (x, y) is now at (x + 10, y + 5): blue in columns 10..59, red in 60..109,
    // green in 100..109 and rows 5..14. Columns 0..9 and rows 0..4 are the white overhang.
    const QList<QPair<QPoint, QColor>> cropped = {{at(4, 30), Qt::white},      {at(30, 2), Qt::white},
                                                  {at(30, 30), paintprogramBlue}, {at(80, 30), paintprogramRed},
                                                  {at(104, 10), paintprogramGreen}};
    QVERIFY2(paintprogramScreenShows(x, cropped), "the crop is not on the screen");
    keys.press(painter, XK_z, ControlMask);
    // The green point decides here: in the cropped picture (94, 5) is red, while (30, 30) is blue
    // both before and after the undo.
    QVERIFY2(paintprogramScreenShows(x, {{at(94, 5), paintprogramGreen}, {at(30, 30), paintprogramBlue}}),
             "the undo did not take the crop back");
    keys.press(painter, XK_z, ControlMask | ShiftMask);
    // The same list as after the first crop, so the redo has to give the same picture again.
    QVERIFY2(paintprogramScreenShows(x, cropped), "the redo did not crop again");
    zt::xtest::saveScreenshot(x, QStringLiteral("paint-crop.png"));

    QVERIFY(clickNamed(x, QStringLiteral("butSave")));
    QVERIFY(x.requestClose(painter));
    QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
    command("invoke on_actionSave_triggered");
    QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
             QStringLiteral("1"));
    unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
    QVERIFY(window);
    QVERIFY(x.requestClose(window));
    QVERIFY2(program.waitForFinished(30000), "the program did not end");

    // Opened again: the picture the page shows is the saved crop.
    QProcess again;
    probePath = TestEnv::freshDir(QStringLiteral("probe4")) + QStringLiteral("/state.txt");
    QVERIFY(zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, QString()));
    QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
    window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
    QVERIFY(window);
    QVERIFY(x.requestClose(window));
    QVERIFY2(again.waitForFinished(30000), "the program did not end");

    const QImage saved(picture);
    // The file must have the cropped size; the undone turn would have left other dimensions.
    QCOMPARE(saved.size(), QSize(110, 55));
    QCOMPARE(QColor(saved.pixel(3, 30)), QColor(Qt::white));
    QCOMPARE(QColor(saved.pixel(60, 2)), QColor(Qt::white));
    QCOMPARE(QColor(saved.pixel(10, 5)), paintprogramBlue);
    // The last blue column in the last row. With (60, 30) next it fixes the border between the
    // halves to the pixel, which the screen checks don't do.
    QCOMPARE(QColor(saved.pixel(59, 54)), paintprogramBlue);
    QCOMPARE(QColor(saved.pixel(60, 30)), paintprogramRed);
    QCOMPARE(QColor(saved.pixel(100, 5)), paintprogramGreen);
    // The last green row, 9 + 5 = 14, in the last column; the pixel below it must be red again.
    // Together they show that the crop neither shifted nor scaled the picture.
    QCOMPARE(QColor(saved.pixel(109, 14)), paintprogramGreen);
    QCOMPARE(QColor(saved.pixel(109, 15)), paintprogramRed);
    const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
    // Editing rewrote the picture's own file: no item was added and the row still names the same
    // path.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("images/obraz.png"));
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
ZT_TEST_MAIN(TestPaintProgram)
#include "tst_paintprogram.moc"
