/*
 * Mouse handlers for the scene tools that drag out an area or place a text field. Press, move and
 * release share pressPoint, the corner each area is measured from, and shapePending, which tells a
 * release that there is still something to store. Zooming, showing an area in a window and
 * capturing it end in the same two steps, lifting the suppression of item actions and unfreezing
 * the items, which areaToolPress had set. The box and text field releases insert a row into the
 * document first and give the scene item the id that comes back.
 */
#include "scene/scrivoscene.h"

#include "common/pictures/importimage.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/filenames.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/text/editabletextitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"

#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// The largest picture the program makes.
constexpr int scrivosceneareatoolsMaxWidth = 6400;
constexpr int scrivosceneareatoolsMaxHeight = 4800;

// Only fills the row in; nothing is stored here. textBoxPress uses it for a frame that never
// reaches the document, textBoxRelease for the row it inserts.
FileItem scrivosceneareatoolsRow(const QString &type, int left, int top, int width, int height, const QString &src,
                                 const QString &prevImg, const QString &brush, const QString &pen, int penWidth)
{
    FileItem row = FileItem::newRow(type, QRect(left, top, width, height), src);
    row.prevImg = prevImg;
    row.brushColor = brush;
    row.penColor = pen;
    row.penWidth = penWidth;
    row.home = homeFolderMode() != 0;
    return row;
}

// Counterpart of the suppression set in areaToolPress. A release that skipped it would leave item
// actions switched off.
void scrivosceneareatoolsEndArea()
{
    if (SceneHost *host = sceneHost())
        host->setItemActionsSuppressed(false);
}

void scrivosceneareatoolsInsertFailed()
{
    modalCritical(dialogParentWindow(), QObject::tr("Chyba"), QObject::tr("Položku se nepodařilo uložit do dokumentu."));
}

// The dragged area in whole scene units: left, top, width, height.
QRect scrivosceneareatoolsArea(const QPointF &a, const QPointF &b)
{
    // The direction of the drag does not matter, and fractions are cut off, not rounded: from
    // (10.7, 5) to (4.2, 9.9) gives left 4, top 5, width 6, height 4.
    return QRect(int(std::min(a.x(), b.x())), int(std::min(a.y(), b.y())), int(std::fabs(b.x() - a.x())),
                 int(std::fabs(b.y() - a.y())));
}

} // namespace

void ScrivoScene::areaToolPress(QGraphicsSceneMouseEvent *event)
{
    if (SceneHost *host = sceneHost())
        host->setItemActionsSuppressed(true);
    freezeItems();
    // Left to the view, which draws its rubber band.
    event->ignore();
}

void ScrivoScene::zoomToAreaRelease(QGraphicsSceneMouseEvent *event)
{
    const QRect area = scrivosceneareatoolsArea(pressPoint, event->scenePos());
    // The scale is the tighter of the two fits, capped at 4: a 1000 x 800 scene and a 500 x 200
    // area give quotients 2 and 4, so s is 2.
    const QRectF rect = sceneRect();
    // A zero side gives an infinite quotient: a click zooms by 4.
    const float s = std::min({float(rect.width()) / float(area.width()), float(rect.height()) / float(area.height()),
                              4.0f});
    SceneHost *host = sceneHost();
    if (QGraphicsView *pageView = view()) {
        const double m11 = pageView->transform().m11();
        // s is at most 4 and the new scale is s / 2, so a view already at 2 has nothing to gain
        // and is only centred.
        if (m11 < 2.0) {
            if (host)
                host->beginViewZoom();
            // scale() multiplies the present transform, so dividing by m11 makes the result s / 2
            // whatever it was before: with m11 0.5 and s 4 the factor is 4 and the view ends at 2.
            const double factor = s / (2.0 * m11);
            pageView->scale(factor, factor);
            if (host)
                host->endViewZoom();
        }
        // Centred after the scaling, because the scroll position that centres a point depends on
        // the scale.
        pageView->centerOn(area.left() + area.width() / 2, area.top() + area.height() / 2);
    }
    scrivosceneareatoolsEndArea();
    unfreezeItems();
    if (host)
        host->setZoomToAreaChecked(false);
}

void ScrivoScene::areaToWindowRelease(QGraphicsSceneMouseEvent *event)
{
    const QRect area = scrivosceneareatoolsArea(pressPoint, event->scenePos());
    const QPixmap pixmap = renderSceneRegion(this, area.left(), area.top(), area.width(), area.height(), 2.0);
    SceneHost *host = sceneHost();
    if (host)
        host->showPixmapDetail(pixmap);
    scrivosceneareatoolsEndArea();
    unfreezeItems();
    if (host)
        host->setAreaToWindowChecked(false);
}

