#include "games/items/gameclasses.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "games/caterpillar/game1item.h"
#include "games/search/game2dialog.h"
#include "games/search/game2item.h"
#include "games/car/game3dialog.h"
#include "games/reading/game4dialog.h"
#include "games/reading/game4item.h"
#include "games/listening/game5dialog.h"
#include "games/listening/game5item.h"
#include "games/fillin/game6dialog.h"
#include "games/fillin/game6item.h"
#include "games/assembling/game7dialog.h"
#include "games/assembling/game7item.h"
#include "games/bingo/game8dialog.h"
#include "games/bingo/game8item.h"
#include "games/numbers/game9dialog.h"
#include "games/markwords/game10dialog.h"
#include "games/markwords/game10item.h"
#include "games/cards/game11dialog.h"
#include "games/cards/game11item.h"
#include "games/car/game3item.h"
#include "games/items/gameiconitem.h"
#include "games/items/webgameitem.h"
#include "scene/exerciseeditor.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/loading/previewitemfactory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <memory>

namespace zt {

namespace {

QMap<int, GameClass> &gameclassesTable()
{
    static QMap<int, GameClass> table;
    return table;
}

// "Upravit hru..." of the web games; every other exercise goes on to the
// editor installed before.
class GameExerciseEditor : public ExerciseEditor {
public:
    void setNext(ExerciseEditor *next) { m_next = next; }

    bool canEditExercise(const FileItem &row) override
    {
        if (isGameRow(row)) {
            const GameClass *game = gameClassOf(row.src);
            return game && game->configurator;
        }
        return m_next && m_next->canEditExercise(row);
    }

    void editWebExercise(const FileItem &row, GraphicsFileItem *item) override
    {
        if (!isGameRow(row)) {
            if (m_next)
                m_next->editWebExercise(row, item);
            return;
        }
        const GameClass *game = gameClassOf(row.src);
        if (!game || !game->configurator || !owned(row.createdBy))
            return;
        bool home = row.home;
        if (!home) {
            const int state = homeFolderState(row.createdBy);
            QString source = row.src;
            home = state < 0 ? webItemFilesPresent(source, false, row.createdBy, row.id) : state != 0;
        }
        const QString path = itemMediaFilePath(home, row.src);
        if (path.isEmpty())
            return;
        // Only a configurator left with "OK" changed the game; the item on
        // the page has been marked by the configurator's own run.
        if (game->configurator(path, item) <= 0)
            return;
        if (ScrivoFile *document = currentDocument()) {
            if (!item)
                document->touchItem(row.id);
            if (document->actPageId() == row.pgId)
                showActPage();
        }
    }

    // The caterpillar, search, car and reading games, by their configuration
    // file; the item is taken only when it is that game's own page item.
    void editGameProperties(const FileItem &row, GraphicsFileItem *item) override
    {
        if (!isGameRow(row)) {
            if (m_next)
                m_next->editGameProperties(row, item);
            return;
        }
        const QString config = row.src.right(16);
        if (config == QLatin1String("game1_config.xml")) {
            GameItem::editProperties(row, dynamic_cast<Game1Item *>(item));
        } else if (config == QLatin1String("game2_config.xml")) {
            FileItem edited = row;
            Game2Item::editProperties(edited, dynamic_cast<Game2Item *>(item));
        } else if (config == QLatin1String("game3_config.xml")) {
            GameItem::editProperties(row, dynamic_cast<Game3Item *>(item));
        } else if (config == QLatin1String("game4_config.xml")) {
            GameItem::editProperties(row, dynamic_cast<Game4Item *>(item));
        }
    }

private:
    static bool isGameRow(const FileItem &row)
    {
        return row.type == QLatin1String("game") || gameNumberOfConfig(row.src) > 0;
    }

    static bool owned(const QString &author)
    {
        if (author.isEmpty() || author == QLatin1String("Anonymous") || author == currentUser().login)
            return true;
        CurrentLogin owner;
        owner.login = author;
        modalServerText(dialogParentWindow(), QCoreApplication::translate("zt::WebItem", "Nelze měnit"),
                        QCoreApplication::translate("zt::WebItem", "Položka patří uživateli %1")
                            .arg(userDisplayName(owner)));
        return false;
    }

