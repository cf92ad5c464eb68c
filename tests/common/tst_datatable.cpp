/*
 * Checks a paged table widget together with its model and a detail dialog: page label, check
 * boxes, detail buttons, finding and sorting. A fixture builds the chain from records to model to
 * table and reaches the inner widgets by object name. Tests act through clicks and keys, then read
 * the label, the model and the widgets placed in the cells. Those widgets follow the current page,
 * so they are looked up anew at each use and not kept.
 */
#include "support/testenv.h"

#include "common/widgets/datatable.h"
#include "common/widgets/datatablemodel.h"
#include "common/widgets/tabledetaildialog.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

using zt::DataTable;
using zt::DataTableModel;
using zt::TableDetailDialog;

namespace {

using Records = QList<QStringList>;

// Ids run from 1 and points are 100 minus the id, so sorting by points reverses the order of ids.
// Record 13 has 87 points.
Records datatableRecords(int count)
{
    Records records;
    for (int i = 1; i <= count; ++i)
        records << QStringList{QString::number(i), QStringLiteral("Žák %1").arg(i), QString::number(100 - i)};
    return records;
}

// A detail dialog that shows no button for id 3, a disabled one for id 2 and
// names the second detail column "Upravit".
class DatatableDialog : public TableDetailDialog {
public:
    // Has to be set before the dialog is given to a table, because the overrides ask the model for
    // row ids without a null test.
    DataTableModel *model = nullptr;
    // The second detail column has a button in any row; just the first one lacks it for id 3.
    bool showDetailButton(int row, int column) override { return column == 1 || model->rowId(row) != 3; }
    QString detailButtonText(int row, int column) override
    {
        return column == 1 ? QStringLiteral("Upravit") : TableDetailDialog::detailButtonText(row, column);
    }
    bool detailButtonEnabled(int row, int column) override
    {
        Q_UNUSED(column);
        return model->rowId(row) != 2;
    }
};

// The model works on pointers to the headers and records, and the table on raw pointers to the
// model and dialog. Members are destroyed in reverse order, so the table goes first and the data
// last; keep this order of declaration.
struct TableFixture {
    QStringList headers{"", "Id", "Jméno", "Body", "", ""};
    Records records;
    std::unique_ptr<DataTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<DatatableDialog> dialog;
    std::unique_ptr<DataTable> table;

