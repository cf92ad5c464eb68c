/*
 * Holds a segment's place and fits the picture it carries, keeping the pixmap unscaled and storing
 * only the fitted size and offset. Resizing does not refit, so fitPictureIfAny() has to follow
 * setSize() when a picture is carried.
 */
#include "games/caterpillar/game1itemsegment.h"

#include <algorithm>

namespace zt {

Game1ItemSegment::Game1ItemSegment(int width, int height)
{
    setSize(width, height);
}

void Game1ItemSegment::setPos(double x, double y)
{
    m_x = x;
    m_y = y;
    m_legPhase = m_legPhase == 1 ? 2 : 1;
}

void Game1ItemSegment::setSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

void Game1ItemSegment::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // Set even for a null pixmap, so the segment still counts as filled when the worm looks for an
    // empty one.
    m_hasPicture = true;
    fitPicture(0, 0);
}

void Game1ItemSegment::clearPicture()
{
    m_picture = QPixmap();
    m_hasPicture = false;
}

void Game1ItemSegment::fitPictureIfAny(double marginX, double marginY)
{
    if (m_hasPicture)
        fitPicture(marginX, marginY);
}

void Game1ItemSegment::fitPicture(double marginX, double marginY)
{
    if (m_picture.isNull())
        return;
    const double boxWidth = m_width - 2 * marginX;
    const double boxHeight = m_height - 2 * marginY;
    const double pw = m_picture.width();
    const double ph = m_picture.height();
    if (boxWidth >= pw && boxHeight >= ph) {
        m_pictureWidth = pw;
        m_pictureHeight = ph;
        m_pictureX = marginX + (boxWidth - pw) / 2;
        m_pictureY = marginY + (boxHeight - ph) / 2;
    } else if (pw >= ph) {
        m_pictureWidth = boxWidth;
        // For example, 100 by 50 in a 50 by 50 segment with margins of 5 has a box of 40 by 40 and
        // becomes 40 by 20 at offset 5, 15.
        m_pictureHeight = ph * (boxWidth / pw);
        m_pictureX = marginX;
        m_pictureY = marginY + (boxHeight - m_pictureHeight) / 2;
    } else {
        m_pictureHeight = boxHeight;
        m_pictureWidth = pw * (boxHeight / ph);
        m_pictureY = marginY;
        m_pictureX = marginX + (boxWidth - m_pictureWidth) / 2;
    }
}

} // namespace zt
