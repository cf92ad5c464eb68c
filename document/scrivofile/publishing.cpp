// Who owns a title's content: putting the whole document into the published
// state for its author, and bringing a published title back to that state by
// removing what other users added.

#include "document/scrivofile.h"

#include "config/scrivosettings.h"
#include "document/documenthost.h"

#include <QSqlQuery>
#include <tuple>

namespace zt {

namespace {

// Runs a statement with its values bound; the result is the caller's to ignore.
bool scrivofilepublishingRun(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(statement))
        return false;
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q.exec();
}

} // namespace

void ScrivoFile::assignContentToUser(const QString &login)
{
    if (DocumentHost *host = documentHost())
        host->discardFreeHand();
    scrivofilepublishingRun(database, QStringLiteral("delete from items where type = 'freehand';"));
    // The table names come from this fixed list only.
    for (const char *table : {"pages", "items", "item_groups", "image_maps", "photo_albums"})
        scrivofilepublishingRun(database,
                                QStringLiteral("update ") + QLatin1String(table) + QStringLiteral("\nset created_by = ?;\n"),
                                {login});
    // Every preference may be changed here, whoever wrote it.
    scrivofilepublishingRun(database, QStringLiteral("update preferences\nset created_by = '';\n"));
    loadPreferences();
    // The author's quick-launch entries are offered to every user of the title.
    const QString userpref = settings() ? settings()->value(QStringLiteral("userpref")).toString() : QString();
    for (const QString &part : userpref.split(QLatin1Char('#'))) {
        if (part.startsWith(QLatin1String("qp")))
            setPreference(part, QStringLiteral("1"));
    }
    const int exercises = maxExerciseFolderNumber(&database);
    if (exercises > 0)
        setPreference(QStringLiteral("usedSwfExcNum"), QString::number(exercises));
    scrivofilepublishingRun(database, QStringLiteral("update preferences\nset created_by = ?;\n"), {login});
    scrivofilepublishingRun(database,
                            QStringLiteral("update items\nset ignore_move = 1\nwhere locked_by is null or locked_by = '';\n"));
    scrivofilepublishingRun(database, QStringLiteral("update item_groups\nset ignore_move = 1\nwhere locked = 0;\n"));
    scrivofilepublishingRun(database,
                            QStringLiteral("update documents\nset created_by = ?, created_on = datetime('now'), "
                                           "updated_on = null;\n"),
                            {login});
    scrivofilepublishingRun(database, QStringLiteral("delete from users;\n"));
    reloadDocumentRecord();
    reloadPageCache();
    loadPreferences();
    commit();
}

bool ScrivoFile::removeForeignContent()
{
    // Without an author every row would count as foreign.
    const QString author = m_document.createdBy;
    if (author.isEmpty())
        return false;

    QList<std::tuple<int, int, QString>> items;
    {
        QSqlQuery q(database);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select id, pg_id, type from items where type = 'freehand'    or created_by != ?"
                                 "    or created_by is null    or created_by = '';"));
        q.addBindValue(author);
        if (q.exec()) {
            while (q.next())
                items.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
        }
    }
    DocumentHost *host = documentHost();
    if (host) {
        host->discardFreeHand();
        // The category lists are refreshed once, after the last item.
        host->beginCategoryBatch();
    }
    const bool wasSilent = silentOwnerChecks;
    silentOwnerChecks = true;
    for (int i = items.size() - 1; i >= 0; --i)
        deleteItemRow(std::get<0>(items[i]), nullptr, std::get<1>(items[i]), std::get<2>(items[i]));
    if (host)
        host->endCategoryBatch();

    // Foreign pages go with their previews, items and letter rows, and the
    // page order closes up: sub-pages before their masters, the last first.
    QList<QPair<int, QString>> pagesToDelete;
    {
        QSqlQuery q(database);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select id, ifnull(created_by, '') from pages\nwhere created_by != ?\n"
                                 "    or created_by is null or created_by = ''\n"
                                 "order by case when master_id > 0 then 0 else 1 end, ord desc, sub desc;"));
        q.addBindValue(author);
        if (q.exec()) {
            while (q.next())
                pagesToDelete.append({q.value(0).toInt(), q.value(1).toString()});
        }
    }
    const bool wasOverridden = createdByOverride;
    const QString overrideLogin = createdByOverrideLogin;
    for (const auto &page : qAsConst(pagesToDelete)) {
        // The page's own owner deletes it, so the owner check lets it go.
        setCreatedByOverride(page.second);
        deletePage(page.first);
    }
    createdByOverride = wasOverridden;
    createdByOverrideLogin = overrideLogin;
    silentOwnerChecks = wasSilent;

    reloadPageCache();
    if (!pageRecord(m_actPageId)) {
        const int first = pageIdByOrd(1);
        if (first > 0)
            setActPage(first);
    }
    commit();
    return true;
}

} // namespace zt