    ExerciseEditor *m_next = nullptr;
};

// The caterpillar's configurator on the folder of its file: an item on the
// page offers its grid; the file's own grid, when it has one, is read over it.
int gameclassesRunGame1(const QString &configPath, GraphicsFileItem *item)
{
    auto *game = dynamic_cast<Game1Item *>(item);
    return Game1Item::runConfigurator(QFileInfo(configPath).dir(), game ? game->presetGridColumns() : 0,
                                      game ? game->presetGridRows() : 0, item);
}

// The search game's configurator on the folder of its file, read first.
int gameclassesRunGame2(const QString &configPath, GraphicsFileItem *item)
{
    std::unique_ptr<Game2Dialog> dialog(new Game2Dialog(QFileInfo(configPath).dir(), gameConfiguratorParent()));
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

// The reading game's configurator, reading the folder's file as it is made:
// from the game page over the window in front; from the native game, its
// icon and the media list (on the folder) over the main window.
int gameclassesRunGame4(const QString &configPath, GraphicsFileItem *item)
{
    QWidget *parent = dynamic_cast<WebGameItem *>(item) ? dialogParentWindow() : gameConfiguratorParent();
    std::unique_ptr<Game4Dialog> dialog(new Game4Dialog(QFileInfo(configPath).dir(), parent, true));
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

// The numbers game's configurator reads the folder's file while it is made.
// From the game page it stands over the window in front and reads the file
// once more; from its icon, or with no item, over the main window, and it reads
// the file again before it runs, so that a file gone missing is told.
int gameclassesRunGame9(const QString &configPath, GraphicsFileItem *item)
{
    const QDir folder = QFileInfo(configPath).dir();
    const bool overMain = !item || isGameIcon(item);
    std::unique_ptr<Game9Dialog> dialog(overMain ? new Game9Dialog(folder, gameConfiguratorParent(), false)
                                                 : new Game9Dialog(folder, dialogParentWindow(), true));
    if (overMain)
        dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

// The previews show games 1 to 4 as in a game window; later games have no
// preview item.
QGraphicsItem *gameclassesPreviewItem(QGraphicsView *view, const FileItem &row)
{
    const int game = gameNumberOfConfig(row.src);
    if (game != 1 && game != 2 && game != 3 && game != 4)
        return nullptr;
    const GameClass *gameClass = gameClassOf(row.src);
    return gameClass && gameClass->windowItem ? gameClass->windowItem(view, row, false, -1) : nullptr;
}

} // namespace

QWidget *gameConfiguratorParent()
{
    QWidget *main = mainWindowForDialogs();
    return main ? main : dialogParentWindow();
}

bool isGameIcon(const GraphicsFileItem *item)
{
    return dynamic_cast<const GameIconItem *>(item) != nullptr;
}

int gameNumberOfConfig(const QString &path)
{
    for (int game = 1; game <= 11; ++game) {
        const QString file = QStringLiteral("game%1_config.xml").arg(game);
        if (path.right(file.size()) == file)
            return game;
    }
    return 0;
}

GameClass setGameClass(int game, const GameClass &gameClass)
{
    QMap<int, GameClass> &table = gameclassesTable();
    const GameClass previous = table.value(game);
    if (!gameClass.pageItem && !gameClass.windowItem && !gameClass.configurator)
        table.remove(game);
    else
        table.insert(game, gameClass);
    return previous;
}

const GameClass *gameClassOf(const QString &configPath)
{
    const QMap<int, GameClass> &table = gameclassesTable();
    const auto found = table.constFind(gameNumberOfConfig(configPath));
    return found == table.constEnd() ? nullptr : &found.value();
}

QGraphicsItem *makeGamePageItem(QGraphicsView *view, const FileItem &row, int homeState)
{
    // A game changed into its symbol stays a symbol, even one whose
    // configuration names no game this program plays: the page still shows it.
    const int game = gameNumberOfConfig(row.src);
    if (row.prevImg == QLatin1String("Y") && game != 2)
        return new GameIconItem(view, row, homeState);
    if (game == 0)
        return nullptr;
    const GameClass *gameClass = gameClassOf(row.src);
    return gameClass && gameClass->pageItem ? gameClass->pageItem(view, row, false, homeState) : nullptr;
}

QGraphicsItem *makeGameWindowItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
{
    const GameClass *gameClass = gameClassOf(row.src);
    return gameClass && gameClass->windowItem ? gameClass->windowItem(view, row, inWindow, homeMode) : nullptr;
}

namespace {

// The configurator as every game item runs it: one left with "OK" (a result
// above 0) changed the game's files, so the item's document counts as changed;
// one left otherwise leaves the document as it was.
std::function<int(const QString &, GraphicsFileItem *)>
gameclassesMarking(const std::function<int(const QString &, GraphicsFileItem *)> &configurator)
{
    return [configurator](const QString &configPath, GraphicsFileItem *item) {
        const int result = configurator(configPath, item);
        if (result > 0 && item)
            if (ScrivoFile *document = currentDocument())
                document->touchItem(item->id);
        return result;
    };
}

} // namespace

// A game whose item is the same on pages and in game windows.
template <typename Item>
GameClass sameItemGameClass(const std::function<int(const QString &, GraphicsFileItem *)> &configurator)
{
    GameClass gameClass;
    gameClass.pageItem = gameClass.windowItem = [](QGraphicsView *view, const FileItem &row, bool inWindow,
                                                   int homeMode) -> QGraphicsItem * {
        return new Item(view, row, inWindow, homeMode);
    };
    gameClass.configurator = gameclassesMarking(configurator);
    return gameClass;
}

// A game that plays in the game page on pages and natively as Item in game
// windows and after "Změnit na hru".
template <typename Item>
GameClass webPageGameClass(const std::function<int(const QString &, GraphicsFileItem *)> &configurator)
{
    GameClass gameClass = sameItemGameClass<Item>(configurator);
    gameClass.pageItem = sameItemGameClass<WebGameItem>(configurator).pageItem;
    return gameClass;
}

void installGameItems()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The caterpillar game: its item on pages and in game windows.
        setGameClass(1, sameItemGameClass<Game1Item>(gameclassesRunGame1));
        // The search game: its icon everywhere, playing over the page's objects.
        GameClass search;
        search.pageItem = search.windowItem = [](QGraphicsView *view, const FileItem &row, bool inWindow,
                                                 int homeMode) -> QGraphicsItem * {
            Q_UNUSED(inWindow)
            return new Game2Item(view, row, homeMode);
        };
        search.configurator = gameclassesMarking(gameclassesRunGame2);
        setGameClass(2, search);
        // The car game: its item on pages and in game windows.
        setGameClass(3, sameItemGameClass<Game3Item>(runGame3Dialog));
        // The reading game: the game page on pages, natively in the window.
        setGameClass(4, webPageGameClass<Game4Item>(gameclassesRunGame4));
        // The listening game: the game page on pages, natively in the window
        // and after "Změnit na hru".
        setGameClass(5, webPageGameClass<Game5Item>(runGame5Dialog));
        // The fill-in and corrections game: its item on pages and in game windows.
        setGameClass(6, sameItemGameClass<Game6Item>(runGame6Dialog));
        // The word-assembling game: its item on pages and in game windows.
        setGameClass(7, sameItemGameClass<Game7Item>(runGame7Dialog));
        // The calendar game: its item on pages and in game windows.
        setGameClass(8, sameItemGameClass<Game8Item>(runGame8Dialog));
        // The numbers game: the game page everywhere.
        setGameClass(9, sameItemGameClass<WebGameItem>(gameclassesRunGame9));
        // The mark-the-words game: its item on pages and in game windows.
        setGameClass(10, sameItemGameClass<Game10Item>(runGame10Dialog));
        // The recognition-cards game: its item on pages and in game windows.
        setGameClass(11, sameItemGameClass<Game11Item>(runGame11Dialog));
        setGamePageItemMaker(makeGamePageItem);
        setGamePreviewItemMaker(gameclassesPreviewItem);
        GameIconItem::initIconImages();
    }
    // Every window installs the editors anew: the games' goes in front.
    static GameExerciseEditor editor;
    if (exerciseEditor() != &editor) {
        editor.setNext(exerciseEditor());
        setExerciseEditor(&editor);
    }
}

} // namespace zt
