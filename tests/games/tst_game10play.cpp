// The mark-the-words game at play: the letters laid out on a line, together
// or one word a row, a marking judged right or wrong from either end, the
// cards on the page placed under the pointer and dropped by a click, the
// level's end with its picture, the next level and the final picture, the
// drawing of the cells and the marking, and a locked against an unlocked row.

#include "configfiles.h"
#include "gamefixture.h"
#include "games/markwords/game10item.h"
#include "games/markwords/game10itemproxy.h"
#include "games/markwords/game10itemw.h"
#include "support/testenv.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <memory>

using zt::Game10Item;
using zt::Game10ItemProxy;
using zt::Game10ItemW;
using zt::Game10Letter;

namespace {

const char *const game10playConfig = "swf/user_swf/exc0001/game10_config.xml";

// A file of the levels (each "<level ...>...</level>").
QByteArray game10playXml(int mode, const QString &levels, const QString &finalImage = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game version=\"1\" mode=\"%1\" "
                          "final_image=\"%2\" font=\"Arial\" font_size=\"1000\">\n\n%3\n</game>")
        .arg(mode)
        .arg(finalImage, levels)
        .toUtf8();
}

QString game10playLevel(const QStringList &words, const QList<bool> &correct, const QString &layout = "line",
                        const QString &category = QString())
{
    QString text = QStringLiteral("<level layout=\"%1\" category=\"%2\">\n").arg(layout, category);
    for (int i = 0; i < words.size(); ++i)
        text += QStringLiteral("<item src=\"%1\" correct=\"%2\"/>\n")
                    .arg(words.at(i), correct.value(i) ? QStringLiteral("true") : QStringLiteral("false"));
    return text + QStringLiteral("</level>\n");
}

// The widget alone (no item) on a folder holding the file, sized.
std::unique_ptr<Game10ItemW> game10playWidget(const QByteArray &xml, const QSize &size = QSize(800, 200))
{
    const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("game10"));
    configfiles::writeFile(folder + QStringLiteral("/game10_config.xml"), xml);
    auto game = std::make_unique<Game10ItemW>(nullptr, folder, nullptr);
    game->resizeTo(size.width(), size.height());
    return game;
}

// Marks from the centre of letter a to the centre of letter b.
void game10playMark(Game10ItemW *game, int a, int b)
{
    const QList<Game10Letter> letters = game->letters();
    game->pressAt(letters.at(a).rect.center());
    game->moveTo(letters.at(b).rect.center());
    game->releaseAt(letters.at(b).rect.center());
}

QString game10playActive(const Game10ItemW *game)
{
    QString text;
    for (const Game10Letter &letter : game->letters())
        text += letter.active ? letter.text : QStringLiteral("_");
    return text;
}

QStringList game10playCards(const Game10ItemW *game)
{
    QStringList texts;
    for (Game10ItemProxy *card : game->cards())
        texts << card->text();
    return texts;
}

void game10playMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(scenePos);
    event.setLastScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    scene->sendEvent(item, &event);
}

