// New rows of the items table: the one entry point insertItem, which checks the
// page and picks the row writer by the item's type, and one writer per item type
// with its own fixed list of columns.
//
// Every value is bound. Texts are never stored as NULL (the empty text at least),
// flags as 1 or 0, hidden as the negation of the visible flag, locked_by as
// "anonymous" for a locked item, a movement limit at its no-limit value as NULL,
// created_on as the insert time in SQLite's own clock. Media paths of most types
// are stored with "/" separators; the types whose source is a script, a text, a
// formula or a page address keep it as the record holds it.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/database/sqlvalues.h"
#include "document/database/statementcache.h"
#include "document/records/syncid.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <climits>

namespace zt {

namespace {

const QLatin1String scrivofileinsertsCreatedOn("created_on");

} // namespace

class ScrivoFile::ItemInsertRow {
public:
    // type is the text stored in the type column; columns the fixed list of the
    // row writer, "a, b, c" in the order of the statement.
    ItemInsertRow(const FileItem &item, const QString &type, int pageId, const QString &createdBy,
                  const QByteArray &syncId, const char *columns)
        : m_item(item), m_type(type), m_pageId(pageId), m_createdBy(createdBy), m_syncId(syncId),
          m_columns(QString::fromLatin1(columns).split(QStringLiteral(", ")))
    {
    }

    // A value that is not taken from the record.
    ItemInsertRow &fixed(const char *column, const QVariant &value)
    {
        m_fixed.insert(QString::fromLatin1(column), value);
        return *this;
    }
    // src exactly as the record holds it, backslashes kept.
    ItemInsertRow &sourceAsGiven()
    {
        m_sourceAsGiven = true;
        return *this;
    }
    // prev_img as the one-letter flag: "Y" only for the record's exact "Y".
    ItemInsertRow &previewFlag()
    {
        return fixed("prev_img", m_item.prevImg == QLatin1String("Y") ? QStringLiteral("Y")
                                                                      : QStringLiteral("N"));
    }

    QString statement() const
    {
        QStringList marks;
        for (const QString &column : m_columns)
            marks << (column == scrivofileinsertsCreatedOn ? QStringLiteral("datetime('now')")
                                                           : QStringLiteral("?"));
        return QStringLiteral("insert into items(") + m_columns.join(QStringLiteral(", "))
            + QStringLiteral(")\nvalues(") + marks.join(QStringLiteral(", ")) + QStringLiteral(");");
    }

    // The bound values in statement order (created_on is no placeholder).
    QVariantList values() const
    {
        QVariantList list;
        for (const QString &column : m_columns)
            if (column != scrivofileinsertsCreatedOn)
                list << value(column);
        return list;
    }

private:
    static QVariant flag(bool on) { return on ? 1 : 0; }
    static QVariant text(const QString &value) { return QVariant(ScrivoFile::textParam(value)); }

    using Getter = QVariant (*)(const ItemInsertRow &row);

