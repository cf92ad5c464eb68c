/*
 * Moves steps between the undo and redo lists and deletes those that drop out. m_undoBytes follows
 * the undo list alone, so a step's snapshots may change just while it is out of the lists, between
 * take and putBack.
 */
#include "dialogs/paint/editimageundohistory.h"

#include "dialogs/paint/editimageundostep.h"

namespace zt {

EditImageUndoHistory::~EditImageUndoHistory()
{
    clear();
}

void EditImageUndoHistory::push(EditImageUndoStep *step)
{
    qDeleteAll(m_redo);
    m_redo.clear();
    m_undoBytes += step->byteSize();
    // The new step is counted but not yet in the list, so it cannot be dropped itself: one larger
    // than the limit empties the list and still stays.
    while (m_undoBytes > byteLimit && !m_undo.isEmpty()) {
        EditImageUndoStep *oldest = m_undo.takeFirst();
        m_undoBytes -= oldest->byteSize();
        delete oldest;
    }
    m_undo.append(step);
}

EditImageUndoStep *EditImageUndoHistory::take(int list)
{
    QList<EditImageUndoStep *> &steps = list == 0 ? m_undo : m_redo;
    if (steps.isEmpty())
        return nullptr;
    EditImageUndoStep *step = steps.takeLast();
    if (list == 0)
        m_undoBytes -= step->byteSize();
    return step;
}

void EditImageUndoHistory::putBack(int list, EditImageUndoStep *step)
{
    if (list == 0) {
        m_redo.append(step);
    } else {
        m_undo.append(step);
        m_undoBytes += step->byteSize();
    }
}

bool EditImageUndoHistory::isEmpty(int list) const
{
    return list == 0 ? m_undo.isEmpty() : m_redo.isEmpty();
}

void EditImageUndoHistory::clear()
{
    qDeleteAll(m_undo);
    qDeleteAll(m_redo);
    m_undo.clear();
    m_redo.clear();
    m_undoBytes = 0;
}

} // namespace zt
