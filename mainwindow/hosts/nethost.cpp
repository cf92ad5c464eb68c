/*
 * Connects the download manager and the media items in both directions. MainWindowNetHost answers
 * the manager's questions about the window and passes its news on, while installItemMediaHooks
 * installs the functions through which items ask for files. The hooks that need the manager look
 * up NetUtils::instance() at each call and keep no pointer to it. While there is none they answer
 * that the file is not available, give an empty string or do nothing.
 */
#include "mainwindow/hosts/nethost.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "net/media/netutils.h"
#include "scene/items/media/abstractaudioplayer.h"

#include <QPointer>

namespace zt {

MainWindowNetHost::MainWindowNetHost(MainWindow *owner) : QObject(owner), window(owner) {}

// Gives two results: the ids as the return value and the page through pageId, which is overwritten
// in each case.
QSet<int> MainWindowNetHost::shownItemIds(int &pageId)
{
    // The current page only while the view shows it; 0 otherwise.
    ScrivoFile *document = currentDocument();
    pageId = document && window->mainSceneShown() ? document->actPageId() : 0;
    QSet<int> ids = window->visibleItemIds();
    // The audio player waiting for its file counts as shown.
    AbstractAudioPlayer::addPendingRequest(ids);
    return ids;
}

void MainWindowNetHost::reshowCurrentPage()
{
    window->showCurrentPage();
}

void MainWindowNetHost::mediaDownloaded(int id, bool refreshItem)
{
    window->mediaDownloaded(id, refreshItem);
}

GraphicsFileItem *MainWindowNetHost::findItem(int id)
{
    return window->findItem(id);
}

QWidget *MainWindowNetHost::dialogParent()
{
    return dialogParentWindow();
}

namespace {

// The download manager's answer for an item's file; with onlyRaise, only a
// download already under way is raised.
int nethostEnsureDocFile(const QString &path, const QString &author, unsigned flags, int pageId,
                         const QList<int> &requesterIds, bool onlyRaise)
{
    NetUtils *net = NetUtils::instance();
    if (!net)
        return int(ItemFileNotAvailable);
    // The manager works on a local copy, so the caller's path stays as it was.
    QString relative = path;
    // The request flags carry the priority; a request without one is a page
    // item's.
    const unsigned priority = flags ? flags : itemRequestPriority;
    // An answer of -3 becomes ItemFileNotAvailable, the same value as without a manager; other
    // answers pass through unchanged.
    const int answer = net->ensureDocFile(relative, author, priority, pageId, &requesterIds, onlyRaise);
    return answer == -3 ? int(ItemFileNotAvailable) : answer;
}

} // namespace

void MainWindowNetHost::installItemMediaHooks(MainWindow *window)
{
    // The hooks stay installed after this call and may outlive the window. The guarded pointer
    // turns null when the window is destroyed, so playerParent then gives no parent instead of a
    // dangling one.
    QPointer<MainWindow> owner(window);
    ItemMediaHooks hooks;
    hooks.ensureDocFile = [](const QString &path, const QString &author, unsigned flags, int pageId,
                             const QList<int> &requesterIds) {
        return nethostEnsureDocFile(path, author, flags, pageId, requesterIds, false);
    };
    hooks.raiseDocFile = [](const QString &path, const QString &author, unsigned flags, int pageId,
                            const QList<int> &requesterIds) {
        return nethostEnsureDocFile(path, author, flags, pageId, requesterIds, true);
    };
    // Answered without the download manager, so it works while there is none. The hook's last
    // argument is not used.
    hooks.webItemFilesPresent = [](const QString &path, const QString &author, int) {
        QString relative = path;
        return webItemFilesPresent(relative, false, author, 0);
    };
    hooks.playerParent = [owner]() -> QWidget * { return owner.data(); };
    hooks.resolveItemMedia = [](const ItemMediaRequest &request) {
        NetUtils *net = NetUtils::instance();
        if (!net)
            return int(ItemFileNotAvailable);
        QString path = request.path;
        return net->resolveItemMedia(path, request.singleFile, request.author, request.webItemId, request.priority,
                                     request.pageId, request.waitPageId, request.waitItemId,
                                     request.videoPlayerPage, request.allowFetch);
    };
    hooks.fetchUrlFile = [](const QString &url, int requesterId) {
        NetUtils *net = NetUtils::instance();
        return net ? net->fetchUrlFile(url, requesterId) : QString();
    };
    hooks.holdDownloadStarts = [](bool held) {
        NetUtils *net = NetUtils::instance();
        if (!net)
            return;
        // Read before setStartsHeld overwrites it. Finished downloads are processed only on the
        // change from held to free: true followed by false runs them once, a second false does
        // not.
        const bool wasHeld = net->startsHeld();
        net->setStartsHeld(held);
        if (!held && wasHeld)
            net->processFinishedDownloads();
    };
    setItemMediaHooks(hooks);
}

} // namespace zt
