// The answers of image maps drawn over the page, and the painter of the
// free-hand surface that draws them with the strokes of every layer.

#include "scenefixture.h"

#include "document/regions/answerimages.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/freehand/freehanditems.h"
#include "scene/freehand/freehandlayer.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest/QtTest>

using zt::AnswerOverlay;

namespace {

// Feeds AnswerOverlay with rows built in memory and checks the text and image answers it derives,
// their scene rectangles and their colours. A picture travels as base64 PNG inside a field value,
// the values go into a box's region text, and the region goes into a row. The last test leaves
// answers aside and paints two free-hand layers into an image to see which stroke wins and where
// painting stops.
QString answeroverlayBase64Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// An answer box with corners (x1, y1) and (x2, y2) holding the values.
QString answeroverlayBox(int x1, int y1, int x2, int y2, const QStringList &values)
{
    zt::ImageMapTextRegion region;
    region.kind = 3;
    // The corners go round the box from (x1, y1): 10, 10, 20, 15 gives (10, 10), (20, 10), (20,
    // 15), (10, 15).
    region.cycles.append(zt::Cycle(0, 0, {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)}));
    region.fields = values;
    return zt::imageMapText(region);
}

zt::FileItem answeroverlayRow(const QString &type, int left, int top, int width, int height, const QString &region)
{
    zt::FileItem row;
    row.type = type;
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    row.region = region;
    // Every row has the zoom 2:1, which the expected rectangles below rely on: box lengths double
    // in the scene.
    row.zoom = QStringLiteral("2:1");
    return row;
}

} // namespace

class TestAnswerOverlay : public QObject {
    Q_OBJECT

private slots:
    void textAnswerPlacedInScene()
    {
        // A web item shown at twice its size: corners (10, 10) and (20, 15)
        // of the box give the text (10, 10)-(19, 14).
        const QString region = answeroverlayBox(10, 10, 20, 15, {QStringLiteral("A")});
        const AnswerOverlay overlay(Qt::red, 0, QString(),
                                    {answeroverlayRow(QStringLiteral("web"), 100, 50, 0, 0, region)});
        QCOMPARE(overlay.textAnswers().size(), 1);
        // Left is 100 + 2 * 10 = 120 and top 50 + 2 * 10 = 70. The text covers 10 by 5 box pixels,
        // since the far corner is exclusive, which doubles to 20 by 10.
        QCOMPARE(overlay.textAnswers().first().rect, QRectF(120, 70, 20, 10));
        QCOMPARE(overlay.textAnswers().first().text, QStringLiteral("A"));
    }

    void emptyAndForeignRowsGiveNothing()
    {
        // Each row is dropped for its own reason: the first has no region, the second is of a type
        // that carries no answers, and the third has a box whose only value is a null string.
        const AnswerOverlay overlay(Qt::red, 0, QString(),
                                    {answeroverlayRow(QStringLiteral("web"), 0, 0, 10, 10, QString()),
                                     answeroverlayRow(QStringLiteral("rect"), 0, 0, 10, 10,
                                                      answeroverlayBox(0, 0, 5, 5, {QStringLiteral("x")})),
                                     answeroverlayRow(QStringLiteral("web"), 0, 0, 10, 10,
                                                      answeroverlayBox(0, 0, 5, 5, {QString()}))});
        QVERIFY(overlay.textAnswers().isEmpty());
        QVERIFY(overlay.imageAnswers().isEmpty());
        // The static check decides from type and region text alone. The same box counts for an
        // image and not for a rect.
        QVERIFY(!AnswerOverlay::hasAnswers(QStringLiteral("rect"), answeroverlayBox(0, 0, 5, 5, {"x"})));
        QVERIFY(AnswerOverlay::hasAnswers(QStringLiteral("image"), answeroverlayBox(0, 0, 5, 5, {"x"})));
    }

    void imageAnswersTintedWithOverlayAlpha()
    {
        QImage picture(4, 2, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // One opaque pixel among transparent ones lets the test tell a tinted pixel from one that
        // must stay clear.
        picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
        const QString value = QStringLiteral("ImageMonochrom:1:1,4,6,") + answeroverlayBase64Png(picture);
        const QString plain = QStringLiteral("Image:1:1,0,0,") + answeroverlayBase64Png(picture);
        // Four values go in: a null one, the monochrome picture, the plain one and the one with
        // zoom 0:1. Only the middle two come out, in their order.
        const QString region = answeroverlayBox(0, 0, 40, 40, {QString(), value, plain, QStringLiteral("Image:0:1,0,0,")
                                                                                           + answeroverlayBase64Png(picture)});
        const AnswerOverlay overlay(QColor(200, 0, 0, 128), 0, QString(),
                                    {answeroverlayRow(QStringLiteral("web"), 0, 0, 0, 0, region)});
        // The zoom 0:1 picture is dropped on reading.
        QCOMPARE(overlay.imageAnswers().size(), 2);
        const AnswerOverlay::ImageAnswer &tinted = overlay.imageAnswers().first();
        // The offset 4, 6 and the picture's 4 by 2 pixels are halved into box pixels, then doubled
        // again by the row's zoom. The row and box both start at 0, 0, so nothing is added.
        QCOMPARE(tinted.rect, QRectF(4, 6, 4, 2)); // box pixels (2, 3, 2, 1) at zoom 2
        // The opaque pixel takes the overlay's colour together with its alpha of 128, and nothing
        // of 10, 20, 30 remains.
        QCOMPARE(tinted.image.pixel(0, 0), qRgba(200, 0, 0, 128));
        QCOMPARE(qAlpha(tinted.image.pixel(1, 0)), 0);
        // The plain picture keeps its own colour and full alpha, as the overlay colour applies to
        // the monochrome kind alone.
        QCOMPARE(overlay.imageAnswers().at(1).image.pixel(0, 0), qRgba(10, 20, 30, 255));
    }

    void paintingShowsOnlyExposedPartAndFirstLayerOnTop()
    {
        zt::FreeHandScene scene(nullptr, false);
        QPen red(QBrush(Qt::red), 10);
        QPen blue(QBrush(Qt::blue), 10);
        zt::FreeHandTileRange range;
        // Both strokes follow the same line, so a single pixel tells which layer is on top. Red in
        // "a" must win although "b" was drawn first.
        scene.layerFor(QStringLiteral("b"))->drawSegment(0, QPointF(10, 10), QPointF(200, 10), 1, blue, range);
        scene.layerFor(QStringLiteral("a"))->drawSegment(0, QPointF(10, 10), QPointF(200, 10), 1, red, range);
        scene.createDrawingSurface(QRectF(0, 0, 512, 512));
        QImage target(512, 512, QImage::Format_ARGB32);
        target.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels of its target are read.
            QPainter painter(&target);
            int cache = -1;
            // Only 100 by 100 is exposed while the strokes reach x = 200. The pixel at x = 50
            // turns red, and the one at x = 150, though on the stroke, stays white.
            zt::paintFreeHand(cache, &painter, &scene, QRectF(0, 0, 100, 100));
        }
        QCOMPARE(target.pixel(50, 10), QColor(Qt::red).rgb());
        QCOMPARE(target.pixel(150, 10), QColor(Qt::white).rgb());
    }
};

ZT_TEST_MAIN(TestAnswerOverlay)
#include "tst_answeroverlay.moc"
