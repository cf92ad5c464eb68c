#pragma once
// The page item of an items row: the class the row's type names (with the rules
// of image, text, note, polyline, single-choice, video, web, free-hand and game
// rows), built for the scene's view, shown or hidden and turned as the row says,
// and added to the scene. Item types whose classes do not exist yet give no item;
// the debug log names the class the row would need.

#include "document/records/fileitem.h"

#include <QString>
#include <functional>

class QGraphicsItem;
class QGraphicsView;

namespace zt {

class FreeHandScene;

// The page item of the row, added to the scene; null when the row makes none.
// A free-hand picture that its author's free-hand layer shows is handed to that
// layer (and null returned).
// The row may change on the way (paths to this platform's separators, the
// address of a video that is not here); pass a copy.
QGraphicsItem *makeItem(FreeHandScene *scene, FileItem &row);

// makeItem of a copy of the row, put into the scene's group of the row's group
// (made when the scene has none).
QGraphicsItem *createSceneItem(FreeHandScene *scene, const FileItem &row);

// The class that makes the page item of the row; empty for a row that makes
// none (an unknown type or game configuration, a free-hand picture its author's
// layer shows itself).
QString pageItemClassName(FreeHandScene *scene, const FileItem &row);

// The source a "video2" row plays: a web address as it stands, a file of the
// current document folder (in any letter case) by its stored path, else its
// address on the document server (the folder's name, then the path encoded).
// Empty for a path that is absolute or climbs out of the folder.
QString video2Source(const QString &src);

// The game items live above the scene; the program installs the maker of a
// "game" row's item at start (the view, the row, and the home state: 0 the
// document's media, 1 its home copy). Without one, game rows make no item.
using GamePageItemMaker = std::function<QGraphicsItem *(QGraphicsView *view, const FileItem &row, int homeState)>;
void setGamePageItemMaker(const GamePageItemMaker &maker);

} // namespace zt
