// "Změnit značku..." of "Upravit > Vybrané objekty" and its tool-bar button:
// the snap mark dialog on the selected items that can be drag-and-drop pieces.

#include "mainwindow/editing/editcommands.h"

#include "dialogs/shapes/shapeeditors.h"
#include "mainwindow/panelhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

namespace zt {

void EditCommands::changeSnapMarks()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    static const QStringList snapmarksTypes = {QStringLiteral("image"), QStringLiteral("text"),
                                               QStringLiteral("audio"), QStringLiteral("rect"),
                                               QStringLiteral("ellipse"), QStringLiteral("poly")};
    QList<FileItem *> items;
    for (QGraphicsItem *g : scene->selectedItems()) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(g);
        if (stored && snapmarksTypes.contains(stored->type))
            items << stored;
    }
    if (!items.isEmpty())
        runItemSnapMark(items);
}

} // namespace zt
