#pragma once
// What the program-update objects ask of the main window (UpdateHost). The
// window makes one as its child and installs it; it uninstalls itself when it
// goes.

#include "update/updatehost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowUpdateHost : public QObject, public UpdateHost {
    Q_OBJECT
public:
    explicit MainWindowUpdateHost(MainWindow *window);
    ~MainWindowUpdateHost() override;

    void refreshDownloadIndicator() override;
    void openLink(const QUrl &url) override;
    void exitProgram() override;
    QWidget *hostWindow() override;
    qint64 resourceUpdateDueTime() override;

private:
    MainWindow *window;
};

} // namespace zt
