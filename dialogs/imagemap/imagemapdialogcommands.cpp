// The commands of the image map editor: modes, adding, deleting, joining,
// splitting and ordering regions, undo and redo with their refusals, the status
// line and its numeric edit, the keys, and copy and paste of exchange text.

#include "dialogs/imagemap/imagemapdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/exchangetext.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogtextfield.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/imagemap/imagemapregiontypedialog.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/shapes/polydrawtool.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>


namespace zt {

// Modes seen here: 0 idle, 1 drawing a rectangle, 2 drawing a polygon, 8 editing answers, 16
// picking regions to join, 64 picking one to split, 128 numbering. The comparisons below rely on
// this numeric order, so a new mode's value decides whether it clears the selection and how undo
// and redo are marked.
void ImageMapDialog::setMode(unsigned char mode)
{
    m_mode = mode;
    if (mode != 1) {
        for (QToolButton *b : {m_form.butAddPage, m_form.butAddExc, m_form.butAddBox})
            b->setChecked(false);
    }
    // Leaving polygon mode destroys the drawing tool, so a caller gives up an unfinished polygon
    // simply by setting another mode.
    if (mode != 2)
        m_polygon.reset();
    // Modes 0 and 1 keep the selection; callers that want it gone there clear it themselves.
    if (mode >= 2)
        clearSelection();
    updateButtons();
    markUndoRedo(mode >= 4);
}

void ImageMapDialog::startRectangle(int kind)
{
    // Kind 0 is a plain region; 1 to 3 are the exercise kinds set by the page, exc and box
    // buttons. The kind is also remembered as the last one, which askRegionKind passes to its
    // question.
    m_newKind = kind;
    m_lastKind = kind;
    setMode(1);
    focusView();
    // Mode 1 leaves the selection alone, so it has to be cleared here.
    clearSelection();
    m_background->setCursor(Qt::CrossCursor);
    // The SVG background is a separate item with its own cursor, and it exists only for some
    // pictures.
    if (m_backgroundSvg)
        m_backgroundSvg->setCursor(Qt::CrossCursor);
}

void ImageMapDialog::clearSelection()
{
    m_data->deselectAll();
    m_form.butDel->setEnabled(false);
    // With nothing selected the status line falls back to the dragged cycles, so the text does not
    // necessarily become blank.
    updateStatusLine();
}

void ImageMapDialog::selectPoint(ImageMapDialogPoint *point)
{
    // Outside an exercise one point at a time is selected; in an exercise the point joins those
    // already selected.
    if (!m_data->isExercise())
        m_data->deselectAll();
    point->setSelected(1);
}

void ImageMapDialog::toggleRegionSelection(ImageMapDialogRegion *region)
{
    // One selected point is enough to count the region as selected: the region is then deselected
    // whole, otherwise it is selected whole.
    region->setAllSelected(!region->firstSelectedPoint());
}

void ImageMapDialog::refreshRegionDisplay()
{
    applyKindVisibility(false);
    slot_fgColorSetByUser();
}

void ImageMapDialog::on_butAddRegionRect_clicked()
{
    startRectangle(0);
}

void ImageMapDialog::startKindRectangle(int kind, QToolButton *add, QCheckBox *show, QToolButton *edit)
{
    // A click has already flipped the checkable button when this runs, so an unchecked button
    // means the author has just switched the drawing off.
    if (!add->isChecked()) {
        focusView();
        setMode(0);
        return;
    }
    // The two other buttons are released by hand because setMode(1), called later, does not touch
    // them.
    for (QToolButton *b : {m_form.butAddPage, m_form.butAddExc, m_form.butAddBox}) {
        if (b != add)
            b->setChecked(false);
    }
    show->setChecked(true);
    edit->setChecked(true);
    // If the answers were being edited, this runs the toggled slot, which sets mode 0. It must
    // therefore come before startRectangle, or mode 1 would be lost.
    m_form.butCorrectAnswers->setChecked(false);
    applyKindVisibility(false);
    startRectangle(kind);
    // Checked again because the setMode(0) run by switching the answers off releases the three add
    // buttons, this one included.
    add->setChecked(true);
}

void ImageMapDialog::on_butAddPage_clicked()
{
    startKindRectangle(1, m_form.butAddPage, m_form.cbShowPage, m_form.butEditPage);
}

void ImageMapDialog::on_butAddExc_clicked()
{
    startKindRectangle(2, m_form.butAddExc, m_form.cbShowExc, m_form.butEditExc);
}

void ImageMapDialog::on_butAddBox_clicked()
{
    startKindRectangle(3, m_form.butAddBox, m_form.cbShowBox, m_form.butEditBox);
}

void ImageMapDialog::on_butAddRegionPoly_clicked()
{
    focusView();
    // A polygon can begin only from idle or from rectangle drawing; in the other modes the click
    // does nothing but return the focus to the view.
    if (m_mode != 0 && m_mode != 1)
        return;
    // The tool is made before the mode changes, so that updateButtons, called from setMode,
    // already finds it.
    m_polygon.reset(new PolyDrawTool(m_view, m_data->scene));
    setMode(2);
}

void ImageMapDialog::on_butDel_clicked()
{
    focusView();
    // While a polygon is being drawn, deleting takes back its last vertex. Once none is left the
    // mode returns to 0, which also destroys the tool.
    if (m_mode == 2) {
        if (m_polygon)
            m_polygon->removeLastVertex();
        if (!m_polygon || m_polygon->vertexCount() == 0)
            setMode(0);
        else
            updateButtons();
        return;
    }
    if (m_mode >= 8)
        return;
    // updateStatusLine at the end falls back to this list when nothing is selected; left filled,
    // it could lead to a cycle deleted here.
    m_data->selection.draggedCycles.clear();
    if (!m_data->isExercise()) {
        ImageMapDialogPoint *point = m_data->firstSelectedPoint();
        if (!point)
            return;
        ImageMapDialogCycle *cycle = point->cycle;
        // A point without a next one is the whole cycle, so the cycle itself is deleted. Otherwise
        // only the point leaves the ring, and this is logged as a change of the cycle.
        if (!point->next) {
            m_data->undoLog->recordDeletion({cycle});
            refreshRegionDisplay();
        } else {
            // The change is opened before the first link is touched and updated after the last
            // edit, so that the log can see both states.
            m_data->undoLog->beginChange({cycle});
            cycle->secondFlag = false;
            ImageMapDialogPoint *prev = point->previous;
            ImageMapDialogPoint *next = point->next;
            // Kept because the point is already deleted when its distances to the neighbours are
            // measured.
            const QPointF at = point->pos();
            if (prev == next) {
                // A ring of two: the other point stays alone.
                delete point->lineToNext;
                prev->next = prev->previous = nullptr;
                prev->lineToNext = prev->lineToPrevious = nullptr;
            } else {
                // The line to the next point goes; the previous point's line reaches the next one.
                QGraphicsLineItem *kept = point->lineToPrevious;
                // Neighbours share one line item. In a ring A, B, C, D, deleting B removes line
                // B-C and stretches line A-B to reach C; A's lineToNext is already that item and
                // needs no change.
                delete point->lineToNext;
                prev->next = next;
                next->previous = prev;
                next->lineToPrevious = kept;
                // True when a ring of three loses a point. With A, B, C and B deleted, A-B now
                // joins A and C, so the old line C-A would be a second one over the same edge and
                // is deleted.
                if (prev->previous == next) {
                    // Two left: they share one line.
                    if (prev->lineToPrevious != kept)
                        delete prev->lineToPrevious;
                    prev->lineToPrevious = prev->lineToNext = next->lineToNext = next->lineToPrevious = kept;
                }
                setEdgeLine(kept, prev->pos(), next->pos());
            }
            // The cycle must not keep a pointer to the deleted point. In a ring of two, next is
            // the one that survives.
            if (cycle->firstPoint == point)
                cycle->firstPoint = next;
            // The links are cut before the deletion because the neighbours and the kept line still
            // belong to the cycle.
            point->next = point->previous = nullptr;
            point->lineToNext = point->lineToPrevious = nullptr;
            delete point;
            // Squared distances are enough for the comparison, and a tie goes to the next point.
            // Deleting (10, 10) between previous (10, 40) and next (30, 10) compares 400 with 900
            // and selects the next one. As a point stays selected, repeated deleting eats up the
            // ring and finally the cycle.
            const QPointF dp = prev->pos() - at, dn = next->pos() - at;
            ImageMapDialogPoint *nearer =
                dn.x() * dn.x() + dn.y() * dn.y() <= dp.x() * dp.x() + dp.y() * dp.y() ? next : prev;
            selectPoint(nearer);
            keepCycleInPicture(cycle);
            m_data->undoLog->updateChange({cycle});
            m_data->undoLog->flush();
        }
    } else {
        // In an exercise points are not removed singly: one selected point condemns its whole
        // visible cycle, and the cycles found go into the log as one deletion.
        QList<ImageMapDialogCycle *> cycles;
        for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
            for (ImageMapDialogCycle *cycle : r->visibleCycles()) {
                if (cycle->firstSelectedPoint())
                    cycles << cycle;
            }
        }
        m_data->undoLog->recordDeletion(cycles);
        refreshRegionDisplay();
    }
    updateStatusLine();
}

