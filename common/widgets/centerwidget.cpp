/*
 * Resizes of the holder, and of the child through the event filter, both lead to place(), and the
 * placing flag keeps a resize sent during place() from starting it again.
 */
#include "common/widgets/centerwidget.h"

#include <QEvent>
#include <QResizeEvent>

namespace zt {

CenterWidget::CenterWidget(QWidget *child, int mode, QWidget *parent) : QWidget(parent), child(child), mode(mode)
{
    child->setParent(this);
    child->installEventFilter(this);
}

CenterWidget::~CenterWidget()
{
    delete child;
}

void CenterWidget::place()
{
    placing = true;
    const int W = width();
    const int H = height();
    const QSize hint = child->sizeHint();
    const int w = hint.width();
    const int h = hint.height();
    if (mode == 0) {
        // The shift halves the spare room, so a holder 100 wide and a child 30 wide give x = 35. A
        // child larger than the holder would give a negative offset; qMax holds it at 0, so the
        // child's top left corner stays in view.
        child->move(qMax(0, (W - w) >> 1), qMax(0, (H - h) >> 1));
    } else if (mode == 2) {
        child->resize(W, qMin(h, H));
        child->move(0, 0);
    } else {
        child->resize(W, qMin(h, H));
        child->move(0, qMax(0, (H - h) >> 1));
    }
    placing = false;
}

bool CenterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == child && event->type() == QEvent::Resize && !placing)
        place();
    return QWidget::eventFilter(watched, event);
}

void CenterWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit mousePressed();
}

void CenterWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit mouseReleased();
}

void CenterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!placing)
        place();
}

} // namespace zt
