/*
 * Holds and finally deletes everything one step of the window needs, and derives its shape and its
 * identity from either the group or the content. The key is built from the item ids and the sound
 * id, so two steps with the same items but different sounds differ.
 */
#include "mainwindow/previews/detail/itemdetailentry.h"

#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetailcontent.h"
#include "mainwindow/previews/detail/itemdetailgroup.h"
#include "mainwindow/previews/detail/itemdetailscene.h"
#include "scene/items/media/abstractaudioplayer.h"

#include <QStringList>

namespace zt {

ItemDetailEntry::ItemDetailEntry(int audioItemId_) : audioItemId(audioItemId_) {}

ItemDetailEntry::~ItemDetailEntry()
{
    // The view lets go of the scene before the scene is deleted, and the scene deletes the
    // graphics items still in it.
    if (view)
        view->setScene(nullptr);
    delete scene;
    delete view;
    delete content;
    delete group;
    delete audioPlayer;
}

double ItemDetailEntry::aspectRatio() const
{
    if (content)
        return content->naturalHeight > 0 ? double(content->naturalWidth) / content->naturalHeight : 1.0;
    if (scene) {
        const QRectF r = scene->itemsBoundingRect();
        // An empty scene has no usable ratio and falls through to 1.
        if (r.width() > 0 && r.height() > 0)
            return r.width() / r.height();
    }
    return 1.0;
}

QString ItemDetailEntry::key() const
{
    return keyOf(itemIds(), audioItemId);
}

QString ItemDetailEntry::keyOf(const QList<int> &itemIds, int audioItemId)
{
    QStringList parts;
    for (int id : itemIds)
        parts << QString::number(id) + QStringLiteral(":0");
    // An id of 0 or less means no sound and adds nothing to the key.
    if (audioItemId > 0)
        parts << QString::number(audioItemId) + QStringLiteral(":2");
    return parts.join(QLatin1Char(','));
}

QList<int> ItemDetailEntry::itemIds() const
{
    if (group)
        return group->ids;
    if (content)
        return {content->id};
    return {};
}

bool ItemDetailEntry::isExcluded() const
{
    return content && content->exclusionCount != 0;
}

} // namespace zt
