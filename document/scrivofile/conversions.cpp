// Conversions of an item row of the open document into another item type, and
// the letter coordinates of pages (the recognised text of a page with the
// position of each letter, one row per page, copied into the page cache for
// searching). A conversion moves no file: the same picture takes another role,
// and the caller rebuilds the page item. Every value is bound.

#include "document/scrivofile.h"

#include "common/files/safefilename.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/database/sqlsavepoint.h"
#include "document/database/sqlvalues.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>

namespace zt {

namespace {

// The row of the expected type as the select of one conversion gives it; empty
// when there is none.
QVariantList scrivofileconversionsRow(const QSqlDatabase &db, const QString &statement, int itemId)
{
    // Values stand in the order of the select's columns, so the callers' row.at(n) depends on that
    // order and a column added in the middle shifts the later ones. A failed select, an unknown id
    // and an item of another type all give the same empty list.
    QVariantList row;
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), itemId);
    if (!q.exec() || !q.next())
        return row;
    for (int i = 0; i < q.record().count(); ++i)
        row << q.value(i);
    return row;
}

// The keys of values are the placeholder names, colon included, and must match those in the
// statement. The id is bound here, so a caller leaves :id out of the map.
bool scrivofileconversionsUpdate(const QSqlDatabase &db, const QString &statement, int itemId,
                                 const QVariantMap &values)
{
    QSqlQuery q(db);
    q.prepare(statement);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
    q.bindValue(QStringLiteral(":id"), itemId);
    return execDocumentWrite(q);
}

// Only a stored 1 counts as home; any other number gives false.
bool scrivofileconversionsHome(const QVariant &value)
{
    return variantInt(value, 0) == 1;
}

} // namespace

// Turns the preview picture of a text item into the source of an image item: a row with prev_img
// a.png ends with src a.png and prev_img N. Returns false and tells the host nothing when the
// owner check fails, the item is not a text, it has no preview, or the update fails.
bool ScrivoFile::textToImage(int itemId)
{
    if (!checkItemOwner(itemId))
        return false;
    // The type condition keeps a second call from converting the row again, because after the
    // first one it is no longer a text.
    const QVariantList row = scrivofileconversionsRow(
        database, QStringLiteral("select prev_img, home, pg_id, highres_img from items\nwhere id = :id and type = 'text';"),
        itemId);
    if (row.isEmpty() || row.at(0).toString().isEmpty())
        return false;
    const QString picture = row.at(0).toString();
    const bool home = scrivofileconversionsHome(row.at(1));
    const int pageId = row.at(2).toInt();
    // The update leaves highres_img alone, so the stored value is passed on to the host together
    // with the new source.
    const QString highres = row.at(3).toString();
    if (!scrivofileconversionsUpdate(
            database,
            QStringLiteral("update items\nset src = :src, src2 = NULL, prev_img = 'N', type = 'image'\nwhere id = :id"),
            itemId, {{QStringLiteral(":src"), textParam(picture)}}))
        return false;
    markChanged(pageId);
    // The host hears of the change only after the row is written, and a document without a host is
    // converted all the same.
    if (DocumentHost *host = documentHost()) {
        host->itemTypeChanged(itemId, QStringLiteral("image"));
        host->itemSourceChanged(itemId, home, picture, highres);
        host->itemPreviewChanged(itemId, home, QStringLiteral("N"));
    }
    return true;
}

// The counterpart of textToImage: the source picture moves to the preview and the source is
// emptied. An image without a source is refused, since the text would have no picture to show. The
// update also sets keep_aspect_ratio to 0, which textToImage does not turn back.
bool ScrivoFile::imageToText(int itemId)
{
    if (!checkItemOwner(itemId))
        return false;
    const QVariantList row = scrivofileconversionsRow(
        database, QStringLiteral("select src, home, pg_id, highres_img from items\nwhere id = :id and type = 'image';"),
        itemId);
    if (row.isEmpty() || row.at(0).toString().isEmpty())
        return false;
    const QString source = row.at(0).toString();
    const bool home = scrivofileconversionsHome(row.at(1));
    const int pageId = row.at(2).toInt();
    const QString highres = row.at(3).toString();
    if (!scrivofileconversionsUpdate(database,
                                     QStringLiteral("update items\nset prev_img = :prev_img, src = NULL, src2 = NULL, "
                                                    "type = 'text', keep_aspect_ratio = 0\nwhere id = :id"),
                                     itemId, {{QStringLiteral(":prev_img"), textParam(source)}}))
        return false;
    markChanged(pageId);
    if (DocumentHost *host = documentHost()) {
        host->itemTypeChanged(itemId, QStringLiteral("text"));
        host->itemSourceChanged(itemId, home, QString(), highres);
        host->itemPreviewChanged(itemId, home, source);
    }
    return true;
}

