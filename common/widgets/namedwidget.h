#pragma once

#include <QLatin1String>
#include <QPushButton>
#include <QString>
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

// A named push button of a dialog: its default one (Return presses it), or
// one that Return does not press.
inline QPushButton *makeNamedButton(QWidget *parent, const char *name, const QString &text, bool isDefault = false)
{
    auto *button = makeNamedWidget<QPushButton>(parent, name);
    button->setText(text);
    if (isDefault)
        button->setDefault(true);
    else
        button->setAutoDefault(false);
    return button;
}

} // namespace zt
