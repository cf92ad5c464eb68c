/*
 * Drives the work from the event loop by zero-delay single shots instead of a loop. The first show
 * queues start; while a unit returns true another round is queued, and the first false leads to
 * finishWork, which closes the dialog.
 */
#include "common/widgets/progressdialogbreakable.h"

#include <QEvent>
#include <QShowEvent>
#include <QTimer>

namespace zt {

// The range 0 to 0 gives a busy indicator until a real range is set.
ProgressDialogBreakable::ProgressDialogBreakable(const QString &cancelText, QWidget *parent)
    : QProgressDialog(QString(), cancelText, 0, 0, parent,
                      Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
}

void ProgressDialogBreakable::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (started)
        return;
    started = true;
    QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_start2);
}

// Three queued hops between two units: the event loop gets passes to paint the
// dialog and to handle the user's input before the next unit runs.
void ProgressDialogBreakable::slot_start2()
{
    QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_start1);
}

void ProgressDialogBreakable::slot_start1()
{
    QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_start);
}

void ProgressDialogBreakable::slot_start()
{
    // A false from start skips step entirely, so an operation with nothing to do still ends as
    // completed.
    if (start())
        QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_step2);
    else
        finishWork();
}

void ProgressDialogBreakable::slot_step2()
{
    QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_step1);
}

void ProgressDialogBreakable::slot_step1()
{
    QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_step);
}

void ProgressDialogBreakable::slot_step()
{
    if (step())
        QTimer::singleShot(0, this, &ProgressDialogBreakable::slot_step2);
    else
        finishWork();
}

void ProgressDialogBreakable::finishWork()
{
    // Set before close, because the unbreakable dialog ignores a Close event while this is false.
    finished = true;
    close();
}

ProgressDialogUnbreakable::ProgressDialogUnbreakable(QWidget *parent)
    : ProgressDialogBreakable(QString(), parent)
{
    // A null cancel text still leaves QProgressDialog's own button; take it away.
    setCancelButton(nullptr);
}

bool ProgressDialogUnbreakable::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // Returning here keeps the key from QDialog, where Escape would reject the dialog.
        event->ignore();
        return true;
    case QEvent::Close:
        if (!finished) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return ProgressDialogBreakable::event(event);
}

} // namespace zt
