#pragma once
// The window's tool bars and the tool, pen and brush commands
// (ToolCommands): the graphics tool bar that keeps the current tool, the
// colour tool bar, the floating tool box of tablet mode with its colour and
// pen-width pop-ups, the geometry mode with its tool bar, the layer command
// and the floating main menu. The window owns one; it reaches the window
// through PanelHost and ToolCommandsHost, and the window's slots and members
// of the same commands forward here (mainwindow/view/slots.cpp).

#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QWidget;

namespace zt {

class ColPalToolBarMainWindow;
class GeomToolBar;
class GraphicsToolBar;
class PanelHost;
class ScrollBox;
class ToolCommandsHost;

class ToolCommands {
public:
    ToolCommands(PanelHost &panels, ToolCommandsHost &host);
    ~ToolCommands();
    ToolCommands(const ToolCommands &) = delete;
    ToolCommands &operator=(const ToolCommands &) = delete;

    // The keeper of the current tool, the colour tool bar, the floating tool
    // box of tablet mode and the geometry tool bar (made on the first switch
    // into geometry mode); null before they exist.
    GraphicsToolBar *graphicsTools() const { return m_graphicsTools.get(); }
    ColPalToolBarMainWindow *colPalToolBar() const { return m_colPalToolBar.get(); }
    ScrollBox *floatToolBox() const { return m_floatToolBox; }
    GeomToolBar *geomToolBar() const { return m_geomToolBar; }
    // The three commands of the tablet tool box.
    QAction *penColorAction() const { return m_penColorAction; }
    QAction *brushColorAction() const { return m_brushColorAction; }
    QAction *penWidthAction() const { return m_penWidthAction; }
    // The last pen-width pop-up shown (it deletes itself when it closes).
    QWidget *penWidthPopup() const { return m_penWidthPopup.data(); }
    int currentToolId() const;

    // Makes the tool bars from the form (once, as the window is built).
    void setup();
    // Tablet mode: the tool box at the tool size, showing only its basic tools
    // when the document asks for them ("basicTools") and flag 19 does not.
    void applyBasicTools();
    // Probe lines: the tool, the colours and width, and where the tool buttons
    // and the palette cells lie on the screen.
    QString probeText() const;
    // The colour tool bar goes (it keeps its widths and colours for the next start).
    void release();
    void redrawToolBoxIcons();
    // Makes the tool the current one everywhere; numbers outside 0-17 are ignored.
    void selectTool(int tool);

    // The colour and pen-width pop-ups beside their button of the tool box.
    void selectPenColor();
    void selectBrushColor();
    void selectPenWidth();
    bool isGeomMode() const;
    // The line style of new shapes: the geometry tool bar's while geometry
    // mode is on, else 1 (solid).
    int geomPenStyle() const;
    void switchGeomMode();
    void changeLayer();
    // A document is open whose title has a newer version (or cannot take it).
    static bool titleUpdatePending();
    // The menu bar as a touch list in a modal frame.
    void showFloatMainMenu();

private:
    PanelHost &m_panels;
    ToolCommandsHost &m_host;
    std::unique_ptr<GraphicsToolBar> m_graphicsTools;
    std::unique_ptr<ColPalToolBarMainWindow> m_colPalToolBar;
    ScrollBox *m_floatToolBox = nullptr;
    GeomToolBar *m_geomToolBar = nullptr;
    QAction *m_penColorAction = nullptr;
    QAction *m_brushColorAction = nullptr;
    QAction *m_penWidthAction = nullptr;
    QPointer<QWidget> m_penWidthPopup;
};

} // namespace zt