void ScrivoScene::captureRelease(QGraphicsSceneMouseEvent *event)
{
    QRectF area = QRectF(pressPoint, event->scenePos()).normalized();
    QGraphicsView *pageView = view();
    // A click, or a drag with no width or no height, captures the visible part of the page. With
    // no view the area stays empty, the search below never runs and nothing is saved.
    if ((area.width() == 0 || area.height() == 0) && pageView)
        area = pageView->mapToScene(pageView->viewport()->rect()).boundingRect();
    const double m11 = pageView ? pageView->transform().m11() : 1.0;
    const double m22 = pageView ? pageView->transform().m22() : 1.0;
    // The picture gets the pixels the area has on screen: 800 x 600 scene units at scale 1.5
    // become 1200 x 900. Neither side drops below 1.
    int width = std::max(1, int(std::lround(area.width() * m11)));
    int height = std::max(1, int(std::lround(area.height() * m22)));
    // Never beyond the program's picture limit, proportions kept.
    if (width > scrivosceneareatoolsMaxWidth || height > scrivosceneareatoolsMaxHeight) {
        // One factor for both sides: 12800 x 4800 gives the smaller of 0.5 and 1, so the picture
        // becomes 6400 x 2400.
        const double f = std::min(double(scrivosceneareatoolsMaxWidth) / width,
                                  double(scrivosceneareatoolsMaxHeight) / height);
        width = std::max(1, std::min(scrivosceneareatoolsMaxWidth, int(width * f)));
        height = std::max(1, std::min(scrivosceneareatoolsMaxHeight, int(height * f)));
    }

    // The largest size at which every picture of the area renders: a search on
    // the longer side, the other following the area's proportions.
    const bool searchWidth = width >= height;
    // The guard avoids a division by zero; the 1.0 is never used, as the loop has the same
    // condition.
    const double ratio = area.width() > 0 && area.height() > 0
                             ? (searchWidth ? area.height() / area.width() : area.width() / area.height())
                             : 1.0;
    // lo is the largest size that has rendered, 0 for none yet, and hi the largest not ruled out.
    // The full size is tried first, so a picture that renders at once takes one pass.
    int lo = 0;
    int hi = searchWidth ? width : height;
    int current = hi;
    QImage best;
    while (area.width() > 0 && area.height() > 0) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Cleared before the render and read after it: if the flag is raised in between, this size
        // counts as too large.
        pictureScaleFailed = false;
        {
            // The inner block ends the painter before best takes the image.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            render(&painter, QRectF(0, 0, width, height), area, Qt::KeepAspectRatio);
        }
        if (pictureScaleFailed) {
            hi = current - 1;
        } else {
            best = image;
            lo = current;
        }
        pictureScaleFailed = false;
        if (hi <= lo)
            break;
        // Rounded up so that the search always moves on: with lo 4 and hi 5, rounding down would
        // try 4 for ever. If 1000 fails, hi is 999 and the next try is 500. If even 1 fails, best
        // stays null.
        current = (lo + hi + 1) / 2;
        const int other = std::max(1, int(std::lround(current * ratio)));
        if (searchWidth) {
            width = current;
            height = other;
        } else {
            height = current;
            width = other;
        }
    }

    QGraphicsItem *inserted = nullptr;
    // Without a document folder there is nowhere to keep the picture.
    if (!best.isNull() && !currentDocumentDir().isEmpty()) {
        const QString folder = mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images/user_images");
        if (makePathOrWarn(folder)) {
            const QString path = uniqueFilePath(folder + QStringLiteral("/snap_image.png"));
            // Written whole: an interrupted save leaves no torn picture.
            if (saveImageGrantingAccess(best, path, "PNG", -1)) {
                // The file is written under the full path, but the item is given the path relative
                // to the media folder.
                if (SceneHost *host = sceneHost())
                    inserted = host->insertImageItemAtCenter(
                        best, QStringLiteral("images/user_images/") + QFileInfo(path).fileName(), 2);
            }
        }
    }
    scrivosceneareatoolsEndArea();
    unfreezeItems();
    if (SceneHost *host = sceneHost()) {
        host->selectTool(0);
        // The suppression was lifted above, so this reads the state as selectTool leaves it.
        if (inserted && !host->itemActionsSuppressed())
            host->openItemDetail(inserted);
    }
}

void ScrivoScene::textBoxPress(QGraphicsSceneMouseEvent *event)
{
    freezeItems();
    // A frame left over from an earlier press goes first; deleting a graphics item also takes it
    // out of its scene.
    delete rubberFrame;
    const FileItem frame = scrivosceneareatoolsRow(QStringLiteral("rect"), int(pressPoint.x()), int(pressPoint.y()),
                                                   0, 0, QString(), QString(), QStringLiteral("#77ffffff"),
                                                   QStringLiteral("#ff000000"), 1);
    rubberFrame = createSceneItem(this, frame);
    shapePending = true;
    event->accept();
}

