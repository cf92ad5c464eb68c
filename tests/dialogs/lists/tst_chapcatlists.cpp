// "Kapitoly" and the category lists: rows, filters that ignore accents and
// case, the printed numbers of double pages, clicks that show a page and
// close the list, column and row sizes (also in tablet mode), one list panel
// at a time, the jump sources, subjects, sort labels and the page filter.

#include "common/dialogs/modaldialogs.h"
#include "support/testenv.h"

#include "listsfixture.h"

#include "config/prefs.h"
#include "dialogs/lists/showcatlist.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/pagecacherecord.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QWindow>

#include <memory>

using listsfixture::Document;
using listsfixture::RecordingPages;

namespace {

QLabel *chapcatNameLabel(zt::ShowChapList &list, int row)
{
    return qobject_cast<QLabel *>(list.tableView()->indexWidget(list.tableView()->model()->index(row, 0)));
}

QPushButton *chapcatButton(QTableView *view, int row, int column)
{
    return qobject_cast<QPushButton *>(view->indexWidget(view->model()->index(row, column)));
}

void chapcatClick(QTableView *view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    // Far enough apart that two clicks are no double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center(),
                      QApplication::doubleClickInterval() + 20);
    // The finger scroller hands a tap on as a posted press and release.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A jump item on the page of ord from leading to src.
void chapcatJump(Document &d, int fromOrd, const QString &src)
{
    listsfixture::exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                      "values(%1, 'jump', '%2', 0, 0, 32, 32, 112)")
                           .arg(d.page.value(fromOrd))
                           .arg(src));
}

QStringList chapcatRowTexts(zt::ShowCatList &list)
{
    QStringList rows;
    for (int r = 0; r < list.model()->rowTotal; ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(list.model()->index(r + 2, 0).data().toString(),
                         list.model()->index(r + 2, 1).data().toString(),
                         list.model()->index(r + 2, 2).data().toString());
    return rows;
}

} // namespace

class TestChapCatLists : public QObject {
    Q_OBJECT

    void cleanup()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

private slots:
    void chapterRowsAndFilter()
    {
        Document d(QStringLiteral("chap"));
        listsfixture::exec(QStringLiteral("update documents set dbl_pg = 1, start_page = 1"));
        d.doc->reloadDocumentRecord();
        d.chapters({"1:-:0:L:0", "2:1:1:L:1:Úvod", "3:1:3:R:1:ČERVENÁ KNIHA", "4:3:4:L:1:Savci", "5:1:2:L:0:Skrytá",
                    "6:5:2:R:1:Pod skrytou"});
        RecordingPages pages;
        zt::ShowChapList list;
        list.resize(500, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.rows().size(), 4);
        const QStringList names{"Úvod", "Pod skrytou", "ČERVENÁ KNIHA", "Savci"};
        const QList<int> indents{3, 7, 3, 7};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(chapcatNameLabel(list, row)->text(), names.at(row));
            QCOMPARE(chapcatNameLabel(list, row)->contentsMargins().left(), indents.at(row));
        }
        // Double pages: a start on the right half shows the right number.
        QCOMPARE(list.tableView()->model()->index(2, 1).data().toString(), QStringLiteral("6"));
        QCOMPARE(list.tableView()->model()->index(0, 1).data().toString(), QStringLiteral("1"));

        list.nameFilter()->setText(QStringLiteral("cervena"));
        QTest::mouseClick(list.applyFilter(), Qt::LeftButton);
        QCOMPARE(list.rows().size(), 1);
        QCOMPARE(chapcatNameLabel(list, 0)->text(), QStringLiteral("ČERVENÁ KNIHA"));
        // A modal window's stay-on-top round trip shows the list again; it was
        // never hidden and keeps its filter.
        zt::resumeStayOnTop(zt::suspendStayOnTop());
        QCOMPARE(list.nameFilter()->text(), QStringLiteral("cervena"));
        QCOMPARE(list.rows().size(), 1);

