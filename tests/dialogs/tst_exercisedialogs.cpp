// The exercise configurators on a fixture page with the page script object:
// drag and drop (fields, items, ticks, copies, marks, scripts that evaluate
// the page), symbol switching, the shutter configurator with its move list and
// its script read back, and the item highlighting of their lists. A run the
// document refuses is taken back whole.

#include "dialogs/exercisepage.h"

#include "common/paths/documentpaths.h"
#include "dialogs/exercises/draganddropdialog.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/exercises/shieldcfg.h"
#include "dialogs/exercises/shieldscript.h"
#include "dialogs/exercises/symbolselectdialog.h"
#include "dialogs/lists/itemhighlight.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scripting/scriptfunc.h"
#include "support/recordingscenehost.h"
#include "support/recordingscripthost.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using namespace zt;

namespace {

// The window's answer to "Upravit Clonu...": a configurator on the item's script.
struct ShieldSceneHost : test::RecordingSceneHost {
    // Counts the editors handed out, so a test can tell a reused editor from a second one.
    int made = 0;
    // The editor gets no parent, so it is a top-level window. scriptItemKeepsOneShutterEditor()
    // relies on that to find it among the application's widgets.
    QWidget *createShieldEditor(int itemId, const QString &script, bool home) override
    {
        ++made;
        return new ShieldCfg(nullptr, true, script, itemId, home);
    }
};

using ExerciseFixture = test::ExercisePage<ShieldSceneHost>;

// Ticks the item row for the current field as a click on its box does.
template <class Dialog>
void tick(Dialog *dialog, int itemRow)
{
    // The box is flipped first and the slot is called by hand afterwards, because setCheckState()
    // does not emit clicked(). The slot is looked up by its name at run time, so renaming it still
    // compiles and fails only here. A failed QVERIFY leaves this helper alone; the calling test
    // runs on.
    QListWidget *list = dialog->form()->lwItemList;
    // This is a toggle: a second call for the same row under the same field takes the tick away
    // again.
    list->item(itemRow)->setCheckState(list->item(itemRow)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    QVERIFY(QMetaObject::invokeMethod(dialog, "on_lwItemList_clicked",
                                      Q_ARG(QModelIndex, list->model()->index(itemRow, 0))));
}

// Selects each item on the page in turn and adds it, so the rows keep this order.
template <class Dialog>
void addSelection(Dialog *dialog, ExerciseFixture &f, const QList<int> &ids, bool asFields)
{
    // One id is selected and added per round, so row n belongs to ids.at(n) as long as no id
    // repeats. A repeated id is offered to the dialog again, which is how the duplicate field is
    // tried out.
    for (int id : ids) {
        f.select({id});
        (asFields ? dialog->form()->btnFieldAdd : dialog->form()->btnItemAdd)->click();
    }
}

QString idText(int id)
{
    return QString::number(id);
}

} // namespace

// Each private slot is one test, and the slot ending in _data feeds its rows to the slot it is
// named after. The stored rows are read through functions of the fixture class rather than of an
// object, so each test keeps just one fixture alive. Written results are checked twice where it
// matters: in the stored row and in the live scene item.
class TestExerciseDialogs : public QObject {
    Q_OBJECT

private slots:
    void dragAndDropBuildsAnExerciseThatEvaluates()
    {
        ExerciseFixture f(QStringLiteral("dnd"));
        const int field1 = f.rect(100, 100, 100, 100);
        const int field2 = f.rect(400, 100, 100, 100);
        const int itemA = f.rect(100, 400, 50, 50);
        const int itemB = f.rect(250, 400, 50, 50);
        const int eval = f.rect(700, 50, 40, 40);
        const int back = f.rect(760, 50, 40, 40, QStringLiteral("script"));
        const int correct = f.rect(700, 300, 20, 20);
        const int wrong = f.rect(750, 300, 30, 30);

        auto *dialog = new DragAndDropDialog;
        // The pointer turns null when the dialog is destroyed, which is how the test sees a dialog
        // delete itself. The raw pointer must not be used after that.
        QPointer<DragAndDropDialog> alive(dialog);
        dialog->show();
        // A selection of several items adds them all, a field only once.
        f.select({field1, field2});
        // One click has to take both selected fields. The visible list and the dialog's own field
        // data are compared separately, so neither can fall behind the other unnoticed.
        dialog->form()->btnFieldAdd->click();
        QCOMPARE(dialog->form()->lwFieldList->count(), 2);
        QCOMPARE(dialog->fields().size(), 2);
        // Closed, it deletes itself.
        dialog->form()->btnCancel->click();
        // Polled rather than checked once, because the deletion may need further events to be
        // processed.
        QTRY_VERIFY(!alive);
        dialog = new DragAndDropDialog;
        alive = dialog;
        dialog->show();
        // field1 is offered a second time here; the count of 2 below shows that the repeat adds no
        // row.
        addSelection(dialog, f, {field1, field2, field1}, true);
        addSelection(dialog, f, {itemA, itemB}, false);
        Ui_ExerciseForm *ui = dialog->form();
        QCOMPARE(ui->lwFieldList->count(), 2);
        QCOMPARE(ui->lwItemList->count(), 2);
        QVERIFY(ui->lwFieldList->item(0)->text().startsWith(QLatin1Char('(') + idText(field1) + QStringLiteral(") ")));

        // Field 1 takes A, field 2 takes B; changing fields shows each one's ticks.
        ui->lwFieldList->setCurrentRow(0);
        // The highlight follows the current row: the field's scene item is raised to z value 1000,
        // and it must be back at 60 once another row becomes current.
        QCOMPARE(dialog->highlightedId(), field1);
        QCOMPARE(f.item(field1)->graphicsItem()->zValue(), 1000.0);
        // Both fields share one item list, so its check boxes have to be refilled at each change
        // of field. Item A ticked for field 1 must show unticked under field 2 and ticked again on
        // the return.
        tick(dialog, 0);
        ui->lwFieldList->setCurrentRow(1);
        QCOMPARE(f.item(field1)->graphicsItem()->zValue(), 60.0);
        QCOMPARE(ui->lwItemList->item(0)->checkState(), Qt::Unchecked);
        tick(dialog, 1);
        ui->lwFieldList->setCurrentRow(0);
        QCOMPARE(ui->lwItemList->item(0)->checkState(), Qt::Checked);
        QCOMPARE(ui->lwItemList->item(1)->checkState(), Qt::Unchecked);

        // The ids arrive by two routes: typed into the line edits, and for the back item taken
        // from the page selection by its button.
        ui->evalId->setText(idText(eval));
        f.select({back});
        ui->btnBackSel->click();
        QCOMPARE(ui->backId->text(), idText(back));
        ui->correct->setText(idText(correct));
        ui->wrong->setText(idText(wrong));
        ui->btnOk->click();
        QTRY_VERIFY(!alive);

        // Items and fields snap; every item has three copies on it.
        for (int id : {itemA, itemB}) {
            // Only stored rows are read here, and they are read after the dialog has gone, so the
            // run is finished by then.
            const FileItem r = ExerciseFixture::row(id);
            QCOMPARE(r.snapMark, 2);
            QCOMPARE(r.snapAccept, QStringLiteral("1"));
            QCOMPARE(r.snapRevoke, QStringLiteral("2"));
            QVERIFY(r.ignoreMove);
            // Four ids share the spot: the item itself and its three copies. The original comes
            // first, which the mid(1) calls below depend on.
            const QList<int> spot = ExerciseFixture::sameSpot(id);
            QCOMPARE(spot.size(), 4);
            for (int copy : spot) {
                QCOMPARE(ExerciseFixture::row(copy).snapMark, 2);
                // A copy needs a live scene item as well as a stored row, otherwise the pupil
                // would have nothing to drag.
                QVERIFY(f.item(copy));
            }
        }
        for (int id : {field1, field2}) {
            // The snap mark tells the two roles apart: 1 for a field, 2 for an item and its
            // copies.
            QCOMPARE(ExerciseFixture::row(id).snapMark, 1);
            QVERIFY(ExerciseFixture::row(id).locked);
            QVERIFY(!(f.item(id)->graphicsItem()->flags() & QGraphicsItem::ItemIsSelectable));
        }
        // The templates serve field 1, copies of them field 2; centred, hidden, locked.
        const QList<int> copiesA = ExerciseFixture::sameSpot(itemA).mid(1);
        const QList<int> copiesB = ExerciseFixture::sameSpot(itemB).mid(1);
        // The ids of the copied marks are predicted, not looked up. This holds only while ids are
        // handed out consecutively and the run creates the marks for field 2 directly after B's
        // last copy, the correct one before the wrong one.
        const int correct2 = copiesB.last() + 1;
        const int wrong2 = correct2 + 1;
        // Each entry is id, left, top. A mark is centred by its own size: the 20 wide correct mark
        // in field 1 lands at 100 + (100 - 20) / 2 = 140, the 30 wide wrong mark at 100 + (100 -
        // 30) / 2 = 135. Field 2 starts at 400, which gives 440 and 435.
        const QList<QList<int>> marks = {{correct, 140, 140}, {wrong, 135, 135}, {correct2, 440, 140},
                                         {wrong2, 435, 135}};
        for (const QList<int> &mark : marks) {
            const FileItem r = ExerciseFixture::row(mark.at(0));
            QCOMPARE(QPoint(r.left, r.top), QPoint(mark.at(1), mark.at(2)));
            QVERIFY(!r.visible);
            QVERIFY(r.locked);
        }
        QVERIFY(!ExerciseFixture::row(back).visible);
        // The row says what is stored, shown() what the scene displays; both must have the back
        // item hidden.
        QVERIFY(!f.shown(back));

        // The scripts, as the exercise writes them.
        const auto ids = [](const QList<int> &list) {
            // Joined by a bare comma, since the expected text is compared character by character.
            QStringList parts;
            for (int id : list)
                parts << QStringLiteral("q.itemId(%1)").arg(id);
            return parts.join(QLatin1Char(','));
        };
        // Both scripts open with this line. Because the call swaps the visibility of the two
        // buttons, the same text serves for evaluating and for going back.
        const QString switchLine = QStringLiteral("q.switchVisibility(%1,%2);\n\n").arg(eval).arg(back);
        // Each field's record names its own pair of marks and lists the original item along with
        // its copies, so any instance of the item counts. Records are separated by a comma and the
        // last one has none.
        const QString expectedEval =
            switchLine + QStringLiteral("// data polozek\nvar fields = [\n") +
            QStringLiteral("  {\n    id: q.itemId(%1),\n    correctId: q.itemId(%2),\n    wrongId: q.itemId(%3),\n"
                           "    items: [%4]\n  },\n")
                .arg(field1).arg(correct).arg(wrong).arg(ids(QList<int>{itemA} + copiesA)) +
            QStringLiteral("  {\n    id: q.itemId(%1),\n    correctId: q.itemId(%2),\n    wrongId: q.itemId(%3),\n"
                           "    items: [%4]\n  }\n")
                .arg(field2).arg(correct2).arg(wrong2).arg(ids(QList<int>{itemB} + copiesB)) +
            QStringLiteral("]\n\n// vyhodnoceni\n");
        // Only the beginning is pinned as text. The evaluating code behind it is tested by running
        // it further down.
        const QString evalScript = ExerciseFixture::row(eval).script;
        QVERIFY2(evalScript.startsWith(expectedEval), qPrintable(evalScript));
        // The back item is of type script and keeps its code in src, while the evaluation item is
        // a plain rect and carries it in script.
        QCOMPARE(ExerciseFixture::row(back).src,
                 switchLine + QStringLiteral("q.hide(%1);\nq.hide(%2);\nq.hide(%3);\nq.hide(%4);\n")
                                  .arg(correct).arg(wrong).arg(correct2).arg(wrong2));
        // The scene items must hold the new code too, not just the rows, or the open page would
        // still run the old one.
        QCOMPARE(f.item(back)->src, ExerciseFixture::row(back).src);
        QCOMPARE(f.item(eval)->script, evalScript);

        // The pupil drags a copy of A onto field 1 and B's copy beside field 2.
        f.item(copiesA.last())->graphicsItem()->setPos(110, 110);
        f.item(copiesB.last())->graphicsItem()->setPos(560, 100);
        f.item(eval)->runScript(evalScript);
        // The script's effect may arrive later than runScript() returns, so the first check waits;
        // the ones after it look at the state reached by then.
        QTRY_VERIFY(f.shown(correct));
        QVERIFY(!f.shown(wrong));
        QVERIFY(f.shown(back));
        QVERIFY(!f.shown(eval));
        // Back hides the marks and swaps the buttons again.
        f.item(back)->runScript(ExerciseFixture::row(back).src);
        QTRY_VERIFY(!f.shown(correct));
        QVERIFY(f.shown(eval));
    }

