/*
 * Draws a picture question as one box that unrolls into a strip of equal cells and turns a click
 * in the strip into an answer. Outside a resize, width and height stand for one cell, even while
 * the strip is out, and the strip's size and hit tests are multiples of them. Press, hover and
 * paint each work out the cell layout from the kind and m_count, so a change to the layout must be
 * made in all three. A choice loads its picture, rolls the strip in, sets the answer state and
 * only then runs the action. Edited rows arrive through applyChoiceImageRow.
 */
#include "scene/items/choice/singlechoiceimageitem.h"

#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/scenehost.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace zt {

SingleChoiceImageItem::SingleChoiceImageItem(QGraphicsView *view, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view, row, false, true, true, false, false)
{
    m_baseFolder = currentDocumentDir() + QLatin1Char('/');
    setAttribute(Qt::WA_NoSystemBackground);
    setAcceptHoverEvents(true);
    parseChoiceImageText(script, m_settings);
    m_count = m_settings.paths.size();
    // Setting the label resizes the proxy to the label's own size, which the
    // resize handler would take as the box's size: keep the row's.
    const int rowWidth = width;
    const int rowHeight = height;
    m_label = new QLabel;
    m_label->setAttribute(Qt::WA_NoSystemBackground);
    m_label->setMinimumSize(0, 0);
    setWidget(m_label);
    setMinimumSize(0, 0);
    setPos(left, top);
    width = rowWidth;
    height = rowHeight;
    resizeTo(width, height);
}

// Keeps the chosen picture and the answer state. The strip must be in when this is called, since
// rollIn() uses the kind and m_count to undo what rollOut() did.
void SingleChoiceImageItem::setSettingsText(const QString &text)
{
    script = text;
    parseChoiceImageText(text, m_settings);
    m_count = m_settings.paths.size();
    update();
}

QPixmap SingleChoiceImageItem::candidatePicture(int index) const
{
    if (index < 0 || index >= m_settings.paths.size())
        return QPixmap();
    QString relative = m_settings.paths[index];
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Cleaning resolves ".." parts before the folder test sees the path.
    const QString path = QDir::cleanPath(m_baseFolder + relative);
    // Absolute paths are recognised from the relative text, because once joined to the base folder
    // "/a.png" would look like a file inside it.
    if (isWindowsAbsolutePath(relative) || relative.startsWith(QLatin1Char('/'))
        || !isInsideDir(path, QDir(m_baseFolder)))
        return QPixmap();
    // A link that leads out of the folder is a missing picture.
    return QPixmap(confinedRegularFile(path, m_baseFolder));
}

// Gives label and proxy the same size, with negative values taken as 0. The resize event that
// follows looks at m_rolledOut, so that flag must be true whenever a strip size is set.
void SingleChoiceImageItem::setBoxSize(int w, int h)
{
    m_label->setFixedSize(qMax(0, w), qMax(0, h));
    setGeometry(QRectF(pos(), QSizeF(qMax(0, w), qMax(0, h))));
}

// Moves the item for the strip's sake only: changes are suppressed during the move and the
// position-changed flag gets its former value back, so rolling does not count as a move of the
// item.
void SingleChoiceImageItem::moveQuietly(const QPointF &to)
{
    const bool moved = positionChanged();
    ++changeSuppression;
    setPos(to);
    --changeSuppression;
    setPositionChanged(moved);
}

void SingleChoiceImageItem::resizeTo(int w, int h)
{
    setBoxSize(w, h);
    update();
}

void SingleChoiceImageItem::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    // While the strip is out, the size covers several cells and must not replace the size of one.
    if (!m_rolledOut) {
        width = int(size().width());
        height = int(size().height());
    }
    GraphicsProxyWidgetFileItem::resizeEvent(event);
}

void SingleChoiceImageItem::adaptToZoom()
{
    if (m_rolledOut)
        setBoxSize(width * (m_count + 1), height);
    else
        setBoxSize(width, height);
    update();
    updateTransformFrame();
}

void SingleChoiceImageItem::rollOut()
{
    // Set before the first resize, or resizeEvent() would take the strip's width for that of a
    // cell.
    m_rolledOut = true;
    switch (m_settings.kind) {
    case 1:
        // The strip grows to the right from its origin, so it is shifted left to keep the box in
        // place. With width 100, three candidates and the box at x 500, it becomes 400 wide at x
        // 200, and the current cell lies at local x 300.
        setBoxSize(width * (m_count + 1), height);
        moveQuietly(pos() - QPointF(width * m_count, 0));
        break;
    case 2:
        // This strip holds the candidates only and goes to a fixed place, so the way back has to
        // be remembered.
        m_savedPos = pos();
        setBoxSize(width * m_count, height);
        moveQuietly(QPointF(m_settings.x, m_settings.y));
        break;
    case 3:
        setBoxSize(width, height * (m_count + 1));
        m_savedPos = pos();
        moveQuietly(pos() - QPointF(0, height * m_count));
        break;
    case 4:
        setBoxSize(width, height * (m_count + 1));
        break;
    default:
        setBoxSize(width * (m_count + 1), height);
        break;
    }
    update();
}

