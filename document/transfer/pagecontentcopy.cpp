/*
 * Copies what is on one page to an existing page in stages whose order matters: properties and
 * letters first, then items, then the groups, image maps and albums built from the new item ids,
 * and last the ids written inside scripts and snap references. copyPageContent and
 * copyTemplatePages both end in pageCopyItems; they differ in which side is the open document and
 * in how a jump finds its page. PageCopyRun carries media, map ids and waiting map references from
 * page to page, so applyImageMapRefs belongs after the last page of a run.
 */
#include "document/transfer/pagecontentcopy.h"

#include "document/records/pagecacherecord.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "document/transfer/sourceranges.h"

#include "common/parsing/scriptids.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <algorithm>
#include <functional>

namespace zt {

namespace {

QString pageCopyTr(const char *text)
{
    return QCoreApplication::translate("PageContentCopy", text);
}

// The index of the key with that ord in keys sorted by ord; -1 when none.
int pageCopyIndexOfOrd(const QVector<ImportZTBalancedSortTreePage *> &keys, int ord)
{
    // The search relies on keys being sorted by ord. With ords 1, 3 and 5, looking for 4 stops at
    // 5, and the equality test below turns that into -1; an ord past the last key gives -1 too.
    const auto it = std::lower_bound(keys.cbegin(), keys.cend(), ord,
                                     [](const ImportZTBalancedSortTreePage *k, int o) { return k->ord < o; });
    return (it != keys.cend() && (*it)->ord == ord) ? int(it - keys.cbegin()) : -1;
}

// On failure value is set to 0, not left as it was, so callers must test the result before using
// the number. Empty text counts as a failure.
bool pageCopyParseInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// The items of the source page copied onto the page of the target (targetDb
// null: the open document), with their groups, maps and albums and the links
// between them; jumpTarget gives the new ord of a jump's page, -1 to keep it.
QString pageCopyItems(PageCopyRun &run, QSqlDatabase &sourceDb, int sourcePageId, ScrivoFile &target,
                      QSqlDatabase *targetDb, int pageId, const QString &sourceFolder, const QString &targetFolder,
                      const std::function<int(int)> &jumpTarget)
{
    // Albums of the source and the page's items.
    const QList<int> sourceAlbums = ScrivoFile::photoAlbumIds(&sourceDb);
    const QList<FileItem> items = ScrivoFile::findItems(-1, sourcePageId, QString(), QString(), QString(), &sourceDb);
    // Rows whose numbers the item record cannot hold are left out, never wrapped.
    const QSet<int> outOfRange = itemsOutOfRange(sourceDb, sourcePageId);

    // Old id to new id, for this page only: links in scripts, snap references and map actions can
    // be followed only to items and groups copied by this same call.
    QHash<int, int> itemIds;
    QHash<int, int> groupIds;
    QHash<int, QList<int>> groupMembers;
    QHash<int, QList<int>> albumMembers;
    // The order lists remember in which order groups and albums were first met, because a QHash
    // has no dependable order and the new ones are to be created in the order of the items.
    QList<int> groupOrder;
    QList<int> albumOrder;
    QList<ItemScriptRef> scripts;
    QList<GroupScriptRef> groupScripts;

    // 5. Items in two passes: text recognition reads from items copied before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const FileItem &original : items) {
            const bool ocr = original.type == QLatin1String("ocr");
            // This test comes before anything is counted, so an item that is left out is counted
            // in one pass, not in both.
            if (ocr != (pass == 1))
                continue;
            if (outOfRange.contains(original.id)) {
                ++run.leftOut.outOfRange;
                continue;
            }
            // Files that lead out of the source's folder, or are no regular
            // files, keep their item out of the copy.
            const PathConfinement where = itemPathsConfinement(original, sourceFolder, true);
            // A refused path is not an error: the item is counted under its reason and the copy
            // goes on with the next one.
            if (where != PathConfinement::Inside) {
                run.leftOut.countPath(where);
                continue;
            }
            // A text-recognition item names the item whose action it runs in
            // src, a jump the ord of its target page: both follow what the run
            // copies, and anything else keeps its number.
            FileItem row = original;
            int number = 0;
            if (ocr) {
                // If item 12 was copied as 95, a src of "12" becomes "95". Since the first pass
                // has filled itemIds with the other types, the position of item 12 in the list
                // does not matter.
                if (pageCopyParseInt(row.src, number) && itemIds.contains(number))
                    row.src = QString::number(itemIds.value(number));
            } else if (row.type == QLatin1String("jump") && pageCopyParseInt(row.src, number)) {
                const int ord = jumpTarget(number);
                if (ord >= 0)
                    row.src = QString::number(ord);
            }
            bool missing = false;
            // Files are copied before the row is inserted, so a failed copy ends the run without
            // leaving a row for this item.
            const QString error = copyItemFiles(row, run.media, nullptr, sourceFolder, targetFolder, targetDb,
                                                QString(), &missing);
            if (!error.isEmpty())
                return error;
            // Only an image is dropped for a missing file; an item of another type is still
            // inserted.
            if (missing && row.type == QLatin1String("image")) {
                ++run.leftOut.missingFile;
                continue;
            }
            // These three links hold ids of the source, which would point to unrelated rows in the
            // target. The row is therefore inserted without them, and they are rebuilt later from
            // the ids saved here.
            const int oldAlbum = row.albumId;
            const int oldGroup = row.groupId;
            const QString imId = row.imId;
            row.albumId = -1;
            row.groupId = -1;
            row.imId.clear();
            const int newId = target.insertItem(row, pageId, targetDb);
            if (newId < 1)
                return pageCopyTr("Položku %1 se nepodařilo vložit.").arg(original.id);
            // An album id that the source does not list is dropped, and the item is copied without
            // an album.
            if (oldAlbum > 0 && (sourceAlbums.contains(oldAlbum) || albumMembers.contains(oldAlbum))) {
                if (!albumMembers.contains(oldAlbum))
                    albumOrder << oldAlbum;
                albumMembers[oldAlbum] << newId;
            }
            // The new group will hold only what was copied: if old group 4 has items 5, 6 and 7
            // and 6 was left out, its members are the new ids of 5 and 7.
            if (oldGroup > 0) {
                if (!groupMembers.contains(oldGroup))
                    groupOrder << oldGroup;
                groupMembers[oldGroup] << newId;
            }
            // Recorded only after the insert succeeded, so an item that was left out never appears
            // here and links to it are treated as links to something not copied.
            itemIds.insert(original.id, newId);
            const ImageMapRef ref = ImageMapRef::fromString(imId);
            if (ref.isValid())
                run.pendingImageMapRefs.insert(newId, ref);
            // Scripts are only collected here, because they may name items that a later turn of
            // the loop inserts; step 9 rewrites them once both id tables are complete.
            row.appendScriptInfo(scripts, newId, row.createdBy);
        }
    }