void ImageMapDialog::on_butJoinReg_clicked()
{
    focusView();
    // The button works in two clicks. The first enters mode 16, which clears the selection, and
    // changes the caption; the second joins what has been selected since.
    if (m_mode != 16) {
        m_form.butJoinReg->setText(tr("Sloučit označené"));
        setMode(16);
        return;
    }
    QList<ImageMapDialogRegion *> selected;
    QList<QList<RegionAction>> lists;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (r->isRemoved() || !r->firstSelectedPoint())
            continue;
        selected << r;
        // A region without targets does not count as differing. Regions with lists A, A, none and
        // B leave A and B here, so the author is asked; A, A and none leave just A, which is taken
        // without asking.
        if (r->actions.isEmpty())
            continue;
        bool known = false;
        for (const QList<RegionAction> &list : lists)
            known = known || sameActions(list, r->actions);
        if (!known)
            lists << r->actions;
    }
    // Differing target lists: the author picks one of them; without a choice
    // the join stays pending.
    QList<RegionAction> result = lists.isEmpty() ? QList<RegionAction>() : lists.first();
    if (lists.size() >= 2) {
        result.clear();
        ImageMapDialog2Dialog picker(&result, lists, 0, false, false, true, -1, this);
        // Cancelling returns before the mode, the caption or the selection is touched, so the
        // author can change the choice and click again.
        if (execModalDialog(&picker) != QDialog::Accepted)
            return;
    }
    setMode(0);
    m_form.butJoinReg->setText(m_joinCaption);
    clearSelection();
    // With fewer than two regions there is nothing to join; the mode has ended all the same.
    if (selected.size() >= 2)
        joinRegions(m_data->undoLog, m_data->firstRegion, selected, result);
    refreshRegionDisplay();
}

