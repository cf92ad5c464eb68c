#pragma once
// The main window's colour tool bar. It remembers a pen width per group of
// tools and the colours last chosen for drawing, restores them whenever the
// drawing tool changes, and writes every colour or width change at once into
// the selected page items and their rows (through the owner-checked writes of
// the open document: an item of another user shows the new look, but its row
// is not written). The widths are kept in the per-user settings from one run
// to the next; the colours start black and grey in every run.

#include "common/widgets/colpaltoolbar.h"
#include "common/tables/toolpenwidths.h"

#include <QColor>

class QGraphicsScene;
class QSettings;

namespace zt {

class GraphicsToolBar;

class ColPalToolBarMainWindow : public ColPalToolBar {
    Q_OBJECT
public:
    // store: the per-user settings to load from and save to (null: the program's).
    ColPalToolBarMainWindow(QToolBar *toolBar, GraphicsToolBar *tools, QSettings *store = nullptr);
    ~ColPalToolBarMainWindow() override;

    // Remembers a valid colour as the drawing pen colour (with the highlighter's
    // alpha while the highlighter is current) and applies the pen colour to the
    // selection.
    void setPenColor(QColor color) override;
    // Remembers the colour for drawing unless the fill tool is current, and
    // applies it to the selection.
    void setBrushColor(QColor color) override;

    // A tool change (not to the fill tool): the width and colours of the tool.
    void restoreToolSettings();

    const ToolPenWidths &toolPenWidths() const { return widths; }
    QColor drawingPenColor() const { return drawingPen; }
    QColor drawingBrushColor() const { return drawingBrush; }

    // The scene whose selection the changes go to; by default the main
    // window's page scene.
    void setScene(QGraphicsScene *scene) { m_scene = scene; }

    // The changes written into selected items.
    static void applyPenWidthTo(QGraphicsScene *scene, int width);
    static void applyPenColorTo(QGraphicsScene *scene, const QColor &color);
    static void applyBrushColorTo(QGraphicsScene *scene, const QColor &color);

    // The highlighter's pen: yellow with alpha 112.
    static QColor highlighterColor() { return QColor(255, 255, 0, 112); }

public slots:
    void slot_selPenColorDotClicked();
    void slot_selPenColorClicked();
    void slot_selBrushColorClicked();
    void slot_penWidthChanged(int penWidth);

private:
    QGraphicsScene *selectionScene() const;
    bool hasSelection() const;
    int tool() const;

    GraphicsToolBar *tools;
    ToolPenWidths widths;
    QColor drawingBrush;
    QColor drawingPen;
    bool restoring = false;
    QSettings *m_store;
    QGraphicsScene *m_scene = nullptr;
};

} // namespace zt
