/*
 * Shows the row's source as a QR code on a small web page, with optional text above and an open
 * button below, scaled to the row's size. buildPage sets the HTML, has a script fill in the text
 * and measure the table, and resizes the view to the result; fitToRow then scales it by a
 * transform. Page script reaches the item through m_bridge, published as objectZT. applyCodeQRRow
 * writes an edited row to the document and updates the item, rebuilding the page only when its
 * source, colors or prop changed.
 */
#include "scene/items/media/codeqritem.h"
#include "scene/items/itemmenu.h"

#include "common/parsing/texthelpers.h"
#include "common/pictures/qrcodesvg.h"
#include "common/webviews/openfiles.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/scenehost.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>

namespace zt {

CodeQRItem::CodeQRItem(QGraphicsView *view, const FileItem &row) : GraphicsWebViewFileItem(view, row, true)
{
    setZValue(layer);
    setPos(left, top);
    setFlag(QGraphicsItem::ItemIsMovable, !locked);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // The sizing script and the button need script; nothing else is on.
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    // Connected before buildPage, whose script already needs objectZT.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &CodeQRItem::slot_javaScriptWindowObjectCleared);
    // Queued, so the page script that made the call has returned before the address is opened.
    connect(&m_bridge, &CodeQRItemJavaScriptObject::fCalled, this, &CodeQRItem::slot_openClicked,
            Qt::QueuedConnection);
    buildPage();
    updateToolTip();
}

CodeQRItem::~CodeQRItem()
{
    if (m_menu) {
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

// Text that is no number gives 8, while "0" is kept and means no margin.
int CodeQRItem::marginOf(const QString &prop)
{
    bool ok = false;
    const int margin = propValue(prop, QStringLiteral("margin")).toInt(&ok, 10);
    return ok ? margin : 8;
}

// The source text itself is not put into the HTML: cell t stays empty and buildPage fills it with
// a text node, so characters such as < show as they are. A color that cannot be read leaves its
// style rule out.
QString CodeQRItem::pageHtml(const FileItem &row)
{
    const bool noText = propHas(row.prop, QStringLiteral("NoSrcAbove"));
    const bool noButton = propHas(row.prop, QStringLiteral("NoButOpen"));
    const QColor background = textToColor(row.brushColor);
    const QColor foreground = textToColor(row.penColor);
    QString html = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>\r\nhtml, body {\r\nmargin: 0;\r\n"
                                  "padding: 0;\r\n");
    if (background.isValid())
        html += QStringLiteral("background-color: %1;\r\n").arg(background.name());
    if (foreground.isValid())
        html += QStringLiteral("color: %1;\r\n").arg(foreground.name());
    // The table follows the body tag without a space, because buildPage measures the body's first
    // child.
    html += QStringLiteral("}\r\ntd svg {\r\ndisplay: block;\r\n}\r\n</style>\r\n</head>\r\n"
                           "<body><table cellspacing='0' cellpadding='0' border='0'>\r\n");
    if (!noText)
        html += QStringLiteral("<tr><td align='center' style='font-family:Courier' id='t'></td></tr>\r\n"
                               "<tr><td style='height:0.25em'></td></tr>\r\n");
    const std::string svg = qrCodeToSvg(row.src.toUtf8().constData(), 0, background, foreground);
    // The symbol has to be the first child of cell s, since the sizing script takes it from there.
    html += QStringLiteral("<tr><td align='center' id='s'>%1</td></tr>\r\n").arg(QString::fromStdString(svg));
    if (!noButton)
        html += QStringLiteral("<tr><td align='center' valign='middle' style='height:2em'><input type='button' "
                               "onclick='objectZT.f()' value='%1'></td></tr>\r\n")
                    .arg(tr(" Otevřít "));
    html += QStringLiteral("</table></body></html>");
    return html;
}

void CodeQRItem::buildPage()
{
    ++m_builds;
    const bool noText = propHas(prop, QStringLiteral("NoSrcAbove"));
    const bool noButton = propHas(prop, QStringLiteral("NoButOpen"));
    // Set before the script runs, which reads it through getStringVariable.
    m_bridge.stringVariable = src;
    QWebFrame *frame = page()->mainFrame();
    frame->setHtml(pageHtml(*this), QUrl());
    QString script;
    if (!noText)
        script += QStringLiteral("document.getElementById('t').appendChild(document.createTextNode("
                                 "objectZT.getStringVariable()));");
    // A text too long for any symbol has no code to size.
    if (frame->findFirstElement(QStringLiteral("#s svg")).isNull() == false) {
        // Every symbol gets the same width, however many modules its text needs.
        script += QStringLiteral("var s=document.getElementById('s').firstChild;s.style.width='240px';");
        const int margin = marginOf(prop);
        // The side margins are set for any nonzero value, but the top one only without the text
        // row and the bottom one only without the button row. With margin 8 and neither row, the
        // table is 240 + 8 + 8 = 256 pixels wide.
        if (margin != 0) {
            const QString px = QString::number(margin);
            script += QStringLiteral("s.style.marginLeft=s.style.marginRight='%1px';").arg(px);
            if (noText)
                script += QStringLiteral("s.style.marginTop='%1px';").arg(px);
            if (noButton)
                script += QStringLiteral("s.style.marginBottom='%1px';").arg(px);
        }
    }
    // The last expression is what evaluateJavaScript returns, here the table's size rounded up,
    // such as "256x301". The text and margins are already in place, so they are part of the
    // measure.
    script += QStringLiteral("var f=document.body.firstChild;var r=f.getBoundingClientRect();"
                             "f=Math.ceil(r.width)+'x'+Math.ceil(r.height);");
    const QString size = frame->evaluateJavaScript(script).toString();
    const int x = size.indexOf(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    // "256x301" has its x at index 3 and splits into 256 and 301. If the script fails there is no
    // x, both flags stay false and the view keeps its size.
    const int w = x >= 1 ? size.left(x).toInt(&okWidth, 10) : 0;
    const int h = x >= 1 ? size.mid(x + 1).toInt(&okHeight, 10) : 0;
    if (okWidth && okHeight) {
        // Switched off before the resize so that no scroll bar takes room from the measured size.
        frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
        frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
        resize(w, h);
    }
    fitToRow();
}

// Uses the smaller ratio, so the whole page fits without distortion: a page of 256 by 300 in a row
// of 128 by 200 gets min(0.5, 0.67) = 0.5. An empty page is left alone, which also avoids a
// division by zero.
void CodeQRItem::fitToRow()
{
    const QSizeF size = boundingRect().size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const double s = std::min(width / size.width(), height / size.height());
    setTransform(QTransform::fromScale(s, s));
}

// Objects added to a frame are lost when its window object is cleared, so the bridge is added
// again each time.
void CodeQRItem::slot_javaScriptWindowObjectCleared()
{
    page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("objectZT"), &m_bridge);
}

void CodeQRItem::slot_openClicked()
{
    // done() is emitted only when the handler reports success.
    if (openWithSystemHandler(QUrl(src, QUrl::TolerantMode)))
        emit done();
}

void CodeQRItem::doAction(bool force)
{
    // Force passes only this check; without a host, or with item actions suppressed, nothing
    // happens.
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (!host || host->itemActionsSuppressed())
        return;
    host->showItemDetail(id);
}

void CodeQRItem::updateToolTip()
{
    setToolTip(name);
}

void CodeQRItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    ItemMenuParts parts = itemMenuParts();
    parts.refreshEveryShow = true;
    showItemMenu(m_menu, this, this, parts,
                 [this](QMenu *menu) { addItemPropertiesEntry(menu, this, hasItemDialogs()); }, event);
}

void CodeQRItem::editProp()
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editCodeQRItemProp(ScrivoFile::selectItemsById(id), this);
}

void CodeQRItem::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void CodeQRItem::hideSlot() { setItemVisible(false); }
void CodeQRItem::unhideSlot() { setItemVisible(true); }

void CodeQRItem::applyRow(const FileItem &row, bool write)
{
    applyCodeQRRow(row, this, write);
}

void CodeQRItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    GraphicsWebViewFileItem::paint(painter, option, widget);
    // An item inside a group gets no frame of its own.
    if (!isSelected() || group())
        return;
    painter->save();
    // The rectangle is mapped to device pixels and the transform reset, so the dashes stay one
    // pixel wide at any zoom. The outline is drawn one pixel smaller because drawRect with such a
    // pen reaches one pixel past the width and height.
    const QRect device = painter->transform().mapRect(option->rect);
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(device.adjusted(0, 0, -1, -1));
    painter->restore();
}

