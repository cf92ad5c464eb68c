#pragma once
// The Czech names of the item types and the type table of each media-list
// mode: which types a mode lists, under which name, and the 1-based place of
// that name among the table's names in Czech order (types of one name share
// the number).

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

struct TypeEntry {
    QString type;
    QString name;
    int order = 0;
};

// The display name of an item type (exact, case-sensitive match); empty for
// any other type.
QString mediaTypeName(const QString &type);
// The types a media-list mode lists, in the table's order.
QStringList mediaTypesForMode(int mode);
// The type table of a mode.
QList<TypeEntry> mediaTypeEntries(int mode);
// The first entry of the table for the type; null when the table has none.
const TypeEntry *mediaTypeEntryOf(const QList<TypeEntry> &entries, const QString &type);

} // namespace zt
