// The fill-in game's mascot and the check it asks for: the wrong picture
// blinking with the neutral one, the pause after a wrong check with the right
// gaps locked afterwards, the correct picture and the next text, the first
// end after the last text and the start again, and a game without a text.

#include "game6fixture.h"
#include "gamefixture.h"
#include "games/fillin/game6item.h"
#include "games/fillin/game6itemanimation.h"

#include <QImage>
#include <QMainWindow>

using game6fixture::Config;
using zt::Game6Item;
using zt::Game6ItemAnimation;

class TestGame6Mascot : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game6Item *insert(const QByteArray &xml) { return game6fixture::insertGame(window.get(), xml); }
    static QString picture(const QString &folder, const QString &name, const QColor &colour)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = folder + QLatin1Char('/') + name;
        image.save(path);
        return path;
    }
    static QRgb colourOf(const Game6ItemAnimation *mascot)
    {
        return mascot->picture().toImage().pixel(1, 1);
    }
    static QString choose(Game6Item *item, int gap, const QString &text)
    {
        item->gameWidget()->pressAt(game6fixture::centreOf(item->gameWidget(), gap));
        if (!item->gameWidget()->picker())
            return QStringLiteral("no picker");
        item->gameWidget()->on_boxClicked(text);
        return item->gameWidget()->currentWords().at(gap).text;
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // Wrong blinks with neutral every 800 ms until another state is asked for.
    void blinking()
    {
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("mascot"));
        Game6ItemAnimation mascot(nullptr);
        mascot.setPictures(picture(folder, QStringLiteral("n.png"), Qt::blue),
                           picture(folder, QStringLiteral("c.png"), Qt::green),
                           picture(folder, QStringLiteral("w.png"), Qt::red));
        QCOMPARE(mascot.state(), QStringLiteral("neutral"));
        QCOMPARE(colourOf(&mascot), QColor(Qt::blue).rgb());
        QCOMPARE(mascot.blinkTimer().interval(), 800);
        mascot.setState(QStringLiteral("wrong"));
        QVERIFY(mascot.isBlinking());
        QCOMPARE(colourOf(&mascot), QColor(Qt::red).rgb());
        mascot.on_animationChange();
        QCOMPARE(mascot.state(), QStringLiteral("neutral"));
        QCOMPARE(colourOf(&mascot), QColor(Qt::blue).rgb());
        mascot.on_animationChange();
        QCOMPARE(colourOf(&mascot), QColor(Qt::red).rgb());
        mascot.setState(QStringLiteral("correct"));
        QVERIFY(!mascot.isBlinking());
        QCOMPARE(colourOf(&mascot), QColor(Qt::green).rgb());
        mascot.setSize(-5, 40);
        QCOMPARE(mascot.widget()->size(), QSize(0, 40));
        // A picture that does not load leaves the state without a picture.
        mascot.setPictures(folder + QStringLiteral("/missing.png"), QString(), QString());
        QVERIFY(mascot.picture().isNull());
    }

    // A gap left at "..." makes the check wrong; the mascot blinks, the game
    // pauses 3000 ms, then the right gap stays locked while the other can be
    // changed. All right gives "correct"; the next press shows the next text;
    // after the last the game ends, and the press after that starts again
    // from the first with its gaps reset.
    void checkAndLevels()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">x</option> a kočka "
                                      "<option code=\"mňouká;štěká|mňouká\">x</option>.\n</text>\n"
                                      "<text>Druhý <option code=\"a;a|b\">a</option>.\n</text>\n");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        Game6ItemAnimation *mascot = item->animation();
        QCOMPARE(game->levelCount(), 2);
        const int first = game6fixture::wordIndex(game, QStringLiteral("..."));
        QCOMPARE(choose(item, first, QStringLiteral("štěká")), QStringLiteral("štěká"));

        item->on_submit();
        QCOMPARE(mascot->state(), QStringLiteral("wrong"));
        QVERIFY(mascot->isBlinking());
        QVERIFY(!game->isPlaying());
        QVERIFY(game->fixTimer().isActive());
        QCOMPARE(game->fixTimer().interval(), 3000);
        QVERIFY(game->fixTimer().isSingleShot());
        // The pause: presses on the text and on the mascot do nothing.
        item->on_submit();
        QCOMPARE(mascot->state(), QStringLiteral("wrong"));
        const int second = game6fixture::wordIndex(game, QStringLiteral("..."));
        game->pressAt(game6fixture::centreOf(game, second));
        QVERIFY(!game->picker());

        item->on_fix();
        QCOMPARE(mascot->state(), QStringLiteral("neutral"));
        QVERIFY(!mascot->isBlinking());
        QVERIFY(game->isPlaying());
        QVERIFY(game->currentWords().at(first).done);
        QCOMPARE(choose(item, first, QStringLiteral("mňouká")), QStringLiteral("no picker"));
        QCOMPARE(choose(item, second, QStringLiteral("mňouká")), QStringLiteral("mňouká"));

        item->on_submit();
        QCOMPARE(mascot->state(), QStringLiteral("correct"));
        QVERIFY(game->allCorrect());
        QVERIFY(!game->fixTimer().isActive());
        item->on_submit();
        QCOMPARE(game->currentLevel(), 1);
        QCOMPARE(mascot->state(), QStringLiteral("neutral"));
        QVERIFY(game->isPlaying());
        QVERIFY(!game->isEvaluated());

        QCOMPARE(choose(item, game6fixture::wordIndex(game, QStringLiteral("...")), QStringLiteral("a")),
                 QStringLiteral("a"));
        item->on_submit();
        QCOMPARE(mascot->state(), QStringLiteral("correct"));
        // After the last text the game ends; the next press starts again.
        item->on_submit();
        QVERIFY(game->isFinished());
        QCOMPARE(game->currentLevel(), 1);
        QVERIFY(!game->isPlaying());
        QVERIFY(game->describe().startsWith(QStringLiteral("state=finished ")));
        item->on_submit();
        QVERIFY(!game->isFinished());
        QVERIFY(game->isPlaying());
        QCOMPARE(game->currentLevel(), 0);
        const QList<zt::Game6Word> words = game->currentWords();
        QCOMPARE(words.at(first).text, QStringLiteral("..."));
        QCOMPARE(words.at(second).text, QStringLiteral("..."));
        QVERIFY(!words.at(first).done && !words.at(first).positive);
    }

    // Corrections: marking a right word is wrong, marking exactly the wrong
    // words is right.
    void corrections()
    {
        Game6Item *item = insert(game6fixture::correctionsConfig().xml());
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        const int on = game6fixture::wordIndex(game, QStringLiteral("On"));
        const int wrong = game6fixture::wordIndex(game, QStringLiteral("bil"));
        game->pressAt(game6fixture::centreOf(game, on));
        QVERIFY(game->currentWords().at(on).marked);
        item->on_submit();
        QCOMPARE(item->animation()->state(), QStringLiteral("wrong"));
        item->on_fix();
        game->pressAt(game6fixture::centreOf(game, on));
        QVERIFY(!game->currentWords().at(on).marked);
        game->pressAt(game6fixture::centreOf(game, wrong));
        item->on_submit();
        QCOMPARE(item->animation()->state(), QStringLiteral("correct"));
    }

    // Without a text the mascot's press changes nothing, also the next one.
    void noLevel()
    {
        Config config;
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        QCOMPARE(item->gameWidget()->levelCount(), 0);
        item->on_submit();
        item->on_submit();
        QCOMPARE(item->animation()->state(), QStringLiteral("neutral"));
        QVERIFY(item->gameWidget()->isPlaying());
        QCOMPARE(item->gameWidget()->describe().left(10), QStringLiteral("state=none"));
    }

    // The mascot goes with its item, and a scene that deletes the mascot
    // first (clearing the page) leaves the item nothing to delete twice.
    void mascotLifetime()
    {
        Game6Item *item = insert(game6fixture::correctionsConfig().xml());
        QVERIFY(item);
        QPointer<Game6ItemAnimation> mascot = item->animation();
        delete item;
        QVERIFY(!mascot);
        item = insert(game6fixture::correctionsConfig().xml());
        QVERIFY(item);
        item->gameWidget()->pressAt(QPoint(-10, -10));
        delete item->animation();
        QVERIFY(!item->animation());
        item->on_submit();
        delete item;
    }

    // A reload closes the picker and forgets the word and the check.
    void reloadClearsState()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">x</option>.\n</text>\n");
        Game6Item *item = insert(config.xml());
        QVERIFY(item);
        zt::Game6ItemW *game = item->gameWidget();
        item->on_submit();
        QVERIFY(game->fixTimer().isActive());
        item->on_fix();
        game->pressAt(game6fixture::centreOf(game, game6fixture::wordIndex(game, QStringLiteral("..."))));
        QVERIFY(game->picker());
        game->reloadConfig();
        QVERIFY(!game->picker());
        QCOMPARE(game->activeWord(), -1);
        QVERIFY(game->isPlaying());
        QVERIFY(!game->isEvaluated());
        QVERIFY(!game->fixTimer().isActive());
        // A choice that arrives late from the closed picker changes nothing.
        game->on_boxClicked(QStringLiteral("štěká"));
        QCOMPARE(game6fixture::wordIndex(game, QStringLiteral("štěká")), -1);
    }
};

ZT_TEST_MAIN(TestGame6Mascot)
#include "tst_game6mascot.moc"
