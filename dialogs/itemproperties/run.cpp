// The steps every item's property editing shares.

#include "dialogs/itempropertyeditors.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/itemprop.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

namespace zt {

namespace {
ItemPropertyEditors *runInstalledEditors = nullptr;
}

// The editors are created on the first call and reused later, so repeated calls register the same
// object.
void installItemDialogs()
{
    if (!runInstalledEditors)
        runInstalledEditors = new ItemPropertyEditors;
    setItemDialogs(runInstalledEditors);
}

// With an item, the dialog runs through the item itself; without one it is run as a plain modal
// dialog. Callers write nothing unless this returns true.
bool runItemPropDialog(ItemProp *dialog, GraphicsFileItem *item)
{
    const int result = item ? item->execItemDialog(dialog) : execModalDialog(dialog);
    return result == QDialog::Accepted;
}

bool itemChangeAllowed(int itemId)
{
    ScrivoFile *document = currentDocument();
    return document && document->checkItemOwner(itemId);
}

// A null item leaves the row alone. Otherwise the row is overwritten even on failure, and the
// comparison of ids tells a found row from a missing one.
bool storedRowOf(const GraphicsFileItem *item, FileItem &row)
{
    if (!item)
        return false;
    row = ScrivoFile::selectItemsById(item->id);
    return row.id == item->id;
}

void takeItemPropGeometry(const ItemProp *dialog, FileItem &row)
{
    row.left = dialog->getLeft();
    row.top = dialog->getTop();
    row.width = dialog->getWidth();
    row.height = dialog->getHeight();
    row.angle = dialog->getAngle();
    row.layer = dialog->getLayer();
    row.refPoint = dialog->refPoint();
}

// Returns whether anything differs from the row, so that callers can skip writeItemSnap.
bool takeItemPropSnap(const ItemProp *dialog, FileItem &row)
{
    int mark = 0, target = 0, acceptKind = 0, revokeKind = 0, acceptScript = -1, revokeScript = -1;
    dialog->getSnapProps(&mark, &target, &acceptKind, &revokeKind, &acceptScript, &revokeScript);
    // Builds the stored form of a rule: kind 2 with script 15 gives "2:15", and kind 2 with script
    // -1 gives "2". With kind 0, an old "3:7" is kept.
    auto rule = [](int kind, int script, const QString &old) {
        // Kind 0 is no action: an empty or unreadable rule stays as stored.
        if (kind <= 0)
            return old;
        QString text = QString::number(kind);
        if (script >= 0)
            text += QLatin1Char(':') + QString::number(script);
        return text;
    };
    const QString accept = rule(acceptKind, acceptScript, row.snapAccept);
    const QString revoke = rule(revokeKind, revokeScript, row.snapRevoke);
    // Must be worked out before the assignments below, which overwrite the old values.
    const bool changed =
        mark != row.snapMark || target != row.snapTarget || accept != row.snapAccept || revoke != row.snapRevoke;
    row.snapMark = mark;
    row.snapTarget = target;
    row.snapAccept = accept;
    row.snapRevoke = revoke;
    return changed;
}

void writeItemSnap(const FileItem &row, GraphicsFileItem *item)
{
    // The item takes the settings also when the store refuses the write.
    if (ScrivoFile *document = currentDocument())
        document->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    if (item) {
        item->snapMark = row.snapMark;
        item->snapTarget = row.snapTarget;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
    }
}

} // namespace zt
