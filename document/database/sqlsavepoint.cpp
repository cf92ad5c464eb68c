/*
 * Ties a savepoint to an object's lifetime, with m_open telling whether it still has to be ended.
 * The destructor and a failed release() both go through rollback(), which does nothing once the
 * flag is down.
 */
#include "document/database/sqlsavepoint.h"

#include <QSqlQuery>

namespace zt {

SqlSavepoint::SqlSavepoint(const QSqlDatabase &db, const char *name)
    : m_db(db), m_name(QLatin1String(name))
{
    QSqlQuery q(m_db);
    m_open = q.exec(QStringLiteral("SAVEPOINT ") + m_name + QLatin1Char(';'));
}

SqlSavepoint::~SqlSavepoint()
{
    rollback();
}

bool SqlSavepoint::release()
{
    if (!m_open)
        return false;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("RELEASE ") + m_name + QLatin1Char(';'))) {
        m_open = false;
        return true;
    }
    rollback();
    return false;
}

void SqlSavepoint::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    QSqlQuery q(m_db);
    // ROLLBACK TO undoes the changes but leaves the savepoint itself open, so the RELEASE has to
    // follow.
    q.exec(QStringLiteral("ROLLBACK TO ") + m_name + QLatin1Char(';'));
    q.exec(QStringLiteral("RELEASE ") + m_name + QLatin1Char(';'));
}

} // namespace zt
