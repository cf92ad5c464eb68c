#pragma once
// The page item through which the web games play: the game page of the
// program's resources, served by the local server for the game's folder, with
// the game number and the box size handed to the page's script.

#include "scene/items/media/webitem.h"

namespace zt {

class WebGameItem : public WebItem {
    Q_OBJECT
public:
    // The arguments of the game items; inside a game window the item plays as
    // on a page.
    WebGameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~WebGameItem() override;
};

} // namespace zt
