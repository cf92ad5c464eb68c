#pragma once
// What the download manager asks of the main window (NetUtilsHost). The window
// makes one as its child, beside the NetUtils it owns.

#include "net/media/netutilshost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowNetHost : public QObject, public NetUtilsHost {
    Q_OBJECT
public:
    explicit MainWindowNetHost(MainWindow *window);

    QSet<int> shownItemIds(int &pageId) override;
    void reshowCurrentPage() override;
    void mediaDownloaded(int id, bool refreshItem) override;
    GraphicsFileItem *findItem(int id) override;
    QWidget *dialogParent() override;

    // Routes the item media hooks to the window's download manager.
    static void installItemMediaHooks(MainWindow *window);

private:
    MainWindow *window;
};

} // namespace zt
