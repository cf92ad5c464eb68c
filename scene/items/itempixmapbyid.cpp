/*
 * Searches the live items of the page scene first and loads the file only when none of them has
 * the id. Both ways report through one local flag, so notAvailable may be null.
 */
#include "scene/items/itempixmapbyid.h"

#include "document/scrivofile.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"

#include <QGraphicsItem>

namespace zt {

QPixmap itemPixmapById(bool *notAvailable, int itemId, bool home, const QString &path, const QString &author)
{
    bool pending = false;
    PageShowHost *host = pageShowHost();
    if (ScrivoScene *scene = host ? host->pageScene() : nullptr) {
        for (QGraphicsItem *item : scene->items(Qt::DescendingOrder)) {
            auto *pixmapItem = dynamic_cast<GraphicsFilePixmapItem *>(item);
            if (!pixmapItem || pixmapItem->id != itemId)
                continue;
            // The first match, topmost first, settles it: even a null pixmap is returned without
            // trying the file.
            const QPixmap pixmap = pixmapItem->picturePixmap(&pending, 0);
            if (notAvailable)
                *notAvailable = pending;
            return pixmap;
        }
    }
    // Not on the page: its file is looked for with no page waiting for it.
    const QPixmap pixmap = loadItemPicture(&pending, 0, itemId, home, path, author);
    if (notAvailable)
        *notAvailable = pending;
    return pixmap;
}

} // namespace zt
