/*
 * Reads one login's rows from six tables of a title database and deletes from the open document
 * the rows a new version has dropped. The row loaders share one prepared query and append heap
 * rows, which the row container frees on destruction. The deletion compares an installed and an
 * incoming set through maps from installed id to incoming id. Parents are mapped before children
 * (pages, items, image maps; questions, answers), because a child is kept only under its parent's
 * counterpart. Both sets must be fully loaded before the deletion runs, or present rows would look
 * dropped.
 */
#include "document/transfer/publisherrows.h"

#include "document/database/rowdeletes.h"
#include "document/records/fileitem.h"
#include "document/records/pagerow.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace zt {

namespace {

QString rowsTr(const char *text)
{
    return QCoreApplication::translate("zt::TitleUpgrade", text);
}

// The table names come from this fixed list only.
bool loadRows(QList<PublisherRow *> &list, const char *statement, int extra, const QString &login,
              QSqlDatabase *database)
{
    QSqlQuery q(database ? *database : currentDocument()->connection());
    q.prepare(QLatin1String(statement));
    q.bindValue(QStringLiteral(":login"), login);
    if (!q.exec())
        return false;
    // The statements share their first three columns, and extra says how many reference columns
    // follow. With 1, as for answers, column 3 goes to first; with 2, as for items, column 4 also
    // goes to second. A null reference reads as 0.
    while (q.next()) {
        auto *row = new PublisherRow;
        row->id = q.value(0).toInt();
        row->createdBy = login;
        row->createdOn = q.value(1).toString();
        row->syncId = q.value(2).isNull() ? QByteArray() : q.value(2).toString().toLatin1();
        if (extra > 0)
            row->first = q.value(3).toInt();
        if (extra > 1)
            row->second = q.value(4).toInt();
        // The list takes the bare pointer, so whoever owns the list must delete the rows.
        // PublisherRows does this in its destructor.
        list.append(row);
    }
    return true;
}

// Gives an index into the list, not an id. The callers take a negative result as "no counterpart"
// and look up the id or the parent at that index themselves.
template <typename T>
int counterpartOf(const AuditItems &row, const QList<T *> &list)
{
    return row.indexOfSameRow(list);
}

} // namespace

// The lists own their rows, which is why the struct cannot be copied: two copies would delete the
// same pointers twice.
PublisherRows::~PublisherRows()
{
    for (auto *list : {&items, &groups, &imageMaps, &albums, &questions, &answers})
        qDeleteAll(*list);
}

bool loadUserRows(QList<PublisherRow *> &rows, const QString &table, const QString &login, QSqlDatabase *database)
{
    // A table that matches none of the names leaves the statement null, and the function returns
    // false without running a query. Each branch holds a complete statement, so the table argument
    // itself never becomes part of the SQL.
    const char *statement = nullptr;
    if (table == QLatin1String("item_groups"))
        statement = "select id, created_on, sync_id from item_groups where created_by = :login";
    else if (table == QLatin1String("photo_albums"))
        statement = "select id, created_on, sync_id from photo_albums where created_by = :login";
    else if (table == QLatin1String("questions"))
        statement = "select id, created_on, sync_id from questions where created_by = :login";
    return statement && loadRows(rows, statement, 0, login, database);
}

bool loadUserAnswers(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database)
{
    return loadRows(rows, "select id, created_on, sync_id, quest_id from answers where created_by = :login", 1, login,
                    database);
}

bool loadUserItems(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database)
{
    return loadRows(rows, "select id, created_on, sync_id, pg_id, group_id from items where created_by = :login", 2,
                    login, database);
}

bool loadUserImageMaps(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database)
{
    return loadRows(rows, "select id, created_on, sync_id, image_id from image_maps where created_by = :login", 1,
                    login, database);
}

