// The image map editor's geometry without a window: rings clipped to a 40 x 30
// map (a table worked out by hand, and a property check over random rings
// against Qt's own polygon intersection), clipped and rounded bounding boxes,
// edge sets, and the cut-out of the
// picture under a ring.

#include "dialogs/imagemap/cycleclipping.h"

#include <QPolygonF>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using zt::clipRingToMap;

Q_DECLARE_METATYPE(QList<QPointF>)
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

double imagemapgeometryArea(const QPolygonF &polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at((i + 1) % polygon.size());
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(twice) / 2;
}

// The convex hull of the points (monotone chain), counter-clockwise.
QList<QPointF> imagemapgeometryHull(QList<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QList<QPointF> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = hull.size();
        for (const QPointF &p : points) {
            while (hull.size() >= start + 2 && cross(hull.at(hull.size() - 2), hull.last(), p) <= 0)
                hull.removeLast();
            hull << p;
        }
        hull.removeLast();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

} // namespace

class TestImageMapGeometry : public QObject {
    Q_OBJECT

private slots:
    void clipping_data()
    {
        QTest::addColumn<QList<QPointF>>("ring");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("inside, rounded") << QList<QPointF>{{10.5, 20.5}, {20, 10}, {25, 25}}
                                         << QList<QPoint>{{11, 21}, {20, 10}, {25, 25}};
        QTest::newRow("on the border") << QList<QPointF>{{-0.5, 5}, {20, 5}, {20, 20}}
                                       << QList<QPoint>{{0, 5}, {20, 5}, {20, 20}};
        QTest::newRow("the map itself") << QList<QPointF>{{0, 0}, {40, 0}, {40, 30}, {0, 30}}
                                        << QList<QPoint>{{0, 0}, {40, 0}, {40, 30}, {0, 30}};
        QTest::newRow("encloses the map") << QList<QPointF>{{-10, -10}, {50, -10}, {50, 50}, {-10, 50}}
                                          << QList<QPoint>{{0, 0}, {40, 0}, {40, 30}, {0, 30}};
        QTest::newRow("covers one corner") << QList<QPointF>{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}
                                           << QList<QPoint>{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
        QTest::newRow("leaves through the top") << QList<QPointF>{{10, 10}, {60, -20}, {10, 20}}
                                                << QList<QPoint>{{10, 10}, {27, 0}, {35, 0}, {10, 20}};
        QTest::newRow("wholly right of the map") << QList<QPointF>{{50, 5}, {60, 5}, {60, 10}} << QList<QPoint>{};
        QTest::newRow("degenerate, one pixel") << QList<QPointF>{{5.1, 5.1}, {5.2, 5.3}, {5.3, 5.2}}
                                               << QList<QPoint>{};
        QTest::newRow("two points") << QList<QPointF>{{5, 5}, {15, 5}} << QList<QPoint>{{5, 5}, {15, 5}};
        QTest::newRow("self-intersecting, inside") << QList<QPointF>{{0, 0}, {20, 20}, {20, 0}, {0, 20}}
                                                   << QList<QPoint>{{0, 0}, {20, 20}, {20, 0}, {0, 20}};
        QTest::newRow("huge coordinates") << QList<QPointF>{{20, 15}, {1000000, 15}, {20, 1000000}}
                                          << QList<QPoint>{{20, 15}, {40, 15}, {40, 30}, {20, 30}};
        QTest::newRow("a lone point outside") << QList<QPointF>{{-7.5, 3}} << QList<QPoint>{{-7, 3}};
        // A steep edge from a vertex a fraction past the right border (it rounds
        // onto it) leaves through the top while still right of W: it crosses the
        // top there, and the left border plays no part.
        QTest::newRow("steep exit from the border") << QList<QPointF>{{40.4, 1}, {40.2, -20}, {30, 10}}
                                                    << QList<QPoint>{{40, 1}, {40, 0}, {33, 0}, {30, 10}};
        QTest::newRow("far beyond the int range")
            << QList<QPointF>{{20, 15}, {1e300, 15}, {20, 1e300}} << QList<QPoint>{{20, 15}, {40, 15}, {40, 30}, {20, 30}};
    }
    void clipping()
    {
        QFETCH(QList<QPointF>, ring);
        QFETCH(QList<QPoint>, expected);
        QCOMPARE(clipRingToMap(ring, 40, 30), expected);
    }

    // Random rings with vertices up to +-1 000 000: the result stays on the map
    // without repeated neighbours, and a convex ring keeps the area of its
    // intersection with the map, up to the rounding of crossings to pixels.
    void clippingProperties()
    {
        QRandomGenerator random(79);
        const QPolygonF map(QRectF(0, 0, 40, 30));
        const double scales[] = {30, 200, 5000, 1000000};
        for (int round = 0; round < 4000; ++round) {
            const double scale = scales[round % 4];
            const int n = 3 + int(random.bounded(6));
            QList<QPointF> ring;
            for (int i = 0; i < n; ++i)
                ring << QPointF(20 + (random.generateDouble() * 2 - 1) * scale,
                                15 + (random.generateDouble() * 2 - 1) * scale);
            const bool convex = round % 2 == 0;
            if (convex)
                ring = imagemapgeometryHull(ring);
            const QList<QPoint> clipped = clipRingToMap(ring, 40, 30);
            for (int i = 0; i < clipped.size(); ++i) {
                const QPoint &p = clipped.at(i);
                QVERIFY2(p.x() >= 0 && p.x() <= 40 && p.y() >= 0 && p.y() <= 30, qPrintable(QString::number(round)));
                if (clipped.size() > 1)
                    QVERIFY2(p != clipped.at((i + 1) % clipped.size()), qPrintable(QString::number(round)));
            }
            if (!convex || ring.size() < 3)
                continue;
            QPolygonF expected = QPolygonF(QVector<QPointF>(ring.begin(), ring.end())).intersected(map);
            QPolygonF got;
            for (const QPoint &p : clipped)
                got << QPointF(p);
            // Every crossing moves by at most half a pixel along the border.
            const double bound = 0.5 * 140 + 1;
            if (std::fabs(imagemapgeometryArea(expected) - imagemapgeometryArea(got)) > bound) {
                for (const QPointF &p : ring) qInfo() << "ring" << p;
                for (const QPoint &p : clipped) qInfo() << "got" << p;
            }
            QVERIFY2(std::fabs(imagemapgeometryArea(expected) - imagemapgeometryArea(got)) <= bound,
                     qPrintable(QStringLiteral("round %1: %2 against %3")
                                    .arg(round)
                                    .arg(imagemapgeometryArea(got))
                                    .arg(imagemapgeometryArea(expected))));
        }
    }

    void bounds()
    {
        // Clipped to the map: a ring right of it has no width.
        QCOMPARE(zt::ringBoundsInMap({{50, 5}, {60, 5}, {60, 10}}, 40, 30).width(), 0);
        QCOMPARE(zt::ringBoundsInMap({{-5, 5}, {10, 5}, {10, 40}}, 40, 30), QRect(QPoint(0, 5), QPoint(9, 29)));
        // Rounded away on halves, not clipped.
        QCOMPARE(zt::ringRoundedBounds({{0.5, 0.5}, {9.5, 9.5}}), QRect(QPoint(1, 1), QPoint(9, 9)));
        QCOMPARE(zt::ringRoundedBounds({{-0.5, -0.5}, {2, 2}}), QRect(QPoint(-1, -1), QPoint(1, 1)));
        QCOMPARE(zt::roundHalfUp(-2.5), -2);
        QCOMPARE(zt::roundHalfAway(-2.5), -3);
    }

    void edgeSets()
    {
        const QList<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const QList<QPointF> backwards{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
        QCOMPARE(zt::ringEdgeSet(square).size(), 4);
        QCOMPARE(zt::ringEdgeSet(square), zt::ringEdgeSet(backwards));
        // Two vertices of one pixel: one edge fewer.
        QCOMPARE(zt::ringEdgeSet({{0, 0}, {0.2, 0.2}, {10, 0}, {10, 10}}).size(), 3);
    }

    void cutOut()
    {
        QImage picture(20, 20, QImage::Format_ARGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y, qRgba(x * 10, y * 10, 100, 255));
        const QColor background(255, 255, 255);
        // A rectangle covering its box copies the pixels unchanged.
        const QImage copy = zt::renderCutOut(5, 4, 10, 8, {{0, 0}, {10, 0}, {10, 8}, {0, 8}}, 1, 1, picture, background);
        QCOMPARE(copy.size(), QSize(10, 8));
        QCOMPARE(copy, picture.copy(5, 4, 10, 8).convertToFormat(copy.format()));
        // The pixels of a triangle's box away from the triangle take the background.
        const QImage triangle = zt::renderCutOut(0, 0, 10, 10, {{0, 0}, {10, 0}, {0, 10}}, 1, 1, picture, background);
        QCOMPARE(QColor(triangle.pixel(9, 9)), background);
        QCOMPARE(triangle.pixel(1, 1), picture.pixel(1, 1));
        // Scaled: two picture pixels per map unit, and the box past the picture's edge.
        const QImage scaled = zt::renderCutOut(8, 8, 4, 4, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 2, 2, picture, background);
        QCOMPARE(scaled.size(), QSize(8, 8));
        QCOMPARE(QColor(scaled.pixel(7, 7)), background);
        QCOMPARE(scaled.pixel(0, 0), picture.pixel(16, 16));
        QVERIFY(zt::renderCutOut(0, 0, 0, 5, {}, 1, 1, picture, background).isNull());
    }
};

QTEST_MAIN(TestImageMapGeometry)
#include "tst_imagemapgeometry.moc"
