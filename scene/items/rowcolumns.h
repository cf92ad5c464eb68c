#pragma once

namespace zt {

class ScrivoFile;
struct FileItem;

// Columns an item writes back besides its position, size and layer.
enum RowExtraColumn {
    RowAngle = 0x1,
    RowBrushColor = 0x2,
    RowPenColor = 0x4,
    RowKeepAspectRatio = 0x8,
    RowProp = 0x10,
};

// Writes the columns of `row` that differ from `stored`: the position only
// when the stored row does not ignore moves, then size, angle, layer, brush,
// pen, aspect and prop (the extra ones only where `extra` names them).
void writeChangedRowColumns(ScrivoFile *doc, const FileItem &row, const FileItem &stored, int extra);

} // namespace zt
