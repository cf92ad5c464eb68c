// "Hromadné operace" on a real document: the page rows of single and double
// pages without sub-pages, the stored background of each choice, pages the
// document refuses counted in the report, and the copy of a selected group
// onto several pages as one new group.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "dialogs/batchpageedit.h"
#include "dialogs/pages/pageprophost.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using zt::BatchPageEdit;

namespace {

// The window's side: how often it was asked to show its page again.
class BatchpageeditWindow : public zt::PagePropHost {
public:
    // Registers itself as the one global host for as long as it exists. A test that needs no
    // repainting simply makes none, and the destructor leaves no pointer to a dead object.
    BatchpageeditWindow() { zt::setPagePropHost(this); }
    ~BatchpageeditWindow() override { zt::setPagePropHost(nullptr); }
    QList<QAction *> gridMenuActions() override { return {}; }
    // Shows nothing and just counts, so a test can tell "asked once" from "asked again".
    void showCurrentPage() override { ++shown; }
    int shown = 0;
};

} // namespace

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestBatchPageEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;

    // Pages 1..masters with one sub-page of the first.
    void open(int masters, bool doublePages = false, int startPage = 1)
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        zt::DocumentRecord record;
        record.dblPg = doublePages;
        record.startPage = startPage;
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("batch")) + QStringLiteral("/b.zt"), record));
        zt::setCurrentDocument(m_doc.get());
        // A new document already has page 1, so the loop inserts one page fewer than asked. For
        // masters = 3 it inserts after 1 and after 2, which gives the pages 1, 2 and 3.
        for (int ord = 1; ord < masters; ++ord)
            m_doc->insertPageAfter(ord);
        // The sub-page is there to be left out: the rows of the list and the grid types below must
        // not contain it.
        m_doc->insertSubPage(m_doc->pageIdByOrd(1));
    }

    // Reads the stored column and not the page cache. Sub-pages are filtered out whether sub is
    // null or empty, and the order makes entry i the page with ord i + 1.
    QList<int> gridTypes() const
    {
        QList<int> types;
        QSqlQuery q(QStringLiteral("select grid_type from pages where sub is null or sub = '' order by ord"));
        while (q.next())
            types << q.value(0).toInt();
        return types;
    }

