/*
 * Carries requests from the exercise configurators and the media list to the main window. Creating
 * the object installs it as the current ExerciseHost and MediaListHost, so callers reach it
 * without knowing the window. The page and item calls then go to m_window, which is not owned and
 * must outlive the object, while mediaChanged goes to PreviewDock.
 */
#include "mainwindow/hosts/exercisehost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/scrivoscene.h"

namespace zt {

MainWindowExerciseHost::MainWindowExerciseHost(MainWindow *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    setExerciseHost(this);
    setMediaListHost(this);
}

MainWindowExerciseHost::~MainWindowExerciseHost()
{
    // Each registration is cleared only while it still names this object, so a host installed
    // later stays in place.
    if (exerciseHost() == this)
        setExerciseHost(nullptr);
    if (mediaListHost() == this)
        setMediaListHost(nullptr);
}

FreeHandScene *MainWindowExerciseHost::pageScene()
{
    return m_window->pageScene();
}

int MainWindowExerciseHost::insertScriptItem(const QString &script, bool visible)
{
    return m_window->insertScriptItem(script, visible);
}

void MainWindowExerciseHost::showCurrentPage()
{
    m_window->showCurrentPage();
}

bool MainWindowExerciseHost::gotoPageById(int pageId)
{
    return m_window->gotoPageById(pageId);
}

void MainWindowExerciseHost::showItemDetail(const MediaListItemValues &values)
{
    // Copied field by field between two separate types: a field added to both has to be added here
    // too, or the detail window gets its default.
    ItemDetailValues detail;
    detail.type = values.type;
    detail.id = values.id;
    detail.src = values.src;
    detail.highresImg = values.highresImg;
    detail.createdBy = values.createdBy;
    detail.prevImg = values.prevImg;
    detail.albumId = values.albumId;
    detail.name = values.name;
    detail.home = values.home;
    detail.region = values.region;
    m_window->showItemDetailForValues(detail);
}

void MainWindowExerciseHost::queuePageSwitch(int ord)
{
    m_window->queuePageSwitch(ord);
}

void MainWindowExerciseHost::mediaChanged(const QString &type)
{
    PreviewDock::mediaChanged(type);
}

} // namespace zt
