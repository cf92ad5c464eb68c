#include "dialogs/exercises/exerciseselection.h"

#include "dialogs/exercises/exercisehost.h"
#include "scene/freehandscene.h"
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

void takeFirstSelectedId(QLineEdit *edit)
{
    ExerciseHost *host = exerciseHost();
    FreeHandScene *scene = host ? host->pageScene() : nullptr;
    if (!scene)
        return;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    if (selection.isEmpty())
        return;
    if (auto *file = dynamic_cast<GraphicsFileItem *>(selection.first()))
        edit->setText(QString::number(file->id));
}

} // namespace zt
