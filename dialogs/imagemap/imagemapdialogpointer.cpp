// The pointer on the image map editor's scene: the region under a point,
// pressing, dragging and releasing vertices and cycles, the rubber band, the
// hover preview of a region's item, and the region menu's operations.

#include "dialogs/imagemap/imagemapdialog.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/imagemapcycledialog.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "common/widgets/fgbgcolchooser.h"
#include "document/records/embeddedsource.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/scenehost.h"
#include "scene/shapes/polydrawtool.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

#include <cmath>

namespace zt {

namespace {

// The ring as whole pixels, for the inside test.
Cycle imagemappointerRounded(const ImageMapDialogCycle *cycle)
{
    QList<QPoint> points;
    for (const QPointF &p : cycle->ringPositions())
        points << QPoint(roundHalfUp(p.x()), roundHalfUp(p.y()));
    return Cycle(-1, -1, points);
}

} // namespace

ImageMapDialogRegion *ImageMapDialog::regionAtPoint(const QPointF &point, QList<ImageMapDialogCycle *> *cycles)
{
    QList<ImageMapDialogRegion *> candidates;
    QList<QList<ImageMapDialogCycle *>> hits;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        QList<ImageMapDialogCycle *> hit;
        for (ImageMapDialogCycle *cycle : r->visibleCycles()) {
            if (!cycle->firstPoint->isVisible())
                continue;
            if (imagemappointerRounded(cycle).contains(point))
                hit << cycle;
        }
        if (!hit.isEmpty()) {
            candidates << r;
            hits << hit;
        }
    }
    if (candidates.size() == 1) {
        if (cycles)
            *cycles = hits.first();
        return candidates.first();
    }
    if (candidates.size() > 1) {
        QList<Region> records;
        for (ImageMapDialogRegion *r : candidates) {
            Region record;
            for (ImageMapDialogCycle *cycle : r->visibleCycles()) {
                if (cycle->firstPoint->isVisible())
                    record.cycles << imagemappointerRounded(cycle);
            }
            record.actions << RegionAction{1, 0};
            records << record;
        }
        const Region *picked = regionAt(records, 0, point);
        int index = candidates.size() - 1;
        for (int i = 0; i < records.size(); ++i) {
            if (&records.at(i) == picked)
                index = i;
        }
        if (cycles)
            *cycles = hits.at(index);
        return candidates.at(index);
    }
    const double radius = 3 / (m_zoom > 0 ? m_zoom : 1);
    ImageMapDialogRegion *found = nullptr;
    QList<ImageMapDialogCycle *> near;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        for (ImageMapDialogCycle *cycle : r->visibleCycles()) {
            if (!cycle->firstPoint->isVisible())
                continue;
            const QPointF d = cycle->nearestPoint(point)->pos() - point;
            if (std::sqrt(d.x() * d.x() + d.y() * d.y()) <= radius) {
                if (found && found != r) {
                    if (cycles)
                        cycles->clear();
                    return nullptr;
                }
                found = r;
                near << cycle;
            }
        }
    }
    if (cycles)
        *cycles = near;
    return found;
}

ImageMapDialogPoint *ImageMapDialog::pointItemAt(const QPointF &scenePos) const
{
    QGraphicsItem *item = m_data->scene->itemAt(scenePos, m_view->transform());
    return dynamic_cast<ImageMapDialogPoint *>(item);
}

