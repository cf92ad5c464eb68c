#pragma once
// One part of the current word lying on the caterpillar's board: a letter
// drawn in its colour with a thick black outline, or a picture, fitted into
// its cell.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace zt {

class Game1ItemPiece {
public:
    Game1ItemPiece(const QString &type, const QString &value, const QColor &colour, const QFont &font);

    // The file a picture piece is loaded from; empty when it is missing (the
    // piece then draws nothing but still lies on the board).
    void setImageFile(const QString &path) { m_imageFile = path; }
    void setPos(int x, int y);
    // Stores the cell size and renders the piece for it.
    void setSize(int width, int height);

    QString value() const { return m_value; }
    QString type() const { return m_type; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QPixmap picture() const { return m_picture; }
    QColor colour() const { return m_colour; }
    QFont font() const { return m_font; }
    // The cell less its last row and column.
    QRect rect() const { return QRect(QPoint(m_x, m_y), QPoint(m_x + m_width - 2, m_y + m_height - 2)); }
    QRect pictureRect() const { return QRect(m_x + m_pictureX, m_y + m_pictureY, m_pictureWidth, m_pictureHeight); }
    // Where the letter's baseline starts inside the cell.
    QPoint textOrigin() const { return m_textOrigin; }

private:
    void render();

    QString m_value;
    QString m_type;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    QPixmap m_picture;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pictureX = 0;
    int m_pictureY = 0;
    QColor m_colour;
    QFont m_font;
    QString m_imageFile;
    QPoint m_textOrigin;
};

} // namespace zt
