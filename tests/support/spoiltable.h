#pragma once
// Damage a document the way a failing disk does: the first page of one table's
// b-tree overwritten with bytes no page holds. The file still opens as a
// database; SQLite's check of its pages fails.

#include <QString>

namespace zt::test {

// Whether the table's root page could be found and overwritten.
bool spoilTablePage(const QString &path, const QString &table);

} // namespace zt::test
