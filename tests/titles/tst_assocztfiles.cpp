// The workbook chooser "Pracovní sešity": names, descriptions and icons read
// step by step, a missing database in red and still choosable, separator rows
// that do nothing, the placement at the anchor within the screen area, and
// Escape.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "titles/dialogs/assocztfiles.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest/QtTest>

using namespace zt;
using zt::test::TestEnv;

namespace {

// A workbook database "documents/<folder>/<file>" with its documents row.
QString assocztfilesWorkbook(const QString &folder, const QString &file, const QString &name, const QString &desc)
{
    // The file is created under the data root, while the returned path leaves the root out, which
    // is the form the dialog is given.
    const QString dir = dataRootPath() + QStringLiteral("documents/") + folder;
    QDir().mkpath(dir);
    {
        // The connection has its own name, so it does not touch the default one. The inner block
        // makes db and q go away before removeDatabase(), which Qt requires, because a connection
        // still in use cannot be removed properly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(dir + QLatin1Char('/') + file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table documents (id integer primary key, name, desc, created_by, created_on, "
                              "updated_on, assoc_zt_file)"));
        // The values go in by position, one for each of the seven columns. The sixth, updated_on,
        // is the date the dialog shows as "Vydáno".
        q.prepare(QStringLiteral("insert into documents values (1, ?, ?, 'nakl', '2020-05-02', '2021-01-01', '')"));
        q.addBindValue(name);
        q.addBindValue(desc);
        q.exec();
        db.close();
    }
    // Frees the name, so that the next call can open its own database under it.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return QStringLiteral("documents/") + folder + QLatin1Char('/') + file;
}

} // namespace

// The paths are made once and shared: index 0 has a database and an icon, 1 has no database, 2 has
// a database without an icon. In the table the workbook i stands in row 2 * i, with a separator
// row under it.
class TestAssocZTFiles : public QObject {
    Q_OBJECT

    QStringList m_paths;

private slots:
    void initTestCase()
    {
        m_paths << assocztfilesWorkbook(QStringLiteral("ps1"), QStringLiteral("ps1.zt"), QStringLiteral("Sešit 1"),
                                        QStringLiteral("První díl"));
        // Twice as wide as high and larger than the icon column's limit, so the scaling shows: 200
        // x 100 times 0.64 is 128 x 64.
        QImage icon(200, 100, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(dataRootPath() + QStringLiteral("documents/ps1/index.png")));
        // Nothing is created for this path, so opening it must fail.
        m_paths << QStringLiteral("documents/chybi/chybi.zt");
        m_paths << assocztfilesWorkbook(QStringLiteral("ps2"), QStringLiteral("ps2.zt"), QStringLiteral("Sešit 2"),
                                        QStringLiteral("Druhý díl"));
    }

