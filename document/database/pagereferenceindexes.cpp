#include "document/database/pagereferenceindexes.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The conditions are those of the reads in renumberPageReferences, which SQLite
// matches term by term: "type = 'jump'" and "type = 'script'" each imply the
// first, and the read of other items' scripts carries "script <> ''" itself. The
// second index holds the type and the script, so that read never visits the
// table. NULL and empty scripts hold no page numbers and stay out of it.
const char *const pagereferenceindexesStatements[] = {
    "CREATE INDEX IF NOT EXISTS items_page_ref_type_idx\n"
    "ON items(type) WHERE type = 'jump' OR type = 'script';\n",
    "CREATE INDEX IF NOT EXISTS items_page_ref_script_idx\n"
    "ON items(type, script) WHERE script <> '';\n",
};

const char *const pagereferenceindexesNames[] = {"items_page_ref_type_idx", "items_page_ref_script_idx"};

int pagereferenceindexesPresent(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name in (?, ?);"));
    q.addBindValue(QLatin1String(pagereferenceindexesNames[0]));
    q.addBindValue(QLatin1String(pagereferenceindexesNames[1]));
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

} // namespace

bool ensurePageReferenceIndexes(const QSqlDatabase &db)
{
    // Asked first, so a file that has them is not written to at all.
    if (pagereferenceindexesPresent(db) == 2)
        return true;
    QSqlQuery q(db);
    for (const char *statement : pagereferenceindexesStatements) {
        // A file that refuses the first (read-only, locked by another program)
        // is not made to wait for the second.
        const bool made = q.exec(QLatin1String(statement));
        q.finish();
        if (!made)
            return false;
    }
    return pagereferenceindexesPresent(db) == 2;
}

bool ensureItemTypeIndex(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString present =
        QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = 'items_type_idx';");
    if (q.exec(present) && q.next() && q.value(0).toInt() == 1)
        return true;
    q.finish();
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS items_type_idx\nON items(type);\n")))
        return false;
    q.finish();
    return q.exec(present) && q.next() && q.value(0).toInt() == 1;
}

const char *iconPictureCondition()
{
    return "type = 'image' AND (prev_img = 'Y' OR album_id > 0)";
}

bool ensureIconPictureIndex(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString present = QStringLiteral(
        "select count(*) from sqlite_master where type = 'index' and name = 'items_icon_picture_idx';");
    if (q.exec(present) && q.next() && q.value(0).toInt() == 1)
        return true;
    q.finish();
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS items_icon_picture_idx\nON items(type) WHERE ")
                + QLatin1String(iconPictureCondition()) + QStringLiteral(";\n")))
        return false;
    q.finish();
    return q.exec(present) && q.next() && q.value(0).toInt() == 1;
}

} // namespace zt
