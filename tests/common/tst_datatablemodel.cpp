/*
 * Drives DataTableModel over short in-memory record lists and compares the ids it shows, in order,
 * with ids worked out by hand. The fixture owns the headers and records and passes the model their
 * addresses, so the model works on the owner's data. The tests page, find, sort and check rows,
 * then read the result back through rowId and the signals. Where a test has a data table, its rows
 * name the case and carry the expected ids. A record starts with its id, which is model column 1,
 * because column 0 holds the check boxes.
 */
#include "support/testenv.h"

#include "common/widgets/datatablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

using zt::DataTableModel;

namespace {

using Records = QList<QStringList>;

// 25 records "1".."25" with a name and a number column.
Records datatablemodelNumbered(int count)
{
    // The third field is three times the id, so sorting by it descending exactly reverses the ids.
    // It also makes the number column differ from the id column.
    Records records;
    for (int i = 1; i <= count; ++i)
        records << QStringList{QString::number(i), QStringLiteral("Záznam %1").arg(i), QString::number(i * 3)};
    return records;
}

// Id, number, name: the rows the find cases below are checked against.
Records datatablemodelFindRecords()
{
    // The odd cells are deliberate inputs: "x" is a non-number in the number column, "4=X" looks
    // like a condition, "b\nabc" holds a line break and "abc d" has a blank after abc. Changing a
    // cell shifts the expected ids in findFilters_data and matchAnswersTheSameSearch.
    return {
        {"1", "7", "Abc"},
        {"2", "3", "xabcx"},
        {"3", "12", "abc"},
        {"4", "x", "ABC"},
        {"5", "9", "other"},
        {"6", "10", "b\nabc"},
        {"7", "4=X", "zz"},
        {"8", "1", "abc d"},
    };
}

// The model over the owner's lists, watched by Qt's model tester all along.
struct ModelFixture {
    // One heading for each column of the default layout: check box, three data columns, one detail
    // column. The check box and detail headings are empty.
    QStringList headers{"", "Id", "Jméno", "Číslo", ""};
    // This copy must outlive the model, which is given its address. Members are destroyed in
    // reverse order, so the tester goes first, then the model, then the lists.
    Records records;
    std::unique_ptr<DataTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