    // A field stores its ticks as positions in the item list, not as ids, so removing an item has
    // to drop its position and move the higher ones down. Removing b at position 1 turns field 1's
    // {0, 2} into {0, 1}, and field 2's {2, 1} into {1}, which is c.
    void removingAnItemKeepsEveryFieldsTicks()
    {
        ExerciseFixture f(QStringLiteral("remove"));
        const int field1 = f.rect(100, 100, 100, 100);
        const int field2 = f.rect(300, 100, 100, 100);
        const int a = f.rect(100, 400, 20, 20), b = f.rect(200, 400, 20, 20), c = f.rect(300, 400, 20, 20);
        DragAndDropDialog dialog;
        // The dialog lives on the stack, so it must not delete itself when closed.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        addSelection(&dialog, f, {field1, field2}, true);
        addSelection(&dialog, f, {a, b, c}, false);
        Ui_ExerciseForm *ui = dialog.form();
        ui->lwFieldList->setCurrentRow(0);
        tick(&dialog, 0);
        tick(&dialog, 2);
        ui->lwFieldList->setCurrentRow(1);
        // Ticked in descending order on purpose of coverage: the stored positions are then not
        // sorted when the removal adjusts them.
        tick(&dialog, 2);
        tick(&dialog, 1);

        // Without a current field nothing is removed.
        ui->lwFieldList->setCurrentRow(-1);
        // An item row is current here, so it is the missing field alone that makes the button do
        // nothing.
        ui->lwItemList->setCurrentRow(1);
        ui->btnItemRemove->click();
        QCOMPARE(ui->lwItemList->count(), 3);

        ui->lwFieldList->setCurrentRow(0);
        ui->lwItemList->setCurrentRow(1);
        ui->btnItemRemove->click();
        QCOMPARE(dialog.items().size(), 2);
        // Translates the stored positions into ids. Comparing the positions themselves would not
        // show whether they still point at the right items.
        const auto named = [&dialog](int field) {
            QList<int> ids;
            for (int position : dialog.fields().at(field).items)
                ids << dialog.items().at(position).id;
            return ids;
        };
        QCOMPARE(named(0), QList<int>({a, c}));
        QCOMPARE(named(1), QList<int>({c}));
        // The list now holds a and c in rows 0 and 1. The boxes are checked as well, since they
        // are filled from the adjusted positions.
        ui->lwFieldList->setCurrentRow(1);
        QCOMPARE(ui->lwItemList->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(ui->lwItemList->item(1)->checkState(), Qt::Checked);
    }

    // An empty evalText stands for the valid evaluation id, which is known only once the fixture
    // exists. That way the last row fails on the back id alone.
    void badIdsKeepTheDialogOpenAndChangeNothing_data()
    {
        QTest::addColumn<QString>("evalText");
        QTest::addColumn<bool>("backExists");
        QTest::newRow("no number") << "abc" << true;
        QTest::newRow("no such item") << "99999" << true;
        QTest::newRow("no back item") << "" << false;
    }
    void badIdsKeepTheDialogOpenAndChangeNothing()
    {
        QFETCH(QString, evalText);
        QFETCH(bool, backExists);
        ExerciseFixture f(QStringLiteral("badids"));
        const int field = f.rect(100, 100, 100, 100);
        const int item = f.rect(100, 400, 20, 20);
        const int eval = f.rect(700, 50, 40, 40);
        // Counted after the fixture rects are in place, so any copy the run leaves behind would
        // raise the number.
        const int rows = ExerciseFixture::rowCount();
        auto *dialog = new DragAndDropDialog;
        QPointer<DragAndDropDialog> alive(dialog);
        dialog->show();
        addSelection(dialog, f, {field}, true);
        addSelection(dialog, f, {item}, false);
        dialog->form()->evalId->setText(evalText.isEmpty() ? idText(eval) : evalText);
        // Where the back id is meant to exist, the evaluation item's id is good enough, as those
        // rows are to be refused for their evaluation id. The text -4 parses as a number but names
        // no item.
        dialog->form()->backId->setText(backExists ? idText(eval) : QStringLiteral("-4"));
        // The answerer must exist before the click, because the modal box keeps click() from
        // returning until somebody closes it. Exactly one box is expected.
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        dialog->form()->btnOk->click();
        QCOMPARE(answer.answered(), 1);
        // Pending events run first, so a close that was only queued would show in the checks
        // below.
        QCoreApplication::processEvents();
        QVERIFY(alive);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->form()->lwFieldList->count(), 1);
        QCOMPARE(dialog->form()->lwItemList->count(), 1);
        QCOMPARE(ExerciseFixture::rowCount(), rows);
        QCOMPARE(ExerciseFixture::row(item).snapMark, 0);
        // The dialog stayed open and thus did not delete itself, so the test has to.
        delete dialog;
    }

