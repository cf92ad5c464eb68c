// The fill tool on a shape, and shapes painted as windows onto another layer.

#include "support/testenv.h"

#include "common/pictures/floodfill.h"
#include "scene/shapefill.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using zt::FileItem;

namespace {

// Records what the fill tool writes into the document.
class ColorRecorder : public zt::ItemColorStore {
public:
    QStringList calls;
    void setItemBrushColor(int itemId, const QString &colour) override
    {
        calls << QStringLiteral("brush %1 %2").arg(itemId).arg(colour);
    }
    void setItemPenColor(int itemId, const QString &colour) override
    {
        calls << QStringLiteral("pen %1 %2").arg(itemId).arg(colour);
    }
};

// A closed shape that paints as a window when its row says so, as the page's
// shape items do.
template <typename Base>
class WindowShape : public Base {
public:
    template <typename... Args>
    explicit WindowShape(Args... args) : Base(args...)
    {
    }
    FileItem row;
    QGraphicsView *view = nullptr;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        if (row.exposeLayer > 0) {
            zt::paintExposedLayer(this, row, view, painter, option);
            return;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        Base::paint(painter, option, widget);
    }
};

// A layer item that, as the page's pictures do, paints only the part of it the
// option says is exposed.
class ExposedPartItem : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        painter->fillRect(option->exposedRect.isEmpty() ? rect() : option->exposedRect & rect(), brush());
    }
};

// The shape alone, painted as the view paints it, on a transparent image; with
// exposed set, the option names the shape's own rectangle as exposed, as the
// view does for items that ask for the extended option.
QImage paintAlone(QGraphicsItem *shape, QGraphicsView *view, const QRectF &exposed = QRectF())
{
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setTransform(shape->deviceTransform(view->viewportTransform()));
    QStyleOptionGraphicsItem option;
    option.state = QStyle::State_Enabled;
    option.exposedRect = exposed;
    shape->paint(&painter, &option, nullptr);
    return image;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

} // namespace

class TestShapeFill : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void fillAt_data();
    void fillAt();
    void windowShowsLayerInsideShape();
    void windowShowsLayerItemsWhole();
    void windowWithoutItemsShowsBrush();
    void windowOnOwnLayerStopsAtShape();
    void windowEdgeIsAntialiased();
    void emptyWindowDrawsOutlineOnly();

private:
    void makeView();
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TestShapeFill::cleanup()
{
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
    zt::fillIgnoreColors().clear();
}

void TestShapeFill::makeView()
{
    scene = new QGraphicsScene(0, 0, 200, 100);
    view = new QGraphicsView(scene);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(200, 100);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void TestShapeFill::fillAt_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("ignoreRed");
    QTest::addColumn<int>("exposeLayer");
    QTest::addColumn<QString>("rowBrush");
    QTest::addColumn<QString>("rowPen");
    QTest::addColumn<QColor>("shownBrush");
    QTest::addColumn<QColor>("shownPen");
    QTest::addColumn<QStringList>("stored");
    // The shape: fill red ("#ffff0000"), outline blue 6 wide, row id 7.
    const QColor g(0, 255, 0);
    QTest::newRow("own, inside") << true << QPointF(50, 25) << g << false << 0 << "#ff00ff00" << "#ff0000ff"
                                 << g << QColor(blue) << QStringList{"brush 7 #ff00ff00"};
    QTest::newRow("other user's, inside") << false << QPointF(50, 25) << g << false << 0 << "#ff00ff00"
                                          << "#ff0000ff" << g << QColor(blue) << QStringList();
    QTest::newRow("own, outline") << true << QPointF(0, 25) << g << false << 0 << "#ffff0000" << "#ff00ff00"
                                  << QColor(red) << g << QStringList{"pen 7 #ff00ff00"};
    QTest::newRow("other user's, outline") << false << QPointF(100, 10) << g << false << 0 << "#ffff0000"
                                           << "#ff0000ff" << QColor(red) << g << QStringList();
    QTest::newRow("same colour") << true << QPointF(50, 25) << QColor(red) << false << 0 << "#ffff0000"
                                 << "#ff0000ff" << QColor(red) << QColor(blue) << QStringList();
    QTest::newRow("protected fill") << true << QPointF(50, 25) << g << true << 0 << "#ffff0000" << "#ff0000ff"
                                    << QColor(red) << QColor(blue) << QStringList();
    // With an expose layer the brush on the screen is not the row's: it stays.
    QTest::newRow("window shape, inside") << true << QPointF(50, 25) << g << false << 3 << "#ff00ff00"
                                          << "#ff0000ff" << QColor(red) << QColor(blue)
                                          << QStringList{"brush 7 #ff00ff00"};
}

