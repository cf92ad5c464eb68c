/*
 * Answers from homeFolderState alone for states 0 and 1; otherwise a path that does not resolve is
 * missing, except empty and ":/" resource paths.
 */
#include "common/localfilemissing.h"

#include "common/documentpaths.h"
#include "common/pathcase.h"

namespace zt {

bool isLocalFileMissing(const QString &path, const QString &author)
{
    const int state = homeFolderState(author);
    if (state == 0)
        return false;
    if (state == 1)
        return true;
    if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
        return false;
    return resolveStoredPath(currentDocumentDir(), path).isEmpty();
}

} // namespace zt
