#pragma once
// A consistent copy of an open database in another file, as SQLite's
// VACUUM INTO writes it: the copy holds one state of the database and the
// database itself is only read.

#include <QSqlDatabase>
#include <QString>

namespace zt {

// Writes the database of the open connection into target, which must not
// exist yet or be an empty file. False with the driver's text in *error
// (when given) on failure.
bool copyDatabaseInto(QSqlDatabase &db, const QString &target, QString *error = nullptr);

} // namespace zt
