// "Změnit styl odstavců..." of "Upravit > Vybrané objekty": the paragraph style
// dialog over the text items selected on the page.

#include "mainwindow/editing/editcommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/changestyle.h"
#include "mainwindow/panelhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

namespace zt {

void EditCommands::changeParagraphStyle()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    // Only stored text items qualify; anything else in the selection (a
    // picture, a group, a note) refuses the whole command.
    QList<int> ids;
    bool otherKind = false;
    for (QGraphicsItem *item : scene->selectedItems()) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (stored && stored->type == QLatin1String("text"))
            ids.append(stored->id);
        else
            otherKind = true;
    }
    if (otherKind) {
        modalWarning(dialogParentWindow(), tr("Nesouhlasí typ"), tr("Nebyly vybrány jen textové položky."));
        return;
    }
    if (ids.isEmpty()) {
        modalWarning(dialogParentWindow(), tr("Nevybráno"), tr("Nebyly vybrány položky."));
        return;
    }
    // The dialog writes the changed items and shows the page again itself.
    ChangeStyle dialog(ids, dialogParentWindow());
    execModalDialog(&dialog);
}

} // namespace zt
