#pragma once
// The rectangles of selected page items as image map regions: one region per
// stored item (linked to the item) and per stored item group (linked to the
// group), in the order given.

#include "document/regions/imagemapregion.h"

#include <QList>

class QGraphicsItem;

namespace zt {

QList<Region> regionsOfSelection(const QList<QGraphicsItem *> &selected);

} // namespace zt
