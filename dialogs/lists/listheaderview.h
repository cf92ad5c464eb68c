#pragma once
// The caption strip above a list's table: a table view of its own with no
// headers, scroll bars, grid, selection or frame, scrolled by pixels with the
// table and tracking the mouse for its sort captions and column borders.

class QTableView;

namespace zt {

void setupListHeaderView(QTableView *view);

} // namespace zt
