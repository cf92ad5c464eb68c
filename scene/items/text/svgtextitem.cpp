/*
 * Shows the glyph text of a page as a scene item: loadData splits the stored bytes into a text
 * model and an SVG drawing, and paintText renders one drawing element per placement into the
 * exposed area. Selection and search hits are ranges over the model's lines and placements, and
 * modelToItem turns their boxes into item coordinates using the glyph scale and scroll origin. A
 * null m_renderer marks data that could not be loaded, and painting then shows the error text.
 * Changes of selection, hits or blinking only schedule repaints of the boxes concerned. Clicks and
 * hovering are passed to the image maps, with points divided by the glyph scale.
 */
#include "scene/items/text/svgtextitem.h"

#include "document/content/webitemoptions.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "common/paths/itemmediafiles.h"
#include "scene/items/itemimages.h"
#include "scene/scenehost.h"
#include "scene/items/text/svgtextitemw.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimerEvent>
#include <cmath>

namespace zt {

namespace {

// Greatest common divisor of two whole numbers kept in doubles.
double svgtextitemGcd(double a, double b)
{
    // Euclid's algorithm on the rounded absolute values: 12 and 18 give 6. Two zeros give 1, so a
    // caller can divide by the result without a check.
    qint64 x = qAbs(qint64(std::llround(a)));
    qint64 y = qAbs(qint64(std::llround(b)));
    while (y) {
        const qint64 t = x % y;
        x = y;
        y = t;
    }
    return x ? double(x) : 1.0;
}

// Brings a ratio to its lowest terms in place, so 600 and 400 become 3 and 2. Both values must
// already be whole, because the divisor is computed from rounded numbers.
void svgtextitemReduce(double &a, double &b)
{
    const double g = svgtextitemGcd(a, b);
    a /= g;
    b /= g;
}

// The drawing with every blue ":rgb(r,g,b)" colour turned to the larger of its
// red and green: the look of selected glyphs. Empty when nothing changed.
QByteArray svgtextitemSelectionDrawing(const QByteArray &drawing)
{
    // Works on the text of the drawing without parsing it. A colour counts as blue only when b
    // exceeds both r and g: ":rgb(10,40,200)" becomes ":rgb(10,40,40)" and ":rgb(0,0,255)" becomes
    // black, while ":rgb(90,90,90)" stays.
    QByteArray out = drawing;
    bool changed = false;
    int pos = 0;
    for (;;) {
        pos = out.indexOf(":rgb(", pos);
        if (pos < 0)
            break;
        const int open = pos + 5;
        const int close = out.indexOf(')', open);
        if (close < 0)
            break;
        const QList<QByteArray> parts = out.mid(open, close - open).split(',');
        // Moving past the prefix here, before the checks that may skip this colour, guarantees
        // that the next search advances. It also stays correct when the replacement is shorter
        // than the old text.
        pos = open;
        if (parts.size() != 3)
            continue;
        bool ok[3];
        const uint r = parts.at(0).toUShort(&ok[0]);
        const uint g = parts.at(1).toUShort(&ok[1]);
        const uint b = parts.at(2).toUShort(&ok[2]);
        // Parts that are not plain whole numbers, such as percentages, fail the conversion and
        // leave the colour as it was.
        if (!ok[0] || !ok[1] || !ok[2] || b <= r || b <= g)
            continue;
        const QByteArray replaced = parts.at(0) + ',' + parts.at(1) + ',' + QByteArray::number(qMax(r, g));
        out.replace(open, close - open, replaced);
        changed = true;
    }
    return changed ? out : QByteArray();
}

} // namespace

SvgTextItem::SvgTextItem(QGraphicsView *view, const FileItem &row, const QByteArray &data, int displayOnly)
    : GraphicsProxyWidgetFileItem(view, row, false, false, false, false, displayOnly != 0),
      m_displayOnly(displayOnly != 0)
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    // Geometry changes stay reported: the item's moves are written from them.
    setZValue(layer);
    loadData(data);
    m_widget = new SvgTextItemW(this);
    setWidget(m_widget);
    setPos(left, top);
    // Negative stored sizes are raised to zero for the widget only; the item's own width and
    // height keep their values.
    m_widget->resize(qMax(0, width), qMax(0, height));
    const WebItemOptions options = parseWebItemProp(region);
    m_originX = options.x;
    m_originY = options.y;
    // The width at loading is the one for which the stored zoom ratio holds. rescaleToSize and
    // zoomRatioText measure later widths against it, so it has to stay together with m_zoomA and
    // m_zoomB.
    m_referenceWidth = width;
    parseRatio(zoom, m_zoomA, m_zoomB);
    m_glyphScale = m_zoomA / m_zoomB;
    if (id > 0 && !m_displayOnly)
        imageMaps = ScrivoFile::imageMapsOfImage(id);
    updateToolTip();
}

