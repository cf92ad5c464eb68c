#pragma once
// The controller of the drawing tools and the one keeper of the program's
// current tool. It fills the window's tool bar with one checkable action per
// tool and the four extra buttons (no item actions, new note, new image, new
// exercise). Every change of tool goes through selectTool, which keeps the tool
// bar, the page scene, the colour tool bar and the floating tool box in step.

#include "common/tables/toolid.h"

#include <QList>
#include <QObject>

class QAction;
class QToolBar;
class QToolButton;

namespace zt {

class ColPalToolBarMainWindow;
class DetailDialog;
class ScrollBox;

class GraphicsToolBar : public QObject {
    Q_OBJECT
public:
    GraphicsToolBar(QToolBar *toolBar, QObject *parent = nullptr);
    ~GraphicsToolBar() override;

    int currentTool() const { return m_currentTool; }
    // The action of a tool number 0..17; numbers outside give null.
    QAction *toolAction(int tool) const;
    // Makes the tool current everywhere. Numbers outside 0..17 are ignored
    // (page scripts may pass any number).
    void selectTool(int tool);
    // The no-action button is enabled and checked.
    bool isToolNoAction() const;
    // Clicks on page items run no item action: the no-action button or the
    // capture tool (16).
    bool itemActionsSuppressed() const;
    // Checks or unchecks the no-action button (checked while an area is marked).
    void setNoActionChecked(bool on);
    void showNoActionButton();
    void hideNoActionButton();
    // A page was shown: back to the select tool, unless the page scene turned
    // the page because the user scrolled past its edge.
    void resetToolOnPageChange();
    // Back to the tool before the dropper.
    void restorePreviousTool();
    int previousTool() const { return m_previousTool; }

    // The window's colour tool bar and floating tool box, told of every change;
    // either may be null.
    void setColorToolBar(ColPalToolBarMainWindow *colours) { m_colours = colours; }
    void setFloatToolBox(ScrollBox *box) { m_floatToolBox = box; }

    // The open detail windows, told of every change of tool. Registering
    // twice keeps one entry; unregistering answers whether one was removed.
    void registerDetailDialog(DetailDialog *window);
    bool unregisterDetailDialog(DetailDialog *window);
    const QList<DetailDialog *> &detailWindows() const { return m_detailWindows; }

    QToolButton *noActionButton() const { return m_noActionButton; }
    QToolButton *newNoteButton() const { return m_newNoteButton; }
    QToolButton *newImageButton() const { return m_newImageButton; }
    QToolButton *newExerciseButton() const { return m_newExerciseButton; }

signals:
    // After every selectTool, with the new tool.
    void toolSelected(int tool);

public slots:
    void slot_selTool();
    void on_insNote_clicked();
    void on_insImage_clicked();
    void on_insExc_clicked();

private:
    QToolBar *toolBar;
    int m_currentTool = 0;
    QAction *toolActions[ToolIdCount] = {};
    QToolButton *m_noActionButton = nullptr;
    QToolButton *m_newNoteButton = nullptr;
    QToolButton *m_newImageButton = nullptr;
    QToolButton *m_newExerciseButton = nullptr;
    int m_previousTool = 0;
    ColPalToolBarMainWindow *m_colours = nullptr;
    ScrollBox *m_floatToolBox = nullptr;
    QList<DetailDialog *> m_detailWindows;
};

} // namespace zt
