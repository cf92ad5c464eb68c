// The calendar game at play: the calendars flipped and counted, the faces and
// the rolling of the smiley driven tick by tick, the levels opened from the
// panel, the layout of the calendars, the sounds and colours through its item,
// and the files it cannot read.

#include "games/bingo/game8item.h"
#include "games/bingo/game8itemw.h"
#include "scene/items/media/silentaudioplayer.h"
#include "support/testenv.h"
#include "configfiles.h"
#include "gamefixture.h"

#include <QImage>
#include <QResizeEvent>
#include <memory>

using zt::Game8Calendar;
using zt::Game8ItemW;
using zt::test::TestEnv;

using configfiles::boxRecorder;

namespace {

// A deck as "name:page,page" with each page "src=name" and a "+" before a
// right one; the file of levels of such decks (levels split by "|").
QByteArray game8Xml(const QString &levels, const QString &attributes = QString())
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game header=\"Bingo\" ")
                   + attributes + QStringLiteral(">\n");
    for (const QString &level : levels.split(QLatin1Char('|'))) {
        text += QStringLiteral("<level header=\"\">\n");
        for (const QString &deck : level.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = deck.section(QLatin1Char(':'), 0, 0);
            text += QStringLiteral("  <deck name=\"%1\">\n").arg(name);
            for (QString page : deck.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const bool right = page.startsWith(QLatin1Char('+'));
                if (right)
                    page.remove(0, 1);
                text += QStringLiteral("    <item src=\"%1\" name=\"%2\" correct=\"%3\" />\n")
                            .arg(page.section(QLatin1Char('='), 0, 0), page.section(QLatin1Char('='), 1),
                                 right ? QStringLiteral("true") : QStringLiteral("false"));
            }
            text += QStringLiteral("  </deck>\n");
        }
        text += QStringLiteral("</level>\n");
    }
    return (text + QStringLiteral("</game>")).toUtf8();
}

QString writeFolder(const QByteArray &xml)
{
    const QString folder = TestEnv::freshDir(QStringLiteral("game8"));
    configfiles::writeFile(folder + QStringLiteral("/game8_config.xml"), xml);
    return folder;
}

void resizeGame(QWidget *game, const QSize &size)
{
    const QSize old = game->size();
    game->resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(game, &event);
}

// The widget without an item, on a folder holding the file, laid out.
std::unique_ptr<Game8ItemW> openGame(const QByteArray &xml, const QSize &size = QSize(1000, 600))
{
    auto game = std::make_unique<Game8ItemW>(nullptr, writeFolder(xml), nullptr);
    resizeGame(game.get(), size);
    return game;
}

// Ticks until the smiley stops rolling (at most a few hundred).
void settle(Game8ItemW *game)
{
    for (int i = 0; i < 500 && (game->ball().speed > 0 || !game->ball().pendingImage.isEmpty()); ++i)
        game->step();
}

void clickCalendar(Game8ItemW *game, int index)
{
    game->pressAt(game->calendars().at(index).rect.center());
}

class RecordingPlayer : public zt::SilentAudioPlayer {
public:
    QStringList opened;
    void open(bool, const QString &src, const QString &) override { opened << src.section(QLatin1Char('/'), -1); }
};

} // namespace

