// The course of the listening game: select mode (a wrong card greys and shows
// the wrong picture for three seconds, the right one zooms to the middle), the
// order of memory mode, the hint sounds one after another as the player ends
// each, the hint overlay, the continue button, the end with the final picture
// and the restart from the file, and the speaker's pulse. The clock is driven
// by hand.

#include "game5fixture.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QtTest>

using game5fixture::choice;
using game5fixture::click;
using game5fixture::clickCard;
using game5fixture::clickSpeaker;
using game5fixture::Config;
using game5fixture::item;
using game5fixture::openGame;
using game5fixture::tick;
using zt::Game5Box;

namespace {

// Three text cards A, B, C in the order of the file, B correct, and a second
// level D, E.
Config threeCards(const QString &type = QStringLiteral("select"))
{
    Config config;
    config.type = type;
    config.game.replace(QStringLiteral("keep_cards=\"false\""), QStringLiteral("keep_cards=\"true\""));
    config.graphics.replace(QStringLiteral("style=\"vertical\""), QStringLiteral("style=\"horizontal\""));
    config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), false)
                            + item(QStringLiteral("B"), QStringLiteral("b.wav"), true)
                            + item(QStringLiteral("C"), QStringLiteral("c.wav"), false))
                     + choice(item(QStringLiteral("D"), QStringLiteral("d.wav"), true)
                              + item(QStringLiteral("E"), QStringLiteral("e.wav"), false));
    return config;
}

bool isGrey(const Game5Box &box)
{
    return box.color.red() == 225 && box.color.green() == 225 && box.color.blue() == 225;
}

