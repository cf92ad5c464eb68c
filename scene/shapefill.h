#pragma once
// What the closed shape items (rectangles, ellipses, polygons) hand to common
// code: the fill tool clicked on a shape, and the painting of a shape that is a
// window onto the items of another layer. GUI thread only.

#include "document/records/fileitem.h"

#include <QColor>
#include <QPointF>
#include <QString>

class QAbstractGraphicsShapeItem;
class QGraphicsView;
class QPainter;
class QStyleOptionGraphicsItem;

namespace zt {

// Where the fill tool stores the new colours of the user's own shapes: in the
// program the open document (ScrivoFile::setItemBrushColor, setItemPenColor,
// which check the row's owner again); tests record the calls.
class ItemColorStore {
public:
    virtual ~ItemColorStore();
    virtual void setItemBrushColor(int itemId, const QString &colour) = 0;
    virtual void setItemPenColor(int itemId, const QString &colour) = 0;
};

// The fill tool clicked on the shape at the point (item coordinates). Inside the
// filled area the fill is recoloured, anywhere else on the shape its outline;
// colours the fill rules protect, and the colour the shape already has, stay.
// row is the shape's stored row (its brush, pen, expose layer and id); the shape
// on the screen changes for every item, the document (through store, which may be
// null) only when ownItem says the signed-in user created the row.
void shapeFillAt(QAbstractGraphicsShapeItem *shape, FileItem &row, bool ownItem,
                 const QPointF &point, const QColor &colour, ItemColorStore *store);

// Paints the shape, whose row has an expose layer N above 0, as a window onto
// layer N: the items whose z value is N and that lie below the shape in the
// stacking order are drawn inside the shape's (antialiased) area on the row's
// brush colour, and the outline goes on top. Called from the shape's paint with
// the view the page is shown in and the painter and option of that paint.
void paintExposedLayer(QAbstractGraphicsShapeItem *shape, FileItem &row, QGraphicsView *view,
                       QPainter *painter, const QStyleOptionGraphicsItem *option);

} // namespace zt