class TestGame8Play : public QObject {
    Q_OBJECT

private slots:
    void faces_data()
    {
        QTest::addColumn<int>("calendars");
        QTest::addColumn<QStringList>("faces");
        QTest::newRow("one") << 1 << QStringList{"smajlik1.png", "smajlik2.png"};
        QTest::newRow("two") << 2 << QStringList{"smajlik1.png", "smajlik3.png", "smajlik4.png"};
        QTest::newRow("three") << 3 << QStringList{"smajlik1.png", "smajlik2.png", "smajlik3.png", "smajlik4.png"};
        QTest::newRow("four") << 4
                              << QStringList{"smajlik1.png", "smajlik5.png", "smajlik2.png", "smajlik3.png",
                                             "smajlik4.png"};
    }
    // The face the smiley arrives with for each count of right calendars.
    void faces()
    {
        QFETCH(int, calendars);
        QFETCH(QStringList, faces);
        QStringList decks;
        for (int i = 0; i < calendars; ++i)
            decks << QStringLiteral("d%1:+a.png=A").arg(i);
        auto game = openGame(game8Xml(decks.join(QLatin1Char(' '))));
        QStringList seen;
        settle(game.get());
        seen << game->faceName();
        for (int i = 0; i < calendars; ++i) {
            clickCalendar(game.get(), i);
            QCOMPARE(game->correctCount(), i + 1);
            settle(game.get());
            seen << game->faceName();
        }
        QCOMPARE(seen, faces);
    }

    // The smiley rolls 10 pixels and turns 10 degrees a tick with the rolling
    // face, takes its face on arrival and turns upright 5 degrees a tick.
    void rolling()
    {
        auto game = openGame(game8Xml(QStringLiteral("a:+a.png b:+b.png")));
        settle(game.get());
        for (int i = 0; i < 100; ++i)
            game->step();
        QCOMPARE(game->ball().angle, 0.0);
        // 0.05 of the free width: (1000 - 120) * 0.05.
        QCOMPARE(game->ball().x, 44.0);
        clickCalendar(game.get(), 0);
        QCOMPARE(game->ball().targetX, 440.0);
        QCOMPARE(game->faceName(), QStringLiteral("smajlik2.png"));
        for (int tick = 1; tick <= 3; ++tick) {
            game->step();
            QCOMPARE(game->ball().x, 44.0 + 10 * tick);
            QCOMPARE(game->ball().angle, 10.0 * tick);
            QCOMPARE(game->faceName(), QStringLiteral("smajlik2.png"));
            QCOMPARE(game->ball().shadowRect.left(), int(game->ball().x + 0.1 * game->ball().width));
        }
        settle(game.get());
        QCOMPARE(game->ball().x, 440.0);
        QCOMPARE(game->faceName(), QStringLiteral("smajlik3.png"));
        // 39 ticks of 10 degrees left it at 30, and the tick of the arrival
        // turned it back once.
        QList<double> angles;
        for (int i = 0; i < 8; ++i) {
            angles << game->ball().angle;
            game->step();
        }
        QCOMPARE(angles, (QList<double>{25, 20, 15, 10, 5, 0, 0, 0}));
    }

    // A bounce goes up and back to the floor on the horizontal panel; on the
    // vertical one the smiley rests while no calendar is right.
    void bouncing()
    {
        auto game = openGame(game8Xml(QStringLiteral("a:+a.png b:b.png,+c.png")));
        settle(game.get());
        const zt::Game8ItemBall &ball = game->ball();
        const double rest = ball.floorY - ball.height;
        QVERIFY(ball.topY < rest);
        double highest = rest;
        for (int i = 0; i < 70; ++i) {
            game->step();
            highest = std::min(highest, ball.y);
            QVERIFY(ball.y <= rest + 1e-9 && ball.y >= ball.topY - 1e-9);
        }
        QVERIFY(highest < rest - 1);
        // Read again after the configurator, the smiley starts where the
        // layout puts it (0.87 of the height) and falls onto the panel's
        // floor a tenth of its height a tick.
        game->reloadConfig();
        QCOMPARE(ball.y, double(int(0.87 * 600) - ball.height));
        game->step();
        QCOMPARE(ball.y, double(int(0.87 * 600) - ball.height) + 0.1 * ball.height);

        auto vertical = openGame(game8Xml(QStringLiteral("a:+a.png b:b.png,+c.png"), QStringLiteral("panel_position=\"vertical\"")));
        const zt::Game8ItemBall &still = vertical->ball();
        QCOMPARE(still.floorY - still.height, still.topY);
        QCOMPARE(vertical->faceName(), QStringLiteral("smajlik1.png"));
        QCOMPARE(still.shadowColor, QColor(QStringLiteral("#000")));
        const double y = still.y;
        for (int i = 0; i < 20; ++i)
            vertical->step();
        QCOMPARE(still.y, double(still.topY));
        QVERIFY(y >= still.topY);
        clickCalendar(vertical.get(), 0);
        QCOMPARE(vertical->faceName(), QStringLiteral("smajlik3.png"));
        QCOMPARE(still.shadowColor, QColor(QStringLiteral("#7f7f7f")));
    }

