// Page items moved along a line, curve or polyline of the page by page
// scripts, with the action of a script item when the movement has ended.

#include "scripting/scriptfunc.h"

#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/items/scriptpage.h"
#include "scripting/scriptfunc/lookup.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

namespace zt {

using namespace scriptfunc;

void ScriptFunc::animate(int curveId, int msecs, int easing, int scriptId, bool repeat)
{
    animateItem(m_ownerId, curveId, msecs, easing, scriptId, repeat);
}

void ScriptFunc::animateItem(int itemId, int curveId, int msecs, int easing, int scriptId, bool repeat)
{
    auto *moved = dynamic_cast<GraphicsProxyWidgetFileItem *>(storedItem(itemId));
    if (!moved)
        return;
    if (!repeat) {
        // Compared as the digits written one after another.
        const QString key = QString::number(itemId) + QString::number(curveId) + QString::number(msecs)
                            + QString::number(easing) + QString::number(scriptId);
        if (state().playedAnimations.contains(key))
            return;
        state().playedAnimations.append(key);
    }
    if (!sceneOrCreatedItem(curveId))
        return;
    GraphicsFileItem *curve = storedItem(curveId);
    const QPointF p = moved->pos();
    const QSizeF size = moved->size();
    auto at = [&](const QPointF &topLeft) { return QRectF(topLeft, size); };

    // Goes with the moved item; a new run of the script lets it finish.
    auto *animation = new QPropertyAnimation(moved, "geometry", moved);
    animation->setDuration(msecs);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::Type(easing)));
    animation->setStartValue(at(p));
    if (auto *poly = dynamic_cast<PolyLineItem *>(curve)) {
        QList<QPointF> points = poly->points();
        if (points.size() < 2) {
            delete animation;
            return;
        }
        for (QPointF &point : points)
            point = poly->mapToScene(point);
        const double total = poly->length();
        double walked = 0;
        for (int k = 1; k + 1 < points.size(); ++k) {
            walked += QLineF(points.at(k - 1), points.at(k)).length();
            if (total > 0)
                animation->setKeyValueAt(walked / total, at(p + points.at(k) - points.first()));
        }
        animation->setEndValue(at(p + points.last() - points.first()));
    } else if (auto *line = dynamic_cast<LineItem *>(curve)) {
        animation->setEndValue(at(p + line->line().p2() - line->line().p1()));
    } else if (auto *path = dynamic_cast<PathItem *>(curve)) {
        const QPainterPath shape = path->path();
        for (int i = 0; i < 100; ++i)
            animation->setKeyValueAt(i / 100.0, at(p + shape.pointAtPercent(i / 100.0)));
        animation->setEndValue(at(p + path->endPoint()));
    } else {
        delete animation;
        return;
    }
    if (scriptId > 0) {
        animation->setProperty("script", scriptId);
        animation->setProperty("id", itemId);
        // The end, not the destruction: an animation deleted with its item or
        // dropped by a page show runs nothing. The connection ends with this
        // object, so a new run of the script cancels the completion too.
        connect(animation, &QAbstractAnimation::finished, this, &ScriptFunc::callJSFunc);
        state().pendingCompletions.append(animation);
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScriptFunc::callJSFunc()
{
    ScriptPage::Running running(this);
    auto *animation = qobject_cast<QPropertyAnimation *>(sender());
    // Only a movement that reached its end: one stopped because its item went
    // runs nothing.
    if (!animation || !animation->targetObject() || animation->currentTime() < animation->totalDuration())
        return;
    const int scriptId = animation->property("script").toInt();
    // Only once, even when the animation is started again.
    animation->setProperty("script", 0);
    if (scriptId > 0)
        action(scriptId);
}

} // namespace zt
