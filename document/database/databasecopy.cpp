/*
 * Runs VACUUM INTO with the target bound as a value, so quotes in the path need no escaping;
 * failures come back as text.
 */
#include "document/database/databasecopy.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zt {

bool copyDatabaseInto(QSqlDatabase &db, const QString &target, QString *error)
{
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("vacuum into :file"))) {
        q.bindValue(QStringLiteral(":file"), target);
        if (q.exec())
            return true;
    }
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace zt