void ImageMapDialog::on_butDisjoinReg_clicked()
{
    focusView();
    if (m_mode != 64) {
        setMode(64);
        m_form.butDisjoinReg->setText(tr("Rozdělit označenou"));
        return;
    }
    setMode(0);
    ImageMapDialogRegion *region = nullptr;
    // Stops at the first region in list order that has a selected point; further selected regions
    // are left alone.
    for (ImageMapDialogRegion *r = m_data->firstRegion; r && !region; r = r->next) {
        if (!r->isRemoved() && r->firstSelectedPoint())
            region = r;
    }
    if (region && region->cycles.size() >= 2) {
        // The loop runs over its own copy of the list, so changes to the region's cycles while
        // splitting cannot disturb it.
        const QList<ImageMapDialogCycle *> cycles = region->cycles;
        // The last cycle is left in the region. With three cycles, the first two are split off and
        // the third stays.
        for (int i = 0; i < cycles.size() - 1; ++i)
            splitOffCycle(m_data->undoLog, m_data->firstRegion, this, cycles.at(i));
    }
    clearSelection();
    m_form.butDisjoinReg->setText(m_disjoinCaption);
    refreshRegionDisplay();
}

bool ImageMapDialog::regionCounts(const ImageMapDialogRegion *region) const
{
    return !region->isRemoved();
}

void ImageMapDialog::numberRegion(ImageMapDialogRegion *region)
{
    // Order 0 means not yet numbered. A region that already has a number is passed over, so
    // choosing it twice changes nothing.
    if (!region || !regionCounts(region) || region->ord != 0)
        return;
    m_data->undoLog->clear();
    int largest = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (regionCounts(r))
            largest = qMax(largest, r->ord);
    }
    // One above the greatest number in use, not the count of numbered regions: with 1, 2 and 5
    // given, the next is 6.
    region->ord = largest + 1;
    region->showOrderLabel(m_data->scene, m_view, m_labelPhase, m_data->mapWidth, m_data->mapHeight);
}

