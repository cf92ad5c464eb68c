/*
 * Installs itself as the current exercise host when constructed and passes each request on
 * unchanged to the window it was given.
 */
#include "mainwindow/mainwindowexercisehost.h"

#include "mainwindow/mainwindow.h"
#include "scene/scrivoscene.h"

namespace zt {

MainWindowExerciseHost::MainWindowExerciseHost(MainWindow *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    setExerciseHost(this);
}

MainWindowExerciseHost::~MainWindowExerciseHost()
{
    // Cleared only while this object is still the installed host; one that has replaced it must
    // stay.
    if (exerciseHost() == this)
        setExerciseHost(nullptr);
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

} // namespace zt
