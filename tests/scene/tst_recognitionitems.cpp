// The picture strip, the handwriting pad and the single-choice questions on a
// page scene of a real document.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "scene/items/choice/choiceimagetext.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenestate.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneWheelEvent>
#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

using namespace zt;
using scenefixture::Page;

class TestRecognitionItems : public QObject {
    Q_OBJECT

    QGraphicsItem *build(Page &page, const QVariantMap &columns)
    {
        const int id = scenefixture::insertRow(page.pageId, columns);
        return createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id));
    }


    // A strip around a ready picture, as the insertion command builds it.
    TimeLineItem *strip(Page &page, const QImage &picture, QVariantMap columns)
    {
        columns.insert(QStringLiteral("type"), QStringLiteral("timeline"));
        columns.insert(QStringLiteral("src"), QStringLiteral("strip.png"));
        columns.insert(QStringLiteral("prev_img"), QStringLiteral("N"));
        const int id = scenefixture::insertRow(page.pageId, columns);
        auto *item = new TimeLineItem(page.view.get(), ScrivoFile::selectItemsById(id), picture);
        page.scene->addItem(item);
        return item;
    }

    static QImage timelinePicture(int w, int h)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return picture;
    }

    static void hover(Page &page, QGraphicsItem *item, QEvent::Type type)
    {
        QGraphicsSceneHoverEvent event(type);
        event.setPos(QPointF(10, 10));
        event.setScenePos(item->mapToScene(QPointF(10, 10)));
        page.scene->sendEvent(item, &event);
    }

    static bool wheel(Page &page, QGraphicsItem *item, Qt::Orientation orientation, int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setPos(QPointF(20, 20));
        event.setScenePos(item->mapToScene(QPointF(20, 20)));
        event.setOrientation(orientation);
        event.setDelta(delta);
        event.setAccepted(false);
        page.scene->sendEvent(item, &event);
        return event.isAccepted();
    }

    static int inkPixels(const QImage &layer)
    {
        int ink = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (qAlpha(layer.pixel(x, y)) > 0)
                    ++ink;
        return ink;
    }

    // Writes the text on the pad as a user would see it upright: into the
    // writing turned back by the pad's rotation.
    static void writeOnPad(OCRItem *pad, const QString &text, int pixelSize)
    {
        // The pad keeps a painter open on its writing: draw beside it and
        // copy the ink over pixel by pixel.
        QImage *writing = const_cast<QImage *>(pad->writingImage());
        QImage ink(writing->size(), QImage::Format_RGB32);
        ink.fill(Qt::white);
        QPainter painter(&ink);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.translate(ink.width() / 2.0, ink.height() / 2.0);
        painter.rotate(-pad->rotation());
        painter.drawText(QRectF(-100, -60, 200, 120), Qt::AlignCenter, text);
        painter.end();
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (ink.pixel(x, y) != qRgb(255, 255, 255))
                    writing->setPixel(x, y, ink.pixel(x, y));
    }

    // The box of the dark pixels (grey below 128).
    static QRect darkBox(const QImage &image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void zoomText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");
        QTest::newRow("ratio") << QStringLiteral("3:2") << 1.5;
        QTest::newRow("with bars") << QStringLiteral("1:4&v&h") << 0.25;
        QTest::newRow("decimals") << QStringLiteral("0.5:1&h") << 0.5;
        QTest::newRow("leading colon") << QStringLiteral(":2") << 1.0;
        QTest::newRow("zero divisor") << QStringLiteral("1:0") << 1.0;
        QTest::newRow("negative") << QStringLiteral("-1:2") << 1.0;
        QTest::newRow("no colon") << QStringLiteral("2") << 1.0;
        QTest::newRow("words") << QStringLiteral("a:b") << 1.0;
        QTest::newRow("comma decimals") << QStringLiteral("1,5:1") << 1.0;
    }
    void zoomText()
    {
        QFETCH(QString, text);
        QFETCH(double, factor);
        QCOMPARE(zt::zoomRatio(text), factor);
    }


    // The first layout centres the picture: a strip wider than its box
    // scrolls to the middle, a smaller one gets equal margins.
    void stripFirstLayout_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("scrollable");
        QTest::addColumn<QSize>("displayed");
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<int>("pictureLeft");
        // (The vertical margin there depends on the style's scroll bar.)
        QTest::newRow("wide, bar allowed") << QSize(400, 50) << QStringLiteral("1:1&h") << 1 << QSize(400, 50)
                                           << 150.0 << qQNaN() << 0;
        QTest::newRow("wide, no bar") << QSize(400, 80) << QStringLiteral("1:1") << 1 << QSize(400, 80) << 150.0
                                      << -10.0 << 0;
        QTest::newRow("small") << QSize(60, 40) << QStringLiteral("1:1") << 0 << QSize(60, 40) << -20.0 << -30.0
                               << 20;
        QTest::newRow("zoomed in, tall") << QSize(50, 100) << QStringLiteral("2:1") << 2 << QSize(100, 200) << 0.0
                                         << 25.0 << 0;
        QTest::newRow("zoomed out") << QSize(400, 100) << QStringLiteral("1:4") << 0 << QSize(100, 25) << 0.0
                                    << -148.0 << 0;
    }
    void stripFirstLayout()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, zoom);
        Page page(QStringLiteral("striplayout"));
        TimeLineItem *item = strip(page, timelinePicture(picture.width(), picture.height()),
                                   {{"width", 100}, {"height", 100}, {"zoom", zoom}});
        QFETCH(int, scrollable);
        QFETCH(QSize, displayed);
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(int, pictureLeft);
        QCOMPARE(item->widgetSize(), QSize(100, 100));
        QCOMPARE(item->scrollable(), scrollable);
        QCOMPARE(item->displayedSize(), displayed);
        QCOMPARE(item->offsetX(), offsetX);
        if (!qIsNaN(offsetY))
            QCOMPARE(item->offsetY(), offsetY);
        QCOMPARE(item->pictureRect().left(), pictureLeft);
    }

    // The zoom buttons appear on hover, step by the fourth root of two, keep
    // the picture point at the centre, stop at 4 and 0.01 and never reach
    // the row.
    void stripZoomButtons()
    {
        Page page(QStringLiteral("stripzoom"));
        TimeLineItem *item = strip(page, timelinePicture(400, 100),
                                   {{"width", 100}, {"height", 100}, {"zoom", QStringLiteral("1:1&h")}});
        QVERIFY(!item->zoomInButton()->isVisible());
        hover(page, item, QEvent::GraphicsSceneHoverEnter);
        QVERIFY(item->zoomInButton()->isVisible());
        QVERIFY(item->zoomOutButton()->isVisible());
        // In the lower right corner, above the shown scroll bar.
        QCOMPARE(item->zoomInButton()->pos().x(), 40.0);
        QCOMPARE(item->zoomOutButton()->pos().x(), 70.0);
        QCOMPARE(item->zoomOutButton()->pos().y(), item->zoomInButton()->pos().y());
        QVERIFY(item->zoomInButton()->pos().y() < 70);

        const double centre = item->offsetX() + 50 / item->scaleX();
        QCOMPARE(centre, 200.0);
        const QPointF onButton = item->zoomInButton()->mapToScene(QPointF(15, 15));
        scenefixture::send(page.scene.get(), item->zoomInButton(), QEvent::GraphicsSceneMousePress, onButton,
                           onButton);
        scenefixture::send(page.scene.get(), item->zoomInButton(), QEvent::GraphicsSceneMouseRelease, onButton,
                           onButton);
        QCOMPARE(item->zoomFactor(), 1.189207115002721);
        QCOMPARE(item->displayedSize(), QSize(476, 119));
        QVERIFY(qAbs(item->offsetX() + 50 / item->scaleX() - centre) < 1e-9);

        for (int i = 0; i < 20; ++i)
            item->zoomStep(0);
        QCOMPARE(item->zoomFactor(), 4.0);
        for (int i = 0; i < 60; ++i)
            item->zoomStep(1);
        QCOMPARE(item->zoomFactor(), 0.01);
        QCOMPARE(scenefixture::value(QStringLiteral("select zoom from items where id = %1").arg(item->id)).toString(),
                 QStringLiteral("1:1&h"));

        hover(page, item, QEvent::GraphicsSceneHoverLeave);
        QVERIFY(!item->zoomInButton()->isVisible());
        QVERIFY(!item->zoomOutButton()->isVisible());
    }

    // "Upravit obrázek..." hands the strip's picture to the painter; the
    // accepted picture is recorded for the undo and shown. Another user's
    // strip is refused with the store's message and never reaches the painter.
    void stripPictureEdited()
    {
        Page page(QStringLiteral("stripedit"));
        test::RecordingSceneHost host;
        host.imageEditor = [](QImage &image, bool) {
            image.setPixel(5, 5, qRgb(255, 0, 0));
            return true;
        };
        TimeLineItem *item = strip(page, timelinePicture(200, 100), {{"width", 100}, {"height", 100}});
        item->edit();
        QCOMPARE(host.count(QStringLiteral("editImage")), 1);
        QCOMPARE(host.fills.size(), 1);
        QCOMPARE(host.fills.first().itemId, item->id);
        QCOMPARE(host.fills.first().image.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(item->picture().pixel(5, 5), qRgb(255, 0, 0));

        TimeLineItem *theirs = strip(page, timelinePicture(200, 100),
                                     {{"width", 100}, {"height", 100}, {"created_by", QStringLiteral("petr")}});
        test::ModalAnswerer answer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
        });
        theirs->edit();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nelze měnit")});
        QVERIFY(answer.texts().value(0).startsWith(QStringLiteral("Položka patří uživateli ")));
        QCOMPARE(host.count(QStringLiteral("editImage")), 1);
        QCOMPARE(host.fills.size(), 1);
    }

    // A strip taken off the page while its picture's paint is still queued:
    // its scroll area no longer shows, paints nothing of the gone strip and
    // is deleted with the next round of events.
    void stripGoneWithAPaintQueued()
    {
        Page page(QStringLiteral("stripgone"));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        TimeLineItem *item = strip(page, timelinePicture(400, 300), {{"width", 100}, {"height", 150}});
        QPointer<QWidget> area = item->widget();
        QVERIFY(area);
        QCoreApplication::processEvents();
        area->update();
        qobject_cast<QAbstractScrollArea *>(area.data())->viewport()->update();
        delete item;
        QVERIFY(area);
        QVERIFY(!area->isVisible());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!area);
    }

    // A new zoom from the property dialog is written and the live strip
    // takes it at once, with its scroll bars.
    void stripTakesANewZoomFromItsRow()
    {
        Page page(QStringLiteral("stripnewzoom"));
        TimeLineItem *item = strip(page, timelinePicture(400, 100),
                                   {{"width", 100}, {"height", 100}, {"zoom", QStringLiteral("1:1")}});
        QCOMPARE(item->zoomFactor(), 1.0);
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.zoom = QStringLiteral("2:1&h");
        applyImageRow(row, item, true);
        QCOMPARE(scenefixture::value(QStringLiteral("select zoom from items where id = %1").arg(item->id)).toString(),
                 QStringLiteral("2:1&h"));
        QCOMPARE(item->zoomFactor(), 2.0);
        QCOMPARE(item->displayedSize(), QSize(800, 200));
        QCOMPARE(item->scrollable() & 1, 1);
    }

    // The wheel scrolls a scrollable direction by ten view pixels and takes
    // the wheel from the page; the other direction passes on. Dragging a
    // locked strip pans it.
    void stripWheelAndPan()
    {
        Page page(QStringLiteral("stripwheel"));
        TimeLineItem *item = strip(page, timelinePicture(400, 80),
                                   {{"width", 100}, {"height", 100}, {"zoom", QStringLiteral("1:1")},
                                    {"locked_by", QStringLiteral("anonym")}});
        QCOMPARE(item->scrollable(), 1);
        wheelTaken = false;
        QVERIFY(!wheel(page, item, Qt::Vertical, -120));
        QVERIFY(!wheelTaken);
        QCOMPARE(item->offsetY(), -10.0);
        QVERIFY(wheel(page, item, Qt::Horizontal, -120));
        QVERIFY(wheelTaken);
        QCOMPARE(item->offsetX(), 160.0);
        QVERIFY(wheel(page, item, Qt::Horizontal, 120));
        QCOMPARE(item->offsetX(), 150.0);
        wheelTaken = false;

        const QPointF from = item->mapToScene(QPointF(60, 40));
        const QPointF to = item->mapToScene(QPointF(20, 40));
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, from, from);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseMove, to, from);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, to, from);
        QCOMPARE(item->offsetX(), 190.0);
        QCOMPARE(item->pos(), QPointF(0, 0));
    }

    // Pen strokes go into the layer and its zoomed copy, at the same width on
    // screen at every item zoom; the eraser rubs them out. A script line that
    // is exactly "//NOPAINT" runs the script instead.
    void stripDrawingLayer_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("paints");
        QTest::newRow("zoom 1") << QStringLiteral("1:1") << QString() << true;
        QTest::newRow("zoom 2") << QStringLiteral("2:1") << QString() << true;
        QTest::newRow("marker in a longer line") << QStringLiteral("1:1") << QStringLiteral("a = 1; //NOPAINT")
                                                 << true;
        QTest::newRow("marker line") << QStringLiteral("1:1") << QStringLiteral("a = 1;\n//NOPAINT\nb = 2;")
                                     << false;
    }
    void stripDrawingLayer()
    {
        QFETCH(QString, zoom);
        QFETCH(QString, script);
        QFETCH(bool, paints);
        Page page(QStringLiteral("striplayer"));
        test::RecordingSceneHost host;
        TimeLineItem *item = strip(page, timelinePicture(200, 200),
                                   {{"width", 100}, {"height", 100}, {"zoom", zoom}, {"script", script},
                                    {"locked_by", QStringLiteral("anonym")}});
        host.tool = 3;
        const QPointF from = item->mapToScene(QPointF(30, 50));
        const QPointF to = item->mapToScene(QPointF(70, 50));
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, from, from);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseMove, to, from);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, to, from);
        QCOMPARE(item->pos(), QPointF(0, 0));
        if (!paints) {
            QVERIFY(!item->drawLayer() || inkPixels(*item->drawLayer()) == 0);
            return;
        }
        QVERIFY(item->drawLayer());
        QCOMPARE(item->drawLayer()->size(), QSize(200, 200));
        QCOMPARE(item->zoomedLayer().size(), item->displayedSize());
        const QPoint middle = item->picturePoint(QPointF(50, 50));
        QVERIFY(qAlpha(item->drawLayer()->pixel(middle)) > 0);
        // The stroke is as thick on screen as the pen (8 view pixels) at
        // either zoom: count the inked rows of the zoomed copy's column.
        int rows = 0;
        const int column = int(50 + item->offsetX() * item->scaleX()) - item->pictureRect().left();
        for (int y = 0; y < item->zoomedLayer().height(); ++y)
            if (qAlpha(item->zoomedLayer().pixel(column, y)) > 128)
                ++rows;
        QVERIFY2(rows >= 7 && rows <= 9, qPrintable(QString::number(rows)));

        host.tool = 9;
        const QPointF wipeFrom = item->mapToScene(QPointF(20, 50));
        const QPointF wipeTo = item->mapToScene(QPointF(80, 50));
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, wipeFrom, wipeFrom);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseMove, wipeTo, wipeFrom);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, wipeTo, wipeFrom);
        QCOMPARE(inkPixels(*item->drawLayer()), 0);
        QVERIFY(host.fills.isEmpty());
    }

    // The fill tool fills the layer where it is painted and the picture
    // elsewhere; only the picture fill is recorded for undo.
    void stripFill()
    {
        Page page(QStringLiteral("stripfill"));
        test::RecordingSceneHost host;
        TimeLineItem *item = strip(page, timelinePicture(100, 100), {{"width", 100}, {"height", 100}});
        host.tool = 3;
        // A closed ring in the layer around (50, 50).
        const QPointF corners[] = {{30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, corners[0], corners[0]);
        for (const QPointF &corner : corners)
            scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseMove, corner, corners[0]);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, corners[4], corners[0]);
        QVERIFY(item->drawLayer());
        const int ring = inkPixels(*item->drawLayer());
        QVERIFY(ring > 0);

        // On the stroke: the ring takes the colour, the picture stays.
        item->fillAt(30, 50, Qt::red);
        QCOMPARE(QColor(item->drawLayer()->pixel(30, 50)), QColor(Qt::red));
        QCOMPARE(inkPixels(*item->drawLayer()), ring);
        QVERIFY(host.fills.isEmpty());
        QCOMPARE(QColor(item->picture().pixel(50, 50)), QColor(Qt::white));

        // Inside the ring: the picture is filled and the fill recorded.
        item->fillAt(50, 50, Qt::blue);
        QCOMPARE(host.fills.size(), 1);
        QCOMPARE(host.fills.first().itemId, item->id);
        QCOMPARE(host.fills.first().path, QStringLiteral("strip.png"));
        QCOMPARE(QColor(host.fills.first().image.pixel(50, 50)), QColor(Qt::blue));
        QCOMPARE(QColor(item->picture().pixel(50, 50)), QColor(Qt::blue));
        QCOMPARE(inkPixels(*item->drawLayer()), ring);
    }

    void choiceImageText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        const QString tail = QStringLiteral("markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#");
        QTest::newRow("generator")
            << QStringLiteral("##IMAGES##a.png:N#b.png:Y#rollout:right#") + tail
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")} << 1 << 0
            << QStringLiteral("##IMAGES##a.png:N#b.png:Y#rollout:right#") + tail;
        QTest::newRow("at a position") << QStringLiteral("##IMAGES##x.png:Y#rollout:pos30,40#") + tail
                                       << QStringList{QStringLiteral("x.png")} << 0 << 2
                                       << QStringLiteral("##IMAGES##x.png:Y#rollout:pos30,40#") + tail;
        // "pos" without coordinates, and no rollout at all, read as right.
        QTest::newRow("pos without numbers") << QStringLiteral("##IMAGES##x.png:N#rollout:pos#") + tail
                                             << QStringList{QStringLiteral("x.png")} << 0 << 0
                                             << QStringLiteral("##IMAGES##x.png:Y#rollout:right#") + tail;
        QTest::newRow("up, last mark counts")
            << QStringLiteral("##IMAGES##a.png:Y#b.png:N#c.png:Y#rollout:up#") + tail
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")} << 2 << 3
            << QStringLiteral("##IMAGES##a.png:N#b.png:N#c.png:Y#rollout:up#") + tail;
    }
    void choiceImageText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QFETCH(int, correct);
        QFETCH(int, kind);
        QFETCH(QString, written);
        ChoiceImageSettings s;
        QCOMPARE(parseChoiceImageText(text, s), correct);
        QCOMPARE(s.paths, paths);
        QCOMPARE(s.kind, kind);
        QCOMPARE(writeChoiceImageText(s), written);
    }

    void badColoursAndActionsReadAsZero()
    {
        ChoiceImageSettings s;
        parseChoiceImageText(QStringLiteral("##IMAGES##a.png:N#markcoldef:zz00ff,12#scripts:x,7#"), s);
        QCOMPARE(s.okColour, QColor(0, 0, 255));
        QCOMPARE(s.wrongColour, QColor(0x12, 0, 0));
        QCOMPARE(s.okAction, 0);
        QCOMPARE(s.wrongAction, 7);
    }

    // Pads: the minimum size, the frame and the display image at zoom 2.
    void padGeometry()
    {
        Page page(QStringLiteral("pad"));
        page.view->setTransform(QTransform::fromScale(2, 2));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 100}, {"height", 50},
                                                          {"pen_width", 2}}));
        QVERIFY(pad);
        QCOMPARE(pad->displaySize(), QSize(200, 100));
        QCOMPARE(pad->frameWidth(), 4);
        QVERIFY(pad->displayImage());
        QCOMPARE(pad->displayImage()->size(), QSize(192, 92));
        QCOMPARE(pad->writingImage()->size(), QSize(96, 46));

        auto *small = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 5}, {"height", 5}}));
        QVERIFY(small);
        QCOMPARE(small->width, 9);
        QCOMPARE(small->height, 9);
        // A frame that leaves no writing area: no images, no text.
        auto *full = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 9}, {"height", 9},
                                                           {"pen_width", 5}}));
        QVERIFY(full);
        QVERIFY(!full->writingImage());
        QVERIFY(full->recognize(QStringLiteral("ces"), QString(), true, false).isEmpty());
    }

    // The pad's button, shown while the mouse is over the pad, hands the
    // writing upright to the page scripts, then performs the action of the
    // item its src names; on a turned pad the picture stands upright.
    void padButtonHandsTheWriting_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QSize>("upright");
        QTest::newRow("upright") << 0.0 << QSize(196, 96);
        QTest::newRow("turned") << 90.0 << QSize(96, 196);
    }
    void padButtonHandsTheWriting()
    {
        QFETCH(double, rotation);
        QFETCH(QSize, upright);
        Page page(QStringLiteral("padbutton"));
        test::RecordingSceneHost host;
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 200}, {"height", 100},
                                                          {"pen_width", 2}, {"src", QStringLiteral("42")},
                                                          {"angle", rotation}}));
        QVERIFY(pad);
        pad->setRotation(rotation);
        writeOnPad(pad, QStringLiteral("ano"), 40);
        QVERIFY(!pad->button()->isVisible());
        hover(page, pad, QEvent::GraphicsSceneHoverEnter);
        QVERIFY(pad->button()->isVisible());
        const QPointF onButton = pad->button()->mapToScene(QPointF(12, 12));
        scenefixture::send(page.scene.get(), pad->button(), QEvent::GraphicsSceneMousePress, onButton, onButton);
        scenefixture::send(page.scene.get(), pad->button(), QEvent::GraphicsSceneMouseRelease, onButton, onButton);
        QCOMPARE(host.log.filter(QStringLiteral("setLastOcrImage")).size(), 1);
        QCOMPARE(host.lastOcrImage.size(), upright);
        // The writing reads the right way up: its ink is wider than high.
        const QRect ink = darkBox(host.lastOcrImage);
        QVERIFY2(ink.width() > ink.height(), qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
        QCOMPARE(host.log.filter(QStringLiteral("scriptAction ")), QStringList{QStringLiteral("scriptAction 42")});
        hover(page, pad, QEvent::GraphicsSceneHoverLeave);
        QVERIFY(!pad->button()->isVisible());
    }

    // Another user's pad and picture question: the store refuses every write
    // with its message, yet the items show the new values on the page.
    void refusedWritesChangeOnlyThePage()
    {
        Page page(QStringLiteral("refused"));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 100}, {"height", 50},
                                                          {"pen_width", 2}, {"created_by", QStringLiteral("pupil")}}));
        QVERIFY(pad);
        FileItem row = ScrivoFile::selectItemsById(pad->id);
        row.width = 140;
        row.brushColor = QStringLiteral("#ffffff00");
        QStringList texts;
        {
            test::ModalAnswerer answer(scenefixture::readAndAccept(&texts), 300);
            answer.setRepeat(true);
            pad->applyRow(row, true);
            QVERIFY(answer.answered() >= 2);
        }
        QVERIFY(texts.contains(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")));
        QCOMPARE(pad->width, 140);
        QCOMPARE(pad->displaySize(), QSize(140, 50));
        QCOMPARE(pad->brushColour(), QColor(255, 255, 0));
        QCOMPARE(pad->writingImage()->size(), QSize(136, 46));
        QCOMPARE(scenefixture::value(QStringLiteral("select width from items where id=%1").arg(pad->id)).toInt(), 100);

        auto *question = dynamic_cast<SingleChoiceImageItem *>(
            build(page, {{"type", "singlechoice"}, {"left", 200}, {"top", 300}, {"width", 50}, {"height", 50},
                         {"created_by", QStringLiteral("pupil")},
                         {"script", QStringLiteral("##IMAGES##a.png:Y#rollout:right#markcol:Y#"
                                                   "markcoldef:00ff00,ff0000#scripts:0,0#")}}));
        QVERIFY(question);
        FileItem asked = ScrivoFile::selectItemsById(question->id);
        const QString stored = asked.script;
        asked.width = 80;
        asked.script = QStringLiteral("##IMAGES##a.png:N#b.png:Y#rollout:down#markcol:N#"
                                      "markcoldef:00ff00,ff0000#scripts:0,0#");
        {
            test::ModalAnswerer answer(scenefixture::readAndAccept(&texts), 300);
            answer.setRepeat(true);
            applyChoiceImageRow(asked, question, true);
            QVERIFY(answer.answered() >= 2);
        }
        QCOMPARE(question->width, 80);
        QCOMPARE(question->settings().paths, QStringList({QStringLiteral("a.png"), QStringLiteral("b.png")}));
        QCOMPARE(question->settings().kind, 4);
        QCOMPARE(scenefixture::value(QStringLiteral("select script from items where id=%1").arg(question->id)).toString(),
                 stored);

        // A picture strip: moved and raised on the page, kept in the store.
        TimeLineItem *theirs = strip(page, timelinePicture(200, 100),
                                     {{"left", 10}, {"width", 100}, {"height", 100}, {"layer", 65},
                                      {"created_by", QStringLiteral("pupil")}});
        FileItem moved = ScrivoFile::selectItemsById(theirs->id);
        moved.left = 60;
        moved.layer = 80;
        {
            test::ModalAnswerer answer(scenefixture::readAndAccept(&texts), 300);
            answer.setRepeat(true);
            theirs->applyRow(moved, true);
            QVERIFY(answer.answered() >= 2);
        }
        QCOMPARE(theirs->pos().x(), 60.0);
        QCOMPARE(theirs->zValue(), 80.0);
        QCOMPARE(scenefixture::value(QStringLiteral("select left || ',' || layer from items where id=%1").arg(theirs->id))
                     .toString(),
                 QStringLiteral("10,65"));
    }

    // A new background recolours the background pixels and leaves the strokes.
    void padBrushColour()
    {
        Page page(QStringLiteral("padbrush"));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 40}, {"height", 30}}));
        QVERIFY(pad);
        QImage *writing = const_cast<QImage *>(pad->writingImage());
        writing->setPixel(3, 3, qRgb(0, 0, 0));
        pad->setBrushColor(QColor(255, 255, 0));
        QCOMPARE(writing->pixel(0, 0), qRgb(255, 255, 0));
        QCOMPARE(writing->pixel(3, 3), qRgb(0, 0, 0));
    }


    // q.getOCRText(id, "ces", "", true): the digits are read, the writing
    // fades, and the text is set in black over it, filling the box of the
    // writing's ink, upright on a turned pad too.
    void padTypedText_data()
    {
        QTest::addColumn<int>("turn");
        QTest::newRow("upright") << 0;
        QTest::newRow("turned") << 90;
    }
    void padTypedText()
    {
        QFETCH(int, turn);
        Page page(QStringLiteral("padtyped"));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 242}, {"height", 242},
                                                          {"pen_width", 1}}));
        QVERIFY(pad);
        pad->setRotation(turn);
        writeOnPad(pad, QStringLiteral(" 47 "), 60);
        const QRect handwriting = darkBox(pad->uprightImage());
        QVERIFY(handwriting.height() > 30);

        QCOMPARE(pad->recognize(QStringLiteral("ces"), QString(), true, false), QStringLiteral("47"));
        const QImage upright = pad->uprightImage();
        const QRect typed = darkBox(upright);
        QVERIFY(!typed.isEmpty());
        // Within the handwriting's box (a pixel of smoothing aside), and as
        // high or as wide as it within the rounding of the font sizes.
        const QString boxes = QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                  .arg(typed.x()).arg(typed.y()).arg(typed.width()).arg(typed.height())
                                  .arg(handwriting.x()).arg(handwriting.y()).arg(handwriting.width())
                                  .arg(handwriting.height());
        QVERIFY2(handwriting.adjusted(-1, -1, 1, 1).contains(typed), qPrintable(boxes));
        QVERIFY2(typed.height() >= handwriting.height() - 4 || typed.width() >= handwriting.width() - 4,
                 qPrintable(boxes));
        // Only faded writing, typed ink and their blend remain: no pixel of
        // the old black outside the typed text.
        bool fadedSeen = false;
        for (int y = 0; y < upright.height(); ++y)
            for (int x = 0; x < upright.width(); ++x) {
                const QRgb p = upright.pixel(x, y);
                fadedSeen |= p == 0xffd9d9d9u;
                if (qGray(p) < 128)
                    QVERIFY(typed.contains(x, y));
            }
        QVERIFY(fadedSeen);
        // Read again, the typed text gives the same digits.
        QCOMPARE(pad->recognize(QStringLiteral("ces"), QString(), false, false), QStringLiteral("47"));
    }

    // A reading of nothing fades the ink as given (black to light grey, a
    // dark blue towards white) and adds no text; an id without a pad reads
    // the null text.
    void padBlankTextOnlyFades()
    {
        Page page(QStringLiteral("padblank"));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 100}, {"height", 60},
                                                          {"pen_width", 1}}));
        QVERIFY(pad);
        QImage *writing = const_cast<QImage *>(pad->writingImage());
        writing->setPixel(10, 10, qRgb(0, 0, 0));
        writing->setPixel(50, 30, qRgb(0, 0, 128));
        QVERIFY(pad->recognize(QStringLiteral("ces"), QString(), true, false).isEmpty());
        QCOMPARE(writing->pixel(10, 10), 0xffd9d9d9u);
        QCOMPARE(writing->pixel(50, 30), qRgb(191, 191, 223));
        int others = 0;
        for (int y = 0; y < writing->height(); ++y)
            for (int x = 0; x < writing->width(); ++x)
                if (writing->pixel(x, y) != qRgb(255, 255, 255) && QPoint(x, y) != QPoint(10, 10)
                    && QPoint(x, y) != QPoint(50, 30))
                    ++others;
        QCOMPARE(others, 0);
    }

    void inkBox()
    {
        QImage image(10, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QCOMPARE(ocrInkBox(image, 0xffffffffu), QRect(QPoint(0, 0), QPoint(-1, -1)));
        image.setPixel(2, 5, qRgb(0, 0, 0));
        image.setPixel(7, 5, qRgb(0, 0, 0));
        QCOMPARE(ocrInkBox(image, 0xffffffffu), QRect(QPoint(2, 5), QPoint(7, 5)));
    }

    // Radio buttons stand left of their answers; tokens naming no item are
    // skipped; the buttons exclude each other.
    void radioButtons()
    {
        Page page(QStringLiteral("radio"));
        const int a = scenefixture::insertRow(page.pageId, {{"type", "text"}, {"left", 200}, {"top", 100},
                                                            {"width", 80}, {"height", 20}});
        const int b = scenefixture::insertRow(page.pageId, {{"type", "text"}, {"left", 200}, {"top", 150},
                                                            {"width", 80}, {"height", 20}});
        auto *question = dynamic_cast<SingleChoiceItem *>(
            build(page, {{"type", "singlechoice"},
                         {"script", QStringLiteral("%1:N#9999:Y#x:Y#%2:Y").arg(a).arg(b)}}));
        QVERIFY(question);
        QCOMPARE(question->answers().answerIds, QList<int>({a, -b}));
        QCOMPARE(question->value(), 'N');
        auto *first = static_cast<QRadioButton *>(question->answers().answerButtons[0]);
        auto *second = static_cast<QRadioButton *>(question->answers().answerButtons[1]);
        QVERIFY(question->mapToScene(first->geometry().topRight()).x() <= 200);
        second->setChecked(true);
        QCOMPARE(question->value(), 'Y');
        first->setChecked(true);
        QVERIFY(!second->isChecked());
        QCOMPARE(question->value(), 'N');
        // Its frame offers the rotation handle; its menu is the common one
        // with "Neukládat změnu pozice" and the hide pair, no "Deaktivovat".
        QVERIFY(question->isRotatable());
        QStringList entries;
        for (QAction *action : question->prepareContextMenu()->actions())
            if (!action->isSeparator())
                entries << action->text();
        QCOMPARE(entries, (QStringList{QStringLiteral("Posunout nahoru"), QStringLiteral("Do horní vrstvy"),
                                       QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
                                       QStringLiteral("Posunout dolů"), QStringLiteral("Uzamknout"),
                                       QStringLiteral("Odemknout"), QStringLiteral("Neukládat změnu pozice"),
                                       QStringLiteral("Skrýt"), QStringLiteral("Odkrýt trvale")}));
    }

    // A locked picture question rolls out on a press, in each direction as a
    // strip of cells of the box's size: the box and both candidates, or for a
    // place on the page the candidates only. A press on the first candidate
    // chooses it, rolls the strip in where the box stood and runs the action of
    // a correct answer.
    void pictureQuestion_data()
    {
        QTest::addColumn<QString>("rollout");
        QTest::addColumn<QSizeF>("strip");
        QTest::addColumn<QPointF>("stripAt");
        QTest::addColumn<QPointF>("firstCandidate"); // in the strip
        const QPointF box(200, 300);
        QTest::newRow("right") << QStringLiteral("right") << QSizeF(150, 50) << box << QPointF(75, 25);
        QTest::newRow("left") << QStringLiteral("left") << QSizeF(150, 50) << box - QPointF(100, 0)
                              << QPointF(25, 25);
        QTest::newRow("at a position") << QStringLiteral("pos30,40") << QSizeF(100, 50) << QPointF(30, 40)
                                       << QPointF(25, 25);
        QTest::newRow("up") << QStringLiteral("up") << QSizeF(50, 150) << box - QPointF(0, 100) << QPointF(25, 25);
        QTest::newRow("down") << QStringLiteral("down") << QSizeF(50, 150) << box << QPointF(25, 75);
    }

    void pictureQuestion()
    {
        QFETCH(QString, rollout);
        QFETCH(QSizeF, strip);
        QFETCH(QPointF, stripAt);
        QFETCH(QPointF, firstCandidate);
        Page page(QStringLiteral("pictures"));
        test::RecordingSceneHost host;
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(currentDocumentDir() + QStringLiteral("/r.png")));
        auto *question = dynamic_cast<SingleChoiceImageItem *>(
            build(page, {{"type", "singlechoice"}, {"left", 200}, {"top", 300}, {"width", 50}, {"height", 50},
                         {"locked_by", QStringLiteral("anonym")},
                         {"script", QStringLiteral("##IMAGES##r.png:Y#../../x.png:N#rollout:%1#markcol:Y#"
                                                   "markcoldef:00ff00,ff0000#scripts:7,9#")
                                        .arg(rollout)}}));
        QVERIFY(question);
        QVERIFY(!question->candidatePicture(0).isNull());
        QVERIFY(question->candidatePicture(1).isNull()); // leaves the document folder
        const QPointF at = question->pos();
        QCOMPARE(at, QPointF(200, 300));
        const auto press = [&](const QPointF &local) {
            const QPointF onScene = question->mapToScene(local);
            scenefixture::send(page.scene.get(), question, QEvent::GraphicsSceneMousePress, onScene, onScene);
            scenefixture::send(page.scene.get(), question, QEvent::GraphicsSceneMouseRelease, onScene, onScene);
        };
        press(QPointF(25, 25));
        QVERIFY(question->isRolledOut());
        QCOMPARE(question->size(), strip);
        QCOMPARE(question->pos(), stripAt);
        QCOMPARE(question->answerState(), 2);

        press(firstCandidate);
        QVERIFY(!question->isRolledOut());
        QCOMPARE(question->size(), QSizeF(50, 50));
        QCOMPARE(question->pos(), at);
        QCOMPARE(question->answerState(), 0);
        QCOMPARE(question->value(), 'Y');
        QVERIFY(!question->chosenPicture().isNull());
        QCOMPARE(host.log.filter(QStringLiteral("scriptAction ")), QStringList{QStringLiteral("scriptAction 7")});
    }
};

ZT_TEST_MAIN(TestRecognitionItems)
#include "tst_recognitionitems.moc"