    void aRefusedWriteTakesBackTheWholeRun()
    {
        ExerciseFixture f(QStringLiteral("refused"));
        const int field1 = f.rect(100, 100, 100, 100);
        // The ids typed below all exist, so this run gets past the id checks that stop the
        // previous test. field2 is the only rect made with the extra arguments, and it comes
        // second in the field list, which leaves field1 and the item as possible earlier writes
        // that must be undone.
        const int field2 = f.rect(400, 100, 100, 100, QStringLiteral("rect"), QStringLiteral("jiny"));
        const int item = f.rect(100, 400, 20, 20);
        const int eval = f.rect(700, 50, 40, 40);
        const int back = f.rect(760, 50, 40, 40);
        const int correct = f.rect(700, 300, 20, 20);
        const int rows = ExerciseFixture::rowCount();
        auto *dialog = new DragAndDropDialog;
        QPointer<DragAndDropDialog> alive(dialog);
        dialog->show();
        addSelection(dialog, f, {field1, field2}, true);
        addSelection(dialog, f, {item}, false);
        dialog->form()->evalId->setText(idText(eval));
        dialog->form()->backId->setText(idText(back));
        dialog->form()->correct->setText(idText(correct));
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        dialog->form()->btnOk->click();
        QCOMPARE(answer.answered(), 1);
        QCoreApplication::processEvents();
        QVERIFY(alive);
        // Nothing of the run is left: no copies, no snap marks, no scripts.
        QCOMPARE(ExerciseFixture::rowCount(), rows);
        QCOMPARE(ExerciseFixture::row(item).snapMark, 0);
        QCOMPARE(ExerciseFixture::row(field1).snapMark, 0);
        QVERIFY(ExerciseFixture::row(back).visible);
        QVERIFY(ExerciseFixture::row(eval).script.isEmpty());
        // The template mark would have been centred in field1 at 140; 700 is where it was created.
        QCOMPARE(ExerciseFixture::row(correct).left, 700);
        QCOMPARE(f.exercise.pageShows, 1);
        delete dialog;
    }