    // The value of a column from the record, in the column's encoding.
    QVariant value(const QString &column) const
    {
        const auto fixedValue = m_fixed.constFind(column);
        if (fixedValue != m_fixed.constEnd())
            return fixedValue.value();
        // Every column a row writer may name; the lists are fixed in this file.
        static const QHash<QString, Getter> getters = {
            {QStringLiteral("pg_id"), [](const ItemInsertRow &r) -> QVariant { return r.m_pageId; }},
            {QStringLiteral("type"), [](const ItemInsertRow &r) { return text(r.m_type); }},
            {QStringLiteral("left"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.left; }},
            {QStringLiteral("top"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.top; }},
            {QStringLiteral("width"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.width; }},
            {QStringLiteral("height"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.height; }},
            {QStringLiteral("region"), [](const ItemInsertRow &r) { return text(r.m_item.region); }},
            {QStringLiteral("src"), [](const ItemInsertRow &r) { return text(r.source()); }},
            {QStringLiteral("src2"), [](const ItemInsertRow &r) { return text(r.m_item.src2); }},
            {QStringLiteral("prev_img"), [](const ItemInsertRow &r) { return text(r.m_item.prevImg); }},
            {QStringLiteral("highres_img"), [](const ItemInsertRow &r) { return text(r.m_item.highresImg); }},
            {QStringLiteral("layer"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.layer; }},
            {QStringLiteral("expose_layer"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.exposeLayer; }},
            {QStringLiteral("name"), [](const ItemInsertRow &r) { return text(r.m_item.name); }},
            {QStringLiteral("brush_color"), [](const ItemInsertRow &r) { return text(r.m_item.brushColor); }},
            {QStringLiteral("pen_color"), [](const ItemInsertRow &r) { return text(r.m_item.penColor); }},
            {QStringLiteral("pen_width"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.penWidth; }},
            {QStringLiteral("pen_style"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.penStyle; }},
            {QStringLiteral("locked_by"),
             [](const ItemInsertRow &r) { return text(r.m_item.locked ? QStringLiteral("anonymous") : QString()); }},
            {QStringLiteral("script"), [](const ItemInsertRow &r) { return text(r.m_item.script); }},
            {QStringLiteral("deactivated"), [](const ItemInsertRow &r) { return flag(r.m_item.deactivated); }},
            {QStringLiteral("ignore_move"), [](const ItemInsertRow &r) { return flag(r.m_item.ignoreMove); }},
            {QStringLiteral("hidden"), [](const ItemInsertRow &r) { return flag(!r.m_item.visible); }},
            {QStringLiteral("created_by"), [](const ItemInsertRow &r) { return text(r.m_createdBy); }},
            {QStringLiteral("angle"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.angle; }},
            {QStringLiteral("href"), [](const ItemInsertRow &r) { return text(r.m_item.href); }},
            {QStringLiteral("zoom"), [](const ItemInsertRow &r) { return text(r.m_item.zoom); }},
            {QStringLiteral("home"), [](const ItemInsertRow &r) { return flag(r.m_item.home); }},
            {QStringLiteral("album_id"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.albumId; }},
            {QStringLiteral("measure"), [](const ItemInsertRow &r) { return flag(r.m_item.measure); }},
            {QStringLiteral("keep_aspect_ratio"), [](const ItemInsertRow &r) { return flag(r.m_item.keepAspectRatio); }},
            {QStringLiteral("snap_mark"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.snapMark; }},
            {QStringLiteral("snap_target"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.snapTarget; }},
            {QStringLiteral("snap_accept"), [](const ItemInsertRow &r) { return text(r.m_item.snapAccept); }},
            {QStringLiteral("snap_revoke"), [](const ItemInsertRow &r) { return text(r.m_item.snapRevoke); }},
            {QStringLiteral("ortog_move"), [](const ItemInsertRow &r) -> QVariant { return r.m_item.ortogMove; }},
            {QStringLiteral("left_limit"), [](const ItemInsertRow &r) { return intOrNullValue(r.m_item.leftLimit, INT_MIN); }},
            {QStringLiteral("right_limit"), [](const ItemInsertRow &r) { return intOrNullValue(r.m_item.rightLimit, INT_MAX); }},
            {QStringLiteral("top_limit"), [](const ItemInsertRow &r) { return intOrNullValue(r.m_item.topLimit, INT_MIN); }},
            {QStringLiteral("bottom_limit"), [](const ItemInsertRow &r) { return intOrNullValue(r.m_item.bottomLimit, INT_MAX); }},
            {QStringLiteral("im_id"), [](const ItemInsertRow &r) { return text(r.m_item.imId); }},
            {QStringLiteral("prop"), [](const ItemInsertRow &r) { return text(r.m_item.prop); }},
            {QStringLiteral("sync_id"), [](const ItemInsertRow &r) { return text(syncIdText(r.m_syncId)); }},
        };
        const Getter getter = getters.value(column);
        Q_ASSERT_X(getter, "ItemInsertRow", "column outside the fixed list");
        return getter ? getter(*this) : QVariant();
    }

