/*
 * Turns MathML text into pixmaps and keeps the page item that shows one in step with its row.
 * renderMathML does the drawing, for a live item through formulaPixmap and for callers that hold
 * just an id and the row's texts through mathMLItemPixmap. The item caches its last picture in
 * m_picture and replaces it when a wider one is wanted; a change of formula or colour has to go
 * through dropPicture, because both are baked into the pixels. A shared set of live items lets a
 * lookup by id reuse the picture already on the page.
 */
#include "scene/items/media/mathmlitem.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/parsing/xmldepth.h"
#include "common/pictures/mathmlformula.h"
#include "common/webviews/openfiles.h"
#include "config/debuglog.h"
#include "config/userdisplayname.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/rowcolumns.h"
#include "scene/scenehost.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QCoreApplication>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr int kMathmlitemMaxWidth = 1000;

QColor mathmlitemColor(const QString &text, const QColor &fallback)
{
    const QColor colour = textToColor(text);
    return colour.isValid() ? colour : fallback;
}

// The yellow picture with the reader's error in red, wrapped at the width.
QPixmap mathmlitemErrorPixmap(const QString &message, int minWidth)
{
    // Short messages still get 300 pixels to wrap in, even when a narrower picture is asked for.
    // The finished picture takes the measured size of the text, so it can be narrower than this.
    const int wrapWidth = std::max(300, minWidth);
    // Text can be measured only through an active painter, so a one-pixel pixmap serves as its
    // device. The huge height leaves the wrapped text practically unlimited downwards.
    QPixmap probe(1, 1);
    QPainter measure(&probe);
    const QRect needed =
        measure.boundingRect(QRect(0, 0, wrapWidth, 2000000000), Qt::TextWordWrap, message);
    measure.end();
    QPixmap picture(std::max(1, needed.width()), std::max(1, needed.height()));
    picture.fill(Qt::yellow);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    painter.drawText(QRect(QPoint(0, 0), picture.size()), Qt::TextWordWrap, message);
    return picture;
}

// The formula items alive, for the pictures asked by id.
QSet<MathMLItem *> &mathmlitemLive()
{
    // The set does not own the items. The constructor adds and the destructor removes each one,
    // which keeps the raw pointers valid for mathMLItemPixmap.
    static QSet<MathMLItem *> live;
    return live;
}

} // namespace

QString mathMLPictureKey(const QString &background, const QString &foreground, const QString &src)
{
    // Both colours go through QColor and back, so different spellings of one colour give the same
    // key and find the same filled bitmap.
    return colorToText(textToColor(background)) + QLatin1Char('$') + colorToText(textToColor(foreground))
        + QLatin1Char('$') + src;
}

