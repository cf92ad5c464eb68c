/*
 * Collects paths into a hash through one insert, which chooses the key form. Single files reach it
 * directly, folders through a recursive walk that extends the path prefix at each level. The case
 * rule is process-wide and applied as a path is stored, so it must not change while a set is in
 * use.
 */
#include "document/transfer/usedfileset.h"

#include "common/tables/constanttables.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {
int usedFileSetCaseOverride = -1;
}

void UsedFileSet::setCaseSensitiveOverride(int caseSensitive)
{
    usedFileSetCaseOverride = caseSensitive;
}

bool UsedFileSet::keysCaseSensitive()
{
    return usedFileSetCaseOverride < 0 ? caseSensitiveFileNames : usedFileSetCaseOverride != 0;
}

void UsedFileSet::insert(const QString &path, int itemId)
{
    if (keysCaseSensitive()) {
        QHash<QString, UsedFile>::insert(path, UsedFile{path, itemId});
        return;
    }
    // "Img/A.png" and "img/a.PNG" share the key "img/a.png". Lookups made directly on the hash
    // need the lowered path too.
    const QString key = path.toLower();
    if (!contains(key))
        QHash<QString, UsedFile>::insert(key, UsedFile{path, itemId});
}

void UsedFileSet::addFile(QString &path, int itemId)
{
    if (QFileInfo(path).fileName().isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    insert(path, itemId);
}

void UsedFileSet::addFolder(const QString &baseFolder, QString folder, int itemId)
{
    if (!folder.isEmpty()) {
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The walk appends names directly to this prefix: without the slash, a.png in media would
        // be stored as "mediaa.png".
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    }
    addFolderRecursively(baseFolder, folder, itemId);
}

void UsedFileSet::addFolderRecursively(const QString &baseFolder, const QString &folder, int itemId)
{
    // Only the listing uses the base folder; the stored paths are built from folder alone.
    const QString listed = baseFolder.isEmpty() ? folder : QDir(baseFolder).absoluteFilePath(folder);
    QDir dir(listed);
    // Links are not followed: a link inside a media folder may point anywhere.
    const QStringList files = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : files)
        insert(folder + name, itemId);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : folders)
        addFolderRecursively(baseFolder, folder + name + QLatin1Char('/'), itemId);
}

} // namespace zt
