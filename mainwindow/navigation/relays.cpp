// The navigation panel's relays of document changes: the main window's
// document callbacks call them, and each passes the change on unchanged to
// the list windows that exist at the time (a list never opened is skipped).
// This is the exercise list's column of the relays.

#include "mainwindow/navigation/navigpanel.h"

#include "dialogs/lists/showexclist.h"
#include "document/records/fileitem.h"

namespace zt {

void NavigPanel::playerModeChanged()
{
    relayToExerciseList([](ShowExcList &list) { list.playerModeChanged(); });
}

void NavigPanel::itemHiddenChanged(int itemId, bool visible)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemHiddenChanged(itemId, visible); });
}

void NavigPanel::itemNameChanged(int itemId, const QString &name)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemNameChanged(itemId, name); });
}

void NavigPanel::itemGeometryChanged(int itemId, int left, int top)
{
    Q_UNUSED(top);
    relayToExerciseList([&](ShowExcList &list) { list.itemGeometryChanged(itemId, left); });
}

void NavigPanel::itemRegionChanged(int itemId, const QString &region)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemRegionChanged(itemId, region); });
}

void NavigPanel::itemRowChanged(const FileItem &item)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemRowChanged(item); });
}

void NavigPanel::itemDeleted(int itemId)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemDeleted(itemId); });
}

void NavigPanel::itemRemoved(int itemId)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemRemoved(itemId); });
}

void NavigPanel::itemUndeleted(int itemId)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemUndeleted(itemId); });
}

void NavigPanel::itemRestored(int itemId)
{
    relayToExerciseList([&](ShowExcList &list) { list.itemRestored(itemId); });
}

} // namespace zt
