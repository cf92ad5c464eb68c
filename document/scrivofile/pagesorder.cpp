// Page order of a document: inserting a page after a given position, reordering
// pages by a map of positions, and rewriting the page numbers that items hold
// (jump targets and the page arguments of script calls) so that they follow their
// pages.
//
// An insertion or a reorder runs several statements. They run inside a savepoint
// that is rolled back when one of them fails, so a failure leaves the file, the
// page cache, the undo history and the window exactly as they were instead of a
// half-renumbered document in the open transaction.

#include "document/scrivofile.h"

#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/database/sqlsavepoint.h"
#include "document/database/statementcache.h"
#include "document/records/syncid.h"
#include "document/history/undolog.h"
#include "common/parsing/scriptcallargs.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The number a page reference n becomes.
int scrivofilepagesorderNewNumber(int n, int after, int delta, const QMap<int, int> *mapping)
{
    if (mapping)
        return mapping->value(n, n);
    return n > after ? n + delta : n;
}

// A script text with its page-number arguments renumbered; whether one changed.
bool scrivofilepagesorderRewriteScript(QString &text, int after, int delta, const QMap<int, int> *mapping)
{
    static const QList<QCallArgSpec> pageArguments = {{QStringLiteral("gotoPage"), 1},
                                                      {QStringLiteral("pubTest"), 2}};
    const QMap<int, int> positions = findQCallNumberArgs(text, pageArguments);
    bool changed = false;
    // From the last to the first, so that earlier positions stay valid.
    for (auto it = positions.constEnd(); it != positions.constBegin();) {
        --it;
        bool ok = false;
        const int n = text.mid(it.key(), it.value()).toInt(&ok, 10);
        if (!ok)
            continue;
        const int m = scrivofilepagesorderNewNumber(n, after, delta, mapping);
        if (m == n)
            continue;
        text.replace(it.key(), it.value(), QString::number(m));
        changed = true;
    }
    return changed;
}

struct ScrivofilepagesorderRow {
    int id;
    bool home;
    QString text;
};

} // namespace

void ScrivoFile::renumberPageReferences(const QSqlDatabase &db, int after, int delta,
                                        const QMap<int, int> *mapping, bool tellWindow)
{
    DocumentHost *window = tellWindow ? documentHost() : nullptr;
    // The three reads keep to the rows that can hold page numbers, so the
    // partial indexes of the file serve them (pagereferenceindexes.h); a file
    // without them gives the same rows from a scan of the table.

    // Jump items hold the number of their target page as their source.
    QList<ScrivofilepagesorderRow> jumps;
    {
        CachedQuery q(db, QStringLiteral("select id, home, src from items where type = 'jump';"));
        if (q->exec())
            while (q->next()) {
                bool ok = false;
                const int n = q->value(2).toString().toInt(&ok, 10);
                if (!ok)
                    continue;
                const int m = scrivofilepagesorderNewNumber(n, after, delta, mapping);
                if (m != n)
                    jumps.append({q->value(0).toInt(), q->value(1).toInt() == 1, QString::number(m)});
            }
    }
    for (const ScrivofilepagesorderRow &jump : jumps) {
        CachedQuery q(db, QStringLiteral("update items set src = :src where id = :id;"));
        q->bindValue(QStringLiteral(":src"), jump.text);
        q->bindValue(QStringLiteral(":id"), jump.id);
        if (execDocumentWrite(q.query()) && window)
            window->itemSourceChanged(jump.id, jump.home, jump.text, QString());
    }

    // The scripts of all other items, then the sources of script items, which are
    // their scripts. A NULL or empty script holds no page number.
    QList<ScrivofilepagesorderRow> scripts;
    {
        CachedQuery q(db, QStringLiteral("select id, script from items where type <> 'script' and script <> '';"));
        if (q->exec())
            while (q->next()) {
                QString text = q->value(1).toString();
                if (scrivofilepagesorderRewriteScript(text, after, delta, mapping))
                    scripts.append({q->value(0).toInt(), false, text});
            }
    }
    for (const ScrivofilepagesorderRow &row : scripts) {
        CachedQuery q(db, QStringLiteral("update items set script = :script where id = :id;"));
        q->bindValue(QStringLiteral(":script"), row.text);
        q->bindValue(QStringLiteral(":id"), row.id);
        if (execDocumentWrite(q.query()) && window)
            window->setSceneItemScript(row.id, row.text);
    }

    QList<ScrivofilepagesorderRow> sources;
    {
        CachedQuery q(db, QStringLiteral("select id, src, home from items where type = 'script';"));
        if (q->exec())
            while (q->next()) {
                QString text = q->value(1).toString();
                if (scrivofilepagesorderRewriteScript(text, after, delta, mapping))
                    sources.append({q->value(0).toInt(), q->value(2).toInt() == 1, text});
            }
    }
    for (const ScrivofilepagesorderRow &row : sources) {
        CachedQuery q(db, QStringLiteral("update items set src = :src where id = :id;"));
        q->bindValue(QStringLiteral(":src"), row.text);
        q->bindValue(QStringLiteral(":id"), row.id);
        if (execDocumentWrite(q.query()) && window)
            window->itemSourceChanged(row.id, row.home, row.text, QString());
    }
}

