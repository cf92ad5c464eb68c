/*
 * Makes the buttons, edit fields and drawn icon that configurator forms are put together from.
 * Each widget is created without a parent, so the caller owns it until a parent or an installed
 * layout takes it over. Handlers are attached by object name, so the name is set here, before the
 * form connects its signals.
 */
#include "templates/frame/configformwidgets.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>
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

QPixmap plusIconPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap holds undefined pixels, and the corners outside the rounded box are not painted
    // later.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    // The inset of one pixel leaves room for the two-pixel outline. At 26 x 26 the box is 24 x 24,
    // and the green bars run from 7 to 19, crossing at 13.
    painter.drawRoundedRect(QRect(1, 1, width - 2, height - 2), 3, 3);
    painter.setPen(QPen(Qt::green, 4));
    painter.drawLine(7, height / 2, width - 7, height / 2);
    painter.drawLine(width / 2, 7, width / 2, height - 7);
    return pixmap;
}

} // namespace zt
