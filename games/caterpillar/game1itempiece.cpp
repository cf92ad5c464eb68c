/*
 * Renders a piece into a pixmap and works out where that pixmap sits in the cell. Both happen in
 * render(), which runs only from setSize(), so the image file has to be set before the size.
 * Moving the piece needs no new rendering, since the picture's offsets are relative to the cell.
 */
#include "games/caterpillar/game1itempiece.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zt {

Game1ItemPiece::Game1ItemPiece(const QString &type, const QString &value, const QColor &colour, const QFont &font)
    : m_value(value), m_type(type), m_colour(colour), m_font(font)
{
}

void Game1ItemPiece::setPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

void Game1ItemPiece::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
    render();
}

void Game1ItemPiece::render()
{
    if (m_type == QLatin1String("text")) {
        m_picture = QPixmap();
        if (m_width <= 0 || m_height <= 0)
            return;
        QPixmap picture(m_width, m_height);
        picture.fill(Qt::transparent);
        const QFontMetrics metrics(m_font);
        const int textX = int((m_width - metrics.width(m_value)) * 0.5);
        const int baseline = int(m_height * 0.85);
        m_textOrigin = QPoint(textX, baseline);
        {
            // The inner scope ends the painter before the pixmap is copied to the member.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addText(m_textOrigin, m_font, m_value);
            // The 5 pixel pen is centred on the letter's contour, so the coloured text drawn
            // afterwards covers its inner half and leaves the outer half as the outline.
            painter.setPen(QPen(Qt::black, 5));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            painter.setPen(QPen(m_colour));
            painter.setFont(m_font);
            painter.drawText(m_textOrigin, m_value);
        }
        m_picture = picture;
    } else if (m_type == QLatin1String("image")) {
        m_picture = m_imageFile.isEmpty() ? QPixmap() : QPixmap(m_imageFile);
    }
    if (m_picture.isNull())
        return;
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    if (m_width >= pw && m_height >= ph) {
        m_pictureWidth = pw;
        m_pictureHeight = ph;
        m_pictureX = int((m_width - pw) * 0.5);
        m_pictureY = int((m_height - ph) * 0.5);
    } else if (pw >= ph) {
        m_pictureWidth = m_width;
        m_pictureX = 0;
        // Only the target rectangle shrinks, not the pixmap: a 200 by 100 picture in a 50 by 50
        // cell gets 50 by 25 at offset 0, 12.
        m_pictureHeight = int(ph * (double(m_width) / pw));
        m_pictureY = int((m_height - m_pictureHeight) * 0.5);
    } else {
        m_pictureHeight = m_height;
        m_pictureY = 0;
        m_pictureWidth = int(pw * (double(m_height) / ph));
        m_pictureX = int((m_width - m_pictureWidth) * 0.5);
    }
}

} // namespace zt
