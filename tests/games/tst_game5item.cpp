// The listening game's item: what it draws (the card borders, grey cards, the
// dark overlay), the game 5 window item and the page previews, "Upravit
// hru..." and the reload after it, and the description the program's test
// channel reads.

#include "game5fixture.h"
#include "document/scrivofile.h"
#include "games/items/webgameitem.h"
#include "scene/loading/previewitemfactory.h"
#include "support/testenv.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using game5fixture::choice;
using game5fixture::Config;
using game5fixture::item;
using game5fixture::openGame;
using zt::Game5Item;

namespace {

Config oneLevel()
{
    Config config;
    config.game.replace(QStringLiteral("keep_cards=\"false\""), QStringLiteral("keep_cards=\"true\""));
    config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), false)
                            + item(QStringLiteral("B"), QStringLiteral("b.wav"), true));
    return config;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// Game 5 with a page item while the object lives (the game page, or the
// native item), so that a row can be inserted.
class ListeningOnPages {
public:
    explicit ListeningOnPages(bool native = false)
    {
        m_previous = zt::setGameClass(5, zt::GameClass());
        zt::GameClass listening = m_previous;
        if (native)
            listening.pageItem = [](QGraphicsView *view, const zt::FileItem &row, bool inWindow,
                                    int homeMode) -> QGraphicsItem * {
                return new Game5Item(view, row, inWindow, homeMode);
            };
        else
            listening.pageItem = [](QGraphicsView *view, const zt::FileItem &row, bool inWindow,
                                    int homeMode) -> QGraphicsItem * {
                return new zt::WebGameItem(view, row, inWindow, homeMode);
            };
        zt::setGameClass(5, listening);
    }
    ~ListeningOnPages() { zt::setGameClass(5, m_previous); }

private:
    zt::GameClass m_previous;
};

} // namespace

