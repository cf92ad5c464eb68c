#include "scene/aids/floatcolorpalette.h"

#include "common/widgets/colorpalette.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace zt {

FloatColorPalette::FloatColorPalette() : m_palette(new ColorPalette)
{
    m_palette->makeHorizontal();
    setWidget(m_palette);
    setZValue(950);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}

void FloatColorPalette::rememberViewPos()
{
    if (!scene() || scene()->views().isEmpty())
        return;
    m_viewPos = scene()->views().constFirst()->mapFromScene(pos());
    m_viewPosKnown = true;
}

void FloatColorPalette::restoreViewPos()
{
    if (!m_viewPosKnown || !scene() || scene()->views().isEmpty())
        return;
    setPos(scene()->views().constFirst()->mapToScene(m_viewPos));
}

} // namespace zt
