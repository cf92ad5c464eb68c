#pragma once
// The main window's side of DockHost: each call goes to the window's member
// of the same name. One lives as the window's child, made by
// MainWindowDockHost::of or existingDockHost() on the first question.

#include "mainwindow/view/dockhost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowDockHost : public QObject, public DockHost {
    Q_OBJECT
public:
    explicit MainWindowDockHost(MainWindow *window);

    // The window's host, made when it has none yet; null for a null window.
    static MainWindowDockHost *of(MainWindow *window);

    Ui_MainWindow *form() override;
    QToolBar *propPanelBar() override;
    QToolBar *geomToolBar() override;
    QToolBar *macroRecToolBar() override;
    void applyGuideLines() override;
    void syncStatusBar() override;
    void applyBasicTools() override;
    void applyChapterLabel() override;
    void setChapterLabelShown(bool shown) override;
    int pageHistoryBack() override;
    void queuePageSwitch(int ord) override;

private:
    MainWindow *m_window;
};

} // namespace zt
