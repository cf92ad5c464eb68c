/*
 * Draws a list of options as equal rows and reports which one was pressed. The font has to be set
 * before the options, as setOptions measures the texts with it to size the widget; rowHeight gives
 * the grid that painting and hover tracking share. The hovered row is found by polling: on_update
 * gets the pointer's place from game6CursorPoint and stores the row index. A press reports the row
 * of the last poll, not the place of the press itself.
 */
#include "games/fillin/game6itemselect.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zt {

QPoint game6CursorPoint(const QWidget *widget)
{
    const QPoint global = QCursor::pos();
    const QWidget *top = widget->window();
    QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return widget->mapFromGlobal(global);
    const QGraphicsView *view = proxy->scene()->views().first();
    const QPointF inScene = view->mapToScene(view->viewport()->mapFromGlobal(global));
    const QPointF inProxy = proxy->mapFromScene(inScene);
    // Rounded down, as a cast alone would turn -0.4 into 0 and count a pointer just outside as
    // inside.
    const QPoint inTop(int(std::floor(inProxy.x())), int(std::floor(inProxy.y())));
    return widget == top ? inTop : widget->mapFrom(top, inTop);
}

Game6ItemSelect::Game6ItemSelect(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
}

void Game6ItemSelect::setTextFont(const QFont &font)
{
    m_font = font;
}

void Game6ItemSelect::setColours(const QColor &text, const QColor &background, const QColor &hover)
{
    m_textColour = text;
    m_background = background;
    m_hoverColour = hover;
}

int Game6ItemSelect::rowHeight() const
{
    return int(1.2 * QFontMetrics(m_font).height());
}

void Game6ItemSelect::setOptions(const QList<Game6ItemOption> &options)
{
    m_options = options;
    // The old index may point past the end of the new list.
    m_hovered = -1;
    const QFontMetrics metrics(m_font);
    int widest = 0;
    for (const Game6ItemOption &option : m_options)
        widest = std::max(widest, metrics.width(option.text + QStringLiteral("  ")));
    if (m_options.isEmpty())
        resize(0, 0);
    else
        resize(widest, int(1.2 * metrics.height() * m_options.size()));
}

void Game6ItemSelect::on_update()
{
    const int before = m_hovered;
    m_hovered = -1;
    const QPoint at = game6CursorPoint(this);
    // The last pixel column and row belong to no row.
    const QRect inner(QPoint(0, 0), QPoint(width() - 2, height() - 2));
    const int row = rowHeight();
    if (inner.contains(at) && !m_options.isEmpty() && row > 0) {
        const int index = at.y() / row;
        // Needed because the widget's height is rounded once for all rows: with a font height of
        // 17 a row is 20 but six rows make 122, and y = 120 would give row 6 of 0 to 5.
        if (index < m_options.size())
            m_hovered = index;
    }
    if (m_hovered != before)
        update();
}

void Game6ItemSelect::mousePressEvent(QMouseEvent *)
{
    emit signal_clicked(m_hovered >= 0 && m_hovered < m_options.size() ? m_options.at(m_hovered).text : QString());
}

void Game6ItemSelect::focusOutEvent(QFocusEvent *)
{
    emit signal_closed();
}

void Game6ItemSelect::paintEvent(QPaintEvent *)
{
    if (m_options.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int fontHeight = metrics.height();
    const int radius = int(0.2 * fontHeight);
    const int pad = int(0.05 * fontHeight);
    const int row = rowHeight();
    const int w = width() - 1;
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRect(0, 0, w, height() - 1), radius, radius);
    for (int i = 0; i < m_options.size(); ++i) {
        // With a font height of 20, pad is 1 and a row is 24, so the text of row 1 starts at 25
        // and its highlight at 24, where on_update also begins that row.
        const int top = pad + i * row;
        if (i == m_hovered) {
            painter.setBrush(m_hoverColour);
            painter.setPen(Qt::black);
            painter.drawRoundedRect(QRect(0, top - pad, w, row - 1), radius, radius);
        }
        const QString &text = m_options.at(i).text;
        painter.setPen(m_textColour);
        const int x = int((w - metrics.width(text)) * 0.5);
        painter.drawText(QRectF(x, top, w - x, row - pad - 1), text, QTextOption());
    }
}

} // namespace zt