void ImageMapDialog::on_butOrd_clicked()
{
    focusView();
    // The first click shows the present numbers, asks whether they may be forgotten, and starts
    // the numbering; the second checks the targets and ends it.
    if (m_mode != 128) {
        clearSelection();
        m_labelPhase = 0;
        bool numbered = false;
        for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
            if (regionCounts(r) && r->ord != 0) {
                numbered = true;
                r->showOrderLabel(m_data->scene, m_view, m_labelPhase, m_data->mapWidth, m_data->mapHeight);
            }
        }
        // Started before the question is shown, whose own event loop keeps delivering timer events
        // meanwhile. The 40 ms make about 25 ticks a second, and the test prevents a second timer.
        if (!m_labelTimer)
            m_labelTimer = startTimer(40, Qt::CoarseTimer);
        if (numbered) {
            if (QMessageBox::warning(this, tr("Nové seřazení"), tr("Stávající řazení bude zapomenuto. Pokračovat?"),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
                // On refusal the timer and the labels go again. The mode has not changed yet, and
                // the numbers and the undo log stay as they were.
                killTimer(m_labelTimer);
                m_labelTimer = 0;
                for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next)
                    r->removeLabels();
                return;
            }
            // The numbers are reset outside the undo log, so the log is emptied first. With
            // nothing numbered before, it stays until numberRegion gives the first number.
            m_data->undoLog->clear();
            for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
                if (regionCounts(r)) {
                    r->ord = 0;
                    r->removeLabels();
                }
            }
        }
        setMode(128);
        m_form.butOrd->setText(tr("Hotovo"));
        return;
    }
    ScrivoFile *document = currentDocument();
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (!regionCounts(r) || r->ord == 0 || r->actions.isEmpty())
            continue;
        const QList<int> items = targetsOfGroup(r->actions, 0);
        // Objects to an empty group and to a single item whose type has no detail; groups of two
        // or more items pass without a look at their types.
        if (items.isEmpty() || (items.size() == 1 && !hasItemDetail(document ? ScrivoFile::itemType(items.first())
                                                                              : QString()))) {
            QMessageBox::warning(this, tr("Do seřazení je zahrnuta nepodporovaná položka"),
                                 tr("Jsou podporovány pouze sekvence obrázků, 3D modelů, textů a matematických "
                                    "výrazů."),
                                 QMessageBox::Ok);
            // One warning is enough, so the search ends at the first such region. The numbering
            // mode is left regardless and the numbers stay.
            break;
        }
    }
    if (m_labelTimer)
        killTimer(m_labelTimer);
    // Zero stands for no timer; without this reset the next numbering would not start one.
    m_labelTimer = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next)
        r->removeLabels();
    setMode(0);
    m_form.butOrd->setText(m_ordCaption);
    refreshRegionDisplay();
}

void ImageMapDialog::on_butChangeItems_clicked()
{
    focusView();
}

void ImageMapDialog::on_butCorrectAnswers_toggled(bool checked)
{
    focusView();
    applyKindVisibility(false);
    setMode(checked ? 8 : 0);
    // The fields are rebuilt from nothing on each toggle. Deleting a graphics item also takes it
    // out of its scene.
    qDeleteAll(m_answerFields);
    m_answerFields.clear();
    if (checked) {
        for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
            if (r->isRemoved() || r->kind != 3 || r->cycles.isEmpty())
                continue;
            // The box as the status line gives it: right and bottom one short
            // of the greatest corner, clipped to the picture.
            const QRect box = m_data->cycleBounds(r->cycles.first());
            if (box.width() <= 0 || box.height() <= 0)
                continue;
            // The field is handed the address of the region's own answers, not a copy, and covers
            // only the region's first cycle.
            auto *field = new ImageMapDialogTextField(this, box.left(), box.top(), box.width(), box.height(),
                                                      &r->answers);
            m_data->scene->addItem(field);
            m_answerFields << field;
        }
    }
    applyKindVisibility(false);
}