void ScrivoScene::textBoxMove(QGraphicsSceneMouseEvent *event)
{
    if (auto *frame = dynamic_cast<QGraphicsRectItem *>(rubberFrame)) {
        const QRect area = scrivosceneareatoolsArea(pressPoint, event->scenePos());
        // The corner goes into the position and the rectangle starts at 0, 0, so the frame is not
        // offset twice.
        frame->setPos(area.topLeft());
        frame->setRect(0, 0, area.width(), area.height());
    }
    event->accept();
}

void ScrivoScene::textBoxRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    delete rubberFrame;
    rubberFrame = nullptr;
    // A page change in the middle of the drag leaves nothing to store.
    if (!shapePending)
        return;
    shapePending = false;
    // Rounded here, unlike the frame during the drag: from x 10.6 to 50.2 the frame shows left 10
    // and width 39, the stored row has 11 and 40.
    const int x = int(std::lround(std::min(pressPoint.x(), p.x())));
    const int y = int(std::lround(std::min(pressPoint.y(), p.y())));
    const int w = int(std::lround(std::fabs(p.x() - pressPoint.x())));
    const int h = int(std::lround(std::fabs(p.y() - pressPoint.y())));
    SceneHost *host = sceneHost();
    FileItem row;
    // Tool 2 makes a note in the host's current colours and pen width; any other tool that comes
    // here makes an ocr row.
    if (pressTool == 2) {
        row = scrivosceneareatoolsRow(QStringLiteral("note"), x, y, w, h,
                                      QStringLiteral("<div style='font-size:30px'>___</div>"), QStringLiteral("N"),
                                      host ? colorToText(host->brushColor()) : QString(),
                                      host ? colorToText(host->penColor()) : QString(), host ? host->penWidth() : 8);
    } else {
        row = scrivosceneareatoolsRow(QStringLiteral("ocr"), x, y, w, h, QString(), QString(), QString(), QString(),
                                      4);
    }
    ScrivoFile *document = currentDocument();
    // A missing document counts as a failed insert, so the user gets the same message.
    const int id = document ? document->insertItem(row, -1) : -1;
    if (id <= 0) {
        scrivosceneareatoolsInsertFailed();
    } else {
        row.setId(id);
        QGraphicsItem *item = createSceneItem(this, row);
        // Typing starts at once.
        if (auto *text = pressTool == 2 ? dynamic_cast<EditableTextItem *>(item) : nullptr)
            EditableTextItem::startEditing(text);
    }
    if (host)
        host->selectTool(0);
}

void ScrivoScene::textFieldPress(QGraphicsSceneMouseEvent *event)
{
    if (SceneHost *host = sceneHost())
        host->setViewDragMode(0);
    event->accept();
    const QPoint at = pressPoint.toPoint();
    placeTextField(at.x(), at.y());
}

void ScrivoScene::textFieldMove(QGraphicsSceneMouseEvent *event)
{
    const QPoint at = event->scenePos().toPoint();
    placeTextField(at.x(), at.y());
    if (SceneHost *host = sceneHost())
        host->showStatusMessage(QString::number(at.x()) + QStringLiteral(", ") + QString::number(at.y()));
    event->accept();
}

void ScrivoScene::textFieldRelease(QGraphicsSceneMouseEvent *event)
{
    SceneHost *host = sceneHost();
    if (host)
        host->setViewDragMode(2);
    // A pending shape of another type is left alone, with shapePending still set.
    if (!shapePending || shapeRow.type != QLatin1String("textfield"))
        return;
    shapePending = false;
    const QPointF p = event->scenePos();
    FileItem row = shapeRow;
    row.left = int(std::lround(p.x()));
    row.top = int(std::lround(p.y()));
    // The item on the page is moved to the same rounded point that the row stores.
    if (textFieldPlacement)
        textFieldPlacement->setPos(row.left, row.top);
    ScrivoFile *document = currentDocument();
    // On failure the placed item is deleted. On success it becomes the stored item by taking the
    // id and position, or, if there is none, a new item is created from the row.
    const int id = document ? document->insertItem(row, -1) : -1;
    if (id <= 0) {
        delete textFieldPlacement;
        scrivosceneareatoolsInsertFailed();
    } else if (auto *stored = dynamic_cast<GraphicsFileItem *>(textFieldPlacement)) {
        stored->setId(id);
        stored->left = row.left;
        stored->top = row.top;
        stored->updateToolTip();
    } else if (!textFieldPlacement) {
        row.setId(id);
        createSceneItem(this, row);
    }
    textFieldPlacement = nullptr;
    if (host)
        host->selectTool(0);
}

} // namespace zt
