/*
 * Two paths close the pop-up, a window deactivation and a press the event filter sees, and both
 * use deleteLater, so the object outlives the event being handled and has to be created with new.
 */
#include "common/widgets/penwidthslider.h"

#include <QMouseEvent>

#include <cmath>

namespace zt {

PenWidthSlider::PenWidthSlider() : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_slider(Qt::Horizontal, this)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    connect(&m_slider, &QSlider::valueChanged, this, &PenWidthSlider::slot_valueChanged);
    m_slider.installEventFilter(this);
}

void PenWidthSlider::slot_valueChanged(int value)
{
    setToolTip(tr("Síla tahu ") + QString::number(value) + QStringLiteral("px"));
}

bool PenWidthSlider::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate)
        deleteLater();
    return QFrame::event(e);
}

// A press the slider sees outside the pop-up (the slider grabs the mouse while
// pressed) closes it.
bool PenWidthSlider::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == &m_slider && e->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(e);
        const QPoint local(int(std::lround(me->localPos().x())), int(std::lround(me->localPos().y())));
        // The pop-up is a top-level window, so mapToParent gives screen coordinates: with it at
        // (100, 200), the inner point (-5, 3) becomes (95, 203), which lies outside.
        const QPoint global = mapToParent(m_slider.mapTo(this, local));
        if (!frameGeometry().contains(global))
            deleteLater();
    }
    return QFrame::eventFilter(obj, e);
}

} // namespace zt
