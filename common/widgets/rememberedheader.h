#pragma once
// The remembered column layout of the configurators' tables: one state per
// configurator class, kept in memory until the program ends, so that a column
// width the author changed holds for the next table of the same kind.

#include <QByteArray>
#include <QList>

class QHeaderView;

namespace zt {

// Restores the header from state when it is not empty; otherwise gives the
// columns the widths and saves the header into state at once. From then on
// every column resize saves the header into state again (state must outlive
// the header: a program-wide value).
void rememberHeaderLayout(QHeaderView *header, QByteArray *state, const QList<int> &widths);

} // namespace zt
