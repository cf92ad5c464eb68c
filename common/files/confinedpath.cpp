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
    return clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) || clean.startsWith(QLatin1Char('/'));
}

PathConfinement confinePath(const QString &base, const QString &relative, QString *found)
{
    if (leavesBaseByName(relative))
        return PathConfinement::Outside;
    const QString folder = base.isEmpty() ? QStringLiteral(".") : base;
    QString path = QDir(folder).filePath(normalizeSlashPath(relative));
    QFileInfo info(path);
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
    if (!isInsideDir(real, QDir(realBase)))
        return PathConfinement::Outside;
    if (!info.isFile() && !info.isDir())
        return PathConfinement::NotRegular;
    if (found)
        *found = path;
    return PathConfinement::Inside;
}

} // namespace zt