void ImageMapDialog::on_butUndo_clicked()
{
    focusView();
    // Bit 1 of the state says that something can be undone, bit 2 that something can be redone.
    const int state = m_data->undoLog->state();
    if (!(state & 1))
        return;
    // A polygon without vertices holds no work, so it is dropped and the undo goes ahead. With at
    // least one vertex the mode stays 2 and the undo is refused below.
    if (m_mode == 2 && m_polygon && m_polygon->vertexCount() == 0)
        setMode(0);
    if (m_mode == 0 || m_mode == 1) {
        m_data->undoLog->undo();
        applyKindVisibility(false);
        updateStatusLine();
        return;
    }
    QString text;
    switch (m_mode) {
    case 2:
        text = tr("Při vytváření polygonu se undo neprovádí a dokud není polygon vytvořen, zůstává zachován "
                  "redolog.\n\nNa odstranění posledního přidaného bodu použijte smazání.");
        break;
    case 8: text = tr("V režimu editace správných odpovědí se undo neprovádí.\nPři změně správné odpovědi se undolog vyprázdní!"); break;
    case 16: text = tr("V režimu výběru regionů se undo neprovádí.\nPři sloučení se undolog vyprázdní!"); break;
    case 64: text = tr("V režimu výběru regionu se undo neprovádí.\nPři rozdělení se undolog vyprázdní!"); break;
    case 128: text = tr("Při označování pořadí se undo neprovádí.\nOznačením pořadí se undolog vyprázdní!"); break;
    default: text = tr("V tomto režimu se undo neprovádí."); break;
    }
    modalWarning(this, tr("Undo neproběhlo"), text);
}

void ImageMapDialog::on_butRedo_clicked()
{
    focusView();
    const int state = m_data->undoLog->state();
    if (!(state & 2))
        return;
    // Unlike undo, redo gives up the polygon however many vertices it has. That is why the texts
    // below have no case 2.
    if (m_mode == 2)
        setMode(0);
    if (m_mode == 0 || m_mode == 1) {
        m_data->undoLog->redo();
        applyKindVisibility(false);
        updateStatusLine();
        return;
    }
    QString text;
    switch (m_mode) {
    case 8: text = tr("V režimu editace správných odpovědí se redo neprovádí.\nPři změně správné odpovědi se undolog vyprázdní!"); break;
    case 16: text = tr("V režimu výběru regionů se redo neprovádí.\nPři sloučení se undolog vyprázdní!"); break;
    case 64: text = tr("V režimu výběru regionu se redo neprovádí.\nPři rozdělení se undolog vyprázdní!"); break;
    case 128: text = tr("Při označování pořadí se redo neprovádí.\nOznačením pořadí se undolog vyprázdní!"); break;
    default: text = tr("V tomto režimu se redo neprovádí."); break;
    }
    modalWarning(this, tr("Redo neproběhlo"), text);
}

QList<ImageMapDialogCycle *> ImageMapDialog::selectedCycles() const
{
    QList<ImageMapDialogCycle *> cycles;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        for (ImageMapDialogCycle *cycle : r->cycles) {
            // Hidden cycles are left out even when they contain a selected point, so the arrow
            // keys and the status line do not act on them.
            if (!cycle->hidden && cycle->firstSelectedPoint())
                cycles << cycle;
        }
    }
    return cycles;
}

void ImageMapDialog::updateStatusLine()
{
    // Set again below only when exactly one cycle is shown. The click on the status line and the
    // OK button use it to decide whether there is something to edit.
    m_data->selection.singleCycle = nullptr;
    QList<ImageMapDialogCycle *> cycles = selectedCycles();
    if (cycles.isEmpty())
        cycles = m_data->selection.draggedCycles;
    if (cycles.isEmpty()) {
        m_form.statusLine->clear();
        showStatusEdit(false);
        return;
    }
    QRect united;
    bool first = true;
    for (ImageMapDialogCycle *cycle : cycles) {
        const QRect box = m_data->cycleBounds(cycle);
        const QRect span(QPoint(box.left(), box.top()), QSize(box.right() + 1 - box.left(), box.bottom() + 1 - box.top()));
        if (first) {
            united = span;
            first = false;
        } else {
            // The union is computed by hand because QRect::united ignores null rectangles, while
            // here a box of size 0 by 0 still counts. Spans 10, 10; 20, 20 and 50, 5; 10, 10 give
            // 10, 5; 50, 25.
            const int left = qMin(united.left(), span.left()), top = qMin(united.top(), span.top());
            const int right = qMax(united.left() + united.width(), span.left() + span.width());
            const int bottom = qMax(united.top() + united.height(), span.top() + span.height());
            united = QRect(left, top, right - left, bottom - top);
        }
    }
    if (cycles.size() == 1) {
        m_data->selection.singleCycle = cycles.first();
        // The boxes are filled even while the edit is hidden, so a click on the status line opens
        // it with the present values.
        m_form.spinBoxX->setValue(united.left());
        m_form.spinBoxY->setValue(united.top());
        m_form.spinBoxW->setValue(united.width());
        m_form.spinBoxH->setValue(united.height());
    } else {
        showStatusEdit(false);
    }
    m_form.statusLine->setText(
        QStringLiteral("%1, %2; %3, %4").arg(united.left()).arg(united.top()).arg(united.width()).arg(united.height()));
}

