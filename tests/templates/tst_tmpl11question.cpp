// The answers editor of a quiz question: the one right answer of radio mode
// and the several of check-box mode, "Storno" and "OK", adding and deleting
// rows with their arrows and bindings, the font-for-all button, and the
// columns that share the table's free width.

#include "support/testenv.h"

#include "templates/quiz/tmpl11question.h"

#include <QAbstractButton>
#include <QCheckBox>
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
using zt::test::TestEnv;

namespace {

// Texts are numbered from one and right is a zero-based index: (3, 0) gives three answers with
// "odpověď 1" as the right one. An index outside the range leaves none right.
QList<zt::Tmpl11AnswerData> tmpl11questionAnswers(int count, int right)
{
    QList<zt::Tmpl11AnswerData> answers;
    for (int i = 0; i < count; ++i) {
        zt::Tmpl11AnswerData a;
        a.text = QStringLiteral("odpověď %1").arg(i + 1);
        a.right = i == right;
        answers << a;
    }
    return answers;
}

// Opens the editor on a list owned by the test. The editor holds a pointer to that list and writes
// to it on OK, so each test declares the list before the fixture and it outlives the dialog.
struct Tmpl11QuestionFixture {
    explicit Tmpl11QuestionFixture(bool multiple, QList<zt::Tmpl11AnswerData> *answers)
        : up(11, 14), down(11, 14), upOff(11, 14), downOff(11, 14),
          dialog(multiple, answers, QStringLiteral("Zvol obrázek"), QStringLiteral("*.png"), QStringLiteral("Zvuk"),
                 QStringLiteral("*.mp3"), QStringLiteral("Video"), QStringLiteral("*.avi"), up, down, upOff, downOff,
                 QDir(TestEnv::freshDir(QStringLiteral("t11q"))))
    {
        dialog.show();
    }

    // Returns null when there is no such child, which the tests also use to prove that a widget is
    // absent. As rows can be rebuilt by a click, cells are fetched anew for each use.
    template <typename T>
    T *cell(const QString &name) const
    {
        // Rebuilt rows leave their old widgets to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.findChild<T *>(name);
    }

    // Must stay above the dialog: members are constructed in the order of declaration, and the
    // dialog's constructor is passed these pixmaps.
    QPixmap up, down, upOff, downOff;
    zt::Tmpl11Question dialog;
};

} // namespace

// The tests compare two states: dialog.rows() holds the answers being edited and follows each
// click, whereas the list given to the fixture changes only with OK.
class TestTmpl11Question : public QObject {
    Q_OBJECT

private slots:
    void radioModeKeepsOneRightAnswer()
    {
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(3, 0);
        Tmpl11QuestionFixture f(false, &answers);
        QVERIFY(f.cell<QRadioButton>(QStringLiteral("right_0"))->isChecked());
        // Checking row 1 has to clear row 0 in the widget and in the edited answer alike, hence
        // the pairs of checks.
        f.cell<QRadioButton>(QStringLiteral("right_1"))->click();
        QVERIFY(!f.cell<QRadioButton>(QStringLiteral("right_0"))->isChecked());
        QVERIFY(!f.dialog.rows()[0]->answer.right);
        QVERIFY(f.dialog.rows()[1]->answer.right);
        // Nothing reaches the question before OK.
        QVERIFY(answers[0].right);
        // Clicking the checked one again leaves none right.
        f.cell<QRadioButton>(QStringLiteral("right_1"))->click();
        QTest::mouseClick(f.cell<QPushButton>(QStringLiteral("saveButton")), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answers.size(), 3);
        // OK stores the empty choice too: a question without a right answer is accepted.
        for (const zt::Tmpl11AnswerData &a : answers)
            QVERIFY(!a.right);
    }

    void checkBoxModeAllowsSeveral()
    {
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(3, 0);
        Tmpl11QuestionFixture f(true, &answers);
        // Both modes use the name right_0, so the widget type is what tells them apart.
        QVERIFY(!f.cell<QRadioButton>(QStringLiteral("right_0")));
        f.cell<QCheckBox>(QStringLiteral("right_2"))->click();
        // Checking the third box leaves the first as it was; there is no exclusion in this mode.
        QVERIFY(f.cell<QCheckBox>(QStringLiteral("right_0"))->isChecked());
        f.cell<QPushButton>(QStringLiteral("saveButton"))->click();
        QVERIFY(answers[0].right);
        QVERIFY(!answers[1].right);
        QVERIFY(answers[2].right);
    }

