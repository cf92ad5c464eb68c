// The page script object's own id, the values kept for the whole program, the
// drag and drop ids, and the resets the window runs.

#include "scripting/scriptfunc.h"

#include "config/prefs.h"
#include "common/pictures/floodfill.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/scriptpage.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenestate.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QPropertyAnimation>

namespace zt {

namespace {
ScriptHost *scriptfuncHost = nullptr;
} // namespace

ScriptHost::~ScriptHost()
{
    if (scriptfuncHost == this)
        scriptfuncHost = nullptr;
}

ScriptHost *scriptHost()
{
    return scriptfuncHost;
}

void setScriptHost(ScriptHost *host)
{
    scriptfuncHost = host;
}

namespace scriptfunc {

SharedState &state()
{
    static SharedState shared;
    return shared;
}

FreeHandScene *pageScene()
{
    return scriptfuncHost ? scriptfuncHost->pageScene() : nullptr;
}

QGraphicsItem *sceneItem(int id)
{
    FreeHandScene *scene = pageScene();
    return scene ? scene->itemById(id) : nullptr;
}

GraphicsFileItem *storedItem(int id)
{
    FreeHandScene *scene = pageScene();
    return scene ? scene->fileItemById(id) : nullptr;
}

QGraphicsItem *sceneOrCreatedItem(int id)
{
    if (QGraphicsItem *item = sceneItem(id))
        return item;
    FreeHandScene *scene = pageScene();
    if (!scene || id <= 0 || !currentDocument())
        return nullptr;
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id)
        return nullptr;
    return createSceneItem(scene, row);
}

ItemGroup *group(int groupId)
{
    FreeHandScene *scene = pageScene();
    return scene ? scene->groupById(groupId) : nullptr;
}

} // namespace scriptfunc

using namespace scriptfunc;

ScriptFunc::ScriptFunc(int ownerId) : m_ownerId(ownerId) {}

ScriptFunc::~ScriptFunc() = default;

void ScriptFunc::resetState()
{
    state().itemStates.clear();
    // What one document's scripts kept is not for the next one.
    state().values.clear();
    freeHandScaleOverride = -1;
    ScriptPage::newPageVisit();
}

void ScriptFunc::pageShown()
{
    ScriptPage::newPageVisit();
    SharedState &s = state();
    s.playedAnimations.clear();
    s.printedTexts.clear();
    // The completions of the page shown before must not run on this one.
    for (const QPointer<QPropertyAnimation> &animation : qAsConst(s.pendingCompletions)) {
        if (animation)
            animation->setProperty("script", 0);
    }
    s.pendingCompletions.clear();
}

void ScriptFunc::pageReset()
{
    freeHandScaleOverride = -1;
    fillIgnoreColors().clear();
    fillOnlyColors().clear();
}

int ScriptFunc::freeHandScale()
{
    return freeHandScaleOverride >= 0 ? freeHandScaleOverride : prefs().freeHandScale;
}

void ScriptFunc::setLastOcrImage(const QImage &image)
{
    SharedState &s = state();
    s.lastOcrImage = image;
    s.ocrTextCache.clear();
}

int ScriptFunc::id()
{
    return m_ownerId;
}

int ScriptFunc::itemId(int itemId)
{
    return itemId;
}

int ScriptFunc::groupId(int groupId)
{
    return groupId;
}

void ScriptFunc::set(QString key, QString val)
{
    if (key.isEmpty() || val.isEmpty())
        return;
    state().values.insert(key, val);
}

QString ScriptFunc::get(QString key)
{
    if (key.isEmpty())
        return QStringLiteral("");
    return state().values.value(key);
}

int ScriptFunc::getLastDropId()
{
    return lastDropId;
}

bool ScriptFunc::isLastDropId(int id)
{
    return id == lastDropId;
}

int ScriptFunc::getLastDragId()
{
    return lastDragId;
}

bool ScriptFunc::isLastDragId(int id)
{
    return id == lastDragId;
}

} // namespace zt
