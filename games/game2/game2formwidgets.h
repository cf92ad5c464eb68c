#pragma once
// The widget maker of the search game's two forms.

#include <QLatin1String>
#include <QWidget>

namespace zt {

// A new widget of the form, named as the form names it.
template <typename T>
T *game2FormWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace zt