bool ImageMapDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.statusLine && event->type() == QEvent::MouseButtonPress && m_data->selection.singleCycle)
        showStatusEdit(true);
    // The click is passed on after opening the edit, not swallowed.
    return QDialog::eventFilter(watched, event);
}

void ImageMapDialog::on_statusLineButOK_clicked()
{
    if (ImageMapDialogCycle *cycle = m_data->selection.singleCycle) {
        // QRect's right and bottom lie inside the rectangle, hence the minus one; setCycleRect
        // adds it back. X 10 and width 20 give right 29 and a corner at 30.
        const int left = m_form.spinBoxX->value(), top = m_form.spinBoxY->value();
        setCycleRect(cycle, QRect(QPoint(left, top), QPoint(left + m_form.spinBoxW->value() - 1,
                                                            top + m_form.spinBoxH->value() - 1)));
    }
    updateStatusLine();
    showStatusEdit(false);
    focusView();
}

void ImageMapDialog::on_statusLineButCancel_clicked()
{
    // Refills the boxes from the cycle, which throws away the typed numbers.
    updateStatusLine();
    showStatusEdit(false);
    focusView();
}

void ImageMapDialog::setCycleRect(ImageMapDialogCycle *cycle, const QRect &rect)
{
    const QPoint corners[4] = {QPoint(rect.left(), rect.top()), QPoint(rect.right() + 1, rect.bottom() + 1),
                               QPoint(rect.right() + 1, rect.top()), QPoint(rect.left(), rect.bottom() + 1)};
    // A cycle whose four points already lie on the corners, in whatever order, is left alone, so
    // confirming unchanged numbers adds no undo step.
    if (cycle->pointCount() == 4) {
        bool all = true;
        for (const QPoint &corner : corners) {
            bool found = false;
            for (ImageMapDialogPoint *p : cycle->walk())
                found = found || p->pos() == QPointF(corner);
            all = all && found;
        }
        if (all)
            return;
    }
    m_data->undoLog->beginChange({cycle});
    cycle->secondFlag = false;
    // Taken before the point count changes, so that the point nearest the old top left corner
    // becomes the new top left.
    const QRect before = cycle->roundedBounds();
    if (cycle->pointCount() != 4)
        m_data->setCyclePointCount(cycle, 4);
    ImageMapDialogPoint *start = cycle->nearestPoint(QPointF(before.topLeft()));
    // Relies on exactly four points: two steps on is the opposite corner. For left 10, top 20,
    // width 30 and height 40, start goes to (10, 20), opposite to (40, 60), next to (40, 20) and
    // previous to (10, 60).
    ImageMapDialogPoint *opposite = start->next->next;
    start->setPos(corners[0]);
    opposite->setPos(corners[1]);
    // The two between follow so that the ring is the axis-parallel rectangle.
    start->next->setPos(corners[1].x(), corners[0].y());
    start->previous->setPos(corners[0].x(), corners[1].y());
    cycle->updateLines();
    m_data->undoLog->updateChange({cycle});
    m_data->undoLog->flush();
}

int ImageMapDialog::askRegionKind()
{
    // Zero is the kind of a plain region here, but in an exercise it means that the question was
    // cancelled, so callers test for it.
    if (!m_data->isExercise())
        return 0;
    QList<int> offered;
    for (int kind = 1; kind <= 3; ++kind) {
        if (kindVisibility(kind) == 3)
            offered << kind;
    }
    if (offered.size() == 1)
        return offered.first();
    int flags = 0;
    // One bit per kind: kinds 1 and 3 give 2 + 8 = 10.
    for (int kind : offered)
        flags |= 1 << kind;
    ImageMapDialogRegionTypeDialog question(flags, m_lastKind, this);
    if (execDialogOnStack(&question) != QDialog::Accepted)
        return 0;
    m_lastKind = question.chosenKind();
    return m_lastKind;
}

