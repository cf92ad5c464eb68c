#include "scene/scenehost.h"

#include "config/debuglog.h"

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

QColor SceneHost::penColor()
{
    return QColor(Qt::black);
}

QColor SceneHost::brushColor()
{
    return QColor();
}

int SceneHost::penWidth()
{
    return 8;
}

void SceneHost::setPenColor(const QColor &) {}

Qt::PenStyle SceneHost::geomPenStyle()
{
    return Qt::SolidLine;
}

bool SceneHost::isMeasureNewItems()
{
    return false;
}

QString SceneHost::userLogin()
{
    return QString();
}

void SceneHost::setViewDragMode(int) {}
void SceneHost::deleteItems(const QList<QGraphicsItem *> &) {}

// Navigation of jumps and linked documents: a window without pages and
// documents does nothing.
void SceneHost::queuePageSwitch(int) {}

int SceneHost::pageHistoryBack()
{
    return -1;
}

void SceneHost::openTitleInPlace(const QString &, const QByteArray &, int, int) {}
void SceneHost::openLinkItemTitle(int, const QString &, const QByteArray &, int) {}

void SceneHost::openDocumentInSeparateProcess(const QString &path, int, const QByteArray &)
{
    debugLog(QStringLiteral("SceneHost::openDocumentInSeparateProcess: no separate document window yet for %1")
                 .arg(path));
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