    // Every field gets the full set of symbols here, and a tick does not assign a symbol but names
    // the correct one for that field.
    void symbolSwitchingGivesEveryFieldItsSymbols()
    {
        ExerciseFixture f(QStringLiteral("symbols"));
        const int field1 = f.rect(100, 100, 100, 100);
        const int field2 = f.rect(400, 100, 60, 60);
        const int s1 = f.rect(100, 400, 40, 40);
        const int s2 = f.rect(200, 400, 20, 20);
        const int eval = f.rect(700, 50, 40, 40);
        const int back = f.rect(760, 50, 40, 40, QStringLiteral("script"));
        const int correct = f.rect(700, 300, 20, 20);
        const int wrong = f.rect(750, 300, 20, 20);
        auto *dialog = new SymbolSelectDialog;
        dialog->show();
        addSelection(dialog, f, {field1, field2}, true);
        addSelection(dialog, f, {s1, s2}, false);
        Ui_ExerciseForm *ui = dialog->form();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor přepínání znaků"));
        ui->lwFieldList->setCurrentRow(0);
        tick(dialog, 1); // field 1: the second symbol
        ui->lwFieldList->setCurrentRow(1);
        tick(dialog, 0); // field 2: the first symbol
        ui->evalId->setText(idText(eval));
        ui->backId->setText(idText(back));
        ui->correct->setText(idText(correct));
        ui->wrong->setText(idText(wrong));
        QPointer<SymbolSelectDialog> alive(dialog);
        ui->btnOk->click();
        QTRY_VERIFY(!alive);

        // Field 1 holds the symbols themselves, field 2 copies; all centred and hidden.
        QSqlQuery q(QStringLiteral("select id from items where id > %1 and type = 'rect' order by id").arg(wrong));
        QList<int> copies;
        while (q.next())
            copies << q.value(0).toInt();
        // Copies of s1 and s2 for field 2, then the copied marks.
        QCOMPARE(copies.size(), 4);
        const int s1b = copies.at(0), s2b = copies.at(1);
        // Centring again: s1 is 40 wide and goes to 100 + (100 - 40) / 2 = 130 in field 1. Its
        // copy in field 2, which is 60 wide and starts at 400, goes to 400 + (60 - 40) / 2 = 410.
        const QList<QList<int>> places = {{s1, 130, 130}, {s2, 140, 140}, {s1b, 410, 110}, {s2b, 420, 120}};
        for (const QList<int> &place : places) {
            const FileItem r = ExerciseFixture::row(place.at(0));
            QCOMPARE(QPoint(r.left, r.top), QPoint(place.at(1), place.at(2)));
            QVERIFY(!r.visible);
            QVERIFY(r.locked);
            QVERIFY(r.deactivated);
        }
        // The symbols of a field form a ring: each hides itself and shows the next, and the last
        // leads back to the first. So s2b, the last in field 2, shows s1b, and never a symbol of
        // field 1.
        QCOMPARE(ExerciseFixture::row(s1).script, QStringLiteral("q.hide(%1);\nq.show(%2);").arg(s1).arg(s2));
        QCOMPARE(ExerciseFixture::row(s2b).script, QStringLiteral("q.hide(%1);\nq.show(%2);").arg(s2b).arg(s1b));
        // The field brings up its first symbol only while none of its symbols is visible, so a
        // click on it cannot put two on top of each other.
        QCOMPARE(ExerciseFixture::row(field2).script,
                 QStringLiteral("if (!q.isVisible(%1) && !q.isVisible(%2))\nq.show(%1);").arg(s1b).arg(s2b));
        // The correct symbols are written as the field's own instances.
        const QString evalScript = ExerciseFixture::row(eval).script;
        // Field 1 had row 1 ticked and holds the originals, hence s2. Field 2 had row 0 ticked and
        // must name its copy s1b, not s1, because visibility is tested on the instance lying in
        // that field.
        QVERIFY2(evalScript.contains(QStringLiteral("items: [q.itemId(%1)]\n  },\n").arg(s2)), qPrintable(evalScript));
        QVERIFY2(evalScript.contains(QStringLiteral("items: [q.itemId(%1)]\n  }\n]").arg(s1b)), qPrintable(evalScript));
        // Here an answer is judged by which symbol is visible, where drag and drop judges by
        // position.
        QVERIFY(evalScript.contains(QStringLiteral("    if (q.isVisible(field.items[j])) {")));
        // Positions 0 and 1 of the copies are symbols; 2 and 3 are the marks made for field 2.
        QCOMPARE(ExerciseFixture::row(back).src,
                 QStringLiteral("q.switchVisibility(%1,%2);\n\nq.hide(%3);\nq.hide(%4);\nq.hide(%5);\nq.hide(%6);\n")
                     .arg(eval).arg(back).arg(correct).arg(wrong).arg(copies.at(2)).arg(copies.at(3)));

        // In presentation: the field shows its first symbol, a symbol the next.
        f.item(field1)->runScript(ExerciseFixture::row(field1).script);
        QTRY_VERIFY(f.shown(s1));
        f.item(s1)->runScript(ExerciseFixture::row(s1).script);
        QTRY_VERIFY(f.shown(s2));
        QVERIFY(!f.shown(s1));
        // Field 1 shows its correct symbol: right; field 2 shows none: wrong.
        f.item(eval)->runScript(evalScript);
        QTRY_VERIFY(f.shown(correct));
        QVERIFY(!f.shown(wrong));
    }