    // 6. Groups.
    for (int oldGroup : groupOrder) {
        // The group is created with its script still naming old ids. The text is kept in
        // groupScripts, since it may name groups that this loop has yet to create.
        const QString script = ScrivoFile::groupScript(oldGroup, &sourceDb);
        const int newGroup = target.createGroup(groupMembers.value(oldGroup), ScrivoFile::groupLayer(oldGroup, &sourceDb),
                                                ScrivoFile::groupDeactivated(oldGroup, &sourceDb),
                                                ScrivoFile::groupIgnoreMove(oldGroup, &sourceDb),
                                                ScrivoFile::groupName(oldGroup, &sourceDb), script, targetDb);
        if (newGroup < 1)
            return pageCopyTr("Skupinu %1 se nepodařilo vytvořit.").arg(oldGroup);
        // setGroupHidden takes the visibility.
        target.setGroupHidden(newGroup, ScrivoFile::groupVisible(oldGroup, &sourceDb), targetDb);
        target.setGroupLocked(newGroup, ScrivoFile::groupLocked(oldGroup, &sourceDb), targetDb);
        groupIds.insert(oldGroup, newGroup);
        if (!script.isEmpty())
            groupScripts.append(GroupScriptRef{newGroup, QString(), script});
    }

    // 7. Image maps, with their attachments re-pointed to what was copied.
    QList<int> copiedItems = itemIds.keys();
    // The keys of a QHash come in no fixed order; sorting makes the maps get written in the order
    // of the old item ids.
    std::sort(copiedItems.begin(), copiedItems.end());
    for (int oldItem : copiedItems) {
        QList<Region> maps = ScrivoFile::imageMapsOfImage(oldItem, &sourceDb);
        if (maps.isEmpty())
            continue;
        // Runs parallel to maps: entry i is the old id of region i. It has to be filled before
        // forgetIds() below discards the ids.
        QList<int> oldMapIds;
        for (Region &region : maps) {
            oldMapIds << (region.ids.isEmpty() ? -1 : *region.ids.constBegin());
            QList<RegionAction> kept;
            for (const RegionAction &action : region.actions) {
                // Group 1 means that the target is a group, 0 and 2 that it is an item, so the
                // same number 12 is looked up in different tables. An action of another kind, or
                // one whose target was not copied, is dropped instead of pointing at a stranger in
                // the target document.
                const QHash<int, int> &map = action.group == 1 ? groupIds : itemIds;
                if (action.group != 0 && action.group != 1 && action.group != 2)
                    continue;
                const int newId = map.value(action.targetId, -1);
                if (newId < 0)
                    continue;
                kept << RegionAction{newId, action.group};
            }
            region.actions = kept;
            region.forgetIds();
        }
        const QList<int> newMapIds = target.saveImageMaps(itemIds.value(oldItem), QList<int>(), maps, targetDb);
        // Old and new map ids are paired by position below, so a differing count would assign maps
        // to the wrong references.
        if (newMapIds.size() != maps.size())
            return QStringLiteral("Error: ") + pageCopyTr("Nesouhlasí počet zapsaných obrázkových map.");
        for (int i = 0; i < oldMapIds.size(); ++i) {
            // imageMapIds spans the whole run, not just this page. Overwriting an entry would send
            // items waiting for the first copy of a map to the second one, so a repeated id stops
            // the run.
            if (run.imageMapIds.contains(oldMapIds.at(i)))
                return QStringLiteral("Internal error: ") + pageCopyTr("Duplicitní id obrázkové mapy.");
            run.imageMapIds.insert(oldMapIds.at(i), newMapIds.at(i));
        }
    }

