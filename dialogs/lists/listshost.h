#pragma once
// What the content lists need of the main window beyond the page switch and
// the scene (ExerciseHost): the detail window of an item group, and the
// property panel showing a group again. The main window installs its host;
// tests install a recorder. Without a host no detail window opens.

namespace zt {

struct FileItemGroup;

class ListsHost {
public:
    virtual ~ListsHost();
    // Goes to the page of the group's first item and opens or raises the
    // group's detail window.
    virtual void showGroupDetail(int groupId) = 0;
    // The window's property panel, when it exists and is shown, reads the
    // group's position, size, layer and flags again if it shows that group.
    virtual void refreshGroupPanel(FileItemGroup *record) = 0;
};

void setListsHost(ListsHost *host);
ListsHost *listsHost();

} // namespace zt