bool CodeQRItem::handScrolling() const
{
    return m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag;
}

void CodeQRItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // While the view is dragged by hand the press is ignored, as the view starts scrolling only
    // when no item accepts it.
    if (handScrolling()) {
        event->ignore();
        return;
    }
    // Taken before the base handles the press, which can change the selection.
    rememberSelection();
    GraphicsWebViewFileItem::mousePressEvent(event);
    if (pressSelect(event))
        event->accept();
}

void CodeQRItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    // Moves that have not passed the threshold are held back, so a slightly shaky click does not
    // drag the item.
    if (passDragThreshold(event))
        GraphicsWebViewFileItem::mouseMoveEvent(event);
}

void CodeQRItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    GraphicsWebViewFileItem::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

QVariant CodeQRItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    handleItemChange(change, value);
    return GraphicsWebViewFileItem::itemChange(change, value);
}

// Without an item only the document is written, and without write only the item changes. The
// source has its own call, apart from the other columns.
void applyCodeQRRow(const FileItem &edited, CodeQRItem *item, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    if (!item && !write)
        return;
    FileItem shown = row;
    ScrivoFile *doc = currentDocument();
    const int extra = RowAngle | RowBrushColor | RowPenColor | RowProp;
    if (write && doc) {
        const FileItem old = ScrivoFile::selectItemsById(row.id);
        // A different id means the document has no such row, so nothing is written.
        if (old.id == row.id) {
            writeChangedRowColumns(doc, row, old, extra);
            if (row.src != old.src) {
                QString source = row.src;
                doc->setItemSource(row.id, false, source);
            }
            // Each write passes the owner rule on its own; the item takes
            // the new values whatever the writes report.
        }
    }
    if (!item)
        return;
    // Compared before the new values are copied into the item below. A change of place, size or
    // angle alone keeps the page.
    const bool rebuild = shown.brushColor != item->brushColor || shown.penColor != item->penColor
        || shown.prop != item->prop || shown.src != item->src;
    // Switched off while the item is moved here and put back at the end to what it was.
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    // Taken out of its group first, so that the row's position is not applied in the group's
    // coordinates.
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    // With ignoreMove the item keeps its place but still takes the new size, angle, layer and
    // content.
    if (!item->ignoreMove) {
        item->left = shown.left;
        item->top = shown.top;
        item->setPos(shown.left, shown.top);
    }
    item->width = shown.width;
    item->height = shown.height;
    // Reads width and height, so both are set before it.
    item->fitToRow();
    item->angle = shown.angle;
    item->refPoint = shown.refPoint;
    rotateItemAround(item, item, -shown.angle, shown.refPoint);
    item->layer = shown.layer;
    item->setZValue(shown.layer);
    item->brushColor = shown.brushColor;
    item->penColor = shown.penColor;
    item->prop = shown.prop;
    item->src = shown.src;
    // buildPage works from the item's own columns, so it has to follow the assignments above.
    if (rebuild)
        item->buildPage();
    item->updateToolTip();
    item->adaptToZoom();
    if (group) {
        // The origin goes back to the corner before the item rejoins its group, whose own frame is
        // then updated to the changed item.
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

} // namespace zt
