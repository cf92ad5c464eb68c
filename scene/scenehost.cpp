#include "scene/scenehost.h"

namespace zt {

namespace {
SceneHost *scenehostCurrent = nullptr;
} // namespace

SceneHost::SceneHost(QObject *parent) : QObject(parent) {}

SceneHost::~SceneHost()
{
    if (scenehostCurrent == this)
        scenehostCurrent = nullptr;
}

QImage SceneHost::filledImage(int, bool, const QString &, QSize *)
{
    return QImage();
}

void SceneHost::showItemDetail(int) {}
void SceneHost::showItemDetails(const QList<int> &, int) {}
void SceneHost::scriptActionGroup(int) {}

bool SceneHost::hasImageMapEditor()
{
    return false;
}

bool SceneHost::editImageMaps(int, const QImage &, const QSize &)
{
    return false;
}

void SceneHost::refreshPanelsAfterPageChange() {}

SceneHost *sceneHost()
{
    return scenehostCurrent;
}

void setSceneHost(SceneHost *host)
{
    scenehostCurrent = host;
}

} // namespace zt
