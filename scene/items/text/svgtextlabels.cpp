/*
 * Walks a scene's items either to join the glyph texts into one string by position or to find the
 * glyph text lying over a given picture. Both functions keep no state and scan the whole scene on
 * each call, picking items by dynamic cast. Ties are settled by id, so the order in which the
 * scene lists its items does not matter while ids differ.
 */
#include "scene/items/text/svgtextlabels.h"

#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/text/svgtextitem.h"

#include <QGraphicsScene>
#include <algorithm>
#include <cmath>

namespace zt {

QString collectSvgTextByPosition(QGraphicsScene *scene)
{
    if (!scene)
        return QString();
    struct Label {
        double y, x;
        int id;
        QString text;
    };
    QList<Label> labels;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        auto *glyphText = dynamic_cast<SvgTextItem *>(item);
        if (!glyphText)
            continue;
        const QString text = glyphText->allText();
        if (text.isEmpty())
            continue;
        // Scene coordinates make items inside a group comparable with free ones, as pos() is
        // relative to the parent.
        const QPointF p = glyphText->scenePos();
        labels.append({p.y(), p.x(), glyphText->id, text});
    }
    std::sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) {
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x < b.x;
        return a.id < b.id;
    });
    QStringList texts;
    for (const Label &label : qAsConst(labels))
        texts << label.text;
    return texts.join(QStringLiteral("\n\n"));
}

SvgTextItem *findSvgTextOverlay(QGraphicsItem *item)
{
    auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item);
    if (!picture || !picture->scene())
        return nullptr;
    // Rounding first lets positions 99.6 and 100.4 match, both as 100.
    const QPoint at(int(std::lround(picture->pos().x())), int(std::lround(picture->pos().y())));
    SvgTextItem *best = nullptr;
    const QList<QGraphicsItem *> all = picture->scene()->items();
    for (QGraphicsItem *other : all) {
        auto *label = dynamic_cast<SvgTextItem *>(other);
        // Two null groups compare equal, so ungrouped items can match each other.
        if (!label || label->group() != picture->group() || label->width != picture->width
            || label->createdBy != picture->createdBy || label->layer <= picture->layer)
            continue;
        const QPoint p(int(std::lround(label->pos().x())), int(std::lround(label->pos().y())));
        if (p != at)
            continue;
        if (!best || label->layer < best->layer || (label->layer == best->layer && label->id < best->id))
            best = label;
    }
    return best;
}

} // namespace zt
