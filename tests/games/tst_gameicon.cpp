// A game in its icon form: the picture tinted by author, the two conversions
// with the geometry kept in the configuration, the move into the home folder,
// and the full-screen window a click opens.

#include "dialogs/itemprop.h"
#include "games/items/gameiconitem.h"
#include "games/items/webgameitem.h"
#include "gamefixture.h"
#include "support/currentitemrows.h"

#include "common/dialogs/modaldialogs.h"

#include <QDomDocument>
#include <QScopeGuard>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include "config/currentlogin.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include "document/records/documentrecords.h"
#include "support/testwindow.h"

using gamefixture::CountingGame;
using zt::GameIconItem;
using zt::GameWindow;
using zt::test::currentItemRow;
using zt::test::ModalAnswerer;

namespace {

// Relative to the media folder. The number in the file name picks the game: game9 opens as a web
// game, and game12 makes no game at all.
const QString counterConfig = QStringLiteral("swf/user_swf/exc0001/game1_config.xml");

// Finds the first visible item of the type on the page, or null. Hidden items are passed over, so
// null means that none is on show.
template <class T>
T *findOnPage(QMainWindow *window)
{
    for (QGraphicsItem *item : zt::test::pageScene(window)->items()) {
        if (auto *found = dynamic_cast<T *>(item); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// The geometry elements of the configuration, as rectangles.
QList<QRect> keptGeometries(bool home, const QString &src)
{
    QFile file(zt::mediaBaseDir(home) + src);
    QDomDocument document;
    // A missing or malformed file gives the same empty list as a file that keeps no geometry.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QList<QRect> kept;
    // Elements are collected at any depth, so a geometry left over from an earlier conversion
    // would show up as a second rectangle.
    const QDomNodeList nodes = document.documentElement().elementsByTagName(QStringLiteral("geometry"));
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        kept << QRect(e.attribute(QStringLiteral("left")).toInt(), e.attribute(QStringLiteral("top")).toInt(),
                      e.attribute(QStringLiteral("width")).toInt(), e.attribute(QStringLiteral("height")).toInt());
    }
    return kept;
}

// Brings the page to rest after a conversion or a closed window, so that the checks see what
// remains.
void settle()
{
    // processEvents() does not carry out a deleteLater() called at this level, so the pending
    // deletes are sent explicitly, before the other events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Every test gets a main window and a counting game class of its own from init(). The tests act on
// page items and then compare three places that must agree: the item, its row in the document and
// the configuration file.
class TestGameIcon : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Its "configured" list records the files whose configurator was run. cleanup() releases it
    // after the window, so the page's items go first.
    std::unique_ptr<gamefixture::CountingGameClass> counting;

    // An icon row of the configuration on the page.
    GameIconItem *insertIcon(const QString &config, const QByteArray &xml = "<game version=\"1\"/>")
    {
        // Only the row and the configuration file are wanted here; deleting the item also takes it
        // off the scene, and the icon built below takes its place.
        delete gamefixture::insertGame(window.get(), config, xml);
        // The row is found by its source, so two rows with the same configuration could not be
        // told apart. No match gives 0, hence a null icon.
        const int id = currentItemRow(QStringLiteral("src = '%1'").arg(config)).value(QStringLiteral("id")).toInt();
        if (id <= 0)
            return nullptr;
        // "Y" in prev_img marks the row as an icon, "N" as a game. It has to be stored before the
        // row is selected again below, because makeGamePageItem() decides by it which item to
        // build.
        QString icon = QStringLiteral("Y");
        zt::currentDocument()->setItemPrevImg(id, false, icon);
        auto *item = dynamic_cast<GameIconItem *>(
            zt::makeGamePageItem(zt::test::pageScene(window.get())->views().first(),
                                 zt::ScrivoFile::selectItemsById(id), 0));
        // From here on the scene owns the icon; callers must not delete it.
        if (item)
            zt::test::pageScene(window.get())->addItem(item);
        return item;
    }

    // The middle of the item in viewport coordinates, which is what the simulated mouse events
    // need; the view may scale or scroll the scene.
    QPoint viewPointOf(QGraphicsItem *item) const
    {
        QGraphicsView *view = zt::test::pageScene(window.get())->views().first();
        return view->mapFromScene(item->sceneBoundingRect().center());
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
        // homeFolder() switches the second argument to 1. It is set back here because cleanup()
        // also runs after a test that stopped at a failed check.
        zt::setCurrentDocumentDir(zt::currentDocumentDir(), 0);
        window.reset();
        counting.reset();
    }

    // Blue without author, plain for the document's author, green for the
    // signed-in user, red for anyone else.
    void tints()
    {
        const QImage plain(QStringLiteral(":/general/resources/images/game.png"));
        // Looks row by row for the first opaque black pixel. On black the tint shows unmixed,
        // while on white it could not be seen, as its bits are already set. Finding one sets
        // at.x(), which ends both loops.
        QPoint at(-1, -1);
        for (int y = 0; y < plain.height() && at.x() < 0; ++y)
            for (int x = 0; x < plain.width() && at.x() < 0; ++x)
                if (qAlpha(plain.pixel(x, y)) == 255 && (plain.pixel(x, y) & 0xFFFFFF) == 0)
                    at = QPoint(x, y);
        // With no black pixel the middle one serves; the expected value is computed from its own
        // colour, so the comparison stays correct.
        if (at.x() < 0)
            at = QPoint(plain.width() / 2, plain.height() / 2);
        const QRgb original = plain.pixel(at) & 0xFFFFFF;
        // The document's author and the signed-in user are two others.
        const zt::CurrentLogin signedIn = zt::currentUser();
        QString path = zt::test::TestEnv::freshDir(QStringLiteral("authored")) + QStringLiteral("/autor.zt");
        {
            // The inner block closes the new document before a second connection changes its
            // database.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Autor");
            zt::ScrivoFile authored(path, record);
            authored.commit();
        }
        {
            // The author is written straight into the table through a connection of its own, apart
            // from the one the document uses.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("authored"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor'")));
            db.close();
        }
        // The connection may be removed only when no QSqlDatabase or QSqlQuery refers to it any
        // more, which is why both were confined to the block above.
        QSqlDatabase::removeDatabase(QStringLiteral("authored"));
        QVERIFY(zt::test::openFile(window.get(), path));
        // The cases below mean something only if the document really has this author.
        QCOMPARE(zt::currentDocument()->document().createdBy, QStringLiteral("autor"));
        zt::CurrentLogin teacher;
        teacher.login = QStringLiteral("ucitel");
        zt::setCurrentUser(teacher);
        // Each pair is a row's author and the colour bits expected to be added; 0 means that the
        // picture stays as it is.
        const QList<QPair<QString, QRgb>> cases = {{QString(), 0x0000FF},
                                                   {QStringLiteral("autor"), 0},
                                                   {QStringLiteral("ucitel"), 0x00FF00},
                                                   {QStringLiteral("nekdo.jiny"), 0xFF0000}};
        for (const auto &c : cases) {
            zt::FileItem row = zt::FileItem::newRow(QStringLiteral("game"), QRect(0, 0, 32, 32), counterConfig);
            row.createdBy = c.first;
            GameIconItem icon(nullptr, row, 0);
            // The tint is or-ed into the pixel and alpha is left out: for "nekdo.jiny" a black
            // pixel gives 0x000000 | 0xFF0000 = 0xFF0000.
            QCOMPARE(icon.defaultImage().pixel(at) & 0xFFFFFF, original | c.second);
        }
        // The signed-in user is shared by the whole program, so the one from before the test is
        // put back.
        zt::setCurrentUser(signedIn);
    }

    // Game to icon keeps the game's place in its file (one element, replaced
    // the second time); icon to game brings place, size and rotation back.
    void conversions()
    {
        auto *game = dynamic_cast<CountingGame *>(gamefixture::insertGame(window.get(), counterConfig, "<game version=\"1\"/>"));
        QVERIFY(game);
        const int id = game->id;
        zt::ScrivoFile *document = zt::currentDocument();
        // Place and size are set in the row and, below, in the item as well, since nothing here
        // moves the game by mouse, and both have to agree before the conversion.
        document->setItemGeometry(id, 100, 50, 800, 600);
        document->setItemAngle(id, 30);
        game->left = 100;
        game->top = 50;
        game->width = 800;
        game->height = 600;
        game->slot_convertToSymbol();
        settle();
        QVariantMap row = currentItemRow(QStringLiteral("id = %1").arg(id));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral("Y"));
        // The row now holds the icon's 32 x 32, so the game's own rectangle survives only in the
        // configuration file.
        QCOMPARE(keptGeometries(false, counterConfig), QList<QRect>{QRect(100, 50, 800, 600)});
        QVERIFY(!findOnPage<CountingGame>(window.get()));
        // A conversion replaces the item on the page but keeps the row and its id. The old pointer
        // must not be used afterwards, so the new item is looked up each time.
        GameIconItem *icon = findOnPage<GameIconItem>(window.get());
        QVERIFY(icon);

        icon->slot_convertToGame();
        settle();
        row = currentItemRow(QStringLiteral("id = %1").arg(id));
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        QCOMPARE(QRect(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt(),
                       row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()),
                 QRect(100, 50, 800, 600));
        QVERIFY(!findOnPage<GameIconItem>(window.get()));
        game = findOnPage<CountingGame>(window.get());
        QVERIFY(game);
        QCOMPARE(game->game->size(), QSize(800, 600));
        // The row counts angles the other way round from Qt, where positive is clockwise: 30 in
        // the row is -30 on the item.
        QCOMPARE(game->rotation(), -30.0);

        // The second conversion replaces the kept place.
        document->setItemGeometry(id, 10, 20, 300, 200);
        game->left = 10;
        game->top = 20;
        game->width = 300;
        game->height = 200;
        game->slot_convertToSymbol();
        settle();
        // A single rectangle proves the replacement; had the element been added instead, (100, 50,
        // 800, 600) would still be in the list.
        QCOMPARE(keptGeometries(false, counterConfig), QList<QRect>{QRect(10, 20, 300, 200)});

        // Without a kept place the game comes back over the page.
        QFile file(zt::mediaBaseDir(false) + counterConfig);
        // WriteOnly empties the file first, so the geometry is gone while the document stays
        // well-formed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<game version=\"1\"/>");
        file.close();
        findOnPage<GameIconItem>(window.get())->slot_convertToGame();
        settle();
        row = currentItemRow(QStringLiteral("id = %1").arg(id));
        QCOMPARE(QRect(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt(),
                       row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()),
                 QRect(0, 0, 1600, 1200));
    }

    // A place that cannot be kept (the file does not read) is reported; the
    // icon replaces the game all the same.
    void unkeptPlaceReported()
    {
        auto *game = dynamic_cast<CountingGame *>(
            gamefixture::insertGame(window.get(), counterConfig, "<game version=\"1\"/>"));
        QVERIFY(game);
        QFile file(zt::mediaBaseDir(false) + counterConfig);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The root element is never closed, so the file cannot be parsed and there is nowhere to
        // put the geometry.
        file.write("<game version=\"1\">");
        file.close();
        QStringList texts;
        // The answerer has to exist before the conversion starts: the message box is modal and
        // would otherwise hold up the test inside the slot.
        ModalAnswerer boxes([&texts](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                texts << box->text();
            modal->close();
        });
        // Further boxes are answered and recorded too, so the count of one below shows that the
        // failure is reported just once.
        boxes.setRepeat(true);
        game->slot_convertToSymbol();
        settle();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("Umístění hry se nepodařilo uložit do souboru ")),
                 qPrintable(texts.first()));
        QVERIFY(findOnPage<GameIconItem>(window.get()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file that could not be read is left byte for byte as it was.
        QCOMPARE(file.readAll(), QByteArray("<game version=\"1\">"));
    }

    // A row whose source climbs out of the media folder: the conversion
    // writes no file there.
    void sourceOutsideMedia()
    {
        const QString outside = QFileInfo(zt::mediaBaseDir(false) + QStringLiteral("../game1_config.xml")).absoluteFilePath();
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file outside exists and is well-formed, so a conversion that reached it could add
        // its geometry; the unchanged bytes at the end show that none did.
        file.write("<game version=\"1\"/>");
        file.close();
        gamefixture::AcceptingDialog accepting;
        QVERIFY(zt::test::inserts(window.get()).insertGameItem(QStringLiteral("../game1_config.xml"), &accepting));
        auto *game = findOnPage<CountingGame>(window.get());
        QVERIFY(game);
        // An empty path is how the game answers for a source outside the media folder.
        QVERIFY(game->absoluteFilePath().isEmpty());
        game->slot_convertToSymbol();
        settle();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("<game version=\"1\"/>"));
    }

    // In home-folder mode the game's folder moves into the home copy; a copy
    // that fails leaves the row as it was.
    void homeFolder_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("copied") << false;
        QTest::newRow("copy fails") << true;
    }
    void homeFolder()
    {
        QFETCH(bool, blocked);
        auto *game = dynamic_cast<CountingGame *>(gamefixture::insertGame(window.get(), counterConfig, "<game version=\"1\"/>"));
        QVERIFY(game);
        const int id = game->id;
        // The switch comes after the insertion, so the game starts with its files in the ordinary
        // media folder and the conversion has something to copy.
        zt::setCurrentDocumentDir(zt::currentDocumentDir(), 1);
        const QString homeBase = zt::mediaBaseDir(true);
        // The home copy starts empty, and its base folder is made again so that the blocking file
        // below can be created in it.
        QDir(homeBase).removeRecursively();
        QDir().mkpath(homeBase);
        if (blocked) {
            // A plain file named "swf" stands where the folder of that name is needed, so
            // "swf/user_swf/..." cannot be created and the copy fails.
            QFile blocker(homeBase + QStringLiteral("swf"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ModalAnswerer boxes([](QWidget *modal) { modal->close(); });
        game->slot_convertToSymbol();
        settle();
        const QVariantMap row = currentItemRow(QStringLiteral("id = %1").arg(id));
        const QString src = row.value(QStringLiteral("src")).toString();
        if (blocked) {
            QCOMPARE(boxes.answered(), 1);
            QCOMPARE(src, counterConfig);
            QCOMPARE(row.value(QStringLiteral("home")).toInt(), 0);
            // prev_img is still empty, neither "Y" nor "N": after a failed copy the conversion has
            // not touched the row at all.
            QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QString());
            QVERIFY(findOnPage<CountingGame>(window.get()));
            return;
        }
        // The copy gets a folder of its own, "exc" and at least four digits. The number need not
        // be that of the source, so only the pattern is checked.
        QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4,}/game1_config\\.xml$")).match(src).hasMatch(),
                 qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("home")).toInt(), 1);
        QVERIFY(QFile::exists(homeBase + src));
        // The game was never moved, so what is kept is the place it was inserted with.
        QCOMPARE(keptGeometries(true, src), QList<QRect>{QRect(0, 0, 1600, 1200)});
        // The geometry goes into the copy alone; the file in the ordinary media folder stays
        // without one.
        QVERIFY(keptGeometries(false, counterConfig).isEmpty());
    }

    // A click opens the game full screen; nothing is written; each further
    // click opens a fresh game, the icon keeping the last window; the close
    // button closes its window. A press that travels opens nothing.
    void gameWindow()
    {
        GameIconItem *icon = insertIcon(counterConfig);
        QVERIFY(icon);
        // The whole row is remembered and compared at the end, so a change in any column would be
        // noticed.
        const QVariantMap before = currentItemRow(QStringLiteral("id = %1").arg(icon->id));
        QGraphicsView *view = zt::test::pageScene(window.get())->views().first();
        const QPoint at = viewPointOf(icon);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        // Released ten pixels from the press, this counts as a drag and not as a click.
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(10, 0));
        QVERIFY(!icon->gameWindow());

        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        GameWindow *opened = icon->gameWindow();
        QVERIFY(opened);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int w = screen.width();
        const int h = screen.height();
        QCOMPARE(opened->size(), screen.size());
        QVERIFY(!opened->parentWidget());
        QVERIFY(!(opened->windowFlags() & Qt::FramelessWindowHint));
        // The top 32 pixels are left for the close button, and the scene is 2 smaller each way
        // than the view. On a 1920 x 1080 screen the view is 1920 x 1048 at y 32, the scene 1918 x
        // 1046, and the button sits at x 1888.
        QCOMPARE(opened->view()->geometry(), QRect(0, 32, w, h - 32));
        QCOMPARE(opened->scene()->sceneRect(), QRectF(0, 0, w - 2, h - 34));
        QCOMPARE(opened->closeButton()->geometry(), QRect(w - 32, 0, 32, 32));
        auto *inWindow = dynamic_cast<CountingGame *>(opened->gameItem());
        QVERIFY(inWindow && inWindow->isInWindow());
        QCOMPARE(inWindow->game->size(), QSize(w - 2, h - 34));
        QVERIFY(inWindow->locked);

        // A second click opens a second window with a game of its own.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        GameWindow *second = icon->gameWindow();
        QVERIFY(second && second != opened);
        QVERIFY(second->isVisible() && opened->isVisible());
        QVERIFY(second->gameItem() && second->gameItem() != opened->gameItem());

        // A QPointer turns null when its object is deleted, so the checks below tell a window that
        // was deleted from one merely hidden.
        QPointer<GameWindow> first(opened);
        QPointer<GameWindow> last(second);
        opened->closeButton()->click();
        settle();
        QVERIFY(!first);
        // Closing an earlier window must not clear the icon's pointer, which by now belongs to the
        // later one.
        QCOMPARE(icon->gameWindow(), second);
        second->closeButton()->click();
        settle();
        QVERIFY(!last);
        // Once the last window is deleted the icon answers null, not a dangling pointer.
        QVERIFY(!icon->gameWindow());
        QCOMPARE(currentItemRow(QStringLiteral("id = %1").arg(icon->id)), before);
    }

    // "Vlastnosti..." of an icon: its new size in the row and on the page.
    void iconProperties()
    {
        GameIconItem *icon = insertIcon(counterConfig);
        QVERIFY(icon);
        // Fills in the properties dialog while editProp is still running; any other modal window
        // is closed so that it cannot hold up the test.
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::ItemProp *>(modal)) {
                dialog->setWidth(48);
                dialog->setHeight(48);
                dialog->setLeft(200);
                dialog->accept();
            } else {
                modal->close();
            }
        });
        // The slot is called by name and directly, so the dialog has been opened and accepted by
        // the time the row is read.
        QMetaObject::invokeMethod(icon, "editProp");
        const QVariantMap row = currentItemRow(QStringLiteral("id = %1").arg(icon->id));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 48);
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 200);
        QCOMPARE(icon->width, 48);
        // Only the left edge was changed in the dialog, so x is 200 and y stays 0.
        QCOMPARE(icon->pos(), QPointF(200, 0));
    }

    // "Upravit hru..." of an icon runs the game's configurator over the main
    // window, for every game that has an icon (also those whose game on the
    // page runs it over the window in front); "OK" marks the document changed.
    void iconConfiguratorOverMainWindow_data()
    {
        QTest::addColumn<int>("game");
        for (int game : {4, 5, 6, 7, 8, 9, 10, 11})
            QTest::newRow(qPrintable(QStringLiteral("game %1").arg(game))) << game;
    }
    void iconConfiguratorOverMainWindow()
    {
        QFETCH(int, game);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // Clears the global pointer even when a check leaves the test early. The guard is declared
        // after mainWindow, so it runs before that widget is destroyed.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        // Number 4 gives "zt::Game4Dialog"; className() includes the namespace.
        const QString dialogClass = QStringLiteral("zt::Game%1Dialog").arg(game);
        QWidget *parent = nullptr;
        bool shown = false;
        // Only the configurator itself is accepted and its parent noted; other dialogs are
        // rejected and other windows closed, so none of them passes for it.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (dialog && QLatin1String(dialog->metaObject()->className()) == dialogClass) {
                shown = true;
                parent = dialog->parentWidget();
                dialog->accept();
            } else if (dialog) {
                dialog->reject();
            } else {
                modal->close();
            }
        });
        // More than one modal window may appear in a run, and one left unanswered would block the
        // test.
        answer.setRepeat(true);
        // (A game that finds the small file wanting says so; that box closes.)
        GameIconItem *icon =
            insertIcon(QStringLiteral("swf/user_swf/exc0004/game%1_config.xml").arg(game), "<game version=\"2\"/>");
        QVERIFY(icon);
        // Inserting the icon has already changed the document. Saving it first means that the
        // unsaved changes found at the end come from the configurator.
        QVERIFY(zt::currentDocument()->save());
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());
        QMetaObject::invokeMethod(icon, "slot_configurator");
        QVERIFY(shown);
        QCOMPARE(parent, &mainWindow);
        QVERIFY(zt::currentDocument()->hasUnsavedChanges());
    }

    // Game 9 opens in the web game item; a name without a class opens nothing
    // and runs no configurator.
    void windowClasses()
    {
        GameIconItem *numbers = insertIcon(QStringLiteral("swf/user_swf/exc0002/game9_config.xml"));
        QVERIFY(numbers);
        numbers->doAction(false);
        QVERIFY(numbers->gameWindow());
        QVERIFY(dynamic_cast<zt::WebGameItem *>(numbers->gameWindow()->gameItem()));

        // Game 10 without its class for the while.
        const zt::GameClass markWords = zt::setGameClass(10, zt::GameClass());
        GameIconItem *unknown = insertIcon(QStringLiteral("swf/user_swf/exc0003/game10_config.xml"));
        QVERIFY(unknown);
        unknown->doAction(false);
        QVERIFY(!unknown->gameWindow());
        // With no class for the number in the file name, -1 comes back and no dialog is run.
        QCOMPARE(GameIconItem::runConfigurator(zt::mediaBaseDir(false) + unknown->src), -1);
        // setGameClass() returned the former class when it set the empty one; it is put back
        // because the setting outlives this test.
        zt::setGameClass(10, markWords);

        GameIconItem *counter = insertIcon(counterConfig);
        QMetaObject::invokeMethod(counter, "slot_configurator");
        // The configurator gets the full path, media folder included, and the single entry shows
        // that it ran once.
        QCOMPARE(counting->configured, QStringList{zt::mediaBaseDir(false) + counterConfig});
    }

    // A game changed into its symbol stays a symbol on the page even when its
    // configuration names no game; as a game such a row makes nothing.
    void symbolOfUnknownGame()
    {
        GameIconItem *known = insertIcon(counterConfig);
        QVERIFY(known);
        // A copy of a real row; the changes below stay in memory and the document keeps its own
        // values.
        zt::FileItem row = zt::ScrivoFile::selectItemsById(known->id);
        row.src = QStringLiteral("swf/user_swf/exc0001/game12_config.xml");
        QGraphicsView *view = zt::test::pageScene(window.get())->views().first();
        // The item is never added to a scene, so the test has to own it.
        std::unique_ptr<QGraphicsItem> symbol(zt::makeGamePageItem(view, row, 0));
        QVERIFY(dynamic_cast<GameIconItem *>(symbol.get()));
        // prev_img is looked at first: "Y" gives a symbol whatever the source names, while "N"
        // needs a game class, and number 12 has none.
        row.prevImg = QStringLiteral("N");
        QVERIFY(!zt::makeGamePageItem(view, row, 0));
    }
};

ZT_TEST_MAIN(TestGameIcon)
#include "tst_gameicon.moc"
