#pragma once
// The integer columns of another document's item and page rows, read in 64
// bits and held against the ranges the store keeps them in (the records'
// 32-bit fields). The item readers keep only the low 32 bits, so a width of 2^31
// would arrive as -2^31; a transfer leaves such rows out instead of writing
// them wrapped.

#include <QSet>
#include <QSqlDatabase>

namespace zt {

// The ids, as the item readers give them, of the page's item rows (pageId
// below 0: of every page) with an integer column outside its range. Columns
// an older layout lacks are not asked for.
QSet<int> itemsOutOfRange(const QSqlDatabase &db, int pageId);

// Whether the page row has an integer column outside its range; its
// properties are then not taken over.
bool pageOutOfRange(const QSqlDatabase &db, int pageId);

// Whether the value fits the store's integer columns.
inline bool fitsStoreInt(qint64 value)
{
    return value >= -2147483647LL - 1 && value <= 2147483647LL;
}

} // namespace zt
