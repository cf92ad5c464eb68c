/*
 * Forwards to QPushButton's hit test, which is protected there.
 */
#include "common/widgets/mypushbutton.h"

namespace zt {

MyPushButton::MyPushButton(QWidget *parent) : QPushButton(parent) {}

bool MyPushButton::hitButton(const QPoint &pos) const
{
    return QPushButton::hitButton(pos);
}

} // namespace zt
