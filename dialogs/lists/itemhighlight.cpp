#include "dialogs/lists/itemhighlight.h"

#include "dialogs/exercises/exercisehost.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "scene/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/pageitemfactory.h"

namespace zt {

namespace {

FreeHandScene *itemhighlightScene()
{
    ExerciseHost *host = exerciseHost();
    return host ? host->pageScene() : nullptr;
}

} // namespace

int storedItemId(QGraphicsItem *item)
{
    auto *stored = dynamic_cast<GraphicsFileItem *>(item);
    return stored ? stored->id : -1;
}

void highlightListItem(int itemId, bool home, int pageId, QString &text, QWidget *parent, int *highlightedId,
                       bool *highlightedReplaced)
{
    Q_UNUSED(home)
    Q_UNUSED(text)
    Q_UNUSED(parent)
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    if (pageId == doc->actPageId()) {
        restoreHighlightedItem(*highlightedId, *highlightedReplaced);
    } else {
        ExerciseHost *host = exerciseHost();
        if (!host || !host->gotoPageById(pageId))
            return;
    }
    *highlightedId = -1;
    FreeHandScene *scene = itemhighlightScene();
    if (!scene)
        return;
    GraphicsFileItem *item = scene->fileItemById(itemId);
    if (!item) {
        const FileItem row = ScrivoFile::selectItemsById(itemId);
        if (row.id == itemId && itemId > 0)
            item = dynamic_cast<GraphicsFileItem *>(createSceneItem(scene, row));
        if (!item)
            return;
    }
    QGraphicsItem *graphics = item->graphicsItem();
    graphics->setZValue(1000);
    graphics->setVisible(true);
    *highlightedId = itemId;
    *highlightedReplaced = false;
    item->showOverstrikeFrame(5, true);
}

void restoreHighlightedItem(int itemId, bool replaced)
{
    if (itemId == -1)
        return;
    FreeHandScene *scene = itemhighlightScene();
    if (!scene)
        return;
    GraphicsFileItem *item = scene->fileItemById(itemId);
    if (!item)
        return;
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    QGraphicsItem *graphics = item->graphicsItem();
    if (row.id != itemId || !row.visible) {
        delete graphics;
    } else if (replaced) {
        delete graphics;
        createSceneItem(scene, row);
    } else {
        item->removeOverstrikeFrame();
        graphics->setZValue(row.layer);
    }
}

} // namespace zt
