#pragma once
// The main window's page view and page scene with the page shield over the
// view, and what showing a page asks of the window (PageShowHost). Made once by
// the window, as a child of it.

#include "scene/pageshowhost.h"

#include <QObject>
#include <QString>

class QWidget;

namespace zt {

class ScrivoScene;
class ScrivoView;

class MainWindowPageHost : public QObject, public PageShowHost {
    Q_OBJECT
public:
    // Makes the page view inside the parent widget with its scene, and installs
    // itself as the page show host.
    MainWindowPageHost(QWidget *owner, QWidget *viewParent);
    ~MainWindowPageHost() override;

    ScrivoView *view() const { return m_view; }
    // The view goes (with the window's resources); the scene goes with it.
    void dropView();
    // A closed document leaves an empty page of the default size.
    void resetScene();
    // "pageItems=" and the page items of the page scene by class, for the
    // window's state probe.
    QString probeLine() const;

    ScrivoScene *pageScene() override;
    PageLayerChoice layerChoice() override;
    bool guideLinesShown() override;
    bool aidActionChecked(PageAidAction action) override;
    QWidget *window() override;
    void resetPageState() override;
    void pageShowStarts() override;
    void showGridType(int gridType) override;
    void uncheckShowHiddenItems() override;
    void refreshMediaPreview() override;
    void fitPageInView() override;
    void drawPageBlocks(QGraphicsScene *scene, int pageId) override;

private:
    ScrivoView *m_view = nullptr;
    ScrivoScene *m_scene = nullptr;
    QWidget *m_window;
};

} // namespace zt
