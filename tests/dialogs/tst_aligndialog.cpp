// "Zarovnat" on rectangles of a real page: each alignment and the even
// distribution against the span of the selection, one common size that keeps
// the centres, the kept aspect ratio, a unit of no size, an item whose row
// ignores moves, and an empty selection.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "dialogs/aligndialog.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/text/textitem.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QGraphicsPolygonItem>
#include <QGraphicsView>
#include <QRadioButton>
#include <QSpinBox>
#include <QMessageBox>
#include <QSqlQuery>
#include <cmath>
#include <memory>

using zt::AlignDialog;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

struct AligndialogTestRect {
    int left, top, width, height;
};

// The window shows texts by their word positions.
class AligndialogAbsPosHost : public zt::test::RecordingSceneHost {
public:
    bool isAbsPosText() override { return true; }
};

} // namespace

class TestAlignDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<QGraphicsView> m_view;
    zt::ScrivoScene *m_scene = nullptr;
    QList<int> m_ids;

    // The page with the rectangles, all selected.
    void page(const QList<AligndialogTestRect> &rects, bool ignoreMoveOfFirst = false,
              const QString &polygonRegion = QString())
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // The page shows the signed-in user's rows.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("align")) + QStringLiteral("/a.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_ids.clear();
        for (const AligndialogTestRect &r : rects) {
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width, ignore_move, created_by) values(:pg, 'rect', :l, :t, :w, :h, 65, "
                                     "'#ff8080ff', '#ff000000', 1, :im, 'teacher')"));
            q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
            q.bindValue(QStringLiteral(":l"), r.left);
            q.bindValue(QStringLiteral(":t"), r.top);
            q.bindValue(QStringLiteral(":w"), r.width);
            q.bindValue(QStringLiteral(":h"), r.height);
            q.bindValue(QStringLiteral(":im"), ignoreMoveOfFirst && m_ids.isEmpty() ? 1 : 0);
            QVERIFY(q.exec());
            m_ids << q.lastInsertId().toInt();
        }
        if (!polygonRegion.isEmpty()) {
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width, region, created_by) values(:pg, 'poly', 0, 0, 0, 0, 65, "
                                     "'#ff80ff80', '#ff000000', 1, :region, 'teacher')"));
            q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
            q.bindValue(QStringLiteral(":region"), polygonRegion);
            QVERIFY(q.exec());
            m_ids << q.lastInsertId().toInt();
        }
        showPage();
        for (int id : m_ids)
            m_scene->fileItemById(id)->graphicsItem()->setSelected(true);
    }

    // The page's items made anew from the document.
    void showPage()
    {
        m_view.reset(new QGraphicsView);
        m_scene = new zt::ScrivoScene(m_view.get(), 800, 600);
        m_scene->setParent(m_view.get());
        m_view->setScene(m_scene);
        zt::loadItemsOnScene(m_scene, m_doc->actPageId());
    }

    // The stored rectangles, in the order made.
    QList<QRect> stored() const
    {
        QList<QRect> rects;
        for (int id : m_ids) {
            const zt::FileItem row = ScrivoFile::selectItemsById(id);
            rects << QRect(row.left, row.top, row.width, row.height);
        }
        return rects;
    }

    // A point of the teacher's at (10, 80) on the page, its id appended.
    bool addPoint()
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, pen_color, "
                                 "created_by) values(:pg, 'point', 10, 80, 0, 0, 65, '#ff000000', 'teacher')"));
        q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
        if (!q.exec())
            return false;
        m_ids << q.lastInsertId().toInt();
        return true;
    }