void ImageMapDialog::sceneMousePress(QGraphicsSceneMouseEvent *event)
{
    m_view->setDragMode(QGraphicsView::NoDrag);
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        for (ImageMapDialogCycle *cycle : r->cycles) {
            for (ImageMapDialogPoint *p : cycle->walk()) {
                if (p->selected() < 0)
                    p->setSelected(0);
            }
        }
    }
    if (m_previewLabel)
        m_previewLabel->hide();
    if (event->buttons() & Qt::RightButton)
        return;
    const QPointF at = event->scenePos();
    if (m_mode == 2) {
        if (m_polygon && m_polygon->addVertex(at)) {
            const QList<QPointF> corners = m_polygon->vertexPositions();
            m_data->undoLog->beginCreation();
            ImageMapDialogRegion *region = m_data->addRegion(m_newKind, -1, -1, corners.first());
            ImageMapDialogPoint *point = region->cycles.last()->firstPoint;
            for (int i = 1; i < corners.size(); ++i)
                point = m_data->insertPointAfter(point, corners.at(i));
            m_data->undoLog->flush();
            setMode(0);
            refreshRegionDisplay();
        } else {
            m_form.butDel->setEnabled(true);
        }
        return;
    }
    if (m_mode == 8)
        return;
    ImageMapSelection &sel = m_data->selection;
    sel.draggedCycles.clear();
    sel.anchor = nullptr;
    sel.pressedPoint = nullptr;
    m_pressPosition = at;
    m_dragTotal = QPointF();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    ImageMapDialogPoint *vertex = pointItemAt(at);
    if (m_mode == 64) {
        splitModeClick(vertex, at);
        updateStatusLine();
        return;
    }
    if (vertex) {
        ImageMapDialogRegion *region = vertex->cycle->region;
        if (m_mode == 16) {
            toggleRegionSelection(region);
        } else if (m_mode == 128) {
            numberRegion(region);
        } else if (m_mode <= 1) {
            if (!m_data->isExercise()) {
                selectPoint(vertex);
            } else if (vertex->next) {
                if (!ctrl)
                    clearSelection();
                toggleRegionSelection(region);
            } else if (!vertex->isSelected()) {
                vertex->setSelected(1);
            }
            sel.pressedPoint = vertex;
            sel.moved = false;
            m_form.butDel->setEnabled(true);
        }
        updateStatusLine();
        return;
    }
    if (m_mode == 1) {
        setMode(0);
        const QPointF rounded(roundHalfUp(at.x()), roundHalfUp(at.y()));
        m_data->undoLog->beginCreation();
        ImageMapDialogRegion *region = m_data->addRegion(m_newKind, -1, -1, rounded);
        ImageMapDialogPoint *point = region->cycles.last()->firstPoint;
        sel.pressedPoint = point;
        sel.anchor = point;
        selectPoint(point);
        sel.moved = false;
        m_form.butDel->setEnabled(true);
        m_background->setCursor(cursor());
        if (m_backgroundSvg)
            m_backgroundSvg->setCursor(cursor());
        refreshRegionDisplay();
    } else if (m_mode == 16 || m_mode == 128) {
        if (ImageMapDialogRegion *region = regionAtPoint(at, nullptr)) {
            if (m_mode == 16)
                toggleRegionSelection(region);
            else
                numberRegion(region);
        }
    } else if (m_mode == 0 && !m_data->isExercise()) {
        clearSelection();
        if (shift || ctrl) {
            QList<ImageMapDialogCycle *> hit;
            regionAtPoint(at, &hit);
            sel.draggedCycles = hit;
        }
    } else if (m_mode == 0) {
        if (ctrl && shift) {
            m_view->setDragMode(QGraphicsView::RubberBandDrag);
        } else {
            ImageMapDialogRegion *r = regionAtPoint(at, nullptr);
            bool goOn = true;
            if (ctrl) {
                if (!r)
                    goOn = false;
                else if (r->firstSelectedPoint()) {
                    r->setAllSelected(false);
                    goOn = false;
                } else {
                    r->setAllSelected(true);
                }
            } else if (!r) {
                clearSelection();
                goOn = false;
            } else if (!r->firstSelectedPoint()) {
                clearSelection();
                r->setAllSelected(true);
            }
            if (goOn && shift) {
                for (ImageMapDialogRegion *region = m_data->firstRegion; region; region = region->next) {
                    for (ImageMapDialogCycle *cycle : region->visibleCycles()) {
                        if (cycle->firstPoint->isSelected())
                            sel.draggedCycles << cycle;
                    }
                }
            }
            refreshRegionDisplay();
        }
    }
    updateStatusLine();
}

