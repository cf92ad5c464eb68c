// test-needs: xvfb
// The staged program with a page of a field, two symbols, an evaluation and a
// back rectangle and two marks. "Přepínání znaků" takes them from the page
// selection while it stays open, the first symbol ticked as the field's
// correct one; after Ok the symbols are hidden. Saved as the teacher made it,
// then played as a pupil twice, the second time after the document was opened
// again: a click on the field shows the first symbol, a click on a symbol the
// next one; the evaluation rectangle shows the correct mark for the ticked
// symbol and the wrong mark for the other, the back rectangle hides them.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QStyleHints>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor symbolselectprogramBlue(40, 60, 220);
const QColor symbolselectprogramGrey(150, 150, 150);
const QColor symbolselectprogramGreen(32, 192, 64);
const QColor symbolselectprogramOrange(240, 140, 20);
const QColor symbolselectprogramMagenta(230, 0, 230);
const QColor symbolselectprogramCyan(0, 200, 220);
const QColor symbolselectprogramYellow(250, 230, 0);
const QColor symbolselectprogramRed(230, 20, 20);

const QRect symbolselectprogramReference(20, 520, 30, 30);
const QRect symbolselectprogramField(20, 20, 120, 120);
const QRect symbolselectprogramFirst(20, 200, 50, 50);
const QRect symbolselectprogramSecond(100, 200, 50, 50);
const QRect symbolselectprogramEval(20, 290, 50, 50);
const QRect symbolselectprogramBack(100, 290, 50, 50);
const QRect symbolselectprogramCorrect(20, 380, 80, 80);
const QRect symbolselectprogramWrong(110, 380, 80, 80);

QPoint symbolselectprogramCentre(const zt::xtest::PageOnScreen &page, const QRect &place)
{
    return page.at(place.center().x(), place.center().y());
}

} // namespace

class TestSymbolSelectProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    QElapsedTimer m_sinceClick;

    int commandsRun() const
    {
        return zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
    }
    // Selects the item under the point alone: a click on the empty page first.
    bool selectOnPage(const zt::xtest::PageOnScreen &page, const QRect &place)
    {
        if (!zt::xtest::clickAsAHand(x, page.at(300, 490)))
            return false;
        zt::xtest::waitForStillScreen(x);
        const bool clicked = zt::xtest::clickAsAHand(x, symbolselectprogramCentre(page, place));
        zt::xtest::waitForStillScreen(x);
        return clicked;
    }
    // A pupil's click, one after another: a second press within the
    // double-click time is a double click, which runs no script.
    bool pupilClick(const zt::xtest::PageOnScreen &page, const QRect &place)
    {
        zt::xtest::waitForStillScreen(x);
        while (m_sinceClick.isValid()
               && m_sinceClick.elapsed() < 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval())
            QThread::msleep(50);
        const bool clicked = zt::xtest::clickOnScreen(x, symbolselectprogramCentre(page, place));
        m_sinceClick.start();
        return clicked;
    }
    // Whether the screen shows the colour (present) or not, once it settled.
    bool shows(const QColor &colour, bool present)
    {
        return zt::xtest::waitForColourPresence(x, colour, present);
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void symbolSwitchingMadeSavedAndPlayed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/znaky.zt");
        QMap<QString, int> ids;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Znaky");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            QSqlDatabase db = QSqlDatabase::database();
            const QList<std::tuple<QString, QRect, QColor>> rects = {
                {QStringLiteral("reference"), symbolselectprogramReference, symbolselectprogramBlue},
                {QStringLiteral("field"), symbolselectprogramField, symbolselectprogramGrey},
                {QStringLiteral("first"), symbolselectprogramFirst, symbolselectprogramGreen},
                {QStringLiteral("second"), symbolselectprogramSecond, symbolselectprogramOrange},
                {QStringLiteral("eval"), symbolselectprogramEval, symbolselectprogramMagenta},
                {QStringLiteral("back"), symbolselectprogramBack, symbolselectprogramCyan},
                {QStringLiteral("correct"), symbolselectprogramCorrect, symbolselectprogramYellow},
                {QStringLiteral("wrong"), symbolselectprogramWrong, symbolselectprogramRed}};
            for (const auto &rect : rects) {
                QString error;
                const QString colour = std::get<2>(rect).name(QColor::HexArgb);
                const int id = zt::xtest::addRectRow(db, pageId, std::get<1>(rect), colour, colour, &error);
                QVERIFY2(id > 0, qPrintable(error));
                ids.insert(std::get<0>(rect), id);
            }
            document.commit();
        }

        const QString title = QStringLiteral("Quorvane - znaky.zt");
        for (int round = 0; round < 2; ++round) {
            probePath = TestEnv::freshDir(QStringLiteral("probe%1").arg(round)) + QStringLiteral("/state.txt");
            commandsPath = TestEnv::freshDir(QStringLiteral("commands%1").arg(round)) + QStringLiteral("/commands.txt");
            QProcess process;
            QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
            zt::xtest::waitForShownPage(probePath);
            const unsigned long window = x.waitForWindow(title, 20000);
            QVERIFY(window);
            // The window as large as it asks to be, so that the configurator
            // opens over the page's middle and leaves its left part free.
            const QRect small = zt::xtest::waitForColourChange(x, symbolselectprogramBlue, QRect(), 20000);
            QVERIFY(x.fitToScreenAsAsked(window));
            zt::xtest::waitForColourChange(x, symbolselectprogramBlue, small, 20000);
            zt::xtest::waitForStillScreen(x);
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, symbolselectprogramBlue, symbolselectprogramReference);
            QVERIFY2(page.isValid(), "the page is not on the screen");

            if (round == 0) {
                command("invoke on_actionGenSymbolSelect_triggered");
                QVERIFY(!locateOnScreen(QStringLiteral("btnFieldAdd")).isEmpty());
                zt::xtest::waitForStillScreen(x);
                QVERIFY(selectOnPage(page, symbolselectprogramField));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnFieldAdd"), true));
                QVERIFY(selectOnPage(page, symbolselectprogramFirst));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnItemAdd"), true));
                QVERIFY(selectOnPage(page, symbolselectprogramSecond));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnItemAdd"), true));
                // The field's row, then the tick of the first symbol's row.
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("lwFieldList"), true,
                                          [](const QRect &list) { return list.topLeft() + QPoint(60, 10); }));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("lwItemList"), true,
                                          [](const QRect &list) { return list.topLeft() + QPoint(11, 10); }));
                const QList<QPair<QRect, QString>> picks = {{symbolselectprogramEval, QStringLiteral("btnEvalSel")},
                                                            {symbolselectprogramBack, QStringLiteral("btnBackSel")},
                                                            {symbolselectprogramCorrect, QStringLiteral("btnCorrectSel")},
                                                            {symbolselectprogramWrong, QStringLiteral("btnWrongSel")}};
                for (const auto &pick : picks) {
                    QVERIFY(selectOnPage(page, pick.first));
                    QVERIFY(clickNamedAsAHand(x, pick.second, true));
                }
                zt::xtest::saveScreenshot(x, QStringLiteral("symbolselect-dialog.png"));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk"), true));
                QVERIFY2(shows(symbolselectprogramCyan, false), "the back rectangle stays shown");
                // Saved as the teacher made it; what the pupil does next is not.
                const int before = commandsRun();
                command("invoke on_actionSave_triggered");
                waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1));
                // Nothing selected, so that the pupil's clicks meet the page.
                QVERIFY(zt::xtest::clickAsAHand(x, page.at(300, 490)));
            }
            // The symbols and marks wait hidden.
            QVERIFY2(shows(symbolselectprogramGreen, false), "a symbol shows before the field was clicked");
            QVERIFY(shows(symbolselectprogramOrange, false));
            QVERIFY(shows(symbolselectprogramYellow, false));
            QVERIFY(shows(symbolselectprogramRed, false));

            // The field shows its first symbol, a click on it the next, and round.
            QVERIFY(pupilClick(page, symbolselectprogramField));
            QVERIFY2(shows(symbolselectprogramGreen, true), qPrintable(QStringLiteral("round %1: no first symbol").arg(round)));
            QVERIFY(pupilClick(page, symbolselectprogramField));
            QVERIFY2(shows(symbolselectprogramOrange, true), qPrintable(QStringLiteral("round %1: no next symbol").arg(round)));
            QVERIFY(shows(symbolselectprogramGreen, false));
            zt::xtest::saveScreenshot(x, QStringLiteral("symbolselect-second-%1.png").arg(round));
            if (round == 0) {
                QVERIFY(pupilClick(page, symbolselectprogramField));
                QVERIFY2(shows(symbolselectprogramGreen, true), "the symbols do not go round");
                QVERIFY(shows(symbolselectprogramOrange, false));
            }

            // Evaluated: the correct mark for the ticked symbol, the wrong one for the other.
            QVERIFY(pupilClick(page, symbolselectprogramEval));
            const QColor expected = round == 0 ? symbolselectprogramYellow : symbolselectprogramRed;
            const QColor other = round == 0 ? symbolselectprogramRed : symbolselectprogramYellow;
            QVERIFY2(shows(expected, true), qPrintable(QStringLiteral("round %1: no mark").arg(round)));
            QVERIFY(shows(other, false));
            QVERIFY(shows(symbolselectprogramCyan, true));
            QVERIFY(shows(symbolselectprogramMagenta, false));
            zt::xtest::saveScreenshot(x, QStringLiteral("symbolselect-evaluated-%1.png").arg(round));
            // Back: the mark goes, the evaluation rectangle comes again.
            QVERIFY(pupilClick(page, symbolselectprogramBack));
            QVERIFY2(shows(expected, false), "the mark stays after back");
            QVERIFY(shows(symbolselectprogramMagenta, true));
            QVERIFY(shows(symbolselectprogramCyan, false));

            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_n));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }

        // The saved rows: the symbols centred on the field, hidden, locked, each
        // naming the next; the field showing the first; the marks centred.
        const QMap<int, QVariantMap> rows = [&path] {
            QMap<int, QVariantMap> byId;
            for (const QVariantMap &row : zt::xtest::readItemRows(path))
                byId.insert(row.value(QStringLiteral("id")).toInt(), row);
            return byId;
        }();
        const int first = ids.value(QStringLiteral("first"));
        const int second = ids.value(QStringLiteral("second"));
        for (int id : {first, second}) {
            QCOMPARE(rows.value(id).value(QStringLiteral("left")).toInt(), 55);
            QCOMPARE(rows.value(id).value(QStringLiteral("top")).toInt(), 55);
            QCOMPARE(rows.value(id).value(QStringLiteral("hidden")).toInt(), 1);
        }
        QCOMPARE(rows.value(first).value(QStringLiteral("script")).toString(),
                 QStringLiteral("q.hide(%1);\nq.show(%2);").arg(first).arg(second));
        QCOMPARE(rows.value(ids.value(QStringLiteral("field"))).value(QStringLiteral("script")).toString(),
                 QStringLiteral("if (!q.isVisible(%1) && !q.isVisible(%2))\nq.show(%1);").arg(first).arg(second));
        QCOMPARE(rows.value(ids.value(QStringLiteral("correct"))).value(QStringLiteral("left")).toInt(), 40);
        QVERIFY(rows.value(ids.value(QStringLiteral("eval")))
                    .value(QStringLiteral("script"))
                    .toString()
                    .contains(QStringLiteral("items: [q.itemId(%1)]").arg(first)));
    }
};

ZT_TEST_MAIN(TestSymbolSelectProgram)
#include "tst_symbolselectprogram.moc"
