/*
 * Keeps the bar's pen and brush, the remembered drawing colours and the selected page items in
 * step. Changes arrive through the base class's signals or the two colour setters and end in one
 * of the static apply functions, which filter the selection by kind, restyle each item on screen
 * and then record the value in its row and in the open document. restoreToolSettings() runs the
 * other way, from the remembered values to the bar, and leaves the selection alone.
 */
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"

#include "common/widgets/fgbgcolchooser.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "config/scrivosettings.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "common/widgets/lineeditbg.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/shapes/pointitem.h"
#include "scene/scrivoscene.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>
#include <QSettings>

namespace zt {

namespace {

// Lines need a test of their own because QGraphicsLineItem does not derive from
// QAbstractGraphicsShapeItem. The row's type picks the class here, and the apply functions branch
// on the same test, so the casts they use unchecked have already succeeded in the filter.
bool colpaltoolbarmainwindowIsLine(const GraphicsFileItem *row)
{
    return row->type == QLatin1String("line");
}

// The kinds a pen width applies to: lines and the other shapes; a pen
// colour: these, points and answer fields (their text); a brush colour: the
// shapes but lines, and answer fields (their background).
bool colpaltoolbarmainwindowTakesWidth(QGraphicsItem *item, const GraphicsFileItem *row)
{
    if (dynamic_cast<OCRItem *>(item))
        return true;
    if (colpaltoolbarmainwindowIsLine(row))
        return dynamic_cast<QGraphicsLineItem *>(item) != nullptr;
    return dynamic_cast<QAbstractGraphicsShapeItem *>(item) != nullptr;
}

bool colpaltoolbarmainwindowTakesPen(QGraphicsItem *item, const GraphicsFileItem *row)
{
    if (dynamic_cast<OCRItem *>(item) || dynamic_cast<TextFieldItem *>(item) || dynamic_cast<PointItem *>(item))
        return true;
    if (colpaltoolbarmainwindowIsLine(row))
        return dynamic_cast<QGraphicsLineItem *>(item) != nullptr;
    return dynamic_cast<QAbstractGraphicsShapeItem *>(item) != nullptr;
}

bool colpaltoolbarmainwindowTakesBrush(QGraphicsItem *item, const GraphicsFileItem *row)
{
    if (dynamic_cast<OCRItem *>(item) || dynamic_cast<TextFieldItem *>(item))
        return true;
    return !colpaltoolbarmainwindowIsLine(row) && dynamic_cast<QAbstractGraphicsShapeItem *>(item) != nullptr;
}

// The stored items of the selection of the kinds taken. An item of another
// user takes the new look too; the document refuses to write its row and
// tells the user so.
QList<QPair<QGraphicsItem *, GraphicsFileItem *>>
colpaltoolbarmainwindowWritable(QGraphicsScene *scene, bool (*takes)(QGraphicsItem *, const GraphicsFileItem *))
{
    // Without a scene or an open document the result stays empty. The apply functions rely on
    // this: they use their document pointer inside the loop without testing it. Selected items
    // that are not a GraphicsFileItem are skipped.
    QList<QPair<QGraphicsItem *, GraphicsFileItem *>> result;
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return result;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem || !takes(item, fileItem))
            continue;
        result.append(qMakePair(item, fileItem));
    }
    return result;
}

} // namespace

// The store is not owned, but it must outlive the bar, since the destructor still writes the
// widths through it.
ColPalToolBarMainWindow::ColPalToolBarMainWindow(QToolBar *bar, GraphicsToolBar *graphicsTools, QSettings *store)
    : ColPalToolBar(bar, false), tools(graphicsTools), m_store(store ? store : settings())
{
    widths.load(m_store);
    // Each start begins with the black pen and the grey brush; only the
    // widths are kept between runs.
    drawingPen = penColor();
    // The colours are read before the signals are connected, so the base class's starting values
    // become the drawing colours without touching any item.
    drawingBrush = brushColor();
    connect(this, &ColPalToolBar::selPenColorDotClicked, this, &ColPalToolBarMainWindow::slot_selPenColorDotClicked);
    connect(this, &ColPalToolBar::selPenColorClicked, this, &ColPalToolBarMainWindow::slot_selPenColorClicked);
    connect(this, &ColPalToolBar::selBrushColorClicked, this, &ColPalToolBarMainWindow::slot_selBrushColorClicked);
    connect(this, &ColPalToolBar::penWidthChanged, this, &ColPalToolBarMainWindow::slot_penWidthChanged);
}

