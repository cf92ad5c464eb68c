// The table view announces each selection change, by the program or the user, and
// shows its selected indexes to others.

#include "support/testenv.h"

#include "common/widgets/mylistwidget.h"
#include "common/widgets/mytableview.h"

#include <QSignalSpy>
#include <QStandardItemModel>

// The spy counts signals, so each step below pins down how many arrive as well as that one
// arrives.
class TestMyTableView : public QObject {
    Q_OBJECT
private slots:
    void selectionChanges()
    {
        QStandardItemModel model(4, 3);
        zt::MyTableView view;
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        QSignalSpy spy(&view, &zt::MyTableView::signalSelectionChanged);

        view.selectRow(1);
        QCOMPARE(spy.count(), 1);
        // Whole rows are selected and the model has three columns, so row 1 yields three indexes.
        QCOMPARE(view.selectedIndexes().size(), 3);
        for (const QModelIndex &i : view.selectedIndexes())
            QCOMPARE(i.row(), 1);

        // Moving the selection drops row 1 and takes row 2, yet counts as one change: the total
        // goes from 1 to 2.
        view.selectRow(2);
        QCOMPARE(spy.count(), 2);

        view.clearSelection();
        QCOMPARE(spy.count(), 3);
        QVERIFY(view.selectedIndexes().isEmpty());

        // Clearing what is already clear changes nothing.
        view.clearSelection();
        QCOMPARE(spy.count(), 3);
    }

    void userClick()
    {
        QStandardItemModel model(3, 2);
        zt::MyTableView view;
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        // The click is aimed by the cell's place on screen, so the view must be shown and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy spy(&view, &zt::MyTableView::signalSelectionChanged);
        const QRect cell = view.visualRect(model.index(2, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(spy.count(), 1);
        // Row selection is not set here, so the click takes just the one cell.
        QCOMPARE(view.selectedIndexes(), QModelIndexList{model.index(2, 1)});
    }
};

ZT_TEST_MAIN(TestMyTableView)
#include "tst_mytableview.moc"