void TestShapeFill::fillAt()
{
    QFETCH(bool, own);
    QFETCH(QPointF, point);
    QFETCH(QColor, colour);
    QFETCH(bool, ignoreRed);
    QFETCH(int, exposeLayer);
    if (ignoreRed)
        zt::fillIgnoreColors() = {red};
    QGraphicsRectItem shape(0, 0, 100, 50);
    shape.setPen(QPen(QColor(blue), 6));
    shape.setBrush(QColor(red));
    FileItem row;
    row.id = 7;
    row.type = QStringLiteral("rect");
    row.brushColor = QStringLiteral("#ffff0000");
    row.penColor = QStringLiteral("#ff0000ff");
    row.exposeLayer = exposeLayer;
    ColorRecorder recorder;
    zt::shapeFillAt(&shape, row, own, point, colour, &recorder);
    QTEST(row.brushColor, "rowBrush");
    QTEST(row.penColor, "rowPen");
    QTEST(shape.brush().color(), "shownBrush");
    QTEST(shape.pen().color(), "shownPen");
    QCOMPARE(shape.pen().widthF(), 6.0);
    QCOMPARE(row.exposeLayer, exposeLayer);
    QTEST(recorder.calls, "stored");
}

void TestShapeFill::windowShowsLayerInsideShape()
{
    makeView();
    // Layer 5 holds a green item that reaches beyond the shape on the left.
    auto *layerItem = scene->addRect(QRectF(0, 0, 120, 100), Qt::NoPen, QColor(green));
    layerItem->setZValue(5);
    auto *shape = new WindowShape<QGraphicsRectItem>(50.0, 20.0, 100.0, 60.0);
    shape->setPen(QPen(Qt::black, 2));
    shape->setBrush(QColor(blue));
    shape->setZValue(10);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);

    const QImage image = paintAlone(shape, view);
    QCOMPARE(image.pixel(80, 50), green);       // the layer inside the shape
    QCOMPARE(image.pixel(140, 50), red);        // the row's brush where the layer is empty
    QCOMPARE(qAlpha(image.pixel(30, 50)), 0);   // the layer outside the shape is not drawn
    QCOMPARE(qAlpha(image.pixel(80, 10)), 0);
    QCOMPARE(image.pixel(100, 20), qRgb(0, 0, 0)); // the outline on top
    QCOMPARE(image.pixel(50, 70), qRgb(0, 0, 0));
    // The paint leaves the row and the shape as they were.
    QCOMPARE(shape->row.exposeLayer, 5);
    QCOMPARE(shape->brush().color(), QColor(blue));
    QCOMPARE(shape->pen().color(), QColor(Qt::black));
}

void TestShapeFill::windowShowsLayerItemsWhole()
{
    makeView();
    // A layer item that draws only its exposed part, lying elsewhere than the
    // shape: the shape's own exposed part (its coordinates) must not cut it.
    auto *layerItem = new ExposedPartItem(QRectF(0, 0, 100, 60));
    layerItem->setPos(80, 30);
    layerItem->setPen(Qt::NoPen);
    layerItem->setBrush(QColor(green));
    layerItem->setZValue(5);
    scene->addItem(layerItem);
    auto *shape = new WindowShape<QGraphicsRectItem>(50.0, 20.0, 100.0, 60.0);
    shape->setPen(Qt::NoPen);
    shape->setZValue(10);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);

    const QImage image = paintAlone(shape, view, shape->rect());
    QCOMPARE(image.pixel(90, 40), green);   // the layer item's own corner
    QCOMPARE(image.pixel(140, 70), green);  // and its part far from its corner
    QCOMPARE(image.pixel(60, 25), red);     // the brush where the layer is empty
    QCOMPARE(qAlpha(image.pixel(170, 50)), 0); // nothing outside the shape
}

