// test-needs: xvfb
// "Vlastnosti..." of page items in the staged program, used as a user uses it:
// on a picture a new width with "Proporcionálně" ticked (the height follows)
// and a new layer; on a sound icon a preview chosen through "Vyber" from
// outside the document; a wide sound icon without a preview made square by a
// new width (its proportions are 1 : 1); on a text a snap mark; one dialog
// opened again and left with Escape. The saved file holds exactly those changes, and the preview
// was copied below "images/user_images/". A picture question takes another
// picture of the document through "Přidat volbu" and "Výběr položky".
// A picture turned in the dialog (the reference point left at the top-left
// corner) shows after saving and reopening exactly where it was turned to.
// Another user's picture given a new width changes on the page only.

#include "document/scrivofile.h"
#include "scene/items/choice/choiceimagetext.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineF>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <climits>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// startOn looks for this colour to find the page on the screen, so a document opened through it
// needs a picture filled with it at (100, 100), 200 x 100 page units. Another item in the same
// colour could confuse that search.
const QColor itempropprogramMagenta(230, 30, 200);
// Dialogs are recognised by their window title, so this text must match the one the program shows,
// or openProperties finds no window and focusField no field.
const QString itempropprogramTitle = QStringLiteral("Vlastnosti položky");

// Makes the missing folders first, because QImage::save does not create them. A failed QVERIFY2 in
// a helper leaves only the helper: the test is marked as failed, but its caller runs on.
void itempropprogramPicture(const QString &file, const QSize &size, const QColor &colour)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    // A new QImage of a given size holds undefined pixels, so it is filled before it is saved.
    image.fill(colour);
    QVERIFY2(image.save(file, "PNG"), qPrintable(file));
}

// Adds one item row straight to the database and gives its new id, or -1 when the insert fails;
// callers therefore check for an id above 0. The place is in page units.
int itempropprogramInsert(QSqlDatabase &db, int page, const QString &type, const QRect &place, int layer,
                          const QString &src)
{
    QSqlQuery q(db);
    // Columns not listed here keep their schema defaults. Tests that need an angle, a zoom, an
    // owner or a script set it with a separate update afterwards.
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                             "values(?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are bound by position, so this list must keep the order of the column names
    // above: page, type, left, top, width, height, layer, src.
    for (const QVariant &v : {QVariant(page), QVariant(type), QVariant(place.x()), QVariant(place.y()),
                              QVariant(place.width()), QVariant(place.height()), QVariant(layer), QVariant(src)})
        q.addBindValue(v);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// Far enough from the magenta that the tolerance in itempropprogramGreenPlace cannot take one
// picture for the other.
const QColor itempropprogramGreen(20, 160, 60);

// Where the green picture lies on the screen, in page units: the bounding
// rectangle and the centre of its pixels; an empty rectangle when none show.
struct ItempropprogramPlace {
    QRectF bounds;
    QPointF centre;
};

// Scans the page area pixel by pixel. The centre is the mean of the matching pixels, so it stays
// the middle of the picture when that is turned, while the bounds grow and shrink with the angle.
// Tests use both to tell a moved picture from one turned differently.
ItempropprogramPlace itempropprogramGreenPlace(const QImage &screen, const zt::xtest::PageOnScreen &page)
{
    // With 32 bits a pixel, a scan line can be read directly as an array of QRgb.
    const QImage rgb = screen.convertToFormat(QImage::Format_RGB32);
    // The search is limited to the 800 x 600 page, so green elsewhere in the window does not
    // count. Cutting it to the image keeps the line and column indexes below within its memory
    // when the page reaches past the screen.
    const QRect area = QRect(page.at(0, 0), page.at(800, 600)) & rgb.rect();
    qint64 count = 0;
    double sumX = 0, sumY = 0;
    // Inverted start values let the first matching pixel set all four edges. With no match they
    // stay at the integer limits, which is why the count is tested before they are used.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = line[x];
            // Each channel may differ by 8, so red 12 to 28, green 152 to 168 and blue 52 to 68
            // match. Edge pixels of a turned picture that are blended with the background mostly
            // fall outside and are skipped.
            if (qAbs(qRed(c) - itempropprogramGreen.red()) > 8 || qAbs(qGreen(c) - itempropprogramGreen.green()) > 8
                || qAbs(qBlue(c) - itempropprogramGreen.blue()) > 8)
                continue;
            ++count;
            sumX += x;
            sumY += y;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    ItempropprogramPlace place;
    // Fewer than 100 pixels are taken as stray ones, not as the picture. The result then has empty
    // bounds and a centre of (0, 0), so the bounds tell whether the picture was found.
    if (count < 100)
        return place;
    // Turns screen pixels into page units, so that results from two runs can be compared even if
    // the window lies elsewhere. With the origin at 50 and a scale of 0.5, screen column 250 is
    // page position 400.
    const auto toPage = [&page](double x, double y) { return (QPointF(x, y) - page.origin) / page.scale; };
    // right and bottom are the last matching pixels, and a pixel reaches to the next index. At
    // scale 1, columns 400 to 639 give a width of 240; without the + 1 it would be 239.
    place.bounds = QRectF(toPage(left, top), toPage(right + 1, bottom + 1));
    // The mean uses pixel indexes, not pixel middles: columns 400 to 639 give 519.5, not 520. This
    // does no harm, as centres are compared only with others measured the same way.
    place.centre = toPage(sumX / count, sumY / count);
    return place;
}

// Used in failure messages, so a failed comparison shows the measured numbers, each with one
// decimal place.
QString itempropprogramText(const ItempropprogramPlace &place)
{
    return QStringLiteral("%1,%2 %3x%4 centre %5,%6")
        .arg(place.bounds.left(), 0, 'f', 1)
        .arg(place.bounds.top(), 0, 'f', 1)
        .arg(place.bounds.width(), 0, 'f', 1)
        .arg(place.bounds.height(), 0, 'f', 1)
        .arg(place.centre.x(), 0, 'f', 1)
        .arg(place.centre.y(), 0, 'f', 1);
}

} // namespace

