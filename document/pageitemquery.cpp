#include "document/pageitemquery.h"

#include "document/sqlvalues.h"
#include "document/statementcache.h"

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

bool pageitemqueryFlag(const QVariant &value)
{
    return variantInt(value, 0) == 1;
}

int pageitemqueryInt(const QVariant &value)
{
    return variantInt(value, 0);
}

int pageitemqueryLimit(const QVariant &value, int noLimit)
{
    return value.isNull() ? noLimit : variantInt(value, 0);
}

// columns: how many the select gives.
FileItem pageitemqueryRow(const QSqlQuery &q, int pageId, int columns)
{
    FileItem item;
    item.id = pageitemqueryInt(q.value(0));
    item.pgId = pageId;
    item.type = q.value(1).toString();
    item.left = pageitemqueryInt(q.value(2));
    item.top = pageitemqueryInt(q.value(3));
    item.width = pageitemqueryInt(q.value(4));
    item.height = pageitemqueryInt(q.value(5));
    item.src = q.value(6).toString();
    item.layer = pageitemqueryInt(q.value(7));
    item.prevImg = q.value(8).toString();
    item.name = q.value(9).toString();
    item.brushColor = q.value(10).toString();
    item.penColor = q.value(11).toString();
    item.penWidth = penWidthValue(q.value(12), item.type);
    item.locked = !q.value(13).toString().isEmpty();
    item.deactivated = pageitemqueryFlag(q.value(14));
    item.script = q.value(15).toString();
    item.ignoreMove = pageitemqueryFlag(q.value(16));
    item.groupId = pageitemqueryInt(q.value(17));
    item.visible = !pageitemqueryFlag(q.value(18));
    item.createdBy = q.value(19).toString();
    item.angle = pageitemqueryInt(q.value(20));
    item.href = q.value(21).toString();
    item.zoom = q.value(22).toString();
    item.albumId = pageitemqueryInt(q.value(23));
    item.createdOn = q.value(24).toString();
    item.updatedOn = q.value(25).toString();
    item.home = pageitemqueryFlag(q.value(26));
    item.region = q.value(27).toString();
    item.exposeLayer = pageitemqueryInt(q.value(28));
    item.measure = pageitemqueryFlag(q.value(29));
    item.keepAspectRatio = pageitemqueryFlag(q.value(30));
    item.snapMark = pageitemqueryInt(q.value(31));
    item.snapTarget = pageitemqueryInt(q.value(32));
    item.snapAccept = q.value(33).toString();
    item.snapRevoke = q.value(34).toString();
    item.penStyle = pageitemqueryInt(q.value(35));
    item.ortogMove = pageitemqueryInt(q.value(36));
    item.leftLimit = pageitemqueryLimit(q.value(37), INT_MIN);
    item.rightLimit = pageitemqueryLimit(q.value(38), INT_MAX);
    item.topLimit = pageitemqueryLimit(q.value(39), INT_MIN);
    item.bottomLimit = pageitemqueryLimit(q.value(40), INT_MAX);
    item.syncId = q.value(41).toString().toLatin1();
    item.imId = columns > 42 ? q.value(42).toString() : QString();
    item.highresImg = columns > 43 ? q.value(43).toString() : QString();
    item.src2 = columns > 44 ? q.value(44).toString() : QString();
    item.prop = columns > 45 ? q.value(45).toString() : QString();
    return item;
}

// Runs the column list with the longest extension the file takes, then the tail.
// The statements are kept per connection: a page is read every time it is shown.
bool pageitemqueryRun(QList<FileItem> &rows, const QSqlDatabase &db, const QString &tail,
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
            rows.append(pageitemqueryRow(q.query(), pageId, columns));
        return true;
    }
    return false;
}

} // namespace

PageItemQuery::PageItemQuery(int pageId, const QString &documentAuthor, const QString &login,
                             const PageLayerChoice &choice)
    : m_pageId(pageId)
{
    const QString anonymous = QStringLiteral(" or created_by is null or created_by = ''");
    if (choice.pageScreens) {
        m_filter = QStringLiteral("    and created_by = 'page_screens'\n");
    } else if (!documentAuthor.isEmpty()) {
        m_filter = QStringLiteral("    and (created_by = :author");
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
        // The signed-in user's own rows (their free-hand pictures among them).
        if (!login.isEmpty()) {
            m_filter += QStringLiteral(" or created_by = :login");
            m_values.insert(QStringLiteral(":login"), login);
        }
        m_filter += QStringLiteral(")\n");
    } else {
        m_allOwnersShown = true;
        // Rows without author are no page-screen rows either.
        m_filter = QStringLiteral("    and (created_by is null or created_by <> 'page_screens')\n");
        if (!choice.anonymousLayer)
            m_filter += QStringLiteral("    and created_by is not null and created_by <> ''\n");
    }
}

bool PageItemQuery::run(QList<FileItem> &rows, const QSqlDatabase &db) const
{
    QVariantMap values = m_values;
    values.insert(QStringLiteral(":pageId"), m_pageId);
    return pageitemqueryRun(rows, db,
                            QStringLiteral("\nfrom items\nwhere pg_id = :pageId\n") + m_filter
                                + QStringLiteral(" order by group_id, id;"),
                            values, m_pageId);
}

QList<FileItem> readGroupItemRows(int groupId, int pageId, const QSqlDatabase &db)
{
    QList<FileItem> rows;
    pageitemqueryRun(rows, db, QStringLiteral("\nfrom items\nwhere group_id = :groupId order by id;"),
                     {{QStringLiteral(":groupId"), groupId}}, pageId);
    return rows;
}

} // namespace zt