void ImageMapDialog::moveSelectedCycles(const QPointF &step)
{
    const QList<ImageMapDialogCycle *> cycles = selectedCycles();
    // The selected cycles move within one change, so a single undo takes the step back for them
    // together.
    m_data->undoLog->beginChange(cycles);
    for (ImageMapDialogCycle *cycle : cycles) {
        cycle->moveBy(step);
        // Corrected after each move, so that repeated key presses cannot push a cycle out of the
        // picture.
        keepCycleInPicture(cycle);
    }
    m_data->undoLog->updateChange(cycles);
    m_data->undoLog->flush();
    updateStatusLine();
}

bool ImageMapDialog::viewKeyPress(QKeyEvent *event)
{
    // While answers are edited the view claims no keys, which leaves letters, arrows and Ctrl+C to
    // the text fields.
    if (m_mode == 8)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    if (ctrl) {
        switch (key) {
        case Qt::Key_Z: on_butUndo_clicked(); return true;
        case Qt::Key_Y: on_butRedo_clicked(); return true;
        case Qt::Key_C:
        case Qt::Key_Insert: {
            QList<ImageMapDialogRegion *> regions;
            for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
                if (!r->isRemoved() && r->firstSelectedPoint())
                    regions << r;
            }
            const QString text = regionsToExchangeText(regions);
            // Without a selected region the text is empty, and the clipboard keeps what it had.
            if (!text.isEmpty())
                QApplication::clipboard()->setText(text, QClipboard::Clipboard);
            return true;
        }
        case Qt::Key_V: pasteExchangeText(QApplication::clipboard()->text(QClipboard::Clipboard)); return true;
        // Other keys with Ctrl go on, because Ctrl also lengthens the arrow step below.
        default: break;
        }
    }
    if (shift && !ctrl && key == Qt::Key_Insert) {
        pasteExchangeText(QApplication::clipboard()->text(QClipboard::Clipboard));
        return true;
    }
    QPointF direction;
    switch (key) {
    case Qt::Key_Left: direction = QPointF(-1, 0); break;
    case Qt::Key_Right: direction = QPointF(1, 0); break;
    case Qt::Key_Up: direction = QPointF(0, -1); break;
    case Qt::Key_Down: direction = QPointF(0, 1); break;
    default: return false;
    }
    if (selectedCycles().isEmpty())
        return false;
    // Steps in picture units: 1 alone, 5 with Shift, 10 with Ctrl, 20 with both.
    const double step = ctrl ? (shift ? 20 : 10) : (shift ? 5 : 1);
    moveSelectedCycles(direction * step);
    return true;
}

void ImageMapDialog::stepSelection(bool forward)
{
    ImageMapDialogPoint *point = m_data->firstSelectedPoint();
    if (!point)
        return;
    ImageMapDialogPoint *other = forward ? point->next : point->previous;
    // A point alone in its cycle has no neighbour and stays selected.
    if (!other)
        return;
    point->setSelected(0);
    other->setSelected(1);
    updateStatusLine();
}