SvgTextItem::~SvgTextItem()
{
    clearAll();
}

void SvgTextItem::loadData(const QByteArray &data)
{
    // The model reads the text data and returns the offset where the SVG drawing begins, or a
    // negative number when it cannot read the format. Both failures set m_errorText and then call
    // clearAll, which leaves that text in place for paintText.
    const int drawingStart = m_model.parse(data);
    if (drawingStart < 0) {
        m_errorText = tr("Definice textu má neznámý formát.");
        clearAll();
        return;
    }
    m_selection = SvgTextRange();
    m_renderer = new QSvgRenderer;
    m_drawing = data.mid(drawingStart);
    if (!m_renderer->load(m_drawing)) {
        m_errorText = tr("Neplatné SVG.");
        clearAll();
    }
}

void SvgTextItem::clearAll()
{
    // The selection renderer may be the same object as m_renderer when the drawing has no blue to
    // change. Without this test that object would be deleted twice.
    if (m_selectionRenderer != m_renderer)
        delete m_selectionRenderer;
    m_selectionRenderer = nullptr;
    delete m_renderer;
    m_renderer = nullptr;
    m_searchHits.clear();
    m_currentHit = -1;
    stopBlink();
    m_selection = SvgTextRange();
    m_model.clear();
    m_drawing.clear();
}

void SvgTextItem::stopBlink()
{
    if (m_blinkTimer)
        killTimer(m_blinkTimer);
    // The hidden phase is reset together with the timer, otherwise a hit stopped halfway through a
    // blink would stay invisible.
    m_blinkTimer = 0;
    m_blinkHidden = false;
}

// Changes the frame only: the glyph scale stays, so the text keeps its size and more or less of it
// fits. rescaleToSize is the variant that scales the text too.
void SvgTextItem::resizeTo(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    if (m_widget)
        m_widget->resize(width, height);
    adaptToZoom();
    updateTransformFrame();
}

void SvgTextItem::rescaleToSize(int w, int h)
{
    resizeTo(w, h);
    // The scale follows the width alone. With a ratio of 1:1 and a reference width of 400, a new
    // width of 600 gives 1.5.
    if (m_referenceWidth > 0)
        m_glyphScale = width * m_zoomA / (m_referenceWidth * m_zoomB);
}

QString SvgTextItem::scaledZoomText(const QString &zoomText, double a, double b, int referenceWidth, int newWidth)
{
    // Doubling both sides keeps the ratio and removes binary fractions: 0.75:1 becomes 1.5:2 and
    // then 3:4. The limit of 60 rounds ends the loop for values that do not become whole by then.
    for (int i = 0; i < 60 && (a != std::floor(a) || b != std::floor(b)); ++i) {
        a *= 2;
        b *= 2;
    }
    double w = newWidth;
    double r = referenceWidth > 0 ? referenceWidth : 1;
    // Each fraction is reduced first and then crosswise, which keeps the products small and the
    // result in lowest terms. For 3:2 and a width going from 450 to 300, w:r becomes 2:3, the
    // cross steps cancel the rest, and the text is "1:1".
    svgtextitemReduce(a, b);
    svgtextitemReduce(w, r);
    svgtextitemReduce(a, r);
    svgtextitemReduce(w, b);
    QString text = QString::number(a * w, 'f', 0) + QLatin1Char(':') + QString::number(b * r, 'f', 0);
    // Whatever follows the ratio from the first "&" on is carried over unchanged.
    const int amp = zoomText.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        text += zoomText.mid(amp);
    return text;
}

