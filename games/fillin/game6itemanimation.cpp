/*
 * Shows one of three pictures in a widget held by a graphics proxy and turns mouse input on it
 * into a click or a reported move. The widget's paint event comes back to paintMascot, which draws
 * whatever m_picture holds, so setState and the blink timer just swap that picture and ask for a
 * repaint. The host's lock, asked again at a press and at a move, decides between the two uses:
 * locked sends clicked at once, unlocked starts a drag. Press, move and release share the start
 * points and m_dragging.
 */
#include "games/fillin/game6itemanimation.h"

#include "games/fillin/game6item.h"
#include "scene/scenestate.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <cmath>

namespace zt {

Game6ItemAnimationW::Game6ItemAnimationW(Game6ItemAnimation *mascot) : QWidget(nullptr), m_mascot(mascot)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Game6ItemAnimationW::paintEvent(QPaintEvent *)
{
    if (m_mascot)
        m_mascot->paintMascot(this);
}

Game6ItemAnimation::Game6ItemAnimation(Game6Item *host) : QGraphicsProxyWidget(nullptr), m_host(host)
{
    m_blinkTimer.setInterval(800);
    connect(&m_blinkTimer, &QTimer::timeout, this, &Game6ItemAnimation::on_animationChange);
    // The widget must exist before setSize, which uses m_widget without a check; setWidget hands
    // its ownership to the proxy.
    m_widget = new Game6ItemAnimationW(this);
    setWidget(m_widget);
    setSize(100, 100);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, m_host && !m_host->isLocked());
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

Game6ItemAnimation::~Game6ItemAnimation() = default;

bool Game6ItemAnimation::hostLocked() const
{
    return m_host && m_host->isLocked();
}

void Game6ItemAnimation::setSize(int width, int height)
{
    m_widget->resize(std::max(0, width), std::max(0, height));
    m_widget->update();
}

void Game6ItemAnimation::setPictures(const QString &neutral, const QString &correct, const QString &wrong)
{
    m_neutralPicture = neutral.isEmpty() ? QPixmap() : QPixmap(neutral);
    m_correctPicture = correct.isEmpty() ? QPixmap() : QPixmap(correct);
    m_wrongPicture = wrong.isEmpty() ? QPixmap() : QPixmap(wrong);
    setState(QStringLiteral("neutral"));
}

void Game6ItemAnimation::setState(const QString &state)
{
    m_state = state;
    if (state != QLatin1String("wrong")) {
        m_blinkTimer.stop();
        m_picture = state == QLatin1String("correct") ? m_correctPicture : m_neutralPicture;
    } else {
        m_picture = m_wrongPicture;
        m_blinkTimer.start();
    }
    m_widget->update();
}

void Game6ItemAnimation::on_animationChange()
{
    // m_state flips along with the picture, so state() alternates during blinking and isBlinking()
    // is what tells a blink's neutral phase from the real neutral state.
    if (m_state != QLatin1String("neutral")) {
        m_state = QStringLiteral("neutral");
        m_picture = m_neutralPicture;
    } else {
        m_state = QStringLiteral("wrong");
        m_picture = m_wrongPicture;
    }
    m_widget->update();
}

void Game6ItemAnimation::paintMascot(QWidget *widget)
{
    QPainter painter(widget);
    if (m_picture.isNull()) {
        painter.setPen(QPen(Qt::SolidLine));
        painter.setBrush(Qt::CrossPattern);
        painter.drawRect(QRect(QPoint(0, 0), QPoint(widget->width() - 1, widget->height() - 1)));
        return;
    }
    painter.drawPixmap(QRect(0, 0, widget->width(), widget->height()), m_picture);
}

void Game6ItemAnimation::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (hostLocked()) {
        emit clicked();
        return;
    }
    m_pressScreenPos = event->screenPos();
    m_pressScenePos = event->scenePos();
    m_pressWidgetPos = m_widget->pos();
}

void Game6ItemAnimation::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (hostLocked())
        return;
    // A screen distance keeps the threshold the same at any zoom. Once it is reached m_dragging
    // stays set, so coming back near the start still moves the mascot.
    if (QLineF(event->screenPos(), m_pressScreenPos).length() >= QApplication::startDragDistance())
        m_dragging = true;
    else if (!m_dragging)
        return;
    const QPointF offset = event->scenePos() - m_pressScenePos;
    // Counted from the press, so rounding does not add up over the moves: a press at (50,50) with
    // the widget at (10,20) and the pointer now at (80,45) gives (30,-5), hence (40,15).
    const QPoint by(int(std::lround(offset.x())), int(std::lround(offset.y())));
    // Moving the widget moves its proxy.
    m_widget->move(m_pressWidgetPos + by);
    itemDraggedSincePress = true;
}

void Game6ItemAnimation::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (m_dragging)
        emit moved(QStringLiteral("animation"), int(pos().x()), int(pos().y()));
    m_dragging = false;
}

} // namespace zt
