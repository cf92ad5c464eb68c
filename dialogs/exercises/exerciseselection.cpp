/*
 * Asks the installed host for its scene on each call and narrows the selection to stored items
 * with dynamic_cast. Without a host or a scene the result is an empty list or null. The pointers
 * returned are the scene's own items, not copies.
 */
#include "dialogs/exercises/exerciseselection.h"

#include "dialogs/exercises/exercisehost.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"

#include <QLineEdit>

namespace zt {

QList<GraphicsFileItem *> selectedStoredItems()
{
    QList<GraphicsFileItem *> stored;
    ExerciseHost *host = exerciseHost();
    FreeHandScene *scene = host ? host->pageScene() : nullptr;
    if (!scene)
        return stored;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *file = dynamic_cast<GraphicsFileItem *>(item))
            stored.append(file);
    }
    return stored;
}

GraphicsFileItem *firstSelectedStoredItem()
{
    ExerciseHost *host = exerciseHost();
    FreeHandScene *scene = host ? host->pageScene() : nullptr;
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    return selection.isEmpty() ? nullptr : dynamic_cast<GraphicsFileItem *>(selection.first());
}

void takeFirstSelectedId(QLineEdit *edit)
{
    // When the first selected item does not qualify, the edit keeps its text.
    if (GraphicsFileItem *file = firstSelectedStoredItem())
        edit->setText(QString::number(file->id));
}

} // namespace zt