bool loadPublisherRows(PublisherRows &rows, const QString &login, QSqlDatabase *database, bool newVersion,
                       QString *message)
{
    struct Load {
        std::function<bool()> run;
        const char *fromNew;
        const char *fromInstalled;
    };
    // The lambdas hold references to the parameters, which is fine because they run before this
    // function returns. Each load carries both wordings of its message, so the choice is made only
    // on failure.
    const Load loads[] = {
        {[&] { return loadUserItems(rows.items, login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst položky.",
         "Z cílové databáze se nepodařilo načíst položky."},
        {[&] { return loadUserRows(rows.groups, QStringLiteral("item_groups"), login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst skupiny položek.",
         "Z cílové databáze se nepodařilo načíst skupiny položek."},
        {[&] { return loadUserImageMaps(rows.imageMaps, login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst obrázkové mapy.",
         "Z cílové databáze se nepodařilo načíst obrázkové mapy."},
        {[&] { return loadUserRows(rows.albums, QStringLiteral("photo_albums"), login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst alba.",
         "Z cílové databáze se nepodařilo načíst alba."},
        {[&] { return loadUserRows(rows.questions, QStringLiteral("questions"), login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst testovací otázky.",
         "Z cílové databáze se nepodařilo načíst testovací otázky."},
        {[&] { return loadUserAnswers(rows.answers, login, database); },
         "Z databáze s aktualizací titulu se nepodařilo načíst odpovědi na testovací otázky.",
         "Z cílové databáze se nepodařilo načíst odpovědi na testovací otázky."},
    };
    for (const Load &load : loads) {
        // The first failure ends the loop. Lists loaded before it stay filled and are freed with
        // rows. The message pointer is written without a test, so it must not be null.
        if (!load.run()) {
            *message = rowsTr(newVersion ? load.fromNew : load.fromInstalled);
            return false;
        }
    }
    return true;
}

bool loadUserPreferences(QHash<QString, QString> &preferences, const QString &login, QSqlDatabase *database)
{
    QSqlQuery q(database ? *database : currentDocument()->connection());
    q.prepare(QStringLiteral("select key, val from preferences where created_by = :login"));
    q.bindValue(QStringLiteral(":login"), login);
    if (!q.exec())
        return false;
    // The hash is added to, not cleared first. When a key occurs twice, the value read last wins.
    while (q.next())
        preferences.insert(q.value(0).toString(), q.value(1).toString());
    return true;
}

bool deleteDroppedPublisherRows(ScrivoFile *document, const QString &publisher, const PublisherRows &installed,
                                const PublisherRows &incoming, const QList<AuditItems> &newPages)
{
    // A failed deletion only clears this flag and the work goes on, so one stubborn row does not
    // keep the others in the document.
    bool ok = true;
    // Pages: the map to the new version, and the publisher's pages it dropped.
    QHash<int, int> pageMap;
    QList<int> pagesToDelete;
    {
        QList<const AuditItems *> pages;
        for (const AuditItems &page : newPages)
            pages.append(&page);
        for (const PageRow &row : ScrivoFile::allPages()) {
            int found = -1;
            // The search runs from the back and stops at the first hit, so when several new pages
            // match, the one with the highest index wins. With matches at 2 and 5, found becomes
            // 5.
            for (int i = pages.size() - 1; i >= 0 && found < 0; --i)
                if (row.isSameRow(*pages.at(i)))
                    found = i;
            // Pages of all creators are mapped, since the publisher's items may lie on a page
            // somebody else created. Only an unmatched page of the publisher becomes a candidate
            // for deletion, and it is judged at the very end.
            if (found >= 0)
                pageMap.insert(row.id, pages.at(found)->id);
            else if (row.createdBy == publisher)
                pagesToDelete.append(row.id);
        }
    }
    QHash<int, int> questionMap;
    for (const PublisherRow *question : installed.questions) {
        const int at = counterpartOf(*question, incoming.questions);
        if (at >= 0)
            questionMap.insert(question->id, incoming.questions.at(at)->id);
    }
    // An answer stays only when its counterpart hangs on the mapped question.
    for (const PublisherRow *answer : installed.answers) {
        // The -1 stands for a question without a counterpart. If question 7 maps to 12, an answer
        // of question 7 stays when its own counterpart has first == 12; if that counterpart
        // belongs to question 15, the answer is deleted.
        const int mapped = questionMap.value(answer->first, -1);
        if (mapped >= 0) {
            const int at = counterpartOf(*answer, incoming.answers);
            if (at >= 0 && incoming.answers.at(at)->first == mapped)
                continue;
        }
        if (!document->deleteAnswer(answer->id))
            ok = false;
    }
    // A dropped question goes unless answers (of anybody) still refer to it.
    for (const PublisherRow *question : installed.questions) {
        if (questionMap.contains(question->id))
            continue;
        // This looks at the document after the loop above has deleted the publisher's dropped
        // answers, so those no longer hold the question. Swapping the two loops would keep
        // questions that only such answers refer to.
        if (!ScrivoFile::answersOfQuestion(question->id, QString()).isEmpty())
            continue;
        if (!document->deleteAnswersOfQuestion(question->id))
            ok = false;
    }
    QHash<int, int> itemMap;
    for (const PublisherRow *item : installed.items) {
        // An item needs both a mapped page and a counterpart lying on that page. With page 3
        // mapped to 9, an item whose counterpart lies on page 4 gets no entry here and is later
        // deleted as dropped.
        const int mapped = pageMap.value(item->first, -1);
        if (mapped < 0)
            continue;
        const int at = counterpartOf(*item, incoming.items);
        if (at >= 0 && incoming.items.at(at)->first == mapped)
            itemMap.insert(item->id, incoming.items.at(at)->id);
    }
    for (const PublisherRow *map : installed.imageMaps) {
        // Image maps follow their image item as answers follow their question. They are handled
        // before the items are deleted, while the rows they refer to are still there.
        const int mapped = itemMap.value(map->first, -1);
        if (mapped >= 0) {
            const int at = counterpartOf(*map, incoming.imageMaps);
            if (at >= 0 && incoming.imageMaps.at(at)->first == mapped)
                continue;
        }
        if (!document->deleteImageMap(map->id))
            ok = false;
    }
    QSet<int> touchedPages;
    for (const PublisherRow *item : installed.items) {
        if (itemMap.contains(item->id))
            continue;
        // The page is remembered for the preview cleanup below, even if the deletion of the item
        // then fails.
        touchedPages.insert(item->first);
        if (!document->deleteItem(item->id))
            ok = false;
    }
    for (const PublisherRow *group : installed.groups) {
        if (counterpartOf(*group, incoming.groups) >= 0)
            continue;
        // Items that stay also count here: losing their group touches their page as well. The loop
        // reads the installed rows in memory, so items already deleted from the document are still
        // seen.
        for (const PublisherRow *item : installed.items)
            if (item->second == group->id)
                touchedPages.insert(item->first);
        if (!document->deleteGroup(group->id))
            ok = false;
    }
    for (const PublisherRow *album : installed.albums) {
        if (counterpartOf(*album, incoming.albums) >= 0)
            continue;
        if (!document->deletePhotoAlbum(album->id))
            ok = false;
    }
    // The set holds each page once, so a page that lost ten items has its preview rows deleted a
    // single time, after all item and group deletions.
    for (int page : touchedPages)
        deletePagePreviewRows(page);
    // A dropped page stays while another user's item lies on it; one the store
    // refuses to delete (a published regular page) stays quietly.
    for (int page : pagesToDelete) {
        // The items are looked up after the deletions above, so only what remains counts. A page
        // with no items left keeps the flag true and goes; a single item by another creator keeps
        // the page.
        bool onlyPublisher = true;
        for (const FileItem &item : ScrivoFile::findItems(-1, page, QString(), QString(), QString()))
            onlyPublisher = onlyPublisher && item.createdBy == publisher;
        if (onlyPublisher)
            document->deletePage(page);
    }
    return ok;
}

} // namespace zt
