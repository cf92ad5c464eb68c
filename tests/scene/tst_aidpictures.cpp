// The pictures the drawing aids write for themselves: the close cross, the
// rotation symbol, the ruler's body and scale over a table of unit sizes, the
// marker, the set square at its default and a small size, the protractor, the
// status text; and the geometry of a new compass.

#include "support/testenv.h"

#include "scene/aids/aidpictures.h"
#include "scene/aids/compass.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

// The lengths of the ticks (lines hanging from y = 0) by their x.
QMap<double, double> aidpicturesTicks(const QString &svg)
{
    // Keyed by x, the map is sorted from left to right and holds one entry per place. Two ticks
    // drawn at the same x would show up as one, with the length of the later.
    QMap<double, double> ticks;
    // The back-reference demands the same text for x2 as for x1, so only vertical lines match. The
    // attributes must stand in exactly this order and spacing.
    static const QRegularExpression line(QStringLiteral("<line x1=\"([^\"]+)\" y1=\"0\" x2=\"\\1\" y2=\"([^\"]+)\"/>"));
    for (auto it = line.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        // The length zone's mark at the ruler's end is no tick.
        if (m.captured(2) != QLatin1String("67"))
            ticks.insert(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return ticks;
}

// Collects the numeric labels in the order they are written. Only text elements with nothing but x
// and y match, so labels carrying a transform, like the protractor's, are passed over.
QStringList aidpicturesLabels(const QString &svg)
{
    QStringList labels;
    static const QRegularExpression text(QStringLiteral("<text x=\"[^\"]+\" y=\"[^\"]+\">(\\d+)</text>"));
    for (auto it = text.globalMatch(svg); it.hasNext();)
        labels << it.next().captured(1);
    return labels;
}

} // namespace

// The scene and the view are shared by the slots, while the aids are local to each slot.
class TestAidPictures : public QObject {
    Q_OBJECT

    QGraphicsScene m_scene;
    // The view takes the address of the scene, so the scene has to be declared first; members are
    // destroyed in reverse order, and the view goes before its scene.
    QGraphicsView m_view{&m_scene};

private slots:
    void pieces()
    {
        zt::Ruler ruler(&m_view, &m_scene, 1, 1, 660);
        // The cross is centred on (642, 13) and its bar reaches 9.2 to each side: 632.8 to 651.2
        // across and 3.8 to 22.2 down. closeRect() is larger, with the full 13 on each side, hence
        // 629, 0 and 26 x 26.
        const QString cross = ruler.closeButtonSvg(642, 13, QStringLiteral("slot_hideRuler"), 13);
        QVERIFY2(cross.startsWith(QStringLiteral(
                     "<polygon points=\"632.8,3.8 635.3,3.8 651.2,19.7 651.2,22.2 648.7,22.2 632.8,6.3\" fill=\"black\"/>")),
                 qPrintable(cross));
        QCOMPARE(ruler.closeRect(), QRectF(629, 0, 26, 26));
        QCOMPARE(ruler.closeSlot(), QStringLiteral("slot_hideRuler"));
        // The size 21 is the diameter of the arc, so its radius is 10.5. The ends lie 5.25 left
        // and right of the centre, which puts them sqrt(10.5² - 5.25²) = 9.0933 above it: 50 -
        // 9.0933 = 40.9067.
        QVERIFY(zt::rotationArrowSvg(641.5, 50, 21, 0, 1)
                    .startsWith(QStringLiteral("<path d=\"M636.25 40.9067 A 10.5 10.5 0 1 0 646.75 40.9067\" fill=\"none\"/>")));
        ruler.setPos(100.4, 200.6);
        ruler.setRotation(-29.5);
        // The text gives the place of the pivot, not of the item's corner: 100.4 + 15 = 115.4
        // becomes 115, and 200.6 becomes 201. The angle is shown with its sign turned, so that
        // anticlockwise is positive, and 29.5 is rounded to 30.
        QCOMPARE(ruler.positionStatusText(), QStringLiteral("(115,201) 30\u00BA"));
    }

    void defaultRuler()
    {
        zt::Ruler ruler(&m_view, &m_scene, 1, 1, 660);
        // The length is 4.5 less than the width of 660 given to the constructor; scales() adds the
        // same 4.5 to get the length it wants.
        QCOMPARE(ruler.length(), 655.5);
        const QString svg = QString::fromUtf8(ruler.svgText());
        // The picture is one larger each way than the body of 660 x 67.
        QCOMPARE(ruler.renderer()->defaultSize(), QSize(661, 68));
        QVERIFY(svg.contains(
            QStringLiteral("<polygon points=\"0,0 660,0 660,67 0,67\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>")));
        QVERIFY(svg.contains(QStringLiteral("<path d=\"M636.25 40.9067 A 10.5 10.5 0 1 0 646.75 40.9067\" fill=\"none\"/>")));
        QVERIFY(svg.contains(QStringLiteral("<g font-family=\"Arial\" font-size=\"20\"><text x=\"9\" y=\"55\">0</text>")));
        const QMap<double, double> ticks = aidpicturesTicks(svg);
        // The scale starts at x = 15 and a unit is 10 wide, so ticks from 15 to 615 make 61.
        QCOMPARE(ticks.size(), 61);
        QCOMPARE(ticks.firstKey(), 15.0);
        QCOMPARE(ticks.lastKey(), 615.0);
        // The first tick has the plain length, the fifth (15 + 50) the middle one and the tenth
        // (15 + 100) the longest. Over ticks 0 to 60 that gives 7 tens, 6 fives in between and 48
        // others.
        QCOMPARE(ticks.value(25), 20.0);
        QCOMPARE(ticks.value(65), 28.0);
        QCOMPARE(ticks.value(115), 35.0);
        QCOMPARE(ticks.values().count(20.0), 48);
        QCOMPARE(ticks.values().count(28.0), 6);
        QCOMPARE(ticks.values().count(35.0), 7);
        // The ruler turns about the zero of its scale, not about its corner.
        QCOMPARE(ruler.pivot(), QPointF(15, 0));
        QCOMPARE(ruler.handleRects(), QList<QRectF>{QRectF(626, 32, 31, 36)});
    }

    // A unit is 10 times unitScale wide, and tickStep is the distance from zero to the next main
    // tick. At 0.05 a unit is 0.5 wide, so the step of 5 covers ten units and the tenth tick is
    // labelled 100.
    void scales_data()
    {
        QTest::addColumn<double>("unitScale");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("tickStep");
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<bool>("halfAndTenthTicks");
        QTest::newRow("0.05: labels every tenth tick")
            << 0.05 << 655.5 << 5.0 << QStringList{"0", "100", "200"} << false;
        QTest::newRow("3: half and tenth ticks") << 3.0 << 655.5 << 30.0 << QStringList{"0", "1", "2"} << true;
        QTest::newRow("below 0.005: no labels") << 0.0004 << 655.5 << 4.0 << QStringList() << false;
        QTest::newRow("shortest ruler") << 1.0 << 50.0 << 10.0 << QStringList{"0"} << false;
    }

    void scales()
    {
        QFETCH(double, unitScale);
        QFETCH(double, length);
        QFETCH(double, tickStep);
        QFETCH(QStringList, firstLabels);
        QFETCH(bool, halfAndTenthTicks);
        zt::Ruler ruler(&m_view, &m_scene, unitScale, 1, length + 4.5);
        const QString svg = QString::fromUtf8(ruler.svgText());
        const QMap<double, double> ticks = aidpicturesTicks(svg);
        QVERIFY(ticks.contains(15));
        const QStringList labels = aidpicturesLabels(svg);
        // Only the first labels are compared, since their total number depends on the length of
        // the ruler.
        QCOMPARE(labels.mid(0, firstLabels.size()), firstLabels);
        if (firstLabels.isEmpty())
            QVERIFY(!svg.contains(QStringLiteral("<text")));
        // This row ends early because its tickStep has no tick to find on so short a scale.
        if (length == 50) {
            // The tick at 0 is there although the scale holds no whole unit.
            QCOMPARE(ticks.size(), 1);
            QCOMPARE(ticks.value(15), 35.0);
            QCOMPARE(labels, QStringList{"0"});
            return;
        }
        QVERIFY(ticks.contains(15 + tickStep));
        if (halfAndTenthTicks) {
            QCOMPARE(ticks.value(15 + tickStep / 2), 12.0); // half tick
            QCOMPARE(ticks.value(15 + tickStep / 10), 8.0); // tenth tick
            // Tenths leave out the places of the half and unit ticks.
            QCOMPARE(ticks.value(15 + tickStep), 20.0);
            // With a step of 30 the half tick stands at 15 + 15 = 30, which is also the place of
            // the fifth tenth. The map hides doubles, so they are counted in the text itself.
            QCOMPARE(svg.count(QStringLiteral("x1=\"30\" ")), 1);
        } else {
            QVERIFY(!ticks.contains(15 + tickStep / 2));
        }
        // A label starts 6 to the left of its tick for each digit: "0" stands at 15 - 6 = 9, and
        // "100" at 50 + 15 - 18 = 47.
        if (unitScale == 0.05) {
            // Labels stand at every tenth tick: 100 units are 50 page units.
            QVERIFY(svg.contains(QStringLiteral("<text x=\"%1\" y=\"55\">100</text>").arg(100 * 0.5 + 15 - 18)));
            QCOMPARE(ticks.value(15 + 5), 20.0);
            QCOMPARE(ticks.value(15 + 50), 35.0);
        }
    }

    // The marker has the body of the ruler at the same width, but with a solid fill and without a
    // scale. Having no zero tick, it has its pivot at the corner instead of at 15.
    void marker()
    {
        zt::Marker marker(&m_view, &m_scene, 1, 660);
        const QString svg = QString::fromUtf8(marker.svgText());
        QVERIFY(svg.contains(QStringLiteral("<polygon points=\"0,0 660,0 660,67 0,67\" fill=\"rgb(255,222,143)\"/>")));
        QVERIFY(!svg.contains(QStringLiteral("<text")));
        QCOMPARE(marker.closeSlot(), QStringLiteral("slot_hideMarker"));
        QCOMPARE(marker.pivot(), QPointF(0, 0));
    }

    void setSquare()
    {
        zt::TrigRuler square(&m_view, &m_scene, 1, 1);
        QCOMPARE(square.renderer()->defaultSize(), QSize(700, 350));
        QCOMPARE(square.closeRect().center(), QPointF(350, 280));
        QCOMPARE(square.handleCentre(), QPointF(584.5, 63));
        QCOMPARE(square.handleRadius(), 21.0);
        // The length zone includes its upper limit: 318.5 is inside and 318 is not.
        QCOMPARE(square.sizeZoneTop(), 318.5);
        QVERIFY(square.isInLengthZone(QPointF(350, 318.5)));
        QVERIFY(!square.isInLengthZone(QPointF(350, 318)));
        // The bounding rectangle goes 1 beyond the 700 x 350 picture on each side.
        QCOMPARE(square.boundingRect(), QRectF(-1, -1, 702, 352));
        QCOMPARE(square.pivot(), QPointF(50, 0));

        // The new size changes more than the picture: the pivot moves from 50 to 25 and the handle
        // from (584.5, 63) to (161.5, 23.5). Anything read before this call is out of date after
        // it.
        square.setSize(100);
        const QString svg = QString::fromUtf8(square.svgText());
        const QMap<double, double> ticks = aidpicturesTicks(svg);
        // As on the ruler, the scale begins at the pivot's x.
        QCOMPARE(ticks.firstKey(), 25.0);
        // The lengths 4, 5.5, 7, 8.5 and 10 by the case of the scale: units,
        // fives and tens here, halves and tenths on wide units.
        const QList<double> lengths = ticks.values();
        QCOMPARE(QSet<double>(lengths.begin(), lengths.end()), QSet<double>({7, 8.5, 10}));
        zt::TrigRuler wide(&m_view, &m_scene, 3, 1);
        wide.setSize(100);
        const QList<double> wideLengths = aidpicturesTicks(QString::fromUtf8(wide.svgText())).values();
        // At scale 3 the half ticks of 5.5 join the others, while the tenth ticks of 4 do not
        // appear yet.
        QCOMPARE(QSet<double>(wideLengths.begin(), wideLengths.end()), QSet<double>({5.5, 7, 8.5, 10}));
        QCOMPARE(square.handleCentre(), QPointF(161.5, 23.5));
        QCOMPARE(square.pivot(), QPointF(25, 0));
    }

    void protractor()
    {
        zt::Protractor protractor(&m_view, &m_scene);
        QCOMPARE(protractor.renderer()->defaultSize(), QSize(401, 261));
        const QString svg = QString::fromUtf8(protractor.svgText());
        // The body is a half circle of radius 200 about (200, 200) on a strip 60 deep. The opening
        // has the radius 140, and its arc starts 5 degrees above the base line: 200 - 140 * cos 5°
        // = 60.5327 and 200 - 140 * sin 5° = 187.798.
        QVERIFY(svg.contains(QStringLiteral("<path d=\"M0 200 a200 200 0 1 1 400 0 v60 h-400Z M72.2018 200 S60 200 "
                                            "60.5327 187.798 a140 140 0 0 1 278.935 0 S340 200 327.798 200Z\"")));
        // Ticks 14, 8 and 4 long: at 15, 5 and 1 degree from the left end.
        auto tickLength = [&](int degrees, double inner) {
            // Degrees count from the left end, so x is the centre minus the cosine part, and y is
            // subtracted because up is negative. A tick runs from the inner radius to the rim: 186
            // to 200 is 14 long. The numbers go through svgNumber() since the text must match to
            // the character.
            const double a = degrees * M_PI / 180;
            return svg.contains(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                                    .arg(zt::svgNumber(200 - inner * std::cos(a)), zt::svgNumber(200 - inner * std::sin(a)),
                                         zt::svgNumber(200 - 200 * std::cos(a)), zt::svgNumber(200 - 200 * std::sin(a))));
        };
        QVERIFY(tickLength(15, 186));
        QVERIFY(tickLength(5, 192));
        QVERIFY(tickLength(1, 196));
        // 0 outside and 180 inside at the right end.
        QVERIFY(svg.contains(QStringLiteral("x=\"368\" y=\"207\" transform=\"rotate(90 374 200)\">0</text>")));
        QVERIFY(svg.contains(QStringLiteral("x=\"338\" y=\"206\" transform=\"rotate(90 353 200)\">180</text>")));
        // The pivot is the centre of the half circle, the point from which the ticks are measured.
        QCOMPARE(protractor.pivot(), QPointF(200, 200));
        QCOMPARE(protractor.outline().size(), 39);
        QVERIFY(protractor.drawingEdges().isEmpty());
        QCOMPARE(protractor.closeSlot(), QStringLiteral("slot_hideProtractor"));
    }

    void newCompass()
    {
        zt::Compass compass(&m_view, &m_scene);
        QCOMPARE(compass.renderer()->defaultSize(), QSize(44, 386));
        QCOMPARE(compass.hingeCentre(), QPointF(22, 44.5));
        // Both tips lie on the lower border of the 386 high picture and at the same height, so
        // their distance is just the difference in x: 24.5 - 20 = 4.5.
        QCOMPARE(compass.needleTip(), QPointF(20, 386));
        QCOMPARE(compass.pencilTip(), QPointF(24.5, 386));
        QCOMPARE(QLineF(compass.needleTip(), compass.pencilTip()).length(), 4.5);
        QCOMPARE(compass.zValue(), 930.0);
    }
};

ZT_TEST_MAIN(TestAidPictures)
#include "tst_aidpictures.moc"
