// test-needs: xvfb
// The staged program: a text marked with "Označit" in "Správce objektů" keeps
// its blinking yellow frame around it when the user drags it away on the page,
// none is left at its old place, and the saved row holds the new place. A
// script item's q.eraseFreeHand erases at the width the script gives, not at
// the tool bar's: the gap it leaves in a stroke is as wide as asked, on the
// screen and again after the save and a new open.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <functional>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor markeraserprogramBlue(40, 60, 220);
const QColor markeraserprogramGreen(32, 192, 64);
const QColor markeraserprogramYellow(255, 255, 0);
const QRect markeraserprogramReference(700, 500, 40, 40);

// Yellow pixels of the screen inside the rectangle.
int markeraserprogramYellowIn(const QImage &screen, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() < 40)
                ++count;
        }
    return count;
}

// The most yellow pixels seen in the area over looks within ms (the frame
// blinks); the look with the most goes into $ZT_SCREENSHOT_DIR under shot.
int markeraserprogramMostYellow(XClient &x, const QRect &area, int ms, const QString &shot = QString())
{
    int most = 0;
    QImage best;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        const QImage screen = x.grabScreen();
        const int yellow = markeraserprogramYellowIn(screen, area);
        if (yellow > most || best.isNull()) {
            most = qMax(most, yellow);
            best = screen;
        }
    }
    const QString folder = qEnvironmentVariable("ZT_SCREENSHOT_DIR");
    if (!shot.isEmpty() && !folder.isEmpty())
        best.save(folder + QLatin1Char('/') + shot);
    return most;
}

bool markeraserprogramIsDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

} // namespace

class TestMarkEraserProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen start(QProcess &process, XClient &x, const QString &path, unsigned long *window)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForShownPage(probePath);
        *window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        if (!*window)
            return zt::xtest::PageOnScreen();
        x.fitToScreenAsAsked(*window);
        zt::xtest::waitForStillScreen(x);
        return zt::xtest::findPageOnScreen(x, markeraserprogramBlue, markeraserprogramReference);
    }

    static QString writeDocument(const QString &name, const std::function<bool(int pageId, const QString &folder)> &fill)
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QLatin1Char('/') + name;
        QDir(folder).mkpath(QStringLiteral("images"));
        zt::DocumentRecord record;
        record.name = name;
        record.bgcol1 = QStringLiteral("#ffffffff");
        record.width = 800;
        record.height = 600;
        zt::ScrivoFile document(path, record);
        const int pageId = document.actPageId();
        QString error;
        if (zt::xtest::addRectRow(QSqlDatabase::database(), pageId, markeraserprogramReference,
                                  QStringLiteral("#ff283cdc"), QStringLiteral("#ff283cdc"), &error)
                <= 0
            || !fill(pageId, folder) || !document.commit())
            return QString();
        return path;
    }

