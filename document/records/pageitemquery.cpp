#include "document/records/pageitemquery.h"

#include "document/database/sqliterows.h"
#include "document/database/sqlvalues.h"
#include "document/database/statementcache.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <climits>

namespace zt {

namespace {

const char pageitemqueryColumns[] =
    "select id, type, left, top, width, height, src, layer, prev_img, name, brush_color, pen_color, pen_width, "
    "locked_by, deactivated, script, ignore_move, group_id, hidden, created_by, angle, href, zoom, album_id, "
    "created_on, updated_on, home, region, expose_layer, measure, keep_aspect_ratio, \nsnap_mark, snap_target, "
    "snap_accept, snap_revoke, pen_style, \nortog_move, left_limit, right_limit, top_limit, bottom_limit,\nsync_id";

// Files of older layouts lack the newest columns, from the end.
const char *const pageitemqueryLater[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                          ", im_id, highres_img", ", im_id", ""};

// The column values of a row through Qt's driver: every column a QVariant.
struct PageitemqueryDriverRow {
    const QSqlQuery &q;
    QString text(int i) const { return q.value(i).toString(); }
    QByteArray latin1(int i) const { return q.value(i).toString().toLatin1(); }
    bool hasText(int i) const { return !q.value(i).toString().isEmpty(); }
    int toInt(int i) const { return variantInt(q.value(i), 0); }
    bool flag(int i) const { return variantInt(q.value(i), 0) == 1; }
    int limit(int i, int noLimit) const { return variantInt(q.value(i), noLimit); }
    int penWidth(int i, const QString &type) const { return penWidthValue(q.value(i), type); }
};

// The same values straight from SQLite's statement.
struct PageitemqueryNativeRow {
    const SqliteStatement &s;
    QString text(int i) const { return s.text(i); }
    QByteArray latin1(int i) const { return s.latin1(i); }
    bool hasText(int i) const { return s.hasText(i); }
    int toInt(int i) const { return s.intOr(i, 0); }
    bool flag(int i) const { return s.intOr(i, 0) == 1; }
    int limit(int i, int noLimit) const { return s.intOr(i, noLimit); }
    int penWidth(int i, const QString &type) const { return s.penWidth(i, type); }
};

// columns: how many the select gives.
template <typename Row>
FileItem pageitemqueryRow(const Row &q, int pageId, int columns)
{
    FileItem item;
    item.id = q.toInt(0);
    item.pgId = pageId;
    item.type = q.text(1);
    item.left = q.toInt(2);
    item.top = q.toInt(3);
    item.width = q.toInt(4);
    item.height = q.toInt(5);
    item.src = q.text(6);
    item.layer = q.toInt(7);
    item.prevImg = q.text(8);
    item.name = q.text(9);
    item.brushColor = q.text(10);
    item.penColor = q.text(11);
    item.penWidth = q.penWidth(12, item.type);
    item.locked = q.hasText(13);
    item.deactivated = q.flag(14);
    item.script = q.text(15);
    item.ignoreMove = q.flag(16);
    item.groupId = q.toInt(17);
    item.visible = !q.flag(18);
    item.createdBy = q.text(19);
    item.angle = q.toInt(20);
    item.href = q.text(21);
    item.zoom = q.text(22);
    item.albumId = q.toInt(23);
    item.createdOn = q.text(24);
    item.updatedOn = q.text(25);
    item.home = q.flag(26);
    item.region = q.text(27);
    item.exposeLayer = q.toInt(28);
    item.measure = q.flag(29);
    item.keepAspectRatio = q.flag(30);
    item.snapMark = q.toInt(31);
    item.snapTarget = q.toInt(32);
    item.snapAccept = q.text(33);
    item.snapRevoke = q.text(34);
    item.penStyle = q.toInt(35);
    item.ortogMove = q.toInt(36);
    // NULL is no limit.
    item.leftLimit = q.limit(37, INT_MIN);
    item.rightLimit = q.limit(38, INT_MAX);
    item.topLimit = q.limit(39, INT_MIN);
    item.bottomLimit = q.limit(40, INT_MAX);
    item.syncId = q.latin1(41);
    item.imId = columns > 42 ? q.text(42) : QString();
    item.highresImg = columns > 43 ? q.text(43) : QString();
    item.src2 = columns > 44 ? q.text(44) : QString();
    item.prop = columns > 45 ? q.text(45) : QString();
    return item;
}

// Through Qt's driver: connections of other drivers.
bool pageitemqueryRunDriver(QList<FileItem> &rows, const QSqlDatabase &db, const QString &tail,
                            const QVariantMap &values, int pageId)
{
    rows.clear();
    for (const char *extra : pageitemqueryLater) {
        CachedQuery q(db, QLatin1String(pageitemqueryColumns) + QLatin1String(extra) + tail);
        if (!q.isPrepared())
            continue;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            q->bindValue(it.key(), it.value());
        if (!q->exec())
            continue;
        // Asked once, before the first row: on a row the record copies its values.
        const int columns = q->record().count();
        while (q->next())
            rows.append(pageitemqueryRow(PageitemqueryDriverRow{q.query()}, pageId, columns));
        return true;
    }
    return false;
}

// Straight from SQLite. As with the driver, a form whose first step fails
// gives way to the next; a failure after the first row ends the rows.
bool pageitemqueryRunNative(QList<FileItem> &rows, const QSqlDatabase &db, const QString &tail,
                            const QVariantMap &values, int pageId)
{
    rows.clear();
    return readSqliteRows(db, QByteArray(pageitemqueryColumns), pageitemqueryLater, tail.toUtf8(), values,
                          [&](const SqliteStatement &s, int columns) {
                              rows.append(pageitemqueryRow(PageitemqueryNativeRow{s}, pageId, columns));
                          });
}

// Runs the column list with the longest extension the file takes, then the tail.
// The statements are kept per connection: a page is read every time it is shown.
bool pageitemqueryRun(QList<FileItem> &rows, const QSqlDatabase &db, const QString &tail,
                      const QVariantMap &values, int pageId, bool throughDriver = false)
{
    if (!throughDriver && sqliteHandleOf(db))
        return pageitemqueryRunNative(rows, db, tail, values, pageId);
    return pageitemqueryRunDriver(rows, db, tail, values, pageId);
}

} // namespace

PageItemQuery::PageItemQuery(int pageId, const QString &documentAuthor, const QString &currentLogin,
                             const PageLayerChoice &choice, const QString &ownLogin)
    : m_pageId(pageId)
{
    const QString anonymous = QStringLiteral(" or created_by is null or created_by = ''");
    // The rows of the current login record's account (the administrator the
    // session signed in under) stay off the page, except the rows of the one
    // signed in: an administrator signed in as himself sees what he puts there.
    m_filter = QStringLiteral("    and (created_by <> :current");
    // Nobody's login is the empty text, never NULL (which would match no row).
    m_values.insert(QStringLiteral(":current"), currentLogin.isNull() ? QStringLiteral("") : currentLogin);
    if (!ownLogin.isEmpty()) {
        m_filter += QStringLiteral(" or created_by = :own");
        m_values.insert(QStringLiteral(":own"), ownLogin);
    }
    if (choice.anonymousLayer)
        m_filter += anonymous;
    m_filter += QStringLiteral(")\n");
    if (choice.pageScreens) {
        m_filter += QStringLiteral("    and created_by = 'page_screens'\n");
    } else if (!documentAuthor.isEmpty()) {
        m_filter += QStringLiteral("    and (created_by = :author");
        m_values.insert(QStringLiteral(":author"), documentAuthor);
        m_shownLayers.append(documentAuthor);
        if (choice.anonymousLayer)
            m_filter += anonymous;
        for (int i = 0; i < choice.userLayers.size(); ++i) {
            const QString name = QStringLiteral(":layer%1").arg(i);
            m_filter += QStringLiteral(" or created_by = ") + name;
            m_values.insert(name, choice.userLayers.at(i));
            m_shownLayers.append(choice.userLayers.at(i));
        }
        m_filter += QStringLiteral(")\n");
    } else {
        m_allOwnersShown = true;
        // Rows without author (NULL as well as empty) are no page-screen rows.
        m_filter += QStringLiteral("    and (created_by is null or created_by <> 'page_screens')\n");
        if (!choice.anonymousLayer)
            m_filter += QStringLiteral("    and created_by is not null and created_by <> ''\n");
    }
}

bool PageItemQuery::run(QList<FileItem> &rows, const QSqlDatabase &db) const
{
    return runWith(rows, db, false);
}

bool PageItemQuery::runThroughDriver(QList<FileItem> &rows, const QSqlDatabase &db) const
{
    return runWith(rows, db, true);
}

bool PageItemQuery::runWith(QList<FileItem> &rows, const QSqlDatabase &db, bool throughDriver) const
{
    QVariantMap values = m_values;
    values.insert(QStringLiteral(":pageId"), m_pageId);
    return pageitemqueryRun(rows, db,
                            QStringLiteral("\nfrom items\nwhere pg_id = :pageId\n") + m_filter
                                + QStringLiteral(" order by group_id, id;"),
                            values, m_pageId, throughDriver);
}

QList<FileItem> readGroupItemRows(int groupId, int pageId, const QSqlDatabase &db)
{
    QList<FileItem> rows;
    pageitemqueryRun(rows, db, QStringLiteral("\nfrom items\nwhere group_id = :groupId order by id;"),
                     {{QStringLiteral(":groupId"), groupId}}, pageId);
    return rows;
}

} // namespace zt
