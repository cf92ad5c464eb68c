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

// Makes the one index unless the file has it; whether it exists afterwards.
bool pagereferenceindexesEnsure(const QSqlDatabase &db, const QString &name, const QString &statement)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = ?;"));
    q.addBindValue(name);
    if (q.exec() && q.next() && q.value(0).toInt() == 1)
        return true;
    q.finish();
    QSqlQuery make(db);
    if (!make.exec(statement))
        return false;
    make.finish();
    return q.exec() && q.next() && q.value(0).toInt() == 1;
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
    return pagereferenceindexesEnsure(db, QStringLiteral("items_type_idx"),
                                      QStringLiteral("CREATE INDEX IF NOT EXISTS items_type_idx\nON items(type);\n"));
}

const char *iconPictureCondition()
{
    return "type = 'image' AND (prev_img = 'Y' OR album_id > 0)";
}

bool ensureIconPictureIndex(const QSqlDatabase &db)
{
    const QString statement = QStringLiteral("CREATE INDEX IF NOT EXISTS items_icon_picture_idx\nON items(type) WHERE ")
                              + QLatin1String(iconPictureCondition()) + QStringLiteral(";\n");
    return pagereferenceindexesEnsure(db, QStringLiteral("items_icon_picture_idx"), statement);
}

} // namespace zt