ColPalToolBarMainWindow::~ColPalToolBarMainWindow()
{
    widths.save(m_store);
    m_store->sync();
}

// Without a graphics tool bar the tool counts as 0, which matches none of the special cases below.
int ColPalToolBarMainWindow::tool() const
{
    return tools ? tools->currentTool() : 0;
}

QGraphicsScene *ColPalToolBarMainWindow::selectionScene() const
{
    // A scene set by setScene() wins over the main window's page. The result may be null, which
    // hasSelection() and the apply functions accept.
    if (m_scene)
        return m_scene;
    PanelHost *window = existingPanelHost();
    return window ? window->pageScene() : nullptr;
}

// Counts every selected item, even of a kind that takes no pen or brush.
bool ColPalToolBarMainWindow::hasSelection() const
{
    QGraphicsScene *scene = selectionScene();
    return scene && !scene->selectedItems().isEmpty();
}

void ColPalToolBarMainWindow::setPenColor(QColor color)
{
    // An invalid colour leaves the remembered and the shown pen as they are; the selection then
    // gets the colour the bar already has.
    if (color.isValid()) {
        // Stored before the alpha is changed, so the highlighter's transparency never gets into
        // the drawing colour. Opaque red chosen with tool 10 is remembered with alpha 255, while
        // the bar and the selection get alpha 112.
        drawingPen = color;
        if (tool() == 10)
            color.setAlpha(112);
        ColPalToolBar::setPenColor(color);
    }
    applyPenColorTo(selectionScene(), penColor());
}

void ColPalToolBarMainWindow::setBrushColor(QColor color)
{
    // A colour picked for filling (tool 7) must not replace the brush that restoreToolSettings()
    // brings back for the drawing tools.
    if (tool() != 7)
        drawingBrush = color;
    ColPalToolBar::setBrushColor(color);
    applyBrushColorTo(selectionScene(), brushColor());
}

void ColPalToolBarMainWindow::restoreToolSettings()
{
    // Setting the width below can raise penWidthChanged. The connection is direct, so the slot
    // runs while this flag is set and does not write the new tool's width into the selection.
    restoring = true;
    // Only these copies are adapted to the tool; the remembered colours stay. With a blue drawing
    // pen, tool 10 shows the yellow highlighter, and the next change to tool 1 brings blue back.
    QColor brush = drawingBrush;
    QColor pen = drawingPen;
    const int current = tool();
    switch (current) {
    case 1:
    case 4:
    case 13:
        // Shapes of the geometry mode are drawn unfilled.
        if (geomToolBarHovered)
            brush = QColor(0, 0, 0, 0);
        break;
    case 10:
        pen = highlighterColor();
        break;
    default:
        break;
    }
    setPenWidth(widths.widthForTool(current));
    // The base class's setters are called by name on purpose: the overrides here would store the
    // adapted colour as the drawing colour and recolour the selection.
    if (brushColor() != brush)
        ColPalToolBar::setBrushColor(brush);
    if (penColor() != pen)
        ColPalToolBar::setPenColor(pen);
    restoring = false;
}

void ColPalToolBarMainWindow::slot_penWidthChanged(int penWidth)
{
    // Stored during a restore too, which does no harm: the width goes back under the tool it was
    // just read for.
    widths.setWidthForTool(tool(), penWidth);
    if (!restoring)
        applyPenWidthTo(selectionScene(), penWidth);
}

// With a selection the click applies the bar's current width and colour to it; the colour dialog
// opens only when nothing is selected.
void ColPalToolBarMainWindow::slot_selPenColorDotClicked()
{
    if (hasSelection()) {
        applyPenWidthTo(selectionScene(), penWidth());
        applyPenColorTo(selectionScene(), penColor());
        return;
    }
    const QColor chosen = modalGetColor(penColor(), toolBar, tr("Barva tahu"), QColorDialog::ShowAlphaChannel);
    setPenColor(chosen);
}

void ColPalToolBarMainWindow::slot_selPenColorClicked()
{
    if (hasSelection())
        applyPenColorTo(selectionScene(), penColor());
}

void ColPalToolBarMainWindow::slot_selBrushColorClicked()
{
    if (hasSelection())
        applyBrushColorTo(selectionScene(), brushColor());
}

