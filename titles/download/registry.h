#pragma once
// The process-wide registry of running title downloads: every background title
// download lives under its key (a title's folder name in lower case) until its
// owner removes it or the program quits. The quit, the data-store move and the
// title lists read the summary; the lists install hooks through which the
// downloads refresh them. GUI thread only.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace zt {

class TitleCatalogTitleDownload;

// The downloads by key (the download's constructor registers it).
QHash<QString, TitleCatalogTitleDownload *> &titleDownloadRegistry();

TitleCatalogTitleDownload *findRunningTitleDownload(const QString &key);
// Takes the key out; its download is deleted later through the event loop.
void removeRunningTitleDownload(const QString &key);
// At quit, once confirmed: deletes every download at once.
void abortAllTitleDownloads();
// Bits of the active downloads: 0x2000 one in its files step, 0x1000 two or
// more; 0x0200 one in its database step, 0x0100 two or more.
int runningTitleDownloadsSummary();
// An active download has the key, or a pending workbook in that folder.
bool isBeingDownloaded(const QString &name);

// Pauses the downloads in their database step before the user is asked
// whether to quit; the resume gives them back when the user stays.
void suspendRunningTitleDownloads();
void resumeSuspendedTitleDownloads();
// The title was replaced or upgraded: its queued files are dropped so that
// its downloads move on.
void dropPendingDownloadsOfTitle(const QString &folderKey);

// The title lists (catalogue, index) show the downloads: progress repaints
// the progress cells, rows rebuild their row widgets. A view installs its
// hooks under itself and they go with it.
void installTitleDownloadViewHooks(QObject *view, std::function<void()> progress, std::function<void()> rows);
void removeTitleDownloadViewHooks(QObject *view);
void refreshTitleDownloadProgressViews();
void refreshTitleDownloadRows();

} // namespace zt
