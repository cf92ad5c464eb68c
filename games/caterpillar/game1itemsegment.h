#pragma once
// One body part of the caterpillar, or its tail: a cell-sized square that
// follows the head and may carry the picture of a piece the worm has eaten.

#include <QPixmap>
#include <QRectF>
#include <QSize>

namespace zt {

class Game1ItemSegment {
public:
    Game1ItemSegment(int width = 50, int height = 50);

    // Moves the segment and switches its legs to the other phase.
    void setPos(double x, double y);
    void setSize(int width, int height);
    void setAngle(int angle) { m_angle = angle; }
    int angle() const { return m_angle; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int legPhase() const { return m_legPhase; }

    // Carries the picture, fitted into the whole segment.
    void setPicture(const QPixmap &picture);
    void clearPicture();
    bool hasPicture() const { return m_hasPicture; }
    QPixmap picture() const { return m_picture; }
    // Fits the carried picture into the segment less the margins on each side.
    void fitPictureIfAny(double marginX, double marginY);
    QRectF rect() const { return QRectF(m_x, m_y, m_width, m_height); }
    QSize pictureSize() const { return QSize(int(m_pictureWidth), int(m_pictureHeight)); }
    QPointF picturePos() const { return QPointF(m_x + m_pictureX, m_y + m_pictureY); }
    double pictureX() const { return m_pictureX; }
    double pictureY() const { return m_pictureY; }
    double pictureWidth() const { return m_pictureWidth; }
    double pictureHeight() const { return m_pictureHeight; }

private:
    void fitPicture(double marginX, double marginY);

    int m_width = 50;
    int m_height = 50;
    bool m_hasPicture = false;
    double m_x = 0;
    double m_y = 0;
    int m_angle = 0;
    QPixmap m_picture;
    double m_pictureWidth = 0;
    double m_pictureHeight = 0;
    double m_pictureX = 0;
    double m_pictureY = 0;
    int m_legPhase = 1;
};

} // namespace zt
