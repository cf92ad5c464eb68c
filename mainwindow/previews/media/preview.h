#pragma once
// The "Média" tab of the preview dock: the pictures, 3D models, sounds and
// videos of the current page, of its chapter or of the whole document, one
// thumbnail and one editable caption per item. A click shows the item in the
// slide show; rows can be dragged onto a page. Thumbnails of pictures are made
// after the list is shown, one per timer tick. GUI thread only.

#include "mainwindow/previews/media/previewdata.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QTimer;
class QVBoxLayout;

namespace zt {

class MediaPreviewModel;
class MediaPreviewPD;
class MediaPreviewPDChng;
class MediaPreviewTV;
struct FileItem;

// A radio button that asks for no width, so the dock can be narrow.
class SizeHintRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit SizeHintRadioButton(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class MediaPreview : public QDialog {
    Q_OBJECT
public:
    explicit MediaPreview(QWidget *dockWidget);
    ~MediaPreview() override;

    // Whether the type choice lists items of that type.
    bool showsType(const QString &type) const;
    // Whether the list changes with the current page.
    bool dependsOnActPage() const;

    void itemNameChanged(int id, const QString &name);
    void itemAlbumChanged(int id, int albumId);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemBrushColorChanged(int id, const QString &colour);
    // The media file of the item arrived: a thumbnail waiting for it is made.
    void itemDownloaded(int id);
    void addAwaitedItemIds(QSet<int> &ids) const;

    // Stepping for the slide show; both wrap around; null when nothing is listed.
    MediaPreviewData *nextItem(int id) const;
    MediaPreviewData *prevItem(int id) const;
    // Scrolls every listed record of the id into the middle.
    void selectItem(int id);

    // The listed records, in order, and item i (null outside the list).
    const QList<MediaPreviewData *> &items() const { return m_items; }
    MediaPreviewData *itemAt(int i) const { return i >= 0 && i < m_items.size() ? m_items.at(i) : nullptr; }
    MediaPreviewTV *tableView() const { return m_table; }
    int thumbnailWidth() const { return m_thumbWidth; }
    bool isMakingThumbnails() const { return m_timer != nullptr; }
    MediaPreviewPD *thumbnailProgress() const { return m_progress; }

    // The pictures of the rows for the thumbnail width W.
    QPixmap blankThumbnail(int height) const;
    QPixmap framedThumbnail(const QPixmap &source) const;
    QPixmap modelPreviewThumbnail(const QString &prevImg) const;
    // Makes item i's thumbnail when it is pending; true when one was made.
    bool makeThumbnail(int i);

public slots:
    void refresh(bool scrollToTheTop);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_rbPage_toggled(bool checked);
    void slot_rbChap_toggled(bool checked);
    void slot_rbAll_toggled(bool checked);
    void on_cbType_currentIndexChanged(int index);
    void on_cbJustUnderSymb_stateChanged(int state);
    void tic();
    void progressCanceled();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);

private:
    void startSettingsChange();
    void startThumbnailProgress(int count, const QString &path);
    void updateProgress();
    void appendItemsOfType(int pageId, const QString &type, int position, double half, bool iconsOnly);
    MediaPreviewData *findFromEnd(int id) const;
    // Changes the last record of the id and shows its caption again.
    void changeCaption(int id, const std::function<void(MediaPreviewData *)> &change);
    void setRowPicture(int i, const QPixmap &picture);

    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttonsLayout;
    QComboBox *m_cbType;
    QCheckBox *m_cbJustUnderSymb;
    const QPixmap *m_audioIcon;
    const QPixmap *m_videoIcon;
    SizeHintRadioButton *m_rbPage;
    SizeHintRadioButton *m_rbChap;
    SizeHintRadioButton *m_rbAll;
    QWidget *m_dialogParent;
    MediaPreviewTV *m_table;
    QList<MediaPreviewData *> m_items;
    QTimer *m_timer = nullptr;
    MediaPreviewPD *m_progress = nullptr;
    int m_thumbWidth = -1;
    bool m_shownOnce = false;
    int m_lastChapter = -1;
    QPointer<MediaPreviewPDChng> m_settingsChange;
    MediaPreviewModel *m_model = nullptr;
};

} // namespace zt