    // With the evaluation, back and mark ids left empty the run is still accepted and writes only
    // the switching scripts. The rect named other is a bystander that must keep its empty script
    // and stay visible.
    void symbolSwitchingWithoutEvaluationOrBackItem()
    {
        ExerciseFixture f(QStringLiteral("symbolsalone"));
        const int field = f.rect(100, 100, 100, 100);
        const int symbol = f.rect(100, 400, 40, 40);
        const int other = f.rect(700, 50, 40, 40);
        auto *dialog = new SymbolSelectDialog;
        addSelection(dialog, f, {field}, true);
        addSelection(dialog, f, {symbol}, false);
        QPointer<SymbolSelectDialog> alive(dialog);
        dialog->show();
        dialog->form()->btnOk->click();
        QTRY_VERIFY(!alive);
        // In a ring of one the next symbol is the symbol itself. It is hidden and then shown, so
        // it ends up visible.
        QCOMPARE(ExerciseFixture::row(symbol).script, QStringLiteral("q.hide(%1);\nq.show(%1);").arg(symbol));
        QCOMPARE(ExerciseFixture::row(field).script,
                 QStringLiteral("if (!q.isVisible(%1))\nq.show(%1);").arg(symbol));
        QVERIFY(ExerciseFixture::row(other).script.isEmpty());
        QVERIFY(ExerciseFixture::row(other).visible);
    }