void ColPalToolBarMainWindow::applyPenWidthTo(QGraphicsScene *scene, int width)
{
    ScrivoFile *document = currentDocument();
    for (const auto &entry : colpaltoolbarmainwindowWritable(scene, colpaltoolbarmainwindowTakesWidth)) {
        GraphicsFileItem *row = entry.second;
        // A pad's frame width is set in its properties, not by the pen.
        if (dynamic_cast<OCRItem *>(entry.first))
            continue;
        if (colpaltoolbarmainwindowIsLine(row)) {
            // The pen is rebuilt from the old one so that colour, style and cap survive the new
            // width.
            auto *line = dynamic_cast<QGraphicsLineItem *>(entry.first);
            const QPen old = line->pen();
            line->setPen(QPen(QBrush(old.color()), width, old.style(), old.capStyle(), Qt::BevelJoin));
            line->update();
        } else {
            auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(entry.first);
            // Colour and style come from the row, not from the item's present pen, because a width
            // of 0 sets Qt::NoPen and loses both. A dashed red outline set to 0 and later to 3 is
            // dashed and red again.
            if (width >= 1)
                shape->setPen(QPen(QBrush(textToColor(row->penColor)), width, Qt::PenStyle(row->penStyle),
                                   Qt::RoundCap, Qt::RoundJoin));
            else
                shape->setPen(Qt::NoPen);
            row->adaptToZoom();
        }
        // The row object is updated along with the document, as later changes read from it. This
        // also happens for an item whose document row is refused.
        row->penWidth = width;
        document->setItemPenWidth(row->id, width);
    }
}

// A handwriting pad takes the pen colour as its frame, a point its cross, an
// answer field its text.
void ColPalToolBarMainWindow::applyPenColorTo(QGraphicsScene *scene, const QColor &color)
{
    // As in the width change, the filter returns nothing without a document, so the pointer is
    // valid inside the loop.
    ScrivoFile *document = currentDocument();
    for (const auto &entry : colpaltoolbarmainwindowWritable(scene, colpaltoolbarmainwindowTakesPen)) {
        GraphicsFileItem *row = entry.second;
        if (auto *pad = dynamic_cast<OCRItem *>(entry.first)) {
            pad->setPenColor(color);
        } else if (auto *point = dynamic_cast<PointItem *>(entry.first)) {
            point->setColor(color);
        } else if (auto *field = dynamic_cast<TextFieldItem *>(entry.first)) {
            setWidgetTextColor(field->lineEdit(), color);
        } else if (colpaltoolbarmainwindowIsLine(row)) {
            auto *line = dynamic_cast<QGraphicsLineItem *>(entry.first);
            const QPen old = line->pen();
            line->setPen(QPen(QBrush(color), old.widthF(), old.style(), old.capStyle(), Qt::BevelJoin));
            line->update();
        } else {
            auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(entry.first);
            const QPen old = shape->pen();
            // A shape without outline must not gain one from a colour change. Its row still takes
            // the colour below, and applyPenWidthTo() uses it once the width is 1 or more.
            if (old.style() != Qt::NoPen)
                shape->setPen(QPen(QBrush(color), old.widthF(), old.style(), Qt::RoundCap, Qt::RoundJoin));
            shape->update();
        }
        row->penColor = colorToText(color);
        document->setItemPenColor(row->id, row->penColor);
    }
}

void ColPalToolBarMainWindow::applyBrushColorTo(QGraphicsScene *scene, const QColor &color)
{
    ScrivoFile *document = currentDocument();
    const QString text = colorToText(color);
    for (const auto &entry : colpaltoolbarmainwindowWritable(scene, colpaltoolbarmainwindowTakesBrush)) {
        GraphicsFileItem *row = entry.second;
        // Set before the item is redrawn: applyBackground() and applyBrush() are not handed the
        // colour, so the row must already hold it.
        row->brushColor = text;
        // A pad recolours its background and keeps its strokes.
        if (auto *pad = dynamic_cast<OCRItem *>(entry.first)) {
            pad->setBrushColor(color);
        } else if (auto *field = dynamic_cast<TextFieldItem *>(entry.first)) {
            field->applyBackground();
        } else {
            auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(entry.first);
            row->applyBrush(shape);
            shape->update();
        }
        document->setItemBrushColor(row->id, text);
    }
}

} // namespace zt
