/*
 * Shows an SVG file as the page of a web view and lets it be placed, clicked and edited like other
 * scene items. loadSvg() finds the file, decodes it with svgMarkupText() and sets it as content;
 * fitToSvgSize() then measures the drawing and scaleToRowSize() stretches the view to the row, in
 * that order, since the scale is computed from the measured size. A missing or unreadable drawing
 * leaves an empty view at the row's size. Mouse releases lead to image maps or the script, and
 * applySvgRow() brings an edited row to the store and the live item.
 */
#include "scene/items/media/svgitem.h"
#include "scene/items/itemmenu.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/paths/itemmediafiles.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/items/itemimages.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"

#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextCodec>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zt {

namespace {

// Empty without an open document, in which case loadSvg() fetches only for rows whose createdBy is
// empty too.
QString svgitemDocumentAuthor()
{
    ScrivoFile *doc = currentDocument();
    return doc ? doc->document().createdBy : QString();
}

// The encoding named by the XML declaration at the start of the markup; empty
// when there is none.
QByteArray svgitemDeclaredEncoding(const QByteArray &bytes)
{
    // The declaration counts only at the very first byte, and only the first 256 bytes are
    // searched; if "?>" is not among them, all of that head is searched.
    const QByteArray head = bytes.left(256);
    if (!head.startsWith("<?xml"))
        return QByteArray();
    const int end = head.indexOf("?>");
    const QByteArray declaration = end > 0 ? head.left(end) : head;
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(declaration));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

QString svgMarkupText(const QByteArray &bytes)
{
    QByteArray markup = bytes;
    bool bom = false;
    // The byte order mark settles the encoding, so the declaration is not even read after it.
    if (markup.startsWith("\xEF\xBB\xBF")) {
        markup.remove(0, 3);
        bom = true;
    }
    const int zero = markup.indexOf('\0');
    if (zero >= 0)
        markup.truncate(zero);
    const QByteArray declared = bom ? QByteArray() : svgitemDeclaredEncoding(markup);
    if (!declared.isEmpty()) {
        // A name that Qt has no codec for falls through to UTF-8, and the Latin-1 fallback below
        // is then left out because an encoding was named.
        if (QTextCodec *codec = QTextCodec::codecForName(declared))
            return codec->toUnicode(markup);
    }
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    // The state counts bytes that are no valid UTF-8. A Latin-1 "é" (byte E9) followed by "<" is
    // such a case and sends the whole text to Latin-1.
    const QString text = utf8->toUnicode(markup.constData(), markup.size(), &state);
    if (state.invalidChars > 0 && declared.isEmpty() && !bom)
        return QString::fromLatin1(markup);
    return text;
}

SVGItem::SVGItem(QGraphicsView *view, const FileItem &row, int homeState)
    : GraphicsWebViewFileItem(view, row, false), m_homeState(homeState)
{
    // The drawing may run its own script; like every item's content it reaches
    // no network but the program's own loopback server (the item base's access).
    QWebSettings *settings = page()->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);

    setZValue(layer);
    setPos(left, top);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // Qt reports moves to itemChange() only with this flag, and the item's restrictions are
    // applied there.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    // A row without a positive id has no stored image maps to read.
    if (id > 0)
        imageMaps = ScrivoFile::imageMapsOfImage(id);
    restrictionsOn = true;
    // Whatever the page shows, nothing of it reaches beyond the item's box.
    setFlag(QGraphicsItem::ItemClipsToShape, true);
    // A drawing's script that navigates (to an address the item's access
    // refuses) would show the engine's error page: the item shows nothing.
    connect(page(), &QWebPage::loadStarted, this, [this] {
        if (!m_settingMarkup)
            m_navigatedAway = true;
    });
    // The view is emptied only when the navigation has finished, so that an error page is replaced
    // too. showNothing() sets m_settingMarkup, so its own load does not count as another
    // navigation.
    connect(page(), &QWebPage::loadFinished, this, [this] {
        if (!m_navigatedAway || m_settingMarkup)
            return;
        m_navigatedAway = false;
        showNothing();
    });
    loadSvg();
    setToolTip(name);
}

