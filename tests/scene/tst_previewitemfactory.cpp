// The inert items of stored rows in a scene other than the page's: the class
// each type gives, a picture in memory used in place of the file, text rows as
// pictures only in a document that shows texts so, hidden rows only when
// forced, nothing for unknown types, free-hand pictures and other games, and
// the post-processing mode given back whatever was built.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "common/paths/documentpaths.h"
#include "scene/freehand/freehandscene.h"
#include "scene/freehand/freehandview.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/previewitemfactory.h"

#include <QDir>
#include <QSqlQuery>
#include <memory>

using zt::test::TestEnv;

namespace {

// The item's class as its meta-object names it, without the namespace.
QString previewitemsClass(QGraphicsItem *item)
{
    // The cast goes sideways from the graphics item to its QObject side. metaObject() is virtual,
    // so the name is that of the real class; an item that is no QObject gives "?".
    if (auto *object = dynamic_cast<QObject *>(item))
        return QString::fromLatin1(object->metaObject()->className()).remove(QStringLiteral("zt::"));
    return QStringLiteral("?");
}

} // namespace

// Each test writes rows into a new document, has buildPreviewItems() turn their ids into items of
// a free-hand scene, and examines what built() finds there.
class TestPreviewItemFactory : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // Declared before the scene, so the scene is destroyed first, as in cleanup().
    std::unique_ptr<zt::FreeHandView> m_view;
    std::unique_ptr<zt::FreeHandScene> m_scene;
    // The directory of the document; relative paths in src, such as images/small.png, are meant
    // from here.
    QString m_dir;

    // Puts a row on the first page and returns its id. Each row has the same place and size, left
    // 50, top 40, 100 by 80, so its centre is (100, 80), which turnedItemsKeepTheirCentre() counts
    // on.
    int addRow(const QString &type, const QString &src = QString(), const QString &prevImg = QString(),
               bool hidden = false, int angle = 0)
    {
        QSqlQuery q(m_doc->connection());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "hidden, angle, brush_color, pen_color, pen_width) "
                                 "values(?, ?, 50, 40, 100, 80, 65, ?, ?, ?, ?, '#ff0000', '#000000', 1)"));
        // The values are bound by position and must keep the order of the columns: page and type,
        // then, after the five fixed numbers, src, prev_img, hidden and angle.
        q.addBindValue(m_doc->pageIdByOrd(1));
        q.addBindValue(type);
        q.addBindValue(src);
        q.addBindValue(prevImg);
        q.addBindValue(hidden ? 1 : 0);
        q.addBindValue(angle);
        // QVERIFY cannot stand in a function that returns a value, so a refused insert is printed
        // here.
        if (!q.exec())
            qWarning() << q.lastError().text();
        return q.lastInsertId().toInt();
    }

    // Only items that belong to a row are kept; anything else in the scene is left out. The order
    // is the scene's stacking order, not that of the ids, so with several rows the tests search by
    // id or sort.
    QList<QGraphicsItem *> built() const
    {
        QList<QGraphicsItem *> items;
        for (QGraphicsItem *item : m_scene->items())
            if (dynamic_cast<zt::GraphicsFileItem *>(item))
                items << item;
        return items;
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so that a loaded value does not replace it.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_dir = TestEnv::freshDir(QStringLiteral("preview")) + QStringLiteral("/ucebnice");
        // The directory must exist before the picture is saved, as QImage::save() does not create
        // it.
        QDir().mkpath(m_dir + QStringLiteral("/images"));
        // 100 by 80, so that it can be told from the 30 by 20 picture in memory by its size alone.
        QImage small(100, 80, QImage::Format_RGB32);
        small.fill(Qt::red);
        small.save(m_dir + QStringLiteral("/images/small.png"));
        m_doc.reset(new zt::ScrivoFile(m_dir + QStringLiteral("/u.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        zt::setCurrentDocumentDir(m_dir, 0);
        m_view.reset(new zt::FreeHandView);
        m_scene.reset(new zt::FreeHandScene(m_view.get(), false));
        m_view->setScene(m_scene.get());
    }

    // The scene goes first and takes itself off the view. The current document is set to null
    // before the document is deleted, so that the global pointer never points to a deleted object.
    void cleanup()
    {
        m_scene.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // An empty expected class means that the row must give no item at all.
    void eachTypeGivesItsClass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("prevImg");
        QTest::addColumn<bool>("txt2Img");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rect") << "rect" << "" << "" << false << "RectItem";
        QTest::newRow("ellipse") << "ellipse" << "" << "" << false << "EllipseItem";
        QTest::newRow("line") << "line" << "" << "" << false << "LineItem";
        QTest::newRow("point") << "point" << "" << "" << false << "PointItem";
        QTest::newRow("image") << "image" << "images/small.png" << "" << false << "ImageItem";
        QTest::newRow("text") << "text" << "" << "images/small.png" << false << "TextItem";
        // Together with its neighbours this row shows that a text turns into a picture only when
        // both are there: the document's setting and a picture in prev_img. If either is missing,
        // it stays a TextItem.
        QTest::newRow("text as its picture") << "text" << "" << "images/small.png" << true << "ImageItem";
        QTest::newRow("text without a picture") << "text" << "" << "" << true << "TextItem";
        QTest::newRow("note") << "note" << "" << "" << false << "NoteItem";
        QTest::newRow("jump") << "jump" << "3" << "" << false << "JumpItem";
        QTest::newRow("audio") << "audio" << "audio/a.mp3" << "" << false << "AudioItem";
        QTest::newRow("album") << "album" << "" << "" << false << "AlbumItem";
        QTest::newRow("text field") << "textfield" << "" << "" << false << "TextFieldItem";
        QTest::newRow("formula") << "mathml" << "" << "" << false << "MathMLItem";
        QTest::newRow("picture strip") << "timeline" << "images/small.png" << "N" << false << "TimeLineItem";
        QTest::newRow("handwriting pad") << "ocr" << "" << "" << false << "OCRItem";
        QTest::newRow("radio question") << "singlechoice" << "" << "" << false << "SingleChoiceItem";
        // The settings text stands in the script column (written by the test).
        QTest::newRow("picture question") << "singlechoice" << "##IMAGES##images/small.png:Y#rollout:right#" << ""
                                          << false << "SingleChoiceImageItem";
        QTest::newRow("game 1 (its item still to come)") << "game" << "games/game1_config.xml" << "" << false << "";
        QTest::newRow("game 5") << "game" << "games/game5_config.xml" << "" << false << "";
        QTest::newRow("free-hand picture") << "freehand" << "freehand/a.png" << "" << false << "";
        QTest::newRow("unknown type") << "hologram" << "" << "" << false << "";
    }

    void eachTypeGivesItsClass()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, prevImg);
        QFETCH(bool, txt2Img);
        QFETCH(QString, expected);
        // For the picture question the src column of the table carries the settings text. It is
        // recognised by its prefix, left out of the row's src and written to the script column
        // before the items are built.
        const bool settings = src.startsWith(QLatin1String("##IMAGES##"));
        const int id = addRow(type, settings ? QString() : src, prevImg);
        if (settings) {
            QSqlQuery q(m_doc->connection());
            q.prepare(QStringLiteral("update items set script = ? where id = ?"));
            q.addBindValue(src);
            q.addBindValue(id);
            QVERIFY(q.exec());
        }
        // A row after it is built all the same.
        const int after = addRow(QStringLiteral("rect"));
        // The plain rectangle comes second in the list, so a first row that gives nothing must not
        // stop the building.
        zt::buildPreviewItems({id, after}, txt2Img, m_view.get(), m_scene.get(), nullptr, false);
        const QList<QGraphicsItem *> items = built();
        QGraphicsItem *item = nullptr;
        bool afterBuilt = false;
        for (QGraphicsItem *candidate : items) {
            // built() has let through only items for which this cast succeeds, so the result can
            // be used without a check.
            const int candidateId = dynamic_cast<zt::GraphicsFileItem *>(candidate)->id;
            if (candidateId == id)
                item = candidate;
            afterBuilt = afterBuilt || candidateId == after;
        }
        QVERIFY(afterBuilt);
        if (expected.isEmpty()) {
            // With no item expected there is nothing further to look at, and the checks below
            // would use a null pointer.
            QVERIFY(!item);
            return;
        }
        QVERIFY(item);
        QCOMPARE(previewitemsClass(item), expected);
        // Inert: deactivated, fixed, deaf to the mouse.
        QVERIFY(dynamic_cast<zt::GraphicsFileItem *>(item)->deactivated);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(item->acceptedMouseButtons(), Qt::NoButton);
    }

    void aPictureInMemoryStandsForTheFile()
    {
        const int id = addRow(QStringLiteral("image"), QStringLiteral("images/small.png"), QStringLiteral("N"));
        QImage given(30, 20, QImage::Format_RGB32);
        given.fill(Qt::blue);
        // One picture for the one id in the list. The list is passed by pointer and lives to the
        // end of the test, so it outlasts the call.
        const QList<QPair<QImage, bool>> pictures = {qMakePair(given, true)};
        zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), &pictures, false);
        // value(0) gives null for an empty list and the cast keeps it null, so a missing item
        // fails the check below instead of crashing the test.
        auto *image = dynamic_cast<zt::GraphicsFileProxyImageItem *>(built().value(0));
        QVERIFY(image);
        QCOMPARE(image->picture().size(), given.size());
        QCOMPARE(image->pictureLevel(), static_cast<signed char>(1));

        // Without pictures (the image map editor) the file is read.
        m_scene->clear();
        // The scene was emptied first, so the first item found can only be the new one; the old
        // pointer is not used before it is set again.
        zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), nullptr, false);
        image = dynamic_cast<zt::GraphicsFileProxyImageItem *>(built().value(0));
        QVERIFY(image);
        QVERIFY(image->picture().size() != given.size());
    }

    // QR codes and 3D models stay live: they still take mouse presses.
    void qrCodesAndModelsStayLive()
    {
        const int qr = addRow(QStringLiteral("qr"), QString(), QString());
        const int model = addRow(QStringLiteral("model3d"), QStringLiteral("models/m.glb"), QString());
        zt::buildPreviewItems({qr, model}, false, m_view.get(), m_scene.get(), nullptr, false);
        QStringList classes;
        for (QGraphicsItem *item : built()) {
            classes << previewitemsClass(item);
            // The opposite of what eachTypeGivesItsClass() asks of the other types.
            QVERIFY(item->acceptedMouseButtons() != Qt::NoButton);
            // Live concerns the mouse presses only: these items stay fixed in place too.
            QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        }
        // Sorted because the items come in stacking order, which need not be the order of the
        // rows.
        classes.sort();
        QCOMPARE(classes, (QStringList{QStringLiteral("CodeQRItem"), QStringLiteral("Model3DItem")}));
    }

    // Every item is shown outside the page (a view of its row that writes
    // nothing back) and carries no image map, even where its row has one.
    void outsideThePageWithoutImageMaps()
    {
        for (const QString &type : {QStringLiteral("image"), QStringLiteral("svg"), QStringLiteral("rect")}) {
            m_scene->clear();
            // init() writes only small.png, so the image and svg rows point to a picture that is
            // not there; the checks do not depend on its being read.
            const int id = addRow(type, type == QLatin1String("rect") ? QString() : QStringLiteral("images/a.png"));
            QSqlQuery q(m_doc->connection());
            // The region lists the corners of a rectangle 50 by 40, half the row's width and half
            // its height.
            q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, "
                                     "action_group) values(?, '0,0;50,0;50,40;0,40', 1, '', 0, '0')"));
            q.addBindValue(id);
            QVERIFY(q.exec());
            // Makes sure that the map really is stored; otherwise finding none on the item would
            // prove nothing.
            QVERIFY(!zt::ScrivoFile::imageMapsOfImage(id).isEmpty());
            zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), nullptr, false);
            auto *extension = dynamic_cast<zt::GraphicsItemExtension *>(built().value(0));
            QVERIFY2(extension, qPrintable(type));
            QVERIFY2(extension->isOutsidePage(), qPrintable(type));
            double sx = 1, sy = 1, ox = 0, oy = 0;
            // A null pointer and an empty list both count as no image map. The scale and offset
            // are only there because the call asks for them.
            const QList<zt::Region> *maps = extension->hoverRegions(&sx, &sy, &ox, &oy);
            QVERIFY2(!maps || maps->isEmpty(), qPrintable(type));
        }
    }

    void hiddenRowsShowOnlyWhenForced()
    {
        const int id = addRow(QStringLiteral("rect"), QString(), QString(), true);
        zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), nullptr, false);
        // A hidden row is built all the same and merely not shown, so the item must exist and be
        // invisible. The first half of the condition guards the second against null.
        QVERIFY(built().value(0) && !built().value(0)->isVisible());
        m_scene->clear();
        // The same row with the last argument true, which forces it to show.
        zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), nullptr, true);
        QVERIFY(built().value(0) && built().value(0)->isVisible());
    }

    void turnedItemsKeepTheirCentre()
    {
        const int id = addRow(QStringLiteral("rect"), QString(), QString(), false, 30);
        zt::buildPreviewItems({id}, false, m_view.get(), m_scene.get(), nullptr, false);
        QGraphicsItem *item = built().value(0);
        QVERIFY(item);
        // The row counts its angle the other way round from Qt, so 30 becomes -30.
        QCOMPARE(item->rotation(), -30.0);
        // The centre should be (50 + 100 / 2, 40 + 80 / 2), which is (100, 80). Turning about the
        // top left corner would move it to about (113, 50), far outside the tolerance of 2.
        const QPointF centre = item->sceneBoundingRect().center();
        QVERIFY(qAbs(centre.x() - 100) < 2 && qAbs(centre.y() - 80) < 2);
    }

    void postProcessingModeIsGivenBack()
    {
        const int id = addRow(QStringLiteral("rect"));
        // Both starting modes are tried, because a build that simply left a fixed mode behind
        // would pass one of them.
        for (bool before : {false, true}) {
            zt::setImmediateMode(before);
            // No row has the id -5, so the mode must come back even when a row cannot be found.
            zt::buildPreviewItems({id, -5}, false, m_view.get(), m_scene.get(), nullptr, false);
            QCOMPARE(zt::isImmediateMode(), before);
            // An empty list must not change the mode either.
            zt::buildPreviewItems({}, false, m_view.get(), m_scene.get(), nullptr, false);
            QCOMPARE(zt::isImmediateMode(), before);
        }
        // The mode is set by a free function and belongs to no document, so cleanup() does not
        // reset it and later tests would inherit it.
        zt::setImmediateMode(false);
    }
};

QTEST_MAIN(TestPreviewItemFactory)
#include "tst_previewitemfactory.moc"
