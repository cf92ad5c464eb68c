// test-needs: xvfb
// The staged program with a page of a field, two answers, an evaluation and a
// back rectangle and two marks. "Drag and Drop" takes them from the page
// selection while it stays open; after Ok the teacher drags the correct
// answer onto the field and presses the evaluation rectangle: the correct mark
// shows, and the back rectangle hides it again. Saved, the file holds the
// copies, snap settings, marks and scripts.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Each rectangle has a colour of its own because the screen checks recognise items purely by
// colour: a mark counts as shown or hidden when its colour is present or gone. Two roles sharing
// one colour would make those checks ambiguous.
const QColor exercisesprogramBlue(40, 60, 220);
const QColor exercisesprogramGrey(150, 150, 150);
const QColor exercisesprogramGreen(32, 192, 64);
const QColor exercisesprogramOrange(240, 140, 20);
const QColor exercisesprogramMagenta(230, 0, 230);
const QColor exercisesprogramCyan(0, 200, 220);
const QColor exercisesprogramYellow(250, 230, 0);
const QColor exercisesprogramRed(230, 20, 20);

// Places in page coordinates as x, y, width, height. None overlap, so a click at a centre meets
// one original rectangle, and all end by x = 189, in the part of the page the open configurator
// leaves free.
const QRect exercisesprogramReference(20, 520, 30, 30);
const QRect exercisesprogramField(20, 20, 120, 120);
const QRect exercisesprogramRight(20, 200, 50, 50);
const QRect exercisesprogramOther(100, 200, 50, 50);
const QRect exercisesprogramEval(20, 290, 50, 50);
const QRect exercisesprogramBack(100, 290, 50, 50);
const QRect exercisesprogramCorrect(20, 380, 80, 80);
const QRect exercisesprogramWrong(110, 380, 80, 80);

// Puts the alpha byte first, the form the document's own background colour uses: the blue (40, 60,
// 220) becomes "#ff283cdc".
QString exercisesprogramArgb(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// Turns the middle of a page rectangle into a screen point. QRect::center rounds down, so the
// field, covering 20 to 139, gives page point (79, 79) before the mapping.
QPoint exercisesprogramCentre(const zt::xtest::PageOnScreen &page, const QRect &place)
{
    return page.at(place.center().x(), place.center().y());
}

} // namespace

// One long scenario in three stages: build the document, drive the program on it, then read the
// file back. The inherited probePath and commandsPath have to be set before the program is
// started, since both are handed to it there, and commandsRun reads the first.
class TestExercisesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    int commandsRun() const
    {
        // Reads the probe file anew on each call, so two calls can be compared to see progress. A
        // missing entry counts as 0.
        return zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
    }
    // Selects the item under the point alone: a click on the empty page first.
    bool selectOnPage(XClient &x, const zt::xtest::PageOnScreen &page, const QRect &place)
    {
        // (160, 490) is empty page: the marks above end at y = 459 and the blue reference starts
        // at y = 520. Moving a rectangle over this point would turn the deselecting click into a
        // selection.
        if (!zt::xtest::clickAsAHand(x, page.at(160, 490)))
            return false;
        zt::xtest::waitForStillScreen(x);
        // The result is kept while the screen settles, so the caller learns whether the click
        // worked and can press a dialog button straight away.
        const bool clicked = zt::xtest::clickAsAHand(x, exercisesprogramCentre(page, place));
        zt::xtest::waitForStillScreen(x);
        return clicked;
    }

