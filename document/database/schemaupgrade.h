#pragma once
// Brings a document file of any earlier layout up to the layout of
// createDocumentSchema. Files carry no version number: a fixed, ordered list of
// statements is run, each of which either changes the file or fails because its
// change is already there.

#include <QSqlDatabase>
#include <QString>

namespace zt {

// Runs the list on the connection (the default connection when none is given),
// then removes the users that are not shared, are deactivated or hidden and
// blanks the personal columns of the rest. Every statement commits by itself, so
// the connection must not be inside a transaction. When something went wrong the
// user is told that the data model could not be updated (not for a file outside
// the home documents folder while items are created in the home folder).
// Result: 0 when a statement changed the file; -1 when nothing changed and the
// file is read-only; 1 when nothing changed otherwise (the file was up to date).
int upgradeDocumentSchema();
int upgradeDocumentSchema(const QSqlDatabase &db);

// Whether upgradeDocumentSchema would change the file's layout: some statement
// of the list is not refused. Only prepares, so a read-only connection serves;
// true when the connection is not SQLite's.
bool documentSchemaNeedsUpgrade(const QSqlDatabase &db);

} // namespace zt