    QString source() const
    {
        QString src = m_item.src;
        if (!m_sourceAsGiven)
            src.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return src;
    }

    const FileItem &m_item;
    QString m_type;
    int m_pageId;
    QString m_createdBy;
    QByteArray m_syncId;
    QStringList m_columns;
    QHash<QString, QVariant> m_fixed;
    bool m_sourceAsGiven = false;
};

int ScrivoFile::runItemInsert(const ItemInsertRow &row, int pageId, QSqlDatabase *connection)
{
    // The mark comes first and stays whatever the statement does.
    if (!connection)
        markChanged(pageId);
    // One statement text per row writer and column set, kept per connection.
    CachedQuery q(connectionFor(connection), row.statement());
    if (!q.isPrepared())
        return 0;
    for (const QVariant &value : row.values())
        q->addBindValue(value);
    if (!execDocumentWrite(q.query()))
        return 0;
    if (!connection)
        noteItemRowArrival();
    return q->lastInsertId().toInt();
}

int ScrivoFile::insertItem(const FileItem &item, int pageId, QSqlDatabase *connection,
                           const QByteArray &syncId)
{
    const QString &type = item.type;
    if (type.isEmpty())
        return -1;
    if (connection) {
        if (pageId <= 0)
            return -1;
        QSqlQuery q(*connection);
        q.prepare(QStringLiteral("select id from pages\nwhere id = ?;"));
        q.addBindValue(pageId);
        if (!q.exec() || !q.next())
            return -1;
    } else {
        if (!pageRecord(pageId))
            pageId = m_actPageId;
        // Without a current page the row would belong to no page at all.
        if (!pageRecord(pageId))
            return -1;
    }

    auto is = [&type](const char *name) { return type == QLatin1String(name); };
    if (is("image"))
        return item.src.endsWith(QLatin1String("gif"))
            ? insertGifImageRow(item, pageId, connection, syncId)
            : insertImageRow(item, pageId, connection, syncId);
    if (is("text"))
        return insertTextItem(item, pageId, connection, syncId);
    if (is("note"))
        return insertNoteRow(item, pageId, connection, syncId);
    if (is("flash"))
        return insertFlashRow(item, pageId, connection, syncId);
    if (is("point"))
        return insertPointRow(item, pageId, connection, syncId);
    if (is("line"))
        return insertLineRow(item, pageId, connection, syncId);
    if (is("rect"))
        return insertRectRow(item, pageId, connection, syncId);
    if (is("svg") || is("qr"))
        return insertSvgOrQrRow(item, pageId, connection, syncId);
    if (is("ellipse"))
        return insertEllipseRow(item, pageId, connection, syncId);
    if (is("audio"))
        return insertAudioRow(item, pageId, connection, syncId);
    if (type.startsWith(QLatin1String("video")))
        return insertVideoRow(item, pageId, connection, syncId);
    if (is("extapp"))
        return insertExtAppRow(item, pageId, connection, syncId);
    if (is("jump"))
        return insertJumpRow(item, pageId, connection, syncId);
    if (is("script"))
        return insertScriptRow(item, pageId, connection, syncId);
    if (is("link"))
        return insertLinkRow(item, pageId, connection, syncId);
    if (is("album"))
        return insertAlbumRow(item, pageId, connection, syncId);
    if (is("zt"))
        return insertZTRow(item, pageId, connection, syncId);
    if (is("web"))
        return insertWebRow(item, pageId, connection, syncId);
    if (is("freehand"))
        return insertFreeHandRow(item, pageId, connection, syncId);
    if (is("mathml"))
        return insertMathMLRow(item, pageId, connection, syncId);
    if (is("model3d"))
        return insertModel3DRow(item, pageId, connection, syncId);
    if (is("timeline"))
        return insertTimelineRow(item, pageId, connection, syncId);
    if (is("ocr"))
        return insertOcrRow(item, pageId, connection, syncId);
    if (is("poly") || is("polyline"))
        return insertPolyRow(item, pageId, connection, syncId);
    if (is("arc"))
        return insertArcRow(item, pageId, connection, syncId);
    if (is("textfield"))
        return insertTextFieldRow(item, pageId, connection, syncId);
    if (is("singlechoice"))
        return insertSingleChoiceRow(item, pageId, connection, syncId);
    if (is("game"))
        return insertGameRow(item, pageId, connection, syncId);
    return -1;
}

namespace {

// Column lists shared by several row writers.
const char *const scrivofileinsertsImageColumns =
    "pg_id, type, left, top, width, height, region, src, layer, prev_img, highres_img, name, "
    "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
    "keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, left_limit, "
    "right_limit, top_limit, bottom_limit, im_id, prop, sync_id";

const char *const scrivofileinsertsMediaColumns =
    "pg_id, type, left, top, width, height, src, prev_img, layer, name, locked_by, script, "
    "deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, "
    "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id";

} // namespace

int ScrivoFile::insertImageRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("image"), pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsImageColumns);
    row.previewFlag();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertGifImageRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                  const QByteArray &syncId)
{
    ItemInsertRow row(
        item, QStringLiteral("image"), pageId, currentCreatedBy(), syncId,
        "pg_id, type, left, top, width, height, region, src, layer, prev_img, highres_img, name, "
        "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
        "home, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, "
        "left_limit, right_limit, top_limit, bottom_limit, zoom, im_id, prop, sync_id");
    row.previewFlag();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertFlashRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("flash"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, name, locked_by, script, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
                      "ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertPointRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("point"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, name, pen_color, locked_by, "
                      "deactivated, ignore_move, hidden, created_by, created_on, ortog_move, "
                      "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id");
    // A point has no extent and takes no clicks.
    row.fixed("width", 0).fixed("height", 0).fixed("deactivated", 1);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertLineRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("line"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, "
                      "pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, "
                      "created_by, created_on, angle, href, measure, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertRectRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("rect"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, expose_layer, name, "
                      "brush_color, pen_color, pen_width, pen_style, locked_by, script, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
                      "measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertSvgOrQrRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                 const QByteArray &syncId)
{
    ItemInsertRow row(item, item.type, pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, expose_layer, name, "
                      "brush_color, pen_color, locked_by, script, deactivated, ignore_move, hidden, "
                      "created_by, created_on, angle, href, measure, im_id, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertEllipseRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                 const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("ellipse"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, expose_layer, name, "
                      "brush_color, pen_color, pen_width, pen_style, locked_by, script, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
                      "snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertAudioRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("audio"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, prev_img, layer, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, href, home, ortog_move, left_limit, right_limit, top_limit, "
                      "bottom_limit, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertVideoRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, item.type, pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsMediaColumns);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertExtAppRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("extapp"), pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsMediaColumns);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertTextItem(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("text"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, src2, layer, prev_img, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, "
                      "created_by, created_on, angle, href, home, "
                      "snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id");
    // The source is HTML, stored as it stands. Without ready word positions they
    // are laid out now for the item's width.
    row.sourceAsGiven();
    row.fixed("src2", textParam(item.src2.isEmpty() ? htmlWithWordPositions(item.width, item.src)
                                                    : item.src2));
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertNoteRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("note"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, prev_img, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, href, home, ortog_move, left_limit, right_limit, top_limit, "
                      "bottom_limit, prop, sync_id");
    row.sourceAsGiven();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertJumpRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("jump"), pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsMediaColumns);
    row.sourceAsGiven();
    const int id = runItemInsert(row, pageId, connection);
    // The category lists show the jumps of the open document.
    if (!connection)
        if (DocumentHost *host = documentHost())
            host->categoriesChanged();
    return id;
}

int ScrivoFile::insertScriptRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("script"), pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsMediaColumns);
    row.sourceAsGiven();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertLinkRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("link"), pageId, currentCreatedBy(), syncId,
                      scrivofileinsertsMediaColumns);
    row.sourceAsGiven();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertAlbumRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                               const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("album"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, prev_img, layer, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, href, home, album_id, ortog_move, left_limit, right_limit, top_limit, "
                      "bottom_limit, prop, sync_id");
    row.sourceAsGiven();
    const int id = runItemInsert(row, pageId, connection);
    // Lists and previews learn of the album's new item, also when the row failed
    // (the id is 0 then).
    if (!connection)
        if (DocumentHost *host = documentHost())
            host->itemAlbumChanged(id, item.albumId);
    return id;
}

