#pragma once
// Copying the content of a page of one document onto a page of another: the
// page's properties and recognised letters, its items with their media files,
// the groups, photo albums and image maps of those items, and the links between
// them (jump targets, text-recognition sources, script, snap and image map
// references), all re-pointed to the new ids.

#include "document/records/fileitem.h"
#include "document/regions/imagemapref.h"
#include "document/transfer/itemmediacopy.h"
#include "document/transfer/leftoutitems.h"
#include "document/transfer/pagekeys.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

class QSqlDatabase;

namespace zt {

class ScrivoFile;

// The state of one run over several pages: the media files of the run, and the
// image maps copied so far with the items that wait for them (an item may name
// the map of an item copied with a later page).
struct PageCopyRun {
    MediaCopyRun media;
    QHash<int, int> imageMapIds;                 // old image map id -> new
    QHash<int, ImageMapRef> pendingImageMapRefs; // new item id -> old map id and part
    // The source rows the run did not copy, by the reason.
    LeftOutItems leftOut;
};

// A copied group whose script may name copied items and groups.
struct GroupScriptRef {
    int groupId = -1;
    QString owner;
    QString script;
};

// Copies the source page onto the target document's current page (the caller
// makes it current first). The k-th of sourceKeys stands for the k-th of
// targetKeys (both sorted by ord), so that jumps between pages of one run follow
// the pages. The error text, empty on success; what was written before an error
// stays for the caller to roll back.
QString copyPageContent(PageCopyRun &run, QSqlDatabase &sourceDb, ScrivoFile &target, const QString &sourceFolder,
                        const QString &targetFolder, const QVector<ImportZTBalancedSortTreePage *> &sourceKeys,
                        const QVector<BalancedSortTreePage *> &targetKeys,
                        const ImportZTBalancedSortTreePage &sourcePage);

// Finishes a run: the items waiting for an image map copied in it get its new id.
QString applyImageMapRefs(const PageCopyRun &run, ScrivoFile &document, QSqlDatabase *connection = nullptr);

// Rewrites the item and group ids named in the scripts and snap references of
// copied items and groups; writes only what changed, in the name of each row's
// author.
void remapCopiedReferences(const QList<ItemScriptRef> &scripts, const QList<GroupScriptRef> &groupScripts,
                           const QHash<int, int> &itemIds, const QHash<int, int> &groupIds, ScrivoFile &document,
                           QSqlDatabase *connection = nullptr);

// The template page of the template database copied onto the open document's
// current page; a jump to the template page itself goes to the current page.
QString insertTemplatePage(MediaCopyRun &media, QSqlDatabase &templateDb, ScrivoFile &document,
                           const QString &sourceFolder, const QString &targetFolder, int templatePageId);
// The open document's current page copied onto the page of the target database
// (every property, the letters, the items with their groups, maps and albums),
// the writes going through document; a jump to the current page goes to the
// target page.
QString copyTemplatePages(MediaCopyRun &media, ScrivoFile &document, QSqlDatabase &targetDb,
                          const QString &sourceFolder, const QString &targetFolder, int targetPageId);

// "...:n" with n a copied item's old id becomes "...:" and its new id; any other
// text stays.
void remapSnapReference(QString &text, const QHash<int, int> &itemIds);

} // namespace zt