    // 8. Albums.
    for (int oldAlbum : albumOrder)
        if (target.createPhotoAlbum(albumMembers.value(oldAlbum), ScrivoFile::photoAlbumName(oldAlbum, &sourceDb), targetDb) < 1)
            return pageCopyTr("Album %1 se nepodařilo vytvořit.").arg(oldAlbum);

    // 9. Ids named in scripts and snap references.
    remapCopiedReferences(scripts, groupScripts, itemIds, groupIds, target, targetDb);
    return QString();
}

} // namespace

void remapSnapReference(QString &text, const QHash<int, int> &itemIds)
{
    // The first colon counts. With 12 copied as 95, "x:12" becomes "x:95", while "x:y:12" stays,
    // because "y:12" is not a number.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    int n = 0;
    if (!pageCopyParseInt(text.mid(colon + 1), n))
        return;
    text = text.left(colon + 1) + QString::number(itemIds.value(n, n));
}

void remapCopiedReferences(const QList<ItemScriptRef> &scripts, const QList<GroupScriptRef> &groupScripts,
                           const QHash<int, int> &itemIds, const QHash<int, int> &groupIds, ScrivoFile &document,
                           QSqlDatabase *connection)
{
    for (int i = scripts.size() - 1; i >= 0; --i) {
        const ItemScriptRef &ref = scripts.at(i);
        // Makes the next write carry the login of the item's author. Each use is followed by
        // clearCreatedByOverride() after the write, so that the login does not leak into later
        // writes.
        auto owner = [&]() {
            if (ref.login.isEmpty())
                document.clearCreatedByOverride();
            else
                document.setCreatedByOverride(ref.login);
        };
        if (!ref.script.isEmpty()) {
            QString text = ref.script;
            rewriteScriptIds(text, itemIds, groupIds);
            if (text != ref.script) {
                owner();
                // For a script item the text is its source and is written together with home; for
                // others it is a script attached to the item.
                if (ref.isScript)
                    document.setItemSource(ref.itemId, ref.home, text, connection);
                else
                    document.setItemScript(ref.itemId, text, connection);
                document.clearCreatedByOverride();
            }
        }
        // The rewriting works on copies, so that comparing them with the originals shows whether a
        // write is needed. Both rules are written even if only one changed, as the setter takes
        // them as a pair.
        QString accept = ref.snapAccept;
        QString revoke = ref.snapRevoke;
        remapSnapReference(accept, itemIds);
        remapSnapReference(revoke, itemIds);
        if (accept != ref.snapAccept || revoke != ref.snapRevoke) {
            owner();
            document.setItemSnapRules(ref.itemId, accept, revoke, connection);
            document.clearCreatedByOverride();
        }
    }
    // A group's script can name items as well as groups, hence both tables; they must already hold
    // everything copied from the page.
    for (int i = groupScripts.size() - 1; i >= 0; --i) {
        QString text = groupScripts.at(i).script;
        rewriteScriptIds(text, itemIds, groupIds);
        if (text != groupScripts.at(i).script)
            document.setGroupScript(groupScripts.at(i).groupId, text, connection);
    }
}

