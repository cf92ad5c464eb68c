#pragma once
// The members of an open album in three rows each (spacer, picture, caption)
// and three columns (margin, content, margin); the captions are in-place
// editable labels that rename the item (for a jump member its target page).
// The picture delegate paints a member's picture fitted into its cell.

#include <QAbstractItemModel>
#include <QList>
#include <QStyledItemDelegate>

class QTableView;

namespace zt {

class EditableWidget;
struct AlbumPreviewData;

class AlbumPreviewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    AlbumPreviewModel(QList<AlbumPreviewData *> *entries, bool *ownChange, QTableView *view);

    void relayout();
    void rowChanged(int row);
    void refreshAll();
    void updateRowHeights(int i);
    void updateAllRowHeights();
    void updateLabel(int i);
    void sortEntries();
    bool cancelEditing();
    EditableWidget *captionWidget(int i) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

public slots:
    // The caption of member i offers a new text (i from the sender).
    void slot_textChanged(const QString &text);
    void slot_editingFinished();

public:
    // What slot_textChanged does for member i.
    void renameMember(int i, const QString &text);

private:
    QList<AlbumPreviewData *> *m_entries;
    bool *m_ownChange;
    QTableView *m_view;
};

class AlbumPreviewSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    AlbumPreviewSID(QList<AlbumPreviewData *> *entries, QTableView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QList<AlbumPreviewData *> *m_entries;
    QTableView *m_view;
};

} // namespace zt
