// test-needs: xvfb
// The staged program with a document whose page scripts put picture buttons
// with captions on their pages (q.showCustomButton from an "onPageLoad"
// script). Ordinary formatted captions show bold, italic, underlined and
// coloured text on the bulb. A caption of 100,000 nested tags and one of
// 10 MB of markup do not hold the window: its event loop never stalls for a
// second (the test channel's count) when their page opens, nor when the user
// comes back to it, and the buttons are on the page with their text shown
// as plain text.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor captionbudgetprogramBlue(40, 60, 220);
const QColor captionbudgetprogramJumpColour(0, 200, 220);
const QRect captionbudgetprogramReference(600, 400, 40, 40);
const QRect captionbudgetprogramJump(700, 400, 60, 60);
// Where the buttons stand on the page (the bulb is 160 x 64).
const QRect captionbudgetprogramButtons(40, 40, 760, 300);

// The load script of the ordinary page: six captions of the kinds documents
// hold, in two rows.
const char captionbudgetprogramOrdinary[] =
    "var captions = ['<b>Start</b>', '<i>Další</i> <u>krok</u>', '<font color=\"#c00000\">Pozor!</font>',"
    " 'Konec', '<b>Tučně</b> a <i>kurzíva</i>', '<span style=\"font-size:20pt\">Velké</span>'];"
    "for (var i = 0; i < captions.length; ++i)"
    "  q.showCustomButton(40 + (i % 3) * 200, 40 + Math.floor(i / 3) * 120, 160, 64, captions[i]);";

// The load script of the hostile page: 100,000 nested tags, and 10 MB of
// flat markup.
const char captionbudgetprogramHostile[] =
    "var deep = new Array(100001).join('<b>') + 'Hluboko' + new Array(100001).join('</b>');"
    "var long = new Array(1165085).join('<b>x</b> ');"
    "q.showCustomButton(40, 40, 160, 64, deep);"
    "q.showCustomButton(240, 40, 160, 64, long);"
    "q.showCustomButton(440, 40, 160, 64, '<b>Vedle</b>');";

// The screen once every bulb of the first row (and, with two rows, of the
// second) shows something other than the white page: the load script's
// buttons are drawn; a null picture when that did not come within the time.
QImage captionbudgetprogramBulbsShown(XClient &x, const zt::xtest::PageOnScreen &page, int rows, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QImage screen = x.grabScreen();
        int drawn = 0;
        for (int i = 0; i < rows * 3; ++i) {
            const int left = 40 + (i % 3) * 200;
            const int top = 40 + (i / 3) * 120;
            const QImage bulb = screen.copy(QRect(page.at(left, top), page.at(left + 160, top + 64)));
            bool shown = false;
            for (int yy = 0; yy < bulb.height() && !shown; ++yy)
                for (int xx = 0; xx < bulb.width() && !shown; ++xx)
                    shown = bulb.pixelColor(xx, yy) != QColor(Qt::white);
            drawn += shown ? 1 : 0;
        }
        if (drawn == rows * 3)
            return zt::xtest::waitForStillScreen(x, 30000);
        QThread::msleep(100);
    }
    return QImage();
}

} // namespace

class TestCaptionBudgetProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // A document of two pages, each with the reference square, a jump to the
    // other page and a load script; its path.
    QString makeDocument(const QString &name)
    {
        const QString folder = TestEnv::freshDir(name);
        QDir().mkpath(folder + QStringLiteral("/images"));
        QImage jump(60, 60, QImage::Format_RGB32);
        jump.fill(captionbudgetprogramJumpColour);
        if (!jump.save(folder + QStringLiteral("/images/skok.png")))
            return QString();
        const QString path = folder + QStringLiteral("/popisky.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Popisky");
        record.bgcol1 = QStringLiteral("#ffffffff");
        auto document = std::make_unique<zt::ScrivoFile>(path, record);
        document->insertPageAfter(1);
        QSqlDatabase db = QSqlDatabase::database();
        const QString scripts[] = {QString::fromUtf8(captionbudgetprogramOrdinary),
                                   QString::fromUtf8(captionbudgetprogramHostile)};
        for (int ord = 1; ord <= 2; ++ord) {
            const int page = document->pageIdByOrd(ord);
            if (zt::xtest::addRectRow(db, page, captionbudgetprogramReference, QStringLiteral("#ff283cdc"),
                                      QStringLiteral("#ff283cdc"))
                    < 0
                || zt::xtest::addItemRow(db, page, QStringLiteral("jump"), QString::number(3 - ord),
                                         captionbudgetprogramJump, 60,
                                         {{QStringLiteral("prev_img"), QStringLiteral("images/skok.png")}})
                    < 0
                || zt::xtest::addItemRow(db, page, QStringLiteral("script"), scripts[ord - 1], QRect(800, 400, 20, 20),
                                         60, {{QStringLiteral("name"), QStringLiteral("onPageLoad")}})
                    < 0)
                return QString();
        }
        document->commit();
        return path;
    }

    zt::xtest::PageOnScreen start(QProcess &process, XClient &x, const QString &path)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForShownPage(probePath);
        if (!x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 30000))
            return zt::xtest::PageOnScreen();
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, captionbudgetprogramBlue, captionbudgetprogramReference, 30000);
        if (!page.isValid())
            zt::xtest::saveScreenshot(x, QStringLiteral("captions-no-page.png"));
        return page;
    }

    // Goes to the page of that number by its jump; the state once the window
    // has shown it and answered a command.
    QMap<QString, QString> jumpTo(XClient &x, const zt::xtest::PageOnScreen &page, int ord)
    {
        // Each page's jump is clicked at another point, so that two clicks in
        // a row are never taken for a double click.
        const QPoint jump = page.at(captionbudgetprogramJump.center().x() + (ord == 1 ? -15 : 15),
                                    captionbudgetprogramJump.center().y());
        if (!zt::xtest::clickOnScreen(x, jump))
            return {};
        waitForProbe(QStringLiteral("pageOrd"), QString::number(ord));
        zt::xtest::waitForStillScreen(x, 30000);
        return stateNow();
    }

private slots:
    // The captions of the first page as the user sees them; the picture
    // "captions-ordinary.png" is the one to hold against a run before a change.
    void ordinaryCaptionsAreShown()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = makeDocument(QStringLiteral("ordinary"));
        QVERIFY(!path.isEmpty());
        QProcess process;
        const zt::xtest::PageOnScreen page = start(process, x, path);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QImage screen = captionbudgetprogramBulbsShown(x, page, 2, 30000);
        QVERIFY2(!screen.isNull(), "the buttons are not on the page");
        const QRect buttons(page.at(captionbudgetprogramButtons.left(), captionbudgetprogramButtons.top()),
                            page.at(captionbudgetprogramButtons.right(), captionbudgetprogramButtons.bottom()));
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.copy(buttons).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                      + QStringLiteral("/captions-ordinary.png"));
        // The red caption is drawn in its colour, on the bulb.
        QVERIFY2(!zt::xtest::findColour(screen.copy(buttons), QColor(0xc0, 0, 0), 40).isEmpty(),
                 "the coloured caption is not on the page");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - popisky.zt"), 10000);
        QVERIFY(closeUnchanged(x, process, window));
    }

    // The hostile page, opened and returned to: no stall of the window.
    void overBudgetCaptionsKeepTheWindowAnswering()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = makeDocument(QStringLiteral("hostile"));
        QVERIFY(!path.isEmpty());
        QProcess process;
        const zt::xtest::PageOnScreen page = start(process, x, path);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        zt::xtest::waitForStillScreen(x, 30000);
        const int before = stateNow().value(QStringLiteral("loopStalls")).toInt();

        QMap<QString, QString> state = jumpTo(x, page, 2);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QCOMPARE(state.value(QStringLiteral("loopStalls")).toInt(), before);
        // Three bulbs stand on the page: the hostile captions are drawn too.
        QVERIFY2(!captionbudgetprogramBulbsShown(x, page, 1, 30000).isNull(), "the buttons are not on the page");
        zt::xtest::saveScreenshot(x, QStringLiteral("captions-over-budget.png"));
        QCOMPARE(stateNow().value(QStringLiteral("loopStalls")).toInt(), before);

        // Away and back again: the page is built anew, and its captions drawn
        // anew, without a stall.
        state = jumpTo(x, page, 1);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        state = jumpTo(x, page, 2);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QVERIFY2(!captionbudgetprogramBulbsShown(x, page, 1, 30000).isNull(), "the buttons are not on the page");
        QCOMPARE(stateNow().value(QStringLiteral("loopStalls")).toInt(), before);
        // The window keeps answering while the page is painted again.
        command("invoke on_actionZoomIn_triggered");
        zt::xtest::waitForStillScreen(x, 30000);
        QCOMPARE(stateNow().value(QStringLiteral("loopStalls")).toInt(), before);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - popisky.zt"), 10000);
        QVERIFY(closeUnchanged(x, process, window));
    }
};

ZT_TEST_MAIN(TestCaptionBudgetProgram)
#include "tst_captionbudgetprogram.moc"
