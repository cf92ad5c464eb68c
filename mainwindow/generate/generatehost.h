#pragma once
// What the Generate commands ask of the main window (GenerateHost): the window
// that keeps their dialogs, its page scene and tool bar, and the store of a new
// item row with its page item. GenerateCommands reaches the window only through
// this interface, so a change to the window's header does not rebuild them; the
// window answers through a small adapter in mainwindow/generate/slots.cpp.

class QGraphicsItem;
class QWidget;

namespace zt {

class GraphicsToolBar;
class ScrivoScene;
struct FileItem;

class GenerateHost {
public:
    virtual ~GenerateHost();

    // The window itself: the parent of the configurators that stay open beside
    // the page and of "Drop pole".
    virtual QWidget *window() = 0;
    virtual ScrivoScene *pageScene() = 0;
    virtual GraphicsToolBar *graphicsTools() = 0;
    // Stores the new row on the current page: its id and author written back.
    virtual bool storeNewItemRow(FileItem &row) = 0;
    // Builds the page item of a stored row on the page scene.
    virtual QGraphicsItem *addNewRowItem(const FileItem &row) = 0;
};

} // namespace zt
