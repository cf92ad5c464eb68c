#pragma once
// The audit dump: the audit columns of every row of the audited tables of a
// database, one line per row, as UTF-8 text with CR LF line ends, ended by the
// line "OK" (a dump without it is incomplete).

#include <QSqlDatabase>
#include <QString>

namespace zt {

// For each audited table in its fixed order and each row in id order:
// "<table> <id>\t<created_by>\t<created_on>\t<updated_on>\t<packed sync_id>".
// The file is written whole: true only when every line and "OK" reached it; a
// failure keeps any file that was there before.
bool writeAuditDump(const QString &path, const QSqlDatabase &db);

} // namespace zt
