/*
 * Gives the acting icons their tinted pictures, the guard before a click, the way from a stored
 * row to property editing, and the start of their own menu entries. A set has to go through
 * makeActionIconSet before actionIconFor picks a copy from it. editProp reads the row afresh and
 * passes it to the subclass's editPropertiesWith. addPropertiesEntry uses m_menu unchecked, so it
 * belongs after a beginTypeEntries that returned true.
 */
#include "scene/items/action/actioniconitem.h"

#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

void makeActionIconSet(ActionIconSet &set, const QString &resource)
{
    if (set.made)
        return;
    // Set before loading, so a resource that fails to load is not tried again on each call.
    set.made = true;
    set.plain = QPixmap(resource);
    loadPixmapWithTints(resource, &set.red, &set.green, &set.blue);
}

QPixmap actionIconFor(const ActionIconSet &set, const QString &author)
{
    switch (ownerTint(author)) {
    case OwnerTint::Blue:
        return set.blue;
    case OwnerTint::None:
        return set.plain;
    case OwnerTint::Green:
        return set.green;
    case OwnerTint::Red:
        break;
    }
    return set.red;
}

ActionIconItem::ActionIconItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
}

bool ActionIconItem::mayAct(bool force) const
{
    if (deactivated && !force)
        return false;
    // force lifts only the item's own deactivation; suppression by the host still holds, and a
    // missing host suppresses nothing.
    SceneHost *host = sceneHost();
    return !(host && host->itemActionsSuppressed());
}

void ActionIconItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void ActionIconItem::applyRowTo(const FileItem &row, GraphicsFilePixmapItem *item, bool write)
{
    // The icons of the action items take a row as the media icons do.
    applyIconMediaRow(row, item, write);
}

void ActionIconItem::editProp()
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id && hasItemDialogs())
        editPropertiesWith(row);
}

void ActionIconItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The press already counted as the click.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

bool ActionIconItem::beginTypeEntries()
{
    // Without a menu the flag stays false, so a later call can still succeed.
    if (m_typeEntriesAdded || !m_menu)
        return false;
    m_typeEntriesAdded = true;
    return true;
}

void ActionIconItem::addPropertiesEntry()
{
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

} // namespace zt
