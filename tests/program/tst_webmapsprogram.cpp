// test-needs: xvfb
// The staged program with a web page on the page that carries two image maps:
// a click region over its left end and a drop region over its right end, both
// acting on a picture. With "Zvýrazňovat aktivní oblasti" the click region is
// outlined in yellow while the mouse is over it and the outline goes when the
// mouse leaves; a rectangle dragged onto the drop region opens "Detail
// položky" with the picture. Saved and reopened, the rectangle lies where it
// was dropped.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The colours by which the test finds things in a screen grab. Mark and card repeat the item
// colours written into the document below, #ff20c040 and #ffd21ec8, so each pair must be changed
// together. None of the three has green above 230, so the yellow count never picks them up.
const QColor webmapsprogramMark(32, 192, 64);
const QColor webmapsprogramCard(210, 30, 200);
const QColor webmapsprogramPicture(240, 140, 20);

// Yellow pixels (the outline of a region) within the rectangle of the screen.
int webmapsprogramYellow(const QImage &screen, const QRect &within)
{
    // The area is clipped to the screen first. An area wholly outside gives an empty rectangle,
    // the loops do not run, and the result is 0, the same as an area without yellow.
    int n = 0;
    const QRect r = within & screen.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            n += c.red() > 230 && c.green() > 230 && c.blue() < 40 ? 1 : 0;
        }
    return n;
}

