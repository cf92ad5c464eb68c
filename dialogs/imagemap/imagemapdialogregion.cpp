/*
 * Holds one region's cycles and order labels while the editor is open, and moves cycles between
 * regions. A removed cycle is only flagged hidden: selection, hit tests, labels and the stored
 * record work through visibleCycles(), while the hidden ones stay owned until purgeHiddenCycles()
 * deletes them. showOrderLabel() draws the number once into m_labelPixmap, recolourLabels() lays
 * it over a phase colour, and keepLabelsAtScreenSize() cancels the view's zoom. joinRegions() and
 * splitOffCycle() clear the undo log, then change the list linked through next.
 */
#include "dialogs/imagemap/imagemapdialogregion.h"

#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace zt {

ImageMapDialogRegion::ImageMapDialogRegion(ImageMapDialog *window, int kind) : kind(kind), window(window) {}

ImageMapDialogRegion::~ImageMapDialogRegion()
{
    // The region owns its cycles, so a cycle that moves elsewhere must leave this list before the
    // region is deleted.
    qDeleteAll(cycles);
    cycles.clear();
}

bool ImageMapDialogRegion::isRemoved() const
{
    for (ImageMapDialogCycle *cycle : cycles) {
        if (!cycle->hidden)
            return false;
    }
    // A region without cycles counts as removed too.
    return true;
}

QList<ImageMapDialogCycle *> ImageMapDialogRegion::visibleCycles() const
{
    QList<ImageMapDialogCycle *> visible;
    for (ImageMapDialogCycle *cycle : cycles) {
        if (!cycle->hidden)
            visible << cycle;
    }
    return visible;
}

ImageMapDialogPoint *ImageMapDialogRegion::firstSelectedPoint() const
{
    for (ImageMapDialogCycle *cycle : visibleCycles()) {
        if (ImageMapDialogPoint *p = cycle->firstSelectedPoint())
            return p;
    }
    return nullptr;
}

bool ImageMapDialogRegion::hasPointIn(const QRectF &rect) const
{
    for (ImageMapDialogCycle *cycle : visibleCycles()) {
        if (cycle->hasPointIn(rect))
            return true;
    }
    return false;
}

void ImageMapDialogRegion::setAllSelected(bool selected)
{
    for (ImageMapDialogCycle *cycle : visibleCycles())
        cycle->setAllSelected(selected);
}

void ImageMapDialogRegion::toRegion(Region &record, int width, int height) const
{
    record.ids = ids;
    record.cycles.clear();
    record.actions = actions;
    record.ord = ord;
    for (ImageMapDialogCycle *cycle : visibleCycles()) {
        Cycle clipped = cycle->clipToImage(width, height);
        if (clipped.points.isEmpty())
            continue;
        clipped.source = cycle->mark;
        record.cycles << clipped;
    }
}

bool ImageMapDialogRegion::purgeHiddenCycles()
{
    // Runs backwards so that takeAt() doesn't shift the indexes still to be visited.
    for (int i = cycles.size() - 1; i >= 0; --i) {
        if (cycles.at(i)->hidden)
            delete cycles.takeAt(i);
    }
    return cycles.isEmpty();
}

void ImageMapDialogRegion::showOrderLabel(QGraphicsScene *scene, QGraphicsView *view, int phase, int width,
                                          int height)
{
    if (ord == 0)
        return;
    removeLabels();
    const QString text = QString::number(ord);
    QFont font;
    font.setPixelSize(24);
    const QRect textRect = QFontMetrics(font).boundingRect(text);
    // The 6 extra pixels leave room for the 3 pixel shift in recolourLabels(): a 14 pixel wide
    // number gets a 20 pixel wide pixmap.
    m_labelPixmap = QPixmap(textRect.width() + 6, textRect.height() + 6);
    m_labelPixmap.fill(Qt::transparent);
    {
        QPainter painter(&m_labelPixmap);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QRect(0, 0, textRect.width() + 6, textRect.height() + 6), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }
    for (ImageMapDialogCycle *cycle : visibleCycles()) {
        const QList<ImageMapDialogPoint *> points = cycle->walk();
        if (points.isEmpty())
            continue;
        QPointF mean;
        for (ImageMapDialogPoint *p : points)
            mean += p->pos();
        mean /= points.size();
        // In a concave cycle the mean can fall outside. For an L with corners (0,0), (10,0),
        // (10,1), (1,1), (1,10), (0,10) it is about (3.7, 3.7), off the shape, so the label moves
        // to one of the cycle's points. With fewer than three points there is no area to test.
        if (points.size() >= 3 && !cycle->clipToImage(width, height).contains(mean))
            mean = cycle->nearestPoint(mean)->pos();
        auto *label = new QGraphicsPixmapItem();
        // Centres the pixmap on the item's origin, so the inverse view transform scales it around
        // the mean and not around a corner.
        label->setOffset(-m_labelPixmap.width() / 2.0, -m_labelPixmap.height() / 2.0);
        label->setPos(mean);
        label->setZValue(2);
        label->setData(0, text);
        scene->addItem(label);
        labels << label;
    }
    recolourLabels(phase);
    keepLabelsAtScreenSize(view);
}

