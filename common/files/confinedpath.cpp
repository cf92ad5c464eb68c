#include "common/files/confinedpath.h"

#include "common/files/pathtests.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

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
    if (!QFileInfo(path).isFile() || !isResolvedInside(path, baseFolder))
        return QString();
    return path;
}

} // namespace zt
