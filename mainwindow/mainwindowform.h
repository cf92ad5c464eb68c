#pragma once
// The main window's form: the menus, tool bars, actions and status bar that the
// window builds first and then fills. It holds the commands built so far; each
// action reaches the window's slot named on_<object name>_triggered through
// connectSlotsByName.

class QAction;
class QHBoxLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace zt {

class Ui_MainWindow {
public:
    QAction *actionQuit = nullptr;
    QAction *actionFullScreen = nullptr;
    QAction *actionAbout = nullptr;
    QAction *actionAboutZT = nullptr;

    QWidget *centralWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuZoom = nullptr;
    QMenu *menuHelp = nullptr;
    QToolBar *navigPanel = nullptr;
    QStatusBar *statusBar = nullptr;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};

} // namespace zt
