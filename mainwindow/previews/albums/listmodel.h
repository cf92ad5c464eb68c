#pragma once
// The albums of the album list: one record per photo album with the pages its
// album icons lie on, and the model showing them, two rows per album (the
// album, then a one-pixel separator) in three columns (icon, name, pages).

#include "common/tables/balancedsorttree.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

namespace zt {

struct AlbumListData : BalancedSortTreeData {
    int id = 0;
    QString name;
    // The current user may change the album.
    bool editable = false;
    // Album item id -> id of the page it lies on.
    QHash<int, int> iconItems;

    // The ords of the pages the album's icons lie on, a sub-page counting as
    // its master; pages not in the document's cache are left out. Ascending,
    // each once.
    QList<int> pageOrds() const;
    // The smallest of them; -1 when there is none.
    int smallestPageOrd() const;
    // By the sort order sortSpec (4-bit keys, first key lowest; 0 = name, else
    // pages), on its first two keys: -1, 0 or 1. other is an AlbumListData.
    int compare(const BalancedSortTreeData *other, qint32 sortSpec) const override;
};

class AlbumListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr const char *MimeType = "application/Quorvane.objects";

    AlbumListModel();

    void setRows(const QList<AlbumListData *> &rows);
    const QList<AlbumListData *> &rows() const { return m_rows; }
    // Every album row's name and pages cells changed.
    void emitDataChanged();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    // "a<id>" per dragged album, joined with ";".
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    QList<AlbumListData *> m_rows;
    QFont m_font;
};

} // namespace zt
