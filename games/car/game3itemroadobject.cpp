/*
 * Holds the picture, place and size of a thing on the road, with a yellow square until a picture
 * is set. A pickup adds an answer, draws its own shape and gives the rectangle the car is tested
 * against.
 */
#include "games/car/game3itemroadobject.h"

#include <QPainter>
#include <QWidget>

namespace zt {

Game3ItemRoadObject::Game3ItemRoadObject() : pixmap(64, 64)
{
    pixmap.fill(Qt::yellow);
}

Game3ItemRoadObject::~Game3ItemRoadObject()
{
    // Deleting the label also takes it off its parent widget's list of children.
    delete label;
}

Game3ItemPickup::Game3ItemPickup(QWidget *answerLabel)
{
    label = answerLabel;
}

void Game3ItemPickup::makePixmap(const QString &type, const QColor &colour, const QPixmap &image)
{
    if (type == QLatin1String("image")) {
        pixmap = image;
        // A picture of 200 by 100 on a size of 120 by 120 lowers the height to 60.
        if (!image.isNull() && image.width() > 0)
            setSize(width(), int(double(height()) * image.height() / image.width()));
        return;
    }
    // At least one pixel, because a null pixmap cannot be painted on. An unknown type leaves it
    // transparent.
    pixmap = QPixmap(std::max(1, width()), std::max(1, height()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (type == QLatin1String("circle"))
        painter.drawEllipse(QRect(0, 0, width(), height()));
    else if (type == QLatin1String("square"))
        painter.drawRect(QRect(0, 0, width(), height()));
}

QRect Game3ItemPickup::hitRect() const
{
    return QRect(int(x() + 5), int(z() + 5), width() - 10, height() - 10);
}

} // namespace zt