private slots:
    void cleanup()
    {
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // Three rectangles in a span from 0 to 200 (x) and 0 to 120 (y).
    void alignments_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("tops");
        QTest::newRow("left") << "rbhL" << QList<int>{0, 0, 0} << QList<int>{0, 50, 100};
        QTest::newRow("right") << "rbhR" << QList<int>{160, 170, 180} << QList<int>{0, 50, 100};
        // (0 + 200 + left - right - 1) >> 1 for widths 40, 30, 20.
        QTest::newRow("centre") << "rbhC" << QList<int>{80, 85, 90} << QList<int>{0, 50, 100};
        QTest::newRow("top") << "rbvT" << QList<int>{0, 40, 180} << QList<int>{0, 0, 0};
        QTest::newRow("bottom") << "rbvB" << QList<int>{0, 40, 180} << QList<int>{100, 110, 100};
        QTest::newRow("middle") << "rbvC" << QList<int>{0, 40, 180} << QList<int>{50, 55, 50};
        // Centres evenly between the outer ones: step (400 - 40 - 20) / 2.
        QTest::newRow("distribute") << "rbhE" << QList<int>{0, 90, 180} << QList<int>{0, 50, 100};
    }
    void alignments()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        page({{0, 0, 40, 20}, {40, 50, 30, 10}, {180, 100, 20, 20}});
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.findChild<QRadioButton *>(button)->setChecked(true);
        dialog.on_butOK_clicked();
        QList<int> l, t;
        for (const QRect &r : stored()) {
            l << r.left();
            t << r.top();
        }
        QCOMPARE(l, lefts);
        QCOMPARE(t, tops);
        // The page shows what is stored.
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(m_scene->fileItemById(m_ids[i])->graphicsItem()->pos(), QPointF(lefts[i], tops[i]));
    }

    // A polygon counts with the bounds of its points and keeps its new place
    // and size in them: the page made again from the document shows it there.
    void polygonKeepsItsPlaceInItsPoints_data()
    {
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("aligned left") << false << QRect(0, 100, 50, 40);
        // Scaled about its own centre (125, 120) to 30 x 30.
        QTest::newRow("common size") << true << QRect(110, 105, 30, 30);
    }
    void polygonKeepsItsPlaceInItsPoints()
    {
        QFETCH(bool, resize);
        QFETCH(QRect, bounds);
        page({{0, 0, 40, 20}}, false, QStringLiteral("100,100;150,100;150,140;100,140"));
        AlignDialog dialog(m_scene);
        dialog.show();
        QCOMPARE(dialog.form()->sbWidth->value(), 45);
        if (resize) {
            dialog.form()->cbChngSize->setChecked(true);
            dialog.form()->cbKeepAspectRatio->setChecked(false);
            dialog.form()->sbWidth->setValue(30);
            dialog.form()->sbHeight->setValue(30);
            dialog.form()->rbhN->setChecked(true);
        } else {
            dialog.form()->rbhL->setChecked(true);
        }
        dialog.on_butOK_clicked();
        showPage();
        const QRectF shown = m_scene->fileItemById(m_ids.last())->graphicsItem()->mapToScene(
            static_cast<QGraphicsPolygonItem *>(m_scene->fileItemById(m_ids.last())->graphicsItem())->polygon())
                                 .boundingRect();
        QCOMPARE(shown.toRect(), bounds);
    }

    // Distribution needs three units; two stay where they are.
    void twoUnitsAreNotDistributed()
    {
        page({{0, 0, 40, 20}, {150, 50, 30, 10}});
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.form()->rbhE->setChecked(true);
        dialog.on_butOK_clicked();
        QCOMPARE(stored(), (QList<QRect>{QRect(0, 0, 40, 20), QRect(150, 50, 30, 10)}));
    }

    // One common size keeps every unit's centre; with a single unit only
    // the size changes.
    void commonSizeKeepsCentres()
    {
        page({{0, 0, 40, 20}, {100, 100, 20, 40}});
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.form()->cbChngSize->setChecked(true);
        dialog.form()->cbKeepAspectRatio->setChecked(false);
        dialog.form()->sbWidth->setValue(30);
        dialog.form()->sbHeight->setValue(30);
        dialog.on_butOK_clicked();
        QCOMPARE(stored(), (QList<QRect>{QRect(5, -5, 30, 30), QRect(95, 105, 30, 30)}));
    }

    // The height follows the width by the averages' ratio.
    void keptAspectRatio()
    {
        page({{0, 0, 200, 100}});
        AlignDialog dialog(m_scene);
        dialog.show();
        QCOMPARE(dialog.averageWidth(), 200);
        QCOMPARE(dialog.averageHeight(), 100);
        dialog.form()->cbChngSize->setChecked(true);
        QVERIFY(!dialog.form()->sbHeight->isEnabled());
        dialog.form()->sbWidth->setValue(300);
        QCOMPARE(dialog.form()->sbHeight->value(), 150);
        dialog.form()->cbKeepAspectRatio->setChecked(false);
        QVERIFY(dialog.form()->sbHeight->isEnabled());
    }

    // A rectangle of no width grows no height from nothing and a group of
    // zero width keeps that direction: every stored value stays a number.
    void zeroSizeSkipsTheDirection()
    {
        page({{10, 10, 0, 20}, {10, 40, 0, 20}});
        const int groupId = m_doc->createGroup(m_ids, 112, false, false, QString(), QString());
        QVERIFY(groupId > 0);
        m_view.reset();
        m_view.reset(new QGraphicsView);
        m_scene = new zt::ScrivoScene(m_view.get(), 800, 600);
        m_scene->setParent(m_view.get());
        m_view->setScene(m_scene);
        zt::loadItemsOnScene(m_scene, m_doc->actPageId());
        zt::ItemGroup *group = m_scene->groupById(groupId);
        QVERIFY(group);
        group->setSelected(true);
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.form()->cbChngSize->setChecked(true);
        dialog.form()->cbKeepAspectRatio->setChecked(false);
        dialog.form()->sbWidth->setValue(50);
        dialog.form()->sbHeight->setValue(100);
        dialog.on_butOK_clicked();
        for (const QRect &r : stored()) {
            QCOMPARE(r.width(), 0);
            QVERIFY(r.height() > 0 && r.height() < 1000);
            QVERIFY(std::abs(r.left()) < 1000 && std::abs(r.top()) < 1000);
        }
    }

    // A polygon inside a group is moved and scaled in its points with the
    // group: the page made again from the document shows it there, beside the
    // group's rectangle at its stored place.
    void polygonInAGroupKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("bounds");
        // The group (x 50 to 150) moves 50 to the left, with the rectangle beside it.
        QTest::newRow("aligned left") << false << QRect(0, 0, 40, 20) << QRect(50, 100, 50, 40);
        // The group alone, 100 x 140, halved to 50 wide from its top-left corner.
        QTest::newRow("common size") << true << QRect(50, 0, 20, 10) << QRect(75, 50, 25, 20);
    }
    void polygonInAGroupKeepsItsPlace()
    {
        QFETCH(bool, resize);
        QFETCH(QRect, rect);
        QFETCH(QRect, bounds);
        page({{50, 0, 40, 20}, {0, 200, 30, 30}}, false, QStringLiteral("100,100;150,100;150,140;100,140"));
        const int groupId = m_doc->createGroup({m_ids[0], m_ids[2]}, 112, false, false, QString(), QString());
        QVERIFY(groupId > 0);
        showPage();
        zt::ItemGroup *group = m_scene->groupById(groupId);
        QVERIFY(group);
        group->setSelected(true);
        if (!resize)
            m_scene->fileItemById(m_ids[1])->graphicsItem()->setSelected(true);
        AlignDialog dialog(m_scene);
        dialog.show();
        if (resize) {
            dialog.form()->cbChngSize->setChecked(true);
            dialog.form()->sbWidth->setValue(50);
        } else {
            dialog.form()->rbhL->setChecked(true);
        }
        dialog.on_butOK_clicked();
        showPage();
        QCOMPARE(stored().first(), rect);
        QCOMPARE(stored().at(1), QRect(0, 200, 30, 30));
        auto *polygon = static_cast<QGraphicsPolygonItem *>(m_scene->fileItemById(m_ids.last())->graphicsItem());
        QVERIFY(m_scene->groupById(groupId));
        QCOMPARE(polygon->mapToScene(polygon->polygon()).boundingRect().toRect(), bounds);
    }

    // An item whose row ignores moves moves on the page; its stored place stays.
    void ignoredMoveIsNotStored()
    {
        page({{50, 0, 40, 20}, {0, 50, 30, 10}}, true);
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.form()->rbhL->setChecked(true);
        dialog.on_butOK_clicked();
        QCOMPARE(stored().first().left(), 50);
        QCOMPARE(m_scene->fileItemById(m_ids.first())->graphicsItem()->pos().x(), 0.0);
    }

    // A point offers no size: the fields take the rectangle's alone, and a
    // common size leaves the point as it is while it is still aligned.
    void pointsAreAlignedButNotSized()
    {
        page({{100, 40, 40, 20}});
        QVERIFY(addPoint());
        showPage();
        for (int id : m_ids)
            m_scene->fileItemById(id)->graphicsItem()->setSelected(true);
        AlignDialog dialog(m_scene);
        dialog.show();
        QCOMPARE(dialog.form()->sbWidth->value(), 40);
        QCOMPARE(dialog.form()->sbHeight->value(), 20);
        dialog.form()->cbChngSize->setChecked(true);
        dialog.form()->sbWidth->setValue(60);
        dialog.form()->rbhL->setChecked(true);
        dialog.on_butOK_clicked();
        QCOMPARE(stored(), (QList<QRect>{QRect(10, 35, 60, 30), QRect(10, 80, 0, 0)}));
    }

    // Points alone: the dialog stays with its fields at 1.
    void onlyPointsShowTheDialog()
    {
        page({});
        QVERIFY(addPoint());
        showPage();
        m_scene->fileItemById(m_ids.first())->graphicsItem()->setSelected(true);
        AlignDialog dialog(m_scene);
        dialog.show();
        QCOMPARE(dialog.state(), 0);
        QCOMPARE(dialog.form()->sbWidth->value(), 1);
        QCOMPARE(dialog.form()->sbHeight->value(), 1);
    }

    // "Změnit velikost" gives a text laid out by word positions the
    // positions of its new width, stored with its size.
    void aTextTakesTheWordPositionsOfItsNewWidth()
    {
        page({});
        AligndialogAbsPosHost host;
        const QString src = QStringLiteral("<p>jedna dva tři čtyři pět šest sedm osm devět deset jedenáct dvanáct "
                                           "třináct čtrnáct patnáct šestnáct sedmnáct osmnáct</p>");
        const QString narrow = m_doc->htmlWithWordPositions(300, src);
        const QString wide = m_doc->htmlWithWordPositions(600, src);
        QVERIFY(!narrow.isEmpty() && wide != narrow);
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, src2, left, top, width, height, layer, "
                                 "created_by) values(:pg, 'text', :src, :src2, 40, 30, 300, 20, 65, 'teacher')"));
        q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
        q.bindValue(QStringLiteral(":src"), src);
        q.bindValue(QStringLiteral(":src2"), narrow);
        QVERIFY(q.exec());
        const int id = q.lastInsertId().toInt();
        showPage();
        auto *text = dynamic_cast<zt::TextItem *>(m_scene->fileItemById(id));
        QVERIFY(text);
        text->setSelected(true);
        AlignDialog dialog(m_scene);
        dialog.show();
        dialog.form()->cbChngSize->setChecked(true);
        dialog.form()->sbWidth->setValue(600);
        dialog.on_butOK_clicked();
        const zt::FileItem stored = ScrivoFile::selectItemsById(id);
        QCOMPARE(stored.width, 600);
        QCOMPARE(stored.src2, wide);
        QCOMPARE(stored.src, src);
        QCOMPARE(text->src2, wide);
        QCOMPARE(stored.height, text->height);
    }

    void emptySelectionSaysSo()
    {
        page({{0, 0, 10, 10}});
        m_scene->clearSelection();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        AlignDialog dialog(m_scene);
        dialog.exec();
        QCOMPARE(dialog.state(), 2);
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Není vybrána žádná položka.")});
    }
};

ZT_TEST_MAIN(TestAlignDialog)
#include "tst_aligndialog.moc"