// Each test builds its own document in the database, starts the program with startOn, works its
// dialogs with keys and clicks, closes it and reads the rows back from the file. The members below
// describe the program started last, so the helpers that use them may be called only after
// startOn.
class TestItemPropProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;
    // Points to the XClient local to the running test and is not owned. startOn sets it again at
    // each start, so after a reopening it is the second client.
    XClient *m_x = nullptr;
    // Found again at each start, because the page may lie elsewhere on the screen in a new window.
    // Its at() turns page points into the screen points where the menus are opened.
    zt::xtest::PageOnScreen m_page;

    // The window's description of what is in front (a dialog, an open menu, or
    // "-"), once it holds the text; the last one when it never did.
    QStringList waitForFront(const QString &text, int timeoutMs = 20000)
    {
        // A timeout is not a failure here, so callers have to check that the returned list really
        // contains the text.
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

    // Opens "Vlastnosti..." from the item's menu at that page point; the
    // dialog's window, 0 when it did not open.
    unsigned long openProperties(const QPointF &pagePoint)
    {
        // The page point must lie on the item where it is now, after any earlier change of its
        // size or angle, or the menu belongs to something else.
        if (!chooseFromContextMenu(*m_x, m_described, m_page.at(pagePoint.x(), pagePoint.y()),
                                   QStringLiteral("Vlastnosti...")))
            return 0;
        return describedWindow(*m_x, m_described, itempropprogramTitle);
    }

    // Tab until the field has the keyboard; whether it came.
    bool focusField(Keyboard &keys, unsigned long dialog, const QString &name)
    {
        // The keys go to the window, not to a field, so typing or pressing Return makes sense only
        // once the description names the wanted field as focused.
        return tabToField(keys, dialog, m_described, itempropprogramTitle, name);
    }

    // Starts the program on the document with files of the test's own and
    // finds the page by its magenta picture at (100, 100, 200, 100).
    void startOn(QProcess &program, XClient &x, const QString &path)
    {
        // The three paths are set before the program starts because they are handed to it or read
        // right after. New ones for each start keep a second run in the same test from reading the
        // state the first one left.
        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        // The new program has run no commands yet, so the count has to start again together with
        // its new file. The first command sent is then number 1.
        commandsSent = 0;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        // The program reports in the probe file that its start is done. Looking for the picture
        // sooner could search a page that is not drawn yet.
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        m_x = &x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        // The known rectangle of the magenta picture gives both the origin and the scale of the
        // page, so the picture must not have been moved or resized in the document being opened.
        m_page = zt::xtest::findPageOnScreen(x, itempropprogramMagenta, QRect(100, 100, 200, 100));
        // This leaves startOn only. Callers ask QTest::currentTestFailed() right after it and
        // return, since the rest would run without a valid page.
        QVERIFY2(m_page.isValid(), "the picture is not on the screen");
    }

private slots:
    // Runs once before the tests. If it fails, Qt Test runs none of them, so no program is started
    // without the stage and the keyboard.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    // One run of the program edits four items in turn, each dialog closed before the next opens.
    // The rows read before the start are then changed by hand into the expected ones and compared
    // column by column with the saved file, so an unwanted change in another column also fails.
    void propertiesEditedAndSaved()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("vlastnosti"));
        const QString path = folder + QStringLiteral("/vlastnosti.zt");
        // Lies outside the document's folder, so the chosen preview has to be copied for the
        // document to hold a path of its own.
        const QString outside = TestEnv::freshDir(QStringLiteral("nahledy"));
        // The file has the same 2 : 1 proportions as the item's rectangle, so the height expected
        // later does not depend on which of the two the dialog takes them from.
        itempropprogramPicture(folder + QStringLiteral("/images/obrazek.png"), QSize(200, 100), itempropprogramMagenta);
        itempropprogramPicture(outside + QStringLiteral("/nahled.png"), QSize(64, 48), QColor(20, 60, 220));
        QDir().mkpath(folder + QStringLiteral("/audio"));
        QFile sound(folder + QStringLiteral("/audio/zvuk.mp3"));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        // The test does not play the sound, so a few bytes are enough to make the file exist.
        sound.write("ID3");
        sound.close();
        // Must come before the database is opened: SQLite would otherwise make an empty file
        // without the pages table, and the query below would fail.
        zt::test::writeEmptyDocument(path, QStringLiteral("Vlastnosti"), QSize(800, 600));
        int pictureId = -1, textId = -1, soundId = -1, wideSoundId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            pictureId = itempropprogramInsert(db, page, QStringLiteral("image"), QRect(100, 100, 200, 100), 65,
                                              QStringLiteral("images/obrazek.png"));
            textId = itempropprogramInsert(db, page, QStringLiteral("text"), QRect(100, 320, 240, 40), 65,
                                           QStringLiteral("<p style=\"font-size:24pt\">Slovo</p>"));
            soundId = itempropprogramInsert(db, page, QStringLiteral("audio"), QRect(500, 320, 48, 48), 65,
                                            QStringLiteral("audio/zvuk.mp3"));
            // The rectangle is 2 : 1 on purpose. Keeping that shape would give another height than
            // the 1 : 1 checked below.
            wideSoundId = itempropprogramInsert(db, page, QStringLiteral("audio"), QRect(600, 450, 96, 48), 65,
                                                QStringLiteral("audio/zvuk.mp3"));
            QVERIFY(pictureId > 0 && textId > 0 && soundId > 0 && wideSoundId > 0);
            db.close();
        }
        // The connection may be removed only when no QSqlDatabase or QSqlQuery uses it any more,
        // hence the block around them. The name is then free for the next test.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        // Read with the same function as the rows after saving and keyed by id, so neither reading
        // nor row order can cause a difference.
        const QMap<int, QVariantMap> before = [&] {
            QMap<int, QVariantMap> rows;
            for (const QVariantMap &row : zt::xtest::readItemRows(path))
                rows.insert(row.value(QStringLiteral("id")).toInt(), row);
            return rows;
        }();

        QProcess program;
        XClient x;
        Keyboard keys;
        startOn(program, x, path);
        // A failed check inside startOn does not end this function, so it has to stop here itself.
        if (QTest::currentTestFailed())
            return;

        // The picture: a new width (the height follows) and a new layer.
        unsigned long dialog = openProperties(QPointF(200, 150));
        QVERIFY2(dialog, "no property dialog for the picture");
        // Proportions are left as the dialog offers them: 200 x 100 with the width 150 gives the
        // height 100 * 150 / 200 = 75, checked in the saved row.
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle,
                                 QStringLiteral("width"), QStringLiteral("150")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle,
                                 QStringLiteral("layer"), QStringLiteral("70")));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-picture.png"));
        keys.press(dialog, XK_Return);
        // "-" means that no dialog or menu is in front. The next context menu must wait for it, or
        // its click could meet the dialog that is still closing.
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The sound icon: a preview from outside the document.
        dialog = openProperties(QPointF(524, 344));
        QVERIFY2(dialog, "no property dialog for the sound icon");
        QVERIFY(focusField(keys, dialog, QStringLiteral("selPrevImg")));
        // Space presses the focused button, which opens the file dialog; Return is kept for
        // confirming the property dialog.
        keys.press(dialog, XK_space);
        QVERIFY(waitForFront(QStringLiteral("Zvol náhledový obrázek")).contains(QStringLiteral("Zvol náhledový obrázek")));
        const QList<unsigned long> files = x.findWindows(QStringLiteral("Zvol náhledový obrázek"));
        QVERIFY(!files.isEmpty());
        // Selects what the name field already holds, so the typed path replaces it and is not
        // added to it.
        keys.press(files.last(), XK_a, ControlMask);
        keys.type(files.last(), outside + QStringLiteral("/nahled.png"));
        keys.press(files.last(), XK_Return);
        // The focus back on the button shows that the file dialog has closed and the property
        // dialog takes keys again.
        QVERIFY(waitForFront(QStringLiteral("focus=selPrevImg")).contains(QStringLiteral("focus=selPrevImg")));
        // Return on the preview button would press it again, so the keyboard first moves to a
        // field. Its value is left alone, and the saved row must show no snap mark change.
        QVERIFY(focusField(keys, dialog, QStringLiteral("snapMark")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The wide sound icon has no preview picture, so its proportions are
        // 1 : 1: a new width makes it square.
        dialog = openProperties(QPointF(648, 474));
        QVERIFY2(dialog, "no property dialog for the wide sound icon");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle,
                                 QStringLiteral("width"), QStringLiteral("64")));
        // The item was 96 x 48, so keeping its old shape would give 32. Waiting for 64 proves that
        // the height follows 1 : 1, and that it has done so before the dialog is confirmed.
        QVERIFY(waitForFront(QStringLiteral("spin:height=64")).contains(QStringLiteral("spin:height=64")));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-square.png"));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The text: a snap mark.
        dialog = openProperties(QPointF(130, 335));
        QVERIFY2(dialog, "no property dialog for the text");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle,
                                 QStringLiteral("snapMark"), QStringLiteral("2")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // Opened again and left with Escape: nothing changes.
        dialog = openProperties(QPointF(150, 130));
        QVERIFY2(dialog, "no property dialog the second time");
        // Gives Escape something to throw away: the saved layer must stay 70, from the first
        // dialog, and not become 99.
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle,
                                 QStringLiteral("layer"), QStringLiteral("99")));
        keys.press(dialog, XK_Escape);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // Runs the save slot through the commands file instead of the menu. It is the first
        // command since startOn, so the probe must report 1 before the window is closed.
        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        // The database is read only after the program has ended, when its writes are finished and
        // the file is no longer in use.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // Exactly those columns changed.
        QMap<int, QVariantMap> expected = before;
        // Starts from a copy of the rows before the run; a column not named below must come back
        // as it was.
        expected[pictureId].insert(QStringLiteral("width"), 150);
        expected[pictureId].insert(QStringLiteral("height"), 75);
        expected[pictureId].insert(QStringLiteral("layer"), 70);
        expected[textId].insert(QStringLiteral("snap_mark"), 2);
        const QString preview = QStringLiteral("images/user_images/nahled.png");
        expected[soundId].insert(QStringLiteral("prev_img"), preview);
        // A chosen preview gives the icon its size (at most 400 wide).
        expected[soundId].insert(QStringLiteral("width"), 64);
        expected[soundId].insert(QStringLiteral("height"), 48);
        expected[wideSoundId].insert(QStringLiteral("width"), 64);
        expected[wideSoundId].insert(QStringLiteral("height"), 64);
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + preview));
        const QList<QVariantMap> after = zt::xtest::readItemRows(path);
        // The same number of rows, together with the check below that each id is known, means that
        // no item was added, lost or replaced.
        QCOMPARE(after.size(), before.size());
        for (const QVariantMap &row : after) {
            const int id = row.value(QStringLiteral("id")).toInt();
            QVERIFY(expected.contains(id));
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                // The text's stored height follows its layout; stamps follow writes.
                if (it.key() == QLatin1String("updated_on") || (id == textId && it.key() == QLatin1String("height")))
                    continue;
                // Compared as text, because the integers put in by hand and the numbers read from
                // the database may have different QVariant types.
                QVERIFY2(it.value().toString() == expected[id].value(it.key()).toString(),
                         qPrintable(QStringLiteral("item %1 %2: %3 instead of %4")
                                        .arg(id)
                                        .arg(it.key(), it.value().toString(), expected[id].value(it.key()).toString())));
            }
        }
    }

    // A picture at 15 degrees turned to 30 in the dialog, the reference point
    // left as the dialog offers it (the top-left corner): the saved and
    // reopened page shows the picture where the teacher saw it after OK.
    void turnedPictureReopensWhereItWasSeen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("otoceni"));
        const QString path = folder + QStringLiteral("/otoceni.zt");
        itempropprogramPicture(folder + QStringLiteral("/images/obrazek.png"), QSize(200, 100), itempropprogramMagenta);
        itempropprogramPicture(folder + QStringLiteral("/images/zeleny.png"), QSize(240, 160), itempropprogramGreen);
        zt::test::writeEmptyDocument(path, QStringLiteral("Otočení"), QSize(800, 600));
        int turnedId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            // The magenta picture takes no part in the test itself; startOn needs it to find the
            // page, in both runs.
            QVERIFY(itempropprogramInsert(db, page, QStringLiteral("image"), QRect(100, 100, 200, 100), 65,
                                          QStringLiteral("images/obrazek.png"))
                    > 0);
            turnedId = itempropprogramInsert(db, page, QStringLiteral("image"), QRect(400, 300, 240, 160), 66,
                                             QStringLiteral("images/zeleny.png"));
            QVERIFY(turnedId > 0);
            // The helper does not set the angle, so the row is turned here, before the program
            // reads the document.
            QVERIFY(q.exec(QStringLiteral("update items set angle = 15 where id = %1").arg(turnedId)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QProcess program;
        XClient x;
        Keyboard keys;
        startOn(program, x, path);
        if (QTest::currentTestFailed())
            return;
        // The place before the dialog is what the turned one is compared with. It waits for a
        // still screen so that a half drawn page is not measured.
        const ItempropprogramPlace loaded = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x), m_page);
        QVERIFY2(!loaded.bounds.isEmpty(), "the green picture is not on the screen");

        // The middle of the unturned rectangle. It also lies on the picture at 15 degrees, so the
        // menu opens on it and not on the page.
        const unsigned long dialog = openProperties(QPointF(520, 380));
        QVERIFY2(dialog, "no property dialog for the turned picture");
        // A second changed column beside the angle, so the saved row shows that the dialog stores
        // both.
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle, QStringLiteral("name"),
                                 QStringLiteral("Otoceny")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle, QStringLiteral("angle"),
                                 QStringLiteral("30")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});
        // The picture has turned on the page (its centre moves with the corner kept).
        ItempropprogramPlace turned;
        QElapsedTimer waited;
        waited.start();
        // The screen may be still because it is not yet redrawn, so the measurement is repeated
        // for up to 15 s. With the corner kept, the centre lies about 144.2 from it, and 15 more
        // degrees move it by 2 * 144.2 * sin 7.5° = about 37.6 units, far above the limit of 3.
        do {
            turned = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x), m_page);
        } while (QLineF(turned.centre, loaded.centre).length() < 3 && waited.elapsed() < 15000);
        // The loop also ends by time, so the distance is checked once more.
        QVERIFY2(QLineF(turned.centre, loaded.centre).length() >= 3,
                 qPrintable(QStringLiteral("did not turn: %1").arg(itempropprogramText(turned))));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-turned-before.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - otoceni.zt"));
        unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - otoceni.zt"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        // The first program must have ended before its file is read and opened by the second one.
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select name, angle, width, height from items where id = %1").arg(turnedId));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("name")).toString(), QStringLiteral("Otoceny"));
        QCOMPARE(rows.first().value(QStringLiteral("angle")).toInt(), 30);
        // Turning must not resize: the row keeps the 240 x 160 it was made with, although its
        // bounds on the screen are larger.
        QCOMPARE(rows.first().value(QStringLiteral("width")).toInt(), 240);
        QCOMPARE(rows.first().value(QStringLiteral("height")).toInt(), 160);

        QProcess again;
        XClient x2;
        // Finds the page anew for the second window and overwrites m_page. The places from both
        // runs are in page units, so they can be compared.
        startOn(again, x2, path);
        if (QTest::currentTestFailed())
            return;
        const ItempropprogramPlace reopened = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x2), m_page);
        zt::xtest::saveScreenshot(x2, QStringLiteral("itemprop-turned-after.png"));
        const QString seen = itempropprogramText(turned) + QStringLiteral(" / reopened ") + itempropprogramText(reopened);
        // 1.5 units leave room for rounding to pixels, while a position saved for another angle
        // would be off by much more; the turn itself moved the centre by about 37.6.
        QVERIFY2(QLineF(reopened.centre, turned.centre).length() <= 1.5, qPrintable(seen));
        // The centre alone would not show a wrong angle about the same middle. The bounds do: 240
        // x 160 spans about 287.8 x 258.6 at 30 degrees, but 273.2 x 216.7 at 15.
        QVERIFY2(qAbs(reopened.bounds.left() - turned.bounds.left()) <= 2
                     && qAbs(reopened.bounds.top() - turned.bounds.top()) <= 2
                     && qAbs(reopened.bounds.right() - turned.bounds.right()) <= 2
                     && qAbs(reopened.bounds.bottom() - turned.bounds.bottom()) <= 2,
                 qPrintable(seen));
        window = x2.waitForWindow(QStringLiteral("Quorvane - otoceni.zt"), 10000);
        QVERIFY(window);
        QVERIFY(x2.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the reopened program did not end");
    }

    // The sections other items show, used as a user uses them: the web
    // item's content row (the vertical scroll bar switched off, a top shift
    // that locks both boxes unticked, and back at 0 the user's choice again),
    // the picture strip's zoom typed as a percentage (the fraction follows)
    // with the vertical scroll bar ticked, and the jump icon's page list,
    // where the hidden page it jumps to stands last and chosen. The saved
    // rows hold what was chosen.
    void contentZoomAndJumpRows()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("sekce"));
        const QString path = folder + QStringLiteral("/sekce.zt");
        itempropprogramPicture(folder + QStringLiteral("/images/obrazek.png"), QSize(200, 100), itempropprogramMagenta);
        itempropprogramPicture(folder + QStringLiteral("/images/pas.png"), QSize(300, 100), itempropprogramGreen);
        QDir().mkpath(folder + QStringLiteral("/web/stranka"));
        QFile page(folder + QStringLiteral("/web/stranka/index.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The content is 900 x 900 while the item is 320 x 240, so it overflows in both directions
        // and there is something to scroll.
        page.write("<html><body style=\"background:#ffffc0\"><div style=\"width:900px;height:900px\">Stránka"
                   "</div></body></html>");
        page.close();
        zt::test::writeEmptyDocument(path, QStringLiteral("Sekce"), QSize(800, 600), 4);
        int webId = -1, stripId = -1, jumpId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QList<int> pages;
            while (q.next())
                pages << q.value(0).toInt();
            QCOMPARE(pages.size(), 4);
            // Index 2 is the third page, the one the jump item below points to, so its list has to
            // offer a hidden page.
            QVERIFY(q.exec(QStringLiteral("update pages set hidden = 1 where id = %1").arg(pages.at(2))));
            QVERIFY(itempropprogramInsert(db, pages.first(), QStringLiteral("image"), QRect(100, 100, 200, 100), 65,
                                          QStringLiteral("images/obrazek.png"))
                    > 0);
            // The three items are inserted in the order web, strip, jump. Their ids rise in that
            // order, and the saved rows are later read by position, so the order must stay.
            webId = itempropprogramInsert(db, pages.first(), QStringLiteral("web"), QRect(420, 80, 320, 240), 65,
                                          QStringLiteral("web/stranka/index.html"));
            stripId = itempropprogramInsert(db, pages.first(), QStringLiteral("timeline"), QRect(100, 400, 300, 100),
                                            65, QStringLiteral("images/pas.png"));
            jumpId = itempropprogramInsert(db, pages.first(), QStringLiteral("jump"), QRect(600, 450, 48, 48), 65,
                                           QStringLiteral("3"));
            QVERIFY(webId > 0 && stripId > 0 && jumpId > 0);
            // The stored zoom holds the fraction and the scroll bar marks together: 3:2 is 150 %,
            // and h alone means that just the horizontal bar is ticked.
            QVERIFY(q.exec(QStringLiteral("update items set zoom = '3:2&h' where id = %1").arg(stripId)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QProcess program;
        XClient x;
        Keyboard keys;
        startOn(program, x, path);
        if (QTest::currentTestFailed())
            return;

        // The web item: both scroll bars shown at first; the vertical one off.
        unsigned long dialog = openProperties(QPointF(520, 200));
        QVERIFY2(dialog, "no property dialog for the web item");
        // The field of the content row must be described before the boxes are judged, since the
        // description may still be that of the dialog being built.
        QStringList front = waitForFront(QStringLiteral("spin:sbShiftTop=0"));
        QVERIFY2(front.contains(QStringLiteral("Obsah:")) && front.contains(QStringLiteral("checked:cbVerticalScrollBar"))
                     && front.contains(QStringLiteral("checked:cbHorizontalScrollBar")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(clickIndicator(x, QStringLiteral("cbVerticalScrollBar")));
        // An unticked box is known only by its missing "checked:" entry, so the description must
        // be newer than the click. The focus on the box shows that it is.
        front = waitForFront(QStringLiteral("focus=cbVerticalScrollBar"));
        QVERIFY2(!front.contains(QStringLiteral("checked:cbVerticalScrollBar")), qPrintable(front.join(QLatin1Char('|'))));
        // Any shift other than 0 should untick both boxes. The horizontal one was still ticked
        // until now, so its change proves the effect.
        QVERIFY(retypeIntoNamed(x, keys, m_described, dialog, QStringLiteral("sbShiftTop"), QStringLiteral("5")));
        front = waitForFront(QStringLiteral("spin:sbShiftTop=5"));
        QVERIFY2(front.contains(QStringLiteral("spin:sbShiftTop=5"))
                     && !front.contains(QStringLiteral("checked:cbHorizontalScrollBar"))
                     && !front.contains(QStringLiteral("checked:cbVerticalScrollBar")),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-content-shifted.png"));
        // The shift field still has the keyboard, so selecting its text and typing replaces the 5
        // without going to the field again.
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("0"));
        front = waitForFront(QStringLiteral("spin:sbShiftTop=0"));
        // The boxes must return to the user's choice, not to how the dialog opened: horizontal
        // ticked, vertical still off.
        QVERIFY2(front.contains(QStringLiteral("checked:cbHorizontalScrollBar"))
                     && !front.contains(QStringLiteral("checked:cbVerticalScrollBar")),
                 qPrintable(front.join(QLatin1Char('|'))));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The picture strip: 3 : 2 shown as 150.00; 50 % typed gives 1 : 2.
        dialog = openProperties(QPointF(250, 450));
        QVERIFY2(dialog, "no property dialog for the picture strip");
        // 100 * 3 / 2, written with two decimal places. Waiting for this text ensures that the
        // zoom row is filled in before its other fields are read.
        front = waitForFront(QStringLiteral("edit:zoomPercent=150.00"));
        QVERIFY2(front.contains(QStringLiteral("edit:zoomNumerator=3")) && front.contains(QStringLiteral("edit:zoomDenominator=2"))
                     && front.contains(QStringLiteral("checked:cbHorizScrollbar"))
                     && !front.contains(QStringLiteral("checked:cbVertScrollbar")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(retypeIntoNamed(x, keys, m_described, dialog, QStringLiteral("zoomPercent"), QStringLiteral("50")));
        // The denominator was 2 before as well, so only the numerator going from 3 to 1 shows that
        // the fraction was worked out again. It is reduced, 1 : 2 and not 50 : 100.
        front = waitForFront(QStringLiteral("edit:zoomNumerator=1"));
        QVERIFY2(front.contains(QStringLiteral("edit:zoomDenominator=2")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(clickIndicator(x, QStringLiteral("cbVertScrollbar")));
        QVERIFY(waitForFront(QStringLiteral("checked:cbVertScrollbar")).contains(QStringLiteral("checked:cbVertScrollbar")));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-zoom.png"));
        // Moves the keyboard from the tick box to a field, from which Return confirms the dialog.
        QVERIFY(focusField(keys, dialog, QStringLiteral("layer")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The jump icon: "číslo" with the hidden page 3 listed last; page 4
        // chosen instead.
        dialog = openProperties(QPointF(624, 474));
        QVERIFY2(dialog, "no property dialog for the jump icon");
        // The item was stored with src "3", so the hidden page has to be in the list for the
        // dialog to show it as chosen.
        front = waitForFront(QStringLiteral("combo:comboBoxPgOrd=3"));
        QVERIFY2(front.contains(QStringLiteral("combo:comboBoxPgOrd=3")) && front.contains(QStringLiteral("checked:rbJmpPgOrd")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(chooseInCombo(x, keys, m_described, dialog, QStringLiteral("comboBoxPgOrd"), -1, QStringLiteral("4")));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-jump.png"));
        QVERIFY(focusField(keys, dialog, QStringLiteral("layer")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - sekce.zt"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - sekce.zt"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        // Sorted by id, the rows come as web, strip and jump, which the fixed positions below rely
        // on.
        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select id, region, zoom, src from items where id in (%1, %2, %3) order by id")
                      .arg(webId)
                      .arg(stripId)
                      .arg(jumpId));
        QCOMPARE(rows.size(), 3);
        // Holds the vertical bar switched off and nothing of the shift, which was set back to 0
        // before the dialog was confirmed.
        QCOMPARE(rows.at(0).value(QStringLiteral("region")).toString(), QStringLiteral("vsbOff"));
        // 1:2 comes from the typed 50 %, v from the box ticked in the dialog, and h was there
        // before and must survive the edit.
        QCOMPARE(rows.at(1).value(QStringLiteral("zoom")).toString(), QStringLiteral("1:2&v&h"));
        QCOMPARE(rows.at(2).value(QStringLiteral("src")).toString(), QStringLiteral("4"));
    }

    // Another user's picture given a new width in "Vlastnosti...": the store
    // refuses with its message, the picture is narrower on the page, and the
    // file keeps it as it was, so that it shows at its old size when reopened.
    void anotherUsersPictureChangesOnlyOnThePage()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("cizi"));
        const QString path = folder + QStringLiteral("/cizi.zt");
        itempropprogramPicture(folder + QStringLiteral("/images/obrazek.png"), QSize(200, 100), itempropprogramMagenta);
        itempropprogramPicture(folder + QStringLiteral("/images/zeleny.png"), QSize(240, 160), itempropprogramGreen);
        zt::test::writeEmptyDocument(path, QStringLiteral("Cizí"), QSize(800, 600));
        int theirs = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(itempropprogramInsert(db, page, QStringLiteral("image"), QRect(100, 100, 200, 100), 65,
                                          QStringLiteral("images/obrazek.png"))
                    > 0);
            theirs = itempropprogramInsert(db, page, QStringLiteral("image"), QRect(400, 300, 240, 160), 66,
                                           QStringLiteral("images/zeleny.png"));
            QVERIFY(theirs > 0);
            // Gives the picture a different owner from the user who runs the program; this alone
            // makes the store refuse the change.
            QVERIFY(q.exec(QStringLiteral("update items set created_by = 'kolega' where id = %1").arg(theirs)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        // Read after the owner was changed, so these rows are the exact state in which the program
        // finds the document.
        const QList<QVariantMap> before = zt::xtest::readItemRows(path);

        QProcess program;
        XClient x;
        Keyboard keys;
        startOn(program, x, path);
        if (QTest::currentTestFailed())
            return;
        const ItempropprogramPlace loaded = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x), m_page);
        // Confirms the full width first; otherwise a picture that was narrow from the start would
        // look like the result of the edit.
        QVERIFY2(qAbs(loaded.bounds.width() - 240) <= 2, qPrintable(itempropprogramText(loaded)));

        const unsigned long dialog = openProperties(QPointF(520, 380));
        QVERIFY2(dialog, "no property dialog for the other user's picture");
        // The width is halved, so with the proportions kept the height goes from 160 to 80.
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itempropprogramTitle, QStringLiteral("width"),
                                 QStringLiteral("120")));
        keys.press(dialog, XK_Return);
        // Each refused column brings the store's message.
        const QString refused = QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.");
        int messages = 0;
        // The number of messages is not fixed, so each is confirmed until none comes within 3 s;
        // the first may take the longer default time. The limit of 10 keeps an endlessly returning
        // message from hanging the test.
        for (QStringList front = waitForFront(refused); front.contains(refused) && messages < 10;
             front = waitForFront(refused, 3000)) {
            QCOMPARE(front.value(0), QStringLiteral("Chyba"));
            if (messages == 0)
                zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-foreign-refused.png"));
            const unsigned long box = describedWindow(x, m_described, QStringLiteral("Chyba"));
            QVERIFY(box);
            keys.press(box, XK_Return);
            ++messages;
            // Another message may follow at once, so "-" need not appear here. Only a missing
            // description counts as a failure; the check after the loop asks for "-".
            QVERIFY(!waitForFront(QStringLiteral("-"), 5000).isEmpty());
        }
        // The loop does not run at all if no message appears, so at least one is required here.
        QVERIFY(messages >= 1);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});
        // On the page the picture is 120 x 80 now.
        ItempropprogramPlace changed;
        QElapsedTimer waited;
        waited.start();
        // The page may be redrawn some time after the last message closes, so it is measured again
        // until the new width shows or 15 s have passed.
        do {
            changed = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x), m_page);
        } while (qAbs(changed.bounds.width() - 120) > 2 && waited.elapsed() < 15000);
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-foreign-page.png"));
        QVERIFY2(qAbs(changed.bounds.width() - 120) <= 2 && qAbs(changed.bounds.height() - 80) <= 2,
                 qPrintable(itempropprogramText(changed)));
        unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cizi.zt"), 10000);
        QVERIFY(window);
        // The edit was not accepted by the store, so the program is expected to close as one with
        // an unchanged document.
        QVERIFY(closeUnchanged(x, program, window));
        // Whole rows are compared, here with the time stamps too, since the refused edit must not
        // have written anything.
        QCOMPARE(zt::xtest::readItemRows(path), before);

        QProcess again;
        XClient x2;
        startOn(again, x2, path);
        if (QTest::currentTestFailed())
            return;
        const ItempropprogramPlace reopened = itempropprogramGreenPlace(zt::xtest::waitForStillScreen(x2), m_page);
        // The new size lived only in the first program. A fresh start reads the file and must show
        // 240 x 160 again.
        QVERIFY2(qAbs(reopened.bounds.width() - 240) <= 2 && qAbs(reopened.bounds.height() - 160) <= 2,
                 qPrintable(itempropprogramText(reopened)));
        window = x2.waitForWindow(QStringLiteral("Quorvane - cizi.zt"), 10000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x2, again, window));
    }

    // The picture question's "Editor obrázkových voleb": "Přidat volbu" takes
    // a picture of the question's page through "Výběr položky"; moved up, it comes
    // first in the saved question and is the correct one, since the mark
    // keeps its row.
    void pictureQuestionTakesAPictureFromTheList()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("volby"));
        const QString path = folder + QStringLiteral("/volby.zt");
        itempropprogramPicture(folder + QStringLiteral("/images/obrazek.png"), QSize(200, 100), itempropprogramMagenta);
        itempropprogramPicture(folder + QStringLiteral("/images/prvni.png"), QSize(100, 100), QColor(20, 160, 60));
        zt::test::writeEmptyDocument(path, QStringLiteral("Volby"), QSize(800, 600));
        int questionId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(itempropprogramInsert(db, page, QStringLiteral("image"), QRect(100, 100, 200, 100), 65,
                                          QStringLiteral("images/obrazek.png"))
                    > 0);
            // The question keeps its pictures in the script column, not in src, which therefore
            // stays empty.
            questionId = itempropprogramInsert(db, page, QStringLiteral("singlechoice"), QRect(450, 100, 100, 100), 66,
                                               QString());
            QVERIFY(questionId > 0);
            // A picture of another page: the picker lists those of the
            // question's page only.
            QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)")));
            QVERIFY(itempropprogramInsert(db, q.lastInsertId().toInt(), QStringLiteral("image"),
                                          QRect(100, 100, 100, 100), 65, QStringLiteral("images/prvni.png"))
                    > 0);
            // The script is written with the program's own function, so the fixture has the format
            // the editor reads: one picture, marked as correct.
            zt::ChoiceImageSettings settings;
            settings.paths = QStringList{QStringLiteral("images/prvni.png")};
            settings.correctIndex = 0;
            QVERIFY(q.prepare(QStringLiteral("update items set script = ? where id = ?")));
            q.addBindValue(zt::writeChoiceImageText(settings));
            q.addBindValue(questionId);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QProcess program;
        XClient x;
        Keyboard keys;
        startOn(program, x, path);
        if (QTest::currentTestFailed())
            return;

        const unsigned long dialog = openProperties(QPointF(500, 150));
        QVERIFY2(dialog, "no property dialog for the picture question");
        QVERIFY2(clickNamed(x, QStringLiteral("pushButtonSCIIImages")), "no choice of pictures");
        const QString editor = QStringLiteral("Editor obrázkových voleb");
        QVERIFY2(waitForFront(editor).contains(editor), "no picture choice editor");
        QVERIFY2(clickNamed(x, QStringLiteral("pushButtonNew")), "no \"Přidat volbu\"");
        const QString picker = QStringLiteral("Výběr položky");
        // The first entry must be the picker's title, which shows that the picker itself is in
        // front and not merely named somewhere in the description.
        QVERIFY2(waitForFront(picker).value(0) == picker, "no item picker");
        // Just the magenta picture is offered. If the picture of the second page were listed too,
        // the count would be 2.
        const QStringList listed = waitForFront(QStringLiteral("Zobrazeno 1-1 z 1"));
        QVERIFY2(listed.contains(QStringLiteral("Zobrazeno 1-1 z 1")), qPrintable(listed.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-picture-picker.png"));
        QVERIFY(clickNamed(x, QStringLiteral("rowButton0_10")));
        // The picker has to be closed before the editor's buttons are clicked, as it could still
        // cover them.
        QVERIFY(zt::xtest::waitUntilGone(x, picker));
        QVERIFY(waitForFront(editor).contains(editor));
        // The new picture moved up takes the first row, and with it the
        // correct mark, which stays on its row.
        QVERIFY2(clickNamed(x, QStringLiteral("rowUp1")), "no move up on the new row");
        QVERIFY(waitForFront(QStringLiteral("checked:rowCorrect0")).contains(QStringLiteral("checked:rowCorrect0")));
        // The old picture is now in row 1. Had the mark moved with it, this row would be ticked
        // instead of row 0.
        QVERIFY(!waitForFront(QStringLiteral("checked:rowCorrect0")).contains(QStringLiteral("checked:rowCorrect1")));
        zt::xtest::saveScreenshot(x, QStringLiteral("itemprop-picture-choices.png"));
        QVERIFY(clickNamed(x, QStringLiteral("pushButtonOK")));
        // The editor's OK returns to the same property dialog, so its window id from the start of
        // the test is still used below.
        QVERIFY(waitForFront(QStringLiteral("Vlastnosti položky")).contains(QStringLiteral("Vlastnosti položky")));
        // Return from a field confirms the dialog (on the focused button it
        // would press that one).
        QVERIFY(focusField(keys, dialog, QStringLiteral("layer")));
        keys.press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - volby.zt"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - volby.zt"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        // The process must also have ended with code 0, not merely stopped running.
        QCOMPARE(program.exitCode(), 0);
        const QList<QVariantMap> rows =
            zt::xtest::readRows(path, QStringLiteral("select script from items where id = %1").arg(questionId));
        QCOMPARE(rows.size(), 1);
        zt::ChoiceImageSettings saved;
        // Read back with the counterpart of the function that wrote the fixture, so the test
        // checks the meaning of the script and not its exact text.
        zt::parseChoiceImageText(rows.first().value(QStringLiteral("script")).toString(), saved);
        QCOMPARE(saved.paths, (QStringList{QStringLiteral("images/obrazek.png"), QStringLiteral("images/prvni.png")}));
        // The index is 0 as before, but row 0 is now the added picture, so the correct answer has
        // changed from prvni.png to obrazek.png.
        QCOMPARE(saved.correctIndex, 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it for its slots to be known.
ZT_TEST_MAIN(TestItemPropProgram)
#include "tst_itempropprogram.moc"
