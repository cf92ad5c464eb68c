#include "mainwindow/navigation/strips/pagestriphost.h"

#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/scenehost.h"

namespace zt {

namespace {
PageStripHost *pagestriphostInstalled = nullptr;
}

PageStripHost::~PageStripHost()
{
    if (pagestriphostInstalled == this)
        pagestriphostInstalled = nullptr;
}

bool PageStripHost::hasHandOverMemory()
{
    PanelHost *window = panelHost();
    return window && window->hasHandOverMemory();
}

QString PageStripHost::handOverPageList()
{
    PanelHost *window = panelHost();
    return window ? window->handOverPageList() : QString();
}

void PageStripHost::sendPageToParent(int pageNumber)
{
    if (PanelHost *window = panelHost())
        window->requestPageFromParent(pageNumber);
}

void PageStripHost::openDocumentInSeparateProcess(const QString &path, int flag, const QByteArray &extra)
{
    if (SceneHost *host = sceneHost())
        host->openDocumentInSeparateProcess(path, flag, extra);
}

void PageStripHost::refreshPages()
{
    PreviewDock::refreshPages();
}

void PageStripHost::actPageChanged()
{
    PreviewDock::actPageChanged();
}

QString PageStripHost::userLogin()
{
    PanelHost *window = panelHost();
    return window ? window->userLogin() : QString();
}

PageStripHost *pageStripHost()
{
    static PageStripHost fallback;
    return pagestriphostInstalled ? pagestriphostInstalled : &fallback;
}

void setPageStripHost(PageStripHost *host)
{
    pagestriphostInstalled = host;
}

} // namespace zt
