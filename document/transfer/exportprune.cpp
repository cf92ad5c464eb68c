/*
 * Decides which items stay by following links outward from the user's own recent rows, then
 * deletes the rest from the exported database. Two passes over the items of the chosen pages fill
 * the in-memory sets of retained items, groups, albums and maps, and a loop widens them until
 * nothing new turns up. The deletes come after that, because what may go depends on the finished
 * sets. Questions and answers are settled beforehand and apart from the items. The first failed
 * delete ends the work, and rows deleted up to then are not restored here.
 */
#include "document/transfer/exportprune.h"

#include "document/database/rowdeletes.h"
#include "document/records/audititems.h"
#include "document/records/fileitem.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace zt {

namespace {

QString exportPruneTr(const char *text)
{
    return QCoreApplication::translate("ExportPrune", text);
}

} // namespace

// The comparison is exact: "anonymous" in small letters stays a login of its own.
QString anonymousToEmpty(const QString &owner)
{
    return owner == QLatin1String("Anonymous") ? QString() : owner;
}

QString pruneExportedDocument(ScrivoFile &document, QSqlDatabase &database, const QMap<QString, QString> &users,
                              const QList<int> &pageIds, const QHash<QString, int> *types, bool questions,
                              const QDateTime &from, const QDateTime &to)
{
    // Both conditions must hold. A row without an author passes the first one just when users
    // holds the empty login.
    auto mine = [&](const AuditItems &row) {
        return users.contains(anonymousToEmpty(row.createdBy)) && row.changedBetween(from, to);
    };
    QSqlQuery query(database);

    // 1. Questions and answers.
    if (!questions) {
        // Answers go before questions, so a failure between the two statements leaves questions
        // without answers rather than answers without their question.
        if (!query.exec(QStringLiteral("delete from answers")))
            return exportPruneTr("Nepodařilo se smazat odpovědi na testovací otázky.");
        if (!query.exec(QStringLiteral("delete from questions")))
            return exportPruneTr("Nepodařilo se smazat testovací otázky.");
    } else {
        // The number in each pair is the id of the answered question; it is matched with
        // question.id further down.
        QList<QPair<AuditItems, int>> answers;
        if (!ScrivoFile::answerAuditRows(query, answers))
            return exportPruneTr("Nepodařilo se načíst odpovědi na testovací otázky.");
        QSet<int> askedBy;
        for (const auto &answer : answers) {
            // The user's own answer holds its question in place whoever wrote it. Answers of
            // others go, even from the user's own questions.
            if (mine(answer.first)) {
                askedBy.insert(answer.second);
                continue;
            }
            if (!deleteAnswerRow(answer.first.id, query))
                return exportPruneTr("Nepodařilo se smazat odpověď na testovací otázku.");
        }
        QList<AuditItems> rows;
        if (!ScrivoFile::questionAuditRows(query, rows))
            return exportPruneTr("Nepodařilo se načíst testovací otázky.");
        for (const AuditItems &question : rows)
            if (!askedBy.contains(question.id) && !mine(question) && !deleteQuestionRow(question.id, query))
                return exportPruneTr("Nepodařilo se smazat testovací otázku.");
    }

    // 2, 3. Albums take part with their type; the chosen pages with their sub-pages.
    const bool albums = !types || types->contains(QStringLiteral("album"));
    // With no page ids this set stays empty, the two passes below retain nothing and every item is
    // deleted.
    QSet<int> pages;
    for (int id : pageIds) {
        pages.insert(id);
        for (const PageRow &sub : ScrivoFile::subPagesOf(id, &database))
            pages.insert(sub.id);
    }
    auto typeAdmitted = [&](const QString &type) { return !types || types->contains(type); };

    // 4, 5. Items retained on their own and through their maps.
    const QList<FileItem> items = ScrivoFile::findItems(-1, -1, QString(), QString(), QString(), &database);
    QSet<int> retained;
    // The presence of a key is what keeps the group; the value just tells whether its members
    // still have to be looked at. albumSet works the same way.
    QHash<int, bool> groups; // id -> to be examined
    QHash<int, bool> albumSet;
    QSet<int> retainedMaps;
    // Ids go in unchecked; one that matches no item drops out when the candidates are compared
    // with the items.
    QSet<int> mapTargets;
    QSet<int> namedByOcr;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = items.size() - 1; i >= 0; --i) {
            const FileItem &item = items.at(i);
            // Pass 0 takes the "ocr" items and pass 1 the others, because an "ocr" item names
            // another item that must be in namedByOcr before its turn comes.
            if ((item.type == QLatin1String("ocr")) != (pass == 0))
                continue;
            if (!pages.contains(item.pgId) || !typeAdmitted(item.type))
                continue;
            // An item named by a retained "ocr" item counts as the user's own whoever made it, but
            // it has already had to pass the page and type tests.
            const bool own = mine(item) || namedByOcr.contains(item.id);
            bool keep = own;
            const QList<Region> maps = ScrivoFile::imageMapsOfImage(item.id, &database);
            QList<const Region *> keptMaps;
            // A map changed by the user keeps the item it lies on, even a foreign one; the foreign
            // maps of such an item are not kept. On an own item every map is kept.
            for (const Region &map : maps) {
                const int mapId = map.ids.isEmpty() ? -1 : *map.ids.constBegin();
                AuditItems audit;
                const bool read = ScrivoFile::readAudit(audit, mapId, QStringLiteral("image_maps"), &database);
                if (read && mine(audit)) {
                    keep = true;
                    keptMaps << &map;
                } else if (own) {
                    keptMaps << &map;
                }
            }
            for (const Region *map : keptMaps) {
                if (!map->ids.isEmpty())
                    retainedMaps.insert(*map->ids.constBegin());
                for (const RegionAction &action : map->actions) {
                    // In action group 1 the target is the id of an item group, otherwise the id of
                    // an item.
                    if (action.group == 1)
                        groups.insert(action.targetId, true);
                    else
                        mapTargets.insert(action.targetId);
                }
            }
            if (!keep)
                continue;
            retained.insert(item.id);
            if (item.groupId > 0)
                groups.insert(item.groupId, true);
            if (item.albumId > 0)
                albumSet.insert(item.albumId, true);
            bool ok = false;
            // An "ocr" item with src "42" names item 42. A src that is no whole number leaves ok
            // false and names nothing.
            const int named = item.src.toInt(&ok, 10);
            if (item.type == QLatin1String("ocr") && ok)
                namedByOcr.insert(named);
        }
    }

    // 6, 7. Candidates: map targets, then members of the user's recent groups and albums.
    QSet<int> candidates = mapTargets;
    // If map target 5 lies in group 3, round one retains item 5 and enters the group; round two
    // adds the other members, provided the group row itself is the user's and recent. The loop
    // ends because an id is entered here once and its members are looked at once.
    for (bool more = true; more;) {
        more = false;
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (!it.value())
                continue;
            it.value() = false;
            AuditItems audit;
            if (ScrivoFile::readAudit(audit, it.key(), QStringLiteral("item_groups"), &database) && mine(audit))
                for (const FileItem &item : items)
                    if (item.groupId == it.key())
                        candidates.insert(item.id);
        }
        if (albums) {
            for (auto it = albumSet.begin(); it != albumSet.end(); ++it) {
                if (!it.value())
                    continue;
                it.value() = false;
                AuditItems audit;
                if (ScrivoFile::readAudit(audit, it.key(), QStringLiteral("photo_albums"), &database) && mine(audit))
                    for (const FileItem &item : items)
                        if (item.albumId == it.key() && item.type != QLatin1String("album"))
                            candidates.insert(item.id);
            }
        }
        // There is no page test here: what a kept item leads to stays even on a page that was not
        // chosen. The type test still applies.
        for (const FileItem &item : items) {
            if (!candidates.contains(item.id) || retained.contains(item.id) || !typeAdmitted(item.type))
                continue;
            retained.insert(item.id);
            if (item.groupId > 0 && !groups.contains(item.groupId)) {
                groups.insert(item.groupId, true);
                more = true;
            }
            // The album is entered even when albums are not followed, which protects it in step
            // 10; it just asks for no further round.
            if (item.albumId > 0 && !albumSet.contains(item.albumId)) {
                albumSet.insert(item.albumId, true);
                more = more || albums;
            }
        }
        candidates.clear();
    }

    // 8. Items not retained.
    QSet<int> groupsOfDeleted;
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        if (retained.contains(item.id))
            continue;
        if (!document.deleteItemRow(item.id, &database, item.pgId, item.type))
            return exportPruneTr("Nepodařilo se smazat položku id = %1.").arg(item.id);
        // Step 9 looks only at groups that lost an item here; other groups stay untouched.
        if (item.groupId > 0)
            groupsOfDeleted.insert(item.groupId);
    }
    // 9. Groups nobody needs.
    for (int group : groupsOfDeleted) {
        // The key alone counts, whatever its flag says.
        if (groups.contains(group))
            continue;
        QList<int> images;
        if (!ScrivoFile::deleteGroupRows(images, query, group))
            return exportPruneTr("Nepodařilo se smazat skupinu id = %1.").arg(group);
    }
    // 10. Albums nobody needs.
    for (int album : ScrivoFile::photoAlbumIds(&database))
        if (!albumSet.contains(album) && !deletePhotoAlbumRows(query, album))
            return exportPruneTr("Nepodařilo se smazat album id = %1.").arg(album);
    // 11. Maps of retained items that are not retained themselves.
    for (const FileItem &item : items) {
        // Items that came in as candidates had no maps noted in the two passes, so their maps go
        // here as well.
        if (!retained.contains(item.id))
            continue;
        for (const Region &map : ScrivoFile::imageMapsOfImage(item.id, &database)) {
            const int mapId = map.ids.isEmpty() ? -1 : *map.ids.constBegin();
            if (!retainedMaps.contains(mapId) && !deleteImageMapRow(query, mapId))
                return exportPruneTr("Nepodařilo se smazat obrázkovou mapu id = %1 na položce id = %2.")
                    .arg(mapId)
                    .arg(item.id);
        }
    }
    // 12. Links to maps that are gone.
    ScrivoFile::clearDanglingImageMapRefs(&database);
    return QString();
}

} // namespace zt
