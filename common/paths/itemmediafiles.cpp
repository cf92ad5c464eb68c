/*
 * Forwards media requests to callbacks kept in one process-wide hook set, and works out where a
 * stored media path lies on disk. The forwarding functions look their hook up on each call, so
 * setItemMediaHooks takes effect at once; before it runs they give their own fallback answer.
 * itemMediaFilePath needs no hook: it searches the media base first and only then builds the place
 * of a missing file.
 */
#include "common/paths/itemmediafiles.h"

#include "common/paths/documentpaths.h"
#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/paths/localfilemissing.h"
#include "common/files/pathcase.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace zt {

namespace {
ItemMediaHooks &itemmediafilesHooks()
{
    // Built on the first call, so it can be used however early a caller runs; its hooks start out
    // empty.
    static ItemMediaHooks hooks;
    return hooks;
}
} // namespace

void setItemMediaHooks(const ItemMediaHooks &hooks)
{
    // The whole set is replaced: a hook left empty in the argument also switches off the one
    // installed before.
    itemmediafilesHooks() = hooks;
}

int fetchItemMediaFile(const QString &path, const QString &author, unsigned flags, int pageId,
                       const QList<int> &requesterIds)
{
    const auto &fetch = itemmediafilesHooks().ensureDocFile;
    return fetch ? fetch(path, author, flags, pageId, requesterIds) : int(ItemFileNotAvailable);
}

int raiseItemMediaFile(const QString &path, const QString &author, unsigned flags, int pageId,
                       const QList<int> &requesterIds)
{
    const auto &raise = itemmediafilesHooks().raiseDocFile;
    return raise ? raise(path, author, flags, pageId, requesterIds) : int(ItemFileNotAvailable);
}

int resolveItemMedia(const ItemMediaRequest &request)
{
    const ItemMediaHooks &hooks = itemmediafilesHooks();
    return hooks.resolveItemMedia ? hooks.resolveItemMedia(request) : ItemFileNotAvailable;
}

QString fetchUrlFile(const QString &url, int requesterId)
{
    const ItemMediaHooks &hooks = itemmediafilesHooks();
    return hooks.fetchUrlFile ? hooks.fetchUrlFile(url, requesterId) : QString();
}

void holdDownloadStarts(bool held)
{
    const ItemMediaHooks &hooks = itemmediafilesHooks();
    if (hooks.holdDownloadStarts)
        hooks.holdDownloadStarts(held);
}

int nextTransientRequesterId()
{
    // Counts down from -1; past the smallest int it starts at -1 again.
    static int counter = 0;
    // The limit is tested before subtracting because going below the smallest int would be
    // undefined behaviour. Starting from 0, the first call returns -1, and 0 itself is never
    // handed out.
    counter = counter == std::numeric_limits<int>::min() ? -1 : counter - 1;
    return counter;
}

bool exerciseFilesInHomeCopy(const QString &path, const QString &author, int pageId)
{
    const ItemMediaHooks &hooks = itemmediafilesHooks();
    if (hooks.webItemFilesPresent)
        return hooks.webItemFilesPresent(path, author, pageId);
    return isLocalFileMissing(path, author);
}

QWidget *mediaPlayerParent()
{
    const ItemMediaHooks &hooks = itemmediafilesHooks();
    return hooks.playerParent ? hooks.playerParent() : nullptr;
}

QString itemMediaFilePath(bool home, const QString &path)
{
    if (currentDocumentDir().isEmpty() || path.isEmpty() || isWindowsAbsolutePath(path))
        return QString();
    const QString base = mediaBaseDir(home);
    // The search on disk comes first because it accepts spellings that differ from the real file
    // name; the plain join below would miss those.
    const QString found = resolveStoredPath(base, path);
    if (!found.isEmpty())
        return found;
    const QString relative = normalizeSlashPath(path);
    const QString full = base + relative;
    // The leading slash needs its own test: joined to the base, "/a.png" would merely give a
    // doubled slash and still appear to lie inside.
    if (relative.startsWith(QLatin1Char('/')) || !isInsideDir(full, QDir(base)))
        return QString();
    // Missing, or a link that leads out: where it would lie counts only when no
    // link on the way leads out of the base (nor one at the name itself).
    if (QFileInfo(full).isSymLink() || !isResolvedInside(full, base))
        return QString();
    return full;
}

} // namespace zt
