#pragma once
// What the window's editing commands (EditCommands) ask of the main window
// beyond PanelHost: the form's commands they check, the window's item group
// list, the item cache and detail windows, the chapter label, the picture
// file question, the store of new item rows, the quick-launch panel, the
// detail window in use and the unsaved-change state. They reach it through this interface instead of the window's
// class, so a change to the window's header does not rebuild them. The window answers through its own
// adapter (mainwindow/editing/slots.cpp), made with the commands.

class QAction;
template <typename T> class QList;
class QString;
class QWidget;

namespace zt {

class DetailDialog;
class ItemCache;
class QuickLaunchPanel;
class ShowGroupList;
class ShowItemDetail;
struct FileItem;

class EditingHost {
public:
    virtual ~EditingHost();

    // The form's "Obrázková mapa..." command; null before the form exists.
    virtual QAction *editImageMapsAction() = 0;
    // The form's checkable "Stránka je cvičení" and "Skrytá stránka".
    virtual QAction *setPageAsExerciseAction() = 0;
    virtual QAction *hidePageAction() = 0;
    // The item group list the window keeps while it lives (it closes it with
    // the document); null before the first use of its command.
    virtual ShowGroupList *groupList() = 0;
    virtual void setGroupList(ShowGroupList *list) = 0;
    // The bitmaps of edited pictures that undo takes back, kept by the window.
    virtual ItemCache &itemCache() = 0;
    // The open item detail windows.
    virtual QList<ShowItemDetail *> itemDetailWindows() = 0;
    // The detail window the window's undo acts on (null: the page's).
    virtual DetailDialog *detailWindowInUse() = 0;
    // The unsaved changes of the document changed: the window's title and
    // save command follow.
    virtual void unsavedChangeChanged() = 0;
    // The navigation panel and the docked label show the current chapter's name.
    virtual void updateChapterLabel() = 0;
    // The picture file chosen in the window's picture dialog (its folder is
    // remembered); empty when cancelled.
    virtual QString askImageFile(QWidget *parent) = 0;
    // Stores the new row on the current page (owner and page filled in); false
    // when the document is not open or not editable, or the store refused it.
    virtual bool storeNewItemRow(FileItem &row) = 0;
    // The window's quick-launch panel; null before it exists.
    virtual QuickLaunchPanel *quickLaunchPanel() = 0;
};

} // namespace zt
