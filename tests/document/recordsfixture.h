#pragma once
// A small document file for the tests of the document records and the cache:
// the program's own layout, then the rows a test spells out as statements.

#include "document/database/documentschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest/QtTest>

namespace recordsfixture {

// Creates the file with the document layout and runs the statements on it. A
// statement that fails fails the test.
inline bool writeDocument(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("recordsfixture");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return false;
        zt::createDocumentSchema(db);
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A pages row with the columns the cache reads.
inline QString pageRow(int id, int ord, int masterId = 0, const QString &sub = QString(),
                       int hidden = 0, const QString &createdBy = QString(), int width = 0)
{
    return QStringLiteral("insert into pages (id, ord, doc_id, master_id, sub, hidden, created_by, "
                          "width) values (%1, %2, 1, %3, '%4', %5, '%6', %7)")
        .arg(id)
        .arg(ord)
        .arg(masterId)
        .arg(sub)
        .arg(hidden)
        .arg(createdBy)
        .arg(width);
}

inline QString documentRow(int dblPg, int startPage, int width = 800)
{
    return QStringLiteral("insert into documents (id, name, width, height, dbl_pg, start_page) "
                          "values (1, 'd', %1, 600, %2, %3)")
        .arg(width)
        .arg(dblPg)
        .arg(startPage);
}

} // namespace recordsfixture
