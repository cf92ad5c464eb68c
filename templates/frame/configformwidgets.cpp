#include "templates/frame/configformwidgets.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

QPushButton *configResetButton(const QString &name, const QString &toolTip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    button->setIconSize(QSize(16, 16));
    button->setMaximumSize(26, 26);
    button->setToolTip(toolTip);
    return button;
}

QPushButton *configSwatch(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(26, 26);
    return button;
}

QPushButton *configButton(const QString &name, const QString &text, const QString &toolTip)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

QLineEdit *configEdit(const QString &name, const QString &toolTip, bool readOnly)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(toolTip);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace zt
