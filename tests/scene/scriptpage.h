#pragma once
// A fixture page on which scripts run with q: the window's scene host hands
// every run a ScriptFunc, the script host keeps the scene and view, and the
// document has a media folder with an images folder.

#include "scene/scenefixture.h"

#include "common/paths/documentpaths.h"
#include "scripting/scriptfunc.h"
#include "support/recordingscenehost.h"
#include "support/recordingscripthost.h"

#include <QDir>
#include <QFileInfo>

namespace zt {
namespace test {

template <class SceneHost = RecordingSceneHost>
struct ScriptPage : scenefixture::Page {
    SceneHost sceneHost;
    RecordingScriptHost host;
    QString media;

    explicit ScriptPage(const QString &name) : Page(name)
    {
        sceneHost.scriptObjectFactory = [](int id, QObject *parent) {
            auto *q = new ScriptFunc(id);
            q->setParent(parent);
            return q;
        };
        host.scene = scene.get();
        host.view = view.get();
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/images"));
        setCurrentDocumentDir(media, 0);
    }
    ~ScriptPage()
    {
        host.deleteScheduled();
        scene->clear();
        setCurrentDocumentDir(QString(), 0);
    }
};

} // namespace test
} // namespace zt
