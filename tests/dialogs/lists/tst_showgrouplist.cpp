// "Správce skupin objektů": paging ten groups a page, the name, author, page
// and chapter filters, sorting by a header click, editing names and layers
// in their cells, the row buttons and their alternating texts, marking a
// group on its page and putting it back, the property panel asked to show a
// group of the page again, and writes the store refuses: the store keeps its
// row and says so, while the cell, the button and the page object follow.

#include "support/testenv.h"

#include "listsfixture.h"

#include "dialogs/lists/listshost.h"
#include "dialogs/lists/showgrouplist.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/recordingscenehost.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <memory>

using listsfixture::Document;
using listsfixture::RecordingPages;
using zt::test::ModalAnswerer;

namespace {

class RecordingDetails : public zt::ListsHost {
public:
    QList<int> shown;
    // The group records the property panel was asked to show again, with
    // the layer and the locked and deactivated flags each held then.
    QStringList panel;
    RecordingDetails() { zt::setListsHost(this); }
    ~RecordingDetails() override { zt::setListsHost(nullptr); }
    void showGroupDetail(int groupId) override { shown << groupId; }
    void refreshGroupPanel(zt::FileItemGroup *record) override
    {
        panel << QStringLiteral("%1:%2:%3:%4")
                     .arg(record->id)
                     .arg(record->layer)
                     .arg(record->locked ? 1 : 0)
                     .arg(record->deactivated ? 1 : 0);
    }
};

// A group row and, unless members is 0, that many rect items on the page.
int showgrouplistGroup(Document &d, const QString &name, const QVariant &author, int pageOrd, int members = 1,
                       int hidden = 0)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("insert into item_groups(name, layer, created_by, hidden, locked, deactivated) "
                             "values(:name, 5, :author, 0, 0, 0)"));
    q.bindValue(QStringLiteral(":name"), name);
    q.bindValue(QStringLiteral(":author"), author);
    if (!q.exec())
        qWarning() << "group insert failed" << q.lastError().text();
    const int id = q.lastInsertId().toInt();
    for (int i = 0; i < members; ++i) {
        QSqlQuery item(QSqlDatabase::database());
        item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, "
                                    "group_id, hidden) values(:page, 'rect', :left, 10, 30, 20, 3, 'teacher', :g, :h)"));
        item.bindValue(QStringLiteral(":page"), d.page.value(pageOrd));
        item.bindValue(QStringLiteral(":left"), 10 + 40 * i);
        item.bindValue(QStringLiteral(":g"), id);
        item.bindValue(QStringLiteral(":h"), hidden);
        if (!item.exec())
            qWarning() << "item insert failed" << item.lastError().text();
    }
    return id;
}

// The shown page of the document on a scene of its own, which the list
// reaches through the recording host.
struct ShowgrouplistScene {
    std::unique_ptr<zt::ScrivoView> view = std::make_unique<zt::ScrivoView>();
    std::unique_ptr<zt::ScrivoScene> scene = std::make_unique<zt::ScrivoScene>(view.get(), 800, 600);
    RecordingPages pages;
    explicit ShowgrouplistScene(int pageId)
    {
        view->setScene(scene.get());
        pages.scene = scene.get();
        zt::loadItemsOnScene(scene.get(), pageId, 0);
    }
    ~ShowgrouplistScene() { view->setScene(nullptr); }
};

QStringList showgrouplistShown(zt::ShowGroupList &list)
{
    QStringList names;
    for (int row = 0; row < list.contentTable()->rowCount(); ++row)
        if (!list.contentTable()->isRowHidden(row))
            names << list.contentTable()->item(row, 2)->text();
    return names;
}

QPushButton *showgrouplistButton(zt::ShowGroupList &list, int row, int column)
{
    return qobject_cast<QPushButton *>(list.contentTable()->cellWidget(row, column));
}

} // namespace

