/*
 * Lets the author's home-folder state decide when it is 0 or 1, and otherwise searches for the
 * path below the current document's folder.
 */
#include "common/paths/localfilemissing.h"

#include "common/paths/documentpaths.h"
#include "common/files/pathcase.h"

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
