#include "common/webviews/pagereads.h"

#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace zt {

namespace {

// The folder as written and as it really lies (it may be named through a link).
bool pagereadsInside(const QString &path, const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (isInsideDir(path, QDir(cleanFolder)))
        return true;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && isInsideDir(path, QDir(canonicalFolder));
}

bool pagereadsDatabaseName(const QString &path)
{
    static const QRegularExpression names(
        QStringLiteral("(\\.zt|-journal|-wal|-shm|\\.zt\\.part[0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    return names.match(QFileInfo(path).fileName()).hasMatch();
}

} // namespace

QStringList pageReadableFolders(const QString &documentFolder)
{
    if (documentFolder.isEmpty())
        return {};
    const QString base = QDir::cleanPath(documentFolder);
    QStringList folders;
    for (const QString &name : documentMediaFolders())
        folders << base + QLatin1Char('/') + name;
    return folders;
}

bool isDatabaseFile(const QString &path)
{
    if (pagereadsDatabaseName(path))
        return true;
    // Only a regular file is opened: a pipe or a device would block or never end.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    return file.read(sqliteHeader.size()) == sqliteHeader;
}

bool isFileReadableByPage(const QString &given, const QStringList &folders)
{
    if (given.isEmpty() || !QFileInfo(given).isAbsolute())
        return false;
    const QString path = QDir::cleanPath(given);
    const QString resolved = resolvedPath(path);
    if (resolved.isEmpty())
        return false;
    const QFileInfo real(resolved);
    // Pipes, devices, sockets and folders are not a page's to read.
    if (real.exists() && !real.isFile())
        return false;
    bool inside = false;
    for (const QString &folder : folders) {
        if (folder.isEmpty() || !pagereadsInside(path, folder))
            continue;
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        if (!canonicalFolder.isEmpty() && resolved != canonicalFolder && isInsideDir(resolved, QDir(canonicalFolder))) {
            inside = true;
            break;
        }
    }
    // The name it is asked by and the file it leads to: one look into the file.
    return inside && !pagereadsDatabaseName(path) && !isDatabaseFile(resolved);
}

bool isReadableByPage(const QUrl &url, const QStringList &folders)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data") || scheme == QLatin1String("about"))
        return true;
    if (scheme != QLatin1String("file") || !url.host().isEmpty())
        return false;
    return isFileReadableByPage(url.toLocalFile(), folders);
}

} // namespace zt
