// The window's two search windows: "Správce objektů" shows the object search
// window, "Najít..." asks (or remembers) whether to search the printed text
// or all objects. Both windows are kept for the window's life and follow the
// document's item changes like the navigation panel's list.

#include "mainwindow/editing/editcommands.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreftext.h"
#include "dialogs/guides/searchguidepost.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"

namespace zt {

namespace {

void medialistsShow(QDialog *list)
{
    list->show();
    list->raise();
    list->activateWindow();
}

} // namespace

QList<ShowMediaList *> EditCommands::searchWindows() const
{
    QList<ShowMediaList *> windows;
    if (m_objectSearch)
        windows << m_objectSearch.data();
    if (m_textSearch)
        windows << m_textSearch.data();
    return windows;
}

ShowMediaList *EditCommands::objectSearchWindow() const
{
    return m_objectSearch;
}

ShowMediaList *EditCommands::textSearchWindow() const
{
    return m_textSearch;
}

void EditCommands::resetSearchWindows()
{
    for (ShowMediaList *list : searchWindows())
        list->documentClosed();
}

void EditCommands::showObjectSearch()
{
    const bool selectPage = prefs().flag(PrefSearchSelPage);
    const ScrivoFile *document = currentDocument();
    const int current = document ? document->actPageId() : -1;
    if (prefs().flag(PrefTabletOpt)) {
        ShowMediaList list(false, 1);
        list.setPresetCurrentPage(selectPage);
        if (selectPage)
            list.selectFilterPage(current);
        execInCustomWindow(&list);
        return;
    }
    if (m_objectSearch)
        m_objectSearch->showObjectList();
    else
        m_objectSearch = new ShowMediaList(false, 1);
    m_objectSearch->setPresetCurrentPage(selectPage);
    if (selectPage)
        m_objectSearch->selectFilterPage(current);
    medialistsShow(m_objectSearch);
}

void EditCommands::find()
{
    bool remembered = false;
    int choice = 0;
    readSearchChoice(remembered, choice);
    bool allObjects = choice != 0;
    if (!remembered) {
        SearchGuidepost guidepost(dialogParentWindow());
        if (execModalDialog(&guidepost) != QDialog::Accepted)
            return;
        allObjects = guidepost.searchAllObjects();
    }
    if (allObjects) {
        showObjectSearch();
        return;
    }
    if (prefs().flag(PrefTabletOpt)) {
        ShowMediaList list(true, 1);
        execInCustomWindow(&list);
        return;
    }
    if (!m_textSearch)
        m_textSearch = new ShowMediaList(true, 1);
    if (ShowListChaptersFilter *filter = m_textSearch->chapterFilter())
        filter->resetPageFilter();
    m_textSearch->showTextSearch();
    medialistsShow(m_textSearch);
}

void EditCommands::itemGeometryChanged(int id, const QPoint &topLeft)
{
    for (ShowMediaList *list : searchWindows())
        list->itemMoved(id, topLeft.x(), topLeft.y());
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemGeometryChanged(id, topLeft.x(), topLeft.y());
}

void EditCommands::itemHiddenChanged(int id, bool visible)
{
    for (ShowMediaList *list : searchWindows())
        list->itemHiddenChanged(id, visible);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemHiddenChanged(id, visible);
}

void EditCommands::refreshListedLinks()
{
    for (ShowMediaList *list : searchWindows())
        list->refreshLinkRows();
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->linksChanged();
}

void EditCommands::itemRegionChanged(int id, const QString &region)
{
    for (ShowMediaList *list : searchWindows())
        list->itemRegionChanged(id, region);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemRegionChanged(id, region);
}

} // namespace zt
