// The image map editor with its item picker: a double click on a region opens
// "Výběr položky" on the region's targets, and the choice replaces them;
// "Osamostatnit tento cyklus" splits the clicked cycle off first; the sound of
// a region is chosen in sound mode; joining regions with differing targets asks
// which targets the joined region keeps.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QGraphicsSceneMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <memory>

using zt::ImageMapDialog;
using zt::ImageMapDialog2Dialog;
using zt::ImageMapDialogRegion;
using zt::Region;
using zt::RegionAction;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// In the open picker: checks the row of that item (or group) and presses OK.
ModalAnswerer::Answer pickRow(int id, const QString &type, bool makeIndependent = false, QStringList *seen = nullptr)
{
    // Everything is captured by value because the callable runs later, when the picker is already
    // open. Only `seen` is a pointer, so the caller's list has to outlive the answer. A failed
    // check in here returns from the callable alone, not from the test function.
    return [=](QWidget *w) {
        auto *picker = qobject_cast<ImageMapDialog2Dialog *>(w);
        QVERIFY(picker);
        if (seen) {
            // Recorded before any click, so the list holds the picker's opening state, for example
            // "group:9:0" for group 9 listed but unchecked.
            for (const zt::ImageMapDialog2Row *row : picker->rows())
                *seen << QStringLiteral("%1:%2:%3").arg(row->type).arg(row->id).arg(row->checked);
        }
        for (int k = 0; k < picker->rows().size(); ++k) {
            // Id and type are compared together because a group number and an item id may
            // coincide. Entry k of rows() is clicked at table row 2 * k, so the fourth entry (k =
            // 3) is at table row 6; clicking at k itself would hit another row.
            if (picker->rows().at(k)->id == id && picker->rows().at(k)->type == type)
                picker->on_tableView_clicked(picker->tableView()->model()->index(2 * k, 0));
        }
        // The box has to be ticked before the OK click below, which ends the choice.
        if (makeIndependent)
            picker->findChild<QCheckBox *>(QStringLiteral("cbMakeIndependent"))->setChecked(true);
        picker->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    };
}

// Hands the event straight to the dialog's handler, without a view or the event loop's delivery.
// The picker opens inside this call, so a ModalAnswerer must already be in place, and its count
// can be checked as soon as the call returns.
void doubleClick(ImageMapDialog &d, const QPointF &at)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    // Only the scene position is filled in. The tests pass map coordinates here: (30, 25) is the
    // middle of the ring 10,10;50,10;50,40;10,40.
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    d.sceneMouseDoubleClick(&event);
}

} // namespace

// Each test starts from a new document with one picture, stores regions for it, opens the editor
// on them and answers the modal picker from code. In the expected actions the second number tells
// the kind of target: 0 for an item, 1 for a group, 2 for a sound.
class TestImageMapPicking : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Id of the picture whose regions are edited; init() sets it anew before each test.
    int m_image = 0;

    // Adds an item to the document's current page and returns its id, or -1 when the insert fails.
    // The query names no connection and so runs on Qt's default one, which means the document must
    // be open first. Items differ only in type, left edge and group.
    int insertItem(const QString &type, int left, int groupId = -1)
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by, "
                                 "group_id) values(:pg, :type, :left, 0, 400, 300, 65, 'images/a.png', 'teacher', "
                                 ":group)"));
        q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
        q.bindValue(QStringLiteral(":type"), type);
        q.bindValue(QStringLiteral(":left"), left);
        q.bindValue(QStringLiteral(":group"), groupId);
        if (!q.exec())
            return -1;
        return q.lastInsertId().toInt();
    }

    // Stores one region per text and returns what the document reads back, so the editor starts
    // from stored regions and not from the local ones. A "|" within a text separates the cycles of
    // one region.
    QList<Region> regionsOf(const QStringList &texts, const QList<QList<RegionAction>> &actions = {})
    {
        QList<Region> regions;
        for (int i = 0; i < texts.size(); ++i) {
            Region r;
            r.setCyclesFromText(-1, texts.at(i));
            // value() gives an empty list past the end, so regions without a matching entry simply
            // get no targets.
            r.actions = actions.value(i);
            regions << r;
        }
        m_doc->saveImageMaps(m_image, regions);
        return ScrivoFile::imageMapsOfImage(m_image);
    }

    // As large as the 400 x 300 passed to the dialogs, which also get an identity transform.
    QImage picture() const
    {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(QColor(200, 220, 240));
        return image;
    }