// Two values change places in one update: the picture goes from src to prev_img and the script
// goes from script to src. With src a.png and script S the row ends with prev_img a.png, src S and
// script NULL. An image without a script is converted too, and its source is then empty.
bool ScrivoFile::imageToScript(int itemId)
{
    if (!checkItemOwner(itemId))
        return false;
    const QVariantList row = scrivofileconversionsRow(
        database,
        QStringLiteral("select src, home, pg_id, script, album_id from items\nwhere id = :id and type = 'image';"),
        itemId);
    if (row.isEmpty() || row.at(0).toString().isEmpty())
        return false;
    // The old values are read before the update because it overwrites or clears these columns, and
    // the host calls below still need them.
    const QString source = row.at(0).toString();
    const bool home = scrivofileconversionsHome(row.at(1));
    const int pageId = row.at(2).toInt();
    const QString script = row.at(3).toString();
    const int albumId = variantInt(row.at(4), 0);
    if (!scrivofileconversionsUpdate(database,
                                     QStringLiteral("update items\nset prev_img = :prev_img,\n    src = :src,\n"
                                                    "    script = NULL, highres_img = NULL, album_id = NULL, "
                                                    "type = 'script'\nwhere id = :id"),
                                     itemId,
                                     {{QStringLiteral(":prev_img"), textParam(source)},
                                      {QStringLiteral(":src"), textParam(script)}}))
        return false;
    markChanged(pageId);
    if (DocumentHost *host = documentHost()) {
        host->itemTypeChanged(itemId, QStringLiteral("script"));
        host->itemSourceChanged(itemId, home, script, QString());
        host->itemPreviewChanged(itemId, home, source);
        // The click script became the item's source.
        if (!script.isEmpty())
            host->setSceneItemScript(itemId, QString());
        // The update clears album_id in every case, but the host is told only when the image was
        // in an album.
        if (albumId != 0)
            host->itemAlbumChanged(itemId, 0);
    }
    return true;
}

// The picture stays in src, where the larger one replaces it if there is one: src a.png with
// highres_img b.png becomes src b.png and highres_img NULL, while without highres_img a.png stays.
bool ScrivoFile::imageToTimeline(int itemId)
{
    if (!checkItemOwner(itemId))
        return false;
    const QVariantList row = scrivofileconversionsRow(
        database,
        QStringLiteral("select src, prev_img, home, pg_id, highres_img from items\nwhere id = :id and type = 'image';"),
        itemId);
    if (row.isEmpty() || row.at(0).toString().isEmpty())
        return false;
    const QString source = row.at(0).toString();
    const QString prevImg = row.at(1).toString();
    const bool home = scrivofileconversionsHome(row.at(2));
    const int pageId = row.at(3).toInt();
    const QString highres = row.at(4).toString();
    // The strip shows the best picture there is.
    const QString strip = highres.isEmpty() ? source : highres;
    if (!scrivofileconversionsUpdate(
            database,
            QStringLiteral("update items\nset src = :src, highres_img = NULL, prev_img = 'N', type = 'timeline'\n"
                           "where id = :id"),
            itemId, {{QStringLiteral(":src"), textParam(strip)}}))
        return false;
    markChanged(pageId);
    if (DocumentHost *host = documentHost()) {
        // With no high resolution picture the source has not changed, so only the type and
        // possibly the preview are reported. The preview is skipped likewise when it already was
        // N.
        if (!highres.isEmpty())
            host->itemSourceChanged(itemId, home, highres, QString());
        if (prevImg != QLatin1String("N"))
            host->itemPreviewChanged(itemId, home, QStringLiteral("N"));
        host->itemTypeChanged(itemId, QStringLiteral("timeline"));
    }
    return true;
}

// Letter coordinates

int ScrivoFile::setLetterCoords(const QString &letters, const QString &coords, int pageId,
                                QSqlDatabase *connection)
{
    // Without a connection the call works on the open document, so the page must be in the cache.
    // With a connection given by the caller, neither the page cache nor the changed mark is
    // touched. The result is the id of the new row, or -1 on failure.
    if (!connection) {
        if (!pageRecord(pageId))
            return -1;
        markChanged(-1);
    }
    const QSqlDatabase db = connectionFor(connection);
    // A failed insert keeps the page's earlier row.
    SqlSavepoint savepoint(db, "set_letter_coords");
    if (!savepoint.isOpen())
        return -1;
    {
        // Deleting first keeps one row per page. The braces end each query's life before the
        // savepoint is released.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("delete from letter_coords where pg_id = :pg_id;"));
        q.bindValue(QStringLiteral(":pg_id"), pageId);
        execDocumentWrite(q);
    }
    int rowId = -1;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords)\nvalues(:pg_id,\n:letters,\n"
                                 ":coords);"));
        q.bindValue(QStringLiteral(":pg_id"), pageId);
        q.bindValue(QStringLiteral(":letters"), textParam(letters));
        q.bindValue(QStringLiteral(":coords"), textParam(coords));
        if (!execDocumentWrite(q))
            return -1;
        rowId = q.lastInsertId().toInt();
    }
    if (!savepoint.release())
        return -1;
    // The cache is brought in line only after the release, so it never holds letters whose write
    // was given up.
    if (!connection)
        if (PageCacheRecord *page = pageRecord(pageId)) {
            page->coords = coords;
            page->letters = letters;
            // The folded form is derived from the letters and has to be set wherever they change.
            page->lettersFolded = safeFileName(letters).toLower();
        }
    return rowId;
}

// Empties the whole table, for all pages at once.
void ScrivoFile::clearLetterCoords(QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    // A failed delete leaves the cached letters as they are, still matching the table. A caller's
    // own connection ends here too, because the cache mirrors the open document only.
    if (!execDocumentWrite(q, QStringLiteral("delete from letter_coords")) || connection)
        return;
    for (PageCacheRecord *page : qAsConst(pages)) {
        page->letters.clear();
        page->lettersFolded.clear();
        page->coords.clear();
    }
}

} // namespace zt
