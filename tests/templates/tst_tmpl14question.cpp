// The answers editor of the secret-word quiz: at most one right answer across
// the separate radio cells, the working copy that only "OK" hands back, the
// rows rebuilt and unbound around a deletion and a move, the letter cell of
// at most two characters, and the text column that takes the free width.

#include "support/testenv.h"

#include "common/widgets/centerwidget.h"
#include "common/widgets/lineeditval.h"
#include "templates/secretquiz/tmpl14question.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;

namespace {

// The common starting state: three rows with different letters, the first one right. The expected
// values in the tests below depend on this order.
QList<zt::Tmpl14AnswerData> tmpl14questionAnswers()
{
    QList<zt::Tmpl14AnswerData> answers;
    answers.append({true, QStringLiteral("P"), QStringLiteral("pes")});
    answers.append({false, QStringLiteral("K"), QStringLiteral("kočka")});
    answers.append({false, QStringLiteral("M"), QStringLiteral("myš")});
    return answers;
}

// Returns null where a cell has no widget; deleteRows() relies on this to show that a removed row
// left nothing behind.
QWidget *tmpl14questionCell(zt::Tmpl14Question &editor, int row, int column)
{
    QTableView *table = editor.answerTable();
    return table->indexWidget(table->model()->index(row, column));
}

// The radio button sits inside a holder that centres it, so the cell's widget is not the button
// itself. As each button has its own parent, Qt's exclusive choice among siblings does not reach
// across rows and the editor has to keep it.
QRadioButton *tmpl14questionRadio(zt::Tmpl14Question &editor, int row)
{
    auto *holder = qobject_cast<zt::CenterWidget *>(tmpl14questionCell(editor, row, 1));
    return holder ? qobject_cast<QRadioButton *>(holder->widget()) : nullptr;
}

// Used for column 0 (delete), column 4 (up) and column 5 (down). Null if the cell holds another
// kind of widget.
QToolButton *tmpl14questionButton(zt::Tmpl14Question &editor, int row, int column)
{
    return qobject_cast<QToolButton *>(tmpl14questionCell(editor, row, column));
}

// Reduces the answers to their right flags, so one comparison covers both which row is marked and
// how many are.
QList<bool> tmpl14questionRights(const QList<zt::Tmpl14AnswerData> &answers)
{
    QList<bool> rights;
    for (const zt::Tmpl14AnswerData &answer : answers)
        rights << answer.right;
    return rights;
}

} // namespace

