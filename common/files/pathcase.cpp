/*
 * Finds the file a stored Windows-style path means on a file system where case matters. The path
 * is first normalized and refused if it is absolute or climbs out of the base. An exact match is
 * tried next, and only when there is none does a recursive search compare folder entries ignoring
 * case. Either result must still lie inside the base once links are resolved.
 */
#include "common/files/pathcase.h"

#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

// Depth first through the entries matching each component ignoring case; where
// two entries differ only in case, the exact spelling is tried first.
QString pathcaseFind(const QString &at, const QStringList &parts, int index)
{
    if (index == parts.size())
        return at;
    const QString &part = parts.at(index);
    const QString direct = at + QLatin1Char('/') + part;
    if (QFileInfo::exists(direct)) {
        // An exact match may still be a dead end further down. For "img/A.png" with folders "img"
        // and "IMG", where only "IMG" holds the file, the search of "img" comes back empty and the
        // loop below goes on to "IMG".
        const QString found = pathcaseFind(direct, parts, index + 1);
        if (!found.isEmpty())
            return found;
    }
    const QStringList names = QDir(at).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                 | QDir::NoDotAndDotDot,
                                                 QDir::Name);
    for (const QString &name : names) {
        if (name == part || name.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        const QString found = pathcaseFind(at + QLatin1Char('/') + name, parts, index + 1);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString resolveStoredPath(const QString &base, const QString &stored)
{
    if (base.isEmpty() || stored.isEmpty() || isWindowsAbsolutePath(stored))
        return QString();
    const QString rel = normalizeSlashPath(stored);
    // Cleaning has moved any climb to the front, so "a/../../b" arrives here as "../b" and testing
    // the start is enough.
    if (rel.startsWith(QLatin1Char('/')) || rel == QLatin1String("..") || rel.startsWith(QLatin1String("../")))
        return QString();
    const QDir baseDir(base);
    const QString exact = baseDir.filePath(rel);
    if (!isInsideDir(exact, baseDir))
        return QString();
    // An exact match that leads outside ends the search; no other spelling is tried.
    if (QFileInfo::exists(exact))
        return isResolvedInside(exact, base) ? exact : QString();

    QStringList parts;
    for (const QString &part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String("."))
            parts.append(part);
    }
    const QString found = pathcaseFind(baseDir.path(), parts, 0);
    // A link that leads out of the base is no file of it.
    return found.isEmpty() || isResolvedInside(found, base) ? found : QString();
}

} // namespace zt