class TestShowGroupList : public QObject {
    Q_OBJECT

private slots:
    void paging_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lastPageRows");
        QTest::newRow("none") << 0 << "Stránka: 0/0" << 0;
        QTest::newRow("ten") << 10 << "Stránka: 1/1" << 10;
        QTest::newRow("eleven") << 11 << "Stránka: 1/2" << 1;
    }

    void paging()
    {
        QFETCH(int, groups);
        QFETCH(QString, label);
        QFETCH(int, lastPageRows);
        Document d(QStringLiteral("paging"));
        for (int i = 0; i < groups; ++i)
            showgrouplistGroup(d, QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("teacher"), 1);
        zt::ShowGroupList list;
        QCOMPARE(list.windowTitle(), QStringLiteral("Správce skupin objektů"));
        QCOMPARE(list.pageLabel()->text(), label);
        QCOMPARE(showgrouplistShown(list).size(), qMin(groups, 10));
        QTest::mouseClick(list.pageButton("prevPage"), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), label);
        QTest::mouseClick(list.pageButton("lastPage"), Qt::LeftButton);
        QCOMPARE(showgrouplistShown(list).size(), lastPageRows);
        const QString last = list.pageLabel()->text();
        QTest::mouseClick(list.pageButton("nextPage"), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), last);
    }

    void searchKeepsAReachablePage()
    {
        Document d(QStringLiteral("search"));
        for (int i = 0; i < 25; ++i)
            showgrouplistGroup(d, QStringLiteral("%1 %2").arg(i < 3 ? "Ryby" : "Ptáci").arg(i), QStringLiteral("teacher"), 1);
        zt::ShowGroupList list;
        QCOMPARE(list.pageLabel()->text(), QStringLiteral("Stránka: 1/3"));
        QTest::mouseClick(list.pageButton("lastPage"), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), QStringLiteral("Stránka: 3/3"));
        list.nameEdit()->setText(QStringLiteral("ryby"));
        QTest::mouseClick(list.searchButton(), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), QStringLiteral("Stránka: 1/1"));
        QCOMPARE(showgrouplistShown(list).size(), 3);
        list.nameEdit()->setText(QStringLiteral("nikde"));
        QTest::mouseClick(list.searchButton(), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), QStringLiteral("Stránka: 0/0"));
        list.nameEdit()->clear();
        QTest::mouseClick(list.searchButton(), Qt::LeftButton);
        QCOMPARE(list.pageLabel()->text(), QStringLiteral("Stránka: 1/3"));
    }

    void authorsPagesAndChapters()
    {
        Document d(QStringLiteral("filters"));
        d.chapters({"1:-:0:L:0", "2:1:1:L:1:Úvod", "3:1:4:L:1:Konec"});
        showgrouplistGroup(d, QStringLiteral("anonym"), QStringLiteral("Anonymous"), 1);
        showgrouplistGroup(d, QStringLiteral("prázdný"), QVariant(QVariant::String), 2);
        showgrouplistGroup(d, QStringLiteral("učitel"), QStringLiteral("TEACHER"), 5);
        showgrouplistGroup(d, QStringLiteral("bez položek"), QStringLiteral("teacher"), 1, 0);
        // Another author who owns items appears in the author filter.
        listsfixture::exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by) "
                                          "values(%1, 'rect', 0, 0, 5, 5, 1, 'pupil')").arg(d.page.value(3)));
        d.doc->invalidateUserLayers();
        zt::ShowGroupList list;
        QStringList entries;
        for (int i = 0; i < list.authorFilter()->count(); ++i)
            entries << list.authorFilter()->itemData(i).toString();
        QCOMPARE(entries, (QStringList{"", "teacher", "Anonymous", "pupil"}));
        QCOMPARE(list.contentTable()->item(0, 4)->text(), QStringLiteral("Anonymous"));
        QCOMPARE(list.contentTable()->item(1, 4)->text(), QStringLiteral("Anonymous"));

        list.authorFilter()->setCurrentIndex(2);
        list.filterData();
        QCOMPARE(showgrouplistShown(list), (QStringList{"anonym", "prázdný"}));
        list.authorFilter()->setCurrentIndex(1);
        list.filterData();
        QCOMPARE(showgrouplistShown(list), (QStringList{"učitel", "bez položek"}));
        list.authorFilter()->setCurrentIndex(0);

        // A group without items fails the page and the chapter filters.
        QVERIFY(list.chaptersFilter()->selectPage(d.page.value(1)));
        list.filterData();
        QCOMPARE(showgrouplistShown(list), QStringList{"anonym"});
        list.chaptersFilter()->resetPageFilter();
        QVERIFY(list.chaptersFilter()->selectChapter(2));
        list.filterData();
        QCOMPARE(showgrouplistShown(list), (QStringList{"anonym", "prázdný"}));
    }

    void sorting()
    {
        Document d(QStringLiteral("sorting"));
        const int a = showgrouplistGroup(d, QStringLiteral("Čáp"), QStringLiteral("teacher"), 1);
        const int b = showgrouplistGroup(d, QStringLiteral("Bobr"), QStringLiteral("teacher"), 1);
        const int c = showgrouplistGroup(d, QStringLiteral("Emu"), QStringLiteral("teacher"), 1);
        for (int i = 0; i < 9; ++i)
            showgrouplistGroup(d, QStringLiteral("Z%1").arg(i), QStringLiteral("teacher"), 1);
        listsfixture::exec(QStringLiteral("update item_groups set layer = 100 where id = %1").arg(a));
        listsfixture::exec(QStringLiteral("update item_groups set layer = 9 where id = %1").arg(c));
        zt::ShowGroupList list;
        list.show();
        QHeaderView *header = list.contentTable()->horizontalHeader();
        const auto click = [header](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2),
                              QApplication::doubleClickInterval() + 20);
        };
        click(2);
        QCOMPARE(showgrouplistShown(list).mid(0, 3), (QStringList{"Bobr", "Čáp", "Emu"}));
        // Layers as numbers: 5 before 9 before 100.
        click(3);
        QCOMPARE(showgrouplistShown(list).first(), QStringLiteral("Bobr"));
        QCOMPARE(list.rowGroupId(list.contentTable()->rowCount() - 1), a);
        list.sortDataDescending(3);
        QCOMPARE(showgrouplistShown(list).first(), QStringLiteral("Čáp"));
        // Ids as numbers; the widgets of a row follow it.
        list.sortDataDescending(1);
        QCOMPARE(list.rowGroupId(0), c + 9);
        list.sortDataAscending(1);
        QCOMPARE(list.rowGroupId(1), b);
        QTest::mouseClick(showgrouplistButton(list, 1, 8), Qt::LeftButton);
        QVERIFY(zt::ScrivoFile::groupDeactivated(b));
        // Columns 0 and 5 to 9 do not sort.
        const QList<int> before{list.rowGroupId(0), list.rowGroupId(1), list.rowGroupId(2)};
        list.sortDataDescending(0);
        list.sortDataDescending(7);
        QCOMPARE((QList<int>{list.rowGroupId(0), list.rowGroupId(1), list.rowGroupId(2)}), before);
    }

    void editingAndButtons()
    {
        Document d(QStringLiteral("edit"));
        const int g = showgrouplistGroup(d, QStringLiteral("Skupina"), QStringLiteral("teacher"), 1, 2);
        ShowgrouplistScene shown(d.page.value(1));
        zt::ScrivoScene *scene = shown.scene.get();
        RecordingDetails details;
        zt::ItemGroup *group = scene->groupById(g);
        QVERIFY(group);

        zt::ShowGroupList list;
        QTableWidget *table = list.contentTable();
        table->item(0, 2)->setText(QStringLiteral("Skupina A"));
        QCOMPARE(zt::ScrivoFile::groupName(g), QStringLiteral("Skupina A"));
        QCOMPARE(group->name, QStringLiteral("Skupina A"));
        // Every layer write is counted: the reset to 52 writes no second time.
        listsfixture::exec(QStringLiteral("create table layer_writes(layer)"));
        listsfixture::exec(QStringLiteral("create trigger count_layer_writes after update of layer on item_groups "
                                          "begin insert into layer_writes values(new.layer); end"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            table->item(0, 3)->setText(QStringLiteral("abc"));
            QCOMPARE(answer.titles(), QStringList{"Neplatný vstup"});
            QCOMPARE(answer.texts(), QStringList{"Hodnota zadaná do pole pro vrstvu není číslo.\nNová hodnota je 52."});
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(table->item(0, 3)->data(Qt::EditRole).toInt(), 52);
        QCOMPARE(zt::ScrivoFile::groupLayer(g), 52);
        QCOMPARE(listsfixture::value(QStringLiteral("select group_concat(layer) from layer_writes")).toString(),
                 QStringLiteral("52"));
        QCOMPARE(group->layer, 52);

        QPushButton *lock = showgrouplistButton(list, 0, 7);
        QCOMPARE(lock->text(), QStringLiteral("Uzamknout"));
        QTest::mouseClick(lock, Qt::LeftButton);
        QCOMPARE(lock->text(), QStringLiteral("Odemknout"));
        QVERIFY(zt::ScrivoFile::groupLocked(g));
        QVERIFY(!(group->flags() & QGraphicsItem::ItemIsSelectable));
        QTest::mouseClick(lock, Qt::LeftButton);
        QCOMPARE(lock->text(), QStringLiteral("Uzamknout"));
        QVERIFY(group->flags() & QGraphicsItem::ItemIsSelectable);

        QPushButton *activate = showgrouplistButton(list, 0, 8);
        QCOMPARE(activate->text(), QStringLiteral("Deaktivovat"));
        QTest::mouseClick(activate, Qt::LeftButton);
        QCOMPARE(activate->text(), QStringLiteral("Aktivovat"));
        QVERIFY(group->isDeactivated());
        QTest::mouseClick(activate, Qt::LeftButton);
        QCOMPARE(activate->text(), QStringLiteral("Deaktivovat"));

        auto *box = qobject_cast<QCheckBox *>(table->cellWidget(0, 0));
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(!zt::ScrivoFile::groupVisible(g));
        QVERIFY(!group->QGraphicsItemGroup::isVisible());

        QTest::mouseClick(showgrouplistButton(list, 0, 5), Qt::LeftButton);
        QCOMPARE(details.shown, QList<int>{g});

        // Marking twice: marked and framed, then back at its layer.
        const QList<int> members = zt::ScrivoFile::itemIdsOfGroup(g);
        box->click();
        QTest::mouseClick(showgrouplistButton(list, 0, 6), Qt::LeftButton);
        QCOMPARE(list.markedGroupId(), g);
        QCOMPARE(scene->fileItemById(members.first())->graphicsItem()->zValue(), 1000.0);
        QTest::mouseClick(showgrouplistButton(list, 0, 6), Qt::LeftButton);
        QCOMPARE(list.markedGroupId(), -1);
        QCOMPARE(scene->fileItemById(members.first())->graphicsItem()->zValue(), 3.0);
        // Closing the list unmarks.
        QTest::mouseClick(showgrouplistButton(list, 0, 6), Qt::LeftButton);
        list.show();
        list.accept();
        QCOMPARE(list.markedGroupId(), -1);
        QCOMPARE(scene->fileItemById(members.last())->graphicsItem()->zValue(), 3.0);
    }

    void secondMarkUnmarksTheFirst()
    {
        Document d(QStringLiteral("mark"));
        const int g1 = showgrouplistGroup(d, QStringLiteral("Jedna"), QStringLiteral("teacher"), 1);
        const int g2 = showgrouplistGroup(d, QStringLiteral("Dvě"), QStringLiteral("teacher"), 1, 1, 1);
        ShowgrouplistScene shown(d.page.value(1));
        zt::ScrivoScene *scene = shown.scene.get();
        const int hiddenMember = zt::ScrivoFile::itemIdsOfGroup(g2).first();
        zt::ShowGroupList list;
        QTest::mouseClick(showgrouplistButton(list, 0, 6), Qt::LeftButton);
        QCOMPARE(list.markedGroupId(), g1);
        QTest::mouseClick(showgrouplistButton(list, 1, 6), Qt::LeftButton);
        QCOMPARE(list.markedGroupId(), g2);
        QCOMPARE(scene->fileItemById(zt::ScrivoFile::itemIdsOfGroup(g1).first())->graphicsItem()->zValue(), 3.0);
        // A hidden member goes off the page again when unmarked.
        list.cancelCurrentHighlight();
        QVERIFY(!scene->fileItemById(hiddenMember) || !scene->fileItemById(hiddenMember)->graphicsItem()->isVisible());
    }

    // "Vlastnosti" opens the group dialog only for a group that lies on the
    // current page.
    void propertiesOnlyOnTheCurrentPage()
    {
        Document d(QStringLiteral("props"));
        const int here = showgrouplistGroup(d, QStringLiteral("Tady"), QStringLiteral("teacher"), 1);
        const int there = showgrouplistGroup(d, QStringLiteral("Jinde"), QStringLiteral("teacher"), 2);
        ShowgrouplistScene shown(d.page.value(1));
        zt::test::RecordingSceneHost sceneHost;
        QList<int> asked;
        sceneHost.groupPropertyDialog = [&asked](zt::GroupProperties &values) {
            asked << values.groupId;
            return false;
        };
        zt::ShowGroupList list;
        QCOMPARE(list.rowGroupId(1), there);
        QTest::mouseClick(showgrouplistButton(list, 1, 9), Qt::LeftButton);
        QVERIFY(asked.isEmpty());
        QTest::mouseClick(showgrouplistButton(list, 0, 9), Qt::LeftButton);
        QCOMPARE(asked, QList<int>{here});
    }

    // The layer cell and the lock and deactivate buttons ask the property
    // panel to show the group again, once the page's group holds the new
    // value; a group that is not on the current page is not asked for.
    void propertyPanelFollowsThePageGroup()
    {
        Document d(QStringLiteral("panel"));
        const int here = showgrouplistGroup(d, QStringLiteral("Tady"), QStringLiteral("teacher"), 1);
        const int there = showgrouplistGroup(d, QStringLiteral("Jinde"), QStringLiteral("teacher"), 2);
        ShowgrouplistScene shown(d.page.value(1));
        RecordingDetails host;
        zt::ShowGroupList list;
        QCOMPARE(list.rowGroupId(0), here);
        list.contentTable()->item(0, 3)->setText(QStringLiteral("8"));
        QTest::mouseClick(showgrouplistButton(list, 0, 7), Qt::LeftButton);
        QTest::mouseClick(showgrouplistButton(list, 0, 8), Qt::LeftButton);
        // Renaming and the other buttons leave the panel alone.
        list.contentTable()->item(0, 2)->setText(QStringLiteral("Tady 2"));
        qobject_cast<QCheckBox *>(list.contentTable()->cellWidget(0, 0))->click();
        QCOMPARE(host.panel, (QStringList{QStringLiteral("%1:8:0:0").arg(here), QStringLiteral("%1:8:1:0").arg(here),
                                          QStringLiteral("%1:8:1:1").arg(here)}));
        host.panel.clear();
        list.contentTable()->item(1, 3)->setText(QStringLiteral("9"));
        QTest::mouseClick(showgrouplistButton(list, 1, 7), Qt::LeftButton);
        QTest::mouseClick(showgrouplistButton(list, 1, 8), Qt::LeftButton);
        QVERIFY(host.panel.isEmpty());
        QCOMPARE(zt::ScrivoFile::groupLayer(there), 9);
    }

    // Another user's group: the store refuses each write and says so, and
    // keeps its row; the cell, the button and the page object show the
    // change all the same, until the list reads the groups again.
    void refusedWritesAreToldByTheStore()
    {
        Document d(QStringLiteral("refused"));
        const int g = showgrouplistGroup(d, QStringLiteral("Cizí"), QStringLiteral("pupil"), 1);
        ShowgrouplistScene shown(d.page.value(1));
        zt::ItemGroup *group = shown.scene->groupById(g);
        QVERIFY(group);
        zt::ShowGroupList list;
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        list.contentTable()->item(0, 2)->setText(QStringLiteral("Moje"));
        QCOMPARE(list.contentTable()->item(0, 2)->text(), QStringLiteral("Moje"));
        QCOMPARE(group->name, QStringLiteral("Moje"));
        list.contentTable()->item(0, 3)->setText(QStringLiteral("77"));
        QCOMPARE(list.contentTable()->item(0, 3)->text(), QStringLiteral("77"));
        QCOMPARE(group->layer, 77);
        QPushButton *lock = showgrouplistButton(list, 0, 7);
        QTest::mouseClick(lock, Qt::LeftButton);
        QCOMPARE(lock->text(), QStringLiteral("Odemknout"));
        QVERIFY(!(group->flags() & QGraphicsItem::ItemIsSelectable));
        QPushButton *activate = showgrouplistButton(list, 0, 8);
        QTest::mouseClick(activate, Qt::LeftButton);
        QCOMPARE(activate->text(), QStringLiteral("Aktivovat"));
        QVERIFY(group->isDeactivated());
        auto *box = qobject_cast<QCheckBox *>(list.contentTable()->cellWidget(0, 0));
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!group->QGraphicsItemGroup::isVisible());
        // The store's refusal, once for each of the five writes, and its row
        // as it was.
        QCOMPARE(answer.titles(), (QStringList{"Chyba", "Chyba", "Chyba", "Chyba", "Chyba"}));
        QCOMPARE(zt::ScrivoFile::groupName(g), QStringLiteral("Cizí"));
        QCOMPARE(zt::ScrivoFile::groupLayer(g), 5);
        QVERIFY(!zt::ScrivoFile::groupLocked(g));
        QVERIFY(!zt::ScrivoFile::groupDeactivated(g));
        QVERIFY(zt::ScrivoFile::groupVisible(g));
        // Read again, the list shows the stored group.
        list.refreshData();
        QCOMPARE(list.contentTable()->item(0, 2)->text(), QStringLiteral("Cizí"));
        QCOMPARE(showgrouplistButton(list, 0, 7)->text(), QStringLiteral("Uzamknout"));
    }
};

ZT_TEST_MAIN(TestShowGroupList)
#include "tst_showgrouplist.moc"
