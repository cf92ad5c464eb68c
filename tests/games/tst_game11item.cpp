// The recognition-cards game's page item: what it draws (the cards at the
// board's opacity and the last one opaque, a card hidden at the middle of its
// turn, the caption band from 0.7 of the drawn width down, the cover and the
// closing picture, only the legend while the speed menu shows), its menu and
// its registration, and the pictures named outside the media folder.

#include "gamefixture.h"
#include "games/cards/game11item.h"
#include "games/cards/game11itemw.h"
#include "games/items/gameclasses.h"

#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using zt::Game11Card;
using zt::Game11Item;
using zt::Game11ItemW;

namespace {

const QString kGame11Config = QStringLiteral("swf/user_swf/exc0001/game11_config.xml");

QByteArray game11ItemXml(const QString &rootAttributes, const QString &body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game version=\"1\" "
                           "background-color=\"#ffffffff\" ")
            + rootAttributes + QStringLiteral(">\n") + body + QStringLiteral("\n</game>\n"))
        .toUtf8();
}

void game11ItemPicture(const QString &name, const QColor &colour, const QSize &size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
}

void game11Step(Game11ItemW *game, int steps)
{
    for (int i = 0; i < steps; ++i)
        game->slot_step();
}

// The single card opened, at rest in the middle, and clicked once more.
Game11Card *game11OpenAndClick(Game11ItemW *game)
{
    Game11Card *card = game->table().cards.first();
    card->click();
    game11Step(game, 80);
    card->click();
    return card;
}

} // namespace

