// The car game's page item: made for game-3 rows on pages and in game
// windows, the menu screen with its centred header and task texts, and the
// play background alone during a drive.

#include "game3fixture.h"
#include "gamefixture.h"
#include "games/car/game3item.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QPushButton>
#include <functional>

using game3fixture::Config;
using zt::Game3Item;

namespace {

// The rectangle of the pixels for which the test holds.
QRect pixelBounds(const QImage &image, const std::function<bool(QRgb)> &test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Colours that neither the road nor the car has.
bool isMagenta(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 90;
}

bool isCyan(QRgb p)
{
    return qGreen(p) > 200 && qBlue(p) > 200 && qRed(p) < 90;
}

} // namespace

class TestGame3Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game3Item *insert(const QByteArray &xml)
    {
        auto *item = dynamic_cast<Game3Item *>(gamefixture::insertGame(
            window.get(), QStringLiteral("swf/user_swf/exc0001/game3_config.xml"), xml));
        if (item) {
            item->setSelected(false);
            item->resizeTo(800, 600);
        }
        return item;
    }

    static Config menuConfig()
    {
        Config config;
        config.header = QStringLiteral("HHHH");
        config.headerColor = QStringLiteral("#ff00ff");
        config.headerSize = 24;
        config.todo = QStringLiteral("HHH");
        config.todoColor = QStringLiteral("#00ffff");
        config.todoSize = 14;
        config.menuColor = QStringLiteral("#ffeecc");
        return config;
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // Game 3 rows become the car game, on the page and in a game window.
    void madeForGame3Rows()
    {
        Game3Item *item = insert(menuConfig().xml());
        QVERIFY(item);
        QVERIFY(item->gameWidget());
        QVERIFY(item->folder().endsWith(QStringLiteral("swf/user_swf/exc0001")));
        std::unique_ptr<QGraphicsItem> inWindow(
            zt::makeGameWindowItem(nullptr, static_cast<const zt::FileItem &>(*item), true, 0));
        QVERIFY(dynamic_cast<Game3Item *>(inWindow.get()));
        // A negative size is stored as 0.
        item->resizeTo(-5, -7);
        QCOMPARE(item->width, 0);
        QCOMPARE(item->height, 0);
    }

    // The header and task texts centred; the header's baseline a tenth of the
    // height and a line below the top, the task's 1.1 of its lines below it.
    void menuScreen()
    {
        Game3Item *item = insert(menuConfig().xml());
        QVERIFY(item);
        QCOMPARE(item->headerFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(item->todoFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(item->headerFont().pointSize(), 24);
        QCOMPARE(item->menuBackgroundColor(), QColor(QStringLiteral("#ffeecc")));
        zt::Game3ItemW *game = item->gameWidget();
        QCOMPARE(game->size(), QSize(800, 600));
        QVERIFY(game->startButton()->isVisible());
        const QImage image = game->grab().toImage();
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(QStringLiteral("#ffeecc")));
        const QRect header = pixelBounds(image, isMagenta);
        const QRect todo = pixelBounds(image, isCyan);
        QVERIFY(!header.isEmpty());
        QVERIFY(!todo.isEmpty());
        const int W = game->width();
        const int H = game->height();
        QVERIFY2(qAbs(header.center().x() - (W - 1) / 2) <= 3, qPrintable(QString::number(header.center().x())));
        QVERIFY2(qAbs(todo.center().x() - (W - 1) / 2) <= 3, qPrintable(QString::number(todo.center().x())));
        const int y = int(QFontMetrics(item->headerFont()).height() + (H - 1) * 0.1);
        const int y2 = int(QFontMetrics(item->todoFont()).height() * 1.1 + y);
        QVERIFY2(qAbs(header.bottom() - (y - 1)) <= 1, qPrintable(QString::number(header.bottom())));
        QVERIFY2(qAbs(todo.bottom() - (y2 - 1)) <= 1, qPrintable(QString::number(todo.bottom())));
    }

    // During the drive only the play background shows beside the road.
    void playBackground()
    {
        Config config = menuConfig();
        config.backgroundColor = QStringLiteral("#336699");
        config.view = QStringLiteral("top");
        Game3Item *item = insert(config.xml());
        QVERIFY(item);
        zt::Game3ItemW *game = item->gameWidget();
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        game->fuelTimer()->stop();
        QVERIFY(game->isStarted());
        QVERIFY(!game->startButton()->isVisible());
        const QImage image = game->grab().toImage();
        QVERIFY(pixelBounds(image, isMagenta).isEmpty());
        QVERIFY(pixelBounds(image, isCyan).isEmpty());
        QCOMPARE(QColor(image.pixel(2, game->height() / 2)), QColor(QStringLiteral("#336699")));
        QVERIFY(game->road()->isVisible());
    }
};

ZT_TEST_MAIN(TestGame3Item)
#include "tst_game3item.moc"