    ModelFixture(const Records &rows, int pageSize, int dataColumns = 3, int detailColumns = 1)
        : records(rows)
    {
        // The pointers lead into this fixture, so it has to stay in place while the model is in
        // use.
        model.reset(new DataTableModel(&headers, &records, pageSize, dataColumns, detailColumns));
        // In QtTest mode a breach of the item model contract, such as a wrong row count around a
        // reset, fails the test that is running.
        tester.reset(new QAbstractItemModelTester(model.get(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // The ids shown on the current page, in row order.
    QList<int> pageIds() const
    {
        QList<int> ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->rowId(r);
        return ids;
    }

    // The ids of all filtered records, walking the pages from the first.
    QList<int> allIds() const
    {
        // Starting from page 1 makes the answer independent of the page the caller was on. The
        // method is const and still moves the model, because constness does not pass through the
        // unique_ptr.
        model->firstPage();
        QList<int> ids = pageIds();
        // The loop turns a page while records remain after the pages already read. With 8 records
        // by 3 it runs for 3 < 8 and 6 < 8 and stops at 9, which gives three pages; with no
        // records it does not run.
        for (int page = 1; page * model->pageSize() < model->filteredRowCount(); ++page) {
            model->nextPage();
            ids << pageIds();
        }
        // The caller's page is not restored: the model is left on page 1.
        model->firstPage();
        return ids;
    }
};

QList<int> datatablemodelSorted(QList<int> ids)
{
    // Used where a test cares which ids are checked but not in what order checkedIds returns them.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> datatablemodelRange(int first, int last)
{
    // Both ends are included, so 21 to 25 gives five ids.
    QList<int> ids;
    for (int i = first; i <= last; ++i)
        ids << i;
    return ids;
}

} // namespace

class TestDataTableModel : public QObject {
    Q_OBJECT
private slots:
    void pagesOfTwentyFiveByTen();
    void emptyRecordList();
    void cellsAndHeaders();
    void invalidModelDoesNothing();
    void findFilters_data();
    void findFilters();
    void matchAnswersTheSameSearch();
    void sortOrders_data();
    void sortOrders();
    void findClearsChecksSortKeepsThem();
    void findRepaginatesFromAnyPage();
};

// 25 records by 10 make the pages 1-10, 11-20 and 21-25. The two signal arguments are the first
// and last record number of the page, counted from 1.
void TestDataTableModel::pagesOfTwentyFiveByTen()
{
    ModelFixture f(datatablemodelNumbered(25), 10);
    QSignalSpy pages(f.model.get(), &DataTableModel::pageChanged);
    // Clearing after each read lets a later count of 0 prove that the moves since then were
    // silent. The list must not be empty here, so call this only after a move that is expected to
    // signal.
    auto lastPage = [&pages]() {
        const QList<QVariant> args = pages.takeLast();
        pages.clear();
        return qMakePair(args.at(0).toInt(), args.at(1).toInt());
    };

    QCOMPARE(f.model->rowCount(), 10);
    QCOMPARE(f.model->columnCount(), 5);
    QCOMPARE(f.pageIds(), datatablemodelRange(1, 10));

    QCOMPARE(f.model->nextPage(), 0);
    QCOMPARE(lastPage(), qMakePair(11, 20));
    QCOMPARE(f.pageIds(), datatablemodelRange(11, 20));

    QCOMPARE(f.model->nextPage(), 0);
    QCOMPARE(lastPage(), qMakePair(21, 25));
    // The short last page holds only its five records.
    QCOMPARE(f.model->rowCount(), 5);
    QCOMPARE(f.model->shownRowCount(), 5);
    QCOMPARE(f.pageIds(), datatablemodelRange(21, 25));
    // The row counts within the page: row 0 of the third page is record 21.
    QCOMPARE(f.model->index(0, 2).data().toString(), QStringLiteral("Záznam 21"));

    // A move past the last page leaves the page as it is and emits nothing.
    f.model->nextPage();
    QCOMPARE(pages.count(), 0);

    f.model->previousPage();
    QCOMPARE(lastPage(), qMakePair(11, 20));
    QCOMPARE(f.model->rowCount(), 10);

    f.model->lastPage();
    QCOMPARE(lastPage(), qMakePair(21, 25));
    f.model->firstPage();
    QCOMPARE(lastPage(), qMakePair(1, 10));
    QCOMPARE(f.model->rowCount(), 10);
    f.model->previousPage();
    f.model->firstPage();
    QCOMPARE(pages.count(), 0);

    // Rows past the filtered records name no record.
    QCOMPARE(f.model->rowId(-1), -1);
    // The last page has rows 0 to 4, so row 5 is the first without a record.
    f.model->lastPage();
    QCOMPARE(f.model->rowId(5), -1);
}

void TestDataTableModel::emptyRecordList()
{
    ModelFixture f(Records(), 10);
    // An empty list still makes a valid model. What hasRows rejects is a missing list or page
    // size, as in invalidModelDoesNothing.
    QVERIFY(f.model->hasRows());
    QCOMPARE(f.model->rowCount(), 0);
    QCOMPARE(f.model->filteredRowCount(), 0);

    QSignalSpy pages(f.model.get(), &DataTableModel::pageChanged);
    QSignalSpy boxes(f.model.get(), &DataTableModel::freshCheckBoxes);
    f.model->resetFilter();
    QCOMPARE(pages.count(), 1);
    // The empty page is reported as 1 to 0: the last number lies below the first, so a reader must
    // not take the pair for a range of one.
    QCOMPARE(pages.at(0).at(0).toInt(), 1);
    QCOMPARE(pages.at(0).at(1).toInt(), 0);
    QCOMPARE(boxes.count(), 0);

    // One page only: no move reports anything.
    pages.clear();
    f.model->nextPage();
    f.model->lastPage();
    QCOMPARE(pages.count(), 0);
}

void TestDataTableModel::cellsAndHeaders()
{
    // The second record has two fields instead of three, and its id is not a number.
    ModelFixture f({{"5", "první\nřádek", "3"}, {"x7", "krátký"}}, 10, 3, 1);
    QCOMPARE(f.model->index(0, 0).data(), QVariant());
    // A line break inside a cell is shown as a blank, which keeps the row on one line.
    QCOMPARE(f.model->index(0, 2).data().toString(), QStringLiteral("první řádek"));
    QCOMPARE(f.model->index(0, 2).data(Qt::EditRole), QVariant());
    // A cell the record lacks shows nothing; a non-number id reads as 0.
    QCOMPARE(f.model->index(1, 3).data(), QVariant());
    QCOMPARE(f.model->rowId(0), 5);
    QCOMPARE(f.model->rowId(1), 0);

    QCOMPARE(f.model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Jméno"));
    // A column outside the table gives an empty string, while a vertical header gives an invalid
    // variant. The two are different answers.
    QCOMPARE(f.model->headerData(7, Qt::Horizontal), QVariant(QString()));
    QCOMPARE(f.model->headerData(0, Qt::Vertical), QVariant());

    QCOMPARE(f.model->checkColumn(), 0);
    QCOMPARE(f.model->firstDataColumn(), 1);
    // The detail columns follow the check box column and the three data columns: 1 + 3 = 4.
    QCOMPARE(f.model->firstDetailColumn(), 4);
}

void TestDataTableModel::invalidModelDoesNothing()
{
    Records records = datatablemodelNumbered(3);
    QStringList headers;
    // Each of the three models lacks one thing: the header list, the record list or a page size.
    // The headers of the second and third are an empty list, but a present one.
    DataTableModel noHeaders(nullptr, &records, 10, 3, 0);
    DataTableModel noRecords(&headers, nullptr, 10, 3, 0);
    DataTableModel noPageSize(&headers, &records, 0, 3, 0);
    for (DataTableModel *model : {&noHeaders, &noRecords, &noPageSize}) {
        QVERIFY(!model->hasRows());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
        // The page size reads 0 even for the two models built with 10.
        QCOMPARE(model->pageSize(), 0);
        QCOMPARE(model->find(QStringLiteral("1")), -1);
        QCOMPARE(model->nextPage(), -1);
        QCOMPARE(model->previousPage(), -1);
        QCOMPARE(model->firstPage(), -1);
        QCOMPARE(model->lastPage(), -1);
        QCOMPARE(model->rowId(0), -1);
        QCOMPARE(model->checkColumn(), -1);
        QCOMPARE(model->firstDetailColumn(), -1);
        QVERIFY(!model->insertRows(0, 1));
        QVERIFY(!model->index(0, 0).isValid());
        model->toggleRowChecked(0);
        QVERIFY(model->checkedIds().isEmpty());
    }
}

void TestDataTableModel::findFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");

    // Both parts must hold. Numbers compare as numbers, so 12 and 10 pass 2>5; "x" compares as
    // text and passes too, while 3 and 1 drop records 2 and 8.
    QTest::newRow("free text with a numeric or text condition") << "abc 2>5" << QList<int>{1, 3, 4, 6};
    QTest::newRow("column beyond the data columns searched as text") << "4=x" << QList<int>{7};
    QTest::newRow("empty condition value lets everything pass") << "1=" << datatablemodelRange(1, 8);
    // Column 2 below 5 keeps 3 and 1 as numbers, and "4=X" as text because "4" sorts before "5".
    QTest::newRow("empty condition dropped, the next one kept") << "1= 2<5" << QList<int>{2, 7, 8};
    QTest::newRow("trailing blank belongs to the value") << "3=abc " << QList<int>{8};
    QTest::newRow("contains, any case") << "3=abc" << QList<int>{1, 2, 3, 4, 6, 8};
    QTest::newRow("range of two conditions") << "2>=9 2<=10" << QList<int>{5, 6};
    // The cells 12, 10 and 1 all contain a 1, so = does not mean an exact match.
    QTest::newRow("= is containment") << "2=1" << QList<int>{3, 6, 8};
    QTest::newRow("free text in any data cell") << "12" << QList<int>{3};
    QTest::newRow("nothing matches") << "nikde" << QList<int>{};
    QTest::newRow("empty text") << "" << datatablemodelRange(1, 8);
}

void TestDataTableModel::findFilters()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    // A page size of 3 spreads the longer results over several pages, so allIds also checks the
    // paging after a find.
    ModelFixture f(datatablemodelFindRecords(), 3);
    QSignalSpy actualized(f.model.get(), &DataTableModel::actualized);
    // 0 means the search was carried out, also when nothing matched; -1 is kept for an invalid
    // model.
    QCOMPARE(f.model->find(text), 0);
    QCOMPARE(actualized.count(), 1);
    QCOMPARE(f.model->filteredRowCount(), ids.size());
    QCOMPARE(f.allIds(), ids);
}

void TestDataTableModel::matchAnswersTheSameSearch()
{
    ModelFixture f(datatablemodelFindRecords(), 3);
    f.model->find(QStringLiteral("zz"));
    const QModelIndexList hits = f.model->match(QModelIndex(), Qt::DisplayRole, QStringLiteral("abc 2>5"));
    QList<int> positions;
    // The hit's row is a position in the full list, not a row of the page: 5 appears here although
    // the page holds at most 3 rows.
    for (const QModelIndex &hit : hits) {
        QCOMPARE(hit.column(), 0);
        positions << hit.row();
    }
    // Positions in the whole record list, whatever the last find kept.
    QCOMPARE(positions, (QList<int>{0, 2, 3, 5}));
}

void TestDataTableModel::sortOrders_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");

    const Records numbers{{"1", "10"}, {"2", "9"}, {"3", "-4"}, {"4", " 100"}};
    // A single "x" turns the whole column to text order: "10", "100", "9", "x", hence ids 1, 4, 2,
    // 3. In the list above, the blank before 100 does not stop it from being a number.
    const Records mixed{{"1", "10"}, {"2", "9"}, {"3", "x"}, {"4", "100"}};
    const Records texts{{"1", "b"}, {"2", "B"}, {"3", "a"}, {"4", "Č"}};
    QTest::newRow("numbers: 9 before 10") << numbers << 2 << int(Qt::AscendingOrder) << QList<int>{3, 2, 1, 4};
    QTest::newRow("numbers descending") << numbers << 2 << int(Qt::DescendingOrder) << QList<int>{4, 1, 2, 3};
    QTest::newRow("one non-number: by text, 10 before 9") << mixed << 2 << int(Qt::AscendingOrder)
                                                         << QList<int>{1, 4, 2, 3};
    QTest::newRow("text by code units, capitals first") << texts << 2 << int(Qt::AscendingOrder)
                                                       << QList<int>{2, 3, 1, 4};
    QTest::newRow("the id column is numeric") << texts << 1 << int(Qt::DescendingOrder) << QList<int>{4, 3, 2, 1};
    QTest::newRow("check-box column does not sort") << numbers << 0 << int(Qt::DescendingOrder)
                                                   << QList<int>{1, 2, 3, 4};
    QTest::newRow("a cell the first record lacks does not sort") << numbers << 3 << int(Qt::DescendingOrder)
                                                                << QList<int>{1, 2, 3, 4};
}

void TestDataTableModel::sortOrders()
{
    QFETCH(Records, records);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    // Two data columns and no detail column, so column 3 lies past the table. All four records fit
    // on one page, and pageIds gives the full order.
    ModelFixture f(records, 10, 2, 0);
    f.model->sort(column, Qt::SortOrder(order));
    QCOMPARE(f.pageIds(), ids);
}

void TestDataTableModel::findClearsChecksSortKeepsThem()
{
    ModelFixture f(datatablemodelNumbered(25), 10);
    // toggleRowChecked takes a row of the current page: row 1 is id 2. Three toggles of row 4
    // leave id 5 checked, and the fourth below clears it.
    f.model->toggleRowChecked(1);
    f.model->toggleRowChecked(4);
    f.model->toggleRowChecked(4);
    f.model->toggleRowChecked(4);
    QCOMPARE(datatablemodelSorted(f.model->checkedIds()), (QList<int>{2, 5}));
    f.model->toggleRowChecked(4);
    QCOMPARE(f.model->checkedIds(), QList<int>{2});

    // Descending by number: page 1 now shows ids 25..16, the marks stay with ids.
    f.model->toggleRowChecked(2);
    f.model->sort(3, Qt::DescendingOrder);
    QCOMPARE(datatablemodelSorted(f.model->checkedIds()), (QList<int>{2, 3}));
    QCOMPARE(f.model->rowId(0), 25);
    QVERIFY(!f.model->isRowChecked(0));
    f.model->lastPage();
    QCOMPARE(f.pageIds(), (QList<int>{5, 4, 3, 2, 1}));
    // Rows 2 and 3 of this page are ids 3 and 2, the two that were checked before the sort.
    QVERIFY(f.model->isRowChecked(2));
    QVERIFY(f.model->isRowChecked(3));

    // The text matches all 25 records, so the marks vanish because of the find itself and not
    // because their rows were filtered out.
    f.model->find(QStringLiteral("Záznam"));
    QVERIFY(f.model->checkedIds().isEmpty());
    f.model->toggleRowChecked(0);
    f.model->resetFilter();
    QVERIFY(f.model->checkedIds().isEmpty());
}

void TestDataTableModel::findRepaginatesFromAnyPage()
{
    ModelFixture f(datatablemodelNumbered(25), 10);
    f.model->lastPage();
    QSignalSpy pages(f.model.get(), &DataTableModel::pageChanged);
    // Ids below 12: 11 records on two pages.
    f.model->find(QStringLiteral("1<12"));
    // The jump from page 3 to page 1 and the new record count arrive as one signal, not one for
    // each change.
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), 1);
    QCOMPARE(pages.at(0).at(1).toInt(), 10);
    QCOMPARE(f.model->rowCount(), 10);
    f.model->nextPage();
    QCOMPARE(f.model->rowCount(), 1);
    // This find starts from page 2 and shrinks the result to one record, so staying on that page
    // would show nothing.
    f.model->find(QStringLiteral("1=25"));
    QCOMPARE(f.model->rowCount(), 1);
    QCOMPARE(f.model->rowId(0), 25);
    f.model->resetFilter();
    QCOMPARE(f.model->rowCount(), 10);
    QCOMPARE(f.model->filteredRowCount(), 25);
}

ZT_TEST_MAIN(TestDataTableModel)
#include "tst_datatablemodel.moc"
