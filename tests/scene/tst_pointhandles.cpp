// The point handles of polygons, polylines, arcs and points: a handle on every
// point, drags that move one point (and double it with Shift or Ctrl, or change
// an arc's radius or snap its angle), removal of a corner over the trash button
// while enough corners remain, what the document then holds after a save, undo
// of the drag in one step, and the quiet status bar while a point moves.

#include "selectionfixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "document/scrivofile.h"
#include "scene/scenestate.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/resizehandleset.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QApplication>

using scenefixture::insertRow;
using scenefixture::value;
using selectionfixture::dragThrough;
using zt::test::RecordingSceneHost;

namespace {

// The columns the point kinds share. No left or top is set: the region of a polygon or polyline
// holds page coordinates, while arcs and points get their position from the caller.
QVariantMap pointsRow(const QString &type, const QString &region)
{
    return {{QStringLiteral("type"), type},
            {QStringLiteral("region"), region},
            {QStringLiteral("layer"), 65},
            {QStringLiteral("pen_width"), 1},
            {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}};
}

// The kinds are the names used in the test rows, not the stored types: "polygon" is stored as
// "poly". Any name not matched above the end falls through to a point.
QVariantMap kindRow(const QString &kind)
{
    if (kind == QLatin1String("polygon"))
        return pointsRow(QStringLiteral("poly"), QStringLiteral("10,10;110,10;110,90;10,90"));
    if (kind == QLatin1String("polyline"))
        return pointsRow(QStringLiteral("polyline"), QStringLiteral("0,200;100,200;100,300"));
    // The region reads radius, start angle and span, in degrees counted counter-clockwise. With y
    // growing downwards, start 0 lies at (200 + 50, 100) and the end at 0 + 90 degrees at (200,
    // 100 - 50).
    if (kind == QLatin1String("arc")) {
        // A quarter circle about (200, 100) from (250, 100) to (200, 50).
        QVariantMap row = pointsRow(QStringLiteral("arc"), QStringLiteral("50;0;90"));
        // For an arc, left and top hold the centre of the circle and not the corner of a box.
        row[QStringLiteral("left")] = 200;
        row[QStringLiteral("top")] = 100;
        return row;
    }
    // A point has an empty region; its place is in left and top alone.
    QVariantMap row = pointsRow(QStringLiteral("point"), QString());
    row[QStringLiteral("left")] = 300;
    row[QStringLiteral("top")] = 300;
    return row;
}

// Reads a region such as "0,0;100,50" into two points. An empty text gives an empty list, and a
// missing coordinate counts as 0.
QList<QPointF> parsePoints(const QString &text)
{
    QList<QPointF> points;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList xy = part.split(QLatin1Char(','));
        points << QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
    }
    return points;
}

// Allows for the rounding of mapped and turned coordinates. The tolerance is absolute, so it also
// works for coordinates at or near zero.
bool near(const QPointF &a, const QPointF &b)
{
    return std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6;
}

// The stored geometry a point kind is edited by: the region, or the position of a point.
QString storedPoints(int id)
{
    // Gives one text to compare for all kinds: "320,330" for a point, "200,100 50;0;90" for an arc
    // with its centre first, and the plain region for polygons and polylines.
    return value(QStringLiteral("select case type when 'point' then left || ',' || top"
                                " when 'arc' then left || ',' || top || ' ' || region else region end"
                                " from items where id = %1")
                     .arg(id))
        .toString();
}

} // namespace