    TableFixture(int count, bool withDialog, int pageSize = 10)
        : records(datatableRecords(count))
    {
        // The last two numbers are the data columns and the detail columns. With the check box
        // column in front they make up the six headers: 0 for the box, 1 to 3 for data, 4 and 5
        // for details.
        model.reset(new DataTableModel(&headers, &records, pageSize, 3, 2));
        // Watches the model through the whole test and reports a breach of the item model rules as
        // a test failure.
        tester.reset(new QAbstractItemModelTester(model.get(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest));
        if (withDialog) {
            dialog.reset(new DatatableDialog);
            dialog->model = model.get();
        }
        // Without a dialog a null pointer is passed, and the table then shows neither check boxes
        // nor detail buttons.
        table.reset(new DataTable(model.get(), dialog.get()));
        table->resize(725, 400);
    }

    QTableView *view() const { return table->findChild<QTableView *>(QStringLiteral("tableView")); }
    QString label() const { return table->findChild<QLabel *>(QStringLiteral("labelPages"))->text(); }
    QLineEdit *findField() const { return table->findChild<QLineEdit *>(QStringLiteral("lineEditFind")); }
    void click(const char *button) const
    {
        table->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    // Null when the cell holds no check box, which the tests use to see whether a row has one.
    QCheckBox *box(int row) const
    {
        return qobject_cast<QCheckBox *>(view()->indexWidget(model->index(row, 0)));
    }
    // The column is counted from the first detail column, so 0 and 1 mean the two detail columns.
    QPushButton *detail(int row, int column) const
    {
        return qobject_cast<QPushButton *>(view()->indexWidget(model->index(row, model->firstDetailColumn() + column)));
    }
    void clickBox(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QCheckBox *b = box(row);
        // Clicks near the left edge, where the indicator is; the middle of a wide box without text
        // might not react.
        QTest::mouseClick(b, Qt::LeftButton, modifiers, QPoint(6, b->height() / 2));
    }
    QList<int> checked() const
    {
        QList<int> ids = model->checkedIds();
        // Sorted so that comparisons do not depend on the order in which the model returns the
        // ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

} // namespace

class TestDataTable : public QObject {
    Q_OBJECT
private slots:
    void pageLabelFollowsThePages();
    void pageLabelPreposition_data();
    void pageLabelPreposition();
    void checkBoxesAndShiftRange();
    void checkBoxesFollowFindAndSort();
    void detailButtons();
    void withoutDetailDialog();
    void returnRunsOneFind();
    void invalidModelIgnoresEverything();
};

void TestDataTable::pageLabelFollowsThePages()
{
    TableFixture f(25, true);
    // The model paginated before the table listened.
    QCOMPARE(f.label(), QStringLiteral("NoData"));
    // With 25 records and 10 to a page, the pages are 1 to 10, 11 to 20 and 21 to 25.
    f.click("pushButtonR");
    QCOMPARE(f.label(), QStringLiteral("11 - 20 z 25"));
    f.click("pushButtonRR");
    QCOMPARE(f.label(), QStringLiteral("21 - 25 z 25"));
    QCOMPARE(f.model->rowCount(), 5);
    f.click("pushButtonL");
    QCOMPARE(f.label(), QStringLiteral("11 - 20 z 25"));
    f.click("pushButtonLL");
    QCOMPARE(f.label(), QStringLiteral("1 - 10 z 25"));

    f.findField()->setText(QStringLiteral("nikdo"));
    f.click("pushButtonFind");
    // A find without a match gives a blank label, unlike the NoData shown before the first page
    // change.
    QCOMPARE(f.label(), QStringLiteral("         "));
    QCOMPARE(f.model->rowCount(), 0);
    // Reset clears the search field as well as the filter and goes back to the first page.
    f.click("pushButtonReset");
    QVERIFY(f.findField()->text().isEmpty());
    QCOMPARE(f.label(), QStringLiteral("1 - 10 z 25"));
}

void TestDataTable::pageLabelPreposition_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");
    QTest::newRow("2") << 2 << "1 - 2 ze 2";
    QTest::newRow("4") << 4 << "1 - 4 ze 4";
    QTest::newRow("5") << 5 << "1 - 5 z 5";
    // The preposition follows how the total is read aloud in Czech: 17 begins with "sedmnáct" and
    // takes "ze", while 23 begins with "dvacet" and takes "z".
    QTest::newRow("17") << 17 << "1 - 10 ze 17";
    QTest::newRow("23") << 23 << "1 - 10 z 23";
    QTest::newRow("31") << 31 << "1 - 10 ze 31";
    QTest::newRow("150") << 150 << "1 - 10 ze 150";
    QTest::newRow("1") << 1 << "1 - 1 z 1";
}

void TestDataTable::pageLabelPreposition()
{
    QFETCH(int, count);
    QFETCH(QString, label);
    TableFixture f(count, false);
    // Makes the model paginate again now that the table listens; otherwise the label would still
    // read NoData.
    f.click("pushButtonReset");
    QCOMPARE(f.label(), label);
}

void TestDataTable::checkBoxesAndShiftRange()
{
    TableFixture f(25, true);
    QSignalSpy clicks(f.table.get(), &DataTable::checkBoxClicked);
    for (int r = 0; r < 10; ++r)
        QVERIFY(f.box(r));

    // On the first unsorted page row r holds id r + 1, so a click on row 1 reports id 2.
    f.clickBox(1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    QCOMPARE(clicks.at(0).at(1).toBool(), true);

    // Shift with both ends checked fills only the rows strictly between.
    f.clickBox(4, Qt::ShiftModifier);
    // Row 1 was clicked before and row 4 now, both checked, so rows 2 and 3 are filled: ids 2 to
    // 5.
    QCOMPARE(f.checked(), (QList<int>{2, 3, 4, 5}));
    for (int r = 1; r <= 4; ++r)
        QVERIFY(f.box(r)->isChecked());
    QVERIFY(!f.box(0)->isChecked());
    QVERIFY(!f.box(5)->isChecked());

    // Ends in different states: only the clicked box changes.
    f.clickBox(8);
    // Row 4 was checked, so this click clears it while row 8 stays checked. The ends differ, and
    // rows 5 to 7 are left alone; just id 5 drops out.
    f.clickBox(4, Qt::ShiftModifier);
    QCOMPARE(f.checked(), (QList<int>{2, 3, 4, 9}));

    // Without Shift nothing between changes.
    f.clickBox(7);
    QCOMPARE(f.checked(), (QList<int>{2, 3, 4, 8, 9}));

    // Unchecking a range works the same way.
    f.clickBox(1);
    // Rows 1 and 7 both end up unchecked, so rows 2 to 6 between them are cleared. Row 8 with id 9
    // lies outside and keeps its mark.
    f.clickBox(7, Qt::ShiftModifier);
    QCOMPARE(f.checked(), (QList<int>{9}));
    // The last signal names the clicked box, not one of those filled in between.
    QCOMPARE(clicks.last().at(0).toInt(), 8);
    QCOMPARE(clicks.last().at(1).toBool(), false);

    // A page move forgets the last clicked row: Shift then fills nothing.
    f.click("pushButtonR");
    f.click("pushButtonL");
    f.clickBox(2, Qt::ShiftModifier);
    QCOMPARE(f.checked(), (QList<int>{3, 9}));
}

void TestDataTable::checkBoxesFollowFindAndSort()
{
    TableFixture f(25, true);
    f.clickBox(0);
    f.clickBox(2);
    QCOMPARE(f.checked(), (QList<int>{1, 3}));

    // Sorting by points (100 - id) ascending puts id 25 first; marks stay with ids.
    f.view()->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);
    QCOMPARE(f.model->rowId(0), 25);
    QCOMPARE(f.checked(), (QList<int>{1, 3}));
    f.click("pushButtonRR");
    // In descending order of ids the last page holds 5, 4, 3, 2, 1, so id 1 stands in row 4.
    QCOMPARE(f.model->rowId(4), 1);
    QVERIFY(f.box(4)->isChecked());
    f.click("pushButtonLL");
    f.click("pushButtonRR");
    f.click("pushButtonLL");
    // Back in order of ids, the marked records 1 and 3 stand in rows 0 and 2 again.
    f.view()->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    QVERIFY(f.box(0)->isChecked());
    QVERIFY(!f.box(1)->isChecked());
    QVERIFY(f.box(2)->isChecked());

    f.findField()->setText(QStringLiteral("Žák"));
    f.click("pushButtonFind");
    // The text matches all 25 names, so the marks are gone because a find clears them, not because
    // their rows were filtered out.
    QVERIFY(f.checked().isEmpty());
    for (int r = 0; r < 10; ++r)
        QVERIFY(!f.box(r)->isChecked());

    // The short last page keeps boxes only on its own rows, and gets them back.
    f.click("pushButtonRR");
    QCOMPARE(f.model->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        QVERIFY(f.box(r));
    f.click("pushButtonL");
    for (int r = 0; r < 10; ++r)
        QVERIFY(f.box(r));
}

void TestDataTable::detailButtons()
{
    TableFixture f(25, true);
    QSignalSpy detailSet(f.table.get(), &DataTable::detailIdSet);

    QVERIFY(f.detail(0, 0));
    QCOMPARE(f.detail(0, 0)->text(), QStringLiteral("Detail"));
    QCOMPARE(f.detail(0, 1)->text(), QStringLiteral("Upravit"));
    QVERIFY(!f.detail(1, 0)->isEnabled());
    QVERIFY(!f.detail(2, 0));
    QVERIFY(f.detail(2, 1));

    // Row 4 holds id 5; the dialog must receive the id, the row and the detail column of the
    // clicked button.
    f.detail(4, 1)->click();
    QCOMPARE(detailSet.count(), 1);
    QCOMPARE(f.dialog->detailId(), 5);
    QCOMPARE(f.dialog->detailRow(), 4);
    QCOMPARE(f.dialog->detailColumn(), 1);

    // On page 2 the rows show other records: row 2 (id 13) has its button again.
    f.click("pushButtonR");
    QVERIFY(f.detail(2, 0));
    // Row 1 now holds id 12, so the button disabled for id 2 must not stay disabled.
    QVERIFY(f.detail(1, 0)->isEnabled());
    f.detail(2, 0)->click();
    QCOMPARE(f.dialog->detailId(), 13);
    QCOMPARE(f.dialog->detailColumn(), 0);
}

void TestDataTable::withoutDetailDialog()
{
    TableFixture f(25, false);
    QTableView *view = f.view();
    QVERIFY(view->isColumnHidden(0));
    for (int r = 0; r < f.model->rowCount(); ++r) {
        for (int c = 0; c < f.model->columnCount(); ++c)
            QVERIFY(!view->indexWidget(f.model->index(r, c)));
    }
    int dataWidth = 0;
    for (int c = 1; c <= 3; ++c)
        dataWidth += view->columnWidth(c);
    // Without a dialog just the data columns count. Their widths plus 70 are kept within the
    // table's limits: 300 px of columns would give 370 unless a limit cuts in. With a dialog the
    // same sum runs over every column.
    const int expected = qBound(f.table->minimumWidth(), dataWidth + 70, f.table->maximumWidth());
    QCOMPARE(f.table->preferredSize().width(), expected);

    TableFixture withDialog(25, true);
    QVERIFY(!withDialog.view()->isColumnHidden(0));
    int allWidth = 0;
    for (int c = 0; c < withDialog.model->columnCount(); ++c)
        allWidth += withDialog.view()->columnWidth(c);
    QCOMPARE(withDialog.table->preferredSize().width(),
             qBound(withDialog.table->minimumWidth(), allWidth + 70, withDialog.table->maximumWidth()));
}

void TestDataTable::returnRunsOneFind()
{
    TableFixture f(25, true);
    QSignalSpy finds(f.table.get(), &DataTable::beforeFind);
    f.table->show();
    // The field needs a shown window to take focus and key presses as it would in use.
    QVERIFY(QTest::qWaitForWindowExposed(f.table.get()));
    f.findField()->setFocus();
    QTest::keyClicks(f.findField(), QStringLiteral("3>95"));
    QTest::keyClick(f.findField(), Qt::Key_Return);
    QCOMPARE(finds.count(), 1);
    // The text asks for column 3 above 95. Points are 100 minus the id, so ids 1 to 4 match, with
    // 99 to 96 points.
    QCOMPARE(f.model->filteredRowCount(), 4);

    // Enter on the table itself runs the find as well; other keys do nothing.
    f.view()->setFocus();
    QTest::keyClick(f.table.get(), Qt::Key_Enter);
    QCOMPARE(finds.count(), 2);
    QTest::keyClick(f.table.get(), Qt::Key_A);
    QCOMPARE(finds.count(), 2);
}

void TestDataTable::invalidModelIgnoresEverything()
{
    QStringList headers{"Id"};
    // The null record list makes the model invalid; the table must still be built and stay usable
    // without acting on it.
    DataTableModel invalid(&headers, nullptr, 10, 1, 1);
    DatatableDialog dialog;
    dialog.model = &invalid;
    DataTable table(&invalid, &dialog);
    QSignalSpy finds(&table, &DataTable::beforeFind);
    table.findChild<QPushButton *>(QStringLiteral("pushButtonFind"))->click();
    table.findChild<QPushButton *>(QStringLiteral("pushButtonR"))->click();
    QTest::keyClick(&table, Qt::Key_Return);
    // Neither the find button nor the Return key may announce a find on such a model.
    QCOMPARE(finds.count(), 0);
    QCOMPARE(table.findChild<QLabel *>(QStringLiteral("labelPages"))->text(), QStringLiteral("NoData"));
    // With no columns to measure, the preferred size falls back to a fixed 300 x 300.
    QCOMPARE(table.preferredSize(), QSize(300, 300));
}

ZT_TEST_MAIN(TestDataTable)
#include "tst_datatable.moc"
