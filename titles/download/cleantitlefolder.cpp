#include "titles/download/cleantitlefolder.h"

#include "common/files/folders.h"
#include "common/paths/documentpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

namespace {

bool cleantitlefolderSameDir(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The file name a keep argument names in the folder (a name or a path).
QString cleantitlefolderKeptName(const QString &keep)
{
    return keep.isEmpty() ? QString() : QFileInfo(keep).fileName();
}

} // namespace

bool cleanTitleFolder(const QString &folder, const QString &keepFirst, const QString &keepSecond)
{
    const QFileInfo about(folder);
    if (folder.isEmpty() || about.isSymLink() || !about.isDir())
        return false;
    const QString parent = QFileInfo(about.absoluteFilePath()).absolutePath();
    if (!cleantitlefolderSameDir(parent, dataDocumentsDir()) && !cleantitlefolderSameDir(parent, homeDocumentsPath()))
        return false;
    const QDir dir(about.absoluteFilePath());
    const QString keptA = cleantitlefolderKeptName(keepFirst);
    const QString keptB = cleantitlefolderKeptName(keepSecond);
    const QFileInfoList found =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Other title databases of the folder and their stored lists stay.
    QStringList otherDatabases;
    for (const QFileInfo &entry : found)
        if (!entry.isSymLink() && entry.isFile() && entry.suffix().compare(QLatin1String("zt"), Qt::CaseInsensitive) == 0)
            otherDatabases << entry.completeBaseName() + QStringLiteral(".files");
    bool ok = true;
    for (const QFileInfo &entry : found) {
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isDir()) {
            if (name == keptA || name == keptB)
                continue;
            if (!entry.isSymLink()
                && (entry.suffix().compare(QLatin1String("zt"), Qt::CaseInsensitive) == 0
                    || otherDatabases.contains(name)))
                continue;
            // A link goes as a link; what it points to stays.
            if (!QFile::remove(entry.filePath()) && !removeFile(entry.filePath()))
                ok = false;
            continue;
        }
        const QString inside = entry.absoluteFilePath();
        if (!inside.startsWith(dir.absolutePath() + QLatin1Char('/')))
            continue;
        removeDirRecursive(inside);
        if (QFileInfo::exists(inside))
            ok = false;
    }
    return ok;
}

} // namespace zt