// Most tests take the same way: a row is inserted, the item is built from it and selected, a
// handle of its frame is dragged, and then the row in the document is compared along with the
// handles on the page.
class TestPointHandles : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // Stands in for the window around the scene: tests set geomMode and trashRect on it and read
    // back statusText. Being declared after the page, it is destroyed before it.
    std::unique_ptr<RecordingSceneHost> m_host;

    // The item is built from the inserted row and not by hand, so its id leads back to the row
    // that the tests query after a drag.
    QGraphicsItem *load(const QVariantMap &columns)
    {
        const int id = insertRow(m_page->pageId, columns);
        return zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id));
    }
    // The cast gives null for an item that is not a GraphicsFileItem, and the callers use the
    // result unchecked. Pass only items that came from load().
    zt::GraphicsFileItem *file(QGraphicsItem *item) { return dynamic_cast<zt::GraphicsFileItem *>(item); }
    // The tests select the item before they ask for its frame.
    zt::ItemTransformFrame *frameOf(QGraphicsItem *item) { return file(item)->transformFrame(); }
    // For the point kinds the index in this list is the index of the point. The rectangle test
    // looks its handle up by number() instead.
    QList<zt::Rack *> handles(QGraphicsItem *item) { return frameOf(item)->resizeHandles()->handles(); }
    QList<QPointF> handlePositions(QGraphicsItem *item)
    {
        QList<QPointF> positions;
        for (zt::Rack *r : handles(item))
            positions << r->pos();
        return positions;
    }
    // Tests that need geometry mode set m_host->geomMode before they call this.
    QGraphicsItem *selected(const QString &kind)
    {
        QGraphicsItem *item = load(kindRow(kind));
        item->setSelected(true);
        return item;
    }
    // The corners of a polygon or polyline in the scene.
    QList<QPointF> corners(QGraphicsItem *item)
    {
        // The items keep their corners in their own coordinates; mapping them to the scene takes
        // in position and rotation, so the result can be compared with page points even for a
        // turned item. An item of another type gives an empty list.
        QList<QPointF> points;
        if (auto *polygon = dynamic_cast<zt::PolyItem *>(item))
            points = polygon->polygon().toList();
        else if (auto *line = dynamic_cast<zt::PolyLineItem *>(item))
            points = line->points();
        for (QPointF &p : points)
            p = item->mapToScene(p);
        return points;
    }
    // The reverse of corners(): takes page points and sets them in item coordinates. The test then
    // calls update() on the frame to bring the handles into line.
    void setCorners(QGraphicsItem *item, const QList<QPointF> &scenePoints)
    {
        QList<QPointF> points;
        for (const QPointF &p : scenePoints)
            points << item->mapFromScene(p);
        if (auto *polygon = dynamic_cast<zt::PolyItem *>(item))
            polygon->setPolygon(QPolygonF(points.toVector()));
        else if (auto *line = dynamic_cast<zt::PolyLineItem *>(item))
            line->setPolygon(points);
    }
    // Drags handle k by the offset in a few steps.
    void dragHandle(QGraphicsItem *item, int k, const QPointF &to,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The argument "to" is the end position in the scene, not a distance. The mouse passes one
        // third and two thirds of the way first: from (110, 90) to (150, 120) it stops near
        // (123.3, 100) and (136.7, 110). A drag thus has several moves, which must still end as a
        // single change.
        zt::Rack *rack = handles(item).at(k);
        const QPointF from = rack->pos();
        dragThrough(m_page->scene.get(), rack, from, {from + (to - from) / 3, from + (to - from) * 2 / 3, to},
                    modifiers);
    }
    int undoEntries() { return value(QStringLiteral("select count(*) from undolog where type = 0")).toInt(); }

