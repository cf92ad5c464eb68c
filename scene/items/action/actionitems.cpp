/*
 * Builds the item whose class name matches exactly, case included, and returns it without a
 * parent, so the caller has to take ownership.
 */
#include "scene/items/action/actionitems.h"

#include "scene/items/action/extappitem.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/action/ztitem.h"

namespace zt {

QGraphicsItem *makeActionIconItem(QGraphicsView *view, const QString &className, const FileItem &row)
{
    if (className == QLatin1String("NoteItem"))
        return new NoteItem(view, row);
    if (className == QLatin1String("JumpItem"))
        return new JumpItem(view, row);
    if (className == QLatin1String("ScriptItem"))
        return new ScriptItem(view, row);
    // This link asks before it opens and offers its properties; -1 leaves the presence of its
    // exercise files to be looked up when first needed.
    if (className == QLatin1String("LinkItem"))
        return new LinkItem(view, row, true, true, -1);
    if (className == QLatin1String("ZTItem"))
        return new ZTItem(view, row);
    if (className == QLatin1String("ExtAppItem"))
        return new ExtAppItem(view, row);
    return nullptr;
}

} // namespace zt