    void shutterDialogMovesAndDefaults()
    {
        ExerciseFixture f(QStringLiteral("shutter"));
        // The second argument chooses the mode: false starts from defaults and hands the finished
        // script to the host for insertion, true reads the given script and writes back to the
        // item whose id follows.
        ShieldCfg dialog(nullptr, false, QString(), 0, false);
        Ui_ShieldCfg *ui = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor Clony"));
        QCOMPARE(ui->selBgCol->styleSheet(), QStringLiteral("background: #000000"));
        QCOMPARE(ui->spinBoxWidth->value(), 1600);
        QCOMPARE(ui->spinBoxHeight->value(), 1200);
        QCOMPARE(ui->spinBoxDX->value(), 1600);
        QCOMPARE(ui->comboBoxMoveType->currentText(), QStringLiteral("Lineární"));
        QCOMPARE(ui->comboBoxDisappearType->currentText(), QStringLiteral("okamžitě zmizí"));
        QVERIFY(!ui->spinBoxDisappearSpeed->isEnabled());

        // The speed belongs to the entry at index 1 only. Choosing index 2 disables the box and
        // also resets it, so the 300 entered before is lost.
        ui->comboBoxDisappearType->setCurrentIndex(1);
        QVERIFY(ui->spinBoxDisappearSpeed->isEnabled());
        ui->spinBoxDisappearSpeed->setValue(300);
        ui->comboBoxDisappearType->setCurrentIndex(2);
        QVERIFY(!ui->spinBoxDisappearSpeed->isEnabled());
        QCOMPARE(ui->spinBoxDisappearSpeed->value(), 0);

        for (int i = 0; i < 3; ++i)
            ui->addWordButton->click();
        QCOMPARE(ui->tableView->model()->rowCount(), 3);
        QCOMPARE(ui->tableView->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slovo"));
        // Fetched anew for each use, since rows move and disappear. The columns used are 0 delete,
        // 1 word, 2 duration, 3 up and 4 down. An index outside the model has no widget, so the
        // result is then null.
        const auto cell = [ui](int row, int column) {
            return ui->tableView->indexWidget(ui->tableView->model()->index(row, column));
        };
        // setText() emits textChanged() but not textEdited(), so the moves must pick up changes
        // made by code as well as typed ones.
        for (int r = 0; r < 3; ++r)
            qobject_cast<QLineEdit *>(cell(r, 1))->setText(QStringLiteral("w%1").arg(r));
        QCOMPARE(dialog.moves().at(2)->duration, QStringLiteral("1000"));
        QVERIFY(ui->tableView->selectionModel()->selectedIndexes().isEmpty());

        // Up on the first row does nothing; down on the first swaps it with the second.
        qobject_cast<QToolButton *>(cell(0, 3))->click();
        QCOMPARE(dialog.moves().at(0)->word, QStringLiteral("w0"));
        // The order is now w1, w0, w2. The line edit is checked too, because the data and the cell
        // widgets have to move together.
        qobject_cast<QToolButton *>(cell(0, 4))->click();
        QCOMPARE(dialog.moves().at(0)->word, QStringLiteral("w1"));
        QCOMPARE(qobject_cast<QLineEdit *>(cell(1, 1))->text(), QStringLiteral("w0"));
        // Down on the last row is the counterpart of up on the first: nothing may change.
        qobject_cast<QToolButton *>(cell(2, 4))->click();
        QCOMPARE(dialog.moves().at(2)->word, QStringLiteral("w2"));

        // Deleting asks first; No keeps the row, Yes removes the middle one.
        {
            test::ModalAnswerer no(test::clickButton(QMessageBox::No));
            qobject_cast<QToolButton *>(cell(1, 0))->click();
            QCOMPARE(no.texts().value(0), QStringLiteral("Opravdu smazat?"));
            // The title ends in a soft hyphen, which is normally invisible on screen but counts in
            // the comparison.
            QCOMPARE(no.titles().value(0), QStringLiteral("Smazání") + QChar(0x00AD));
        }
        QCOMPARE(dialog.moves().size(), 3);
        {
            // Each answerer sits in a block of its own, so the one that says No is gone before
            // this one says Yes.
            test::ModalAnswerer yes(test::clickButton(QMessageBox::Yes));
            qobject_cast<QToolButton *>(cell(1, 0))->click();
        }
        QCOMPARE(dialog.moves().size(), 2);
        QCOMPARE(dialog.moves().at(1)->word, QStringLiteral("w2"));
        // The buttons carry their row number in this property. After w0 is deleted, w2 moves from
        // row 2 to row 1 and its buttons must be renumbered, or the number would point past the
        // end of the list.
        QCOMPARE(cell(1, 0)->property("shield").toInt(), 1);
        QCOMPARE(cell(0, 4)->property("shield").toInt(), 0);
        QCOMPARE(qobject_cast<QLineEdit *>(cell(1, 1))->text(), QStringLiteral("w2"));
        QVERIFY(cell(2, 0) == nullptr);

        // A duration that is no whole number is refused by its row.
        qobject_cast<QLineEdit *>(cell(1, 2))->setText(QStringLiteral("1.5"));
        {
            test::ModalAnswerer refuse(test::clickButton(QMessageBox::Ok));
            ui->saveButton->click();
            // The message counts rows from 1, so index 1 is reported as row 2.
            QVERIFY(refuse.texts().value(0).contains(QStringLiteral("řádku 2")));
        }
        // The refused save must not have handed anything to the host.
        QVERIFY(f.exercise.insertedScripts.isEmpty());
        qobject_cast<QLineEdit *>(cell(1, 2))->setText(QStringLiteral("1500"));
        ui->saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.exercise.insertedScripts.size(), 1);
        const QString script = f.exercise.insertedScripts.first();
        QVERIFY(script.startsWith(QStringLiteral("/* SHIELDCFG")));
        // The stored list begins with the number of moves, followed by word and duration in turn.
        QVERIFY(script.contains(QStringLiteral("$2$w1$1000$w2$1500$*/")));
        // Laid out for the current page's height.
        QVERIFY(script.contains(QStringLiteral("q.showCustomButton(16,%1,").arg(f.doc->actPageHeight() - 144)));
    }

