#pragma once
// Which class plays which game, by the name of the game's configuration file
// ("game1_config.xml" ... "game11_config.xml"): the item a page shows, the game
// a game window and "Změnit na hru" build, and the configurator an icon runs.
// Each game registers its row when the program starts; a name without a row
// shows nothing, opens no window and runs no configurator.

#include "document/records/fileitem.h"

#include <QString>
#include <functional>

class QGraphicsItem;
class QGraphicsView;
class QWidget;

namespace zt {

class GraphicsFileItem;

struct GameClass {
    // (view, row, in window, home mode): the item, or null.
    using Maker = std::function<QGraphicsItem *(QGraphicsView *, const FileItem &, bool, int)>;
    // The page form the item factory builds.
    Maker pageItem;
    // The game inside a game window and after "Změnit na hru".
    Maker windowItem;
    // Runs the configurator on the absolute path of the configuration, through
    // the item's dialog runner when an item is given; its result.
    std::function<int(const QString &configPath, GraphicsFileItem *item)> configurator;
};

// The game number of a configuration file name at the end of path (its last
// 16 or 17 characters); 0 when it names none.
int gameNumberOfConfig(const QString &path);

// The row of game 1 to 11 (an empty class removes it); the previous row.
GameClass setGameClass(int game, const GameClass &gameClass);
// The row of the configuration path's game; null when there is none.
const GameClass *gameClassOf(const QString &configPath);

// The page item of a "game" row: its icon when the row is in icon form (not
// for game 2, whose item is an icon of its own), else the game's page form;
// null when the game has none.
QGraphicsItem *makeGamePageItem(QGraphicsView *view, const FileItem &row, int homeState);
// The game of the row for a game window or "Změnit na hru"; null when none.
QGraphicsItem *makeGameWindowItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);

// The window a game's configurator stands over when it runs from a game on
// the page: the main window (the window in front before there is one).
QWidget *gameConfiguratorParent();
// Whether the item a configurator runs for is a game's icon.
bool isGameIcon(const GraphicsFileItem *item);

// The games this program plays and the item factory's game rule (once), and
// the "Upravit hru..." of web games in front of the exercise editor installed
// before (each time a window above the scene starts).
void installGameItems();

} // namespace zt
