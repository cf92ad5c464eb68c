/*
 * Compares two copies of a row field by field and calls a document setter only where they differ,
 * so equal rows cause no write.
 */
#include "scene/items/rowcolumns.h"

#include "document/records/fileitem.h"
#include "document/scrivofile.h"

namespace zt {

void writeChangedRowColumns(ScrivoFile *doc, const FileItem &row, const FileItem &stored, int extra)
{
    // The flag is read from `stored`, so changing ignoreMove in `row` has no effect here. Both
    // coordinates go together: 10,20 to 15,20 passes 15 and 20.
    if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
        doc->setItemPos(row.id, row.left, row.top);
    if (row.width != stored.width || row.height != stored.height)
        doc->setItemSize(row.id, row.width, row.height);
    if ((extra & RowAngle) && row.angle != stored.angle)
        doc->setItemAngle(row.id, row.angle);
    if (row.layer != stored.layer)
        doc->setItemLayer(row.id, row.layer);
    // A differing column that `extra` leaves out is skipped silently: 0x11 lets angle and prop
    // through, but not a new brush colour.
    if ((extra & RowBrushColor) && row.brushColor != stored.brushColor)
        doc->setItemBrushColor(row.id, row.brushColor);
    if ((extra & RowPenColor) && row.penColor != stored.penColor)
        doc->setItemPenColor(row.id, row.penColor);
    if ((extra & RowKeepAspectRatio) && row.keepAspectRatio != stored.keepAspectRatio)
        doc->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
    if ((extra & RowProp) && row.prop != stored.prop)
        doc->setItemProp(row.id, row.prop);
}

} // namespace zt
