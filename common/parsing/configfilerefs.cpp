#include "common/parsing/configfilerefs.h"

#include "common/parsing/filereferences.h"

#include <QDir>

namespace zt {

bool collectConfigFileRefs(QStringList &files, const QString &folder, const QString &path, bool omitMissing,
                           int depth)
{
    QList<FileReference> refs;
    if (!scanFileReferences(refs, QDir(folder), path, omitMissing, depth))
        return false;
    for (const FileReference &ref : qAsConst(refs))
        files.append(ref.path);
    return true;
}

} // namespace zt
