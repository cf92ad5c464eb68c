// Commands that open tools on the open document: the image map editor for a
// picture of the page and the editor of the document's style sheet. They choose what to open and show the page again
// afterwards; the tools are their own.
#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreftext.h"
#include "dialogs/codeedit/codeedit.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editcommands.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/editing/imagemapchoice.h"
#include "mainwindow/panelhost.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QGraphicsItem>

namespace zt {

void EditCommands::syncToolWindowCommands()
{
    QAction *editImageMaps = m_editing.editImageMapsAction();
    if (!editImageMaps)
        return;
    // Offered only while the editor exists.
    SceneHost *host = sceneHost();
    editImageMaps->setEnabled(host && host->hasImageMapEditor());
}

void EditCommands::editImageMaps()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    ImageMapCandidate choice;
    QList<ImageMapCandidate> selected;
    for (QGraphicsItem *item : scene->selectedItems()) {
        ImageMapCandidate candidate;
        if (imageMapCandidateOf(item, candidate))
            selected << candidate;
    }
    if (selected.size() == 1) {
        choice = selected.first();
    } else {
        QList<ImageMapCandidate> all;
        for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
            ImageMapCandidate candidate;
            if (imageMapCandidateOf(item, candidate))
                all << candidate;
        }
        const QList<ImageMapCandidate> choices = imageMapChoices(all);
        if (choices.isEmpty())
            return;
        if (choices.size() == 1) {
            choice = choices.first();
        } else {
            QStringList labels;
            for (const ImageMapCandidate &candidate : choices)
                labels << imageMapCandidateLabel(candidate);
            bool ok = false;
            const QString answer = modalGetItem(dialogParentWindow(), tr("Obrázková mapa"), tr("Zvolte obrázek:"),
                                                labels, 0, false, &ok);
            if (!ok)
                return;
            const int index = labels.indexOf(answer);
            if (index < 0)
                return;
            choice = choices.at(index);
        }
    }
    // The item opens the editor for its own picture once this command is done.
    if (choice.target)
        QMetaObject::invokeMethod(choice.target, "editImageMaps", Qt::QueuedConnection);
}

void EditCommands::editCssStyles()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    auto *editor = new CodeEdit(dialogParentWindow(), document->titleStyles(), CodeEditStyles, -2, false,
                                CodeEditCss, false);
    execModalDialog(editor);
    delete editor;
    // Text items show the classes of the sheet as it is now.
    m_panels.showCurrentPage();
}

} // namespace zt
