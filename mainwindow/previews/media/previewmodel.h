#pragma once
// The table model of the media tab: three columns (margin, content, margin) and
// three rows per listed item (picture, caption, gap) after one empty row. Every
// visible cell is an index widget; the model itself holds no data and owns
// nothing.

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>

class QTableView;

namespace zt {

class EditableWidget;
struct MediaPreviewData;

class MediaPreviewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    MediaPreviewModel(const QList<MediaPreviewData *> *items, QTableView *view);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    // Shows item i's caption, making its widget when the cell has none.
    void updateCaption(int i);
    EditableWidget *captionWidget(int i) const;
    // Ends every caption edit under way; true when one was.
    bool cancelEditing();

private slots:
    void slot_textChanged(const QString &newText);
    void slot_editingFinished();

private:
    // The item number of the sender's caption widget, -1 when unusable.
    int senderItem() const;

    const QList<MediaPreviewData *> *m_items;
    QTableView *m_view;
};

} // namespace zt
