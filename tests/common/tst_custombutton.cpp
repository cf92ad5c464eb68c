/*
 * Checks a graphics-scene button that takes a position, a size and one string, which is either an
 * image resource path or a caption. The helpers paint a button into an off-screen image, so that a
 * test can count dark pixels or compare two renderings point by point. Ids are tested through the
 * static lookup by id, presses through a real view that must be exposed before mouse events are
 * sent to its viewport.
 */
#include "support/testenv.h"

#include "common/widgets/custombutton.h"
#include "config/resourceinit.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using zt::CustomButton;

namespace {

const char custombuttonBulb[] = ":/exc/resources/images/btn_blb.png";

// A rectangle that records the presses that reach it.
class CustombuttonBelow : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

QImage custombuttonRender(CustomButton &button)
{
    // The painter is not shifted, so the picture is complete only if the bounding rectangle starts
    // at 0, 0.
    QImage image(button.boundingRect().size().toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill the alpha checks would read noise.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    button.paint(&painter, &option, nullptr);
    return image;
}

// Pixels clearly darker than anything in the bulb picture itself.
int custombuttonDarkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The alpha limit leaves out faint edge pixels, which may be dark in colour yet hardly
            // visible.
            if (c.alpha() > 200 && c.lightness() < 60)
                ++dark;
        }
    }
    return dark;
}

// Equal up to the rounding of compositing; the colour of nearly transparent
// pixels does not count.
bool custombuttonSame(QRgb a, QRgb b)
{
    if (qAbs(qAlpha(a) - qAlpha(b)) > 2)
        return false;
    // At low alpha the stored colour is coarse: with alpha 4, one step of premultiplied rounding
    // moves a channel by about 64.
    if (qAlpha(a) < 8)
        return true;
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
}

} // namespace

class TestCustomButton : public QObject {
    Q_OBJECT
private slots:
    void idsAreNeverReused();
    void resourceImageIsScaled();
    void captionOnTheBulb();
    void playButtonOfPageScripts();
    void pressIsTakenByTheButton();
};

void TestCustomButton::idsAreNeverReused()
{
    auto *first = new CustomButton(0, 0, 10, 10, QStringLiteral("A"));
    auto *second = new CustomButton(0, 0, 10, 10, QStringLiteral("B"));
    // The other ids are compared with this one, so the number of buttons made earlier in the
    // process does not matter.
    const int base = first->id();
    QCOMPARE(second->id(), base + 1);
    QCOMPARE(CustomButton::buttonAt(base), first);
    QCOMPARE(CustomButton::buttonAt(base + 1), second);

    delete first;
    QVERIFY(!CustomButton::buttonAt(base));
    auto *third = new CustomButton(0, 0, 10, 10, QStringLiteral("C"));
    // The slot of the first button is empty by now, yet the new id is base + 2: ids go on counting
    // and do not fill gaps.
    QCOMPARE(third->id(), base + 2);
    QCOMPARE(CustomButton::buttonAt(base + 1), second);

    QVERIFY(!CustomButton::buttonAt(-1));
    QVERIFY(!CustomButton::buttonAt(base + 3));

    // A scene that goes takes its buttons with it, and their slots empty.
    {
        QGraphicsScene scene;
        // The scene takes ownership here, so the second button has no delete of its own, unlike
        // the first and the third.
        scene.addItem(second);
    }
    QVERIFY(!CustomButton::buttonAt(base + 1));
    delete third;
    QVERIFY(!CustomButton::buttonAt(base + 2));
}

void TestCustomButton::resourceImageIsScaled()
{
    CustomButton button(15, 25, 40, 20, QString::fromLatin1(custombuttonBulb));
    QCOMPARE(button.pos(), QPointF(15, 25));
    QCOMPARE(button.pixmap().size(), QSize(40, 20));

    // A path that leads to no image gives a null pixmap, and the size asked for is not kept as an
    // empty frame.
    CustomButton missing(0, 0, 40, 20, QStringLiteral(":/nikde/takovy.png"));
    QVERIFY(missing.pixmap().isNull());
    QVERIFY(missing.boundingRect().isEmpty());
}

