// The game item base with a counting game of the test's own: its geometry
// functions, hosting under the header, the menu, which presses reach the game,
// one sound player, and the property dialog's writes (also refused ones).

#include "common/paths/itemmediafiles.h"
#include "dialogs/itemprop.h"
#include "games/config/gamefolderfile.h"
#include "document/scrivofile.h"
#include "games/numbers/game9dialog.h"
#include "games/items/gameclasses.h"
#include "games/items/gameitem.h"
#include "scene/exerciseeditor.h"
#include "games/items/webgameitem.h"
#include "scene/items/action/stripsitem.h"
#include "games/widgets/gameheaderwidget.h"
#include "gamefixture.h"
#include "scene/loading/pageitemfactory.h"
#include "support/currentitemrows.h"
#include "support/testwindow.h"

#include <QGraphicsItemGroup>
#include <QImage>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QLayout>
#include <sys/stat.h>
#include <QMessageBox>
#include <QSqlQuery>

using gamefixture::CountingGame;
using zt::GameItem;
using zt::test::currentItemRow;
using zt::test::ModalAnswerer;

// Drives game items inserted into a real page window, with a game widget that counts the presses
// it receives. Qt Test runs init and cleanup around every test function and every data row, so no
// test inherits a window or a configurator setting from another. A test usually inserts a game
// from a configuration text, acts through the item, a menu action or a dialog, then compares the
// item on the page with the row in the document's database. Modal dialogs are answered by a
// ModalAnswerer that has to exist before the call that opens them, as such a call would otherwise
// wait for a user.
class TestGameItem : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Sets how the configurator behaves: rewriteTo is the configuration an accepted run leaves
    // behind and accepts decides whether the run succeeds. The configured list grows with refused
    // runs too.
    std::unique_ptr<gamefixture::CountingGameClass> counting;

    // The default configuration has no header; pass headerConfig() where a test needs the header
    // or its container.
    CountingGame *insertCounting(const QByteArray &xml = "<game version=\"1\"/>")
    {
        // Gives null when the inserted item is not a counting game, so a test that goes on to use
        // the pointer should check it first.
        return dynamic_cast<CountingGame *>(
            gamefixture::insertGame(window.get(), QStringLiteral("swf/user_swf/exc0001/game1_config.xml"), xml));
    }

    // Which of the geometry columns an update names.
    void logColumnUpdates()
    {
        // The triggers fire when a column is named in an update's SET list, even if its value
        // stays the same, so they show what was written and not merely what differs. Temporary
        // tables and triggers belong to one connection, which is why the document's own is used.
        // Column names are quoted because "left" is an SQL keyword. Call it after inserting the
        // game, or the writes of the setup could be logged too.
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("create temp table written(col text)")));
        for (const char *column : {"left", "top", "width", "height", "layer"}) {
            QVERIFY(q.exec(QStringLiteral("create temp trigger log_%1 after update of \"%1\" on items "
                                          "begin insert into written values('%1'); end")
                               .arg(QLatin1String(column))));
        }
    }
    QStringList writtenColumns()
    {
        // Returns each column once in alphabetical order, so expected lists must be sorted the
        // same way: height before width, and layer, left, top. A query that fails gives an empty
        // list, which looks the same as nothing written.
        QSqlQuery q(zt::currentDocument()->connection());
        QStringList columns;
        if (q.exec(QStringLiteral("select distinct col from written order by col")))
            while (q.next())
                columns << q.value(0).toString();
        return columns;
    }

    // Runs "Vlastnosti..." with the dialog's fields set to the geometry; the
    // boxes the store may show are closed.
    static void editWith(GameItem *item, const QRect &geometry, int layer)
    {
        // Counts the property dialogs, so that the check at the end fails both when none opened
        // and when a second one followed.
        int edited = 0;
        ModalAnswerer answer([&edited, geometry, layer](QWidget *modal) {
            auto *dialog = qobject_cast<zt::ItemProp *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            ++edited;
            dialog->setLeft(geometry.left());
            dialog->setTop(geometry.top());
            dialog->setWidth(geometry.width());
            dialog->setHeight(geometry.height());
            dialog->setLayer(layer);
            dialog->accept();
        });
        // Keeps the answerer working after the first window, since a message box may come after
        // the property dialog.
        answer.setRepeat(true);
        // Called by name through the meta-object system, so renaming editProp breaks this at run
        // time and not at compile time; the count below would then stay 0.
        QMetaObject::invokeMethod(item, "editProp");
        QCOMPARE(edited, 1);
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        counting = std::make_unique<gamefixture::CountingGameClass>();
    }
    void cleanup()
    {
        // The reverse of the order in init: nothing that runs while the window is destroyed can
        // meet a counting class already released.
        window.reset();
        counting.reset();
    }

    void fitSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("grow");
        QTest::addColumn<QSize>("fitted");
        // The tighter side sets the factor: 80/100 = 0.8 for the width against 80/50 = 1.6 for the
        // height, so 100x50 becomes 80x40. The next row gives the same result, because grow
        // matters only when the size is smaller than the box.
        QTest::newRow("wide into square") << QSize(100, 50) << QSize(80, 80) << false << QSize(80, 40);
        QTest::newRow("wide into square, grow") << QSize(100, 50) << QSize(80, 80) << true << QSize(80, 40);
        QTest::newRow("small stays") << QSize(10, 20) << QSize(100, 50) << false << QSize(10, 20);
        // The factors are 100/10 = 10 and 50/20 = 2.5; the smaller one wins and gives 25x50.
        QTest::newRow("small grows") << QSize(10, 20) << QSize(100, 50) << true << QSize(25, 50);
        // Here the width is the limit: 100/40 = 2.5 is below 100/30, so 30 grows to 75.
        QTest::newRow("grows to the width") << QSize(40, 30) << QSize(100, 100) << true << QSize(100, 75);
        // A size of zero must come back as zero, with no division by it.
        QTest::newRow("empty") << QSize(0, 0) << QSize(100, 100) << true << QSize(0, 0);
    }
    void fitSize()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, box);
        QFETCH(bool, grow);
        QFETCH(QSize, fitted);
        QCOMPARE(GameItem::fitSize(size.width(), size.height(), box.width(), box.height(), grow), fitted);
    }

    // The centred square of a wide picture; the widest line of a text.
    void cropAndLines()
    {
        QImage image(200, 100, QImage::Format_RGB32);
        // Each pixel carries its own position, x in red and y in green, so a pixel of the result
        // tells where it was cut from. The width of 200 keeps x within the 0 to 255 of a colour
        // channel.
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 100; ++y)
                image.setPixel(x, y, qRgb(x, y, 0));
        const QImage square = GameItem::cropToAspect(QPixmap::fromImage(image), 1, 1).toImage();
        QCOMPARE(square.size(), QSize(100, 100));
        // A 100 pixel square in a picture 200 wide leaves (200 - 100) / 2 = 50 pixels on either
        // side, so the first pixel comes from column 50 and, as the full height is kept, from row
        // 0.
        QCOMPARE(qRed(square.pixel(0, 0)), 50);
        QCOMPARE(qGreen(square.pixel(0, 0)), 0);
        const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 12));
        QCOMPARE(GameItem::maxLineWidth(QString(), metrics), 0);
        // The text has an empty line in the middle and its widest line last, so neither stopping
        // at the empty line nor measuring the first line alone would pass.
        QCOMPARE(GameItem::maxLineWidth(QStringLiteral("a\n\nlong line"), metrics),
                 metrics.width(QStringLiteral("long line")));
    }

    // The hosted game at the row's size, never below 0; the header above it.
    void hosting()
    {
        CountingGame *plain = insertCounting();
        QVERIFY(plain);
        // Without a header the item hosts the game widget directly and there is no container.
        QCOMPARE(plain->widget(), plain->game);
        QVERIFY(!plain->headerContainer());
        // A negative width is raised to 0 while the height is taken as given; the item's fields
        // and the widget must agree on the result.
        plain->resizeTo(-5, 40);
        QCOMPARE(plain->width, 0);
        QCOMPARE(plain->height, 40);
        QCOMPARE(plain->game->size(), QSize(0, 40));

        CountingGame *headed = insertCounting(gamefixture::headerConfig());
        QVERIFY(headed && headed->headerWidget());
        QWidget *container = headed->headerContainer();
        // With a header the item hosts a container instead, with the header first in its layout
        // and the game second.
        QCOMPARE(headed->widget(), container);
        QCOMPARE(container->layout()->itemAt(0)->widget(), headed->headerWidget());
        QCOMPARE(container->layout()->itemAt(1)->widget(), headed->game);
        // Qt lays out lazily, on a later event; activating the layout here makes the geometries
        // below current.
        container->layout()->activate();
        // QRect::bottom() is the last row inside the rectangle, so "less than" means that the two
        // widgets do not overlap.
        QVERIFY(headed->headerWidget()->geometry().bottom() < headed->game->geometry().top());
        // The row's size belongs to the container, so header and game share the 1200 of height.
        QCOMPARE(container->size(), QSize(1600, 1200));
        QCOMPARE(headed->headerWidget()->headerLabel()->text(), QStringLiteral("Nadpis"));
    }

    // "Upravit hru..." that switches the header off hides it at once and the
    // game takes the whole item; switched on again it is back. A cancelled
    // configurator leaves it as it is.
    void headerFollowsTheConfigurator()
    {
        CountingGame *game = insertCounting(gamefixture::headerConfig());
        QVERIFY(game && game->headerWidget());
        QWidget *container = game->headerContainer();
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        QVERIFY(!game->headerWidget()->isHidden());
        counting->rewriteTo = "<game version=\"1\"/>";
        QVERIFY(game->configureGame(QStringLiteral("game1_config.xml")));
        // The new configuration is read by an explicit call after configureGame has succeeded; the
        // header is checked only after that.
        game->readConfig();
        QVERIFY(game->headerWidget()->isHidden());
        container->layout()->activate();
        QCOMPARE(game->game->geometry(), QRect(0, 0, 1600, 1200));

        counting->rewriteTo = gamefixture::headerConfig();
        // The refused run has the header configuration ready to write, so a header that came back
        // here would show that the refusal was not respected.
        counting->accepts = false;
        QVERIFY(!game->configureGame(QStringLiteral("game1_config.xml")));
        QVERIFY(game->headerWidget()->isHidden());
        counting->accepts = true;
        QVERIFY(game->configureGame(QStringLiteral("game1_config.xml")));
        game->readConfig();
        QVERIFY(!game->headerWidget()->isHidden());
        // Switching the header hides and shows it within the same container, so pointers to the
        // container stay valid throughout.
        QCOMPARE(game->headerContainer(), container);
        container->layout()->activate();
        QVERIFY(game->game->geometry().top() > 0);
        // Three runs, the refused one included.
        QCOMPARE(counting->configured.size(), 3);
    }

    // The background colour: a colour text as Qt reads it; a text that names
    // no colour gives an invalid colour, also after a valid one was set.
    void backgroundColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("#rrggbb") << QStringLiteral("#102030") << QColor(0x10, 0x20, 0x30);
        QTest::newRow("name") << QStringLiteral("red") << QColor(Qt::red);
        // The spaces are not trimmed, so this otherwise valid colour counts as none.
        QTest::newRow("spaces") << QStringLiteral(" #ffffff ") << QColor();
        QTest::newRow("nonsense") << QStringLiteral("zelena") << QColor();
        // Two hex digits are not a length Qt accepts for a colour.
        QTest::newRow("short hex") << QStringLiteral("#12") << QColor();
        QTest::newRow("empty") << QString() << QColor();
    }
    void backgroundColour()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        CountingGame *game = insertCounting(gamefixture::headerConfig());
        QVERIFY(game);
        // Sets a valid colour first, so that the rows with an invalid text prove that the old
        // colour is dropped and not just never set.
        game->setBackground(QStringLiteral("blue"), QString());
        game->setBackground(text, QString());
        QCOMPARE(game->backgroundColor().isValid(), colour.isValid());
        if (colour.isValid()) {
            QCOMPARE(game->backgroundColor(), colour);
            // The colour must also reach the container's palette. This is why the test inserts a
            // game with a header: without one there is no container to ask.
            QCOMPARE(game->headerContainer()->palette().color(QPalette::Window), colour);
        }
    }

    // The game entries end the menu; a game in a window has none.
    void menu()
    {
        CountingGame *game = insertCounting();
        const QList<QAction *> actions = game->prepareContextMenu()->actions();
        // More than four actions means that something stands before the game's own entries, so the
        // last four are really the end of a longer menu.
        QVERIFY(actions.size() > 4);
        const QList<QAction *> last = actions.mid(actions.size() - 4);
        QCOMPARE(last.at(0)->text(), QStringLiteral("Upravit hru..."));
        QCOMPARE(last.at(1)->text(), QStringLiteral("Změnit na symbol"));
        QVERIFY(last.at(2)->isSeparator());
        QCOMPARE(last.at(3)->text(), QStringLiteral("Vlastnosti..."));

        // A second game is built from the same row but without a view and with the in-window flag
        // set. Asking it for a context menu must leave none behind.
        zt::FileItem row = *game;
        CountingGame inWindow(nullptr, row, true, 0);
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        inWindow.showContextMenu(&event);
        QVERIFY(!inWindow.contextMenu());
    }

    // Which presses the game receives.
    void presses_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("handDrag");
        QTest::addColumn<bool>("inWindow");
        QTest::addColumn<int>("received");
        // On a page an unlocked game receives the left button but not the right one; once locked
        // it receives the right one as well. Dragging the view by hand keeps presses from the
        // game, and in a window the lock does not matter for the right button.
        QTest::newRow("left on unlocked") << false << int(Qt::LeftButton) << false << false << 1;
        QTest::newRow("right on unlocked") << false << int(Qt::RightButton) << false << false << 0;
        QTest::newRow("right on locked") << true << int(Qt::RightButton) << false << false << 1;
        QTest::newRow("hand drag") << true << int(Qt::LeftButton) << true << false << 0;
        QTest::newRow("right in a window") << false << int(Qt::RightButton) << false << true << 1;
    }
    void presses()
    {
        QFETCH(bool, locked);
        QFETCH(int, button);
        QFETCH(bool, handDrag);
        QFETCH(bool, inWindow);
        QFETCH(int, received);
        QGraphicsScene scene(0, 0, 400, 300);
        QGraphicsView view(&scene);
        view.resize(420, 320);
        view.show();
        zt::FileItem row = zt::FileItem::newRow(QStringLiteral("game"), QRect(0, 0, 200, 100),
                                                QStringLiteral("swf/user_swf/exc0001/game1_config.xml"));
        row.locked = locked;
        // A game in a window gets no view, as in menu(); on a page it gets the view whose drag
        // mode the next step may change.
        auto *game = new CountingGame(inWindow ? nullptr : &view, row, inWindow, 0);
        scene.addItem(game);
        if (handDrag)
            view.setDragMode(QGraphicsView::ScrollHandDrag);
        // The point (50, 50) lies inside the 200x100 row at the origin. Mouse events go to the
        // viewport, the widget on which a graphics view receives them.
        const QPoint at = view.mapFromScene(QPointF(50, 50));
        QTest::mousePress(view.viewport(), Qt::MouseButton(button), {}, at);
        QTest::mouseRelease(view.viewport(), Qt::MouseButton(button), {}, at);
        QCOMPARE(game->game->presses, received);
        // Of the data rows, "right on locked" is the one that comes in here.
        if (locked && !handDrag) {
            // A double click comes as one more press.
            QTest::mouseDClick(view.viewport(), Qt::MouseButton(button), {}, at);
            // The test helper may send other mouse events along with the double click, so only an
            // increase is checked. The single event sent afterwards pins the number to exactly one
            // press.
            QVERIFY(game->game->presses > received);
            const int before = game->game->presses;
            QMouseEvent second(QEvent::MouseButtonDblClick, at, Qt::MouseButton(button), Qt::MouseButton(button), {});
            QApplication::sendEvent(view.viewport(), &second);
            QCOMPARE(game->game->presses, before + 1);
        }
    }

    // The game's sounds play in one player window.
    void oneSoundPlayer()
    {
        CountingGame *game = insertCounting();
        // The sound has to lie in the game's own folder, since the name is given relative to it.
        QVERIFY(QFile::copy(QStringLiteral(":/games/game8/resources/audio/game8/right.mp3"),
                            game->absoluteFilePath() + QStringLiteral("/right.mp3")));
        ModalAnswerer boxes([](QWidget *modal) { modal->close(); });
        boxes.setRepeat(true);
        // An empty name must not even create a player, so the pointer is still null afterwards.
        game->playSound(QString(), false);
        QVERIFY(!game->audioPlayer());
        QVERIFY(!game->isSoundPlaying());
        game->playSound(QStringLiteral("right.mp3"), false);
        zt::AbstractAudioPlayer *player = game->audioPlayer();
        QVERIFY(player);
        game->playSound(QStringLiteral("right.mp3"), false);
        // The second sound reuses the player, hence the same pointer and not merely a non-null
        // one.
        QCOMPARE(game->audioPlayer(), player);
        // A sound outside the media folder does not play.
        game->playSound(QStringLiteral("../../../../../x.mp3"), false);
        QCOMPARE(game->audioPlayer(), player);
    }

    // Only what changed is written, never the position of an ignore-move row.
    void properties_data()
    {
        QTest::addColumn<bool>("ignoreMove");
        QTest::addColumn<QRect>("edited");
        QTest::addColumn<int>("layer");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QRect>("stored");
        // The inserted row is at 0, 0 with 1600x1200 and layer 111. Each data row repeats those
        // values for whatever it leaves unchanged, and such columns must not appear in the written
        // list.
        QTest::newRow("size") << false << QRect(0, 0, 800, 600) << 111
                              << QStringList{QStringLiteral("height"), QStringLiteral("width")} << QRect(0, 0, 800, 600);
        QTest::newRow("position and layer") << false << QRect(30, 40, 1600, 1200) << 5
                                            << QStringList{QStringLiteral("layer"), QStringLiteral("left"), QStringLiteral("top")}
                                            << QRect(30, 40, 1600, 1200);
        // The dialog asks for 30, 40, but size and layer equal the stored ones. With the move
        // ignored nothing is left to write, and the row stays at 0, 0.
        QTest::newRow("ignore-move row") << true << QRect(30, 40, 1600, 1200) << 111 << QStringList()
                                         << QRect(0, 0, 1600, 1200);
    }
    void properties()
    {
        QFETCH(bool, ignoreMove);
        QFETCH(QRect, edited);
        QFETCH(int, layer);
        QFETCH(QStringList, written);
        QFETCH(QRect, stored);
        CountingGame *game = insertCounting();
        // The flag is set both in the database and on the item, which was already built from the
        // row before the update.
        if (ignoreMove) {
            QSqlQuery q(zt::currentDocument()->connection());
            QVERIFY(q.exec(QStringLiteral("update items set ignore_move = 1 where id = %1").arg(game->id)));
            game->ignoreMove = true;
        }
        // Starts logging after the insertion and the flag update, so the log holds what the dialog
        // causes.
        logColumnUpdates();
        editWith(game, edited, layer);
        QCOMPARE(writtenColumns(), written);
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'game'"));
        QCOMPARE(QRect(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt(),
                       row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()),
                 stored);
        // The item must match the stored row, not the dialog: for the ignore-move row it stays at
        // 0, 0 although 30, 40 was entered.
        QCOMPARE(QRectF(game->pos(), game->game->size()), QRectF(stored));
        QCOMPARE(int(game->zValue()), layer);
    }

    // The lists' "Vlastnosti" of a game row: the caterpillar, search, car and
    // reading games open their property dialog on the row, other games none.
    void listPropertiesByConfiguration_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("caterpillar") << "game1_config.xml" << true;
        QTest::newRow("search") << "game2_config.xml" << true;
        QTest::newRow("car") << "game3_config.xml" << true;
        QTest::newRow("reading") << "game4_config.xml" << true;
        QTest::newRow("listening") << "game5_config.xml" << false;
        QTest::newRow("cards") << "game11_config.xml" << false;
    }
    void listPropertiesByConfiguration()
    {
        QFETCH(QString, config);
        QFETCH(bool, dialog);
        zt::installGameItems();
        CountingGame *game = insertCounting();
        zt::FileItem row = zt::ScrivoFile::selectItemsById(game->id);
        // Only the source path changes, on a copy of the row, while the item handed over is the
        // same counting game every time. The configuration's file name alone therefore makes the
        // difference between the data rows.
        row.src = QStringLiteral("swf/user_swf/exc0001/") + config;
        int shown = 0;
        ModalAnswerer answer(
            [&shown](QWidget *modal) {
                // Counts property dialogs only, but closes whatever opens, so an unexpected box
                // cannot hold the test.
                if (qobject_cast<zt::ItemProp *>(modal))
                    ++shown;
                modal->close();
            },
            500);
        QVERIFY(zt::exerciseEditor());
        zt::exerciseEditor()->editGameProperties(row, game);
        QCOMPARE(shown, dialog ? 1 : 0);
    }

    // Inside a group the game keeps its place when it is resized.
    void resizeInGroup()
    {
        CountingGame *game = insertCounting();
        auto *group = new QGraphicsItemGroup;
        // The group joins the scene before it takes the game. addToGroup keeps the game's place in
        // the scene, and moving the group afterwards carries the game along.
        zt::test::pageScene(window.get())->addItem(group);
        group->addToGroup(game);
        group->setPos(30, 20);
        const QPointF before = game->scenePos();
        // The row still says 0, 0 while the group has moved the game to 30, 20 in the scene.
        // applyGeometry must take the new 700x500 without pulling the game back or out of its
        // group.
        zt::FileItem row = zt::ScrivoFile::selectItemsById(game->id);
        row.width = 700;
        row.height = 500;
        GameItem::applyGeometry(row, game, true);
        QCOMPARE(game->group(), group);
        QCOMPARE(game->scenePos(), before);
        QCOMPARE(game->game->size(), QSize(700, 500));
    }

    // A write the store refuses leaves the stored row as it was while the
    // item on the page already shows the dialog's size.
    void refusedWrite()
    {
        CountingGame *game = insertCounting();
        QSqlQuery q(zt::currentDocument()->connection());
        // raise(abort) undoes the whole update statement, so no other column named in it is stored
        // either. The trigger is temporary and works only on the connection the document writes
        // through.
        QVERIFY(q.exec(QStringLiteral("create temp trigger refuse_size before update of width on items "
                                      "begin select raise(abort, 'refused'); end")));
        // Position and layer repeat the stored values, so the size is the only change. editWith
        // closes any message box the refusal brings up.
        editWith(game, QRect(0, 0, 800, 600), 111);
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'game'"));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 1600);
        QCOMPARE(game->width, 800);
        QCOMPARE(game->game->size(), QSize(800, 600));
    }

    // "Upravit hru..." of the web game runs the numbers game's configurator on
    // the game's folder; a file gone missing is told before it opens.
    void webGameConfigurator()
    {
        const QString config = QStringLiteral("swf/user_swf/exc0002/game9_config.xml");
        auto *web = dynamic_cast<zt::WebGameItem *>(gamefixture::insertGame(
            window.get(), config,
            "<game version=\"2\" start=\"3\" end=\"7\" counter-labels=\"numbers\">\n\n</game>"));
        QVERIFY(web);
        QAction *edit = gamefixture::editGameAction(web);
        QVERIFY(edit && edit->isEnabled());
        // The order matters: the second pass deletes the file that the first one reads. Both
        // trigger the same action, so the file's state is looked at anew on each run.
        for (const bool present : {true, false}) {
            if (!present)
                QVERIFY(QFile::remove(zt::mediaBaseDir(false) + config));
            // -1 means that the configurator never opened. That differs from 0, which is what its
            // field shows when there was no file to read.
            int start = -1;
            ModalAnswerer answer([&start](QWidget *modal) {
                // The value is read before the dialog is rejected further down, and rejecting it
                // leaves the configuration unaccepted. The message box is tested before the
                // general case because QMessageBox is a QDialog too.
                if (auto *dialog = qobject_cast<zt::Game9Dialog *>(modal))
                    start = dialog->form()->sbMin->value();
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->accept();
                else if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            });
            answer.setRepeat(true);
            edit->trigger();
            QCOMPARE(start, present ? 3 : 0);
            // The message must come exactly once for the missing file and not at all while the
            // file is there.
            QCOMPARE(answer.texts().filter(QStringLiteral("Konfiguraci se nepodařilo")).size(), present ? 0 : 1);
        }
    }

    // A game with the keyboard, a game page as a native game, takes every key,
    // the window's Ctrl and Alt shortcuts too, as an edited item does.
    void focusedGameTakesEveryKey_data()
    {
        QTest::addColumn<bool>("webGame");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("game page, Ctrl+S") << true << int(Qt::Key_S) << int(Qt::ControlModifier);
        QTest::newRow("game page, Alt+F") << true << int(Qt::Key_F) << int(Qt::AltModifier);
        QTest::newRow("game page, plain key") << true << int(Qt::Key_Left) << int(Qt::NoModifier);
        QTest::newRow("native game, Ctrl+S") << false << int(Qt::Key_S) << int(Qt::ControlModifier);
    }
    void focusedGameTakesEveryKey()
    {
        QFETCH(bool, webGame);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Both branches of the conditional need one common type, hence the cast of the counting
        // game to QGraphicsItem.
        QGraphicsItem *game = webGame ? gamefixture::insertGame(window.get(), QStringLiteral("swf/user_swf/exc0002/game9_config.xml"),
                                                                "<game version=\"2\" start=\"3\" end=\"7\" "
                                                                "counter-labels=\"numbers\">\n\n</game>")
                                      : static_cast<QGraphicsItem *>(insertCounting());
        QVERIFY(game);
        QGraphicsScene *scene = game->scene();
        QVERIFY(scene);
        // With nothing selected, the outcome rests on the keyboard focus and not on a selected
        // item.
        scene->clearSelection();
        game->setFocus();
        QCOMPARE(scene->focusItem(), game);
        // Qt sends ShortcutOverride before it runs a shortcut; if the event is accepted, the key
        // arrives as an ordinary key press and the shortcut does not run.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        // Starts out ignored, so that an accepted event at the end can only be the work of the
        // scene or its focused item.
        override.ignore();
        QApplication::sendEvent(scene, &override);
        QVERIFY(override.isAccepted());
    }

    // A game's pictures lie in the media folder also through links: one that
    // is a link out of it (to a picture in the home folder, or through a
    // folder link) is a missing file to the game and to its configurator, and
    // so is a pipe by a picture's name (opening it would hold the game).
    void picturesThatLeadOutOfTheMediaFolderAreMissing_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("shown");
        QTest::newRow("in the game folder") << "inside.png" << true;
        QTest::newRow("link inside the media folder") << "shared.png" << true;
        QTest::newRow("link to a home picture") << "home.png" << false;
        QTest::newRow("through a folder link") << "pictures/secret.png" << false;
        QTest::newRow("dangling link") << "gone.png" << false;
        QTest::newRow("a pipe by a picture's name") << "pipe.png" << false;
    }
    void picturesThatLeadOutOfTheMediaFolderAreMissing()
    {
        QFETCH(QString, relative);
        QFETCH(bool, shown);
        CountingGame *game = insertCounting();
        QVERIFY(game);
        const QString folder = game->absoluteFilePath();
        const QString home = zt::test::TestEnv::freshDir(QStringLiteral("game-home"));
        // The same picture is used throughout, so a refused link differs from an accepted one by
        // where it leads and not by its content.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(home + QStringLiteral("/secret.png")));
        QVERIFY(picture.save(folder + QStringLiteral("/inside.png")));
        QVERIFY(QDir().mkpath(zt::mediaBaseDir(false) + QStringLiteral("images")));
        QVERIFY(picture.save(zt::mediaBaseDir(false) + QStringLiteral("images/shared.png")));
        // Leaves the game's folder but stays within the media folder, which is the boundary that
        // counts.
        QVERIFY(QFile::link(zt::mediaBaseDir(false) + QStringLiteral("images/shared.png"), folder + QStringLiteral("/shared.png")));
        QVERIFY(QFile::link(home + QStringLiteral("/secret.png"), folder + QStringLiteral("/home.png")));
        // Links the whole folder: "pictures/secret.png" looks like a path below the game's folder,
        // and only resolving the link shows that it leads out.
        QVERIFY(QFile::link(home, folder + QStringLiteral("/pictures")));
        // The target "none.png" is never created, so this link leads nowhere.
        QVERIFY(QFile::link(home + QStringLiteral("/none.png"), folder + QStringLiteral("/gone.png")));
        QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600) == 0);

        // The game's path lookup, the configurator's lookup and the loaded background have to
        // agree for every file; a missing file gives an empty path and a null image.
        QCOMPARE(!game->gameFilePath(relative).isEmpty(), shown);
        QCOMPARE(!zt::gameFolderFilePath(QDir(folder), relative).isEmpty(), shown);
        game->setBackground(QStringLiteral("white"), relative);
        QCOMPARE(!game->backgroundImage().isNull(), shown);
    }

    // A row whose configuration is nowhere takes the placeholder of its box,
    // the web game too: the page shows where the game would be.
    void missingConfiguration()
    {
        CountingGame *game = insertCounting();
        // Without a download manager: with one, the page would first wait for
        // the configuration from the document server behind a placeholder.
        zt::setItemMediaHooks(zt::ItemMediaHooks());
        // Reads the row while the game is still intact; the file is removed afterwards and
        // makeItem has to notice that by itself.
        zt::FileItem row = zt::ScrivoFile::selectItemsById(game->id);
        QVERIFY(QFile::remove(game->absoluteFilePath() + QStringLiteral("/game1_config.xml")));
        QGraphicsItem *made = zt::makeItem(zt::test::pageScene(window.get()), row);
        QVERIFY(dynamic_cast<zt::StripsItem *>(made));
        // The placeholder takes over position and layer from the row, so the page keeps its
        // arrangement.
        QCOMPARE(made->pos(), QPointF(row.left, row.top));
        QCOMPARE(made->zValue(), qreal(row.layer));
        // Only the source path is switched to a web game's configuration; the outcome must be the
        // same kind of placeholder.
        row.src = QStringLiteral("swf/user_swf/exc0002/game9_config.xml");
        QVERIFY(dynamic_cast<zt::StripsItem *>(zt::makeItem(zt::test::pageScene(window.get()), row)));
    }
};

// The test class with Q_OBJECT is defined in this source file, so the moc file generated for it
// has to be included here, after the class.
ZT_TEST_MAIN(TestGameItem)
#include "tst_gameitem.moc"