// Each test hands its own answers list to an editor and then works through the cells of the table.
// The editor changes the records behind rows(), and the list receives them when the save button is
// clicked; the tests compare both sides to see when a change crosses over. The editor writes back
// into the caller's list, so the list is declared first and outlives it. The arrow pictures are
// also made before the editor, which takes them in its constructor.
class TestTmpl14Question : public QObject {
    Q_OBJECT

private slots:
    // Starts from an empty list, which must still give all six columns, with no rows.
    void headers()
    {
        QList<zt::Tmpl14AnswerData> answers;
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        QAbstractItemModel *model = editor.answerTable()->model();
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("OK"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Znak"));
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Text"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Odpovědi"));
    }

    void oneRightAnswer()
    {
        QList<zt::Tmpl14AnswerData> answers = tmpl14questionAnswers();
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        editor.show();
        QVERIFY(tmpl14questionRadio(editor, 0)->isChecked());
        // Row 0 was right in the starting data, so this one click has to set row 1 and clear row
        // 0.
        tmpl14questionRadio(editor, 1)->click();
        QVERIFY(!tmpl14questionRadio(editor, 0)->isChecked());
        QVERIFY(tmpl14questionRadio(editor, 1)->isChecked());
        QList<bool> rights;
        // rows() gives the records being edited, which shows that the click reached the data and
        // not just the buttons.
        for (const zt::Tmpl14AnswerRow *row : editor.rows())
            rights << row->answer.right;
        QCOMPARE(rights, (QList<bool>{false, true, false}));
        // The question itself is untouched until "OK".
        QCOMPARE(tmpl14questionRights(answers), (QList<bool>{true, false, false}));

        // Clicking the checked one again leaves no answer right.
        tmpl14questionRadio(editor, 1)->click();
        // Saving with no right answer is allowed, and the list then has three false flags.
        editor.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(tmpl14questionRights(answers), (QList<bool>{false, false, false}));
    }

    // Makes three kinds of change before cancelling, namely the right answer, a letter and an
    // added row, and expects none of them in the list.
    void cancelKeepsAnswers()
    {
        QList<zt::Tmpl14AnswerData> answers = tmpl14questionAnswers();
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        editor.show();
        tmpl14questionRadio(editor, 2)->click();
        auto *letter = qobject_cast<QLineEdit *>(tmpl14questionCell(editor, 0, 2));
        // Selected first so that typing replaces "P". Of "chx" the third character is not taken,
        // which leaves "ch".
        letter->selectAll();
        QTest::keyClicks(letter, QStringLiteral("chx"));
        QCOMPARE(letter->text(), QStringLiteral("ch"));
        QCOMPARE(editor.rows().at(0)->answer.letter, QStringLiteral("ch"));
        editor.findChild<QPushButton *>(QStringLiteral("newAnswerButton"))->click();
        editor.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.at(0).letter, QStringLiteral("P"));
        QCOMPARE(tmpl14questionRights(answers), (QList<bool>{true, false, false}));
    }

    // Deletes from the end and then from the start, since the two cases differ: the first only
    // changes which row is last, the second gives the remaining row a new number.
    void deleteRows()
    {
        QList<zt::Tmpl14AnswerData> answers = tmpl14questionAnswers();
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        editor.show();
        QVERIFY(!tmpl14questionButton(editor, 0, 4)->isEnabled());
        QVERIFY(tmpl14questionButton(editor, 1, 5)->isEnabled());
        {
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            // Answering "No" must keep the row, so the same button is used again below.
            tmpl14questionButton(editor, 2, 0)->click();
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Smazání")});
        }
        QCOMPARE(editor.rows().size(), 3);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            tmpl14questionButton(editor, 2, 0)->click();
        }
        QCOMPARE(editor.answerTable()->model()->rowCount(), 2);
        // Row 1 has become the last row, so its down button is switched off.
        QVERIFY(!tmpl14questionButton(editor, 1, 5)->isEnabled());
        for (int column = 0; column < 6; ++column)
            QVERIFY(!tmpl14questionCell(editor, 2, column));
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            // Removes the answer "P", which was row 0 and the right one; "kočka" moves from row 1
            // to row 0.
            tmpl14questionButton(editor, 0, 0)->click();
        }
        QCOMPARE(editor.rows().size(), 1);
        // This row stood at 1 before the deletion, so 0 shows that its button was brought up to
        // date.
        QCOMPARE(tmpl14questionButton(editor, 0, 0)->property("r").toInt(), 0);
        QCOMPARE(qobject_cast<QLineEdit *>(tmpl14questionCell(editor, 0, 3))->text(), QStringLiteral("kočka"));
        // The only row is first and last at once, so both arrows are off.
        QVERIFY(!tmpl14questionButton(editor, 0, 4)->isEnabled());
        QVERIFY(!tmpl14questionButton(editor, 0, 5)->isEnabled());
        // Typing into the remaining row writes its own record.
        QTest::keyClicks(qobject_cast<QLineEdit *>(tmpl14questionCell(editor, 0, 3)), QStringLiteral("!"));
        editor.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).text, QStringLiteral("kočka!"));
    }

    // The text column takes the whole free width of the table, so the rows
    // fill it with no horizontal scrolling, also after a resize and once
    // enough rows bring the vertical scroll bar.
    void textColumnTakesTheFreeWidth()
    {
        QList<zt::Tmpl14AnswerData> answers = tmpl14questionAnswers();
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        editor.show();
        QTableView *table = editor.answerTable();
        QHeaderView *header = table->horizontalHeader();
        // The widths of columns 0, 1, 2, 4 and 5, together 116 pixels. Column 3 should get
        // whatever the table has beyond that.
        const int fixed = 17 + 25 + 40 + 17 + 17;
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(4)
                     + header->sectionSize(5),
                 fixed);
        QCOMPARE(header->sectionSize(3), table->contentsRect().width() - fixed);
        // A maximum of 0 means the scroll bar has nowhere to go, so the columns fit.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);

        editor.resize(1003, 300);
        // The new size reaches the header through the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_COMPARE(header->sectionSize(3), table->contentsRect().width() - fixed);
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);

        // Together with the three starting answers this makes 23 rows, more than fit into a window
        // 300 pixels high.
        for (int i = 0; i < 20; ++i)
            editor.findChild<QPushButton *>(QStringLiteral("newAnswerButton"))->click();
        QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
        // The vertical scroll bar takes its width from the text column alone; the fixed columns
        // keep theirs.
        QCOMPARE(header->sectionSize(3),
                 table->contentsRect().width() - fixed - table->verticalScrollBar()->sizeHint().width());
    }

    // Moving row 0 down turns the order P, K, M into K, P, M. The right mark has to travel with
    // "P" to row 1.
    void moveRows()
    {
        QList<zt::Tmpl14AnswerData> answers = tmpl14questionAnswers();
        const zt::Tmpl14RowArrows arrows = zt::Tmpl14RowArrows::make();
        zt::Tmpl14Question editor(answers, arrows.up, arrows.down, arrows.upDisabled, arrows.downDisabled);
        editor.show();
        tmpl14questionButton(editor, 0, 5)->click();
        QCOMPARE(qobject_cast<QLineEdit *>(tmpl14questionCell(editor, 0, 3))->text(), QStringLiteral("kočka"));
        QVERIFY(tmpl14questionRadio(editor, 1)->isChecked());
        QVERIFY(!tmpl14questionButton(editor, 0, 4)->isEnabled());
        // Row 1 can move up although its answer came from the first row, where the up button is
        // off.
        QVERIFY(tmpl14questionButton(editor, 1, 4)->isEnabled());
        // The radio of the moved row still keeps the one right answer.
        tmpl14questionRadio(editor, 2)->click();
        // The click marked "M" in row 2, so the mark has to leave "P" at its new place.
        QVERIFY(!tmpl14questionRadio(editor, 1)->isChecked());
        editor.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QCOMPARE(answers.at(0).text, QStringLiteral("kočka"));
        QCOMPARE(tmpl14questionRights(answers), (QList<bool>{false, false, true}));
    }
};

ZT_TEST_MAIN(TestTmpl14Question)
#include "tst_tmpl14question.moc"