void ImageMapDialog::keyPressEvent(QKeyEvent *event)
{
    const bool exercise = m_data->isExercise();
    switch (event->key()) {
    case Qt::Key_Space:
        if (m_form.butHand->isEnabled())
            on_butHand_clicked();
        break;
    case Qt::Key_Plus: on_butZoomPlus_clicked(); break;
    case Qt::Key_Minus: on_butZoomMinus_clicked(); break;
    case Qt::Key_O:
    case Qt::Key_P:
        // In an exercise both letters do the same: they ask for the kind and draw a rectangle.
        // Outside it O draws a rectangle and P a polygon.
        if (exercise) {
            const int kind = askRegionKind();
            if (kind >= 1 && kind <= 3)
                startRectangle(kind);
        } else if (event->key() == Qt::Key_O && m_form.butAddRegionRect->isEnabled()) {
            startRectangle(0);
        } else if (event->key() == Qt::Key_P && m_form.butAddRegionPoly->isEnabled()) {
            on_butAddRegionPoly_clicked();
        }
        break;
    case Qt::Key_X:
        if (!exercise)
            stepSelection(true);
        break;
    // Y and Z change places between QWERTY and QWERTZ keyboards; both step backwards here.
    case Qt::Key_Y:
    case Qt::Key_Z:
        if (!exercise)
            stepSelection(false);
        break;
    case Qt::Key_Delete:
        if (m_form.butDel->isEnabled())
            on_butDel_clicked();
        break;
    case Qt::Key_Escape:
        // QDialog's own handler closes the dialog on Escape. If maybeSave refuses, the event is
        // accepted and must not reach that handler.
        if (!maybeSave()) {
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

// Exchange text.

QString ImageMapDialog::regionsToExchangeText(const QList<ImageMapDialogRegion *> &regions) const
{
    const int version = m_data->isExercise() ? 1 : 0;
    QString text;
    for (ImageMapDialogRegion *region : regions) {
        // The header is written with the first region only, so an empty list gives an empty text,
        // which the copy command tests for.
        if (text.isEmpty())
            text = exchangeTextHeader(version);
        Region record;
        region->toRegion(record, m_data->mapWidth, m_data->mapHeight);
        text += QLatin1Char('\n') + exchangeTextLine(version, region->kind, record.toString());
    }
    return text;
}

void ImageMapDialog::pasteExchangeText(const QString &text)
{
    ExchangeTextRead read;
    if (!readExchangeText(text, read))
        return;
    const bool exercise = m_data->isExercise();
    int askedKind = 0;
    // Text without kinds pasted into an exercise takes one kind for its whole content, so the
    // question comes once, before anything is created.
    if (exercise && !read.hasTyped) {
        askedKind = askRegionKind();
        if (askedKind == 0)
            return;
    }
    // Noted before the first region is made, so the copies are later compared with older regions
    // and not with themselves.
    QList<ImageMapDialogRegion *> before = m_data->regions();
    QList<ImageMapDialogRegion *> created;
    for (const ExchangeTextLine &line : read.lines) {
        int kind = 0;
        if (exercise) {
            // In text that carries kinds, a line of kind 0 has no place in an exercise and is
            // skipped.
            if (read.hasTyped && line.kind == 0)
                continue;
            kind = read.hasTyped ? line.kind : askedKind;
        }
        Region record;
        record.cycles = line.cycles;
        if (exercise) {
            for (Cycle &cycle : record.cycles)
                cycle.fitToKind(kind);
        }
        m_data->undoLog->beginCreation();
        if (ImageMapDialogRegion *region = m_data->addRegionFromRecord(kind, record))
            created << region;
    }
    if (created.isEmpty()) {
        // Creations may already have been begun in the log, so it is flushed even when no region
        // came out.
        m_data->undoLog->flush();
        return;
    }
    // Copies laid over existing cycles move on by 10 pixels until they lie free.
    for (int round = 0; round < 10000; ++round) {
        // One coinciding cycle moves the whole pasted group, which keeps its inner layout. A copy
        // of a region at (100, 100) lands at (110, 110), and a second paste at (120, 120). The
        // round limit guarantees an end.
        bool coincides = false;
        for (ImageMapDialogRegion *made : created) {
            for (ImageMapDialogCycle *cycle : made->cycles) {
                for (ImageMapDialogRegion *old : before) {
                    for (ImageMapDialogCycle *existing : old->visibleCycles())
                        coincides = coincides || cycle->edgesLieOn(*existing);
                }
            }
        }
        if (!coincides)
            break;
        for (ImageMapDialogRegion *made : created) {
            for (ImageMapDialogCycle *cycle : made->cycles)
                cycle->moveBy(QPointF(10, 10));
        }
    }
    if (exercise)
        clearSelection();
    for (ImageMapDialogRegion *made : created) {
        // Done only after the shifting, since the moves by 10 can carry a copy past the edge of
        // the picture.
        for (ImageMapDialogCycle *cycle : made->cycles)
            keepCycleInPicture(cycle);
        // The pasted regions become the selection, so the arrow keys can move them at once.
        // Outside an exercise the selection stays as it was.
        if (exercise)
            made->setAllSelected(true);
    }
    m_data->undoLog->flush();
    refreshRegionDisplay();
    updateStatusLine();
}

} // namespace zt