void ImageMapDialog::sceneMouseMove(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (event->buttons() == Qt::NoButton) {
        if (m_mode == 2 && m_polygon)
            m_polygon->updateCloseHint(at);
        else if (m_previewLabel && m_previewLabel->isVisible())
            updateItemPreview(at, event->screenPos());
        return;
    }
    if (m_view->dragMode() == QGraphicsView::RubberBandDrag) {
        const QRectF band = QRectF(m_pressPosition, at).normalized();
        for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
            if (r->isRemoved() || r->firstSelectedPoint())
                continue;
            const signed char mark = r->hasPointIn(band) ? -1 : 0;
            // All its points, so that the release finds the mark on its first
            // cycle even when that one is deleted.
            for (ImageMapDialogCycle *cycle : r->cycles) {
                for (ImageMapDialogPoint *p : cycle->walk())
                    p->setSelected(mark);
            }
        }
        return;
    }
    if (event->buttons() & Qt::RightButton)
        return;
    if (m_mode == 2) {
        if (m_polygon)
            m_polygon->dragLastVertex(at);
        return;
    }
    if (m_mode == 8)
        return;
    const QPointF total = at - m_pressPosition;
    const QPointF step = total - m_dragTotal;
    m_dragTotal = total;
    ImageMapSelection &sel = m_data->selection;
    QList<ImageMapDialogCycle *> changed;
    if (ImageMapDialogPoint *pressed = sel.pressedPoint) {
        if (m_mode > 1)
            return;
        ImageMapDialogCycle *cycle = pressed->cycle;
        m_data->undoLog->beginChange({cycle});
        changed << cycle;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (sel.moved) {
            pressed->moveBy(step);
        } else if (!m_data->isExercise() && ctrl) {
            if (pressed->next) {
                sel.pressedPoint = m_data->insertPointAfter(pressed, at);
            } else {
                const QPointF p = pressed->pos();
                ImageMapDialogPoint *a = m_data->insertPointAfter(pressed, QPointF(p.x(), at.y()));
                ImageMapDialogPoint *b = m_data->insertPointAfter(a, at);
                m_data->insertPointAfter(b, QPointF(at.x(), p.y()));
                sel.pressedPoint = b;
            }
            sel.moved = true;
            selectPoint(sel.pressedPoint);
            refreshRegionDisplay();
        } else if (!m_data->isExercise()) {
            pressed->moveBy(step);
        } else if (pressed->next) {
            pressed->moveBy(step);
        } else {
            const QPointF p = pressed->pos();
            ImageMapDialogPoint *a = m_data->insertPointAfter(pressed, QPointF(p.x(), at.y()));
            ImageMapDialogPoint *b = m_data->insertPointAfter(a, at);
            ImageMapDialogPoint *c = m_data->insertPointAfter(b, QPointF(at.x(), p.y()));
            for (ImageMapDialogPoint *q : {a, b, c})
                q->setSelected(1);
            sel.pressedPoint = b;
            sel.moved = true;
            refreshRegionDisplay();
        }
    } else if (!sel.draggedCycles.isEmpty()) {
        m_data->undoLog->beginChange(sel.draggedCycles);
        for (ImageMapDialogCycle *cycle : sel.draggedCycles)
            cycle->moveBy(step);
        changed = sel.draggedCycles;
    }
    if (!changed.isEmpty())
        m_data->undoLog->updateChange(changed);
    updateStatusLine();
}

void ImageMapDialog::sceneMouseRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (m_view->dragMode() == QGraphicsView::RubberBandDrag) {
        m_view->setDragMode(QGraphicsView::NoDrag);
        for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
            if (!r->cycles.isEmpty() && r->cycles.first()->firstPoint->selected() < 0)
                r->setAllSelected(true);
        }
    } else if (m_mode == 2) {
        if (m_polygon)
            m_polygon->releaseLastVertex(at);
    } else if (m_mode <= 1) {
        const QPointF correction =
            QPointF(roundHalfUp(m_dragTotal.x()), roundHalfUp(m_dragTotal.y())) - m_dragTotal;
        ImageMapSelection &sel = m_data->selection;
        QList<ImageMapDialogCycle *> changed;
        if (ImageMapDialogPoint *pressed = sel.pressedPoint) {
            sel.pressedPoint = nullptr;
            ImageMapDialogCycle *cycle = pressed->cycle;
            m_data->undoLog->beginChange({cycle});
            changed << cycle;
            pressed->moveBy(correction);
            if (cycle->region->kind == 1 && pressed->next) {
                pressed->moveBy(QPointF(roundHalfUp(pressed->pos().x()) - pressed->pos().x(), 0));
                ImageMapDialogPoint *corner = pressed->previous->previous;
                const double dy = pressed->pos().y() - corner->pos().y();
                const double w = std::fabs(pressed->pos().x() - corner->pos().x());
                if (dy != 0 && w > 24) {
                    int k = roundHalfAway(24 * std::fabs(dy) / w);
                    if (k == 0)
                        k = 1;
                    const double wanted = (dy > 0 ? 1 : -1) * k * w / 24;
                    pressed->moveBy(QPointF(0, wanted - dy));
                }
            }
            cycle->snapToPixels();
            if (!pressed->next)
                keepCycleInPicture(cycle);
        } else if (!sel.draggedCycles.isEmpty()) {
            m_data->undoLog->beginChange(sel.draggedCycles);
            for (ImageMapDialogCycle *cycle : sel.draggedCycles) {
                cycle->moveBy(correction);
                cycle->snapToPixels();
                keepCycleInPicture(cycle);
            }
            changed = sel.draggedCycles;
        }
        if (!changed.isEmpty())
            m_data->undoLog->updateChange(changed);
        updateStatusLine();
    }
    m_data->undoLog->flush();
    updateButtons();
}

