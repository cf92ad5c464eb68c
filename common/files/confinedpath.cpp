/*
 * Judges paths in two stages, first by name alone and then by where the file system really leads
 * once links are resolved. confinePath does both for a relative path and reports which case it
 * met; the other checks take a whole path and compare it with the base after resolvedPath has been
 * applied to both. Resolving both sides matters, because a base reached through a link would
 * otherwise not match the files in it.
 */
#include "common/files/confinedpath.h"

#include "common/files/pathcase.h"
#include "common/files/pathtests.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

bool leavesBaseByName(const QString &relative)
{
    if (isWindowsAbsolutePath(relative))
        return true;
    const QString clean = normalizeSlashPath(relative);
    // The slash in "../" matters: "a/../../b" cleans to "../b" and is refused, while a file named
    // "..b" is an ordinary name.
    return clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) || clean.startsWith(QLatin1Char('/'));
}

PathConfinement confinePath(const QString &base, const QString &relative, QString *found)
{
    if (leavesBaseByName(relative))
        return PathConfinement::Outside;
    const QString folder = base.isEmpty() ? QStringLiteral(".") : base;
    QString path = QDir(folder).filePath(normalizeSlashPath(relative));
    QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so the link test must come before
    // the lookup that ignores letter case.
    if (!info.exists()) {
        if (info.isSymLink()) {
            // A dangling link: where it points decides only whether it leaves.
            const QString target = QDir::cleanPath(info.absoluteDir().absoluteFilePath(info.symLinkTarget()));
            const QString realBase = QFileInfo(folder).canonicalFilePath();
            return realBase.isEmpty() || !isInsideDir(target, QDir(realBase)) ? PathConfinement::Outside
                                                                               : PathConfinement::Missing;
        }
        path = resolveStoredPath(folder, relative);
        if (path.isEmpty())
            return PathConfinement::Missing;
        info = QFileInfo(path);
    }
    const QString real = info.canonicalFilePath();
    const QString realBase = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || realBase.isEmpty())
        return PathConfinement::Missing;
    // Comes before the file type test, so a link to a device outside the base is reported as
    // Outside, not NotRegular.
    if (!isInsideDir(real, QDir(realBase)))
        return PathConfinement::Outside;
    if (!info.isFile() && !info.isDir())
        return PathConfinement::NotRegular;
    // Written for Inside alone; with any other result the caller's string keeps its old value.
    if (found)
        *found = path;
    return PathConfinement::Inside;
}

QString resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink())
        return QString();
    QString rest = info.fileName();
    QString up = info.path();
    // Climbs to the nearest existing folder, collecting the names passed. With only "/data"
    // present, "/data/new/a.txt" gives the rest "new/a.txt" and up "/data". A dangling link also
    // stops the climb; its canonical path is empty, and so is the result.
    while (!QFileInfo::exists(up) && !QFileInfo(up).isSymLink()) {
        const QFileInfo step(up);
        if (step.isRoot() || step.path() == up)
            return QString();
        rest = step.fileName() + QLatin1Char('/') + rest;
        up = step.path();
    }
    const QString base = QFileInfo(up).canonicalFilePath();
    if (base.isEmpty())
        return QString();
    return QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool isResolvedInside(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty() || baseFolder.isEmpty())
        return false;
    // A base that does not exist yet is judged where it would lie.
    const QString realBase = resolvedPath(QFileInfo(baseFolder).absoluteFilePath());
    const QString real = resolvedPath(QFileInfo(path).absoluteFilePath());
    return !realBase.isEmpty() && !real.isEmpty() && isInsideDir(real, QDir(realBase));
}

QString confinedRegularFile(const QString &path, const QString &baseFolder)
{
    // isFile() follows links, so a link to a regular file passes here and its target's place is
    // judged by the second test.
    if (!QFileInfo(path).isFile() || !isResolvedInside(path, baseFolder))
        return QString();
    return path;
}

OpenedUserFile openConfinedRegularFile(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty() || baseFolder.isEmpty())
        return OpenedUserFile();
    const QString realBase = resolvedPath(QFileInfo(baseFolder).absoluteFilePath());
    const QString real = resolvedPath(QFileInfo(path).absoluteFilePath());
    if (realBase.isEmpty() || real.isEmpty() || !isInsideDir(real, QDir(realBase)))
        return OpenedUserFile();
    // Opens the resolved path that was judged, not the name passed in, which may itself be a link.
    return OpenedUserFile::open(real);
}

} // namespace zt