    void shutterEditsItsScriptItem()
    {
        ExerciseFixture f(QStringLiteral("shutteredit"));
        // The values differ from the dialog's defaults, so one that is not read back from the
        // script shows up. The first word contains the $ that also separates the stored values and
        // has to survive both writing and reading.
        ShieldSettings s;
        s.colour = QStringLiteral("#3366ff");
        s.transparency = 50;
        s.x = 12;
        s.y = -30;
        s.width = 900;
        s.height = 400;
        s.dx = -100;
        s.dy = 200;
        s.moveType = 1;
        s.disappearType = 1;
        s.fadeMs = 450;
        s.fontFamily = QStringLiteral("DejaVu Serif");
        s.moves = {ShieldMove{QStringLiteral("jedna $"), QStringLiteral("800")},
                   ShieldMove{QStringLiteral("dva"), QStringLiteral("1200")}};
        // Written for a page height of 700, whereas the save is compared with a script for the
        // current page's height: saving lays the shutter out anew.
        const QString stored = shieldscript::write(s, 700);
        const int id = f.rect(50, 50, 32, 32, QStringLiteral("script"));
        QString source = stored;
        // The row and the scene item are both given the script, because the edit is checked in
        // both.
        QVERIFY(f.doc->setItemSource(id, false, source));
        f.item(id)->src = stored;

        ShieldCfg dialog(nullptr, true, stored, id, false);
        Ui_ShieldCfg *ui = dialog.form();
        QCOMPARE(ui->selBgCol->styleSheet(), QStringLiteral("background: #3366ff"));
        QCOMPARE(ui->spinBoxTransparency->value(), 50);
        QCOMPARE(ui->spinBoxY->value(), -30);
        QCOMPARE(ui->spinBoxDX->value(), -100);
        QCOMPARE(ui->comboBoxMoveType->currentIndex(), 1);
        QVERIFY(ui->spinBoxDisappearSpeed->isEnabled());
        QCOMPARE(ui->spinBoxDisappearSpeed->value(), 450);
        QCOMPARE(dialog.moves().size(), 2);
        QCOMPARE(qobject_cast<QLineEdit *>(ui->tableView->indexWidget(ui->tableView->model()->index(0, 1)))->text(),
                 QStringLiteral("jedna $"));

        ui->spinBoxX->setValue(77);
        ui->saveButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Editing changes the existing item and must not insert a second script.
        QVERIFY(f.exercise.insertedScripts.isEmpty());
        // Only x is changed in the expected settings, so the comparison of the whole script also
        // proves that colour, font, moves and the rest pass through the dialog unaltered.
        s.x = 77;
        QCOMPARE(ExerciseFixture::row(id).src, shieldscript::write(s, f.doc->actPageHeight()));
        QCOMPARE(f.item(id)->src, ExerciseFixture::row(id).src);

        // Out of range values come back clamped, an unknown kind without entry.
        const QString odd = QStringLiteral("/* SHIELDCFG */\n/*cfg$#zz$500$9000$0$0$0$0$0$7$0$100$\n$F$0$*/");
        ShieldCfg oddDialog(nullptr, true, odd, id, false);
        QCOMPARE(oddDialog.form()->spinBoxTransparency->value(), 100);
        QCOMPARE(oddDialog.form()->spinBoxX->value(), 2000);
        QCOMPARE(oddDialog.settings().moveType, -1);
        QCOMPARE(oddDialog.settings().colour, QStringLiteral("#000000"));
        QCOMPARE(oddDialog.settings().fadeMs, 100);
    }

