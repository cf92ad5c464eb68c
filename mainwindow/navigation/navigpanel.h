#pragma once
// The navigation panel: the strip of buttons at the bottom of the main window
// (undo, redo, reset, zoom, full screen, help, quit, the lists, a new
// sub-page and the controls of a running slide show) beside the places of
// the page strips, and the floating zoom panel with its area buttons and the
// panel-free switch. A controller without parent: the window makes it on its
// tool bars "navigPanel" and "quickLaunchPanel" and deletes it at quit; it
// owns every widget it makes.
//
// Two layouts: two rows of small buttons left of the strips, or in tablet
// mode (read once at construction) one row of large buttons and no strips.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QMap>
#include <QSet>
#include <QString>

class QAction;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace zt {

class PanelHost;
class MyPushButton;
class PageScroll;
class QLabelDotDotDot;
class MediaQuickSel;
class ShowCatList;
class ShowChapList;
class ShowExcList;
class ShowMediaList;
struct FileItem;

class NavigPanel : public QObject {
    Q_OBJECT
public:
    // The separate-process answer comes from the window (hasHandOverMemory).
    NavigPanel(QToolBar *navigBar, QToolBar *quickBar, QObject *parent = nullptr);
    // The same with the separate-process answer given.
    NavigPanel(QToolBar *navigBar, QToolBar *quickBar, QObject *parent, bool separateInstance);
    ~NavigPanel() override;

    void setChapterName(const QString &name);
    // The associated page strip is shown when the open document names an
    // associated one (always in a process started for a hand-over), and reads
    // that document again.
    void updatePageScrollVisibility();
    // The workbook strip marks the page the partner window shows: a page id
    // from a workbook window (setAssocDocumentPage), the page's ord from the
    // title's window.
    void setPartnerPage(int number);
    // After a page was shown: the main and the sub-page strip mark it.
    void refreshPageScrolls();
    // After the set of pages changed: the strips build their page lists anew
    // and the category lists apply their filters again.
    void refreshLists();
    // After the chapter tree was edited.
    void refreshChapList();
    // Another document opens: the kept list windows go.
    void closeLists();
    void pageCategoryChanged(int pageId);
    void pageRenamed(int pageId);
    // After a page was shown: the exercise and media lists repaint their rows.
    void repaintLists();
    // After an exercise was inserted: a shown exercise list loads its rows
    // anew, so that it names the new exercise.
    void exerciseInserted();

    // The relays of document changes to the kept exercise and media lists
    // (listrelays.cpp holds the whole table).
    void playerModeChanged();
    void loginChanged();
    void itemHiddenChanged(int id, bool visible);
    void itemNameChanged(int id, const QString &name);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &second);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemTypeChanged(int id, const QString &type);
    void itemAlbumChanged(int id, int albumId);
    void itemGeometryChanged(int id, int left, int top);
    void itemRegionChanged(int id, const QString &region);
    void itemDeleted(int id);
    void itemRemoved(int id);
    void itemUndeleted(int id);
    void itemRestored(int id);
    void itemRowChanged(const FileItem &row);
    void linksChanged();
    void itemPreviewReady(int id);
    void downloadGroupFinished();
    // The media list's shown item ids, for the window's set of shown items.
    void collectPageItemIds(QSet<int> &ids) const;
    // The other process reports the page of the associated document it shows.
    void setAssocDocumentPage(int pageId);
    QString assocDocumentFileName() const;
    void setDocumentSwitchVisible(bool visible);
    // "index.png" of the document's folder when it loads, else the built-in picture.
    void updateTitleListIcon();
    void setFullScreenIcon(bool fullScreen);
    bool isTabletMode() const { return m_tabletMode; }
    // The page highlighted in the main strip, -1 when none; new sub-pages go
    // under it.
    int currentPageStripPage() const;

    // The area buttons, read and cleared by the page scene.
    bool isZoomByRectChecked() const;
    void setZoomByRectChecked(bool checked);
    bool isZoom2WinChecked() const;
    void setZoom2WinChecked(bool checked);

    // Slide-show mode: the working buttons give way to the slide-show buttons,
    // and restoreButtons brings them back and closes the slide show.
    void enterSlideShowMode();
    void restoreButtons();
    // Every category list applies its filters again.
    void reapplyCategoryFilters();
    // Ctrl+Shift+Tab: the panel switch as if pressed, its check state kept in step.
    void togglePanelFreeMode();
    void updateQuitButtonToolTip();

    // For the window's state probe: where the shown buttons of the panel and
    // the zoom panel lie on the screen, the two checkable switches, whether
    // the zoom panel and the menu bar are shown and the page view's scale.
    QString probeText() const;

    QToolBar *zoomPanel() const;
    QWidget *panelWidget() const { return m_panel; }

