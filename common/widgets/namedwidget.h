#pragma once

#include <QLatin1String>
#include <QWidget>

namespace zt {

// A new child widget of the given type, named so that code and tests find it.
template <typename W>
W *makeNamedWidget(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace zt
