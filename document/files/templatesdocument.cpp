#include "document/files/templatesdocument.h"

#include "common/files/folders.h"
#include "config/programpaths.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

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
    addOwnerAccess(templatesDocumentPath());
}

} // namespace zt
