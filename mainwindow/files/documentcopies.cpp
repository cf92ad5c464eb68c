/*
 * Tests a save-as target and copies media folders; the copy does not run the test itself, so a
 * caller has to do that first.
 */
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
    // Only the last suffix goes: "/d/a.b.zt" gives "/d/a.b.files".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".files");
}

SaveAsTarget checkSaveAsTarget(const QString &chosen, const QString &documentFolder)
{
    // An empty folder skips this test, since QDir would take it as the working directory. An
    // existing file inside the folder is reported as inside, not as existing.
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
        QString error;
        // Zero means success; otherwise the text is kept and the loop goes on.
        if (copyDirRecursive(fromFolder + QLatin1Char('/') + name, toFolder + QLatin1Char('/') + name, &error) != 0)
            errors << error;
    }
    return errors;
}

} // namespace zt
