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

void SceneHost::showStatusMessage(const QString &) {}

bool SceneHost::hasGroupPropertyDialog()
{
    return false;
}

bool SceneHost::editGroupProperties(GroupProperties &)
{
    return false;
}

void SceneHost::openGroupScriptEditor(int, const QString &) {}

void SceneHost::showGroupDetail(int) {}

SceneHost *sceneHost()
{
    return scenehostCurrent;
}

void setSceneHost(SceneHost *host)
{
    scenehostCurrent = host;
}

} // namespace zt