private slots:
    // Runs once, before the first test.
    void initTestCase() { zt::applyPageInputSettings(); }

    // Runs before every test and every data row, so each starts with a new page and with a host
    // whose mode, trash area and status text are untouched by the last one.
    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("points")));
        m_host.reset(new RecordingSceneHost);
    }

    // Takes the two down in the reverse order of init(). A test may have reset them already; a
    // second reset of an empty pointer does nothing.
    void cleanup()
    {
        m_host.reset();
        m_page.reset();
    }

    void handlesStandOnThePoints_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("geometryMode");
        QTest::addColumn<QList<QPointF>>("points");
        // The same corners as in the regions of kindRow(); a change there has to be made here too.
        const QList<QPointF> square{{10, 10}, {110, 10}, {110, 90}, {10, 90}};
        const QList<QPointF> chain{{0, 200}, {100, 200}, {100, 300}};
        QTest::newRow("polygon") << "polygon" << false << square;
        QTest::newRow("polygon, geometry mode") << "polygon" << true << square;
        QTest::newRow("polyline") << "polyline" << false << chain;
        QTest::newRow("arc") << "arc" << false << QList<QPointF>{{250, 100}, {200, 50}};
        // The centre comes last, so the start and end handles keep the numbers 0 and 1 in both
        // modes.
        QTest::newRow("arc, geometry mode: and its centre")
            << "arc" << true << QList<QPointF>{{250, 100}, {200, 50}, {200, 100}};
        QTest::newRow("point") << "point" << false << QList<QPointF>{{300, 300}};
        QTest::newRow("point, geometry mode") << "point" << true << QList<QPointF>{{300, 300}};
    }

    void handlesStandOnThePoints()
    {
        QFETCH(QString, kind);
        QFETCH(bool, geometryMode);
        QFETCH(QList<QPointF>, points);
        // Set before the item is selected, as the mode decides which handles and zones are
        // expected.
        m_host->geomMode = geometryMode;
        // At twice the size on screen, the handles must be drawn at half scale to look the same.
        // That is the 0.5 checked below.
        m_page->view->scale(2, 2);
        QGraphicsItem *item = selected(kind);
        const QList<zt::Rack *> racks = handles(item);
        // Comes before the loop: a failed QCOMPARE leaves the function, so points.at(i) is not
        // read past its end.
        QCOMPARE(racks.size(), points.size());
        for (int i = 0; i < racks.size(); ++i) {
            QCOMPARE(racks.at(i)->number(), i);
            QVERIFY2(near(racks.at(i)->pos(), points.at(i)), qPrintable(QStringLiteral("handle %1").arg(i)));
            // Centred on its point, upright, and the same size on the screen.
            QCOMPARE(racks.at(i)->offset(), QPointF(-3.5, -3.5));
            QCOMPARE(racks.at(i)->rotation(), 0.0);
            QCOMPARE(racks.at(i)->transform().m11(), 0.5);
            QCOMPARE(racks.at(i)->cursor().shape(), Qt::SizeAllCursor);
        }
        // In geometry mode the rotation zones stand on the corners too.
        if (geometryMode && kind != QLatin1String("point")) {
            const QList<QGraphicsItem *> zones = frameOf(item)->rotator()->parts();
            // The centre of an arc has a handle but no rotation zone, so an arc has three handles
            // and two zones.
            const int zonePoints = kind == QLatin1String("arc") ? 2 : points.size();
            QCOMPARE(zones.size(), zonePoints);
            for (int i = 0; i < zonePoints; ++i)
                QVERIFY(near(zones.at(i)->pos(), points.at(i)));
        }
    }

    void handlesFollowAddedAndRemovedCorners_data()
    {
        // Only these two kinds can gain or lose points.
        QTest::addColumn<QString>("kind");
        QTest::newRow("polygon") << "polygon";
        QTest::newRow("polyline") << "polyline";
    }

    void handlesFollowAddedAndRemovedCorners()
    {
        QFETCH(QString, kind);
        // Geometry mode is on so that the rotation zones can be counted along with the handles.
        m_host->geomMode = true;
        QGraphicsItem *item = selected(kind);
        QList<QPointF> points = corners(item);
        const int n = points.size();
        QList<zt::Rack *> before = handles(item);
        // The new corner goes to the end, so the first n handles should stay the very same
        // objects. The lists compared below hold pointers, which would differ if the handles were
        // built anew.
        points << QPointF(5, 150);
        setCorners(item, points);
        frameOf(item)->update(false);
        QCOMPARE(handles(item).size(), n + 1);
        QCOMPARE(handles(item).mid(0, n), before);
        QCOMPARE(frameOf(item)->rotator()->parts().size(), n + 1);
        QVERIFY(near(handles(item).last()->pos(), QPointF(5, 150)));

        // Removing the first corner: the last handle goes, the others move
        // onto the remaining corners.
        before = handles(item);
        // All remaining corners move down by one index. The frame drops the handle at the end of
        // its list and puts the rest on the new places, whichever corner was removed.
        points.removeFirst();
        setCorners(item, points);
        frameOf(item)->update(false);
        QCOMPARE(handles(item), before.mid(0, n));
        QCOMPARE(handlePositions(item), points);
        QCOMPARE(frameOf(item)->rotator()->parts().size(), n);
    }

    void dragMovesOnlyThatPoint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QString>("stored");
        QTest::newRow("polygon corner 2") << "polygon" << 2 << QPointF(150, 120)
                                          << "10,10;110,10;150,120;10,90";
        // Negative and fractional coordinates must reach the stored text unrounded.
        QTest::newRow("polygon corner 0") << "polygon" << 0 << QPointF(-20.5, 0.25)
                                          << "-20.5,0.25;110,10;110,90;10,90";
        QTest::newRow("polyline start") << "polyline" << 0 << QPointF(-20, 210) << "-20,210;100,200;100,300";
        // The end to nine o'clock: the span grows to a half circle.
        QTest::newRow("arc end") << "arc" << 1 << QPointF(140, 100) << "200,100 50;0;180";
        // The start to six o'clock: the end stays where it was.
        QTest::newRow("arc start") << "arc" << 0 << QPointF(200, 170) << "200,100 50;270;180";
        // A point has just the one handle, and dragging it changes left and top.
        QTest::newRow("point") << "point" << 0 << QPointF(320, 330) << "320,330";
    }

    void dragMovesOnlyThatPoint()
    {
        QFETCH(QString, kind);
        // The two arc rows drop the handle off the circle, 60 and 70 away from the centre, and the
        // radius still stays 50: only the angle counts. For the start at 270 degrees, the end at
        // 90 is reached after 450 - 270 = 180 degrees, which is the stored span.
        QFETCH(int, handle);
        QFETCH(QPointF, to);
        QFETCH(QString, stored);
        QGraphicsItem *item = selected(kind);
        const int id = file(item)->id;
        const QString before = storedPoints(id);
        // The whole row is kept as well, to show that undo also restores columns outside the
        // geometry.
        const QString wholeBefore = selectionfixture::wholeRow(id);
        // The inserted row is committed before the entries are counted, so the one extra entry
        // expected later belongs to the drag.
        m_page->doc->commit();
        const int undoBefore = undoEntries();
        // Cleared after the selection, so any text found later was written during the drag.
        m_host->statusText.clear();

        dragHandle(item, handle, to);
        QCOMPARE(storedPoints(id), stored);
        // Moving a point shows no size in the status bar.
        QCOMPARE(m_host->statusText, QString());
        // The handles stand on the new points, a point-list item on the
        // centre of its corners' box.
        if (kind == QLatin1String("polygon") || kind == QLatin1String("polyline")) {
            // For polygon corner 2 the new box runs from 10 to 150 and from 10 to 120, so the item
            // has to stand at (80, 65) while its corners stay on their page points.
            const QList<QPointF> expected = parsePoints(stored);
            QCOMPARE(corners(item), expected);
            QCOMPARE(handlePositions(item), expected);
            QCOMPARE(item->pos(), QPolygonF(expected.toVector()).boundingRect().center());
        }
        // One change of the row, which one undo takes back whole.
        QCOMPARE(undoEntries(), undoBefore + 1);
        m_page->doc->undoStep(false);
        QCOMPARE(storedPoints(id), before);
        QCOMPARE(selectionfixture::wholeRow(id), wholeBefore);
        // The redo puts the dragged points back, so that they are what the commit below saves.
        m_page->doc->redoStep();
        QCOMPARE(storedPoints(id), stored);

        // Saved and opened again, the row holds the new points.
        QVERIFY(m_page->doc->commit());
        // The path has to be read while the page still owns its document.
        const QString path = m_page->doc->fileName();
        m_host.reset();
        m_page.reset();
        // Opened only after the page has been taken down, so the points come from the file and not
        // from the document that was edited.
        zt::ScrivoFile reopened(path, true);
        // storedPoints() takes no document, so the reopened one is made the current one for the
        // query.
        zt::setCurrentDocument(&reopened);
        QCOMPARE(storedPoints(id), stored);
        // The pointer is cleared while the reopened document still exists; it is destroyed at the
        // end of this function.
        zt::setCurrentDocument(nullptr);
    }

    void modifiersDoubleAPointOrChangeTheArc_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("to");
        // The modifiers travel as an int and are turned back into Qt::KeyboardModifiers at the
        // drag.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("stored");
        // Shift or Ctrl at the press: a copy stays at the old place.
        QTest::newRow("polygon, Ctrl") << "polygon" << 1 << QPointF(140, -20) << int(Qt::ControlModifier)
                                       << "10,10;140,-20;110,10;110,90;10,90";
        // The moved corner keeps its index and the copy follows it, also when the last corner is
        // dragged: (-10, 100) takes index 3 and the old (10, 90) becomes index 4.
        QTest::newRow("polygon, Shift") << "polygon" << 3 << QPointF(-10, 100) << int(Qt::ShiftModifier)
                                        << "10,10;110,10;110,90;-10,100;10,90";
        QTest::newRow("polyline, Ctrl") << "polyline" << 2 << QPointF(150, 320) << int(Qt::ControlModifier)
                                        << "0,200;100,200;150,320;100,300";
        // An arc: Ctrl sets the radius, Shift snaps the angle to 45 degrees.
        QTest::newRow("arc, Ctrl") << "arc" << 1 << QPointF(200, 20) << int(Qt::ControlModifier)
                                   << "200,100 80;0;90";
        // From the centre (200, 100) the mouse ends 50 to the left and 40 up, at about 141
        // degrees. The nearest multiple of 45 is 135, and the radius stays 50 because only Ctrl
        // changes it.
        QTest::newRow("arc, Shift") << "arc" << 1 << QPointF(150, 60) << int(Qt::ShiftModifier)
                                    << "200,100 50;0;135";
        // An arc closed to nothing keeps a span of 0.001.
        QTest::newRow("arc end onto its start") << "arc" << 1 << QPointF(250, 100) << int(Qt::NoModifier)
                                                << "200,100 50;0;0.001";
        // A point cannot be doubled, so Ctrl makes no difference to the move.
        QTest::newRow("point, Ctrl") << "point" << 0 << QPointF(310, 290) << int(Qt::ControlModifier)
                                     << "310,290";
    }

    void modifiersDoubleAPointOrChangeTheArc()
    {
        QFETCH(QString, kind);
        QFETCH(int, handle);
        QFETCH(QPointF, to);
        QFETCH(int, modifiers);
        QFETCH(QString, stored);
        QGraphicsItem *item = selected(kind);
        // Counted before the drag, which may add a handle.
        const int n = handles(item).size();
        dragHandle(item, handle, to, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(storedPoints(file(item)->id), stored);
        // Every polygon and polyline row holds a modifier, so the kind alone tells whether a
        // corner was added.
        const bool doubled = (kind == QLatin1String("polygon") || kind == QLatin1String("polyline"));
        QCOMPARE(handles(item).size(), doubled ? n + 1 : n);
    }

    void cornerGoesOverTheTrash_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("stored");
        // The test drags corner 2, here (150, 50), which is then missing from the stored region.
        QTest::newRow("polygon of five") << "poly" << "0,0;100,0;150,50;100,100;0,100"
                                         << "0,0;100,0;100,100;0,100";
        QTest::newRow("polyline of four") << "polyline" << "0,0;100,0;150,50;100,100" << "0,0;100,0;100,100";
        // Three corners are the least: the corner stays where it was dropped.
        QTest::newRow("polygon of three") << "poly" << "0,0;100,0;150,50" << "0,0;100,0;600,600";
        QTest::newRow("polyline of three") << "polyline" << "0,0;100,0;150,50" << "0,0;100,0;600,600";
    }

    void cornerGoesOverTheTrash()
    {
        QFETCH(QString, type);
        QFETCH(QString, region);
        QFETCH(QString, stored);
        // Covers the drop point (600, 600) used below.
        m_host->trashRect = QRect(590, 590, 20, 20);
        QGraphicsItem *item = load(pointsRow(type, region));
        item->setSelected(true);
        const int n = handles(item).size();
        dragHandle(item, 2, QPointF(600, 600));
        QCOMPARE(value(QStringLiteral("select region from items where id = %1").arg(file(item)->id)).toString(),
                 stored);
        // Five corners become four and four become three, but three stay three, for polylines as
        // well as polygons.
        QCOMPARE(handles(item).size(), n > 3 ? n - 1 : n);
        QCOMPARE(handlePositions(item), parsePoints(stored));
    }

    void lastCornerGoesWhileItsHandleHasTheMouse()
    {
        // Through the scene, as the view delivers it: the dragged handle grabs
        // the mouse, and the handle that goes with the corner is another one.
        m_host->trashRect = QRect(590, 590, 20, 20);
        // Four corners, so one may still be removed.
        QGraphicsItem *item = load(pointsRow(QStringLiteral("poly"), QStringLiteral("0,0;100,0;150,50;100,100")));
        item->setSelected(true);
        // The handle of the last corner is the one the frame would normally drop. Deleting it
        // while it handles its own mouse release would leave its code running on a dead object, so
        // another handle has to go.
        zt::Rack *last = handles(item).at(3);
        const QPointF from = last->pos();
        // Fills in what a view would send: a move has no button of its own but the left one held,
        // a release names the button but holds none, and the press position stays the same
        // throughout. sendEvent() delivers at once, so the checks can follow directly.
        auto send = [&](QEvent::Type type, const QPointF &at, const QPointF &lastAt) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setLastScenePos(lastAt);
            event.setScreenPos(at.toPoint());
            event.setLastScreenPos(lastAt.toPoint());
            event.setButtonDownScenePos(Qt::LeftButton, from);
            event.setButtonDownScreenPos(Qt::LeftButton, from.toPoint());
            event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            QApplication::sendEvent(m_page->scene.get(), &event);
        };
        send(QEvent::GraphicsSceneMousePress, from, from);
        // Confirms that the press reached this handle and no other item lying at the same place.
        QCOMPARE(m_page->scene->mouseGrabberItem(), static_cast<QGraphicsItem *>(last));
        send(QEvent::GraphicsSceneMouseMove, QPointF(300, 300), from);
        send(QEvent::GraphicsSceneMouseMove, QPointF(600, 600), QPointF(300, 300));
        send(QEvent::GraphicsSceneMouseRelease, QPointF(600, 600), QPointF(600, 600));
        QCOMPARE(value(QStringLiteral("select region from items where id = %1").arg(file(item)->id)).toString(),
                 QStringLiteral("0,0;100,0;150,50"));
        QCOMPARE(handles(item).size(), 3);
        // The dragged handle has survived and now stands on one of the three corners left.
        QVERIFY(handles(item).contains(last));
        QCOMPARE(handlePositions(item), (QList<QPointF>{{0, 0}, {100, 0}, {150, 50}}));
        QVERIFY(!m_page->scene->mouseGrabberItem());
    }

    void cornerDroppedOutsideTheTrashStays()
    {
        m_host->trashRect = QRect(590, 590, 20, 20);
        QGraphicsItem *item = load(pointsRow(QStringLiteral("poly"), QStringLiteral("0,0;100,0;150,50;100,100")));
        item->setSelected(true);
        // Over the trash on the way, released beside it.
        zt::Rack *rack = handles(item).at(2);
        // The trash counts only at the release. A corner removed on the way could not follow the
        // mouse back out.
        dragThrough(m_page->scene.get(), rack, rack->pos(), {QPointF(600, 600), QPointF(500, 500)});
        QCOMPARE(value(QStringLiteral("select region from items where id = %1").arg(file(item)->id)).toString(),
                 QStringLiteral("0,0;100,0;500,500;100,100"));
    }

    void ignoreMoveKeepsTheStoredBox()
    {
        // A row whose position is not stored keeps the centre of its stored
        // box: the new corners are laid about it.
        QVariantMap row = kindRow(QStringLiteral("polygon"));
        row[QStringLiteral("ignore_move")] = 1;
        QGraphicsItem *item = load(row);
        item->setSelected(true);
        // The stored box has its centre at (60, 50). With the corner at (150, 90) the new box runs
        // from 10 to 150, centre (80, 50). Laying it about the old centre moves every corner 20 to
        // the left, so (150, 90) is stored as 130,90 and (10, 10) as -10,10.
        dragHandle(item, 2, QPointF(150, 90));
        QCOMPARE(storedPoints(file(item)->id), QStringLiteral("-10,10;90,10;130,90;-10,90"));
    }

    void arcCentreMovesInGeometryMode()
    {
        m_host->geomMode = true;
        QGraphicsItem *item = selected(QStringLiteral("arc"));
        const int id = file(item)->id;
        m_page->doc->commit();
        // Handle 2, the centre, exists only in geometry mode. Moving it by (30, 20) takes the
        // start and end along by the same amount, while radius and angles stay.
        dragHandle(item, 2, QPointF(230, 120));
        QCOMPARE(storedPoints(id), QStringLiteral("230,120 50;0;90"));
        QCOMPARE(undoEntries(), 1);
        QCOMPARE(handlePositions(item), (QList<QPointF>{{280, 120}, {230, 70}, {230, 120}}));
    }

    void turnedPolygonKeepsItsOtherCorners()
    {
        // The corners of a turned polygon stay where they are on the page
        // while one of them is dragged and the item is centred again.
        QGraphicsItem *item = load(kindRow(QStringLiteral("polygon")));
        // The origin lies away from the item's zero point, so the position, the origin and the
        // turn all play a part in where a corner lands.
        item->setTransformOriginPoint(10, 5);
        item->setRotation(30);
        item->setSelected(true);
        const QList<QPointF> before = corners(item);
        QCOMPARE(handlePositions(item).size(), 4);
        QVERIFY(near(handlePositions(item).at(2), before.at(2)));
        // The box grows and the item is centred on it again. Under a turn of 30 degrees, the shift
        // of the centre in item coordinates is not the shift on the page; mixing them up would
        // move the other corners.
        dragHandle(item, 2, QPointF(200, 200));
        const QList<QPointF> after = corners(item);
        QCOMPARE(after.size(), 4);
        // Corner 2 is the dragged one and is checked on its own below.
        for (int i : {0, 1, 3})
            QVERIFY2(near(after.at(i), before.at(i)), qPrintable(QStringLiteral("corner %1").arg(i)));
        QVERIFY(near(after.at(2), QPointF(200, 200)));
        QCOMPARE(item->rotation(), 30.0);
    }

    void groupMembersEditedByPointsGrowWithTheGroup()
    {
        // A rectangle, a polyline and a point in a group twice as wide: the
        // polyline's corners are scaled and stored as its region, the point
        // only moves, the left edge stays.
        const int groupId = selectionfixture::insertGroup();
        // Keeps the order of the rows, so that 0 is the rectangle, 1 the polyline and 2 the point
        // in the checks.
        QList<QGraphicsItem *> members;
        for (QVariantMap row : {selectionfixture::rectRow(10, 10, 50, 50),
                                pointsRow(QStringLiteral("polyline"), QStringLiteral("100,10;140,10;140,60")),
                                pointsRow(QStringLiteral("point"), QString())}) {
            // Set before the row is loaded, so the item is built as a member of the group.
            row[QStringLiteral("group_id")] = groupId;
            if (row.value(QStringLiteral("type")) == QLatin1String("point")) {
                row[QStringLiteral("left")] = 80;
                row[QStringLiteral("top")] = 60;
            }
            members << load(row);
        }
        zt::ItemGroup *group = m_page->scene->groupById(groupId);
        QVERIFY(group);
        // The members together reach from 10 to 140 across and from 10 to 60 down.
        QCOMPARE(zt::groupContentRect(group), QRectF(10, 10, 130, 50));
        zt::ItemResizer resizer(group, false);
        resizer.begin(Qt::NoModifier, false, 5);
        // The right edge is pulled from x = 140 to x = 270, so the width goes from 130 to 260, a
        // factor of 2 about the left edge at 10. The polyline's 100 becomes 10 + 90 * 2 = 190 and
        // the point's 80 becomes 10 + 70 * 2 = 150; heights do not change.
        resizer.dragTo(QPointF(270, 35), QPointF(140, 35), Qt::NoModifier);
        resizer.finish(nullptr, false);
        QCOMPARE(zt::groupGeometry(group), QRectF(10, 10, 260, 50));
        QCOMPARE(selectionfixture::storedGeometry(file(members.at(0))->id), QStringLiteral("10,10,100,50,0"));
        QCOMPARE(storedPoints(file(members.at(1))->id), QStringLiteral("190,10;270,10;270,60"));
        QCOMPARE(storedPoints(file(members.at(2))->id), QStringLiteral("150,60"));
    }

    void rectangleHandlesStillShowTheSize()
    {
        QGraphicsItem *item = load(selectionfixture::rectRow(10, 10, 100, 50));
        item->setSelected(true);
        zt::Rack *rack = nullptr;
        // Looked up by its number, so the test does not depend on the order of a rectangle's
        // handles.
        for (zt::Rack *r : handles(item)) {
            if (r->number() == 4)
                rack = r;
        }
        QVERIFY(rack);
        const QPointF from = rack->pos();
        // Handle 4 changes both sides: 100 + 20 and 50 + 30 give the text below. It is the
        // counterpart to the point drags, which must leave the status text empty.
        dragThrough(m_page->scene.get(), rack, from, {from + QPointF(20, 30)});
        QCOMPARE(m_host->statusText, QStringLiteral("120, 80"));
    }
};

// Creates the QApplication that the views and graphics items need before any test runs.
QTEST_MAIN(TestPointHandles)
#include "tst_pointhandles.moc"