// Polls fresh screen grabs until the outline is there or gone. There means more than 40 yellow
// pixels, gone means exactly none, so 1 to 40 pixels satisfy neither and the wait goes on. The
// time is checked after the grab, so the screen is looked at least once even with a timeout of 0.
bool webmapsprogramWaitYellow(XClient &x, const QRect &within, bool shown, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (true) {
        const int yellow = webmapsprogramYellow(x.grabScreen(), within);
        if (shown ? yellow > 40 : yellow == 0)
            return true;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

// Moves the pointer in small steps with a pause after each, so the program sees it travel and not
// jump. The path starts at the given point whatever the real position is, so callers pass the
// place where the last move ended.
bool webmapsprogramMoveTo(XClient &x, const QPoint &from, const QPoint &to)
{
    for (const QPoint &p : zt::xtest::handPath(from, to, 10)) {
        if (!x.movePointer(p.x(), p.y()))
            return false;
        QThread::msleep(30);
    }
    return true;
}

} // namespace

// One test walks through the whole run: build the document, start the program on it, use the
// mouse, close with saving, and read the file back.
class TestWebMapsProgram : public QObject {
    Q_OBJECT

private slots:
    void regionsOfAWebPageAnswerTheMouse()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/mapy.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pages/cil")));
        // Declared outside the block because the row is looked up again by this id after the
        // program has ended.
        int card = -1;
        {
            // The block closes the file, which writes out its buffer before the program reads the
            // page.
            QFile page(folder + QStringLiteral("/pages/cil/index.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<html><body style=\"margin:0;background:#c8e6fa\"></body></html>");
        }
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mapy");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            // The default connection serves the open document, so the rows are added while the
            // document object lives and before its commit.
            const QSqlDatabase db = QSqlDatabase::database();
            QString error;
            // Two equal marks near opposite corners: their common bounds run from 40,40 to
            // 1160,880, the rectangle 40,40 1120x840 later given to findPageOnScreen.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(db, first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            QImage image(80, 60, QImage::Format_RGB32);
            image.fill(webmapsprogramPicture);
            QVERIFY(image.save(folder + QStringLiteral("/images/obrazek.png"), "PNG"));
            const int picture = zt::xtest::addItemRow(db, first, QStringLiteral("image"),
                                                      QStringLiteral("images/obrazek.png"), QRect(100, 650, 80, 60), 65);
            QVERIFY(picture != -1);
            const int web = zt::xtest::addItemRow(db, first, QStringLiteral("web"),
                                                  QStringLiteral("pages/cil/index.html"), QRect(300, 300, 400, 200), 65);
            QVERIFY(web != -1);
            // Region points count from the item's own corner. With the item at 300,300 the first
            // region covers 300 to 400 both ways on the page, the second 600 to 700 across and 300
            // to 400 down. The last number is the action type: 0 for the click region, 1 for the
            // drop region.
            for (const auto &map : {qMakePair(QStringLiteral("0,0;100,0;100,100;0,100"), 0),
                                    qMakePair(QStringLiteral("300,0;400,0;400,100;300,100"), 1)})
                QVERIFY(zt::xtest::insertRow(db,
                                             QStringLiteral("insert into image_maps(image_id, region, ord, action_id, "
                                                            "action_type, action_group) values(?, ?, 0, ?, ?, '0')"),
                                             {web, map.first, QString::number(picture), map.second})
                        != -1);
            card = zt::xtest::addRectRow(db, first, QRect(800, 650, 60, 60), QStringLiteral("#ffd21ec8"),
                                         QStringLiteral("#ffd21ec8"), &error);
            QVERIFY2(card != -1, qPrintable(error));
            QVERIFY(file.commit());
        }

        QProcess program;
        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        const QString commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - mapy.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, webmapsprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::waitForColourPresence(x, webmapsprogramCard, true));
        QVERIFY(zt::xtest::appendCommand(commandsPath, "trigger actionShowOverstrike"));
        // The mouse must not move before the command is counted as run, or the region could be
        // entered without highlighting.
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), QStringLiteral("1"), 30000)
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));

        // The click region: outlined under the mouse, not before and not after.
        const QRect aroundClickRegion(page.at(290, 290), page.at(410, 410));
        QCOMPARE(webmapsprogramYellow(zt::xtest::waitForStillScreen(x), aroundClickRegion), 0);
        // A spot below the web page that no item covers.
        const QPoint empty = page.at(300, 800);
        QVERIFY(zt::xtest::clickOnScreen(x, empty));
        QVERIFY(webmapsprogramMoveTo(x, empty, page.at(350, 350)));
        QVERIFY2(webmapsprogramWaitYellow(x, aroundClickRegion, true), "no outline of the click region");
        zt::xtest::saveScreenshot(x, QStringLiteral("webmaps-outline.png"));
        QVERIFY(webmapsprogramMoveTo(x, page.at(350, 350), page.at(500, 800)));
        QVERIFY2(webmapsprogramWaitYellow(x, aroundClickRegion, false), "the outline stayed after the mouse left");

        // The rectangle dropped onto the drop region brings the picture's detail.
        const QPoint from = page.at(830, 680);
        QVERIFY(webmapsprogramMoveTo(x, page.at(500, 800), from));
        // Grabs the card at its centre and lets go at the middle of the drop region.
        QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(650, 350), 25)));
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 15000);
        // Taken before the check, so a failed run leaves a picture too.
        zt::xtest::saveScreenshot(x, QStringLiteral("webmaps-dropped.png"));
        QVERIFY2(detail, "no detail window after the drop on the drop region");
        QVERIFY(x.tapKey(XK_Escape));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Detail položky")));

        QVERIFY(x.requestClose(window));
        QVERIFY(x.waitForWindow(QStringLiteral("Uložení změn"), 15000));
        // Return answers the question about saving; the position read below depends on it.
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        QVariantMap stored;
        // The file is read only after the program has ended. An unknown id leaves the map empty,
        // which the next check catches before missing values could read as 0.
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            if (row.value(QStringLiteral("id")).toInt() == card)
                stored = row;
        QVERIFY(!stored.isEmpty());
        // The centre went from 830,680 to 650,350, a shift of -180,-330, which takes the corner
        // from 800,650 to 620,320. The 3 units allow for rounding between page and screen.
        QVERIFY2(qAbs(stored.value(QStringLiteral("left")).toInt() - 620) <= 3
                     && qAbs(stored.value(QStringLiteral("top")).toInt() - 320) <= 3,
                 qPrintable(QStringLiteral("%1,%2").arg(stored.value(QStringLiteral("left")).toInt())
                                .arg(stored.value(QStringLiteral("top")).toInt())));
    }
};

// The class has Q_OBJECT in a source file, so its moc output is included here, after the class.
ZT_TEST_MAIN(TestWebMapsProgram)
#include "tst_webmapsprogram.moc"