void ImageMapDialogRegion::recolourLabels(int phase)
{
    if (labels.isEmpty())
        return;
    // Rises and falls over phases 0 to 510: 0 gives 0, 255 gives 255, 300 gives 210, 510 gives 0.
    // A phase outside that range would give an invalid colour.
    const int c = phase < 256 ? phase : 510 - phase;
    QPixmap shown(m_labelPixmap.size());
    shown.fill(QColor(255, c, 255 - c, 100));
    {
        QPainter painter(&shown);
        painter.drawPixmap(3, 3, m_labelPixmap);
    }
    for (QGraphicsPixmapItem *label : labels)
        label->setPixmap(shown);
}

void ImageMapDialogRegion::keepLabelsAtScreenSize(QGraphicsView *view)
{
    if (!view)
        return;
    // At zoom 2 the labels are scaled by 0.5, so this has to run again after a zoom change.
    const QTransform inverse = view->transform().inverted();
    for (QGraphicsPixmapItem *label : labels)
        label->setTransform(inverse);
}

void ImageMapDialogRegion::removeLabels()
{
    // Deleting an item also takes it out of its scene. The scene deletes its own items, so this
    // must run before the scene is destroyed.
    qDeleteAll(labels);
    labels.clear();
}

void joinRegions(ImageMapDialogUndolog *undoLog, ImageMapDialogRegion *&firstRegion,
                 const QList<ImageMapDialogRegion *> &regions, const QList<RegionAction> &targets)
{
    if (regions.size() < 2)
        return;
    if (undoLog)
        undoLog->clear();
    ImageMapDialogRegion *first = regions.first();
    // The first region keeps its own kind, order number and answers; those of the others are lost.
    first->actions = targets;
    // No region may occur twice in the list, because each one after the first is deleted here.
    for (int i = 1; i < regions.size(); ++i) {
        ImageMapDialogRegion *other = regions.at(i);
        first->ids += other->ids;
        for (ImageMapDialogCycle *cycle : other->cycles) {
            cycle->region = first;
            first->cycles << cycle;
        }
        // Without this the destructor would delete the cycles just handed over.
        other->cycles.clear();
        // Walking the links and not the nodes lets the head be unlinked like any other node, which
        // then updates firstRegion itself.
        ImageMapDialogRegion **link = &firstRegion;
        while (*link && *link != other)
            link = &(*link)->next;
        if (*link)
            *link = other->next;
        other->removeLabels();
        delete other;
    }
}

ImageMapDialogRegion *splitOffCycle(ImageMapDialogUndolog *undoLog, ImageMapDialogRegion *&firstRegion,
                                    ImageMapDialog *window, ImageMapDialogCycle *cycle)
{
    if (undoLog)
        undoLog->clear();
    ImageMapDialogRegion *old = cycle->region;
    auto *region = new ImageMapDialogRegion(window, old->kind);
    region->ids = old->ids;
    region->actions = old->actions;
    ImageMapDialogRegion **link = &firstRegion;
    // Stops at the null link at the end; with an empty list that link is firstRegion itself.
    while (*link)
        link = &(*link)->next;
    *link = region;
    // If this was the only cycle, the old region stays in the list without cycles and isRemoved()
    // is true for it.
    old->cycles.removeAll(cycle);
    cycle->region = region;
    region->cycles << cycle;
    return region;
}

} // namespace zt
