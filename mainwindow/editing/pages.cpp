// The commands on whole pages of the open document: insert a page after or
// before the current one, insert a sub-page, mark the page as an exercise,
// hide it and give it a category, open its properties, insert jump icons to
// other pages; insert a page from a template and save the page as one; and the
// align and batch page dialogs.
// Each command ends by showing the current page again where it changed.

#include "mainwindow/editing/editcommands.h"

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/aligndialog.h"
#include "dialogs/batchpageedit.h"
#include "dialogs/jumpdialog.h"
#include "dialogs/pages/pageprop.h"
#include "dialogs/pagetemplates/pagetemplates.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QMainWindow>

namespace zt {

void EditCommands::insertPageAfter()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    document->insertPageAfterActPage();
    m_panels.showCurrentPage();
    m_panels.refreshPanelsAfterPageChange();
}

void EditCommands::insertPageBefore()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    document->insertPageBeforeActPage();
    m_panels.showCurrentPage();
    m_panels.refreshPanelsAfterPageChange();
}

bool EditCommands::insertSubPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return false;
    // The page marked in the navigation panel's page strip; without a panel,
    // the current page.
    NavigPanel *panel = m_panels.navigPanel();
    const int marked = panel ? panel->currentPageStripPage() : document->actPageId();
    if (marked < 0) {
        modalInformation(dialogParentWindow(), tr("Nelze provést"), tr("Není označena žádná stránka."));
        return false;
    }
    const int id = document->insertSubPage(marked);
    if (id <= 0) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Podstránku se nepodařilo vložit."));
        return false;
    }
    if (document->setActPage(id) >= 0)
        m_panels.showCurrentPage();
    m_panels.refreshPanelsAfterPageChange();
    return true;
}

void EditCommands::toggleExercisePage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageId = document->actPageId();
    QAction *exercise = m_editing.setPageAsExerciseAction();
    if (exercise->isChecked()) {
        if (!document->pageSub(pageId).isEmpty()) {
            modalInformation(dialogParentWindow(), tr("Chyba"), tr("Podstránku nelze označit jako cvičení."));
            exercise->setChecked(false);
            return;
        }
        // Exercise pages are hidden pages.
        document->setActPageExc(true);
        document->hidePage(pageId);
        m_editing.hidePageAction()->setChecked(true);
    } else {
        document->setActPageExc(false);
    }
    // The page strips leave out the hidden page; the lists and the media
    // preview follow once they exist.
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->refreshLists();
    for (ShowMediaList *list : searchWindows())
        list->markDeletedItems();
    PreviewDock::refreshMedia(true);
}

void EditCommands::toggleHiddenPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageId = document->actPageId();
    QAction *hidden = m_editing.hidePageAction();
    if (hidden->isChecked()) {
        if (!document->pageSub(pageId).isEmpty()) {
            modalInformation(dialogParentWindow(), tr("Chyba"), tr("Skrytá podstránka není povolena."));
            hidden->setChecked(false);
            return;
        }
        document->hidePage(pageId);
    } else {
        document->unhidePage(pageId);
    }
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->refreshLists();
    for (ShowMediaList *list : searchWindows())
        list->markDeletedItems();
    PreviewDock::refreshMedia(true);
}

void EditCommands::setPageCategory()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageId = document->actPageId();
    if (!document->pageSub(pageId).isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Podstránce nelze přiřadit kategorii."));
        return;
    }
    const QStringList names = ScrivoFile::categoryNames();
    const int current = qBound(0, document->pageCatId(pageId), names.size() - 1);
    // The choice is read by its place in the list: two categories may bear one
    // name, and the second must not turn into the first.
    QInputDialog dialog(dialogParentWindow());
    dialog.setWindowTitle(tr("Kategorie strany"));
    dialog.setLabelText(tr("Kategorie: "));
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    auto *combo = dialog.findChild<QComboBox *>();
    if (combo)
        combo->setCurrentIndex(current);
    else
        dialog.setTextValue(names.value(current));
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    const int chosenIndex = combo ? combo->currentIndex() : names.indexOf(dialog.textValue());
    if (chosenIndex >= 0 && chosenIndex != current) {
        document->setPageCategory(pageId, chosenIndex);
        // Pages of category 5 have quick-launch buttons.
        if ((current == 5) != (chosenIndex == 5))
            rebuildQuickLaunchPanel();
    }
}

void EditCommands::alignSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    AlignDialog dialog(scene, dialogParentWindow());
    execModalDialog(&dialog);
}

void EditCommands::batchPageEdit()
{
    BatchPageEdit dialog(m_panels.pageScene(), m_panels.mainWindow());
    execModalDialog(&dialog);
}

void EditCommands::pageProperties()
{
    const ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    // The dialog writes what changed and shows the page again itself.
    runPageProp(document->actPageId());
}

int EditCommands::insertJumpItem(const QString &previewIcon)
{
    int target = -1;
    {
        JumpDialog dialog(dialogParentWindow());
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return -1;
        target = dialog.jumpTarget();
    }
    // A 32 x 32 icon with its top-left corner 16 left of and above the view's
    // centre, the fraction dropped.
    const QPointF centre = m_panels.viewCenterInScene();
    FileItem row = FileItem::newRow(QStringLiteral("jump"), QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32),
                                    QString::number(target));
    row.prevImg = previewIcon;
    if (!m_editing.storeNewItemRow(row))
        return -1;
    if (ScrivoScene *scene = m_panels.pageScene())
        createSceneItem(scene, row);
    return row.id;
}

void EditCommands::insertJump()
{
    insertJumpItem(QString());
}

void EditCommands::insertInterestJump()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/jump_zajimavosti.png"));
}

void EditCommands::insertMpvJump()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/jump_mpv.png"));
}

void EditCommands::insertVideoJump()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/video.png"));
}

void EditCommands::insertExerciseJump()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/exc.png"));
}

// Both template commands copy whole pages between documents; without the
// page copier they do nothing.
void EditCommands::insertTemplatePage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !templatePageCopier())
        return;
    // No template or a cancelled choice: nothing changed, nothing shown anew.
    if (!runInsertTemplatePageCommand(dialogParentWindow()))
        return;
    m_panels.showCurrentPage();
    m_panels.refreshPanelsAfterPageChange();
}

void EditCommands::savePageAsTemplate()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !templatePageCopier())
        return;
    runSavePageAsTemplateCommand(dialogParentWindow());
}

} // namespace zt
