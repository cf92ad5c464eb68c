// The scale and measuring unit of a page of the open document.

#include "document/scrivofile.h"

#include "document/records/pagecacherecord.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

void ScrivoFile::setPageScale(int pageId, const QString &scale, const QString &unit)
{
    if (!checkPageOwnerById(pageId))
        return;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update pages\nset scale = :scale, unit = :unit\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":scale"), textParam(scale));
    q.bindValue(QStringLiteral(":unit"), textParam(unit));
    q.bindValue(QStringLiteral(":id"), pageId);
    // A failed statement leaves the change mark and the cached page as they were.
    if (!execDocumentWrite(q))
        return;
    markChanged(pageId);
    if (PageCacheRecord *page = pageRecord(pageId)) {
        page->scale = scale;
        page->unit = unit;
    }
}

} // namespace zt
