#pragma once
// The context menu choice of the media tab and the album preview, which show
// each entry in three rows (spacer, picture, caption) of a content column 1.

#include <QList>
#include <QPoint>

class QAbstractItemView;

namespace zt {

// The entries (ascending positions) a right click at the point offers the menu
// for: the selected entries when the click lies on a selected cell, none when
// it lies elsewhere; without a selection the entry of a picture or caption cell.
QList<int> previewMenuEntries(const QAbstractItemView *view, const QPoint &pos);

} // namespace zt