// Call this only while the strip is out: with kind 1 an extra call would push the box m_count
// cells to the right. Kinds 2 and 3 return to the saved position; kinds 0 and 4 never moved.
void SingleChoiceImageItem::rollIn()
{
    setBoxSize(width, height);
    if (m_settings.kind == 1)
        moveQuietly(pos() + QPointF(width * m_count, 0));
    else if (m_settings.kind == 2 || m_settings.kind == 3)
        moveQuietly(m_savedPos);
    // Cleared only after the resize, for the same reason that rollOut() sets it first.
    m_rolledOut = false;
    if (QGraphicsScene *s = scene())
        s->update();
}

void SingleChoiceImageItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mousePressEvent(event);
    if (m_rolledOut) {
        const bool across = m_settings.kind <= 2;
        const double e = across ? width : height;
        const double f = across ? event->pos().x() : event->pos().y();
        int chosen = -1;
        if (m_settings.kind == 0 || m_settings.kind == 4) {
            // The first cell is the current one; a click there closes the strip without an answer.
            if (f < e) {
                rollIn();
                return;
            }
            for (int i = 1; i <= m_count; ++i) {
                // Candidate i - 1 lies in cell i. With width 100, x 250 falls into cell 2 and
                // chooses index 1; on the border at x 200 the earlier cell wins, giving index 0.
                if (e * i <= f && f <= e * (i + 1)) {
                    chosen = i - 1;
                    break;
                }
            }
        } else {
            // Here the candidates start at cell 0 and what lies past them is the current cell of
            // kinds 1 and 3. A click exactly on that border matches no cell and closes the strip
            // below.
            if (f > e * m_count) {
                rollIn();
                return;
            }
            for (int i = 0; i < m_count; ++i) {
                if (e * i <= f && f < e * (i + 1)) {
                    chosen = i;
                    break;
                }
            }
        }
        if (chosen < 0) {
            rollIn();
            return;
        }
        m_chosen = candidatePicture(chosen);
        rollIn();
        // 0 is correct, 1 wrong and 2, the initial value, not yet answered. The choice counts even
        // if its picture could not be loaded.
        m_answerState = chosen == m_settings.correctIndex ? 0 : 1;
        const int action = m_answerState == 0 ? m_settings.okAction : m_settings.wrongAction;
        update();
        if (action > 0) {
            if (SceneHost *host = sceneHost())
                host->scriptAction(action);
        }
        return;
    }
    // Only a locked box opens on a click; an unlocked one gets just the base class's handling.
    if (locked)
        rollOut();
}

void SingleChoiceImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseAfterMove(event);
    if (QGraphicsScene *s = scene())
        s->update();
}

void SingleChoiceImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_hovered = true;
    update();
    GraphicsProxyWidgetFileItem::hoverEnterEvent(event);
}

void SingleChoiceImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_hoveredCell = -1;
    m_hovered = false;
    update();
    GraphicsProxyWidgetFileItem::hoverLeaveEvent(event);
}

void SingleChoiceImageItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsProxyWidgetFileItem::hoverMoveEvent(event);
    if (!m_hovered || !m_rolledOut)
        return;
    const bool across = m_settings.kind <= 2;
    const double e = across ? width : height;
    const double f = across ? event->pos().x() : event->pos().y();
    const bool currentFirst = m_settings.kind == 0 || m_settings.kind == 4;
    // On a border between two cells the one not yet hovered wins.
    for (int i = currentFirst ? 1 : 0; i <= m_count; ++i) {
        // The result is a candidate index, as paint() compares it. In kinds 1 and 3 the current
        // cell gives m_count, which matches no candidate, so no candidate frame turns grey.
        const int candidate = currentFirst ? i - 1 : i;
        if (e * i <= f && f <= e * (i + 1) && candidate != m_hoveredCell) {
            m_hoveredCell = candidate;
            update();
            break;
        }
    }
}

void SingleChoiceImageItem::drawCell(QPainter *painter, const QPixmap &picture, const QPointF &origin,
                                     int margin) const
{
    if (picture.isNull())
        return;
    const QRectF cell(origin.x() + margin, origin.y() + margin, width - 2 * margin, height - 2 * margin);
    if (cell.width() <= 0 || cell.height() <= 0)
        return;
    QSizeF size = picture.size();
    // Fits the picture into the cell and centres it. A 200x100 picture in a 120x120 cell with
    // margin 10 becomes 100x50 and starts at (10, 35) from the cell's origin.
    size.scale(cell.size(), Qt::KeepAspectRatio);
    const QRectF target(cell.x() + (cell.width() - size.width()) / 2, cell.y() + (cell.height() - size.height()) / 2,
                        size.width(), size.height());
    painter->drawPixmap(target, picture, QRectF(picture.rect()));
}

void SingleChoiceImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setOpacity(1);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPointF origin(0, 0);
    // While the strip is out, the chosen picture is drawn where the closed box stood. For kind 2
    // that is outside the strip: with left 50 and the strip at x 300, the origin's x is -250.
    if (m_rolledOut && !m_chosen.isNull()) {
        if (m_settings.kind == 1)
            origin = QPointF(width * m_count, 0);
        else if (m_settings.kind == 2)
            origin = QPointF(left - pos().x(), top - pos().y());
        else if (m_settings.kind == 3)
            origin = QPointF(0, height * m_count);
    }
    // The frame's 5 wide pen runs 5 inside the edge and so reaches 7.5 inwards; a margin of 10
    // keeps the picture clear of it.
    const int margin = m_settings.mark || m_rolledOut ? 10 : 0;
    drawCell(painter, m_chosen, origin, margin);
    auto frame = [&](const QPointF &at, const QColor &colour) {
        QPen pen(colour, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(at.x() + 5, at.y() + 5, width - 10, height - 10), 10, 10);
    };
    const bool answered = m_answerState != 2;
    const QColor answerColour = m_answerState == 0 ? m_settings.okColour : m_settings.wrongColour;
    // No frame once answered without marking, while the strip is in.
    if (m_rolledOut || m_settings.mark || !answered) {
        QColor colour(Qt::black);
        if (m_hovered) {
            if (m_rolledOut)
                colour = Qt::black;
            else if (locked)
                colour = Qt::gray;
            else if (answered)
                colour = answerColour;
        } else if (answered && !m_rolledOut) {
            colour = answerColour;
        }
        // The colours stay invalid when the settings text had no "markcoldef:" token.
        if (!colour.isValid())
            colour = Qt::black;
        frame(origin, colour);
    }
    if (m_rolledOut && locked) {
        const bool across = m_settings.kind <= 2;
        // Kinds 0 and 4 leave the first cell to the current picture, matching the hit test in
        // mousePressEvent().
        QPointF at = m_settings.kind == 0 ? QPointF(width, 0) : m_settings.kind == 4 ? QPointF(0, height) : QPointF();
        for (int i = 0; i < m_count; ++i) {
            drawCell(painter, candidatePicture(i), at, 10);
            frame(at, i == m_hoveredCell ? QColor(Qt::gray) : QColor(Qt::black));
            at += across ? QPointF(width, 0) : QPointF(0, height);
        }
    }
}

void SingleChoiceImageItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // The menu then works on the single box at its own place, not on the strip.
    if (m_rolledOut)
        rollIn();
    GraphicsProxyWidgetFileItem::showContextMenu(event);
}

void SingleChoiceImageItem::addTypeMenuEntries()
{
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void SingleChoiceImageItem::editProp()
{
    // The row is read afresh from the document, so the dialog gets the stored values rather than
    // the item's fields.
    editSingleChoiceImageProp(ScrivoFile::selectItemsById(id), this);
}

void editSingleChoiceImageProp(const FileItem &row, SingleChoiceImageItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editSingleChoiceImageProp(row, item);
}

// Brings an edited row first into the document, column by column where it differs, and then onto
// the item. The two halves compare separately, the first with the stored row and the second with
// the item's own fields.
void applyChoiceImageRow(const FileItem &row, SingleChoiceImageItem *item, bool write)
{
    const FileItem stored = ScrivoFile::selectItemsById(row.id);
    ScrivoFile *doc = currentDocument();
    // Each write passes the owner rule on its own; a refused one leaves the
    // item changed on the page but not in the document.
    if (write && doc && stored.id == row.id) {
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            doc->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            doc->setItemSize(row.id, row.width, row.height);
        if (row.layer != stored.layer)
            doc->setItemLayer(row.id, row.layer);
        if (row.zoom != stored.zoom)
            doc->setItemZoom(row.id, row.zoom);
        if (row.name != stored.name)
            doc->setItemName(row.id, row.name);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            doc->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
        if (row.script != stored.script)
            doc->setItemScript(row.id, row.script);
    }
    if (!item)
        return;
    // Must come before the changes below, since rollIn() needs the old cell size, kind and count
    // to find the way back.
    if (item->isRolledOut())
        item->rollIn();
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // Out of the group, setPos() no longer works in the group's coordinates. The item is put
        // back at the end, after its origin has been reset to (0, 0).
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height) {
        item->width = row.width;
        item->height = row.height;
        item->resizeTo(row.width, row.height);
    }
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->name = row.name;
    if (row.keepAspectRatio != item->keepAspectRatio) {
        item->keepAspectRatio = row.keepAspectRatio;
        item->adaptToZoom();
    }
    item->setSettingsText(row.script);
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
    }
    item->updateTransformFrame();
}

} // namespace zt
