// The documents row of the open document (title properties, style sheet, text
// pictures, update time), the preferences one login owns, and the rows of the
// users the document is shared with.

#include "document/scrivofile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

void ScrivoFile::updateDocument(const DocumentRecord &record)
{
    if (!checkDocumentOwner())
        return;
    // The owner and the style sheet have writers of their own; the cached copy
    // stays the copy of this document's row, whatever id the record carries.
    const DocumentRecord cached = m_document;
    m_document = record;
    m_document.id = cached.id;
    m_document.createdBy = cached.createdBy;
    m_document.styles = cached.styles;
    markChanged(-1);

    QSqlQuery q(database);
    q.prepare(QStringLiteral("update documents set\n"
                             "name = :name,\n"
                             "desc = :desc,\n"
                             "width = :width,\n"
                             "height = :height,\n"
                             "dbl_pg = :dblPg,\n"
                             "txt2img = :txt2img,\n"
                             "start_page = :startPage,\n"
                             "assoc_zt_file = :assoc,\n"
                             "bgcol1 = :bgcol1\n"
                             "where id = :id;"));
    q.bindValue(QStringLiteral(":name"), textParam(record.name));
    q.bindValue(QStringLiteral(":desc"), textParam(record.desc));
    q.bindValue(QStringLiteral(":width"), record.width);
    q.bindValue(QStringLiteral(":height"), record.height);
    q.bindValue(QStringLiteral(":dblPg"), record.dblPg ? 1 : 0);
    q.bindValue(QStringLiteral(":txt2img"), record.txt2img ? 1 : 0);
    q.bindValue(QStringLiteral(":startPage"), record.startPage);
    q.bindValue(QStringLiteral(":assoc"), textParam(record.assocZtFile));
    q.bindValue(QStringLiteral(":bgcol1"), textParam(record.bgcol1));
    q.bindValue(QStringLiteral(":id"), m_documentId);
    execDocumentWrite(q);
}

bool ScrivoFile::updateDocumentStyles(const QString &styles)
{
    if (!checkDocumentOwner())
        return false;
    markChanged(-1);
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update documents\nset styles = :styles\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":styles"), textParam(styles));
    q.bindValue(QStringLiteral(":id"), m_documentId);
    if (!execDocumentWrite(q))
        return false;
    m_document.styles = styles;
    return true;
}

void ScrivoFile::setDocumentTxt2Img(bool txt2img)
{
    if (!checkDocumentOwner())
        return;
    markChanged(-1);
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update documents\nset txt2img = :txt2img\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":txt2img"), txt2img ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), m_documentId);
    execDocumentWrite(q);
    m_document.txt2img = txt2img;
}

void ScrivoFile::setDocumentUpdatedOn(const QString &time, QSqlDatabase *connection)
{
    // A file holds one documents row; the stamp goes to every row there is.
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update documents set updated_on = :time;"));
    q.bindValue(QStringLiteral(":time"), textParam(time));
    if (!execDocumentWrite(q) || connection)
        return;
    markChanged(-1);
    reloadDocumentRecord();
}

QMap<QString, QString> ScrivoFile::preferencesCreatedBy(const QString &login) const
{
    QMap<QString, QString> owned;
    for (auto it = m_preferences.constBegin(); it != m_preferences.constEnd(); ++it)
        if (it->createdBy == login)
            owned.insert(it.key(), it->value);
    return owned;
}

int ScrivoFile::insertUser(const UserRecord &user, QSqlDatabase *connection)
{
    // Password, colour and role are never copied into a document.
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("insert into users(login, passwd, color, role, share, login2)\n"
                             "values(:login,\n'',\n'',\n'',\n:share,\n:login2\n);"));
    q.bindValue(QStringLiteral(":login"), textParam(user.login));
    q.bindValue(QStringLiteral(":share"), user.share ? 1 : 0);
    q.bindValue(QStringLiteral(":login2"), textParam(user.login2));
    if (!q.exec()) {
        // A login that is already there is refused by its key, as intended;
        // anything else is a failed write.
        const QString code = q.lastError().nativeErrorCode();
        if (code != QLatin1String("19") && code != QLatin1String("1555") && code != QLatin1String("2067"))
            ScrivoFile::noteFailedWrite(q);
        return -1;
    }
    if (!connection)
        markChanged(-1);
    return q.numRowsAffected() == 1 ? 0 : -1;
}

bool ScrivoFile::deleteUser(const QString &login, QSqlDatabase *connection)
{
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("delete from users where login = :login;"));
    q.bindValue(QStringLiteral(":login"), textParam(login));
    if (!execDocumentWrite(q))
        return false;
    if (!connection)
        markChanged(-1);
    return true;
}

} // namespace zt
