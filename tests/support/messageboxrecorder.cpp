/*
 * Polls the top-level windows from a timer and presses a button on each new message box. A modal
 * box runs its own event loop, so the timer goes on firing while the tested code waits in it.
 */
#include "messageboxrecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace zt::test {

MessageBoxRecorder::MessageBoxRecorder()
{
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || box->property("recorded").toBool())
                continue;
            // Marked before the click, so that a box still visible at a later tick is not recorded
            // twice.
            box->setProperty("recorded", true);
            titles << box->windowTitle();
            texts << box->text();
            QAbstractButton *button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->button(QMessageBox::Yes);
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
            else
                box->reject();
        }
    });
    timer->start(10);
}

} // namespace zt::test
