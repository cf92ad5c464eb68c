// The image map editor window on a real document: its two forms at start, the
// kind colours, the messages of the first showing, zoom steps (also by wheel
// and keys, and closing a zoomed window), the first sizing, the background's
// exposed part and the colours of points, order labels, the region detail,
// picking under the pointer and Ctrl-drags, dragging with undo and redo, undo
// over hidden kinds and the log's capacity, joining three regions and splitting
// off a last cycle, the pending split, join and ordering modes, copy, paste and
// duplicates (also between the forms), deleting (also while a polygon is
// drawn), joining and saving stored regions (also a refused save in both
// forms), the reading of the SVG text file, the exercise form's page rectangles
// and region text, the data set's records and point counts, the keys, the
// question on closing and the shrunk-boxes warning, the kind question and the
// dimensions dialog.

#include "config/currentlogin.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "dialogs/imagemap/imagemapcycledialog.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/imagemapregiontypedialog.h"
#include "dialogs/imagemap/undorecords.h"
#include "document/scrivofile.h"
#include "scene/shapes/polydrawtool.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

using zt::CycleSnapshot;
using zt::ImageMapDialog;
using zt::ImageMapDialogCycle;
using zt::ImageMapDialogData;
using zt::ImageMapDialogPoint;
using zt::ImageMapDialogRegion;
using zt::PointSnapshot;
using zt::Region;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

void imagemapeditorMouse(ImageMapDialog &d, QEvent::Type type, const QPointF &at,
                         Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(mods);
    if (type == QEvent::GraphicsSceneMousePress)
        d.sceneMousePress(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        d.sceneMouseMove(&event);
    else
        d.sceneMouseRelease(&event);
}

void imagemapeditorDrag(ImageMapDialog &d, const QPointF &from, const QPointF &to,
                        Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    imagemapeditorMouse(d, QEvent::GraphicsSceneMousePress, from, mods);
    for (int i = 1; i <= 4; ++i)
        imagemapeditorMouse(d, QEvent::GraphicsSceneMouseMove, from + (to - from) * i / 4.0, mods);
    imagemapeditorMouse(d, QEvent::GraphicsSceneMouseRelease, to, mods);
}

QList<QPoint> imagemapeditorRing(const ImageMapDialogRegion *region, int cycle = 0)
{
    QList<QPoint> points;
    for (const QPointF &p : region->cycles.at(cycle)->ringPositions())
        points << p.toPoint();
    return points;
}

} // namespace

class TestImageMapEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    int m_image = 0;
    QString m_folder;

    int insertImage(const QString &author)
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by) "
                                 "values(:pg, 'image', 0, 0, 400, 300, 65, 'images/a.png', :by)"));
        q.bindValue(QStringLiteral(":pg"), m_doc->actPageId());
        q.bindValue(QStringLiteral(":by"), author);
        if (!q.exec())
            return -1;
        return q.lastInsertId().toInt();
    }

    QList<Region> storedRegions(const QStringList &texts)
    {
        QList<Region> regions;
        for (const QString &text : texts) {
            Region r;
            r.setCyclesFromText(-1, text);
            regions << r;
        }
        const QList<int> ids = m_doc->saveImageMaps(m_image, regions);
        return ScrivoFile::imageMapsOfImage(m_image);
    }

    QImage picture(int w = 400, int h = 300) const
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor(200, 220, 240));
        return image;
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_folder = TestEnv::freshDir(QStringLiteral("imagemap"));
        m_doc.reset(new ScrivoFile(m_folder + QStringLiteral("/a.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_image = insertImage(QStringLiteral("teacher"));
        QVERIFY(m_image > 0);
    }
    void cleanup()
    {
        zt::setCurrentDocumentDir(QString(), 0);
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void formsAtStart()
    {
        QList<Region> regions;
        ImageMapDialog image(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                             QString());
        QCOMPARE(image.windowTitle(), QStringLiteral("Obrázková mapa"));
        QCOMPARE(image.minimumSize(), QSize(900, 600));
        auto &f = image.form();
        for (QWidget *w : std::initializer_list<QWidget *>{f.butDel, f.butJoinReg, f.butDisjoinReg, f.butOrd, f.butUndo,
                                                           f.butRedo, f.spinBoxR, f.spinBoxB})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.cbShowPage->isChecked() && f.cbShowExc->isChecked() && f.cbShowBox->isChecked());
        QVERIFY(f.butEditBox->isChecked());
        QVERIFY(f.butAddPage->isHidden() && !f.butAddRegionRect->isHidden() && f.butCutImages->isHidden());

        const QList<Region> none;
        ImageMapDialog exercise(m_image, 1, picture(), 400, 300, QString(), &none);
        QCOMPARE(exercise.windowTitle(), QStringLiteral("Mapa cvičení"));
        QVERIFY(exercise.form().butAddRegionRect->isHidden() && !exercise.form().butAddPage->isHidden());
        QCOMPARE(exercise.form().labelAction->text(), QStringLiteral("     "));
        // Each kind is named by its edit button, beside its bare show check box
        // and colour button.
        QCOMPARE((QStringList{exercise.form().butEditPage->text(), exercise.form().butEditExc->text(),
                              exercise.form().butEditBox->text()}),
                 (QStringList{QStringLiteral("Stránky"), QStringLiteral("Cvičení"), QStringLiteral("Políčka")}));
        for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{
                 exercise.form().cbShowPage, exercise.form().cbShowExc, exercise.form().cbShowBox})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(exercise.colorOfKind(1), QColor(0, 150, 0, 200));
        QCOMPARE(exercise.colorOfKind(2), QColor(85, 170, 255, 200));
        QCOMPARE(exercise.colorOfKind(3), QColor(0, 0, 0, 200));
        QCOMPARE(exercise.lastChosenKind(), 3);

        // A generated drag-and-drop exercise depends on the regions.
        ImageMapDialog warned(m_image, 1, QStringLiteral(" var cfg = {\"answers\": [ {\"copies\""), &regions,
                              QString(), picture(), 400, 300, QTransform(), 400, 300, QString());
        QVERIFY(warned.warningText().startsWith(QStringLiteral("Na této obrázkové mapě")));
    }

    // At the first showing: a faulty SVG text file is reported under "Chyba" and
    // the window closes; the drag-and-drop warning shows once.
    void messagesAtStart()
    {
        QList<Region> regions;
        {
            const QString missing = m_folder + QStringLiteral("/missing.svgt");
            zt::setCurrentDocumentDir(m_folder, 0);
            ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                             missing);
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            d.show();
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen soubor \"%1\".").arg(missing)});
        }
        ImageMapDialog warned(m_image, 1, QStringLiteral(" var cfg = {\"answers\": [ {\"copies\""), &regions,
                              QString(), picture(), 400, 300, QTransform(), 400, 300, QString());
        const QString text = warned.warningText();
        ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        answer.setRepeat(true);
        warned.show();
        QTRY_COMPARE(answer.titles(), QStringList{QStringLiteral("Varování")});
        QCOMPARE(answer.texts(), QStringList{text});
        warned.hide();
        warned.show();
        QCoreApplication::processEvents();
        QCOMPARE(answer.titles().size(), 1);
        QVERIFY(warned.isVisible());
    }

    // The colour of a kind is chosen in a colour dialog titled after the kind
    // (a soft hyphen after "orámování"); the kind's lines take it.
    void kindColours()
    {
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Exc\",\"20,20;20,80;120,80;120,20\""));
        const QColor chosen(200, 10, 10, 180);
        ModalAnswerer answer([chosen](QWidget *w) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            QVERIFY(dialog);
            dialog->setCurrentColor(chosen);
            dialog->accept();
        });
        answer.setRepeat(true);
        d.form().butColorExc->click();
        d.form().butColorPage->click();
        d.form().butColorBox->click();
        QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Zvol barvu orámování\u00AD cvičení"),
                                               QStringLiteral("Zvol barvu orámování\u00AD stránek"),
                                               QStringLiteral("Zvol barvu orámování\u00AD políček")}));
        QCOMPARE(d.colorOfKind(2), chosen);
        QCOMPARE(d.data().firstRegion->cycles.first()->firstPoint->lineToNext->pen().color(), chosen);
    }

    void zoomSteps()
    {
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(40, 30), 40, 30, QTransform(), 40, 30,
                         QString());
        d.form().butZoomPlus->click();
        QCOMPARE(d.zoomFactor(), 1.189207115002721);
        for (int i = 0; i < 3; ++i)
            d.form().butZoomPlus->click();
        QCOMPARE(d.zoomFactor(), 2.0);
        while (d.zoomFactor() > 0.5 + 1e-9)
            d.form().butZoomMinus->click();
        QCOMPARE(d.zoomFactor(), 0.5);
        d.form().butZoomMinus->click();
        QVERIFY(d.zoomFactor() < 0.5);
        // Out until the shorter side would be one screen pixel.
        for (int i = 0; i < 100 && d.form().butZoomMinus->isEnabled(); ++i)
            d.form().butZoomMinus->click();
        QVERIFY(!d.form().butZoomMinus->isEnabled());
        QVERIFY(d.zoomFactor() * 30 <= 1);
    }

    // Shown, a picture larger than the screen opens zoomed to fit, a small one at
    // zoom 1 without scroll bars; the window is never narrower than its controls
    // nor than 900 x 600.
    void openingSize()
    {
        const QList<Region> none;
        QList<Region> regions;
        ImageMapDialog large(m_image, 1, QString(), &regions, QString(), picture(4000, 3000), 4000, 3000, QTransform(),
                             400, 300, QString());
        large.show();
        auto *view = large.findChild<QGraphicsView *>(QStringLiteral("imageMapView"));
        QVERIFY(view);
        QTRY_VERIFY(large.zoomFactor() < 1);
        QTRY_VERIFY(4000 * large.zoomFactor() <= view->viewport()->width() + 1 &&
                    3000 * large.zoomFactor() <= view->viewport()->height() + 1);
        large.close();

        ImageMapDialog small(m_image, 1, picture(), 400, 300, QString(), &none);
        small.show();
        view = small.findChild<QGraphicsView *>(QStringLiteral("imageMapView"));
        QTRY_COMPARE(view->viewport()->size(), QSize(400, 300));
        QCOMPARE(small.zoomFactor(), 1.0);
        QVERIFY(!view->horizontalScrollBar()->isVisible() && !view->verticalScrollBar()->isVisible());
        QVERIFY(small.minimumWidth() >= 900 && small.minimumHeight() >= 600);
        QVERIFY(small.minimumWidth() >= small.layout()->minimumSize().width());
        QVERIFY(small.width() >= small.minimumWidth());
        small.close();
        // The exercise form's command row is the wider one.
        ImageMapDialog exercise(m_image, 1, picture(), 400, 300, QString(), &none);
        exercise.show();
        QVERIFY(QTest::qWaitForWindowExposed(&exercise));
        QVERIFY(exercise.minimumWidth() >= qMax(900, exercise.layout()->minimumSize().width()));
        exercise.resize(900, 600);
        QCOMPARE(exercise.width(), exercise.minimumWidth());
        exercise.close();
    }

    // The background paints the exposed part cut out of the full picture and
    // scaled to the zoom; a point takes the inverted colour of the picture under
    // it, red over grey.
    void backgroundAndPoints()
    {
        QImage big(4000, 3000, QImage::Format_ARGB32);
        big.fill(Qt::white);
        zt::ImageMapDialogBackgroundW widget(&big);
        widget.resize(800, 600);
        widget.zoomVal = 0.5;
        QRect copied;
        QSize scaled;
        QVERIFY(widget.exposedPart(QRect(100, 100, 200, 100), copied, scaled));
        QCOMPARE(copied, QRect(500, 500, 1000, 500));
        QCOMPARE(scaled, QSize(100, 50));
        // 2.5 picture pixels a map unit: (1, 1, 3, 3) rounds to (3, 3, 8, 8),
        // one past the edge, and is cut to the picture.
        QImage small(10, 10, QImage::Format_ARGB32);
        small.fill(Qt::white);
        zt::ImageMapDialogBackgroundW edge(&small);
        edge.resize(4, 4);
        QVERIFY(edge.exposedPart(QRect(1, 1, 3, 3), copied, scaled));
        QCOMPARE(copied, QRect(3, 3, 7, 7));
        QCOMPARE(scaled, QSize(3, 3));

        const QList<QPair<QColor, QColor>> colours{{Qt::white, QColor(255, 0, 0)},
                                                   {Qt::black, QColor(255, 0, 0)},
                                                   {QColor(128, 128, 128), QColor(255, 0, 0)},
                                                   {QColor(255, 0, 0), QColor(0, 255, 255)},
                                                   {QColor(10, 200, 30), QColor(245, 55, 225)}};
        for (const auto &c : colours) {
            QImage filled(100, 100, QImage::Format_ARGB32);
            filled.fill(c.first);
            QList<Region> none;
            ImageMapDialog d(m_image, 1, QString(), &none, QString(), filled, 100, 100, QTransform(), 100, 100,
                             QString());
            zt::ImageMapDialogPoint *point = d.data().addRegion(0, -1, -1, QPointF(50, 50))->cycles.first()->firstPoint;
            point->setSelected(1);
            QImage drawn(7, 7, QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.translate(3, 3);
            point->paint(&painter, nullptr, nullptr);
            painter.end();
            QCOMPARE(drawn.pixelColor(3, 3), c.second);
        }
    }

    // Ctrl + wheel and "+" / "-" zoom; the wheel alone scrolls. The window then
    // goes with scroll bars on.
    void zoomByWheelAndKeys()
    {
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        d.show();
        auto *view = d.findChild<QGraphicsView *>(QStringLiteral("imageMapView"));
        QTRY_COMPARE(view->viewport()->size(), QSize(400, 300));
        const auto wheel = [view](Qt::KeyboardModifiers mods, int delta) {
            const QPointF at(50, 50);
            QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                              mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        };
        QTest::keyClick(&d, Qt::Key_Plus);
        QCOMPARE(d.zoomFactor(), 1.189207115002721);
        QTest::keyClick(&d, Qt::Key_Minus);
        QCOMPARE(d.zoomFactor(), 1.0);
        for (int i = 0; i < 4; ++i)
            wheel(Qt::ControlModifier, 120);
        QCOMPARE(d.zoomFactor(), 2.0);
        wheel(Qt::ControlModifier, -120);
        QVERIFY(d.zoomFactor() < 2.0);
        wheel(Qt::ControlModifier, 120);
        QCOMPARE(d.zoomFactor(), 2.0);
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        const int before = view->verticalScrollBar()->value();
        wheel(Qt::NoModifier, -120);
        QCOMPARE(d.zoomFactor(), 2.0);
        QVERIFY(view->verticalScrollBar()->value() > before);
    }

    // The order label reads the number and sits at the mean of the ring, or on
    // the vertex nearest to it when the mean lies outside. Zoomed in, points and
    // labels keep their screen size while lines scale.
    void orderLabelsAndScreenSize()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40;10,40"),
                                               QStringLiteral("200,100;300,100;300,190;260,190;260,130;230,130;"
                                                              "230,190;200,190")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        auto *view = d.findChild<QGraphicsView *>(QStringLiteral("imageMapView"));
        const QList<ImageMapDialogRegion *> all = d.data().regions();
        all.at(0)->ord = 12;
        all.at(1)->ord = 3;
        for (ImageMapDialogRegion *r : all)
            r->showOrderLabel(d.data().scene, view, 0, 400, 300);
        QCOMPARE(all.at(0)->labels.size(), 1);
        QCOMPARE(all.at(0)->labels.first()->data(0).toString(), QStringLiteral("12"));
        QCOMPARE(all.at(0)->labels.first()->pos(), QPointF(30, 25));
        QCOMPARE(all.at(1)->labels.first()->pos(), QPointF(260, 130));

        for (int i = 0; i < 8; ++i)
            d.form().butZoomPlus->click();
        QCOMPARE(d.zoomFactor(), 4.0);
        zt::ImageMapDialogPoint *point = all.at(0)->cycles.first()->firstPoint;
        QVERIFY(point->flags() & QGraphicsItem::ItemIgnoresTransformations);
        QVERIFY(point->lineToNext->pen().isCosmetic());
        QGraphicsPixmapItem *label = all.at(0)->labels.first();
        const QRectF onScreen = view->transform().mapRect(label->sceneTransform().mapRect(label->boundingRect()));
        QCOMPARE(onScreen.size(), label->boundingRect().size());
    }

    // The queries and changes of one ring in the editor: the ring found lying
    // on another whichever way round it was entered, a lone point on a ring
    // with a vertex at its rounded place, ties of the nearest point, the
    // rectangle of a null move, the snapshot of a lone point and a hidden
    // cycle letting go of the point a drag held.
    void cycleQueries()
    {
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
        ImageMapDialogData &data = d.data();
        const auto ring = [&data](const QList<QPointF> &points) {
            ImageMapDialogRegion *region = data.addRegion(0, -1, -1, points.first());
            ImageMapDialogCycle *cycle = region->cycles.first();
            ImageMapDialogPoint *point = cycle->firstPoint;
            for (int i = 1; i < points.size(); ++i)
                point = data.insertPointAfter(point, points.at(i));
            return cycle;
        };
        ImageMapDialogCycle *square = ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        ImageMapDialogCycle *backwards = ring({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
        ImageMapDialogCycle *shifted = ring({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
        ImageMapDialogCycle *lone = ring({{10.4, 5.6}});
        ImageMapDialogCycle *withVertex = ring({{10, 6}, {20, 6}, {20, 20}});
        ImageMapDialogCycle *without = ring({{11, 6}, {20, 6}, {20, 20}});
        QCOMPARE(square->pointCount(), 4);
        QCOMPARE(lone->pointCount(), 1);
        QCOMPARE(square->edgeSet().size(), 4);
        QVERIFY(square->edgesLieOn(*backwards));
        QVERIFY(backwards->edgesLieOn(*square));
        QVERIFY(!square->edgesLieOn(*shifted));
        QVERIFY(lone->edgesLieOn(*withVertex));
        QVERIFY(!lone->edgesLieOn(*without));
        QVERIFY(withVertex->hasVertexAt(10, 6) && !withVertex->hasVertexAt(11, 6));

        // (5, 5) lies as far from every corner: the first point wins.
        QCOMPARE(square->nearestPoint(QPointF(5, 5)), square->firstPoint);

        square->secondFlag = true;
        square->moveBy(QPointF(0, 0));
        QVERIFY(square->secondFlag);
        square->moveBy(QPointF(1, 0));
        QVERIFY(!square->secondFlag);
        QCOMPARE(square->firstPoint->pos(), QPointF(1, 0));

        ImageMapDialogCycle *half = ring({{3.5, -2.5}});
        half->setAllSelected(true);
        const CycleSnapshot snap = half->snapshot();
        QCOMPARE(snap.points.size(), 1);
        QCOMPARE(snap.points.first(), (PointSnapshot{4, -2, true}));

        data.selection.pressedPoint = shifted->firstPoint->previous;
        data.selection.draggedCycles = {shifted};
        shifted->setHidden(true);
        QVERIFY(!data.selection.pressedPoint);
        QVERIFY(data.selection.draggedCycles.isEmpty());
        QVERIFY(!shifted->firstPoint->isVisible());
        shifted->setHidden(false);
        QVERIFY(shifted->firstPoint->isVisible() && shifted->firstPoint->lineToPrevious->isVisible());
    }

    // A region's cut-outs on a 40 x 30 map in the order of their corners: by
    // top, then by left, a later cycle before an earlier one with the same
    // corner; a cycle right of the map has no box and a hidden one is skipped.
    // The outline runs from the first point along the previous links.
    void cutOutsByCorner()
    {
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(40, 30), 40, 30, QString(), &none);
        ImageMapDialogData &data = d.data();
        const QList<QList<QPointF>> rings{{{20, 10}, {30, 10}, {30, 20}},
                                          {{50, 5}, {60, 5}, {60, 10}},
                                          {{5, 10}, {15, 10}, {15, 25}},
                                          {{5, 10}, {8, 10}, {8, 12}},
                                          {{30, 2}, {35, 2}, {35, 4}},
                                          {{1, 1}, {3, 1}, {3, 3}}};
        ImageMapDialogRegion *region = data.addRegion(0, -1, -1, rings.first().first());
        QList<ImageMapDialogCycle *> cycles;
        for (int i = 0; i < rings.size(); ++i) {
            ImageMapDialogCycle *cycle =
                i == 0 ? region->cycles.first() : data.addCycle(-1, -1, region, rings.at(i).first());
            ImageMapDialogPoint *point = cycle->firstPoint;
            for (int k = 1; k < rings.at(i).size(); ++k)
                point = data.insertPointAfter(point, rings.at(i).at(k));
            cycles << cycle;
        }
        cycles.last()->setHidden(true);
        const zt::CycleCorners corners = data.cycleCorners(region);
        QList<ImageMapDialogCycle *> order;
        for (const zt::CycleCorner &c : corners)
            order << c.cycle;
        QCOMPARE(order, (QList<ImageMapDialogCycle *>{cycles.at(4), cycles.at(3), cycles.at(2), cycles.at(0)}));
        QCOMPARE(corners.keys().at(2), qMakePair(10, 5));
        const zt::CycleCorner third = corners.values().at(2);
        QCOMPARE(third.width, 10);
        QCOMPARE(third.height, 15);
        QCOMPARE(third.outline, (QList<QPointF>{{0, 0}, {10, 15}, {10, 0}}));
        QCOMPARE(data.cycleBounds(cycles.at(1)).width(), 0);

        // The strip: the four cut-outs side by side, 5 + 3 + 10 + 10 wide and
        // 15 high at one picture pixel per map unit.
        int total = 0;
        int height = 0;
        QList<zt::SvgTextFragment> fragments;
        const QPixmap strip = data.cutOutStrip(total, height, fragments, corners, Qt::white);
        QCOMPARE(total, 28);
        QCOMPARE(height, 15);
        QCOMPARE(strip.size(), QSize(28, 15));
        QVERIFY(fragments.isEmpty());
        QVERIFY(data.cutOutStrip(total, height, fragments, {}, Qt::white).isNull());
        QCOMPARE(total, 0);
    }

    void dragUndoRedo()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;100,10;100,80;10,80")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        ImageMapDialogRegion *region = d.data().firstRegion;
        QVERIFY(region);
        // A press and release without a move stores nothing.
        imagemapeditorMouse(d, QEvent::GraphicsSceneMousePress, QPointF(100, 80));
        imagemapeditorMouse(d, QEvent::GraphicsSceneMouseRelease, QPointF(100, 80));
        QCOMPARE(d.data().undoLog->state(), 0);
        // Moving a corner keeps the axis-parallel rectangle spanned by it and the
        // opposite corner, the neighbours taking the other two; one step.
        imagemapeditorDrag(d, QPointF(100, 80), QPointF(130.4, 90.2));
        QCOMPARE(imagemapeditorRing(region), (QList<QPoint>{{10, 10}, {10, 90}, {130, 90}, {130, 10}}));
        QCOMPARE(d.data().undoLog->state(), 1);
        QVERIFY(d.data().pendingChanges() != 0);
        d.form().butUndo->click();
        QCOMPARE(imagemapeditorRing(region), (QList<QPoint>{{10, 10}, {100, 10}, {100, 80}, {10, 80}}));
        QVERIFY(region->cycles.first()->ring().at(2)->isSelected());
        QCOMPARE(d.data().undoLog->state(), 2);
        QCOMPARE(d.data().pendingChanges(), 0);
        d.form().butRedo->click();
        QCOMPARE(imagemapeditorRing(region).at(2), QPoint(130, 90));

        // The arrow keys move the selected cycle; past the edge it comes back.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(d.viewKeyPress(&left));
        QCOMPARE(imagemapeditorRing(region).first(), QPoint(-10, 10));
        for (int i = 0; i < 10; ++i) {
            d.viewKeyPress(&left);
            int right = INT_MIN;
            for (const QPoint &p : imagemapeditorRing(region))
                right = qMax(right, p.x());
            QVERIFY(right >= 0);
        }

        // Delete in the image-item form removes one vertex.
        d.form().butDel->click();
        QCOMPARE(region->cycles.first()->pointCount(), 3);
    }

    void pointer()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;200,10;200,200;10,200"),
                                               QStringLiteral("10,10;100,10;100,100;10,100"),
                                               QStringLiteral("300,20;350,20;350,60"),
                                               QStringLiteral("352,62;390,62;390,100")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        const QList<ImageMapDialogRegion *> all = d.data().regions();
        QCOMPARE(all.size(), 4);
        // On the shared edge of two nested regions: the smaller one.
        QCOMPARE(d.regionAtPoint(QPointF(50, 10), nullptr), all.at(1));
        QCOMPARE(d.regionAtPoint(QPointF(150, 150), nullptr), all.at(0));
        // Within 3 view pixels of vertices of two regions: neither.
        QList<zt::ImageMapDialogCycle *> cycles;
        QVERIFY(!d.regionAtPoint(QPointF(351, 61), &cycles));
        QVERIFY(cycles.isEmpty());
        QCOMPARE(d.regionAtPoint(QPointF(349, 59.5), nullptr), all.at(2));

        // Ctrl-drag from a vertex inserts one vertex after it.
        imagemapeditorDrag(d, QPointF(350, 20), QPointF(380, 10), Qt::ControlModifier);
        QCOMPARE(imagemapeditorRing(all.at(2)), (QList<QPoint>{{300, 20}, {350, 20}, {380, 10}, {350, 60}}));
        // From a lone point it makes a rectangle.
        ImageMapDialogRegion *lone = d.data().addRegion(0, -1, -1, QPointF(20, 250));
        imagemapeditorDrag(d, QPointF(20, 250), QPointF(60, 280), Qt::ControlModifier);
        QCOMPARE(imagemapeditorRing(lone), (QList<QPoint>{{20, 250}, {20, 280}, {60, 280}, {60, 250}}));

        // Exercise form: a press and release in rectangle mode leaves a one-point
        // region; a page 20 wide keeps its height; Ctrl + Shift draws a rubber band.
        const QList<Region> none;
        ImageMapDialog e(m_image, 1, picture(), 400, 300, QString(), &none);
        e.form().butAddBox->click();
        imagemapeditorMouse(e, QEvent::GraphicsSceneMousePress, QPointF(50, 50));
        imagemapeditorMouse(e, QEvent::GraphicsSceneMouseRelease, QPointF(50, 50));
        QCOMPARE(e.data().regions().size(), 1);
        QCOMPARE(e.data().firstRegion->cycles.first()->pointCount(), 1);
        e.form().butAddPage->click();
        imagemapeditorDrag(e, QPointF(100, 100), QPointF(120, 140));
        QCOMPARE(e.data().regions().size(), 2);
        QCOMPARE(e.data().regions().last()->cycles.first()->roundedBounds().size(), QSize(20, 40));
        // A wider page's height snaps to a 24th of its width on release: 240 x 97 becomes 240 x 100.
        e.form().butAddPage->click();
        imagemapeditorDrag(e, QPointF(130, 150), QPointF(370, 247));
        QCOMPARE(e.data().regions().last()->cycles.first()->roundedBounds(), QRect(130, 150, 240, 100));
        // The whole drag, creation included, is one undo step.
        e.form().butUndo->click();
        QCOMPARE(e.data().regions().size(), 2);
        // Ctrl + Shift: a rubber band that selects on release.
        e.clearSelection();
        imagemapeditorDrag(e, QPointF(90, 90), QPointF(130, 130), Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(e.data().regions().last()->firstSelectedPoint());
        QVERIFY(!e.data().firstRegion->firstSelectedPoint());
    }

    // Delete takes one vertex (of a two-point ring the other stays, selected),
    // and while a polygon is drawn its last point; undo keeps the polygon's
    // points, redo drops the polygon.
    void deleteAndPolygon()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10"), QStringLiteral("200,200;250,200;250,250")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        ImageMapDialogRegion *two = d.data().firstRegion;
        imagemapeditorMouse(d, QEvent::GraphicsSceneMousePress, QPointF(50, 10));
        imagemapeditorMouse(d, QEvent::GraphicsSceneMouseRelease, QPointF(50, 10));
        d.form().butDel->click();
        QCOMPARE(imagemapeditorRing(two), QList<QPoint>{QPoint(10, 10)});
        QVERIFY(two->cycles.first()->firstPoint->isSelected());
        // One step to undo and one to redo.
        imagemapeditorDrag(d, QPointF(250, 250), QPointF(260, 260));
        d.form().butUndo->click();
        QVERIFY(d.data().undoLog->state() & 2);

        d.form().butAddRegionPoly->click();
        QCOMPARE(int(d.mode()), 2);
        for (const QPointF &p : {QPointF(100, 100), QPointF(150, 100), QPointF(150, 150)}) {
            imagemapeditorMouse(d, QEvent::GraphicsSceneMousePress, p);
            imagemapeditorMouse(d, QEvent::GraphicsSceneMouseRelease, p);
        }
        QCOMPARE(d.polygonInProgress()->vertexCount(), 3);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&d, &del);
        QCOMPARE(d.polygonInProgress()->vertexCount(), 2);
        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            d.form().butUndo->click();
            QCOMPARE(answer.texts(),
                     QStringList{QStringLiteral("Při vytváření polygonu se undo neprovádí a dokud není polygon "
                                                "vytvořen, zůstává zachován redolog.\n\nNa odstranění posledního "
                                                "přidaného bodu použijte smazání.")});
        }
        QCOMPARE(int(d.mode()), 2);
        QCOMPARE(d.polygonInProgress()->vertexCount(), 2);
        d.form().butRedo->click();
        QCOMPARE(int(d.mode()), 0);
        QVERIFY(!d.polygonInProgress() || d.polygonInProgress()->vertexCount() == 0);
        QCOMPARE(imagemapeditorRing(d.data().regions().at(1)).last(), QPoint(260, 260));
        QCOMPARE(d.data().regions().size(), 2);
    }

    void creationAndDeletionRecords()
    {
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        d.form().butAddRegionRect->click();
        QCOMPARE(int(d.mode()), 1);
        imagemapeditorDrag(d, QPointF(20, 20), QPointF(60, 50), Qt::ControlModifier);
        ImageMapDialogRegion *region = d.data().firstRegion;
        QVERIFY(region);
        QCOMPARE(region->cycles.first()->pointCount(), 4);
        // The drag of a region made since the last flush is part of its creation.
        int length = 0;
        const char *record = d.data().undoLog->memory().undo(length);
        QVERIFY(record && record[0] == 'r');
        d.data().undoLog->memory().redo(length);
        d.form().butUndo->click();
        QVERIFY(!d.data().firstRegion);
        // Undo of a creation naming more regions than there are is refused and kept.
        ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        const QByteArray three = "rA@&J|A@&J|A@&J";
        d.data().undoLog->clear();
        d.data().addRegion(1, -1, -1, QPointF(5, 5));
        d.data().addRegion(1, -1, -1, QPointF(9, 9));
        d.data().undoLog->memory().append(three.constData(), three.size());
        d.data().undoLog->undo();
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Má se zrušit vytvoření 3 regionů, existuje jich ale jen 2!")});
        QCOMPARE(d.data().undoLog->state() & 1, 1);
    }

    // Deleted cycles of hidden kinds: undo refused with the kinds to show, in the
    // order they first appear; the record stays. Redo waits while a change is
    // pending, and clearing the log destroys a region whose cycles were all deleted.
    void undoOfHiddenKinds()
    {
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Exc\",\"20,20;20,80;120,80;120,20\"\n"
                                           "\"Page\",\"150,20;150,120;390,120;390,20\""));
        QList<ImageMapDialogRegion *> all = d.data().regions();
        QCOMPARE(all.size(), 2);
        d.data().undoLog->clear();
        d.clearSelection();
        all.at(0)->setAllSelected(true);
        all.at(1)->setAllSelected(true);
        d.on_butDel_clicked();
        QVERIFY(all.at(0)->cycles.first()->hidden && all.at(1)->cycles.first()->hidden);
        d.form().cbShowPage->setChecked(false);
        d.form().cbShowExc->setChecked(false);
        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            d.form().butUndo->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nelze provést")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Undo smazání neproběhlo, protože cykly jsou skryté.\n"
                                                                "Zobrazte cvičení a stránky, a potom akci zopakujte.")});
        }
        QCOMPARE(d.data().undoLog->state() & 1, 1);
        d.form().cbShowExc->setChecked(true);
        d.form().cbShowPage->setChecked(true);
        d.form().butUndo->click();
        QVERIFY(!all.at(0)->cycles.first()->hidden && !all.at(1)->cycles.first()->hidden);

        // One page cycle deleted with pages hidden: the singular message.
        d.clearSelection();
        all.at(1)->setAllSelected(true);
        d.on_butDel_clicked();
        d.form().cbShowPage->setChecked(false);
        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            d.form().butUndo->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Undo smazání neproběhlo, protože cyklus je skrytý.\n"
                                                                "Zobrazte stránky, a potom akci zopakujte.")});
        }
        d.form().cbShowPage->setChecked(true);
        d.form().butUndo->click();
        QVERIFY(!all.at(1)->cycles.first()->hidden);
        QCOMPARE(d.data().undoLog->state() & 2, 2);

        // A drag still going on: redo does nothing.
        d.form().butEditExc->setChecked(true);
        imagemapeditorMouse(d, QEvent::GraphicsSceneMousePress, QPointF(120, 80));
        imagemapeditorMouse(d, QEvent::GraphicsSceneMouseMove, QPointF(130, 80));
        QVERIFY(d.data().undoLog->hasPendingChange());
        d.form().butRedo->click();
        QVERIFY(!all.at(1)->cycles.first()->hidden);
        imagemapeditorMouse(d, QEvent::GraphicsSceneMouseRelease, QPointF(130, 80));

        // Every cycle of the page deleted, then the log cleared: the region goes.
        d.clearSelection();
        all.at(1)->setAllSelected(true);
        d.on_butDel_clicked();
        d.data().undoLog->clear();
        QCOMPARE(d.data().regions(), QList<ImageMapDialogRegion *>{all.at(0)});
    }

    // Past the log's 262,144 bytes the oldest records go, the newest stay.
    void undoLogCapacity()
    {
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        zt::UndologMemory &memory = d.data().undoLog->memory();
        for (int i = 0; i < 300; ++i) {
            QByteArray record(1000, 'c');
            record.replace(1, 8, QByteArray::number(10000000 + i));
            memory.append(record.constData(), record.size());
        }
        int length = 0;
        const char *newest = memory.undo(length);
        QVERIFY(newest);
        QCOMPARE(QByteArray(newest + 1, 8), QByteArray::number(10000000 + 299));
        int kept = 1;
        while (memory.undo(length))
            ++kept;
        QVERIFY2(kept < 300 && kept * 1000 <= 262144 && kept * 1000 > 262144 - 2000, qPrintable(QString::number(kept)));
    }

    void copyPasteDuplicate()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        const QString text = d.regionsToExchangeText({d.data().firstRegion});
        QCOMPARE(text, QStringLiteral("Quorvane ImageMap 1.0\n10,10;50,10;50,40"));
        d.pasteExchangeText(text);
        d.pasteExchangeText(text);
        const QList<ImageMapDialogRegion *> all = d.data().regions();
        QCOMPARE(all.size(), 3);
        QCOMPARE(imagemapeditorRing(all.at(1)).first(), QPoint(20, 20));
        QCOMPARE(imagemapeditorRing(all.at(2)).first(), QPoint(30, 30));
        // A refused paste records nothing.
        const int before = d.data().undoLog->state();
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.2\n1,1"));
        QCOMPARE(d.data().regions().size(), 3);
        QCOMPARE(d.data().undoLog->state(), before);
        // "Duplikovat" adds one copy, and one undo takes it away.
        QMenu *menu = d.data().scene->buildContextMenu(QPointF(40, 15));
        QVERIFY(menu);
        QStringList entries;
        for (QAction *a : menu->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{"Náhled", "Rozměry", "Audio", "Duplikovat"}));
        QVERIFY(!d.data().scene->buildContextMenu(QPointF(300, 250)));
        d.data().scene->buildContextMenu(QPointF(40, 15));
        d.data().scene->slot_duplicate();
        QCOMPARE(d.data().regions().size(), 4);
        d.form().butUndo->click();
        QCOMPARE(d.data().regions().size(), 3);
    }

    // "Rozměry" only where exactly one cycle lies under the point.
    void contextMenuOverTwoCycles()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40;10,40|20,5;60,5;60,45;20,45")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        const auto entries = [&d](const QPointF &at) {
            QStringList texts;
            if (QMenu *menu = d.data().scene->buildContextMenu(at)) {
                for (QAction *a : menu->actions())
                    texts << a->text();
            }
            return texts;
        };
        QCOMPARE(entries(QPointF(30, 20)), (QStringList{"Náhled", "Audio", "Duplikovat"}));
        QCOMPARE(entries(QPointF(15, 20)), (QStringList{"Náhled", "Rozměry", "Audio", "Duplikovat"}));
        // A region without an item to go with has no sound to choose.
        for (QAction *a : d.data().scene->buildContextMenu(QPointF(15, 20))->actions())
            QCOMPARE(a->isEnabled(), a->text() != QLatin1String("Audio"));
        // The exercise form has no "Audio".
        const QList<Region> none;
        ImageMapDialog e(m_image, 1, picture(), 400, 300, QString(), &none);
        e.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Answer\",\"20,20;20,60;60,60;60,20\""));
        QMenu *menu = e.data().scene->buildContextMenu(QPointF(30, 30));
        QVERIFY(menu);
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"Náhled", "Rozměry", "Duplikovat"}));
    }

    // "Audio" is offered for a region that brings more than one item into
    // play, or one item whose type has a detail window (a picture has one, a
    // rectangle none); a region without items or with only a sound has none.
    void audioEntryByTargets()
    {
        QSqlQuery q;
        QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) "
                                         "values(?, 'rect', 0, 0, 10, 10, 65)")));
        q.addBindValue(m_doc->actPageId());
        QVERIFY(q.exec());
        const int rect = q.lastInsertId().toInt();
        const int image = insertImage(QStringLiteral("teacher"));
        QVERIFY(rect > 0 && image > 0);
        const struct {
            QList<zt::RegionAction> targets;
            bool enabled;
        } cases[] = {
            {{}, false},
            {{{rect, 0}}, false},
            {{{image, 0}}, true},
            {{{rect, 0}, {image, 0}}, true},
            {{{image, 2}}, false},
        };
        for (const auto &c : cases) {
            QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40;10,40")});
            regions.first().actions = c.targets;
            ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400,
                             300, QString());
            QMenu *menu = d.data().scene->buildContextMenu(QPointF(30, 20));
            QVERIFY(menu);
            QAction *audio = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == QLatin1String("Audio"))
                    audio = a;
            QVERIFY(audio);
            QVERIFY2(audio->isEnabled() == c.enabled, qPrintable(zt::joinIntList(c.targets)));
        }
    }

    // A page and an exercise copied from the exercise form: a header and two
    // lines, pasted into the image-item form with kind 0. An exercise map saved
    // without pages deletes the page preference.
    void exchangeBetweenFormsAndNoPages()
    {
        const QList<Region> none;
        ImageMapDialog e(m_image, 1, picture(), 400, 300, QString(), &none);
        e.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"10,10;10,110;250,110;250,10\"\n"
                                           "\"Exc\",\"300,20;300,80;390,80;390,20\""));
        const QString text = e.regionsToExchangeText(e.data().regions());
        QCOMPARE(text.split(QLatin1Char('\n')).size(), 3);
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        d.pasteExchangeText(text);
        QCOMPARE(d.data().regions().size(), 2);
        for (ImageMapDialogRegion *r : d.data().regions())
            QCOMPARE(r->kind, 0);

        m_doc->setPreference(QStringLiteral("ImageMapPages"), QStringLiteral("0,0,240,100"));
        ImageMapDialog f(m_image, 1, picture(), 400, 300, QString(), &none);
        QCOMPARE(f.data().regions().size(), 1);
        f.data().firstRegion->setAllSelected(true);
        f.on_butDel_clicked();
        QVERIFY(f.data().save(&f));
        QVERIFY(m_doc->preference(QStringLiteral("ImageMapPages")).isEmpty());
    }

    // Joining three regions keeps the first with every id and the cycles in
    // order; splitting off a region's last cycle leaves it removed.
    void joinThreeAndSplitLast()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40"), QStringLiteral("100,10;150,10;150,40"),
                                               QStringLiteral("200,10;250,10;250,40")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        QList<ImageMapDialogRegion *> all = d.data().regions();
        QSet<int> ids;
        for (ImageMapDialogRegion *r : all)
            ids += r->ids;
        QCOMPARE(ids.size(), 3);
        d.form().butJoinReg->click();
        for (ImageMapDialogRegion *r : all)
            r->setAllSelected(true);
        d.form().butJoinReg->click();
        QCOMPARE(d.data().regions(), QList<ImageMapDialogRegion *>{all.first()});
        QCOMPARE(all.first()->ids, ids);
        QCOMPARE(all.first()->cycles.size(), 3);
        QList<QPoint> firsts;
        for (int i = 0; i < 3; ++i)
            firsts << imagemapeditorRing(all.first(), i).first();
        QCOMPARE(firsts, (QList<QPoint>{{10, 10}, {100, 10}, {200, 10}}));

        // A region of one cycle split: the new region at the end, the old one removed.
        ImageMapDialogRegion *single = d.data().addRegion(0, -1, -1, QPointF(300, 200));
        ImageMapDialogRegion *moved =
            zt::splitOffCycle(d.data().undoLog, d.data().firstRegion, &d, single->cycles.first());
        QVERIFY(single->isRemoved());
        QCOMPARE(d.data().regions().last(), moved);
        QCOMPARE(imagemapeditorRing(moved), QList<QPoint>{QPoint(300, 200)});
    }

    // "Náhled" shows the cut-outs of a region side by side in the order of their
    // corners, through the scene host; over an SVG text picture it lays the
    // glyphs inside each cut-out at that cut-out's place in the strip, scaled
    // by the picture's scale.
    void regionDetail()
    {
        struct DetailHost : zt::test::RecordingSceneHost {
            QList<QImage> shown;
            QList<QList<zt::SvgTextFragment>> texts;
            QList<QTransform> transforms;
            void showPixmapDetail(const QPixmap &pixmap, const QList<zt::SvgTextFragment> &t,
                                  const QTransform &transform) override
            {
                shown << pixmap.toImage();
                texts << t;
                transforms << transform;
            }
        } host;
        zt::setSceneHost(&host);
        QImage image = picture();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.fillRect(QRect(200, 10, 20, 20), QColor(0, 0, 255));
        }
        QList<Region> regions =
            storedRegions({QStringLiteral("10,50;40,50;40,60;10,60|200,10;220,10;220,30;200,30")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), image, 400, 300, QTransform(), 400, 300,
                         QString());
        d.showRegionDetail(d.data().firstRegion);
        zt::setSceneHost(nullptr);
        QCOMPARE(host.shown.size(), 1);
        const QImage strip = host.shown.first();
        QCOMPARE(strip.size(), QSize(50, 20));
        QCOMPARE(strip.pixelColor(5, 5), QColor(0, 0, 255));
        QCOMPARE(strip.pixelColor(30, 5), QColor(Qt::white));
        QVERIFY(host.texts.first().isEmpty());

        // Glyph "A" lies in the second cut-out (left in the strip), "B" in
        // the first (at 20), "C" in none; the picture has twice the map's pixels.
        const QImage large = picture(800, 600);
        QList<Region> glyphRegions =
            storedRegions({QStringLiteral("10,50;40,50;40,60;10,60|200,10;220,10;220,30;200,30")});
        ImageMapDialog g(m_image, 1, QString(), &glyphRegions, QString(), large, 400, 300, QTransform(), 400, 300,
                         QString());
        g.data().svgTextSource =
            "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400px\" height=\"300px\" "
            "viewBox=\"0 0 400 300\"><defs>"
            "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L8 0 L8 8 L0 8 Z\"></path></symbol>"
            "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L6 0 L6 6 L0 6 Z\"></path></symbol>"
            "<symbol id=\"c\" data-unicode=\"0043\"><path style=\"stroke:none\" d=\"M0 0 L6 0 L6 6 L0 6 Z\"></path></symbol>"
            "</defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" x=\"204\" y=\"14\"></use><!--space-->"
            "<use xlink:href=\"#b\" x=\"20\" y=\"52\"></use><!--space-->"
            "<use xlink:href=\"#c\" x=\"100\" y=\"100\"></use></g></svg></body></html>";
        zt::setSceneHost(&host);
        g.showRegionDetail(g.data().firstRegion);
        zt::setSceneHost(nullptr);
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(host.shown.last().size(), QSize(100, 40));
        QCOMPARE(host.transforms.last(), QTransform::fromScale(2, 2));
        const QList<zt::SvgTextFragment> fragments = host.texts.last();
        QCOMPARE(fragments.size(), 2);
        QCOMPARE(fragments.at(0).rect, QRect(QPoint(0, 0), QPoint(19, 19)));
        QCOMPARE(fragments.at(1).rect, QRect(QPoint(40, 0), QPoint(69, 9)));
        QVERIFY(fragments.at(0).glyphs.contains(" 0041") && !fragments.at(0).glyphs.contains(" 0042"));
        QVERIFY(fragments.at(1).glyphs.contains(" 0042") && !fragments.at(1).glyphs.contains(" 0041"));
        for (const zt::SvgTextFragment &f : fragments)
            QVERIFY(!f.glyphs.contains(" 0043"));
    }

    void joinAndSave()
    {
        QList<Region> regions =
            storedRegions({QStringLiteral("10,10;50,10;50,40"), QStringLiteral("100,100;150,100;150,140;900,120")});
        // At opening the regions are as they would be saved: clipped to the picture.
        QCOMPARE(regions.size(), 2);
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        QVERIFY(d.data().pendingChanges() != 0);
        for (ImageMapDialogRegion *r : d.data().regions())
            r->setAllSelected(true);
        d.form().butJoinReg->click();
        QCOMPARE(int(d.mode()), 16);
        for (ImageMapDialogRegion *r : d.data().regions())
            r->setAllSelected(true);
        d.form().butJoinReg->click();
        QCOMPARE(d.data().regions().size(), 1);
        QVERIFY(d.data().save(&d));
        QCOMPARE(regions.size(), 1);
        QCOMPARE(regions.first().ids.size(), 1);
        QCOMPARE(regions.first().cycles.size(), 2);
        QCOMPARE(regions.first().cycles.at(1).part, 1);
        const QList<Region> stored = ScrivoFile::imageMapsOfImage(m_image);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().toString(), QStringLiteral("10,10;50,10;50,40|100,100;150,100;150,140;400,133;400,108"));
        QCOMPARE(d.data().pendingChanges(), 0);
    }

    // The pending modes: split, join of a single region, ordering over numbers,
    // and undo and redo refused (red) while one of them is on.
    void pendingModes()
    {
        QList<Region> regions = storedRegions({QStringLiteral("10,10;50,10;50,40|100,100;150,100;150,140|"
                                                              "200,200;250,200;250,250"),
                                               QStringLiteral("300,20;350,20;350,60")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        ImageMapDialogRegion *three = d.data().firstRegion;
        QCOMPARE(three->cycles.size(), 3);
        // One undoable and one redoable step.
        imagemapeditorDrag(d, QPointF(350, 60), QPointF(360, 70));
        imagemapeditorDrag(d, QPointF(360, 70), QPointF(370, 80));
        d.form().butUndo->click();
        QVERIFY(d.form().butUndo->isEnabled() && d.form().butRedo->isEnabled());
        const QList<QPoint> afterOne = imagemapeditorRing(three->next);

        {
            ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            answer.setRepeat(true);
            d.form().butDisjoinReg->click();
            QCOMPARE(int(d.mode()), 64);
            QCOMPARE(d.form().butDisjoinReg->text(), QStringLiteral("Rozdělit označenou"));
            for (QPushButton *b : {d.form().butUndo, d.form().butRedo})
                QCOMPARE(b->styleSheet(), QStringLiteral("background-color:red"));
            d.form().butUndo->click();
            d.form().butRedo->click();
            QCOMPARE(answer.titles(), (QStringList{"Undo neproběhlo", "Redo neproběhlo"}));
            QCOMPARE(answer.texts(),
                     (QStringList{"V režimu výběru regionu se undo neprovádí.\nPři rozdělení se undolog vyprázdní!",
                                  "V režimu výběru regionu se redo neprovádí.\nPři rozdělení se undolog vyprázdní!"}));
            QCOMPARE(imagemapeditorRing(three->next), afterOne);
            QCOMPARE(d.data().undoLog->state(), 3);
        }
        // Split with nothing selected only ends the mode.
        d.form().butDisjoinReg->click();
        QCOMPARE(int(d.mode()), 0);
        QCOMPARE(d.form().butDisjoinReg->text(), QStringLiteral("Rozdělit"));
        QCOMPARE(d.data().regions().size(), 2);
        QVERIFY(d.form().butUndo->styleSheet().isEmpty());
        // Split of the three-cycle region: three regions, the split one keeps its last cycle.
        d.form().butDisjoinReg->click();
        three->setAllSelected(true);
        d.form().butDisjoinReg->click();
        const QList<ImageMapDialogRegion *> all = d.data().regions();
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.at(0), three);
        QCOMPARE(three->cycles.size(), 1);
        QCOMPARE(imagemapeditorRing(three).first(), QPoint(200, 200));
        QCOMPARE(imagemapeditorRing(all.at(2)).first(), QPoint(10, 10));
        QCOMPARE(imagemapeditorRing(all.at(3)).first(), QPoint(100, 100));
        QCOMPARE(d.data().undoLog->state(), 0);

        // Join with one selected region changes nothing.
        d.form().butJoinReg->click();
        QCOMPARE(int(d.mode()), 16);
        three->setAllSelected(true);
        d.form().butJoinReg->click();
        QCOMPARE(int(d.mode()), 0);
        QCOMPARE(d.data().regions().size(), 4);

        // Ordering over numbered regions asks first; No keeps mode and numbers.
        all.at(1)->ord = 12;
        ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
        d.form().butOrd->click();
        QCOMPARE(no.titles(), QStringList{QStringLiteral("Nové seřazení")});
        QCOMPARE(no.texts(), QStringList{QStringLiteral("Stávající řazení bude zapomenuto. Pokračovat?")});
        QCOMPARE(int(d.mode()), 0);
        QCOMPARE(all.at(1)->ord, 12);
    }

    void refusedSaveKeepsEverything()
    {
        m_image = insertImage(QStringLiteral("someoneelse"));
        QList<Region> regions;
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.0\n10,10;50,10;50,40"));
        ModalAnswerer answer([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        answer.setRepeat(true);
        QVERIFY(!d.data().save(&d));
        QVERIFY(answer.texts().contains(QStringLiteral("Uložení změn do databáze skončilo chybou.")));
        QVERIFY(regions.isEmpty());
        QCOMPARE(d.data().regions().size(), 1);
        QCOMPARE(d.data().undoLog->state() & 1, 1);
    }

    // The owner check refuses the item's region text: the store's message, and
    // OK keeps the window with its regions, as nothing was written.
    void refusedExerciseSave()
    {
        m_image = insertImage(QStringLiteral("someoneelse"));
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(1000, 700), 1000, 700, QString(), &none);
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"10,10;10,110;250,110;250,10\""));
        QCOMPARE(d.data().regions().size(), 1);
        QStringList shown;
        ModalAnswerer answer([&shown](QWidget *w) {
            for (const QLabel *label : w->findChildren<QLabel *>())
                shown << label->text();
            static_cast<QDialog *>(w)->accept();
        });
        answer.setRepeat(true);
        d.form().butOK->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY2(shown.contains(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")),
                 qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(!d.wasSaved());
        QCOMPARE(d.data().regions().size(), 1);
        QVERIFY(d.data().pendingChanges() != 0);
        QVERIFY(ScrivoFile::itemRegion(m_image).isEmpty());
        QVERIFY(m_doc->preference(QStringLiteral("ImageMapPages")).isEmpty());
    }

    // The SVG text file is read only inside the media folder and up to the
    // size limit; every other case names the file as not found.
    void svgTextSource()
    {
        const QString media = m_folder;
        const QString outside = TestEnv::freshDir(QStringLiteral("imagemapoutside")) + QStringLiteral("/a.svgt");
        QFile foreign(outside);
        QVERIFY(foreign.open(QIODevice::WriteOnly) && foreign.write("<svg/>") > 0);
        foreign.close();
        QVERIFY(QDir(media).mkpath(QStringLiteral("folder.svgt")));
        QFile huge(media + QStringLiteral("/huge.svgt"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(500ll * 1024 * 1024 + 1));
        huge.close();
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
        // Without a document folder nothing counts as inside.
        QByteArray drawing;
        QCOMPARE(d.data().loadSvgTextSource(drawing, outside), QStringLiteral("Nenalezen soubor \"%1\".").arg(outside));
        zt::setCurrentDocumentDir(media, 0);
        const QList<QPair<QString, QString>> cases{
            {media + QStringLiteral("/missing.svgt"), QStringLiteral("Nenalezen soubor \"%1\".")},
            {outside, QStringLiteral("Nenalezen soubor \"%1\".")},
            {media + QStringLiteral("/../imagemapoutside/a.svgt"), QStringLiteral("Nenalezen soubor \"%1\".")},
            {media + QStringLiteral("/huge.svgt"), QStringLiteral("Nenalezen soubor \"%1\".")},
            {media + QStringLiteral("/folder.svgt"), QStringLiteral("Nelze otevřít soubor \"%1\".")},
        };
        for (const auto &c : cases) {
            QByteArray drawing("old");
            QCOMPARE(d.data().loadSvgTextSource(drawing, c.first), c.second.arg(c.first));
            QVERIFY(drawing.isEmpty());
            QVERIFY(d.data().svgTextSource.isEmpty());
        }
        huge.remove();
    }

    void exerciseMapSave()
    {
        m_doc->setPreference(QStringLiteral("ImageMapPages"), QStringLiteral("0,0,500,700|500,0,1000,700"));
        const QList<Region> none;
        {
            ImageMapDialog d(m_image, 1, picture(1000, 700), 1000, 700, QString(), &none);
            QCOMPARE(d.data().regions().size(), 2);
            QCOMPARE(d.data().pendingChanges(), 1);
            // A 240 x 95 page pasted becomes 240 x 100.
            d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"10,10;10,105;250,105;250,10\"\n"
                                               "\"Answer\",\"600,600;650,620;610,650\""));
            const QList<ImageMapDialogRegion *> all = d.data().regions();
            QCOMPARE(all.size(), 4);
            QCOMPARE(all.at(2)->cycles.first()->roundedBounds().height(), 100);
            QCOMPARE(all.at(3)->cycles.first()->pointCount(), 4);
            QVERIFY(d.data().save(&d));
        }
        QCOMPARE(m_doc->preference(QStringLiteral("ImageMapPages")),
                 QStringLiteral("0,0,500,700|500,0,1000,700|10,10,250,110"));
        const QString text = ScrivoFile::itemRegion(m_image);
        QCOMPARE(text.count(QStringLiteral("ImageMap:")), 4);
        QVERIFY(text.contains(QStringLiteral("\"Answer\"")));
        // Opened again: the item's own pages suppress the preference; nothing changed.
        ImageMapDialog again(m_image, 1, picture(1000, 700), 1000, 700, QString(), &none);
        QCOMPARE(again.data().regions().size(), 4);
        QCOMPARE(again.data().pendingChanges(), 0);
        // A box moved with an arrow key, then Escape and "Ne": nothing is written.
        ImageMapDialogRegion *box = again.data().regions().last();
        box->setAllSelected(true);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(again.viewKeyPress(&right));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
        QVERIFY(again.maybeSave());
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Uložení")});
        QCOMPARE(ScrivoFile::itemRegion(m_image), text);
    }

    // Escape with changes asks whether to save: Cancel keeps the window, No
    // closes without writing, Yes writes. "Storno" and an unchanged map ask nothing.
    void closingQuestion()
    {
        const QList<Region> none;
        const QString page = QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"10,10;10,110;250,110;250,10\"");
        {
            ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
            d.show();
            d.pasteExchangeText(page);
            {
                ModalAnswerer cancel(zt::test::clickButton(QMessageBox::Cancel));
                QTest::keyClick(&d, Qt::Key_Escape);
                QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Uložení")});
                QCOMPARE(cancel.texts(), QStringList{QStringLiteral("Uložit změny?")});
                QVERIFY(d.isVisible());
            }
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(no.titles().size(), 1);
            QVERIFY(!d.isVisible());
            QVERIFY(!d.wasSaved());
            QVERIFY(ScrivoFile::itemRegion(m_image).isEmpty());
        }
        {
            ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
            d.show();
            d.pasteExchangeText(page);
            ModalAnswerer asked(zt::test::clickButton(QMessageBox::Yes));
            d.form().butCancel->click();
            QVERIFY(asked.titles().isEmpty());
            QVERIFY(!d.isVisible());
            QVERIFY(ScrivoFile::itemRegion(m_image).isEmpty());
        }
        {
            ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
            d.show();
            d.pasteExchangeText(page);
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            QTest::keyClick(&d, Qt::Key_Escape);
            // The kept map then goes to the web service, which refuses a page
            // region across both halves of the double page.
            QCOMPARE(yes.titles(), (QStringList{QStringLiteral("Uložení"), QStringLiteral("Chyba")}));
            QCOMPARE(yes.texts().value(1),
                     QStringLiteral("Na server neodesláno protože region zasahuje obě poloviny dvoustránky."));
            QVERIFY(!d.isVisible());
            QVERIFY(d.wasSaved());
            QVERIFY(ScrivoFile::itemRegion(m_image).contains(QLatin1String("ImageMap:\"Page\"")));
        }
        ImageMapDialog unchanged(m_image, 1, picture(), 400, 300, QString(), &none);
        unchanged.show();
        ModalAnswerer nothing(zt::test::clickButton(QMessageBox::Yes));
        QTest::keyClick(&unchanged, Qt::Key_Escape);
        QVERIFY(nothing.titles().isEmpty());
        QVERIFY(!unchanged.isVisible());
    }

    void dataSetAndKeys()
    {
        // A map size of 0 or less becomes 1.
        {
            const QList<Region> none;
            ImageMapDialog tiny(m_image, 1, picture(), 0, -5, QString(), &none);
            QCOMPARE(tiny.data().mapWidth, 1);
            QCOMPARE(tiny.data().mapHeight, 1);
        }
        QList<Region> regions = storedRegions({QStringLiteral("10,10;100,10;100,80;10,80")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        QCOMPARE(d.data().pendingChanges(), 0);
        d.form().actionType->setCurrentIndex(1);
        QCOMPARE(d.data().pendingChanges(), 1);
        d.form().actionType->setCurrentIndex(0);

        // An empty first cycle of a record is passed over.
        Region record;
        record.cycles << zt::Cycle(7, 0) << zt::Cycle(7, 1, QList<QPoint>{{200, 200}, {220, 200}, {220, 230}});
        ImageMapDialogRegion *added = d.data().addRegionFromRecord(0, record);
        QVERIFY(added);
        QCOMPARE(added->cycles.size(), 1);
        QCOMPARE(imagemapeditorRing(added), (QList<QPoint>{{200, 200}, {220, 200}, {220, 230}}));
        QVERIFY(!d.data().addRegionFromRecord(0, Region()));

        // One point to four and four to one; every line of a dropped point
        // leaves the scene with it (a stray line stays on the picture otherwise).
        const auto edgeLines = [&d]() {
            int count = 0;
            for (QGraphicsItem *item : d.data().scene->items())
                count += qgraphicsitem_cast<QGraphicsLineItem *>(item) ? 1 : 0;
            return count;
        };
        const int linesBefore = edgeLines();
        ImageMapDialogRegion *lone = d.data().addRegion(0, -1, -1, QPointF(300, 250));
        zt::ImageMapDialogCycle *cycle = lone->cycles.first();
        d.data().setCyclePointCount(cycle, 4);
        QCOMPARE(imagemapeditorRing(lone), (QList<QPoint>{{300, 250}, {300, 250}, {300, 250}, {300, 250}}));
        QVERIFY(cycle->firstPoint->lineToNext && cycle->firstPoint->lineToPrevious);
        QCOMPARE(edgeLines(), linesBefore + 4);
        d.data().setCyclePointCount(cycle, 2);
        QCOMPARE(cycle->pointCount(), 2);
        QCOMPARE(edgeLines(), linesBefore + 1);
        QCOMPARE(cycle->firstPoint->lineToNext, cycle->firstPoint->next->lineToNext);
        d.data().setCyclePointCount(cycle, 3);
        QCOMPARE(edgeLines(), linesBefore + 3);
        d.data().setCyclePointCount(cycle, 1);
        QCOMPARE(cycle->pointCount(), 1);
        QVERIFY(!cycle->firstPoint->lineToNext && !cycle->firstPoint->lineToPrevious && !cycle->firstPoint->next);
        QCOMPARE(edgeLines(), linesBefore);

        // The arrow keys move the selected cycle by 1, 5, 10 and 20.
        ImageMapDialogRegion *rect = d.data().firstRegion;
        d.clearSelection();
        rect->cycles.first()->firstPoint->setSelected(1);
        const QList<QPair<Qt::KeyboardModifiers, int>> steps{{Qt::NoModifier, 1},
                                                             {Qt::ShiftModifier, 5},
                                                             {Qt::ControlModifier, 10},
                                                             {Qt::ControlModifier | Qt::ShiftModifier, 20}};
        int x = 10;
        for (const auto &step : steps) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, step.first);
            QVERIFY(d.viewKeyPress(&right));
            x += step.second;
            QCOMPARE(imagemapeditorRing(rect).first(), QPoint(x, 10));
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(d.viewKeyPress(&down));
        QCOMPARE(imagemapeditorRing(rect).first(), QPoint(x, 15));
        // X steps forward through the ring, Z back.
        zt::ImageMapDialogPoint *first = d.data().firstSelectedPoint();
        QTest::keyClick(&d, Qt::Key_X);
        QCOMPARE(d.data().firstSelectedPoint(), first->next);
        QTest::keyClick(&d, Qt::Key_Z);
        QCOMPARE(d.data().firstSelectedPoint(), first);
        QTest::keyClick(&d, Qt::Key_Y);
        QCOMPARE(d.data().firstSelectedPoint(), first->previous);
        // Width 10 in the numeric row makes the cycle exactly 10 wide.
        d.selectPoint(first);
        d.showStatusEdit(true);
        d.form().spinBoxW->setValue(10);
        d.form().statusLineButOK->click();
        QCOMPARE(d.data().cycleBounds(rect->cycles.first()).width(), 10);

        // Version 1.0 into an exercise map asks the kind once for all its lines;
        // cancelled, nothing is pasted.
        const QList<Region> none;
        ImageMapDialog e(m_image, 1, picture(), 400, 300, QString(), &none);
        const QString text = QStringLiteral("Quorvane ImageMap 1.0\n10,10;60,10;60,40;10,40\n100,100;150,100;150,140;100,140");
        // With only boxes editable there is nothing to ask.
        e.form().butEditPage->setChecked(true);
        e.form().butEditExc->setChecked(true);
        {
            ModalAnswerer cancel([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            cancel.setRepeat(true);
            e.pasteExchangeText(text);
            QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Typ oblasti")});
            QVERIFY(e.data().regions().isEmpty());
        }
        ModalAnswerer accept([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        accept.setRepeat(true);
        e.pasteExchangeText(text);
        QCOMPARE(accept.titles(), QStringList{QStringLiteral("Typ oblasti")});
        QCOMPARE(e.data().regions().size(), 2);
        // The answer is the kind checked: the last one made editable.
        QCOMPARE(e.data().regions().first()->kind, 2);
        QCOMPARE(e.data().regions().last()->kind, 2);
    }

    // Two boxes whose answer pictures overhang: OK warns, and Cancel there saves nothing.
    void shrunkBoxesOnOk()
    {
        QImage answerPicture(100, 100, QImage::Format_ARGB32);
        answerPicture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        answerPicture.save(&buffer, "PNG");
        const QStringList answers{QString(), QStringLiteral("Image:1:1,0,0,") + QString::fromLatin1(png.toBase64())};
        const QList<Region> none;
        ImageMapDialog d(m_image, 1, picture(), 400, 300, QString(), &none);
        d.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Answer\",\"20,20;20,60;60,60;60,20\"\n"
                                           "\"Answer\",\"100,20;100,60;140,60;140,20\""));
        for (ImageMapDialogRegion *r : d.data().regions())
            r->answers = answers;
        {
            ModalAnswerer cancel(zt::test::clickButton(QMessageBox::Cancel));
            d.form().butOK->click();
            QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Varování")});
            QCOMPARE(cancel.texts(),
                     QStringList{QStringLiteral("2 políčka byla zmenšena tak, že z nich přečnívají ven obrázky.")});
        }
        QVERIFY(!d.wasSaved());
        QVERIFY(ScrivoFile::itemRegion(m_image).isEmpty());
        ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
        d.form().butOK->click();
        QVERIFY(d.wasSaved());
        QCOMPARE(ScrivoFile::itemRegion(m_image).count(QStringLiteral("ImageMap:\"Answer\"")), 2);
    }

    void kindQuestion()
    {
        zt::ImageMapDialogRegionTypeDialog two(4 | 8, 1, nullptr);
        QVERIFY(two.findChild<QRadioButton *>(QStringLiteral("rbPage"))->isHidden());
        QVERIFY(two.findChild<QRadioButton *>(QStringLiteral("rbBox"))->isChecked());
        QCOMPARE(two.chosenKind(), 3);
        zt::ImageMapDialogRegionTypeDialog all(0, 2, nullptr);
        QVERIFY(!all.findChild<QRadioButton *>(QStringLiteral("rbPage"))->isHidden());
        QVERIFY(all.findChild<QRadioButton *>(QStringLiteral("rbExc"))->isChecked());
        QCOMPARE(all.windowTitle(), QStringLiteral("Typ oblasti"));
        // A last kind out of range counts as an answer box: checked when allowed.
        zt::ImageMapDialogRegionTypeDialog other(2 | 8, 7, nullptr);
        QVERIFY(other.findChild<QRadioButton *>(QStringLiteral("rbExc"))->isHidden());
        QVERIFY(other.findChild<QRadioButton *>(QStringLiteral("rbBox"))->isChecked());
        QCOMPARE(other.chosenKind(), 3);
    }

    void dimensionsDialog()
    {
        zt::ImageMapCycleDialog d(QRect(QPoint(10, 20), QPoint(109, 69)), 110, 1000, nullptr);
        auto spin = [&d](const char *name) { return d.findChild<QSpinBox *>(QLatin1String(name)); };
        auto *ok = d.findChild<QPushButton *>(QStringLiteral("butOK"));
        auto *cancel = d.findChild<QPushButton *>(QStringLiteral("butCancel"));
        QCOMPARE(spin("spinBoxX")->value(), 10);
        QCOMPARE(spin("spinBoxW")->value(), 100);
        QCOMPARE(spin("spinBoxH")->value(), 50);
        QCOMPARE(spin("spinBoxR")->value(), 110);
        QCOMPARE(spin("spinBoxB")->value(), 70);
        QVERIFY(ok->isEnabled());
        spin("spinBoxW")->setValue(101);
        QCOMPARE(spin("spinBoxR")->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(!ok->isEnabled());
        QVERIFY(cancel->isDefault());
        spin("spinBoxW")->setValue(100);
        QVERIFY(ok->isEnabled() && ok->isDefault());
        QCOMPARE(d.rect(), QRect(10, 20, 100, 50));
    }

    void rectangleEditAndVisibility()
    {
        QList<Region> regions = storedRegions({QStringLiteral("-50,5;-20,5;-20,25")});
        ImageMapDialog d(m_image, 1, QString(), &regions, QString(), picture(), 400, 300, QTransform(), 400, 300,
                         QString());
        // Wholly outside, the stored region was dropped at opening.
        QVERIFY(!d.data().firstRegion);
        ImageMapDialogRegion *region = d.data().addRegion(0, -1, -1, QPointF(-50, 5));
        zt::ImageMapDialogCycle *cycle = region->cycles.first();
        d.data().insertPointAfter(cycle->firstPoint, QPointF(-20, 25));
        d.keepCycleInPicture(cycle);
        QCOMPARE(imagemapeditorRing(region), (QList<QPoint>{{0, 5}, {30, 25}}));
        d.keepCycleInPicture(cycle);
        QCOMPARE(imagemapeditorRing(region).first(), QPoint(0, 5));
        d.setCycleRect(cycle, QRect(QPoint(10, 20), QPoint(109, 69)));
        QCOMPARE(cycle->pointCount(), 4);
        QCOMPARE(d.data().cycleBounds(cycle), QRect(QPoint(10, 20), QPoint(109, 69)));
        d.data().undoLog->flush();
        const int state = d.data().undoLog->state();
        d.data().undoLog->clear();
        QVERIFY(state & 1);
        d.setCycleRect(cycle, QRect(QPoint(10, 20), QPoint(109, 69)));
        QCOMPARE(d.data().undoLog->state(), 0);
        // The numeric row: a right edge past the picture turns red and refuses OK.
        d.form().spinBoxX->setValue(10);
        d.form().spinBoxW->setValue(400);
        QCOMPARE(d.form().spinBoxR->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(!d.form().statusLineButOK->isEnabled());

        // Exercise form: only the page kind shown, not editable: points hidden, lines kept.
        const QList<Region> none;
        ImageMapDialog e(m_image, 1, picture(), 400, 300, QString(), &none);
        e.pasteExchangeText(QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"0,0;0,100;240,100;240,0\""));
        e.form().cbShowExc->setChecked(false);
        e.form().cbShowBox->setChecked(false);
        e.form().butEditPage->setChecked(false);
        zt::ImageMapDialogPoint *point = e.data().firstRegion->cycles.first()->firstPoint;
        QVERIFY(!point->isVisible());
        QVERIFY(point->lineToPrevious->isVisible());
        e.form().cbShowPage->setChecked(false);
        e.form().butEditPage->setChecked(true);
        QVERIFY(e.form().cbShowPage->isChecked());
        QVERIFY(point->isVisible());
        e.setMode(8);
        e.applyKindVisibility(false);
        QVERIFY(!point->isVisible());
    }
};

ZT_TEST_MAIN(TestImageMapEditor)
#include "tst_imagemapeditor.moc"
