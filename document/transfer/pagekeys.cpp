/*
 * Orders page keys by their position and carries a page row's properties from reading it to
 * writing them to a page of another document through the store's setters.
 */
#include "document/transfer/pagekeys.h"

#include "document/scrivofile.h"

namespace zt {

int BalancedSortTreePage::compare(const BalancedSortTreeData *other, qint32) const
{
    // The cast is unchecked, so a tree must hold page keys only. Ord 2 against ord 5 gives -3,
    // which sorts the 2 first.
    return ord - static_cast<const BalancedSortTreePage *>(other)->ord;
}

ImportZTBalancedSortTreePage::ImportZTBalancedSortTreePage(const PageRow &row)
{
    // Assigns just the audit part of the row; the remaining fields are copied one by one.
    static_cast<AuditItems &>(*this) = row;
    ord = row.ord;
    name = row.name;
    gridType = row.gridType;
    exc = row.exc;
    hidden = row.hidden;
    category = row.catId;
    icon = row.icon;
    scale = row.scale;
    unit = row.unit;
    width = row.width;
    height = row.height;
    fitHeight = row.fitHeight;
}

void ImportZTBalancedSortTreePage::applyTo(ScrivoFile &document, int targetPageId,
                                           QSqlDatabase *connection) const
{
    document.setPageName(targetPageId, name, connection);
    document.setPageGridType(targetPageId, gridType, connection);
    document.setPageExc(targetPageId, exc, connection);
    document.setPageHidden(targetPageId, hidden, connection);
    document.setPageCategory(targetPageId, category, connection);
    document.setPageIcon(targetPageId, icon, connection);
    document.setPageScale(targetPageId, scale, unit, connection);
    document.setPageSize(targetPageId, width, height, fitHeight, connection);
}

} // namespace zt
