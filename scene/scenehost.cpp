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

SceneHost *sceneHost()
{
    return scenehostCurrent;
}

void setSceneHost(SceneHost *host)
{
    scenehostCurrent = host;
}

} // namespace zt