void TestShapeFill::windowWithoutItemsShowsBrush()
{
    makeView();
    auto *other = scene->addRect(QRectF(0, 0, 200, 100), Qt::NoPen, QColor(green));
    other->setZValue(4);
    auto *shape = new WindowShape<QGraphicsRectItem>(50.0, 20.0, 100.0, 60.0);
    shape->setPen(QPen(Qt::black, 2));
    shape->setZValue(10);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);

    const QImage image = paintAlone(shape, view);
    QCOMPARE(pixelsOf(image, green), 0);
    QCOMPARE(image.pixel(60, 30), red);
    QCOMPARE(image.pixel(140, 70), red);
    QCOMPARE(image.pixel(150, 50), qRgb(0, 0, 0));
    QCOMPARE(qAlpha(image.pixel(20, 50)), 0);
}

void TestShapeFill::windowOnOwnLayerStopsAtShape()
{
    makeView();
    // Shape and items on layer 5: the green one below the shape shows, the blue
    // one above it does not, and the shape does not draw itself in its window.
    auto *below = scene->addRect(QRectF(60, 30, 30, 40), Qt::NoPen, QColor(green));
    below->setZValue(5);
    auto *shape = new WindowShape<QGraphicsRectItem>(50.0, 20.0, 100.0, 60.0);
    shape->setPen(Qt::NoPen);
    shape->setZValue(5);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);
    auto *above = scene->addRect(QRectF(100, 30, 30, 40), Qt::NoPen, QColor(blue));
    above->setZValue(5);

    const QImage image = paintAlone(shape, view);
    QCOMPARE(image.pixel(75, 50), green);
    QCOMPARE(image.pixel(115, 50), red);
    QCOMPARE(pixelsOf(image, blue), 0);
}

void TestShapeFill::windowEdgeIsAntialiased()
{
    makeView();
    auto *layerItem = scene->addRect(QRectF(0, 0, 200, 100), Qt::NoPen, QColor(green));
    layerItem->setZValue(5);
    auto *shape = new WindowShape<QGraphicsEllipseItem>(40.0, 10.0, 120.0, 80.0);
    shape->setPen(Qt::NoPen);
    shape->setZValue(10);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);

    const QImage image = paintAlone(shape, view);
    QCOMPARE(image.pixel(100, 50), green);
    QCOMPARE(qAlpha(image.pixel(45, 15)), 0); // outside the ellipse, inside its box
    int partial = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 0 && qAlpha(p) < 255 && qGreen(p) > qRed(p))
                ++partial;
        }
    }
    QVERIFY(partial > 20);
}

void TestShapeFill::emptyWindowDrawsOutlineOnly()
{
    makeView();
    auto *layerItem = scene->addRect(QRectF(0, 0, 200, 100), Qt::NoPen, QColor(green));
    layerItem->setZValue(5);
    auto *shape = new WindowShape<QGraphicsRectItem>(50.0, 20.0, 0.0, 60.0);
    shape->setPen(QPen(Qt::black, 2));
    shape->setZValue(10);
    shape->row.exposeLayer = 5;
    shape->row.brushColor = QStringLiteral("#ffff0000");
    shape->view = view;
    scene->addItem(shape);

    const QImage image = paintAlone(shape, view);
    QCOMPARE(pixelsOf(image, green), 0);
    QCOMPARE(pixelsOf(image, red), 0);
    QVERIFY(pixelsOf(image, qRgb(0, 0, 0)) > 0);
}

ZT_TEST_MAIN(TestShapeFill)
#include "tst_shapefill.moc"
