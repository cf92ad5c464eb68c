// The pieces of the caterpillar game: a letter outlined in its cell, pictures
// fitted into the cell, a missing picture that still lies there, and where the
// board puts them.

#include "game1fixture.h"

#include <QFontMetrics>
#include <QImage>

using game1fixture::Config;
using zt::Game1ItemPiece;

class TestGame1Pieces : public QObject {
    Q_OBJECT

private slots:
    // A letter in a 60 x 60 cell: baseline at 51, centred by its advance, a
    // black outline round the fill colour.
    void letter()
    {
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(40);
        Game1ItemPiece piece(QStringLiteral("text"), QStringLiteral("O"), QColor(Qt::red), font);
        piece.setPos(10, 20);
        piece.setSize(60, 60);
        QCOMPARE(piece.textOrigin().y(), 51);
        QCOMPARE(piece.textOrigin().x(), int((60 - QFontMetrics(font).width(QStringLiteral("O"))) * 0.5));
        QCOMPARE(piece.rect(), QRect(QPoint(10, 20), QPoint(68, 78)));
        const QImage image = piece.picture().toImage();
        QCOMPARE(image.size(), QSize(60, 60));
        bool black = false;
        bool red = false;
        for (int x = 0; x < 60; ++x) {
            const QRgb pixel = image.pixel(x, 35);
            black = black || (qAlpha(pixel) == 255 && qRed(pixel) < 30 && qGreen(pixel) < 30);
            red = red || (qRed(pixel) > 220 && qGreen(pixel) < 30);
        }
        QVERIFY(black);
        QVERIFY(red);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // Pictures in a 60 x 60 cell.
    void picture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("drawn");
        QTest::newRow("wide") << QSize(120, 60) << QRect(0, 15, 60, 30);
        QTest::newRow("tall") << QSize(60, 120) << QRect(15, 0, 30, 60);
        QTest::newRow("small") << QSize(30, 40) << QRect(15, 10, 30, 40);
    }
    void picture()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, drawn);
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("pictures"));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(folder + QStringLiteral("/p.png")));
        Game1ItemPiece piece(QStringLiteral("image"), folder + QStringLiteral("/p.png"), Qt::white, QFont());
        piece.setImageFile(folder + QStringLiteral("/p.png"));
        piece.setSize(60, 60);
        QCOMPARE(piece.pictureRect(), drawn);
    }

    // The board: one piece per part on free cells of the grid, away from the
    // worm; a picture that is missing, or lies outside the folder, still lies
    // there with no picture.
    void board()
    {
        Config config;
        config.gridWidth = 6;
        config.gridHeight = 5;
        config.items = game1fixture::imageItem({"here.png", "missing.png", "../../outside.png"});
        const QString folder = game1fixture::writeFolder(config.xml());
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(folder + QStringLiteral("/here.png")));
        QVERIFY(image.save(folder + QStringLiteral("/../../outside.png")));
        zt::Game1ItemW game(nullptr, folder, nullptr);
        game1fixture::resizeGame(&game, QSize(400, 300));
        QCOMPARE(game.pieces().size(), 3);
        const QRect area = game.playArea();
        QList<QPoint> seen;
        for (const Game1ItemPiece *piece : game.pieces()) {
            QCOMPARE((piece->x() - area.left()) % game.cellWidth(), 0);
            QCOMPARE((piece->y() - area.top()) % game.cellHeight(), 0);
            QVERIFY(area.contains(piece->x(), piece->y()));
            QVERIFY(!game.worm()->occupies(piece->x(), piece->y()));
            QVERIFY(!seen.contains(QPoint(piece->x(), piece->y())));
            seen << QPoint(piece->x(), piece->y());
        }
        QVERIFY(!game1fixture::pieceOf(&game, "here.png")->picture().isNull());
        Game1ItemPiece *missing = game1fixture::pieceOf(&game, "missing.png");
        QVERIFY(missing && missing->picture().isNull());
        QVERIFY(game1fixture::pieceOf(&game, "outside.png")->picture().isNull());
        QCOMPARE(game.pieceCells().size(), 3);

        // The missing picture is bitten like any other (here out of order: a loss).
        game.on_btnSpd0_clicked();
        game1fixture::steerOnto(&game, missing);
        QCOMPARE(game.losses(), 1);
    }
};

ZT_TEST_MAIN(TestGame1Pieces)
#include "tst_game1pieces.moc"
