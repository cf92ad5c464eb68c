/*
 * Marks user input for the duration of its delivery: both event handlers hold a
 * ScriptPage::UserPress while the base class works, and its destructor runs on return.
 */
#include "scene/freehand/freehandview.h"

#include "scene/items/scriptpage.h"

#include <QEvent>
#include <optional>

namespace zt {

FreeHandView::~FreeHandView() = default;

namespace {
bool freehandviewIsPress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
        // Events sent by the program itself are not spontaneous and so don't count as a user's.
        return event->spontaneous();
    default:
        return false;
    }
}
} // namespace

bool FreeHandView::event(QEvent *event)
{
    std::optional<ScriptPage::UserPress> press;
    if (freehandviewIsPress(event))
        press.emplace();
    return QGraphicsView::event(event);
}

bool FreeHandView::viewportEvent(QEvent *event)
{
    std::optional<ScriptPage::UserPress> press;
    if (freehandviewIsPress(event))
        press.emplace();
    return QGraphicsView::viewportEvent(event);
}

} // namespace zt