QString lastSound(const game5fixture::Game &game)
{
    const QString path = game.player->opened.value(game.player->opened.size() - 1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

class TestGame5Play : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        qsrand(11);
    }
    void cleanup() { window.reset(); }

    // The first click on the speaker starts the round with the correct
    // card's sound; a wrong card greys and shows the wrong picture for 3 s, a
    // second click on it does nothing; the right card alone zooms to the
    // centre of the play area with the right picture.
    void selectMode()
    {
        auto game = openGame(threeCards().xml());
        auto *w = game.widget();
        QVERIFY(w->boxes().isEmpty());
        clickSpeaker(w);
        QCOMPARE(w->boxes().size(), 3);
        QCOMPARE(game.player->opened.size(), 1);
        QCOMPARE(lastSound(game), QStringLiteral("b.wav"));
        QVERIFY(game.player->opened.at(0).endsWith(QStringLiteral("exc0005/b.wav")));

        clickCard(w, QStringLiteral("A"));
        const Game5Box a = w->boxes().at(game5fixture::cardIndex(w, QStringLiteral("A")));
        QCOMPARE(a.color, QColor(225, 225, 225));
        QVERIFY(a.used);
        QCOMPARE(w->feedbackImage().cacheKey(), w->wrongImage().cacheKey());
        QVERIFY(w->feedbackTimer()->isActive());
        QVERIFY(w->feedbackTimer()->isSingleShot());
        QCOMPARE(w->feedbackTimer()->interval(), 3000);
        tick(w, "on_feedbackEnd");
        QVERIFY(w->feedbackImage().isNull());
        clickCard(w, QStringLiteral("A"));
        QVERIFY(w->feedbackImage().isNull());
        QVERIFY(!isGrey(w->boxes().at(game5fixture::cardIndex(w, QStringLiteral("C")))));

        const QRect b = w->boxes().at(game5fixture::cardIndex(w, QStringLiteral("B"))).rect;
        clickCard(w, QStringLiteral("B"));
        QCOMPARE(w->boxes().size(), 1);
        QVERIFY(w->isAnswered());
        QCOMPARE(w->feedbackImage().cacheKey(), w->correctImage().cacheKey());
        const Game5Box zoom = w->boxes().at(0);
        QVERIFY(zoom.animating);
        const QRectF area = w->playArea();
        QVERIFY(zoom.target.width() > b.width());
        QVERIFY(qAbs(zoom.target.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(zoom.target.center().y() - area.center().y()) <= 1);
        QVERIFY(zoom.target.width() <= area.width() && zoom.target.height() <= area.height());
        int steps = 0;
        while (w->boxes().at(0).animating && steps < 100) {
            tick(w, "on_step");
            ++steps;
        }
        QVERIFY(steps > 1 && steps < 100);
        QCOMPARE(w->boxes().at(0).rect, zoom.target);
        QVERIFY(w->boxes().at(0).fontSize > zoom.fontSize);

        // Any click goes on to the next level.
        click(w, QPoint(5, 5));
        QVERIFY(!w->isAnswered());
        QCOMPARE(w->boxes().size(), 2);
        QVERIFY(w->feedbackImage().isNull());
        QCOMPARE(lastSound(game), QStringLiteral("d.wav"));
    }

    // Two correct cards: the later one's hint is given and either wins.
    void twoCorrectCards()
    {
        Config config = threeCards();
        config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), true)
                                + item(QStringLiteral("B"), QStringLiteral("b.wav"), false)
                                + item(QStringLiteral("C"), QStringLiteral("c.wav"), true));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        clickSpeaker(w);
        QCOMPARE(lastSound(game), QStringLiteral("c.wav"));
        clickCard(w, QStringLiteral("A"));
        QVERIFY(w->isAnswered());
    }

    // Memory mode: the cards in the order their sounds played (B, C, A say).
    // A card out of order (C first) shows the wrong picture, makes the grey
    // cards clickable again, greys itself, and B is still expected.
    void memoryOrder()
    {
        for (int seed = 1; seed <= 3; ++seed) {
            qsrand(seed);
            auto game = openGame(threeCards(QStringLiteral("memory")).xml());
            auto *w = game.widget();
            clickSpeaker(w);
            const QList<zt::Game5ChoiceItem> order = w->memoryOrder();
            QCOMPARE(order.size(), 3);
            const QString first = order.at(0).src;
            const QString second = order.at(1).src;
            const QString third = order.at(2).src;

            // The second card first: wrong, and the first is still expected.
            clickCard(w, second);
            QCOMPARE(w->feedbackImage().cacheKey(), w->wrongImage().cacheKey());
            QCOMPARE(w->memoryPosition(), 0);
            QVERIFY(w->boxes().at(game5fixture::cardIndex(w, second)).used);
            tick(w, "on_feedbackEnd");
            clickCard(w, first);
            QCOMPARE(w->memoryPosition(), 1);
            QVERIFY(w->feedbackImage().isNull());
            clickCard(w, third);
            QCOMPARE(w->feedbackImage().cacheKey(), w->wrongImage().cacheKey());
            QCOMPARE(w->memoryPosition(), 1);
            const QList<Game5Box> boxes = w->boxes();
            QVERIFY(!boxes.at(game5fixture::cardIndex(w, first)).used);
            QVERIFY(isGrey(boxes.at(game5fixture::cardIndex(w, first))));
            QVERIFY(boxes.at(game5fixture::cardIndex(w, third)).used);
            QVERIFY(!w->isAnswered());

            clickCard(w, second);
            QCOMPARE(w->memoryPosition(), 2);
            QVERIFY(!w->isAnswered());
            // The third is still grey and used from its wrong click.
            clickCard(w, third);
            QCOMPARE(w->memoryPosition(), 2);
            clickCard(w, first);
            QCOMPARE(w->feedbackImage().cacheKey(), w->wrongImage().cacheKey());
            clickCard(w, third);
            QVERIFY(w->isAnswered());
            QCOMPARE(w->boxes().size(), 1);
            QCOMPARE(w->boxes().at(0).item.src, third);
            QCOMPARE(w->feedbackImage().cacheKey(), w->correctImage().cacheKey());
        }
    }

    // The hint sounds of memory mode: every 100 ms the queue looks at the
    // player; the next sound starts at the first look after the previous one
    // ended. A click on the speaker meanwhile does not start them again; a
    // sound outside the media folder is not played.
    void soundSequence()
    {
        Config config = threeCards(QStringLiteral("memory"));
        config.choices.replace(QStringLiteral("c.wav"), QStringLiteral("../../../../c.wav"));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        clickSpeaker(w);
        QTimer *timer = w->memorySoundTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        QStringList expected;
        for (const zt::Game5ChoiceItem &card : w->memoryOrder())
            expected << card.hint;
        QCOMPARE(w->soundQueue(), expected);
        QVERIFY(game.player->opened.isEmpty());
        expected.removeAll(QStringLiteral("../../../../c.wav"));

        QStringList played;
        for (int look = 0; look < 20 && timer->isActive(); ++look) {
            const int before = game.player->opened.size();
            tick(w, "on_memorySound");
            if (game.player->opened.size() > before) {
                played << lastSound(game);
                QVERIFY(game.item->isSoundPlaying());
                // While it plays, the next looks wait.
                tick(w, "on_memorySound", 3);
                QCOMPARE(game.player->opened.size(), before + 1);
                clickSpeaker(w);
                QCOMPARE(game.player->opened.size(), before + 1);
                game.player->stop();
                QVERIFY(!game.item->isSoundPlaying());
            }
        }
        QCOMPARE(played, expected);
        QVERIFY(!timer->isActive());
        QVERIFY(w->soundQueue().isEmpty());
    }

    // With the program's own player the queue waits for each sound's real
    // end: a second of tone each, so a sound never starts within 0.8 s of
    // the one before, and all three play.
    void realPlayerSequence()
    {
        Config config = threeCards(QStringLiteral("memory"));
        QDir().mkpath(game5fixture::gameFolder());
        for (const char *name : {"a", "b", "c"}) {
            const QString sound = QStringLiteral("%1.wav").arg(QLatin1String(name));
            QVERIFY(QFile::copy(zt::test::TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                                game5fixture::gameFolder() + QLatin1Char('/') + sound));
        }
        auto game = openGame(config.xml());
        game.item->setAudioPlayer(nullptr);
        auto *w = game.widget();
        clickSpeaker(w);
        QStringList expected;
        for (const zt::Game5ChoiceItem &card : w->memoryOrder())
            expected << card.hint;
        QStringList started;
        QList<qint64> at;
        bool sawPlaying = false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && (w->memorySoundTimer()->isActive() || game.item->isSoundPlaying())) {
            QTest::qWait(10);
            zt::AbstractAudioPlayer *player = game.item->audioPlayer();
            if (!player)
                continue;
            const QString source = player->lastSource().mid(player->lastSource().lastIndexOf(QLatin1Char('/')) + 1);
            if (started.isEmpty() || started.last() != source) {
                started << source;
                at << clock.elapsed();
            }
            sawPlaying = sawPlaying || game.item->isSoundPlaying();
        }
        QCOMPARE(started, expected);
        QVERIFY(sawPlaying);
        for (int i = 1; i < at.size(); ++i)
            QVERIFY2(at.at(i) - at.at(i - 1) >= 800, qPrintable(QString::number(at.at(i) - at.at(i - 1))));
        QVERIFY(!game.item->isSoundPlaying());
    }

    // A hint picture with its text comes up over the game; a click, also on a
    // card, only closes it. Without picture and text no overlay comes.
    void hintOverlay()
    {
        game5fixture::writePicture(QStringLiteral("obrazky/pes.png"), 120, 90);
        Config config = threeCards();
        config.choices = choice(item(QStringLiteral("A"), QStringLiteral("obrazky/chybi.png"), false)
                                    + item(QStringLiteral("B"), QStringLiteral("obrazky/pes.png"), true,
                                           QStringLiteral("Kdo#štěká?")),
                                QStringLiteral("text"), QStringLiteral("images"))
                         + choice(item(QStringLiteral("D"), QStringLiteral("obrazky/chybi.png"), true),
                                  QStringLiteral("text"), QStringLiteral("images"));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        clickSpeaker(w);
        QVERIFY(w->isOverlayShown());
        QCOMPARE(w->hintImage().size(), QSize(120, 90));
        QCOMPARE(w->overlayText(), QStringLiteral("Kdo\nštěká?"));
        QVERIFY(game.player->opened.isEmpty());
        clickCard(w, QStringLiteral("A"));
        QVERIFY(!w->isOverlayShown());
        QVERIFY(w->hintImage().isNull());
        QVERIFY(w->overlayText().isEmpty());
        QVERIFY(!isGrey(w->boxes().at(game5fixture::cardIndex(w, QStringLiteral("A")))));
        QVERIFY(w->feedbackImage().isNull());
        clickCard(w, QStringLiteral("B"));
        QVERIFY(w->isAnswered());
        // The next level's picture does not load and it has no text.
        click(w, QPoint(5, 5));
        QVERIFY(w->hintImage().isNull());
        QVERIFY(!w->isOverlayShown());
    }

    // The continue button skips a level without a judgement; after the last
    // the final overlay comes, and the next click starts the game again with
    // the file read anew.
    void continueAndRestart()
    {
        game5fixture::writePicture(QStringLiteral("dalsi.png"), 100, 50);
        game5fixture::writePicture(QStringLiteral("konec.png"), 300, 200);
        Config config = threeCards();
        config.continueButton = QStringLiteral("src=\"dalsi.png\" width=\"100\" height=\"100\"");
        config.graphics.replace(QStringLiteral("final_image=\"\""), QStringLiteral("final_image=\"konec.png\""));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        clickSpeaker(w);
        QCOMPARE(w->currentChoice().items.size(), 3);
        const QPoint next = w->continueRect().center();
        clickCard(w, QStringLiteral("A"));
        click(w, next);
        QVERIFY(w->feedbackImage().isNull());
        QCOMPARE(w->currentChoice().items.value(0).src, QStringLiteral("D"));
        QCOMPARE(w->boxes().size(), 2);
        QVERIFY(!isGrey(w->boxes().at(0)));

        // The file changes while the game runs: the restart reads the new one.
        config.choices += choice(item(QStringLiteral("F"), QStringLiteral("f.wav"), true));
        game5fixture::writeConfig(config.xml());
        click(w, next);
        QVERIFY(w->isFinished());
        QVERIFY(w->isOverlayShown());
        QCOMPARE(w->finalImage().size(), QSize(300, 200));
        click(w, QPoint(400, 300));
        QVERIFY(!w->isFinished());
        QVERIFY(!w->isOverlayShown());
        QVERIFY(w->isAnswered());
        QVERIFY(!w->isChoiceShown());
        QVERIFY(w->boxes().isEmpty());
        QCOMPARE(w->choices().size(), 3);
        clickSpeaker(w);
        QCOMPARE(w->boxes().size(), 3);
    }

    // The file gone when the game starts again: the message, and no round
    // starts, neither from the speaker nor from the continue button; the
    // last level is not played once more.
    void restartWithoutFile()
    {
        game5fixture::writePicture(QStringLiteral("dalsi.png"), 100, 50);
        Config config = threeCards();
        config.continueButton = QStringLiteral("src=\"dalsi.png\" width=\"100\" height=\"100\"");
        auto game = openGame(config.xml());
        auto *w = game.widget();
        const QPoint speaker = w->speaker().rect.center();
        const QPoint next = w->continueRect().center();
        clickSpeaker(w);
        click(w, next);
        click(w, next);
        QVERIFY(w->isFinished());
        QVERIFY(QFile::remove(game5fixture::gameFolder() + QStringLiteral("/game5_config.xml")));
        zt::test::ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        click(w, QPoint(400, 300));
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        for (const QPoint &p : {speaker, next, QPoint(400, 300), speaker})
            click(w, p);
        QVERIFY(w->boxes().isEmpty());
        QVERIFY(!w->isChoiceShown());
        QVERIFY(!w->isOverlayShown());
        QVERIFY(w->currentChoice().items.isEmpty());
        QCOMPARE(answer.answered(), 1);
    }

    // A file without levels ends at the first click on the speaker.
    void noLevels()
    {
        Config config;
        auto game = openGame(config.xml());
        auto *w = game.widget();
        QVERIFY(w->choices().isEmpty());
        clickSpeaker(w);
        QVERIFY(w->isFinished());
        QVERIFY(w->isOverlayShown());
        QVERIFY(w->boxes().isEmpty());
    }

    // Before the first round a click beside the speaker makes it pulse: it
    // grows about its centre to above 1.4 times its size and shrinks back.
    void speakerPulse()
    {
        auto game = openGame(threeCards().xml());
        auto *w = game.widget();
        Game5ItemSpeaker *speaker = w->speakerObject();
        const QRect rest = speaker->rect;
        click(w, QPoint(700, 500));
        QVERIFY(speaker->animationTimer()->isActive());
        QVERIFY(w->boxes().isEmpty());
        int ticks = 0;
        double largest = 1.0;
        while (speaker->animationTimer()->isActive() && ticks < 200) {
            speaker->slot_animation();
            largest = std::max(largest, speaker->scale);
            if (ticks == 20) {
                const QRect grown = speaker->scaledRect();
                QVERIFY(grown.width() > rest.width());
                QVERIFY(qAbs(grown.center().x() - rest.center().x()) <= 1);
                QVERIFY(qAbs(grown.center().y() - rest.center().y()) <= 1);
            }
            ++ticks;
        }
        QVERIFY(ticks >= 75 && ticks <= 85);
        QVERIFY(largest > 1.4);
        QCOMPARE(speaker->scale, 1.0);
        QCOMPARE(speaker->scaledRect(), rest);
    }

    // One zoom step: each corner 40 % of the way, the last 20 pixels at
    // once; the zoom ends when both corners arrived in one step; the text
    // grows with the card. A grey picture card keeps its alpha.
    void zoomStepsAndGrey()
    {
        Game5Box box;
        box.rect = QRect(QPoint(0, 0), QPoint(99, 49));
        box.target = QRect(QPoint(100, 50), QPoint(399, 199));
        box.fontSize = 10;
        box.animating = true;
        box.animateStep();
        QCOMPARE(box.rect, QRect(QPoint(40, 20), QPoint(219, 109)));
        QCOMPARE(box.fontSize, 10.0 * 90 / 50);
        QVERIFY(box.animating);
        Game5Box near;
        near.rect = QRect(QPoint(90, 45), QPoint(390, 190));
        near.target = box.target;
        near.animating = true;
        near.animateStep();
        QCOMPARE(near.rect, near.target);
        QVERIFY(!near.animating);

        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(200, 100, 50, 255));
        picture.setPixel(1, 0, qRgba(0, 0, 255, 128));
        Game5Box card;
        card.color = QColor(10, 20, 30, 77);
        card.image = QPixmap::fromImage(picture);
        card.greyOut();
        QCOMPARE(card.color, QColor(225, 225, 225, 77));
        const QImage grey = card.image.toImage().convertToFormat(QImage::Format_ARGB32);
        const int g0 = int(0.299 * 200 + 0.587 * 100 + 0.114 * 50);
        QCOMPARE(grey.pixel(0, 0), qRgba(g0, g0, g0, 255));
        QCOMPARE(qAlpha(grey.pixel(1, 0)), 128);
        QCOMPARE(qRed(grey.pixel(1, 0)), qGreen(grey.pixel(1, 0)));
    }
};

ZT_TEST_MAIN(TestGame5Play)
#include "tst_game5play.moc"
