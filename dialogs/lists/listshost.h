#pragma once
// What the content lists need of the main window beyond the page switch and
// the scene (ExerciseHost): the detail window of an item group. The main
// window installs its host; tests install a recorder. Without a host no
// detail window opens.

namespace zt {

class ListsHost {
public:
    virtual ~ListsHost();
    // Goes to the page of the group's first item and opens or raises the
    // group's detail window.
    virtual void showGroupDetail(int groupId) = 0;
};

void setListsHost(ListsHost *host);
ListsHost *listsHost();

} // namespace zt