SVGItem::~SVGItem()
{
    if (m_menu) {
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

void SVGItem::loadSvg()
{
    // A running download is not asked for again; refresh() clears the flag before it calls this.
    if (m_downloadPending)
        return;
    bool useHome;
    // A home row always reads the home copy. For others an undetermined state (-1) is looked up
    // first, and only the answer 1 selects the home copy; a state already known selects it with
    // any value but 0.
    if (home) {
        useHome = true;
    } else if (m_homeState == -1) {
        m_homeState = homeFolderState(createdBy);
        useHome = m_homeState == 1;
    } else {
        useHome = m_homeState != 0;
    }
    bool retriedHome = false;
    bool asked = false;
    QString relative = src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // At most three passes: the folder chosen above, the home copy if the state is still
    // undetermined, and the folder named by a fetch. retriedHome and asked let each extra step
    // happen once, which ends the loop.
    for (;;) {
        QFile file(itemMediaFilePath(useHome, relative));
        if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            file.close();
            // The drawing is read as the XML it is (a document type subset and
            // its entities are the XML parser's, never text of an HTML page),
            // from the text decoded here, so that old Latin-1 files still read.
            // The view takes the row's size first: a drawing sized in percent
            // of its view fills the row.
            setTransform(QTransform());
            resize(width, height);
            const QString markup = svgMarkupText(bytes);
            // Marks the loads up to the reset below as the item's own, for the loadStarted
            // handler.
            m_settingMarkup = true;
            // The text goes in as UTF-8 whatever the file used. The charset given here takes
            // precedence over an encoding that the XML declaration, still in the markup, may name.
            setContent(markup.toUtf8(), QStringLiteral("image/svg+xml; charset=utf-8"), QUrl());
            // A hand-written drawing without its namespace declaration, which
            // the XML parser reads as no drawing, is shown as before: inside
            // an HTML page, whose parser knows the svg element by its name.
            m_htmlMarkup = page()->mainFrame()
                               ->evaluateJavaScript(QStringLiteral(
                                   "(function(){var f=document.documentElement;return !!f&&f.localName=='svg'"
                                   "&&!f.namespaceURI&&!document.getElementsByTagNameNS('*','parsererror').length;})()"))
                               .toBool();
            if (m_htmlMarkup)
                setHtml(markup, QUrl());
            m_settingMarkup = false;
            // Needs m_htmlMarkup to be settled, since it selects the script that measures the
            // drawing.
            if (!fitToSvgSize()) {
                showNothing();
                return;
            }
            scaleToRowSize();
            return;
        }
        if (!useHome && m_homeState < 0 && !retriedHome) {
            retriedHome = true;
            useHome = true;
            continue;
        }
        // Only files by the document's own author are fetched, and once per call.
        if (!home && !asked && createdBy == svgitemDocumentAuthor()) {
            asked = true;
            m_homeState = fetchItemMediaFile(relative, createdBy, 0x4000000u, pgId, {id});
            if (m_homeState == ItemFileDownloadStarted)
                m_downloadPending = true;
            // A result of 0 or more names the folder to read, so the loop tries again; a negative
            // one ends in the empty view.
            if (m_homeState >= 0) {
                useHome = m_homeState != 0;
                continue;
            }
        }
        break;
    }
    // Nothing to show: an empty view (or the checkerboard) at the row's size.
    setTransform(QTransform());
    resize(width, height);
    update();
}

void SVGItem::showNothing()
{
    // Back to the plain case first, so that a later fitToSvgSize() on the empty page finds no SVG
    // root and returns false.
    m_htmlMarkup = false;
    m_settingMarkup = true;
    setHtml(QString(), QUrl());
    m_settingMarkup = false;
    setTransform(QTransform());
    resize(width, height);
    update();
}

bool SVGItem::fitToSvgSize()
{
    // The script answers with the size as text, rounded up: a drawing of 119.2 by 80 gives
    // "120x80". In an HTML page, a drawing whose style already has a top margin is not shifted
    // again, so repeated calls are harmless to its position.
    QWebFrame *frame = page()->mainFrame();
    // In an HTML page the drawing is the body's first element, moved into the
    // corner over the body's margin.
    static const QString inHtml = QStringLiteral(
        "(function(){var f=document.body?document.body.firstElementChild:null;if(!f)return '';"
        "var r=f.getBoundingClientRect();if(!f.style.marginTop){"
        "f.style.marginLeft=f.style.marginRight=-r.left;f.style.marginTop=f.style.marginBottom=-r.top;}"
        "return Math.ceil(r.width)+'x'+Math.ceil(r.height);})()");
    // The drawing is the document's root, an SVG element in the corner of the
    // view; a file the XML parser refused has the engine's error report in its
    // place (or an HTML root around the drawing), and markup of another kind
    // is no drawing.
    static const QString inSvg = QStringLiteral(
        "(function(){var f=document.documentElement;"
        "if(!f||f.namespaceURI!='http://www.w3.org/2000/svg'||f.localName!='svg'"
        "||document.getElementsByTagNameNS('*','parsererror').length)return '';"
        "var r=f.getBoundingClientRect();return Math.ceil(r.width)+'x'+Math.ceil(r.height);})()");
    const QString result = frame->evaluateJavaScript(m_htmlMarkup ? inHtml : inSvg).toString();
    const int x = result.indexOf(QLatin1Char('x'));
    // An empty answer, meaning no drawing, has no "x" and stops here before the view is touched.
    if (x <= 0)
        return false;
    bool okWidth = false, okHeight = false;
    const int w = result.left(x).toInt(&okWidth, 10);
    const int h = result.mid(x + 1).toInt(&okHeight, 10);
    if (!okWidth || !okHeight || w <= 0 || h <= 0)
        return false;
    // Scroll bars would take room from a view that is exactly as large as the drawing.
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    resize(w, h);
    return true;
}

void SVGItem::scaleToRowSize()
{
    // boundingRect() is in the item's own units, without the transform, so repeated calls do not
    // add up. A 200 by 100 drawing in a 300 by 50 row gets the factors 1.5 and 0.5.
    const QRectF r = boundingRect();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    setTransform(QTransform::fromScale(width / r.width(), height / r.height()));
}

void SVGItem::resizeToPixels(int newWidth, int newHeight)
{
    // Only the row's size and the scale change; the view keeps the drawing's natural size.
    // Negative sizes from a handle become 0.
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    scaleToRowSize();
}

bool SVGItem::dropOnImageMaps(const QPointF &scenePos)
{
    if (imageMaps.isEmpty())
        return false;
    // mapFromScene() undoes the scale, so the regions are tested in the drawing's units: at a
    // factor of 1.5, a point 30 to the right of the corner is 20 in the drawing.
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps, mapFromScene(scenePos));
}

void SVGItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (m_downloadPending) {
        const QRect r = option->rect;
        drawCheckerboard(painter, r.x(), r.y(), r.width(), r.height());
    } else {
        GraphicsWebViewOpt::paint(painter, option, widget);
    }
    // An item inside a group draws no selection frame of its own.
    if (isSelected() && !group()) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setRenderHint(QPainter::Antialiasing, false);
        // The frame is drawn in device pixels with the transform reset, so the line stays one
        // pixel wide at any scale. A one-pixel outline covers one pixel more than the width it is
        // given; the -1 keeps it inside the item, whose painting is clipped to its shape.
        const QRect device = painter->transform().mapRect(QRectF(option->rect)).toRect();
        painter->resetTransform();
        painter->drawRect(device.x(), device.y(), device.width() - 1, device.height() - 1);
        painter->restore();
    }
}

QVariant SVGItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The value that goes on to the base class is the one returned here, so a restriction can
    // replace the position Qt proposed.
    const QVariant v = restrictedItemChange(change, value, 0, 0);
    return GraphicsWebViewFileItem::itemChange(change, v);
}

void SVGItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // While the view is being dragged by hand, the press is left to the view.
    if (m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    // Has to come before the base handler and pressSelect(), which may change the selection.
    rememberSelection();
    GraphicsWebViewOpt::mousePressEvent(event);
    if (pressSelect(event)) {
        // m_pressState is 0 without a press, 1 after a press and 2 after a double click; the
        // release handler acts only above 0.
        m_pressState = 1;
        event->accept();
    }
}

void SVGItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The release that follows counts as a click as well, and the value 2 makes it remove the
    // transform frame before the script runs.
    if (event->button() == Qt::LeftButton)
        m_pressState = 2;
    event->accept();
}

void SVGItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (passDragThreshold(event))
        moveByMouse(event);
}

void SVGItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsWebViewOpt::mouseReleaseEvent(event);
    // Kept in a local variable, so that the checks below need nothing from the item, which may be
    // gone by then.
    const int counter = ScrivoFile::pageLoadCounter();
    // Measured in screen pixels, so the zoom of the scene does not change what counts as a click.
    const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (m_pressState > 0 && event->button() == Qt::LeftButton && std::abs(d.x()) <= pageClickTolerance
        && std::abs(d.y()) <= pageClickTolerance) {
        // Image maps go before the script: if the first region has action type 0, the item's
        // script does not run, wherever the click lands.
        if (!imageMaps.isEmpty() && imageMaps.first().actionType == 0) {
            imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps, event->pos());
        } else if (!script.isEmpty()) {
            if (m_pressState == 2)
                deleteTransformFrame();
            runScript(script);
        }
        // A script that loaded another page took this item with it.
        if (ScrivoFile::pageLoadCounter() != counter)
            return;
        m_pressState = 0;
    }
    if (ScrivoFile::pageLoadCounter() != counter)
        return;
    handleMouseRelease(event);
}

void SVGItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    ItemMenuParts parts = itemMenuParts();
    parts.refreshEveryShow = true;
    showItemMenu(m_menu, this, this, parts, [this](QMenu *menu) {
        SceneHost *host = sceneHost();
        menu->addSeparator();
        // The entry is always listed, but works only for the item's creator and in a host that has
        // a script editor.
        QAction *js = menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
        js->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
        addItemPropertiesEntry(menu, this, hasItemDialogs());
    }, event);
}

void SVGItem::applyRow(const FileItem &row, bool write)
{
    applySvgRow(row, this, write);
}

void SVGItem::updateToolTip()
{
    setToolTip(name);
}

void SVGItem::refresh()
{
    // Must be cleared first, or loadSvg() would return at once and the checkerboard would stay.
    m_downloadPending = false;
    loadSvg();
}

void SVGItem::hoverLeavedSlot() { refreshHoverRotator(); }

const QList<Region> *SVGItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX, double *offsetY) const
{
    *scaleX = *scaleY = 1;
    *offsetX = *offsetY = 0;
    // Points to the item's own list, so it holds only as long as the item and follows later
    // changes of the maps.
    return &imageMaps;
}

void SVGItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewOpt::hoverEnterEvent(event);
    hoverMove(event->pos());
}

void SVGItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewOpt::hoverMoveEvent(event);
    hoverImageMaps(event->pos());
}

void SVGItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewOpt::hoverLeaveEvent(event);
    hoverLeave();
}
void SVGItem::editProp()
{
    editSvgProp(ScrivoFile::selectItemsById(id), this);
}
void SVGItem::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void SVGItem::hideSlot() { setItemVisible(false); }
void SVGItem::unhideSlot() { setItemVisible(true); }
void SVGItem::editScript() { openScriptEditor(); }

void applySvgRow(const FileItem &edited, SVGItem *item, bool write)
{
    // When writing, the values stored and applied are those storedRowAsShown() returns, not the
    // edited row itself.
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        // A row that is no longer stored comes back with another id and is not written; the live
        // item is still updated below.
        if (stored.id == row.id) {
            writeChangedRowColumns(doc, row, stored, RowAngle);
        }
    }
    if (!item)
        return;
    // The restrictions are off while the row's values are applied, so that they don't alter the
    // new position, and get their former state back at the end.
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    // The item leaves its group while it is placed, since a child's position is relative to the
    // group and the row's is not. It is added again below, after its transform origin has gone
    // back to the corner.
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    // An item that ignores moves keeps its place, but still takes the new size, angle and layer.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    // The result is not needed: if there is no drawing, the view keeps its size and the next call
    // stretches that to the row.
    item->fitToSvgSize();
    item->scaleToRowSize();
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAround(item, item, -row.angle, row.refPoint);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        // The group may be a plain Qt group, which has no transform frame to update.
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

} // namespace zt