QString SvgTextItem::zoomRatioText()
{
    // The ratio is computed from the values kept at loading, not from the text in zoom, so
    // repeated calls at the same width give the same text and do not scale twice.
    zoom = scaledZoomText(zoom, m_zoomA, m_zoomB, m_referenceWidth, width);
    return zoom;
}

// The origin is in model coordinates, before scaling: modelToItem subtracts it from a box and then
// multiplies by the glyph scale.
void SvgTextItem::setScrollOrigin(int x, int y)
{
    m_originX = x;
    m_originY = y;
    adaptToZoom();
}

void SvgTextItem::addTypeMenuEntries()
{
    m_menu->addSeparator();
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void SvgTextItem::adaptToZoom()
{
    update();
    if (m_widget)
        m_widget->update();
}

void SvgTextItem::updateToolTip()
{
    if (!m_displayOnly)
        setToolTip(name);
}

namespace {

void svgtextitemEditMaps(SvgTextItem *item, bool exercise)
{
    SceneHost *host = sceneHost();
    const int w = item->FileItem::width;
    const int h = item->FileItem::height;
    if (!host || !host->hasImageMapEditor() || w <= 0 || h <= 0)
        return;
    QImage picture(w, h, QImage::Format_ARGB32);
    // paintText draws no background of its own, so the new picture has to be filled first; its
    // initial contents are undefined.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is put into the request.
        QPainter painter(&picture);
        item->paintText(painter, QRect(0, 0, w, h));
    }
    ImageMapEditRequest request;
    request.exercise = exercise;
    request.itemId = item->id;
    request.pageId = item->pgId;
    // The request points at the item's own list, not at a copy, so the item must outlive the
    // editing call.
    request.regions = &item->imageMaps;
    request.picture = picture;
    request.naturalSize = QSize(w, h);
    if (!exercise) {
        request.script = item->script;
        request.picturePath = item->src;
        request.sceneTransform = item->sceneTransform();
        request.shownSize = QSize(w, h);
        request.svgTextPath = itemMediaFilePath(item->home, item->src);
    }
    if (host->editImageMaps(request))
        host->refreshPanelsAfterPageChange();
}

} // namespace

void SvgTextItem::editImageMaps()
{
    svgtextitemEditMaps(this, false);
}

void SvgTextItem::editImageMapsExc()
{
    svgtextitemEditMaps(this, true);
}

void SvgTextItem::editProp()
{
    // The row is read again from the store so that the dialog starts from the stored state. A row
    // with a different id means the item was not found there, and no dialog opens.
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id)
        return;
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editWebItemProps(row, nullptr, this);
}

QString SvgTextItem::selectedText() const
{
    if (m_selection.firstLine < 0 || !m_renderer)
        return QString();
    return m_model.rangeText(m_selection);
}

QString SvgTextItem::allText()
{
    if (!m_renderer || m_model.placementCount() == 0)
        return QString();
    // Lines are built on demand. The range then runs from the first placement of the first line to
    // the last placement of the last line.
    if (m_model.lines().isEmpty())
        m_model.buildLines();
    const QVector<SvgTextModel::Line> &lines = m_model.lines();
    if (lines.isEmpty())
        return QString();
    return m_model.rangeText({0, lines.size() - 1, lines.first().first, lines.last().last});
}

void SvgTextItem::setSelection(const SvgTextRange &range)
{
    // The area is updated before and after the change, so the old highlight disappears and the new
    // one appears. An invalid range clears the selection.
    updateRange(m_selection);
    m_selection = m_model.isValidRange(range) ? range : SvgTextRange();
    updateRange(m_selection);
}

void SvgTextItem::setSearchHits(const QList<SvgTextRange> &hits)
{
    for (const SvgTextRange &hit : qAsConst(m_searchHits))
        updateRange(hit);
    // The current hit is an index into the old list, so it is dropped, and its timer stopped,
    // before the list is replaced. The new list has no current hit until one is set.
    setCurrentSearchHit(-1);
    m_searchHits = hits;
    for (const SvgTextRange &hit : qAsConst(m_searchHits))
        updateRange(hit);
}

void SvgTextItem::setCurrentSearchHit(int index)
{
    if (m_currentHit >= 0 && m_currentHit < m_searchHits.size())
        updateRange(m_searchHits.at(m_currentHit));
    stopBlink();
    // An index of -1 also takes this branch: it becomes the current index and starts no timer,
    // which means no hit blinks. Indexes past the end are turned into -1 below.
    if (index < m_searchHits.size()) {
        m_currentHit = index;
        if (index >= 0)
            m_blinkTimer = startTimer(250, Qt::CoarseTimer);
    } else {
        m_currentHit = -1;
    }
}

void SvgTextItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blinkTimer) {
        GraphicsProxyWidgetFileItem::timerEvent(event);
        return;
    }
    if (m_currentHit < 0 || m_currentHit >= m_searchHits.size() || !m_model.isValidRange(m_searchHits.at(m_currentHit)))
        return;
    // Each tick flips the highlight, so one full blink takes two ticks, about half a second.
    m_blinkHidden = !m_blinkHidden;
    updateRange(m_searchHits.at(m_currentHit));
}

QRectF SvgTextItem::modelToItem(const QRectF &box) const
{
    // With a scale of 2 and an origin of (10, 20), a box at (15, 30) sized 4 by 6 lands at (10,
    // 20) sized 8 by 12.
    return QRectF(m_glyphScale * (box.x() - m_originX), m_glyphScale * (box.y() - m_originY),
                  m_glyphScale * box.width(), m_glyphScale * box.height());
}

QRectF SvgTextItem::glyphBox(int placement) const
{
    const SvgTextModel::Placement &p = m_model.placement(placement);
    const SvgTextModel::Glyph &g = m_model.glyph(p.glyph);
    return modelToItem(QRectF(p.x + g.x, p.y + g.y, g.width, g.height));
}

QList<QRectF> SvgTextItem::highlightBoxes(const SvgTextRange &range)
{
    QList<QRectF> boxes;
    if (!m_model.isValidRange(range))
        return boxes;
    const QVector<SvgTextModel::Line> &lines = m_model.lines();
    for (int l = range.firstLine; l <= range.lastLine; ++l) {
        const int from = l == range.firstLine ? range.firstPlacement : lines.at(l).first;
        const int to = l == range.lastLine ? range.lastPlacement : lines.at(l).last;
        boxes << modelToItem(m_model.linePartBox(l, from, to));
    }
    return boxes;
}

void SvgTextItem::updateRange(const SvgTextRange &range)
{
    if (!m_widget)
        return;
    for (const QRectF &box : highlightBoxes(range))
        m_widget->update(box.toAlignedRect().adjusted(-1, -1, 1, 1));
}

// Both ends are inclusive and a range with from greater than to draws nothing; paintText relies on
// this when a selection starts or ends at a line's edge. Placements of the same glyph share one
// drawing element, stretched into each box.
void SvgTextItem::paintPlacements(QPainter &painter, const QRect &exposed, QSvgRenderer *renderer, int from, int to)
{
    for (int p = from; p <= to; ++p) {
        const QRectF box = glyphBox(p);
        if (box.intersects(exposed))
            renderer->render(&painter, QStringLiteral("i%1").arg(m_model.placement(p).glyph), box);
    }
}

void SvgTextItem::prepareSelectionRenderer()
{
    if (m_selectionRenderer)
        return;
    // The normal renderer is the fallback when no colour changes or the changed drawing does not
    // load. Since the pointer is then set in every case, the early return above keeps this from
    // running again, and the drawing text can be released at the end.
    m_selectionRenderer = m_renderer;
    const QByteArray changed = svgtextitemSelectionDrawing(m_drawing);
    if (!changed.isEmpty()) {
        auto *renderer = new QSvgRenderer;
        if (renderer->load(changed))
            m_selectionRenderer = renderer;
        else
            delete renderer;
    }
    m_drawing.clear();
}