// The bounding box of the dark pixels inside the rectangle.
QRect game10playInk(const QImage &image, const QRect &inside)
{
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && c.red() < 80 && c.green() < 80 && c.blue() < 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A mouse event of the view's viewport at the scene point.
void game10playViewMouse(QGraphicsView *view, QEvent::Type type, const QPointF &scenePos)
{
    const QPoint at = view->mapFromScene(scenePos);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

class TestGame10Play : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    Game10Item *insert(const QByteArray &xml)
    {
        return dynamic_cast<Game10Item *>(
            gamefixture::insertGame(window.get(), QString::fromLatin1(game10playConfig), xml));
    }
    static QString gameFolder() { return zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001"); }

    // A press, a move and a release of the pointer on the page from letter a
    // to letter b of the item's game.
    static void markOnPage(Game10Item *item, int a, int b)
    {
        const QList<Game10Letter> letters = item->gameWidget()->letters();
        QGraphicsScene *scene = item->scene();
        const QPointF from = item->gameToScene(QPointF(letters.at(a).rect.center()));
        const QPointF to = item->gameToScene(QPointF(letters.at(b).rect.center()));
        game10playMouse(scene, item, QEvent::GraphicsSceneMousePress, from);
        game10playMouse(scene, item, QEvent::GraphicsSceneMouseMove, to);
        game10playMouse(scene, item, QEvent::GraphicsSceneMouseRelease, to);
    }

private slots:
    void init()
    {
        zt::installGameItems();
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // Mode 1 on one line: a space's width between the words, all on one row
    // and inside the widget; mode 0: no gap; a column: one word a row.
    void layout()
    {
        const QString level = game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {false, true});
        auto spaced = game10playWidget(game10playXml(1, level));
        QList<Game10Letter> letters = spaced->letters();
        QCOMPARE(letters.size(), 8);
        const int space = QFontMetrics(spaced->font()).horizontalAdvance(QLatin1Char(' '));
        QVERIFY(space > 0);
        QCOMPARE(letters.at(5).rect.left(), letters.at(4).rect.right() + 1 + space);
        QCOMPARE(letters.at(1).rect.left(), letters.at(0).rect.right() + 1);
        for (const Game10Letter &letter : letters) {
            QCOMPARE(letter.rect.top(), letters.first().rect.top());
            QCOMPARE(letter.rect.height(), spaced->font().pixelSize());
            QVERIFY(spaced->rect().contains(letter.rect));
        }
        // The text fits 80 % of the widget's width.
        QVERIFY(letters.last().rect.right() - letters.first().rect.left() <= 640);

        auto together = game10playWidget(game10playXml(0, level));
        letters = together->letters();
        QCOMPARE(letters.at(5).rect.left(), letters.at(4).rect.right() + 1);

        auto column = game10playWidget(game10playXml(1, game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")},
                                                                       {true, true}, QStringLiteral("column"))),
                                       QSize(400, 400));
        letters = column->letters();
        QCOMPARE(letters.at(5).rect.top(), letters.at(0).rect.top() + letters.at(0).rect.height());
        // Each row is centred on the widest word's start.
        QCOMPARE(letters.at(5).rect.left(), letters.at(0).rect.left());

        // Made small and large again, the letters grow back to the size a
        // game made large has.
        const int large = spaced->letters().first().rect.height();
        spaced->resizeTo(200, 50);
        QVERIFY(spaced->letters().first().rect.height() < large);
        spaced->resizeTo(800, 200);
        QCOMPARE(spaced->letters().first().rect.height(), large);
    }

    // Mode 1: the correct second word marked from either end gives its card;
    // the first without its last letter, or the wrong word whole, flashes red
    // for 2000 ms; a marking across both words flashes too.
    void markingMode1_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("left");
        QTest::newRow("forwards") << 5 << 7 << QStringLiteral("pes") << QStringLiteral("kočka___");
        QTest::newRow("backwards") << 7 << 5 << QStringLiteral("pes") << QStringLiteral("kočka___");
        QTest::newRow("first without last") << 0 << 3 << QString() << QStringLiteral("kočkapes");
        QTest::newRow("wrong word") << 0 << 4 << QString() << QStringLiteral("kočkapes");
        QTest::newRow("across") << 3 << 6 << QString() << QStringLiteral("kočkapes");
        QTest::newRow("one letter") << 6 << 6 << QString() << QStringLiteral("kočkapes");
    }

    void markingMode1()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, card);
        QFETCH(QString, left);
        auto game = game10playWidget(
            game10playXml(1, game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {false, true})));
        game10playMark(game.get(), from, to);
        QCOMPARE(game10playActive(game.get()), left);
        QCOMPARE(game10playCards(game.get()), card.isEmpty() ? QStringList() : QStringList{card});
        QVERIFY(!game->isDragging());
        QCOMPARE(game->selectionFirst(), -1);
        QCOMPARE(game->flashTimer().isActive(), card.isEmpty());
        QCOMPARE(game->flashTimer().interval(), 2000);
        if (card.isEmpty()) {
            const QList<Game10Letter> letters = game->letters();
            for (int i = 0; i < letters.size(); ++i)
                QCOMPARE(letters.at(i).color, QColor(i >= std::min(from, to) && i <= std::max(from, to)
                                                         ? QColor(Qt::red)
                                                         : QColor(Qt::transparent)));
            game->on_flashEnd();
            for (const Game10Letter &letter : game->letters())
                QCOMPARE(letter.color, QColor(Qt::transparent));
        } else {
            // The card: the word and two blanks wide, 1.2 font heights high,
            // in 80 % of the letter's size.
            Game10ItemProxy *made = game->cards().first();
            QFont font = game->font();
            font.setPixelSize(int(0.8 * game->letters().at(5).rect.height()));
            const QFontMetrics metrics(font);
            QCOMPARE(made->size().toSize(),
                     QSize(metrics.horizontalAdvance(QStringLiteral("pes  ")), int(1.2 * metrics.height())));
            QVERIFY(made->isFollowing());
            QVERIFY(made->isArmed());
            QCOMPARE(made->grabPoint(), QPoint(int(0.9 * made->size().width()), int(0.9 * made->size().height())));
            QCOMPARE(made->stepTimer().interval(), 25);
            QVERIFY(made->stepTimer().isActive());
        }
    }

    // Mode 0: the letters run together; across both words flashes; either
    // word whole gives its card whatever its flag.
    void markingMode0()
    {
        auto game = game10playWidget(
            game10playXml(0, game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {true, false})));
        game10playMark(game.get(), 2, 6);
        QVERIFY(game->flashTimer().isActive());
        QVERIFY(game->cards().isEmpty());
        game10playMark(game.get(), 7, 5);
        QCOMPARE(game10playCards(game.get()), QStringList{QStringLiteral("pes")});
        game10playMark(game.get(), 0, 4);
        QCOMPARE(game10playCards(game.get()), (QStringList{QStringLiteral("pes"), QStringLiteral("kočka")}));
        QCOMPARE(game10playActive(game.get()), QStringLiteral("________"));
        // Nothing is left, but the level waits for the last card's drop.
        QVERIFY(game->isActive());
        game->checkLevelDone();
        QVERIFY(!game->isActive());
    }

    // A press outside the letters starts nothing; a release without a
    // marking and a move without one change nothing.
    void pressOutside()
    {
        auto game = game10playWidget(
            game10playXml(1, game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {true, true})));
        game->pressAt(QPoint(1, 1));
        QVERIFY(!game->isDragging());
        game->moveTo(game->letters().at(2).rect.center());
        game->releaseAt(game->letters().at(2).rect.center());
        QVERIFY(!game->flashTimer().isActive());
        QCOMPARE(game10playActive(game.get()), QStringLiteral("kočkapes"));
    }

    // Levels with nothing to find end as they are set up: mode 1 without a
    // correct word, and only empty words; a press goes on to the next.
    void levelsWithNothingToMark()
    {
        const QString none = game10playLevel({QStringLiteral("kos")}, {false});
        const QString empty = QStringLiteral("<level layout=\"line\" category=\"\"><item src=\"\" correct=\"true\"/></level>");
        const QString last = game10playLevel({QStringLiteral("pes")}, {true});
        auto game = game10playWidget(game10playXml(1, none + empty + last));
        QCOMPARE(game->levelCount(), 3);
        QVERIFY(!game->isActive());
        QCOMPARE(game->levelIndex(), 0);
        game->pressAt(QPoint(1, 1));
        QCOMPARE(game->levelIndex(), 1);
        QVERIFY(game->letters().isEmpty());
        QVERIFY(!game->isActive());
        game->pressAt(QPoint(1, 1));
        QCOMPARE(game->levelIndex(), 2);
        QVERIFY(game->isActive());
    }

    // A missing file: the message; no level, and presses do nothing.
    void missingFile()
    {
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("missing"));
        auto boxes = configfiles::boxRecorder();
        Game10ItemW game(nullptr, folder, nullptr);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        game.resizeTo(400, 200);
        game.pressAt(QPoint(200, 100));
        QVERIFY(game.letters().isEmpty());
        QVERIFY(!game.isFinished());
        QVERIFY(game.describe().startsWith(QStringLiteral("state=none")));
    }

    // On the page: the card placed under the release point through the item
    // and one step above it, the pointer's moves that the view sees followed,
    // the click that drops it ending the level with its picture; a press
    // goes on, and after the last level the final picture shows and stays.
    void cardsAndLevelsOnThePage()
    {
        QDir().mkpath(gameFolder());
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(QColor(200, 0, 0));
        QVERIFY(red.save(gameFolder() + QStringLiteral("/kocka.png")));
        QImage blue(20, 20, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 200));
        QVERIFY(blue.save(gameFolder() + QStringLiteral("/konec.png")));
        const QString level = game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {true, false},
                                              QStringLiteral("line"), QStringLiteral("KOCKA.png"));
        Game10Item *item = insert(game10playXml(1, level, QStringLiteral("konec.png")));
        QVERIFY(item);
        QVERIFY(item->isLocked());
        item->setPos(30, 40);
        Game10ItemW *game = item->gameWidget();
        QCOMPARE(game->size(), QSize(item->width, item->height));
        QVERIFY(game->isActive());

        markOnPage(item, 0, 4);
        QCOMPARE(game10playCards(game), QStringList{QStringLiteral("kočka")});
        Game10ItemProxy *card = game->cards().first();
        QCOMPARE(card->scene(), item->scene());
        QCOMPARE(card->zValue(), item->zValue() + 1);
        const QPointF release = item->gameToScene(QPointF(game->letters().at(4).rect.center()));
        const QSizeF size = card->size();
        QCOMPARE(card->pos(), QPointF(std::trunc(release.x() - 0.9 * size.width()),
                                      std::trunc(release.y() - 0.9 * size.height())));

        // The view sees the pointer move: the card hangs on it at its grab point.
        QGraphicsView *view = item->scene()->views().first();
        const QPoint viewAt = view->mapFromScene(QPointF(300, 300));
        QMouseEvent move(QEvent::MouseMove, QPointF(viewAt), QPointF(view->viewport()->mapToGlobal(viewAt)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        const QPointF under = view->mapToScene(viewAt);
        const QPointF expected(std::round(under.x() - card->grabPoint().x()), std::round(under.y() - card->grabPoint().y()));
        QTRY_COMPARE(card->pos(), expected);

        // Still following, the level goes on; the click on the card drops it.
        QVERIFY(game->isActive());
        game10playViewMouse(view, QEvent::MouseButtonPress, card->mapToScene(card->grabPoint()));
        game10playViewMouse(view, QEvent::MouseButtonRelease, card->mapToScene(card->grabPoint()));
        QVERIFY(!card->isFollowing());
        QVERIFY(!game->isActive());
        QVERIFY(!game->categoryPixmap().isNull());
        QVERIFY2(game->describe().contains(QStringLiteral("state=done")) &&
                     game->describe().contains(QStringLiteral("picture=category")),
                 qPrintable(game->describe()));
        // The picture in the middle, grown into 60 % of the game.
        item->setSelected(false);
        QImage shot = game->grab().toImage();
        QCOMPARE(shot.pixelColor(game->width() / 2, game->height() / 2), QColor(200, 0, 0));
        QVERIFY(shot.pixelColor(game->width() / 2, int(game->height() * 0.1)) != QColor(200, 0, 0));

        // The dropped card stays on the page with the picture, and pressed
        // but not moved it stays where it lies; "pes", not to be found, stays
        // in the text. The next press on the game goes past the last level to
        // the final picture, which the last level's card and letters keep.
        QVERIFY(card->isVisible());
        QVERIFY(game->describe().contains(QStringLiteral("words=pes:")));
        const QPointF dropped = card->pos();
        game10playViewMouse(view, QEvent::MouseButtonPress, card->mapToScene(QPointF(3, 3)));
        QTest::qWait(60);
        game10playViewMouse(view, QEvent::MouseButtonRelease, card->mapToScene(QPointF(3, 3)));
        QCOMPARE(card->pos(), dropped);
        QPointer<Game10ItemProxy> kept = card;
        game10playMouse(item->scene(), item, QEvent::GraphicsSceneMousePress, item->mapToScene(QPointF(5, 5)));
        game10playMouse(item->scene(), item, QEvent::GraphicsSceneMouseRelease, item->mapToScene(QPointF(5, 5)));
        QVERIFY(game->isFinished());
        QVERIFY(!kept.isNull() && kept->isVisible());
        QCOMPARE(kept->pos(), dropped);
        QCOMPARE(game->letters().size(), 8);
        QVERIFY2(game->describe().contains(QStringLiteral("picture=final")) &&
                     game->describe().contains(QStringLiteral("words=pes:")),
                 qPrintable(game->describe()));
        shot = game->grab().toImage();
        QCOMPARE(shot.pixelColor(game->width() / 2, game->height() / 2), QColor(0, 0, 200));
        game10playMouse(item->scene(), item, QEvent::GraphicsSceneMousePress, item->mapToScene(QPointF(5, 5)));
        QVERIFY(game->isFinished());
    }

    // A card dropped where it hangs over the game's right edge stays where
    // the click dropped it, on the page beside the game.
    void droppedCardStaysWhereDropped()
    {
        const QString level = game10playLevel({QStringLiteral("kočka"), QStringLiteral("pes")}, {true, true});
        Game10Item *item = insert(game10playXml(1, level));
        QVERIFY(item);
        item->setPos(30, 40);
        item->resizeTo(400, 300);
        Game10ItemW *game = item->gameWidget();
        markOnPage(item, 0, 4);
        QCOMPARE(game->cards().size(), 1);
        Game10ItemProxy *card = game->cards().first();
        QGraphicsView *view = item->scene()->views().first();
        const QPointF beyond = item->sceneBoundingRect().topRight() + QPointF(card->size().width() * 0.5, 100);
        const QPoint viewAt = view->mapFromScene(beyond);
        QMouseEvent move(QEvent::MouseMove, QPointF(viewAt), QPointF(view->viewport()->mapToGlobal(viewAt)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTRY_VERIFY(card->sceneBoundingRect().right() > item->sceneBoundingRect().right());
        const QPointF dropped = card->pos();
        game10playViewMouse(view, QEvent::MouseButtonPress, card->mapToScene(card->grabPoint()));
        game10playViewMouse(view, QEvent::MouseButtonRelease, card->mapToScene(card->grabPoint()));
        QVERIFY(!card->isFollowing());
        QCOMPARE(card->pos(), dropped);
        QVERIFY(card->sceneBoundingRect().right() > item->sceneBoundingRect().right());
    }

    // The drawing of 30-pixel cells: the marked range is yellow from either
    // end, the other cells are not; the letters are 24 pixels high, 1 pixel
    // below the cell's top.
    void drawingTheMarking()
    {
        // Five letters 30 pixels high: a 1000-pixel text fitted into 80 % of
        // a widget 37.5 pixels high.
        Game10Item *item = insert(game10playXml(1, game10playLevel({QStringLiteral("kočka")}, {true})));
        QVERIFY(item);
        item->resizeTo(600, 38);
        Game10ItemW *game = item->gameWidget();
        QCOMPARE(game->letters().first().rect.height(), 30);
        item->setSelected(false);
        for (const bool backwards : {false, true}) {
            const QList<Game10Letter> letters = game->letters();
            game->pressAt(letters.at(backwards ? 3 : 1).rect.center());
            game->moveTo(letters.at(backwards ? 1 : 3).rect.center());
            QCOMPARE(game->selectionFirst(), 1);
            QCOMPARE(game->selectionLast(), 3);
            const QImage shot = game->grab().toImage();
            for (int i = 0; i < letters.size(); ++i) {
                const QRect r = letters.at(i).rect;
                const QColor corner = shot.pixelColor(r.left() + 1, r.bottom() - 1);
                QCOMPARE(corner == QColor(Qt::yellow), i >= 1 && i <= 3);
            }
            game->releaseAt(letters.at(2).rect.center());
            game->on_flashEnd();
        }
        // The letter of a 30-pixel cell is drawn at 24 pixels, centred, its
        // top 1 pixel below the cell's: the ink where that letter leaves it.
        // The game seen on white, as the reference is drawn.
        QImage shot(game->size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        {
            QPainter onWhite(&shot);
            onWhite.drawImage(0, 0, game->grab().toImage());
        }
        const QRect cell = game->letters().at(0).rect;
        QImage expected(shot.size(), QImage::Format_ARGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            QFont font = game->font();
            font.setPixelSize(24);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const int tw = QFontMetrics(font).horizontalAdvance(QStringLiteral("k"));
            painter.drawText(QRectF(int(cell.left() + (cell.width() - tw) * 0.5), cell.top() + 1, tw, 30),
                             QStringLiteral("k"), QTextOption());
        }
        const QRect around = cell.adjusted(0, -4, 0, 4);
        QVERIFY(!game10playInk(expected, around).isEmpty());
        QCOMPARE(game10playInk(shot, around), game10playInk(expected, around));
    }

    // Locked, a drag marks; unlocked, the press reaches the marking but the
    // drag moves the item, and no word is marked.
    void lockedMarksUnlockedMoves()
    {
        Game10Item *item = insert(game10playXml(1, game10playLevel({QStringLiteral("kočka")}, {true})));
        QVERIFY(item);
        QGraphicsScene *scene = item->scene();
        Game10ItemW *game = item->gameWidget();
        item->locked = false;
        const QPointF before = item->pos();
        const QList<Game10Letter> letters = game->letters();
        const QPointF from = item->gameToScene(QPointF(letters.at(0).rect.center()));
        const QPointF to = item->gameToScene(QPointF(letters.at(4).rect.center()));
        QGraphicsView *view = scene->views().first();
        game10playViewMouse(view, QEvent::MouseButtonPress, from);
        QVERIFY(game->isDragging());
        for (int step = 1; step <= 10; ++step)
            game10playViewMouse(view, QEvent::MouseMove, from + (to - from) * step / 10.0);
        game10playViewMouse(view, QEvent::MouseButtonRelease, to);
        QVERIFY(game->cards().isEmpty());
        QCOMPARE(game10playActive(game), QStringLiteral("kočka"));
        QVERIFY(item->pos() != before);

        item->locked = true;
        item->setPos(before);
        markOnPage(item, 0, 4);
        QCOMPARE(item->pos(), before);
        QCOMPARE(game10playCards(game), QStringList{QStringLiteral("kočka")});
    }

    // "Upravit hru...": a confirmed configurator's file is read again from
    // its first level; a cancelled one leaves the game as it was.
    void configuratorReloads()
    {
        Game10Item *item = insert(game10playXml(1, game10playLevel({QStringLiteral("kočka")}, {true})));
        QVERIFY(item);
        markOnPage(item, 0, 4);
        Game10ItemW *game = item->gameWidget();
        QCOMPARE(game->cards().size(), 1);
        int answer = 0;
        zt::GameClass edited;
        edited.pageItem = edited.windowItem = [](QGraphicsView *, const zt::FileItem &, bool, int) -> QGraphicsItem * {
            return nullptr;
        };
        edited.configurator = [&answer](const QString &path, zt::GraphicsFileItem *) {
            configfiles::writeFile(path, game10playXml(0, game10playLevel({QStringLiteral("les")}, {false})));
            return answer;
        };
        const zt::GameClass previous = zt::setGameClass(10, edited);
        item->slot_configurator();
        QCOMPARE(game10playCards(game), QStringList{QStringLiteral("kočka")});
        QCOMPARE(game10playActive(game), QStringLiteral("_____"));
        answer = 1;
        item->slot_configurator();
        zt::setGameClass(10, previous);
        QVERIFY(game->cards().isEmpty());
        QCOMPARE(game10playActive(game), QStringLiteral("les"));
        QCOMPARE(game->mode(), 0);
        QVERIFY(game->isActive());
    }

    // Leaving the game deletes its cards from the page.
    void cardsGoWithTheGame()
    {
        Game10Item *item = insert(game10playXml(1, game10playLevel({QStringLiteral("kočka")}, {true})));
        QVERIFY(item);
        markOnPage(item, 0, 4);
        QPointer<Game10ItemProxy> card = item->gameWidget()->cards().value(0);
        QVERIFY(card);
        QGraphicsScene *scene = item->scene();
        scene->removeItem(item);
        delete item;
        QVERIFY(card.isNull());
    }
};

ZT_TEST_MAIN(TestGame10Play)
#include "tst_game10play.moc"