void TestCustomButton::captionOnTheBulb()
{
    zt::ensureResources();
    const QPixmap bulb(QString::fromLatin1(custombuttonBulb));
    QVERIFY(!bulb.isNull());

    // Size arguments do not matter for a caption button: the bulb keeps its size.
    CustomButton start(5, 5, 10, 10, QStringLiteral("Start"));
    QCOMPARE(start.pixmap().size(), bulb.size());
    // The bare bulb must count zero, or the dark pixels found below would not prove that a caption
    // was drawn.
    QCOMPARE(custombuttonDarkPixels(bulb.toImage()), 0);

    const QImage drawn = custombuttonRender(start);
    // Built from the picture at its own size, the reference goes through the same painting and
    // differs from the first button just by the caption.
    CustomButton plain(5, 5, bulb.width(), bulb.height(), QString::fromLatin1(custombuttonBulb));
    const QImage reference = custombuttonRender(plain);
    QVERIFY(custombuttonDarkPixels(drawn) > 20);
    // The caption is fitted inside: the outer tenth on each side stays as the bulb.
    const int mx = drawn.width() / 10;
    const int my = drawn.height() / 10;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (x >= mx && x < drawn.width() - mx && y >= my && y < drawn.height() - my)
                continue;
            QVERIFY2(custombuttonSame(drawn.pixel(x, y), reference.pixel(x, y)),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    // A longer Czech caption still fits.
    CustomButton longer(0, 0, 0, 0, QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"));
    // The margin is not compared here; the point is that a long caption is not shrunk or thinned
    // until nothing dark is left.
    QVERIFY(custombuttonDarkPixels(custombuttonRender(longer)) > 20);
}

// The play button that shutter exercises and page scripts place at 128 x 128:
// a round picture, opaque inside with a light triangle, clear in its corners.
void TestCustomButton::playButtonOfPageScripts()
{
    zt::ensureResources();
    CustomButton play(16, 300, 128, 128, QStringLiteral(":/general/resources/images/play_big.png"));
    QCOMPARE(play.pixmap().size(), QSize(128, 128));
    const QImage shown = custombuttonRender(play);
    QCOMPARE(qAlpha(shown.pixel(2, 2)), 0);
    QCOMPARE(qAlpha(shown.pixel(125, 125)), 0);
    // The centre falls on the light triangle, while the point 64, 20 above it falls on the darker
    // round ground. The limits 200 and 160 leave a gap, so the two cannot be mistaken for each
    // other.
    const QColor middle = shown.pixelColor(64, 64);
    QCOMPARE(middle.alpha(), 255);
    QVERIFY(middle.lightness() > 200);
    const QColor ground = shown.pixelColor(64, 20);
    QCOMPARE(ground.alpha(), 255);
    QVERIFY(ground.lightness() < 160);
}

void TestCustomButton::pressIsTakenByTheButton()
{
    QGraphicsScene scene(0, 0, 400, 300);
    auto *below = new CustombuttonBelow(0, 0, 400, 300);
    scene.addItem(below);
    auto *button = new CustomButton(100, 100, 0, 0, QStringLiteral("Dál"));
    // The higher z value puts the button over the rectangle, so the scene offers it the press
    // first.
    button->setZValue(10);
    scene.addItem(button);
    QGraphicsView view(&scene);
    view.resize(420, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QVERIFY(!button->isPressed());
    const QPoint centre = view.mapFromScene(button->sceneBoundingRect().center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // The state is read after the release, so it records that a press happened, not that the mouse
    // is still down.
    QVERIFY(button->isPressed());
    // The rectangle covers the whole scene, also under the button; zero means the press stopped at
    // the button.
    QCOMPARE(below->presses, 0);
    // Reading does not clear it; clearing does.
    QVERIFY(button->isPressed());
    button->clearPressed();
    QVERIFY(!button->isPressed());

    // The point 20, 20 lies outside the button, which starts at 100, 100. The rectangle now gets
    // its press, which shows that the zero above was not due to a rectangle that never receives
    // any.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(20, 20)));
    QCOMPARE(below->presses, 1);
    QVERIFY(!button->isPressed());
}

ZT_TEST_MAIN(TestCustomButton)
#include "tst_custombutton.moc"
