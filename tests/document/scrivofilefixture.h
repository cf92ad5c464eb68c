#pragma once
// Helpers of the open-document tests: a second connection to the same file, as
// another process would hold it, and reads through the document's own connection.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtTest/QtTest>
#include <memory>

namespace scrivofilefixture {

// A connection of its own to the file, removed again when it goes.
class OtherConnection {
public:
    explicit OtherConnection(const QString &path, const QString &name = QStringLiteral("other"))
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool exec(const QString &sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql);
    }
    // The first column of the first row; invalid when there is none.
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return QVariant();
        return q.value(0);
    }

private:
    QString m_name;
};

// The SHA-256 of the file's bytes, or "missing" when it cannot be read.
inline QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The first column of the first row, through the open document's connection.
inline QVariant documentValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

inline bool documentExec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning() << "statement failed:" << sql << q.lastError().text();
    return ok;
}

// A new document in a fresh folder, with the stored preferences cleared, no
// autosave and "teacher" signed in; signOut() ends the sign-in again.
inline std::unique_ptr<zt::ScrivoFile> openAsTeacher(const QString &folder, const QString &file)
{
    zt::test::TestEnv::clearSettings();
    zt::prefs().load();
    zt::prefs().autoSavePeriod = 0;
    zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    return std::unique_ptr<zt::ScrivoFile>(new zt::ScrivoFile(
        zt::test::TestEnv::freshDir(folder) + QLatin1Char('/') + file + QStringLiteral(".zt"), zt::DocumentRecord()));
}

inline void signOut()
{
    zt::setCurrentUser(zt::CurrentLogin());
}

// Lets queued calls arrive.
inline void deliverQueued()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace scrivofilefixture