    // A finished level goes on from a click on the panel, the last to the
    // first; an unfinished one does not. Captions do not flip.
    void levels()
    {
        auto game = openGame(game8Xml(QStringLiteral("a:+a.png,b.png|c:c.png,+d.png e:+e.png")));
        QCOMPARE(game->levelCount(), 2);
        const QPoint panel = game->panelRect().center();
        game->pressAt(panel);
        QCOMPARE(game->levelIndex(), 0);
        const Game8Calendar first = game->calendars().at(0);
        game->pressAt(QPoint(first.captionRect.center().x(), first.captionRect.bottom()));
        QCOMPARE(game->calendars().at(0).index, -1);
        clickCalendar(game.get(), 0);
        QCOMPARE(game->correctCount(), 1);
        game->pressAt(panel);
        QCOMPARE(game->levelIndex(), 1);
        QCOMPARE(game->calendars().size(), 2);
        QCOMPARE(game->correctCount(), 0);
        QCOMPARE(game->calendars().at(0).caption.text, QStringLiteral("c"));
        clickCalendar(game.get(), 0);
        clickCalendar(game.get(), 1);
        QCOMPARE(game->correctCount(), 1);
        clickCalendar(game.get(), 0);
        QCOMPARE(game->correctCount(), 2);
        game->pressAt(panel);
        QCOMPARE(game->levelIndex(), 0);
        QCOMPARE(game->calendars().at(0).index, -1);
    }