private slots:
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void pageRows_data()
    {
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QStringList>("rows");
        // Single pages count up from the start page: 5, 6, 7.
        QTest::newRow("single from 5") << false << 5 << QStringList{"Strana 5", "Strana 6", "Strana 7"};
        // With double pages each row takes two numbers, so the third page starts at 1 + 2 * 2 = 5
        // and reads "5, 6".
        QTest::newRow("double from 1") << true << 1 << QStringList{"Strany 1, 2", "Strany 3, 4", "Strany 5, 6"};
    }
    void pageRows()
    {
        QFETCH(bool, doublePages);
        QFETCH(int, startPage);
        QFETCH(QStringList, rows);
        open(3, doublePages, startPage);
        // Without a scene there can be no selected objects, which is why the copy button is
        // expected to be off.
        BatchPageEdit dialog(nullptr);
        QStringList shown;
        for (int i = 0; i < dialog.form()->listWidgetSrc->count(); ++i)
            shown << dialog.form()->listWidgetSrc->item(i)->text();
        QCOMPARE(shown, rows);
        QVERIFY(!dialog.form()->butCopyObjects->isEnabled());
    }

    void gridTypeValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("stored");
        // The plain background ignores the size: 30 is given and 0 is stored.
        QTest::newRow("plain") << 0 << 30 << 0;
        // The size sits above the low byte and the choice in it: 20 * 256 + 1 = 5121. In the next
        // row it is 5 * 256 + 2 = 1282.
        QTest::newRow("lines 20") << 1 << 20 << 5121;
        QTest::newRow("squares 5") << 2 << 5 << 1282;
        // The colours carry no size, so the index itself is stored. With 40 mixed in, the same
        // colour would get different values.
        QTest::newRow("colour 2 whatever the size") << 4 << 40 << 4;
        QTest::newRow("colour 4") << 6 << 5 << 6;
    }
    void gridTypeValues()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(int, stored);
        QCOMPARE(BatchPageEdit::gridTypeFor(index, size), stored);
    }

    // The chosen pages, the current one among them, get the background; the
    // page another user owns keeps its own and the report counts it.
    void applyBackground()
    {
        open(3);
        QSqlQuery q;
        // The owner is changed behind the document's back, straight in the table. The page cache
        // has to be loaded again below, or the document would still take page 3 for the teacher's.
        QVERIFY(q.exec(QStringLiteral("update pages set created_by = 'colleague' where ord = 3")));
        m_doc->reloadPageCache();
        BatchpageeditWindow window;
        BatchPageEdit dialog(nullptr);
        dialog.form()->comboBoxGridType->setCurrentIndex(1);
        QVERIFY(dialog.form()->spinBoxGridSize->isEnabled());
        dialog.form()->spinBoxGridSize->setValue(20);
        dialog.form()->listWidgetSrc->selectAll();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // More than one message may come, since a refused page can raise its own before the
        // report. The report is therefore looked up as the last text.
        answer.setRepeat(true);
        dialog.on_butApplyBackground_clicked();
        // Pages 1 and 2 get 20 * 256 + 1, page 3 keeps its 0. One refusal does not stop or undo
        // the others.
        QCOMPARE(gridTypes(), (QList<int>{5121, 5121, 0}));
        // The cached record must follow the table too, since the table alone was read in the line
        // above.
        QCOMPARE(m_doc->pageRecord(m_doc->actPageId())->gridType, 5121);
        QVERIFY(!answer.texts().contains(QStringLiteral("Nastavení pozadí proběhlo úspěšně.")));
        // The report names the pages done out of the pages chosen: three selected, one refused.
        QVERIFY(answer.texts().last().contains(QLatin1String("2 z 3")));
        // The current page was among them: the window shows it again.
        QCOMPARE(window.shown, 1);

        // No refusal: success.
        dialog.form()->comboBoxGridType->setCurrentIndex(4);
        QVERIFY(!dialog.form()->spinBoxGridSize->isEnabled());
        // The earlier selectAll() still holds. Without clearing it, page 3 would be chosen again
        // and the report would speak of a refusal.
        dialog.form()->listWidgetSrc->clearSelection();
        dialog.form()->listWidgetSrc->item(1)->setSelected(true);
        dialog.on_butApplyBackground_clicked();
        // Row 1 is page 2, so just the middle value changes, to the colour's index 4.
        QCOMPARE(gridTypes(), (QList<int>{5121, 4, 0}));
        QCOMPARE(answer.texts().last(), QStringLiteral("Nastavení pozadí proběhlo úspěšně."));
        // The current page was not among the chosen ones this time, so the count stays at 1.
        QCOMPARE(window.shown, 1);
    }

    // A selected group of three copied to two pages: six new items in one new
    // group; the button then goes off.
    void copyGroupToTwoPages()
    {
        open(3);
        const int first = m_doc->pageIdByOrd(1);
        QList<int> ids;
        for (int i = 0; i < 3; ++i) {
            QSqlQuery q;
            // The three rectangles are 20 wide and start at 10, 40 and 70, so they do not overlap.
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, created_by) "
                                     "values(:pg, 'rect', :x, 10, 20, 20, 65, '#ff00ff00', 'teacher')"));
            q.bindValue(QStringLiteral(":pg"), first);
            q.bindValue(QStringLiteral(":x"), 10 + 30 * i);
            QVERIFY(q.exec());
            ids << q.lastInsertId().toInt();
        }
        // The group is made in the store before the page is loaded, so that loadItemsOnScene()
        // builds it along with its members.
        const int groupId = m_doc->createGroup(ids, 112, false, false, QStringLiteral("Trojice"), QString());
        QGraphicsView view;
        auto *scene = new zt::ScrivoScene(&view, 800, 600);
        // The view becomes the scene's parent and deletes it. The view is declared before the
        // dialog, so the scene outlives the dialog that holds a pointer to it.
        scene->setParent(&view);
        view.setScene(scene);
        zt::loadItemsOnScene(scene, first);
        QVERIFY(scene->groupById(groupId));
        // The selection is made before the dialog opens, because the copy button is expected to be
        // on right after the constructor.
        scene->groupById(groupId)->setSelected(true);

        BatchPageEdit dialog(scene);
        QVERIFY(dialog.form()->butCopyObjects->isEnabled());
        // Rows 1 and 2 are the pages 2 and 3. Row 0, the page the group comes from, is left out so
        // that the source items are not counted as copies.
        dialog.form()->listWidgetSrc->item(1)->setSelected(true);
        dialog.form()->listWidgetSrc->item(2)->setSelected(true);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        dialog.on_butCopyObjects_clicked();
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Kopírování objektů proběhlo úspěšně.")});
        // Everything outside the source page is a copy: 3 items * 2 pages = 6 rows. One distinct
        // group_id means that the copies on both pages share a single group and do not get one per
        // page.
        QSqlQuery q(QStringLiteral("select count(*), count(distinct group_id) from items where pg_id <> %1").arg(first));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 6);
        QCOMPARE(q.value(1).toInt(), 1);
        // Any group with another id must be the new one, and it has to take over the name.
        QSqlQuery g(QStringLiteral("select name from item_groups where id <> %1").arg(groupId));
        QVERIFY(g.next());
        QCOMPARE(g.value(0).toString(), QStringLiteral("Trojice"));
        QVERIFY(!dialog.form()->butCopyObjects->isEnabled());
    }
};

ZT_TEST_MAIN(TestBatchPageEdit)
#include "tst_batchpageedit.moc"