QPixmap renderMathML(int itemId, const QString &src, const QString &background, const QString &foreground,
                     int minWidth)
{
    if (SceneHost *host = sceneHost()) {
        // A bitmap kept by the host under this key wins over drawing and is returned at its own
        // size, whatever minWidth says. Since the key holds the colours and the formula, changing
        // one of them stops the old bitmap from matching.
        const QImage filled = host->filledImage(itemId, false, mathMLPictureKey(background, foreground, src), nullptr);
        if (!filled.isNull())
            return QPixmap::fromImage(filled);
    }
    MathMLFormula formula;
    QString message;
    int line = 0;
    int column = 0;
    if (!formula.setContent(src, &message, &line, &column)) {
        // A formula refused for its depth shows the reader's message alone, without the line and
        // column prefix used for other errors, and is also logged.
        if (formula.isTooDeep()) {
            debugLog(QStringLiteral("MathMLItem: formula of item %1 not shown, nested deeper than %2 levels")
                         .arg(itemId)
                         .arg(xmlMaxDepth()));
            return mathmlitemErrorPixmap(message, minWidth);
        }
        const QString text = QCoreApplication::translate("MathMLItem", "Chyba v matematickém výrazu na řádku %1 sloupci %2:\n")
                                 .arg(line)
                                 .arg(column)
            + message;
        return mathmlitemErrorPixmap(text, minWidth);
    }
    const QColor back = mathmlitemColor(background, Qt::white);
    formula.setColors(back, mathmlitemColor(foreground, Qt::black));
    QSize hint = formula.sizeHint();
    // The loop divides by the hint's width, so a formula without width must not enter it; the
    // break on a width of zero or less keeps that true for later rounds.
    if (minWidth > hint.width() && hint.width() > 0) {
        // Grow the font until the formula is as wide as wanted; a formula
        // that stops growing ends the loop.
        int size = formula.baseFontPointSize() > 0 ? formula.baseFontPointSize() : 1;
        for (;;) {
            // Scales the font by the missing width and adds at least one point, so each round
            // makes progress. With size 12, width 100 and minWidth 250 the first try is 30; if
            // that gives 240 pixels, the next is 31.
            const int grown = std::max(size + 1, int(std::lround(double(size) * minWidth / hint.width())));
            formula.setBaseFontPointSize(grown);
            size = grown;
            const QSize next = formula.sizeHint();
            const bool stuck = next.width() == hint.width();
            hint = next;
            if (hint.width() >= minWidth || stuck || hint.width() <= 0)
                break;
        }
    }
    // A formula with no area gives a null pixmap, so callers must be ready for one.
    if (hint.isEmpty())
        return QPixmap();
    QPixmap picture(hint);
    picture.fill(back);
    QPainter painter(&picture);
    formula.render(&painter);
    return picture;
}

QSize mathMLSizeHint(const QString &src)
{
    MathMLFormula formula;
    if (!formula.setContent(src))
        return QSize(300, 300);
    return formula.sizeHint();
}

void mathMLItemPixmap(QPixmap &pixmap, int itemId, const QString &src, const QString &background,
                      const QString &foreground, int width)
{
    // An item on a scene answers with its own formula and colours, and the texts passed in are
    // then ignored. Items not yet on a scene, or already taken off it, are skipped.
    for (MathMLItem *formula : mathmlitemLive()) {
        if (formula->id == itemId && formula->scene()) {
            pixmap = formula->formulaPixmap(width);
            return;
        }
    }
    // The cap is applied before the comparison: for a width of 1500 a given pixmap of 1000 is
    // already enough and is not drawn again.
    const int wanted = std::min(width, kMathmlitemMaxWidth);
    if (!pixmap.isNull() && pixmap.width() >= wanted)
        return;
    pixmap = renderMathML(itemId, src, background, foreground, wanted);
}

MathMLItem::MathMLItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
    // The picture keeps its proportions at the row's width.
    keepAspectRatio = true;
    mathmlitemLive().insert(this);
    queuePostprocessing(this);
}

MathMLItem::~MathMLItem()
{
    mathmlitemLive().remove(this);
}

QString MathMLItem::pictureKey() const
{
    return mathMLPictureKey(brushColor, penColor, src);
}

QPixmap MathMLItem::formulaPixmap(int targetWidth)
{
    const int wanted = std::min(targetWidth, kMathmlitemMaxWidth);
    // A picture wider than wanted is kept, so zooming out costs no drawing. Only the replacement
    // of an existing picture calls adaptToZoom here; the first one is just stored.
    if (m_picture.isNull()) {
        m_picture = renderMathML(id, src, brushColor, penColor, wanted);
    } else if (m_picture.width() < wanted) {
        m_picture = renderMathML(id, src, brushColor, penColor, wanted);
        adaptToZoom();
    }
    return m_picture;
}

QPixmap MathMLItem::picturePixmap(bool *notLoaded, int targetWidth)
{
    if (notLoaded)
        *notLoaded = false;
    return formulaPixmap(targetWidth);
}

void MathMLItem::dropPicture()
{
    // The null picture makes the next formulaPixmap call draw with the current src and colours, so
    // these must be set before this call.
    m_picture = QPixmap();
    adaptToZoom();
}

