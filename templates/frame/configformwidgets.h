#pragma once
// The small widgets of the configurator dialogs' forms, named so that the
// dialog's slots connect to them by name.

#include <QPixmap>
#include <QString>

class QLineEdit;
class QPushButton;

namespace zt {

// A button with the reset icon, at most 26 x 26.
QPushButton *configResetButton(const QString &name, const QString &toolTip);
// A colour swatch, 26 x 26.
QPushButton *configSwatch(const QString &name);
QPushButton *configButton(const QString &name, const QString &text, const QString &toolTip = QString());
QLineEdit *configEdit(const QString &name, const QString &toolTip, bool readOnly);
// The add-row icon of the configurators' tables: a white rounded square with
// a green plus.
QPixmap plusIconPixmap(int width, int height);

// A form's widget, layout or other object under its object name.
template <typename T>
T *configNamed(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace zt
