#include "games/search/game2itemmenu.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zt {

Game2ItemMenu::Game2ItemMenu(int left, int top, int width, const QString &fontFamily, int fontSize,
                             const QColor &textColour, const QColor &backgroundColour, Game2Item *owner)
    : QWidget(nullptr), m_owner(owner), m_fontFamily(fontFamily), m_fontSize(fontSize), m_textColour(textColour),
      m_backgroundColour(backgroundColour)
{
    setGeometry(left, top, width, 0);
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
}

QFont Game2ItemMenu::rowFont() const
{
    QFont font(m_fontFamily);
    if (m_fontSize > 0)
        font.setPixelSize(m_fontSize);
    return font;
}

void Game2ItemMenu::clear()
{
    m_rows.clear();
    update();
}

void Game2ItemMenu::addRow(const QString &text)
{
    const QFontMetrics metrics(rowFont());
    const int textWidth = metrics.horizontalAdvance(text);
    const int w1 = width() - 1;
    Game2MenuRow row;
    row.text = text;
    row.x = textWidth <= w1 ? int((w1 + 1 - textWidth) * 0.5) : 0;
    // 1.2 x the font size, unless the letters reach lower: the text is drawn
    // from the row's top into its height less one, so a font whose tails go
    // deeper would lose them (a "j" would read as an "i"). The row then ends
    // just below the lowest tail of its text and of the font's usual ones.
    const QRect ink = metrics.tightBoundingRect(text).united(metrics.tightBoundingRect(QStringLiteral("gjpqy")));
    row.height = std::max(int(m_fontSize * 1.2), metrics.ascent() + ink.bottom() + 2);
    m_rows.append(row);
    setFixedHeight(row.height + height());
    update();
}

void Game2ItemMenu::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(rowFont());
        int y = 0;
        for (const Game2MenuRow &row : qAsConst(m_rows)) {
            painter.setPen(QColor(0, 0, 0));
            painter.setBrush(QBrush(m_backgroundColour, Qt::SolidPattern));
            painter.drawRect(QRect(QPoint(0, y), QPoint(width() - 2, y + row.height - 1)));
            // The row's text in the colour the teacher chose (black without one).
            painter.setPen(m_textColour.isValid() ? m_textColour : QColor(0, 0, 0));
            painter.drawText(QRect(row.x, y, width() - 1, row.height - 1), 0, row.text);
            y += row.height;
        }
    }
    QWidget::paintEvent(event);
}

void Game2ItemMenu::mousePressEvent(QMouseEvent *event)
{
    const int y = int(std::floor(event->localPos().y() + 0.5));
    int bottom = 0;
    for (const Game2MenuRow &row : qAsConst(m_rows)) {
        bottom += row.height;
        if (y < bottom) {
            event->accept();
            emit signal_clicked(row.text);
            return;
        }
    }
}

} // namespace zt
