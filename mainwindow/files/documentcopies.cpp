#include "mainwindow/files/documentcopies.h"

#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "config/programpaths.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace zt {

QString filesListBeside(const QString &documentFile)
{
    const QFileInfo info(documentFile);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".files");
}

SaveAsTarget checkSaveAsTarget(const QString &chosen, const QString &documentFolder)
{
    if (!documentFolder.isEmpty() && isInsideDir(QFileInfo(chosen).absoluteFilePath(), QDir(documentFolder)))
        return SaveAsTarget::InsideDocumentFolder;
    if (QFileInfo::exists(chosen))
        return SaveAsTarget::Exists;
    if (QFileInfo::exists(filesListBeside(chosen)))
        return SaveAsTarget::FilesListBeside;
    return SaveAsTarget::Usable;
}

QStringList copyDocumentMediaFolders(const QString &fromFolder, const QString &toFolder)
{
    QStringList errors;
    for (const QString &name : documentMediaFolders()) {
        const QString source = fromFolder + QLatin1Char('/') + name;
        if (name == QLatin1String("internal") && !QFileInfo::exists(source))
            continue;
        QString error;
        if (copyDirRecursive(source, toFolder + QLatin1Char('/') + name, &error) != 0)
            errors << error;
    }
    return errors;
}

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
