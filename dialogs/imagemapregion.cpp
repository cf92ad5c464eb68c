/*
 * Maps polygon vertices in place; the points are whole numbers, so each further transform adds its
 * own rounding.
 */
#include "dialogs/imagemapregion.h"

namespace zt {

Cycle::Cycle(int regionId, int index) : regionId(regionId), index(index) {}

void Cycle::map(const QTransform &transform)
{
    for (QPoint &point : points)
        point = transform.map(point);
}

void Region::transformCycles(const QTransform &transform)
{
    for (Cycle &cycle : cycles)
        cycle.map(transform);
}

} // namespace zt
