// The picture of a game piece: where it is drawn in its box, and when its
// scaled copy is made again.

#include "games/widgets/gameitempixmap.h"
#include "support/testenv.h"

#include <QPainter>

class TestGameItemPixmap : public QObject {
    Q_OBJECT

    static zt::GameItemPixmap picture(int w, int h)
    {
        QPixmap pixmap(w, h);
        pixmap.fill(Qt::red);
        return zt::GameItemPixmap(pixmap);
    }

private slots:
    void fitting_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("drawn");
        // The tighter side sets the scale: min(100/200, 100/100) = 0.5 gives 100 x 50, and the 50
        // spare rows are halved, so the top is 10 + 25 = 35.
        QTest::newRow("wide into a square") << QSize(200, 100) << QRect(10, 10, 100, 100) << QRect(10, 35, 100, 50);
        QTest::newRow("small grows") << QSize(50, 50) << QRect(0, 0, 120, 80) << QRect(20, 0, 80, 80);
        // QSize() is -1 x -1 and so not valid, which makes fitting() take a default-built piece;
        // its empty rectangle stands at the box's centre.
        QTest::newRow("null image") << QSize() << QRect(0, 0, 100, 50) << QRect(50, 25, 0, 0);
    }
    void fitting()
    {
        QFETCH(QSize, image);
        QFETCH(QRect, box);
        QFETCH(QRect, drawn);
        zt::GameItemPixmap piece = image.isValid() ? picture(image.width(), image.height()) : zt::GameItemPixmap();
        // QRect::right() and bottom() are inclusive: the box at 10 with width 100 passes 109, and
        // the four edges have to give back the same box.
        piece.setBox(box.left(), box.top(), box.right(), box.bottom());
        QCOMPARE(piece.box, box);
        QCOMPARE(piece.drawRect, drawn);
    }

    // Moving keeps the scaled copy, resizing drops it; a new zoom remakes it once.
    void scaledCopy()
    {
        zt::GameItemPixmap piece = picture(200, 100);
        piece.setBox(QRect(10, 10, 100, 100));
        QImage target(400, 400, QImage::Format_ARGB32);
        QPainter painter(&target);
        piece.drawScaled(&painter, 1.0);
        // A QPixmap's cache key changes when its content is replaced, so an equal key later shows
        // that no new copy was made.
        const qint64 first = piece.scaledCache.cacheKey();
        piece.setBox(QRect(50, 50, 100, 100));
        QCOMPARE(piece.drawRect, QRect(50, 75, 100, 50));
        piece.drawScaled(&painter, 1.0);
        QCOMPARE(piece.scaledCache.cacheKey(), first);
        piece.drawScaled(&painter, 1.5);
        const qint64 zoomed = piece.scaledCache.cacheKey();
        QVERIFY(zoomed != first);
        // The copy has the drawn size times the zoom: 100 x 50 at 1.5.
        QCOMPARE(piece.scaledCache.size(), QSize(150, 75));
        piece.drawScaled(&painter, 1.5);
        QCOMPARE(piece.scaledCache.cacheKey(), zoomed);
        piece.setBox(QRect(0, 0, 60, 60));
        QVERIFY(piece.scaledCache.isNull());
    }
};

ZT_TEST_MAIN(TestGameItemPixmap)
#include "tst_gameitempixmap.moc"
