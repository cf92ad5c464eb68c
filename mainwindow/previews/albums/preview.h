#pragma once
// An open photo album in the album tab: its name (a click renames it), "< Zpět"
// back to the album list, "Přidat..." (pictures from files, a video or a 3D
// model of the document) and "Smazat označené", and its members as pictures
// with captions in the order of their album index. Pictures of image members
// load one per timer tick; a click on a member starts the slide show there.

#include "common/widgets/qlabeldotdotdot.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zt {

class AlbumPreview;
class AlbumPreviewModel;
class AlbumPreviewSID;
class AlbumPreviewTV;
class MediaPreviewPD;
struct AlbumPreviewData;

class AlbumPreviewLabel : public QLabelDotDotDot {
    Q_OBJECT
public:
    explicit AlbumPreviewLabel(AlbumPreview *preview);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    AlbumPreview *m_preview;
};

class AlbumPreview : public QWidget {
    Q_OBJECT
public:
    explicit AlbumPreview(QWidget *dock);
    ~AlbumPreview() override;

    void showAlbum(int albumId);
    void reload();
    void refresh();
    AlbumPreviewData *nextItem(int id) const;
    AlbumPreviewData *prevItem(int id) const;
    void selectItem(int id);
    bool deleteSelected();
    void albumRenamed(int albumId, const QString &name);
    void pageNameChanged();
    void userChanged();
    void itemNameChanged(int id, const QString &name);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemBrushColorChanged(int id, const QString &colour);
    void itemAlbumChanged(int id, int albumId);
    void itemDeleted(int id);
    void itemDownloaded(int id);
    void addAwaitedItemIds(QSet<int> &ids) const;
    void editAlbumName();
    // Imports the picture files into the album (the work of "Obrázky").
    void addImageFiles(const QStringList &files);
    // The members the user may remove, by position in selection order.
    QList<int> changeableSelection() const;
    // The question of "Smazat označené" for the members.
    static QString removalQuestion(int images, int models, int videos);

    int albumId() const { return m_albumId; }
    int albumPageId() const { return m_albumPageId; }
    const QList<AlbumPreviewData *> &entries() const { return m_entries; }
    AlbumPreviewTV *tableView() const { return m_view; }
    AlbumPreviewModel *model() const { return m_model; }
    QPushButton *backButton() const { return m_butBack; }
    QPushButton *addButton() const { return m_butAdd; }
    QPushButton *deleteButton() const { return m_butDel; }
    QLabel *nameLabel() const;
    bool isLoading() const { return m_timer != nullptr; }
    void loadPicture(int i);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void tic();
    void progressCanceled();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_selectionChanged();
    void on_butBack_clicked();
    void on_butAdd_clicked();
    void on_butDel_clicked();
    void slot_addImg();
    void slot_addModel3d();
    void slot_addVideo();

private:
    void checkOwner();
    void loadMissingPictures();
    void startPictureLoading(int count, const QString &text);
    void updateLoadingProgress();
    void addFromMediaList(int kind);
    AlbumPreviewData *memberFromRow(int id) const;
    int findMember(int id) const;

    QVBoxLayout *m_verticalLayout;
    QHBoxLayout *m_topHorizontalLayout;
    QHBoxLayout *m_topHorizontalLayoutLeft;
    QHBoxLayout *m_horizontalLayout;
    QHBoxLayout *m_mainHorizontalLayout;
    QPushButton *m_butBack;
    QPushButton *m_butAdd;
    QPushButton *m_butDel;
    QWidget *m_dock;
    AlbumPreviewTV *m_view;
    int m_albumId = -1;
    int m_albumPageId = -1;
    QList<AlbumPreviewData *> m_entries;
    QTimer *m_timer = nullptr;
    QPointer<MediaPreviewPD> m_progress;
    AlbumPreviewLabel *m_nameLabel;
    bool m_nameIsEmpty = false;
    bool m_ownChange = false;
    bool m_albumEditable = false;
    AlbumPreviewModel *m_model;
    AlbumPreviewSID *m_delegate;
};

} // namespace zt
