#pragma once
// What the content lists ask of the main window (ListsHost): the detail
// window of an item group and the property panel's group; and, installed with it, the exercise editing of
// the exercise list's "Editovat" and the picture picker of the picture
// question. Made by the window's scene host as its child; installed while it
// lives.

#include "dialogs/lists/listshost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowListsHost : public QObject, public ListsHost {
    Q_OBJECT
public:
    MainWindowListsHost(MainWindow *window, QObject *parent);
    ~MainWindowListsHost() override;

    void showGroupDetail(int groupId) override;
    void refreshGroupPanel(FileItemGroup *record) override;

private:
    MainWindow *m_window;
};

} // namespace zt
