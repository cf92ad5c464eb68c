// The caterpillar game's page item and its drawing: the start screen, the
// header line with its word or pictures, the play area's border, the worm,
// the dimming and the win text, the older header and background forms, and a
// game whose file is missing.

#include "game1fixture.h"
#include "gamefixture.h"
#include "games/caterpillar/game1item.h"
#include "games/widgets/gameheaderwidget.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

using game1fixture::Config;
using zt::Game1Item;
using zt::Game1ItemW;
using zt::test::ModalAnswerer;

namespace {

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Pixels of the rectangle for which the test holds.
int countPixels(const QImage &image, const QRect &rect, const std::function<bool(QRgb)> &test)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

class TestGame1Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game1Item *insert(const QByteArray &xml, const QString &name = QStringLiteral("exc0001"))
    {
        auto *item = dynamic_cast<Game1Item *>(
            gamefixture::insertGame(window.get(), QStringLiteral("swf/user_swf/%1/game1_config.xml").arg(name), xml));
        if (item)
            item->resizeTo(400, 300);
        return item;
    }
    static QImage shot(Game1Item *item)
    {
        item->setSelected(false);
        return item->gameWidget()->grab().toImage();
    }
    static QString mediaFolder(const QString &name = QStringLiteral("exc0001"))
    {
        return zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/") + name;
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // The menu header at a fifth of the height; the legend under the speed
    // buttons only with the speed menu.
    void startScreen_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("speed menu") << true;
        QTest::newRow("start button") << false;
    }
    void startScreen()
    {
        QFETCH(bool, menu);
        Config config;
        config.menu = menu ? QStringLiteral("true") : QStringLiteral("false");
        config.menuHeader = QStringLiteral("Housenka");
        config.items = game1fixture::textItem({"a", "b"});
        Game1Item *item = insert(config.xml());
        QVERIFY(item);
        const QImage image = shot(item);
        QCOMPARE(image.size(), QSize(400, 300));
        QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255));
        // Font of 60 pixels, baseline at 59: the header lies above it.
        QVERIFY(countPixels(image, QRect(0, 10, 400, 50), isDark) > 100);
        QCOMPARE(countPixels(image, QRect(0, 62, 400, 60), isDark), 0);
        // The legend starts at (300 + 44) / 2 = 172, under the buttons; the end
        // of its second line lies right of the Start button.
        const int legend = countPixels(image, QRect(250, 183, 100, 25), isDark);
        if (menu)
            QVERIFY(legend > 30);
        else
            QCOMPARE(legend, 0);
    }

    // The header line with "@w" replaced by the word, in the header's colour.
    void headerText()
    {
        Config config;
        config.menu = QStringLiteral("false");
        config.headerSrc = QStringLiteral("Slovo: @w!");
        config.items = game1fixture::textItem({"p", "e", "s"});
        Game1Item *item = insert(config.xml());
        QCOMPARE(item->headerHeight(), 64);
        QCOMPARE(item->headerFont().pixelSize(), 51);
        QCOMPARE(item->headerText(), QStringLiteral("Slovo: pes!"));
        item->gameWidget()->on_btnSpd0_clicked();
        const QImage image = shot(item);
        QVERIFY(countPixels(image, QRect(0, 0, 400, 60), isDark) > 100);
        // The play area starts under the header band.
        QVERIFY(item->gameWidget()->playArea().top() >= 64);
    }

    // One header picture as wide as its aspect allows at 90 % of the header,
    // centred.
    void headerPicture()
    {
        QDir().mkpath(mediaFolder());
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(mediaFolder() + QStringLiteral("/p.png")));
        Config config;
        config.menu = QStringLiteral("false");
        config.items = game1fixture::imageItem({"p.png"});
        Game1Item *item = insert(config.xml());
        Game1ItemW *game = item->gameWidget();
        QCOMPARE(game->headerPictures().size(), 1);
        game->on_btnSpd0_clicked();
        const QImage image = shot(item);
        // q = 57.6: slot 115 wide, the picture 113 x 57 at (142, 3).
        QCOMPARE(image.pixel(198, 31), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(143, 4), qRgb(0, 0, 255));
        QVERIFY(image.pixel(140, 31) != qRgb(0, 0, 255));
        QVERIFY(image.pixel(198, 1) != qRgb(0, 0, 255));
    }

    // A solid black border without wrap, a dotted one in the play area's
    // colour with it; the worm's head on its cell.
    void border_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("solid") << false;
        QTest::newRow("dotted") << true;
    }
    void border()
    {
        QFETCH(bool, wrap);
        Config config;
        config.menu = QStringLiteral("false");
        config.headerShow = QStringLiteral("false");
        config.wrap = wrap ? QStringLiteral("true") : QStringLiteral("false");
        config.backgroundColor = QStringLiteral("#ffffff00");
        Game1Item *item = insert(config.xml());
        Game1ItemW *game = item->gameWidget();
        game->on_btnSpd0_clicked();
        const QImage image = shot(item);
        const QRect area = game->playArea();
        const QRgb edge = image.pixel(area.left(), area.center().y());
        if (wrap)
            QVERIFY(!isDark(edge));
        else
            QVERIFY(isDark(edge));
        // The head's picture: bright green at the back of its cell (the
        // eyes look forward, to the right).
        const QRgb head = image.pixel(area.left() + game->cellWidth() / 4, area.top() + game->cellHeight() / 2);
        QVERIFY2(qGreen(head) > 150 && qRed(head) < 150 && qBlue(head) < 120, qPrintable(QString::number(head, 16)));
    }

    // The win: everything dimmed by "#99000000", the text white in 64-pixel
    // "Sans", centred in a band of 1.2 lines; a picture framed above it.
    void winScreen()
    {
        QDir().mkpath(mediaFolder());
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(mediaFolder() + QStringLiteral("/vyhra.png")));
        Config config;
        config.menu = QStringLiteral("false");
        config.headerShow = QStringLiteral("false");
        config.winText = QStringLiteral("Hurá");
        config.items = game1fixture::textItem({"a"});
        Game1Item *item = insert(config.xml());
        Game1ItemW *game = item->gameWidget();
        game->on_btnSpd0_clicked();
        game1fixture::steerOnto(game, game->pieces().first());
        QCOMPARE(game->gameState(), QStringLiteral("won"));
        QImage image = shot(item);
        // White under 60 % black: 102.
        const QRgb dimmed = image.pixel(3, 296);
        QVERIFY2(qAbs(qRed(dimmed) - 102) <= 2 && qRed(dimmed) == qBlue(dimmed), qPrintable(QString::number(dimmed, 16)));
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(64);
        const int band = int(QFontMetrics(font).height() * 1.2);
        const int top = (300 - band) / 2;
        const auto white = [](QRgb p) { return p == qRgb(255, 255, 255); };
        QVERIFY(countPixels(image, QRect(100, top, 200, band), white) > 200);
        QCOMPARE(countPixels(image, QRect(100, 5, 200, top - 10), white), 0);

        // With a picture: fitted into 240 x (180 - band), framed, the text under it.
        Config withPicture = config;
        withPicture.win = QStringLiteral("vyhra.png");
        QFile file(game->configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(withPicture.xml());
        file.close();
        game->reloadConfig();
        game->on_btnSpd0_clicked();
        game1fixture::steerOnto(game, game->pieces().first());
        image = shot(item);
        const QSize fit = zt::GameItem::fitSize(200, 100, 240, 180 - band, true);
        const int left = (400 - fit.width()) / 2;
        const int pictureTop = (300 - band - fit.height()) / 2;
        QCOMPARE(image.pixel(200, pictureTop + fit.height() / 2), qRgb(255, 0, 0));
        QVERIFY(isDark(image.pixel(left - 1, pictureTop + fit.height() / 2)));
        QVERIFY(countPixels(image, QRect(100, pictureTop + fit.height(), 200, band), white) > 200);
    }

    // The older forms: a header given in points, a background as #aarrggbb
    // or as a picture's name.
    void olderForms()
    {
        Game1Item *item = insert("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                 "<game background=\"#80102030\"><header src=\"\" font=\"Sans\" size=\"20\" "
                                 "color=\"#ff0000\" background_color=\"#00ff00\" show=\"false\"/></game>");
        QVERIFY(item);
        QCOMPARE(item->backgroundColor(), QColor(0x10, 0x20, 0x30, 0x80));
        QVERIFY(item->backgroundImage().isNull());
        QCOMPARE(item->headerTemplate(), QStringLiteral("@w"));
        QCOMPARE(item->headerFont().pointSize(), 20);
        QCOMPARE(item->headerHeight(), int(1.2 * QFontMetrics(item->headerFont()).height()));
        QCOMPARE(item->headerTextColour(), QColor(Qt::red));

        QDir().mkpath(mediaFolder(QStringLiteral("exc0002")));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(mediaFolder(QStringLiteral("exc0002")) + QStringLiteral("/pozadi.png")));
        Game1Item *pictured = insert("<game background=\"pozadi.png\"/>", QStringLiteral("exc0002"));
        QCOMPARE(pictured->backgroundColor(), QColor(255, 255, 255, 100));
        QCOMPARE(pictured->backgroundImage().size(), QSize(10, 10));
    }

    // "Upravit hru..." that switches the header block off hides it on the
    // start screen; switched on again, it shows.
    void headerBlockFollowsReload()
    {
        Config config;
        QByteArray withHeader = config.xml();
        withHeader.replace("</game>", "<header-widget margin-bottom=\"4\"></header-widget>\n</game>");
        Game1Item *item = insert(withHeader);
        QVERIFY(item && item->headerWidget());
        Game1ItemW *game = item->gameWidget();
        QVERIFY(!item->headerWidget()->isHidden());
        const auto rewrite = [game](const QByteArray &xml) {
            QFile file(game->configPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(xml);
        };
        rewrite(config.xml());
        game->reloadConfig();
        QVERIFY(game->isStartScreen());
        QVERIFY(item->headerWidget()->isHidden());
        rewrite(withHeader);
        game->reloadConfig();
        QVERIFY(!item->headerWidget()->isHidden());
    }

    // A game without its file: the box, and a start screen with no game.
    void missingFile()
    {
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        const QString config = QStringLiteral("swf/user_swf/exc0009/game1_config.xml");
        QDir().mkpath(mediaFolder(QStringLiteral("exc0009")));
        auto *item = dynamic_cast<Game1Item *>(gamefixture::insertGame(window.get(), config, QByteArray()));
        QVERIFY(item);
        QFile::remove(zt::mediaBaseDir(false) + config);
        zt::FileItem row = *item;
        Game1Item again(nullptr, row, true, 0);
        QVERIFY(answer.texts().contains(QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")));
        QVERIFY(again.gameWidget()->isStartScreen());
        QVERIFY(!again.gameWidget()->current());
        again.resizeTo(400, 300);
        QCOMPARE(again.gameWidget()->grab().toImage().pixel(200, 250), qRgb(255, 255, 255));
    }
};

ZT_TEST_MAIN(TestGame1Item)
#include "tst_game1item.moc"
