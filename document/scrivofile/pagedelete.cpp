// Whole-page operations that are not item rows: the stored preview picture of a
// page, the page icon as a picture, and the deletion of a page with everything
// that hangs on it.
//
// A page deletion runs all its statements inside one savepoint: a statement
// that fails rolls the whole deletion back, so a page is either gone with its
// items, previews and letter rows, or still there as it was. The open
// document's caches, its undo history and its current page follow only a
// deletion that went through.

#include "document/scrivofile.h"

#include "common/dialogs/modaldialogs.h"
#include "document/records/byteforms.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/database/sqlsavepoint.h"
#include "document/history/undolog.h"

#include <QBuffer>
#include <QPixmap>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// Opens the preview dock's batch of category changes for its lifetime.
struct ScrivofilepagedeleteCategoryBatch {
    // A null host is accepted and turns both ends into no-ops; deletePage passes null when it
    // works on a separate connection, where no window follows the change.
    explicit ScrivofilepagedeleteCategoryBatch(DocumentHost *documentHost) : host(documentHost)
    {
        if (host)
            host->beginCategoryBatch();
    }
    ~ScrivofilepagedeleteCategoryBatch()
    {
        if (host)
            host->endCategoryBatch();
    }
    DocumentHost *const host;
};

// The picture as PNG bytes (quality 0 as the writer takes it).
QByteArray scrivofilepagedeletePng(const QImage &picture)
{
    // A null picture writes nothing, so the result is then an empty array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so the array is complete as soon as save returns.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", 0);
    return bytes;
}

// Binds the page id as the only value, so a statement passed here must use :id and no other
// placeholder.
bool scrivofilepagedeleteRun(const QSqlDatabase &db, const QString &statement, int id)
{
    QSqlQuery q(db);
    if (!q.prepare(statement))
        return false;
    q.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(q);
}

// The name a following sibling takes when a sub-page before it goes: its first
// letter one code lower (codes beyond 255 give 255).
QString scrivofilepagedeleteLowerName(const QString &name)
{
    if (name.isEmpty())
        return name;
    // "c" becomes "b". The result is a single character whatever the length of the old name, so
    // "c1" also becomes "b".
    int code = name.at(0).unicode() - 1;
    if (code >= 256)
        code = 255;
    return QString(QChar(code));
}

} // namespace

// A failed query, a page without a stored row and bytes that do not decode all give a null image,
// so a caller cannot tell them apart.
QImage ScrivoFile::pagePreview(int pageId, QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select pixmap\nfrom page_previews\nwhere page_id = :id;"));
    q.bindValue(QStringLiteral(":id"), pageId);
    if (!q.exec() || !q.next())
        return QImage();
    QImage picture;
    picture.loadFromData(blobFromText(q.value(0).toString()));
    return picture;
}

// The set is emptied first, so false comes with an empty set. True with an empty set means that no
// page has a preview.
bool ScrivoFile::pagePreviewIds(QSet<int> &ids, QSqlDatabase *connection)
{
    ids.clear();
    QSqlQuery q(defaultConnectionOr(connection));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select page_id from page_previews;")))
        return false;
    while (q.next())
        ids.insert(q.value(0).toInt());
    return true;
}

// The comparison below works on the encoded text, so it depends on equal pictures giving equal PNG
// bytes. With a connection only the rows are written; the change mark and the cached page belong
// to the open document and stay untouched.
void ScrivoFile::setPagePreview(int pageId, const QImage &picture, QSqlDatabase *connection)
{
    const QString text = blobToText(scrivofilepagedeletePng(picture));
    QSqlDatabase db = connectionFor(connection);
    // The comparison is worth its read only while the document is clean. With changes already
    // pending, or on another connection, the row is simply replaced.
    if (!connection && unsavedChanges == 0) {
        // Re-rendering an unchanged page neither writes nor marks anything.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select pixmap\nfrom page_previews\nwhere page_id = :id;"));
        q.bindValue(QStringLiteral(":id"), pageId);
        if (q.exec() && q.next() && q.value(0).toString() == text)
            return;
    }
    // The old row goes before the new one is inserted, so the page does not collect several
    // previews.
    scrivofilepagedeleteRun(db, QStringLiteral("delete from page_previews where page_id = :id"), pageId);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into page_previews(page_id, pixmap)\nvalues(:id, :pixmap);"));
    q.bindValue(QStringLiteral(":id"), pageId);
    q.bindValue(QStringLiteral(":pixmap"), text);
    if (!execDocumentWrite(q) || connection)
        return;
    // A mark that is already set is kept; only a clean document is marked and announced.
    if (unsavedChanges == 0) {
        unsavedChanges = -1;
        notifyUnsavedChangeChanged();
    }
    if (PageCacheRecord *page = pageRecord(pageId))
        page->previewState = -1;
}

