#include "document/files/templatesdocument.h"

#include "common/files/folders.h"
#include "config/programpaths.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace zt {

bool createMediaFolders(const QString &folder, bool wipe)
{
    if (wipe)
        removeDirRecursive(folder);
    if (!QDir().mkpath(folder))
        return false;
    for (const char *name : {"images", "swf", "video", "ext", "audio"})
        if (!QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)))
            return false;
    return true;
}

QString templatesDocumentPath()
{
    return programFolder() + QStringLiteral("/templates/templates.zt");
}

void ensureTemplatesDocument()
{
    const QString folder = programFolder() + QStringLiteral("/templates");
    if (QFileInfo::exists(folder))
        return;
    if (!createMediaFolders(folder, false))
        return;
    // The store opens its files on the default connection; while another
    // document holds it, making this one would take it away.
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return;
    DocumentRecord record;
    record.name = QStringLiteral("templates");
    {
        ScrivoFile templates(templatesDocumentPath(), record);
    }
    // Every page of the template document is a template the chooser offers:
    // the first page a new document gets would be offered as a blank,
    // nameless one.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zt_new_templates"));
        db.setDatabaseName(templatesDocumentPath());
        if (db.open()) {
            QSqlQuery(db).exec(QStringLiteral("delete from pages"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("zt_new_templates"));
    addOwnerAccess(templatesDocumentPath());
}

} // namespace zt