    // A deck without a right page (left empty, or none marked) does not keep
    // the level from its end: the others shown right finish it, the smiley
    // arrives with its widest smile and the panel leads on.
    void deckWithoutARightPage_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<int>("toClick");
        QTest::addColumn<QString>("face");
        // The faces of one and of two calendars found out of as many.
        QTest::newRow("none marked") << QStringLiteral("a:+a.png,b.png c:c.png,d.png|e:+e.png") << 1
                                     << QStringLiteral("smajlik2.png");
        QTest::newRow("empty deck") << QStringLiteral("a:+a.png b:+b.png c:|e:+e.png") << 2
                                    << QStringLiteral("smajlik4.png");
        QTest::newRow("nothing to find") << QStringLiteral("a:a.png c:|e:+e.png") << 0 << QString();
    }
    void deckWithoutARightPage()
    {
        QFETCH(QString, levels);
        QFETCH(int, toClick);
        QFETCH(QString, face);
        auto game = openGame(game8Xml(levels));
        const QPoint panel = game->panelRect().center();
        for (int i = 0; i < toClick; ++i) {
            game->pressAt(panel);
            QCOMPARE(game->levelIndex(), 0);
            clickCalendar(game.get(), i);
        }
        QCOMPARE(game->correctCount(), toClick);
        QVERIFY2(game->describe().startsWith(QStringLiteral("state=done")), qPrintable(game->describe()));
        if (toClick > 0) {
            settle(game.get());
            QCOMPARE(game->faceName(), face);
        }
        game->pressAt(panel);
        QCOMPARE(game->levelIndex(), 1);
        QVERIFY(game->describe().startsWith(QStringLiteral("state=playing")));
    }

    // Rows of 2 put three calendars in two columns, the third at the left of
    // the second row; rows of 0 lay out as one row. An empty widget lays out
    // nothing.
    void layout()
    {
        const QString decks = QStringLiteral("a:a.png b:b.png c:c.png");
        auto two = openGame(game8Xml(decks, QStringLiteral("rows=\"2\"")));
        QList<Game8Calendar> calendars = two->calendars();
        QCOMPARE(calendars.at(0).rect.top(), calendars.at(1).rect.top());
        QVERIFY(calendars.at(2).rect.top() > calendars.at(0).rect.bottom());
        QCOMPARE(calendars.at(2).rect.left(), calendars.at(0).rect.left());
        QVERIFY(calendars.at(1).rect.left() > calendars.at(0).rect.right());

        auto zero = openGame(game8Xml(decks, QStringLiteral("rows=\"0\"")));
        calendars = zero->calendars();
        QCOMPARE(calendars.at(0).rect.top(), calendars.at(2).rect.top());
        QVERIFY(calendars.at(0).rect.width() > 32);
        // The calendars lie below the title and above the panel.
        QVERIFY(calendars.at(0).rect.top() > zero->headerLabels().at(0).rect.bottom());
        QVERIFY(calendars.at(0).captionRect.bottom() < zero->panelRect().top());
        // The caption strip overlaps the body by a tenth of its height.
        QCOMPARE(calendars.at(0).captionRect.top(),
                 int(calendars.at(0).rect.bottom() - 0.1 * calendars.at(0).captionRect.height()));

        // The panel on the right: the calendars keep to its left, the smiley
        // stands on it.
        auto right = openGame(game8Xml(decks, QStringLiteral("panel_position=\"vertical\"")));
        QCOMPARE(right->panelRect(), QRect(QPoint(800 + 20, 600 - 540 + 12), QPoint(1000 - 1 - 20, 600 - 1 - 12)));
        QVERIFY(right->calendars().at(2).rect.right() < right->panelRect().left());
        QCOMPARE(right->ball().x, 830.0);
        QCOMPARE(right->ball().width, 140);

        auto empty = openGame(game8Xml(decks), QSize(0, 0));
        empty->relayout();
        QCOMPARE(empty->calendars().at(0).rect, QRect(0, 0, 32, 32));
        QVERIFY(empty->panelRect().isNull());
    }

    // A deck name's "#" is a line break of the caption; a page's own name
    // replaces it; a picture outside the folder counts as missing, and its
    // page counts as usual.
    void captionsAndPictures()
    {
        const QString folder = writeFolder(QByteArray());
        QImage picture(80, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + QStringLiteral("/in.png")));
        QVERIFY(picture.save(folder + QStringLiteral("/../out8.png")));
        configfiles::writeFile(folder + QStringLiteral("/game8_config.xml"),
                               game8Xml(QStringLiteral("Dva#řádky:+in.png=,../out8.png=Venku"),
                                        QStringLiteral("calendar_top=\"../out8.png\" calendar_bottom=\"in.png\"")));
        Game8ItemW game(nullptr, folder, nullptr);
        resizeGame(&game, QSize(1000, 600));
        Game8Calendar calendar = game.calendars().at(0);
        QCOMPARE(calendar.caption.text, QStringLiteral("Dva\nřádky"));
        QCOMPARE(calendar.caption.font.pixelSize(), int(0.7 * calendar.captionRect.height() / 2));
        QCOMPARE(calendar.pixmap.size(), calendar.imageRect.size());
        // The calendar picture outside: both built-in ones.
        QCOMPARE(game.calendarBottom().size(), QPixmap(QStringLiteral(":/games/game8/resources/images/game8/kalendar_spodek.png")).size());
        clickCalendar(&game, 0);
        calendar = game.calendars().at(0);
        QVERIFY(!calendar.pixmap.isNull());
        // Cut to the slot's aspect.
        QVERIFY(qAbs(double(calendar.pixmap.width()) / calendar.pixmap.height()
                     - double(calendar.imageRect.width()) / calendar.imageRect.height())
                < 0.05);
        QVERIFY(calendar.pixmap.width() < 80);
        QCOMPARE(calendar.caption.text, QStringLiteral("Dva\nřádky"));
        clickCalendar(&game, 0);
        calendar = game.calendars().at(0);
        QVERIFY(calendar.pixmap.isNull());
        QCOMPARE(calendar.caption.text, QStringLiteral("Venku"));
        QCOMPARE(calendar.index, 1);
        QCOMPARE(game.correctCount(), 0);
    }

    // A later version warns and plays on; a missing file says so and shows
    // nothing, though the smiley's timer runs as always.
    void versionAndMissingFile()
    {
        auto boxes = boxRecorder();
        auto game = openGame(game8Xml(QStringLiteral("a:+a.png"), QStringLiteral("version=\"2\"")));
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Varování")});
        QCOMPARE(boxes->texts(),
                 QStringList{QStringLiteral("Verze se neshoduje s konfigurací, hra nemusí fungovat správně.")});
        QVERIFY(game->stepTimer().isActive());
        clickCalendar(game.get(), 0);
        QCOMPARE(game->correctCount(), 1);

        auto none = std::make_unique<Game8ItemW>(nullptr, TestEnv::freshDir(QStringLiteral("none")), nullptr);
        resizeGame(none.get(), QSize(1000, 600));
        QCOMPARE(boxes->texts().value(1), QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
        QVERIFY(none->stepTimer().isActive());
        QVERIFY(none->calendars().isEmpty());
        none->pressAt(none->panelRect().center());
        QCOMPARE(none->levelIndex(), 0);
        QCOMPARE(none->describe().left(10), QStringLiteral("state=none"));
    }

    // Through its item the game plays its sounds: right, wrong off the only
    // right page, a page flip between wrong pages, and a single page once.
    // The item takes the colours of the file, an invalid panel colour keeps
    // the one before, and it paints the background inside a margin.
    void item()
    {
        auto window = gamefixture::openWindow();
        QVERIFY(window);
        const QString config = QStringLiteral("swf/user_swf/exc0001/game8_config.xml");
        auto *item = dynamic_cast<zt::Game8Item *>(gamefixture::insertGame(
            window.get(), config,
            game8Xml(QStringLiteral("a:+a.png,b.png b:c.png,d.png c:e.png"),
                     QStringLiteral("background=\"#0000ff\" panel_color=\"#00ff00\""))));
        QVERIFY(item);
        auto *player = new RecordingPlayer;
        item->setAudioPlayer(player);
        Game8ItemW *game = item->gameWidget();
        QVERIFY(game->width() > 0);
        for (int calendar : {0, 0, 1, 1, 2, 2})
            clickCalendar(game, calendar);
        QCOMPARE(player->opened, (QStringList{"right.mp3", "wrong.mp3", "page_flip.mp3", "page_flip.mp3",
                                              "page_flip.mp3"}));
        QCOMPARE(item->backgroundColor(), QColor(Qt::blue));
        QCOMPARE(item->panelColor(), QColor(Qt::green));
        item->setPanelColor(QStringLiteral("no colour"));
        QCOMPARE(item->panelColor(), QColor(Qt::green));
        const QImage image = game->grab().toImage();
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::blue));
        QVERIFY(image.pixelColor(0, 0) != QColor(Qt::blue));
        QVERIFY(image.pixelColor(game->width() - 2, game->height() / 3) != QColor(Qt::blue));
        QCOMPARE(image.pixelColor(game->panelRect().right() - 1, game->panelRect().top() + 1), QColor(Qt::green));
        // The smiley's shadow is a plain ellipse: no black outline at its ends.
        const QRect shadow = game->ball().shadowRect;
        for (int x = shadow.left() - 1; x <= shadow.left() + 1; ++x)
            QVERIFY(image.pixelColor(x, shadow.center().y()) != QColor(Qt::black));
        QVERIFY(game->describe().contains(QStringLiteral("level=0/1")));
    }
};

ZT_TEST_MAIN(TestGame8Play)
#include "tst_game8play.moc"
