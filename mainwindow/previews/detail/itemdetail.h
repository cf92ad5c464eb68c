#pragma once
// "Detail položky": one page item, or the items of an image map's regions one
// after another, shown enlarged in a free window of its own. Pictures are
// fitted with their caption, texts and notes appear in a web view, groups of
// items (and 3D models, QR codes, pictures with answer maps) are rebuilt live in
// the window's scene. The window zooms, pans and can be drawn on; no stroke
// reaches the document. It follows the document's item changes through the
// main window, which keeps the list of open windows. GUI thread only.

#include "mainwindow/previews/detail/detaildialog.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QPair>
#include <QSet>
#include <QString>

class QGraphicsItem;
class QGraphicsView;
class QTimer;

namespace zt {

struct FileItem;
class FreeHandScene;
class ItemDetailContent;
class ItemDetailEntry;
class DetailHost;
class ShowItemDetailWVI;
class Ui_ShowItemDetail;

// An item given by its column values (the media list opens one so).
struct ItemDetailValues {
    QString type;
    int id = 0;
    QString src;
    QString highresImg;
    QString createdBy;
    QString prevImg;
    int albumId = 0;
    QString name;
    QString brushColor;
    QString penColor;
    bool home = false;
    QString region;
};

// One region of an image map: (item id, role) pairs; role 0 an item to show,
// role 2 the region's sound.
using ItemDetailDescription = QList<QPair<int, int>>;

class ShowItemDetail : public DetailDialog {
    Q_OBJECT
public:
    // A page item: its stored row and the view it lies in come from the item.
    explicit ShowItemDetail(QGraphicsItem *item);
    explicit ShowItemDetail(const ItemDetailValues &values);
    // One entry per description that shows something, starting at the entry
    // of the description at startIndex (the first entry when that one gave none).
    ShowItemDetail(const QList<ItemDetailDescription> &descriptions, int startIndex);
    ~ShowItemDetail() override;

    // The window built no entry; it deletes itself on the next pass of the
    // event loop and is never shown.
    bool isEmpty() const;
    // The keys of all entries joined by "#" ("12:0", "5:0,7:0,9:2#...").
    QString keyText() const;
    // The key of the entry shown.
    QString currentEntryKey() const;
    // No entry holds a content whose item is deleted or undone away.
    bool hasNoExcludedContent() const;
    // The scene of the entry shown (what page scripts draw into); null when none.
    FreeHandScene *currentScene() const;

    static bool showsItemScene(const QString &type, const QString &region);
    // The key text a window made for these descriptions has; *startKey the
    // key of the entry of the description at startIndex, empty when that one
    // shows nothing. The main window compares them to raise an open window.
    static QString keyTextFor(const QList<ItemDetailDescription> &descriptions, int startIndex, QString *startKey);

    // The document's item changes, passed on by the main window to every open
    // window. None of them closes the window.
    void itemTypeChanged(int id, const QString &type);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemAlbumChanged(int id, int albumId);
    void itemNameChanged(int id, const QString &name);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemBrushColorChanged(int id, const QString &colour);
    void itemPenColorChanged(int id, const QString &colour);
    void itemRowChanged(const FileItem &row);
    void itemDeleted(int id);
    void itemUndeleted(int id);
    void itemRowRemoved(int id);
    void itemRowRestored(int id);
    void itemFilesArrived(int id);
    void collectShownItemIds(QSet<int> &ids) const;

    void undoDrawing() override;
    void setDrawingTool(int tool) override;
    void prepareZoom() override;
    bool finishZoom() override;

    // The rest (form, entries, rendering, overlay, slots) is the window's own.

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void takeInitialSize() override;
    QGraphicsView *detailView() const override;
    void startPanning() override;
    void leftMainWindow() override;

private slots:
    void timerSlot();
    void mainProc();
    void slot_scrollValueChanged();
    void slot_highres();
    void on_butPrev_clicked();
    void on_butNext_clicked();
    void on_butAudio_clicked();
    void on_butEdit_clicked();
    void on_butEditPencil_clicked();
    void on_butShowAnswers_clicked();

private:
    friend class ShowItemDetailScene;
    friend class TestItemDetail;

    void init();
    void setSourceRectFromItem(QGraphicsItem *item);
    void addEntryFor(const FileItem &row, int audioItemId);
    void showCurrentEntry();
    void updateWindowTitle();
    void updateButtons();
    void applyInitialSize(bool fromFrame);
    void stepToCurrentIndex();
    QRect placementFor(const QRect &source, double aspect, int width, int height) const;
    void queueMainProc();
    // Sets the base's zoom factor without zooming the view.
    void takeZoomFactor(double factor);
    bool isCurrentContent(const ItemDetailContent *content) const;
    // Every content of the id whose item is present, with its entry.
    QList<QPair<ItemDetailEntry *, ItemDetailContent *>> matchingContents(int itemId) const;
    // A notification reloads the content: the web item goes, its zoom with it.
    void reloadContent(ItemDetailEntry *entry, ItemDetailContent *content);
    void copySvgText();

    // Rendering.
    void renderGroup(ItemDetailEntry *entry);
    void renderWebContent(ItemDetailEntry *entry);
    void renderPicture(ItemDetailEntry *entry);
    ShowItemDetailWVI *createWebContentItem();

    // The edit overlay in the view's top right corner.
    bool canEditPicture() const;
    void showEditOverlay();
    void hideEditOverlay();
    bool isInEditOverlayArea(const QPoint &viewportPoint) const;
    bool isOverEditOverlay(const QPointF &scenePoint) const;
    void sceneMouseMoved(const QPointF &scenePoint);
    bool pressOnEditOverlay(const QPointF &scenePoint);
    void sceneLeft();

    // The caption under a picture: the pixel size of its font and its size,
    // the narrowest width that keeps its number of lines; 0 x 0 for none.
    struct CaptionLayout {
        int pixelSize = 0;
        QSize size;
    };
    static CaptionLayout captionLayout(const QString &text, double scale, int maxWidth, int maxHeight);
    static int labelHeightForWidth(const QString &text, int pixelSize, int width);
    static QSize labelNaturalSize(const QString &text, int pixelSize);
    static void setLabelPixelFont(QWidget *widget, int pixelSize);
    double screenFitFactor(double w, double h) const;

    // The main window's host the window was made under, while it lives.
    DetailHost *host() const { return m_hostObject ? m_host : nullptr; }
    DetailHost *m_host = nullptr;
    QPointer<QObject> m_hostObject;
    Ui_ShowItemDetail *m_form = nullptr;
    QRect m_screenRect;
    double m_aspectRatio = 1.0;
    char m_shownState = 0;
    bool m_sizeSettled = false;
    QPixmap m_overlayPicture;
    QGraphicsItem *m_editOverlay = nullptr;
    bool m_overlayPinned = false;
    int m_targetWidth = 1;
    int m_targetHeight = 1;
    QList<ItemDetailEntry *> m_entries;
    int m_currentIndex = 0;
    ItemDetailEntry *m_currentEntry = nullptr;
    QString m_baseTitle;
    QString m_keyText;
    bool m_resized = false;
    bool m_smooth = true;
    ShowItemDetailWVI *m_preparedWebItem = nullptr;
    QString m_showAnswersText;
    QString m_hideAnswersText;
    QTimer *m_overlayTimer = nullptr;
    // The zoom factor is being set back to an entry's own: no zoom step.
    bool m_quietZoom = false;
};

} // namespace zt
