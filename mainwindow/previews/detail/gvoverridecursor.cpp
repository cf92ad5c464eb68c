#include "mainwindow/previews/detail/gvoverridecursor.h"

#include <QApplication>

namespace zt {

GVOverrideCursor::GVOverrideCursor() : FreeHandView(static_cast<QWidget *>(nullptr)) {}

GVOverrideCursor::~GVOverrideCursor()
{
    if (m_overrideActive)
        QApplication::restoreOverrideCursor();
}

void GVOverrideCursor::setViewCursor(const QCursor &cursor)
{
    m_cursor = cursor;
    m_hasCursor = true;
    if (m_overrideActive) {
        QApplication::changeOverrideCursor(cursor);
    } else if (m_inside) {
        QApplication::setOverrideCursor(cursor);
        m_overrideActive = true;
    }
}

void GVOverrideCursor::unsetViewCursor()
{
    m_hasCursor = false;
    if (m_overrideActive)
        QApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
}

void GVOverrideCursor::enterEvent(QEvent *event)
{
    m_inside = true;
    if (QApplication::overrideCursor()) {
        if (m_hasCursor && !m_overrideActive) {
            QApplication::setOverrideCursor(m_cursor);
            m_overrideActive = true;
        }
    } else {
        QApplication::setOverrideCursor(m_hasCursor ? m_cursor : QCursor(Qt::ArrowCursor));
        m_overrideActive = true;
    }
    FreeHandView::enterEvent(event);
}

void GVOverrideCursor::leaveEvent(QEvent *event)
{
    m_inside = false;
    if (m_overrideActive) {
        QApplication::restoreOverrideCursor();
        m_overrideActive = false;
    }
    FreeHandView::leaveEvent(event);
}

} // namespace zt
