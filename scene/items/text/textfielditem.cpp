/*
 * Wraps a line edit as a scene item and keeps its geometry, colours and answer in step with the
 * item's row fields. Changes of size go through adaptToZoom(), which derives pixel size, font and
 * scale from width, height and the view's zoom, so those fields must be set before it runs. Typed
 * text goes to the scene host under the item's id, while fillAt() and applyRow() write colours and
 * row columns to the document. applyRow() also takes the item out of its group and puts it back
 * around the change.
 */
#include "scene/items/text/textfielditem.h"

#include "common/pictures/floodfill.h"
#include "common/widgets/lineeditbg.h"
#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/scenehost.h"

#include <QGraphicsView>
#include <QMenu>
#include <cmath>

namespace zt {

TextFieldItem::TextFieldItem(QGraphicsView *view, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view, row, false, true, true, true, false)
{
    SceneHost *host = sceneHost();
    const QString answer = host ? host->textFieldAnswer(id) : QString();
    m_lineEdit = new LineEditBG(answer, nullptr);
    adaptToZoom();
    // Connected only after the stored answer went in through the constructor, so building the item
    // doesn't report that answer back to the host as a change.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &TextFieldItem::slot_lineEdit_textChanged);
    if (!brushColor.isEmpty())
        setBackgroundColorText(brushColor);
    if (!penColor.isEmpty())
        setWidgetTextColor(m_lineEdit, textToColor(penColor));
    setWidget(m_lineEdit);
    setPos(left, top);
    adaptToZoom();
    updateToolTip();
}

TextFieldItem::~TextFieldItem() = default;

QString TextFieldItem::text() const
{
    return m_lineEdit->text();
}

void TextFieldItem::setText(const QString &text)
{
    // QLineEdit emits textChanged for text set by code too, which is how the answer reaches the
    // host; setting the same text emits nothing.
    m_lineEdit->setText(text);
}

void TextFieldItem::setBackgroundColorText(const QString &colour)
{
    QPalette pal = m_lineEdit->palette();
    pal.setBrush(QPalette::Base, QBrush(textToColor(colour), Qt::SolidPattern));
    m_lineEdit->setPalette(pal);
}

void TextFieldItem::applyBackground()
{
    if (!brushColor.isEmpty())
        setBackgroundColorText(brushColor);
}

int TextFieldItem::fontPixelSizeFor(int deviceHeight)
{
    // 25/32 of the height less 4, never below 4: a height of 32 gives 25 - 4 = 21, while 10 gives
    // 7 - 4 = 3 and so 4.
    return std::max(4, ((25 * deviceHeight) >> 5) - 4);
}

void TextFieldItem::adaptToZoom()
{
    if (!m_lineEdit)
        return;
    if (height <= 0)
        height = 1;
    const double h = height;
    const double zoom = m_view ? m_view->transform().m11() : 1.0;
    // With height 30 and zoom 1.5, d is 45 and the factor below 1/1.5; a width of 200 becomes 300
    // pixels, which the scale brings back to 200 page units.
    const int d = std::max(1, int(std::lround(h * zoom)));
    m_lineEdit->setMinimumHeight(d);
    m_lineEdit->setMaximumHeight(d);
    QFont f = m_lineEdit->font();
    f.setPixelSize(fontPixelSizeFor(d));
    m_lineEdit->setFont(f);
    // Scaled back by exactly the zoom, the line edit lands on the screen at
    // its own pixel size: a scale just below 1 (a page fitted to a view a few
    // pixels narrower) drops its frame's top and left lines.
    const double factor = zoom > 0 ? 1 / zoom : h / d;
    const int w = std::max(1, int(std::lround(width / factor)));
    // The position is the row's (set when the item is built or a row applied);
    // a resize keeps the place the resize engine gave the item.
    m_lineEdit->resize(w, d);
    setTransform(QTransform::fromScale(factor, factor));
    // The origin is in the widget's own pixels, hence w and d rather than width and height. A
    // grouped item keeps the origin it has.
    if (!group())
        setTransformOriginPoint(w / 2.0, d / 2.0);
}

void TextFieldItem::resizeTo(int w, int h)
{
    width = std::max(0, w);
    // A height of zero or less is raised to 1 by adaptToZoom().
    height = h;
    adaptToZoom();
}

void TextFieldItem::addTypeMenuEntries()
{
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void TextFieldItem::fillAt(double, double, const QColor &colour)
{
    const QString t = colorToText(colour);
    // Tests the colour the field really shows, since brushColor may be empty.
    if (t == brushColor || !isColorToReplace(m_lineEdit->palette().color(QPalette::Base)))
        return;
    ScrivoFile *doc = currentDocument();
    if (doc)
        doc->setItemBrushColor(id, t);
    brushColor = t;
    if (!t.isEmpty())
        setBackgroundColorText(t);
}

void TextFieldItem::applyRow(const FileItem &edited, bool write)
{
    FileItem row = write ? storedRowAsShown(edited) : edited;
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        if (stored.id == row.id) {
            const int extra = RowAngle | RowBrushColor | RowPenColor | RowKeepAspectRatio | RowProp;
            // Each write passes the owner rule on its own; the field takes
            // the new values whatever the writes report.
            writeChangedRowColumns(doc, row, stored, extra);
        }
    }

    // Kept in a variable because group() is null once the item is removed, and the end of the
    // method needs it.
    QGraphicsItemGroup *itemGroup = group();
    if (itemGroup) {
        itemGroup->removeFromGroup(this);
        setTransformOriginKeepingPos(this, boundingRect().center());
    }
    prepareGeometryChange();
    // An item with ignoreMove set keeps its old left and top, and setPos() below puts it there;
    // size, angle and colours still change.
    if (!ignoreMove) {
        left = row.left;
        top = row.top;
    }
    width = row.width;
    height = row.height;
    setPos(left, top);
    // Runs while the item is outside its group, so that the transform origin is set to the new
    // centre as well.
    adaptToZoom();
    angle = row.angle;
    refPoint = row.refPoint;
    rotateItemAround(this, this, -row.angle, row.refPoint);
    if (row.layer != layer) {
        layer = row.layer;
        setZValue(layer);
    }
    if (row.brushColor != brushColor) {
        brushColor = row.brushColor;
        if (!brushColor.isEmpty())
            setBackgroundColorText(brushColor);
    }
    if (row.penColor != penColor) {
        penColor = row.penColor;
        setWidgetTextColor(m_lineEdit, textToColor(penColor));
    }
    keepAspectRatio = row.keepAspectRatio;
    prop = row.prop;
    updateToolTip();
    if (itemGroup) {
        setTransformOriginKeepingPos(this, QPointF(0, 0));
        itemGroup->addToGroup(this);
        if (auto *g = dynamic_cast<ItemGroup *>(itemGroup))
            g->updateTransformFrame();
    } else {
        updateTransformFrame();
    }
}

void TextFieldItem::slot_lineEdit_textChanged(const QString &text)
{
    if (SceneHost *host = sceneHost())
        host->setTextFieldAnswer(id, text);
}

void TextFieldItem::editProp()
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editTextFieldProperties(this);
}

} // namespace zt
