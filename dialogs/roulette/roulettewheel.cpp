/*
 * Turns SVG texts into graphics items. The picture is rendered from a text made once in the
 * constructor, so a wheel with other fields or another top label needs a new RouletteRot.
 */
#include "dialogs/roulette/roulettewheel.h"

#include "dialogs/roulette/roulettedraw.h"

#include <QSvgRenderer>

#include <cmath>

namespace zt {

RoulettePtr::RoulettePtr(const QString &svg, QGraphicsItem *parent)
    : QGraphicsSvgItem(parent), m_renderer(new QSvgRenderer(svg.toLatin1()))
{
    setSharedRenderer(m_renderer);
}

RoulettePtr::~RoulettePtr()
{
    // setSharedRenderer() does not take ownership, so the item frees the renderer itself.
    delete m_renderer;
}

RouletteRot::RouletteRot(int fieldCount, int topLabel, bool highlighted, QGraphicsItem *parent)
    : QGraphicsSvgItem(parent),
      m_renderer(new QSvgRenderer(rouletteWheelSvg(fieldCount, topLabel, highlighted).toUtf8())),
      m_fieldCount(fieldCount), m_topLabel(topLabel), m_highlighted(highlighted)
{
    setSharedRenderer(m_renderer);
    setFlag(QGraphicsItem::ItemClipsToShape);
    const int l = rouletteHalfSize(fieldCount);
    // Leaves a strip of 0.3 half sizes above the wheel, rounded to whole units: a half size of 102
    // gives 30.6, so y is 31.
    setPos(0, std::floor(0.3 * l + 0.5));
    // The origin is in the item's own coordinates, so setPos() does not enter into it.
    setTransformOriginPoint(l, l);
}

RouletteRot::~RouletteRot()
{
    delete m_renderer;
}

int RouletteRot::fieldUnderPointer() const
{
    return rouletteFieldUnderPointer(m_fieldCount, m_topLabel, rotation());
}

} // namespace zt
