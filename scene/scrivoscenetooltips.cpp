// The tool tips of all page items at once: painted over the page in the
// scene's foreground, for the whole page (hidden items built for the time of
// a message) or for the selected items.
#include "scene/scrivoscene.h"

#include "common/dialogs/modaldialogs.h"
#include "common/richtext/documentrichtext.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QFont>
#include <QFontMetrics>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSet>
#include <QToolTip>

namespace zt {

namespace {

const QFont &scrivoscenetooltipsFont()
{
    static const QFont font(QStringLiteral("sans"), 10);
    return font;
}

} // namespace

// An item with id 12 and the tip "Plan" gives "12: Plan"; without a tip, or without a graphics
// item, it gives "12".
QString ScrivoScene::toolTipBoxText(const GraphicsFileItem *item)
{
    // The tips of page items hold their names; the id is what the box is for.
    const QString tip = item->graphicsItem() ? item->graphicsItem()->toolTip() : QString();
    const QString id = QString::number(item->id);
    return tip.isEmpty() ? id : id + QStringLiteral(": ") + tip;
}

// Mode 0 paints no boxes, 2 paints those of the selected items, and any other value those of all
// items.
void ScrivoScene::setToolTipOverlay(int mode)
{
    toolTipsMode = mode;
    update();
}

void ScrivoScene::showAllToolTips()
{
    // Ids already in the scene, so that the loop below does not build a second item for the same
    // row.
    QSet<int> shown;
    for (QGraphicsItem *item : items())
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            shown.insert(stored->id);
    QList<QGraphicsItem *> built;
    if (currentDocument()) {
        for (const FileItem &row : ScrivoFile::findItems(-1, currentPageId(), QString(), QString(), QString())) {
            if (shown.contains(row.id) || row.type == QLatin1String("freehand"))
                continue;
            // A row for which no item comes back is skipped. The others are made visible because
            // drawForeground passes over hidden items.
            if (QGraphicsItem *item = createSceneItem(this, row)) {
                item->setVisible(true);
                built << item;
            }
        }
    }
    setToolTipOverlay(1);
    // The boxes must stay up until this call returns, since the lines after it take down the
    // overlay and the built items.
    modalInformation(dialogParentWindow(), tr("Hromadné tooltipy"), tr("Stiskněte OK pro skrytí tooltipů."),
                     QMessageBox::Ok);
    toolTipsMode = 0;
    for (QGraphicsItem *item : built) {
        // removeItem gives ownership back to the caller, so the item can then be deleted here.
        removeItem(item);
        delete item;
    }
    update();
}

void ScrivoScene::drawForeground(QPainter *painter, const QRectF &rect)
{
    if (toolTipsMode != 0) {
        // The items built by showAllToolTips belong to the scene by now, so items() finds them
        // with the rest.
        const QList<QGraphicsItem *> chosen = toolTipsMode == 2 ? selectedItems() : items();
        painter->save();
        painter->setFont(scrivoscenetooltipsFont());
        const QFontMetrics metrics(scrivoscenetooltipsFont());
        for (QGraphicsItem *item : chosen) {
            auto *stored = dynamic_cast<GraphicsFileItem *>(item);
            if (!stored || stored->type == QLatin1String("freehand") || !item->isVisible())
                continue;
            const QString tip = toolTipBoxText(stored);
            const int w = metrics.horizontalAdvance(tip);
            const QPointF centre = item->mapToScene(item->boundingRect().center());
            // Sizes are in scene units, so boxes grow with the zoom. A text 40 wide gets a box of
            // 44, starting 21 left of the item's centre and 7 above it.
            QRect box(0, 0, w + 4, 15);
            box.moveTo(qRound(centre.x()) - (w + 3) / 2, qRound(centre.y()) - 7);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 255, 0, 200));
            painter->drawRect(box);
            painter->setPen(Qt::darkRed);
            painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, tip);
        }
        // Keeps the font, pen and brush of the boxes from leaking into the base class painting.
        painter->restore();
    }
    FreeHandScene::drawForeground(painter, rect);
}

// The hover page preview has first claim on the event. Otherwise the topmost item under the
// pointer with a non-empty tip supplies the text.
void ScrivoScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    if (showHoverPagePreview(event))
        return;
    // The event's widget is the viewport, so the view is its parent. Its transform is needed to
    // hit items that ignore the view's scaling.
    const auto *view = event->widget() ? qobject_cast<QGraphicsView *>(event->widget()->parentWidget()) : nullptr;
    const QList<QGraphicsItem *> found = items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder,
                                               view ? view->transform() : QTransform());
    QString text;
    for (QGraphicsItem *item : found) {
        if (!item->toolTip().isEmpty()) {
            text = item->toolTip();
            break;
        }
        // Ends the search at a blocked item, so tips of items below it are not shown; its own tip
        // was tried first.
        if (item->isBlockedByModalPanel())
            break;
    }
    const QString shown = DocumentRichText::messageText(text);
    // An empty text makes QToolTip hide a tip that is still on screen.
    QToolTip::showText(shown.isEmpty() ? QPoint() : event->screenPos(), shown, event->widget());
    event->setAccepted(!shown.isEmpty());
}

} // namespace zt
