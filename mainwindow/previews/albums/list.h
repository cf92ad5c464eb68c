#pragma once
// The album tab's list of the document's photo albums: an icon, the name and the
// numbers of the pages showing the album's icon ("Strany"). "Nové..." makes an
// album, "Smazat označené" deletes the chosen ones with their pictures and album
// icons, a click opens an album, and albums can be dragged onto a page or put
// there through "Vložit do stránky". The dock forwards the document's changes.

#include <QHash>
#include <QList>
#include <QPushButton>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace zt {

class AlbumListModel;
class AlbumListModelH;
class AlbumListTV;
class AlbumListTVH;
class AlbumListTVSID;
class StyledItemDelegateUnicolor;
struct AlbumListData;

// A push button whose width only the layout decides.
class SizeHintPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class AlbumList : public QWidget {
    Q_OBJECT
public:
    explicit AlbumList(QWidget *parent);
    ~AlbumList() override;

    void refresh();
    void reload();
    void albumCreated(int albumId, const QString &name);
    void albumRenamed(int albumId, const QString &name);
    void albumDeleted(int albumId);
    void itemAlbumChanged(int itemId, int albumId);
    void itemDeleted(int itemId);
    void pagesChanged();
    // False at once while "Smazat označené" is disabled.
    bool deleteSelected();

    // Asks "Nové album" for a name and makes the album of the items; its id, 0
    // when cancelled or not stored.
    static int createAlbum(QWidget *parent, const QList<int> &itemIds);

    // For the header.
    void focusList();
    void resort();
    void startSeparatorDrag();
    void dragSeparator(int distance);
    void layoutColumns(int scrollBarMaximum);

    // For the dock, probes and tests.
    QPushButton *newButton() const { return m_butNew; }
    QPushButton *deleteButton() const { return m_butDel; }
    AlbumListTV *tableView() const { return m_view; }
    AlbumListTVH *headerView() const { return m_header; }
    AlbumListModel *listModel() const { return m_model; }
    // The albums in display order.
    const QList<AlbumListData *> &rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_selectionChanged();
    void slot_butNew_clicked();
    void slot_butDel_clicked();
    void slot_vsbRangeChanged(int min, int max);

private:
    void loadAlbums();
    void rebuildRows();
    void sortRows();
    void updateNameLabels();
    QHash<int, bool> selectedAlbums() const;
    void restoreSelection(const QHash<int, bool> &albums);
    int scrollValue() const;
    void setScrollValue(int value);

    QVBoxLayout *m_verticalLayout;
    QHBoxLayout *m_layoutButtons;
    QHBoxLayout *m_layout1;
    QHBoxLayout *m_layout2;
    SizeHintPushButton *m_butNew;
    SizeHintPushButton *m_butDel;
    AlbumListTVH *m_header;
    AlbumListTV *m_view;
    QHash<int, AlbumListData *> m_albums;
    QList<AlbumListData *> m_rows;
    AlbumListTVSID *m_iconDelegate = nullptr;
    StyledItemDelegateUnicolor *m_separatorDelegate;
    AlbumListModelH *m_headerModel;
    AlbumListModel *m_model;
    int m_headerMargin = 0;
    int m_iconWidth = 1;
    bool m_shown = false;
    int m_dragStart = 0;
    bool m_busy = false;
};

} // namespace zt