private slots:
    void dragAndDropExerciseFromThePage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/cviceni.zt");
        // Row ids by role, filled while building the document and needed again at the end, where
        // the generated scripts are compared by id.
        QMap<QString, int> ids;
        {
            // This block ends before the program starts, so the test's own document object is gone
            // by the time the program opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Cvičení");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            // The rows are written over Qt's default connection and not through the document
            // object, so this relies on that connection being the one for the file just created.
            QSqlDatabase db = QSqlDatabase::database();
            const QList<std::tuple<QString, QRect, QColor>> rects = {
                {QStringLiteral("reference"), exercisesprogramReference, exercisesprogramBlue},
                {QStringLiteral("field"), exercisesprogramField, exercisesprogramGrey},
                {QStringLiteral("right"), exercisesprogramRight, exercisesprogramGreen},
                {QStringLiteral("other"), exercisesprogramOther, exercisesprogramOrange},
                {QStringLiteral("eval"), exercisesprogramEval, exercisesprogramMagenta},
                {QStringLiteral("back"), exercisesprogramBack, exercisesprogramCyan},
                {QStringLiteral("correct"), exercisesprogramCorrect, exercisesprogramYellow},
                {QStringLiteral("wrong"), exercisesprogramWrong, exercisesprogramRed}};
            for (const auto &rect : rects) {
                QString error;
                // The same colour is passed for both colour arguments, so that a rectangle shows
                // up as one plain patch when searched for.
                const int id = zt::xtest::addRectRow(db, pageId, std::get<1>(rect), exercisesprogramArgb(std::get<2>(rect)),
                                                     exercisesprogramArgb(std::get<2>(rect)), &error);
                QVERIFY2(id > 0, qPrintable(error));
                ids.insert(std::get<0>(rect), id);
            }
            // The rows have to be committed before the block closes, or the program would open a
            // page without them.
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        {
            QProcess process;
            QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
            zt::xtest::waitForShownPage(probePath);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cviceni.zt"), 20000);
            // The window as large as it asks to be, so that the configurator
            // opens over the page's middle and leaves its left part free.
            QVERIFY(window);
            // The empty rectangle means that the first sight of blue already counts as a change.
            // The area found is then the starting value for the second wait, which ends once the
            // enlarged window has redrawn the page and blue lies elsewhere or has another size.
            const QRect small = zt::xtest::waitForColourChange(x, exercisesprogramBlue, QRect(), 20000);
            QVERIFY(x.fitToScreenAsAsked(window));
            zt::xtest::waitForColourChange(x, exercisesprogramBlue, small, 20000);
            zt::xtest::waitForStillScreen(x);
            // Compares where blue is on the screen with its known place on the page to get the
            // mapping for all later clicks. It has to follow the resize and the still screen;
            // resizing the window afterwards would make every computed point wrong.
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, exercisesprogramBlue, exercisesprogramReference);
            QVERIFY2(page.isValid(), "the page is not on the screen");

            command("invoke on_actionGenDragAndDrop_triggered");
            // Finding the button on the screen proves that the dialog is open before the first
            // page selection is made.
            QVERIFY(!locateOnScreen(QStringLiteral("btnFieldAdd")).isEmpty());
            zt::xtest::waitForStillScreen(x);

            // Field, then the two answers one by one, picked on the page.
            QVERIFY(selectOnPage(x, page, exercisesprogramField));
            // The button takes what is selected at that moment, so each press has to follow its
            // own selection on the page.
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnFieldAdd"), true));
            QVERIFY(selectOnPage(x, page, exercisesprogramRight));
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnItemAdd"), true));
            QVERIFY(selectOnPage(x, page, exercisesprogramOther));
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnItemAdd"), true));
            // The field's row, then the tick of the first answer's row.
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("lwFieldList"), true,
                                      [](const QRect &list) { return list.topLeft() + QPoint(60, 10); }));
            // Same row height as the click before, but 11 pixels from the left edge instead of 60,
            // which meets the tick and not the text. The green answer was added first, so its row
            // is the one hit.
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("lwItemList"), true,
                                      [](const QRect &list) { return list.topLeft() + QPoint(11, 10); }));
            const QList<QPair<QRect, QString>> picks = {{exercisesprogramEval, QStringLiteral("btnEvalSel")},
                                                        {exercisesprogramBack, QStringLiteral("btnBackSel")},
                                                        {exercisesprogramCorrect, QStringLiteral("btnCorrectSel")},
                                                        {exercisesprogramWrong, QStringLiteral("btnWrongSel")}};
            for (const auto &pick : picks) {
                QVERIFY(selectOnPage(x, page, pick.first));
                QVERIFY(clickNamedAsAHand(x, pick.second, true));
            }
            zt::xtest::saveScreenshot(x, QStringLiteral("draganddrop-dialog"));
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk"), true));
            // Besides checking that the dialog hid the mark, this makes the later wait for yellow
            // meaningful: a mark already visible would pass it without any evaluation.
            QVERIFY2(zt::xtest::waitForColourPresence(x, exercisesprogramYellow, false), "the correct mark stays shown");
            QVERIFY(zt::xtest::waitForColourPresence(x, exercisesprogramCyan, false));

            // The pupil drags the correct answer's top copy onto the field.
            QVERIFY(x.drag(exercisesprogramCentre(page, exercisesprogramRight),
                           zt::xtest::handPath(exercisesprogramCentre(page, exercisesprogramRight),
                                               exercisesprogramCentre(page, exercisesprogramField))));
            // The dropped copy has to come to rest before the evaluation is pressed.
            zt::xtest::waitForStillScreen(x);
            QVERIFY(zt::xtest::clickAsAHand(x, exercisesprogramCentre(page, exercisesprogramEval)));
            QVERIFY2(zt::xtest::waitForColourPresence(x, exercisesprogramYellow, true), "no correct mark");
            QVERIFY(zt::xtest::waitForColourPresence(x, exercisesprogramCyan, true));
            // A single grab is enough here, because the waits for yellow and cyan have shown that
            // the evaluation is already drawn.
            QVERIFY(zt::xtest::findColour(x.grabScreen(), exercisesprogramRed, 10).isEmpty());
            zt::xtest::saveScreenshot(x, QStringLiteral("draganddrop-evaluated"));
            // The back rectangle takes the mark away and brings the evaluation rectangle back.
            zt::xtest::waitForStillScreen(x);
            QVERIFY(zt::xtest::clickAsAHand(x, exercisesprogramCentre(page, exercisesprogramBack)));
            QVERIFY2(zt::xtest::waitForColourPresence(x, exercisesprogramYellow, false), "the correct mark stays after back");
            QVERIFY(zt::xtest::waitForColourPresence(x, exercisesprogramCyan, false));
            // The rectangles have swapped back, and this is the state that gets saved: the back
            // rectangle is expected hidden in the file.
            QVERIFY(zt::xtest::waitForColourPresence(x, exercisesprogramMagenta, true));

            // Taken before the command is sent, so that the wait below has a fixed target: from 1
            // it waits for 2. Closing earlier could overtake the save.
            const int before = commandsRun();
            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1));
            QVERIFY(x.requestClose(window));
            // The question about saving may or may not appear; if it does within three seconds,
            // Return answers it, otherwise the test goes on.
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Return));
            // The file is read only after the program has ended.
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
            QCOMPARE(process.exitCode(), 0);
        }

        // The saved rows: one copy per answer and field plus one, on the answer,
        // in its layer; snap settings; the mark centred, hidden and locked.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        // An unknown id gives an empty map, whose values read as 0 or empty text, so the
        // comparisons below fail instead of crashing.
        const auto rowOf = [&rows](int id) {
            for (const QVariantMap &row : rows) {
                if (row.value(QStringLiteral("id")).toInt() == id)
                    return row;
            }
            return QVariantMap();
        };
        // Collects every row with this left, top and width, so an answer is returned together with
        // the copies lying on it.
        const auto at = [&rows](const QRect &place) {
            QList<QVariantMap> found;
            for (const QVariantMap &row : rows) {
                if (row.value(QStringLiteral("left")).toInt() == place.left() &&
                    row.value(QStringLiteral("top")).toInt() == place.top() &&
                    row.value(QStringLiteral("width")).toInt() == place.width())
                    found << row;
            }
            return found;
        };
        QStringList copyIds;
        for (const QRect &answer : {exercisesprogramRight, exercisesprogramOther}) {
            const QList<QVariantMap> onAnswer = at(answer);
            // Three rows are expected on the green answer too, although one was dragged onto the
            // field before the save.
            QCOMPARE(onAnswer.size(), 3);
            for (const QVariantMap &row : onAnswer) {
                QCOMPARE(row.value(QStringLiteral("snap_mark")).toInt(), 2);
                QCOMPARE(row.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("1"));
                QCOMPARE(row.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("2"));
                QCOMPARE(row.value(QStringLiteral("ignore_move")).toInt(), 1);
                QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 65);
                // Gathers the green answer's ids in the order the rows were read, because the
                // script's list is compared as one text: ids 3, 9 and 10 would give
                // q.itemId(3),q.itemId(9),q.itemId(10).
                if (answer == exercisesprogramRight)
                    copyIds << QStringLiteral("q.itemId(%1)").arg(row.value(QStringLiteral("id")).toInt());
            }
        }
        const QVariantMap field = rowOf(ids.value(QStringLiteral("field")));
        QCOMPARE(field.value(QStringLiteral("snap_mark")).toInt(), 1);
        QVERIFY(!field.value(QStringLiteral("locked_by")).toString().isEmpty());
        const QVariantMap correct = rowOf(ids.value(QStringLiteral("correct")));
        // Centred on the field: 20 + (120 - 80) / 2 = 40 both across and down, moved there from
        // (20, 380).
        QCOMPARE(correct.value(QStringLiteral("left")).toInt(), 40);
        QCOMPARE(correct.value(QStringLiteral("top")).toInt(), 40);
        QCOMPARE(correct.value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(rowOf(ids.value(QStringLiteral("back"))).value(QStringLiteral("hidden")).toInt(), 1);
        const QString evalScript = rowOf(ids.value(QStringLiteral("eval"))).value(QStringLiteral("script")).toString();
        QVERIFY2(evalScript.startsWith(QStringLiteral("q.switchVisibility(%1,%2);\n\n")
                                           .arg(ids.value(QStringLiteral("eval")))
                                           .arg(ids.value(QStringLiteral("back")))),
                 qPrintable(evalScript));
        // Both brackets are part of the text searched for, so an additional id, such as one of the
        // orange answer's, or another order fails.
        QVERIFY2(evalScript.contains(QStringLiteral("items: [") + copyIds.join(QLatin1Char(',')) + QStringLiteral("]")),
                 qPrintable(evalScript));
        const QString backScript = rowOf(ids.value(QStringLiteral("back"))).value(QStringLiteral("script")).toString();
        // Both marks are hidden whichever one was showing. Only the end of the script is compared,
        // so what precedes it is left open.
        QVERIFY2(backScript.endsWith(QStringLiteral("q.hide(%1);\nq.hide(%2);\n")
                                         .arg(ids.value(QStringLiteral("correct")))
                                         .arg(ids.value(QStringLiteral("wrong")))),
                 qPrintable(backScript));
    }
};

ZT_TEST_MAIN(TestExercisesProgram)
#include "tst_exercisesprogram.moc"
