// The commands on whole pages of the open document: insert a page after or
// before the current one, insert a sub-page, mark the page as an exercise,
// hide it and give it a category, open its properties, insert jump icons to
// other pages; insert a page from a template and save the page as one; and the
// align and batch page dialogs.
// Each command ends by showing the current page again where it changed.

#include "mainwindow/mainwindow.h"

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/aligndialog.h"
#include "dialogs/batchpageedit.h"
#include "dialogs/jumpdialog.h"
#include "dialogs/pages/pageprop.h"
#include "dialogs/pagetemplates/pagetemplates.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>

namespace zt {

void MainWindow::on_actionInsPage_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    document->insertPageAfterActPage();
    showCurrentPage();
    refreshPanelsAfterPageChange();
}

void MainWindow::on_actionInsPageBefore_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    document->insertPageBeforeActPage();
    showCurrentPage();
    refreshPanelsAfterPageChange();
}

void MainWindow::on_actionInsSubPage_triggered()
{
    insertSubPage();
}

bool MainWindow::insertSubPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return false;
    // The page marked in the navigation panel's page strip; without a panel,
    // the current page.
    const int marked = navigPanelController ? navigPanelController->currentPageStripPage() : document->actPageId();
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
        showCurrentPage();
    refreshPanelsAfterPageChange();
    return true;
}

void MainWindow::on_actionSetPageAsExc_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageId = document->actPageId();
    if (form()->actionSetPageAsExc->isChecked()) {
        if (!document->pageSub(pageId).isEmpty()) {
            modalInformation(dialogParentWindow(), tr("Chyba"), tr("Podstránku nelze označit jako cvičení."));
            form()->actionSetPageAsExc->setChecked(false);
            return;
        }
        // Exercise pages are hidden pages.
        document->setActPageExc(true);
        document->hidePage(pageId);
        form()->actionHidePage->setChecked(true);
    } else {
        document->setActPageExc(false);
    }
    // The page strips leave out the hidden page; the lists and the media
    // preview follow once they exist.
    if (navigPanelController)
        navigPanelController->refreshLists();
    for (ShowMediaList *list : searchWindows())
        list->markDeletedItems();
}

void MainWindow::on_actionHidePage_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageId = document->actPageId();
    if (form()->actionHidePage->isChecked()) {
        if (!document->pageSub(pageId).isEmpty()) {
            modalInformation(dialogParentWindow(), tr("Chyba"), tr("Skrytá podstránka není povolena."));
            form()->actionHidePage->setChecked(false);
            return;
        }
        document->hidePage(pageId);
    } else {
        document->unhidePage(pageId);
    }
    if (navigPanelController)
        navigPanelController->refreshLists();
    for (ShowMediaList *list : searchWindows())
        list->markDeletedItems();
}

void MainWindow::on_actionSetPageCat_triggered()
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

void MainWindow::on_actionAlign_triggered()
{
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    AlignDialog dialog(scene, dialogParentWindow());
    execModalDialog(&dialog);
}

void MainWindow::on_actionBatchPageEdit_triggered()
{
    BatchPageEdit dialog(pageScene(), this);
    execModalDialog(&dialog);
}

void MainWindow::on_actionPageProp_triggered()
{
    const ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    // The dialog writes what changed and shows the page again itself.
    runPageProp(document->actPageId());
}

int MainWindow::insertJumpItem(const QString &previewIcon)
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
    const QPointF centre = viewCenterInScene();
    FileItem row = FileItem::newRow(QStringLiteral("jump"), QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32),
                                    QString::number(target));
    row.prevImg = previewIcon;
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    return row.id;
}

void MainWindow::on_actionInsJump_triggered()
{
    insertJumpItem(QString());
}

void MainWindow::on_actionInsCat1Page_triggered()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/jump_zajimavosti.png"));
}

void MainWindow::on_actionInsCat2Page_triggered()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/jump_mpv.png"));
}

void MainWindow::on_actionInsCat3Page_triggered()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/video.png"));
}

void MainWindow::on_actionInsPgExc_triggered()
{
    insertJumpItem(QStringLiteral(":/general/resources/images/exc.png"));
}

// Both template commands copy whole pages between documents; without the
// page copier they do nothing.
void MainWindow::on_actionInsTmplPage_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !templatePageCopier())
        return;
    runInsertTemplatePageCommand(dialogParentWindow());
    showCurrentPage();
    refreshPanelsAfterPageChange();
}

void MainWindow::on_actionInsPage2Tmpl_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !templatePageCopier())
        return;
    runSavePageAsTemplateCommand(dialogParentWindow());
}

} // namespace zt
