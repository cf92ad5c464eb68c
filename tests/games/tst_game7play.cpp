// The word-assembling game on a page: the pool of tiles and the answer row
// of a level, tiles clicked and dragged into the next slot or flying back,
// the red slots of an early continue, the levels one after another and the
// final picture, the root attributes as the game reads them, the pool's grid
// with many tiles or none, the pictures through the item's paint caches, and
// a configuration that cannot be read.

#include "gamefixture.h"
#include "configfiles.h"
#include "common/dialogs/modaldialogs.h"
#include "games/assembling/game7dialog.h"
#include "games/assembling/game7item.h"
#include "games/assembling/game7itemw.h"
#include "scene/items/media/silentaudioplayer.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

using zt::Game7Item;
using zt::Game7ItemW;
using zt::Game7PlayPiece;

namespace {

QByteArray game7Xml(const QString &root, const QString &levels, const QString &continueSrc = QString())
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + root
                   + QStringLiteral(">\n");
    if (!continueSrc.isEmpty())
        text += QStringLiteral("<graphics>\n  <continue src=\"%1\" width=\"0\" height=\"0\" />\n</graphics>\n")
                    .arg(continueSrc);
    return (text + levels + QStringLiteral("</game>")).toUtf8();
}

QString level(const QStringList &correct, const QStringList &wrong, const QString &attributes = QString())
{
    QString out = QStringLiteral("<level image=\"\" fill_bg=\"false\" sound=\"\" %1>\n").arg(attributes);
    for (const QString &item : correct)
        out += QStringLiteral("<item src=\"%1\" correct=\"true\" static=\"%2\" />\n")
                   .arg(item.startsWith(QLatin1Char('#')) ? item.mid(1) : item,
                        item.startsWith(QLatin1Char('#')) ? QStringLiteral("true") : QStringLiteral("false"));
    for (const QString &item : wrong)
        out += QStringLiteral("<item src=\"%1\" correct=\"false\" static=\"false\" />\n").arg(item);
    return out + QStringLiteral("</level>\n");
}

const QString kVersion4 = QStringLiteral("version=\"4\" shuffle=\"false\"");

void game7Mouse(QWidget *widget, QEvent::Type type, const QPoint &at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, const QPoint &at)
{
    game7Mouse(widget, QEvent::MouseButtonPress, at);
    game7Mouse(widget, QEvent::MouseButtonRelease, at);
}

// A press on the point, moves to the target in steps, the release there.
void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    game7Mouse(widget, QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 5; ++i)
        game7Mouse(widget, QEvent::MouseMove, from + (to - from) * i / 5);
    game7Mouse(widget, QEvent::MouseButtonRelease, to);
}

Game7PlayPiece *tileOf(const Game7ItemW *game, const QString &text)
{
    for (Game7PlayPiece *tile : game->pool()) {
        if (tile->text == text)
            return tile;
    }
    return nullptr;
}

QStringList poolTexts(const Game7ItemW *game)
{
    QStringList texts;
    for (const Game7PlayPiece *tile : game->pool())
        texts << tile->text;
    return texts;
}

// Runs the animation until nothing flies.
void settle(Game7ItemW *game)
{
    for (int i = 0; i < 200; ++i) {
        bool flying = false;
        for (const Game7PlayPiece *piece : game->moving())
            flying = flying || piece->flying;
        if (!flying)
            return;
        game->slot_step();
    }
}

class RecordingPlayer : public zt::SilentAudioPlayer {
public:
    explicit RecordingPlayer(QStringList *loaded) : m_loaded(loaded) {}
    void open(bool, const QString &path, const QString &) override { *m_loaded << path; }

private:
    QStringList *m_loaded;
};