QString applyImageMapRefs(const PageCopyRun &run, ScrivoFile &document, QSqlDatabase *connection)
{
    for (auto it = run.pendingImageMapRefs.cbegin(); it != run.pendingImageMapRefs.cend(); ++it) {
        // If item 95 waits for old map 30 and map 30 was saved as 71, item 95 gets map 71 with its
        // part unchanged. If the map was not copied in this run, the item stays without one, since
        // its reference was cleared on insertion.
        const int newMap = run.imageMapIds.value(it.value().imageMapId, -1);
        if (newMap <= 0)
            continue;
        if (!document.setItemImageMapId(it.key(), newMap, it.value().part, connection))
            return QStringLiteral("Error: ") + pageCopyTr("Nepodařilo se nastavit zdroj výseku.");
    }
    return QString();
}

QString copyPageContent(PageCopyRun &run, QSqlDatabase &sourceDb, ScrivoFile &target, const QString &sourceFolder,
                        const QString &targetFolder, const QVector<ImportZTBalancedSortTreePage *> &sourceKeys,
                        const QVector<BalancedSortTreePage *> &targetKeys,
                        const ImportZTBalancedSortTreePage &sourcePage)
{
    // 1. The target page.
    const int pageId = target.actPageId();
    const PageCacheRecord *page = target.pageRecord(pageId);
    if (!page)
        return pageCopyTr("Cílová stránka neexistuje!");

    // 2. Page properties: only what differs is written; none of a page row
    // whose numbers the store cannot hold.
    const bool propertiesInRange = !pageOutOfRange(sourceDb, sourcePage.id);
    if (!propertiesInRange)
        ++run.leftOut.pagesOutOfRange;
    if (propertiesInRange && sourcePage.name != page->name)
        target.setPageName(pageId, sourcePage.name);
    // This setter and the one for exc take no page id and act on the current page, which is right
    // only because pageId is the current page.
    if (propertiesInRange && sourcePage.gridType != page->gridType)
        target.setActPageGridType(sourcePage.gridType);
    if (propertiesInRange && sourcePage.exc != page->exc)
        target.setActPageExc(sourcePage.exc);
    if (propertiesInRange && sourcePage.hidden != page->hidden)
        target.setPageHidden(pageId, sourcePage.hidden);
    // The record is fetched again after writes instead of relying on the earlier pointer. A null
    // here merely skips the remaining properties.
    page = target.pageRecord(pageId);
    if (propertiesInRange && page && sourcePage.category != page->catId)
        target.setPageCategory(pageId, sourcePage.category);
    page = target.pageRecord(pageId);
    if (propertiesInRange && page && sourcePage.icon != page->icon)
        target.setPageIcon(pageId, sourcePage.icon);
    page = target.pageRecord(pageId);
    if (propertiesInRange && page && (sourcePage.scale != page->scale || sourcePage.unit != page->unit))
        target.setPageScale(pageId, sourcePage.scale, sourcePage.unit);
    page = target.pageRecord(pageId);
    if (propertiesInRange && page
        && (sourcePage.width != page->width || sourcePage.height != page->height
            || sourcePage.fitHeight != page->fitHeight))
        target.setPageSize(pageId, sourcePage.width, sourcePage.height, sourcePage.fitHeight);

    // 3. Recognised letters.
    const QStringList letters = ScrivoFile::letterCoords(sourcePage.id, &sourceDb);
    // Letters are written only as a complete pair; otherwise those of the target page stay
    // untouched.
    if (letters.size() == 2)
        target.setLetterCoords(letters.at(0), letters.at(1), pageId);

    // 4-9. The items with their groups, maps and albums.
    return pageCopyItems(run, sourceDb, sourcePage.id, target, nullptr, pageId, sourceFolder, targetFolder,
                         [&](int ord) {
                             // A jump to ord 7 that sits at index 2 of sourceKeys goes to the ord
                             // of targetKeys[2]. A page outside the run gives -1, and the jump
                             // keeps its number.
                             const int index = pageCopyIndexOfOrd(sourceKeys, ord);
                             return index >= 0 && index < targetKeys.size() ? targetKeys.at(index)->ord : -1;
                         });
}

