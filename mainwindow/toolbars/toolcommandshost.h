#pragma once
// What the window's tool bars and tool commands (ToolCommands) ask of the
// main window beyond PanelHost: its form, whether a page show is under way
// (it writes the state probe itself at its end), the compass command and the
// dock layout a tool bar made later takes. The window answers through its
// adapter in mainwindow/view/slots.cpp, made with the commands.

class QAction;
class QString;
class QToolBar;

namespace zt {

class Ui_MainWindow;

class ToolCommandsHost {
public:
    virtual ~ToolCommandsHost();

    virtual Ui_MainWindow *form() = 0;
    virtual bool isShowingPage() = 0;
    // The compass command, made on first use and kept for the process.
    virtual QAction *ensureCompassAction() = 0;
    virtual void applyDockLayoutOf(const QString &name, QToolBar *toolBar) = 0;
};

} // namespace zt
