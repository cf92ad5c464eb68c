#pragma once
// The view of the item detail window: while the mouse is over it, its own cursor
// is pushed as the application's override cursor (a page view below may have
// set one), and taken back when the mouse leaves and when the view goes.

#include "scene/freehand/freehandview.h"

#include <QCursor>

namespace zt {

class GVOverrideCursor : public FreeHandView {
    Q_OBJECT
public:
    GVOverrideCursor();
    ~GVOverrideCursor() override;

    void setViewCursor(const QCursor &cursor);
    void unsetViewCursor();
    bool isOverrideActive() const { return m_overrideActive; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_inside = false;
    bool m_overrideActive = false;
    QCursor m_cursor;
    bool m_hasCursor = false;
};

} // namespace zt