void ImageMapDialog::sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event)
{
    if (m_mode == 2 || m_mode == 8)
        return;
    if (m_previewLabel)
        m_previewLabel->hide();
    const QPointF at = event->scenePos();
    ImageMapDialogPoint *vertex = pointItemAt(at);
    if (m_mode == 64) {
        splitModeClick(vertex, at);
    } else if (vertex && vertex == m_data->selection.anchor) {
        sceneMousePress(event);
        return;
    } else if (vertex) {
        if (m_mode == 16)
            toggleRegionSelection(vertex->cycle->region);
        else if (m_mode == 128)
            numberRegion(vertex->cycle->region);
        else
            chooseRegionItems(vertex->cycle->region, vertex->cycle);
    } else {
        QList<ImageMapDialogCycle *> hit;
        if (ImageMapDialogRegion *region = regionAtPoint(at, &hit)) {
            if (m_mode == 16)
                toggleRegionSelection(region);
            else if (m_mode == 128)
                numberRegion(region);
            else
                chooseRegionItems(region, hit.size() == 1 ? hit.first() : nullptr);
        }
    }
    updateStatusLine();
}

void ImageMapDialog::splitModeClick(ImageMapDialogPoint *point, const QPointF &position)
{
    clearSelection();
    ImageMapDialogRegion *region = point ? point->cycle->region : regionAtPoint(position, nullptr);
    if (region && region->cycles.size() >= 2)
        toggleRegionSelection(region);
}

void ImageMapDialog::chooseRegionItems(ImageMapDialogRegion *region, ImageMapDialogCycle *cycle)
{
    if (!region || isExerciseForm())
        return;
    QList<RegionAction> targets = region->actions;
    ImageMapDialog2Dialog picker(&targets, {}, region->cycles.size(), cycle && region->cycles.size() >= 2, false,
                                 true, m_data->itemId, this);
    if (execModalDialog(&picker) != QDialog::Accepted)
        return;
    if (cycle && picker.makeIndependentChecked()) {
        ImageMapDialogRegion *split = splitOffCycle(m_data->undoLog, m_data->firstRegion, this, cycle);
        if (split)
            region = split;
    }
    if (!sameActions(targets, region->actions)) {
        region->actions = targets;
        m_data->undoLog->clear();
    }
    refreshRegionDisplay();
}

bool ImageMapDialog::soundChoiceAllowed(const ImageMapDialogRegion *region) const
{
    const QList<int> items = targetsOfGroup(region->actions, 0);
    if (items.isEmpty())
        return false;
    if (items.size() > 1)
        return true;
    return hasItemDetail(ScrivoFile::itemType(items.first()));
}

void ImageMapDialog::chooseRegionSound(ImageMapDialogRegion *region)
{
    if (!region)
        return;
    const QList<int> sounds = targetsOfGroup(region->actions, 2);
    if (sounds.isEmpty() && !soundChoiceAllowed(region))
        return;
    // The picker lists sounds as page items: the current one is its group 0 target.
    const QList<RegionAction> preset =
        sounds.isEmpty() ? QList<RegionAction>() : QList<RegionAction>{RegionAction{sounds.first(), 0}};
    QList<RegionAction> chosen = preset;
    ImageMapDialog2Dialog picker(&chosen, {}, 0, false, true, false, -1, this);
    if (execModalDialog(&picker) != QDialog::Accepted || sameActions(chosen, preset))
        return;
    m_data->undoLog->clear();
    for (int i = region->actions.size() - 1; i >= 0; --i)
        if (region->actions.at(i).group == 2)
            region->actions.removeAt(i);
    if (!chosen.isEmpty())
        region->actions.append(RegionAction{chosen.first().targetId, 2});
    refreshRegionDisplay();
}

