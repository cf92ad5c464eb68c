/*
 * Keeps the map of title downloads and the list of view hooks in function-local statics and
 * answers questions about the downloads by walking the map. Downloads enter and leave the map in
 * their own constructor and destructor too, so code that deletes one must expect the map to
 * change. Suspend notes the keys it paused and resume works through them, so the two belong
 * together.
 */
#include "titles/download/registry.h"

#include "net/media/netutils.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace zt {

namespace {

struct TitleRegistryViewHooks {
    QPointer<QObject> view;
    std::function<void()> progress;
    std::function<void()> rows;
};

QList<TitleRegistryViewHooks> &titleregistryHooks()
{
    static QList<TitleRegistryViewHooks> hooks;
    return hooks;
}

bool titleregistrySuspended = false;
QStringList titleregistrySuspendedKeys;

// A database step that is neither paused nor failed.
bool titleregistryRunningDatabaseStep(unsigned state)
{
    return state < 512 && (state & 0xff) == 4;
}

bool titleregistryPartDone(const TitleFilesInfo &part)
{
    return part.databaseSize == 0 && part.entries.isEmpty();
}

} // namespace

QHash<QString, TitleCatalogTitleDownload *> &titleDownloadRegistry()
{
    static QHash<QString, TitleCatalogTitleDownload *> registry;
    return registry;
}

TitleCatalogTitleDownload *findRunningTitleDownload(const QString &key)
{
    return titleDownloadRegistry().value(key, nullptr);
}

void removeRunningTitleDownload(const QString &key)
{
    // take() empties the slot at once, so a new download may use the key before the event loop
    // deletes this one.
    if (TitleCatalogTitleDownload *download = titleDownloadRegistry().take(key))
        download->deleteLater();
}

void abortAllTitleDownloads()
{
    const QList<TitleCatalogTitleDownload *> downloads = titleDownloadRegistry().values();
    // Emptied before the deletes, because the destructor looks itself up in the registry and would
    // otherwise change it.
    titleDownloadRegistry().clear();
    qDeleteAll(downloads);
    titleregistrySuspendedKeys.clear();
    titleregistrySuspended = false;
}

int runningTitleDownloadsSummary()
{
    int result = 0;
    for (TitleCatalogTitleDownload *download : qAsConst(titleDownloadRegistry())) {
        if (!download->isActive())
            continue;
        int kind = (download->state() & TitleCatalogTitleDownload::DatabaseStep) ? 0x0200 : 0x2000;
        // With two downloads in the files step the first sets 0x2000, the second finds it set and
        // adds 0x1000, giving 0x3000.
        if (result & kind)
            kind >>= 1;
        result |= kind;
    }
    return result;
}

bool isBeingDownloaded(const QString &name)
{
    for (auto it = titleDownloadRegistry().constBegin(); it != titleDownloadRegistry().constEnd(); ++it) {
        if (!it.value()->isActive())
            continue;
        // The registry keys are lower case, so name must be too; the folder names are lowered
        // below but name is not.
        if (it.key() == name)
            return true;
        const QList<TitleFilesInfo> &sections = it.value()->titleFiles().workbooks;
        for (int i = sections.size() - 1; i >= 0; --i) {
            const TitleFilesInfo &section = sections.at(i);
            if (titleregistryPartDone(section))
                continue;
            const int slash = section.databasePath.indexOf('/');
            const QByteArray folder = slash < 0 ? section.databasePath : section.databasePath.left(slash);
            // Folder names are UTF-8; compared lower-cased.
            if (QString::fromUtf8(folder).toLower() == name)
                return true;
        }
    }
    return false;
}

void suspendRunningTitleDownloads()
{
    titleregistrySuspended = true;
    for (auto it = titleDownloadRegistry().constBegin(); it != titleDownloadRegistry().constEnd(); ++it)
        if (titleregistryRunningDatabaseStep(it.value()->state())) {
            // Remembers just the downloads paused here, so one the user paused earlier stays
            // paused at the resume.
            titleregistrySuspendedKeys.append(it.key());
            it.value()->togglePause();
        }
}

void resumeSuspendedTitleDownloads()
{
    if (!titleregistrySuspended)
        return;
    titleregistrySuspended = false;
    while (!titleregistrySuspendedKeys.isEmpty()) {
        const QString key = titleregistrySuspendedKeys.takeLast();
        // Looked up again and its state rechecked, as the download may have ended or been resumed
        // since it was paused.
        TitleCatalogTitleDownload *download = findRunningTitleDownload(key);
        if (download && download->state() <= 511 && (download->state() & 0xff) == 5)
            download->togglePause();
    }
}

void installTitleDownloadViewHooks(QObject *view, std::function<void()> progress, std::function<void()> rows)
{
    removeTitleDownloadViewHooks(view);
    titleregistryHooks().append(TitleRegistryViewHooks{view, std::move(progress), std::move(rows)});
}

void removeTitleDownloadViewHooks(QObject *view)
{
    QList<TitleRegistryViewHooks> &hooks = titleregistryHooks();
    // Runs backwards so that removeAt does not shift entries still to be visited; hooks of
    // destroyed views go as well.
    for (int i = hooks.size() - 1; i >= 0; --i)
        if (!hooks.at(i).view || hooks.at(i).view == view)
            hooks.removeAt(i);
}

void refreshTitleDownloadProgressViews()
{
    // A copy, since a hook may install or remove hooks while the loop runs.
    const QList<TitleRegistryViewHooks> hooks = titleregistryHooks();
    for (const TitleRegistryViewHooks &hook : hooks)
        if (hook.view && hook.progress)
            hook.progress();
}

void refreshTitleDownloadRows()
{
    const QList<TitleRegistryViewHooks> hooks = titleregistryHooks();
    for (const TitleRegistryViewHooks &hook : hooks)
        if (hook.view && hook.rows)
            hook.rows();
}

} // namespace zt
