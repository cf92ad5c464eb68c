// test-needs: xvfb
// The staged program with a page that holds a red curve, the row the curve
// tool stores (a "polyline" whose script holds its path, relative to its
// position). Ctrl+A, Ctrl+C and Ctrl+V put a copy beside it, five page units
// down and right: on the screen the red reaches that much further while
// nothing red comes into the page's top left corner, the saved rows hold both
// curves at their places with one path, and the document opened anew shows
// them so.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor curvepasteprogramMark(32, 192, 64);
const QColor curvepasteprogramRed(208, 24, 24);
const QString curvepasteprogramPath = QStringLiteral("##PATH##100,-120#200,120#300,0#");

} // namespace

class TestCurvePasteProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // The red of the page on the screen, once the screen is still (screen
    // coordinates; the window's own red icons lie outside the page).
    static QRect redOnScreen(XClient &x, const zt::xtest::PageOnScreen &page)
    {
        return redIn(zt::xtest::waitForStillScreen(x), page);
    }
    static QRect redIn(const QImage &screen, const zt::xtest::PageOnScreen &page)
    {
        const QRect area(page.at(0, 0), page.at(800, 600));
        const QRect found = zt::xtest::findColour(screen.copy(area), curvepasteprogramRed, 30);
        return found.isEmpty() ? found : found.translated(area.topLeft());
    }

private slots:
    void pastedCurveLiesBesideItsOriginal()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/krivka.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Křivka");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile file(path, record);
            const int page = file.actPageId();
            const QSqlDatabase db = QSqlDatabase::database();
            QString error;
            for (const QRect &place : {QRect(20, 20, 40, 40), QRect(740, 540, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(db, page, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("polyline"), QString(), QRect(250, 300, 0, 0), 112,
                                          {{QStringLiteral("script"), curvepasteprogramPath},
                                           {QStringLiteral("pen_color"), QStringLiteral("#ffd01818")},
                                           {QStringLiteral("brush_color"), QStringLiteral("#00000000")},
                                           {QStringLiteral("pen_width"), 10},
                                           {QStringLiteral("pen_style"), 1}})
                    != -1);
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - krivka.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, curvepasteprogramMark, QRect(20, 20, 760, 560));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect before = redOnScreen(x, page);
        QVERIFY2(!before.isEmpty(), "the curve is not on the screen");
        // The curve spans 300 page units from its position at 250.
        QVERIFY2(qAbs(before.left() - page.at(250, 300).x()) <= 12 && qAbs(before.right() - page.at(550, 300).x()) <= 12,
                 qPrintable(QStringLiteral("%1..%2").arg(before.left()).arg(before.right())));

        // A click on the empty page gives the window the keyboard; then all
        // is selected, copied and pasted with the keys.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(600, 100)));
        Keyboard keys;
        // Until the window has taken the click the keys may reach no active
        // window: Ctrl+A is given again while nothing is selected.
        QMap<QString, QString> state;
        for (int tries = 0; tries < 10 && state.value(QStringLiteral("selectedItems")) != "3"; ++tries) {
            keys.press(window, XK_a, ControlMask);
            state = stateWhen(
                [](const QMap<QString, QString> &s) { return s.value(QStringLiteral("selectedItems")) == "3"; },
                2000);
        }
        QCOMPARE(state.value(QStringLiteral("selectedItems")), QStringLiteral("3"));
        keys.press(window, XK_c, ControlMask);
        QVERIFY(x.waitForClipboardText().contains(QStringLiteral(":polyline")));
        keys.press(window, XK_v, ControlMask);
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
        });
        QVERIFY2(state.value(QStringLiteral("title")).endsWith(QLatin1Char('*')), "the paste changed nothing");

        // The copy lies five units down and right: the red starts where it
        // did and reaches further; none of it went to the page's corner.
        QRect after = before;
        for (int waited = 0; waited < 15000 && after == before; waited += 100) {
            QThread::msleep(100);
            after = redIn(x.grabScreen(), page);
        }
        after = redOnScreen(x, page);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/curve-paste.png"));
        const QString boxes = QStringLiteral("before %1,%2 %3x%4, after %5,%6 %7x%8")
                                  .arg(before.x()).arg(before.y()).arg(before.width()).arg(before.height())
                                  .arg(after.x()).arg(after.y()).arg(after.width()).arg(after.height());
        QVERIFY2(qAbs(after.left() - before.left()) <= 4, qPrintable(boxes));
        QVERIFY2(after.right() >= before.right() + 3 && after.bottom() >= before.bottom() + 3, qPrintable(boxes));
        QVERIFY2(zt::xtest::findColour(x.grabScreen().copy(QRect(page.at(0, 0), page.at(200, 250))),
                                       curvepasteprogramRed, 30)
                     .isEmpty(),
                 "red in the page's top left corner");

        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select left, top, script from items where type = 'polyline' order by id"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(QStringLiteral("left")).toInt(), 250);
        QCOMPARE(rows.at(0).value(QStringLiteral("top")).toInt(), 300);
        QCOMPARE(rows.at(1).value(QStringLiteral("left")).toInt(), 255);
        QCOMPARE(rows.at(1).value(QStringLiteral("top")).toInt(), 305);
        QCOMPARE(rows.at(1).value(QStringLiteral("script")).toString(), curvepasteprogramPath);

        QProcess reopened;
        const unsigned long second = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - krivka.zt"),
                                                     m_described, QStringLiteral("2"), true);
        QVERIFY(second);
        const zt::xtest::PageOnScreen shown =
            zt::xtest::findPageOnScreen(x, curvepasteprogramMark, QRect(20, 20, 760, 560));
        QVERIFY(shown.isValid());
        const QRect again = redOnScreen(x, shown);
        QVERIFY2(qAbs(again.left() - after.left()) <= 2 && qAbs(again.right() - after.right()) <= 2,
                 qPrintable(QStringLiteral("reopened %1..%2, %3").arg(again.left()).arg(again.right()).arg(boxes)));
        QVERIFY(closeUnchanged(x, reopened, second));
    }
};

ZT_TEST_MAIN(TestCurvePasteProgram)
#include "tst_curvepasteprogram.moc"
