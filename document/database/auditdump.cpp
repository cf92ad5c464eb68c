/*
 * Gathers the dump of all tables in memory and hands it to the file writer only after the last
 * row, so a query that fails ends the call before the file is touched.
 */
#include "document/database/auditdump.h"

#include "common/files/savefile.h"
#include "common/parsing/packedtext.h"
#include "document/scrivofile.h"

#include <QSqlQuery>

namespace zt {

bool writeAuditDump(const QString &path, const QSqlDatabase &db)
{
    QByteArray dump;
    // The table names come from the fixed list only.
    for (const QString &table : ScrivoFile::auditedTables()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select created_by, created_on, updated_on, sync_id, id from ") + table +
                    QStringLiteral(" order by id;")))
            return false;
        while (q.next()) {
            // The id is selected last but written first, hence value 4 ahead of value 0.
            dump += table.toUtf8() + ' ' + QByteArray::number(q.value(4).toLongLong()) + '\t' +
                    q.value(0).toString().toUtf8() + '\t' + q.value(1).toString().toUtf8() + '\t' +
                    q.value(2).toString().toUtf8() + '\t' + packText6(q.value(3).toString().toUtf8()) + "\r\n";
        }
    }
    dump += "OK\r\n";
    return saveFileWhole(path, dump);
}

} // namespace zt
