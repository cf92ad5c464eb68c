#pragma once
// The keys by which the transfer operations list the pages of two documents side
// by side: a page's audit fields and its position among the master pages, and,
// for a page that is to be recreated in another document, the properties of its
// row as well.

#include "common/tables/balancedsorttree.h"
#include "document/records/audititems.h"
#include "document/records/pagerow.h"

#include <QList>
#include <QString>
#include <QVector>

class QSqlDatabase;

namespace zt {

class ScrivoFile;

class BalancedSortTreePage : public BalancedSortTreeData, public AuditItems {
public:
    BalancedSortTreePage() = default;
    BalancedSortTreePage(int pageId, int pageOrd)
    {
        id = pageId;
        ord = pageOrd;
    }
    // This ord minus the other's: equal ords compare equal.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;

    int ord = 0;
};

class ImportZTBalancedSortTreePage : public BalancedSortTreePage {
public:
    ImportZTBalancedSortTreePage() = default;
    // Id, audit fields, ord and the properties of a row of allPages, subPagesOf or
    // pageById.
    explicit ImportZTBalancedSortTreePage(const PageRow &row);

    // Writes the carried properties to the page through the page setters of the
    // store, on the connection (null: the open document's).
    void applyTo(ScrivoFile &document, int targetPageId, QSqlDatabase *connection) const;

    QString name;
    int gridType = 0;
    bool exc = false;
    bool hidden = false;
    int category = 0;
    QString icon;
    QString scale;
    QString unit;
    int width = 0;
    int height = 0;
    int fitHeight = 0;
};

// The keys sorted by ord through the balanced sort tree; the list keeps its
// elements, and an empty list gives an empty array.
template <typename Key>
QVector<Key *> sortPagesByOrd(const QList<Key *> &keys)
{
    QVector<Key *> sorted = keys.toVector();
    if (!sorted.isEmpty()) {
        QVector<BalancedSortTreeData *> rows;
        rows.reserve(sorted.size());
        for (Key *key : sorted)
            rows.append(key);
        BalancedSortTree::sort(rows.data(), rows.size(), 0);
        for (int i = 0; i < rows.size(); ++i)
            sorted[i] = static_cast<Key *>(rows.at(i));
    }
    return sorted;
}

} // namespace zt
