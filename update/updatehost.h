#pragma once
// What the update objects ask of the main window, which sits above them:
// redraw its download indicator, open an address in the browser, quit in the
// ordinary confirmed way, the window that parents the progress window, and
// when the resource-file update wants the network next.
// The main window installs itself; tests install a recorder. Without a host
// these do nothing.

#include <QtGlobal>

class QUrl;
class QWidget;

namespace zt {

class UpdateHost {
public:
    virtual ~UpdateHost();
    // The host queues the first three: they run from the event loop.
    virtual void refreshDownloadIndicator() = 0;
    virtual void openLink(const QUrl &url) = 0;
    virtual void exitProgram() = 0;
    virtual QWidget *hostWindow() = 0;
    // When the resource-file update takes its next step (ms since the epoch):
    // 0 while it works, the largest value when none is held.
    virtual qint64 resourceUpdateDueTime() = 0;
};

void setUpdateHost(UpdateHost *host);
UpdateHost *updateHost();

} // namespace zt
