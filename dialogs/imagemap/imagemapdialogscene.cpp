/*
 * Decides who gets the scene's events and runs the region menu. In mode 8 mouse events go to
 * QGraphicsScene, which delivers them to the items; in other modes the dialog handles them and the
 * items see none. buildContextMenu() remembers the clicked point, and the menu's slots look up the
 * region at that point again when they run, so no region pointer is kept while the menu is open.
 */
#include "dialogs/imagemap/imagemapdialogscene.h"

#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "scene/items/text/svgtextitem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMenu>

namespace zt {

ImageMapDialogScene::ImageMapDialogScene(ImageMapDialog *dialog) : m_dialog(dialog) {}

ImageMapDialogScene::~ImageMapDialogScene()
{
    // The menu has no parent, so the scene has to delete it.
    delete m_menu;
}

QMenu *ImageMapDialogScene::buildContextMenu(const QPointF &scenePoint)
{
    m_contextPoint = scenePoint;
    QList<ImageMapDialogCycle *> cycles;
    ImageMapDialogRegion *region = m_dialog->regionAtPoint(scenePoint, &cycles);
    if (!region)
        return nullptr;
    // Only the latest menu is kept, so a pointer from an earlier call is no longer valid after
    // this. When no region lies at the point, the previous menu stays.
    delete m_menu;
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("imageMapRegionMenu"));
    m_menu->addAction(tr("Náhled"), this, SLOT(slot_view()));
    // The size belongs to one cycle, so the entry is left out when several cycles lie under the
    // point.
    if (cycles.size() == 1)
        m_menu->addAction(tr("Rozměry"), this, SLOT(slot_size()));
    if (!m_dialog->isExerciseForm()) {
        // A sound belongs to a region that brings an item into play: more than
        // one, or one whose type has a detail window.
        QAction *audio = m_menu->addAction(tr("Audio"), this, SLOT(slot_secondItem()));
        audio->setEnabled(m_dialog->soundChoiceAllowed(region));
    }
    m_menu->addAction(tr("Duplikovat"), this, SLOT(slot_duplicate()));
    return m_menu;
}

void ImageMapDialogScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // popup() returns at once, so the menu has to outlive this call; m_menu holds it.
    if (QMenu *menu = buildContextMenu(event->scenePos()))
        menu->popup(event->screenPos());
}

void ImageMapDialogScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    // The base class isn't called, so the items' own tooltips don't appear.
    m_dialog->updateItemPreview(event->scenePos(), event->screenPos());
}

void ImageMapDialogScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_dialog->mode() == 8) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dialog->isHandArmed())
        m_dialog->setViewDragMode(QGraphicsView::ScrollHandDrag);
    else
        m_dialog->sceneMousePress(event);
}

void ImageMapDialogScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_dialog->mode() == 8) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    // Moves are not filtered by button or by the armed hand, unlike presses and releases.
    m_dialog->sceneMouseMove(event);
}

void ImageMapDialogScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_dialog->mode() == 8) {
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dialog->isHandArmed())
        m_dialog->endHand();
    else
        m_dialog->sceneMouseRelease(event);
}

void ImageMapDialogScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_dialog->mode() == 8) {
        QGraphicsScene::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends a double click in place of the second press, so the dialog gets press, release,
    // double click, release.
    if (event->button() == Qt::LeftButton)
        m_dialog->sceneMouseDoubleClick(event);
}

void ImageMapDialogScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A delta of 0 zooms out as well. Accepting the event keeps the view from scrolling too.
    if (m_dialog->mode() != 8 && (event->modifiers() & Qt::ControlModifier)) {
        if (event->delta() <= 0)
            m_dialog->on_butZoomMinus_clicked();
        else
            m_dialog->on_butZoomPlus_clicked();
        event->accept();
        return;
    }
    QGraphicsScene::wheelEvent(event);
}

void ImageMapDialogScene::slot_view()
{
    if (ImageMapDialogRegion *region = m_dialog->regionAtPoint(m_contextPoint, nullptr))
        m_dialog->showRegionDetail(region);
}

void ImageMapDialogScene::slot_size()
{
    QList<ImageMapDialogCycle *> cycles;
    // The cycles are counted again, since the lookup is made anew and not taken from the time the
    // menu was built.
    if (m_dialog->regionAtPoint(m_contextPoint, &cycles) && cycles.size() == 1)
        m_dialog->editCycleSize(cycles.first());
}

void ImageMapDialogScene::slot_secondItem()
{
    if (ImageMapDialogRegion *region = m_dialog->regionAtPoint(m_contextPoint, nullptr))
        m_dialog->chooseRegionSound(region);
}

void ImageMapDialogScene::slot_duplicate()
{
    // The copy is made by writing the region as exchange text and pasting that text.
    if (ImageMapDialogRegion *region = m_dialog->regionAtPoint(m_contextPoint, nullptr))
        m_dialog->pasteExchangeText(m_dialog->regionsToExchangeText({region}));
}

void ImageMapDialogScene::slot_description()
{
    QList<ImageMapDialogCycle *> cycles;
    m_dialog->regionAtPoint(m_contextPoint, &cycles);
    QList<ImageMapDialogCycle *> described;
    for (ImageMapDialogCycle *cycle : cycles) {
        // Cycles without a description are left out, and no window opens when none remains.
        if (!cycle->description().isEmpty())
            described << cycle;
    }
    if (!described.isEmpty())
        m_dialog->showCycleDescriptions(described);
}

} // namespace zt