void writePicture(const QString &path, const QSize &size, const QColor &colour)
{
    if (!path.endsWith(QLatin1String(".png"))) {
        configfiles::writeFile(path, "ID3");
        return;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

} // namespace

class TestGame7Play : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    int m_games = 0;

    QString folderOf(int game) const
    {
        return zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc%1").arg(game, 4, 10, QLatin1Char('0'));
    }

    // The game inserted on the page; pictures named in files are written
    // into its folder first.
    Game7Item *insert(const QByteArray &xml, const QStringList &pictures = QStringList())
    {
        const int game = ++m_games;
        QDir().mkpath(folderOf(game));
        for (const QString &picture : pictures)
            writePicture(folderOf(game) + QLatin1Char('/') + picture, QSize(200, 100), Qt::blue);
        return dynamic_cast<Game7Item *>(gamefixture::insertGame(
            window.get(), QStringLiteral("swf/user_swf/exc%1/game7_config.xml").arg(game, 4, 10, QLatin1Char('0')),
            xml));
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // The pool: the extra tiles first, then those of the answer, each text
    // once; separators and fixed entries are no tiles.
    void poolAndRow()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ko", "_", "#ab", "ko", "čka"}, {"pes", "ko"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        QCOMPARE(poolTexts(game), (QStringList{"pes", "ko", "čka"}));
        QCOMPARE(game->targetPieces().size(), 5);
        QCOMPARE(game->filledCount(), 0);
        QVERIFY(!game->isLevelDone());
        // Equal tiles inside the pool, side by side.
        const QList<Game7PlayPiece *> pool = game->pool();
        for (const Game7PlayPiece *tile : pool) {
            QVERIFY(game->poolArea().contains(tile->rect));
            QCOMPARE(tile->rect.size(), pool.first()->rect.size());
            QCOMPARE(tile->radius, 0.1 * qMin(tile->rect.width(), tile->rect.height()));
        }
        QCOMPARE(game->tileSize(), pool.first()->rect.size());
        QVERIFY(pool.at(1)->rect.left() > pool.at(0)->rect.right());
    }

    // A click on the right tile flies it to its slot, the next one is the
    // next slot after the fixed entry; a wrong click flies back and is gone.
    void clickFillsTheNextSlot()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ko", "#-", "čka"}, {"pes"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        click(game, tileOf(game, "čka")->rect.center());
        QCOMPARE(game->moving().size(), 1);
        QVERIFY(game->moving().first()->discard);
        settle(game);
        QCOMPARE(game->moving().size(), 0);
        QCOMPARE(game->filledCount(), 0);

        // Within five pixels a press and release is a click.
        const QPoint at = tileOf(game, "ko")->rect.center();
        game7Mouse(game, QEvent::MouseButtonPress, at);
        game7Mouse(game, QEvent::MouseMove, at + QPoint(4, 4));
        game7Mouse(game, QEvent::MouseButtonRelease, at + QPoint(4, 4));
        QCOMPARE(game->moving().size(), 1);
        Game7PlayPiece *ko = game->moving().first();
        QVERIFY(ko->placed && ko->flying && !ko->discard);
        QCOMPARE(game->filledCount(), 2);
        settle(game);
        QVERIFY(game->answerArea().contains(ko->rect));
        QCOMPARE(ko->rect.topLeft(), QPoint(ko->homeX, ko->homeY));
        // The tile stays in the pool where it was; the piece is a copy.
        QCOMPARE(poolTexts(game), (QStringList{"pes", "ko", "čka"}));
        QCOMPARE(tileOf(game, "ko")->rect.center(), at);
        QCOMPARE(game->boardPieces().size(), 4);

        click(game, tileOf(game, "čka")->rect.center());
        QVERIFY(game->isLevelDone());
        settle(game);
        Game7PlayPiece *cka = game->moving().last();
        QVERIFY(cka->rect.left() > ko->rect.right());
        // Once complete the pool takes no more tiles.
        click(game, tileOf(game, "pes")->rect.center());
        QCOMPARE(game->moving().size(), 2);
    }

    // One tile fills every slot that wants its text: the pool keeps it, and
    // each piece taken lands in its own slot, one after the other.
    void oneTileFillsSeveralSlots()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ma", "ma", "ko"}, {"pa"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        const QPoint at = tileOf(game, "ma")->rect.center();
        click(game, at);
        click(game, at);
        QCOMPARE(game->filledCount(), 2);
        QCOMPARE(poolTexts(game), (QStringList{"pa", "ma", "ko"}));
        settle(game);
        QCOMPARE(game->moving().size(), 2);
        QVERIFY(game->moving().at(1)->rect.left() > game->moving().at(0)->rect.right());
        // No slot is left for it: taken once more it flies back and is gone.
        click(game, at);
        QVERIFY(game->moving().last()->discard);
        settle(game);
        QCOMPARE(game->moving().size(), 2);
        click(game, tileOf(game, "ko")->rect.center());
        QVERIFY(game->isLevelDone());
        QCOMPARE(poolTexts(game), (QStringList{"pa", "ma", "ko"}));
    }

    // A drag released inside the answer area fills the next slot wherever it
    // lands; released outside it flies home and disappears.
    void dragInAndOut()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ko", "čka"}, {"pes"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        const QPoint outside(game->poolArea().center().x(), game->poolArea().top() + 2);
        const QPoint from = tileOf(game, "ko")->rect.center();
        drag(game, from, outside);
        QCOMPARE(game->moving().size(), 1);
        QVERIFY(game->moving().first()->discard);
        QCOMPARE(game->filledCount(), 0);
        settle(game);
        QVERIFY(game->moving().isEmpty());

        drag(game, from, game->answerArea().bottomRight() - QPoint(3, 3));
        QCOMPARE(game->filledCount(), 1);
        Game7PlayPiece *ko = game->moving().first();
        QVERIFY(ko->placed);
        settle(game);
        QCOMPARE(ko->rect.topLeft(), QPoint(ko->homeX, ko->homeY));
        QVERIFY(ko->rect.left() < game->answerArea().center().x());
    }

    // The first move out of the five pixels moves nothing; the next one moves
    // the piece by the whole way from the press.
    void firstMoveOnlyStartsTheDrag()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ko"}, {})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        const QRect start = tileOf(game, "ko")->rect;
        game7Mouse(game, QEvent::MouseButtonPress, start.center());
        game7Mouse(game, QEvent::MouseMove, start.center() + QPoint(10, 0));
        QCOMPARE(game->moving().first()->rect, start);
        game7Mouse(game, QEvent::MouseMove, start.center() + QPoint(30, -20));
        QCOMPARE(game->moving().first()->rect, start.translated(30, -20));
    }

    // "right" fills from the end with version 4 and is ignored with version 3.
    void direction_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("fromTheEnd");
        QTest::newRow("version 4") << "version=\"4\" shuffle=\"false\" direction=\"right\"" << true;
        QTest::newRow("version 3") << "version=\"3\" shuffle=\"false\" direction=\"right\"" << false;
    }
    void direction()
    {
        QFETCH(QString, root);
        QFETCH(bool, fromTheEnd);
        Game7Item *item = insert(game7Xml(root, level({"a", "b", "#c"}, {})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        // From the end the fixed "c" is passed at the start.
        QCOMPARE(game->filledCount(), fromTheEnd ? 1 : 0);
        click(game, tileOf(game, fromTheEnd ? "b" : "a")->rect.center());
        QVERIFY(game->moving().first()->placed);
        QCOMPARE(game->filledCount(), fromTheEnd ? 2 : 1);
    }

    // The root attributes as the game reads them.
    void rootAttributes_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("shuffles");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::newRow("no version") << "shuffle=\"false\"" << true << 0.8 << -1.0;
        QTest::newRow("version 1") << "version=\"1\" shuffle=\"false\"" << true << 0.8 << -1.0;
        QTest::newRow("version 2") << "version=\"2\" shuffle=\"false\" font_scale=\"0.5\"" << false << 0.5 << -1.0;
        QTest::newRow("comma scale") << "version=\"4\" font_scale=\"0,5\"" << false << 0.8 << -1.0;
        QTest::newRow("height without percent") << "version=\"4\" image_height=\"40\"" << false << 0.8 << -1.0;
        QTest::newRow("height in percent") << "version=\"4\" image_height=\"40%\"" << false << 0.8 << 0.4;
    }
    void rootAttributes()
    {
        QFETCH(QString, root);
        QFETCH(bool, shuffles);
        QFETCH(double, scale);
        QFETCH(double, height);
        Game7Item *item = insert(game7Xml(root, level({"a"}, {})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        QCOMPARE(game->shufflesTiles(), shuffles);
        QCOMPARE(game->textScale(), scale);
        QCOMPARE(game->imageHeightFraction(), height);
    }

    // An answer of fixed entries and separators only, or none, is complete at
    // once.
    void completeAtOnce()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"#a", "_", "-"}, {"x"}) + level({}, {"y"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        QVERIFY(game->isLevelDone());
    }

    // Continue before the row is complete: the empty slots red for 3000 ms.
    // A complete row and continue: the next level; after the last one the
    // game's final picture, and a press starts again.
    void continueAndLevels()
    {
        Game7Item *item = insert(game7Xml(kVersion4 + QStringLiteral(" final_image=\"end.png\""),
                                          level({"a"}, {"b"}) + level({"c"}, {}), "next.png"),
                                 {"next.png", "end.png"});
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        QVERIFY(!game->continueArea().isEmpty());
        QVERIFY(!game->continuePicture().isNull());
        QCOMPARE(game->solutionColour(), QColor(QStringLiteral("#fefae9")));
        click(game, game->continueArea().center());
        QCOMPARE(game->solutionColour(), QColor(QStringLiteral("#DD5555")));
        QCOMPARE(game->levelIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(game->solutionColour(), QColor(QStringLiteral("#fefae9")), 5000);

        click(game, tileOf(game, "a")->rect.center());
        QVERIFY(game->isLevelDone());
        click(game, game->continueArea().center());
        QCOMPARE(game->levelIndex(), 1);
        QVERIFY(game->moving().isEmpty());
        click(game, tileOf(game, "c")->rect.center());
        click(game, game->imageArea().center());
        QVERIFY(game->isGameDone());
        QCOMPARE(game->overlayPixmap().size(), QSize(200, 100));
        QVERIFY(!game->overlayNeedsBackground());
        QVERIFY(game->describe().contains(QStringLiteral("state=finished")));
        click(game, game->imageArea().center());
        QVERIFY(!game->isGameDone());
        QCOMPARE(game->levelIndex(), 0);
    }

    // A game that names no final picture, or one that cannot be read: after
    // the last level the board stays as it was, with no overlay, until the
    // next press starts again.
    void noFinalPicture_data()
    {
        QTest::addColumn<QString>("finalImage");
        QTest::newRow("none named") << "final_image=\"\"";
        QTest::newRow("no attribute") << "";
        QTest::newRow("missing file") << "final_image=\"gone.png\"";
    }
    void noFinalPicture()
    {
        QFETCH(QString, finalImage);
        Game7Item *item = insert(game7Xml(kVersion4 + QLatin1Char(' ') + finalImage, level({"a"}, {"b"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        click(game, tileOf(game, "a")->rect.center());
        settle(game);
        const QImage complete = game->grab().toImage();
        click(game, game->imageArea().center());
        QVERIFY(game->isGameDone());
        QVERIFY(game->overlayPixmap().isNull());
        QCOMPARE(game->grab().toImage(), complete);
        click(game, game->poolArea().center());
        QVERIFY(!game->isGameDone());
        QVERIFY(!game->isLevelDone());
        QVERIFY(game->moving().isEmpty());
    }

    // The level picture: shown enlarged by a press when the level has no
    // sound, its sound played when it has one.
    void levelPictureAndSound()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"a"}, {}, QStringLiteral("image=\"p.png\"")).replace(
                                                          "image=\"\" ", "")
                                     + level({"b"}, {}).replace("sound=\"\"", "sound=\"s.mp3\"")),
                                 {"p.png", "s.mp3"});
        QVERIFY(item);
        QStringList loaded;
        item->setAudioPlayer(new RecordingPlayer(&loaded));
        Game7ItemW *game = item->gameWidget();
        QVERIFY(!game->levelImagePixmap().isNull());
        click(game, game->imageArea().center());
        QVERIFY(game->showsLevelImage());
        QCOMPARE(game->overlayPixmap().size(), QSize(200, 100));
        click(game, game->imageArea().center());
        QVERIFY(!game->showsLevelImage());
        click(game, tileOf(game, "a")->rect.center());
        click(game, game->imageArea().center());
        QCOMPARE(game->levelIndex(), 1);
        click(game, game->imageArea().center());
        QVERIFY(!game->showsLevelImage());
        QCOMPARE(loaded.size(), 1);
        QVERIFY2(loaded.first().endsWith(QStringLiteral("/s.mp3")), qPrintable(loaded.join('|')));
    }

    // Many tiles in a narrow pool get more rows, never wider than a slot of
    // the fitted row; a pool without height or width lays out nothing and
    // does not hang.
    void poolGrid()
    {
        QStringList extra;
        for (int i = 0; i < 30; ++i)
            extra << QStringLiteral("w%1").arg(i);
        Game7Item *item = insert(game7Xml(kVersion4, level({"a", "b"}, extra)));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        game->resize(300, 600);
        const QList<Game7PlayPiece *> pool = game->pool();
        QCOMPARE(pool.size(), 32);
        QVERIFY(pool.last()->rect.top() > pool.first()->rect.bottom());
        for (const Game7PlayPiece *tile : pool)
            QVERIFY(game->poolArea().contains(tile->rect));
        for (const QSize &size : {QSize(300, 1), QSize(1, 300), QSize(0, 0), QSize(2, 2)}) {
            game->resize(size);
            QCOMPARE(game->pool().size(), 32);
        }
    }

    // Pictures of the tiles and the level through the item's paint: scaled
    // once per zoom, the level framed in green once the row is complete.
    void picturesPaint()
    {
        const QString levels = QStringLiteral("<level image=\"p.png\" fill_bg=\"false\" sound=\"\">\n"
                                              "<item src=\"t.png\" correct=\"true\" static=\"false\" image=\"true\" />\n"
                                              "</level>\n");
        Game7Item *item = insert(game7Xml(kVersion4, levels), {"p.png", "t.png"});
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        Game7PlayPiece *tile = tileOf(game, "<t.png>");
        QVERIFY(tile && !tile->picture.isNull());
        item->setSelected(false);
        QImage shot = game->grab().toImage();
        QCOMPARE(game->levelImagePixmap().cachedScale, item->view()->transform().m11());
        const QPixmap cache = game->levelImagePixmap().scaledCache;
        QVERIFY(!cache.isNull());
        game->grab();
        QCOMPARE(game->levelImagePixmap().scaledCache.cacheKey(), cache.cacheKey());
        // Another zoom scales once more, at its own size.
        const double zoom = item->view()->transform().m11();
        item->view()->scale(2, 2);
        game->grab();
        QCOMPARE(game->levelImagePixmap().cachedScale, zoom * 2);
        const qint64 zoomed = game->levelImagePixmap().scaledCache.cacheKey();
        QVERIFY(zoomed != cache.cacheKey());
        game->grab();
        QCOMPARE(game->levelImagePixmap().scaledCache.cacheKey(), zoomed);
        item->view()->scale(0.5, 0.5);
        const QRect framed = game->levelImagePixmap().drawRect;
        QVERIFY(QColor(shot.pixel(framed.topLeft())) != QColor(0, 255, 0));
        click(game, tile->rect.center());
        settle(game);
        QVERIFY(game->isLevelDone());
        shot = game->grab().toImage();
        QCOMPARE(QColor(shot.pixel(framed.left(), framed.center().y())), QColor(0, 255, 0));
        // The placed card shows the tile's picture in the row.
        Game7PlayPiece *placed = game->moving().first();
        QCOMPARE(QColor(shot.pixel(placed->picture.drawRect.center())), QColor(Qt::blue));
    }

    // "Upravit hru..." comes before the game entries and runs the configurator on
    // the game's file; cancelled nothing changes, confirmed the game plays
    // the edited level from its start.
    void configurator()
    {
        Game7Item *item = insert(game7Xml(kVersion4, level({"ko", "čka"}, {"pes"})));
        QVERIFY(item);
        Game7ItemW *game = item->gameWidget();
        const QList<QAction *> actions = item->prepareContextMenu()->actions();
        int edit = 0;
        while (edit < actions.size() && actions.at(edit)->text() != QStringLiteral("Upravit hru..."))
            ++edit;
        QVERIFY(edit < actions.size());
        QCOMPARE(actions.value(edit + 1)->text(), QStringLiteral("Změnit na symbol"));
        click(game, tileOf(game, "ko")->rect.center());
        QCOMPARE(game->filledCount(), 1);

        // The game's own item edits it over the dialogs' parent window, none
        // outside tablet mode, though a main window is there.
        QMainWindow mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QString answerShown;
        bool confirm = false;
        QList<QWidget *> parents;
        zt::test::ModalAnswerer answerer([&](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game7Dialog *>(modal);
            QVERIFY(dialog);
            parents << dialog->parentWidget();
            answerShown = dialog->level(0)->correctEdit->text();
            if (!confirm) {
                dialog->reject();
                return;
            }
            dialog->level(0)->correctEdit->setText(QStringLiteral("pe;s"));
            dialog->form()->btnOk->click();
        });
        answerer.setRepeat(true);
        item->slot_configurator();
        QCOMPARE(answerShown, QStringLiteral("ko, čka"));
        QCOMPARE(game->filledCount(), 1);
        confirm = true;
        item->slot_configurator();
        QCOMPARE(game->filledCount(), 0);
        QCOMPARE(poolTexts(game), (QStringList{"pes", "pe", "s"}));
        QCOMPARE(game->targetPieces().size(), 2);
        QCOMPARE(parents, (QList<QWidget *>{nullptr, nullptr}));
    }

    // Games nested in games far deeper than any file needs: the game reads
    // the level on the way, passes over the deep ones and does not run out
    // of stack.
    void deeplyNestedGames()
    {
        const int depth = 200000;
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("deep"));
        configfiles::writeFile(folder + QStringLiteral("/game7_config.xml"),
                               game7Xml(kVersion4, level({"ko"}, {}) + QStringLiteral("<game>").repeated(depth)
                                                       + level({"deep"}, {}) + QStringLiteral("</game>").repeated(depth)));
        Game7ItemW game(nullptr, folder, nullptr);
        QCOMPARE(game.levelCount(), 1);
        QCOMPARE(game.levelList().first().correctItems, QStringList{QStringLiteral("ko")});
    }

    // A file cut short or broken: the element being skipped names its
    // missing end tag, an early end inside the game or a level says
    // nothing, and the level read before is played.
    void cutFiles_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QStringList>("messages");
        const QString level = QStringLiteral("<level image=\"\"><item src=\"a\" correct=\"true\" static=\"false\"");
        QTest::newRow("ends in a skipped element")
            << level + QStringLiteral("/></level><extra><x/>") << QStringList{"Nenalezen ukončovací tag /extra."};
        QTest::newRow("broken in a skipped item")
            << level + QStringLiteral("></level>") << QStringList{"Nenalezen ukončovací tag /item."};
        QTest::newRow("ends in a level") << level + QStringLiteral("/>") << QStringList();
        QTest::newRow("broken in a level") << level + QStringLiteral("/></game>") << QStringList();
    }
    void cutFiles()
    {
        QFETCH(QString, tail);
        QFETCH(QStringList, messages);
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("cut"));
        configfiles::writeFile(folder + QStringLiteral("/game7_config.xml"),
                               (QStringLiteral("<?xml version=\"1.0\"?>\n<game version=\"4\">") + tail).toUtf8());
        auto answerer = configfiles::boxRecorder();
        Game7ItemW game(nullptr, folder, nullptr);
        QCOMPARE(answerer->texts(), messages);
        QCOMPARE(game.levelCount(), 1);
        QCOMPARE(game.levelList().first().correctItems, QStringList{QStringLiteral("a")});
    }

    // A missing configuration: the message, an empty board, presses do
    // nothing.
    void missingConfiguration()
    {
        auto answerer = configfiles::boxRecorder();
        Game7ItemW game(nullptr, zt::test::TestEnv::freshDir(QStringLiteral("none")), nullptr);
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        game.resize(400, 300);
        QCOMPARE(game.levelCount(), 0);
        click(&game, QPoint(100, 200));
        QVERIFY(game.moving().isEmpty());
        QVERIFY(!game.isGameDone());
        QVERIFY(game.describe().startsWith(QStringLiteral("state=empty")));
    }
};

ZT_TEST_MAIN(TestGame7Play)
#include "tst_game7play.moc"
