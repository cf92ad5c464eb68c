// An image map made from the selected items: the region of an item and of an
// item group (sums before truncation), the picture put at the page origin with
// its scaled copy when it is larger than the page (the regions then scaled to
// that copy, whose pixels the map counts in), and every refusal (nothing
// usable selected, cancel, a picture too large or unreadable, a map that
// cannot be stored) leaving the items visible and no new picture behind.
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scrivoscene.h"
#include "scene/selection/selectionregions.h"
#include "support/currentitemrows.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using zt::test::currentItemCount;
using zt::test::currentItemRow;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Makes the helper that answers the dialogs opened while a slot runs. An empty file stands for
// cancelling the file dialog. The caller keeps the returned object in a local while the slot runs
// and can read the titles of the answered dialogs from it afterwards.
std::unique_ptr<ModalAnswerer> selectionmapAnswer(const QString &file)
{
    auto answerer = std::make_unique<ModalAnswerer>([file](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            if (file.isEmpty())
                files->reject();
            else
                zt::test::chooseFile(files, file);
            return;
        }
        // The copy into the document runs on by itself; messages are confirmed.
        if (qobject_cast<QProgressDialog *>(modal))
            return;
        // Null when the modal is no message box. The test before button() then falls through to
        // Ok; a box that offers Yes gets Yes.
        auto *box = qobject_cast<QMessageBox *>(modal);
        zt::test::clickButton(box && box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)(modal);
    });
    // One run of the slot can open several dialogs in a row: the "map not stored" row expects a
    // file dialog, the copy's progress and an error. The answerer therefore has to go on after its
    // first answer.
    answerer->setRepeat(true);
    return answerer;
}

// Writes a plain picture of the given size and returns its path, or an empty string when saving
// fails. The file name is fixed, so a second call for the same folder overwrites the first
// picture.
QString selectionmapPicture(const QString &folder, const QSize &size)
{
    const QString path = folder + QStringLiteral("/podklad.png");
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 240, 200));
    return image.save(path) ? path : QString();
}

} // namespace