QString insertTemplatePage(MediaCopyRun &media, QSqlDatabase &templateDb, ScrivoFile &document,
                           const QString &sourceFolder, const QString &targetFolder, int templatePageId)
{
    ImportZTBalancedSortTreePage source(ScrivoFile::pageById(templatePageId, &templateDb));
    // Only the ord of this key is read, by the jump lookup; the id -1 is a filler.
    BalancedSortTreePage targetKey(-1, document.actPageOrd());
    PageCopyRun run;
    run.media = media;
    const QString error = copyPageContent(run, templateDb, document, sourceFolder, targetFolder, {&source},
                                          {&targetKey}, source);
    // Handed back after an error as well, so the caller still has the record of the media handled
    // before the failure.
    media = run.media;
    return error.isEmpty() ? applyImageMapRefs(run, document) : error;
}

QString copyTemplatePages(MediaCopyRun &media, ScrivoFile &document, QSqlDatabase &targetDb,
                          const QString &sourceFolder, const QString &targetFolder, int targetPageId)
{
    const int currentId = document.actPageId();
    // Here the open document is the source, so the page is read without a connection and every
    // write below names targetDb.
    const PageRow page = ScrivoFile::pageById(currentId);
    document.setPageName(targetPageId, page.name, &targetDb);
    document.setPageGridType(targetPageId, page.gridType, &targetDb);
    document.setPageExc(targetPageId, page.exc, &targetDb);
    document.setPageHidden(targetPageId, page.hidden, &targetDb);
    document.setPageCategory(targetPageId, page.catId, &targetDb);
    document.setPageIcon(targetPageId, page.icon, &targetDb);
    document.setPageScale(targetPageId, page.scale, page.unit, &targetDb);
    document.setPageSize(targetPageId, page.width, page.height, page.fitHeight, &targetDb);
    const QStringList letters = ScrivoFile::letterCoords(currentId);
    if (letters.size() == 2)
        document.setLetterCoords(letters.at(0), letters.at(1), targetPageId, &targetDb);

    // Read from the target database, because the page's ord there is independent of the one in the
    // open document.
    const int targetOrd = ScrivoFile::pageById(targetPageId, &targetDb).ord;
    // A copy of a QSqlDatabase refers to the same connection; pageCopyItems needs an object to
    // refer to for its source.
    QSqlDatabase own = document.connection();
    PageCopyRun run;
    run.media = media;
    // With the current page at ord 4 and the target page at ord 1, a jump to 4 becomes a jump to
    // 1, and a jump to another page keeps its number.
    QString error = pageCopyItems(run, own, currentId, document, &targetDb, targetPageId, sourceFolder, targetFolder,
                                  [&](int ord) { return ord == page.ord ? targetOrd : -1; });
    if (error.isEmpty())
        error = applyImageMapRefs(run, document, &targetDb);
    media = run.media;
    return error;
}

} // namespace zt