        // The page number column does nothing; the name shows the page and closes.
        chapcatClick(list.tableView(), 0, 1);
        QVERIFY(pages.shown.isEmpty());
        QVERIFY(list.isVisible());
        chapcatClick(list.tableView(), 0, 0);
        QCOMPARE(pages.shown, QList<int>{d.page.value(3)});
        QVERIFY(!list.isVisible());
        // Every show rebuilds with an empty filter; "Zobrazit" does the same.
        list.show();
        QCOMPARE(list.rows().size(), 4);
        QTest::mouseClick(chapcatButton(list.tableView(), 3, 2), Qt::LeftButton);
        QCOMPARE(pages.shown.last(), d.page.value(4));
        QVERIFY(!list.isVisible());
    }

    void nameColumnNeverNarrowerThan20()
    {
        Document d(QStringLiteral("narrow"));
        d.chapters({"1:-:0:L:0", "2:1:1:L:1:Úvod"});
        zt::ShowChapList list;
        list.resize(60, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.tableView()->columnWidth(0), 20);
        QVERIFY(chapcatButton(list.tableView(), 0, 2)->isEnabled());
    }

    void tabletSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("filterPoints");
        QTest::addColumn<int>("filterHeight");
        QTest::newRow("64") << 64 << 96 << 38 << 12 << 39;
        QTest::newRow("128") << 128 << 192 << 90 << 18 << 79;
        QTest::newRow("160") << 160 << 240 << 112 << 22 << 99;
    }

    void tabletSizes()
    {
        QFETCH(int, size);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, filterPoints);
        QFETCH(int, filterHeight);
        Document d(QStringLiteral("tablet"));
        d.chapters({"1:-:0:L:0", "2:1:1:L:1:Úvod"});
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::prefs().tabletToolsSize = size;
        zt::ShowChapList list;
        list.show();
        QCOMPARE(list.tableView()->columnWidth(1), column);
        QCOMPARE(list.tableView()->rowHeight(0), row);
        QCOMPARE(list.nameFilter()->font().pointSize(), filterPoints);
        QCOMPARE(list.nameFilter()->height(), filterHeight);
        QCOMPARE(chapcatButton(list.tableView(), 0, 2)->styleSheet(), QStringLiteral("font-size:%1px").arg(size / 2));
        QCOMPARE(list.applyFilter()->styleSheet(), QStringLiteral("font-size: %1px").arg(size / 2));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void oneListPanelAtATime()
    {
        Document d(QStringLiteral("panels"));
        d.chapters({"1:-:0:L:0"});
        zt::ShowChapList chapters;
        zt::ShowCatList category(1);
        chapters.show();
        category.show();
        QVERIFY(!chapters.isVisible());
        chapters.show();
        QVERIFY(!category.isVisible());
    }

    // Both panels stay on top, fill the free height of their screen at the
    // first resize (width kept, later resizes left alone), and come down to
    // the screen's top when activated above it.
    void panelWindow_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("Kapitoly") << 0;
        QTest::newRow("Zajímavosti") << 1;
    }

    void panelWindow()
    {
        QFETCH(int, category);
        Document d(QStringLiteral("window"));
        d.chapters({"1:-:0:L:0", "2:1:1:L:1:Úvod"});
        std::unique_ptr<QDialog> panel;
        if (category)
            panel = std::make_unique<zt::ShowCatList>(category);
        else
            panel = std::make_unique<zt::ShowChapList>();
        QVERIFY(panel->windowFlags() & Qt::WindowStaysOnTopHint);
        panel->resize(300, 200);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        const QRect available = panel->windowHandle()->screen()->availableGeometry();
        QTRY_COMPARE(panel->frameGeometry().height(), available.height());
        QCOMPARE(panel->width(), 300);
        panel->resize(320, 250);
        QTRY_COMPARE(panel->size(), QSize(320, 250));

        QEvent activate(QEvent::WindowActivate);
        panel->move(40, 10);
        QApplication::sendEvent(panel.get(), &activate);
        QCOMPARE(panel->pos(), QPoint(40, 10));
        panel->move(40, -30);
        QCOMPARE(panel->y(), -30);
        QApplication::sendEvent(panel.get(), &activate);
        QCOMPARE(panel->pos(), QPoint(40, 0));
    }

    void categoryRows()
    {
        Document d(QStringLiteral("cat"), 9);
        for (int ord : {6, 8})
            listsfixture::exec(QStringLiteral("update pages set cat_id = 2 where id = %1").arg(d.page.value(ord)));
        listsfixture::exec(QStringLiteral("update pages set name = 'Rostliny#Biologie' where id = %1").arg(d.page.value(6)));
        listsfixture::exec(QStringLiteral("update pages set name = 'a#b#c' where id = %1").arg(d.page.value(8)));
        listsfixture::exec(QStringLiteral("update pages set cat_id = 2, name = 'Nikam' where id = %1").arg(d.page.value(9)));
        listsfixture::exec(QStringLiteral("update pages set hidden = 1 where id = %1").arg(d.page.value(4)));
        chapcatJump(d, 7, QStringLiteral("6"));
        chapcatJump(d, 3, QStringLiteral("6"));
        chapcatJump(d, 3, QStringLiteral("6")); // twice on one page: once
        chapcatJump(d, 4, QStringLiteral("8")); // a hidden page does not lead
        chapcatJump(d, 8, QStringLiteral("6")); // a page of the category does not lead
        chapcatJump(d, 2, QStringLiteral("x8"));
        chapcatJump(d, 2, QString());
        chapcatJump(d, 5, QStringLiteral("8"));
        chapcatJump(d, 1, QStringLiteral("2")); // not a category page
        d.doc->reloadPageCache();

        RecordingPages pages;
        zt::ShowCatList list(2);
        list.resize(700, 400);
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("MPV"));
        QCOMPARE(chapcatRowTexts(list), (QStringList{"a|b#c|5", "Rostliny|Biologie|3, 7"}));
        QVERIFY(!list.view()->isColumnHidden(1));

        // Sorting: the first key's label takes no click.
        QCOMPARE(list.headerLabel(0)->cursor().shape(), list.cursor().shape());
        QCOMPARE(list.headerLabel(2)->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(list.headerLabel(2), Qt::LeftButton);
        QCOMPARE(list.sortMode(), 0x102);
        QCOMPARE(chapcatRowTexts(list), (QStringList{"Rostliny|Biologie|3, 7", "a|b#c|5"}));
        QTest::mouseClick(list.headerLabel(2), Qt::LeftButton);
        QCOMPARE(list.sortMode(), 0x102);
        QTest::mouseClick(list.headerLabel(1), Qt::LeftButton);
        QCOMPARE(list.sortMode(), 0x021);
        QTest::mouseClick(list.headerLabel(0), Qt::LeftButton);
        QCOMPARE(list.sortMode(), 0x210);

        // Renaming re-sorts without a reload.
        d.doc->setPageName(d.page.value(8), QStringLiteral("Zoo#b"));
        list.pageNameChanged(d.page.value(8));
        QCOMPARE(chapcatRowTexts(list), (QStringList{"Rostliny|Biologie|3, 7", "Zoo|b|5"}));

        // Filters ignore accents and case.
        d.doc->pageRecord(d.page.value(6))->name = QStringLiteral("Červená#Biologie");
        list.nameFilter()->setText(QStringLiteral("cerv"));
        list.butApplyFilter_clicked();
        QCOMPARE(chapcatRowTexts(list), QStringList{"Červená|Biologie|3, 7"});
        zt::resumeStayOnTop(zt::suspendStayOnTop());
        QCOMPARE(list.nameFilter()->text(), QStringLiteral("cerv"));
        QCOMPARE(list.sortMode(), 0x210);
        list.nameFilter()->clear();
        list.subjectFilter()->setText(QStringLiteral("BIOL"));
        list.butApplyFilter_clicked();
        QCOMPARE(list.model()->rowTotal, 1);
        list.subjectFilter()->clear();

        // The page filter: yellow, only what that page leads to.
        list.pageFilter()->setCurrentIndex(list.pageFilterIds().indexOf(d.page.value(7)) + 1);
        QVERIFY(list.pageFilter()->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QCOMPARE(chapcatRowTexts(list), QStringList{"Červená|Biologie|7"});
        // A refresh keeps the chosen page by its id.
        list.refresh();
        QCOMPARE(list.pageFilterIds().at(list.pageFilter()->currentIndex() - 1), d.page.value(7));
        list.pageFilter()->setCurrentIndex(0);
        QCOMPARE(list.pageFilter()->styleSheet(), list.pageFilterStyle());
        QCOMPARE(list.model()->rowTotal, 2);

        // Going to a page: name or button, then the list closes; pages column does nothing.
        chapcatClick(list.view(), 2, 2);
        QVERIFY(pages.shown.isEmpty());
        chapcatClick(list.view(), 2, 1);
        QCOMPARE(pages.shown, QList<int>{list.sortedRow(0)->pageId});
        QVERIFY(!list.isVisible());
        list.show();
        QTest::mouseClick(chapcatButton(list.view(), 3, 3), Qt::LeftButton);
        QCOMPARE(pages.shown.last(), list.sortedRow(1)->pageId);
    }

    void otherCategoryShowsNameWhole()
    {
        Document d(QStringLiteral("cat1"));
        listsfixture::exec(QStringLiteral("update pages set cat_id = 1, name = 'Les#Houby' where id = %1").arg(d.page.value(5)));
        chapcatJump(d, 2, QStringLiteral("5"));
        d.doc->reloadPageCache();
        zt::ShowCatList list(1);
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Zajímavosti"));
        QVERIFY(list.view()->isColumnHidden(1));
        QCOMPARE(chapcatRowTexts(list), QStringList{"Les#Houby||2"});
    }

    // The page filter offers the shown pages under their numbers of now: a
    // page put in before the chosen one renumbers the entries, and the
    // chosen page stays chosen under its new number; a page that went is
    // no longer offered, and with it the choice goes back to "Vše".
    void categoryPageFilterFollowsThePages()
    {
        Document d(QStringLiteral("catpages"));
        listsfixture::exec(QStringLiteral("update pages set cat_id = 1, name = 'Les' where id = %1").arg(d.page.value(6)));
        chapcatJump(d, 3, QStringLiteral("6"));
        chapcatJump(d, 5, QStringLiteral("6"));
        d.doc->reloadPageCache();
        const auto entries = [](const zt::ShowCatList &list) {
            QStringList texts;
            for (int i = 0; i < list.pageFilter()->count(); ++i)
                texts << list.pageFilter()->itemText(i);
            return texts;
        };
        zt::ShowCatList list(1);
        list.show();
        QCOMPARE(entries(list), (QStringList{"Vše", "1", "2", "3", "4", "5", "6"}));
        const int leading = d.page.value(5);
        list.pageFilter()->setCurrentIndex(5);
        QCOMPARE(chapcatRowTexts(list), QStringList{"Les||5"});

        QVERIFY(d.doc->insertPageAfter(1) > 0);
        list.refresh();
        QCOMPARE(entries(list), (QStringList{"Vše", "1", "2", "3", "4", "5", "6", "7"}));
        QCOMPARE(list.pageFilter()->currentText(), QStringLiteral("6"));
        QCOMPARE(list.pageFilterIds().at(list.pageFilter()->currentIndex() - 1), leading);
        QVERIFY(list.pageFilter()->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QCOMPARE(chapcatRowTexts(list), QStringList{"Les||6"});

        listsfixture::exec(QStringLiteral("update pages set hidden = 1 where id = %1").arg(leading));
        d.doc->reloadPageCache();
        list.refresh();
        QCOMPARE(entries(list), (QStringList{"Vše", "1", "2", "3", "4", "5", "7"}));
        QCOMPARE(list.pageFilter()->currentIndex(), 0);
        QCOMPARE(list.pageFilter()->styleSheet(), list.pageFilterStyle());
        QCOMPARE(chapcatRowTexts(list), QStringList{"Les||4"});
    }

    void categoryTabletRows()
    {
        Document d(QStringLiteral("cattablet"));
        listsfixture::exec(QStringLiteral("update pages set cat_id = 1 where id = %1").arg(d.page.value(5)));
        chapcatJump(d, 2, QStringLiteral("5"));
        d.doc->reloadPageCache();
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::prefs().tabletToolsSize = 128;
        zt::ShowCatList list(1);
        list.show();
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list.view()->rowHeight(row), 89);
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }
};

ZT_TEST_MAIN(TestChapCatLists)
#include "tst_chapcatlists.moc"
