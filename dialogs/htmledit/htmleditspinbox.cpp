/*
 * Marks whether the event being handled came from typing, so that code reacting to a value change
 * can tell digits from arrow steps.
 */
#include "dialogs/htmledit/htmleditspinbox.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace zt {

HtmlEditSpinBox::HtmlEditSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    connect(lineEdit(), SIGNAL(textEdited(QString)), this, SLOT(slot_textEdited()));
}

bool HtmlEditSpinBox::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        setSingleStep((static_cast<QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier) ? 10 : 1);
    // Cleared before the base class runs, because typing sets it again from inside that call
    // through slot_textEdited.
    textEdited = false;
    return QSpinBox::event(event);
}

void HtmlEditSpinBox::slot_textEdited()
{
    textEdited = true;
}

} // namespace zt