class TestGame5Item : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        qsrand(5);
    }
    void cleanup() { window.reset(); }

    // A card of the colour #fbe3d7 has a border of its hue and value at full
    // saturation; a grey card is (225, 225, 225); the overlay darkens the
    // game with "#99000000".
    void drawing()
    {
        const QColor fill(QStringLiteral("#fbe3d7"));
        const QColor border = Game5Item::borderColor(fill);
        QCOMPARE(border.hsvHue(), fill.hsvHue());
        QCOMPARE(border.value(), fill.value());
        QCOMPARE(border.hsvSaturation(), 255);
        QCOMPARE(Game5Item::overlayColor(), QColor(0, 0, 0, 153));

        Config config = oneLevel();
        config.boxes = QStringLiteral("  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n");
        config.choices.replace(QStringLiteral("text=\"\" correct=\"true\""),
                               QStringLiteral("text=\"Kdo?\" correct=\"true\""));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        game5fixture::clickSpeaker(w);
        QVERIFY(w->isOverlayShown());
        QImage shot = w->grab().toImage();
        QVERIFY(near(shot.pixelColor(3, 3), QColor(102, 102, 102)));
        game5fixture::click(w, QPoint(3, 3));

        shot = w->grab().toImage();
        QCOMPARE(shot.pixelColor(3, 3), QColor(Qt::white));
        const QRect a = w->boxes().at(0).rect;
        QCOMPARE(shot.pixelColor(a.left(), a.center().y()).rgb(), border.rgb());
        QCOMPARE(shot.pixelColor(a.left() + 8, a.top() + 8).rgb(), fill.rgb());
        game5fixture::clickCard(w, QStringLiteral("A"));
        shot = w->grab().toImage();
        QCOMPARE(shot.pixelColor(a.left() + 8, a.top() + 8).rgb(), qRgb(225, 225, 225));
        // The wrong picture stands where the response is.
        const QRect response = w->responseRect();
        QCOMPARE(shot.pixelColor(response.center()),
                 w->wrongImage().toImage().scaled(response.size()).pixelColor(response.width() / 2,
                                                                               response.height() / 2));
    }

    // Icons stand in the strip the layout keeps beside each card, a tenth of
    // their size away from it; an icon side without a strip draws none.
    void icons_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<QPoint>("offset"); // of the icon's centre from the card's edge centre
        QTest::newRow("top") << "top" << QPoint(0, -24);
        QTest::newRow("bottom") << "bottom" << QPoint(0, 24);
        QTest::newRow("left") << "left" << QPoint(-24, 0);
        QTest::newRow("right") << "right" << QPoint(24, 0);
        QTest::newRow("other") << "middle" << QPoint();
    }
    void icons()
    {
        QFETCH(QString, align);
        QFETCH(QPoint, offset);
        game5fixture::writePicture(QStringLiteral("ikona.png"), 10, 10, qRgb(0, 0, 255));
        Config config = oneLevel();
        config.graphics = QStringLiteral("icon_size=\"40\" icon_align=\"%1\" style=\"horizontal\" align=\"center\" "
                                         "final_image=\"\" show_icons=\"true\"")
                              .arg(align);
        config.boxes = QStringLiteral("  <box color=\"#ffffffff\" icon=\"ikona.png\" background=\"\" />\n");
        auto game = openGame(config.xml());
        auto *w = game.widget();
        game5fixture::clickSpeaker(w);
        const QRect card = w->boxes().at(0).rect;
        const QImage shot = w->grab().toImage();
        if (offset.isNull()) {
            int blue = 0;
            for (int y = 0; y < shot.height(); y += 2) {
                for (int x = 0; x < shot.width(); x += 2)
                    blue += shot.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            }
            QCOMPARE(blue, 0);
            return;
        }
        QPoint edge = card.center();
        if (offset.y() < 0)
            edge.setY(card.top());
        else if (offset.y() > 0)
            edge.setY(card.bottom());
        else if (offset.x() < 0)
            edge.setX(card.left());
        else
            edge.setX(card.right());
        QCOMPARE(shot.pixel(edge + offset), qRgb(0, 0, 255));
        // The strip lies outside the card, inside its cell.
        QVERIFY(!card.contains(edge + offset));
    }

    // The window item of game 5 is this item; the previews build no item for
    // a game after the fourth.
    void windowItemAndPreview()
    {
        ListeningOnPages onPages;
        auto *page = dynamic_cast<zt::GraphicsFileItem *>(
            gamefixture::insertGame(window.get(), game5fixture::configName, oneLevel().xml()));
        QVERIFY(page);
        const zt::FileItem stored = zt::ScrivoFile::selectItemsById(page->id);
        std::unique_ptr<QGraphicsItem> inWindow(zt::makeGameWindowItem(nullptr, stored, true, -1));
        auto *game = dynamic_cast<Game5Item *>(inWindow.get());
        QVERIFY(game);
        QCOMPARE(game->gameWidget()->choices().size(), 1);

        QGraphicsScene scene;
        QGraphicsView view(&scene);
        zt::buildPreviewItems({page->id}, false, &view, &scene, nullptr, false);
        QVERIFY(scene.items().isEmpty());
    }

    // "Upravit hru..." comes first in the menu and runs game 5's
    // configurator; after OK the game reads the file again and starts anew.
    void configurator()
    {
        auto game = openGame(oneLevel().xml());
        auto *w = game.widget();
        game5fixture::clickSpeaker(w);
        QVERIFY(!w->boxes().isEmpty());
        const QString path = game.item->absoluteFilePath() + QStringLiteral("/game5_config.xml");
        zt::GameClass before = zt::setGameClass(5, zt::GameClass());
        zt::GameClass configured = before;
        QStringList ran;
        int answer = 0;
        configured.configurator = [&ran, &answer, path](const QString &configPath, zt::GraphicsFileItem *) {
            ran << configPath;
            Config changed = oneLevel();
            changed.choices += choice(item(QStringLiteral("C"), QStringLiteral("c.wav"), true));
            game5fixture::writeConfig(changed.xml());
            return answer;
        };
        zt::setGameClass(5, configured);
        game.item->slot_configurator();
        QCOMPARE(w->boxes().size(), 2); // cancelled: the round goes on
        answer = 1;
        game.item->slot_configurator();
        zt::setGameClass(5, before);
        QCOMPARE(ran, (QStringList{path, path}));
        QVERIFY(w->boxes().isEmpty());
        QVERIFY(w->isAnswered());
        QCOMPARE(w->choices().size(), 2);
    }

    // The configurator as the program runs it from the game on a page: left
    // without OK the document stays as saved, left with OK it counts as
    // changed.
    void configuratorMarksTheDocumentOnlyWhenAccepted()
    {
        ListeningOnPages onPages(true);
        auto *game = dynamic_cast<Game5Item *>(
            gamefixture::insertGame(window.get(), game5fixture::configName, oneLevel().xml()));
        QVERIFY(game);
        zt::ScrivoFile *document = zt::currentDocument();
        QVERIFY(document);
        QVERIFY(document->save());
        QVERIFY(!document->hasUnsavedChanges());
        for (const bool accepted : {false, true}) {
            QStringList titles;
            zt::test::ModalAnswerer answer([&titles, accepted](QWidget *modal) {
                titles << modal->windowTitle();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    QTimer::singleShot(0, dialog, accepted ? &QDialog::accept : &QDialog::reject);
            });
            game->slot_configurator();
            QCOMPARE(titles.size(), 1);
            QCOMPARE(document->hasUnsavedChanges(), accepted);
        }
    }

    // The menu of the game on a page: its own entry before the game items'.
    void menu()
    {
        ListeningOnPages onPages(true);
        auto *game = dynamic_cast<Game5Item *>(
            gamefixture::insertGame(window.get(), game5fixture::configName, oneLevel().xml()));
        QVERIFY(game);
        QStringList texts;
        for (const QAction *action : game->prepareContextMenu()->actions())
            texts << action->text();
        const int own = texts.indexOf(QStringLiteral("Upravit hru..."));
        QVERIFY(own >= 0);
        QCOMPARE(texts.value(own + 1), QStringLiteral("Změnit na symbol"));
        QCOMPARE(texts.lastIndexOf(QStringLiteral("Upravit hru...")), own);
    }

    // The description: the state, the levels left, the speaker and the cards
    // on the screen, grey after a wrong click.
    void describe()
    {
        auto game = openGame(oneLevel().xml());
        auto *w = game.widget();
        QString text;
        QVERIFY(QMetaObject::invokeMethod(w, "describe", Q_RETURN_ARG(QString, text)));
        QVERIFY2(text.startsWith(QStringLiteral("state=start mode=select levels=1 overlay=0 feedback=none speaker=")),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("cards=")));
        game5fixture::clickSpeaker(w);
        game5fixture::clickCard(w, QStringLiteral("A"));
        text = w->describe();
        QVERIFY2(text.startsWith(QStringLiteral("state=running mode=select levels=0 overlay=0 feedback=wrong")),
                 qPrintable(text));
        const QRect a = w->boxes().at(0).rect;
        const QPoint origin = w->mapToGlobal(QPoint(0, 0));
        QVERIFY2(text.contains(QStringLiteral("%1,%2,%3,%4:A:grey")
                                   .arg(origin.x() + a.x())
                                   .arg(origin.y() + a.y())
                                   .arg(a.width())
                                   .arg(a.height())),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(":B:plain")));
        game5fixture::clickCard(w, QStringLiteral("B"));
        QVERIFY2(w->describe().startsWith(QStringLiteral("state=won mode=select levels=0 overlay=0 feedback=right")),
                 qPrintable(w->describe()));
        game5fixture::click(w, QPoint(5, 5));
        QVERIFY2(w->describe().startsWith(QStringLiteral("state=finished mode=select levels=0 overlay=1")),
                 qPrintable(w->describe()));
        // Without a final picture the end is the dimmed game alone: no text
        // box, nothing white left anywhere.
        QVERIFY(w->finalImage().isNull());
        const QImage shot = w->grab().toImage();
        int white = 0;
        for (int y = 0; y < shot.height() - 2; y += 4)
            for (int x = 0; x < shot.width() - 2; x += 4)
                white += shot.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        QCOMPARE(white, 0);
    }
};

ZT_TEST_MAIN(TestGame5Item)
#include "tst_game5item.moc"
