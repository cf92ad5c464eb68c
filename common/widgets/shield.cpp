/*
 * Shows the rectangle, slides it with a time line and takes it off the scene again. The m_hidden
 * flag guards the entry points: showing works only while it is set, moving and hiding only while
 * it is clear. moveShield stores how the shield is to disappear. The end of the slide and the end
 * of the fade both arrive at hideShieldAfterFinishedAnimation, so a shield that fades passes
 * through hideShield twice.
 */
#include "common/widgets/shield.h"

#include <QBrush>
#include <QGraphicsItemAnimation>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPropertyAnimation>
#include <QTimeLine>

#include <cmath>

namespace zt {

namespace {

Shield *shieldInstance = nullptr;

// Characters position and position + 1 of the text read as a hexadecimal
// number; 0 when they are missing or not hexadecimal.
int shieldHexPair(const QString &text, int position)
{
    const QString pair = text.mid(position, 2);
    for (const QChar ch : pair) {
        // toInt alone would accept a sign and read "+5" as 5; this check makes it 0.
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(ch))
            return 0;
    }
    return pair.isEmpty() ? 0 : pair.toInt(nullptr, 16);
}

// The colour of a shield colour text "#AARRGGBB".
QColor shieldColorFromText(const QString &text)
{
    // QColor takes alpha last, the text has it first: "#80FF0000" gives red 255 with alpha 128.
    return QColor(shieldHexPair(text, 3), shieldHexPair(text, 5), shieldHexPair(text, 7), shieldHexPair(text, 1));
}

// Maps elapsed time to the share of the way covered. Half-way in time, type 0 has covered 0.5,
// type 1 about 0.35 and type 2 about 0.71; all three reach 1 at the end.
double shieldCurve(int type, double t)
{
    switch (type) {
    case 0:
        return t;
    case 1:
        return t * std::pow(2.0, t - 1.0);
    case 2:
        return std::sin(t * M_PI / 2.0);
    default:
        return 0.0;
    }
}

} // namespace

Shield::Shield(QGraphicsView *view)
    : QObject(nullptr)
    , QGraphicsRectItem(0, 0, 0, 0)
    , m_view(view)
{
    setZValue(999);
    shieldInstance = this;
}

Shield::~Shield()
{
    // A newer shield may have taken the place; deleting the older one must not unregister it.
    if (shieldInstance == this)
        shieldInstance = nullptr;
}

Shield *Shield::instance()
{
    return shieldInstance;
}

void Shield::showShield(int left, int top, int width, int height, const QString &colour)
{
    if (!m_hidden)
        return;
    setRect(0, 0, width, height);
    setPos(left, top);
    setBrush(QBrush(shieldColorFromText(colour), Qt::SolidPattern));
    if (m_view && m_view->scene())
        m_view->scene()->addItem(this);
    emit showed();
    m_hidden = false;
}

bool Shield::moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration)
{
    if (m_hidden)
        return false;
    m_disappearType = disappearType;
    m_disappearDuration = disappearDuration;

    auto *timeLine = new QTimeLine(1000, this);
    if (duration > 0)
        timeLine->setDuration(duration);
    timeLine->setFrameRange(0, 100);
    // The curve lies in the animation points alone; the time line runs evenly.
    timeLine->setEasingCurve(QEasingCurve::Linear);
    // A child of the time line, so the deferred delete of the time line frees both.
    auto *animation = new QGraphicsItemAnimation(timeLine);
    animation->setItem(this);
    animation->setTimeLine(timeLine);

    const QPointF start = pos();
    if (type >= 0 && type <= 2) {
        for (int i = 1; i <= 200; ++i) {
            const double t = i / 200.0;
            const double f = shieldCurve(type, t);
            animation->setPosAt(t, QPointF(start.x() + f * dx, start.y() + f * dy));
        }
    }

    connect(timeLine, &QTimeLine::finished, this, &Shield::hideShieldAfterFinishedAnimation);
    // Nothing reads a finished time line again.
    connect(timeLine, &QTimeLine::finished, timeLine, &QObject::deleteLater);
    timeLine->start();
    emit movingStarted();
    return true;
}

void Shield::hideShieldAfterFinishedAnimation()
{
    emit movingStopped();
    hideShield();
}

void Shield::hideShield()
{
    if (m_hidden)
        return;
    switch (m_disappearType) {
    case 0:
        if (scene())
            scene()->removeItem(this);
        // Set before the signal, so that a slot of wasHidden() can show the shield again.
        m_hidden = true;
        // A finished fade leaves the opacity at 0; with the effect still on, the next show would
        // be invisible.
        if (graphicsEffect())
            graphicsEffect()->setEnabled(false);
        emit wasHidden();
        break;
    case 1: {
        // The end of the fade calls hideShield again, and type 0 then removes the item instead of
        // starting another fade.
        m_disappearType = 0;
        auto *effect = new QGraphicsOpacityEffect;
        setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", effect);
        fade->setDuration(qMax(0, m_disappearDuration));
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        fade->setEasingCurve(QEasingCurve::OutBack);
        connect(fade, &QPropertyAnimation::finished, this, &Shield::hideShieldAfterFinishedAnimation);
        // Reported before the start: a fade of no length ends inside start().
        emit hidingStarted();
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        break;
    }
    case 2:
        m_disappearType = 0;
        break;
    default:
        break;
    }
}

} // namespace zt
