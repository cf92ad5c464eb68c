#pragma once
// The main window's side of DetailHost: each call goes to the window's member
// of the same name. One lives as the window's child, made by
// existingDetailHost() on the first question.

#include "mainwindow/previews/detail/detailhost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowDetailHost : public QObject, public DetailHost {
    Q_OBJECT
public:
    explicit MainWindowDetailHost(MainWindow *window);

    // The window's host, made when it has none yet; null for a null window.
    static MainWindowDetailHost *of(MainWindow *window);

    QObject *hostObject() override;
    QRect detailScreenRect() override;
    QRect freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) override;
    QString userLogin() override;
    GraphicsToolBar *graphicsTools() override;
    ColPalToolBarMainWindow *colPalToolBar() override;
    void setLastActiveDetail(DetailDialog *window) override;
    void clearLastActiveDetail(DetailDialog *window) override;
    void registerItemDetail(ShowItemDetail *window) override;
    void unregisterItemDetail(ShowItemDetail *window) override;
    void groupDetailClosed(int groupId) override;
    void openLink(const QUrl &url) override;

private:
    MainWindow *m_window;
};

} // namespace zt
