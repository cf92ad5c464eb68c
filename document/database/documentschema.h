#pragma once
// The layout of a document file (.zt): fourteen tables, four indexes and twelve
// triggers that stamp created_on and updated_on. Files of other copies of the
// program share this layout, so its names, types and defaults are fixed.

#include <QSqlDatabase>
#include <QString>

namespace zt {

// Lays the whole layout into the database. Every table is dropped first, so a
// filled file is left as an empty document. Results are not inspected: a file
// that cannot be written is noticed by the statements that follow. Runs in
// whatever transaction state the connection is in.
void createDocumentSchema();
void createDocumentSchema(const QSqlDatabase &db);

// The fixed statement that makes one piece of the layout, by the piece's name: a
// table ("items"), an index ("items_pg_id_idx"), a trigger ("pages_upd_trig") or
// one of the foreign-key statements ("documents_pages_fk"), which SQLite rejects
// and which are issued all the same. Empty for any other name.
QString schemaStatement(const QString &name);

// Drops the table of web items handed to the export and makes it again, empty.
// False when it could not be made.
bool recreateWebFilesTable(const QSqlDatabase &db);

} // namespace zt