class TestGame11Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game11Item *insert(const QString &rootAttributes, const QString &body)
    {
        game11ItemPicture(QStringLiteral("red.png"), Qt::red);
        game11ItemPicture(QStringLiteral("end.png"), Qt::yellow, QSize(80, 40));
        auto *item = dynamic_cast<Game11Item *>(
            gamefixture::insertGame(window.get(), kGame11Config, game11ItemXml(rootAttributes, body)));
        if (item) {
            item->gameWidget()->stepTimer()->stop();
            item->setSelected(false);
        }
        return item;
    }
    static QImage shot(Game11Item *item) { return item->gameWidget()->grab().toImage(); }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // The game is registered as game 11 on pages, in windows and with its
    // configurator.
    void registration()
    {
        const zt::GameClass *game = zt::gameClassOf(QStringLiteral("x/game11_config.xml"));
        QVERIFY(game && game->pageItem && game->windowItem && game->configurator);
        Game11Item *item = insert(QString(), QStringLiteral("<level width=\"1\" height=\"1\"><item src=\"red.png\"/></level>"));
        QVERIFY(item);
        std::unique_ptr<QGraphicsItem> inWindow(zt::makeGameWindowItem(nullptr, *item, true, 0));
        QVERIFY(dynamic_cast<Game11Item *>(inWindow.get()));
    }

    // The cards at the board's opacity while one is open, the open card (last)
    // fully opaque; a card at the middle of its turn is not drawn at all.
    void opacityAndTurn()
    {
        Game11Item *item = insert(QString(), QStringLiteral("<level width=\"2\" height=\"1\"><item src=\"red.png\"/>"
                                                            "<item src=\"red.png\"/></level>"));
        QVERIFY(item);
        Game11ItemW *game = item->gameWidget();
        Game11Card *first = game->table().cards.at(0);
        Game11Card *second = game->table().cards.at(1);
        const QRect cell = first->rect;
        QVERIFY(!cell.isEmpty());
        // Face down: the card back, drawn in the whole cell.
        QImage image = shot(item);
        QVERIFY(image.pixelColor(cell.center()) != QColor(Qt::white));
        const QPoint besideTheMiddle(second->rect.right() - second->rect.width() / 10, second->rect.center().y());
        const QColor before = image.pixelColor(besideTheMiddle);
        first->click();
        game11Step(game, 11);
        QCOMPARE(first->flip, 0.0);
        image = shot(item);
        // Neither outline nor card: the background (white) over the whole cell.
        QCOMPARE(image.pixelColor(cell.left(), cell.center().y()), QColor(Qt::white));
        QCOMPARE(image.pixelColor(cell.center()), QColor(Qt::white));
        game11Step(game, 60);
        QVERIFY(!first->moving);
        QCOMPARE(first->rect, game->middleSquare());
        QVERIFY(game->dimFactor() < 0.45);
        image = shot(item);
        // The open card is drawn last and opaque: pure red in the middle.
        QCOMPARE(image.pixelColor(game->middleSquare().center()), QColor(Qt::red));
        // The other card at the board's opacity: the white background shows
        // through its back.
        QVERIFY(!game->middleSquare().contains(besideTheMiddle));
        const QColor faded = image.pixelColor(besideTheMiddle);
        QVERIFY2(faded.lightness() > before.lightness() + 60, qPrintable(before.name() + faded.name()));
    }

    // The caption band begins at 0.7 of the drawn card's width and reaches
    // its bottom, black with alpha 150 over the picture.
    void captionBand()
    {
        Game11Item *item = insert(QString(), QStringLiteral("<level width=\"1\" height=\"1\"><item src=\"red.png\" "
                                                            "description=\"Pes\"/></level>"));
        QVERIFY(item);
        Game11ItemW *game = item->gameWidget();
        Game11Card *card = game11OpenAndClick(game);
        QVERIFY(card->descriptionShown);
        const QRect r = card->rect;
        const QImage image = shot(item);
        const int x = r.left() + 2;
        QCOMPARE(image.pixelColor(x, int(r.top() + 0.69 * r.height())), QColor(Qt::red));
        const QColor band = image.pixelColor(x, int(r.top() + 0.71 * r.height()));
        QVERIFY2(band.red() < 150 && band.red() > 80 && band.green() == 0, qPrintable(band.name()));
        const QColor bottom = image.pixelColor(x, r.bottom() - 1);
        QCOMPARE(bottom, band);
        // Drawn at half its width (a square card turning), the band starts at
        // 0.7 of that width: above the middle of the card's height.
        QCOMPARE(r.width(), r.height());
        card->flip = 0.5;
        const QImage narrow = shot(item);
        const int middle = r.center().x();
        QCOMPARE(narrow.pixelColor(middle, int(r.top() + 0.33 * r.height())), QColor(Qt::red));
        QCOMPARE(narrow.pixelColor(middle, int(r.top() + 0.37 * r.height())), band);
        QCOMPARE(narrow.pixelColor(middle, int(r.top() + 0.6 * r.height())), band);
        QCOMPARE(narrow.pixelColor(r.left() + 2, int(r.top() + 0.6 * r.height())), QColor(Qt::white));
    }

    // The level's end: the cover over the whole widget and the closing
    // picture in its rectangle; while the speed menu shows, no card is drawn.
    void coverAndMenu()
    {
        Game11Item *item = insert(QStringLiteral("fade-color=\"#ff000080\""),
                                  QStringLiteral("<level width=\"1\" height=\"1\" final_image=\"end.png\">"
                                                 "<item src=\"red.png\"/></level>"));
        QVERIFY(item);
        Game11ItemW *game = item->gameWidget();
        game11OpenAndClick(game);
        game11Step(game, 80);
        QTest::mouseClick(game, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(game->isFinalShown());
        const QImage image = shot(item);
        QCOMPARE(image.pixelColor(2, 2), QColor(0, 0, 0x80));
        QCOMPARE(image.pixelColor(game->finalImageRect().center()), QColor(Qt::yellow));

        Game11Item *menu = insert(QString(), QStringLiteral("<speed value=\"1000\"/><level width=\"1\" height=\"1\">"
                                                            "<item src=\"red.png\"/></level>"));
        QVERIFY(menu);
        QVERIFY(menu->gameWidget()->isSpeedMenuShown());
        const QRect cell = menu->gameWidget()->table().cards.first()->rect;
        const QImage withMenu = shot(menu);
        QCOMPARE(withMenu.pixelColor(cell.left() + 2, cell.top() + 2), QColor(Qt::white));
    }

    // A picture named outside the media folder is missing: a white card.
    void outsideTheMediaFolder()
    {
        game11ItemPicture(QStringLiteral("../../../outside.png"), Qt::green);
        Game11Item *item = insert(QString(), QStringLiteral("<level width=\"1\" height=\"1\">"
                                                            "<item src=\"../../../outside.png\"/></level>"));
        QVERIFY(item);
        QVERIFY(item->gameWidget()->table().cards.first()->picture.isNull());
    }
};

ZT_TEST_MAIN(TestGame11Item)
#include "tst_game11item.moc"
