// test-needs: xvfb
// The staged program shows where a jump leads: with "Zvýrazňovat aktivní
// oblasti" on, the mouse resting on a jump to page 2 frames the jump in
// yellow and brings a small picture of that page beside the pointer; both go
// when the mouse leaves the jump. "Zobrazit skryté položky" brings a hidden
// rectangle onto the page and takes it away again.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor jumppreviewprogramMark(32, 192, 64);
// The stored preview of page 2: one colour nothing else on the screen has.
const QColor jumppreviewprogramPage2(20, 120, 220);
// The hidden rectangle.
const QColor jumppreviewprogramHidden(200, 30, 160);

// Yellow pixels (the highlight frame) within the rectangle of the screen.
int jumppreviewprogramYellow(const QImage &screen, const QRect &within)
{
    int n = 0;
    const QRect r = within & screen.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            n += c.red() > 230 && c.green() > 230 && c.blue() < 40 ? 1 : 0;
        }
    return n;
}

} // namespace

class TestJumpPreviewProgram : public QObject {
    Q_OBJECT

private slots:
    void restingOnAJumpShowsItsPage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/skoky.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Skoky");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place,
                                               QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            const int second = file.insertPageAfter(1);
            QVERIFY(second > 0);
            QImage preview(240, 180, QImage::Format_RGB32);
            preview.fill(jumppreviewprogramPage2);
            file.setPagePreview(second, preview);
            QSqlQuery q(QSqlDatabase::database());
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                          "values(%1, 'jump', '2', 560, 420, 80, 80, 65)")
                               .arg(first)));
            const int hidden = zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(200, 600, 120, 80),
                                                     QStringLiteral("#ffc81ea0"), QStringLiteral("#ffc81ea0"), &error);
            QVERIFY2(hidden != -1, qPrintable(error));
            QVERIFY(q.exec(QStringLiteral("update items set hidden = 1 where id = %1").arg(hidden)));
            QVERIFY(file.commit());
        }

        QProcess program;
        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        const QString commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - skoky.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, jumppreviewprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(!zt::xtest::waitForColourPresence(x, jumppreviewprogramPage2, true, 500));
        QVERIFY(zt::xtest::appendCommand(commandsPath, "trigger actionShowOverstrike"));
        QCOMPARE(zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), QStringLiteral("1"), 30000)
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        const QPoint jump = page.at(600, 460);
        const QRect aroundJump(page.at(540, 400), page.at(660, 520));
        QCOMPARE(jumppreviewprogramYellow(x.grabScreen(), aroundJump), 0);

        // A click on the empty page makes the window the active one (tool tips
        // show only there); then the mouse comes onto the jump and rests.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(300, 700)));
        for (int i = 6; i >= 0; --i) {
            QVERIFY(x.movePointer(jump.x() - 10 * i, jump.y()));
            QThread::msleep(30);
        }
        const bool previewShown = zt::xtest::waitForColourPresence(x, jumppreviewprogramPage2, true, 15000);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/jump-hover.png"));
        QVERIFY2(previewShown, "no preview of page 2 beside the pointer");
        const QImage shot = x.grabScreen();
        QVERIFY2(jumppreviewprogramYellow(shot, aroundJump) > 40, "no yellow frame on the jump");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            shot.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/jump-preview.png"));
        // Just below the pointer, at most 120 pixels wide.
        QRect seen;
        for (int y = 0; y < shot.height(); ++y)
            for (int xx = 0; xx < shot.width(); ++xx) {
                const QColor c = shot.pixelColor(xx, y);
                if (qAbs(c.red() - 20) <= 10 && qAbs(c.green() - 120) <= 10 && qAbs(c.blue() - 220) <= 10)
                    seen |= QRect(xx, y, 1, 1);
            }
        QVERIFY2(seen.width() <= 120 && seen.width() >= 100, qPrintable(QString::number(seen.width())));
        QVERIFY2(qAbs(seen.top() - (jump.y() + 16)) <= 3 && qAbs(seen.left() - jump.x()) <= 3,
                 qPrintable(QStringLiteral("%1,%2").arg(seen.left()).arg(seen.top())));

        // Away from the jump the picture goes.
        const QPoint aside = page.at(300, 700);
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(x.movePointer(jump.x() + (aside.x() - jump.x()) * i / 6, jump.y() + (aside.y() - jump.y()) * i / 6));
            QThread::msleep(30);
        }
        QVERIFY2(zt::xtest::waitForColourPresence(x, jumppreviewprogramPage2, false, 15000),
                 "the preview stayed after the mouse left the jump");
        QCOMPARE(jumppreviewprogramYellow(zt::xtest::waitForStillScreen(x), aroundJump), 0);

        // "Zobrazit skryté položky" on and off again.
        QVERIFY(!zt::xtest::waitForColourPresence(x, jumppreviewprogramHidden, true, 500));
        QVERIFY(zt::xtest::appendCommand(commandsPath, "trigger actionShowHiddenItems"));
        QVERIFY2(zt::xtest::waitForColourPresence(x, jumppreviewprogramHidden, true, 15000),
                 "the hidden rectangle did not come onto the page");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/hidden-items-shown.png"));
        QVERIFY(zt::xtest::appendCommand(commandsPath, "trigger actionShowHiddenItems"));
        QVERIFY2(zt::xtest::waitForColourPresence(x, jumppreviewprogramHidden, false, 15000),
                 "the hidden rectangle stayed on the page");

        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }
};

ZT_TEST_MAIN(TestJumpPreviewProgram)
#include "tst_jumppreviewprogram.moc"
