#pragma once
// A fixture page for the exercise configurators: a page that runs scripts
// with q, the window side of the configurators recorded, and helpers to add
// rows, select them and read them back.

#include "scene/scriptpage.h"

#include "dialogs/exercises/exercisehost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QSqlQuery>

namespace zt {
namespace test {

// The window side of the configurators: the fixture's scene, script items
// written as the window writes them, and a count of page rebuilds.
struct RecordingExerciseHost : ExerciseHost {
    FreeHandScene *scene = nullptr;
    int pageShows = 0;
    QStringList insertedScripts;
    bool refuseInserts = false;

    RecordingExerciseHost() { setExerciseHost(this); }
    ~RecordingExerciseHost() override { setExerciseHost(nullptr); }
    FreeHandScene *pageScene() override { return scene; }
    int insertScriptItem(const QString &script, bool visible) override
    {
        insertedScripts << script;
        if (refuseInserts)
            return -1;
        FileItem row = FileItem::newRow(QStringLiteral("script"), QRect(10, 10, 32, 32), script);
        row.visible = visible;
        return currentDocument()->insertItem(row, -1);
    }
    void showCurrentPage() override { ++pageShows; }
    bool gotoPageById(int) override { return false; }
};

template <class SceneHost = RecordingSceneHost>
struct ExercisePage : ScriptPage<SceneHost> {
    RecordingExerciseHost exercise;

    explicit ExercisePage(const QString &name) : ScriptPage<SceneHost>(name)
    {
        exercise.scene = this->scene.get();
        this->doc->silentOwnerChecks = true;
    }

    // A row of the type at the place, on the current page and on the scene;
    // more columns come from the map.
    int rect(int left, int top, int w, int h, const QString &type = QStringLiteral("rect"),
             const QString &owner = QString(), const QVariantMap &more = QVariantMap())
    {
        QVariantMap columns{{QStringLiteral("type"), type},         {QStringLiteral("left"), left},
                            {QStringLiteral("top"), top},           {QStringLiteral("width"), w},
                            {QStringLiteral("height"), h},          {QStringLiteral("pen_width"), 1},
                            {QStringLiteral("layer"), 60},          {QStringLiteral("name"), QStringLiteral("r%1").arg(left)}};
        if (!owner.isEmpty())
            columns.insert(QStringLiteral("created_by"), owner);
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        const int id = scenefixture::insertRow(this->pageId, columns);
        createSceneItem(this->scene.get(), ScrivoFile::selectItemsById(id));
        return id;
    }
    GraphicsFileItem *item(int id) const { return this->scene->fileItemById(id); }
    void select(const QList<int> &ids)
    {
        this->scene->clearSelection();
        for (int id : ids) {
            QGraphicsItem *graphics = item(id)->graphicsItem();
            graphics->setFlag(QGraphicsItem::ItemIsSelectable, true);
            graphics->setSelected(true);
        }
    }
    bool shown(int id) const
    {
        GraphicsFileItem *it = item(id);
        return it && it->graphicsItem()->isVisible();
    }
    static FileItem row(int id) { return ScrivoFile::selectItemsById(id); }
    static int rowCount() { return scenefixture::value(QStringLiteral("select count(*) from items")).toInt(); }
    // The ids of the rows lying where the item lies (itself included), lowest first.
    static QList<int> sameSpot(int id)
    {
        const FileItem r = row(id);
        QList<int> ids;
        QSqlQuery q;
        q.prepare(QStringLiteral("select id from items where left = ? and top = ? and type = ? order by id"));
        q.addBindValue(r.left);
        q.addBindValue(r.top);
        q.addBindValue(r.type);
        q.exec();
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
};

} // namespace test
} // namespace zt
