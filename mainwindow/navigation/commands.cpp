// What the navigation panel's buttons do: most forward to the window's
// commands; the zoom panel, the panel-free mode, quitting, the media popup
// and the slide-show controls are the panel's own.

#include "mainwindow/navigation/navigpanel.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/mypushbutton.h"
#include "dialogs/lists/showcatlist.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showexclist.h"
#include "config/prefs.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/mediaquicksel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/toolbars/graphicstoolbar.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>

namespace zt {

// The title index is the window's command "Moje tituly..."; a window of a
// separate document process has none.
void NavigPanel::on_titleList_clicked()
{
    if (m_separateInstance || !m_window)
        return;
    if (QAction *index = m_window->documentIndexAction())
        index->trigger();
}

void NavigPanel::on_resetActPageBtn_clicked()
{
    if (m_mediaPopup)
        m_mediaPopup->hide();
    if (m_window)
        m_window->on_actionResetActPage_triggered();
}

void NavigPanel::on_undoBtn_pressed()
{
    if (m_window)
        m_window->on_actionUndo_triggered();
}

void NavigPanel::on_redoBtn_pressed()
{
    if (m_window)
        m_window->on_actionRedo_triggered();
}

void NavigPanel::on_zoomOutBtn_pressed()
{
    if (m_window)
        m_window->on_actionZoomOut_triggered();
}

void NavigPanel::on_zoomInBtn_pressed()
{
    if (m_window)
        m_window->on_actionZoomIn_triggered();
}

void NavigPanel::on_maximizeBtn_pressed()
{
    if (m_window)
        m_window->on_actionFitToView_triggered();
}

void NavigPanel::on_toolArrow_pressed()
{
    if (GraphicsToolBar *tools = m_window ? m_window->graphicsTools() : nullptr)
        tools->selectTool(0);
}

void NavigPanel::on_handDrag_pressed()
{
    if (GraphicsToolBar *tools = m_window ? m_window->graphicsTools() : nullptr)
        tools->selectTool(6);
}

void NavigPanel::on_fullScreenBtn_pressed()
{
    if (!m_window)
        return;
    m_window->on_actionFullScreen_triggered();
    setFullScreenIcon(m_window->mainWindow()->windowState() & Qt::WindowFullScreen);
}

void NavigPanel::on_helpBtn_clicked()
{
    if (m_window)
        m_window->on_actionHelpContent_triggered();
}

void NavigPanel::on_minimizeApp_clicked()
{
    if (m_window)
        m_window->mainWindow()->setWindowState(m_window->mainWindow()->windowState() | Qt::WindowMinimized);
}

void NavigPanel::on_showMainMenu_clicked()
{
    if (!m_window)
        return;
    if (prefs().flag(PrefTabletOpt))
        m_window->showFloatMainMenu();
    else
        m_window->setMenuBarShown(!m_window->isMenuBarShown());
}

void NavigPanel::on_showGrTools_clicked()
{
    if (m_window)
        m_window->toggleTabletToolBar();
}

// Tablet mode: the preview dock pinned and shown, or unpinned and hidden
// (flag 15 keeps the choice for the next start).
void NavigPanel::on_showPreviews_clicked()
{
    if (m_window)
        m_window->setPreviewDockShown(m_window->togglePreviewDockPinned());
}

void NavigPanel::on_addSubPageBtn_clicked()
{
    if (m_window)
        m_window->on_actionInsSubPage_triggered();
}

// The zoom panel opens at the cursor, a little above it.
void NavigPanel::on_showZoomPanel_pressed()
{
    if (!m_zoomPanel->isHidden())
        return;
    QWidget *over = m_zoomPanel->parentWidget();
    const QPoint at = over ? over->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    m_zoomPanel->move(at.x(), at.y() - 20);
    m_zoomPanel->show();
    m_zoomPanel->raise();
}

void NavigPanel::on_hideZoomPanel_pressed()
{
    if (m_zoomPanel->isVisible())
        m_zoomPanel->hide();
}

// The click that follows the press checks the pressed button; the other
// one is unchecked here, so that at most one area gesture is chosen.
void NavigPanel::on_zoomByRect_pressed()
{
    if (m_zoom2Win->isChecked())
        m_zoom2Win->setChecked(false);
}

void NavigPanel::on_zoom2Win_pressed()
{
    if (m_zoomByRect->isChecked())
        m_zoomByRect->setChecked(false);
}

bool NavigPanel::isZoomByRectChecked() const
{
    return m_zoomByRect->isChecked();
}

void NavigPanel::setZoomByRectChecked(bool checked)
{
    if (checked && m_zoom2Win->isChecked())
        m_zoom2Win->setChecked(false);
    m_zoomByRect->setChecked(checked);
}

bool NavigPanel::isZoom2WinChecked() const
{
    return m_zoom2Win->isChecked();
}

void NavigPanel::setZoom2WinChecked(bool checked)
{
    if (checked && m_zoomByRect->isChecked())
        m_zoomByRect->setChecked(false);
    m_zoom2Win->setChecked(checked);
}

// Read on the press, before the click toggles the button: unchecked means
// the panels are shown and go now.
void NavigPanel::on_switchPanVis_pressed()
{
    const bool checked = m_switchPanVis->isChecked();
    if (m_window)
        m_window->setPanelsShown(checked);
    m_switchPanVis->setIcon(QIcon(checked ? QStringLiteral(":/panel/resources/images/pan_off.png")
                                          : QStringLiteral(":/panel/resources/images/pan_on.png")));
}

void NavigPanel::togglePanelFreeMode()
{
    on_switchPanVis_pressed();
    m_switchPanVis->setChecked(!m_switchPanVis->isChecked());
}

// Quitting ends the program as "Soubor > Ukončit" does, through the window's
// shut-down (questions, save, backups, settings) and the event loop's end.
void NavigPanel::on_quitApp_clicked()
{
    if (!m_tabletMode && !m_closeButton)
        return;
    // In normal mode a press closes an open detail window first, one per press.
    if (!m_tabletMode && m_window) {
        if (DetailDialog *detail = m_window->detailWindowToClose()) {
            detail->close();
            return;
        }
    }
    // Queued: the shut-down deletes this panel and its button.
    if (m_window)
        QMetaObject::invokeMethod(m_window->mainWindow(), "slot_exit", Qt::QueuedConnection,
                                  Q_ARG(int, m_separateInstance ? 0 : -1));
}

void NavigPanel::updateQuitButtonToolTip()
{
    if (!m_tabletMode && m_window && m_window->hasDetailWindows()) {
        m_quitApp->setToolTip(tr("Zavřít okno detailu"));
        return;
    }
    m_quitApp->setToolTip(m_separateInstance ? tr("Zavřít pracovní sešit") : tr("Ukončit aplikaci"));
}

// The lists. Every list command first ends a running slide show. In tablet
// mode each opening runs a new list in a frame of its own; otherwise the
// panel keeps one window per list and shows it again.
namespace {

void navigpanelShowKept(QDialog *list)
{
    list->show();
    list->raise();
    list->activateWindow();
}

} // namespace

void NavigPanel::on_chapListBtn_clicked()
{
    restoreButtons();
    if (prefs().flag(PrefTabletOpt)) {
        ShowChapList list;
        execInCustomWindow(&list);
        return;
    }
    if (!m_chapList)
        m_chapList = new ShowChapList;
    navigpanelShowKept(m_chapList);
}

void NavigPanel::on_excListBtn_clicked()
{
    restoreButtons();
    if (prefs().flag(PrefTabletOpt)) {
        ShowExcList list;
        list.refreshOnOpen();
        execInCustomWindow(&list);
        return;
    }
    if (!m_excList)
        m_excList = new ShowExcList;
    m_excList->refreshOnOpen();
    navigpanelShowKept(m_excList);
}

void NavigPanel::on_videoListBtn_clicked()
{
    showMediaList(QStringLiteral("video"));
}

void NavigPanel::on_imageListBtn_clicked()
{
    showMediaList(QStringLiteral("image"));
}

void NavigPanel::showMediaList(const QString &type)
{
    restoreButtons();
    if (prefs().flag(PrefTabletOpt)) {
        ShowMediaList list(false, 0);
        list.showType(type);
        execInCustomWindow(&list);
        return;
    }
    if (!m_mediaList)
        m_mediaList = new ShowMediaList(false, 0);
    m_mediaList->showType(type);
    navigpanelShowKept(m_mediaList);
}

void NavigPanel::showCategoryList(int category)
{
    restoreButtons();
    if (prefs().flag(PrefTabletOpt)) {
        ShowCatList list(category);
        execInCustomWindow(&list);
        return;
    }
    QPointer<ShowCatList> &kept = m_catLists[category];
    if (!kept)
        kept = new ShowCatList(category);
    navigpanelShowKept(kept);
}

ShowChapList *NavigPanel::chapterList() const
{
    return m_chapList;
}

ShowExcList *NavigPanel::exerciseList() const
{
    return m_excList;
}

ShowCatList *NavigPanel::categoryList(int category) const
{
    return m_catLists.value(category);
}

void NavigPanel::refreshChapList()
{
    if (m_chapList)
        m_chapList->refresh();
}

void NavigPanel::closeLists()
{
    delete m_mediaList.data();
    delete m_chapList.data();
    delete m_excList.data();
    for (const QPointer<ShowCatList> &list : qAsConst(m_catLists))
        delete list.data();
    m_catLists.clear();
}

// The categories were re-applied (the preview dock's category batch): every
// kept category list loads again.
void NavigPanel::reapplyCategoryFilters()
{
    for (const QPointer<ShowCatList> &list : qAsConst(m_catLists))
        if (list)
            list->categoriesChanged();
}

void NavigPanel::pageCategoryChanged(int pageId)
{
    for (const QPointer<ShowCatList> &list : qAsConst(m_catLists))
        if (list)
            list->pageCategoryChanged(pageId);
}

void NavigPanel::pageRenamed(int pageId)
{
    if (m_mediaList)
        m_mediaList->refreshList();
    if (m_excList)
        m_excList->pageNameChanged(pageId);
    for (const QPointer<ShowCatList> &list : qAsConst(m_catLists))
        if (list)
            list->pageNameChanged(pageId);
}

void NavigPanel::on_cat1ListBtn_clicked()
{
    showCategoryList(1);
}

void NavigPanel::on_cat2ListBtn_clicked()
{
    showCategoryList(2);
}

// The media popup opens above the button. A press on the button while the
// popup is open closes the popup; that press must not open it again. Where
// the window system hands that press to the button again, it comes as a
// posted event before the event loop turns; under X11 it does not come at
// all, so the flag lasts only until the events posted so far are done, and
// the user's next press opens the popup.
void NavigPanel::on_mediaListBtn_pressed()
{
    m_mediaListBtn->setDown(false);
    if (m_popupClosedOnButton) {
        m_popupClosedOnButton = false;
        return;
    }
    if (!m_mediaPopup) {
        m_mediaPopup = new MediaQuickSel(this);
        // Its style sheet sizes its entries: the height that places it above
        // the button is the polished one.
        m_mediaPopup->ensurePolished();
    }
    m_mediaPopup->pressPosition = QPoint(0, 0);
    m_mediaPopup->exec(m_mediaListBtn->mapToGlobal(QPoint(0, -m_mediaPopup->sizeHint().height())));
    if (!m_mediaPopup)
        return;
    m_popupClosedOnButton =
        m_mediaListBtn->hitButton(m_mediaListBtn->mapFromGlobal(m_mediaPopup->pressPosition));
    if (m_popupClosedOnButton)
        QMetaObject::invokeMethod(this, [this] { m_popupClosedOnButton = false; }, Qt::QueuedConnection);
}

// Slide-show mode.
void NavigPanel::enterSlideShowMode()
{
    for (QWidget *widget :
         {static_cast<QWidget *>(m_resetActPageBtn), static_cast<QWidget *>(m_undoBtn),
          static_cast<QWidget *>(m_redoBtn), static_cast<QWidget *>(m_showZoomPanel),
          static_cast<QWidget *>(m_fullScreenBtn), static_cast<QWidget *>(m_helpBtn),
          static_cast<QWidget *>(m_minimizeApp), static_cast<QWidget *>(m_quitApp),
          static_cast<QWidget *>(m_showGrTools), static_cast<QWidget *>(m_showMainMenu),
          static_cast<QWidget *>(m_showPreviews), static_cast<QWidget *>(m_switchZTFileBtn),
          static_cast<QWidget *>(m_switchZTFileBtn2), static_cast<QWidget *>(m_assocPageScroll),
          static_cast<QWidget *>(m_pageScroll), static_cast<QWidget *>(m_subPageScroll),
          static_cast<QWidget *>(m_addSubPageBtn)})
        widget->hide();
    m_slideSpacer->changeSize(60, 30, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_bottomRow->invalidate();
    m_closeSlideShowBtn->show();
    m_prevSlideBtn->show();
    m_playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/play.png")));
    m_playSlideShowBtn->setToolTip(tr("Spustit slideshow"));
    m_playSlideShowBtn->show();
    m_nextSlideBtn->show();
}

void NavigPanel::on_playSlideShowBtn_clicked()
{
    if (slideShowIsPlaying()) {
        slideShowStop();
        m_playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/play.png")));
        m_playSlideShowBtn->setToolTip(tr("Spustit slideshow"));
    } else {
        slideShowPlay(3000);
        m_playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/stop.png")));
        m_playSlideShowBtn->setToolTip(tr("Zastavit slideshow"));
    }
}

void NavigPanel::restoreButtons()
{
    m_slideSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_bottomRow->invalidate();
    for (QPushButton *button : {m_closeSlideShowBtn, m_prevSlideBtn, m_playSlideShowBtn, m_nextSlideBtn})
        button->hide();

    const bool associated = m_separateInstance || hasAssociatedDocument();
    m_switchZTFileBtn->setVisible(associated);
    m_switchZTFileBtn2->setVisible(associated);
    m_assocPageScroll->setVisible(associated && !m_tabletMode);

    m_resetActPageBtn->show();
    m_undoBtn->show();
    m_redoBtn->show();
    if (!m_tabletMode) {
        m_showZoomPanel->show();
        m_fullScreenBtn->show();
    }
    m_helpBtn->show();
    if (m_tabletMode) {
        for (QPushButton *button : {m_showGrTools, m_showMainMenu, m_showPreviews, m_minimizeApp, m_quitApp})
            button->show();
    } else {
        if (m_closeButton)
            m_quitApp->show();
        m_pageScroll->show();
        m_subPageScroll->show();
        m_addSubPageBtn->show();
    }
    closeSlideShow();
}

void NavigPanel::on_closeSlideShowBtn_clicked()
{
    restoreButtons();
}

void NavigPanel::on_prevSlideBtn_clicked()
{
    slideShowPrev();
}

void NavigPanel::on_nextSlideBtn_clicked()
{
    slideShowNext();
}

} // namespace zt