    void scriptItemKeepsOneShutterEditor()
    {
        ExerciseFixture f(QStringLiteral("shutteritem"));
        ShieldSettings s;
        s.transparency = 30;
        s.moves = {ShieldMove{QStringLiteral("slovo"), QStringLiteral("900")}};
        // The row is inserted with its script already in place and then loaded through the
        // factory, so the item has its source from the start.
        const int id = scenefixture::insertRow(f.pageId, {{QStringLiteral("type"), QStringLiteral("script")},
                                                         {QStringLiteral("width"), 32},
                                                         {QStringLiteral("height"), 32},
                                                         {QStringLiteral("src"), shieldscript::write(s, 600)}});
        auto *item = dynamic_cast<ScriptItem *>(createSceneItem(f.scene.get(), ScrivoFile::selectItemsById(id)));
        QVERIFY(item);
        item->editShield();
        // The second call must fall back on the editor already open instead of asking the host for
        // another, which would raise the counter to 2.
        item->editShield();
        QCOMPARE(f.sceneHost.made, 1);
        // The item does not give its editor away here, so it is searched for among the top-level
        // windows. Only a visible one counts; without a match the cast of null yields null and the
        // next check fails.
        auto *editor = qobject_cast<ShieldCfg *>(QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<ShieldCfg *>(w) && w->isVisible())
                    return w;
            }
            return static_cast<QWidget *>(nullptr);
        }());
        QVERIFY(editor);
        QCOMPARE(editor->form()->spinBoxTransparency->value(), 30);
        QCOMPARE(editor->moves().size(), 1);
        QPointer<ShieldCfg> alive(editor);
        // The editor works on this item, so it has to go when the item goes. The item pointer is
        // not used from here on.
        delete item->graphicsItem();
        QTRY_VERIFY(!alive);
    }

    void highlightingShowsAHiddenItemUntilRestored()
    {
        ExerciseFixture f(QStringLiteral("highlight"));
        const int shown = f.rect(100, 100, 50, 50);
        const int hiddenId = scenefixture::insertRow(f.pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                                               {QStringLiteral("left"), 300},
                                                               {QStringLiteral("width"), 40},
                                                               {QStringLiteral("height"), 40},
                                                               {QStringLiteral("hidden"), 1}});
        // These two variables are the memory between calls: which item is highlighted and whether
        // its scene item was replaced. Each call takes them by pointer and needs them to undo the
        // previous highlight, so -1 has to be set at the start.
        int highlighted = -1;
        bool replaced = false;
        QString text;
        highlightListItem(hiddenId, false, f.pageId, text, nullptr, &highlighted, &replaced);
        QCOMPARE(highlighted, hiddenId);
        QVERIFY(f.shown(hiddenId));
        // Raised above the rest and framed, the same marking that the field list gives its current
        // item.
        QCOMPARE(f.item(hiddenId)->graphicsItem()->zValue(), 1000.0);
        QVERIFY(f.item(hiddenId)->overstrikeFrame());
        // The next highlight on the page restores the first: its scene item goes.
        highlightListItem(shown, false, f.pageId, text, nullptr, &highlighted, &replaced);
        QCOMPARE(highlighted, shown);
        QVERIFY(!f.item(hiddenId));
        // The last highlight has no successor to undo it, so it is restored explicitly from the
        // same two values.
        restoreHighlightedItem(highlighted, replaced);
        QCOMPARE(f.item(shown)->graphicsItem()->zValue(), 60.0);
        QVERIFY(!f.item(shown)->overstrikeFrame());
        // Another page that cannot be shown changes nothing.
        highlighted = -1;
        // The target item exists and only the page is wrong, so highlighted staying at -1 shows
        // that the call gave up before marking anything.
        highlightListItem(shown, false, f.pageId + 100, text, nullptr, &highlighted, &replaced);
        QCOMPARE(highlighted, -1);
        QCOMPARE(storedItemId(f.item(shown)->graphicsItem()), shown);
        // No graphics item gives -1, the same value that stands for nothing highlighted.
        QCOMPARE(storedItemId(nullptr), -1);
    }
};

ZT_TEST_MAIN(TestExerciseDialogs)
#include "tst_exercisedialogs.moc"
