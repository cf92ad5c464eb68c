// The on-screen arrow pad: its bands and arrows on a 400 x 300 pad, which
// presses report which directions, and how the glow of a band fades.

#include "games/widgets/gamecontrollerarrows.h"
#include "support/testenv.h"

#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// The directions one press reported, in the order they came.
QStringList pressArrows(GameControllerArrows &pad, const QPoint &point)
{
    QStringList heard;
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(&pad, &GameControllerArrows::left_pressed, [&heard] { heard << "left"; });
    connections << QObject::connect(&pad, &GameControllerArrows::right_pressed, [&heard] { heard << "right"; });
    connections << QObject::connect(&pad, &GameControllerArrows::up_pressed, [&heard] { heard << "up"; });
    connections << QObject::connect(&pad, &GameControllerArrows::down_pressed, [&heard] { heard << "down"; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    pad.handlePress(&press);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    return heard;
}

QList<int> glows(const GameControllerArrows &pad)
{
    return {pad.leftGlowValue(), pad.rightGlowValue(), pad.upGlowValue(), pad.downGlowValue()};
}

} // namespace

class TestArrowPad : public QObject {
    Q_OBJECT

private slots:
    // The band depth of a 400-wide pad is 59 and the arrow unit 14.
    void shapes()
    {
        GameControllerArrows pad;
        pad.setPadSize(400, 300);
        QCOMPARE(pad.zone(2), QPolygon({QPoint(0, 0), QPoint(400, 0), QPoint(341, 59), QPoint(59, 59)}));
        QCOMPARE(pad.zone(0), QPolygon({QPoint(0, 0), QPoint(0, 300), QPoint(59, 241), QPoint(59, 59)}));
        const QPolygon up = pad.arrow(2);
        QCOMPARE(up.point(3), QPoint(200, 14));
        QCOMPARE(up.point(0), QPoint(186, 42));
        QCOMPARE(up.point(1), QPoint(186, 28));
        QCOMPARE(up.point(6), QPoint(214, 42));
        QCOMPARE(pad.arrow(0).point(3), QPoint(14, 150));
        QCOMPARE(pad.arrow(1).point(3), QPoint(386, 150));
        QCOMPARE(pad.arrow(3).point(3), QPoint(200, 286));
    }

    void presses_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QList<int>>("lit");
        const QSize pad(400, 300);
        QTest::newRow("left band") << pad << QPoint(10, 150) << QStringList{"left"} << QList<int>{255, 0, 0, 0};
        QTest::newRow("right band") << pad << QPoint(390, 150) << QStringList{"right"} << QList<int>{0, 255, 0, 0};
        QTest::newRow("bottom band") << pad << QPoint(200, 290) << QStringList{"down"} << QList<int>{0, 0, 0, 255};
        // On a flat pad the top and bottom bands overlap: up comes before down.
        QTest::newRow("flat pad: up, then down") << QSize(400, 100) << QPoint(200, 50) << QStringList{"up", "down"}
                                                 << QList<int>{0, 0, 255, 255};
        QTest::newRow("middle: nothing, all lit") << pad << QPoint(200, 150) << QStringList{}
                                                  << QList<int>{255, 255, 255, 255};
    }
    void presses()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, point);
        QFETCH(QStringList, heard);
        QFETCH(QList<int>, lit);
        GameControllerArrows pad;
        pad.setPadSize(size.width(), size.height());
        QCOMPARE(pressArrows(pad, point), heard);
        QCOMPARE(glows(pad), lit);
    }

    // 255 fades by 10 a step: 245 after one, 0 after 26; the timer stops on
    // the step after that. A second press lights the band again.
    void fading()
    {
        GameControllerArrows pad;
        pad.setPadSize(400, 300);
        pressArrows(pad, QPoint(10, 150));
        QVERIFY(pad.isFading());
        pad.step();
        QCOMPARE(pad.leftGlowValue(), 245);
        for (int i = 1; i < 20; ++i)
            pad.step();
        QCOMPARE(pad.leftGlowValue(), 55);
        pressArrows(pad, QPoint(10, 150));
        QCOMPARE(pad.leftGlowValue(), 255);
        for (int i = 0; i < 25; ++i)
            pad.step();
        QCOMPARE(pad.leftGlowValue(), 5);
        pad.step();
        QCOMPARE(pad.leftGlowValue(), 0);
        QVERIFY(pad.isFading());
        pad.step();
        QVERIFY(!pad.isFading());
    }

    // A resting pad draws nothing; a lit band shows its half-ellipse.
    void painting()
    {
        GameControllerArrows pad;
        pad.setPadSize(400, 300);
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        pad.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(qAlpha(image.pixel(20, 150)), 0);
        pressArrows(pad, QPoint(10, 150));
        image.fill(Qt::transparent);
        pad.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(qAlpha(image.pixel(20, 150)) > 0);
        QCOMPARE(qAlpha(image.pixel(380, 150)), 0);
    }
};

ZT_TEST_MAIN(TestArrowPad)
#include "tst_arrowpad.moc"
