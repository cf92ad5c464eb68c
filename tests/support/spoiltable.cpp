/*
 * Looks up a table's root page through SQLite, closes the connection, then overwrites that page
 * directly in the file.
 */
#include "support/spoiltable.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace zt::test {

bool spoilTablePage(const QString &path, const QString &table)
{
    int root = 0;
    int pageSize = 0;
    const QString name = QStringLiteral("zt_spoil_table");
    {
        // The inner block destroys the query and the connection before removeDatabase(), which
        // needs the name to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("pragma page_size")) && q.next())
                pageSize = q.value(0).toInt();
            q.prepare(QStringLiteral("select rootpage from sqlite_master where name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next())
                root = q.value(0).toInt();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    QFile f(path);
    // Pages count from 1, so root 5 with 4096-byte pages starts at 16384. Root 0 means not found;
    // page 1 holds the database header and is refused, so the file still opens.
    if (root < 2 || pageSize <= 0 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(root - 1) * pageSize))
        return false;
    return f.write(QByteArray(pageSize, '\x77')) == pageSize;
}

} // namespace zt::test
