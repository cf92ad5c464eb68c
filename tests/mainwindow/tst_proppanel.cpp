// "Panel vlastností", made here as a window would make it (the program's own
// window never does): its modes by selection, the kept reference point of a
// typed size, the point bounds of polygons, the group minimum, alignment of
// several items, flags on several items, a filling that writes nothing, and
// its help key.

#include "common/dialogs/helppagehook.h"
#include "dialogs/widgets/refpoint.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/proppanel.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QSpinBox>
#include <QSqlQuery>
#include <memory>

using zt::PropPanel;
using zt::test::TestEnv;

class TestPropPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<PropPanel> panel;

    // Three rectangles (one narrow), a polygon and a group of two rectangles on page 1.
    void openDocument()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("panel")) + QStringLiteral("/panel.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Panel"), QSize(800, 600));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("panelfixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(id, layer) values(1, 70)")));
            for (const QString &values :
                 {QStringLiteral("1, 'rect', 100, 100, 50, 40, NULL, NULL"),
                  QStringLiteral("2, 'rect', 300, 200, 30, 30, NULL, NULL"),
                  QStringLiteral("3, 'poly', 0, 0, 1, 1, '10.5,20.5;40.5,20.5;25.5,60.5', NULL"),
                  QStringLiteral("4, 'rect', 500, 400, 30, 30, NULL, 1"),
                  QStringLiteral("5, 'rect', 560, 420, 30, 30, NULL, 1"),
                  QStringLiteral("6, 'rect', 700, 50, 5, 8, NULL, NULL")})
                QVERIFY(q.exec(QStringLiteral("insert into items(id, type, left, top, width, height, region, group_id, "
                                              "pg_id, layer, pen_width) values(%1, 1, 112, 0)")
                                   .arg(values)));
            q.clear();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("panelfixture"));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get())->fileItemById(1));
        panel = std::make_unique<PropPanel>(window.get());
        panel->show();
    }

    zt::GraphicsFileItem *item(int id) { return zt::test::pageScene(window.get())->fileItemById(id); }
    QGraphicsItem *shown(int id) { return item(id)->graphicsItem(); }

    void select(const QList<QGraphicsItem *> &items)
    {
        zt::test::pageScene(window.get())->clearSelection();
        for (QGraphicsItem *i : items)
            i->setSelected(true);
    }

    QSpinBox *box(const char *name) { return panel->findChild<QSpinBox *>(QLatin1String(name)); }
    QCheckBox *check(const char *name) { return panel->findChild<QCheckBox *>(QLatin1String(name)); }
    zt::RefPoint *selector() { return panel->findChild<zt::RefPoint *>(QStringLiteral("refSelector")); }

    QVariantMap row(int id) { return zt::test::currentItemRow(QStringLiteral("id = %1").arg(id)); }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
        openDocument();
    }

    void cleanup()
    {
        panel.reset();
        window.reset();
    }

    // A typed width (height) keeps the chosen column (row) of the item in
    // place: an item 60 wide at 10 given a width of 100 (or 7).
    void keptEdge_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("edge");
        QTest::newRow("right column") << 5 << true << 100 << -30;
        QTest::newRow("centre column") << 4 << true << 100 << -10;
        QTest::newRow("left column") << 3 << true << 100 << 10;
        QTest::newRow("halves truncate") << 4 << true << 7 << 37;
        QTest::newRow("bottom row") << 7 << false << 100 << -30;
        QTest::newRow("middle row") << 3 << false << 100 << -10;
        QTest::newRow("top row") << 2 << false << 100 << 10;
        QTest::newRow("outside") << 9 << true << 100 << 10;
        QTest::newRow("no point") << -1 << false << 100 << 10;
    }

    void keptEdge()
    {
        QFETCH(int, point);
        QFETCH(bool, horizontal);
        QFETCH(int, newSize);
        QFETCH(int, edge);
        QCOMPARE(zt::propPanelKeptEdge(point, horizontal, 10, 60, newSize), edge);
    }

    void pointBounds()
    {
        zt::FileItem poly;
        poly.type = QStringLiteral("polyline");
        poly.region = QStringLiteral("10.5,3;20.4,4");
        QCOMPARE(zt::propPanelPointBounds(poly), QRect(11, 3, 10, 1));
        poly.type = QStringLiteral("poly");
        poly.region = QStringLiteral("-0.5,0.25;2.0,1.75");
        // x -0.5 -> -1, y 0.25 -> 0, width 2.5 -> 3, height 1.5 -> 2
        QCOMPARE(zt::propPanelPointBounds(poly), QRect(-1, 0, 3, 2));
        poly.region.clear();
        QCOMPARE(zt::propPanelPointBounds(poly), QRect(0, 0, 0, 0));
    }

    // Modes by selection; the values of one item, of a polygon by its points,
    // of a group with its minimum; filling writes nothing.
    void modesAndValues()
    {
        QCOMPARE(panel->selectionMode(), 0);
        QVERIFY(!box("xBox")->isEnabled());
        QVERIFY(!check("lockBox")->isEnabled());
        QCOMPARE(selector()->mode(), int(zt::RefPointOff));

        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());
        select({shown(1)});
        QCOMPARE(panel->selectionMode(), 1);
        QCOMPARE((QList<int>{panel->xValue(), panel->yValue(), panel->widthValue(), panel->heightValue(),
                             panel->layerValue()}),
                 (QList<int>{100, 100, 50, 40, 112}));
        QCOMPARE(box("widthBox")->minimum(), 0);
        QCOMPARE(selector()->mode(), int(zt::RefPointNine));

        select({shown(3)});
        QCOMPARE((QList<int>{panel->xValue(), panel->yValue(), panel->widthValue(), panel->heightValue(),
                             panel->rotationValue()}),
                 (QList<int>{11, 21, 30, 40, 0}));

        zt::ItemGroup *group = zt::test::pageScene(window.get())->groupById(1);
        QVERIFY(group);
        select({group});
        QCOMPARE(panel->selectionMode(), 1);
        QCOMPARE(box("widthBox")->minimum(), 20);
        QCOMPARE(panel->layerValue(), 70);
        QCOMPARE(panel->widthValue(), 90);
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());

        // After the group's minimum of 20 a narrow item shows its own width.
        select({shown(6)});
        QCOMPARE(box("widthBox")->minimum(), 0);
        QCOMPARE((QList<int>{panel->widthValue(), panel->heightValue()}), (QList<int>{5, 8}));
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());

        select({shown(1), shown(2)});
        QCOMPARE(panel->selectionMode(), 2);
        QVERIFY(!box("xBox")->isEnabled());
        QVERIFY(check("lockBox")->isEnabled());
        QCOMPARE(panel->xValue(), 0);
        QCOMPARE(selector()->mode(), int(zt::RefPointEdges));
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());
    }

    // A width typed with the right column chosen keeps the right edge.
    void typedSizeKeepsThePoint()
    {
        select({shown(1)});
        selector()->setPoint(45, 1); // middle right
        QCOMPARE(panel->refPointValue(), 5);
        panel->setWidthValue(81);
        QCOMPARE(row(1).value(QStringLiteral("width")).toInt(), 81);
        QCOMPARE(row(1).value(QStringLiteral("left")).toInt(), 69);
        QCOMPARE(panel->xValue(), 69);
        selector()->setPoint(25, 1); // centre
        panel->setHeightValue(61);
        QCOMPARE(row(1).value(QStringLiteral("height")).toInt(), 61);
        QCOMPARE(row(1).value(QStringLiteral("top")).toInt(), 40 / 2 + 100 - 61 / 2);
        QCOMPARE(item(1)->height, 61);
    }

    // A size typed for a group resizes its members and keeps the side of the
    // chosen point: members 500-530 and 560-590 across, 400-430 and 420-450
    // down, a width of 120 or a height of 100.
    void typedSizeResizesTheGroup_data()
    {
        QTest::addColumn<bool>("width");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::newRow("width, right kept") << true << 45 << 1 << QRect(470, 400, 40, 30) << QRect(550, 420, 40, 30);
        QTest::newRow("width, left kept") << true << 5 << 0 << QRect(500, 400, 40, 30) << QRect(580, 420, 40, 30);
        QTest::newRow("height, bottom kept") << false << 45 << 2 << QRect(500, 350, 30, 60) << QRect(560, 390, 30, 60);
        QTest::newRow("height, top kept") << false << 5 << 0 << QRect(500, 400, 30, 60) << QRect(560, 440, 30, 60);
    }

    // A height typed after a width: the group's scaled width is a hair off its
    // whole number and must still count as unchanged.
    void heightAfterWidth()
    {
        zt::ItemGroup *group = zt::test::pageScene(window.get())->groupById(1);
        QVERIFY(group);
        select({group});
        selector()->setPoint(45, 1); // middle right
        panel->setWidthValue(120);
        selector()->setPoint(45, 2); // bottom right
        panel->setHeightValue(100);
        const zt::FileItem first = zt::ScrivoFile::selectItemsById(4);
        const zt::FileItem second = zt::ScrivoFile::selectItemsById(5);
        QCOMPARE(QRect(first.left, first.top, first.width, first.height), QRect(470, 350, 40, 60));
        QCOMPARE(QRect(second.left, second.top, second.width, second.height), QRect(550, 390, 40, 60));
    }

    void typedSizeResizesTheGroup()
    {
        QFETCH(bool, width);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        zt::ItemGroup *group = zt::test::pageScene(window.get())->groupById(1);
        QVERIFY(group);
        select({group});
        selector()->setPoint(column, row);
        if (width)
            panel->setWidthValue(120);
        else
            panel->setHeightValue(100);
        auto place = [](int id) {
            const zt::FileItem stored = zt::ScrivoFile::selectItemsById(id);
            return QRect(stored.left, stored.top, stored.width, stored.height);
        };
        QCOMPARE(place(4), first);
        QCOMPARE(place(5), second);
    }

    // Several items aligned to their common box; the polygon by its points.
    void alignment()
    {
        select({shown(1), shown(2), shown(3)});
        auto box = [this](int id) {
            const zt::FileItem stored = zt::ScrivoFile::selectItemsById(id);
            return stored.type == QLatin1String("poly")
                       ? zt::propPanelPointBounds(stored)
                       : QRect(stored.left, stored.top, stored.width, stored.height);
        };
        // Common box: left 11, top 21, right 330, bottom 230.
        panel->refPointChanged(8);
        QCOMPARE(box(1), QRect(330 - 50, 230 - 40, 50, 40));
        QCOMPARE(box(2), QRect(300, 200, 30, 30));
        QCOMPARE(box(3), QRect(330 - 30, 230 - 40, 30, 40));
        // Now left 280, top 190.
        panel->refPointChanged(0);
        QCOMPARE(box(1), QRect(280, 190, 50, 40));
        QCOMPARE(box(2), QRect(280, 190, 30, 30));
        QCOMPARE(box(3), QRect(280, 190, 30, 40));
        panel->refPointChanged(7);
        QCOMPARE(box(2), QRect(280, 200, 30, 30));
        panel->refPointChanged(4);
        QCOMPARE(box(2), QRect(280, 200, 30, 30));
        QCOMPARE(box(3), QRect(280, 190, 30, 40));
    }

    // The flags act on every selected item; on a group only the group.
    void flags()
    {
        select({shown(1), shown(2)});
        check("deactivateBox")->setChecked(true);
        QCOMPARE(row(1).value(QStringLiteral("deactivated")).toInt(), 1);
        QCOMPARE(row(2).value(QStringLiteral("deactivated")).toInt(), 1);
        check("lockBox")->setChecked(true);
        QVERIFY(item(1)->locked && item(2)->locked);
        // Locked (and hidden) items leave the selection; two others are hidden.
        select({shown(3), shown(6)});
        QCOMPARE(panel->selectionMode(), 2);
        check("hideBox")->setChecked(true);
        QCOMPARE(row(3).value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(row(6).value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(row(1).value(QStringLiteral("hidden")).toInt(), 0);

        // A group: deactivated and locked in its own row, its members' rows
        // untouched; hidden through its members' rows, its own row untouched.
        zt::ItemGroup *group = zt::test::pageScene(window.get())->groupById(1);
        select({group});
        check("deactivateBox")->setChecked(true);
        check("lockBox")->setChecked(true);
        check("hideBox")->setChecked(true);
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("select deactivated, locked, hidden from item_groups where id = 1")) && q.next());
        QCOMPARE((QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}), (QList<int>{1, 1, 0}));
        for (int member : {4, 5})
            QCOMPARE((QList<int>{row(member).value(QStringLiteral("deactivated")).toInt(),
                                 row(member).value(QStringLiteral("locked")).toInt(),
                                 row(member).value(QStringLiteral("hidden")).toInt()}),
                     (QList<int>{0, 0, 1}));
    }

    void helpKey()
    {
        QStringList asked;
        zt::setHelpPageHandler([&asked](const QString &page) { asked << page; });
        QKeyEvent f1(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &f1);
        zt::setHelpPageHandler(nullptr);
        QVERIFY(f1.isAccepted());
        QCOMPARE(asked, QStringList(QStringLiteral("pages/prop.html#prop_panel")));
    }
};

ZT_TEST_MAIN(TestPropPanel)
#include "tst_proppanel.moc"
