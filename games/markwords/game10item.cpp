/*
 * Puts the playing widget into the scene, passes mouse events on to it and draws its state. The
 * widget keeps the letters, the marking and the progress; this item asks for them afresh at each
 * painting and stores none of them. The widget may sit inside a larger hosted widget, so points
 * pass through gameOffset on their way between item and game.
 */
#include "games/markwords/game10item.h"

#include "games/markwords/game10dialog.h"
#include "games/markwords/game10itemw.h"

#include <QFontMetrics>
#include <QGraphicsView>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zt {

Game10Item::Game10Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    m_widget = new Game10ItemW(view, absoluteFilePath(), this);
    setGameWidget(m_widget);
    // Negative sizes become 0, here and in resizeTo.
    m_widget->resizeTo(std::max(0, width), std::max(0, height));
    setBackground(QStringLiteral("#00000000"), QString());
}

Game10Item::~Game10Item()
{
    if (m_widget) {
        // The proxy must let go of its widget before the game widget is deleted, as it would
        // otherwise own it too.
        setWidget(nullptr);
        delete m_widget;
        m_widget = nullptr;
    }
}

QPoint Game10Item::gameOffset() const
{
    QWidget *hosted = widget();
    // When the game widget is itself the hosted one, both share an origin and the offset is zero.
    // Otherwise it is the game's place inside the host, such as (10, 30) below a title row.
    if (!m_widget || !hosted || hosted == m_widget)
        return QPoint();
    return m_widget->mapTo(hosted, QPoint(0, 0));
}

QPoint Game10Item::toGamePoint(const QPointF &itemPoint) const
{
    // With an offset of (10, 30) the item point (50.6, 80.2) becomes (40.6, 50.2), rounded to (41,
    // 50).
    const QPointF inGame = itemPoint - QPointF(gameOffset());
    return QPoint(int(std::lround(inGame.x())), int(std::lround(inGame.y())));
}

QPointF Game10Item::gameToScene(const QPointF &gamePoint) const
{
    // The way back adds the offset before mapping to the scene, and does not round.
    return mapToScene(gamePoint + QPointF(gameOffset()));
}

void Game10Item::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // On a locked row the base class does not see the move, so marking letters cannot drag the
    // item along.
    if (locked && m_widget)
        m_widget->mouseMove(event);
    else
        GameItem::mouseMoveEvent(event);
}

void Game10Item::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The release goes to both whether locked or not: the game ends its marking and the base class
    // ends its own handling of the press.
    if (m_widget)
        m_widget->mouseRelease(event);
    GameItem::mouseReleaseEvent(event);
}

// Qt reports the second press of a quick pair as a double click; here it counts as a plain press.
void Game10Item::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Every press that reaches the game goes to its marking; on an unlocked
    // row the drag that follows moves the item.
    if (m_widget)
        m_widget->mousePress(event);
}

void Game10Item::resizeTo(int w, int h)
{
    GameItem::resizeTo(std::max(0, w), std::max(0, h));
    if (m_widget)
        m_widget->resizeTo(std::max(0, w), std::max(0, h));
}

void Game10Item::addTypeMenuEntries()
{
    // Added before the base class's entries, so it stands above them. The slot is named by text
    // and is looked up only at run time.
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

int Game10Item::runConfigurator(const QDir &folder)
{
    return runGame10Dialog(folder.filePath(QStringLiteral("game10_config.xml")), nullptr);
}

void Game10Item::slot_configurator()
{
    // The game is read again only when configureGame reports true.
    if (configureGame(QStringLiteral("game10_config.xml")))
        m_widget->reloadConfig();
}

void Game10Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    // Qt lets a widget be painted only during its own paint event, so this must be called from
    // there.
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    painter.setBrush(QBrush(backgroundColor(), Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));

    QPixmap picture;
    // A finished game shows the final picture, a level that is not active shows its own, and
    // during play there is none.
    if (m_widget->isFinished())
        picture = m_widget->finalPixmap();
    else if (!m_widget->isActive())
        picture = m_widget->categoryPixmap();
    if (!picture.isNull()) {
        // The picture gets a box of 60 percent each way, 300 by 180 in a widget of 500 by 300, and
        // is then centred.
        const QSize fitted = fitSize(picture.width(), picture.height(), int(w * 0.6), int(h * 0.6), true);
        painter.drawPixmap(QRect(int((w - fitted.width()) * 0.5), int((h - fitted.height()) * 0.5), fitted.width(),
                                 fitted.height()),
                           picture);
    }

    QFont font = m_widget->font();
    const QList<Game10Letter> letters = m_widget->letters();
    const int first = m_widget->selectionFirst();
    const int last = m_widget->selectionLast();
    // The letters still in the text, over the picture of a level done too.
    for (int i = 0; i < letters.size(); ++i) {
        const Game10Letter &letter = letters.at(i);
        if (!letter.active)
            continue;
        const QRect &r = letter.rect;
        const int cw = r.width();
        const int ch = r.height();
        // A letter box 50 high gives a font of 40 pixels; the lower limit of 1 is there because a
        // font's pixel size must be above 0.
        font.setPixelSize(std::max(1, int(ch * 0.8)));
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // A negative first index means nothing is marked; the last index belongs to the marking.
        const bool marked = first >= 0 && i >= first && i <= last;
        painter.setBrush(QBrush(marked ? QColor(Qt::yellow) : letter.color, Qt::SolidPattern));
        painter.setPen(Qt::NoPen);
        painter.drawRect(r);
        const int tw = metrics.horizontalAdvance(letter.text);
        painter.setPen(QPen(Qt::black));
        // Centred across the box and set 5 percent down. Text wider than its box stands out
        // equally on both sides.
        painter.drawText(QRectF(int(r.left() + (cw - tw) * 0.5), int(r.top() + ch * 0.05), tw, ch), letter.text,
                         QTextOption());
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::transparent);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // With w at 100 the rectangle is 99 wide, and its one pixel outline ends on column 99, the
        // last one visible.
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    }
}

} // namespace zt