void MathMLItem::addTypeMenuEntries()
{
    // The entries are added once per item and need an existing menu. Their enabled state is
    // therefore fixed at that moment and not refreshed when the menu opens again.
    if (m_typeEntriesAdded || !m_menu)
        return;
    m_typeEntriesAdded = true;
    QAction *editAction = m_menu->addAction(tr("Upravit výraz..."), this, SLOT(edit()));
    editAction->setEnabled(hasItemDialogs());
    QAction *scriptAction = m_menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    SceneHost *host = sceneHost();
    scriptAction->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
    m_menu->addAction(tr("WWW odkaz..."), this, SLOT(editHref()));
    m_menu->addSeparator();
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void MathMLItem::edit()
{
    if (!isCreatedByCurrentUser()) {
        modalServerText(dialogParentWindow(), tr("Nelze měnit"),
                        tr("Položka patří uživateli %1").arg(userDisplayName(CurrentLogin{createdBy, QString(), QString()})));
        return;
    }
    ItemDialogs *dialogs = itemDialogs();
    if (!dialogs)
        return;
    // The dialog works on a copy, so cancelling leaves src and the cached picture as they were.
    QString text = src;
    if (!dialogs->editFormulaSource(id, home, text, this))
        return;
    src = text;
    dropPicture();
    updateTransformFrame();
}

void MathMLItem::editProp()
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editMathMLItemProp(ScrivoFile::selectItemsById(id), this);
}

void MathMLItem::applyRow(const FileItem &row, bool write)
{
    applyMathMLRow(row, this, write);
}

void MathMLItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (isFillTarget())
        return;
    if (!script.isEmpty())
        runScript(script);
    else if (!href.isEmpty())
        openUrl(href);
    else
        pendingClick = 1;
}

void MathMLItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Calls Qt's pixmap item directly, passing over the handlers of the classes between, and then
    // leaves the end of the move to releaseAfterMove.
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    releaseAfterMove(event);
}

void applyMathMLRow(const FileItem &edited, MathMLItem *item, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    FileItem shown = row;
    ScrivoFile *doc = currentDocument();
    // These columns are compared and written in addition to the position, size and layer.
    const int extra = RowAngle | RowBrushColor | RowPenColor | RowProp;
    if (write && doc) {
        const FileItem old = ScrivoFile::selectItemsById(row.id);
        if (old.id == row.id) {
            // Each write passes the owner rule on its own; the item takes
            // the new values whatever the writes report.
            writeChangedRowColumns(doc, row, old, extra);
        }
    }
    if (!item)
        return;
    // The restrictions are switched off while the row is applied and put back to their former
    // state at the end, so a new early return in between would have to restore them too.
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // Inside a group the item's position is relative to the group, while left and top are page
        // coordinates. It therefore leaves the group for the changes and rejoins at the end, with
        // its transform origin at the centre meanwhile and back at (0, 0) before rejoining.
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    if (!item->ignoreMove && (shown.left != item->left || shown.top != item->top)) {
        item->left = shown.left;
        item->top = shown.top;
        item->setPos(shown.left, shown.top);
    }
    if (shown.width != item->width || shown.height != item->height) {
        item->prepareGeometryChangePublic();
        item->height = shown.height;
        item->resizeToWidth(shown.width);
    }
    item->angle = shown.angle;
    item->refPoint = shown.refPoint;
    rotateItemAround(item, item, -shown.angle, shown.refPoint);
    if (shown.layer != item->layer) {
        item->layer = shown.layer;
        item->setZValue(shown.layer);
    }
    item->prop = shown.prop;
    // Drawing a formula again is costly, so the picture is dropped only when a colour really
    // differs.
    if (shown.brushColor != item->brushColor || shown.penColor != item->penColor) {
        item->brushColor = shown.brushColor;
        item->penColor = shown.penColor;
        item->dropPicture();
    }
    item->updateToolTip();
    if (group) {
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
