// The reading game's item: game 4 plays in the game page on pages and as this
// item in the game window; the speed screen's header and legend, the black
// board while the texts run, the header strip, and the reload after the
// configurator.

#include "game4fixture.h"
#include "gamefixture.h"
#include "games/reading/game4item.h"
#include "games/reading/game4itemw.h"
#include "games/items/webgameitem.h"
#include "games/widgets/gameheaderwidget.h"
#include "scene/loading/previewitemfactory.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QPushButton>

using zt::Game4Item;

namespace {

const QString readingConfig = QStringLiteral("swf/user_swf/exc0004/game4_config.xml");

QColor pixelAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

} // namespace

class TestGame4Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // The row of a game 4 inserted on the page, and its window game.
    std::unique_ptr<Game4Item> windowGame(const QByteArray &xml)
    {
        QGraphicsItem *page = gamefixture::insertGame(window.get(), readingConfig, xml);
        if (!dynamic_cast<zt::WebGameItem *>(page))
            return nullptr;
        const auto *row = dynamic_cast<zt::GraphicsFileItem *>(page);
        const zt::FileItem stored = zt::ScrivoFile::selectItemsById(row->id);
        auto *game = dynamic_cast<Game4Item *>(zt::makeGameWindowItem(nullptr, stored, true, -1));
        if (game)
            game->resizeTo(650, 400);
        return std::unique_ptr<Game4Item>(game);
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // The legend's top half a button below the buttons, its size from the
    // space left, smaller when its second line is wider than 0.8 W; the header
    // in its own font.
    void speedScreen()
    {
        auto game = windowGame(game4fixture::sourceConfig("A", "header=\"Čtení\" header_font=\"DejaVu Sans\""));
        QVERIFY(game);
        QCOMPARE(game->headerText(), QStringLiteral("Čtení"));
        QCOMPARE(game->headerFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(game->headerFont().pixelSize(), 60);
        QCOMPARE(Game4Item::legendRect(650, 400), QRect(65, 250, 585, 250));
        QFont start = game->headerFont();
        start.setPixelSize(55);
        const int width = QFontMetrics(start).width(QStringLiteral("1–5: rychlosti automatického přepínání"));
        const int expected = width <= 520 ? 55 : int(520.0 / width * 55);
        QCOMPARE(game->legendFont(650, 400).pixelSize(), expected);
        QVERIFY(expected < 55); // the line is wide in that font
    }

    // The background on the speed screen, black while the texts run; the
    // header strip hides while they run and comes back with stop.
    void board()
    {
        auto game = windowGame(game4fixture::config("", "<header-widget margin-bottom=\"0\"><header font=\"Arial\" "
                                                        "font-size=\"20\" color=\"#000000\">Nadpis</header>"
                                                        "</header-widget>\n<source>A</source>"));
        QVERIFY(game);
        zt::Game4ItemW *widget = game->gameWidget();
        QVERIFY(game->headerContainer());
        QVERIFY(!game->headerWidget()->isHidden());
        game->setBackground(QStringLiteral("red"), QString());
        QCOMPARE(pixelAt(widget, 3, 3), QColor(Qt::red));
        widget->speedButton(1)->click();
        QVERIFY(game4fixture::ticksUntil(widget->screen(), "hidden") > 0);
        QVERIFY(!widget->isSpeedScreen());
        QVERIFY(game->headerWidget()->isHidden());
        QCOMPARE(pixelAt(widget, 3, 3), QColor(Qt::black));
        widget->on_panel_stopPressed();
        QVERIFY(!game->headerWidget()->isHidden());
        QCOMPARE(pixelAt(widget, 3, 3), QColor(Qt::red));
    }

    // "Upravit hru..." runs game 4's configurator; after OK the game reads
    // the file again and is back on its speed screen.
    void reloadAfterConfigurator()
    {
        auto game = windowGame(game4fixture::sourceConfig("A"));
        QVERIFY(game);
        zt::Game4ItemW *widget = game->gameWidget();
        widget->speedButton(0)->click();
        QVERIFY(game4fixture::ticksUntil(widget->screen(), "hidden") > 0);
        const QString path = game->absoluteFilePath() + QStringLiteral("/game4_config.xml");
        zt::GameClass reading = zt::setGameClass(4, zt::GameClass());
        zt::GameClass configured = reading;
        QStringList ran;
        configured.configurator = [&ran, path](const QString &configPath, zt::GraphicsFileItem *) {
            ran << configPath;
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(game4fixture::sourceConfig("B\nC"));
            return 1;
        };
        zt::setGameClass(4, configured);
        game->slot_configurator();
        zt::setGameClass(4, reading);
        QCOMPARE(ran, QStringList{path});
        QCOMPARE(widget->parts(), (QStringList{"B", "C"}));
        QVERIFY(widget->isSpeedScreen());
        QVERIFY(widget->speedButton(0)->isEnabled());
    }

    // The previews of a group show the game natively, inert.
    void preview()
    {
        auto *page = dynamic_cast<zt::GraphicsFileItem *>(
            gamefixture::insertGame(window.get(), readingConfig, game4fixture::sourceConfig("A")));
        QVERIFY(page);
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        zt::buildPreviewItems({page->id}, false, &view, &scene, nullptr, false);
        QCOMPARE(scene.items().size(), 1);
        auto *game = dynamic_cast<Game4Item *>(scene.items().first());
        QVERIFY(game);
        QVERIFY(game->deactivated);
        QCOMPARE(game->acceptedMouseButtons(), Qt::NoButton);
        QCOMPARE(game->gameWidget()->parts(), QStringList{"A"});
        // Pictures through the item's resolver: nothing from outside the media.
        QCOMPARE(game->gameWidget()->picturePath(QStringLiteral("../../../../x.png")), QString());
        QCOMPARE(game->gameWidget()->picturePath(QStringLiteral("kos.png")),
                 game->absoluteFilePath() + QStringLiteral("/kos.png"));
    }
};

ZT_TEST_MAIN(TestGame4Item)
#include "tst_game4item.moc"