private slots:
    // Qt Test runs this before every test function. The settings are cleared before the
    // preferences are loaded, so nothing from an earlier run is read, and the document has to
    // exist before insertItem() asks it for its page.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so that a loaded value cannot replace it.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("picking")) + QStringLiteral("/a.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_image = insertItem(QStringLiteral("image"), 0);
        QVERIFY(m_image > 0);
    }
    void cleanup()
    {
        // The global pointer is cleared before the document is destroyed; the other way round it
        // would dangle for a moment.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void doubleClickPicksTargets()
    {
        const int other = insertItem(QStringLiteral("image"), 500);
        // Both rectangles share group 9 and are offered as one row of type "group", whose id is
        // the group number and not the id of either item.
        const int m1 = insertItem(QStringLiteral("rect"), 600, 9);
        insertItem(QStringLiteral("rect"), 700, 9);
        QList<Region> regions = regionsOf({QStringLiteral("10,10;50,10;50,40;10,40")}, {{{other, 0}}});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        d.data().undoLog->beginCreation();
        QStringList seen;
        {
            // The answerer lives only in this block, so the one for the cancelled picker below is
            // alone when its turn comes. A count of 1 proves that exactly one modal window was
            // answered.
            ModalAnswerer answer(pickRow(9, QStringLiteral("group"), false, &seen));
            doubleClick(d, QPointF(30, 25));
            QCOMPARE(answer.answered(), 1);
        }
        // The picker opened on the region's target; the edited picture is listed too.
        QVERIFY(seen.contains(QStringLiteral("image:%1:1").arg(other)));
        QVERIFY(seen.contains(QStringLiteral("group:9:0")));
        Q_UNUSED(m1);
        ImageMapDialogRegion *region = d.data().regions().first();
        // The earlier target {other, 0} is gone although only the group's row was clicked: the
        // choice replaces the targets and does not add to them.
        QCOMPARE(region->actions, (QList<RegionAction>{{9, 1}}));
        QCOMPARE(d.data().undoLog->state(), 0);

        // Storno leaves the targets.
        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            doubleClick(d, QPointF(30, 25));
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(region->actions, (QList<RegionAction>{{9, 1}}));
        QVERIFY(d.data().save(&d));
        // Read from the document again, to show that save() wrote the targets and did not just
        // keep them in the editor.
        const QList<Region> stored = ScrivoFile::imageMapsOfImage(m_image);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().actions, (QList<RegionAction>{{9, 1}}));
    }

    void makeIndependentSplitsTheCycle()
    {
        const int other = insertItem(QStringLiteral("image"), 500);
        QList<Region> regions = regionsOf({QStringLiteral("10,10;50,10;50,40;10,40|100,100;150,100;150,140;100,140")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        QCOMPARE(d.data().regions().size(), 1);
        {
            ModalAnswerer answer(pickRow(other, QStringLiteral("image"), true));
            // (120, 120) lies in the second cycle, which spans 100 to 150 across and 100 to 140
            // down, so that is the cycle to be split off.
            doubleClick(d, QPointF(120, 120));
            QCOMPARE(answer.answered(), 1);
        }
        // Fetched after the split, as the list has grown from one region to two. The first keeps
        // the cycle that was not clicked and stays without targets; the second holds the clicked
        // cycle and the chosen item.
        const QList<ImageMapDialogRegion *> now = d.data().regions();
        QCOMPARE(now.size(), 2);
        QVERIFY(now.at(0)->actions.isEmpty());
        QCOMPARE(now.at(1)->actions, (QList<RegionAction>{{other, 0}}));
        QCOMPARE(now.at(1)->cycles.size(), 1);
    }

    void soundOfARegion()
    {
        const int sound = insertItem(QStringLiteral("audio"), 500);
        const int a = insertItem(QStringLiteral("image"), 600);
        const int b = insertItem(QStringLiteral("image"), 700);
        QList<Region> regions = regionsOf({QStringLiteral("10,10;50,10;50,40;10,40")}, {{{a, 0}, {b, 0}}});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        ImageMapDialogRegion *region = d.data().regions().first();
        QVERIFY(d.soundChoiceAllowed(region));
        {
            ModalAnswerer answer(pickRow(sound, QStringLiteral("audio")));
            // Called directly, not through a double click. The sound joins the two picture targets
            // as a third action of kind 2, where an ordinary choice would have replaced them.
            d.chooseRegionSound(region);
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(region->actions, (QList<RegionAction>{{a, 0}, {b, 0}, {sound, 2}}));
        // The empty row takes the sound away again.
        {
            // The empty row is the one with id 0 and no type. Choosing it removes just the sound
            // action and leaves both pictures.
            ModalAnswerer answer(pickRow(0, QString()));
            d.chooseRegionSound(region);
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(region->actions, (QList<RegionAction>{{a, 0}, {b, 0}}));
    }

    void joinWithDifferingTargets()
    {
        const int a = insertItem(QStringLiteral("image"), 600);
        const int b = insertItem(QStringLiteral("image"), 700);
        QList<Region> regions = regionsOf({QStringLiteral("10,10;50,10;50,40"), QStringLiteral("100,100;150,100;150,140")},
                                          {{{a, 0}}, {{b, 0}}});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        for (ImageMapDialogRegion *r : d.data().regions())
            r->setAllSelected(true);
        // No answerer is in place for this press, so it must not open a window; the question about
        // targets comes with the next press. The regions are selected again before every press, so
        // that no step relies on a selection surviving the one before.
        d.form().butJoinReg->click();
        for (ImageMapDialogRegion *r : d.data().regions())
            r->setAllSelected(true);
        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            d.form().butJoinReg->click();
            QCOMPARE(answer.answered(), 1);
        }
        // Cancelling the question joins nothing and leaves the mode as it is, which lets the next
        // press ask again.
        QCOMPARE(d.data().regions().size(), 2);
        QCOMPARE(int(d.mode()), 16);
        for (ImageMapDialogRegion *r : d.data().regions())
            r->setAllSelected(true);
        {
            ModalAnswerer answer(pickRow(b, QStringLiteral("image")));
            d.form().butJoinReg->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(d.data().regions().size(), 1);
        // Only the chosen target is left; {a, 0} of the other region is dropped, not merged.
        QCOMPARE(d.data().regions().first()->actions, (QList<RegionAction>{{b, 0}}));
    }
};

ZT_TEST_MAIN(TestImageMapPicking)
#include "tst_imagemappicking.moc"