class TestSelectionImageMap : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString folder;
    // Ids of the stored rectangles at x = 10 and x = 100, or -1 while not inserted. The tests
    // compare them with the targets of the map's regions.
    int first = -1;
    int second = -1;

    // A page of 800 x 600 with two rectangles at (10, 20, 30, 40) and (100, 50, 20, 10).
    void openWithRectangles(const QString &extraSql = QString())
    {
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/mapa.zt");
        {
            // The document and the query on its connection live only in this inner block. Both are
            // gone before the window opens the same path below.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mapa");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // The position decides which member gets the id: x = 10 goes to first, and x = 100
            // goes to second because first is already set by then. Changing the list's order or
            // its x values would mix up the ids.
            for (const QRect &r : {QRect(10, 20, 30, 40), QRect(100, 50, 20, 10)}) {
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, pen_width) "
                                         "values((select min(id) from pages), 'rect', ?, ?, ?, ?, 60, 1)"));
                q.addBindValue(r.x());
                q.addBindValue(r.y());
                q.addBindValue(r.width());
                q.addBindValue(r.height());
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
                (first < 0 || r.x() == 10 ? first : second) = q.lastInsertId().toInt();
            }
            // Runs after the rectangles are in and before the commit, so a trigger passed in here
            // cannot disturb their insertion and is committed together with them.
            if (!extraSql.isEmpty())
                QVERIFY2(q.exec(extraSql), qPrintable(q.lastError().text()));
            document.commit();
        }
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }
    // Selects the stored rectangles in the page's scene. The scene may hold items that come from
    // no file row, hence the cast and the check of the type.
    void selectRectangles()
    {
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item); stored && stored->type == "rect")
                item->setSelected(true);
    }
    // Counts by the stored column, not by what the scene shows; refusalsChangeNothing checks the
    // scene's visibility separately.
    int hiddenCount() { return currentItemCount(QStringLiteral("type = 'rect' and hidden = 1")); }
    // Reads through Qt's default connection. A query that gives no row returns -1, so a failure
    // cannot pass for "no maps".
    int mapCount()
    {
        QSqlQuery q(QStringLiteral("select count(*) from image_maps"));
        return q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }
    void init()
    {
        // Runs before each test function and each data row. Without the reset, a row whose inserts
        // failed would go on with the ids of the row before.
        first = second = -1;
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }
    void cleanup() { window.reset(); }

    void regionsOfItemsAndGroups()
    {
        openWithRectangles();
        QList<QGraphicsItem *> selected;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items(Qt::AscendingOrder))
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item); stored && stored->id == first)
                selected << item;
        QCOMPARE(selected.size(), 1);
        auto *group = new zt::ItemGroup(zt::test::pageScene(window.get())->view(), 7);
        // The sums tell the order of steps apart: 10.6 + 30.5 = 41.1 gives a right edge of 41,
        // while truncating first would give 10 + 30 = 40. The bottom is 20.4 + 40.5 = 60.9,
        // truncated to 60, where rounding would give 61.
        auto *member = new QGraphicsRectItem(10.6, 20.4, 30.5, 40.5);
        // A pen widens the bounding rectangle of a Qt rectangle item by half its width on each
        // side. With a pen 1 wide, the top would be 19.9 and the bottom 61.4, which truncate to 19
        // and 61.
        member->setPen(Qt::NoPen);
        zt::test::pageScene(window.get())->addItem(group);
        group->addToGroup(member);
        auto *unsaved = new zt::ItemGroup(zt::test::pageScene(window.get())->view(), 0);
        zt::test::pageScene(window.get())->addItem(unsaved);
        // Of the five entries only the stored item and the group with id 7 give a region, in the
        // order of the list. The null pointer, the group with id 0 and the plain Qt item are
        // passed over.
        const QList<zt::Region> regions =
            zt::regionsOfSelection({selected.first(), nullptr, unsaved, group, new QGraphicsRectItem()});
        QCOMPARE(regions.size(), 2);
        QCOMPARE(regions.at(0).toString(), QStringLiteral("10,20;10,60;40,60;40,20"));
        // The second number of an action tells the target's kind: 0 for a single item, 1 for a
        // group, as in the group's {7, 1} below.
        QCOMPARE(regions.at(0).actions, (QList<zt::RegionAction>{{first, 0}}));
        QCOMPARE(regions.at(1).toString(), QStringLiteral("10,20;10,60;41,60;41,20"));
        QCOMPARE(regions.at(1).actions, (QList<zt::RegionAction>{{7, 1}}));
        // first() needs a non-empty list, so a new region must already carry a cycle entry, with
        // -1 in both fields.
        QCOMPARE(regions.at(1).cycles.first().id, -1);
        QCOMPARE(regions.at(1).cycles.first().part, -1);
    }

    // A region's text lists the corners as left top, left bottom, right bottom, right top. For
    // 1600 x 1000 on a page of 800 x 600 the smaller of 800/1600 = 0.5 and 600/1000 = 0.6 counts,
    // so the copy is 800 x 500 and the corner 40,60 becomes 20,30.
    void mapOverANewPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QStringList>("regions");
        QTest::newRow("smaller than the page")
            << QSize(300, 200) << false
            << QStringList{"10,20;10,60;40,60;40,20", "100,50;100,60;120,60;120,50"};
        // The map lies over the copy of 800 x 500 that the page shows: the
        // items' places at half their size cover the picture where they lay.
        QTest::newRow("larger than the page")
            << QSize(1600, 1000) << true << QStringList{"5,10;5,30;20,30;20,10", "50,25;50,30;60,30;60,25"};
    }
    void mapOverANewPicture()
    {
        QFETCH(QSize, size);
        QFETCH(bool, scaled);
        QFETCH(QStringList, regions);
        openWithRectangles();
        // The picture lies outside the document's folder, so it has to be copied in. That accounts
        // for the progress dialog in the titles and the src under images/user_images.
        const QString picture = selectionmapPicture(TestEnv::freshDir(QStringLiteral("outside")), size);
        selectRectangles();
        // Has to exist before the slot is invoked, because the dialogs open while the slot runs.
        const auto answers = selectionmapAnswer(picture);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionSelItems2IM_triggered"));
        QCOMPARE(answers->titles(), (QStringList{"Zvol obrázek", "Kopírování souboru"}));
        QCOMPARE(zt::lastImageFolder(), QFileInfo(picture).absolutePath());
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'image'"));
        // The item keeps the full size of the picture even when src names the smaller copy: 1600 x
        // 1000 here, while the regions count in 800 x 500.
        QCOMPARE(QRect(row.value("left").toInt(), row.value("top").toInt(), row.value("width").toInt(),
                       row.value("height").toInt()),
                 QRect(QPoint(0, 0), size));
        QCOMPARE(row.value("layer").toInt(), 112);
        QCOMPARE(row.value("prev_img").toString(), QStringLiteral("N"));
        QCOMPARE(row.value("snap_accept").toString(), QStringLiteral("2"));
        QCOMPARE(row.value("snap_revoke").toString(), QStringLiteral("1"));
        const QString src = row.value("src").toString();
        QVERIFY(src.startsWith(QStringLiteral("images/user_images/")));
        // With a scaled copy, src names the copy and highres_img a second file. Without one,
        // highres_img stays empty.
        if (scaled) {
            QVERIFY(row.value("highres_img").toString().startsWith(QStringLiteral("images/user_images/")));
            QVERIFY(src != row.value("highres_img").toString());
        } else {
            QVERIFY(row.value("highres_img").toString().isEmpty());
        }
        QCOMPARE(hiddenCount(), 2);
        // Sorting by action_id puts the first rectangle's row ahead of the second's, as it was
        // inserted earlier and has the lower id.
        QSqlQuery q(QStringLiteral("select image_id, action_id, action_group, action_type, region from image_maps "
                                   "order by action_id"));
        QStringList maps;
        while (q.next())
            maps << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(q.value(0).toInt() == row.value("id").toInt())
                        .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        // Each line starts with 1 when the map belongs to the new picture item, then come the
        // target's id, group 0, type 0 and the region.
        QCOMPARE(maps, (QStringList{QStringLiteral("1 %1 0 0 %2").arg(first).arg(regions.at(0)),
                                    QStringLiteral("1 %1 0 0 %2").arg(second).arg(regions.at(1))}));
        if (scaled)
            QVERIFY(row.value("src").toString().endsWith(QStringLiteral("_800x500.png")));
        // The new item holds the whole picture (zoomed in, it stays sharp).
        const zt::GraphicsFileProxyImageItem *shown = nullptr;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *image = dynamic_cast<zt::GraphicsFileProxyImageItem *>(item); image && image->FileItem::type == "image")
                shown = image;
        QVERIFY(shown);
        QCOMPARE(shown->picture().size(), size);
        QCOMPARE(int(shown->pictureLevel()), scaled ? 1 : 0);
    }

    // The file column is a keyword that the test turns into a real file. folderMoved is true for
    // each row in which a file was chosen, even if it is then refused; only cancelling keeps the
    // remembered folder. In the last row the trigger fails the insert after the copy has run, so
    // the picture item must be gone again too.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("folderMoved");
        QTest::newRow("cancelled") << QString() << QString() << QStringList{"Zvol obrázek"} << false;
        QTest::newRow("too large") << "large" << QString() << QStringList{"Zvol obrázek", "Příliš velký obrázek"}
                                   << true;
        QTest::newRow("unreadable") << "broken" << QString() << QStringList{"Zvol obrázek", "Chyba"} << true;
        QTest::newRow("map not stored")
            << "good"
            << "create trigger refuse_maps before insert on image_maps begin select raise(abort, 'no'); end"
            << QStringList{"Zvol obrázek", "Kopírování souboru", "Chyba"} << true;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, extraSql);
        QFETCH(QStringList, messages);
        QFETCH(bool, folderMoved);
        openWithRectangles(extraSql);
        const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
        QString path;
        if (file == QLatin1String("large")) {
            // At 6401 x 10 the picture has only 64,010 pixels, so it is refused for its width and
            // not for its area.
            path = selectionmapPicture(outside, QSize(6401, 10));
        } else if (file == QLatin1String("broken")) {
            path = outside + QStringLiteral("/rozbity.png");
            // Leaving this branch destroys the QFile, which flushes and closes it, so the text is
            // on disk before the slot reads the file.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        } else if (file == QLatin1String("good")) {
            path = selectionmapPicture(outside, QSize(50, 40));
        }
        // A known value that differs from the outside folder, so a moved folder and an untouched
        // one can be told apart.
        zt::lastImageFolder() = QStringLiteral("/tmp");
        selectRectangles();
        const auto answers = selectionmapAnswer(path);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionSelItems2IM_triggered"));
        QCOMPARE(answers->titles(), messages);
        QCOMPARE(zt::lastImageFolder(), folderMoved ? outside : QStringLiteral("/tmp"));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image'")), 0);
        QCOMPARE(hiddenCount(), 0);
        QCOMPARE(mapCount(), 0);
        // The stored hidden flag alone would not show an item that was hidden in the scene and not
        // brought back, so the visible rectangles are counted as well.
        int shown = 0;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item); stored && stored->type == "rect")
                shown += item->isVisible() ? 1 : 0;
        QCOMPARE(shown, 2);
    }

    void nothingUsableSelected()
    {
        openWithRectangles();
        // The path need not exist: with nothing selected the slot must return before it opens any
        // dialog, and the answerer is there to count that none came.
        const auto answers = selectionmapAnswer(QStringLiteral("/nowhere.png"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionSelItems2IM_triggered"));
        QCOMPARE(answers->answered(), 0);
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image'")), 0);
    }
};

ZT_TEST_MAIN(TestSelectionImageMap)
#include "tst_selectionimagemap.moc"