int ScrivoFile::insertPageAfter(int afterOrd, QSqlDatabase *connection, const QByteArray &syncId, QString *error)
{
    const auto fail = [error](const QSqlError &reason) {
        if (error)
            *error = reason.text();
        return -1;
    };
    const int documentId = connection ? 1 : m_documentId;
    QSqlDatabase db = connectionFor(connection);
    const QString createdBy = currentCreatedBy();
    const QString scale = prefs().defaultScale;

    SqlSavepoint savepoint(db, "zt_page_order");
    if (!savepoint.isOpen())
        return fail(db.lastError());
    {
        // A failed shift would leave two pages on one position: give up.
        CachedQuery q(db, QStringLiteral("update pages\nset ord = ord + 1\nwhere doc_id = :docId\nand ord > :after;"));
        q->bindValue(QStringLiteral(":docId"), documentId);
        q->bindValue(QStringLiteral(":after"), afterOrd);
        if (!execDocumentWrite(q.query()))
            return fail(q->lastError());
    }
    int id = 0;
    {
        CachedQuery q(db, QStringLiteral("insert into pages(doc_id, ord, created_by, scale, sync_id)\n"
                                         "values(:docId, :ord, :createdBy, :scale, :syncId);"));
        q->bindValue(QStringLiteral(":docId"), documentId);
        q->bindValue(QStringLiteral(":ord"), afterOrd + 1);
        q->bindValue(QStringLiteral(":createdBy"), textParam(createdBy));
        q->bindValue(QStringLiteral(":scale"), textParam(scale));
        q->bindValue(QStringLiteral(":syncId"), syncIdText(syncId));
        if (!execDocumentWrite(q.query()))
            return fail(q->lastError());
        id = q->lastInsertId().toInt();
    }
    // The new page holds no items yet, so the references are rewritten after
    // the insert as they would be before it; a failed insert so tells the window
    // nothing.
    renumberPageReferences(db, afterOrd, 1, nullptr, !connection);
    if (!savepoint.release())
        return fail(db.lastError());
    if (connection)
        return id;

    markChanged(-1);
    pageListChanged = 1;
    for (PageCacheRecord *page : qAsConst(pages))
        if (page->ord > afterOrd)
            ++page->ord;
    delete pages.value(id);
    pages.insert(id, new PageCacheRecord(afterOrd + 1, -1, false, QString(), QString(), 0, 0, false,
                                         QString(), scale, QString(), -1, -1, 0, createdBy, syncId));
    if (undoLog)
        undoLog->clear();
    return id;
}

bool ScrivoFile::insertPageAfterActPage()
{
    const int id = insertPageAfter(actPageOrd());
    return id > 0 && setActPage(id) >= 0;
}

bool ScrivoFile::insertPageBeforeActPage()
{
    const int id = insertPageAfter(actPageOrd() - 1);
    return id > 0 && setActPage(id) >= 0;
}

bool ScrivoFile::reorderPages(const QMap<int, int> &ordMap, QSqlDatabase *connection)
{
    const int documentId = connection ? 1 : m_documentId;
    QSqlDatabase db = connectionFor(connection);

    // Page id to its new position; every old position must name exactly one page.
    QMap<int, int> moves;
    for (auto it = ordMap.constBegin(); it != ordMap.constEnd(); ++it) {
        if (it.key() == it.value())
            continue;
        CachedQuery q(db, QStringLiteral("select id from pages where doc_id = :docId and ord = :ord;"));
        q->bindValue(QStringLiteral(":docId"), documentId);
        q->bindValue(QStringLiteral(":ord"), it.key());
        if (!q->exec() || !q->next())
            return false;
        const int pageId = q->value(0).toInt();
        if (q->next() || moves.contains(pageId))
            return false;
        moves.insert(pageId, it.value());
    }
    if (moves.isEmpty())
        return true;
    if (!connection)
        for (auto it = moves.constBegin(); it != moves.constEnd(); ++it)
            if (!pageRecord(it.key()))
                return false;

    SqlSavepoint savepoint(db, "zt_page_order");
    if (!savepoint.isOpen())
        return false;
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
        CachedQuery q(db, QStringLiteral("update pages set ord = :ord where id = :id;"));
        q->bindValue(QStringLiteral(":ord"), it.value());
        q->bindValue(QStringLiteral(":id"), it.key());
        if (!execDocumentWrite(q.query()))
            return false;
    }
    renumberPageReferences(db, 0, 0, &ordMap, !connection);
    if (!savepoint.release())
        return false;
    if (connection)
        return true;

    markChanged(-1);
    pageListChanged = 1;
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it)
        pageRecord(it.key())->ord = it.value();
    if (undoLog)
        undoLog->clear();
    return true;
}

} // namespace zt
