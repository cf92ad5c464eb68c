#pragma once
// The table of the page thumbnails: four columns (margin, frame, thumbnail,
// frame) and five rows per page (top frame, thumbnail, bottom frame, caption,
// gap) between a top margin row and a hidden last row. It gives the captions
// and the colours of the frame and the caption.

#include <QAbstractItemModel>

namespace zt {

class PagePreview;

class PagePreviewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PagePreviewModel(PagePreview *owner);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The caption of the page ("Strana 3 - a, b", "Strany 3, 4", "Strana 1,2b").
    static QString caption(int pageId);
    // The captions of these pages, as caption() gives each, with one pass over
    // the document's pages for all of them (the window's probe lists thousands).
    static QStringList captions(const QList<int> &pageIds);

    // Announcing changes made by the owner.
    void beginLayout() { emit layoutAboutToBeChanged(); }
    void endLayout() { emit layoutChanged(); }
    void cellsChanged(int firstRow, int firstColumn, int lastRow, int lastColumn)
    {
        emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
    }

private:
    PagePreview *m_owner;
};

} // namespace zt