    void readsStepByStep()
    {
        AssocZTFiles dialog(m_paths, QRect(0, 0, 1000, 800), 100, 700);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pracovní sešity"));
        AssocZTFilesModel *model = dialog.model();
        // Three workbooks with a separator row each: 3 * 2 = 6.
        QCOMPARE(model->rowCount(), 6);
        // The dialog is not shown yet and nothing has been read, so the row has just the file name
        // from the path to offer.
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("ps1.zt - informace se načítají..."));
        QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        // The last separator has no workbook after it and is hidden, though the model still counts
        // it.
        QVERIFY(dialog.tableView()->isRowHidden(5));
        dialog.show();
        // The missing database counts as read too, otherwise the count would stop at 2 and the
        // wait would run out.
        QTRY_COMPARE_WITH_TIMEOUT(model->infoCount(), 3, 5000);
        // One workbook per 50 ms step, icons and texts in turn.
        auto *label = qobject_cast<QLabel *>(dialog.tableView()->indexWidget(model->index(0, 1)));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<b>Sešit 1</b><br/>První díl"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Vydáno 01.01.2021"));
        // Row 2 is the second workbook, 2 * 1. Its message comes from the model itself, so no
        // label may cover the cell, as checked below.
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Databázi chybi.zt nelze otevřít!"));
        QCOMPARE(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!dialog.tableView()->indexWidget(model->index(2, 1)));
        // The icon, scaled to 128 x 64, widens the icon column.
        QTRY_COMPARE(dialog.tableView()->columnWidth(0), 128);
        QVERIFY(dialog.tableView()->columnWidth(1) >= 20);
        QCOMPARE(dialog.tableView()->columnWidth(2), 160);
    }

    void choosing()
    {
        AssocZTFiles dialog(m_paths, QRect(0, 0, 1000, 800), 100, 700);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.model()->infoCount(), 3, 5000);
        QTableView *view = dialog.tableView();
        // A separator row does nothing.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 2)).center());
        QVERIFY(dialog.isVisible());
        // -1 stands for no choice.
        QCOMPARE(dialog.chosenRow(), -1);
        // The missing workbook can still be chosen.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 2)).center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The result is the index in the list of paths, not the table row: row 2 gives 2 / 2 = 1.
        QCOMPARE(dialog.chosenRow(), 1);

        // A press on a workbook's label chooses it.
        AssocZTFiles second(m_paths, QRect(0, 0, 1000, 800), 100, 700);
        second.show();
        QTRY_COMPARE_WITH_TIMEOUT(second.model()->infoCount(), 3, 5000);
        // The label covers its cell and receives the mouse itself, so a press on it is a different
        // way in from a press on the view.
        QWidget *label = second.tableView()->indexWidget(second.model()->index(4, 1));
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(second.result(), int(QDialog::Accepted));
        // Table row 4 is the path with index 4 / 2 = 2.
        QCOMPARE(second.chosenRow(), 2);

        AssocZTFiles third(m_paths, QRect(0, 0, 1000, 800), 100, 700);
        third.show();
        // Sent without waiting for the workbooks, so the dialog must also close while they are
        // still being read.
        QTest::keyClick(&third, Qt::Key_Escape);
        QCOMPARE(third.result(), int(QDialog::Rejected));
        QCOMPARE(third.chosenRow(), -1);
    }

    // The lower left corner stands at the anchor, within the screen area.
    void placement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<int>("left"); // -1: the right edge on the screen area's
        QTest::addColumn<int>("top"); // -1: the anchor's y minus the height
        QTest::newRow("fits") << 3 << QPoint(100, 700) << 100 << -1;
        // Placed at 900 the dialog would reach past 1000, so it is moved left until its right edge
        // fits.
        QTest::newRow("near the right edge") << 3 << QPoint(900, 700) << -1 << -1;
        // Twelve workbooks need more than the 500 pixels above the anchor, so the dialog is cut to
        // them: its top is at 0 and its bottom stays at the anchor.
        QTest::newRow("capped at the top") << 12 << QPoint(40, 500) << 40 << 0;
    }
    void placement()
    {
        QFETCH(int, count);
        QFETCH(QPoint, anchor);
        QFETCH(int, left);
        QFETCH(int, top);
        QStringList paths;
        // The three known paths are repeated as needed, so 12 entries hold each of them four
        // times.
        for (int i = 0; i < count; ++i)
            paths << m_paths.at(i % m_paths.size());
        AssocZTFiles dialog(paths, QRect(0, 0, 1000, 800), anchor.x(), anchor.y());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The frame includes the window's border and title, and it is this outer edge that must
        // keep within the area.
        const QRect frame = dialog.frameGeometry();
        if (left >= 0)
            QCOMPARE(frame.left(), left);
        else
            QCOMPARE(frame.right() + 1, 1000);
        // QRect's bottom() is the last row inside, so one is added to get the edge. This holds in
        // every row, the capped one included.
        QCOMPARE(frame.bottom() + 1, anchor.y());
        // Without a fixed top, the height must follow the content: three workbooks stay below 300
        // although 700 pixels are free above the anchor.
        if (top >= 0)
            QCOMPARE(frame.top(), top);
        else
            QVERIFY(frame.height() < 300);
    }
};

ZT_TEST_MAIN(TestAssocZTFiles)
#include "tst_assocztfiles.moc"