// A null picture removes the icon. Otherwise the column takes the PNG as Base64 text, and the
// cached page receives both that text and the picture.
void ScrivoFile::setPageIcon(int pageId, const QPixmap &picture)
{
    if (!checkPageOwnerById(pageId))
        return;
    QString text;
    if (!picture.isNull())
        text = QString::fromLatin1(scrivofilepagedeletePng(picture.toImage()).toBase64());
    // The two statements differ in their placeholders: the removal needs just the id and can use
    // the shared helper, while the other also binds the text.
    const bool ran =
        text.isEmpty()
            ? scrivofilepagedeleteRun(database, QStringLiteral("update pages set icon = null where id = :id;"),
                                      pageId)
            : [&] {
                  QSqlQuery q(database);
                  q.prepare(QStringLiteral("update pages set icon = :icon where id = :id;"));
                  q.bindValue(QStringLiteral(":icon"), text);
                  q.bindValue(QStringLiteral(":id"), pageId);
                  return execDocumentWrite(q);
              }();
    if (!ran)
        return;
    markChanged(-1);
    if (PageCacheRecord *page = pageRecord(pageId))
        page->setIconImage(text, picture);
}

// Without a connection the page is judged by the cache and the window state follows at the end.
// With one, everything is read from that database and only its rows change. False means refused or
// failed.
bool ScrivoFile::deletePage(int pageId, QSqlDatabase *connection)
{
    QSqlDatabase db = connectionFor(connection);
    int ord = 0;
    QString sub;
    int masterId = 0;
    // Stands for a document reached through a connection; the open document puts its own id here
    // below.
    int documentId = 1;
    // Name to page id. The map's sorting by name is what the bound searches below rely on.
    QMap<QString, int> siblings;
    int nextCurrent = -1;

    const auto refusePublished = [this]() {
        if (!silentOwnerChecks)
            modalInformation(dialogParentWindow(), tr("Chyba"), tr("Vypublikovanou řádnou stránku nelze smazat."),
                             QMessageBox::Ok);
        return false;
    };

    if (!connection) {
        if (!checkPageOwnerById(pageId))
            return false;
        const PageCacheRecord *page = pageRecord(pageId);
        // A master page goes only after its sub-pages.
        if (!page || findPageByMaster(pageId))
            return false;
        // Copied now because the cached record is destroyed before the last of these values is
        // used.
        ord = page->ord;
        sub = page->sub;
        masterId = page->masterId;
        documentId = m_documentId;
        // A top-level page must be younger than the document's creation mark. The values are
        // compared as text; an equal or empty page value is refused, and an empty document value
        // skips the test. Sub-pages are exempt.
        if (masterId <= 0 && !m_document.createdOn.isEmpty()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select created_on from pages where id = :id;"));
            q.bindValue(QStringLiteral(":id"), pageId);
            if (!q.exec() || !q.next())
                return false;
            if (!(m_document.createdOn < q.value(0).toString()))
                return refusePublished();
        }
        if (masterId <= 0) {
            // The following page is shown next if it is top-level. With position 4 deleted,
            // position 5 is taken, or position 3 if 5 is missing or a sub-page.
            const int following = pageIdByOrd(ord + 1);
            const PageCacheRecord *next = pageRecord(following);
            nextCurrent = next && next->sub.isEmpty() ? following : pageIdByOrd(ord - 1);
        } else {
            siblings = subPagesByName(masterId);
            if (siblings.size() >= 2) {
                // Among a, b and c, deleting b selects c. Deleting c finds nothing later, so the
                // search steps back to b. A lone sub-page gives way to its master.
                auto after = siblings.upperBound(sub);
                if (after != siblings.end()) {
                    nextCurrent = after.value();
                } else {
                    auto before = siblings.lowerBound(sub);
                    nextCurrent = before != siblings.begin() ? (--before).value() : masterId;
                }
            } else {
                nextCurrent = masterId;
            }
        }
    } else {
        if (!checkStoredPageOwner(pageId, connection))
            return false;
        const PageRow page = pageById(pageId, connection);
        if (page.id < 0)
            return false;
        ord = page.ord;
        sub = page.sub;
        masterId = page.masterId;
        if (masterId <= 0) {
            const DocumentRecord document = readDocumentRecord(db, 1);
            if (!document.createdOn.isEmpty() && !(document.createdOn < page.createdOn))
                return refusePublished();
        } else {
            // With duplicate names the first sibling read keeps the entry; a plain insert would
            // let the last one replace it.
            for (const PageRow &sibling : subPagesOf(masterId, connection))
                if (!siblings.contains(sibling.sub))
                    siblings.insert(sibling.sub, sibling.id);
        }
        // The stored counterpart of the sub-page test above; a count that cannot be read refuses
        // the deletion too.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select count(1) from pages where doc_id = :doc and master_id = :id;"));
        q.bindValue(QStringLiteral(":doc"), 1);
        q.bindValue(QStringLiteral(":id"), pageId);
        if (!q.exec() || !q.next() || q.value(0).toInt() != 0)
            return false;
    }

    // The later siblings of a sub-page move one letter down, in name order.
    QList<QPair<int, QString>> renamed;
    // upperBound skips the page itself: deleting b from a, b, c, d gives c the name b and d the
    // name c.
    if (masterId > 0)
        for (auto it = siblings.upperBound(sub); it != siblings.end(); ++it)
            renamed.append({it.value(), scrivofilepagedeleteLowerName(it.key())});

    {
        // The category lists are refreshed once, after the last item, also
        // when one fails (the batch ends after the savepoint has).
        const ScrivofilepagedeleteCategoryBatch batch(connection ? nullptr : documentHost());
        // Declared after the batch and so destroyed before it. Each return ahead of release()
        // abandons the deletion.
        SqlSavepoint savepoint(db, "zt_delete_page");
        if (!savepoint.isOpen())
            return false;
        if (!scrivofilepagedeleteRun(db, QStringLiteral("delete from page_previews\nwhere page_id = :id;"), pageId))
            return false;
        // The rows are collected first and the query ends with its block, so no read is open on
        // items while they are deleted.
        QList<QPair<int, QString>> items;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("select id, type from items\nwhere pg_id = :id;"));
            q.bindValue(QStringLiteral(":id"), pageId);
            if (!q.exec())
                return false;
            while (q.next())
                items.append({q.value(0).toInt(), q.value(1).toString()});
        }
        for (int i = items.size() - 1; i >= 0; --i)
            if (!deleteItemRow(items[i].first, connection, pageId, items[i].second))
                return false;
        if (!scrivofilepagedeleteRun(db, QStringLiteral("delete from letter_coords\nwhere pg_id = :id;"), pageId))
            return false;
        if (!scrivofilepagedeleteRun(db, QStringLiteral("delete from pages\nwhere id = :id;"), pageId))
            return false;
        {
            QSqlQuery q(db);
            // Closes the gap: with position 4 gone, 5 becomes 4 and 6 becomes 5.
            q.prepare(QStringLiteral("update pages\nset ord = ord - 1\nwhere doc_id = :doc\nand ord > :ord;"));
            q.bindValue(QStringLiteral(":doc"), documentId);
            q.bindValue(QStringLiteral(":ord"), ord);
            execDocumentWrite(q);
        }
        // Ascending name order lets each sibling take a name that was just vacated, first by the
        // deleted page, then by the sibling before.
        for (const auto &sibling : renamed) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update pages set sub = :sub where id = :id;"));
            q.bindValue(QStringLiteral(":sub"), sibling.second);
            q.bindValue(QStringLiteral(":id"), sibling.first);
            execDocumentWrite(q);
        }
        // With position 4 deleted, a reference to 6 becomes 5, while one to 4 stays and now means
        // the page that moved up.
        renumberPageReferences(db, ord, -1, nullptr, !connection);
        if (!savepoint.release())
            return false;
    }
    if (connection)
        return true;

    // The deletion cannot be undone step by step; only a revert of the whole
    // unsaved document brings the page back.
    markChanged(-1);
    pageListChanged = 1;
    // The map owns its records, so the entry is taken out and destroyed before the loop repeats
    // the position shift on the rest.
    delete pages.take(pageId);
    for (PageCacheRecord *page : qAsConst(pages))
        if (page->ord > ord)
            --page->ord;
    for (const auto &sibling : renamed)
        if (PageCacheRecord *page = pageRecord(sibling.first))
            page->sub = sibling.second;
    if (DocumentHost *host = documentHost())
        host->prunePageHistory();
    if (undoLog)
        undoLog->clear();
    // nextCurrent is an id, not a position, so the renumbering has not affected it.
    if (m_actPageId == pageId) {
        if (nextCurrent > 0 && pageRecord(nextCurrent)) {
            setActPage(nextCurrent);
        } else {
            m_actPageId = -1;
        }
    }
    // Runs after the switch above, so it picks up the new current page rather than the deleted
    // one.
    if (previousPageId == pageId)
        previousPageId = m_actPageId;
    return true;
}

bool ScrivoFile::deleteActPage()
{
    return deletePage(m_actPageId);
}

} // namespace zt