    // The kept list windows, for the window's state probe and tests.
    ShowChapList *chapterList() const;
    ShowExcList *exerciseList() const;
    ShowCatList *categoryList(int category) const;
    ShowMediaList *mediaList() const;

public slots:
    void on_chapListBtn_clicked();
    void on_excListBtn_clicked();
    void on_videoListBtn_clicked();
    void on_imageListBtn_clicked();
    void slot_screenResized(int screen);
    void slot_windowResized(int newWidth);
    void showMediaList(const QString &type);
    void showCategoryList(int category);

private slots:
    void on_titleList_clicked();
    void on_resetActPageBtn_clicked();
    void on_undoBtn_pressed();
    void on_redoBtn_pressed();
    void on_showZoomPanel_pressed();
    void on_hideZoomPanel_pressed();
    void on_zoomOutBtn_pressed();
    void on_zoomInBtn_pressed();
    void on_maximizeBtn_pressed();
    void on_switchPanVis_pressed();
    void on_toolArrow_pressed();
    void on_handDrag_pressed();
    void on_zoomByRect_pressed();
    void on_zoom2Win_pressed();
    void on_fullScreenBtn_pressed();
    void on_helpBtn_clicked();
    void on_quitApp_clicked();
    void on_minimizeApp_clicked();
    void on_showMainMenu_clicked();
    void on_showGrTools_clicked();
    void on_showPreviews_clicked();
    void on_mediaListBtn_pressed();
    void on_cat1ListBtn_clicked();
    void on_cat2ListBtn_clicked();
    void on_addSubPageBtn_clicked();
    void on_closeSlideShowBtn_clicked();
    void on_playSlideShowBtn_clicked();
    void on_prevSlideBtn_clicked();
    void on_nextSlideBtn_clicked();
    void slot_topLevelChanged(bool topLevel);
    void slot_screenResized0(int screen);

private:
    void build();
    QPushButton *makeButton(const char *name, const QString &toolTip);
    void optimizeForTablet();
    void fillLayouts();
    void buildZoomPanel();
    void connectButtons();
    void updateDocumentSwitchButton();
    bool hasAssociatedDocument() const;

    QToolBar *m_navigBar;
    QToolBar *m_quickBar;
    PanelHost *m_window;
    // The window or the tool bar may have deleted them already.
    QPointer<QToolBar> m_zoomPanel;
    QPointer<QAction> m_panelAction;
    QWidget *m_panel = nullptr;
    QHBoxLayout *m_root = nullptr;
    QVBoxLayout *m_leftColumn = nullptr;
    QVBoxLayout *m_rightColumn = nullptr;
    QHBoxLayout *m_topRow = nullptr;
    QHBoxLayout *m_bottomRow = nullptr;
    QLabelDotDotDot *m_chapterLabel = nullptr;
    // The page strips of the document, of its sub-pages and of the associated
    // document.
    PageScroll *m_pageScroll = nullptr;
    PageScroll *m_subPageScroll = nullptr;
    PageScroll *m_assocPageScroll = nullptr;

    QPushButton *m_titleList = nullptr;
    QPushButton *m_resetActPageBtn = nullptr;
    QPushButton *m_undoBtn = nullptr;
    QPushButton *m_redoBtn = nullptr;
    QPushButton *m_showZoomPanel = nullptr;
    QPushButton *m_hideZoomPanel = nullptr;
    QPushButton *m_zoomOutBtn = nullptr;
    QPushButton *m_zoomInBtn = nullptr;
    QPushButton *m_maximizeBtn = nullptr;
    QPushButton *m_switchPanVis = nullptr;
    QPushButton *m_toolArrow = nullptr;
    QPushButton *m_handDrag = nullptr;
    QPushButton *m_zoomByRect = nullptr;
    QPushButton *m_zoom2Win = nullptr;
    QPushButton *m_fullScreenBtn = nullptr;
    QPushButton *m_helpBtn = nullptr;
    QPushButton *m_quitApp = nullptr;
    QPushButton *m_minimizeApp = nullptr;
    QPushButton *m_showMainMenu = nullptr;
    QPushButton *m_showGrTools = nullptr;
    QPushButton *m_showPreviews = nullptr;
    QPushButton *m_chapListBtn = nullptr;
    QPushButton *m_excListBtn = nullptr;
    MyPushButton *m_mediaListBtn = nullptr;
    MyPushButton *m_videoListBtn = nullptr;
    MyPushButton *m_imageListBtn = nullptr;
    QPushButton *m_cat1ListBtn = nullptr;
    QPushButton *m_cat2ListBtn = nullptr;
    QPushButton *m_switchZTFileBtn = nullptr;
    QPushButton *m_switchZTFileBtn2 = nullptr;
    QPushButton *m_addSubPageBtn = nullptr;
    QPushButton *m_closeSlideShowBtn = nullptr;
    QPushButton *m_playSlideShowBtn = nullptr;
    QPushButton *m_prevSlideBtn = nullptr;
    QPushButton *m_nextSlideBtn = nullptr;
    QSpacerItem *m_slideSpacer = nullptr;
    QPointer<MediaQuickSel> m_mediaPopup;
    // Set when the press that closed the popup fell on the media button.
    bool m_popupClosedOnButton = false;
    // The list windows of the desktop layout, made on first use.
    QPointer<ShowChapList> m_chapList;
    QPointer<ShowExcList> m_excList;
    QMap<int, QPointer<ShowCatList>> m_catLists;
    QPointer<ShowMediaList> m_mediaList;
    bool m_tabletMode = false;
    int m_tabletToolsSize = 64;
    bool m_closeButton = false;
    bool m_separateInstance = false;
    bool m_dockHiddenForPortrait = false;
    bool m_movedForPortrait = false;
    // Button side and icon side.
    int m_side = 30;
    int m_icon = 24;
};

} // namespace zt
