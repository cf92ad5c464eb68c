#pragma once
// The main window's side of ViewHost: each call goes to the window's member
// of the same name. One lives as the window's child, made by
// MainWindowViewHost::of or existingViewHost() on the first question.

#include "mainwindow/view/viewhost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowViewHost : public QObject, public ViewHost {
    Q_OBJECT
public:
    explicit MainWindowViewHost(MainWindow *window);

    // The window's host, made when it has none yet; null for a null window.
    static MainWindowViewHost *of(MainWindow *window);

    Ui_MainWindow *form() override;
    QToolBar *propPanelBar() override;
    QToolBar *geomToolBar() override;
    QToolBar *macroRecToolBar() override;
    void applyGuideLines() override;
    void syncStatusBar() override;
    void applyBasicTools() override;
    void applyChapterLabel() override;
    void setChapterLabelShown(bool shown) override;
    int pageHistoryBack() override;
    void queuePageSwitch(int ord) override;
    DetailDialog *detailWindowInUse() override;
    CustomWindow *showInCustomWindow(QWidget *dialog, bool fit, const QString &title) override;
    GraphicsFileItem *findItem(int id) override;
    QList<ShowMediaList *> searchWindows() override;
    bool windowJustActivated() override;
    void closeDetailWindows() override;
    void resetItemCache() override;
    void updateChapterLabel() override;
    void applyChapterLabelForPage() override;
    void announceCurrentPage() override;
    PageHistory &pageHistory() override;
    int shownPageId() override;
    void setShownPageId(int pageId) override;
    void countPageShow() override;
    bool setShowingPage(bool showing) override;

private:
    MainWindow *m_window;
};

} // namespace zt
