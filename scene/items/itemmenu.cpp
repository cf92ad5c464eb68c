#include "scene/items/itemmenu.h"

#include <QMenu>

namespace zt {

void releaseItemMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->hide();
    menu->deleteLater();
}

} // namespace zt
