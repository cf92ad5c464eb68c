/*
 * Holds a per-thread chain of scopes linked through m_outer, with find asking the innermost alone.
 * A scope whose read failed stays in the chain with a null handle, so find returns false. Scopes
 * must end in the reverse order of their creation, since the destructor restores m_outer.
 */
#include "document/regions/pageimagemaps.h"

#include "document/database/sqliterows.h"
#include "document/scrivofile.h"

#include <sqlite3.h>

namespace zt {

namespace {

thread_local PageImageMaps *pageimagemapsInnermost = nullptr;

} // namespace

PageImageMaps::PageImageMaps(int pageId, const QList<FileItem> &rows, const QSqlDatabase &db)
    : m_outer(pageimagemapsInnermost)
{
    pageimagemapsInnermost = this;
    // Only an SQLite connection tells whether it has been written since.
    m_handle = sqliteHandleOf(db);
    if (!m_handle)
        return;
    QSqlDatabase connection = db;
    if (!ScrivoFile::imageMapsOfPage(pageId, m_maps, &connection)) {
        m_handle = nullptr;
        return;
    }
    m_changes = sqlite3_total_changes64(m_handle);
    // Items without maps are covered too: m_maps has no entry for them, and find then gives an
    // empty list and true, sparing the caller a query.
    for (const FileItem &row : rows) {
        if (row.pgId == pageId && row.id > 0)
            m_covered.insert(row.id);
    }
}

PageImageMaps::~PageImageMaps()
{
    pageimagemapsInnermost = m_outer;
}

bool PageImageMaps::current(const QSqlDatabase &db) const
{
    return m_handle && sqliteHandleOf(db) == m_handle && sqlite3_total_changes64(m_handle) == m_changes;
}

bool PageImageMaps::find(int imageId, const QSqlDatabase &db, QList<Region> *maps)
{
    const PageImageMaps *scope = pageimagemapsInnermost;
    if (!scope || !scope->m_covered.contains(imageId) || !scope->current(db))
        return false;
    *maps = scope->m_maps.value(imageId);
    return true;
}

} // namespace zt