void ImageMapDialog::editCycleSize(ImageMapDialogCycle *cycle)
{
    ImageMapCycleDialog dialog(m_data->cycleBounds(cycle), m_data->mapWidth, m_data->mapHeight, this);
    if (execModalDialog(&dialog) == QDialog::Accepted) {
        const QRect r = dialog.rect();
        setCycleRect(cycle, QRect(QPoint(r.left(), r.top()), QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1)));
    }
    updateStatusLine();
}

void ImageMapDialog::showRegionDetail(ImageMapDialogRegion *region)
{
    double sx = 1, sy = 1;
    m_data->pictureScale(sx, sy);
    const QColor background = m_colorChooser ? m_colorChooser->bgColor() : QColor(255, 255, 255);
    int total = 0;
    int height = 0;
    // The glyphs of an SVG text picture inside each cut-out, at the cut-out's
    // place in the strip (map units, scaled by the picture's scale).
    QList<SvgTextFragment> texts;
    const QPixmap pixmap = m_data->cutOutStrip(total, height, texts, m_data->cycleCorners(region), background);
    if (pixmap.isNull())
        return;
    if (SceneHost *host = sceneHost())
        host->showPixmapDetail(pixmap, texts, QTransform::fromScale(sx, sy));
}

void ImageMapDialog::showCycleDescriptions(const QList<ImageMapDialogCycle *> &cycles)
{
    QStringList texts;
    for (ImageMapDialogCycle *cycle : cycles) {
        if (!cycle->description().isEmpty())
            texts << cycle->description();
    }
    m_describedItems.clear();
    // Cycles carry no item set of their own, so the box never offers "Položky".
    if (!texts.isEmpty())
        MessageBoxWithSB::information(this, tr("Výseky"), texts.join(QStringLiteral("\n\n")), QMessageBox::Ok,
                                      QMessageBox::Ok);
}

void ImageMapDialog::updateItemPreview(const QPointF &scenePos, const QPoint &screenPos)
{
    ImageMapDialogRegion *region = regionAtPoint(scenePos, nullptr);
    const QList<int> items = region ? targetsOfGroup(region->actions, 0) : QList<int>();
    if (items.size() != 1) {
        if (m_previewLabel)
            m_previewLabel->hide();
        return;
    }
    const int itemId = items.first();
    QPixmap preview;
    if (m_previewCache.contains(itemId)) {
        ++m_previewCacheHits;
        preview = m_previewCache.value(itemId);
    } else {
        const FileItem row = ScrivoFile::selectItemsById(itemId);
        bool cache = true;
        if (row.type == QLatin1String("image")) {
            bool pending = false;
            signed char level = 0;
            const QImage image = itemImageById(&pending, &level, row.pgId, 120, 120, false, itemId, row.home,
                                               row.pictureFile(), row.highresImg, row.createdBy);
            if (!image.isNull())
                preview = QPixmap::fromImage(image.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            else if (pending)
                cache = false;
        } else if (row.type == QLatin1String("model3d")) {
            const QImage image = imageFromEmbeddedSource(row.src);
            if (!image.isNull())
                preview = QPixmap::fromImage(image);
        }
        if (cache)
            m_previewCache.insert(itemId, preview);
    }
    if (preview.isNull()) {
        if (m_previewLabel)
            m_previewLabel->hide();
        return;
    }
    if (!m_previewLabel) {
        m_previewLabel = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_previewLabel->setAttribute(Qt::WA_TranslucentBackground);
        m_previewLabel->setObjectName(QStringLiteral("imageMapPreview"));
    }
    m_previewLabel->setPixmap(preview);
    m_previewLabel->resize(preview.size());
    m_previewedItem = itemId;
    const QRect area = QApplication::desktop()->availableGeometry(screenPos);
    const int h = m_previewLabel->height();
    int y = screenPos.y() + 16;
    if (screenPos.y() + 16 + h + 15 > area.bottom() && screenPos.y() - h - 15 >= area.top())
        y = screenPos.y() - h - 15;
    int x = screenPos.x();
    if (x + m_previewLabel->width() > area.right() && x - m_previewLabel->width() + 1 >= area.left())
        x -= m_previewLabel->width() - 1;
    m_previewLabel->move(x, y);
    m_previewLabel->show();
}

} // namespace zt