private slots:
    void markedTextFrameFollowsADrag()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        int text = -1;
        const QString path = writeDocument(QStringLiteral("oznaceni.zt"), [&](int pageId, const QString &) {
            text = zt::xtest::addItemRow(
                QSqlDatabase::database(), pageId, QStringLiteral("text"),
                QStringLiteral("<div style=\"background-color:#20c040;height:90px\">&nbsp;</div>"),
                QRect(40, 440, 160, 100), 112);
            return text > 0;
        });
        QVERIFY(!path.isEmpty());

        QProcess process;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(process, x, path, &window);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect green = zt::xtest::waitForColourChange(x, markeraserprogramGreen, QRect(), 20000);
        QVERIFY2(!green.isEmpty(), "the text is not on the screen");

        // "Správce objektů", and "Označit" on the text's row.
        command("invoke on_actionManageItems_triggered");
        const unsigned long list = x.waitForWindow(QStringLiteral("Vyhledávání"), 20000);
        QVERIFY2(list, "no object window");
        // The list opens as tall as the screen; made shorter at the top, as a
        // user would drag it, it leaves the lower part of the page in sight.
        QVERIFY(x.resizeWindow(list, QSize(x.windowSize(list).width(), 400)));
        const QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("mediaLists")).contains(QStringLiteral("objects:1,"));
        });
        const QString objects = probe.value(QStringLiteral("mediaLists")).section(QStringLiteral("objects:"), 1)
                                    .section(QLatin1Char(';'), 0, 0);
        const QStringList types = objects.section(QLatin1Char(','), 4).split(QLatin1Char('/'));
        const int row = types.indexOf(QStringLiteral("text"));
        QVERIFY2(row >= 0, qPrintable(objects));
        // "Označit" stands among the details: "Podrobnosti" first.
        QVERIFY(zt::xtest::clickCentre(x, zt::xtest::locateOnScreen(commandsPath, QStringLiteral("butMoreColumns"))));
        QVERIFY(zt::xtest::clickCentre(x, zt::xtest::locateOnScreen(commandsPath,
                                                                    QStringLiteral("rowButton%1_13").arg(row))));
        const QRect around = green.adjusted(-12, -12, 12, 12);
        QVERIFY2(markeraserprogramMostYellow(x, around, 2000, QStringLiteral("markeraser-marked.png")) > 100,
                 "no yellow frame around the marked text");

        // A drag on the text carries it 400 units right, below the object
        // window.
        const QPoint grip = green.center();
        const QPoint to = grip + QPoint(qRound(400 * page.scale), 0);
        QVERIFY(x.drag(grip, zt::xtest::handPath(grip, to, 14)));
        const QRect moved = zt::xtest::waitForColourChange(x, markeraserprogramGreen, green, 10000);
        QVERIFY2(!moved.isEmpty() && std::abs(moved.left() - green.left() - qRound(400 * page.scale)) <= 3,
                 qPrintable(QStringLiteral("%1 -> %2").arg(green.left()).arg(moved.left())));
        QVERIFY2(markeraserprogramMostYellow(x, moved.adjusted(-12, -12, 12, 12), 2000,
                                             QStringLiteral("markeraser-moved.png"))
                     > 100,
                 "the frame did not follow the text");
        QCOMPARE(markeraserprogramMostYellow(x, around, 1500), 0);

        QVERIFY(x.requestClose(list));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vyhledávání")));
        saveNow();
        QVERIFY(closeUnchanged(x, process, window));
        const QVariantMap stored = zt::xtest::readItemsByType(path).value(QStringLiteral("text"));
        // The page's scale is read from a 40-unit square: a unit or two per
        // hundred either way.
        const int left = stored.value(QStringLiteral("left")).toInt();
        const int top = stored.value(QStringLiteral("top")).toInt();
        QVERIFY2(std::abs(left - 440) <= 10 && std::abs(top - 440) <= 2, qPrintable(QStringLiteral("%1,%2").arg(left).arg(top)));
    }

    void scriptEraserErasesAtItsWidth()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = writeDocument(QStringLiteral("guma.zt"), [&](int pageId, const QString &folder) {
            QImage icon(60, 60, QImage::Format_RGB32);
            icon.fill(markeraserprogramGreen);
            if (!icon.save(folder + QStringLiteral("/images/kresli.png")))
                return false;
            icon.fill(QColor(230, 0, 230));
            if (!icon.save(folder + QStringLiteral("/images/gumuj.png")))
                return false;
            // A black stroke 20 wide along y = 300, and an eraser 160 wide down x = 400
            // (twice the tool bar's, which is eight times the pen's 10).
            return zt::xtest::addItemRow(QSqlDatabase::database(), pageId, QStringLiteral("script"),
                                         QStringLiteral("q.drawFreeHand(200, 300, 400, 0, '#000000', 20, false);"),
                                         QRect(100, 450, 80, 80), 60,
                                         {{QStringLiteral("prev_img"), QStringLiteral("images/kresli.png")}})
                       > 0
                   && zt::xtest::addItemRow(QSqlDatabase::database(), pageId, QStringLiteral("script"),
                                            QStringLiteral("q.eraseFreeHand(400, 250, 0, 100, 160);"),
                                            QRect(300, 450, 80, 80), 60,
                                            {{QStringLiteral("prev_img"), QStringLiteral("images/gumuj.png")}})
                          > 0;
        });
        QVERIFY(!path.isEmpty());

        // Inside the gap 60 units from its middle (the tool bar's eraser
        // would leave the stroke there), and 110 units out, on the stroke.
        const auto looks = [](const QImage &screen, const zt::xtest::PageOnScreen &page) {
            QString seen;
            for (const int dx : {-110, -60, 0, 60, 110})
                seen += markeraserprogramIsDark(screen.pixel(page.at(400 + dx, 300))) ? QLatin1Char('#')
                                                                                       : QLatin1Char('.');
            return seen;
        };
        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(140, 490)));
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000 && looks(x.grabScreen(), page) != QLatin1String("#####"))
                QThread::msleep(100);
            QCOMPARE(looks(x.grabScreen(), page), QStringLiteral("#####"));
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(340, 490)));
            timer.restart();
            while (timer.elapsed() < 10000 && looks(x.grabScreen(), page) != QLatin1String("#...#"))
                QThread::msleep(100);
            zt::xtest::saveScreenshot(x, QStringLiteral("markeraser-erased.png"));
            QCOMPARE(looks(x.grabScreen(), page), QStringLiteral("#...#"));
            saveNow();
            QVERIFY(closeUnchanged(x, process, window));
        }
        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000 && looks(x.grabScreen(), page) != QLatin1String("#...#"))
                QThread::msleep(100);
            QCOMPARE(looks(x.grabScreen(), page), QStringLiteral("#...#"));
            QVERIFY(closeUnchanged(x, process, window));
        }
    }
};

ZT_TEST_MAIN(TestMarkEraserProgram)
#include "tst_markeraserprogram.moc"
