#pragma once
// What the window's utilities ask of the main window (UtilityHost): the window
// that keeps their windows, the form's actions, the macro tool bar, the page
// scene and tool bar, the pages the test manager goes to or adds, the script
// item a recorded macro becomes, and the state probe. UtilityCommands reaches
// the window only through this interface, so a change to the window's header
// does not rebuild the utilities; the window answers through a small adapter in
// mainwindow/utilities/slots.cpp.

#include <QString>

class QToolBar;
class QWidget;

namespace zt {

class GraphicsToolBar;
class ScrivoScene;
class Ui_MainWindow;

class UtilityHost {
public:
    virtual ~UtilityHost();

    // The window itself: the parent of the utility windows, the keyboard and
    // the macro recorder, and the object the published tests' command is
    // queued on.
    virtual QWidget *window() = 0;
    // The window's form, for the utilities' own actions.
    virtual Ui_MainWindow *form() = 0;
    // The macro tool bar; null before it was made.
    virtual QToolBar *macroRecToolBar() = 0;
    virtual ScrivoScene *pageScene() = 0;
    virtual GraphicsToolBar *graphicsTools() = 0;
    virtual bool gotoPageById(int pageId) = 0;
    virtual bool insertSubPage() = 0;
    // A "script" row with the text on the current page; its id, -1 when not stored.
    virtual int insertScriptItem(const QString &script, bool visible) = 0;
    virtual void writeStateProbe() = 0;
    // Shows the content in the program's own window frame (tablet mode), which
    // deletes itself with its content when closed.
    virtual void showInCustomWindow(QWidget *content, bool fit, const QString &title) = 0;
};

} // namespace zt
