// The navigation panel passes every change the document reports on to the
// list windows it keeps, unchanged; a list never opened is skipped. This file
// holds the whole relay table: each relay names the exercise list's operation
// and the media list's.

#include "mainwindow/navigation/navigpanel.h"

#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showmedialist.h"
#include "document/records/fileitem.h"


namespace zt {

ShowMediaList *NavigPanel::mediaList() const
{
    return m_mediaList;
}

void NavigPanel::exerciseInserted()
{
    if (m_excList && m_excList->isVisible())
        m_excList->reload(false);
}

void NavigPanel::repaintLists()
{
    if (m_excList)
        m_excList->currentPageChanged();
    if (m_mediaList)
        m_mediaList->refreshPageNumbers();
}

void NavigPanel::collectPageItemIds(QSet<int> &ids) const
{
    if (m_mediaList)
        m_mediaList->collectPageItemIds(ids);
}

// Relay                      exercise list            media list
// playerModeChanged          collapseDetails          resetToCompactColumns
// loginChanged               -                        refreshRowStates
// itemHiddenChanged          itemHiddenChanged        itemHiddenChanged
// itemNameChanged            itemNameChanged          itemNameChanged
// itemSourceChanged          -                        itemSourceChanged
// itemPreviewChanged         -                        itemPreviewChanged
// itemTypeChanged            -                        itemTypeChanged
// itemAlbumChanged           -                        itemAlbumChanged
// itemGeometryChanged        itemGeometryChanged      itemMoved
// itemRegionChanged          itemRegionChanged        itemRegionChanged
// itemDeleted                itemDeleted              itemDeleted
// itemRemoved                itemRemoved              itemWithdrawn
// itemUndeleted              itemUndeleted            itemUndeleted
// itemRestored               itemRestored             itemReturned
// itemRowChanged             itemRowChanged           itemChanged
// linksChanged               -                        refreshLinkRows
// itemPreviewReady           -                        refreshItemPreview
// downloadGroupFinished      -                        refreshList

void NavigPanel::playerModeChanged()
{
    if (m_excList)
        m_excList->collapseDetails();
    if (m_mediaList)
        m_mediaList->resetToCompactColumns();
}

void NavigPanel::loginChanged()
{
    if (m_mediaList)
        m_mediaList->refreshRowStates();
}

void NavigPanel::itemHiddenChanged(int id, bool visible)
{
    if (m_excList)
        m_excList->itemHiddenChanged(id, visible);
    if (m_mediaList)
        m_mediaList->itemHiddenChanged(id, visible);
}

void NavigPanel::itemNameChanged(int id, const QString &name)
{
    if (m_excList)
        m_excList->itemNameChanged(id, name);
    if (m_mediaList)
        m_mediaList->itemNameChanged(id, name);
}

void NavigPanel::itemSourceChanged(int id, bool home, const QString &src, const QString &second)
{
    if (m_mediaList)
        m_mediaList->itemSourceChanged(id, home, src, second);
}

void NavigPanel::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    if (m_mediaList)
        m_mediaList->itemPreviewChanged(id, home, prevImg);
}

void NavigPanel::itemTypeChanged(int id, const QString &type)
{
    if (m_mediaList)
        m_mediaList->itemTypeChanged(id, type);
}

void NavigPanel::itemAlbumChanged(int id, int albumId)
{
    if (m_mediaList)
        m_mediaList->itemAlbumChanged(id, albumId);
}

void NavigPanel::itemGeometryChanged(int id, int left, int top)
{
    if (m_excList)
        m_excList->itemGeometryChanged(id, left);
    if (m_mediaList)
        m_mediaList->itemMoved(id, left, top);
}

void NavigPanel::itemRegionChanged(int id, const QString &region)
{
    if (m_excList)
        m_excList->itemRegionChanged(id, region);
    if (m_mediaList)
        m_mediaList->itemRegionChanged(id, region);
}

void NavigPanel::itemDeleted(int id)
{
    if (m_excList)
        m_excList->itemDeleted(id);
    if (m_mediaList)
        m_mediaList->itemDeleted(id);
}

void NavigPanel::itemRemoved(int id)
{
    if (m_excList)
        m_excList->itemRemoved(id);
    if (m_mediaList)
        m_mediaList->itemWithdrawn(id);
}

void NavigPanel::itemUndeleted(int id)
{
    if (m_excList)
        m_excList->itemUndeleted(id);
    if (m_mediaList)
        m_mediaList->itemUndeleted(id);
}

void NavigPanel::itemRestored(int id)
{
    if (m_excList)
        m_excList->itemRestored(id);
    if (m_mediaList)
        m_mediaList->itemReturned(id);
}

void NavigPanel::itemRowChanged(const FileItem &row)
{
    if (m_excList)
        m_excList->itemRowChanged(row);
    if (m_mediaList)
        m_mediaList->itemChanged(row);
}

void NavigPanel::linksChanged()
{
    if (m_mediaList)
        m_mediaList->refreshLinkRows();
}

void NavigPanel::itemPreviewReady(int id)
{
    if (m_mediaList)
        m_mediaList->refreshItemPreview(id);
}

void NavigPanel::downloadGroupFinished()
{
    if (m_mediaList)
        m_mediaList->refreshList();
}

} // namespace zt
