#pragma once
// The painter's undo and redo lists, oldest first, owning their steps. The
// undo list holds at most 500 MiB of snapshots: a push beyond it drops the
// oldest steps without a word.

#include <QList>

namespace zt {

class EditImageUndoStep;

class EditImageUndoHistory {
public:
    static const int byteLimit = 524288000;

    EditImageUndoHistory() = default;
    EditImageUndoHistory(const EditImageUndoHistory &) = delete;
    EditImageUndoHistory &operator=(const EditImageUndoHistory &) = delete;
    ~EditImageUndoHistory();

    // A new change: the redo list goes, the step joins the undo list, and the
    // oldest steps go while the list holds more than the limit.
    void push(EditImageUndoStep *step);
    // The newest step of the list (0 undo, 1 redo), taken out; null when empty.
    EditImageUndoStep *take(int list);
    // A step taken from the list goes to the other one.
    void putBack(int list, EditImageUndoStep *step);
    bool isEmpty(int list) const;
    void clear();

    int undoBytes() const { return m_undoBytes; }
    int count(int list) const { return list == 0 ? m_undo.size() : m_redo.size(); }
    const QList<EditImageUndoStep *> &steps(int list) const { return list == 0 ? m_undo : m_redo; }

private:
    QList<EditImageUndoStep *> m_undo;
    QList<EditImageUndoStep *> m_redo;
    int m_undoBytes = 0;
};

} // namespace zt