int ScrivoFile::insertZTRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                            const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("zt"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, region, src, prev_img, layer, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, href, home, ortog_move, left_limit, right_limit, top_limit, "
                      "bottom_limit, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertWebRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                             const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("web"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, region, src, layer, locked_by, script, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, href, zoom, "
                      "name, home, im_id, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertFreeHandRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                  const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("freehand"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, prev_img, deactivated, "
                      "ignore_move, hidden, home, created_by, created_on, angle, prop, sync_id");
    // A stroke picture lies still, takes no clicks and is never turned.
    row.fixed("prev_img", QStringLiteral("N"))
        .fixed("deactivated", 1)
        .fixed("ignore_move", 1)
        .fixed("angle", 0);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertMathMLRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("mathml"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, name, deactivated, "
                      "ignore_move, hidden, created_by, created_on, angle, ortog_move, left_limit, "
                      "right_limit, top_limit, bottom_limit, prop, sync_id");
    row.sourceAsGiven().fixed("angle", 0);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertModel3DRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                 const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("model3d"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, name, brush_color, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "home, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertTimelineRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                  const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("timeline"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, prev_img, name, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, href, zoom, home, prop, sync_id");
    row.previewFlag();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertOcrRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                             const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("ocr"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, src, layer, name, brush_color, "
                      "pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, "
                      "hidden, created_by, created_on, angle, href, prop, sync_id");
    row.sourceAsGiven();
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertPolyRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, item.type, pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, region, layer, expose_layer, name, "
                      "brush_color, pen_color, pen_width, pen_style, locked_by, script, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
                      "measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id");
    // The points of a polygon lie in the region, in page coordinates. A curve
    // ("##PATH##" in its script) keeps its points relative to its position, so
    // a copy of one keeps that position instead of landing in the page's corner.
    if (item.script.startsWith(QLatin1String("##PATH##")))
        row.fixed("width", 0).fixed("height", 0);
    else
        row.fixed("left", 0).fixed("top", 0).fixed("width", 0).fixed("height", 0);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertArcRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                             const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("arc"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, region, layer, name, pen_color, "
                      "pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, "
                      "created_by, created_on, angle, href, measure, prop, sync_id");
    // left and top are the centre; radius, start and span lie in the region.
    row.fixed("width", 0).fixed("height", 0);
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertTextFieldRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                   const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("textfield"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, "
                      "locked_by, deactivated, ignore_move, hidden, created_by, created_on, angle, "
                      "keep_aspect_ratio, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertSingleChoiceRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                                      const QByteArray &syncId)
{
    ItemInsertRow row(item, QStringLiteral("singlechoice"), pageId, currentCreatedBy(), syncId,
                      "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, "
                      "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                      "angle, prop, sync_id");
    return runItemInsert(row, pageId, connection);
}

int ScrivoFile::insertGameRow(const FileItem &item, int pageId, QSqlDatabase *connection,
                              const QByteArray &syncId)
{
    ItemInsertRow row(item, item.type, pageId, currentCreatedBy(), syncId,
                      "pg_id, type, src, left, top, width, height, layer, name, locked_by, "
                      "deactivated, ignore_move, hidden, created_by, created_on, angle, prop, sync_id");
    row.sourceAsGiven();
    return runItemInsert(row, pageId, connection);
}

} // namespace zt
