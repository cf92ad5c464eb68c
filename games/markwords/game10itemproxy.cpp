/*
 * Shows a text card in the scene and moves it with the pointer. A timer, not the move events, does
 * the moving: each step asks a watch on the view's viewport where the pointer is. A card sent off
 * by startFollowing sticks to the pointer until a left press sets it down and has the owner check
 * the level. A card picked up by a press follows once the pointer has gone far enough, and stops
 * at the release.
 */
#include "games/markwords/game10itemproxy.h"

#include "games/markwords/game10itemw.h"
#include "scene/scenestate.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Watches a view's viewport for the pointer: the pointer's screen position
// when it changed since it was last looked at, else the position of the last
// mouse event the viewport saw.
class Game10PointerWatch : public QObject {
public:
    // The viewport owns the watch, so both go together. The object name is how
    // game10PointerWatchOf finds it again.
    explicit Game10PointerWatch(QWidget *viewport) : QObject(viewport)
    {
        setObjectName(QStringLiteral("game10PointerWatch"));
        m_cursor = QCursor::pos();
        m_used = m_cursor;
        viewport->installEventFilter(this);
    }

    QPoint position()
    {
        const QPoint cursor = QCursor::pos();
        // If the cursor rests at (10, 10) while the viewport last saw an event at (40, 20), the
        // answer is (40, 20); once the cursor itself moves, its new place wins.
        if (cursor != m_cursor) {
            m_cursor = cursor;
            m_used = cursor;
        }
        return m_used;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_used = static_cast<QMouseEvent *>(event)->globalPos();
            break;
        default:
            break;
        }
        // False lets the event travel on to the view; the watch only listens.
        return false;
    }

private:
    QPoint m_cursor;
    QPoint m_used;
};

} // namespace

// Made without a parent, because a proxy can embed only a top-level widget.
Game10ItemProxyW::Game10ItemProxyW(Game10ItemProxy *card) : QWidget(nullptr), m_card(card)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Game10ItemProxyW::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QRect card(QPoint(0, 0), QPoint(w - 2, h - 2));
    painter.fillRect(rect(), Qt::white);
    QPen pen(QBrush(Qt::black), 5, Qt::SolidLine);
    // A cosmetic pen stays 5 pixels wide however the view is scaled.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(card);
    QFont font;
    font.setPixelSize(std::max(1, int(0.8 * h)));
    painter.setFont(font);
    painter.drawText(QRectF(card), m_card ? m_card->text() : QString(), QTextOption(Qt::AlignCenter));
}

Game10ItemProxy::Game10ItemProxy(Game10ItemW *owner) : QGraphicsProxyWidget(nullptr), m_owner(owner)
{
    m_widget = new Game10ItemProxyW(this);
    // From here on the proxy owns the widget and deletes it.
    setWidget(m_widget);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    // Up to 40 steps a second. The timer runs for the card's whole life, and step returns at once
    // while nothing is held.
    m_stepTimer.setInterval(25);
    connect(&m_stepTimer, &QTimer::timeout, this, &Game10ItemProxy::step);
    m_stepTimer.start();
}

Game10ItemProxy::~Game10ItemProxy()
{
    m_stepTimer.stop();
}

void Game10ItemProxy::setCardSize(int width, int height)
{
    m_widget->resize(std::max(0, width), std::max(0, height));
    m_widget->update();
}

void Game10ItemProxy::setText(const QString &text)
{
    m_text = text;
    m_widget->update();
}

void Game10ItemProxy::startFollowing(int x, int y)
{
    // Following without a held button: being armed makes the next left press set the card down and
    // keeps a release from doing so. The grab point is the pointer's distance from the card's top
    // left corner.
    m_following = true;
    m_armed = true;
    m_grabX = x;
    m_grabY = y;
}

namespace {

Game10PointerWatch *game10PointerWatchOf(QGraphicsView *view)
{
    QWidget *viewport = view->viewport();
    // One watch serves all cards on a viewport; a new one is made only when none is found.
    auto *watch = viewport->findChild<Game10PointerWatch *>(QStringLiteral("game10PointerWatch"),
                                                             Qt::FindDirectChildrenOnly);
    return watch ? watch : new Game10PointerWatch(viewport);
}

} // namespace

QVariant Game10ItemProxy::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The pointer is watched from the moment the card lies on a page.
    if (change == QGraphicsItem::ItemSceneHasChanged && scene() && !scene()->views().isEmpty())
        game10PointerWatchOf(scene()->views().first());
    return QGraphicsProxyWidget::itemChange(change, value);
}

bool Game10ItemProxy::game10PointerScenePos(QGraphicsView *view, QPointF *scenePos)
{
    // On false the output point is left untouched.
    if (!view)
        return false;
    QWidget *viewport = view->viewport();
    Game10PointerWatch *watch = game10PointerWatchOf(view);
    *scenePos = view->mapToScene(viewport->mapFromGlobal(watch->position()));
    return true;
}

void Game10ItemProxy::step()
{
    if (!m_following && !m_dragging)
        return;
    // A card outside a scene, or in a scene no view shows, stays where it is. With several views
    // the first one counts.
    if (!scene() || scene()->views().isEmpty())
        return;
    QPointF sp;
    if (!game10PointerScenePos(scene()->views().first(), &sp))
        return;
    if (m_following) {
        // With the pointer at (300, 200) and the card held at (20, 10), the card goes to (280,
        // 190).
        setPos(std::round(sp.x() - m_grabX), std::round(sp.y() - m_grabY));
        itemDraggedSincePress = true;
    } else if (m_dragging) {
        const QPointF inCard = mapFromScene(sp);
        // Held at (20, 10), a pointer now at (26, 18) in the card is 10 away, which starts the
        // drag if the set distance is 10. A shorter slip leaves the card in place.
        if (QLineF(QPointF(m_grabX, m_grabY), inCard).length() >= QApplication::startDragDistance()) {
            m_following = true;
            m_dragging = false;
            // Disarmed, so that the release ends this drag.
            m_armed = false;
        }
    }
}

void Game10ItemProxy::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons are left to whatever lies beneath the card.
        event->ignore();
        return;
    }
    event->accept();
    if (m_following) {
        if (m_armed) {
            // Cleared before the owner is called, so the card already counts as set down during
            // the check.
            m_following = false;
            if (m_owner)
                m_owner->checkLevelDone();
        }
        return;
    }
    // Only notes the grab point; the card stays until step finds the pointer far enough away.
    m_dragging = true;
    m_grabX = int(std::lround(event->pos().x()));
    m_grabY = int(std::lround(event->pos().y()));
}

void Game10ItemProxy::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The card moves by its step alone.
    event->accept();
}

void Game10ItemProxy::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_dragging = false;
    // An armed card ignores releases, so letting go of the button that started it does not drop
    // it.
    if (!m_armed)
        m_following = false;
}

} // namespace zt
