#pragma once
// The window's adapters of the narrow hosts live as its direct children, one
// of each kind, made on the first question.

#include <QString>

namespace zt {

// The window's Host child, made when it has none yet; null for a null window.
template <class Host, class Window>
Host *mainWindowHostChild(Window *window)
{
    if (!window)
        return nullptr;
    auto *host = window->template findChild<Host *>(QString(), Qt::FindDirectChildrenOnly);
    return host ? host : new Host(window);
}

} // namespace zt