    // Makes three kinds of change, a moved right answer, an edited text and an added row, and none
    // of them may reach the list after "Storno".
    void cancelLeavesTheAnswers()
    {
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(2, 0);
        Tmpl11QuestionFixture f(false, &answers);
        f.cell<QRadioButton>(QStringLiteral("right_1"))->click();
        f.cell<QLineEdit>(QStringLiteral("text_0"))->setText(QStringLiteral("jiná"));
        f.cell<QPushButton>(QStringLiteral("newAnswerButton"))->click();
        f.cell<QPushButton>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answers.size(), 2);
        QVERIFY(answers[0].right);
        QVERIFY(!answers[1].right);
        QCOMPARE(answers[0].text, QStringLiteral("odpověď 1"));
    }

    void newAnswerRowAndFontButton()
    {
        QList<zt::Tmpl11AnswerData> answers;
        Tmpl11QuestionFixture f(false, &answers);
        // This button is not part of a row, so one pointer serves the whole test while rows come
        // and go.
        auto *allFonts = f.cell<QPushButton>(QStringLiteral("selAllFont"));
        QVERIFY(!allFonts->isEnabled());
        f.cell<QPushButton>(QStringLiteral("newAnswerButton"))->click();
        QVERIFY(allFonts->isEnabled());
        QCOMPARE(f.dialog.rows().size(), 1);
        // A reference into the row, usable only until that row is deleted further down.
        const zt::Tmpl11AnswerData &added = f.dialog.rows()[0]->answer;
        QCOMPARE(added.font.family(), QStringLiteral("Arial"));
        QCOMPARE(added.font.pointSize(), 18);
        QVERIFY(!added.bgColor.isValid());
        // No background colour is stored yet, but QColor gives an invalid colour the name #000000,
        // so the button looks black although the answer has none.
        QCOMPARE(f.cell<QPushButton>(QStringLiteral("bgColor_0"))->styleSheet(), QStringLiteral("background: #000000"));
        // One row: both arrows off.
        QVERIFY(!f.cell<QToolButton>(QStringLiteral("up_0"))->isEnabled());
        QVERIFY(!f.cell<QToolButton>(QStringLiteral("down_0"))->isEnabled());
        f.cell<QPushButton>(QStringLiteral("newAnswerButton"))->click();
        // The second row gives the first one somewhere to go.
        QVERIFY(f.cell<QToolButton>(QStringLiteral("down_0"))->isEnabled());

        ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
        yes.setRepeat(true);
        // Deleting from the end keeps the name delete_0 on the same row for the next click.
        f.cell<QToolButton>(QStringLiteral("delete_1"))->click();
        f.cell<QToolButton>(QStringLiteral("delete_0"))->click();
        QVERIFY(f.dialog.rows().isEmpty());
        QVERIFY(!allFonts->isEnabled());
    }

    // The texts are those expected in rows 0 and 1 afterwards. Deleting the first row shifts the
    // others up, so text_0 then shows "odpověď 2".
    void deletingRowsRebuildsWhatFollows_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("last of three") << 2 << QStringList{"odpověď 1", "odpověď 2"};
        QTest::newRow("first of three") << 0 << QStringList{"odpověď 2", "odpověď 3"};
    }
    void deletingRowsRebuildsWhatFollows()
    {
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(3, 1);
        Tmpl11QuestionFixture f(false, &answers);
        {
            // Refused first: the row count must stay at three. The block removes this answerer
            // before the one that presses Yes is set up.
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            f.cell<QToolButton>(QStringLiteral("delete_%1").arg(deleted))->click();
        }
        QCOMPARE(f.dialog.rows().size(), 3);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            f.cell<QToolButton>(QStringLiteral("delete_%1").arg(deleted))->click();
            QCOMPARE(yes.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        // findChildren() below does not go through cell(), so the widgets waiting for deletion
        // have to be flushed here or they would be counted as leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.dialog.rows().size(), 2);
        // No widget is left for the freed third row.
        for (QWidget *widget : f.dialog.findChildren<QWidget *>()) {
            // Rows count from zero, so the suffix _2 marks the third row, which no longer exists.
            QVERIFY2(!widget->objectName().endsWith(QLatin1String("_2")), qPrintable(widget->objectName()));
            // Widgets with the property r carry their row in it. After a deletion each has to name
            // one of the two remaining rows, or its signals would act on a row that is gone.
            if (widget->property("r").isValid())
                QVERIFY(widget->property("r").toInt() < 2);
        }
        // The arrows follow the new positions: the row that is now last cannot go down and the
        // first cannot go up.
        QVERIFY(!f.cell<QToolButton>(QStringLiteral("down_1"))->isEnabled());
        QVERIFY(f.cell<QToolButton>(QStringLiteral("down_0"))->isEnabled());
        QVERIFY(!f.cell<QToolButton>(QStringLiteral("up_0"))->isEnabled());
        QCOMPARE(f.cell<QLineEdit>(QStringLiteral("text_0"))->text(), left[0]);
        QCOMPARE(f.cell<QLineEdit>(QStringLiteral("text_1"))->text(), left[1]);
        // The radio buttons still exclude each other after the rebuild.
        f.cell<QRadioButton>(QStringLiteral("right_0"))->click();
        f.cell<QRadioButton>(QStringLiteral("right_1"))->click();
        // Row 0 was checked and then row 1, so row 0 must have been cleared in the data and in its
        // button.
        QVERIFY(!f.dialog.rows()[0]->answer.right);
        QVERIFY(!f.cell<QRadioButton>(QStringLiteral("right_0"))->isChecked());
        QVERIFY(f.dialog.rows()[1]->answer.right);
    }

    // The free width of the table goes to the text and the three file
    // columns (the file columns a quarter each, the text the rest), so the
    // rows fill the table with no horizontal scrolling, also once enough
    // rows bring the vertical scroll bar.
    void columnsFillTheTable()
    {
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(2, 0);
        Tmpl11QuestionFixture f(false, &answers);
        QTableView *table = f.dialog.table();
        QHeaderView *header = table->horizontalHeader();
        // Columns 0, 1, 6 and 7 keep their width; what they leave is shared by columns 2 to 5.
        const auto fixedWidth = [header] {
            return header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(6) + header->sectionSize(7);
        };
        // The text column also takes the remainder of the division: 403 free pixels give 100 to
        // each file column and 403 - 300 = 103 to the text, so no pixel is lost or exceeded.
        const auto checkSplit = [&](int free) {
            const int quarter = free / 4;
            QCOMPARE(header->sectionSize(3), quarter);
            QCOMPARE(header->sectionSize(4), quarter);
            QCOMPARE(header->sectionSize(5), quarter);
            QCOMPARE(header->sectionSize(2), free - 3 * quarter);
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        };
        // The fixed columns take 76 pixels together.
        QCOMPARE(fixedWidth(), 17 + 25 + 17 + 17);
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        checkSplit(table->contentsRect().width() - fixedWidth());
        // A failed check inside the lambda returns from the lambda only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;

        f.dialog.resize(1003, 300);
        // The new widths may arrive only with later events, so this waits for them before the
        // exact split is checked.
        QTRY_COMPARE(header->sectionSize(3), (table->contentsRect().width() - fixedWidth()) / 4);
        checkSplit(table->contentsRect().width() - fixedWidth());
        if (QTest::currentTestFailed())
            return;

        // With the two rows already there this makes 22, too many for the height of 300 set above.
        for (int i = 0; i < 20; ++i)
            f.cell<QPushButton>(QStringLiteral("newAnswerButton"))->click();
        QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
        // contentsRect() still includes the strip taken by the vertical scroll bar, so its width
        // is subtracted to get what the columns can share.
        checkSplit(table->contentsRect().width() - fixedWidth() - table->verticalScrollBar()->sizeHint().width());
    }

    void movingRowsSwapsTheirAnswers()
    {
        QList<zt::Tmpl11AnswerData> answers = tmpl11questionAnswers(3, 0);
        Tmpl11QuestionFixture f(false, &answers);
        f.cell<QToolButton>(QStringLiteral("up_0"))->click(); // disabled: nothing
        // Exchanges the first two answers. The right mark belongs to the answer, not to the
        // position, so it moves to row 1 with "odpověď 1".
        f.cell<QToolButton>(QStringLiteral("down_0"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.dialog.rows()[0]->answer.text, QStringLiteral("odpověď 2"));
        QVERIFY(f.dialog.rows()[1]->answer.right);
        QVERIFY(f.cell<QRadioButton>(QStringLiteral("right_1"))->isChecked());
        QVERIFY(!f.cell<QToolButton>(QStringLiteral("up_0"))->isEnabled());
        QVERIFY(f.cell<QToolButton>(QStringLiteral("up_1"))->isEnabled());
        f.cell<QPushButton>(QStringLiteral("saveButton"))->click();
        // The new order reaches the caller's list with OK, text and right mark together.
        QCOMPARE(answers[1].text, QStringLiteral("odpověď 1"));
        QVERIFY(answers[1].right);
    }
};

ZT_TEST_MAIN(TestTmpl11Question)
#include "tst_tmpl11question.moc"