void SvgTextItem::paintText(QPainter &painter, const QRect &exposed)
{
    if (!m_renderer) {
        painter.fillRect(exposed, QColor(200, 200, 200));
        painter.setPen(Qt::red);
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("CHYBA: ") + m_errorText);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 0, 127));
    // Highlights are painted before the glyphs, so the letters stay on top of the translucent
    // colour.
    for (int i = m_searchHits.size() - 1; i >= 0; --i) {
        if (i == m_currentHit && m_blinkHidden)
            continue;
        for (const QRectF &box : highlightBoxes(m_searchHits.at(i))) {
            if (box.intersects(exposed))
                painter.drawRect(box);
        }
    }
    const int last = m_model.placementCount() - 1;
    if (m_selection.firstLine < 0 || !m_model.isValidRange(m_selection)) {
        paintPlacements(painter, exposed, m_renderer, 0, last);
        return;
    }
    painter.setBrush(QColor(0, 0, 255, 63));
    for (const QRectF &box : highlightBoxes(m_selection)) {
        if (box.intersects(exposed))
            painter.drawRect(box);
    }
    prepareSelectionRenderer();
    const QVector<SvgTextModel::Line> &lines = m_model.lines();
    const SvgTextModel::Line &firstLine = lines.at(m_selection.firstLine);
    const SvgTextModel::Line &lastLine = lines.at(m_selection.lastLine);
    // Before the selection, the selection, after it.
    paintPlacements(painter, exposed, m_renderer, firstLine.first, m_selection.firstPlacement - 1);
    for (int l = m_selection.firstLine - 1; l >= 0; --l)
        paintPlacements(painter, exposed, m_renderer, lines.at(l).first, lines.at(l).last);
    for (int l = m_selection.firstLine; l <= m_selection.lastLine; ++l) {
        const int from = l == m_selection.firstLine ? m_selection.firstPlacement : lines.at(l).first;
        const int to = l == m_selection.lastLine ? m_selection.lastPlacement : lines.at(l).last;
        paintPlacements(painter, exposed, m_selectionRenderer, from, to);
    }
    paintPlacements(painter, exposed, m_renderer, m_selection.lastPlacement + 1, lastLine.last);
    for (int l = lines.size() - 1; l > m_selection.lastLine; --l)
        paintPlacements(painter, exposed, m_renderer, lines.at(l).first, lines.at(l).last);
}

bool SvgTextItem::imageMapClickAt(const QPointF &scenePos)
{
    // The scale must be positive because the point is divided by it below.
    if (m_displayOnly || imageMaps.isEmpty() || m_glyphScale <= 0)
        return false;
    const QPointF p = mapFromScene(scenePos) / m_glyphScale;
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps, p);
}

// With "Zvýrazňovat aktivní oblasti" the item gets its hover frame on entering
// and outlines the image map under the pointer while it moves.
void SvgTextItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverMoveEvent(event);
    if (!m_displayOnly)
        hoverImageMaps(event->pos());
}

void SvgTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    if (!m_displayOnly)
        hoverLeave();
}

void SvgTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverEnterEvent(event);
    if (!m_displayOnly)
        hoverMove(event->pos());
}

// The maps lie over the page the glyphs are drawn from: a page point is an
// item point divided by the glyph scale.
const QList<Region> *SvgTextItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                               double *offsetY) const
{
    *scaleX = m_glyphScale;
    *scaleY = m_glyphScale;
    *offsetX = 0;
    *offsetY = 0;
    return &imageMaps;
}

void SvgTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseMoveEvent(event);
}

void SvgTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The hand tool drags the view.
    if (m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton && m_selection.firstLine >= 0) {
        const SvgTextRange old = m_selection;
        m_selection = SvgTextRange();
        updateRange(old);
    }
    GraphicsProxyWidgetFileItem::mousePressEvent(event);
    // Accepting the press makes this item the mouse grabber, so the matching release reaches
    // mouseReleaseEvent.
    event->accept();
}

void SvgTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The counter is kept in a local variable and compared first after the base call, because no
    // member may be touched once the item could be gone.
    const int counter = ScrivoFile::pageLoadCounter();
    GraphicsProxyWidgetFileItem::mouseReleaseEvent(event);
    // The release may have loaded another page and with it deleted this item.
    if (ScrivoFile::pageLoadCounter() != counter || event->button() != Qt::LeftButton || m_displayOnly)
        return;
    // The distance is in screen pixels and checked per axis: a shift of (8, 10) still counts as a
    // click, (11, 0) does not. A click acts only when the first map has action type 0.
    const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (std::abs(d.x()) > 10 || std::abs(d.y()) > 10 || imageMaps.isEmpty() || imageMaps.first().actionType != 0
        || m_glyphScale <= 0)
        return;
    imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps, event->pos() / m_glyphScale);
}

void SvgTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseDoubleClickEvent(event);
}

} // namespace zt
